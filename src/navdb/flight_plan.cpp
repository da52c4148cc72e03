/*
 * Holds the storage for three flight plans and the route globals, and the basic operations that
 * read, blank and list their legs. Legs are reached by index through a checked accessor, which
 * diverts an index out of range to a scratch leg and counts it. The last-index globals bound the
 * walks along a plan, while stpos either names the TO leg or carries a sentinel, so the
 * active-point functions test it before touching a leg. The ROUTE page rows are derived from
 * ModFlightPlan and have to be rebuilt after its legs change.
 */
#include "navdb/flight_plan.h"

#include <cmath>

// Shared by FlightPlanBuffer::Fault and RouteRow, so a nonzero count can come from a bad leg index
// or a bad row index.
int32_t plan_index_faults = 0;

FlightPlanBuffer FlightPlan;
FlightPlanBuffer ModFlightPlan;
FlightPlanBuffer PreviewFlightPlan;
// With -1 for an empty plan, a loop from 0 to the last index runs no times and last + 1 is slot 0.
int32_t fpln_last = -1;
int32_t mod_fpln_last = -1;
int32_t preview_fpln_last = -1;
const int32_t fpln_capacity = 200;
const int32_t mod_fpln_capacity = 200;

int32_t stpos = kNoActiveLeg;
int32_t mod_stpos = 0;
int32_t bod_pos = 0;
int32_t mod_bod_pos = 0;
int32_t mod_saved_stpos = 0;

DirectToFixRecord DirectToFix;
DirectToFixRecord DirectStartFix;
int32_t fms_fpln_active = kRouteNone;
ActiveWaypoint ActWpt[3];
RouteViaToRow RouteViaToRows[kRouteRowCount];
int32_t route_row_count = 0;

SelectionText SidId = kUnsetText, SidTransId = kUnsetText, DepAptRwyId = kUnsetText,
              DepAptId = kUnsetText, StarId = kUnsetText, StarTransId = kUnsetText,
              arr_rwy_ident = kUnsetText, DestAptId = kUnsetText, ApprTypeId = kUnsetText,
              ApprTransId = kUnsetText;
// These pending texts are the group ClearModFlightPlan unsets; the group above survives it and is
// unset by ResetFlightPlans.
SelectionText TmpSidId = kUnsetText, TmpSidTransId = kUnsetText, TmpStarId = kUnsetText,
              TmpStarTransId = kUnsetText, TmpArrRwyId = kUnsetText, TmpApprTypeId = kUnsetText,
              TmpApprTransId = kUnsetText, TmpDepAptRwyId = kUnsetText, origin_ident = kUnsetText,
              dest_ident = kUnsetText;

FlightPlanLeg& FlightPlanBuffer::Fault() {
    // A fresh cleared leg on every faulty access, so that a stray write never reaches a reader.
    static FlightPlanLeg scratch;
    ++plan_index_faults;
    // The whole-record assignment comes first because ClearLeg keeps mach, which would otherwise
    // carry over from an earlier stray write.
    scratch = FlightPlanLeg{};
    ClearLeg(scratch, "");
    return scratch;
}

void CopyLegFields(FlightPlanLeg& to, const FlightPlanLeg& from) {
    if (&to == &from) return;
    // Saving mach around a whole-record assignment means a field added to FlightPlanLeg is copied
    // without a change here.
    const double mach = to.mach;
    to = from;
    to.mach = mach;
}

void ClearLeg(FlightPlanLeg& leg, const char* ident) {
    leg.ident = ident;
    leg.lat = 0.0;
    leg.lon = 0.0;
    leg.type.clear();
    leg.airway.clear();
    leg.proc.clear();
    leg.rwy.clear();
    leg.fix_role.clear();
    leg.time.clear();
    // A cleared leg differs from a default-constructed one, whose alt, ias and crs are 0.0 and so
    // read as real values.
    leg.alt = kNoValue;
    leg.ias = kNoValue;
    leg.crs = kNoValue;
    leg.flyover = 0;
    leg.restr = 0;
    leg.alt_qual = 0;
    leg.hold = 0;
    leg.freq.clear();
}

void MakePlaceholderLeg(FlightPlanLeg& leg, const char* ident) {
    ClearLeg(leg, ident);
    leg.crs = kCourseUnset;
}

// The lower bound rejects -1 and the origin, so leg stpos - 1 exists whenever this holds. The
// sentinels 211 and 999 fail the last test even if fpln_last were too large.
bool StposIsLeg() { return stpos >= 1 && stpos <= fpln_last && stpos <= kPlanMaxIndex; }

// For example, latitude 47.123456 is stored as 47.12346; the two differ by 0.000004, inside the
// 0.000005 limit, so they match.
bool SamePlace(double lat_a, double lon_a, double lat_b, double lon_b) {
    // Route files keep five decimals: a place read back from one lies within half a unit of
    // the fifth decimal of the place written (the last term: the doubles' own rounding).
    constexpr double kFilePrecision = 0.5e-5 + 1e-12;
    return std::fabs(lat_a - lat_b) <= kFilePrecision && std::fabs(lon_a - lon_b) <= kFilePrecision;
}

bool IsPlaceholderLeg(const FlightPlanLeg& leg) {
    return leg.ident == kDiscoIdent || leg.ident == kThenIdent;
}

std::optional<LegPosition> PositionOf(const FlightPlanLeg& leg) {
    if (IsPlaceholderLeg(leg)) return std::nullopt;
    return LegPosition{leg.lat, leg.lon};
}

// With a fix at leg 4, DISCO at 5 and a fix at 6, leg 6 gives 4. Passing last + 1 finds the last
// leg with a position.
int32_t LegFlownFrom(const FlightPlanBuffer& plan, int32_t i) {
    // Starting at most at leg 200 keeps an oversized index from raising the fault count.
    if (i > kPlanLegCount) i = kPlanLegCount;
    for (int32_t j = i - 1; j >= 0; --j) {
        if (!IsPlaceholderLeg(plan[j])) return j;
    }
    return -1;
}

// Both ends are clamped to the buffer, and an empty range, such as last = -1, gives -1.
int32_t NextPositionedLeg(const FlightPlanBuffer& plan, int32_t i, int32_t last) {
    if (i < 0) i = 0;
    if (last > kPlanMaxIndex) last = kPlanMaxIndex;
    for (int32_t j = i; j <= last; ++j) {
        // The empty destination row of a route entered with none named holds no fix either.
        if (!IsPlaceholderLeg(plan[j]) && !plan[j].ident.empty()) return j;
    }
    return -1;
}

// The airway is left alone because a THEN leg keeps the typed airway there.
void RestorePlaceholderLeg(FlightPlanLeg& leg) {
    if (!IsPlaceholderLeg(leg)) return;
    leg.lat = 0.0;
    leg.lon = 0.0;
    leg.freq.clear();
    if (leg.ident == kThenIdent) {
        leg.type = kThenLegType;
    } else {
        leg.type.clear();
    }
}

bool ActiveToPoint(RoutePoint& to) {
    if (stpos == kDirectToFixLeg) {
        to.ident = DirectToFix.ident;
        to.lat = DirectToFix.lat;
        to.lon = DirectToFix.lon;
        // There is no FlightPlan leg behind this point, so callers must check for -1 before using
        // it as an index.
        to.leg = -1;
        return true;
    }
    if (!StposIsLeg()) return false;
    const FlightPlanLeg& leg = FlightPlan[stpos];
    to.ident = leg.ident;
    to.lat = leg.lat;
    to.lon = leg.lon;
    to.leg = stpos;
    return true;
}

bool ActiveFromPoint(RoutePoint& from) {
    if (!StposIsLeg()) return false;
    const FlightPlanLeg& leg = FlightPlan[stpos - 1];
    from.ident = leg.ident;
    from.lat = leg.lat;
    from.lon = leg.lon;
    from.leg = stpos - 1;
    return true;
}

int32_t ActiveLoopStart() { return StposIsLeg() ? stpos : -1; }

FlightPlanBuffer& PlanLegs(PlanId plan) {
    switch (plan) {
        case PlanId::Active:
            return FlightPlan;
        case PlanId::Mod:
            return ModFlightPlan;
        case PlanId::Preview:
            break;
    }
    return PreviewFlightPlan;
}

int32_t& PlanLast(PlanId plan) {
    switch (plan) {
        case PlanId::Active:
            return fpln_last;
        case PlanId::Mod:
            return mod_fpln_last;
        case PlanId::Preview:
            break;
    }
    return preview_fpln_last;
}

bool PlanEndsAtFix(const FlightPlanBuffer& legs, int32_t last) {
    // Leg 0 is the origin, so a plan holding nothing else does not end at a fix.
    if (last < 1 || last > kPlanMaxIndex) return false;
    const FlightPlanLeg& end = legs[last];
    // A leg of no known kind is taken for the destination slot, as it always was: only a leg that
    // names itself a fix (a navaid, an intersection, a waypoint) is kept as one.
    return !end.ident.empty() && !end.type.empty() && !(end.type == "APT") &&
           !(end.ident == kDiscoIdent) && !(end.ident == kEndOfRouteIdent);
}

// With last at 4 the marker goes into leg 5; an empty plan gets it in leg 0. The last index is not
// advanced, so the marker never counts as a leg.
void MarkPlanEnd(PlanId plan) {
    const int32_t end = PlanLast(plan) + 1;
    if (end < 0 || end > kPlanMaxIndex) return;
    FlightPlanLeg& leg = PlanLegs(plan)[end];
    if (!(leg.ident == kEndOfRouteIdent)) leg.ident = kEndOfRouteIdent;
}

const char* PlanRowIdent(PlanId plan, int32_t row) {
    const int32_t last = PlanLast(plan);
    if (row >= 0 && row <= last) return PlanLegs(plan)[row].ident.c_str();
    if (row == last + 1) return kEndOfRouteIdent;
    return "";
}

// An out-of-range row gives a shared scratch row, blanked on each such call, so nothing written
// there can be read back later.
RouteViaToRow& RouteRow(int32_t r) {
    static RouteViaToRow scratch;
    if (r >= 0 && r < kRouteRowCount) return RouteViaToRows[r];
    ++plan_index_faults;
    scratch = RouteViaToRow{};
    return scratch;
}

// Folds the legs between origin and last leg into rows numbered from 1. With last = 5 and airways
// none, J1, J1, V2 on legs 1 to 4, the rows are DIRECT to leg 1, J1 to leg 3 and V2 to leg 4.
void BuildRouteViaToList() {
    const int32_t old_count = route_row_count;
    route_row_count = 0;
    LegAirway previous_via;
    const int32_t end = mod_fpln_last < kPlanMaxIndex ? mod_fpln_last : kPlanMaxIndex;
    for (int32_t i = 1; i < end; ++i) {
        const FlightPlanLeg& leg = ModFlightPlan[i];
        // Tested before the comparison with the previous airway, so consecutive direct legs each
        // get their own row.
        if (leg.airway.empty()) {
            RouteViaToRow& row = RouteRow(++route_row_count);
            row.to = leg.ident;
            row.via = kDirectIdent;
            row.proc.clear();
            row.leg = i;
            // Breaks the run: the same airway on both sides of a direct leg gives two separate
            // rows.
            previous_via = kDirectIdent;
        } else if (leg.airway == previous_via && !(leg.ident == kThenIdent) &&
                   route_row_count > 0) {
            // Extending a row moves only its TO end; proc stays that of the leg that opened it.
            RouteRow(route_row_count).to = leg.ident;
            RouteRow(route_row_count).leg = i;
        } else {
            RouteViaToRow& row = RouteRow(++route_row_count);
            row.via = leg.airway;
            row.proc = leg.proc;
            row.to = leg.ident;
            row.leg = i;
            previous_via = leg.airway;
        }
    }
    // When the list shrinks from 6 rows to 4, rows 5 and 6 are blanked so the old tail does not
    // show.
    for (int32_t r = route_row_count + 1; r <= old_count && r < kRouteRowCount; ++r) {
        RouteViaToRows[r].to.clear();
        RouteViaToRows[r].via.clear();
        RouteViaToRows[r].leg = 0;
    }
}

void EmptyRouteRows() {
    // Depends on route_row_count still describing the last listing, and leaves it unchanged.
    const int32_t end = route_row_count < kRouteRowCount - 1 ? route_row_count : kRouteRowCount - 1;
    for (int32_t r = 0; r <= end; ++r) {
        RouteViaToRows[r].to.clear();
        RouteViaToRows[r].via.clear();
    }
}

void ClearModFlightPlan() {
    // Read before mod_fpln_last is reset below, since it decides how many legs get cleared.
    const int32_t last = mod_fpln_last < kPlanMaxIndex ? mod_fpln_last : kPlanMaxIndex;
    for (int32_t i = 0; i <= last; ++i) ClearLeg(ModFlightPlan[i], "");
    EmptyRouteRows();
    for (SelectionText* text :
         {&TmpSidId, &TmpSidTransId, &TmpStarId, &TmpStarTransId, &TmpApprTransId, &TmpArrRwyId,
          &TmpDepAptRwyId, &dest_ident, &origin_ident, &TmpApprTypeId}) {
        *text = kUnsetText;
    }
    mod_fpln_last = -1;
    mod_stpos = 0;
}

// Unlike ClearModFlightPlan, this covers every slot whatever the last indices say, and
// default-constructs the legs, so mach is zeroed too.
void ResetFlightPlans() {
    for (int32_t i = 0; i < kPlanLegCount; ++i) {
        FlightPlan[i] = FlightPlanLeg{};
        ModFlightPlan[i] = FlightPlanLeg{};
        PreviewFlightPlan[i] = FlightPlanLeg{};
    }
    fpln_last = mod_fpln_last = preview_fpln_last = -1;
    stpos = kNoActiveLeg;
    mod_stpos = bod_pos = mod_bod_pos = mod_saved_stpos = 0;
    DirectToFix = DirectToFixRecord{};
    DirectStartFix = DirectToFixRecord{};
    fms_fpln_active = kRouteNone;
    for (ActiveWaypoint& w : ActWpt) w = ActiveWaypoint{};
    for (RouteViaToRow& row : RouteViaToRows) row = RouteViaToRow{};
    route_row_count = 0;
    for (SelectionText* text :
         {&SidId,         &SidTransId,     &DepAptRwyId,    &DepAptId,       &StarId,
          &StarTransId,   &arr_rwy_ident,  &DestAptId,      &ApprTypeId,     &ApprTransId,
          &TmpSidId,      &TmpSidTransId,  &TmpStarId,      &TmpStarTransId, &TmpArrRwyId,
          &TmpApprTypeId, &TmpApprTransId, &TmpDepAptRwyId, &origin_ident,   &dest_ident}) {
        *text = kUnsetText;
    }
    plan_index_faults = 0;
}
