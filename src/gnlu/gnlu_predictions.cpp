#include "gnlu/gnlu_predictions.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "fms/fuel_figures.h"
#include "fms/quiet_math.h"
#include "fms/route_files.h"
#include "fms/route_time_format.h"
#include "fms/takeoff_speeds.h"
#include "fms/vertical_profile.h"
#include "fms/vnav_tracking.h"
#include "frame/avionics_state.h"
#include "frame/fsv.h"
#include "frame/settings.h"
#include "frame/speed_entries.h"
#include "navdb/flight_plan.h"

namespace {

// The last stretch of the route flown at the descent speed, and the share of that speed the
// prediction takes for it.
constexpr double kDescentStretch = 100.0;  // NM
constexpr double kDescentSpeedShare = 0.85;
// Below this the cruise altitude of a route file is not a usable altitude.
constexpr int32_t kRouteCruiseAltMin = 1000;

bool WeightInKgs() { return std::strcmp(WeightUnit, "KGS") == 0; }

}  // namespace

double GnluShownWeight(double pounds) {
    const double shown = WeightInKgs() ? pounds * kLbToKg : pounds;
    return shown * 0.001;
}

double GnluEnteredWeight(double thousands) {
    const double shown = thousands * 1000.0;
    return WeightInKgs() ? shown * kKgToLb : shown;
}

GnluClock GnluArrivalClock(double minutes) {
    GnluClock clock;
    if (!std::isfinite(utc_hour) || !std::isfinite(utc_min)) return clock;
    // The clock's whole hour and minute, as the GNS-XLS counts from them.
    const RouteClock now{static_cast<int32_t>(std::fmod(std::trunc(utc_hour), 24.0)),
                         static_cast<int32_t>(std::fmod(std::trunc(utc_min), 60.0))};
    clock.valid = RouteArrivalClock(minutes, now, clock.hour, clock.minute);
    return clock;
}

void FormatGnluClock(const GnluClock& clock, char (&text)[8]) {
    if (!clock.valid) {
        std::snprintf(text, sizeof text, "----Z");
        return;
    }
    std::snprintf(text, sizeof text, "%02d%02dZ", clock.hour, clock.minute);
}

double GnluFlightMinutes(double distance, double speed) {
    return QuietDivide(distance, speed) * 60.0;
}

double GnluPredictedFuel(double minutes, double burn_scale) {
    const double burn = fsv.fuel_flow_total() * (minutes / 60.0) * burn_scale;
    return CalcFuelOnBoard() - burn;
}

double GnluDestinationSpeed() {
    if (!(dist_to_dest > kDescentStretch)) return gsp;
    return ((dist_to_dest - kDescentStretch) * gsp +
            descent_ias * kDescentSpeedShare * kDescentStretch) /
           dist_to_dest;
}

int32_t GnluShownCruiseAltitude(bool& none) {
    none = cruise_alt == 0 && route_cruise_alt == 0;
    // A route file (or the simulator GPS route) loaded over the active route brings its cruise
    // altitude, which its EXEC makes the one in use: the MOD pages show it over the one in use,
    // so that EXEC flies what they showed. An entry while it waits makes both the same.
    if (fms_fpln_active == kRouteModPending && route_cruise_alt >= kRouteCruiseAltMin) {
        return route_cruise_alt;
    }
    if (cruise_alt != 0) return cruise_alt;
    return route_cruise_alt >= kRouteCruiseAltMin ? route_cruise_alt : 0;
}

void FormatGnluCruiseAltitude(int32_t altitude, char (&text)[16]) {
    if (altitude > TransAlt) {
        std::snprintf(text, sizeof text, "FL%03d", altitude / 100);
    } else {
        std::snprintf(text, sizeof text, "%5d", altitude);
    }
}
