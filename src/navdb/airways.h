// Airways: the fixes of the airway being entered (in the waypoint candidates) and their
// insertion into a plan.
#pragma once

#include <cstdint>

// Candidates where the plan joins and leaves the airway.
extern int32_t airway_entry_index, airway_exit_index;
// Inserts the airway's fixes from the entry to the exit into ModFlightPlan when `edit_mod_plan`
// is 1, else into FlightPlan.
void InsertAirwayLegs();
