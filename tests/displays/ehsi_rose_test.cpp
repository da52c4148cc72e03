// The EHSI's full-rose mode: the rose's numbers turning with the heading, and the course
// pointer's deviation bar placed by the receiver's needle or by the route's cross-track distance.
#include <algorithm>
#include <vector>

#include "ehsi_fixture.h"
#include "fms/waypoint_sequencing.h"
#include "frame/avionics_state.h"
#include "navdb/flight_plan.h"

namespace zv_test {
namespace {

class EhsiRoseTest : public EhsiTest {
protected:
    void SetUp() override {
        EhsiTest::SetUp();
        ehsi_mode = 1;
        hdg = 0;
    }
    void TearDown() override {
        fpln_last = -1;
        stpos = kNoActiveLeg;
        EhsiTest::TearDown();
    }
    // The green channel down the column x across the bar's middle (rows 175 to 186, below the
    // aircraft symbol), largest.
    static int BarInk(gfxtest::Canvas& c, int x) {
        int most = 0;
        for (int y = 175; y <= 186; ++y) most = std::max(most, c.Green(x, y));
        return most;
    }
};

// The bearing pointer on the route points at the active waypoint (here due east, its head 55 to
// 85 right of the centre); with no leg flown there is nothing to point at and it is not drawn.
TEST_F(EhsiRoseTest, TheRouteBearingPointerNeedsAnActiveLeg) {
    ehsi_brg_ptr = 3;
    act_wpt_brg = 90;
    for (const int32_t leg : {1, kNoActiveLeg}) {
        SCOPED_TRACE(leg);
        stpos = leg;
        gfxtest::Canvas canvas(330, 310);
        DrawEhsiFrame(canvas);
        bool green = false;
        for (int x = 225; x <= 245; ++x) {
            for (int y = 154; y <= 156; ++y) {
                green = green || (canvas.Green(x, y) > 150 && canvas.Red(x, y) < 100);
            }
        }
        EXPECT_EQ(green, leg == 1);
    }
}

TEST_F(EhsiRoseTest, NumbersTurnWithTheHeading) {
    // North up: "0" at (-6, -80) from the centre; east is "09" at x -8, turned a quarter.
    const auto screen = EhsiScreen();
    EXPECT_TRUE(Has(screen, "0", 165 - 6, 155 - 80, kWhite));
    EXPECT_TRUE(Has(screen, "09", 165 + 80, 155 - 8, kWhite));
    EXPECT_TRUE(Has(screen, "18", 165 + 8, 155 + 80, kWhite));
    // Heading 090: east is up.
    hdg = 90;
    EXPECT_TRUE(Has(EhsiScreen(), "09", 165 - 8, 155 - 80, kWhite));
    // No IRS: no rose.
    irs1 = 0;
    EXPECT_EQ(Find(EhsiScreen(), "09"), nullptr);
}

TEST_F(EhsiRoseTest, DeviationBarFollowsTheNeedle) {
    ehsi_crs_mode = 1;
    nav1_crs = 0;
    host.SetToken(tok::kNav1Signal, 1);
    const struct {
        double needle;
        int x;  // the bar's column: 40 units at full scale
    } cases[] = {{127, 165 + 40}, {-64, 165 - 20}, {0, 165}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.needle);
        cdi = c.needle;
        gfxtest::Canvas canvas(330, 310);
        DrawEhsiFrame(canvas);
        EXPECT_GT(BarInk(canvas, c.x), 150);
        EXPECT_LT(BarInk(canvas, c.x == 165 ? 175 : 165), 40);
    }
    // Without a signal the bar goes; the pointer's tail still shows the course.
    host.SetToken(tok::kNav1Signal, 0);
    cdi = 127;
    gfxtest::Canvas canvas(330, 310);
    DrawEhsiFrame(canvas);
    EXPECT_LT(BarInk(canvas, 205), 40);
}

// The glideslope scale right of the rose shows only while NAV 1 has a glideslope and receives it:
// a VOR or a localiser without one leaves the place dark.
TEST_F(EhsiRoseTest, TheGlideslopeScaleNeedsAGlideslopeReceived) {
    ehsi_crs_mode = 1;
    nav1_crs = 0;
    host.SetToken(tok::kNav1Signal, 1);
    host.SetToken(tok::kGsNeedle, 0);
    // The pixels of the scale's column, 125 to 145 right of the centre, over its whole height.
    const auto column = [&](uint32_t flags, double received) {
        host.SetTokenInt(tok::kNav1Flags, flags);
        host.SetToken(tok::kGsFlag, received);
        gfxtest::Canvas canvas(330, 310);
        DrawEhsiFrame(canvas);
        std::vector<uint32_t> pixels;
        for (int x = 165 + 125; x <= 165 + 145; ++x) {
            for (int y = 155 - 60; y <= 155 + 60; ++y) pixels.push_back(canvas.At(x, y));
        }
        return pixels;
    };
    const std::vector<uint32_t> vor = column(0, 0);
    const struct {
        uint32_t flags;
        double received;
        bool shown;
    } cases[] = {
        {tok::kLocalizer | tok::kGlideslope, 1, true},
        {tok::kLocalizer | tok::kGlideslope, 0, false},  // the flag down
        {tok::kLocalizer, 1, false},                     // a localiser alone
        {0, 1, false},                                   // a VOR
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.flags << " " << c.received);
        const std::vector<uint32_t> pixels = column(c.flags, c.received);
        int changed = 0;
        for (size_t i = 0; i < pixels.size(); ++i) changed += pixels[i] != vor[i] ? 1 : 0;
        if (c.shown) {
            EXPECT_GT(changed, 50);
        } else {
            EXPECT_EQ(changed, 0);
        }
    }
}

// The glideslope dots stand at a quarter and a half of full scale, 25 and 50 units above and
// below the centre mark, where the pointer stands at those deviations; in the rose and the arc.
TEST_F(EhsiRoseTest, GlideslopeDotsAtTwentyFiveAndFifty) {
    ehsi_crs_mode = 1;
    nav1_crs = 0;
    host.SetToken(tok::kNav1Signal, 1);
    host.SetTokenInt(tok::kNav1Flags, tok::kLocalizer | tok::kGlideslope);
    host.SetToken(tok::kGsFlag, 1);
    host.SetToken(tok::kGsNeedle, 0);
    const struct {
        const char* mode;
        int32_t ehsi;
        int centre_row;  // the scale's centre mark on the screen
    } cases[] = {{"rose", 1, 155}, {"arc", 4, 240 - 65}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        ehsi_mode = c.ehsi;
        gfxtest::Canvas canvas(330, 310);
        DrawEhsiFrame(canvas);
        for (int d : {-50, -25, 25, 50}) {
            SCOPED_TRACE(d);
            // The ring's rows weighed by their white ink: its centre (a design row y is the
            // screen row whose centre lies at y, as the drawing layer places them).
            double sum = 0.0, weight = 0.0;
            for (int y = c.centre_row + d - 7; y <= c.centre_row + d + 7; ++y) {
                for (int x = 165 + 128; x <= 165 + 139; ++x) {
                    const double w = canvas.Green(x, y);
                    sum += w * y;
                    weight += w;
                }
            }
            ASSERT_GT(weight, 0.0);
            EXPECT_NEAR(sum / weight, c.centre_row + d, 0.3);
        }
    }
}

// The second (cyan) pointer shows a VOR's course only while that receiver has a signal.
TEST_F(EhsiRoseTest, TheSecondPointerNeedsItsReceiversSignal) {
    ehsi_crs_mode = kEhsiCrsOff;
    nav1_crs = nav2_crs = 0;
    const struct {
        int32_t source;
        double nav1, nav2;
        bool shown;
    } cases[] = {
        {kEhsiPtr2Vor1, 1, 0, true},  {kEhsiPtr2Vor1, 0, 1, false}, {kEhsiPtr2Vor2, 0, 1, true},
        {kEhsiPtr2Vor2, 1, 0, false}, {kEhsiPtr2Off, 1, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.source << " " << c.nav1 << " " << c.nav2);
        ehsi_ptr2_src = c.source;
        host.SetToken(tok::kNav1Signal, c.nav1);
        host.SetToken(tok::kNav2Signal, c.nav2);
        gfxtest::Canvas canvas(330, 310);
        DrawEhsiFrame(canvas);
        // The pointer's head, above the centre along the course (000 with the heading 000).
        int cyan = 0;
        for (int y = 155 - 85; y <= 155 - 55; ++y) {
            for (int x = 160; x <= 170; ++x) cyan += canvas.At(x, y) == kEhsiCyan ? 1 : 0;
        }
        if (c.shown) {
            EXPECT_GT(cyan, 10);
        } else {
            EXPECT_EQ(cyan, 0);
        }
    }
}

TEST_F(EhsiRoseTest, RouteDeviationIsEightUnitsANauticalMile) {
    for (int i = 0; i <= 2; ++i) {
        FlightPlan[i] = FlightPlanLeg();
        FlightPlan[i].ident = i == 0 ? "ORIG" : "WPT";
        FlightPlan[i].lat = (10.0 * i) / 60.0;
    }
    fpln_last = 2;
    stpos = 1;
    ActWpt[0].FrId = "ORIG";
    ActWpt[0].fr_lat = ActWpt[0].fr_lon = 0.0;
    ActWpt[0].to_lat = FlightPlan[1].lat;
    ActWpt[0].to_lon = 0.0;
    ehsi_crs_mode = 3;
    act_wpt_brg = 0;
    // The bar shows where the course lies: to the right of an aircraft west of a northbound leg.
    // Flown direct to the origin (leg 0) there is no leg to deviate from: the bar stays centred.
    const struct {
        int32_t leg;
        double west_nm;
        int x;
    } cases[] = {{1, 2.5, 165 + 20}, {1, -7.0, 165 - 40}, {0, 2.5, 165}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "leg " << c.leg << " west " << c.west_nm);
        stpos = c.leg;
        lat = 5.0 / 60.0;
        lon = -c.west_nm / 60.0;
        gfxtest::Canvas canvas(330, 310);
        DrawEhsiFrame(canvas);
        EXPECT_GT(BarInk(canvas, c.x), 150);
        for (int away : {c.x - 40, c.x + 40}) {
            if (away >= 165 - 40 && away <= 165 + 40) EXPECT_LT(BarInk(canvas, away), 40);
        }
    }
}

}  // namespace
}  // namespace zv_test
