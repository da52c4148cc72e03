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

// The route being flown keeps somewhere to fly: not fewer than two places (it would be active
// with nothing to fly between, and the other unit none to show), and, when the leg flown is the
// procedure's own, a place after it for guidance to go on to (else the leg left active would be
// a gap, or none).
bool FlownRouteOutlives(const char* own) {
    if (fms_fpln_active < kRouteActive) return true;
    if (!HasRouteToFlyWithoutTag(FlightPlan, fpln_last, own)) return false;
    if (!StposIsLeg() || !(FlightPlan[stpos].proc == own)) return true;
    for (int32_t i = stpos + 1; i <= fpln_last && i <= kPlanMaxIndex; ++i) {
        const FlightPlanLeg& leg = FlightPlan[i];
        if (!(leg.proc == own) && !(leg.ident == kEndOfRouteIdent) && PositionOf(leg)) return true;
    }
    return false;
}

// The plan the GNS-XLS's FPL page shows.
PlanId GnsXlsViewPlan() {
    return gnsxls_fpl_view == kGnsXlsActivePlanView ? PlanId::Active : PlanId::Mod;
}

bool RemoveProcedureTag(PlanId plan, const char* own, const TagRewrites& rewrites) {
    if (plan == PlanId::Active && !FlownRouteOutlives(own)) return false;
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

bool RemoveSidTagFrom(PlanId plan) {
    static const TagRewrites kRewrites = {
        {"SIDSTAR", "STAR"}, {"SIDSTARAPPR", "STARAPPR"}, {"SIDAPPR", "APPR"}};
    return RemoveProcedureTag(plan, kSidTag, kRewrites);
}

bool RemoveSidTag() { return RemoveSidTagFrom(GnsXlsViewPlan()); }

bool RemoveStarTag() {
    static const TagRewrites kRewrites = {
        {"SIDSTAR", "SID"}, {"SIDSTARAPPR", "SIDAPPR"}, {"STARAPPR", "APPR"}};
    return RemoveProcedureTag(GnsXlsViewPlan(), kStarTag, kRewrites);
}

bool RemoveApprTag() {
    static const TagRewrites kRewrites = {
        {"SIDAPPR", "SID"}, {"STARAPPR", "STAR"}, {"SIDSTARAPPR", "SIDSTAR"}};
    return RemoveProcedureTag(GnsXlsViewPlan(), kApprTag, kRewrites);
}
