// The map overlays over the fixture world around Heathrow: which points are labelled for a
// range, and when the nearby lists are built again as the aircraft moves.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "../navdb/nav_test_world.h"
#include "displays/ehsi.h"
#include "ehsi_fixture.h"
#include "frame/avionics_state.h"
#include "frame/gnlu_state.h"
#include "frame/settings.h"
#include "navdb/geometry.h"
#include "navdb/nearby_lists.h"

namespace zv_test {
namespace {

constexpr gfx::Argb kBlue = gfx::MakeArgb(255, 2, 167, 235);
constexpr double kHeathrowLat = 51.4775, kHeathrowLon = -0.461389;

class EhsiOverlayTest : public EhsiTest {
protected:
    void SetUp() override {
        EhsiTest::SetUp();
        navtest::LoadFixtureWorld();
        ehsi_mode = 2;
        lat = kHeathrowLat;
        lon = kHeathrowLon;
        hdg = true_hdg = 0;
    }
    static double DistanceTo(const NavDbRecord& r) {
        double d = 0.0, c = 0.0;
        CalcDistCourse(kHeathrowLat, kHeathrowLon, r.lat, r.lon, d, c);
        return d;
    }
};

// Every airport of the close list on the map is labelled; those beyond the map's edge (the
// reach of 2 x range + 50 NM always lies beyond it) are skipped.
TEST_F(EhsiOverlayTest, AirportsOnTheMapAreLabelled) {
    ehsi_show_arpt = 1;
    for (double range : {10.0, 40.0, 80.0}) {
        SCOPED_TRACE(range);
        ehsi_rng = range;
        const auto screen = EhsiScreen();
        ASSERT_GT(close_airport_count, 3);
        int shown = 0;
        for (int32_t n = 1; n <= close_airport_count; ++n) {
            const NavDbRecord& r = CloseAirports(n);
            double d = 0.0, c = 0.0, x = 0.0, y = 0.0;
            CalcDistCourse(lat, lon, r.lat, r.lon, d, c);
            RelBearingToScreen(0.0, c, 0.0, 0.0, d * 200.0 / range, x, y);
            // Well inside the map's clip, or well outside it with its label.
            const bool inside = x > -140 && x < 140 && y > -150 && y < 35;
            const bool outside = x < -210 || x > 160 || y < -220 || y > 110;
            if (!inside && !outside) continue;
            shown += inside;
            EXPECT_EQ(Find(screen, r.ident.c_str()) != nullptr, inside) << r.ident.c_str();
        }
        if (range == 80.0) EXPECT_GT(shown, 3);
    }
}

// At the long ranges the map reaches beyond the close lists (180 NM of airports, 200 of fixes,
// 320 of navaids, each up to 50 NM behind the aircraft): 250 NM south of London with 320 NM
// on the map, London's airports, fixes and navaids lie well inside it and are labelled.
TEST_F(EhsiOverlayTest, EveryOverlayCoversTheWholeMapAtTheLongRanges) {
    lat = kHeathrowLat - 250.0 / 60.0;
    ehsi_rng = 320;
    const struct {
        const char* overlay;
        int32_t* button;
        const NavDbRecord& (*wide)(int32_t);
        const int32_t& count;
        double close_radius;  // NM
    } cases[] = {
        {"airports", &ehsi_show_arpt, NearAirports, near_airport_count, kCloseAirportRadiusNm},
        {"fixes", &ehsi_show_wpt, NearAirwayFixes, near_airway_fix_count, kCloseAirwayFixRadiusNm},
        {"navaids", &ehsi_show_nav, NearNavaids, near_navaid_count, kCloseNavaidRadiusNm},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.overlay);
        ehsi_show_arpt = ehsi_show_wpt = ehsi_show_nav = 0;
        *c.button = 1;
        const auto screen = EhsiScreen();
        int shown = 0, beyond_close = 0;
        for (int32_t n = 1; n <= c.count; ++n) {
            const NavDbRecord& r = c.wide(n);
            double d = 0.0, course = 0.0, x = 0.0, y = 0.0;
            CalcDistCourse(lat, lon, r.lat, r.lon, d, course);
            RelBearingToScreen(0.0, course, 0.0, 0.0, d * 200.0 / ehsi_rng, x, y);
            if (!(x > -140 && x < 140 && y > -150 && y < 35)) continue;
            ++shown;
            beyond_close += d > c.close_radius;
            EXPECT_NE(Find(screen, r.ident.c_str()), nullptr) << r.ident.c_str();
        }
        EXPECT_GE(shown, 2);
        if (c.close_radius < 250.0) EXPECT_GE(beyond_close, 2);
    }
}

TEST_F(EhsiOverlayTest, NavaidsAndFixesInBlue) {
    ehsi_show_nav = 1;
    ehsi_show_wpt = 1;
    ehsi_rng = 320;
    const auto screen = EhsiScreen();
    ASSERT_GT(close_navaid_count, 0);
    ASSERT_GT(close_airway_fix_count, 0);
    bool vor = false, other = false;
    for (int32_t n = 1; n <= close_navaid_count; ++n) {
        const NavDbRecord& r = CloseNavaids(n);
        const Shown* s = Find(screen, r.ident.c_str());
        ASSERT_NE(s, nullptr) << r.ident.c_str();
        EXPECT_EQ(s->colour, kBlue);
        vor |= r.kind == "V";
        other |= r.kind == "N";
    }
    EXPECT_TRUE(vor && other);
    EXPECT_NE(Find(screen, CloseAirwayFixes(1).ident.c_str()), nullptr);
}

TEST_F(EhsiOverlayTest, ListsRebuildOnlyAfterTheirDistances) {
    ehsi_show_arpt = 1;
    EhsiScreen();
    EXPECT_EQ(near_airports_ref_lat, kHeathrowLat);
    EXPECT_EQ(close_airports_ref_lat, kHeathrowLat);
    // Northwards from Heathrow: the close list is built again 50 NM from where it was last
    // built, the wide one 200 NM from Heathrow.
    const struct {
        double north_nm;
        bool close_rebuilt, near_rebuilt;
    } steps[] = {{40, false, false},
                 {60, true, false},
                 {100, false, false},
                 {190, true, false},
                 {210, false, true}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.north_nm);
        const double close_before = close_airports_ref_lat, near_before = near_airports_ref_lat;
        lat = kHeathrowLat + s.north_nm / 60.0;
        EhsiScreen();
        EXPECT_EQ(close_airports_ref_lat, s.close_rebuilt ? lat : close_before);
        EXPECT_EQ(near_airports_ref_lat, s.near_rebuilt ? lat : near_before);
    }
}

// The overlays as the painters draw them (each overlay's symbols stroked as one path, its
// labels drawn in one call) against the same points drawn one call per symbol and per label,
// the way the points are placed step by step: the pictures agree but for anti-aliasing where
// symbols and labels overlap.
class OverlayPicture {
public:
    static constexpr int kWidth = 330, kHeight = 310;
    static constexpr double kFx = 16.0 * (kWidth + kHeight) / 330.0;
    static constexpr double kFy = 16.0 * (kWidth + kHeight) / 310.0;

    template <typename Draw>
    static void Paint(gfxtest::Canvas& canvas, Draw draw) {
        gfx::Graphics* g = gfx::CreateFromHdc(canvas.dc());
        ASSERT_NE(g, nullptr);
        gfx::SetSmoothingMode(g, gfx::kSmoothingModeAntiAlias);
        // Fine units about the aircraft at (165, 240) of the design space.
        gfx::ScaleWorldTransform(g, static_cast<float>(1.0 / kFx), static_cast<float>(1.0 / kFy));
        gfx::TranslateWorldTransform(g, static_cast<float>(165 * kFx),
                                     static_cast<float>(240 * kFy));
        // Within the map's clip, where the painters skip no point that could show.
        gfx::Path* clip = nullptr;
        gfx::CreatePath(gfx::kFillModeAlternate, &clip);
        gfx::AddPathRectangleI(clip, gfx::Trunc(-120 * kFx), gfx::Trunc(-150 * kFy),
                               gfx::Trunc(240 * kFx), gfx::Trunc(185 * kFy));
        gfx::SetClipPath(g, clip);
        gfx::DeletePath(clip);
        draw(g);
        gfx::ResetClip(g);
        gfx::DeleteGraphics(g);
    }

    // Every point of a close list within reach, one call per symbol and per label.
    template <typename Symbol>
    static void OneByOne(gfx::Graphics* g, const NavDbRecord& (*at)(int32_t), int32_t count,
                         double range, gfx::Argb colour, double label_dx, Symbol symbol) {
        gfx::FontFamily* family = nullptr;
        gfx::CreateFontFamilyFromName(u"Arial", &family);
        gfx::Font* font = nullptr;
        if (family) {
            gfx::CreateFont(family, static_cast<float>(12 * kFx), gfx::kFontStyleBold,
                            gfx::kUnitPixel, &font);
        }
        gfx::Brush* brush = nullptr;
        gfx::CreateSolidFill(colour, &brush);
        for (int32_t n = 1; n <= count; ++n) {
            const NavDbRecord& r = at(n);
            double d = 0.0, c = 0.0, x = 0.0, y = 0.0;
            CalcDistCourse(lat, lon, r.lat, r.lon, d, c);
            if (!(d <= 2 * range + 50)) continue;
            RelBearingToScreen(true_hdg, c, 0.0, 0.0, d * 200.0 / range, x, y);
            const double X = (x - 3) * kFx, Y = (y - 4) * kFy;
            if (!symbol(r, X, Y)) continue;
            char16_t wide[7];
            gfx::AnsiToWide(r.ident.c_str(), wide, 7);
            if (font) {
                gfx::DrawString(g, wide, -1, font,
                                gfx::RectF{static_cast<float>(X + label_dx * kFx),
                                           static_cast<float>(Y - 10 * kFy), 0.0f, 0.0f},
                                nullptr, brush);
            }
        }
        gfx::DeleteBrush(brush);
        if (font) gfx::DeleteFont(font);
        if (family) gfx::DeleteFontFamily(family);
    }

    static void AllOneByOne(gfx::Graphics* g, double range) {
        gfx::Pen* white = nullptr;
        gfx::CreatePen1(gfx::MakeArgb(255, 222, 230, 233), static_cast<float>(kFx), &white);
        const int32_t size = gfx::Trunc(8 * kFx);
        OneByOne(g, CloseAirports, close_airport_count, range, gfx::MakeArgb(255, 222, 230, 233),
                 10, [&](const NavDbRecord&, double X, double Y) {
                     gfx::DrawEllipseI(g, white, gfx::Trunc(gfx::Trunc(X) - kFx),
                                       gfx::Trunc(gfx::Trunc(Y) - 8 * kFx), size, size);
                     return true;
                 });
        gfx::DeletePen(white);
        OneByOne(g, CloseAirwayFixes, close_airway_fix_count, range, kBlue, 7,
                 [&](const NavDbRecord&, double X, double Y) {
                     DrawMapSymbol(g, X, Y - 6 * kFy, 3, -99, kFx, kFy, 1);
                     return true;
                 });
        OneByOne(g, CloseNavaids, close_navaid_count, range, kBlue, 7,
                 [&](const NavDbRecord& r, double X, double Y) {
                     if (r.kind != "V" && r.kind != "N") return false;
                     DrawMapSymbol(g, X, Y, 4, -99, kFx, kFy, 1);
                     return true;
                 });
    }
};

TEST_F(EhsiOverlayTest, BatchedOverlaysDrawWhatOneCallPerPointDraws) {
    for (double range : {40.0, 320.0}) {
        SCOPED_TRACE(range);
        const double px_per_nm = 200.0 / range;
        gfxtest::Canvas batched(OverlayPicture::kWidth, OverlayPicture::kHeight);
        gfxtest::Canvas single(OverlayPicture::kWidth, OverlayPicture::kHeight);
        const int32_t live = gfx::LiveObjectCount();
        OverlayPicture::Paint(batched, [&](gfx::Graphics* g) {
            const double fx = OverlayPicture::kFx, fy = OverlayPicture::kFy;
            DrawMapAirports(g, lat, lon, px_per_nm, fx, fy, range, true_hdg);
            DrawMapWaypoints(g, lat, lon, px_per_nm, fx, fy, range, true_hdg);
            DrawMapNavaids(g, lat, lon, px_per_nm, fx, fy, range, true_hdg, 1, 1);
        });
        EXPECT_EQ(gfx::LiveObjectCount(), live);
        OverlayPicture::Paint(single,
                              [&](gfx::Graphics* g) { OverlayPicture::AllOneByOne(g, range); });
        // Anti-aliased edges where figures and labels overlap blend in another order; anything
        // placed or shaped otherwise differs by far more, over many pixels.
        int64_t inked = 0, apart = 0, total = 0;
        int worst = 0;
        for (int y = 0; y < OverlayPicture::kHeight; ++y) {
            for (int x = 0; x < OverlayPicture::kWidth; ++x) {
                const uint32_t a = batched.At(x, y), b = single.At(x, y);
                int d = 0;
                for (int shift = 0; shift <= 16; shift += 8) {
                    d = std::max(d, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                             static_cast<int>((b >> shift) & 0xFF)));
                }
                inked += (b & 0xFFFFFF) != 0;
                apart += d > 48;
                total += d;
                worst = std::max(worst, d);
            }
        }
        ASSERT_GT(inked, 1000);
        EXPECT_LE(apart * 200, inked) << "worst " << worst;
        EXPECT_LE(total, inked * 4) << "worst " << worst;
        std::printf("range %.0f: %lld inked, %lld apart, mean difference over ink %.3f, worst %d\n",
                    range, static_cast<long long>(inked), static_cast<long long>(apart),
                    static_cast<double>(total) / static_cast<double>(inked), worst);
    }
}

}  // namespace
}  // namespace zv_test

namespace zv_test {
namespace {

constexpr gfx::Argb kFixGreen = gfx::MakeArgb(255, 0, 250, 0);

class EhsiFixInfoTest : public EhsiTest {
protected:
    void SetUp() override {
        EhsiTest::SetUp();
        ehsi_mode = 2;
        ehsi_rng = 40;  // 5 units a mile
        lat = lon = 0.0;
        hdg = true_hdg = 0.0;
    }
};

TEST_F(EhsiFixInfoTest, DistanceAndRadialLabels) {
    FixInfoEntry& fix = FixInfo(1);
    fix.ident = "FIXA";
    fix.kind = "V";
    fix.lat = 10.01 / 60.0;  // just over 10 NM ahead: 50 units up, truncated
    fix.lon = 0.0;
    fix.dist[0] = 5.0;      // a circle of 25 units, its lowest point 25 above the aircraft
    fix.radial[0] = 360.0;  // drawn as 000
    const auto screen = EhsiScreen();
    // Under the circle: (x - 2n, y + r + 1) with n = 3 characters.
    EXPECT_TRUE(Has(screen, "5.0", 165 - 6, 240 - 50 + 25 + 1, kFixGreen));
    // The radial runs north from the fix, its label 25 units along it.
    EXPECT_TRUE(Has(screen, "000", 165, 240 - 50 - 25, kFixGreen));
    // Radial 0 is none.
    fix.radial[0] = 0.0;
    EXPECT_EQ(Find(EhsiScreen(), "000"), nullptr);
    // A fix beyond 380 NM draws nothing.
    fix.lat = 400.0 / 60.0;
    EXPECT_EQ(Find(EhsiScreen(), "5.0"), nullptr);
}

// A fix that is no navaid is marked by a blue triangle in the middle of its ring: 10 NM ahead the
// ring is about (165, 190), the triangle from (165, 187) to its base on row 192.
TEST_F(EhsiFixInfoTest, AWaypointsTriangleSitsInItsRing) {
    FixInfoEntry& fix = FixInfo(1);
    fix.ident = "FIXW";
    fix.kind = "W";
    fix.lat = 10.01 / 60.0;
    fix.lon = 0.0;
    gfxtest::Canvas canvas(330, 310);
    DrawEhsiFrame(canvas);
    // Blue pixels beside the centre column (which other lines of the map may cross), by row.
    auto blue_in_rows = [&](int from, int to) {
        int n = 0;
        for (int y = from; y <= to; ++y) {
            for (int x : {161, 162, 163, 167, 168, 169}) {
                const uint32_t px = canvas.At(x, y);
                n += (px & 0xFF) > 200 && ((px >> 8) & 0xFF) > 140 && ((px >> 16) & 0xFF) < 30;
            }
        }
        return n;
    };
    EXPECT_GT(blue_in_rows(186, 193), 0);
    EXPECT_EQ(blue_in_rows(194, 200), 0);
}

// The distance label goes where the circle leaves room on the map: under it
// (DistanceAndRadialLabels), else right of it, above it, or left of it; (x, y) is the fix and r the
// radius in units from the aircraft at (165, 240), n the label's length.
TEST_F(EhsiFixInfoTest, DistanceLabelSidesOfTheCircle) {
    struct Case {
        double ahead_nm, right_nm, dist;
        const char* text;
        double label_x, label_y;
    } const cases[] = {
        {10.01, 0.0, 10.0, "10.0", 165 + 50 + 3, 240 - 50 - 7},     // right: (x + r + 3, y - 7)
        {10.01, 0.0, 25.0, "25.0", 165 - 8, 240 - 50 - 125 - 9},    // above: (x - 2n, y - r - 9)
        {0.0, 20.01, 41.0, "41.0", 165 + 100 - 205 - 18, 240 - 7},  // left: (x - r - 4.5n, y - 7)
    };
    FixInfoEntry& fix = FixInfo(1);
    fix.ident = "FIXA";
    fix.kind = "V";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        fix.lat = c.ahead_nm / 60.0;
        fix.lon = c.right_nm / 60.0;
        fix.dist[0] = c.dist;
        EXPECT_TRUE(Has(EhsiScreen(), c.text, c.label_x, c.label_y, kFixGreen));
    }
}

TEST_F(EhsiFixInfoTest, AltitudeRangeArcAheadWhileDescending) {
    DisplayDescentArc = 1;
    ap_master = 1.0;
    ap_alt_lock = 1.0;
    alt = 10000;
    APALT = 6000;
    VS = -2000;  // two minutes at 5 NM a minute: 10 NM, 50 units ahead
    gsp = 300;
    auto green_at = [](gfxtest::Canvas& c, int x, int y) {
        const uint32_t px = c.At(x, y);
        return ((px >> 8) & 0xFF) > 150 && ((px >> 16) & 0xFF) < 60 && (px & 0xFF) < 130;
    };
    gfxtest::Canvas canvas(330, 310);
    DrawEhsiFrame(canvas);
    EXPECT_TRUE(green_at(canvas, 165, 240 - 50) || green_at(canvas, 165, 240 - 49));
    // Exactly -200 ft/min: no arc.
    VS = -200;
    gfxtest::Canvas level(330, 310);
    DrawEhsiFrame(level);
    EXPECT_FALSE(green_at(level, 165, 240 - 50) || green_at(level, 165, 240 - 49));
}

}  // namespace
}  // namespace zv_test
