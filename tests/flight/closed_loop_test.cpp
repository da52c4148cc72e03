// Guidance flown: the simulated aircraft follows the heading bug and the selected altitude, the
// module sequences the route and steers it. The flight climbs from 2000 ft to FL180 along an
// seven-leg route of the fixture world with a 119 degree turn, cruises and descends; it checks
// every passage, the cross-track error at each leg's midpoint, the heading-bug events, and where
// the top of climb and the top of descent are declared. Each run writes its ground track and the
// route as a PNG and a text log of the flight in the working folder.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "closed_loop_flight.h"

namespace {

using namespace flight_test;

void CheckFlight(const FlightResult& r, double xtk_limit) {
    // The VNAV walk with its kept distances gives the figures of a walk measuring every one.
    EXPECT_EQ(r.walk_difference, "");
    // Every waypoint, in order, each with its time of passage.
    std::vector<int32_t> expected;
    for (int i = 2; i <= kLast; ++i) expected.push_back(i);
    EXPECT_EQ(r.sequenced, expected);
    for (int i = 1; i < kLast; ++i) {
        ASSERT_LE(static_cast<size_t>(i), r.passed_idents.size());
        EXPECT_EQ(r.passed_idents[i - 1], kRoute[i].ident);
    }
    for (int i = 1; i <= kLast; ++i) {
        EXPECT_FALSE(FlightPlan[i].time.empty()) << "no time of passage at " << kRoute[i].ident;
    }
    EXPECT_TRUE(r.lnav_off_at_end) << "LNAV still on after " << r.seconds << " s";
    EXPECT_EQ(stpos, kLast);

    ASSERT_EQ(r.midpoint_xtk.size(), static_cast<size_t>(kLast));
    for (size_t i = 0; i < r.midpoint_xtk.size(); ++i) {
        EXPECT_LT(r.midpoint_xtk[i], xtk_limit)
            << "leg " << kRoute[i].ident << "-" << kRoute[i + 1].ident;
    }

    // The heading bug is sent only when its whole-degree value changes.
    for (size_t i = 1; i < r.bug_values.size(); ++i) {
        EXPECT_NE(r.bug_values[i], r.bug_values[i - 1]) << "event " << i;
    }
    EXPECT_LT(r.bug_values.size(), 2.0 * r.seconds / 60.0 * 10.0)
        << "heading-bug events: " << r.bug_values.size() << " in " << r.seconds << " s";

    // Top of climb: declared on reaching the cruise level, near where the plan put it (the plan
    // assumes the true airspeed of 30,000 ft for the whole climb).
    EXPECT_GE(r.toc_alt, kCruiseAlt - 50.0);
    EXPECT_LE(r.toc_alt, kCruiseAlt + 1.0);
    ASSERT_GE(r.toc_dist_to_plan, 0.0);
    EXPECT_LT(r.toc_dist_to_plan, 0.25 * toc_dist_plan) << "planned climb " << toc_dist_plan;
    // Top of descent: declared at the planned point.
    ASSERT_GE(r.tod_dist_to_plan, 0.0);
    EXPECT_LE(r.tod_dist_to_plan, 1.6);
}

TEST(ClosedLoopFlight, NoWind) {
    ClosedLoopFlight flight("closed_loop_no_wind");
    flight.Start(0.0, 0.0);
    const FlightResult r = flight.Fly([] { return 1.0 / 18.0; });
    CheckFlight(r, 0.3);
    flight.Plot(TestOutputPath("closed_loop_no_wind.png"), "Closed loop, no wind", r);
}

TEST(ClosedLoopFlight, CrosswindOf40Knots) {
    // From the west: a crosswind on the northern and southern legs, a headwind on the eastbound.
    ClosedLoopFlight flight("closed_loop_crosswind");
    flight.Start(270.0, 40.0);
    const FlightResult r = flight.Fly([] { return 1.0 / 18.0; });
    CheckFlight(r, 1.0);
    flight.Plot(TestOutputPath("closed_loop_crosswind.png"), "Closed loop, wind 270/40", r);
}

TEST(ClosedLoopFlight, RandomFrameLengths) {
    ClosedLoopFlight flight("closed_loop_random_frames");
    flight.Start(0.0, 0.0);
    std::mt19937 random(146);
    std::uniform_real_distribution<double> ms(12.0, 200.0);
    const FlightResult r = flight.Fly([&] { return ms(random) / 1000.0; }, 2);
    CheckFlight(r, 0.3);
}

void OnFloatingPointTrap(int) {
    std::fputs("floating-point exception trapped during the closed-loop flight\n", stderr);
    std::_Exit(3);
}

TEST(ClosedLoopFlight, RaisesNoFloatingPointException) {
    ClosedLoopFlight flight("closed_loop_fp_trapped");
    std::signal(SIGFPE, OnFloatingPointTrap);
    std::feclearexcept(FE_ALL_EXCEPT);
    feenableexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    flight.Start(270.0, 40.0);
    const FlightResult r = flight.Fly([] { return 1.0 / 18.0; });
    fedisableexcept(FE_ALL_EXCEPT);
    std::signal(SIGFPE, SIG_DFL);
    CheckFlight(r, 1.0);
}

}  // namespace

namespace {

using namespace flight_test;

// Every numeric setting at the lowest value it takes, then at the highest, then at values far
// beyond either end (ClimbIas 270000000 or -2147483648 once overflowed the profile's whole
// numbers): the flight runs to its end with its arithmetic defined (the sanitizer build runs
// this too, and stops at the first undefined operation).
TEST(ClosedLoopFlight, EveryNumericSettingAtItsExtremes) {
    enum Ends { kLowest, kHighest, kFarAbove, kFarBelow };
    for (const Ends end : {kLowest, kHighest, kFarAbove, kFarBelow}) {
        SCOPED_TRACE(end);
        ClosedLoopFlight flight("closed_loop_setting_extremes");
        for (const SettingRange& r : NumericSettingRanges()) {
            char line[128];
            if (end == kFarAbove || end == kFarBelow) {
                std::snprintf(line, sizeof line, "%s=%s", r.key,
                              end == kFarAbove ? "270000000" : "-2147483648");
            } else {
                std::snprintf(line, sizeof line, "%s=%.17g", r.key, end == kLowest ? r.lo : r.hi);
            }
            ApplySettingsLine(line);
        }
        if (end == kFarAbove || end == kFarBelow) {
            EXPECT_EQ(ClimbIas, 240);
            EXPECT_EQ(climb_fpa, 3.7);
        }
        flight.Start(270.0, 40.0);
        const FlightResult r = flight.Fly([] { return 1.0 / 18.0; });
        EXPECT_GE(profile_vs, 100);
        EXPECT_LE(profile_vs, 99900);
        EXPECT_GT(r.seconds, 0.0);
        WriteRefusedSettings(nullptr);
    }
}

}  // namespace
