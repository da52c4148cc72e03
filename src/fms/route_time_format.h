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

// Writes `minutes` as "hh:mm" into `out` (at least 6 bytes): the time is rounded to whole
// minutes before it is split, so no time shows 60 minutes. With a clock, the arrival time: the
// clock's hour and minute are added, minutes past 59 carry into the hour and the hour wraps at
// 24. A negative or non-finite time (no ground speed, no position) is "--:--".
void FormatRouteTime(double minutes, const RouteClock* clock, char* out, size_t size);
