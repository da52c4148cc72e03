// The invariant of a route load in the fuzz targets: it either takes legs that fit the plan with
// sound positions, or changes nothing of the route being edited.
#pragma once

#include <cmath>
#include <cstdlib>

#include "fms/route_files.h"
#include "navdb/flight_plan.h"

// Loads the route file `name` and checks the invariant; whether it loaded.
inline bool LoadRouteOrNothing(const char* name) {
    const int32_t before = mod_fpln_last;
    if (!LoadRouteFile(name)) {
        if (mod_fpln_last != before) std::abort();
        return false;
    }
    if (mod_fpln_last < -1 || mod_fpln_last > kPlanMaxIndex) std::abort();
    for (int32_t i = 0; i <= mod_fpln_last; ++i) {
        const FlightPlanLeg& leg = ModFlightPlan[i];
        if (!(std::fabs(leg.lat) <= 90.0) || !(std::fabs(leg.lon) <= 180.0)) std::abort();
    }
    return true;
}
