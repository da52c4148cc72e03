/*
 * Carries out the mode changes behind the flight-guidance buttons: each one updates the shared
 * flags and sends the matching key events to the simulator's autopilot. The toggles call one
 * another to hand control over, for example from VNAV to vertical speed with speed hold. Since
 * each reads the flags to decide between on and off, a flag must be changed before the next toggle
 * is called. EngageLnav either engages at once or works out a join point and arms.
 */
#include "fms/autopilot_modes.h"

#include <cmath>

#include "fms/autoflight_keys.h"
#include "fms/autoflight_trace.h"
#include "fms/autothrottle.h"
#include "fms/avionics_update.h"
#include "fms/takeoff_speeds.h"
#include "fms/vertical_profile.h"
#include "fms/vnav_commands.h"
#include "fms/vnav_tracking.h"
#include "fms/waypoint_sequencing.h"
#include "frame/avionics_state.h"
#include "frame/cockpit_settings.h"
#include "frame/control_state.h"
#include "frame/driver_state.h"
#include "frame/fsv.h"
#include "frame/gnlu_state.h"
#include "frame/settings.h"
#include "frame/speed_entries.h"
#include "navdb/flight_plan.h"
#include "navdb/geometry.h"

namespace {

// Above this altitude the speed window works in Mach and the descent speeds are not sent.
constexpr double kMachAltitude = 29500.0;
// Below this radio height the speed hold does not engage (outside Lite mode).
constexpr double kSpeedHoldMinRa = 400.0;
constexpr int32_t kVsLimit = 3000;
// Off the leg by this much or more, LNAV arms with a join point instead of engaging directly.
constexpr double kDirectEngageXtk = 3.0;

bool InDescent() { return tod == 1 || init_tod == 1; }

// The leg of the active route at index i, when i names one.
const FlightPlanLeg* RouteLeg(int32_t i) {
    // Null tells the caller to leave the leg's fields as they are. The fixed limit of 200 applies
    // even if fpln_last is larger.
    if (i < 0 || i > fpln_last || i > 200) return nullptr;
    return &FlightPlan[i];
}

// The alternate key goes out only when the token shows that the state still has to change: nonzero
// when leaving the mode, 0 when ToggleZvgpMode enters it.
void ClearZvgp() {
    if (zvgp_mode != 1) return;
    zvgp_mode = 0;
    SendKey(kKeyZvgpOff);
    if (fsv.read_token_848() != 0) SendKey(kKeyZvgpAlternate);
}

void SendSpeedHoldOn() {
    SendKey(speed_mode_select == kSpeedIas ? kKeyApAirspeedHoldOn : kKeyApMachHoldOn);
}

// Magnetic course from the present position to a point, 0..360, and the whole-degree difference
// from the heading.
int HeadingDiffTo(double point_lat, double point_lon) {
    double dist = 0.0;
    double course = 0.0;
    CalcDistCourse(lat, lon, point_lat, point_lon, dist, course);
    // Subtracting the variation can go below 0: a true course of 5 with a variation of 10 gives
    // -5, which ModFloor turns into 355.
    return HeadingDiff(hdg, ModFloor(course - mag_var, 360.0));
}

void ShowNotOnInterceptHeading() {
    if (lite_mode != 0) return;
    gnlu_scratchpad_msg = kNotOnInterceptHeading;
}

}  // namespace

void ToggleHdgHold() {
    if (lite_mode == 1) {
        ToggleHdgSel();
        return;
    }
    if (hdg_hold_mode == 0) {
        hdg_hold_mode = 1;
        hdg_sel_mode = 0;
        lnav = 0;
        SendKey(kKeyApHeadingHoldOn);
        // Set before the event goes out, so the mark is already there when the interceptor sees
        // the bug change.
        hdg_bug_just_set = 1;
        SendKeyValue(kKeyHeadingBugSet, hdg);
        ClearZvgp();
    } else {
        hdg_hold_mode = 0;
        // hdg_hold_mode is already 0 here, so if heading select hands back to heading hold, the
        // hold engages and the exchange ends.
        if (fsv.autopilot_active() == 0.0 && lnav == 0) ToggleHdgSel();
    }
}

void ToggleHdgSel() {
    if (hdg_sel_mode == 0) {
        hdg_sel_mode = 1;
        hdg_hold_mode = 0;
        lnav = 0;
        SendKey(kKeyApHeadingHoldOn);
        SendKeyValue(kKeyHeadingBugSet, hdg_window_val);
        // The radio modes steer laterally too, so selecting a heading drops them together with
        // their captures.
        if (vorloc_mode == 1 || app_mode == 1) {
            SendKey(kKeyApVorLocOff);
            LocCap = 0;
            SendKey(kKeyApApproachOff);
            gs_capture = vorloc_mode = app_mode = 0;
        }
        ClearZvgp();
    } else {
        hdg_sel_mode = 0;
        if (ap_master == 1.0) {
            // An engaged autopilot is not left without a lateral mode. In Lite mode ToggleHdgHold
            // comes straight back to ToggleHdgSel, which finds hdg_sel_mode at 0 and selects the
            // heading again.
            if (lnav == 0) ToggleHdgHold();
        } else {
            SendKey(kKeyApHeadingHoldOff);
        }
    }
}

void ToggleZvgpMode() {
    if (zvgp_mode == 0) {
        SendKey(kKeyZvgpOn);
        if (fsv.read_token_848() == 0) SendKey(kKeyZvgpAlternate);
        zvgp_mode = 1;
    } else {
        if (ap_master == 1.0 && lite_mode == 0) ToggleHdgHold();
        SendKey(kKeyZvgpOff);
        if (fsv.read_token_848() != 0) SendKey(kKeyZvgpAlternate);
        zvgp_mode = 0;
    }
}

// A toggle: with LNAV on or armed it drops LNAV and passes control to ToggleHdgHold. Otherwise it
// engages directly, arms toward a join point, or refuses.
void EngageLnav() {
    if (lnav != 0) {
        lnav = 0;
        SendKey(kKeyApHeadingHoldOff);
        lnav_init_mode = 0;
        ToggleHdgHold();
        return;
    }
    if (stpos == kNoActiveLeg) return;

    int side_a = 0, angle_a = 0, side_b = 0, angle_b = 0;
    TurnDirectionAngle(hdg, act_wpt_brg, side_a, angle_a);
    TurnDirectionAngle(hdg, act_leg_crs, side_b, angle_b);
    // Both the waypoint and the leg course must be within 90 degrees of the heading. If they lie
    // on opposite sides, the waypoint must also be less than 20 degrees off. With heading 90,
    // waypoint bearing 60 and leg course 120, the sides differ and 30 is too much, so the test
    // fails.
    const bool intercepts = angle_a < 91 && angle_b < 91 && !(side_a != side_b && angle_a >= 20);
    if (!intercepts && lite_mode == 0 && ActLnavWoIntHdg == 0) {
        gnlu_scratchpad_msg = kNotOnInterceptHeading;
        return;
    }

    // Refreshes xtk_dist, which the choice between engaging and arming reads next.
    CalcActiveLegSteering(trk_angle_side, trk_angle_err, xtk_side, xtk_dist, hdg_turn_side, hdg_err,
                          0);

    const FlightPlanLeg* to_leg = RouteLeg(stpos);
    if (xtk_dist < kDirectEngageXtk || side_a != side_b || lite_mode == 1) {
        lnav = 1;
        SendKey(kKeyApHeadingHoldOn);
        hdg_hold_mode = hdg_sel_mode = 0;
        if (vorloc_mode == 1) {
            SendKey(kKeyApVorLocOff);
            LocCap = vorloc_mode = 0;
        }
        ClearZvgp();
        if (to_leg) {
            ActWpt[0].ToId = to_leg->ident.c_str();
            ActWpt[0].to_lat = to_leg->lat;
            ActWpt[0].to_lon = to_leg->lon;
        }
        // The leg now starts at the present position, so the steering goes straight to the
        // waypoint instead of back to the old track.
        ActWpt[0].FrId = "DIRECT";
        ActWpt[0].fr_lat = lat;
        ActWpt[0].fr_lon = lon;
        return;
    }

    // Where the present heading crosses the leg. The two lines are tried in both orders; a
    // crossing that lies behind the heading is tried mirrored in latitude, then in longitude.
    const double true_hdg_now = hdg + mag_var;
    const double leg_true_crs = act_leg_crs + mag_var;
    const double from_lat = ActWpt[0].fr_lat;
    const double from_lon = ActWpt[0].fr_lon;
    // Stands for no crossing found; the limits of -100 and -200 in the check after the loop catch
    // it.
    double point_lat = -999.0;
    double point_lon = -999.0;
    int diff = angle_b;
    int last_answer = 0;
    for (int attempt = 1; attempt <= 2; ++attempt) {
        double x_lat = point_lat;
        double x_lon = point_lon;
        last_answer = attempt == 1 ? IntersectRadials(lat, lon, true_hdg_now, from_lat, from_lon,
                                                      leg_true_crs, x_lat, x_lon)
                                   : IntersectRadials(from_lat, from_lon, leg_true_crs, lat, lon,
                                                      true_hdg_now, x_lat, x_lon);
        if (last_answer == -99) continue;
        diff = HeadingDiffTo(x_lat, x_lon);
        // A difference of 0 or 1 is accepted as it is. From 2 up the mirrored points are tried,
        // and the last one tried replaces the crossing whatever its angle. The second attempt runs
        // only when the first found nothing or is still 3 degrees or more off.
        if (diff >= 2) {
            double c_lat = -x_lat;
            double c_lon = x_lon;
            int c_diff = HeadingDiffTo(c_lat, c_lon);
            if (c_diff >= 3) {
                c_lat = x_lat;
                c_lon = -x_lon;
                c_diff = HeadingDiffTo(c_lat, c_lon);
            }
            x_lat = c_lat;
            x_lon = c_lon;
            diff = c_diff;
        }
        point_lat = x_lat;
        point_lon = x_lon;
        if (diff < 3) break;
    }
    // The answer of the last attempt made is the one that counts. A crossing up to 7 degrees off
    // the heading is still accepted.
    if (last_answer == -99 || diff > 7 || point_lat < -100.0 || point_lon < -200.0) {
        ShowNotOnInterceptHeading();
        return;
    }
    double join_dist = 0.0;
    double join_crs = 0.0;
    CalcDistCourse(lat, lon, point_lat, point_lon, join_dist, join_crs);
    // The join point may lie at most 1.5 NM farther away than the active waypoint: with the
    // waypoint at 10 NM, 11.5 is accepted and 12 refused.
    if (join_dist > wpt_dist + 1.5) {
        ShowNotOnInterceptHeading();
        return;
    }

    // Past the last refusal, so the arming record and the LNAV flags are written together. The
    // present heading becomes the track to fly until the join.
    lnav_init_lat = lat;
    lnav_init_lon = lon;
    lnav = 1;
    lnav_init_mode = 1;
    lnav_join_trk_lat = point_lat;
    lnav_join_trk_lon = point_lon;
    lnav_join_trk = hdg;
    lnav_join_dist = join_dist;
    if (to_leg) {
        ActWpt[0].ToId = to_leg->ident.c_str();
        ActWpt[0].to_lat = to_leg->lat;
        ActWpt[0].to_lon = to_leg->lon;
    }
    // After a discontinuity the leg keeps the start its activation gave it.
    if (const FlightPlanLeg* from_leg = RouteLeg(stpos - 1);
        from_leg && !IsPlaceholderLeg(*from_leg)) {
        ActWpt[0].FrId = from_leg->ident.c_str();
        ActWpt[0].fr_lat = from_leg->lat;
        ActWpt[0].fr_lon = from_leg->lon;
    }
}

void DropLnavOnPresentHeading() {
    // EngageLnav is a toggle; without this check a call with LNAV off would try to engage it.
    if (lnav != 1) return;
    // Lite mode's heading hold flies the window: the window takes the heading first, as the
    // normal cockpit's heading hold takes it.
    if (lite_mode == 1) hdg_window_val = std::trunc(hdg);
    EngageLnav();
}

void ToggleVsHold() {
    if (vs_hold_mode != 0) {
        vs_hold_mode = 0;
        if (vert_mode == kVertSpeed) vert_mode = kVertNone;
        lvlch_lit = 0;
        SendKeyInt(kKeyApVerticalSpeedSet, 0);
        return;
    }
    // ToggleSpdHold takes over the speed that VNAV or level change was managing. When it engages,
    // it clears vnav or flch before calling back here, which keeps the two functions from calling
    // each other without end.
    if (vnav == 1 || flch == 1) ToggleSpdHold();
    vnav = flch = alt_hold_mode = 0;
    vs_hold_mode = 1;
    vert_mode = kVertSpeed;
    SendKey(kKeyApAltitudeHoldOn);

    // Hold the present vertical speed within the limits, toward the selected altitude only.
    const double v = VS;
    const double a = alt_window_val;
    const double h = alt;
    // Starts level when the rate is within 100 ft/min, not finite, or leads away from the selected
    // altitude. At 10000 ft with 12000 selected, a descent of 800 ft/min gives 0.
    if (!std::isfinite(v) || (v >= -100.0 && v <= 100.0) || (a > h && v < 0.0) ||
        (a < h && v > 0.0)) {
        SendKeyInt(kKeyApVerticalSpeedSet, 0);
    } else if (v > kVsLimit) {
        // A climb at 4000 ft/min toward a higher selected altitude sends that altitude and then
        // 3000. The altitude is sent only when the aircraft is moving toward it.
        if (a > h) SendKeyValue(kKeyApAltitudeSet, a);
        SendKeyInt(kKeyApVerticalSpeedSet, kVsLimit);
    } else if (v < -kVsLimit) {
        if (a < h) SendKeyValue(kKeyApAltitudeSet, a);
        SendKeyInt(kKeyApVerticalSpeedSet, -kVsLimit);
    } else {
        if ((a > h && v > 0.0) || (a < h && v < 0.0)) SendKeyValue(kKeyApAltitudeSet, a);
        SendKeyValue(kKeyApVerticalSpeedSet, v);
    }
}

// A capture_alt of 0 holds the present altitude; another value is the altitude to level at. Lite
// mode ignores it and uses the simulator's own selected altitude.
void ToggleAltHold(int32_t capture_alt) {
    if (alt_hold_mode != 0) {
        SendKey(kKeyApAltitudeHoldOff);
        alt_hold_mode = 0;
        if (vert_mode == kVertAltitudeHold) vert_mode = kVertNone;
        if (lite_mode == 1) vs_hold_mode = lvlch_lit = 0;
        return;
    }
    if (vnav == 1 && ap_master == 1.0) {
        vnav = 0;
        // With VNAV past its armed phase the speed would be left without a mode, so speed hold
        // takes it. The unit is updated first because SendSpeedHoldOn picks the airspeed or the
        // Mach key by it.
        if (vnav_armed == 0) {
            spd_hold_mode = 1;
            UpdateSpeedModeSelect();
            SendSpeedHoldOn();
        }
    }
    alt_hold_mode = 1;
    vert_mode = kVertAltitudeHold;
    if (flch == 1) flch = 0;
    SendKey(kKeyApAltitudeHoldOn);
    if (lite_mode == 0) {
        if (capture_alt == 0) {
            SendKeyValue(kKeyApAltitudeSet, alt);
            SendKeyInt(kKeyApVerticalSpeedSet, 0);
        } else if (ap_master == 1.0) {
            SendKeyInt(kKeyApAltitudeSet, capture_alt);
        }
        vs_hold_mode = lvlch_lit = 0;
    } else {
        // The simulator flies to its own autopilot altitude at the default rate.
        vs_hold_mode = 1;
        // Acts only when more than 200 ft away and no rate in the right direction is selected. At
        // 10000 ft with APALT at 5000, the default descent is sent unless ap_vs_sel is already
        // negative.
        if (alt - 200.0 > APALT && !(ap_vs_sel < 0.0)) {
            SendKeyInt(kKeyApVerticalSpeedSet, -DefaultVerticalSpeed);
        } else if (alt + 200.0 < APALT && !(ap_vs_sel > 0.0)) {
            SendKeyInt(kKeyApVerticalSpeedSet, DefaultVerticalSpeed);
        }
    }
}

void ToggleSpdHold() {
    // At or below 400 ft radio height outside Lite mode, a press always ends with speed hold off,
    // even if it was off before.
    if (spd_hold_mode != 0 || !(RA > kSpeedHoldMinRa || lite_mode == 1)) {
        SendKey(kKeyApAirspeedHoldOff);
        SendKey(kKeyApMachHoldOff);
        spd_hold_mode = 0;
        return;
    }
    spd_hold_mode = 1;
    thrust_hold = 0;
    if (vnav == 1) {
        vnav = 0;
        if (InDescent() && alt < kMachAltitude) {
            // The restriction applies only once it has been sent and only when it is the lower
            // speed: with descent_ias at 280 and a restriction of 250, 250 is sent.
            if (desc_spd_rest_sent == 1.0 && descent_ias > DescSpdRest) {
                SendKeyValue(kKeyApAirspeedSet, DescSpdRest);
            } else {
                SendKeyInt(kKeyApAirspeedSet, descent_ias);
            }
        }
        // Vertical speed takes over the path that VNAV was flying. vnav is already 0, so
        // ToggleVsHold does not call back here on its account.
        ToggleVsHold();
    }
    if (flch == 1) {
        flch = 0;
        ToggleVsHold();
    }
    UnlockThrottles();
    UpdateSpeedModeSelect();
    if (flch == 0) SendSpeedHoldOn();
}

void ToggleThrustHold() {
    // Engaged here it is no TOGA's until the TOGA button says so; disengaged it is no one's.
    toga_thrust_hold = 0;
    if (thrust_hold == 0) {
        SendKey(kKeyApAirspeedHoldOff);
        SendKey(kKeyApMachHoldOff);
        thrust_hold = 1;
        spd_hold_mode = 0;
        // An armed VNAV survives the change to thrust hold; one that is already active is dropped.
        if (vnav_armed == 0) vnav = 0;
        if (flch == 1) {
            flch = 0;
            ToggleVsHold();
        }
        // The avionics update wraps it past 35 on its next step and runs its phase-0 work then.
        global_flash_2_ctr = 99;
    } else {
        thrust_hold = 0;
        UnlockThrottles();
        throttle_unlocked = 0;
    }
}

void ToggleVnav() {
    if (vnav == 0) {
        if (lite_mode != 0 || stpos == kNoActiveLeg) return;
        spd_hold_cycle = 21;  // past the wrap, so the speed hold's cycle restarts at 0
        vnav = 1;
        alt_hold_mode = vs_hold_mode = lvlch_lit = flch = 0;
        UnlockThrottles();
        SendKey(kKeyApAltitudeHoldOn);
        vnav_set_spd_flag = 0;
        if (toc == 0) FCSRA = 1;
        vnav_armed = 1;
        vnav_activate = 1;
        // No real speed equals -999, so neither value can pass for a speed already set. These
        // resets come before UpdateAvionics so that its run sees a fresh activation.
        vnav_last_set_spd = -999.0;
        vnav_last_set_mach = -999.0;
        desc_spd_rest_sent = 0.0;
        UpdateAvionics();
        if (RA > 10.0) spd_hold_mode = thrust_hold = throttle_unlocked = 0;
        return;
    }
    vnav = 0;
    UnlockThrottles();
    // Speed hold takes over only if thrust hold is off and VNAV was past its armed phase. It is
    // given the present airspeed outside a descent and descent_ias in a descent below 29500 ft;
    // higher up in a descent no speed is sent.
    if (thrust_hold == 0 && vnav_armed == 0) {
        spd_hold_mode = 1;
        UpdateSpeedModeSelect();
        if (!InDescent()) {
            SendKeyValue(kKeyApAirspeedSet, ias);
        } else if (alt < kMachAltitude) {
            SendKeyInt(kKeyApAirspeedSet, descent_ias);
        }
        if (speed_mode_select != kSpeedIas && alt >= kMachAltitude) {
            SendKey(kKeyApMachHoldOn);
        } else {
            SendKey(kKeyApMachHoldOff);
            SendKey(kKeyApAirspeedHoldOn);
        }
    }
    if (startup_flag == 0) vnav_armed = 0;
}

void ActivateVnav() {
    thrust_hold = throttle_unlocked = vnav_set_spd_flag = 0;
    vnav_activate = 1;
    // Below 10 ft, or while startup_flag is set, VNAV stays armed and vert_mode keeps its value.
    if (RA >= 10.0 && startup_flag == 0) {
        vnav_armed = 0;
        vert_mode = kVertSpeed;
    }
    AutoflightTrace("ActivateVnav() ------------------\n");
    AutoflightTrace("global_flash_2_ctr = %d\n", global_flash_2_ctr);
    AutoflightTrace("fsv.eng1_throttle_lever_pos() = %.1f\n", fsv.eng1_throttle_lever_pos());
    AutoflightTrace("thr_hold_pos = %.1f\n", thr_hold_pos);
    AutoflightTrace("thrust_hold = %d\n", thrust_hold);
}

void UpdateSpeedModeSelect() {
    // Level change keeps the unit it has; otherwise the unit follows the simulator's Mach hold.
    if (flch != 0) return;
    speed_mode_select = ap_mach_hold == 1.0 ? kSpeedMach : kSpeedIas;
}

void SetToVS() {
    const int32_t rate = LogTakeoffData();
    // A light aircraft on a low N1 reference works out a descent: never command one at lift-off.
    if (rate > 0) SendKeyInt(kKeyApVerticalSpeedSet, rate);
    AutoflightTrace("SetToVS()  Vs=%d\n", rate);
    // Set even when no rate was sent, so it marks this step as done rather than a climb as
    // commanded.
    to_vs_set = 1;
}

void ResetApModes() {
    // With the flight director on, the heading and altitude modes keep their flags; the modes
    // further down are cleared either way.
    if (fsv.flight_director_active() == 0) {
        if (hdg_sel_mode == 1) ToggleHdgSel();
        if (hdg_hold_mode == 1) ToggleHdgHold();
        if (alt_hold_mode == 1) ToggleAltHold(0);
    }
    // Uses the toggle rather than clearing the flag, so that a vertical speed of 0 is sent as
    // well.
    if (vs_hold_mode == 1) ToggleVsHold();
    // The simulator's radio holds outlive its autopilot: left on, they would steer again the
    // moment the autopilot is engaged, whatever mode the panel then shows.
    if (vorloc_mode == 1 || app_mode == 1) {
        SendKey(kKeyApVorLocOff);
        SendKey(kKeyApApproachOff);
    }
    LocCap = gs_capture = 0;
    vorloc_mode = app_mode = ap1 = ap2 = lnav = vnav = 0;
    autoland_mode = kAutolandOff;
    vert_mode = kVertNone;
}

// Leaves vorloc_mode alone, and vert_mode too unless the approach was holding the path.
void EndApproachMode() {
    if (vert_mode == kVertApproach) vert_mode = kVertNone;
    app_mode = 0;
    SendKey(kKeyApApproachOff);
    gs_capture = 0;
    LocCap = 0;
    autoland_mode = kAutolandOff;
}

bool ThrustHoldHandedBack() { return thrust_hold == 1 && toga_thrust_hold == 0; }

void PressSpdButton() {
    // Below 400 ft without the autopilot a pitch mode cannot be flown, so the press starts afresh.
    if (ap_master == 0.0 && vert_mode > kVertNone && RA < 400.0) vert_mode = kVertNone;
    if (autothrottle_active != 1.0) return;
    // With a pitch mode holding the path the press toggles speed hold, otherwise thrust hold. At
    // 300 ft with the autopilot off, an altitude hold in vert_mode has just been cleared, so the
    // press goes to ToggleThrustHold, except in Lite mode.
    if ((vert_mode >= kVertSpeed && vert_mode <= kVertApproach) || lite_mode == 1) {
        ToggleSpdHold();
    } else {
        ToggleThrustHold();
    }
}
