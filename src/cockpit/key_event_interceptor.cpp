#include "cockpit/key_event_interceptor.h"

#include <cstdio>
#include <initializer_list>

#include "cockpit/panel_state.h"
#include "cockpit/server_gauge.h"
#include "fms/autoflight_state.h"
#include "fms/avionics_update.h"
#include "frame/control_state.h"
#include "frame/data_exchange.h"
#include "frame/display_support.h"
#include "frame/fsv.h"
#include "frame/host_services.h"
#include "frame/named_variables.h"
#include "frame/settings.h"
#include "systems/flight_guidance_buttons.h"
#include "systems/sound_scheduler.h"

int32_t key_echo_guard = 0;
uint32_t key_echo_event = 0;
double flap_handle_last_pos = 0.0;

namespace {
// The throttle lock is this handler's own bit of the control-disconnect byte, so a re-lock
// leaves the flight controls' bits as they are.
bool LockThrottlesByExchange() { return WriteControlDisconnectBits(kThrottleLockBits, true); }
}  // namespace

const KeyEventActions kDefaultKeyEventActions = {
    click_hdg_button, click_alt_button, click_app_button,
    click_spd_button, SavePanelState,   LockThrottlesByExchange,
};
KeyEventActions key_event_actions = kDefaultKeyEventActions;

namespace {
// The simulator's key events that the handler watches or sends.
enum : uint32_t {
    KEY_ALL_LIGHTS_TOGGLE = 0x10026,
    KEY_PARKING_BRAKES = 0x100D8,
    KEY_AP_HDG_HOLD = 0x100BD,
    KEY_AP_HDG_HOLD_ALT = 0x10106,
    KEY_AP_ALT_HOLD = 0x100BE,
    KEY_AP_ALT_HOLD_ALT = 0x10107,
    KEY_AP_APR_HOLD = 0x100BC,
    KEY_AP_SPD_HOLD = 0x10163,
    KEY_AP_SPD_HOLD_ALT = 0x1017B,
    KEY_HEADING_BUG_INC = 0x10157,
    KEY_HEADING_BUG_DEC = 0x10158,
    KEY_HEADING_BUG_SET = 0x101FA,
    KEY_AP_ALT_VAR_INC = 0x10164,
    KEY_AP_ALT_VAR_DEC = 0x10165,
    KEY_LANDING_LIGHTS_TOGGLE = 0x100D7,
    KEY_STROBES_TOGGLE = 0x10018,
    KEY_STROBES_ON = 0x10204,
    KEY_STROBES_OFF = 0x10205,
    KEY_STROBES_SET = 0x10206,
    KEY_PANEL_LIGHTS_TOGGLE = 0x100D6,
    KEY_PANEL_LIGHTS_ON = 0x10208,
    KEY_PANEL_LIGHTS_OFF = 0x10209,
    KEY_PANEL_LIGHTS_SET = 0x1020A,
    KEY_WING_LIGHTS_TOGGLE = 0x1034A,
    KEY_BEACON_LIGHTS_TOGGLE = 0x102BF,
    KEY_NAV_LIGHTS_TOGGLE = 0x1034B,
    KEY_LOGO_LIGHTS_TOGGLE = 0x10348,
    KEY_CABIN_LIGHTS_TOGGLE = 0x10413,
    KEY_TAXI_LIGHTS_TOGGLE = 0x102C0,
    KEY_ENGINE_AUTO_START = 0x102B0,
    KEY_ENGINE_FUEL_CUTOFF_ALL = 0x100F2,
    KEY_ENGINE_FUEL_RESTORE_ALL = 0x100EE,
    KEY_FLAPS_UP = 0x100DF,
    KEY_FLAPS_DECR = 0x1003B,
    KEY_FLAPS_DOWN = 0x100DE,
    KEY_FLAPS_INCR = 0x10043,
    KEY_FLAPS_SET = 0x100A2,
    KEY_FLAPS_SET_ALT = 0x103E6,
    KEY_ANSWERED_BY_10215 = 0x10101,
    KEY_ANSWER_10215 = 0x10215,
    KEY_UNDONE_NEAR_GROUND = 0x1002C,
    KEY_THROTTLE_SET = 0x100A1,
    KEY_FLIGHT_SAVE = 0x10027,
};

constexpr uint32_t kFuelCutoffEvent[4] = {0x101C3, 0x101C8, 0x101CD, 0x101D2};
constexpr uint32_t kFuelRestoreEvent[4] = {0x101BF, 0x101C4, 0x101C9, 0x101CE};
int32_t* const kFuelLever[4] = {&eng1_thrott, &eng2_thrott, &eng3_thrott, &eng4_thrott};
constexpr int32_t kLeverOpen = 1;
constexpr int32_t kLeverShut = 2;

constexpr double kFlapFirstDetent = 4096.0;
constexpr double kFlapHowlUpBelow = 5000.0;
constexpr double kFlapFullTravel = 16000.0;

bool Is(uint32_t id, std::initializer_list<uint32_t> ids) {
    for (uint32_t candidate : ids) {
        if (id == candidate) return true;
    }
    return false;
}

void Mirror(double reading, int32_t& light_switch, NamedVar var) {
    light_switch = reading != 0.0 ? 1 : 0;
    WriteNamedVar(var, light_switch);
}

void MirrorLights(uint32_t id) {
    if (Is(id, {KEY_LANDING_LIGHTS_TOGGLE, KEY_ALL_LIGHTS_TOGGLE})) {
        taxi_landing_lights_switch = fsv.landing_lights() == 1.0 ? 1 : 2;
        // The cockpit's switch has no taxi-and-landing position: the taxi light goes off.
        if (fsv.taxi_lights() != 0.0) trigger_key_event(KEY_TAXI_LIGHTS_TOGGLE, 0);
        WriteNamedVar(NamedVar::taxi_landing_lights_switch, taxi_landing_lights_switch);
    }
    if (Is(id, {KEY_STROBES_TOGGLE, KEY_STROBES_ON, KEY_STROBES_OFF, KEY_STROBES_SET,
                KEY_ALL_LIGHTS_TOGGLE})) {
        Mirror(fsv.strobe_lights(), strobe_lights_switch, NamedVar::strobe_lights_switch);
    }
    if (Is(id, {KEY_PANEL_LIGHTS_TOGGLE, KEY_PANEL_LIGHTS_ON, KEY_PANEL_LIGHTS_OFF,
                KEY_PANEL_LIGHTS_SET, KEY_ALL_LIGHTS_TOGGLE})) {
        Mirror(fsv.panel_lights(), entry_light_switch, NamedVar::entry_light_switch);
    }
    if (Is(id, {KEY_WING_LIGHTS_TOGGLE, KEY_ALL_LIGHTS_TOGGLE})) {
        Mirror(fsv.wing_lights(), wing_lights_switch, NamedVar::wing_lights_switch);
    }
    if (Is(id, {KEY_BEACON_LIGHTS_TOGGLE, KEY_ALL_LIGHTS_TOGGLE})) {
        Mirror(fsv.beacon_lights(), beacon_lights_switch, NamedVar::beacon_lights_switch);
    }
    if (Is(id, {KEY_NAV_LIGHTS_TOGGLE, KEY_ALL_LIGHTS_TOGGLE})) {
        Mirror(fsv.nav_lights(), nav_lights_switch, NamedVar::nav_lights_switch);
    }
    if (Is(id, {KEY_LOGO_LIGHTS_TOGGLE, KEY_ALL_LIGHTS_TOGGLE})) {
        Mirror(fsv.logo_lights(), logo_lights_switch, NamedVar::logo_lights_switch);
    }
    if (Is(id, {KEY_CABIN_LIGHTS_TOGGLE, KEY_ALL_LIGHTS_TOGGLE})) {
        Mirror(fsv.cabin_lights_on(), cabin_emerg_switch, NamedVar::cabin_emerg_switch);
    }
}

void FollowHeadingBug() {
    const bool window_follows = lnav == 0 || (lnav == 1 && lnav_init_mode == 1);
    if (window_follows && hdg_bug_just_set == 0) hdg_window_val = fsv.ap_selected_heading();
    if (hdg_bug_just_set == 1) hdg_bug_just_set = 0;
}

// Returns true when the event was a fuel-lever event.
bool FollowFuelLevers(uint32_t id) {
    for (int engine = 0; engine < 4; ++engine) {
        if (id == kFuelCutoffEvent[engine]) {
            if (*kFuelLever[engine] == kLeverOpen) *kFuelLever[engine] = kLeverShut;
            sound_effect_request = SND_THRUST_LEVER_CUTOFF;
            return true;
        }
        if (id == kFuelRestoreEvent[engine]) {
            if (*kFuelLever[engine] == kLeverShut) *kFuelLever[engine] = kLeverOpen;
            sound_effect_request = SND_THRUST_LEVER_IDLE;
            return true;
        }
    }
    if (id == KEY_ENGINE_FUEL_CUTOFF_ALL || id == KEY_ENGINE_FUEL_RESTORE_ALL) {
        const bool cutoff = id == KEY_ENGINE_FUEL_CUTOFF_ALL;
        for (int32_t* lever : kFuelLever) {
            if (cutoff && *lever == kLeverOpen) *lever = kLeverShut;
            if (!cutoff && *lever == kLeverShut) *lever = kLeverOpen;
        }
        sound_effect_request = cutoff ? SND_THRUST_LEVER_CUTOFF : SND_THRUST_LEVER_IDLE;
        return true;
    }
    return false;
}

void FollowFlaps(uint32_t id) {
    const bool retract = Is(id, {KEY_FLAPS_UP, KEY_FLAPS_DECR});
    const bool extend = Is(id, {KEY_FLAPS_DOWN, KEY_FLAPS_INCR});
    const bool set = Is(id, {KEY_FLAPS_SET, KEY_FLAPS_SET_ALT});
    if (!retract && !extend && !set) return;
    const double before = flap_handle_last_pos;
    if (retract && before > 0.0) {
        flap_handle_sound_request = SND_FLAP_HANDLE;
        if (before < kFlapHowlUpBelow) sound_effect_request = SND_FLAP_HOWL_UP;
    }
    if (extend && before < kFlapFullTravel) flap_handle_sound_request = SND_FLAP_HANDLE;
    if (set && before > 0.0 && before < kFlapFullTravel) {
        flap_handle_sound_request = SND_FLAP_HANDLE;
    }
    flap_handle_last_pos = fsv.flap_handle_pos();
    if (extend && flap_handle_last_pos == kFlapFirstDetent && ias > 40.0 && fsv.on_ground() == 0) {
        sound_effect_request = SND_FLAP_HOWL_DOWN;
    }
}

// The guard is armed only for an answer that is actually sent, and before it goes out: a host
// that hands the answer straight back to the handler then finds it armed. An answer that never
// comes would leave the guard waiting and swallow the pilot's next real event of that id.
void ExpectEcho(uint32_t echo_id) {
    key_echo_guard = 1;
    key_echo_event = echo_id;
}

void RelockThrottles() {
    if (throttle_unlocked != 1) return;
    if (key_event_actions.relock_throttles && key_event_actions.relock_throttles()) {
        throttle_locked = 1;
        throttle_relock_timer = 8;
        if (LogFlightData == 1 && log_file) std::fprintf(log_file, "throttle re-locked()\n");
    }
    // The re-lock goes through the data exchange and sends no key event: nothing to echo.
    throttle_unlocked = 0;
}

void AnswerEvent(uint32_t id) {
    // Only the module's own echo is swallowed; any other event is answered as usual.
    if (key_echo_guard != 0 && id == key_echo_event) {
        key_echo_guard = 0;
        key_echo_event = 0;
        return;
    }
    switch (id) {
        case KEY_ANSWERED_BY_10215:
            if (lite_mode == 0 && ap_master == 1.0) {
                ExpectEcho(KEY_ANSWER_10215);
                trigger_key_event(KEY_ANSWER_10215, 0);
            }
            break;
        case KEY_UNDONE_NEAR_GROUND:
            if (RA < 400.0 && lite_mode == 0 && fsv.autopilot_active() == 0.0 && ap_master == 0.0) {
                ExpectEcho(KEY_UNDONE_NEAR_GROUND);
                trigger_key_event(KEY_UNDONE_NEAR_GROUND, 0);
            }
            break;
        case KEY_THROTTLE_SET:
            RelockThrottles();
            break;
        case KEY_FLIGHT_SAVE:
            if (SavePanelStateonFlightSave == 1 && key_event_actions.save_panel_state) {
                key_event_actions.save_panel_state("lastsaved");
            }
            break;
        default:
            break;
    }
}

void Press(void (*button)(int32_t)) {
    if (button) button(0);
}
}  // namespace

void KeyEventInterceptor(uint32_t event_id, uint32_t, void*) {
    switch (event_id) {
        case KEY_PARKING_BRAKES:
            sound_effect_request = SND_PARKING_BRAKE;
            break;
        case KEY_AP_HDG_HOLD:
        case KEY_AP_HDG_HOLD_ALT:
            Press(key_event_actions.hdg_button);
            break;
        case KEY_AP_ALT_HOLD:
        case KEY_AP_ALT_HOLD_ALT:
            Press(key_event_actions.alt_button);
            break;
        case KEY_AP_APR_HOLD:
            Press(key_event_actions.app_button);
            break;
        case KEY_AP_SPD_HOLD:
        case KEY_AP_SPD_HOLD_ALT:
            Press(key_event_actions.spd_button);
            break;
        case KEY_HEADING_BUG_INC:
        case KEY_HEADING_BUG_DEC:
        case KEY_HEADING_BUG_SET:
            FollowHeadingBug();
            break;
        case KEY_AP_ALT_VAR_INC:
        case KEY_AP_ALT_VAR_DEC:
            alt_window_val = fsv.ap_selected_altitude();
            break;
        case KEY_ENGINE_AUTO_START:
            eng_autostart_active = 1;
            break;
        default:
            MirrorLights(event_id);
            if (!FollowFuelLevers(event_id)) FollowFlaps(event_id);
            break;
    }
    AnswerEvent(event_id);
}
