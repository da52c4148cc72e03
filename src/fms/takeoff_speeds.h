// Takeoff and landing speeds from the weight tables.
#pragma once

#include <cstdint>

extern int32_t to_flaps;  // takeoff flap setting
// Looks the takeoff speeds up for a flap setting; mode 1 keeps the pilot's entries.
void LookupTakeoffSpeeds(int32_t flaps, int32_t mode);
// The takeoff rate of climb (ft/min) from the weight tables.
int32_t LogTakeoffData();
