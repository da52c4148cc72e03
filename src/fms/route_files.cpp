#include "fms/route_files.h"

int32_t route_cruise_alt = 0;
double route_fuel = 0.0, route_resv_fuel = 0.0;
