// The lighting panel, the outside lights, the signs, the lit lettering and the overhead switches
// that keep the simulator's own light and system states in step.
#include "fms/avionics_update.h"
#include "frame/cabin_announcements.h"
#include "frame/control_state.h"
#include "frame/fsv.h"
#include "frame/gauge_declarations.h"
#include "frame/host_services.h"
#include "frame/key_events.h"
#include "frame/settings.h"
#include "platform/control_names.h"
#include "systems/brake_temperatures.h"
#include "systems/cockpit_timers.h"
#include "systems/control_actions.h"
#include "systems/crew_callouts.h"
#include "systems/mechanical_systems.h"
#include "systems/panel_pattern.h"
#include "systems/sound_scheduler.h"

// Handles clicks on the lighting, sign, temperature and overhead switches, and draws the lighting
// panel from the resulting positions. A click handler typically moves its position variable, sends
// whatever simulator event the new position calls for, then publishes the position under its
// control name and requests a sound. The mouse rectangles reach these handlers through small
// adapters, and the gauge callback reads the same position variables before each draw, so the
// handlers never touch the images themselves.
extern FsVars fsv;

namespace {

// The sound request is a single variable, so a later click replaces a request that has not been
// taken up yet.
void Finish(const char* name, int32_t position, int32_t sound) {
    controls::Publish(name, position);
    sound_effect_request = sound;
}

void PlainToggle(int32_t& position, const char* name, int32_t sound = SND_SWITCH) {
    position = controls::Toggle(position, 0);
    Finish(name, position, sound);
}

// A light whose simulator state only toggles: the event goes out only when the simulator's state
// is not already where the switch now stands.
void ToggleKeptInStep(int32_t& position, const char* name, double simulator_state,
                      uint32_t toggle_event) {
    position = controls::Toggle(position, 0);
    // If the switch stands at off while the simulator's light is already on, a click moves the
    // switch to on and sends nothing. A toggle sent regardless would put the light out and leave
    // the two opposed.
    if ((position == 1) != (simulator_state != 0.0)) trigger_key_event(toggle_event, 0);
    Finish(name, position, SND_SWITCH);
}

// With separate on and off events the simulator's present state need not be read: sending the
// event for the new position gives the right result even if the two had drifted apart. A position
// other than 1 sends the off event.
void OnOff(int32_t& position, const char* name, uint32_t on_event, uint32_t off_event) {
    position = controls::Toggle(position, 0);
    trigger_key_event(position == 1 ? on_event : off_event, 0);
    Finish(name, position, SND_SWITCH);
}

constexpr double kTemperatures[9] = {18.0, 19.2, 20.4, 21.5, 22.7, 24.0, 25.3, 26.5, 27.0};

// Button 1 turns the knob down and button 2 up, stopping at positions 1 and 9. From position 4,
// button 2 gives position 5, and kTemperatures[4] sets the target to 22.7. At a stop the position
// is published and the sound requested all the same.
void TurnTemperatureKnob(int32_t& position, double& target, int32_t button, const char* name) {
    if (button == 1 && position > 1) --position;
    if (button == 2 && position < 9) ++position;
    // Positions count from 1 and the table from 0. A position outside 1 to 9 leaves the target as
    // it was instead of reading beyond the table.
    if (position >= 1 && position <= 9) target = kTemperatures[position - 1];
    Finish(name, position, SND_TEMP_KNOB);
}

constexpr int32_t kSignChimeFrames = 9;

}  // namespace

void click_yellow_lift_splr_switch(int32_t) {
    PlainToggle(yellow_lift_splr_switch, "yellow_lift_splr_switch");
}
void click_green_lift_splr_switch(int32_t) {
    PlainToggle(green_lift_splr_switch, "green_lift_splr_switch");
}
void click_auto_splr_switch(int32_t) { PlainToggle(auto_splr_switch, "auto_splr_switch"); }
void click_entry_light_switch(int32_t) {
    // click_flt_deck_emerg_lts_switch sends these same two panel light events, so the two switches
    // act on one simulator light.
    OnOff(entry_light_switch, "entry_light_switch", kKeyPanelLightsOn, kKeyPanelLightsOff);
}
void click_strobe_lights_switch(int32_t) {
    OnOff(strobe_lights_switch, "strobe_lights_switch", kKeyStrobesOn, kKeyStrobesOff);
}
void click_wing_lights_switch(int32_t) {
    ToggleKeptInStep(wing_lights_switch, "wing_lights_switch", fsv.wing_lights(),
                     kKeyWingLightsToggle);
}
void click_beacon_lights_switch(int32_t) {
    ToggleKeptInStep(beacon_lights_switch, "beacon_lights_switch", fsv.beacon_lights(),
                     kKeyBeaconLightsToggle);
}
void click_nav_lights_switch(int32_t) {
    ToggleKeptInStep(nav_lights_switch, "nav_lights_switch", fsv.nav_lights(), kKeyNavLightsToggle);
}
void click_logo_lights_switch(int32_t) {
    ToggleKeptInStep(logo_lights_switch, "logo_lights_switch", fsv.logo_lights(),
                     kKeyLogoLightsToggle);
}
void click_cabin_emerg_switch(int32_t) {
    ToggleKeptInStep(cabin_emerg_switch, "cabin_emerg_switch", fsv.cabin_lights_on(),
                     kKeyCabinEmergLightsToggle);
}
void click_autopilot_master_switch(int32_t) {
    PlainToggle(ovhd_autopilot_master_switch, "autopilot_master_switch");
}
void click_avionics_master_switch(int32_t) {
    ToggleKeptInStep(avionics_master_switch, "avionics_master_switch", avionics_master,
                     kKeyAvionicsMasterSet);
}

void click_no_smoking_switch(int32_t) {
    no_smoking_switch = controls::Toggle(no_smoking_switch, 0);
    // A countdown already running is left alone, so quick repeated clicks do not put the chime
    // off. The seat belt switch below restarts it on every click.
    if (sign_chime_countdown == 0) sign_chime_countdown = kSignChimeFrames;
    Finish("no_smoking_switch", no_smoking_switch, SND_SWITCH);
}

void click_fasten_seat_belts_switch(int32_t) {
    fasten_seat_belts_switch = controls::Toggle(fasten_seat_belts_switch, 0);
    const bool high = fsv.radio_altitude() > 1000.0;
    if (fasten_seat_belts_switch == 1) {
        // Loaded at any height when the sign goes on, whereas the sign events need more than 1000
        // ft radio altitude and the matching announcement mode.
        announce_delay = 50;
        if (high && annuncement_mode == kAnnounceSeatbeltsOn) seatbelt_sign_event = kSeatbeltSignOn;
    } else if (high && annuncement_mode == kAnnounceSeatbeltsOff) {
        seatbelt_sign_event = kSeatbeltSignOff;
    }
    sign_chime_countdown = kSignChimeFrames;
    Finish("fasten_seat_belts_switch", fasten_seat_belts_switch, SND_SWITCH);
}

// For the lettering switches the published name differs from the variable's own; a lookup by name
// has to use the published one.
void click_zv_lit_text(int32_t) { PlainToggle(panel_insts_switch, "zv_lit_text", SND_KNOB); }
void click_zv_fwdconsole_lit_text(int32_t) {
    PlainToggle(fwd_console_knob, "zv_fwdconsole_lit_text", SND_KNOB);
}
void click_zv_aftconsole_lit_text(int32_t) {
    PlainToggle(aft_console_knob, "zv_aftconsole_lit_text", SND_KNOB);
}
void click_zv_gs_lit_text(int32_t) {
    PlainToggle(dim_glareshield_knob, "zv_gs_lit_text", SND_KNOB);
}
// LightingPanelGaugeCallback looks up this published name to decide whether to show the panel's
// lit lettering, so the two strings must stay the same.
void click_zv_oh_lit_text(int32_t) { PlainToggle(dim_panel_knob, "zv_oh_lit_text", SND_KNOB); }

void click_zv_light_rwyturnoff(int32_t) {
    // The older host generation has no runway turn-off lights.
    if (simver != kSimNewerGeneration) return;
    rwy_exit_lts_switch = controls::Toggle(rwy_exit_lts_switch, 0);
    controls::Publish("zv_light_rwyturnoff", rwy_exit_lts_switch);
}

void click_l_screen_wiper_switch(int32_t button) {
    l_screen_wiper_switch = controls::ThreePosition(l_screen_wiper_switch, button);
    Finish("l_screen_wiper_switch", l_screen_wiper_switch, SND_SWITCH);
}
void click_r_screen_wiper_switch(int32_t button) {
    r_screen_wiper_switch = controls::ThreePosition(r_screen_wiper_switch, button);
    Finish("r_screen_wiper_switch", r_screen_wiper_switch, SND_SWITCH);
}

void click_taxi_landing_lights_switch(int32_t button) {
    // A reference to the global, so the assignment below moves the switch itself.
    int32_t& p = taxi_landing_lights_switch;
    p = controls::ThreePosition(p, button);
    const bool taxi_on = fsv.taxi_lights() != 0.0;
    // 0 taxi, 1 landing, 2 off: the landing lights and the taxi light follow.
    if (p == 0 || p == 2) trigger_key_event(kKeyLandingLightsOff, 0);
    if (p == 1) trigger_key_event(kKeyLandingLightsOn, 0);
    // The taxi light has only a toggle event, so it is sent only when the light differs from what
    // the position wants. Moving to landing with the taxi light on switches it off; with the light
    // already off nothing is sent.
    if ((p == 0 && !taxi_on) || ((p == 1 || p == 2) && taxi_on))
        trigger_key_event(kKeyTaxiLightsToggle, 0);
    Finish("taxi_landing_lights_switch", p, SND_RADIO_BUTTON);
}

void click_flt_deck_emerg_lts_switch(int32_t button) {
    int32_t& p = flt_deck_emerg_lts_switch;
    p = controls::ThreePosition(p, button);
    // Position 0 is off, 1 on and 2 armed. Arming while ESS_DC is not 0 sends no event, so the
    // lights stay as they were before the click.
    if (p == 0) trigger_key_event(kKeyPanelLightsOff, 0);
    if (p == 1) trigger_key_event(kKeyPanelLightsOn, 0);
    // Armed lights come on by themselves when the essential bus is lost.
    if (p == 2 && ESS_DC == 0) trigger_key_event(kKeyPanelLightsOn, 0);
    Finish("flt_deck_emerg_lts_switch", p, SND_SWITCH);
}

void click_fltdk_tmp_knob(int32_t button) {
    TurnTemperatureKnob(fltdk_tmp_knob_pos, fltdk_temp_target, button, "fltdk_tmp_knob_pos");
}
void click_cabin_tmp_knob(int32_t button) {
    TurnTemperatureKnob(cabin_tmp_knob_pos, cabin_temp_target, button, "cabin_tmp_knob_pos");
}

void click_zv_flood(int32_t button) {
    // The knob has six positions, 0 to 5, and stays put at either end.
    if (button == 1 && flood_knob_switch > 0) --flood_knob_switch;
    if (button == 2 && flood_knob_switch < 5) ++flood_knob_switch;
    Finish("zv_flood", flood_knob_switch, SND_KNOB);
}

void click_fgc_select_switch(int32_t) {
    // This switch alternates between 1 and 2, not 0 and 1; a value other than 1 goes to 1.
    fgc_select_switch = fgc_select_switch == 1 ? 2 : 1;
    Finish("fgc_select_switch", fgc_select_switch, SND_SWITCH);
}

void click_ldg_alt_knob(int32_t button) {
    // A click while the value is not shown only shows it.
    if (cabin_base_alt_display_timer > 0) {
        // Each click is worth 100, and the result is held within 0 to 8000: 7950 plus 100 gives
        // 8050, which is cut back to 8000.
        if (button == 1) cabin_base_alt -= 100.0;
        if (button == 2) cabin_base_alt += 100.0;
        if (cabin_base_alt < 0.0) cabin_base_alt = 0.0;
        if (cabin_base_alt > 8000.0) cabin_base_alt = 8000.0;
    }
    // Restarted by every click, so the value stays shown and adjustable while the crew keeps
    // turning the knob.
    cabin_base_alt_display_timer = 40;
}

void click_brake_test_button(int32_t) {
    // The readings must be saved before they are overwritten, and only from idle. A second press
    // during a test would otherwise save the test's own values, such as the starting 50, over the
    // real temperatures.
    if (brake_test_state == kBrakeTestIdle) {
        brake_temp_saved_l = brake_temp_l;
        brake_temp_saved_r = brake_temp_r;
        brake_temp_l = brake_temp_r = 50.0;
        brake_test_state = kBrakeTestRising;
    }
    sound_effect_request = SND_KNOB;
}

// --- LIGHTING_PANEL ---------------------------------------------------------------------------

namespace {

using panel::Child;
using panel::kListEnd;
using panel::kParentEnd;
using panel::Parent;

// An element's place in this list is the index used by LightingPanelGaugeCallback: 0 is the
// background, 1 the lit lettering, 2 and 3 the taxi and landing switch, and so on to 11 for the
// seat belts. Inserting or reordering an entry means renumbering the calls there.
constexpr panel::ElementSpec kLightingSpecs[] = {
    panel::Background(566),
    panel::Lamp(1400, 0, 0),
    panel::SwitchImage(568, 310, 37),
    panel::SwitchImage(576, 310, 37),
    panel::SwitchImage(14160, 174, 37),
    panel::SwitchImage(14144, 174, 37),
    panel::SwitchImage(14176, 256, 39),
    panel::SwitchImage(14160, 412, 39),
    panel::SwitchImage(14144, 412, 39),
    panel::SwitchImage(14160, 469, 39),
    panel::SwitchImage(14144, 469, 39),
    panel::SwitchImage(14176, 561, 39),
};
panel::ElementChain lighting_chain(&LIGHTING_PANEL_gauge, kLightingSpecs);
int32_t oh_lit_text_id = -1;

// Wraps a click handler in the signature a mouse rectangle needs. Each handler gets a function of
// its own, which lets the rectangles and the name table below refer to the same control.
template <void (*Action)(int32_t)>
int32_t TwoButtonSwitch(PixPoint*, uint32_t flags) {
    return panel::TwoButton(flags, Action);
}
// The handler ignores its button argument, so either click simply toggles and 0 is passed.
int32_t mouse_rwy_turnoff(PixPoint*, uint32_t) {
    click_zv_light_rwyturnoff(0);
    return 0;
}

}  // namespace

// Only the first element is listed, since the chain links the others behind it; the null ends the
// list.
ElementHeader* LIGHTING_PANEL_element_list[] = {&lighting_chain.elements[0].header, nullptr};
MouseRect LIGHTING_PANEL_mouse_rects[] = {
    Parent(0, 0, 634, 122),
    Child(173, 38, 42, 66, panel::kBothClicks, TwoButtonSwitch<click_flt_deck_emerg_lts_switch>),
    Child(256, 39, 42, 66, panel::kBothClicks, mouse_rwy_turnoff),
    Child(307, 35, 94, 60, panel::kBothClicks, TwoButtonSwitch<click_taxi_landing_lights_switch>),
    Child(410, 38, 42, 66, panel::kBothClicks, TwoButtonSwitch<click_l_screen_wiper_switch>),
    Child(468, 38, 42, 66, panel::kBothClicks, TwoButtonSwitch<click_r_screen_wiper_switch>),
    Child(558, 38, 42, 66, panel::kBothClicks, TwoButtonSwitch<click_fasten_seat_belts_switch>),
    kParentEnd,
    kListEnd,
};
// Each entry repeats the callback of one rectangle above, so a rectangle given another callback
// needs its entry changed as well.
ZV_CONTROL_NAMES(
    LIGHTING_PANEL,
    {TwoButtonSwitch<click_flt_deck_emerg_lts_switch>, "flt_deck_emerg_lts_switch", "EMER LTS"},
    {mouse_rwy_turnoff, "zv_light_rwyturnoff", "RWY TURNOFF"},
    {TwoButtonSwitch<click_taxi_landing_lights_switch>, "taxi_landing_lights_switch", "TAXI LDG"},
    {TwoButtonSwitch<click_l_screen_wiper_switch>, "l_screen_wiper_switch", "L WIPER"},
    {TwoButtonSwitch<click_r_screen_wiper_switch>, "r_screen_wiper_switch", "R WIPER"},
    {TwoButtonSwitch<click_fasten_seat_belts_switch>, "fasten_seat_belts_switch", "SEAT BELTS"})

void LightingPanelGaugeCallback(GaugeHeader* gauge, int32_t service_id, uint32_t) {
    // The images are refreshed just before drawing; other service calls leave them untouched.
    if (service_id != kServiceBeforeDraw) return;
    ElementHeader* head = panel::Head(gauge);
    panel::SetShown(head, 1, panel::LitTextShown("zv_oh_lit_text", oh_lit_text_id));
    // Each pair is an element index and the position at which it is shown. Element 2 appears at 0
    // (taxi) and element 3 at 1 (landing); at 2 (off) neither is shown and the background remains.
    panel::ShowPositions(head, taxi_landing_lights_switch, {{2, 0}, {3, 1}});
    // Here the position without an image is 0, so element 4 stands for armed and element 5 for on.
    // The wiper switches below follow the same pattern.
    panel::ShowPositions(head, flt_deck_emerg_lts_switch, {{4, 2}, {5, 1}});
    panel::ShowPositions(head, rwy_exit_lts_switch, {{6, 1}});
    panel::ShowPositions(head, l_screen_wiper_switch, {{7, 2}, {8, 1}});
    panel::ShowPositions(head, r_screen_wiper_switch, {{9, 2}, {10, 1}});
    // A two-position switch needs one image, shown at 1; at 0 the background stands for it.
    panel::ShowPositions(head, fasten_seat_belts_switch, {{11, 1}});
}
