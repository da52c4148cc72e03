/*
 * Flies the landing by stepping autoland_mode from armed through approach and flare to rollout,
 * sending autopilot key events on the way. Autoland runs one stage per call, so a stage change
 * takes effect on the next tick. PCMD is cleared at each call, while ALCMD keeps the last action
 * until another replaces it. The rollout ends by clearing the approach modes and disconnecting the
 * autopilot.
 */
#include "fms/autoland.h"

#include <cstdio>

#include "fms/autopilot_modes.h"
#include "fms/avionics_update.h"
#include "fms/flight_data_log.h"
#include "frame/driver_state.h"
#include "frame/fsv.h"
#include "frame/host_services.h"
#include "frame/key_events.h"
#include "frame/settings.h"

int32_t PCMD = 0;
int32_t ALCMD = 0;
int32_t thr_retard = 0;

namespace {

constexpr double kApproachStageRadioHeight = 1500.0;  // feet
constexpr double kFlareHeightPerPound = 0.00067;      // feet of flare height per pound
constexpr double kTouchdownRadioHeight = 5.0;         // feet
constexpr double kNoseRisingRate = -0.025;            // pitch change per tick (nose-up negative)
constexpr double kGroundVerticalSpeed = -1000.0;      // ft/min
constexpr double kGroundTrim = -12000.0;
constexpr double kGroundSlowSpeed = 50.0;  // kt ground speed

bool Tracing() { return LogFlightData == 1 && log_file != nullptr; }

// Goes through int32_t so that negative values such as -1000 keep their bit pattern; converting a
// negative double straight to unsigned is undefined.
void Send(uint32_t id, double value = 0.0) {
    trigger_key_event(id, static_cast<uint32_t>(static_cast<int32_t>(value)));
}

// The flare's pitch step: back into the pitch band, then within it keep the sink rate between
// 400 and 700 ft/min. The simulator's pitch is negative nose-up.
void FlarePitchStep() {
    if (pitch < -app_pitch_max) {
        Send(kKeyPitchNoseDown);
        PCMD = 1;
        ALCMD = 4;
    } else if (pitch > -app_pitch_min) {
        // The nose is low but already rising faster than the limit, so a nose-down step damps it
        // instead of adding to the rise.
        if (pitch_rate < kNoseRisingRate) {
            Send(kKeyPitchNoseDown);
            PCMD = 1;
            ALCMD = 4;
        } else {
            Send(kKeyPitchNoseUp);
            PCMD = 2;
            ALCMD = 5;
        }
    } else if (VS > -400.0) {
        Send(kKeyPitchNoseDown);
        PCMD = 3;
        ALCMD = 6;
    } else if (VS < -700.0) {
        if (pitch_rate < kNoseRisingRate) {
            Send(kKeyPitchNoseDown);
            PCMD = 3;
            ALCMD = 6;
        } else {
            Send(kKeyPitchNoseUp);
            PCMD = 4;
            ALCMD = 7;
        }
    }
}

void Flare() {
    FlarePitchStep();
    // thr_retard makes this happen once per landing; Autoland clears it again while armed. The
    // speed hold goes off before the idle command so that it does not push the thrust back up.
    if (RA < app_thrust_idle_alt && thr_retard == 0) {
        Send(kKeyApAirspeedHoldOff);
        if (Tracing()) std::fprintf(log_file, "KEY_AP_AIRSPEED_OFF: #3\n");
        spd_hold_mode = 0;
        thrust_hold = 0;
        Send(kKeyThrottleToIdle);
        thr_retard = 1;
        ALCMD = 8;
    }
    // Radio height alone starts the rollout; ground contact is tested separately there.
    if (RA <= kTouchdownRadioHeight) {
        autoland_mode = kAutolandRollout;
        ALCMD = 9;
    }
}

void Rollout() {
    if (pitch < 0.5) {
        Send(kKeyPitchNoseDown);
        PCMD = 5;
        ALCMD = 10;
    }
    if (fsv.on_ground() != 0) {
        Send(kKeyApVerticalSpeedSet, kGroundVerticalSpeed);
        if (Tracing())
            std::fprintf(log_file, "#9 KEY_AP_VS_VAR_SET_ENGLISH - %.0f", kGroundVerticalSpeed);
        Send(kKeyElevatorTrimSet, kGroundTrim);
    }
    if (ap_master == 1.0 && gsp < kGroundSlowSpeed) {
        Send(kKeyApGroundSlow);
        ALCMD = 11;
    }
    if (ias < AutoLandApDiscSpd) {
        autoland_mode = kAutolandOff;
        app_mode = 0;
        vorloc_mode = 0;
        gs_capture = 0;
        LocCap = 0;
        // This is a toggle and relies on the autopilot being engaged when Autoland is called. With
        // autoland_mode already off, it is not sent a second time.
        Send(kKeyApMasterToggle);
        Send(kKeyApApproachOff);
        if (fsv.ap_autothrottle_arm() != 0.0) Send(kKeyAutothrottleArmToggle);
        ALCMD = 14;
    }
}

}  // namespace

void Autoland() {
    PCMD = 0;
    if (autoland_mode == kAutolandArmed) {
        thr_retard = 0;
        if (RA < kApproachStageRadioHeight) {
            autoland_mode = kAutolandApproach;
            ALCMD = 1;
            // Computed once, on entering the approach stage: 200000 lb gives 134 ft.
            app_flare_radio_height = fsv.total_weight_lb() * kFlareHeightPerPound;
        }
    } else if (autoland_mode == kAutolandApproach) {
        if (RA < app_flare_radio_height) {
            autoland_mode = kAutolandFlare;
            ALCMD = 2;
        }
    } else if (autoland_mode == kAutolandFlare) {
        Flare();
    } else if (autoland_mode > kAutolandFlare) {
        Rollout();
    }
    LogFlightState();
}

void ResetAutoland() {
    PCMD = 0;
    ALCMD = 0;
    thr_retard = 0;
}
