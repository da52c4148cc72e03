// A procedure taken out of the route by its tags: the legs it shares with another procedure keep
// the other's part of the tag, the legs that were its own leave.
#include <optional>

#include "fms/plan_edits.h"
#include "fms/procedure_insertion.h"
#include "fms/route_editing.h"
#include "fms/route_state.h"
#include "frame/gnsxls_state.h"

namespace {

struct TagRewrite {
    const char* from;
    const char* to;
};
using TagRewrites = TagRewrite[3];

bool RemoveProcedureTag(const char* own, const TagRewrites& rewrites) {
    const PlanId plan = gnsxls_fpl_view == kGnsXlsActivePlanView ? PlanId::Active : PlanId::Mod;
    // The route being flown stays a route: a procedure that is all of it but one place does not
    // leave it (it would be active with nothing to fly between, and the other unit none to show).
    if (plan == PlanId::Active && fms_fpln_active >= kRouteActive &&
        !HasRouteToFlyWithoutTag(FlightPlan, fpln_last, own)) {
        return false;
    }
    std::optional<KeepFlownFix> keep;
    if (plan == PlanId::Active) keep.emplace();
    FlightPlanBuffer& legs = PlanLegs(plan);
    const int32_t last = PlanLast(plan);
    if (last < 1) return true;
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
    return true;
}

}  // namespace

bool RemoveSidTag() {
    static const TagRewrites kRewrites = {
        {"SIDSTAR", "STAR"}, {"SIDSTARAPPR", "STARAPPR"}, {"SIDAPPR", "APPR"}};
    return RemoveProcedureTag(kSidTag, kRewrites);
}

bool RemoveStarTag() {
    static const TagRewrites kRewrites = {
        {"SIDSTAR", "SID"}, {"SIDSTARAPPR", "SIDAPPR"}, {"STARAPPR", "APPR"}};
    return RemoveProcedureTag(kStarTag, kRewrites);
}

bool RemoveApprTag() {
    static const TagRewrites kRewrites = {
        {"SIDAPPR", "SID"}, {"STARAPPR", "STAR"}, {"SIDSTARAPPR", "SIDSTAR"}};
    return RemoveProcedureTag(kApprTag, kRewrites);
}
