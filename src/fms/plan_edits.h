// The route edits that move legs within a plan: a leg's hold (fms/holds) and the plan's
// bottom-of-descent index travel with the leg, and clearing the active route clears what the
// guidance computed for it.
#pragma once

#include <cstdint>

#include "navdb/flight_plan.h"

// The one leg-move primitive: leg `to` of the plan takes every field of leg `from` but `mach`;
// the hold that leg `from` carries follows it (its pending leg number in ModFlightPlan, its leg in
// FlightPlan) and so does the plan's bottom-of-descent index. With `move_stpos` stpos follows its
// leg as well (active plan only). Either index outside 0..200 does nothing.
void MovePlanLeg(PlanId plan, int32_t to, int32_t from, bool move_stpos = false);
// Opens slot n (1 <= n <= last + 1) by moving legs n..last one place down, last first; the last
// index grows. False, with nothing changed, when the new last index would reach `capacity_last`.
bool OpenPlanSlot(PlanId plan, int32_t n, int32_t capacity_last, bool move_stpos = false);
// Removes leg n (0 <= n <= last) by moving the later legs one place up; the last index shrinks.
// A hold on the removed leg is dropped with it.
void RemovePlanLeg(PlanId plan, int32_t n, bool move_stpos = false);
// The bottom of descent stays on a leg of its plan: every edit that shortens a plan calls this,
// and an index past the last leg moves to the last leg (0 while the plan is empty).
void KeepBodInPlan(PlanId plan);

// Which passage times a copy of the active plan into ModFlightPlan keeps: an edit starts from
// legs not yet flown in the new plan (Cleared); an activation of the plan as it stands keeps them.
enum class PassageTimes { Cleared, Kept };
// ModFlightPlan becomes the active plan leg for leg (last index, bottom of descent, holds named
// by their legs only), `mod_stpos` the active leg (1 while there is none).
void CopyFlightPlanToMod(PassageTimes times = PassageTimes::Cleared);
// Empties the active route and every value the guidance computed for it (holds included); LNAV
// and VNAV go with it. Every way a route goes (erased, the GNS-XLS off, a total power loss)
// comes through here.
void ClearFlightPlan();
