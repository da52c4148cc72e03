#include "fms/route_state.h"

#include <bit>
#include <cmath>
#include <string>
#include <string_view>

#include "fms/autoflight_state.h"
#include "fms/avionics_update.h"
#include "fms/fuel_figures.h"
#include "fms/holds.h"
#include "fms/plan_edits.h"
#include "fms/route_files.h"
#include "fms/takeoff_speeds.h"
#include "fms/vertical_profile.h"
#include "fms/vnav_tracking.h"
#include "fms/waypoint_sequencing.h"
#include "frame/cabin_announcements.h"
#include "frame/cockpit_settings.h"
#include "frame/ehsi_state.h"
#include "frame/fsv.h"
#include "frame/gnlu_state.h"
#include "frame/gnsxls_state.h"
#include "frame/settings.h"
#include "frame/speed_entries.h"
#include "navdb/airport_procedures.h"
#include "navdb/geometry.h"

double mod_climb_ias = 0.0, mod_climb_mach = 0.0, mod_cruise_ias = 0.0, mod_cruise_mach = 0.0,
       mod_descent_ias = 0.0, mod_descent_mach = 0.0;
int32_t mod_cruise_alt = 0, mod_cruise_alt_kept = 0;

SelectionText ActSidId = kUnsetText, ActSidTransId = kUnsetText, ActDepAptRwyId = kUnsetText,
              ActStarId = kUnsetText, ActStarTransId = kUnsetText, act_arr_rwy_ident = kUnsetText;
int32_t act_appr_sel_lst_pos = 0, act_appr_trans_sel_lst_pos = 0;

SelectionText TmpDepAptId, TmpDestAptId;
int32_t gnsxls_plan_pending = 0;

double direct_from_lat = 0.0, direct_from_lon = 0.0;
LegIdent direct_from_id;
int32_t direct_ppos_flag = 0;
int32_t direct_to_state = kDirectToNone;

namespace {

// Where the change now pending stands over the route flown. The MOD pages show the route from
// `shown`, a leg of the working copy; `flown` is the fix the aircraft flew to when `shown` was
// taken (when the change began, or at the last passage since), so that EXEC can tell whether
// the change left that first line alone and whether the aircraft has moved on since. `lone`: the
// aircraft flew a direct-to a fix off the route, which no line of the MOD pages shows.
struct ChangeStart {
    RoutePoint shown;
    RoutePoint flown;
    bool lone = false;
};
// The first line as the change began, and as each passage since has moved it on. A route file
// loaded over the change (a company route, a stored plan) is shown from its own first leg, which
// no passage moved: that leg is measured against where the change began.
ChangeStart change_began_at;
ChangeStart change_line;

RoutePoint FixOfLeg(const FlightPlanLeg& leg, int32_t index) {
    RoutePoint point;
    point.ident = leg.ident;
    point.lat = leg.lat;
    point.lon = leg.lon;
    point.leg = index;
    return point;
}

void RememberActiveLegOfChange() {
    change_began_at = ChangeStart{};
    if (stpos == kDirectToFixLeg && fpln_last >= 1) {
        change_began_at.shown = FixOfLeg(FlightPlan[1], 1);
        change_began_at.lone = true;
    } else if (StposIsLeg() && stpos <= fpln_last) {
        change_began_at.shown = FixOfLeg(FlightPlan[stpos], stpos);
        change_began_at.flown = change_began_at.shown;
    }
    change_line = change_began_at;
}

void ForgetChangeStart() {
    change_began_at = ChangeStart{};
    change_line = ChangeStart{};
}

bool IsFixOf(const FlightPlanLeg& leg, const RoutePoint& fix) {
    return leg.ident == fix.ident && SamePlace(leg.lat, leg.lon, fix.lat, fix.lon);
}

// The fix the aircraft passed last, when sequencing (not a direct-to or an intercept) brought it
// onto the leg flown: that leg's start is the placed leg before it.
bool FixPassedLast(RoutePoint& passed) {
    if (!StposIsLeg()) return false;
    const int32_t from = LegFlownFrom(FlightPlan, stpos);
    if (from < 0 || !(ActWpt[0].FrId == FlightPlan[from].ident) ||
        !SamePlace(ActWpt[0].fr_lat, ActWpt[0].fr_lon, FlightPlan[from].lat,
                   FlightPlan[from].lon)) {
        return false;
    }
    passed = FixOfLeg(FlightPlan[from], from);
    return true;
}

// The leg of the changed route (ModFlightPlan, legs up to `last`) that EXEC makes active, the one
// the MOD pages show first (`first`):
// - where the change put a leg other than the one shown when it began there (a direct-to, a leg
//   inserted before it, its deletion, a route file beginning elsewhere), that leg, also over a
//   direct-to a lone fix;
// - where the aircraft flies to the fix it flew to when that line was taken, that line;
// - where a leg was passed since, the leg that follows the fix passed in the new route: what the
//   change put after that fix is flown, not skipped;
// - where a direct-to or an intercept moved the leg flown since, that leg, found by its fix;
// - otherwise, when the fix the change began at is no longer flown, the leg after it.
// -1 when none of these names a leg (the lone fix, or the leg flown, stays). `start`: where the
// first line stood when it was taken.
int32_t ActiveLegOfChangedRoute(const ChangeStart& start, int32_t first, int32_t last) {
    if (start.shown.leg < 0 || first < 1) return -1;
    // The change took legs out before the place it began at (a shorter procedure put in place
    // of one), so that place is past the new route's end: the leg flown is found from the start.
    const bool began_beyond = first > last;
    if (!began_beyond && !IsFixOf(ModFlightPlan[first], start.shown)) return first;
    if (start.lone || !StposIsLeg() || stpos > fpln_last) return -1;
    const int32_t from = began_beyond ? 1 : first;
    if (!began_beyond && IsFixOf(FlightPlan[stpos], start.flown)) return first;
    RoutePoint passed;
    if (FixPassedLast(passed)) {
        for (int32_t i = from; i <= last; ++i) {
            if (!IsFixOf(ModFlightPlan[i], passed)) continue;
            const int32_t next = NextPositionedLeg(ModFlightPlan, i + 1, last);
            if (next > 0) return next;
            break;
        }
    }
    const RoutePoint flown = FixOfLeg(FlightPlan[stpos], stpos);
    for (int32_t i = from; i <= last; ++i) {
        if (IsFixOf(ModFlightPlan[i], flown)) return i;
    }
    // The fix the change began at was passed since (or left by a direct-to), and the leg flown
    // now is none of the new route's: on to the leg after that fix, not back to it.
    if (!began_beyond && !IsFixOf(FlightPlan[stpos], start.shown)) {
        const int32_t next = NextPositionedLeg(ModFlightPlan, first + 1, last);
        if (next > 0) return next;
    }
    return -1;
}

}  // namespace

// The change's first line taken again where the aircraft moved on: after a leg passed, the MOD
// pages show first the leg EXEC would now fly. A line the pilot put there stays theirs; a route
// file and the GNS-XLS's stored plan are shown from their own first legs.
void FollowChangeOverPassage() {
    if (fms_fpln_active != kRouteModPending || loaded_route_pending == 1 ||
        gnsxls_plan_pending == 1 || change_line.lone || change_line.shown.leg < 0) {
        return;
    }
    const int32_t first = ChangeFirstLeg();
    const int32_t last = mod_fpln_last < kPlanMaxIndex ? mod_fpln_last : kPlanMaxIndex;
    if (first > last || !IsFixOf(ModFlightPlan[first], change_line.shown)) return;
    const int32_t leg = ActiveLegOfChangedRoute(change_line, first, last);
    if (leg < 1 || !StposIsLeg()) return;
    mod_saved_stpos = leg;
    change_line.shown = FixOfLeg(ModFlightPlan[leg], leg);
    change_line.flown = FixOfLeg(FlightPlan[stpos], stpos);
}

namespace {

// A track the GNS-XLS's heading vector set into the TO is flown on, as a DIRECT leg is, while
// the TO stays the fix it leads to.
bool InterceptKept(const ActiveWaypoint& flown) {
    const ActiveWaypoint& now = ActWpt[0];
    return flown.FrId == kPseudoVorIdent && now.ToId == flown.ToId &&
           SamePlace(now.to_lat, now.to_lon, flown.to_lat, flown.to_lon);
}

bool OnGroundSlow() { return fsv.on_ground() != 0 && gsp < 5.0; }

// The mod_ values of one speed pair: when either is kept, both are dropped or put back.
void DropKept(double& kept_ias, double& kept_mach) {
    if (kept_ias > 0.0 || kept_mach > 0.0) kept_ias = kept_mach = 0.0;
}

// Each value comes back from its own slot only: an entry of the speed alone keeps no Mach, and
// putting back the empty slot would zero a Mach the pilot never changed.
void PutBackKept(double& kept_ias, double& kept_mach, int32_t& ias, double& mach) {
    if (kept_ias > 0.0) ias = static_cast<int32_t>(std::trunc(kept_ias));
    if (kept_mach > 0.0) mach = kept_mach;
    kept_ias = kept_mach = 0.0;
}

// A change begins over the active route with nothing kept: what VNAV does to the speeds while it
// waits (a restriction lowering the descent speed) is no part of it, and ERASE leaves it.
void ForgetKeptValues() {
    mod_climb_ias = mod_climb_mach = 0.0;
    mod_cruise_ias = mod_cruise_mach = 0.0;
    mod_descent_ias = mod_descent_mach = 0.0;
    mod_cruise_alt = 0;
    mod_cruise_alt_kept = 0;
}

void ActiveToFromLegs() {
    const ActiveWaypoint flown = ActWpt[0];
    RoutePoint to;
    if (ActiveToPoint(to)) {
        to_wpt_lat = to.lat;
        to_wpt_lon = to.lon;
        ActWpt[0].ToId = to.ident;
        ActWpt[0].to_lat = to.lat;
        ActWpt[0].to_lon = to.lon;
    }
    // A course on the TO leg marks a direct leg built by an earlier activation.
    if (StposIsLeg() && FlightPlan[stpos].crs > -1.0) {
        ActWpt[0].FrId = kDirectIdent;
        ActWpt[0].fr_lat = direct_from_lat;
        ActWpt[0].fr_lon = direct_from_lon;
        direct_from_id.clear();
    }
    if (direct_from_id == kDirectIdent) {
        ActWpt[0].FrId = kDirectIdent;
        bool lead = false;
        if (direct_ppos_flag == 1 && ActiveToPoint(to)) {
            double dist = 0.0;
            double crs = 0.0;
            CalcDistCourse(lat, lon, to.lat, to.lon, dist, crs);
            ActWpt[0].crs = MagneticCourse(crs);
            double lead_lat = 0.0;
            double lead_lon = 0.0;
            if (DirectLeadPoint(ActWpt[0].crs, kDirectLeadSecs, true, lead_lat, lead_lon)) {
                CalcDistCourse(lead_lat, lead_lon, to.lat, to.lon, dist, crs);
                ActWpt[0].crs = MagneticCourse(crs);
                ActWpt[0].fr_lat = lead_lat;
                ActWpt[0].fr_lon = lead_lon;
                lead = true;
            }
        }
        if (!lead) {
            ActWpt[0].fr_lat = direct_from_lat;
            ActWpt[0].fr_lon = direct_from_lon;
        }
        direct_from_lat = 0.0;
        direct_from_lon = 0.0;
        direct_from_id.clear();
    } else if (!(ActWpt[0].FrId == kDirectIdent) && !InterceptKept(flown)) {
        RoutePoint from;
        if (ActiveFromPoint(from)) {
            ActWpt[0].FrId = from.ident;
            ActWpt[0].fr_lat = from.lat;
            ActWpt[0].fr_lon = from.lon;
        }
    }
}

// An airport the GNLU holds for its pending change; "------" names none (a look-up that failed
// must not clear the route's procedures at the next EXEC).
bool PendingAirport(const SelectionText& ident) { return !ident.empty() && !(ident == kUnsetText); }

// How far from the airport's reference point a runway leg may lie and still be one of its runways.
constexpr double kRunwayOfAirportNm = 10.0;

// An airport typed on a route page waits in TmpDepAptId or TmpDestAptId; when it is not yet the
// route's end leg, that leg becomes it in both plans (position from the airport file, elevation
// and runways as for any end leg), so activation takes it as the route's own airport instead of
// losing it. False, and nothing changed, when the airport file does not know it.
bool MakeRouteEndAirport(const SelectionText& ident, int32_t which) {
    double airport_lat = 0.0, airport_lon = 0.0;
    if (!ReadAirportPosition(ident.view(), airport_lat, airport_lon)) return false;
    const int32_t active = which == 0 ? 0 : fpln_last;
    const int32_t mod = which == 0 ? 0 : mod_fpln_last;
    if (active < 0 || active > kPlanMaxIndex || mod < 0 || mod > kPlanMaxIndex) return false;
    for (FlightPlanLeg* leg : {&FlightPlan[active], &ModFlightPlan[mod]}) {
        MakePlaceholderLeg(*leg, "");
        leg->ident = ident.view();
        leg->lat = airport_lat;
        leg->lon = airport_lon;
        leg->type = "APT";
    }
    InitPlanOriginRunways(ident.view(), which);  // the active leg's elevation
    ModFlightPlan[mod].alt = FlightPlan[active].alt;
    return true;
}

void ActivateDestination(int32_t state_before) {
    FlightPlanLeg& dest = FlightPlan[fpln_last];
    if (!(dest.type == "APT")) return;
    if (state_before < kRouteActive) {
        InitPlanOriginRunways(dest.ident.c_str(), 1);
        ClearFixInfo(0);
    }
    const bool pending = state_before == kRouteModPending && PendingAirport(TmpDestAptId);
    if (IsLegOfAirport(FlightPlan[fpln_last], DestAptId.view()) && !pending) return;
    if (pending) {
        // The approach the GNS-XLS recorded, and its choices for the modifiable route, were the
        // old destination's.
        if (!(DestAptId == TmpDestAptId)) {
            for (SelectionText* text : {&ApprTypeId, &ApprTransId, &TmpStarId, &TmpStarTransId,
                                        &TmpArrRwyId, &TmpApprTypeId, &TmpApprTransId}) {
                *text = kUnsetText;
            }
        }
        DestAptId = TmpDestAptId;
        TmpDestAptId.clear();
        const bool remade = !IsLegOfAirport(FlightPlan[fpln_last], DestAptId.view()) &&
                            MakeRouteEndAirport(DestAptId, 1);
        if (!remade) InitPlanOriginRunways(DestAptId.c_str(), 1);
    }
    if (!IsLegOfAirport(FlightPlan[fpln_last], DestAptId.view())) {
        DestAptId = FlightPlan[fpln_last].ident.view();
        LoadAirportProcedures(DestAptId.c_str(), 2);
        for (SelectionText* text : {&StarId, &StarTransId, &arr_rwy_ident, &dest_ident, &TmpStarId,
                                    &TmpStarTransId, &TmpArrRwyId}) {
            *text = kUnsetText;
        }
    }
}

void ActivateOrigin(int32_t state_before) {
    if (!(FlightPlan[0].type == "APT")) return;
    if (state_before < kRouteActive) {
        InitPlanOriginRunways(FlightPlan[0].ident.c_str(), 0);
        ClearFixInfo(0);
    }
    // As the destination: only a change pending over an active route has an origin waiting.
    if (state_before == kRouteModPending && PendingAirport(TmpDepAptId)) {
        DepAptId = TmpDepAptId;
        TmpDepAptId.clear();
        const bool remade =
            !IsLegOfAirport(FlightPlan[0], DepAptId.view()) && MakeRouteEndAirport(DepAptId, 0);
        if (!remade) InitPlanOriginRunways(DepAptId.c_str(), 0);
    }
    if (IsLegOfAirport(FlightPlan[0], DepAptId.view())) return;
    DepAptId = FlightPlan[0].ident.view();
    LoadAirportProcedures(DepAptId.c_str(), 1);
    for (SelectionText* text : {&SidId, &SidTransId, &DepAptRwyId, &origin_ident, &TmpSidId,
                                &TmpSidTransId, &TmpDepAptRwyId}) {
        *text = kUnsetText;
    }
    climb_ias = ClimbIas;
    cruise_ias = CruiseIas;
    descent_ias = DescentIas;
    DeleteAllHolds();
}

void RefreshVerticalProfile() {
    if (cruise_alt < 1000) return;
    if (init_tod == 0) init_cruise_alt = cruise_alt;
    CalcVnavProfile(cruise_alt, 1);
    if (toc == 0) CalcTocPosition(0);
    CalcTodPosition(0);
    CalcBodAndCrossAlt();
    FindTocTodLegs();
    cross_at_lat = toc_lat;
    cross_at_lon = toc_lon;
    cross_at_elev = cruise_alt;
    // The next altitude constraint from the active leg on; a direct-to fix or an active leg past
    // the end keeps the value.
    if (const int32_t start = ActiveLoopStart(); start > 0) {
        bod_pos = fpln_last;
        for (int32_t i = start; i <= fpln_last; ++i) {
            if (FlightPlan[i].restr == 1 || FlightPlan[i].restr == 3) {
                bod_pos = i;
                break;
            }
        }
    }
    if (toc == 0) {
        const int32_t toc_leg = CalcTocPosition(1);
        if (bod_pos < toc_leg && bod_pos >= 0 && bod_pos <= fpln_last) {
            cross_at_elev = FlightPlan[bod_pos].alt;
            cross_at_lat = FlightPlan[bod_pos].lat;
            cross_at_lon = FlightPlan[bod_pos].lon;
        }
    } else {
        CalcTodPosition(0);
        if (bod_pos >= 0 && bod_pos <= fpln_last) {
            cross_at_elev = FlightPlan[bod_pos].alt;
            cross_at_lat = FlightPlan[bod_pos].lat;
            cross_at_lon = FlightPlan[bod_pos].lon;
            if (bod_pos == fpln_last && FlightPlan[bod_pos].type == "APT" && vnav == 1) {
                cross_at_elev += 200.0;
            }
        }
    }
}

}  // namespace

namespace {

template <typename Kept>
bool HasRouteToFlyOf(const FlightPlanBuffer& plan, int32_t last, Kept kept) {
    if (last >= 0 && plan[0].ident == kEndOfRouteIdent) return false;
    int32_t placed = 0;
    for (int32_t i = 0; i <= last && i <= kPlanMaxIndex && placed < 2; ++i) {
        const FlightPlanLeg& leg = plan[i];
        if (!kept(i, leg)) continue;
        if (!leg.ident.empty() && !(leg.ident == kEndOfRouteIdent) && PositionOf(leg)) ++placed;
    }
    return placed >= 2;
}

}  // namespace

bool HasRouteToFly(const FlightPlanBuffer& plan, int32_t last, int32_t without) {
    return HasRouteToFlyOf(plan, last,
                           [without](int32_t i, const FlightPlanLeg&) { return i != without; });
}

bool HasRouteToFlyWithoutTag(const FlightPlanBuffer& plan, int32_t last, std::string_view proc) {
    return HasRouteToFlyOf(
        plan, last, [proc](int32_t, const FlightPlanLeg& leg) { return !(leg.proc == proc); });
}

double MagneticCourse(double true_course) {
    double c = true_course - mag_var;
    if (c < 0.0) c += 360.0;
    if (c >= 360.0) c -= 360.0;
    return c;
}

bool DirectLeadPoint(double course, double lead_secs, bool whole_degrees, double& lead_lat,
                     double& lead_lon) {
    double diff = std::fabs(course - hdg);
    if (diff > 180.0) diff = 360.0 - diff;
    if (whole_degrees) diff = HeadingDiff(course, hdg);
    if (!(diff > 10.0)) return false;
    double lead_hdg = hdg;
    if (TurnDirection(course, hdg) == 1) {
        lead_hdg -= diff / 2.0;
        if (lead_hdg < 0.0) lead_hdg += 360.0;
    } else {
        lead_hdg += diff / 2.0;
        if (lead_hdg >= 360.0) lead_hdg -= 360.0;
    }
    const double lead_dist = gsp / 3600.0 * lead_secs;
    CalcPointAtCourseDist(lat, lon, lead_hdg + mag_var, lead_dist, lead_lat, lead_lon);
    return true;
}

void StepRouteState() {
    switch (fms_fpln_active) {
        case kRouteNone:
            fms_fpln_active = kRouteEntering;
            break;
        case kRouteEntering:
            fms_fpln_active = kRouteComplete;
            break;
        case kRouteComplete:
            fms_fpln_active = kRouteActive;
            break;
        case kRouteActive:
            fms_fpln_active = kRouteModPending;
            RememberActiveLegOfChange();
            mod_saved_stpos = stpos;
            ForgetKeptValues();
            gnsxls_plan_pending = 0;  // a new change; the GNS-XLS marks its own list plan after
            break;
        case kRouteModPending:
            fms_fpln_active = kRouteActive;
            loaded_route_pending = 0;
            gnsxls_plan_pending = 0;
            break;
        default:
            break;
    }
    if (gsp < 5.0 && LoadFuelonFlightPlanLoad == 1 && route_fuel > 5.0) {
        LoadFuelTotal(route_fuel);
        resv_fuel = route_resv_fuel;
    }
}

namespace {

// What the working copy takes over from a leg of the active route: every field but the passage
// time (not copied) and the Mach (the profile's own).
bool SameRouteLeg(const FlightPlanLeg& a, const FlightPlanLeg& b) {
    return a.ident.view() == b.ident.view() && a.lat == b.lat && a.lon == b.lon &&
           a.type.view() == b.type.view() && a.airway.view() == b.airway.view() &&
           a.proc.view() == b.proc.view() && a.rwy.view() == b.rwy.view() &&
           a.fix_role.view() == b.fix_role.view() && a.alt == b.alt && a.ias == b.ias &&
           a.crs == b.crs && a.flyover == b.flyover && a.restr == b.restr &&
           a.alt_qual == b.alt_qual && a.hold == b.hold && a.freq.view() == b.freq.view();
}

}  // namespace

void KeepForErase(double& kept, double value) {
    if (fms_fpln_active == kRouteModPending && !(kept > 0.0)) kept = value;
}

void KeepCruiseAltitudeForErase() {
    if (fms_fpln_active != kRouteModPending || mod_cruise_alt_kept == 1) return;
    mod_cruise_alt = cruise_alt;
    mod_cruise_alt_kept = 1;
}

void KeepActiveChoicesCurrent() {
    if (fms_fpln_active == kRouteActive) SaveActiveSelections();
}

bool KeepWorkingCopyCurrent() {
    if (fms_fpln_active != kRouteActive) return false;
    KeepActiveChoicesCurrent();
    const int32_t last = fpln_last < kPlanMaxIndex ? fpln_last : kPlanMaxIndex;
    bool same = mod_fpln_last == last && mod_bod_pos == bod_pos;
    for (int32_t i = 0; same && i <= last; ++i) {
        same = SameRouteLeg(ModFlightPlan[i], FlightPlan[i]);
    }
    if (same) return false;
    const int32_t cursor = mod_stpos;
    CopyFlightPlanToMod();
    mod_stpos = cursor;
    BuildRouteViaToList();
    return true;
}

int32_t ChangeFirstLeg() {
    if (fms_fpln_active == kRouteModPending) {
        const bool leg = mod_saved_stpos >= 1 && mod_saved_stpos != kDirectToFixLeg &&
                         mod_saved_stpos != kNoActiveLeg;
        return leg ? mod_saved_stpos : 1;
    }
    return StposIsLeg() ? stpos : 1;
}

void StepRouteStateForEdit() {
    if (fms_fpln_active == kRouteNone || fms_fpln_active == kRouteActive) StepRouteState();
}

void ArmDirectFromPresentPosition() {
    direct_from_lat = lat;
    direct_from_lon = lon;
    direct_from_id = kDirectIdent;
    direct_to_state = kDirectToArmed;
}

void SaveActiveSelections() {
    ActSidId = SidId;
    ActSidTransId = SidTransId;
    ActDepAptRwyId = DepAptRwyId;
    ActStarId = StarId;
    ActStarTransId = StarTransId;
    act_arr_rwy_ident = arr_rwy_ident;
    act_appr_sel_lst_pos = appr_sel_lst_pos;
    act_appr_trans_sel_lst_pos = appr_trans_sel_lst_pos;
    act_coroute = gnlu_coroute;
}

void TakeGnsXlsApproachIntoActiveRoute() {
    ListRouteApproaches();
    appr_sel_lst_pos = 0;
    appr_trans_sel_lst_pos = 0;
    for (int32_t i = 1; i <= approach_list_count; ++i) {
        if (ApproachList[i].app_type == gnsxls_appr_type.view() &&
            ApproachList[i].app_name == gnsxls_arr_rwy.view()) {
            appr_sel_lst_pos = i;
            break;
        }
    }
    if (appr_sel_lst_pos > 0) {
        ListRunwayApproaches();
        const AirportProcBlock& destination = AirportProcData[2];
        for (int32_t t = 1; t <= destination.app_trans_count; ++t) {
            if (destination.app_trans_list[t].name == gnsxls_appr_trans.view()) {
                appr_trans_sel_lst_pos = t;
                break;
            }
        }
    }
    SaveActiveSelections();
}

void TakeRouteApproachFromLegs(const FlightPlanBuffer& legs, int32_t last) {
    appr_sel_lst_pos = appr_trans_sel_lst_pos = 0;
    ListRouteApproaches();
    if (last > kPlanMaxIndex) last = kPlanMaxIndex;
    for (int32_t i = 1; i <= approach_list_count && appr_sel_lst_pos == 0; ++i) {
        const std::string name = std::string(ApproachList[i].app_type.view()) +
                                 std::string(ApproachList[i].app_name.view());
        for (int32_t n = 1; n <= last; ++n) {
            if (legs[n].airway == name) {
                appr_sel_lst_pos = i;
                break;
            }
        }
    }
}

ApproachListEntry RouteApproachBeforeStarChange() {
    ListRouteApproaches();
    if (appr_sel_lst_pos < 1 || appr_sel_lst_pos > approach_list_count) return {};
    return ApproachList[appr_sel_lst_pos];
}

void PlaceRouteApproachAfterStarChange(const ApproachListEntry& approach) {
    ListRouteApproaches();
    const int32_t was = appr_sel_lst_pos;
    appr_sel_lst_pos = 0;
    for (int32_t i = 1; i <= approach_list_count && !approach.app_type.empty(); ++i) {
        if (ApproachList[i].app_type == approach.app_type.view() &&
            ApproachList[i].app_name == approach.app_name.view()) {
            appr_sel_lst_pos = i;
            break;
        }
    }
    // The transition's place is in the approach's own list: it stands while the approach does.
    if (appr_sel_lst_pos == 0 && was != 0) appr_trans_sel_lst_pos = 0;
}

namespace {

// A change made on the GNLU names its approach by its place in the route's list: the GNS-XLS
// reads the route's approach by its type and transition.
void NameGnluApproach() {
    // The list place names an approach of the route's destination only while its slot holds it.
    if (!SlotHolds(RouteAirport(2).view(), 2)) return;
    if (appr_sel_lst_pos < 1 || appr_sel_lst_pos > approach_list_count) return;
    const ApproachListEntry approach = ApproachList[appr_sel_lst_pos];
    ApprTypeId = approach.app_type.view();
    ApprTransId = kUnsetText;
    GnluProcedureChoices choices;
    choices.arr_rwy = approach.app_name.view();
    choices.appr_type = approach.app_type.view();
    const LentProcedureChoices lent(choices);
    // The transitions are listed for the name alone: the list a page shows stays as it was.
    AirportProcBlock& destination = AirportProcData[2];
    const auto shown = destination.app_trans_list;
    const int32_t shown_count = destination.app_trans_count;
    ListRunwayApproaches();
    if (appr_trans_sel_lst_pos >= 1 && appr_trans_sel_lst_pos <= destination.app_trans_count) {
        ApprTransId = destination.app_trans_list[appr_trans_sel_lst_pos].name.view();
    }
    destination.app_trans_list = shown;
    destination.app_trans_count = shown_count;
}

}  // namespace

bool ActivateRoute() {
    // A destination alone, or an origin alone, is no route to fly: nothing becomes active and the
    // route state stays as it was.
    if (!HasRouteToFly(ModFlightPlan, mod_fpln_last)) return false;
    const int32_t state_before = fms_fpln_active;
    if (hold_delete_leg > 0) UpdateHoldPage(hold_delete_leg, 0);

    DropKept(mod_climb_ias, mod_climb_mach);
    DropKept(mod_cruise_ias, mod_cruise_mach);
    DropKept(mod_descent_ias, mod_descent_mach);
    if (mod_cruise_alt > 0) {
        if (mod_cruise_alt < cruise_alt) toc = 0;
        mod_cruise_alt = 0;
    }
    mod_cruise_alt_kept = 0;

    direct_to_state = kDirectToNone;
    // The plan map centres on a leg; the direct-to fix and "no leg" values name none.
    if (StposIsLeg()) ehsi_plan_wpt = stpos;

    if (!(TmpDepAptRwyId == kUnsetText)) {
        DepAptRwyId = TmpDepAptRwyId;
        gnlu_dep_rwy_sel_flag = 1;
        TmpDepAptRwyId = kUnsetText;
        gnsxls_dep_rwy = kUnsetText;
    }

    NameGnluApproach();
    SaveActiveSelections();

    if (mod_fpln_last >= 1) {
        const int32_t last = mod_fpln_last < kPlanMaxIndex ? mod_fpln_last : kPlanMaxIndex;
        bod_pos = bod_pos == 0 ? last : mod_bod_pos;
        if (bod_pos < 0 || bod_pos > last) bod_pos = last;
        // Found before the copy: the fix flown now is one of the route being replaced. A route
        // file that replaces the active route is shown, and flown, from its first leg; where that
        // leg is the fix flown when the change began, the aircraft flies on to the fix it flies to
        // now, not back to one it has passed or flown direct beyond since.
        const bool file_route = loaded_route_pending == 1 && state_before == kRouteModPending;
        const int32_t changed_leg =
            state_before == kRouteModPending
                ? (file_route ? ActiveLegOfChangedRoute(change_began_at, 1, last)
                              : ActiveLegOfChangedRoute(change_line, ChangeFirstLeg(), last))
                : -1;
        // Holds whose leg let go of them (erased, or their leg deleted) end here.
        DeleteUnnamedHolds();
        for (int32_t i = 0; i <= last; ++i) CopyLegFields(FlightPlan[i], ModFlightPlan[i]);
        CommitHoldLegs();
        fpln_last = last;
        SaveActiveHolds();

        // A leg of the route taken in place of a direct-to a lone fix is flown from the aircraft:
        // no leg of the route led to where it is.
        const bool left_lone_fix = stpos == kDirectToFixLeg && changed_leg > 0;
        // The active leg: a leg index stays within the plan; the direct-to fix stays itself. A
        // route file that replaces the active route and holds no leg found above is flown from
        // its first leg.
        if (changed_leg > 0) {
            stpos = changed_leg;
        } else if (file_route) {
            stpos = 1;
        }
        if (stpos == kNoActiveLeg || stpos <= 0) stpos = 1;
        if (stpos != kDirectToFixLeg && stpos > fpln_last) stpos = fpln_last;
        const int32_t stpos_kept = stpos;
        // A gap is no place to fly to: on to the placed leg after it, or, where nothing after it
        // has a position (the change ended the route there), back to the last one before it.
        if (StposIsLeg() && IsPlaceholderLeg(FlightPlan[stpos])) {
            const int32_t next = NextPositionedLeg(FlightPlan, stpos + 1, fpln_last);
            if (next > 0) {
                stpos = next;
            } else {
                while (stpos > 1 && IsPlaceholderLeg(FlightPlan[stpos])) --stpos;
            }
        }
        // A discontinuity has no position: the leg after it starts where the aircraft is, as
        // after a direct-to, when the active leg moved onto it or no direct leg is flown yet. An
        // intercept the GNS-XLS set on that leg is a start of its own, kept as a direct one is.
        const bool own_start =
            ActWpt[0].FrId == kDirectIdent || (ActWpt[0].FrId == kPseudoVorIdent && StposIsLeg() &&
                                               ActWpt[0].ToId == FlightPlan[stpos].ident);
        if (StposIsLeg() && (left_lone_fix || (IsPlaceholderLeg(FlightPlan[stpos - 1]) &&
                                               (stpos != stpos_kept || !own_start)))) {
            direct_from_lat = lat;
            direct_from_lon = lon;
            direct_from_id = kDirectIdent;
            direct_ppos_flag = 1;
        }
        // Nor can the plan map centre on it.
        if (StposIsLeg() && ehsi_plan_wpt >= 1 && ehsi_plan_wpt <= fpln_last &&
            IsPlaceholderLeg(FlightPlan[ehsi_plan_wpt])) {
            ehsi_plan_wpt = stpos;
        }

        ActiveToFromLegs();
        direct_ppos_flag = 0;

        if (OnGroundSlow()) {
            takeoff_state = kBeforeTakeoff;
            takeoff_time.clear();
            land_time.clear();
        }
        ActivateDestination(state_before);
        ActivateOrigin(state_before);
        fms_fpln_active = kRouteActive;
        if (route_cruise_alt > 0) cruise_alt = route_cruise_alt;
    }

    if (fsv.on_ground() != 0 && (AutoCalcToVSpeeds == 1 || lite_mode == 1)) {
        LookupTakeoffSpeeds(to_flaps, 0);
    }
    RefreshVerticalProfile();

    route_cruise_alt = 0;
    loaded_route_pending = 0;
    // The airports a change held are taken over or were never the active route's: nothing waits
    // for the next EXEC, and the GNLU shows no pending origin or destination over a later change.
    TmpDepAptId.clear();
    TmpDestAptId.clear();
    // An EXEC of an empty list plan changes nothing: the GNS-XLS still shows it. One that took the
    // plan made it the active route: a GNS-XLS page still choosing procedures for it as a plan
    // would put them into a copy no EXEC takes, for airports the route may no longer have.
    if (fms_fpln_active != kRouteModPending && gnsxls_plan_pending == 1) {
        gnsxls_plan_pending = 0;
        route_clear_peer_steps.gnsxls_let_go_plan_pages();
    }
    wpt_dist = 999.0;
    MeasureActiveLegCourse();
    mod_cruise_alt = 0;
    mod_cruise_alt_kept = 0;
    ForgetChangeStart();
    if (fms_fpln_active == kRouteActive && stpos != kNoActiveLeg &&
        annuncement_mode == kAnnounceIdle && fsv.on_ground() != 0) {
        annuncement_mode = kAnnounceBoarding;
    }
    return true;
}

void KeepEnteredCruiseAltitude() {
    if (fms_fpln_active != kRouteModPending) return;
    // The cruise altitude just entered is the one the change shows as well as the active
    // route's: neither its EXEC nor its ERASE puts an older one back.
    route_cruise_alt = 0;
    mod_cruise_alt = cruise_alt;
    mod_cruise_alt_kept = 1;
}

void ReactivateActiveRoute() {
    // A change pending on the GNLU is the pilot's to execute or erase, not this entry's: the
    // active route's profile is planned again for the new cruise altitude and the change, with
    // the values it keeps for ERASE, waits as it was.
    if (fms_fpln_active == kRouteModPending) {
        KeepEnteredCruiseAltitude();
        RefreshVerticalProfile();
        return;
    }
    // With no route to fly, an entry changes only the profile: neither plan nor the route state.
    if (!HasRouteToFly(FlightPlan, fpln_last)) {
        RefreshVerticalProfile();
        return;
    }
    CopyFlightPlanToMod(PassageTimes::Kept);
    // The cruise altitude of a file loaded into the plan just replaced is no longer the route's.
    route_cruise_alt = 0;
    ActivateRoute();
}

void CloseRouteModification() {
    const bool plan_let_go = gnsxls_plan_pending == 1;
    direct_to_state = kDirectToNone;
    direct_from_id.clear();
    TmpDepAptId.clear();
    TmpDestAptId.clear();
    TmpDepAptRwyId = kUnsetText;
    // So do the GNS-XLS's choices and airports for the plan that waited: the modifiable plan is
    // the active route's again, and its pages must not offer an airport, procedure or runway of
    // the plan let go.
    for (SelectionText* text : {&TmpSidId, &TmpSidTransId, &TmpStarId, &TmpStarTransId,
                                &TmpArrRwyId, &TmpApprTypeId, &TmpApprTransId}) {
        *text = kUnsetText;
    }
    origin_ident = DepAptId;
    dest_ident = DestAptId;

    SidId = ActSidId;
    SidTransId = ActSidTransId;
    DepAptRwyId = ActDepAptRwyId;
    StarId = ActStarId;
    StarTransId = ActStarTransId;
    arr_rwy_ident = act_arr_rwy_ident;
    // The approach comes back as its place in the list of the STAR that comes back.
    ListRouteApproaches();
    // A company route typed over the active route goes with it; the active one's name stays.
    gnlu_coroute = act_coroute;

    if (gnlu_page == kGnluDeparturesPage) {
        gnlu_departures_subpage = 1;
        ListRunwaySids(kUnsetText, kUnsetText);
        ListSidRunways(kUnsetText);
    }
    gnlu_sid_sel_flag = kGnluNoProcedureChosen;
    gnlu_sid_trans_sel_flag = 0;
    gnlu_dep_rwy_sel_flag = 0;
    if (gnlu_page == kGnluArrivalsPage) {
        gnlu_arrivals_subpage = 1;
        ListRunwayStars(kUnsetText, kUnsetText);
        ListStarRunways(kUnsetText);
    }
    gnlu_star_sel_flag = kGnluNoProcedureChosen;
    gnlu_star_trans_sel_flag = 0;
    gnlu_dest_rwy_sel_flag = 0;
    gnlu_appr_sel_flag = 0;
    gnlu_appr_trans_sel_flag = 0;
    appr_sel_lst_pos = act_appr_sel_lst_pos;
    appr_trans_sel_lst_pos = act_appr_trans_sel_lst_pos;
    direct_to_state = kDirectToNone;
    hold_delete_leg = 0;

    PutBackKept(mod_climb_ias, mod_climb_mach, climb_ias, climb_mach);
    PutBackKept(mod_descent_ias, mod_descent_mach, descent_ias, descent_mach);
    PutBackKept(mod_cruise_ias, mod_cruise_mach, cruise_ias, cruise_mach);
    if (mod_cruise_alt_kept == 1) cruise_alt = mod_cruise_alt;
    mod_cruise_alt = 0;
    mod_cruise_alt_kept = 0;

    // The cruise altitude of a route file, or one typed for the change, thrown away is not the
    // active route's (a later EXEC would make it active).
    if (loaded_route_pending == 1 || fms_fpln_active == kRouteModPending) route_cruise_alt = 0;
    loaded_route_pending = 0;
    gnsxls_plan_pending = 0;
    mod_saved_stpos = 0;
    ForgetChangeStart();
    if (fms_fpln_active == kRouteModPending) fms_fpln_active = kRouteActive;
    direct_leg_inserted = 0;

    // The holds of the active plan come back with it.
    DeleteHoldsNotInActivePlan();
    SaveActiveHolds();
    CopyFlightPlanToMod();
    BuildRouteViaToList();

    if (fms_fpln_active < kRouteActive) {
        if (AreRouteEndsSet() == 1) {
            if (fms_fpln_active == kRouteNone) fms_fpln_active = kRouteEntering;
        } else {
            fms_fpln_active = kRouteNone;
        }
    }
    direct_ppos_flag = 0;
    if (plan_let_go) route_clear_peer_steps.gnsxls_let_go_plan_pages();
}

void ClearAllRoutes() {
    PutBackKept(mod_climb_ias, mod_climb_mach, climb_ias, climb_mach);
    PutBackKept(mod_descent_ias, mod_descent_mach, descent_ias, descent_mach);
    PutBackKept(mod_cruise_ias, mod_cruise_mach, cruise_ias, cruise_mach);
    ClearFlightPlan();
    ClearModFlightPlan();
    ResetRouteState();
    hold_delete_leg = 0;
    mod_saved_stpos = 0;
    for (int32_t* flag : {&gnlu_sid_sel_flag, &gnlu_sid_trans_sel_flag, &gnlu_dep_rwy_sel_flag,
                          &gnlu_star_sel_flag, &gnlu_star_trans_sel_flag, &gnlu_dest_rwy_sel_flag,
                          &gnlu_appr_sel_flag, &gnlu_appr_trans_sel_flag, &appr_sel_lst_pos,
                          &appr_trans_sel_lst_pos, &fms_dep_rwy_pos, &fms_dest_rwy_pos}) {
        *flag = 0;
    }
    gnlu_coroute.clear();
    act_coroute.clear();
    fms_fpln_active = kRouteNone;
    // The slots hold the route's airports (or one a page looked at for it): kept, DEPARTURES and
    // ARRIVALS would list the old airports' procedures for a route that has none, and insert them.
    ResetAirportProcData();
    route_clear_peer_steps.gnsxls_forget_procedure_pages();
}

bool AnythingOfARouteKept() {
    if (fms_fpln_active != kRouteNone || fpln_last >= 0 || mod_fpln_last >= 0) return true;
    if (stpos >= 0 && stpos != kNoActiveLeg) return true;
    // The airports, runways and procedures named with no leg left (a panel state read with its
    // texts alone, a procedure page's choice): each shows on both units as the route's.
    for (const SelectionText* text :
         {&DepAptId,      &DestAptId,     &DepAptRwyId, &arr_rwy_ident,  &SidId,
          &SidTransId,    &StarId,        &StarTransId, &ApprTypeId,     &ApprTransId,
          &origin_ident,  &dest_ident,    &TmpDepAptId, &TmpDestAptId,   &TmpDepAptRwyId,
          &TmpSidId,      &TmpSidTransId, &TmpStarId,   &TmpStarTransId, &TmpArrRwyId,
          &TmpApprTypeId, &TmpApprTransId}) {
        if (PendingAirport(*text)) return true;
    }
    if (!gnlu_coroute.empty() || !act_coroute.empty()) return true;
    if (!AirportProcData[1].ident.empty() || !AirportProcData[2].ident.empty()) return true;
    return route_clear_peer_steps.gnsxls_procedure_airport_named();
}

bool GnluChangePending() { return fms_fpln_active == kRouteModPending && gnsxls_plan_pending == 0; }

namespace {

// FNV-1a, over the values in the order given.
class Digest {
public:
    void Add(std::string_view text) {
        for (const char c : text) Byte(static_cast<unsigned char>(c));
        Byte(0);
    }
    void Add(double value) { Add(std::bit_cast<uint64_t>(value)); }
    void Add(int32_t value) { Add(static_cast<uint64_t>(static_cast<uint32_t>(value))); }
    void Add(uint64_t value) {
        for (int32_t k = 0; k < 8; ++k) Byte(static_cast<unsigned char>(value >> (8 * k)));
    }
    uint64_t value() const { return hash_; }

private:
    void Byte(unsigned char b) {
        hash_ ^= b;
        hash_ *= 0x100000001b3ULL;
    }
    uint64_t hash_ = 0xcbf29ce484222325ULL;
};

}  // namespace

uint64_t PendingChangeDigest() {
    Digest d;
    const int32_t last = mod_fpln_last < kPlanMaxIndex ? mod_fpln_last : kPlanMaxIndex;
    d.Add(last);
    for (int32_t i = 0; i <= last; ++i) {
        const FlightPlanLeg& leg = ModFlightPlan[i];
        for (const std::string_view text :
             {leg.ident.view(), leg.type.view(), leg.airway.view(), leg.proc.view(), leg.rwy.view(),
              leg.fix_role.view(), leg.freq.view()}) {
            d.Add(text);
        }
        for (const double value : {leg.lat, leg.lon, leg.alt, leg.ias, leg.crs}) {
            d.Add(value);
        }
        for (const int32_t value : {leg.flyover, leg.restr, leg.alt_qual, leg.hold}) d.Add(value);
    }
    for (const SelectionText* text :
         {&TmpDepAptId, &TmpDestAptId, &SidId, &SidTransId, &DepAptRwyId, &StarId, &StarTransId,
          &arr_rwy_ident, &TmpSidId, &TmpSidTransId, &TmpDepAptRwyId, &TmpStarId, &TmpStarTransId,
          &TmpArrRwyId, &ApprTypeId, &ApprTransId, &TmpApprTypeId, &TmpApprTransId}) {
        d.Add(text->view());
    }
    d.Add(gnlu_coroute.view());
    for (const int32_t value : {appr_sel_lst_pos, appr_trans_sel_lst_pos, climb_ias, cruise_ias,
                                descent_ias, cruise_alt, route_cruise_alt}) {
        d.Add(value);
    }
    for (const double value : {climb_mach, cruise_mach, descent_mach}) d.Add(value);
    return d.value();
}

void KeepGnluEntryOverGnsXlsPlan(uint64_t before) {
    if (gnsxls_plan_pending == 1 && fms_fpln_active == kRouteModPending &&
        PendingChangeDigest() != before) {
        gnsxls_plan_pending = 0;
    }
}

void EndGnsXlsPlanReview() {
    if (gnsxls_plan_pending == 1 && fms_fpln_active == kRouteModPending) CloseRouteModification();
    gnsxls_plan_pending = 0;
}

namespace {

bool IsRunwayLeg(const FlightPlanLeg& leg) {
    const std::string_view rwy = leg.rwy.view();
    const std::string_view ident = leg.ident.view();
    return !rwy.empty() && ident.size() == rwy.size() + 2 && ident.starts_with("RW") &&
           ident.substr(2) == rwy;
}

}  // namespace

bool RunwayLegAirportPosition(const FlightPlanLeg& leg, std::string_view airport, double& lat,
                              double& lon) {
    if (!IsRunwayLeg(leg)) return false;
    double airport_lat = 0.0, airport_lon = 0.0;
    if (!ReadAirportPosition(airport, airport_lat, airport_lon) ||
        CalcDistance(leg.lat, leg.lon, airport_lat, airport_lon) > kRunwayOfAirportNm) {
        return false;
    }
    lat = airport_lat;
    lon = airport_lon;
    return true;
}

bool IsLegOfAirport(const FlightPlanLeg& leg, std::string_view airport) {
    // A runway leg names no airport of its own: it is the airport whose runway it is.
    if (!IsRunwayLeg(leg)) return leg.ident.view() == airport;
    double airport_lat = 0.0, airport_lon = 0.0;
    return RunwayLegAirportPosition(leg, airport, airport_lat, airport_lon);
}

const SelectionText& RouteAirport(int32_t which) {
    const SelectionText& pending = which == 1 ? TmpDepAptId : TmpDestAptId;
    if (fms_fpln_active == kRouteModPending && PendingAirport(pending)) return pending;
    return which == 1 ? DepAptId : DestAptId;
}

void ForgetRouteAirportNames(int32_t which) {
    if (which == 1) {
        SidId = SidTransId = DepAptRwyId = kUnsetText;
        gnlu_sid_sel_flag = gnlu_sid_trans_sel_flag = gnlu_dep_rwy_sel_flag = 0;
        fms_dep_rwy_pos = 0;
        return;
    }
    StarId = StarTransId = arr_rwy_ident = ApprTypeId = ApprTransId = kUnsetText;
    gnlu_star_sel_flag = gnlu_star_trans_sel_flag = gnlu_dest_rwy_sel_flag = 0;
    gnlu_appr_sel_flag = gnlu_appr_trans_sel_flag = 0;
    appr_sel_lst_pos = appr_trans_sel_lst_pos = 0;
    fms_dest_rwy_pos = 0;
}

void NameModRouteAirport(int32_t which, std::string_view ident) {
    (which == 1 ? origin_ident : dest_ident) = ident;
    if (fms_fpln_active == kRouteActive) return;  // no change holds the modifiable route
    (which == 1 ? TmpDepAptId : TmpDestAptId) = ident;
    if (fms_fpln_active >= kRouteActive) return;
    // With no route active the plan's airports are the route's own: what was chosen at the
    // airport replaced names nothing of the new one.
    SelectionText& airport = which == 1 ? DepAptId : DestAptId;
    if (!(airport == ident)) ForgetRouteAirportNames(which);
    airport = ident;
}

void ChooseDepartureRunway(std::string_view rwy) {
    DepAptRwyId = rwy;
    if (!(TmpDepAptRwyId == kUnsetText)) TmpDepAptRwyId = rwy;
}

void NameModRouteDeparture(std::string_view sid, std::string_view trans, std::string_view rwy) {
    // A page left open over a change that ended (ERASE, EXEC) names no change: its choice kept
    // here would be the departure runway of the next change's EXEC, whatever that change was.
    if (fms_fpln_active == kRouteActive) return;
    TmpSidId = sid;
    TmpSidTransId = trans;
    TmpDepAptRwyId = rwy;
    if (fms_fpln_active == kRouteActive) return;
    SidId = sid;
    SidTransId = trans;
    DepAptRwyId = rwy;
}

int32_t HoldRouteAirportsInSlots() {
    int32_t loaded = 0;
    if (HoldAirportInSlot(RouteAirport(1).view(), 1)) loaded |= 1;
    if (HoldAirportInSlot(RouteAirport(2).view(), 2)) loaded |= 2;
    return loaded;
}

int32_t AreRouteEndsSet() {
    return !(DepAptRwyId == kUnsetText) && !(DepAptId == kUnsetText) && !(DestAptId == kUnsetText)
               ? 1
               : 0;
}

void ClearFixInfo(int32_t entry) {
    for (int32_t n = 1; n <= 2; ++n) {
        if (entry > 0 && n != entry) continue;
        FixInfoEntry& e = FixInfo(n);
        e.ident.clear();
        e.lat = 0.0;
        e.lon = 0.0;
        for (int32_t k = 0; k < 3; ++k) {
            e.radial[k] = 0.0;
            e.dist[k] = 0.0;
        }
    }
}

void ResetRouteState() {
    ForgetChangeStart();
    mod_climb_ias = mod_climb_mach = mod_cruise_ias = mod_cruise_mach = mod_descent_ias =
        mod_descent_mach = 0.0;
    mod_cruise_alt = 0;
    mod_cruise_alt_kept = 0;
    for (SelectionText* text : {&ActSidId, &ActSidTransId, &ActDepAptRwyId, &ActStarId,
                                &ActStarTransId, &act_arr_rwy_ident}) {
        *text = kUnsetText;
    }
    act_appr_sel_lst_pos = act_appr_trans_sel_lst_pos = 0;
    TmpDepAptId.clear();
    TmpDestAptId.clear();
    gnsxls_plan_pending = 0;
    direct_from_lat = direct_from_lon = 0.0;
    direct_from_id.clear();
    direct_ppos_flag = direct_to_state = kDirectToNone;
}
