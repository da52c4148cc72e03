// The flight data log: the flight-state line of every tick and the waypoint passages, written to
// the log only while the setting LogFlightData is 1.
#pragma once

#include <cstdint>

extern int32_t log_wpt_passed;  // 1 asks the next flight-state line to report a passage

void LogFlightState();
