#include "fms/airway_insertion.h"

#include "fms/plan_edits.h"
#include "frame/gnlu_state.h"
#include "navdb/airways.h"
#include "navdb/flight_plan.h"
#include "navdb/waypoint_lookup.h"

int32_t AirwayInsertionLeg(bool mod, int32_t entry, int32_t exit, int32_t at, int32_t last,
                           std::string_view at_ident) {
    const int32_t count = wpt_candidate_count;
    // The list is shared with the ident lookup and the airport loader: insert only the airway
    // that was loaded into it, and only between fixes it holds.
    if (!AirwayCandidatesHoldLastLoad()) return -1;
    if (exit < 1 || exit > count || entry < 0 || entry > count) return -1;
    if (mod && entry != exit && at_ident == std::string_view(kEndOfRouteIdent)) --at;
    // The fixes go after leg `at`, which must be a leg of the plan.
    if (at < 0 || at > last || at >= kPlanMaxIndex) return -1;
    return at;
}

bool InsertAirwayLegs() { return InsertAirwayLegs(mod_stpos); }

bool InsertAirwayLegs(int32_t& cursor) {
    const PlanId plan = edit_mod_plan == 0 ? PlanId::Active : PlanId::Mod;
    const bool mod = plan == PlanId::Mod;
    const int32_t e = airway_entry_index;
    const int32_t x = airway_exit_index;
    const int32_t at =
        AirwayInsertionLeg(mod, e, x, cursor, PlanLast(plan), PlanRowIdent(plan, cursor));
    if (at < 0) return false;
    cursor = at;

    int32_t step = 1;
    int32_t first = e + 1;
    double course = kCourseUnset;
    if (e > x) {
        step = -1;
        first = e - 1;
        if (mod) course = kNoValue;
    } else if (e == x) {
        if (!mod) return true;
        first = x;
        course = kNoValue;
    }
    const int32_t capacity = mod ? mod_fpln_capacity : fpln_capacity;
    FlightPlanBuffer& legs = PlanLegs(plan);
    int32_t ins = cursor + 1;
    for (int32_t k = first;; k += step) {
        // Legs after the insertion point move up one place, each with its hold and the
        // bottom-of-descent mark; the new leg carries no hold of its own.
        if (!OpenPlanSlot(plan, ins, capacity)) break;
        MarkPlanEnd(plan);
        const NavDbRecord& fix = WptCandidates(k);
        FlightPlanLeg& leg = legs[ins];
        MakePlaceholderLeg(leg, fix.ident.c_str());
        leg.lat = fix.lat;
        leg.lon = fix.lon;
        leg.type = fix.kind.view();
        leg.airway = fix.airway.view();
        leg.crs = course;
        ++ins;
        cursor = ins;
        if (k == x) break;
    }
    return true;
}
