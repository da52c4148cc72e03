// The pitch speed hold: the speed is flown with the autopilot's vertical speed while the thrust is
// held at the N1 reference; near the target altitude the simulator's altitude or speed holds take
// over.
#include <cmath>

#include "fms/autoflight_keys.h"
#include "fms/autoflight_state.h"
#include "fms/autoflight_trace.h"
#include "fms/autopilot_modes.h"
#include "fms/autothrottle.h"
#include "fms/avionics_update.h"
#include "fms/quiet_math.h"
#include "frame/avionics_state.h"
#include "frame/control_state.h"
#include "frame/data_exchange.h"
#include "frame/flash_counter.h"
#include "frame/fsv.h"
#include "frame/settings.h"

namespace {

constexpr double kHighAltitude = 30000.0;
constexpr double kHighCeiling = 300.0;
constexpr double kLowCeiling = 320.0;
constexpr double kSpeedFloor = 160.0;

// One outcome of the fine law. ProcessSpdHold copies vs to ap_vs_cmd and code to spd_hold_cmd;
// boostable marks the two climb rows to which it may add extra climb.
struct Command {
    double vs;
    int32_t code;
    bool boostable;
};

// The fine law: the vertical-speed command for the speed error band, the side of the target and
// the mean change of the airspeed a, starting from the present vertical speed v.
Command FineLaw(bool climbing, double d, bool fast, double a, double v) {
    // The size of the trend scales the step, so a faster change of speed gets a larger correction.
    // Slow in a climb with a = -0.1 and v = 1500, row 34 gives 1500 - 300 - 225 = 975.
    const double m = std::fabs(a);
    if (climbing) {
        // The climb bands sit half a knot further out than those of the descent: d = 8.3 becomes
        // 7.8 and falls in the middle band, while in a descent it falls in the outer one.
        const double dc = d - 0.5;
        if (dc > 8.0) {
            if (fast) {
                if (a > -0.3) return {v + 200.0 + 1875.0 * m, 31, false};
                // Too fast, but already slowing at a rate between 0.3 and 0.4: the present
                // vertical speed is kept so that the error can close without a further step. The
                // other bands have the same kind of holding window, narrower as the error shrinks.
                if (a >= -0.4) return {v, 33, false};
                if (a < -0.4) return {v - 100.0 - 1250.0 * m, 32, false};
            } else {
                if (a < 0.0) return {v - 300.0 - 2250.0 * m, 34, false};
                if (a < 0.3) return {v - 100.0 - 1250.0 * a, 34, false};
                if (a <= 0.4) return {v, 36, false};
                if (a > 0.4) return {v + 100.0 + 1250.0 * a, 35, false};
            }
        } else if (dc > 0.75) {
            if (fast) {
                if (a > -0.05) return {v + 200.0 + 1875.0 * m, 1, true};
                if (a >= -0.15) return {v, 3, false};
                if (a < -0.15) return {v - 100.0 - 1875.0 * m, 2, false};
            } else {
                if (a < 0.0) return {v - 400.0 - 2500.0 * m, 4, false};
                if (a < 0.05) return {v - 100.0 - 1875.0 * a, 4, false};
                if (a <= 0.15) return {v, 6, false};
                if (a > 0.15) return {v + 100.0 + 1875.0 * a, 5, false};
            }
        } else if (dc <= 0.75) {
            // Within 1.25 knots in a climb the side of the target no longer matters; the trend
            // alone decides, and between -0.01 and 0.01 nothing changes.
            if (a < -0.01) return {v - 300.0 - 2500.0 * m, 7, false};
            if (a <= 0.01) return {v, 9, false};
            if (a > 0.01) return {v + 100.0 + 1875.0 * a, 8, true};
        }
    } else {
        if (d > 8.0) {
            if (fast) {
                if (a > -0.3) return {v + 300.0 + 1875.0 * m, 311, false};
                if (a >= -0.4) return {v, 313, false};
                if (a < -0.4) return {v - 300.0 - 1875.0 * m, 312, false};
            } else {
                if (a < 0.3) return {v - 300.0 - 1875.0 * m, 314, false};
                if (a <= 0.4) return {v, 316, false};
                if (a > 0.4) return {v + 300.0 + 1875.0 * a, 315, false};
            }
        } else if (d > 0.75 && d < 8.0) {
            if (fast) {
                if (a > -0.05) return {v + 100.0 + 1875.0 * m, 11, false};
                if (a >= -0.15) return {v, 13, false};
                if (a < -0.15) return {v - 100.0 - 1875.0 * m, 12, false};
            } else {
                // Slow and still losing speed in a descent gets the steepest correction of the
                // table: a = -0.05 takes 600 + 500 = 1100 off the vertical speed.
                if (a < 0.0) return {v - 600.0 - 10000.0 * m, 14, false};
                if (a < 0.05) return {v - 100.0 - 1875.0 * a, 14, false};
                if (a <= 0.15) return {v, 16, false};
                if (a > 0.15) return {v + 100.0 + 1875.0 * a, 15, false};
            }
        } else {
            if (a < -0.02) return {v - 100.0 - 1875.0 * m, 17, false};
            if (a <= 0.02) return {v, 19, false};
            if (a > 0.02) return {v + 100.0 + 1875.0 * a, 18, false};
        }
    }
    // No row holds only for a value that is not a number: keep the present vertical speed.
    return {v, 0, false};
}

// The thrust half, while the autothrottle and the autopilot are both engaged. Returns whether the
// N1 margin was computed in this run.
bool StepThrust(bool climbing) {
    // Pitch holds the speed here and thrust holds N1, so the simulator's own speed holds must not
    // stay engaged. Either one being on sends both off keys.
    if (fsv.ap_airspeed_hold_on() != 0.0 || fsv.ap_mach_hold_on() != 0.0) {
        SendKey(kKeyApAirspeedHoldOff);
        SendKey(kKeyApMachHoldOff);
    }
    // Every throttle correction below waits for count 8, so runs at other counts only measure and
    // set thr_cnd.
    const int32_t p = global_flash_ctr;
    if (p == 0 || p == 8) LockThrottles();
    // A descent is flown with the levers brought back: above 10 they move down quickly, from 1 to
    // 10 they go straight to idle. False is returned because trp_diff is not computed on this path
    // and still holds an earlier run's value.
    if (!climbing) {
        const double lever = fsv.eng1_throttle_lever_pos();
        if (p == 8 && lever >= 1.0)
            SendKey(lever > 10.0 ? kKeyThrottleDownFast : kKeyThrottleToIdle);
        return false;
    }
    const double n1 = ThrustN1();
    // Zero lies 0.1 below the reference, which shapes the dead band. With a reference of 95.0,
    // thrust is raised below 94.95 and reduced above 95.10; in between no throttle key is sent.
    trp_diff = n1 - (trp_n1_ref - 0.1);
    int32_t thr_cnd = 0;
    if (n1 < trp_n1_ref && trp_diff < -5.0) {
        if (p == 8) SendKey(kKeyThrottleUpFast);
        thr_cnd = 4;
    } else if (n1 < trp_n1_ref) {
        if (p == 8 && trp_diff < 0.05) {
            // Mode 0 works out a lever position and sets it, 25 above the truncated present one,
            // so 12000.7 gives 12025. Other modes send a single step key instead.
            if (FullThrottleLockThrustMode == 0) {
                UnlockThrottles();
                thr_hold_pos = std::trunc(ThrustLeverPos()) + 25.0;
                SendKeyValue(kKeyThrottleSet, thr_hold_pos);
            } else {
                SendKey(kKeyThrottleUp);
            }
        }
        thr_cnd = 5;
    } else {
        if (p == 8 && trp_diff > 0.2) {
            if (FullThrottleLockThrustMode == 0) {
                UnlockThrottles();
                thr_hold_pos = std::trunc(ThrustLeverPos()) - 50.0;
                SendKeyValue(kKeyThrottleSet, thr_hold_pos);
            } else {
                SendKey(kKeyThrottleDown);
            }
        }
        thr_cnd = 6;
    }
    AutoflightTrace(
        "ProcessSpdHold(4) , fsv.n1_1()=%.2f,trp_n1_ref=%.2f , trp_diff=%.2f, "
        "thr_cnd=%d,throttle_locked=%d,global_flash_ctr=%d\n",
        n1, trp_n1_ref, trp_diff, thr_cnd, throttle_locked, global_flash_ctr);
    return true;
}

// The airspeed target: the autopilot's Mach target converted to knots, or target_ias, within the
// floor and the ceilings. A conversion that gives no number (no Mach reading) keeps the previous
// target; an infinite one is cut to the ceiling before anything is sent.
void UpdateTarget() {
    // The ceiling drops from 320 to 300 knots at 30,000 feet and applies to both kinds of target.
    const double ceiling = alt >= kHighAltitude ? kHighCeiling : kLowCeiling;
    if (target_mach > 0.0) {
        // target_mach only selects this branch; the Mach number converted is ap_mach_bug. The
        // ratio of ias to plane_mach is the knots per Mach at present: 280 knots at Mach 0.70 with
        // the bug at 0.72 gives 288.
        const double converted = QuietMultiply(QuietDivide(ias, plane_mach), ap_mach_bug);
        if (!std::isnan(converted)) {
            target_ias = converted;
            SendKeyValue(kKeyApAirspeedSet, target_ias);
        }
        // This also cuts a previous target kept after a failed conversion, and the second send
        // replaces the uncut value in the autopilot.
        if (target_ias > ceiling) {
            target_ias = ceiling;
            SendKeyValue(kKeyApAirspeedSet, target_ias);
        }
    } else if (target_ias < kSpeedFloor) {
        target_ias = kSpeedFloor;
    } else if (target_ias > ceiling) {
        target_ias = ceiling;
    }
}

// Limits ap_vs_cmd itself before sending, so the later level-off checks see the limited value. A
// climb command stays between 100 and 8500 and is cut to 1800 within 700 feet of the target
// altitude; a descent is no steeper than -8500, or -1800 within 500 feet.
void SendVsCommand(bool climbing, double gap) {
    if (climbing) {
        if (ap_vs_cmd < 100.0) ap_vs_cmd = 100.0;
        if (ap_vs_cmd > 8500.0) ap_vs_cmd = 8500.0;
        if (gap < 700.0 && ap_vs_cmd > 1800.0) ap_vs_cmd = 1800.0;
        SendKeyValue(kKeyApVerticalSpeedSet, ap_vs_cmd);
        AutoflightTrace("#5 KEY_AP_VS_VAR_SET_ENGLISH - %.0f\n", ap_vs_cmd);
    } else {
        if (ap_vs_cmd < -8500.0) ap_vs_cmd = -8500.0;
        if (gap < 500.0 && ap_vs_cmd < -1800.0) ap_vs_cmd = -1800.0;
        SendKeyValue(kKeyApVerticalSpeedSet, ap_vs_cmd);
        AutoflightTrace("#6 KEY_AP_VS_VAR_SET_ENGLISH - %.0f", ap_vs_cmd);
    }
}

}  // namespace

// One run of the hold. Thrust comes first because the climb boost needs this run's N1 margin, then
// the airspeed history and the target, then the choice of a vertical speed, and last the handover
// near the target altitude.
void ProcessSpdHold() {
    const double gap = std::fabs(APALT - alt);
    // Within 90 feet of the target altitude, paused or slewing, the run ends before anything is
    // sent or the cycle counter moves.
    if (gap < 90.0 || sim_paused == 1 || sim_slew_mode == 1) return;
    const bool climbing = APALT > alt;
    const bool descending = APALT < alt;

    bool margin_known = false;
    if (autothrottle_active == 1.0 && ap_master == 1.0) margin_known = StepThrust(climbing);

    const double s = fsv.ias_smoothed();
    spd_diff = std::fabs(s - (target_ias + 0.5));
    const double sum = UpdateIasHistory(s, true);
    for (int n = kIasHistorySize; n >= 1; --n) {
        AutoflightTrace("*** LST- ias_lst[%d] =%.4f\n", n, ias_lst[n - 1]);
    }
    AutoflightTrace("*** TOT- ias_diff_tot =%.4f  t_gsp_diff_avg=%.4f\n\n", sum, t_gsp_diff_avg);

    UpdateTarget();
    // The error against the target as corrected above.
    spd_diff = std::fabs(s - (target_ias + 0.5));
    const double d = spd_diff;
    const double a = t_gsp_diff_avg;
    const double v = VS;
    const double f = fsv.flap_angle();
    // The same half knot as in spd_diff, so d measures the distance from the very point where fast
    // changes: with a target of 280 that is 280.5.
    const bool fast = s > target_ias + 0.5;
    AutoflightTrace("PROCSPD *** - diff=%.4f , t_gsp_diff_avg=%3.4f  flaps=%.1f, APALT=%.0f\n\n", d,
                    a, f, APALT);
    // Stays 0 when a branch below chooses no new command; ap_vs_cmd then keeps the value of an
    // earlier run.
    spd_hold_cmd = 0;

    const bool flaps_out = f >= 17.0;
    // With flaps at 17 or more a stronger trend is needed before the fixed steps replace the fine
    // law.
    const double gross_a = flaps_out ? 3.2 : 1.6;
    const double fine_a = flaps_out ? 1.6 : 0.6;
    bool to_level_off = false;  // skip the fine law and the limits, straight to the level-off
    bool to_final = false;      // skip the fine law and the limits, to the descent check
    // A strong trend overrides the bands and looks only at its own sign. Gaining speed steepens a
    // climb and losing speed steepens a descent, while the opposite cases leave ap_vs_cmd alone. A
    // large error with a moderate trend, such as d = 20 and a = 1.0 with flaps up, goes to the
    // fine law.
    if (d > 15.0 && a > gross_a) {
        if (climbing) {
            ap_vs_cmd = v + 1200.0;
            spd_hold_cmd = flaps_out ? 1399 : 399;
            SendKeyValue(kKeyApVerticalSpeedSet, ap_vs_cmd);
        }
        to_final = true;
    } else if (d > 15.0 && a < -gross_a) {
        if (descending) {
            ap_vs_cmd = v - 1200.0;
            spd_hold_cmd = flaps_out ? 1400 : 400;
            SendKeyValue(kKeyApVerticalSpeedSet, ap_vs_cmd);
            to_final = true;
        } else {
            to_level_off = true;
        }
    } else if (d <= 12.0 && a > fine_a) {
        if (climbing) {
            ap_vs_cmd = v + 1000.0;
            spd_hold_cmd = flaps_out ? 1401 : 401;
            SendKeyValue(kKeyApVerticalSpeedSet, ap_vs_cmd);
        }
        to_final = true;
    } else if (d <= 15.0 && a < -fine_a) {
        if (descending) {
            ap_vs_cmd = v - 1000.0;
            spd_hold_cmd = flaps_out ? 1402 : 402;
            SendKeyValue(kKeyApVerticalSpeedSet, ap_vs_cmd);
            to_final = true;
        } else {
            to_level_off = true;
        }
    }

    if (!to_final && !to_level_off) {
        Command cmd = FineLaw(climbing, d, fast, a, v);
        // Extra climb is added only when N1 is over 5 below its zero point, speed is building,
        // flaps are fully up and the engine 2 lever is beyond 6000. margin_known ensures that
        // trp_diff was computed in this run.
        if (cmd.boostable && margin_known && trp_diff < -5.0 && a > 0.025 && f == 0.0 &&
            fsv.eng2_throttle_lever_pos() > 6000.0) {
            // Both the pitch limit and the added climb shrink with airspeed: at 240 knots the
            // limit is 9 - 2 = 7 and the boost 2800 - 1000 = 1800.
            const double limit = ias <= 200.0 ? 9.0 : 9.0 - 0.05 * (ias - 200.0);
            if (pitch > -limit) {
                cmd.vs += ias <= 190.0 ? 2800.0 : 2800.0 - 20.0 * (ias - 190.0);
                cmd.code = cmd.code == 1 ? 101 : 808;
            }
        }
        ap_vs_cmd = cmd.vs;
        spd_hold_cmd = cmd.code;
        // Called after the boost, so a boosted command is still held to the limits.
        SendVsCommand(climbing, gap);
    }
    // Keeps a positive command, possibly left from an earlier run, from reaching the +700 case
    // below during a descent.
    if (!to_level_off && descending && ap_vs_cmd > 0.0) {
        ap_vs_cmd = 0.0;
        spd_hold_cmd = 601;
    }

    // For the last 500 feet the vertical speed is held to 700 either way. VS takes the sent value,
    // while ap_vs_cmd keeps the larger one.
    if (gap < 500.0) {
        if (ap_vs_cmd > 700.0) {
            SendKeyInt(kKeyApVerticalSpeedSet, 700);
            AutoflightTrace("#7 KEY_AP_VS_VAR_SET_ENGLISH - %.0f", 700.0);
            VS = 700.0;
        } else if (ap_vs_cmd < -700.0) {
            SendKeyInt(kKeyApVerticalSpeedSet, -700);
            AutoflightTrace("#8 KEY_AP_VS_VAR_SET_ENGLISH - %.0f", -700.0);
            VS = -700.0;
        }
        if (flch == 1) {
            // The level change ends: hand the speed to the speed hold and level off.
            flch = vs_hold_mode = 0;
            lvlch_lit = 1;
            // Cleared before the toggle so that it starts from the off state.
            spd_hold_mode = 0;
            ToggleSpdHold();
            const double off = std::fabs(alt - alt_window_val);
            // The distance is taken to alt_window_val, not APALT. As the aircraft is at least 90
            // feet from APALT here, altitude hold is chosen only when the two differ by more than
            // 55 feet; otherwise, or exactly on the window altitude, vertical speed hold takes
            // over.
            if (off > 0.0 && off < 35.0) {
                ToggleAltHold(static_cast<int32_t>(alt_window_val));
            } else {
                ToggleVsHold();
            }
        } else {
            UnlockThrottles();
            // Must precede the next line, which reads speed_mode_select to pick the airspeed or
            // the Mach hold.
            UpdateSpeedModeSelect();
            SendKey(speed_mode_select == kSpeedIas ? kKeyApAirspeedHoldOn : kKeyApMachHoldOn);
        }
    } else if (fsv.ap_altitude_hold_on() == 0.0) {
        // Sent only while the hold reads off, so the key is not repeated on each run.
        SendKey(kKeyApAltitudeHoldOn);
    }

    // Counts completed runs from 0 to 17 and wraps; runs that return early do not count.
    if (++spd_hold_cycle > 17) spd_hold_cycle = 0;
}
