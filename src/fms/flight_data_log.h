// The flight data log: the active route once, then every tick the line of the speed logic or of
// the autoland, the approach or localizer tracking line and a line for each waypoint passed;
// written to the log only while the setting LogFlightData is 1.
#pragma once

#include <cstdint>

extern int32_t log_route_written;  // 1 once the route table and the column header are written
extern int32_t log_wpt_passed;     // 1 asks the next flight-state line to report a passage
// The restriction the passed leg had: sequencing clears it before the passing line is written.
// Written by the waypoint sequencing with log_wpt_passed.
extern int32_t log_wpt_passed_restr;

void LogFlightState();
// Back to the state at module load (a fresh module, for tests).
void ResetFlightDataLog();
