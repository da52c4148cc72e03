// Route times as the pilot reads them: rounded to whole minutes before they are split, so the
// minutes never read 60, and arrival times wrap at midnight.
#include "fms/route_time_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// Checks the text FormatRouteTime writes for a duration in minutes. A null clock asks for the time
// en route and a RouteClock for the time of arrival; both helpers return the buffer as a string,
// so the tests compare content. Time en route is capped at 99:59, and a negative or non-finite
// duration is expected to give dashes.
std::string Ete(double minutes) {
    char text[8];
    FormatRouteTime(minutes, nullptr, text, sizeof text);
    return text;
}

std::string Eta(double minutes, int32_t hour, int32_t minute) {
    char text[8];
    const RouteClock clock{hour, minute};
    FormatRouteTime(minutes, &clock, text, sizeof text);
    return text;
}

TEST(RouteTimeFormat, TimeEnRouteRoundsBeforeSplitting) {
    const struct {
        double minutes;
        const char* text;
    } cases[] = {
        {0.0, "00:00"},   {0.4, "00:00"},   {5.0, "00:05"},  {16.67, "00:17"},
        {59.4, "00:59"},  {59.7, "01:00"},  {60.0, "01:00"}, {119.6, "02:00"},
        {125.2, "02:05"}, {600.0, "10:00"}, {1e12, "99:59"},
    };
    for (const auto& c : cases) EXPECT_EQ(Ete(c.minutes), c.text) << c.minutes;
}

TEST(RouteTimeFormat, ArrivalTimeCarriesMinutesAndWrapsAtMidnight) {
    EXPECT_EQ(Eta(10.0, 23, 55), "00:05");
    // 4.7 rounds to 5 and 23:55 plus 5 is 24:00, which must read 00:00; 4.4 rounds to 4 and stays
    // before midnight.
    EXPECT_EQ(Eta(4.7, 23, 55), "00:00");
    EXPECT_EQ(Eta(4.4, 23, 55), "23:59");
    EXPECT_EQ(Eta(59.7, 12, 30), "13:30");
    // 1445 minutes is a day and five minutes: the whole day drops out.
    EXPECT_EQ(Eta(24.0 * 60.0 + 5.0, 10, 0), "10:05");
    EXPECT_EQ(Eta(0.0, 0, 0), "00:00");
}

TEST(RouteTimeFormat, NoTimeWithoutAMeaningfulValue) {
    EXPECT_EQ(Ete(-1.0), "--:--");
    EXPECT_EQ(Ete(std::numeric_limits<double>::quiet_NaN()), "--:--");
    EXPECT_EQ(Eta(std::numeric_limits<double>::infinity(), 12, 0), "--:--");
}

}  // namespace
