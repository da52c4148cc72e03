#include "fms/plan_edits.h"

#include "fms/autopilot_modes.h"
#include "fms/holds.h"
#include "fms/route_files.h"
#include "fms/vertical_profile.h"
#include "fms/waypoint_sequencing.h"
#include "frame/cabin_announcements.h"

namespace {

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

void MovePlanLeg(PlanId plan, int32_t to, int32_t from, bool move_stpos) {
    if (!FlightPlanBuffer::IsIndex(to) || !FlightPlanBuffer::IsIndex(from) || to == from) return;
    FlightPlanBuffer& legs = PlanLegs(plan);
    // The origin slot carries no hold (0 is "no leg" in a hold's leg numbers): a hold whose leg
    // moves there ends with the leg's old place.
    if (to == 0 && legs[from].hold > 0) DropHoldOfRemovedLeg(plan, from);
    CopyLegFields(legs[to], legs[from]);
    if (legs[from].hold > 0) FollowHoldLeg(plan, legs[from].hold, to, from);
    if (int32_t* bod = PlanBodPos(plan); bod && *bod == from) *bod = to;
    if (move_stpos && plan == PlanId::Active && stpos == from) stpos = to;
}

bool OpenPlanSlot(PlanId plan, int32_t n, int32_t capacity_last, bool move_stpos) {
    int32_t& last = PlanLast(plan);
    if (last + 1 >= capacity_last || last + 1 > kPlanMaxIndex) return false;
    if (n < 0 || n > last + 1) return false;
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
    if (legs[n].hold > 0) DropHoldOfRemovedLeg(plan, n);
    for (int32_t i = n; i < last; ++i) MovePlanLeg(plan, i, i + 1, move_stpos);
    legs[last].hold = 0;
    --last;
    KeepBodInPlan(plan);
}

void KeepBodInPlan(PlanId plan) {
    int32_t* bod = PlanBodPos(plan);
    if (!bod) return;
    const int32_t last = PlanLast(plan) > 0 ? PlanLast(plan) : 0;
    if (*bod > last) *bod = last;
    if (*bod < 0) *bod = 0;
}

void CopyFlightPlanToMod(PassageTimes times) {
    const int32_t last = fpln_last < kPlanMaxIndex ? fpln_last : kPlanMaxIndex;
    for (int32_t i = 0; i <= last; ++i) {
        CopyLegFields(ModFlightPlan[i], FlightPlan[i]);
        if (times == PassageTimes::Cleared) ModFlightPlan[i].time.clear();
    }
    mod_fpln_last = last;
    mod_stpos = stpos == kNoActiveLeg ? 1 : stpos;
    mod_bod_pos = bod_pos;
    // The copy is the active plan's leg for leg: no leg number waits for activation.
    ClearHoldModLegs();
}

void ClearFlightPlan() {
    // Guidance has nothing left to follow: LNAV hands the heading to heading hold and VNAV the
    // pitch to the speed hold, as their buttons would, so the annunciations say what is flown.
    DropLnavOnPresentHeading();
    if (vnav == 1) ToggleVnav();
    // The holds belong to the route: none outlives it, nor a route file pending over it.
    ClearHoldList();
    loaded_route_pending = 0;
    const int32_t last = fpln_last < kPlanMaxIndex ? fpln_last : kPlanMaxIndex;
    for (int32_t i = 0; i <= last; ++i) ClearLeg(FlightPlan[i], i == 0 ? kEndOfRouteIdent : "");
    EmptyRouteRows();
    fpln_last = -1;
    stpos = kNoActiveLeg;
    for (SelectionText* text : {&SidId, &SidTransId, &DepAptRwyId, &DepAptId, &arr_rwy_ident,
                                &StarId, &StarTransId, &DestAptId, &ApprTypeId, &ApprTransId}) {
        *text = kUnsetText;
    }
    // The flight's own times are not the route's: in the air the takeoff time stays, for nothing
    // records it again before an activation on the ground.
    if (takeoff_state != kAirborne) {
        takeoff_time.clear();
        land_time.clear();
    }
    trk_angle_side = 0;
    xtk_side = 0;
    cruise_alt = 0;
    tod = 0;
    toc = 0;
    init_toc = 0;
    init_tod = 0;
    annuncement_mode = kAnnounceIdle;
    ActWpt[0].FrId.clear();
    ActWpt[0].ToId.clear();
    ActWpt[0].fr_lat = 0.0;
    ActWpt[0].fr_lon = 0.0;
    ActWpt[0].to_lat = 0.0;
    ActWpt[0].to_lon = 0.0;
}
