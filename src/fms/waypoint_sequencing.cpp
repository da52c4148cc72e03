#include "fms/waypoint_sequencing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "fms/autopilot_modes.h"
#include "fms/avionics_update.h"
#include "fms/flight_data_log.h"
#include "fms/fuel_figures.h"
#include "fms/holds.h"
#include "fms/key_event_values.h"
#include "fms/route_state.h"
#include "fms/vertical_profile.h"
#include "fms/vnav_commands.h"
#include "fms/vnav_tracking.h"
#include "frame/cockpit_settings.h"
#include "frame/control_state.h"
#include "frame/fsv.h"
#include "frame/host_services.h"
#include "frame/key_events.h"
#include "frame/settings.h"
#include "navdb/flight_plan.h"
#include "navdb/geometry.h"
#include "navdb/nav_records.h"

double wpt_dist = 999.0;
double act_wpt_brg = 0.0;
double act_leg_crs = 0.0;
double act_leg_len = 0.0;
double next_leg_crs = 0.0;
double passage_dist = 1.0;
const double passage_lead_secs = 20.0;
double lnav_cmd_hdg = 0.0;
double lnav_sent_hdg = 999.0;
double to_wpt_lat = 0.0, to_wpt_lon = 0.0;

FixedText<11> passed_wpt_ident;
double passed_wpt_alt = 0.0;
FixedText<7> passed_wpt_time;
double passed_wpt_fuel = 0.0;

int32_t trk_angle_side = 0;
double trk_angle_err = 0.0;
int32_t xtk_side = 0;
double xtk_dist = -99.0;
int32_t hdg_turn_side = 0;
double hdg_err = 0.0;
int32_t cruise_overfly_flag = 0;
FixedText<7> ref_airport = "------";

int32_t takeoff_state = kBeforeTakeoff;
FixedText<7> takeoff_time, land_time, flight_time;

namespace {
constexpr double kRadioAltitudeForSequencing = 400.0;  // feet
constexpr double kAimDistance = 5.0;                   // NM beyond the along-track position
constexpr double kOffsetPointDist = 22.0;              // NM either side of the TO point
constexpr double kTurnAllowancePerDegree = 0.028;      // NM of passage distance per degree

// NM from the TO point to the leg after it (none: no limit from it). With the active leg's
// length it bounds the turn allowance.
double next_leg_len = std::numeric_limits<double>::infinity();

double Wrap360(double c) {
    if (c < 0.0) c += 360.0;
    if (c >= 360.0) c -= 360.0;
    return c;
}

// The TO point of the active leg: leg stpos, or the lone direct-to fix.
bool ToPoint(double& to_lat, double& to_lon) {
    if (stpos == kDirectToFixLeg) {
        to_lat = DirectToFix.lat;
        to_lon = DirectToFix.lon;
        return true;
    }
    if (stpos < 1 || stpos > fpln_last) return false;
    to_lat = FlightPlan[stpos].lat;
    to_lon = FlightPlan[stpos].lon;
    return true;
}

bool HasActiveLeg() { return stpos != kNoActiveLeg && stpos >= 1; }

bool IsGuidancePhase() {
    return global_flash_ctr == 0 || global_flash_ctr == 8 || global_flash_ctr == 12 ||
           global_flash_2_ctr == 0;
}

void FormatClock(FixedText<7>& text, const char* format) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, format, utc_hour, utc_min);
    text = buffer;
}

// The lead, and within 15 NM of the fix the turn's allowance. The allowance stays within the half
// of each leg the turn joins: longer, on legs of a few miles, it passed fixes two or three at a
// time, and cut a reversal's fix by miles. The lead itself is kept whole.
double PassageDistance(double ground_speed, double turn, double in_len, double out_len) {
    const double lead = ground_speed / 3600.0 * passage_lead_secs;
    const double room = 0.5 * std::min(in_len, out_len) - lead;
    return lead + std::clamp(room, 0.0, kTurnAllowancePerDegree * std::trunc(turn));
}

// Sequencing to the next leg: the passed leg's record, then the new active leg.
void SequenceToNextLeg() {
    const FlightPlanLeg& passed = FlightPlan[stpos];
    // A gap is no place the aircraft passes: the record keeps the fix passed before it.
    if (!IsPlaceholderLeg(passed)) {
        passed_wpt_ident = passed.ident.c_str();
        FormatClock(passed_wpt_time, "%02.0f%02.0fZ");
        passed_wpt_alt = alt;
        passed_wpt_fuel = CalcFuelOnBoard();
    }
    const int32_t passed_restr = passed.restr;

    VnavLegPassedBookkeeping();

    stpos += 1;
    mod_stpos = stpos;
    if (LogFlightData == 1 && !IsPlaceholderLeg(FlightPlan[stpos - 1])) {
        log_wpt_passed = 1;
        log_wpt_passed_restr = passed_restr;
    }

    const FlightPlanLeg& to = FlightPlan[stpos];
    const FlightPlanLeg& from = FlightPlan[stpos - 1];
    ActWpt[0].ToId = to.ident;
    ActWpt[0].to_lat = to.lat;
    ActWpt[0].to_lon = to.lon;
    TakeFromOfLegBefore(from);

    CalcBodAndCrossAlt();
    vnav_set_spd_flag = 0;
    set_vnav_spd();

    if (lnav_init_mode == 1) {
        lnav_init_mode = 0;
        if (hdg_hold_mode == 1) ToggleHdgHold();
        if (hdg_sel_mode == 1) ToggleHdgSel();
        if (vorloc_mode == 1 || app_mode == 1) {
            trigger_key_event(kKeyApVorLocOff, 0);
            LocCap = 0;
            trigger_key_event(kKeyApApproachOff, 0);
            gs_capture = 0;
        }
        if (zvgp_mode == 1) {
            zvgp_mode = 0;
            trigger_key_event(kKeyZvgpOff, 0);
            if (fsv.read_token_848() != 0) trigger_key_event(kKeyZvgpAlternate, 0);
        }
    }
    to_wpt_lat = to.lat;
    to_wpt_lon = to.lon;
}

// The heading LNAV commands: towards a point 5 NM ahead on the leg (or on the join track while
// joining), kept within 10 degrees of the bearing to the TO point.
void UpdateLnavHeading() {
    double crs = 0.0;
    double dist = 0.0;
    double aim_lat = 0.0;
    double aim_lon = 0.0;
    if (lnav_init_mode == 1) {
        CalcDistCourse(lat, lon, lnav_join_trk_lat, lnav_join_trk_lon, dist, crs);
        CalcPointAtCourseDist(lnav_init_lat, lnav_init_lon, lnav_join_trk + mag_var,
                              lnav_join_dist - dist + kAimDistance, aim_lat, aim_lon);
        CalcDistCourse(lat, lon, aim_lat, aim_lon, dist, crs);
        lnav_cmd_hdg = MagneticFromTrue(crs);
        if (xtk_dist <= passage_dist) {
            lnav_init_mode = 0;
            if (hdg_hold_mode == 1) ToggleHdgHold();
            if (hdg_sel_mode == 1) ToggleHdgSel();
            // After a discontinuity the leg keeps the start it was given.
            if (stpos >= 1 && stpos <= fpln_last && !IsPlaceholderLeg(FlightPlan[stpos - 1])) {
                const FlightPlanLeg& from = FlightPlan[stpos - 1];
                ActWpt[0].FrId = from.ident;
                ActWpt[0].fr_lat = from.lat;
                ActWpt[0].fr_lon = from.lon;
            }
        }
        if (lite_mode == 1) lnav_init_mode = 0;
        return;
    }
    CalcPointAtCourseDist(ActWpt[0].fr_lat, ActWpt[0].fr_lon, act_leg_crs + mag_var,
                          act_leg_len - wpt_dist + kAimDistance, aim_lat, aim_lon);
    CalcDistCourse(lat, lon, aim_lat, aim_lon, dist, crs);
    lnav_cmd_hdg = Wrap360(crs - mag_var);
    if (std::trunc(CourseAngle(lnav_cmd_hdg, act_wpt_brg)) > 10.0) {
        if (IsClockwise(lnav_cmd_hdg, act_wpt_brg)) {
            lnav_cmd_hdg = act_wpt_brg - 10.0;
            if (lnav_cmd_hdg < 0.0) lnav_cmd_hdg += 360.0;
        } else {
            lnav_cmd_hdg = act_wpt_brg + 10.0;
            if (lnav_cmd_hdg >= 360.0) lnav_cmd_hdg -= 360.0;
        }
    }
}
}  // namespace

double MagneticFromTrue(double true_course) {
    // Brought into 0.5..360.5, so that north (reported as 360 true) reads 360.
    double c = true_course - mag_var;
    if (c >= 360.0) c -= 360.0;
    if (c < 0.5) c += 360.0;
    return c;
}

double CourseAngle(double a, double b) {
    const double d = std::fabs(a - b);
    return d > 180.0 ? 360.0 - d : d;
}

bool IsClockwise(double a, double b) {
    return (b > a && b - a <= 180.0) || (b <= a && a - b > 180.0);
}

void CalcActiveLegSteering(int32_t& trk_angle_side_out, double& trk_angle_err_out,
                           int32_t& xtk_side_out, double& xtk_dist_out, int32_t& hdg_turn_side_out,
                           double& hdg_err_out, int32_t mode) {
    if (stpos == kNoActiveLeg || stpos < 1) {
        xtk_dist_out = -99.0;
        return;
    }
    const ActiveWaypoint& w = ActWpt[0];
    double dt = 0.0, bt = 0.0, leg_len = 0.0, ct = 0.0;
    CalcDistCourse(lat, lon, w.to_lat, w.to_lon, dt, bt);
    CalcDistCourse(w.fr_lat, w.fr_lon, w.to_lat, w.to_lon, leg_len, ct);
    const double cm = Wrap360(ct - mag_var);

    double along_lat = 0.0, along_lon = 0.0;
    CalcPointAtCourseDist(w.fr_lat, w.fr_lon, ct, leg_len - dt, along_lat, along_lon);
    double x = 0.0, cx = 0.0;
    CalcDistCourse(along_lat, along_lon, lat, lon, x, cx);
    const double cap = mode == 7 ? 125.0 : 5.0;
    xtk_dist_out = x > cap ? cap : x;

    hdg_turn_side_out = IsClockwise(cm, hdg) ? 1 : 2;
    hdg_err_out = std::fabs(hdg - cm);
    trk_angle_err_out = std::fabs(bt - ct);
    trk_angle_side_out = IsClockwise(ct, bt) ? 1 : 2;
    xtk_side_out = IsClockwise(ct, cx) ? 1 : 2;
}

int32_t CalcLegOffsetPoints() {
    double to_lat = 0.0, to_lon = 0.0;
    if (!ToPoint(to_lat, to_lon)) return 0;
    double left = act_leg_crs - 90.0;
    if (left < 0.0) left += 360.0;
    double right = act_leg_crs + 90.0;
    if (right > 360.0) right -= 360.0;

    double dist = 0.0, b0 = 0.0, b1 = 0.0, b2 = 0.0;
    CalcDistCourse(lat, lon, to_lat, to_lon, dist, b0);
    double p1_lat = 0.0, p1_lon = 0.0, p2_lat = 0.0, p2_lon = 0.0;
    CalcPointAtCourseDist(to_lat, to_lon, left + mag_var, kOffsetPointDist, p1_lat, p1_lon);
    CalcPointAtCourseDist(to_lat, to_lon, right + mag_var, kOffsetPointDist, p2_lat, p2_lon);
    CalcDistCourse(lat, lon, p1_lat, p1_lon, dist, b1);
    CalcDistCourse(lat, lon, p2_lat, p2_lon, dist, b2);
    b0 = Wrap360(b0 - mag_var);
    b1 = Wrap360(b1 - mag_var);
    b2 = Wrap360(b2 - mag_var);

    auto side = [](double b) { return IsClockwise(b, act_leg_crs) ? 1 : 2; };
    const double a0 = CourseAngle(b0, act_leg_crs);
    const double a1 = CourseAngle(b1, act_leg_crs);
    const double a2 = CourseAngle(b2, act_leg_crs);
    if (side(b1) == 1 && side(b0) == 2 && a1 > 90.0 && a0 > 90.0) return 1;
    if (side(b2) == 2 && side(b0) == 1 && a2 > 90.0 && a0 > 90.0) return 1;
    return 0;
}

int32_t FindNearestAirport() {
    double best = 99999.0;
    for (int32_t i = 1; i <= airport_count; ++i) {
        const NavDbRecord& airport = NavDbAirports(i);
        double dist = 0.0, crs = 0.0;
        CalcDistCourse(lat, lon, airport.lat, airport.lon, dist, crs);
        if (dist < best) {
            best = dist;
            ref_airport = airport.ident.c_str();
        }
    }
    return best < 99999.0 ? 1 : 0;
}

void TakeFromOfLegBefore(const FlightPlanLeg& from) {
    if (const auto at = PositionOf(from)) {
        ActWpt[0].FrId = from.ident;
        ActWpt[0].fr_lat = at->lat;
        ActWpt[0].fr_lon = at->lon;
    } else {
        // A gap has no position: the leg after it starts where the aircraft is, as a leg
        // direct from the present position does.
        ActWpt[0].FrId = kDirectIdent;
        ActWpt[0].fr_lat = lat;
        ActWpt[0].fr_lon = lon;
    }
}

void MeasureActiveLegCourse() {
    double to_lat = 0.0, to_lon = 0.0;
    if (!ToPoint(to_lat, to_lon)) return;
    double crs = 0.0;
    CalcDistCourse(ActWpt[0].fr_lat, ActWpt[0].fr_lon, to_lat, to_lon, act_leg_len, crs);
    act_leg_crs = MagneticFromTrue(crs);
}

void UpdateWaypointPassage() {
    // Behind test: close to the TO point with the bearing to it more than 90 degrees off the
    // leg's course, the point lies behind.
    if (stpos != kNoActiveLeg &&
        (global_flash_ctr == 0 || global_flash_ctr == 8 || global_flash_2_ctr == 0) && lnav == 1 &&
        ap_hdg_hold == 1 && wpt_dist < 10.0 && stpos < fpln_last - 1 &&
        (FlownHoldNumber() < 1 || Hold(FlownHoldNumber()).act_leg != stpos)) {
        if (std::trunc(CourseAngle(act_wpt_brg, act_leg_crs)) > 90.0) {
            wpt_dist = -1.0;
            vnav_set_spd_flag = 0;
            if (toc == 1 && tod == 0) cruise_overfly_flag = 1;
        }
    }
    if (HasActiveLeg() && RA > kRadioAltitudeForSequencing && fms_fpln_active >= kRouteActive &&
        gsp > 100.0 && CalcLegOffsetPoints() == 1) {
        wpt_dist = -1.0;
    }
    passage_dist = wpt_dist < 15.0 ? PassageDistance(gsp, CourseAngle(next_leg_crs, act_leg_crs),
                                                     act_leg_len, next_leg_len)
                                   : gsp / 3600.0 * passage_lead_secs;
    if (wpt_dist < passage_dist) {
        // A plan begun from the list has no leg flown (stpos -1): nothing is passed.
        if (stpos >= 0 && stpos < fpln_last) VnavPassageStep();
        if (stpos >= 1 && stpos <= fpln_last && FlightPlan[stpos].time.empty() && gsp > 65.0) {
            FormatClock(FlightPlan[stpos].time, "%02.0f:%02.0f");
        }
    }
}

void SequenceAndSteerActiveLeg() {
    if (!HasActiveLeg() || !IsGuidancePhase()) return;
    if (RA > kRadioAltitudeForSequencing && CalcLegOffsetPoints() == 1) wpt_dist = -1.0;
    if (stpos >= 1 && stpos <= fpln_last && FlightPlan[stpos].ident == kDiscoIdent) {
        wpt_dist = -1.0;
    }
    if (wpt_dist < passage_dist && RA > kRadioAltitudeForSequencing &&
        (hold_mode == 0 || hold_pt_idx == 0 || hold_state == kHoldStateDeleted)) {
        spd_restr_leg_armed = 0;
        if (hold_state == kHoldStateDeleted) hold_state = kHoldStateNone;
        // A gap with no placed leg after it ends the route as its last leg would: the fix
        // before it is the last one flown to.
        if (stpos < fpln_last && NextPositionedLeg(FlightPlan, stpos + 1, fpln_last) > 0) {
            SequenceToNextLeg();
            // A gap is no place to steer to, not even for one guidance run: on to the placed leg
            // after it (and after any gap that follows it) at once.
            while (stpos < fpln_last && IsPlaceholderLeg(FlightPlan[stpos])) SequenceToNextLeg();
            FollowChangeOverPassage();
        } else {
            lnav = 0;
        }
    }

    CalcActiveLegSteering(trk_angle_side, trk_angle_err, xtk_side, xtk_dist, hdg_turn_side, hdg_err,
                          0);

    double to_lat = 0.0, to_lon = 0.0;
    if (ToPoint(to_lat, to_lon)) {
        double brg = 0.0;
        CalcDistCourse(lat, lon, to_lat, to_lon, wpt_dist, brg);
        act_wpt_brg = MagneticFromTrue(brg);
        MeasureActiveLegCourse();
        // The record's course is what the pages show as the desired track: only a direct-to
        // wrote it before, so an ordinary leg showed the course of an earlier direct leg.
        ActWpt[0].crs = act_leg_crs;
        // The turn ahead is the one onto the leg after the next gap: that leg is flown from
        // here.
        const int32_t next =
            stpos < fpln_last ? NextPositionedLeg(FlightPlan, stpos + 1, fpln_last) : -1;
        next_leg_len = std::numeric_limits<double>::infinity();
        if (next > 0) {
            double len = 0.0, crs = 0.0;
            const auto at = PositionOf(FlightPlan[next]);
            CalcDistCourse(to_lat, to_lon, at->lat, at->lon, len, crs);
            next_leg_len = len;
            if (wpt_dist < 10.0) next_leg_crs = MagneticFromTrue(crs);
        }
    }

    UpdateLnavHeading();

    if (lnav == 1 && lnav_init_mode == 0 && (hold_mode == 0 || hold_pt_idx == 0) &&
        std::trunc(lnav_cmd_hdg) != std::trunc(lnav_sent_hdg)) {
        if (TriggerKeyValue(kKeyHeadingBugSet, lnav_cmd_hdg)) lnav_sent_hdg = lnav_cmd_hdg;
    }
}

double LegPassageDistance(int32_t i) {
    if (i < 1 || i > fpln_last || IsPlaceholderLeg(FlightPlan[i])) return 0.0;
    const FlightPlanLeg& fix = FlightPlan[i];
    const int32_t next = i < fpln_last ? NextPositionedLeg(FlightPlan, i + 1, fpln_last) : -1;
    double in_len = 0.0, in_crs = 0.0;
    if (i == stpos) {
        // The active leg may start where a direct-to or a join began it.
        in_len = act_leg_len;
        in_crs = act_leg_crs;
    } else if (const int32_t from = LegFlownFrom(FlightPlan, i); from >= 0) {
        CalcDistCourse(FlightPlan[from].lat, FlightPlan[from].lon, fix.lat, fix.lon, in_len,
                       in_crs);
        in_crs = MagneticFromTrue(in_crs);
    } else {
        return gsp / 3600.0 * passage_lead_secs;
    }
    if (next < 0) return gsp / 3600.0 * passage_lead_secs;
    double out_len = 0.0, out_crs = 0.0;
    CalcDistCourse(fix.lat, fix.lon, FlightPlan[next].lat, FlightPlan[next].lon, out_len, out_crs);
    return PassageDistance(gsp, CourseAngle(MagneticFromTrue(out_crs), in_crs), in_len, out_len);
}

void ResetWaypointSequencing() {
    wpt_dist = 999.0;
    act_wpt_brg = act_leg_crs = act_leg_len = next_leg_crs = 0.0;
    next_leg_len = std::numeric_limits<double>::infinity();
    passage_dist = 1.0;
    lnav_cmd_hdg = 0.0;
    lnav_sent_hdg = 999.0;
    to_wpt_lat = to_wpt_lon = 0.0;
    passed_wpt_ident.clear();
    passed_wpt_alt = 0.0;
    passed_wpt_time.clear();
    passed_wpt_fuel = 0.0;
    trk_angle_side = xtk_side = hdg_turn_side = 0;
    trk_angle_err = hdg_err = 0.0;
    xtk_dist = -99.0;
    cruise_overfly_flag = 0;
    ref_airport = "------";
    takeoff_state = kBeforeTakeoff;
    takeoff_time.clear();
    land_time.clear();
    flight_time.clear();
}
