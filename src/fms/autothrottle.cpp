/*
 * Steers engine thrust with throttle key events, paced by the phase counters that the avionics
 * update advances before it runs the thrust hold. The thrust hold compares the fastest engine's N1
 * with the rating reference and moves the levers in coarse or fine steps. The descent speed hold
 * feeds the airspeed into a shared history, takes the mean change from it and chooses a step from
 * that and the speed error. Both hold the throttle lock through the control-disconnect byte and
 * renew it as they run, so the lock flag and the lever aim are shared between them.
 */
#include "fms/autothrottle.h"

#include <cmath>

#include "fms/autoflight_keys.h"
#include "fms/autoflight_state.h"
#include "fms/autoflight_trace.h"
#include "fms/avionics_update.h"
#include "frame/avionics_state.h"
#include "frame/data_exchange.h"
#include "frame/flash_counter.h"
#include "frame/fsv.h"
#include "frame/settings.h"

double thr_hold_pos = 0.0;
double trp_diff = 0.0;
double ias_lst[kIasHistorySize] = {};
double t_gsp_diff_avg = 0.0;
double spd_diff = 0.0;
double target_ias = 0.0;
double target_mach = 0.0;

namespace {

// The ticks each history sample's run stood for, beside ias_lst.
double ias_lst_ticks[kIasHistorySize] = {};

// Besides the throttle bit of the control-disconnect byte, the lock sets the bit above it, which
// the unlock leaves as it is.
constexpr uint8_t kThrottleLockExtraBit = 0x10;

// Call this only after the disconnect bits were written: the flag must not report a lock that the
// write failed to set.
void SetLocked() {
    throttle_locked = 1;
    throttle_relock_timer = 8;
}

}  // namespace

void LockThrottles() {
    if (!WriteControlDisconnectBits(kThrottleLockBits | kThrottleLockExtraBit, true)) return;
    SetLocked();
    AutoflightTrace("throttle locked()\n");
}

void UnlockThrottles() {
    // Only the throttle bit: the flight-control bits below it belong to the hydraulics, whose
    // disconnect must survive an autothrottle release.
    if (!WriteControlDisconnectBits(kThrottleLockBits, false)) return;
    throttle_locked = 0;
    throttle_relock_timer = 0;
    AutoflightTrace("throttle un-locked()\n");
}

// The differences are older minus newer, so the returned sum comes to the oldest entry minus the
// newest as they stood before s went in: negative while the speed rises. The mean is negated, so a
// positive t_gsp_diff_avg means accelerating.
double UpdateIasHistory(double s, bool replace_zeros) {
    if (replace_zeros) {
        for (int i = 0; i < kIasHistorySize - 1; ++i) {
            if (ias_lst[i] == 0.0) ias_lst[i] = s;
        }
    }
    // The speed holds' bands and gains are set for samples a tick apart over a window of 15
    // ticks. When the simulator's frames last longer, each sample spans several ticks: the
    // change is taken over the newest samples that cover the same 15 ticks and scaled to a
    // change per tick, or the holds see larger and staler changes, overcorrect and oscillate.
    // With one tick a run the window is the whole history and the scale exactly 1.
    constexpr double kWindowTicks = kIasHistorySize - 1;
    int window = 0;
    double window_ticks = 0.0;
    // Runs of 1 tick need all 15 differences. Runs of 4 ticks stop after 4 samples, which cover 16
    // ticks, and the result is scaled by 15/16.
    while (window < kIasHistorySize - 1 && window_ticks < kWindowTicks) {
        // A sample with no recorded length, as after a reset, counts as one tick. That also keeps
        // window_ticks above zero for the division below.
        window_ticks += ias_lst_ticks[window] > 0.0 ? ias_lst_ticks[window] : 1.0;
        ++window;
    }
    double sum = 0.0;
    double window_sum = 0.0;
    // Works from the oldest end down, so that each entry is copied on before its newer neighbour
    // overwrites it.
    for (int i = kIasHistorySize - 1; i >= 1; --i) {
        const double change = ias_lst[i] - ias_lst[i - 1];
        sum += change;
        if (i <= window) window_sum += change;
        ias_lst[i] = ias_lst[i - 1];
        ias_lst_ticks[i] = ias_lst_ticks[i - 1];
    }
    // The new sample goes in after the differences are summed, so it first affects the mean on the
    // next call.
    ias_lst[0] = s;
    ias_lst_ticks[0] = run_ticks;
    t_gsp_diff_avg = -window_sum * (1.0 / 14.0) * (kWindowTicks / window_ticks);
    return sum;
}

namespace {
// Both reader tables are indexed by the same engine number, 0 to 3, and must stay in the same
// order.
double (FsVars::*const kN1Readers[4])() = {&FsVars::n1_1, &FsVars::n1_2, &FsVars::n1_3,
                                           &FsVars::n1_4};
double (FsVars::*const kLeverReaders[4])() = {
    &FsVars::eng1_throttle_lever_pos, &FsVars::eng2_throttle_lever_pos,
    &FsVars::eng3_throttle_lever_pos, &FsVars::eng4_throttle_lever_pos};
}  // namespace

int ThrustLeadEngine() {
    int lead = 0;
    for (int e = 1; e < 4; ++e) {
        const double n1 = (fsv.*kN1Readers[e])();
        // The negated comparison lets a finite reading replace a leader that is not a number. On
        // equal N1 the lower engine number stays in the lead.
        if (std::isfinite(n1) && !(n1 <= (fsv.*kN1Readers[lead])())) lead = e;
    }
    return lead;
}

double ThrustN1() { return (fsv.*kN1Readers[ThrustLeadEngine()])(); }

double ThrustLeverPos() { return (fsv.*kLeverReaders[ThrustLeadEngine()])(); }

// Far below the reference the levers are run up quickly; closer in they move one small step per
// phase cycle. If N1 is not a number, every comparison fails and no throttle key is sent.
void ThrustHold() {
    const int32_t p = global_flash_ctr;
    if (p == 0 || p == 8) LockThrottles();
    const double n1 = ThrustN1();
    trp_diff = n1 - (trp_n1_ref - 0.1);
    int32_t thr_cnd = 0;
    if (n1 < trp_n1_ref) {
        if (trp_diff < -5.0) {
            // With a reference of 95.0 and N1 at 89.0, trp_diff is -5.9 and the aim is 94 % of
            // full travel, about 15400. Once the lever is there no more keys go out, and N1 is
            // left to catch up.
            thr_hold_pos = (trp_n1_ref - 1.0) * 0.01 * 16383.0;
            if ((p == 0 || p == 8) && ThrustLeverPos() < thr_hold_pos) {
                SendKey(kKeyThrottleUpFast);
            }
            thr_cnd = 1;
        } else if (p == 0) {
            // Together with the 0.2 limit below, this leaves a band without steps: for a reference
            // of 95.0, from about 94.95 to 95.10.
            if (trp_diff < 0.05) {
                thr_hold_pos = std::trunc(ThrustLeverPos()) + 25.0;
                if (FullThrottleLockThrustMode == 0) {
                    // The lock taken at the top of this same call is released before the lever
                    // value is sent, and is taken again at phase 8. In the other setting the lock
                    // stays on and a step key is used.
                    if (throttle_locked == 1) UnlockThrottles();
                    SendKeyValue(kKeyThrottleSet, thr_hold_pos);
                } else {
                    SendKey(kKeyThrottleUp);
                }
            }
            thr_cnd = 2;
        }
    } else if (p == 0) {
        if (trp_diff > 0.2) {
            if (FullThrottleLockThrustMode == 0) {
                if (throttle_locked == 1) UnlockThrottles();
                // The step down is twice the step up, so N1 above the rating is corrected faster
                // than it is approached.
                thr_hold_pos = std::trunc(ThrustLeverPos()) - 50.0;
                SendKeyValue(kKeyThrottleSet, thr_hold_pos);
            } else {
                SendKey(kKeyThrottleDown);
            }
        }
        thr_cnd = 3;
    }
    if (p == 0) {
        AutoflightTrace("ThrustHold ------------------\n");
        AutoflightTrace("global_flash_2_ctr = %d\n", global_flash_2_ctr);
        AutoflightTrace("fsv.eng1_throttle_lever_pos() = %.1f\n", fsv.eng1_throttle_lever_pos());
        AutoflightTrace("thr_hold_pos = %.1f\n", thr_hold_pos);
        AutoflightTrace("n1_1=%.2f , trp_diff = %.2f , thr_cnd=%d\n", n1, trp_diff, thr_cnd);
    }
}

namespace {

enum class Step { kNone, kUp, kDown };

// The code only identifies the chosen branch in the trace; the thrust depends on step alone.
struct DescentStep {
    Step step;
    int32_t code;
};

// The thrust step for a speed error e (kt, fast when above the autopilot's target) and the mean
// change of the airspeed a.
DescentStep DescentSpeedStep(double e, bool fast, double a) {
    // Each band sets a rate at which the error should shrink, and thrust is stepped towards that
    // rate. At 15 kt fast and losing 0.2 kt a tick, thrust comes down; at 8 kt fast and losing
    // 0.1, it goes up, because the speed is already falling faster than 0.04.
    if (e > 12.0) {
        if (fast) {
            if (a > -0.35) return {Step::kDown, 41};
            if (a < -0.35) {
                // With either spoiler at 1000 or more, no thrust is added against its drag,
                // however quickly the speed falls.
                const bool spoilers_in =
                    fsv.spoiler_left_pos() < 1000.0 && fsv.spoiler_right_pos() < 1000.0;
                return spoilers_in ? DescentStep{Step::kUp, 42} : DescentStep{Step::kNone, 0};
            }
            if (a == -0.35) return {Step::kNone, 40};
        } else {
            if (a < 0.35) return {Step::kUp, 43};
            if (a > 0.35) return {Step::kDown, 44};
            if (a == 0.35) return {Step::kNone, -44};
        }
    } else if (e >= 6.0) {
        if (fast) {
            if (a > -0.04) return {Step::kDown, 1};
            if (a < -0.04) return {Step::kUp, 2};
            if (a == -0.04) return {Step::kNone, -2};
        } else {
            if (a < 0.04) return {Step::kUp, 3};
            if (a > 0.04) return {Step::kDown, 4};
            if (a == 0.04) return {Step::kNone, -4};
        }
    } else if (e > 1.5) {
        if (fast) {
            if (a > -0.03) return {Step::kDown, 5};
            if (a < -0.03) return {Step::kUp, 6};
            if (a == -0.03) return {Step::kNone, -6};
        } else {
            if (a < 0.03) return {Step::kUp, 7};
            if (a > 0.03) return {Step::kDown, 8};
            if (a == 0.03) return {Step::kNone, -8};
        }
    } else if (e <= 1.5) {
        // This close to the target the sign of the error no longer matters: only the trend is
        // damped, with no step within 0.005 kt a tick either way.
        if (a < -0.01) return {Step::kUp, 9};
        if (a > 0.01) return {Step::kDown, 10};
        if (a >= -0.01 && a < -0.005) return {Step::kUp, 11};
        if (a > 0.005 && a <= 0.01) return {Step::kDown, 12};
        if (a >= -0.005 && a <= 0.005) return {Step::kNone, -12};
    }
    // Reached when the error or the mean change is not a number, since every comparison above then
    // fails.
    return {Step::kNone, 0};
}

}  // namespace

void ProcessVnavDescentSpdHold(int32_t spdtype) {
    if (sim_paused == 1 || sim_slew_mode == 1) return;
    double gap = alt - APALT;
    AutoflightTrace("ProcessVnavDescentSpdHold()-1 , plane_alt=%.1f, apalt==%.1f,diff=%.1f\n", alt,
                    APALT, gap);
    gap = std::fabs(gap);
    AutoflightTrace("ProcessVnavDescentSpdHold()-2 , plane_alt=%.1f, apalt==%.1f,diff=%.1f\n", alt,
                    APALT, gap);
    if (gap < 300.0) {
        // Near the level-off the simulator's own speed hold takes over.
        if (fsv.ap_airspeed_hold_on() == 0.0) SendKey(kKeyApAirspeedHoldOn);
        return;
    }
    // The simulator's own speed and Mach holds must be off here, or they would work the throttles
    // alongside the steps below.
    if (fsv.ap_airspeed_hold_on() != 0.0) {
        SendKey(kKeyApAirspeedHoldOff);
        AutoflightTrace("KEY_AP_AIRSPEED_OFF: #2\n");
    }
    if (fsv.ap_mach_hold_on() != 0.0) SendKey(kKeyApMachHoldOff);
    // Renews the lock in one phase out of 36, and sets the throttle bit without the extra bit that
    // LockThrottles adds.
    if (global_flash_2_ctr == 0 && WriteControlDisconnectBits(kThrottleLockBits, true)) {
        SetLocked();
    }
    AutoflightTrace("ProcessVnavDescentSpdHold() ------------------\n");
    AutoflightTrace("global_flash_2_ctr = %d\n", global_flash_2_ctr);
    AutoflightTrace("global_flash_ctr = %d\n", global_flash_ctr);
    AutoflightTrace("fsv.eng1_throttle_lever_pos() = %.1f\n", fsv.eng1_throttle_lever_pos());
    AutoflightTrace("thr_hold_pos = %.1f,spdtype=%d\n", thr_hold_pos, spdtype);
    AutoflightTrace("throttle_locked = %d\n", throttle_locked);

    // Read once and reused, because every read advances the smoothing filter.
    const double s = fsv.ias_smoothed();
    spd_diff = std::fabs(s - target_ias);
    UpdateIasHistory(s, false);
    const double a = t_gsp_diff_avg;

    int32_t v_vs_chg = 0;
    // The history takes a sample on every run that gets this far, but thrust moves only on these
    // two phases.
    if (global_flash_ctr == 0 || global_flash_ctr == 8) {
        const double selected = fsv.ap_selected_airspeed();
        const double e = std::fabs(ias - selected);
        const DescentStep step = DescentSpeedStep(e, selected < ias, a);
        v_vs_chg = step.code;
        if (step.step == Step::kUp) {
            // The up step has no lever check, while the down step is withheld once the lever is at
            // zero or below.
            SendKey(kKeyThrottleUp);
        } else if (step.step == Step::kDown && fsv.eng1_throttle_lever_pos() > 0.0) {
            SendKey(kKeyThrottleDown);
        }
    }
    AutoflightTrace("ProcessVnavDescentSpdHold()-2 ------------------\n");
    AutoflightTrace("v_vs_chg = %d\n", v_vs_chg);
}

// Leaves the throttle lock, its flag and its timer as they are; releasing the levers is a separate
// call to UnlockThrottles.
void ResetAutothrottle() {
    thr_hold_pos = trp_diff = t_gsp_diff_avg = spd_diff = 0.0;
    for (double& v : ias_lst) v = 0.0;
    for (double& v : ias_lst_ticks) v = 0.0;
    target_ias = target_mach = 0.0;
}
