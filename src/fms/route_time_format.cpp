/*
 * Turns a time en route into whole hours and minutes, alone or added to a clock, and prints it;
 * both forms pass through the same rounding, so they agree to the minute.
 */
#include "fms/route_time_format.h"

#include <cmath>
#include <cstdio>

namespace {
// Beyond this a time en route means nothing to a pilot; it also keeps the integer maths safe.
constexpr double kLongestMinutes = 99.0 * 60.0 + 59.0;
}  // namespace

bool SplitRouteTime(double minutes, int32_t& hours, int32_t& mins) {
    if (!std::isfinite(minutes) || minutes < 0.0) return false;
    // Rounding comes before the split: 59.6 minutes becomes 60 and so 1 h 0 min, not 0 h 60 min.
    const int64_t total = std::llround(minutes < kLongestMinutes ? minutes : kLongestMinutes);
    hours = static_cast<int32_t>(total / 60);
    mins = static_cast<int32_t>(total % 60);
    return true;
}

bool RouteArrivalClock(double minutes, const RouteClock& clock, int32_t& hour, int32_t& minute) {
    int32_t hours = 0;
    int32_t mins = 0;
    if (!SplitRouteTime(minutes, hours, mins)) return false;
    mins += clock.minute;
    // The carry is read while `mins` still holds the full sum: 15 minutes from 23:50 give 65, so
    // hour 24, shown as 00:05.
    hours += clock.hour + mins / 60;
    minute = mins % 60;
    hour = hours % 24;
    return true;
}

void FormatRouteTime(double minutes, const RouteClock* clock, char* out, size_t size) {
    if (!out || size == 0) return;
    int32_t hours = 0;
    int32_t mins = 0;
    const bool shown = clock ? RouteArrivalClock(minutes, *clock, hours, mins)
                             : SplitRouteTime(minutes, hours, mins);
    if (!shown) {
        std::snprintf(out, size, "--:--");
        return;
    }
    std::snprintf(out, size, "%02d:%02d", static_cast<int>(hours), static_cast<int>(mins));
}
