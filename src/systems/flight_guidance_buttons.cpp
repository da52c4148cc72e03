#include "systems/flight_guidance_buttons.h"

#include <algorithm>
#include <cmath>

#include "fms/autoflight_keys.h"
#include "fms/autoflight_state.h"
#include "fms/autopilot_modes.h"
#include "fms/autothrottle.h"
#include "fms/avionics_update.h"
#include "frame/avionics_state.h"
#include "frame/cockpit_settings.h"
#include "frame/control_state.h"
#include "frame/disconnect_bar.h"
#include "frame/fsv.h"
#include "frame/settings.h"
#include "navdb/flight_plan.h"
#include "systems/electrical_power.h"
#include "systems/sound_scheduler.h"

extern FsVars fsv;

namespace {

constexpr int32_t kApBarSeconds = 3;
// The level change flies from the present speed only inside this band, and never commands more
// than these targets.
constexpr double kLvlChMinIas = 140.0, kLvlChMaxIas = 350.0;
constexpr double kLvlChMaxMach = 0.87, kLvlChMaxKnots = 300.0;
// Below this radio height the autopilot may not be engaged from the panel.
constexpr double kApEngageMinRa = 400.0;
constexpr double kLvlChMinAltitudeChange = 400.0;

void Click(int32_t sound) { sound_effect_request = sound; }

// What a click on an autopilot engage button does. Outside lite mode it engages only with the
// overhead master on, the simulator's autopilot off and above 400 ft radio height, else it only
// clicks; in lite mode it toggles the simulator's autopilot.
enum class ApAction { kNone, kEngage, kDisengage };
ApAction ApButtonAction() {
    if (ovhd_autopilot_master_switch != 1 && lite_mode != 1) return ApAction::kNone;
    // A flight guidance computer without power engages nothing.
    const ApAction engage = FgcPowered() ? ApAction::kEngage : ApAction::kNone;
    if (lite_mode == 0)
        return ap_master == 0.0 && AutopilotEngageHeight() ? engage : ApAction::kNone;
    return ap_master == 0.0 ? engage : ApAction::kDisengage;
}

void DisengageAutopilots() {
    SendKey(kKeyApMasterToggle);
    SendKey(kKeyApHeadingHoldOff);
    SendKey(kKeyApAltitudeHoldOff);
    ap2 = 0;
    ap1 = 0;
}

void HoldHeadingUnlessSteered() {
    if (lnav == 0 && hdg_sel_mode == 0) ToggleHdgHold();
}

// Leaving the navigation-coupling mode for a radio approach mode.
void DropZvgp() {
    SendKey(kKeyZvgpOff);
    zvgp_mode = 0;
    if (fsv.read_token_848() != 0) SendKey(kKeyZvgpAlternate);
}

// Both engage buttons pass the same gates and disengage alike; they differ in what engaging does.
void PressAutopilotButton(void (*engage)()) {
    switch (ApButtonAction()) {
        case ApAction::kEngage:
            SendKey(kKeyApMaster);
            engage();
            break;
        case ApAction::kDisengage:
            DisengageAutopilots();
            break;
        case ApAction::kNone:
            break;
    }
    Click(SND_FGC_BUTTON);
}

void EngageAutopilot1() {
    ap1 = 1;
    if (autothrottle_active == 1.0 && thrust_hold == 1 && vnav == 0) ToggleSpdHold();
    if (lite_mode != 0) return;
    if (vnav == 1) {
        vnav_activate = 1;
    } else if (flch == 0 && vs_hold_mode == 0) {
        ToggleVsHold();
    }
    HoldHeadingUnlessSteered();
}

// Autopilot 2 neither tests the level change nor asks VNAV to activate.
void EngageAutopilot2() {
    ap2 = 1;
    if (lite_mode != 0) return;
    if (vnav == 0 && vs_hold_mode == 0) ToggleVsHold();
    HoldHeadingUnlessSteered();
}

}  // namespace

bool AutopilotEngageHeight() { return lite_mode == 1 || RA > kApEngageMinRa; }

void click_hdg_button(int32_t) {
    if (hdg_sel_mode == 0 && SetHdgBugToAcHdgOnButtonPress == 1) hdg_window_val = hdg;
    ToggleHdgSel();
    Click(SND_FGC_BUTTON);
}

void click_nav1_button(int32_t) { PressAutopilotButton(EngageAutopilot1); }

void click_nav2_button(int32_t) { PressAutopilotButton(EngageAutopilot2); }

void click_vs_button(int32_t) {
    // In lite mode the simulator's own vertical-speed hold is in charge.
    if (lite_mode != 0) return;
    ToggleVsHold();
    Click(SND_FGC_BUTTON);
}

void click_spd_button(int32_t value) {
    PressSpdButton();
    if (value == 0) Click(SND_FGC_BUTTON);
}

void click_toga_button(int32_t value) {
    if (autothrottle_active == 1.0 && thrust_hold == 0) {
        if (spd_hold_mode == 1) ToggleSpdHold();
        vnav = 0;
        flch = 0;
        ToggleThrustHold();
        toga_thrust_hold = 1;
    }
    // A go-around: the glideslope would take the aircraft on down and the autoland land it.
    if (app_mode == 1) {
        EndApproachMode();
    } else {
        autoland_mode = kAutolandOff;
    }
    if (value == 0) Click(SND_FGC_BUTTON);
}

void click_lvlch_button(int32_t) {
    Click(SND_KNOB);
    if (flch != 0) {
        flch = 0;
        ToggleVsHold();
        return;
    }
    if (ias < kLvlChMinIas || ias > kLvlChMaxIas) return;
    target_mach = 0.0;
    if (lite_mode != 0 || autothrottle_active != 1.0) return;
    // The change goes to the window: the simulator's selected altitude is the window's only once
    // VS or a level change has sent it (in ALT hold it is where the aircraft holds).
    if (std::abs(alt_window_val - alt) <= kLvlChMinAltitudeChange) return;
    SendKey(kKeyApAirspeedHoldOff);
    SendKey(kKeyApMachHoldOff);
    UpdateSpeedModeSelect();
    if (speed_mode_select == kSpeedMach) {
        target_mach = std::min(plane_mach, kLvlChMaxMach);
        SendKeyValue(kKeyApMachSet, target_mach * 100.0);
    } else {
        target_ias = std::min(ias, kLvlChMaxKnots);
        SendKeyValue(kKeyApAirspeedSet, target_ias);
    }
    flch = 1;
    thr_hold_pos = 0.0;
    throttle_unlocked = 0;
    vs_hold_mode = alt_hold_mode = vnav = spd_hold_mode = thrust_hold = 0;
    autoland_mode = kAutolandOff;
    SendKey(kKeyApVorLocOff);
    SendKey(kKeyApApproachOff);
    vorloc_mode = 0;
    app_mode = 0;
    SendKeyValue(kKeyApAltitudeSet, alt_window_val);
    SendKeyInt(kKeyApVerticalSpeedSet, 0);
    ap_vs_cmd = 0.0;
    spd_hold_cycle = 21;
}

void click_app_button(int32_t) {
    if (app_mode == 1) {
        const bool on_glideslope = gs_capture == 1;
        EndApproachMode();
        // The glideslope flew the pitch: the present vertical speed holds it now, to the window.
        if (on_glideslope && vs_hold_mode == 0 && alt_hold_mode == 0 && vnav == 0 && flch == 0) {
            ToggleVsHold();
        }
    } else {
        app_mode = 1;
        vorloc_mode = 0;
        if (zvgp_mode == 1) DropZvgp();
        SendKey(kKeyApApproachHoldOn);
        // Arming the approach with one autopilot engaged engages both and arms autoland.
        if (lite_mode == 0 && (ap1 == 1 || ap2 == 1)) {
            ap1 = 1;
            ap2 = 1;
            autoland_mode = kAutolandArmed;
            autoland_spoiler_flag = 0;
        }
    }
    Click(SND_FGC_BUTTON);
}

void click_vorloc_button(int32_t) {
    if (vorloc_mode == 1) {
        SendKey(kKeyApVorLocOff);
        vorloc_mode = 0;
        LocCap = 0;
    } else {
        vorloc_mode = 1;
        app_mode = 0;
        if (zvgp_mode == 1) DropZvgp();
        SendKey(kKeyApApproachOff);
        SendKey(kKeyApLocalizerHoldOn);
        autoland_mode = kAutolandOff;
    }
    Click(SND_FGC_BUTTON);
}

void click_alt_button(int32_t) {
    if (vnav == 1) ToggleVnav();
    if (vorloc_mode == 1) {
        SendKey(kKeyApVorLocOff);
        SendKey(kKeyApApproachOff);
    } else if (app_mode == 1) {
        SendKey(kKeyApApproachOff);
    }
    vorloc_mode = 0;
    app_mode = 0;
    ToggleAltHold(0);
    Click(SND_FGC_BUTTON);
}

void click_lnav_button(int32_t) {
    EngageLnav();
    Click(SND_FGC_BUTTON);
}

void click_vnav_button(int32_t) {
    // In lite mode VNAV needs an active leg to fly to.
    if (!(stpos == kNoActiveLeg && lite_mode != 0)) ToggleVnav();
    Click(SND_FGC_BUTTON);
}

void click_zvgp_button(int32_t) {
    ToggleZvgpMode();
    Click(SND_FGC_BUTTON);
}

// Both switches keep no state: their gauges show the simulator's own.
void click_fd_switch(int32_t) {
    SendKey(kKeyFlightDirectorToggle);
    Click(SND_RADIO_BUTTON);
}

void click_at_arm_button(int32_t) {
    SendKey(kKeyAutothrottleArmToggle);
    Click(SND_RADIO_BUTTON);
}

void click_apdisc_bar(int32_t) {
    apdisc_bar = 1;
    if (fsv.autopilot_active() != 0.0) {
        SendKey(kKeyApMasterToggle);
        ap1 = ap2 = LocCap = 0;
    }
    apdisc_bar_secs = kApBarSeconds;
    autoland_mode = kAutolandOff;
    Click(SND_KNOB);
    set_apdisc_bar(1);
}
