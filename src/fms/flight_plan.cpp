/*
 * Keeps the active, modification and preview plans as fixed leg arrays, each with a last index,
 * and does the shifting, copying and clearing of legs on them. Inserting and removing go through
 * MovePlanLeg, which carries the hold, the bod position and, when asked, stpos along with the leg.
 * An edit starts from CopyFlightPlanToMod, and BuildRouteViaToList then condenses the modification
 * plan into via/to rows for display. Indexes outside the arrays are counted in plan_index_faults
 * and answered with a scratch object. The route rows are shared: clearing either the active or the
 * modification plan empties them.
 */
#include "fms/flight_plan.h"

#include "fms/holds.h"
#include "fms/vertical_profile.h"
#include "fms/waypoint_sequencing.h"
#include "systems/cabin_announcements.h"

int32_t plan_index_faults = 0;

FlightPlanBuffer FlightPlan;
FlightPlanBuffer ModFlightPlan;
FlightPlanBuffer PreviewFlightPlan;
int32_t fpln_last = -1;
int32_t mod_fpln_last = -1;
int32_t preview_fpln_last = -1;
const int32_t fpln_capacity = 200;
const int32_t mod_fpln_capacity = 200;

// Besides leg indexes this takes the values kNoActiveLeg and kDirectToFixLeg, so StposIsLeg must
// hold before it is used as an index into FlightPlan.
int32_t stpos = kNoActiveLeg;
int32_t mod_stpos = 0;
int32_t bod_pos = 0;
int32_t mod_bod_pos = 0;
int32_t mod_saved_stpos = 0;

DirectToFixRecord DirectToFix;
int32_t fms_fpln_active = 0;
ActiveWaypoint ActWpt[3];
RouteViaToRow RouteViaToRows[kRouteRowCount];
int32_t route_row_count = 0;

SelectionText SidId = kUnsetText, SidTransId = kUnsetText, DepAptRwyId = kUnsetText,
              DepAptId = kUnsetText, StarId = kUnsetText, StarTransId = kUnsetText,
              arr_rwy_ident = kUnsetText, DestAptId = kUnsetText, ApprTypeId = kUnsetText,
              ApprTransId = kUnsetText;
SelectionText TmpSidId = kUnsetText, TmpSidTransId = kUnsetText, TmpStarId = kUnsetText,
              TmpStarTransId = kUnsetText, TmpArrRwyId = kUnsetText, TmpApprTypeId = kUnsetText,
              TmpApprTransId = kUnsetText, TmpDepAptRwyId = kUnsetText, origin_ident = kUnsetText,
              dest_ident = kUnsetText;

FlightPlanLeg& FlightPlanBuffer::Fault() {
    // A fresh cleared leg on every faulty access, so that a stray write never reaches a reader.
    static FlightPlanLeg scratch;
    // The scratch leg is a single static, so a reference kept from an earlier fault names the same
    // object and is wiped by the next one.
    ++plan_index_faults;
    scratch = FlightPlanLeg{};
    ClearLeg(scratch, "");
    return scratch;
}

// Copies everything but mach, which stays with the slot and not with the leg: after leg 5 is
// copied to slot 6, slot 6 still has its own mach. The value is saved and put back around the
// whole-leg assignment, so a field added to the leg is copied without a change here.
void CopyLegFields(FlightPlanLeg& to, const FlightPlanLeg& from) {
    if (&to == &from) return;
    const double mach = to.mach;
    to = from;
    to.mach = mach;
}

// Leaves mach alone, as CopyLegFields does. A caller that needs every field at its default must
// assign a new FlightPlanLeg, as ResetFlightPlans does.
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
    leg.alt = kNoValue;
    leg.ias = kNoValue;
    leg.crs = kNoValue;
    leg.flyover = 0;
    leg.restr = 0;
    leg.alt_qual = 0;
    leg.hold = 0;
    leg.freq.clear();
}

// Differs from a cleared leg in the course alone, which says kCourseUnset here and kNoValue after
// ClearLeg.
void MakePlaceholderLeg(FlightPlanLeg& leg, const char* ident) {
    ClearLeg(leg, ident);
    leg.crs = kCourseUnset;
}

// Leg 0 is the origin and is never flown to, so the range starts at 1. That also guarantees that
// stpos - 1 is a usable index for ActiveFromPoint.
bool StposIsLeg() { return stpos >= 1 && stpos <= fpln_last && stpos <= kPlanMaxIndex; }

// On false, `to` keeps what the caller had in it. A direct-to fix is answered from its own record
// and has leg -1, so a caller must check `leg` before indexing the plan with it.
bool ActiveToPoint(RoutePoint& to) {
    if (stpos == kDirectToFixLeg) {
        to.ident = DirectToFix.ident;
        to.lat = DirectToFix.lat;
        to.lon = DirectToFix.lon;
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

// Unlike ActiveToPoint this has no branch for the direct-to fix: a from point exists only when
// stpos names a leg, and it is the leg just before.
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

namespace {

// Null for the preview plan, which has no bod position; callers test the pointer before using it.
int32_t* PlanBodPos(PlanId plan) {
    switch (plan) {
        case PlanId::Active:
            return &bod_pos;
        case PlanId::Mod:
            return &mod_bod_pos;
        case PlanId::Preview:
            break;
    }
    return nullptr;
}

}  // namespace

// The source slot keeps its old contents, hold number included, so the caller has to overwrite it
// or clear its hold; otherwise two legs would name one hold. Equal or out-of-range indexes are
// ignored without counting a fault.
void MovePlanLeg(PlanId plan, int32_t to, int32_t from, bool move_stpos) {
    if (!FlightPlanBuffer::IsIndex(to) || !FlightPlanBuffer::IsIndex(from) || to == from) return;
    FlightPlanBuffer& legs = PlanLegs(plan);
    // The origin slot carries no hold (0 is "no leg" in a hold's leg numbers): a hold whose leg
    // moves there ends with the leg's old place.
    if (to == 0 && legs[from].hold > 0) DropHoldOfRemovedLeg(plan, from);
    CopyLegFields(legs[to], legs[from]);
    if (legs[from].hold > 0) FollowHoldLeg(plan, legs[from].hold, to, from);
    // The position follows only when it stood exactly on the moved leg. A run of moves therefore
    // has to go in the order that moves it once, as the loops in OpenPlanSlot and RemovePlanLeg
    // do.
    if (int32_t* bod = PlanBodPos(plan); bod && *bod == from) *bod = to;
    if (move_stpos && plan == PlanId::Active && stpos == from) stpos = to;
}

// On success slot n still shows its former leg apart from the hold, and the caller fills it. n may
// be last + 1, which appends without moving anything.
bool OpenPlanSlot(PlanId plan, int32_t n, int32_t capacity_last, bool move_stpos) {
    int32_t& last = PlanLast(plan);
    // With capacity_last 200, a plan whose last index is 199 is already refused, so inserting
    // never brings the last index above 199.
    if (last + 1 >= capacity_last || last + 1 > kPlanMaxIndex) return false;
    if (n < 0 || n > last + 1) return false;
    // From the top down, so that no leg is overwritten before it is copied. With last 5 and n 3
    // the moves are 5 to 6, 4 to 5, 3 to 4. Upwards, leg 3 would be smeared over all the slots
    // behind it.
    for (int32_t i = last; i >= n; --i) MovePlanLeg(plan, i + 1, i, move_stpos);
    ++last;
    // The slot's old leg now lives at n + 1; the copy left behind names no hold.
    PlanLegs(plan)[n].hold = 0;
    return true;
}

void RemovePlanLeg(PlanId plan, int32_t n, bool move_stpos) {
    int32_t& last = PlanLast(plan);
    if (n < 0 || n > last || n > kPlanMaxIndex) return;
    FlightPlanBuffer& legs = PlanLegs(plan);
    // Must come before the shift, while the leg and its hold number are still in slot n.
    if (legs[n].hold > 0) DropHoldOfRemovedLeg(plan, n);
    // Upwards this time: removing leg 2 of a plan ending at 5 moves 3 to 2, 4 to 3 and 5 to 4.
    // Removing the last leg moves nothing.
    for (int32_t i = n; i < last; ++i) MovePlanLeg(plan, i, i + 1, move_stpos);
    // After the shift this slot is a leftover copy of the leg below it and must not name that
    // leg's hold.
    legs[last].hold = 0;
    --last;
    KeepBodInPlan(plan);
}

// Clamps to 0..last, and to 0 for an empty plan: with last 4 a position of 7 becomes 4, with last
// -1 it becomes 0.
void KeepBodInPlan(PlanId plan) {
    int32_t* bod = PlanBodPos(plan);
    if (!bod) return;
    const int32_t last = PlanLast(plan) > 0 ? PlanLast(plan) : 0;
    if (*bod > last) *bod = last;
    if (*bod < 0) *bod = 0;
}

// Writes the marker into the slot behind the last leg without counting it as a leg. A plan filled
// to kPlanMaxIndex has no such slot and stays unmarked.
void MarkPlanEnd(PlanId plan) {
    const int32_t end = PlanLast(plan) + 1;
    if (end < 0 || end > kPlanMaxIndex) return;
    FlightPlanLeg& leg = PlanLegs(plan)[end];
    if (!(leg.ident == kEndOfRouteIdent)) leg.ident = kEndOfRouteIdent;
}

// The end marker comes from the row number, so it shows even if MarkPlanEnd has not run. For a leg
// the pointer leads into the plan itself and must not be kept across an edit.
const char* PlanRowIdent(PlanId plan, int32_t row) {
    const int32_t last = PlanLast(plan);
    if (row >= 0 && row <= last) return PlanLegs(plan)[row].ident.c_str();
    if (row == last + 1) return kEndOfRouteIdent;
    return "";
}

RouteViaToRow& RouteRow(int32_t r) {
    static RouteViaToRow scratch;
    if (r >= 0 && r < kRouteRowCount) return RouteViaToRows[r];
    ++plan_index_faults;
    scratch = RouteViaToRow{};
    return scratch;
}

void CopyFlightPlanToMod() {
    const int32_t last = fpln_last < kPlanMaxIndex ? fpln_last : kPlanMaxIndex;
    for (int32_t i = 0; i <= last; ++i) {
        CopyLegFields(ModFlightPlan[i], FlightPlan[i]);
        // Times of passage belong to the route being flown, so the copy starts without them.
        ModFlightPlan[i].time.clear();
    }
    mod_fpln_last = last;
    // With no active leg the copy starts at leg 1, the first that can be flown to.
    mod_stpos = stpos == kNoActiveLeg ? 1 : stpos;
    mod_bod_pos = bod_pos;
    // The copy is the active plan's leg for leg: no leg number waits for activation.
    ClearHoldModLegs();
}

// Origin and destination get no row. Neighbouring legs on one airway share a row whose `to` moves
// on to the latest leg: legs direct AAA, J5 BBB, J5 CCC, direct DDD give the rows direct AAA, J5
// CCC, direct DDD. Rows count from 1.
void BuildRouteViaToList() {
    const int32_t old_count = route_row_count;
    route_row_count = 0;
    LegAirway previous_via;
    const int32_t end = mod_fpln_last < kPlanMaxIndex ? mod_fpln_last : kPlanMaxIndex;
    for (int32_t i = 1; i < end; ++i) {
        const FlightPlanLeg& leg = ModFlightPlan[i];
        if (leg.airway.empty()) {
            RouteViaToRow& row = RouteRow(++route_row_count);
            row.to = leg.ident;
            row.via = kDirectIdent;
            row.proc.clear();
            previous_via = kDirectIdent;
        } else if (leg.airway == previous_via && !(leg.ident == kThenIdent) &&
                   route_row_count > 0) {
            RouteRow(route_row_count).to = leg.ident;
        } else {
            // A new airway opens a row, and so does a kThenIdent leg even when its airway equals
            // the one before.
            RouteViaToRow& row = RouteRow(++route_row_count);
            row.via = leg.airway;
            row.proc = leg.proc;
            row.to = leg.ident;
            previous_via = leg.airway;
        }
    }
    // A shorter list than last time would leave the old rows showing below the new ones.
    for (int32_t r = route_row_count + 1; r <= old_count && r < kRouteRowCount; ++r) {
        RouteViaToRows[r].to.clear();
        RouteViaToRows[r].via.clear();
    }
}

namespace {

void EmptyRouteRows() {
    // The row count can run past the array, because BuildRouteViaToList counts on while RouteRow
    // hands out scratch rows; hence the clamp.
    const int32_t end = route_row_count < kRouteRowCount - 1 ? route_row_count : kRouteRowCount - 1;
    for (int32_t r = 0; r <= end; ++r) {
        RouteViaToRows[r].to.clear();
        RouteViaToRows[r].via.clear();
    }
}

}  // namespace

void ClearModFlightPlan() {
    const int32_t last = mod_fpln_last < kPlanMaxIndex ? mod_fpln_last : kPlanMaxIndex;
    // The loop needs the old last index, so mod_fpln_last is set to -1 only after it.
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

void ClearFlightPlan() {
    // The holds belong to the route: none outlives it.
    ClearHoldList();
    const int32_t last = fpln_last < kPlanMaxIndex ? fpln_last : kPlanMaxIndex;
    // Slot 0 gets the end marker, which is where MarkPlanEnd would put it for an empty plan.
    for (int32_t i = 0; i <= last; ++i) ClearLeg(FlightPlan[i], i == 0 ? kEndOfRouteIdent : "");
    EmptyRouteRows();
    fpln_last = -1;
    stpos = kNoActiveLeg;
    for (SelectionText* text : {&SidId, &SidTransId, &DepAptRwyId, &DepAptId, &arr_rwy_ident,
                                &StarId, &StarTransId, &DestAptId, &ApprTypeId, &ApprTransId}) {
        *text = kUnsetText;
    }
    takeoff_time.clear();
    land_time.clear();
    trk_angle_side = 0;
    xtk_side = 0;
    cruise_alt = 0;
    tod = 0;
    toc = 0;
    init_toc = 0;
    init_tod = 0;
    annuncement_mode = 0;
    ActWpt[0].FrId.clear();
    ActWpt[0].ToId.clear();
    ActWpt[0].fr_lat = 0.0;
    ActWpt[0].fr_lon = 0.0;
    ActWpt[0].to_lat = 0.0;
    ActWpt[0].to_lon = 0.0;
}

// Goes over all slots and not just up to the last index, since legs behind the end may hold
// leftovers of longer plans.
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
    fms_fpln_active = 0;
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
