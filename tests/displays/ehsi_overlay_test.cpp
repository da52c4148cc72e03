// The map overlays over the fixture world around Heathrow: which points are labelled for a
// range, and when the nearby lists are built again as the aircraft moves.
#include <cmath>
#include <string>

#include "../navdb/nav_test_world.h"
#include "ehsi_fixture.h"
#include "frame/avionics_state.h"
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

// Every airport of the close list within 2 x range + 50 NM is labelled, the limit included, and
// none beyond it.
TEST_F(EhsiOverlayTest, AirportsWithinReachOfTheRange) {
    ehsi_show_arpt = 1;
    ehsi_rng = 10;
    auto screen = EhsiScreen();
    ASSERT_GT(close_airport_count, 3);
    for (int32_t n = 1; n <= close_airport_count; ++n) {
        const NavDbRecord& r = CloseAirports(n);
        EXPECT_EQ(Find(screen, r.ident.c_str()) != nullptr, DistanceTo(r) <= 70.0)
            << r.ident.c_str();
    }
    // Southampton exactly at the limit is still drawn; a hair closer limit drops it. From 30 NM
    // north of Heathrow it lies beyond the 50 NM that the limit always adds.
    lat = kHeathrowLat + 0.5;
    double d = 0.0, c = 0.0;
    for (int32_t n = 1; n <= close_airport_count; ++n) {
        if (CloseAirports(n).ident == "EGHI") {
            CalcDistCourse(lat, lon, CloseAirports(n).lat, CloseAirports(n).lon, d, c);
        }
    }
    ASSERT_GT(d, 60.0);
    double range = (d - 50.0) / 2.0;
    while (2.0 * range + 50.0 < d) range = std::nextafter(range, 1e9);
    while (2.0 * range + 50.0 > d) range = std::nextafter(range, 0.0);
    ASSERT_EQ(2.0 * range + 50.0, d);
    ehsi_rng = range;
    EXPECT_NE(Find(EhsiScreen(), "EGHI"), nullptr);
    ehsi_rng = range - 1e-6;
    EXPECT_EQ(Find(EhsiScreen(), "EGHI"), nullptr);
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

}  // namespace
}  // namespace zv_test
