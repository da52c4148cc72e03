/*
 * Turns clicks on the radio, audio, IRS, needle-source and altimeter controls into cockpit state
 * and simulator key events. A typical handler changes its position first, picks the event from the
 * new position, then publishes it under the control's name, often with a button sound. Small
 * shared helpers carry this sequence, so the handlers mostly supply a variable, a name and events.
 * The barometric setting is not stored here: it is read from the simulator and sent back changed.
 */
#include "systems/audio_radio_knobs.h"

#include "fms/avionics_update.h"
#include "fms/key_event_values.h"
#include "frame/cockpit_settings.h"
#include "frame/control_state.h"
#include "frame/fsv.h"
#include "frame/host_services.h"
#include "frame/key_events.h"
#include "frame/settings.h"
#include "systems/control_actions.h"
#include "systems/sound_scheduler.h"

extern FsVars fsv;

// Moved in steps of 10 from 0, so the highest value the handler reaches is 99990: one more step
// would make 100000, above `kAlertHighest`.
int32_t alert_altitude = 0;

namespace {

constexpr int32_t kAvionicsTicksPerSecond = 18;
constexpr int32_t kAlertStep = 10;
constexpr int32_t kAlertHighest = 99999;

// Atmospheres per millibar times 29.92 inches per atmosphere, so 1013.25 mb comes out as 29.92.
constexpr double kInHgPerMillibar = 0.0009869232667160128 * 29.92;
constexpr double kBaroStep = 0.01;
constexpr double kBaroLowest = 27.99;
constexpr double kBaroHighest = 32.01;
// The simulator takes the setting in sixteenths of a millibar.
constexpr double kKohlsmanUnitsPerInHg = 541.8200416;

void Click(const char* name, int32_t position) {
    controls::Publish(name, position);
    sound_effect_request = SND_RADIO_BUTTON;
}

// The event is chosen after the change, so it matches the new position.
void ToggleIdent(int32_t& position, const char* name, uint32_t on_event, uint32_t off_event) {
    position = controls::Toggle(position, 0);
    trigger_key_event(position == 1 ? on_event : off_event, 0);
    Click(name, position);
}

// The selectors turn one notch toward their side, and from the far side back to the centre; the
// notch toward the side already selected does nothing but click.
struct Notch {
    int32_t from, to;
    uint32_t events[2];  // in order, 0 for none
};

void TurnSelector(int32_t& position, const char* name, const Notch (&notches)[2]) {
    for (const Notch& n : notches) {
        if (position != n.from) continue;
        position = n.to;
        for (uint32_t e : n.events)
            if (e != 0) trigger_key_event(e, 0);
        // Without the break a later notch could match the position just set: a table listing 2 to
        // 0 and then 0 to 1 would turn two notches on one click.
        break;
    }
    Click(name, position);
}

void TurnIrs(int32_t& switch_position, int32_t& aligned, int32_t& count, const char* name) {
    if (switch_position == 0) {
        switch_position = 1;
        // The alignment time is held in avionics ticks: 10 seconds would give a count of 180.
        count = IrsAlignSecs * kAvionicsTicksPerSecond;
    } else {
        switch_position = 0;
        aligned = 0;
        // A count still running would align the IRS after it was switched off.
        count = 0;
    }
    controls::Publish(name, switch_position);
}

void SelectNeedle(int32_t& source, const char* name) {
    source = source == 1 ? 0 : 1;
    controls::Publish(name, source);
}

void SetBaro(double step) {
    double inhg = fsv.altimeter_setting_mb() * kInHgPerMillibar + step;
    if (step < 0.0 && inhg < kBaroLowest) inhg = kBaroLowest;
    if (step > 0.0 && inhg > kBaroHighest) inhg = kBaroHighest;
    TriggerKeyValue(kKeyKohlsmanSet, inhg * kKohlsmanUnitsPerInHg);
}

}  // namespace

void click_radio_upper_left_button(int32_t) {
    trigger_key_event(kKeyRadioPanelUpperLeft, 0);
    sound_effect_request = SND_RADIO_BUTTON;
}
void click_radio_upper_right_button(int32_t) {
    trigger_key_event(kKeyRadioPanelUpperRight, 0);
    sound_effect_request = SND_RADIO_BUTTON;
}

void click_adf1_knob(int32_t) {
    adf1_knob = controls::Toggle(adf1_knob, 0);
    controls::Publish("adf1_knob", adf1_knob);
}
void click_adf2_knob(int32_t) {
    adf2_knob = controls::Toggle(adf2_knob, 0);
    Click("adf2_knob", adf2_knob);
}
void click_adf1_switch(int32_t) {
    ToggleIdent(adf1_switch, "adf1_knob", kKeyAdfIdentEnable, kKeyAdfIdentDisable);
}
void click_adf2_switch(int32_t) {
    // The simulator event is itself a toggle, so the same one serves for on and off.
    ToggleIdent(adf2_switch, "adf2_knob", kKeyAdf2AudioToggle, kKeyAdf2AudioToggle);
}

// The centre sends neither VOR's ident, 1 is VOR 1 and 2 is VOR 2; going from one side to the
// other takes two clicks through the centre.
void click_vor_knob_left(int32_t) {
    TurnSelector(vor_knob, "vor_knob",
                 {{0, 1, {kKeyVor1IdentEnable, 0}}, {2, 0, {kKeyVor2IdentDisable, 0}}});
}
void click_vor_knob_right(int32_t) {
    TurnSelector(vor_knob, "vor_knob",
                 {{0, 2, {kKeyVor2IdentEnable, 0}}, {1, 0, {kKeyVor1IdentDisable, 0}}});
}
// Unlike the VOR selector, the centre here has DME 1 enabled: 1 silences it, and 2 swaps it for
// DME 2. Returning from 2 therefore needs two events, returning from 1 only one.
void click_dme_knob_left(int32_t) {
    TurnSelector(
        dme_knob, "dme_knob",
        {{0, 1, {kKeyDme1IdentDisable, 0}}, {2, 0, {kKeyDme1IdentEnable, kKeyDme2IdentDisable}}});
}
void click_dme_knob_right(int32_t) {
    TurnSelector(
        dme_knob, "dme_knob",
        {{0, 2, {kKeyDme2IdentEnable, kKeyDme1IdentDisable}}, {1, 0, {kKeyDme1IdentEnable, 0}}});
}

void click_mkr_knob(int32_t) {
    mkr_knob = controls::Toggle(mkr_knob, 0);
    // The event can only flip the marker sound, so it is sent only when the simulator disagrees
    // with the new knob position; if the sound is already on when the knob goes to 1, nothing is
    // sent.
    if ((fsv.marker_sound() != 0) != (mkr_knob == 1)) trigger_key_event(kKeyMarkerSoundToggle, 0);
    Click("mkr_knob", mkr_knob);
}
void click_vhf2_active(int32_t) {
    ToggleIdent(vhf2_active, "vhf2_active", kKeyVhf2AudioOn, kKeyVhf2AudioOff);
}

void click_irs1_knob(int32_t) { TurnIrs(irs1_switch, irs1, irs_l_cnt[0], "irs1_knob"); }
void click_irs2_knob(int32_t) { TurnIrs(irs2_switch, irs2, irs_l_cnt[1], "irs2_knob"); }

void click_rdmi_needle_one(int32_t) { SelectNeedle(adfvor1_switch, "rdmi_needle_one"); }
void click_rdmi_needle_two(int32_t) { SelectNeedle(adfvor2_switch, "rdmi_needle_two"); }

void click_altimeter_bug(int32_t button) {
    // Button 1 lowers and 2 raises; other values change nothing. The test comes before the
    // subtraction, which keeps the altitude from going below 0.
    if (button == 1 && alert_altitude >= kAlertStep) alert_altitude -= kAlertStep;
    if (button == 2 && alert_altitude + kAlertStep <= kAlertHighest) alert_altitude += kAlertStep;
}

void click_zv_baro_decr(int32_t) { SetBaro(-kBaroStep); }
void click_zv_baro_incr(int32_t) { SetBaro(kBaroStep); }

void ResetAudioRadioKnobs() { alert_altitude = 0; }
