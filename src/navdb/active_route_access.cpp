/*
 * Hands a host the current FlightPlan through two function pointers, the leg count and a copy of
 * one leg; nothing here is compiled on Windows.
 */
#include "navdb/active_route_access.h"

#include <cstring>

#include "navdb/flight_plan.h"

#if !defined(_WIN32)
#include "platform/gauge_api.h"

namespace {

// fpln_last is an index, so 3 means 4 legs; from kPlanMaxIndex up the count stays at
// kPlanLegCount.
int32_t ActiveRouteLegCount() {
    if (fpln_last < 0) return 0;
    return fpln_last < kPlanMaxIndex ? fpln_last + 1 : kPlanLegCount;
}

bool ActiveRouteLegAt(int32_t index, ActiveRouteLeg* out) {
    if (!out || index < 0 || index >= ActiveRouteLegCount()) return false;
    const FlightPlanLeg& leg = FlightPlan[index];
    // Clearing first and copying at most 11 characters keeps ident NUL-terminated.
    std::memset(out->ident, 0, sizeof out->ident);
    const char* ident = leg.ident.c_str();
    std::memcpy(out->ident, ident, strnlen(ident, sizeof out->ident - 1));
    out->lat = leg.lat;
    out->lon = leg.lon;
    return true;
}

}  // namespace

ZV_EXPORT const ActiveRouteAccess ZvActiveRouteAccess;
const ActiveRouteAccess ZvActiveRouteAccess = {ActiveRouteLegCount, ActiveRouteLegAt};
#endif
