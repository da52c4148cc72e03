// What the GNLU's performance pages (PROGRESS, VNAV, PERF INIT) work out from the flight state on
// every drawn frame: weights in the pilot's unit, predicted clock times, the speed towards the
// destination and the cruise altitude shown.
#pragma once

#include <cstddef>
#include <cstdint>

// The standard atmosphere as these pages use it: 15 degrees C at sea level, 1.98 degrees less
// per 1000 ft.
inline constexpr double kIsaSeaLevelTemp = 15.0;
inline constexpr double kIsaLapsePer1000Ft = 1.98;

// A weight in pounds as the pages show it: thousands of kilograms while the setting WeightUnit
// is "KGS", else thousands of pounds.
double GnluShownWeight(double pounds);
// An entry in thousands of the shown unit, in pounds.
double GnluEnteredWeight(double thousands);

// A predicted UTC clock time; `valid` is false for a flight time that is negative or not a
// number (no ground speed), which the pages show as dashes.
struct GnluClock {
    bool valid = false;
    int32_t hour = 0;
    int32_t minute = 0;
};
// The clock `minutes` of flight from now (`utc_hour`, `utc_min`), the flight time rounded to the
// minute as on the GNS-XLS: minutes carried into the hour, hours wrapped into the day, so that no
// time shows minute 60 or hour 24.
GnluClock GnluArrivalClock(double minutes);
// "hhmmZ", or "----Z" for an invalid clock.
void FormatGnluClock(const GnluClock& clock, char (&text)[8]);

// Minutes to fly `distance` NM at `speed` kt; not finite when the speed is 0.
double GnluFlightMinutes(double distance, double speed);
// Fuel on board after flying `minutes` at the present total fuel flow, the burn scaled by
// `burn_scale`; pounds.
double GnluPredictedFuel(double minutes, double burn_scale);

// The mean speed over the remaining route: the ground speed, and 85 % of the descent speed for
// the last 100 NM of a longer route.
double GnluDestinationSpeed();

// The cruise altitude shown on the VNAV and PERF INIT pages: while a change is pending, the route
// file's when it is 1000 ft or more (its EXEC makes it `cruise_alt`); otherwise `cruise_alt`, else
// the route file's when it is 1000 ft or more, else 0. `none` is set when neither holds a value.
int32_t GnluShownCruiseAltitude(bool& none);
// "FL350" above the transition altitude, else "%5d".
void FormatGnluCruiseAltitude(int32_t altitude, char (&text)[16]);
