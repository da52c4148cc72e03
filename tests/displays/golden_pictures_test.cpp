// The EHSI in each mode and the EADI's speed trend drawn in fixed states and compared pixel by
// pixel with the committed pictures in tests/golden/ (simhost/golden.h: ZV_UPDATE_GOLDEN=1
// writes them again after an intended change). Each state puts its pointers on distinct
// angles from distinct sources, so a pointer fed the wrong source, a sign or an offset moves
// ink that the picture holds.
#include <functional>
#include <string>

#include "../navdb/nav_test_world.h"
#include "ehsi_fixture.h"
#include "fms/autoflight_state.h"
#include "fms/waypoint_sequencing.h"
#include "frame/avionics_state.h"
#include "frame/ehsi_state.h"
#include "frame/gnlu_state.h"
#include "frame/settings.h"
#include "golden.h"
#include "navdb/flight_plan.h"

namespace zv_test {
namespace {

void ExpectGolden(gfxtest::Canvas& canvas, const std::string& name) {
    cairo_surface_flush(canvas.surface);
    std::string message;
    const bool same =
        simhost::CompareGolden(canvas.Row(0), canvas.width, canvas.height,
                               cairo_image_surface_get_stride(canvas.surface) / 4,
                               std::string(ZV_SOURCE_DIR) + "/tests/golden/" + name + ".png", ".",
                               simhost::kGoldenTolerance, &message);
    EXPECT_TRUE(same) << message;
}

class GoldenEhsiTest : public EhsiTest {
protected:
    void TearDown() override {
        fpln_last = -1;
        stpos = kNoActiveLeg;
        EhsiTest::TearDown();
    }
    // Heading 030 with the heading bug at 075 and the track at 040; NAV 1 a localiser with its
    // glideslope on course 010, NAV 2 on 200; the wind from 250 at 20 kt.
    void Common(int32_t mode) {
        ehsi_mode = mode;
        ehsi_rng = 40;
        hdg = true_hdg = 30;
        hdg_window_val = 75;
        gnd_track = 40;
        nav1_crs = 10;
        cdi = 50;
        nav2_crs = 200;
        cdi2 = -30;
        vor1_brg = 120;
        act_wpt_brg = 340;
        host.SetTokenInt(tok::kNav1Flags, tok::kLocalizer | tok::kGlideslope);
        host.SetToken(tok::kNav1Signal, 1);
        host.SetToken(tok::kGsFlag, 1);
        host.SetToken(tok::kGsNeedle, -60);
        host.SetToken(tok::kNav2Signal, 1);
        WS = 20;
        WD = 250;
        ehsi_data_field = 2;
    }
    // Origin, a waypoint 10 NM north and one 20 NM north; the aircraft 1 NM east of the first
    // leg, on its way to the first waypoint.
    static void RouteWithTheAircraftRightOfIt() {
        NorthboundPlan();
        ActWpt[0].FrId = "ORIG";
        lat = 5.0 / 60.0;
        lon = 1.0 / 60.0;
    }
    void Expect(const std::string& name) {
        gfxtest::Canvas canvas(330, 310);
        DrawEhsiFrame(canvas);
        ExpectGolden(canvas, name);
    }
};

// Rose: the bearing pointer on VOR 1, the second pointer on VOR 2, the course from NAV 1 with
// its glideslope, the wind arrow.
TEST_F(GoldenEhsiTest, RoseVorPointers) {
    Common(1);
    ehsi_crs_mode = 1;
    ehsi_brg_ptr = 1;
    ehsi_ptr2_src = 2;
    Expect("ehsi_rose_vor");
}

// Rose: the bearing pointer on the ADF just above its signal limit, the second pointer on the
// route (its bar from the cross-track distance), the course from the route.
TEST_F(GoldenEhsiTest, RoseAdfAndRoutePointers) {
    Common(1);
    RouteWithTheAircraftRightOfIt();
    ehsi_crs_mode = 3;
    ehsi_brg_ptr = 2;
    adf1_sig = 1.5;
    adf1_brg = 250;
    ehsi_ptr2_src = 3;
    ehsi_data_field = 0;
    Expect("ehsi_rose_adf");
}

// Arc: the bearing pointer on the active waypoint, the second pointer on VOR 1, the course from
// the route with its deviation bar (the aircraft right of the leg).
TEST_F(GoldenEhsiTest, ArcWaypointAndRoute) {
    Common(4);
    RouteWithTheAircraftRightOfIt();
    ehsi_crs_mode = 3;
    ehsi_brg_ptr = 4;
    act_wpt_brg = 300;
    ehsi_ptr2_src = 1;
    Expect("ehsi_arc_route");
}

// Arc: NAV 1's localiser and glideslope, the second pointer on VOR 2; the ADF at its signal
// limit shows no pointer.
TEST_F(GoldenEhsiTest, ArcLocaliserAndAdfAtItsLimit) {
    Common(4);
    ehsi_crs_mode = 1;
    ehsi_brg_ptr = 2;
    adf1_sig = 1.0;
    adf1_brg = 100;
    ehsi_ptr2_src = 2;
    host.SetToken(tok::kGsNeedle, 80);
    Expect("ehsi_arc_ils");
}

// The localiser course 90 degrees right of the heading: the pointer lies across the arc, and its
// tail shows left of the aircraft (the deviation bar ends 110 units out, the tail runs on to 140).
TEST_F(GoldenEhsiTest, ArcCoursePointerTailShowsAcrossTheArc) {
    Common(4);
    ehsi_crs_mode = 1;
    nav1_crs = hdg + 90;
    gfxtest::Canvas canvas(330, 310);
    DrawEhsiFrame(canvas);
    const auto magenta = [](gfxtest::Canvas& c, int x, int y) {
        return c.Red(x, y) > 150 && c.Green(x, y) < 100 && c.Blue(x, y) > 150;
    };
    bool tail = false;
    for (int y = 236; y <= 244; ++y) tail = tail || magenta(canvas, 45, y);
    EXPECT_TRUE(tail);

    // The course behind the aircraft: the dashed tail runs on ahead of it, up the picture's
    // middle (rows 51 to 99, beyond the solid part).
    nav1_crs = hdg + 180;
    gfxtest::Canvas behind(330, 310);
    DrawEhsiFrame(behind);
    int dashed = 0;
    for (int y = 51; y <= 99; ++y) dashed += magenta(behind, 165, y) ? 1 : 0;
    EXPECT_GT(dashed, 20);
    EXPECT_LT(dashed, 49);  // dashes, not a solid line
}

// Map: the fixture world's airports, fixes and navaids around Heathrow, and FIX INFO's radials
// with their labels on either side, near the fix and out beyond the range.
TEST_F(GoldenEhsiTest, MapOverlaysAndFixInfo) {
    navtest::LoadFixtureWorld();
    Common(2);
    lat = 51.4775;
    lon = -0.461389;
    ehsi_brg_ptr = 1;
    ehsi_show_arpt = ehsi_show_wpt = ehsi_show_nav = 1;
    FixInfoEntry& near = FixInfo(1);
    near.ident = "NEAR";
    near.kind = "V";
    near.lat = lat + 8.0 / 60.0;
    near.lon = lon;
    near.radial[0] = 90;
    near.radial[1] = 300;
    near.dist[0] = 4;
    FixInfoEntry& far = FixInfo(2);
    far.ident = "FAR";
    far.kind = "W";
    far.lat = lat - 60.0 / 60.0;
    far.lon = lon;
    far.radial[0] = 20;
    far.radial[1] = 200;
    Expect("ehsi_map");
}

// Plan: north up about the chosen leg's waypoint, the aircraft's symbol turned to its heading.
TEST_F(GoldenEhsiTest, PlanAircraftTurnedToTheHeading) {
    Common(3);
    RouteWithTheAircraftRightOfIt();
    hdg = true_hdg = 120;
    ehsi_plan_wpt = 2;
    Expect("ehsi_plan");
}

// The map symbols of each kind and style, some at negative coordinates, and kinds that draw
// nothing.
TEST_F(GoldenEhsiTest, MapSymbols) {
    gfxtest::Canvas canvas(160, 60);
    struct Symbol {
        double x, y;
        int32_t kind, style;
        double a, b;
    } const symbols[] = {
        {15, 10, 20, 3, 1, 1}, {35, 10, 20, 4, 2, 1}, {55, 10, 3, 4, 1, 2},  {75, 10, 3, 1, 1, 1},
        {95, 20, 4, 1, 1, 1},  {125, 20, 4, 5, 2, 2}, {15, 40, 1, 1, 1, 1},  {40, 40, 1, 0, 2, 1},
        {-3, 50, 20, 3, 1, 1}, {80, -4, 4, 0, 1, 1},  {100, 45, 2, 1, 1, 1}, {120, 45, 5, 1, 1, 1},
    };
    GdipGraphicsHolder* g = gfx::CreateFromHdc(canvas.dc());
    for (const Symbol& s : symbols) DrawMapSymbol(g, s.x, s.y, s.kind, -99, s.a, s.b, s.style);
    gfx::DeleteGraphics(g);
    ExpectGolden(canvas, "map_symbols");
}

// The EADI with a slow rise of the speed (a twentieth of a knot a frame): the trend line and
// the predicted speed's colour on the drum, the speed bug above.
TEST_F(EadiTest, GoldenSlowSpeedTrend) {
    RA = 1000;
    ias = 245;
    ap_spdbug = 250;
    gfxtest::Canvas canvas(330, 310);
    for (int frame = -60; frame <= 0; ++frame) {
        host.SetToken(61, ias + 0.05 * frame);
        Draw(canvas);
    }
    ExpectGolden(canvas, "eadi_slow_trend");
}

// The EADI on an ILS under both autopilots, descending: in the flare above the glideslope's
// centre with the localizer off to one side, then rolling out with both pointers on the other
// sides. The deviation pointers, the vertical speed's needle and figure below the centre and the
// autoland modes of each phase hold their own ink.
TEST_F(EadiTest, GoldenIlsFlareAndRollout) {
    const struct {
        const char* name;
        double gs_needle, cdi, vs, ra;
        int32_t autoland, on_ground;
    } states[] = {
        {"eadi_ils_flare", 70, -40, -1200, 120, kAutolandFlare, 0},
        {"eadi_ils_rollout", -90, 25, -300, 0, kAutolandRollout, 1},
    };
    for (const auto& s : states) {
        SCOPED_TRACE(s.name);
        ResetModuleStateForCase();
        host.SetToken(tok::kNav1Signal, 1);
        host.SetTokenInt(tok::kNav1Flags, tok::kLocalizer | tok::kGlideslope);
        host.SetToken(tok::kGsFlag, 1);
        host.SetToken(tok::kGsNeedle, s.gs_needle);
        host.SetToken(tok::kOnGround, s.on_ground);
        host.SetToken(tok::kFlightDirector, 1);
        ehsi_crs_mode = kEhsiCrsNav1;
        ap_master = 1.0;
        app_mode = 1;
        gs_capture = LocCap = 1;
        ap1 = ap2 = 1;
        autoland_mode = s.autoland;
        cdi = s.cdi;
        VS = s.vs;
        RA = s.ra;
        ias = 130;
        host.SetToken(61, ias);
        gfxtest::Canvas canvas(330, 310);
        Draw(canvas);
        ExpectGolden(canvas, s.name);
    }
}

// The EADI with NAV 1 on a VOR: the lateral scale's four dots below the centre and the green
// course pointer off to one side, no glideslope scale.
TEST_F(EadiTest, GoldenVorDeviation) {
    host.SetToken(tok::kNav1Signal, 1);
    host.SetTokenInt(tok::kNav1Flags, 0);
    host.SetToken(tok::kFlightDirector, 1);
    ehsi_crs_mode = kEhsiCrsNav1;
    cdi = 60;
    RA = 2500;
    ias = 210;
    host.SetToken(61, ias);
    gfxtest::Canvas canvas(330, 310);
    Draw(canvas);
    ExpectGolden(canvas, "eadi_vor");
}

// The single-cue flight director: the delta aircraft symbol with its inner lines, and the command
// cue settled on a bank of 10 degrees and a pitch of 5 degrees.
TEST_F(EadiTest, GoldenSingleCueFlightDirector) {
    FlightDirectorType = 1;
    host.SetToken(tok::kFlightDirector, 1);
    RA = 2500;
    ias = 210;
    host.SetToken(61, ias);
    gfxtest::Canvas canvas(330, 310);
    for (int frame = 0; frame < 100; ++frame) {
        fd_bank = 10;  // the tick's refresh from the simulator
        fd_pitch = 5;
        Draw(canvas);
    }
    ExpectGolden(canvas, "eadi_delta");
}

}  // namespace
}  // namespace zv_test
