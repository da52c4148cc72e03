// Insertion of the airway last loaded into the candidate list (navdb/airways) into a route.
#pragma once

#include <cstdint>
#include <string_view>

// Inserts the airway's fixes after the current fix up to the exit (forward or backward along the
// file order; the exit alone, once, into ModFlightPlan when entry and exit are one fix) after leg
// `cursor` (the editing unit's own row) of ModFlightPlan when `edit_mod_plan` is 1, else of
// FlightPlan. Fixes that would take the plan's last index to its capacity are not inserted.
// `cursor` ends at the leg that followed the current fix. A hold or the bottom of descent stays
// with its own leg.
// Refused, with nothing changed, when the exit is not a candidate number (1..count), the entry is
// neither a candidate number nor 0 (not on the airway: the fixes from the airway's first), the
// candidate list no longer holds the airway last loaded, or `cursor` is not a leg of the plan;
// the callers show their refusal text. Answers whether the insertion was made.
bool InsertAirwayLegs(int32_t& cursor);
// The same at the GNLU's row, `mod_stpos`.
bool InsertAirwayLegs();
// The leg after which InsertAirwayLegs would put the fixes from candidate `entry` to `exit` into
// the modifiable plan (`mod`) or the active one, whose last index is `last`, with editing at row
// `at` whose ident is `at_ident`; -1 when it would refuse. Callers that change the plan first
// ask with the plan as it will be, and change nothing when the answer is -1.
int32_t AirwayInsertionLeg(bool mod, int32_t entry, int32_t exit, int32_t at, int32_t last,
                           std::string_view at_ident);
