// What a panel-state load, accepted or refused, must leave: every restored value, route index and
// hold link in its range. Shared by the targets that feed the reader lines and whole files, so the
// two hold the loader to one rule.
#pragma once

#include <cstdint>

#include "cockpit/panel_state.h"
#include "fms/holds.h"
#include "fms/route_state.h"
#include "navdb/flight_plan.h"

inline bool RestoredStateInRange() {
    if (!PanelStateInRange()) return false;
    if (mod_fpln_last < -1 || mod_fpln_last > kPlanMaxIndex) return false;
    if (fpln_last < -1 || fpln_last > kPlanMaxIndex) return false;
    // Leg 0 is flown after a direct-to the origin (and may wait in a plan not yet active); the
    // lone direct-to fix is no leg of the plan, and -1 marks a plan begun from the stored list.
    const bool leg_named = stpos >= 0 && stpos <= fpln_last;
    if (stpos != kNoActiveLeg && stpos != kDirectToFixLeg && stpos != kNoPlanLeg && !leg_named)
        return false;
    if (bod_pos < 0 || bod_pos > kPlanMaxIndex) return false;
    if (hold_count < 0 || hold_count > kHoldCapacity) return false;
    for (int32_t i = 0; i <= mod_fpln_last; ++i) {
        const int32_t hold = ModFlightPlan[i].hold;
        if (hold < 0 || hold > hold_count) return false;
    }
    return plan_index_faults == 0;
}
