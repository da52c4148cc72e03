#include "fms/holds.h"

#include <cmath>

#include "fms/autoflight_state.h"
#include "fms/avionics_update.h"
#include "fms/route_state.h"
#include "fms/waypoint_sequencing.h"
#include "frame/gnlu_state.h"
#include "frame/host_services.h"
#include "frame/key_events.h"
#include "navdb/geometry.h"

HoldPattern HoldList[kHoldCapacity + 1];
int32_t hold_count = 0;

int32_t hold_mode = 0;
int32_t hold_pt_idx = 0;
int32_t hold_state = kHoldStateNone;
int32_t hold_delete_leg = 0;

namespace {

// The holds as they were at the last activation; their numbers are those FlightPlan's legs carry.
HoldPattern active_holds[kHoldCapacity + 1];
int32_t active_hold_count = 0;

// Steering around the pattern.
int32_t hold_prev_idx = 4;
double hold_dist_to_pt = 0.0;
double hold_crs_to_pt = 0.0;
double hold_side_len = 0.0;
double hold_side_crs = 0.0;
double hold_aim_lat = 0.0;
double hold_aim_lon = 0.0;
double hold_last_hdg_sent = 0.0;

bool IsHoldNumber(int32_t n, int32_t count) { return n >= 1 && n <= count && n <= kHoldCapacity; }

// Takes record i out of a list: the later records move down one number.
void RemoveRecord(HoldPattern* list, int32_t& count, int32_t i) {
    if (!IsHoldNumber(i, count)) return;
    for (int32_t k = i; k < count; ++k) list[k] = list[k + 1];
    list[count] = HoldPattern{};
    --count;
}

// After record i left a list, the legs that name holds follow their new numbers.
void RenumberLegs(PlanId plan, int32_t removed) {
    FlightPlanBuffer& legs = PlanLegs(plan);
    const int32_t last = PlanLast(plan) < kPlanMaxIndex ? PlanLast(plan) : kPlanMaxIndex;
    for (int32_t i = 0; i <= last; ++i) {
        int32_t& h = legs[i].hold;
        if (h == removed) {
            h = 0;
        } else if (h > removed) {
            --h;
        }
    }
}

void RemoveLiveHold(int32_t i) {
    if (!IsHoldNumber(i, hold_count)) return;
    RemoveRecord(HoldList, hold_count, i);
    RenumberLegs(PlanId::Mod, i);
}

void RemoveActiveHold(int32_t i) {
    if (!IsHoldNumber(i, active_hold_count)) return;
    RemoveRecord(active_holds, active_hold_count, i);
    RenumberLegs(PlanId::Active, i);
}

int32_t FindByActLeg(const HoldPattern* list, int32_t count, int32_t leg) {
    if (leg < 1) return 0;  // 0 names no leg of FlightPlan: it is a hold awaiting EXEC
    for (int32_t i = 1; i <= count && i <= kHoldCapacity; ++i) {
        if (list[i].act_leg == leg) return i;
    }
    return 0;
}

// Whether leg `leg` of ModFlightPlan names hold n and n stands there.
bool ModLegNames(int32_t leg, int32_t n) {
    return leg >= 0 && leg <= mod_fpln_last && IsHoldNumber(n, hold_count) &&
           ModFlightPlan[leg].hold == n && HoldModIndex(n) == leg;
}

double Normalise360(double course) {
    if (course < 0.0) course += 360.0;
    if (course >= 360.0) course -= 360.0;
    return course;
}

// Brings the list into ascending order of the legs the holds stand at (equal legs keep their
// order) and renumbers the legs of ModFlightPlan. Returns the new number of hold `follow`.
int32_t SortHolds(int32_t follow) {
    int32_t origin[kHoldCapacity + 1];
    for (int32_t i = 0; i <= kHoldCapacity; ++i) origin[i] = i;
    bool exchanged = true;
    while (exchanged) {
        exchanged = false;
        for (int32_t i = 1; i < hold_count; ++i) {
            if (HoldModIndex(i) > HoldModIndex(i + 1)) {
                const HoldPattern temp = HoldList[i];
                HoldList[i] = HoldList[i + 1];
                HoldList[i + 1] = temp;
                const int32_t o = origin[i];
                origin[i] = origin[i + 1];
                origin[i + 1] = o;
                exchanged = true;
                break;
            }
        }
    }
    int32_t new_number[kHoldCapacity + 1] = {};
    for (int32_t i = 1; i <= hold_count; ++i) new_number[origin[i]] = i;
    const int32_t last = mod_fpln_last < kPlanMaxIndex ? mod_fpln_last : kPlanMaxIndex;
    for (int32_t i = 0; i <= last; ++i) {
        int32_t& h = ModFlightPlan[i].hold;
        if (IsHoldNumber(h, hold_count)) h = new_number[h];
    }
    return IsHoldNumber(follow, hold_count) ? new_number[follow] : 0;
}

// Holds change the route only through EXEC: a change to an active route waits (3 to 4), a first
// change starts a route (0 to 1); a route being entered, complete or already modified keeps its
// state.
void StepRouteStateForHoldChange() {
    if (fms_fpln_active == kRouteNone || fms_fpln_active == kRouteActive) StepRouteState();
}

void DistCourseTo(const HoldPattern& hold, int32_t k, double& dist, double& crs) {
    const HoldPoint& p = hold.points[k];
    CalcDistCourse(lat, lon, p.lat, p.lon, dist, crs);
}

void SideOf(const HoldPattern& hold, int32_t k, int32_t prev) {
    const HoldPoint& a = hold.points[prev];
    const HoldPoint& b = hold.points[k];
    CalcDistCourse(a.lat, a.lon, b.lat, b.lon, hold_side_len, hold_side_crs);
}

}  // namespace

HoldPattern& Hold(int32_t n) {
    static HoldPattern scratch;
    if (n >= 1 && n <= kHoldCapacity) return HoldList[n];
    ++plan_index_faults;
    scratch = HoldPattern{};
    return scratch;
}

int32_t HoldModIndex(int32_t n) {
    if (!IsHoldNumber(n, hold_count)) return 0;
    return HoldList[n].mod_leg > 0 ? HoldList[n].mod_leg : HoldList[n].act_leg;
}

void CreateHoldAtLeg(int32_t leg, int32_t from_page) {
    gnlu_hold_at_leg = 0;
    // A hold needs a leg with a leg before it (its inbound course) within the plan.
    if (leg < 1 || leg > mod_fpln_last || leg > kPlanMaxIndex) return;
    if (ModLegNames(leg, ModFlightPlan[leg].hold)) return;  // the leg holds already
    if (hold_count >= kHoldCapacity) {
        gnlu_scratchpad_msg = kHoldListFullMsg;
        return;
    }
    const int32_t n = ++hold_count;
    HoldPattern& hold = HoldList[n];
    hold = HoldPattern{};
    const FlightPlanLeg& at = ModFlightPlan[leg];
    const FlightPlanLeg& before = ModFlightPlan[leg - 1];
    // A hold the pilot adds to an active route is the change's until EXEC: no leg of FlightPlan
    // carries it, so guidance, sequencing and the map leave it alone.
    hold.act_leg = from_page == 1 && fms_fpln_active >= kRouteActive ? 0 : leg;
    hold.mod_leg = leg;
    hold.fix = at.ident;
    hold.points[0].lat = at.lat;
    hold.points[0].lon = at.lon;
    double dist = 0.0;
    double crs = 0.0;
    CalcDistCourse(before.lat, before.lon, at.lat, at.lon, dist, crs);
    hold.inbd_crs = Normalise360(crs - mag_var);
    hold.turn_dir = 1;
    hold.leg_kind = 1;
    hold.leg_time = 1.0;
    ModFlightPlan[leg].hold = n;
    hold_mode = 1;

    const int32_t number = SortHolds(n);
    if (from_page == 1 && (fms_fpln_active == kRouteComplete || fms_fpln_active == kRouteActive)) {
        StepRouteStateForHoldChange();
        gnlu_hold_subpage = number;
    }
    gnlu_hold_subpage_count = hold_count;
}

void SetHoldModLeg(int32_t new_leg, int32_t old_leg) {
    // The hold named by the moved leg (at either end of the move) first; a leg number alone may
    // also be that of a hold whose leg was erased.
    for (int32_t leg : {old_leg, new_leg}) {
        if (leg < 0 || leg > kPlanMaxIndex) continue;
        const int32_t h = ModFlightPlan[leg].hold;
        if (IsHoldNumber(h, hold_count) && HoldModIndex(h) == old_leg) {
            HoldList[h].mod_leg = new_leg;
            return;
        }
    }
    for (int32_t i = 1; i <= hold_count; ++i) {
        if (HoldModIndex(i) == old_leg) {
            HoldList[i].mod_leg = new_leg;
            return;
        }
    }
}

void CommitHoldLegs() {
    for (int32_t i = 1; i <= hold_count; ++i) {
        if (HoldList[i].mod_leg > 0) {
            HoldList[i].act_leg = HoldList[i].mod_leg;
            HoldList[i].mod_leg = 0;
        }
    }
}

namespace {

void RemoveHoldAt(int32_t leg, int32_t mode) {
    const int32_t found = FindByActLeg(HoldList, hold_count, leg);
    if (mode < 2) {
        if (found > 0) {
            RemoveLiveHold(found);
            // Only the first hold is flown: removing a later one leaves its pattern as it is.
            if (found == 1) {
                if (hold_mode == 1 && hold_pt_idx > 0) hold_state = kHoldStateDeleted;
                hold_pt_idx = 0;
            }
            if (hold_count < 1) hold_mode = 0;
        }
        // The hold leaves the active plan at once as well.
        RemoveActiveHold(FindByActLeg(active_holds, active_hold_count, leg));
        hold_delete_leg = 0;
        gnlu_hold_subpage_count = hold_count;
        if (leg >= 0 && leg <= kPlanMaxIndex && found == 0) ModFlightPlan[leg].hold = 0;
    } else if (found > 0) {
        // Pending: the leg that carries the hold lets go of it; activation deletes it. The leg
        // number alone may name another hold's leg by now.
        if (ModLegNames(HoldModIndex(found), found)) ModFlightPlan[HoldModIndex(found)].hold = 0;
    } else if (leg >= 0 && leg <= kPlanMaxIndex) {
        ModFlightPlan[leg].hold = 0;
    }
    if (mode > 0) StepRouteStateForHoldChange();
    if (hold_count < 1 && gnlu_page == kGnluRteHoldPage) gnlu_page = kGnluRteLegsPage;
}

}  // namespace

void UpdateHoldPage(int32_t leg, int32_t mode) {
    RemoveHoldAt(leg, mode);
    gnlu_scratchpad_msg.clear();
}

void DropPassedHold(int32_t leg) { RemoveHoldAt(leg, 0); }

void EraseHold(int32_t n) {
    if (!IsHoldNumber(n, hold_count)) return;
    if (HoldList[n].act_leg > 0) {
        hold_delete_leg = HoldList[n].act_leg;
        UpdateHoldPage(hold_delete_leg, 2);
        return;
    }
    RemoveLiveHold(n);
    if (hold_count < 1) hold_mode = 0;
    gnlu_hold_subpage_count = hold_count;
    StepRouteStateForHoldChange();
    gnlu_scratchpad_msg.clear();
    if (hold_count < 1 && gnlu_page == kGnluRteHoldPage) gnlu_page = kGnluRteLegsPage;
}

int32_t FlownHoldNumber() {
    // A route being entered names its holds by the legs it will have once EXEC makes it active;
    // until then no leg of the active route is theirs to fly.
    if (fms_fpln_active < kRouteActive) return 0;
    int32_t flown = 0;
    for (int32_t i = 1; i <= hold_count && i <= kHoldCapacity; ++i) {
        const int32_t leg = HoldList[i].act_leg;
        if (leg > 0 && (flown == 0 || leg < HoldList[flown].act_leg)) flown = i;
    }
    return flown;
}

void FollowHoldLeg(PlanId plan, int32_t number, int32_t to, int32_t from) {
    if (plan == PlanId::Mod) {
        if (IsHoldNumber(number, hold_count) && HoldModIndex(number) == from) {
            HoldList[number].mod_leg = to;
        }
    } else if (plan == PlanId::Active) {
        if (IsHoldNumber(number, active_hold_count) && active_holds[number].act_leg == from) {
            active_holds[number].act_leg = to;
            // The hold keeps its place in ModFlightPlan, whose legs did not move.
            const int32_t live = FindByActLeg(HoldList, hold_count, from);
            if (live > 0) {
                if (HoldList[live].mod_leg == 0) HoldList[live].mod_leg = from;
                HoldList[live].act_leg = to;
            }
        }
    }
}

void DropHoldOfRemovedLeg(PlanId plan, int32_t leg) {
    if (leg < 0 || leg > kPlanMaxIndex) return;
    if (plan == PlanId::Mod) {
        const int32_t h = ModFlightPlan[leg].hold;
        if (!ModLegNames(leg, h)) return;
        if (fms_fpln_active >= kRouteActive) {
            // The active route keeps the hold until EXEC; the leg lets go of it.
            ModFlightPlan[leg].hold = 0;
        } else {
            RemoveLiveHold(h);
            gnlu_hold_subpage_count = hold_count;
            if (hold_count < 1) hold_mode = 0;
        }
    } else if (plan == PlanId::Active) {
        const int32_t h = FlightPlan[leg].hold;
        if (!IsHoldNumber(h, active_hold_count) || active_holds[h].act_leg != leg) return;
        RemoveLiveHold(FindByActLeg(HoldList, hold_count, leg));
        RemoveActiveHold(h);
        gnlu_hold_subpage_count = hold_count;
        if (hold_count < 1) hold_mode = 0;
    }
}

void ClearHoldModLegs() {
    for (int32_t i = 1; i <= hold_count; ++i) HoldList[i].mod_leg = 0;
}

void SaveActiveHolds() {
    for (int32_t i = 0; i <= kHoldCapacity; ++i) active_holds[i] = HoldList[i];
    active_hold_count = hold_count;
}

int32_t ActiveHoldCount() { return active_hold_count; }

const HoldPattern& ActiveHold(int32_t n) {
    if (n >= 1 && n <= kHoldCapacity) return active_holds[n];
    return Hold(-1);
}

const HoldPattern* HoldAtActiveLeg(int32_t leg) {
    if (leg < 1 || leg > fpln_last || leg > kPlanMaxIndex) return nullptr;
    const int32_t live = FindByActLeg(HoldList, hold_count, leg);
    if (live > 0) return &HoldList[live];
    const int32_t kept = FlightPlan[leg].hold;
    if (IsHoldNumber(kept, active_hold_count) && active_holds[kept].act_leg == leg) {
        return &active_holds[kept];
    }
    return nullptr;
}

void RestoreActiveHolds() {
    for (int32_t i = 0; i <= kHoldCapacity; ++i) HoldList[i] = active_holds[i];
    hold_count = active_hold_count;
    ClearHoldModLegs();
    if (hold_count < 1) hold_mode = 0;
    gnlu_hold_subpage_count = hold_count;
}

void DeleteUnnamedHolds() {
    for (int32_t i = hold_count; i >= 1; --i) {
        bool named = false;
        for (int32_t leg = 0; leg <= mod_fpln_last && leg <= kPlanMaxIndex && !named; ++leg) {
            named = ModFlightPlan[leg].hold == i;
        }
        if (!named) {
            if (i == 1 && hold_mode == 1 && hold_pt_idx > 0) {
                hold_state = kHoldStateDeleted;
                hold_pt_idx = 0;
            }
            RemoveLiveHold(i);
        }
    }
    if (hold_count < 1) hold_mode = 0;
    gnlu_hold_subpage_count = hold_count;
}

void DeleteHoldsNotInActivePlan() {
    // Runs on the holds of the active plan, whose numbers are FlightPlan's.
    RestoreActiveHolds();
    for (int32_t i = hold_count; i >= 1; --i) {
        bool carried = false;
        for (int32_t leg = 1; leg <= fpln_last && leg <= kPlanMaxIndex && !carried; ++leg) {
            carried = FlightPlan[leg].hold == i;
        }
        if (!carried) {
            RemoveLiveHold(i);
            RemoveActiveHold(i);
        }
    }
    if (hold_count < 1) hold_mode = 0;
    gnlu_hold_subpage_count = hold_count;
}

void DeleteAllHolds() {
    for (int32_t guard = 0; hold_count > 0 && guard <= kHoldCapacity; ++guard) {
        if (HoldList[1].act_leg > 0) {
            UpdateHoldPage(HoldList[1].act_leg, 0);
        } else {
            RemoveLiveHold(1);
        }
    }
    if (hold_count < 1) hold_mode = 0;
    gnlu_hold_subpage_count = hold_count;
}

void ClearHoldList() {
    if (hold_mode == 1 && hold_pt_idx > 0)
        hold_state = kHoldStateDeleted;  // the fix may be passed now
    for (int32_t i = 0; i <= kHoldCapacity; ++i) {
        HoldList[i] = HoldPattern{};
        active_holds[i] = HoldPattern{};
    }
    hold_count = active_hold_count = 0;
    hold_mode = 0;
    hold_pt_idx = 0;
    hold_delete_leg = 0;
    for (PlanId plan : {PlanId::Active, PlanId::Mod}) {
        FlightPlanBuffer& legs = PlanLegs(plan);
        for (int32_t i = 0; i <= PlanLast(plan) && i <= kPlanMaxIndex; ++i) legs[i].hold = 0;
    }
    gnlu_hold_subpage_count = 0;
}

void ResetHolds() {
    for (int32_t i = 0; i <= kHoldCapacity; ++i) {
        HoldList[i] = HoldPattern{};
        active_holds[i] = HoldPattern{};
    }
    hold_count = active_hold_count = 0;
    hold_mode = hold_pt_idx = hold_delete_leg = 0;
    hold_state = kHoldStateNone;
    hold_prev_idx = 4;
    hold_dist_to_pt = hold_crs_to_pt = hold_side_len = hold_side_crs = 0.0;
    hold_aim_lat = hold_aim_lon = 0.0;
    hold_last_hdg_sent = 0.0;
}

void BuildHoldPattern() {
    const int32_t flown = FlownHoldNumber();
    if (flown < 1) return;
    HoldPattern& hold = HoldList[flown];

    // Pattern.
    double inbound = hold.inbd_crs + mag_var;
    if (inbound == 360.0) inbound = 0.0;
    const double speed = gsp > 150.0 ? gsp : 150.0;
    if (hold.leg_kind == 1) hold.leg_dist = speed / 60.0 * hold.leg_time;
    const double side = 1.5 * hold.leg_dist;
    const bool right = hold.turn_dir == 1;
    auto turn = [right](double c) {
        c += right ? 90.0 : -90.0;
        if (right && c >= 360.0) c -= 360.0;
        if (!right && c < 0.0) c += 360.0;
        return c;
    };
    HoldPoint corner[5];
    corner[0] = hold.points[0];
    const double c1 = turn(inbound);
    const double c2 = turn(c1);
    const double c3 = turn(c2);
    CalcPointAtCourseDist(corner[0].lat, corner[0].lon, inbound, 0.2 * side, corner[1].lat,
                          corner[1].lon);
    CalcPointAtCourseDist(corner[1].lat, corner[1].lon, c1, 0.5 * side, corner[2].lat,
                          corner[2].lon);
    CalcPointAtCourseDist(corner[2].lat, corner[2].lon, c2, 0.75 * side, corner[3].lat,
                          corner[3].lon);
    CalcPointAtCourseDist(corner[3].lat, corner[3].lon, c3, 0.5 * side, corner[4].lat,
                          corner[4].lon);
    if (lnav != 1) return;

    static const char* const kNames[5] = {"", "Xwind", "Dwind", "Base", "Final"};
    const double courses[5] = {0.0, c1, c2, c3, inbound};
    for (int32_t k = 1; k <= 4; ++k) {
        hold.points[k].lat = corner[k].lat;
        hold.points[k].lon = corner[k].lon;
        hold.points[k].name = kNames[k];
        hold.points[k].crs = courses[k];
    }

    // A hold is flown only at the fix flown to: not one the aircraft passes on a direct-to
    // beyond it, nor any of the route's while it flies to a lone fix. A pattern flown when a
    // direct-to took the aircraft elsewhere is left: LNAV steers to the new TO and sequences.
    if (!StposIsLeg() || hold.act_leg != stpos) {
        hold_pt_idx = 0;
        return;
    }

    // Passing the point flown to.
    int32_t k = hold_pt_idx >= 0 && hold_pt_idx <= 4 ? hold_pt_idx : 0;
    DistCourseTo(hold, k, hold_dist_to_pt, hold_crs_to_pt);
    if (k > 0) {
        hold_prev_idx = k == 1 ? 4 : k - 1;
        SideOf(hold, k, hold_prev_idx);
    }
    double d = hold_dist_to_pt;
    if (k > 0) {
        double diff = std::fabs(hold_crs_to_pt - hold_side_crs);
        if (diff > 180.0) diff = 360.0 - diff;
        if (hold_dist_to_pt > 2.5 * hold_side_len || diff > 90.0) d = 0.0;
    }
    if (d <= 0.25 * side || (k == 0 && hold_dist_to_pt <= passage_dist)) {
        if (k == 0) {
            hold_mode = 1;
            hold_state = kHoldStateNone;
        }
        k = k >= 4 ? 1 : k + 1;
        hold_prev_idx = k == 1 ? 4 : k - 1;
        DistCourseTo(hold, k, hold_dist_to_pt, hold_crs_to_pt);
        SideOf(hold, k, hold_prev_idx);
    }
    hold_pt_idx = k;

    // Steering: aim 1 NM ahead of the aircraft's place along the side.
    if (k < 1) return;
    const HoldPoint& prev = hold.points[hold_prev_idx];
    CalcPointAtCourseDist(prev.lat, prev.lon, hold_side_crs, hold_side_len - hold_dist_to_pt + 1.0,
                          hold_aim_lat, hold_aim_lon);
    double dist = 0.0;
    double crs = 0.0;
    CalcDistCourse(lat, lon, hold_aim_lat, hold_aim_lon, dist, crs);
    const double wanted = Normalise360(crs - mag_var);
    if (hold_mode == 1 && std::trunc(wanted) != std::trunc(hold_last_hdg_sent)) {
        trigger_key_event(kKeyHeadingBugSet, static_cast<uint32_t>(std::trunc(wanted)));
        hold_last_hdg_sent = wanted;
    }
}
