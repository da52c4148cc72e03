// Route files: the values a loaded route file brings besides its legs.
#pragma once

#include <cstdint>

extern int32_t route_cruise_alt;            // feet, 0 none
extern double route_fuel, route_resv_fuel;  // pounds
