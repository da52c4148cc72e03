// The GNLU's edits of one leg of the modified route: deletion, insertion of a fix or a user
// waypoint, a speed/altitude constraint, and the hand-over of a picked candidate to REF NAV DATA.
// Each works on ModFlightPlan through the route model's leg moves, so holds and the
// bottom-of-descent index stay with their legs.
#pragma once

#include <cstdint>

// The signed along-track distance (nm) of the next insertion; 0 none. The insertion consumes it.
extern double along_track_dist;

// Removes leg i (1 <= i < mod_fpln_last) of ModFlightPlan. With `plain` 0 an ordinary leg between
// two ordinary legs becomes a "DISCO" in place, so that the neighbours stay apart; otherwise, and
// next to a "DISCO", the leg goes and the later legs move up. A hold on the leg is erased. Clears
// the message line and steps an active route to modified, also when nothing was deleted.
void DeleteGnluRouteEntry(int32_t i, int32_t plain);

// Inserts candidate c (or the along-track, place/bearing or HOLD PPOS waypoint made from it)
// before leg k (1 <= k <= mod_fpln_last) of ModFlightPlan, followed by a "DISCO" in the middle
// of the route. At the active leg of an active route the new leg is flown direct from the present
// position. False, with the route and the inputs left as they were, when k or c is out of range
// or the route has no room for the leg (and its "DISCO").
bool InsertGnluLeg(int32_t k, int32_t c);

// Reads the scratchpad as "speed/altitude" (250/FL100, 250/, FL100, 12000A, 10000B, ...) into
// leg k of ModFlightPlan; "INVALID ENTRY" with nothing changed when it is refused.
void ParseGnluSpdAltEntry(int32_t k);

// The hold whose leg of the modified route is `leg`, 0 none. A hold's `act_leg` is a leg of the
// active route: after an insertion earlier in the route it names another leg of ModFlightPlan.
int32_t HoldAtModLeg(int32_t leg);

// Candidate n (1..wpt_candidate_count) becomes the REF NAV DATA fix; nothing else changes.
void TakeGnluSelectedWpt(int32_t n);

void ResetGnluRouteEdits();
