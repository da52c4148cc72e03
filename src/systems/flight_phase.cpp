/*
 * Follows the flight through its phases: captures and releases the localizer and glideslope, works
 * the automatic spoilers, and keeps the state behind the altitude alert, takeoff callouts and
 * landing checklist. The functions compare present readings with a stored flag or mode and act
 * when a limit is passed, often with separate limits for entering and leaving so that a reading
 * near the edge does not switch to and fro. Results leave as key events or as state shared with
 * the panel's handlers. Glideslope capture depends on the localizer being captured first.
 */
#include "systems/flight_phase.h"

#include <cmath>
#include <cstdio>

#include "fms/autoflight_keys.h"
#include "fms/autoflight_state.h"
#include "fms/autopilot_modes.h"
#include "fms/autothrottle.h"
#include "fms/avionics_update.h"
#include "fms/key_event_values.h"
#include "fms/turn_knob_pitch_wheel.h"
#include "fms/vnav_tracking.h"
#include "frame/control_state.h"
#include "frame/data_exchange.h"
#include "frame/driver_state.h"
#include "frame/fsv.h"
#include "frame/host_services.h"
#include "frame/settings.h"
#include "frame/speed_entries.h"
#include "frame/speed_trend.h"
#include "navdb/airport_procedures.h"
#include "navdb/geometry.h"

// Set on the ground and cleared only above 2000 ft radio height, so a short hop leaves it set.
int32_t ground_latch = 0;
int32_t alt_alert_band = 0;
int32_t above_1000_flag = 0;

namespace {

// Capture limits lie inside the loss limits, 55 against 60 here and 30 against 35 for the
// glideslope: a deviation of 57 keeps a localizer capture but cannot start one.
constexpr double kLocCapture = 55.0;
constexpr double kLocLoss = 60.0;
constexpr double kLocSecondCapture = 45.0;
constexpr double kGsCapture = 30.0;
constexpr double kGsLoss = 35.0;
constexpr double kSpoilerOut = 16000.0;
constexpr double kLeverIdle = 1000.0;
constexpr double kLeverAdvanced = 6000.0;

bool OnGround() { return fsv.on_ground() != 0; }

// Both ends count as within. A NaN fails the comparisons, so it cannot bring about a capture.
bool Within(double value, double limit) { return value >= -limit && value <= limit; }

bool ApproachArmed() { return vorloc_mode == 1 || app_mode == 1; }

bool GlideslopeCapturable() {
    return app_mode == 1 && gs_capture == 0 && LocCap == 1 && fsv.nav1_has_localizer() != 0 &&
           fsv.nav1_has_glideslope() != 0 && Within(vdi, kGsCapture);
}

// Leaving the vertical modes that the glideslope replaces.
void CaptureGlideslope() {
    // These calls are toggles, so each is guarded by its mode; without the test, a mode that was
    // off would be switched on.
    if (vnav == 1) ToggleVnav();
    if (vs_hold_mode == 1) ToggleVsHold();
    alt_hold_mode = 0;
}

}  // namespace

void SteerAutopilotKnobs() {
    if (ap_master != 0.0) {
        SteerBankKnob();
        SteerPitchWheel();
    }
    const int32_t glide_path = fsv.read_token_848();
    // The mode follows the simulator's reading both ways, so a change made away from the panel is
    // picked up too.
    if (glide_path != 0 && zvgp_mode == 0) zvgp_mode = 1;
    if (glide_path == 0 && zvgp_mode == 1) zvgp_mode = 0;
}

void UpdateTakeoffHelpers() {
    const bool on_ground = OnGround();
    // The finite check protects the conversion, as a NaN has no integer value. Once airborne, v2
    // keeps its last value.
    if (on_ground && trp_v1 != 0 && std::isfinite(ap_spdbug)) v2 = TruncateToInt(ap_spdbug);

    if (ground_latch == 1 && RA > 2000.0) {
        ground_latch = 0;
    } else if (on_ground && ground_latch == 0) {
        ground_latch = 1;
    }

    if (lite_mode == 0) UpdateHydraulicInhibit();

    if (RA > 500.0) {
        // With 10000 ft selected, 9800 gives 200 and sets the band, and 9960 gives 40 and clears
        // it. Moving away past 250 does not clear it, and a distance of exactly 50 changes
        // nothing.
        const double d = std::fabs(APALT - alt);
        if (alt_alert_band == 0 && d > 50.0 && d <= 250.0) {
            alt_alert_band = 1;
        } else if (alt_alert_band == 1 && d < 50.0) {
            alt_alert_band = 0;
        }
    }

    if (fd_to_pitch_mode == 1) {
        if (to_vs_set == 0) SetToVS();
        if (APALT == 0.0) SendKey(kKeyApAltitudeHoldOn);
    }
    // This comes after the block that uses the mode, so a mode set here is first acted on in the
    // next call.
    if (fd_on_prev == 1.0 && fd_to_pitch_mode == 0 && on_ground) fd_to_pitch_mode = 1;
}

void UpdateApproachCapture() {
    if (!ApproachArmed()) return;
    // While the approach is armed, the event is sent again on each call until the simulator
    // reports the hold as on.
    if (app_mode == 1 && fsv.ap_approach_hold_on() == 0.0) {
        SendKey(kKeyApApproachHoldOn);
        if (LogFlightData == 1 && log_file) std::fputs("RESET APR HOLD\n", log_file);
    }
    if (vorloc_mode == 1 && fsv.ap_loc_hold_on() == 0) SendKey(kKeyApLocalizerHoldOn);

    // Each call drops its mode; LNAV hands over to heading hold, which the next test drops again.
    if (LocCap == 0 && fsv.nav1_has_localizer() != 0 && Within(cdi, kLocCapture)) {
        if (lnav == 1) EngageLnav();
        if (hdg_hold_mode == 1) ToggleHdgHold();
        if (hdg_sel_mode == 1) ToggleHdgSel();
        LocCap = 1;
    } else if (LocCap == 1 && (cdi < -kLocLoss || cdi > kLocLoss)) {
        LocCap = 0;
    }

    // Tested after the localizer, so a LocCap set just above already counts and one call can
    // capture both.
    if (GlideslopeCapturable()) {
        CaptureGlideslope();
        if (vert_mode == kVertNone) vert_mode = kVertApproach;
        gs_capture = 1;
    } else if (gs_capture == 1 && (vdi < -kGsLoss || vdi > kGsLoss)) {
        gs_capture = 0;
    }
}

void SyncAltitudeWindow() {
    // Outside these two modes the window can be dialled ahead without changing the simulator's
    // altitude.
    if (APALT != alt_window_val && (flch == 1 || vs_hold_mode == 1)) {
        TriggerKeyValue(kKeyApAltitudeSet, alt_window_val);
    }
}

void UpdateTakeoffCalloutMode() {
    if (sim_slew_mode == 0 && vr > 0 && RA <= 10.0 && fsv.flap_angle() > 17.9 &&
        to_callout_mode == kCalloutIdle && ias > 40.0 && ias_trend > 0.04) {
        to_callout_mode = kCallout80Kts;
    }
    // The 35 kt exit lies below the 40 kt entry, so a speed wavering around 40 does not restart
    // the callouts.
    if (to_callout_mode > kCalloutIdle &&
        (RA > 6000.0 || ias > 250.0 || VS < -1500.0 || ias < 35.0)) {
        to_callout_mode = kCalloutIdle;
    }
}

void UpdateLandingChecklistStep() {
    if (LdgCheckList != 1) return;
    if (RA < 1500.0 && dist_to_dest < 10.0 && fms_dest_rwy_pos > 0 &&
        ldg_chklst_step == kChecklistIdle) {
        if (const RunwayRecord* runway = SlotRunway(2, fms_dest_rwy_pos)) {
            double distance = 0.0;
            double course = 0.0;
            CalcDistCourse(lat, lon, runway->lat, runway->lon, distance, course);
            if (distance < 5.0) {
                // The subtraction can go below zero, so the course is brought back into the
                // circle: 5 with a mag_var of 10 becomes 355.
                course = ModFloor(course - mag_var, 360.0);
                if (HeadingDiff(course, runway->heading) <= 15) ldg_chklst_step = kChecklistCall;
            }
        }
    }
    if (ldg_chklst_step > kChecklistIdle && RA > 2000.0) {
        // Touching down marks the list done even if no call was made; climbing above 2000 ft makes
        // it ready for another approach.
        ldg_chklst_step = kChecklistIdle;
    } else if (ldg_chklst_step < kChecklistDone && OnGround()) {
        ldg_chklst_step = kChecklistDone;
    }
}

void UpdateAutoSpoilers() {
    if (auto_splr_switch != 1) return;
    const double left = FiniteOrZero(fsv.spoiler_left_pos());
    const double right = FiniteOrZero(fsv.spoiler_right_pos());
    const double lever1 = FiniteOrZero(fsv.eng1_throttle_lever_pos());
    const double lever2 = FiniteOrZero(fsv.eng2_throttle_lever_pos());
    const bool on_ground = OnGround();
    const bool spoilers_out = left > kSpoilerOut && right > kSpoilerOut;

    // One cycle runs from armed to deployed to disarmed. After a retraction the spoilers cannot
    // deploy again until the aircraft has been above 1000 ft.
    if (RA > 1000.0 && arm_spoiler_flag == kSpoilersDisarmed) {
        arm_spoiler_flag = kSpoilersArmed;
    } else if (arm_spoiler_flag == kSpoilersDeployed &&
               ((on_ground && gsp < 15.0 && spoilers_out) || (RA > 15.0 && spoilers_out) ||
                (lever1 > kLeverAdvanced && lever2 > kLeverAdvanced))) {
        SendKey(kKeySpoilersOff);
        arm_spoiler_flag = kSpoilersDisarmed;
    }

    if (antiskid_switch != 2 && arm_spoiler_flag == kSpoilersArmed && gsp > 50.0 && on_ground &&
        left < kLeverIdle && right < kLeverIdle && lever1 < kLeverIdle && lever2 < kLeverIdle) {
        SendKey(kKeySpoilersOn);
        arm_spoiler_flag = kSpoilersDeployed;
    }
}

void UpdateAbove1000Flag() {
    // Dropping back below 1000 ft keeps the flag; it takes a ground speed under 20 on the ground
    // to clear it.
    if (above_1000_flag == 0 && RA > 1000.0) {
        above_1000_flag = 1;
    } else if (above_1000_flag == 1 && OnGround() && gsp < 20.0) {
        above_1000_flag = 0;
    }
}

// This pass only captures. Releasing a lost localizer or glideslope is left to
// UpdateApproachCapture.
void SecondApproachCapture() {
    if (!ApproachArmed()) return;
    if (LocCap == 0 && Within(cdi, kLocSecondCapture)) {
        if (hdg_hold_mode == 1) ToggleHdgHold();
        if (hdg_sel_mode == 1) ToggleHdgSel();
        LocCap = 1;
    }
    if (GlideslopeCapturable()) {
        CaptureGlideslope();
        gs_capture = 1;
    }
}

// Counts down in phase 0 only. A timer of 3 gives three calls that lock, unless thrust hold, or
// VNAV with the autopilot, ends sooner; then the rest is dropped.
void StepThrottleRelock(int32_t phase) {
    if (phase != 0 || throttle_relock_timer <= 0) return;
    --throttle_relock_timer;
    if (thrust_hold == 1 || (vnav == 1 && ap_master == 1.0)) {
        // The lock changes only the throttle's bit: flight controls that the hydraulics
        // disconnected stay disconnected.
        const bool run_out = throttle_relock_timer == 0;
        LockThrottles();
        if (run_out) LockThrottles();
    } else {
        throttle_relock_timer = 0;
    }
}

// Clears the three variables defined here; LocCap, gs_capture and the other shared modes keep
// their values.
void ResetFlightPhase() { ground_latch = alt_alert_band = above_1000_flag = 0; }
