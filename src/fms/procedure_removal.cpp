// A procedure taken out of the route by its tags: the legs it shares with another procedure keep
// the other's part of the tag, the legs that were its own leave.
#include "fms/plan_edits.h"
#include "fms/procedure_insertion.h"
#include "fms/route_state.h"
#include "frame/gnsxls_state.h"
#include "navdb/flight_plan.h"

namespace {

struct TagRewrite {
    const char* from;
    const char* to;
};
using TagRewrites = TagRewrite[3];

void RemoveProcedureTag(const char* own, const TagRewrites& rewrites) {
    const PlanId plan = gnsxls_fpl_view == kGnsXlsActivePlanView ? PlanId::Active : PlanId::Mod;
    FlightPlanBuffer& legs = PlanLegs(plan);
    const int32_t last = PlanLast(plan);
    if (last < 1) return;
    // The leg being flown may be one of the procedure's own: the leg after it takes its place.
    const ActiveWaypoint flown = ActWpt[0];
    for (int32_t i = last < kPlanMaxIndex ? last : kPlanMaxIndex; i >= 0; --i) {
        // The bottom of descent moves to the end, where the vertical profile finds the
        // constrained leg again.
        if (plan == PlanId::Active && bod_pos == i) bod_pos = fpln_last;
        FlightPlanLeg& leg = legs[i];
        for (const TagRewrite& rewrite : rewrites) {
            if (leg.proc == rewrite.from) {
                leg.proc = rewrite.to;
                break;
            }
        }
        if (leg.proc == own) RemovePlanLeg(plan, i, true);
    }
    if (plan == PlanId::Active) FlyActiveLegAfterProcedureEdit(flown);
}

}  // namespace

void RemoveSidTag() {
    static const TagRewrites kRewrites = {
        {"SIDSTAR", "STAR"}, {"SIDSTARAPPR", "STARAPPR"}, {"SIDAPPR", "APPR"}};
    RemoveProcedureTag(kSidTag, kRewrites);
}

void RemoveStarTag() {
    static const TagRewrites kRewrites = {
        {"SIDSTAR", "SID"}, {"SIDSTARAPPR", "SIDAPPR"}, {"STARAPPR", "APPR"}};
    RemoveProcedureTag(kStarTag, kRewrites);
}

void RemoveApprTag() {
    static const TagRewrites kRewrites = {
        {"SIDAPPR", "SID"}, {"STARAPPR", "STAR"}, {"SIDSTARAPPR", "SIDSTAR"}};
    RemoveProcedureTag(kApprTag, kRewrites);
}
