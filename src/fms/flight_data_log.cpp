#include "fms/flight_data_log.h"

int32_t log_wpt_passed = 0;

// Not built yet; the avionics update already calls it in its place.
void LogFlightState() {}
