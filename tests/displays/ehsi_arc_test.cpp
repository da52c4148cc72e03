// The EHSI's arc mode and the path scale it shares with the map: where the path diamond sits
// for an aircraft above or below the descent path, and what stays without the IRS.
#include "ehsi_fixture.h"
#include "fms/vertical_profile.h"
#include "fms/vnav_tracking.h"
#include "fms/waypoint_sequencing.h"
#include "frame/avionics_state.h"
#include "navdb/flight_plan.h"

namespace zv_test {
namespace {

class EhsiArcTest : public EhsiTest {
protected:
    void SetUp() override {
        EhsiTest::SetUp();
        ehsi_mode = 4;
        ehsi_crs_mode = 3;
        init_tod = 1;
        gnsxls_tod_alt = 30000;
        cross_at_elev = 10000;
        dist_from_tod_to_bod = 100;
        dist_to_bod = 50;  // the path at 20,000 ft
    }
    // The row of the diamond's left corner (design x 130 to 133 about the origin, rows `from` to
    // `to`): the centroid of the ink weighed by how far it is from the scale's white, or -1 with
    // none.
    static double DiamondRow(gfxtest::Canvas& c, int from, int to, bool magenta) {
        double sum = 0.0, weight = 0.0;
        for (int y = from; y <= to; ++y) {
            for (int x = 295; x <= 298; ++x) {
                const uint32_t px = c.At(x, y);
                const int r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF;
                const int ink = magenta ? r - g : g;
                if (ink > 40) {
                    sum += ink * y;
                    weight += ink;
                }
            }
        }
        return weight > 0 ? sum / weight : -1.0;
    }
};

TEST_F(EhsiArcTest, PathDiamondShowsWhereThePathLies) {
    // Origin (165, 240): the centre tick at design y -65 is row 175; 0.13 units a foot.
    const struct {
        const char* what;
        int32_t mode;
        double altitude;
        int from, to;
        double row;
        bool magenta;
    } cases[] = {
        {"arc, 100 ft above: 13 below", 4, 20100, 180, 196, 188, true},
        {"arc, 100 ft below: 13 above", 4, 19900, 154, 170, 162, true},
        {"map, 100 ft above: 13 below", 2, 20100, 180, 196, 188, false},
        {"map, 1000 ft above: held at the scale's end", 2, 21000, 222, 238, 230, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ehsi_mode = c.mode;
        alt = c.altitude;
        gfxtest::Canvas canvas(330, 310);
        DrawEhsiFrame(canvas);
        EXPECT_NEAR(DiamondRow(canvas, c.from, c.to, c.magenta), c.row, 1.0);
        EXPECT_DOUBLE_EQ(vnav_path_alt, 20000.0);
    }
}

// The route's pointer and bar need an active leg; the deviation dots stay without one.
TEST_F(EhsiArcTest, RoutePointerOnlyWithAnActiveLeg) {
    init_tod = 0;
    hdg = 0;
    act_wpt_brg = 0;
    lat = 5.0 / 60.0;
    lon = 0.0;
    auto white = [](gfxtest::Canvas& c, int x, int y) {
        const uint32_t px = c.At(x, y);
        return ((px >> 16) & 0xFF) > 150 && ((px >> 8) & 0xFF) > 150 && (px & 0xFF) > 150;
    };
    for (bool leg : {true, false}) {
        SCOPED_TRACE(leg ? "active leg" : "no active leg");
        NorthboundPlan();
        if (!leg) stpos = kNoActiveLeg;
        gfxtest::Canvas canvas(330, 310);
        DrawEhsiFrame(canvas);
        // The pointer's head line at design (0, -160) about (165, 240), and its bar, wherever
        // the cross-track puts it within the dots' reach, on the row 25 units below (the map's
        // clip ends at 35).
        EXPECT_EQ(white(canvas, 165, 80), leg);
        bool bar = false;
        for (int x = 165 - 50; x <= 165 + 50; ++x) bar = bar || white(canvas, x, 265);
        EXPECT_EQ(bar, leg);
        // The dot at 40 units left: its ring's left edge.
        EXPECT_TRUE(white(canvas, 122, 240) || white(canvas, 123, 240));
        // The source's name "LNAV1" (rows 20 to 35) stays off the bezel, which starts at 315.
        int name = 0, on_bezel = 0;
        for (int y = 20; y <= 35; ++y) {
            for (int x = 270; x < 330; ++x) (x < 315 ? name : on_bezel) += canvas.Green(x, y) > 100;
        }
        EXPECT_GT(name, 20);
        EXPECT_EQ(on_bezel, 0);
    }
}

TEST_F(EhsiArcTest, WithoutIrsOnlyTheFixedPartsStay) {
    hdg = 0;
    ehsi_rng = 40;
    irs1 = 0;
    const auto screen = EhsiScreen();
    EXPECT_TRUE(Has(screen, " 20", 165 - 115, 240 + 5, kWhite));
    EXPECT_EQ(Find(screen, "0"), nullptr);
    irs1 = 1;
    EXPECT_TRUE(Has(EhsiScreen(), "0", 165 - 9, 240 - 186, kWhite));
}

}  // namespace
}  // namespace zv_test
