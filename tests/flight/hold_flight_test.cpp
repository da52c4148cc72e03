// A hold flown: the fixture route with a hold at LOGAN, made as a pilot makes it (HOLD AT on the
// modifiable route, then EXEC) after BNN is passed. The aircraft flies the pattern on the
// module's heading-bug events for two circuits, the pilot exits the hold (EXIT HOLD, EXEC), and
// the route is flown to its end. The test builds the racetrack on its own from the inbound course
// (ABBOT to LOGAN), right turns and the one-minute leg, and states the largest distance of the
// track from it. Each flight writes its log and two pictures (the flight and the pattern).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "closed_loop_flight.h"
#include "fms/holds.h"
#include "fms/plan_edits.h"
#include "fms/route_state.h"
#include "frame/key_events.h"

namespace {

using namespace flight_test;

constexpr int32_t kHoldLeg = 4;  // LOGAN

// The racetrack as the hold rules lay it out: from the fix along the true inbound course T to
// corner 1 (0.3 L), then right 0.75 L, back 1.125 L and left 0.75 L, L the one-minute leg at the
// ground speed (at least 150 kt). Corner 4 lies 0.825 L before the fix on the inbound line.
struct Racetrack {
    double lat[5] = {}, lon[5] = {};  // [0] the fix, [1..4] the corners

    Racetrack(double fix_lat, double fix_lon, double inbound_true, double ground_speed) {
        const double leg = std::max(ground_speed, 150.0) / 60.0;
        const double sides[4] = {0.3 * leg, 0.75 * leg, 1.125 * leg, 0.75 * leg};
        lat[0] = fix_lat;
        lon[0] = fix_lon;
        double course = inbound_true;
        for (int k = 1; k <= 4; ++k) {
            CalcPointAtCourseDist(lat[k - 1], lon[k - 1], std::fmod(course, 360.0), sides[k - 1],
                                  lat[k], lon[k]);
            course += 90.0;
        }
    }

    // Distance (NM) of a position from the rectangle of corners 1..4, on a flat projection about
    // the fix (the pattern spans a few NM).
    double DistanceFrom(double la, double lo) const {
        const double east = 60.0 * std::cos(lat[0] * kDegToRad);
        auto x = [&](double l) { return (l - lon[0]) * east; };
        auto y = [&](double l) { return (l - lat[0]) * 60.0; };
        const double px = x(lo), py = y(la);
        double best = 1e9;
        for (int k = 1; k <= 4; ++k) {
            const int n = k == 4 ? 1 : k + 1;
            const double ax = x(lon[k]), ay = y(lat[k]), bx = x(lon[n]), by = y(lat[n]);
            const double dx = bx - ax, dy = by - ay;
            double t = ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy);
            t = std::clamp(t, 0.0, 1.0);
            best = std::min(best, std::hypot(px - (ax + t * dx), py - (ay + t * dy)));
        }
        return best;
    }
};

struct HoldResult {
    FlightResult flight;
    std::vector<int32_t> corners;       // hold_pt_idx each time it changed while holding
    double largest = 0.0;               // from the pattern sized at each moment's ground speed
    double largest_still_air = 0.0;     // from the pattern sized at the true airspeed at entry
    double module_corner_error = -1.0;  // the module's corners against ours, at entry
    size_t bug_events_holding = 0;
    double entry_time = -1.0, exit_time = -1.0;
    double entry_to_fix = -1.0;  // NM from the fix when the pattern was entered
    std::vector<simhost::PlotPoint> corner_marks;
};

HoldResult FlyHold(const std::string& name, double wind_from, double wind_speed) {
    ClosedLoopFlight flight(name);
    HoldResult r;
    flight.Start(wind_from, wind_speed);
    // The route was activated on the ground from EGLL to EGKK.
    DepAptId = kRoute[0].ident;
    DestAptId = kRoute[kLast].ident;

    double inbound = 0.0, ignored = 0.0;
    CalcDistCourse(kRoute[kHoldLeg - 1].lat, kRoute[kHoldLeg - 1].lon, kRoute[kHoldLeg].lat,
                   kRoute[kHoldLeg].lon, ignored, inbound);
    enum class Stage { BeforeHold, ToTheFix, Holding, Exited } stage = Stage::BeforeHold;
    Racetrack still_air(kRoute[kHoldLeg].lat, kRoute[kHoldLeg].lon, inbound, 150.0);
    size_t events_seen = 0;
    int32_t last_corner = 0;

    flight.each_frame = [&] {
        const double t = flight.panel.sim_time();
        const auto& events = flight.host.key_events();
        for (; events_seen < events.size(); ++events_seen) {
            if (stage == Stage::Holding && events[events_seen].id == kKeyHeadingBugSet) {
                ++r.bug_events_holding;
            }
        }
        if (stage == Stage::BeforeHold && stpos >= 2) {
            // HOLD AT LOGAN on the route legs, then EXEC.
            CopyFlightPlanToMod();
            CreateHoldAtLeg(kHoldLeg, 1);
            ActivateRoute();
            EXPECT_EQ(hold_count, 1);
            EXPECT_EQ(Hold(1).act_leg, kHoldLeg);
            EXPECT_EQ(fms_fpln_active, 3);
            flight.log << t << "  HOLD AT " << kRoute[kHoldLeg].ident << " executed, inbound "
                       << Hold(1).inbd_crs << " magnetic\n";
            stage = Stage::ToTheFix;
        }
        if (stage == Stage::ToTheFix && hold_pt_idx > 0) {
            stage = Stage::Holding;
            r.entry_time = t;
            r.entry_to_fix = Dist(flight.aircraft.lat, flight.aircraft.lon, kRoute[kHoldLeg].lat,
                                  kRoute[kHoldLeg].lon);
            still_air =
                Racetrack(kRoute[kHoldLeg].lat, kRoute[kHoldLeg].lon, inbound, flight.aircraft.tas);
            const Racetrack now(kRoute[kHoldLeg].lat, kRoute[kHoldLeg].lon, inbound, gsp);
            r.module_corner_error = 0.0;
            for (int k = 1; k <= 4; ++k) {
                r.module_corner_error = std::max(
                    r.module_corner_error,
                    Dist(Hold(1).points[k].lat, Hold(1).points[k].lon, now.lat[k], now.lon[k]));
                r.corner_marks.push_back(
                    {still_air.lat[k], still_air.lon[k], Hold(1).points[k].name.c_str()});
            }
            flight.log << t << "  hold entered " << r.entry_to_fix << " NM before "
                       << kRoute[kHoldLeg].ident << ", ground speed " << gsp << " kt\n";
        }
        if (stage == Stage::Holding) {
            const Racetrack now(kRoute[kHoldLeg].lat, kRoute[kHoldLeg].lon, inbound, gsp);
            r.largest =
                std::max(r.largest, now.DistanceFrom(flight.aircraft.lat, flight.aircraft.lon));
            r.largest_still_air =
                std::max(r.largest_still_air,
                         still_air.DistanceFrom(flight.aircraft.lat, flight.aircraft.lon));
            if (hold_pt_idx != last_corner) {
                r.corners.push_back(hold_pt_idx);
                last_corner = hold_pt_idx;
                flight.log << t << "  to corner " << hold_pt_idx << " "
                           << Hold(1).points[hold_pt_idx].name.c_str() << "\n";
            }
            // Two circuits flown and the final side begun: EXIT HOLD, then EXEC.
            if (r.corners.size() == 9) {
                hold_delete_leg = kHoldLeg;
                UpdateHoldPage(kHoldLeg, 2);
                ActivateRoute();
                EXPECT_EQ(hold_count, 0);
                EXPECT_EQ(hold_state, 4);
                r.exit_time = t;
                stage = Stage::Exited;
                flight.log << t << "  EXIT HOLD executed\n";
            }
        }
    };
    r.flight = flight.Fly([] { return 1.0 / 18.0; });
    flight.log << "largest distance from the racetrack while holding: " << r.largest
               << " NM (sized at each moment's ground speed), " << r.largest_still_air
               << " NM (fixed, sized at the true airspeed at entry)\n";

    std::vector<simhost::PlotPoint> route;
    for (const Fix& f : kRoute) route.push_back({f.lat, f.lon, f.ident});
    const std::string title =
        wind_speed > 0.0 ? "Hold at LOGAN, wind " + std::to_string(static_cast<int>(wind_from)) +
                               "/" + std::to_string(static_cast<int>(wind_speed))
                         : "Hold at LOGAN, no wind";
    EXPECT_TRUE(simhost::WriteTrackPlot(TestOutputPath(name + ".png"), route, flight.aircraft.track,
                                        r.corner_marks, title));
    // The pattern close up: the racetrack and the track flown while holding.
    std::vector<simhost::PlotPoint> pattern;
    for (int k : {4, 1, 2, 3, 4}) pattern.push_back({still_air.lat[k], still_air.lon[k], ""});
    std::vector<simhost::PlotPoint> marks = r.corner_marks;
    marks.push_back({kRoute[kHoldLeg].lat, kRoute[kHoldLeg].lon, kRoute[kHoldLeg].ident});
    std::vector<simhost::TrackPoint> holding;
    for (const simhost::TrackPoint& p : flight.aircraft.track) {
        if (p.time >= r.entry_time - 60.0 && p.time <= r.exit_time + 60.0) holding.push_back(p);
    }
    EXPECT_TRUE(simhost::WriteTrackPlot(TestOutputPath(name + "_pattern.png"), pattern, holding,
                                        marks, title + ", the pattern"));
    return r;
}

void CheckHold(const HoldResult& r, double xtk_limit) {
    // The VNAV walk keeps to a walk measuring every distance, through the two EXECs as well.
    EXPECT_EQ(r.flight.walk_difference, "");
    // The route is flown to its end, every fix passed once and in order, LOGAN after the hold.
    std::vector<int32_t> expected;
    for (int i = 2; i <= kLast; ++i) expected.push_back(i);
    EXPECT_EQ(r.flight.sequenced, expected);
    for (size_t i = 0; i + 1 < r.flight.passed_idents.size(); ++i) {
        EXPECT_EQ(r.flight.passed_idents[i], kRoute[i + 1].ident);
    }
    EXPECT_TRUE(r.flight.lnav_off_at_end) << "LNAV still on after " << r.flight.seconds << " s";
    ASSERT_EQ(r.flight.midpoint_xtk.size(), static_cast<size_t>(kLast));
    for (size_t i = 0; i < r.flight.midpoint_xtk.size(); ++i) {
        EXPECT_LT(r.flight.midpoint_xtk[i], xtk_limit) << "leg " << kRoute[i].ident;
    }
    // Two circuits, corner by corner, and into the third.
    EXPECT_EQ(r.corners, (std::vector<int32_t>{1, 2, 3, 4, 1, 2, 3, 4, 1}));
    EXPECT_GT(r.bug_events_holding, 20u);
    // Entered on the passage distance before the fix (with the turn allowance), not on it.
    EXPECT_GT(r.entry_to_fix, 1.0);
    EXPECT_LT(r.entry_to_fix, 4.0);
    EXPECT_LT(r.module_corner_error, 0.02);
    // The track keeps to the racetrack the rules describe: more than 2 NM would be a fault.
    EXPECT_LT(r.largest, 2.0);
}

TEST(HoldFlight, TwoCircuitsNoWind) {
    const HoldResult r = FlyHold("closed_loop_hold_no_wind", 0.0, 0.0);
    CheckHold(r, 0.3);
    RecordProperty("largest_distance_nm", std::to_string(r.largest));
}

TEST(HoldFlight, TwoCircuitsInAWindOf30Knots) {
    const HoldResult r = FlyHold("closed_loop_hold_wind", 200.0, 30.0);
    CheckHold(r, 1.0);
    RecordProperty("largest_distance_nm", std::to_string(r.largest));
}

}  // namespace
