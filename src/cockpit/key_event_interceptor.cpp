/*
 * Handles each key event in two stages: first the cockpit's switches, levers, windows and sounds
 * follow what the key changed, then AnswerEvent sends any reply the event calls for. Autopilot
 * buttons, panel saves and the throttle re-lock go through the key_event_actions table, while the
 * other work is done directly on shared cockpit variables. A reply is itself a key event and may
 * re-enter the handler, so key_echo_guard and key_echo_event are set before it is sent and cleared
 * when it returns. Flap sounds depend on flap_handle_last_pos, kept from one flap event to the
 * next.
 */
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
#include "frame/key_events.h"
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
// A working copy: entries may be replaced or nulled, and ResetCockpitState copies the defaults
// back.
KeyEventActions key_event_actions = kDefaultKeyEventActions;

namespace {
constexpr uint32_t kFuelCutoffEvent[4] = {kKeyEngine1FuelCutoff, kKeyEngine2FuelCutoff,
                                          kKeyEngine3FuelCutoff, kKeyEngine4FuelCutoff};
constexpr uint32_t kFuelRestoreEvent[4] = {kKeyEngine1FuelRestore, kKeyEngine2FuelRestore,
                                           kKeyEngine3FuelRestore, kKeyEngine4FuelRestore};
// Index 0 to 3 is the same engine here and in the two event tables above, so the three must keep
// one order.
int32_t* const kFuelLever[4] = {&eng1_thrott, &eng2_thrott, &eng3_thrott, &eng4_thrott};
constexpr int32_t kLeverOpen = 1;
constexpr int32_t kLeverShut = 2;

// These are on the handle's 0 to 16383 scale. Full travel is set below the top, so a handle at
// 16383 counts as fully extended and a further extend event stays silent.
constexpr double kFlapFirstDetent = 4096.0;
constexpr double kFlapHowlUpBelow = 5000.0;
constexpr double kFlapFullTravel = 16000.0;

bool Is(uint32_t id, std::initializer_list<uint32_t> ids) {
    for (uint32_t candidate : ids) {
        if (id == candidate) return true;
    }
    return false;
}

// Any nonzero reading counts as on. The switch and its named variable are written together so that
// they cannot disagree.
void Mirror(double reading, int32_t& light_switch, NamedVar var) {
    light_switch = reading != 0.0 ? 1 : 0;
    WriteNamedVar(var, light_switch);
}

// The tests are separate ifs rather than an else chain because the all-lights event belongs to
// every group and must refresh them all.
void MirrorLights(uint32_t id) {
    if (Is(id, {kKeyLandingLightsToggle, kKeyAllLightsToggle})) {
        // This switch uses 1 for on and 2 for off, unlike the 0 and 1 that Mirror writes.
        taxi_landing_lights_switch = fsv.landing_lights() == 1.0 ? 1 : 2;
        // The cockpit's switch has no taxi-and-landing position: the taxi light goes off.
        if (fsv.taxi_lights() != 0.0) trigger_key_event(kKeyTaxiLightsToggle, 0);
        WriteNamedVar(NamedVar::taxi_landing_lights_switch, taxi_landing_lights_switch);
    }
    if (Is(id, {kKeyStrobesToggle, kKeyStrobesOn, kKeyStrobesOff, kKeyStrobesSet,
                kKeyAllLightsToggle})) {
        Mirror(fsv.strobe_lights(), strobe_lights_switch, NamedVar::strobe_lights_switch);
    }
    if (Is(id, {kKeyPanelLightsToggle, kKeyPanelLightsOn, kKeyPanelLightsOff, kKeyPanelLightsSet,
                kKeyAllLightsToggle})) {
        Mirror(fsv.panel_lights(), entry_light_switch, NamedVar::entry_light_switch);
    }
    if (Is(id, {kKeyWingLightsToggle, kKeyAllLightsToggle})) {
        Mirror(fsv.wing_lights(), wing_lights_switch, NamedVar::wing_lights_switch);
    }
    if (Is(id, {kKeyBeaconLightsToggle, kKeyAllLightsToggle})) {
        Mirror(fsv.beacon_lights(), beacon_lights_switch, NamedVar::beacon_lights_switch);
    }
    if (Is(id, {kKeyNavLightsToggle, kKeyAllLightsToggle})) {
        Mirror(fsv.nav_lights(), nav_lights_switch, NamedVar::nav_lights_switch);
    }
    if (Is(id, {kKeyLogoLightsToggle, kKeyAllLightsToggle})) {
        Mirror(fsv.logo_lights(), logo_lights_switch, NamedVar::logo_lights_switch);
    }
    if (Is(id, {kKeyCabinLightsToggle, kKeyAllLightsToggle})) {
        Mirror(fsv.cabin_lights_on(), cabin_emerg_switch, NamedVar::cabin_emerg_switch);
    }
}

// The window copies the simulator's bug while LNAV is off, or while lnav and lnav_init_mode are
// both 1. A hdg_bug_just_set of 1 holds back one copy: that event leaves the window alone and
// clears the flag, and the next one copies again.
void FollowHeadingBug() {
    const bool window_follows = lnav == 0 || (lnav == 1 && lnav_init_mode == 1);
    if (window_follows && hdg_bug_just_set == 0) hdg_window_val = fsv.ap_selected_heading();
    // Cleared after the test above, or the event meant to be skipped would be copied too. It is
    // cleared even when the window is not following.
    if (hdg_bug_just_set == 1) hdg_bug_just_set = 0;
}

// Returns true when the event was a fuel-lever event.
bool FollowFuelLevers(uint32_t id) {
    for (int engine = 0; engine < 4; ++engine) {
        if (id == kFuelCutoffEvent[engine]) {
            // Only an open lever moves to shut, but the cutoff sound is requested even if it was
            // shut already.
            if (*kFuelLever[engine] == kLeverOpen) *kFuelLever[engine] = kLeverShut;
            sound_effect_request = SND_THRUST_LEVER_CUTOFF;
            return true;
        }
        // The idle click is the lever moving: an engine start sends the fuel-open event again
        // on every frame until the simulator's fuel is on, over a lever already open. The
        // lever's own mouse function clicks for the pilot's hand.
        if (id == kFuelRestoreEvent[engine]) {
            if (*kFuelLever[engine] == kLeverShut) {
                *kFuelLever[engine] = kLeverOpen;
                sound_effect_request = SND_THRUST_LEVER_IDLE;
            }
            return true;
        }
    }
    // One event for all four engines makes one sound. On a restore with levers at 1, 2, 1, 1, only
    // the second moves, which is enough to set opened; with all at 1 nothing is heard.
    if (id == kKeyEngineFuelCutoffAll || id == kKeyEngineFuelRestoreAll) {
        const bool cutoff = id == kKeyEngineFuelCutoffAll;
        bool opened = false;
        for (int32_t* lever : kFuelLever) {
            if (cutoff && *lever == kLeverOpen) *lever = kLeverShut;
            if (!cutoff && *lever == kLeverShut) {
                *lever = kLeverOpen;
                opened = true;
            }
        }
        if (cutoff) {
            sound_effect_request = SND_THRUST_LEVER_CUTOFF;
        } else if (opened) {
            sound_effect_request = SND_THRUST_LEVER_IDLE;
        }
        return true;
    }
    return false;
}

// Sounds for leaving a position are judged from the handle as last seen, so the stored value is
// refreshed only after those tests. Events that are not flap events return early and leave it
// untouched.
void FollowFlaps(uint32_t id) {
    const bool retract = Is(id, {kKeyFlapsUp, kKeyFlapsDecr});
    const bool extend = Is(id, {kKeyFlapsDown, kKeyFlapsIncr});
    const bool set = Is(id, {kKeyFlapsSet, kKeyFlapsSetAlt});
    if (!retract && !extend && !set) return;
    const double before = flap_handle_last_pos;
    if (retract && before > 0.0) {
        flap_handle_sound_request = SND_FLAP_HANDLE;
        // Retracting from 4096 gives both the handle sound and the howl, while from 8192 it gives
        // the handle sound alone.
        if (before < kFlapHowlUpBelow) sound_effect_request = SND_FLAP_HOWL_UP;
    }
    if (extend && before < kFlapFullTravel) flap_handle_sound_request = SND_FLAP_HANDLE;
    if (set && before > 0.0 && before < kFlapFullTravel) {
        flap_handle_sound_request = SND_FLAP_HANDLE;
    }
    flap_handle_last_pos = fsv.flap_handle_pos();
    // Judged from the fresh reading: the handle must stand exactly at 4096 after an extend event,
    // in the air and above 40 in ias.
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
    // One attempt is made for each unlock: the request is cleared below whether or not the write
    // succeeds, but the locked flag and timer are set only on success.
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
        case kKeyApMasterAnswered:
            // The reply goes out only while the module holds its autopilot engaged and lite mode
            // is off.
            if (lite_mode == 0 && ap_master == 1.0) {
                ExpectEcho(kKeyApMasterAnswer);
                trigger_key_event(kKeyApMasterAnswer, 0);
            }
            break;
        case kKeyUndoneNearGround:
            // Needs RA below 400 and the autopilot off in both the simulator and the module. The
            // reply carries the same id as the event, so without the guard each reply would call
            // for another.
            if (RA < 400.0 && lite_mode == 0 && fsv.autopilot_active() == 0.0 && ap_master == 0.0) {
                ExpectEcho(kKeyUndoneNearGround);
                trigger_key_event(kKeyUndoneNearGround, 0);
            }
            break;
        case kKeyThrottleSet:
            RelockThrottles();
            break;
        case kKeyFlightSave:
            // SavePanelState recognises this name and writes the file as LastSavedPanelState,
            // replacing the previous one.
            if (SavePanelStateonFlightSave == 1 && key_event_actions.save_panel_state) {
                key_event_actions.save_panel_state("lastsaved");
            }
            break;
        default:
            break;
    }
}

// A null table entry makes the press a no-op.
void Press(void (*button)(int32_t)) {
    if (button) button(0);
}
}  // namespace

// The event's value is ignored; new settings are read back from the simulator's variables instead.
void KeyEventInterceptor(uint32_t event_id, uint32_t, void*) {
    switch (event_id) {
        case kKeyParkingBrakes:
            sound_effect_request = SND_PARKING_BRAKE;
            break;
        case kKeyApHeadingHold:
        case kKeyApHeadingHoldAlt:
            Press(key_event_actions.hdg_button);
            break;
        case kKeyApAltitudeHold:
        case kKeyApAltitudeHoldAlt:
            Press(key_event_actions.alt_button);
            break;
        case kKeyApApproachHold:
            Press(key_event_actions.app_button);
            break;
        case kKeyApSpeedHold:
        case kKeyApSpeedHoldAlt:
            Press(key_event_actions.spd_button);
            break;
        case kKeyHeadingBugIncr:
        case kKeyHeadingBugDecr:
        case kKeyHeadingBugSet:
            FollowHeadingBug();
            break;
        case kKeyApAltitudeIncr:
        case kKeyApAltitudeDecr:
            // Unlike the heading window, this copy has no mode or flag to hold it back.
            alt_window_val = fsv.ap_selected_altitude();
            break;
        case kKeyEngineAutoStart:
            eng_autostart_active = 1;
            break;
        default:
            MirrorLights(event_id);
            // A fuel-lever event ends the search, so the flap code sees only what the levers did
            // not claim.
            if (!FollowFuelLevers(event_id)) FollowFlaps(event_id);
            break;
    }
    // Runs after the switch for every event, so an echo about to be swallowed has still updated
    // the cockpit.
    AnswerEvent(event_id);
}
