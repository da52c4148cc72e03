// The speed half of VNAV: the target airspeed or Mach for climb, cruise and descent from the
// pilot's speeds, the route's speed restrictions and the altitude-band speed limits; the
// simulator's airspeed and Mach holds; the hand-over to the pitch and descent speed holds; and the
// "DRAG REQUIRED" message when the descent cannot lose its speed in time.
#include <algorithm>
#include <cmath>
#include <limits>

#include "fms/autoflight_keys.h"
#include "fms/autoflight_state.h"
#include "fms/autoflight_trace.h"
#include "fms/autothrottle.h"
#include "fms/avionics_update.h"
#include "fms/quiet_math.h"
#include "fms/vertical_profile.h"
#include "fms/vnav_commands.h"
#include "fms/vnav_tracking.h"
#include "fms/waypoint_sequencing.h"
#include "frame/avionics_state.h"
#include "frame/flash_counter.h"
#include "frame/fsv.h"
#include "frame/gnlu_state.h"
#include "frame/settings.h"
#include "frame/speed_entries.h"
#include "frame/speed_trend.h"
#include "navdb/flight_plan.h"
#include "navdb/geometry.h"

// Each run picks one speed target and sends it to the autopilot as key events. set_vnav_spd first
// works out how far off the next descent altitude is, then leaves early if the targets already
// sent still stand. Otherwise it hands the active leg to Descent, Climb or Cruise, chosen by the
// TOC and TOD flags. Those compare leg restrictions, speed limits and the pilot's speeds, send the
// winner through SendSpeed or SendMach, and set the matching hold or pass control to the pitch or
// descent speed hold. The globals below carry the last values sent and the crossing distance from
// one run to the next.
double vnav_last_set_spd = -999.0;
double vnav_last_set_mach = -999.0;
double l_cross_at_elev = 0.0;
double l_cross_at_range = 999.0;
int32_t drag_msg_time = 0;
int32_t FCSRA = 0;
int32_t vnav_set_spd_flag = 0;
int32_t panel_vnav_activate = 0;

namespace {

constexpr double kMachClimbAltitude = 29500.0;
constexpr double kMachDescentAltitude = 30000.0;
constexpr double kNearRange = 10.0;        // NM
constexpr double kFarFromWaypoint = 35.0;  // NM
constexpr double kDragMessageAge = 60.0;   // s
constexpr double kTrendSamplesPerMinute = 1080.0;

FlightPlanLeg no_leg;

// Leg i of the active route; a cleared leg (no values) for an index that names none.
const FlightPlanLeg& RouteLeg(int32_t i) {
    if (i < 0 || i > fpln_last || i > 200) {
        no_leg = FlightPlanLeg();
        no_leg.alt = no_leg.ias = -999.0;
        return no_leg;
    }
    return FlightPlan[i];
}

// Kinds 2 and 3 carry a speed; the tracking code takes 1 and 3 as altitude restrictions, so 3
// carries both.
bool SpeedRestricted(const FlightPlanLeg& leg) { return leg.restr == 2 || leg.restr == 3; }

// Unlike SendMach, this sends on each call, even when the speed is unchanged.
void SendSpeed(double s) {
    SendKeyValue(kKeyApAirspeedSet, s);
    vnav_last_set_spd = s;
}

// A repeated Mach is not sent again, so vnav_last_set_mach has to go back to -999 to force a
// resend. The event takes hundredths: Mach 0.78 is sent as 78.
void SendMach(double m) {
    if (m == vnav_last_set_mach) return;
    SendKeyValue(kKeyApMachSet, m * 100.0);
    vnav_last_set_mach = m;
}

// Does nothing when the hold is already on; otherwise the Mach hold is released before the
// airspeed hold is engaged.
void AirspeedHold() {
    if (ap_spd_hold_on != 0.0) return;
    SendKey(kKeyApMachHoldOff);
    SendKey(kKeyApAirspeedHoldOn);
}

void MachHold(const char* trace_after_release) {
    if (ap_mach_hold != 0.0) return;
    SendKey(kKeyApAirspeedHoldOff);
    if (trace_after_release) AutoflightTrace("%s", trace_after_release);
    SendKey(kKeyApMachHoldOn);
}

// Measured straight from the aircraft to the leg's fix, not along the route; the course is a
// by-product and is dropped.
double DistanceToLeg(int32_t i) {
    const FlightPlanLeg& leg = RouteLeg(i);
    double dist = 0.0;
    double course = 0.0;
    CalcDistCourse(lat, lon, leg.lat, leg.lon, dist, course);
    return dist;
}

// The distance flown while descending to an altitude at the present vertical speed. A vertical
// speed that truncates to 0 gives an infinite range; where IEEE arithmetic would give no number,
// the range is infinite as well, which fails every comparison with a distance just the same.
double DescentRange(double to_alt) {
    // The sign of VS is dropped. Descending from 14000 to 10000 ft at -2000 ft/min takes 2
    // minutes, which at 300 kt is 2 x 5 = 10 NM.
    const double minutes = QuietDivide(alt - to_alt, std::fabs(std::trunc(VS)));
    const double range = QuietMultiply(minutes, gsp / 60.0);
    return std::isnan(range) ? std::numeric_limits<double>::infinity() : range;
}

// The speed limit's altitude comes first only if the aircraft is still above it and the crossing
// is not higher. At 14000 ft with a limit at 10000, a crossing at 6000 gives true and one at 12000
// gives false.
bool DescAltRestApplies() { return alt > DescAltRest && DescAltRest >= cross_at_elev; }

void UpdateDragMessage() {
    const double now = fsv.sim_time();
    const bool showing = std::string_view(gnlu_scratchpad_msg.c_str()) == kDragRequired;
    const bool aged = now - drag_msg_time > kDragMessageAge;
    const double limit = vnav_last_set_spd + 10.0;
    // Being fast now is not enough; the projected speed must be too high as well. With 250 kt sent
    // the limit is 260: at 270 kt a trend of -0.02 projects to 270 - 21.6 = 248.4, so no message
    // is due.
    const bool condition = l_cross_at_range < kNearRange && ias > limit &&
                           ias + ias_trend * kTrendSamplesPerMinute > limit;
    // Changes are at least about a minute apart, which stops flicker. A message that has stood
    // longer than that is cleared even if the condition still holds, and can come back only after
    // the same wait.
    if (condition && !showing) {
        if (aged) {
            gnlu_scratchpad_msg = kDragRequired;
            drag_msg_time = static_cast<int32_t>(now);
        }
    } else if (showing && aged) {
        gnlu_scratchpad_msg = "";
        drag_msg_time = static_cast<int32_t>(now);
    }
}

void TraceClimbHold(const char* tag) {
    AutoflightTrace(
        "%s set_vnav_spd() , plane_alt=%.0f ,fms_clb_alt_rest=%.0f , climb_ias=%d , "
        "fms_clb_spd_rest=%.0f, cross_at_elev=%.0f\n",
        tag, alt, ClbAltRest, climb_ias, ClbSpdRest, cross_at_elev);
}

void Climb(const FlightPlanLeg& active) {
    AutoflightTrace("#2SA set_vnav_spd()\n");
    // Below the climb speed limit's altitude a faster speed is cut to the limit.
    auto send_capped = [](double s) {
        // With a limit of 250 kt below 10000 ft, a wanted 280 kt goes out as 250 at 9000 ft but as
        // 280 from 9975 ft up. FCSRA stays 1 until the tracking step sees the aircraft above
        // ClbAltRest and sends the uncapped speed.
        if (alt < ClbAltRest - 25.0 && s > ClbSpdRest) {
            SendSpeed(ClbSpdRest);
            FCSRA = 1;
            return true;
        }
        SendSpeed(s);
        return false;
    };
    if (wpt_dist >= 0.0 && SpeedRestricted(active)) {
        AutoflightTrace("#2SB set_vnav_spd()\n");
        send_capped(active.ias);
    } else {
        const FlightPlanLeg& bod = RouteLeg(bod_pos);
        AutoflightTrace("#2SC set_vnav_spd() - bod_pos=%d,FlightPlan[bod_pos].ias=%.0f\n", bod_pos,
                        bod.ias);
        const double dist = DistanceToLeg(bod_pos);
        // A restriction at the crossing leg counts in the climb only if its fix is no farther than
        // the TOC. The 50 kt floor rejects a speed that was never filled in, such as -999.
        if (SpeedRestricted(bod) && bod.ias > 50.0 && dist <= dist_to_toc) {
            AutoflightTrace("#2SD set_vnav_spd()\n");
            AutoflightTrace(send_capped(bod.ias) ? "#2SE set_vnav_spd()\n"
                                                 : "#2SF set_vnav_spd()\n");
        } else if (alt < ClbAltRest - 25.0 && climb_ias > ClbSpdRest) {
            SendSpeed(ClbSpdRest);
            FCSRA = 1;
            AutoflightTrace("#2SG set_vnav_spd()\n");
        } else if (alt >= kMachClimbAltitude) {
            if (init_toc == 0) SendMach(climb_mach);
            AutoflightTrace("#2SH set_vnav_spd()\n");
        } else {
            if (init_toc == 0) SendSpeed(climb_ias);
            AutoflightTrace("#2SI set_vnav_spd()\n");
        }
    }
    TraceClimbHold("#3S");
    // More than 400 ft below the crossing altitude, ProcessSpdHold gets the target; nearer or
    // above, the autopilot's own hold is set directly. For a crossing at 12000 ft the change comes
    // at 11600 ft.
    if (alt < cross_at_elev - 400.0) {
        TraceClimbHold(cruise_alt - 100.0 > cross_at_elev ? "#3SA" : "#3SB");
        if (alt >= kMachClimbAltitude) {
            target_mach = climb_mach;
        } else {
            if (target_mach > 0.0) target_mach = 0.0;
            // Takes the speed last sent rather than climb_ias, so a cap or restriction applied
            // above carries over.
            target_ias = vnav_last_set_spd;
        }
        ProcessSpdHold();
    } else {
        TraceClimbHold("#3SC");
        if (alt >= kMachClimbAltitude) {
            MachHold("KEY_AP_AIRSPEED_OFF: #5\n");
        } else {
            AirspeedHold();
        }
    }
}

void Cruise(const FlightPlanLeg& active) {
    const double dist = DistanceToLeg(bod_pos);
    if (dist < kFarFromWaypoint && SpeedRestricted(active)) {
        SendSpeed(active.ias);
        AutoflightTrace("#44AB set_vnav_spd() , vnav_last_set_spd=%.0f,tmp_dist=%.0f\n",
                        vnav_last_set_spd, dist);
    } else if (fsv.ap_selected_vs() <= -100.0) {
        AirspeedHold();
        SendSpeed(cruise_ias);
    } else if (alt >= kMachClimbAltitude) {
        MachHold(nullptr);
        SendMach(cruise_mach);
    } else {
        AirspeedHold();
        SendSpeed(cruise_ias);
    }
    AutoflightTrace("#5SC set_vnav_spd()\n");
}

// Lowers the descent speed (and the cruise speed with it) to a restriction for good.
bool LowerDescentSpeed(double restriction) {
    // A restriction equal to or faster than descent_ias changes nothing. Otherwise the fraction is
    // cut off, and later runs keep the lower speed after the fix has been passed.
    if (!(descent_ias > restriction)) return false;
    descent_ias = cruise_ias = static_cast<int32_t>(restriction);
    return true;
}

void Descent(const FlightPlanLeg& active) {
    if (DescAltRestApplies()) {
        l_cross_at_elev = DescAltRest;
        l_cross_at_range = DescentRange(DescAltRest);
    } else {
        l_cross_at_elev = cross_at_elev;
        l_cross_at_range = cross_at_nm;
    }
    // The active leg's speed applies only within 10 NM and when the crossing altitude, not a
    // higher speed-limit altitude, is the next one to reach.
    if (wpt_dist > 0.0 && l_cross_at_range <= kNearRange && l_cross_at_elev == cross_at_elev &&
        SpeedRestricted(active)) {
        // If the limit is slower than the leg's speed, the limit is sent and descent_ias is left
        // alone: 270 kt at the leg with a limit of 250 sends 250.
        if (l_cross_at_range < kNearRange && active.ias > DescSpdRest &&
            l_cross_at_elev <= DescAltRest) {
            SendSpeed(DescSpdRest);
        } else {
            SendSpeed(active.ias);
            if (LowerDescentSpeed(active.ias)) {
                AutoflightTrace(
                    "#33AB set_vnav_spd() , l_cross_at_range=%.1f,vnav_last_set_spd=%.0f\n",
                    l_cross_at_range, vnav_last_set_spd);
            }
        }
        AutoflightTrace(
            "Call ProcessVnavDescentSpdHold() # 1 l_cross_at_range=%.0f , l_cross_at_elev=%.0f "
            ",id=%s, alt_restr=%d \n",
            l_cross_at_range, l_cross_at_elev, active.ident.c_str(), active.restr);
        ProcessVnavDescentSpdHold(1);
        // Leaving here keeps the general rules below from replacing the speed just sent.
        return;
    }
    l_cross_at_elev = DescAltRestApplies() ? DescAltRest : cross_at_elev;
    // The slower limit is sent when its altitude is near ahead, or once the aircraft is below it.
    if ((l_cross_at_range < kNearRange && descent_ias > DescSpdRest &&
         DescAltRest >= cross_at_elev) ||
        (alt < DescAltRest && descent_ias > DescSpdRest)) {
        SendSpeed(DescSpdRest);
        AutoflightTrace(
            "Call ProcessVnavDescentSpdHold() # 2, l_cross_at_range=%.0f , cross_at_elev=%.0f "
            ",descent_ias=%.0f, alt_restr=%d \n",
            l_cross_at_range, cross_at_elev, static_cast<double>(descent_ias), active.restr);
        ProcessVnavDescentSpdHold(1);
    } else if (alt >= kMachDescentAltitude) {
        SendMach(descent_mach);
        MachHold("KEY_AP_AIRSPEED_OFF: #4\n");
    } else {
        const FlightPlanLeg& bod = RouteLeg(bod_pos);
        // The ranges are equal when cross_at_nm was copied above, meaning the crossing leg is the
        // next target. Its speed is then taken into descent_ias before the send below, so it
        // applies in this same run.
        if (l_cross_at_range == cross_at_nm && cross_at_nm < kNearRange && SpeedRestricted(bod)) {
            AutoflightTrace(
                "#XX1ST set_vnav_spd() l_cross_at_range=%.1f, cross_at_nm=%.1f,bod_pos=%d\n",
                l_cross_at_range, cross_at_nm, bod_pos);
            if (LowerDescentSpeed(bod.ias)) {
                AutoflightTrace("#XX1ST-0 New descent_ias=%3.0f\n",
                                static_cast<double>(descent_ias));
            }
        }
        SendSpeed(descent_ias);
        AutoflightTrace("#XX1ST-2 New descent_ias=%.1f\n", static_cast<double>(descent_ias));
        AutoflightTrace(
            "Call ProcessVnavDescentSpdHold() # 2, l_cross_at_range=%.0f , cross_at_elev=%.0f "
            ",descent_ias=%.0f, bod_pos_alt_restr=%d \n",
            l_cross_at_range, cross_at_elev, static_cast<double>(descent_ias), bod.restr);
        ProcessVnavDescentSpdHold(1);
    }
}

}  // namespace

void set_vnav_spd() {
    AutoflightTrace("#1S set_vnav_spd()\n");
    AutoflightTrace("#1SA set_vnav_spd() , vnav_set_spd_flag=%d , vnav_activate=%d\n",
                    vnav_set_spd_flag, vnav_activate);

    // A range is worked out only in a VNAV descent still more than 300 ft above the crossing or
    // the limit altitude. Otherwise 999 reads as far away.
    if (vnav == 1 && tod == 1 &&
        (alt < kMachClimbAltitude || (cross_at_elev >= kMachClimbAltitude && init_tod == 1)) &&
        (alt > cross_at_elev + 300.0 || alt > DescAltRest + 300.0)) {
        AutoflightTrace("#1SAA set_vnav_spd() , vnav_set_spd_flag=%d\n", vnav_set_spd_flag);
        l_cross_at_elev = DescAltRestApplies() ? DescAltRest : cross_at_elev;
        l_cross_at_range = DescentRange(l_cross_at_elev);
        // This has to come before the early return, so the message is kept up to date while the
        // targets stay as they are. It uses the range at the present vertical speed, which Descent
        // may later replace with cross_at_nm.
        if (FmcDispDragReqMsg == 1) UpdateDragMessage();
    } else {
        l_cross_at_range = 999.0;
    }

    AutoflightTrace(
        "#1SB set_vnav_spd() , wpt_dist=%.1f ,vnav_activate=%d,vnav_set_spd_flag=%d, "
        "panel_vnav_activate=%d,stpos=%d,vnav_mode=%d,fms_fpln_active=%d, l_cross_at_elev=%.0f , "
        "l_cross_at_range=%.0f\n",
        wpt_dist, vnav_activate, vnav_set_spd_flag, panel_vnav_activate, stpos, vnav,
        fms_fpln_active, l_cross_at_elev, l_cross_at_range);
    // At 35 NM or more from the waypoint, a completed run stands until vnav_set_spd_flag is
    // cleared or VNAV is activated. Closer in, the targets are worked out on each call.
    if (wpt_dist >= kFarFromWaypoint && vnav_activate != 1 && vnav_set_spd_flag != 0 &&
        panel_vnav_activate != 1) {
        return;
    }

    if (stpos != kNoActiveLeg && vnav == 1 && fms_fpln_active >= kRouteActive) {
        const FlightPlanLeg& active = RouteLeg(stpos);
        AutoflightTrace(
            "#1SC set_vnav_spd() , vnav_set_spd_flag=%d, panel_vnav_activate=%d,stpos=%d,"
            "restr_cross_alt=%.0f,restr_ias=%03.0f\n",
            vnav_set_spd_flag, panel_vnav_activate, stpos, active.alt, active.ias);
        if (panel_vnav_activate == 1) global_flash_ctr = global_flash_2_ctr = 0;
        // A last leg without a speed gets the slower of descent speed and limit, for example 250
        // from 280 and 250. It is written into the route itself, and active refers to the same
        // leg, so the test below sees it.
        if (stpos == fpln_last && stpos >= 0 && stpos <= 200 && FlightPlan[stpos].ias == -999.0) {
            FlightPlan[stpos].ias = std::min(static_cast<double>(descent_ias), DescSpdRest);
        }
        if (active.alt != -999.0 && active.ias != -999.0) {
            AutoflightTrace(
                "#1SD set_vnav_spd() , vnav_set_spd_flag=%d, panel_vnav_activate=%d,"
                "init_gnsxls_tod_reached=%d, gnsxls_tod_reached=%d\n",
                vnav_set_spd_flag, panel_vnav_activate, init_tod, tod);
            // Descent is tested first, so it wins even if toc is still 0.
            if (tod == 1 || init_tod == 1) {
                Descent(active);
            } else if (toc == 0) {
                Climb(active);
            } else {
                Cruise(active);
            }
            AutoflightTrace("#6SC set_vnav_spd()\n");
        }
        // Set even when the leg lacked an altitude or speed and nothing was sent.
        vnav_set_spd_flag = 1;
        AutoflightTrace("#7SC set_vnav_spd()\n");
    }
    // Cleared last, because the early return and the flash counter reset above both read it.
    if (panel_vnav_activate == 1) panel_vnav_activate = 0;
}

void ResetVnavCommands() {
    vnav_req_fpm = 0.0;
    vnav_set_vs = vnav_prev_set_vs = 0;
    // With -999 no real Mach matches, so the next SendMach goes out.
    vnav_last_set_spd = vnav_last_set_mach = -999.0;
    l_cross_at_elev = 0.0;
    l_cross_at_range = 999.0;
    drag_msg_time = 0;
    FCSRA = vnav_set_spd_flag = panel_vnav_activate = 0;
}
