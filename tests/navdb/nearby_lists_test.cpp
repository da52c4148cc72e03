#include "navdb/nearby_lists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "../../bench/world_navdata.h"
#include "nav_test_world.h"
#include "navdb/geometry.h"
#include "navdb/nav_indexes.h"

namespace {

// Runs first in this program: nothing has built a list yet.
TEST(NearbyLists, ReferencePositionsBeforeTheFirstBuild) {
    for (double v : {near_airports_ref_lat, near_airports_ref_lon, close_airports_ref_lat,
                     close_airports_ref_lon, near_airway_fixes_ref_lat, near_airway_fixes_ref_lon,
                     close_airway_fixes_ref_lat, close_airway_fixes_ref_lon, near_navaids_ref_lat,
                     near_navaids_ref_lon, close_navaids_ref_lat, close_navaids_ref_lon}) {
        EXPECT_EQ(v, -999.0);
    }
    EXPECT_EQ(max_close_airway_fixes, 5000);
}

std::vector<std::string> Idents(const NavDbRecord& (*list)(int32_t), int32_t count) {
    std::vector<std::string> idents;
    for (int32_t n = 1; n <= count; ++n) idents.emplace_back(list(n).ident.view());
    return idents;
}

TEST(NearbyLists, FixtureWorldAroundHeathrow) {
    navtest::LoadFixtureWorld();
    const double lat = 51.4775, lon = -0.461389;
    BuildNearAirports(lat, lon);
    EXPECT_EQ(
        Idents(NearAirports, near_airport_count),
        (std::vector<std::string>{"EGLL", "EGKK", "EGSS", "EGLC", "EGGW", "EGHI", "EGMC", "EGKB"}));
    EXPECT_EQ(near_airports_ref_lat, lat);
    EXPECT_EQ(near_airports_ref_lon, lon);
    EXPECT_TRUE(NearAirports(1).kind.empty());  // airports copy ident and position only
    EXPECT_TRUE(NearAirports(1).apt_info.empty());
    EXPECT_TRUE(NearAirports(1).name.empty());
    EXPECT_DOUBLE_EQ(NearAirports(1).lat, 51.4775);

    BuildNearNavaids(lat, lon);
    EXPECT_EQ(near_navaid_count, 15);
    EXPECT_EQ(NearNavaids(1).kind, "V");
    EXPECT_EQ(NearNavaids(1).info, "113.75");
    BuildCloseNavaids(lat, lon);
    EXPECT_EQ(close_navaid_count, 15);
    EXPECT_EQ(CloseNavaids(14).kind, "N");
    EXPECT_EQ(CloseNavaids(14).info, "316");

    BuildNearAirwayFixes(lat, lon);
    EXPECT_EQ(Idents(NearAirwayFixes, near_airway_fix_count),
              (std::vector<std::string>{"KONAN", "ALESO", "TIMBA", "WILLO", "HAZEL", "LOGAN",
                                        "BRAIN", "LOREL", "WILLO", "BOGNA"}));
    EXPECT_EQ(NearAirwayFixes(1).kind, "I");
    BuildCloseAirwayFixes(lat, lon);
    EXPECT_EQ(close_airway_fix_count, 10);
    EXPECT_TRUE(CloseAirwayFixes(1).kind.empty());

    // Southampton's close airports: 180 nm reach London but not New York.
    BuildCloseAirports(50.95, -1.35);
    EXPECT_EQ(close_airport_count, 8);
    EXPECT_EQ(close_airports_ref_lat, 50.95);

    // A close list far from its near list's centre finds only what the near list holds.
    BuildCloseAirports(40.64, -73.78);
    EXPECT_EQ(close_airport_count, 0);
    BuildNearAirports(40.64, -73.78);
    BuildCloseAirports(40.64, -73.78);
    EXPECT_EQ(Idents(CloseAirports, close_airport_count), (std::vector<std::string>{"KJFK"}));
}

TEST(NearbyLists, RadiusBoundary) {
    navtest::TempWorld world;
    // At the centre, just inside 600 nm, just outside, and on the other side of the date line.
    world.Write("apts.txt",
                "AT N 0 0 0\nIN N 0 9.99999 0\nOUT N 0 10.0001 0\nEAST N 0 0 179.9\n"
                "WEST N 0 0 -175\n");
    world.Load();
    BuildNearAirports(0, 0);
    EXPECT_EQ(Idents(NearAirports, near_airport_count), (std::vector<std::string>{"AT", "IN"}));
    BuildNearAirports(0, -179.9);
    EXPECT_EQ(Idents(NearAirports, near_airport_count), (std::vector<std::string>{"EAST", "WEST"}));
}

// The reference: every record of the source in order, the nearest `capacity` of those within the
// radius kept (of equal distances the earlier), listed in source order.
std::vector<int32_t> Reference(const NavDbRecord& (*source)(int32_t), int32_t count, double lat,
                               double lon, double radius, size_t capacity) {
    std::vector<std::pair<double, int32_t>> hits;
    for (int32_t n = 1; n <= count; ++n) {
        double d = 0;
        CalcDistCourse(lat, lon, source(n).lat, source(n).lon, d, course_scratch);
        if (d <= radius) hits.emplace_back(d, n);
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    if (hits.size() > capacity) hits.resize(capacity);
    std::vector<int32_t> numbers;
    for (const auto& h : hits) numbers.push_back(h.second);
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

void ExpectList(const NavDbRecord& (*list)(int32_t), int32_t count,
                const NavDbRecord& (*source)(int32_t), const std::vector<int32_t>& numbers,
                const char* what) {
    ASSERT_EQ(count, static_cast<int32_t>(numbers.size())) << what;
    for (int32_t i = 1; i <= count; ++i) {
        const NavDbRecord& expected = source(numbers[i - 1]);
        ASSERT_EQ(list(i).ident, expected.ident) << what << " " << i;
        ASSERT_EQ(list(i).lat, expected.lat) << what << " " << i;
        ASSERT_EQ(list(i).lon, expected.lon) << what << " " << i;
    }
}

// All six lists around a centre against the reference; the close navaids around a centre of
// their own.
void ExpectSixListsAsFullScans(double lat, double lon, double close_navaid_lat) {
    SCOPED_TRACE(std::to_string(lat) + ", " + std::to_string(lon));
    BuildNearAirports(lat, lon);
    ExpectList(NearAirports, near_airport_count, NavDbAirports,
               Reference(NavDbAirports, airport_count, lat, lon, 600, 3000), "near airports");
    BuildCloseAirports(lat, lon);
    ExpectList(CloseAirports, close_airport_count, NearAirports,
               Reference(NearAirports, near_airport_count, lat, lon, 180, 1000), "close airports");
    BuildNearNavaids(lat, lon);
    ExpectList(NearNavaids, near_navaid_count, NavDbNavaids,
               Reference(NavDbNavaids, navaid_count, lat, lon, 600, 3000), "near navaids");
    BuildCloseNavaids(close_navaid_lat, lon);
    ExpectList(CloseNavaids, close_navaid_count, NearNavaids,
               Reference(NearNavaids, near_navaid_count, close_navaid_lat, lon, 320, 1000),
               "close navaids");
    BuildNearAirwayFixes(lat, lon);
    ExpectList(NearAirwayFixes, near_airway_fix_count, NavDbAirwayFixes,
               Reference(NavDbAirwayFixes, airway_fix_count, lat, lon, 600, 3000),
               "near airway fixes");
    BuildCloseAirwayFixes(lat, lon);
    ExpectList(CloseAirwayFixes, close_airway_fix_count, NearAirwayFixes,
               Reference(NearAirwayFixes, near_airway_fix_count, lat, lon, 200, 5000),
               "close airway fixes");
}

// Dense clusters that overflow the lists, points spread over the globe, at the poles, on the
// date line and off the globe, against the reference at many centres.
TEST(NearbyLists, SameAsAFullScanKeepingTheNearest) {
    std::mt19937 random(11);
    std::uniform_real_distribution<double> unit(0, 1);
    std::string apts, navs, awys;
    auto point = [&](double clat, double clon, double spread) {
        return std::to_string(clat + (unit(random) - 0.5) * spread) + " " +
               std::to_string(clon + (unit(random) - 0.5) * spread);
    };
    int serial = 0;
    auto add = [&](const std::string& position) {
        ++serial;
        apts += "A" + std::to_string(serial) + " N 0 " + position + "\n";
        navs += "V" + std::to_string(serial) + " N " + position + " VOR 1\n";
        awys += "X 1 F" + std::to_string(serial) + " " + position + "\n";
    };
    for (int i = 0; i < 4000; ++i) add(point(50, 5, 6));    // overflows every list
    for (int i = 0; i < 3000; ++i) add(point(0, 0, 360));   // everywhere
    for (int i = 0; i < 300; ++i) add(point(89, 0, 4));     // at the North Pole
    for (int i = 0; i < 300; ++i) add(point(-10, 180, 4));  // across the date line
    // East of the line, enough to fill the near lists within 40 NM of -10, -179.5, and a few
    // points west of it nearer than that: their cell is ranked by its bound across the line.
    for (int i = 0; i < 3500; ++i) add(point(-10, -179.5, 1));
    for (int i = 0; i < 20; ++i) add(point(-10, 179.97, 0.05));
    // The same west of the line, about -20, 179.5.
    for (int i = 0; i < 3500; ++i) add(point(-20, 179.5, 1));
    for (int i = 0; i < 20; ++i) add(point(-20, -179.97, 0.05));
    for (const char* odd : {"95 10", "-91 0", "50 365", "50 -200", "200 200"}) add(odd);
    navtest::TempWorld world;
    world.Write("apts.txt", apts);
    world.Write("navs.txt", navs);
    world.Write("awys.txt", awys);
    world.Load();

    const double centres[][2] = {{50, 5},  {51, 8},    {0, 0},        {89.5, 100},
                                 {-89, 0}, {-10, 179}, {-10, -179.5}, {-20, 179.5},
                                 {47, 1},  {30, -100}, {85, 5}};
    for (const auto& c : centres) ExpectSixListsAsFullScans(c[0], c[1], c[0] + 0.5);
    // The dense cluster fills the near list completely, with its nearest points.
    BuildNearAirports(50, 5);
    EXPECT_EQ(near_airport_count, 3000);
}

// Three tables of the same points, written and loaded.
class SamePointsWorld {
public:
    void Add(double lat, double lon) {
        char position[64];
        std::snprintf(position, sizeof position, "%.15g %.15g", lat, lon);
        const std::string n = std::to_string(++count_);
        apts_ += "A" + n + " N 0 " + position + "\n";
        navs_ += "V" + n + " N " + position + " VOR 1\n";
        awys_ += "X 1 F" + n + " " + position + "\n";
    }
    // Points `nm` plus `hair` * k NM from (0, 0) in `count` directions, k = 0, 1, -1, 2, -2...
    void AddAround(double nm, int count, double hair) {
        for (int i = 0; i < count; ++i) {
            const double k = (i % 2 == 0 ? 1 : -1) * ((i + 1) / 2);
            double lat = 0, lon = 0;
            CalcPointAtCourseDist(0.0, 0.0, 7.0 + 360.0 * i / count, nm + hair * k, lat, lon);
            Add(lat, lon);
        }
    }
    void Load() {
        world_.Write("apts.txt", apts_);
        world_.Write("navs.txt", navs_);
        world_.Write("awys.txt", awys_);
        world_.Load();
        ASSERT_EQ(airport_count, count_);
    }

private:
    navtest::TempWorld world_;
    std::string apts_, navs_, awys_;
    int count_ = 0;
};

// Where the ranking has to be exact: points at the capacity's cut-off whose distances differ by
// far less than single-precision positions can tell, equal distances there (the earlier records
// stay), points mirrored about the centre, and points a hair inside and outside each radius.
TEST(NearbyLists, TiesAndNearTiesAtTheCapacityAndTheRadius) {
    {
        SamePointsWorld world;
        // 2,990 points at 60 NM, then the 3,000th place among 24 points 1e-7 NM apart around
        // 120 NM and 20 points on one spot and mirrored about the centre just beyond.
        world.AddAround(60.0, 2990, 0.0);
        world.AddAround(120.0, 24, 1e-7);
        for (int i = 0; i < 10; ++i) world.Add(0.0, 2.0000001);
        for (int i = 0; i < 5; ++i) {
            world.Add(2.0000001, 0.0);
            world.Add(-2.0000001, 0.0);
        }
        ASSERT_NO_FATAL_FAILURE(world.Load());
        ExpectSixListsAsFullScans(0.0, 0.0, 0.0);
        BuildNearAirports(0.0, 0.0);
        EXPECT_EQ(near_airport_count, 3000);
    }
    {
        SamePointsWorld world;
        // Around each radius (180, 200, 320 and 600 NM) 24 points 1e-7 NM apart.
        for (double nm : {180.0, 200.0, 320.0, 600.0}) world.AddAround(nm, 24, 1e-7);
        ASSERT_NO_FATAL_FAILURE(world.Load());
        ExpectSixListsAsFullScans(0.0, 0.0, 0.0);
        BuildNearAirports(0.0, 0.0);
        EXPECT_GT(near_airport_count, 80);
        EXPECT_LT(near_airport_count, 96);
    }
}

// The benchmarks' world of clustered data at the tables' capacities, around its densest points,
// its edges and open ocean.
TEST(NearbyLists, ClusteredWorldAsFullScans) {
    navtest::TempWorld world;
    worldgen::WriteWorldNavdata(world.root(), worldgen::World::kFull);
    world.Load();
    ASSERT_EQ(airway_fix_count, worldgen::kAirwayLines);
    for (const auto& c :
         {std::pair{50.0, 10.0}, {56.0, 10.0}, {40.0, -95.0}, {36.0, -10.0}, {-30.0, -140.0}}) {
        ExpectSixListsAsFullScans(c.first, c.second, c.first + 0.5);
    }
}

// The position index's unit vectors: the library's sine and cosine to a few units of the last
// place, on the globe and off it.
TEST(NearbyLists, UnitVectorsAsTheLibraryComputesThem) {
    std::mt19937 random(24);
    std::uniform_real_distribution<double> lat(-90.0, 90.0), lon(-180.0, 180.0);
    std::vector<std::pair<double, double>> points = {
        {0, 0}, {90, 180}, {-90, -180}, {45, 179.999999}, {95, 10}, {50, 365}, {200, -200}};
    for (int i = 0; i < 100000; ++i) points.emplace_back(lat(random), lon(random));
    for (const auto& [la, lo] : points) {
        const NavUnitVector v = UnitVectorOf(la, lo);
        const double phi = la * kDegToRad, lambda = lo * kDegToRad;
        ASSERT_NEAR(v.x, std::cos(phi) * std::cos(lambda), 1e-15) << la << " " << lo;
        ASSERT_NEAR(v.y, std::cos(phi) * std::sin(lambda), 1e-15) << la << " " << lo;
        ASSERT_NEAR(v.z, std::sin(phi), 1e-15) << la << " " << lo;
    }
}

}  // namespace
