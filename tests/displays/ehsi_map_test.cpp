// The EHSI's map mode as the drawing layer recorded it: the compass arc's numbers, the range
// label, the route's idents and places, and the bad values a route, a panel state or the
// profile can hand it.
#include <algorithm>
#include <cmath>
#include <vector>

#include "../fms/trapped_float.h"
#include "ehsi_fixture.h"
#include "fms/holds.h"
#include "fms/vertical_profile.h"
#include "fms/vnav_tracking.h"
#include "frame/avionics_state.h"
#include "frame/ehsi_state.h"
#include "frame/settings.h"
#include "navdb/airport_procedures.h"
#include "navdb/flight_plan.h"

namespace zv_test {
namespace {

class EhsiMapTest : public EhsiTest {
protected:
    void SetUp() override {
        EhsiTest::SetUp();
        ehsi_mode = 2;
        ehsi_rng = 40;
    }
    void TearDown() override {
        fpln_last = -1;
        stpos = kNoActiveLeg;
        EhsiTest::TearDown();
    }
    // Origin, a waypoint 10 NM north of the aircraft, one 20 NM north: the aircraft at 0 N 0 E
    // heading north, on its way to the first.
    static void NorthboundRoute() {
        NorthboundPlan();
        lat = lon = 0.0;
        hdg = true_hdg = 0.0;
    }
};

TEST_F(EhsiMapTest, CompassNumbersInsideTheWindow) {
    struct Case {
        double heading;
        std::vector<const char*> shown, hidden;
    };
    const Case cases[] = {
        {10, {"0", "3", "6", "33"}, {"30", "09"}},
        {350, {"0", "3", "33", "30"}, {"6", "27"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        hdg = c.heading;
        const auto screen = EhsiScreen();
        for (const char* t : c.shown) EXPECT_NE(Find(screen, t), nullptr) << t;
        for (const char* t : c.hidden) EXPECT_EQ(Find(screen, t), nullptr) << t;
    }
    // North straight up: "0" at (-9, -186) from the origin.
    hdg = 0;
    EXPECT_TRUE(Has(EhsiScreen(), "0", 165 - 9, 240 - 186, kWhite));
    // Without both IRS the compass goes, the range label stays.
    irs2 = 0;
    const auto screen = EhsiScreen();
    EXPECT_EQ(Find(screen, "0"), nullptr);
    EXPECT_NE(Find(screen, " 20"), nullptr);
}

TEST_F(EhsiMapTest, RangeLabelIsHalfTheRange) {
    const struct {
        double range;
        const char* label;
    } cases[] = {{10, "  5"}, {25, " 12"}, {320, "160"}};
    for (const auto& c : cases) {
        ehsi_rng = c.range;
        EXPECT_TRUE(Has(EhsiScreen(), c.label, 165 - 115, 240 + 5, kWhite)) << c.label;
    }
}

TEST_F(EhsiMapTest, RouteIdentsWithTheActiveOneInMagenta) {
    NorthboundRoute();
    const auto screen = EhsiScreen();
    // 10 NM ahead at 5 units a mile: 50 units up; the ident 7 right of and 7 above the point.
    EXPECT_TRUE(Has(screen, "WPT1", 165 + 7, 240 - 57, kMagenta));
    EXPECT_TRUE(Has(screen, "WPT2", 165 + 7, 240 - 107, kWhite));
    EXPECT_TRUE(Has(screen, "ORIG", 165 + 7, 240 - 7, kWhite));
    EXPECT_EQ(Find(screen, "DCT"), nullptr);
    // Half the range: twice the scale.
    ehsi_rng = 20;
    EXPECT_TRUE(Has(EhsiScreen(), "WPT1", 165 + 7, 240 - 107, kMagenta));
    // No active leg: no route.
    stpos = kNoActiveLeg;
    EXPECT_EQ(Find(EhsiScreen(), "WPT1"), nullptr);
}

TEST_F(EhsiMapTest, DirectToStartsAtItsFromPoint) {
    NorthboundRoute();
    stpos = 2;
    ActWpt[0].FrId = "DIRECT";
    ActWpt[0].fr_lat = 5.0 / 60.0;
    ActWpt[0].fr_lon = 0.0;
    const auto screen = EhsiScreen();
    EXPECT_TRUE(Has(screen, "DCT", 165 + 7, 240 - 32, kWhite));
    EXPECT_TRUE(Has(screen, "WPT2", 165 + 7, 240 - 107, kMagenta));
    EXPECT_EQ(Find(screen, "ORIG"), nullptr);
    EXPECT_EQ(Find(screen, "WPT1"), nullptr);
}

// A discontinuity has no position (its stored one is 0 N 0 E): nothing is drawn for it, and the
// route goes on after it.
TEST_F(EhsiMapTest, ADiscontinuityIsNotDrawn) {
    NorthboundRoute();
    lat = 5.0 / 60.0;  // clear of 0 N 0 E
    FlightPlan[3] = FlightPlan[2];
    MakePlaceholderLeg(FlightPlan[2], kDiscoIdent);
    fpln_last = 3;
    const auto screen = EhsiScreen();
    EXPECT_EQ(Find(screen, "DISCO"), nullptr);
    EXPECT_NE(Find(screen, "WPT1"), nullptr);
    EXPECT_NE(Find(screen, "WPT2"), nullptr);
}

// The route line breaks at a discontinuity: nothing joins the fix before it to the one after it,
// unless the leg after it is the active one, which is drawn from its own FROM point (here WPT1,
// as the GNS-XLS NAVIGATION page sets it when FROM and TO are typed across the gap).
TEST_F(EhsiMapTest, TheRouteLineBreaksAtADiscontinuity) {
    const struct {
        int32_t active;
        bool joined;
    } cases[] = {{1, false}, {3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.active);
        NorthboundRoute();
        lat = 5.0 / 60.0;
        FlightPlan[3] = FlightPlan[2];
        FlightPlan[3].lon = 10.0 / 60.0;  // 10 NM east of WPT1's meridian: a slanted line
        MakePlaceholderLeg(FlightPlan[2], kDiscoIdent);
        fpln_last = 3;
        stpos = c.active;
        const FlightPlanLeg& from = FlightPlan[c.active == 1 ? 0 : 1];
        ActWpt[0].FrId = from.ident;
        ActWpt[0].fr_lat = from.lat;
        ActWpt[0].fr_lon = from.lon;
        gfxtest::Canvas canvas(330, 310);
        DrawEhsiFrame(canvas);
        // WPT1 5 NM ahead at (165, 215), WPT2 15 NM ahead and 10 NM right at (215, 165): the
        // line between them crosses (190, 190).
        int ink = 0;
        for (int d = -2; d <= 2; ++d) {
            for (int e = -2; e <= 2; ++e) ink = std::max(ink, canvas.Green(190 + d, 190 + e));
        }
        if (c.joined) {
            EXPECT_GT(ink, 150);
        } else {
            EXPECT_LT(ink, 40);
        }
    }
}

// A leg between a waypoint half the world away and a near one still crosses the map: on a large
// EHSI at the shortest range the far end lies beyond any drawn coordinate, and the line must go
// out of the picture towards it rather than vanish, whichever end of the leg it is.
TEST_F(EhsiMapTest, ALegToAFarWaypointLeavesTheMap) {
    const struct {
        int32_t far;  // the leg moved onto WPT1's parallel: the origin or WPT2
        double lon;
        int probe_x;
    } cases[] = {{2, 1.0, 265}, {2, 160.0, 265}, {2, -160.0, 65}, {0, 160.0, 265}, {0, -160.0, 65}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "leg " << c.far << " at " << c.lon);
        NorthboundRoute();
        lat = 5.0 / 60.0;
        FlightPlan[c.far].lat = FlightPlan[1].lat;
        FlightPlan[c.far].lon = c.lon;
        ehsi_rng = 10;
        gfxtest::Canvas canvas(1000, 940);
        DrawEhsiFrame(canvas);
        // WPT1 5 NM ahead at (165, 140); the leg runs level from there, on the far end's side only.
        auto ink = [&](int x) {
            const int px = x * 1000 / 330, py = 140 * 940 / 310;
            int most = 0;
            for (int d = -4; d <= 4; ++d) {
                for (int e = -4; e <= 4; ++e) most = std::max(most, canvas.Green(px + d, py + e));
            }
            return most;
        };
        EXPECT_GT(ink(c.probe_x), 150);
        EXPECT_LT(ink(330 - c.probe_x), 40);
    }
}

TEST_F(EhsiMapTest, LongIdentsAreCutToSix) {
    NorthboundRoute();
    FlightPlan[2].ident = "ABCDEFGHIJ";
    EXPECT_NE(Find(EhsiScreen(), "ABCDEF"), nullptr);
}

// Values a route, a panel state or the profile can hold: nothing raised, nothing read outside
// the plan, and no map content without a range.
TEST_F(EhsiMapTest, BadValuesDrawSafely) {
    NorthboundRoute();
    ehsi_crs_mode = 3;
    init_tod = 1;
    gnsxls_tod_alt = 30000;
    cross_at_elev = 10000;
    dist_to_bod = 50;
    alt = 20000;
    const struct {
        const char* what;
        double range, segment;
        int32_t leg, plan_centre;
    } cases[] = {
        {"range 0", 0, 100, 1, 1},
        {"no descent segment", 40, 0, 1, 1},
        {"a rounding remainder", 40, 0.005, 1, 1},
        {"stpos 0", 40, 100, 0, 1},
        {"stpos -1", 40, 100, -1, 1},
        {"direct to the lone fix", 40, 100, 211, 1},
        {"plan centre past the plan", 40, 100, 1, 250},
    };
    plan_index_faults = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ehsi_rng = c.range;
        dist_from_tod_to_bod = c.segment;
        stpos = c.leg;
        ehsi_plan_wpt = c.plan_centre;
        vnav_path_alt = 1234;
        std::vector<Shown> screen;
        for (int32_t mode : {1, 2, 3, 4}) {
            ehsi_mode = mode;
            TrappedFloat trapped;
            screen = EhsiScreen();
        }
        ehsi_mode = 2;
        screen = EhsiScreen();
        if (c.segment <= 0.01) EXPECT_EQ(vnav_path_alt, 1234);
        if (c.range == 0) EXPECT_EQ(Find(screen, "WPT1"), nullptr);
    }
    EXPECT_EQ(plan_index_faults, 0);
    // On a real segment the scale stores the path altitude at the present position.
    ehsi_rng = 40;
    dist_from_tod_to_bod = 100;
    stpos = 1;
    EhsiScreen();
    EXPECT_DOUBLE_EQ(vnav_path_alt, 20000.0);
}

}  // namespace
}  // namespace zv_test

namespace zv_test {
namespace {

// The plan's chart is north up about the chosen leg, or about the aircraft when that leg is
// none of the plan's: the aircraft symbol's nose (12 units ahead of its centre) shows where.
class EhsiPlanTest : public EhsiTest {
protected:
    void SetUp() override {
        EhsiTest::SetUp();
        ehsi_mode = 3;
        ehsi_rng = 40;
        for (int i = 0; i <= 2; ++i) {
            FlightPlan[i] = FlightPlanLeg();
            FlightPlan[i].ident = i == 0 ? "ORIG" : i == 1 ? "NTH20" : "FAR";
            FlightPlan[i].lat = (20.0 * i) / 60.0;
        }
        fpln_last = 2;
        stpos = 1;
        lat = lon = 0.0;
        hdg = true_hdg = 0.0;
    }
    void TearDown() override {
        fpln_last = -1;
        stpos = kNoActiveLeg;
        EhsiTest::TearDown();
    }
    // The amber ink's centroid row in the column x, or -1 with none.
    static double AmberRow(gfxtest::Canvas& c, int x) {
        double sum = 0.0, weight = 0.0;
        for (int y = 0; y < c.height; ++y) {
            const uint32_t px = c.At(x, y);
            const int r = (px >> 16) & 0xFF, b = px & 0xFF;
            if (r - b > 60) {
                sum += (r - b) * y;
                weight += r - b;
            }
        }
        return weight > 0 ? sum / weight : -1.0;
    }
};

TEST_F(EhsiPlanTest, ChartCentresOnTheChosenLegOrTheAircraft) {
    const struct {
        int32_t centre;
        double aircraft_row;  // the symbol's centre: 100 units below the chart's for 20 NM
    } cases[] = {{1, 155 + 100}, {0, 155}, {250, 155}, {-3, 155}};
    plan_index_faults = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.centre);
        ehsi_plan_wpt = c.centre;
        gfxtest::Canvas canvas(330, 310);
        DrawEhsiFrame(canvas);
        EXPECT_NEAR(AmberRow(canvas, 165), c.aircraft_row + 2.5, 3.0);
        EXPECT_EQ(map_px_per_nm, 5.0);
    }
    EXPECT_EQ(plan_index_faults, 0);
    // The route about the leg: NTH20 at the centre, in magenta, its ident 7 right and 7 up.
    ehsi_plan_wpt = 1;
    EXPECT_TRUE(Has(EhsiScreen(), "NTH20", 165 + 7, 155 - 7, kMagenta));
}

TEST_F(EhsiPlanTest, ChartNeverCentresOnADiscontinuity) {
    MakePlaceholderLeg(FlightPlan[2], kDiscoIdent);  // at 0 N 0 E
    lat = 10.0 / 60.0;
    ehsi_plan_wpt = 2;
    gfxtest::Canvas canvas(330, 310);
    DrawEhsiFrame(canvas);
    EXPECT_NEAR(AmberRow(canvas, 165), 155 + 2.5, 3.0);
    EXPECT_EQ(Find(EhsiScreen(), "DISCO"), nullptr);
}

// The chart is true north up: the aircraft symbol points along the true heading, whatever the
// magnetic heading and the variation between them.
TEST_F(EhsiPlanTest, AircraftSymbolTurnsByTrueHeading) {
    auto amber = [](gfxtest::Canvas& c) {
        std::vector<bool> ink;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const uint32_t px = c.At(x, y);
                const int red = (px >> 16) & 0xFF, blue = px & 0xFF;
                ink.push_back(red - blue > 60);
            }
        }
        return ink;
    };
    ehsi_plan_wpt = 0;
    true_hdg = hdg = 90;
    gfxtest::Canvas reference(330, 310);
    DrawEhsiFrame(reference);
    for (double magnetic : {75.0, 105.0}) {
        SCOPED_TRACE(magnetic);
        hdg = magnetic;  // 15 degrees of variation either way
        hdg_window_val = magnetic;
        gfxtest::Canvas canvas(330, 310);
        DrawEhsiFrame(canvas);
        // Below the compass arc: only the chart's symbol there.
        const auto a = amber(canvas), b = amber(reference);
        int inked = 0, differ = 0;
        for (size_t i = 330 * 120; i < a.size(); ++i) {
            inked += b[i];
            differ += a[i] != b[i];
        }
        EXPECT_GT(inked, 30);
        EXPECT_EQ(differ, 0);
    }
}

TEST_F(EhsiPlanTest, RingLabelIsTheRingsDistance) {
    ehsi_rng = 40;
    EXPECT_TRUE(Has(EhsiScreen(), " 10", 165 - 67, 155 - 5, kEhsiCyan));
}

}  // namespace
}  // namespace zv_test

namespace zv_test {
namespace {

class EhsiRouteMarksTest : public EhsiTest {
protected:
    void SetUp() override {
        EhsiTest::SetUp();
        ehsi_mode = 2;
        ehsi_rng = 40;  // 5 units a mile
        for (int i = 0; i <= 2; ++i) {
            FlightPlan[i] = FlightPlanLeg();
            FlightPlan[i].ident = i == 0 ? "ORIG" : "WPT";
            FlightPlan[i].lat = -1.0 - i;  // behind the aircraft, off the map
        }
        fpln_last = 2;
        stpos = 1;
        fms_fpln_active = kRouteActive;
        lat = lon = 0.0;
        hdg = true_hdg = 0.0;
        hdg_window_val = 90;  // the heading line away from the probes
    }
    void TearDown() override {
        fpln_last = -1;
        stpos = kNoActiveLeg;
        fms_fpln_active = kRouteNone;
        EhsiTest::TearDown();
    }
};

TEST_F(EhsiRouteMarksTest, TopOfClimbAndDescentMarks) {
    toc_lat = tod_lat = 10.01 / 60.0;  // 50 units ahead
    const struct {
        int32_t cruise, reached_toc, reached_tod;
        bool tc, td;
    } cases[] = {{31000, 0, 0, true, true},
                 {31000, 1, 0, false, true},
                 {31000, 0, 1, true, false},
                 {31000, 1, 1, false, false},
                 {0, 0, 0, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cruise << " " << c.reached_toc << c.reached_tod);
        cruise_alt = c.cruise;
        toc = c.reached_toc;
        init_tod = c.reached_tod;
        int ring_px = 0;  // the mark's circle, 6 units wide about (165, 189)
        const auto screen = Record([&](gfxtest::Canvas& canvas) {
            DrawEhsiFrame(canvas);
            for (int y = 184; y <= 194; ++y) {
                for (int x = 160; x <= 170; ++x) {
                    const uint32_t px = canvas.At(x, y);
                    ring_px +=
                        ((px >> 16) & 0xFF) < 60 && ((px >> 8) & 0xFF) > 150 && (px & 0xFF) < 60;
                }
            }
        });
        EXPECT_EQ(Find(screen, "T/C") != nullptr, c.tc);
        EXPECT_EQ(Find(screen, "T/D") != nullptr, c.td);
        EXPECT_EQ(ring_px > 0, c.tc || c.td) << ring_px;
        if (c.tc) EXPECT_TRUE(Has(screen, "T/C", 165 + 8, 240 - 50 - 7));
    }
}

// A 4 NM leg at 5 units a mile: L = 20, the outbound leg 15 units beside the fix, from 4 above
// it to 16 below; inbound from the north the racetrack lies above the fix, mirrored.
TEST_F(EhsiRouteMarksTest, HoldRacetrackAtItsFix) {
    HoldPattern& hold = Hold(1);
    hold_count = 1;  // a hold of the active route: the one flown and drawn
    hold.act_leg = 1;
    hold.leg_dist = 4;
    hold.points[0].lat = 10.01 / 60.0;  // the fix 50 units ahead: row 190
    // Within a unit of the point: turned, a line may fall on the next pixel.
    auto magenta_at = [](gfxtest::Canvas& c, int x, int y) {
        for (int dx = -1; dx <= 1; ++dx) {
            const uint32_t px = c.At(x + dx, y);
            if (((px >> 16) & 0xFF) > 150 && ((px >> 8) & 0xFF) < 80) return true;
        }
        return false;
    };
    for (double inbound : {0.0, 180.0}) {
        for (int32_t turn : {1, 2}) {
            SCOPED_TRACE(testing::Message() << inbound << " " << turn);
            hold.inbd_crs = inbound;
            hold.turn_dir = turn;
            gfxtest::Canvas canvas(330, 310);
            DrawEhsiFrame(canvas);
            const int side = (turn == 1 ? 15 : -15) * (inbound == 0.0 ? 1 : -1);
            const int below = inbound == 0.0 ? 10 : -10;
            EXPECT_TRUE(magenta_at(canvas, 165 + side, 190 + below));
            EXPECT_FALSE(magenta_at(canvas, 165 - side, 190 + below));
            EXPECT_TRUE(magenta_at(canvas, 165, 190 + below));  // the inbound leg
            EXPECT_FALSE(magenta_at(canvas, 165, 190 - below));
        }
    }
    // Drawn after the hold, the top-of-climb mark keeps its own place.
    cruise_alt = 31000;
    toc = 0;
    init_tod = 1;
    toc_lat = 5.01 / 60.0;  // 25 units ahead
    const auto screen = Record([&](gfxtest::Canvas& canvas) { DrawEhsiFrame(canvas); });
    EXPECT_TRUE(Has(screen, "T/C", 165 + 8, 240 - 25 - 7));
}

// On the plan's true-north chart the racetrack turns by the inbound course made true: 075
// magnetic with 15 degrees east of variation lies as 090 with none.
TEST_F(EhsiRouteMarksTest, PlanHoldTurnsByTheTrueInboundCourse) {
    HoldPattern& hold = Hold(1);
    hold_count = 1;
    hold.act_leg = 1;
    hold.leg_dist = 4;
    hold.turn_dir = 1;
    hold.points[0].lat = 10.01 / 60.0;
    ehsi_mode = kEhsiPlan;
    ehsi_plan_wpt = 0;
    auto magenta = [](gfxtest::Canvas& c) {
        std::vector<bool> ink;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const uint32_t px = c.At(x, y);
                ink.push_back(((px >> 16) & 0xFF) > 150 && ((px >> 8) & 0xFF) < 80);
            }
        }
        return ink;
    };
    hold.inbd_crs = 90;
    mag_var = 0;
    gfxtest::Canvas reference(330, 310);
    DrawEhsiFrame(reference);
    hold.inbd_crs = 75;
    mag_var = 15;
    gfxtest::Canvas turned(330, 310);
    DrawEhsiFrame(turned);
    const auto a = magenta(turned), b = magenta(reference);
    int inked = 0, differ = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        inked += b[i];
        differ += a[i] != b[i];
    }
    EXPECT_GT(inked, 50);
    EXPECT_EQ(differ, 0);
}

}  // namespace
}  // namespace zv_test

namespace zv_test {
namespace {

// The destination runway 5 NM ahead, heading north, 10,560 ft (2 NM) long: its ident by the
// centreline behind it when the setting asks, nothing from 100 NM away.
TEST_F(EhsiRouteMarksTest, DestinationCentrelineAndItsIdent) {
    AirportProcBlock& dest = AirportProcData[2];
    dest.runway_count = 1;
    dest.runways[1].ident = "36R";
    dest.runways[1].lat = 5.0 / 60.0;
    dest.runways[1].heading = 0.0;
    dest.runways[1].length_ft = 10560;
    fms_dest_rwy_pos = 1;
    DisplayExtRwy = 1;
    ShowExtDestCtrlineRwyId = 1;
    gfxtest::Canvas canvas(330, 310);
    gfx::ClearDrawnStrings();
    DrawEhsiFrame(canvas);
    EXPECT_NE(Find(RecordedStrings(), "36R"), nullptr);
    // The runway itself: dashed white from 25 to 35 units ahead on the centre line.
    int white = 0;
    for (int y = 240 - 35; y <= 240 - 25; ++y) white += (canvas.At(165, y) & 0xFF) > 150;
    EXPECT_GT(white, 2);

    ShowExtDestCtrlineRwyId = 0;
    EXPECT_EQ(Find(EhsiScreen(), "36R"), nullptr);
    ShowExtDestCtrlineRwyId = 1;
    dest.runways[1].lat = 101.0 / 60.0;
    EXPECT_EQ(Find(EhsiScreen(), "36R"), nullptr);
    // A runway number past the slot's list reads nothing.
    dest.runways[1].lat = 5.0 / 60.0;
    fms_dest_rwy_pos = 7;
    EXPECT_EQ(Find(EhsiScreen(), "36R"), nullptr);
}

}  // namespace
}  // namespace zv_test
