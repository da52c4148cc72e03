// A procedure taken out of the route by its tags: the legs it shares with another procedure keep
// the other's part of the tag, the legs that were its own leave.
#include <optional>

#include "fms/plan_edits.h"
#include "fms/procedure_insertion.h"
#include "fms/route_editing.h"
#include "frame/gnsxls_state.h"

namespace {

struct TagRewrite {
    const char* from;
    const char* to;
};
using TagRewrites = TagRewrite[3];

void RemoveProcedureTag(const char* own, const TagRewrites& rewrites) {
    const PlanId plan = gnsxls_fpl_view == kGnsXlsActivePlanView ? PlanId::Active : PlanId::Mod;
    std::optional<KeepFlownFix> keep;
    if (plan == PlanId::Active) keep.emplace();
    FlightPlanBuffer& legs = PlanLegs(plan);
    const int32_t last = PlanLast(plan);
    if (last < 1) return;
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
