// Times along the route as the navigation computers show them: "hh:mm" of a time en route, or
// of the clock time of arrival.
#pragma once

#include <cstddef>
#include <cstdint>

// The UTC clock an arrival time is counted from.
struct RouteClock {
    int32_t hour = 0;
    int32_t minute = 0;
};

// A time en route split the way every page shows it: rounded to whole minutes first, then into
// whole hours and the minutes left (0..59). False, with the outputs untouched, for a negative or
// non-finite time; times beyond 99:59 show 99:59.
bool SplitRouteTime(double minutes, int32_t& hours, int32_t& mins);

// The clock time of arrival after `minutes` en route: the time rounded to the minute as
// SplitRouteTime rounds it, added to the clock's hour and minute, minutes past 59 carried into
// the hour and the hour wrapped at 24. Both units name one arrival time for one fix this way.
// False, with the outputs untouched, where SplitRouteTime has no time.
bool RouteArrivalClock(double minutes, const RouteClock& clock, int32_t& hour, int32_t& minute);

// Writes `minutes` as "hh:mm" into `out` (at least 6 bytes): the time is rounded to whole
// minutes before it is split, so no time shows 60 minutes. With a clock, the arrival time: the
// clock's hour and minute are added, minutes past 59 carry into the hour and the hour wraps at
// 24. A negative or non-finite time (no ground speed, no position) is "--:--".
void FormatRouteTime(double minutes, const RouteClock* clock, char* out, size_t size);
