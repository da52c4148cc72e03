// Great-circle helpers against GeographicLib's geodesics on a sphere of the same radius (flattening
// 0), which solve the same problems by an independent method to about 1e-10.
#include "navdb/geometry.h"

#include <gtest/gtest.h>

#include <GeographicLib/Geodesic.hpp>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr double kMetresPerNm = 1852.0;
constexpr double kRadiusMetres = kEarthRadiusNm * kMetresPerNm;

const GeographicLib::Geodesic& Sphere() {
    static const GeographicLib::Geodesic sphere(kRadiusMetres, 0.0);
    return sphere;
}

// Difference of two angles in degrees, brought into [-180, 180).
double AngleDiff(double a, double b) {
    double d = std::fmod(a - b, 360.0);
    if (d >= 180.0) d -= 360.0;
    if (d < -180.0) d += 360.0;
    return d;
}

double OracleDistanceNm(double lat1, double lon1, double lat2, double lon2) {
    double s12 = 0.0;
    Sphere().Inverse(lat1, lon1, lat2, lon2, s12);
    return s12 / kMetresPerNm;
}

struct Rng {
    std::mt19937_64 engine{20261214};
    double Uniform(double lo, double hi) {
        return std::uniform_real_distribution<>(lo, hi)(engine);
    }
    // Latitudes uniform over the sphere's area, away from the poles themselves.
    double Lat(double max_deg = 89.9) {
        const double s = std::sin(max_deg * kDegToRad);
        return std::asin(Uniform(-s, s)) * kRadToDeg;
    }
    double Lon() { return Uniform(-180.0, 180.0); }
};

// ---------------------------------------------------------------------------------------------
// CalcDistCourse

// The course the module reports for an oracle azimuth: in [0, 360), and every course below 1 degree
// reported as exactly 360.0 (the cockpit shows 360, never 000).
double ReportedCourse(double oracle_azimuth) {
    double c = std::fmod(oracle_azimuth + 360.0, 360.0);
    if (c < 1.0) return 360.0;
    return c;
}

TEST(CalcDistCourse, AgreesWithGeodesicOracle) {
    Rng rng;
    int rule_cases = 0;
    for (int i = 0; i < 4000; ++i) {
        const double lat1 = rng.Lat(), lon1 = rng.Lon();
        double lat2, lon2;
        switch (i % 4) {
            case 0:  // anywhere
            case 1:
                lat2 = rng.Lat();
                lon2 = rng.Lon();
                break;
            case 2:  // close to due north: courses around 0..2 degrees and 358..360
                lat2 = std::min(89.9, lat1 + rng.Uniform(0.01, 20.0));
                lon2 = lon1 + rng.Uniform(-0.3, 0.3);
                break;
            default:  // short legs, as in terminal procedures
                lat2 = std::clamp(lat1 + rng.Uniform(-0.5, 0.5), -89.9, 89.9);
                lon2 = lon1 + rng.Uniform(-0.5, 0.5);
                break;
        }
        double s12 = 0.0, azi1 = 0.0, azi2 = 0.0;
        Sphere().Inverse(lat1, lon1, lat2, lon2, s12, azi1, azi2);
        const double expected_nm = s12 / kMetresPerNm;

        double distance = -1.0, course = -1.0;
        CalcDistCourse(lat1, lon1, lat2, lon2, distance, course);
        SCOPED_TRACE(testing::Message() << "case " << i << ": (" << lat1 << ", " << lon1 << ") -> ("
                                        << lat2 << ", " << lon2 << ")");
        // The arc cosine resolves arcs no finer than about 1e-8 rad near 0 and 180 degrees.
        EXPECT_NEAR(distance, expected_nm, 1e-4 + 1e-12 * expected_nm);

        const double expected_course = ReportedCourse(azi1);
        // A course within 1e-9 degree of the 1-degree line may fall on either side of it.
        if (std::fabs(std::fmod(azi1 + 360.0, 360.0) - 1.0) < 1e-9) continue;
        if (expected_course == 360.0 && std::fmod(azi1 + 360.0, 360.0) < 1.0 - 1e-9 &&
            std::fmod(azi1 + 360.0, 360.0) > 1e-9) {
            ++rule_cases;
            EXPECT_EQ(course, 360.0);
        } else {
            EXPECT_GE(course, 1.0);
            EXPECT_LE(course, 360.0);
            EXPECT_NEAR(AngleDiff(course, expected_course), 0.0, 1e-9);
        }
    }
    EXPECT_GT(rule_cases, 100);  // the rule was really exercised
}

TEST(CalcDistCourse, EqualPointsGiveZeroDistanceNeverNaN) {
    Rng rng;
    for (int i = 0; i < 2000; ++i) {
        const double lat = rng.Lat(90.0), lon = rng.Lon();
        double distance = -1.0, course = -1.0;
        CalcDistCourse(lat, lon, lat, lon, distance, course);
        ASSERT_FALSE(std::isnan(distance)) << lat << ", " << lon;
        // 0, or the arc cosine's residue of one rounding step (at most 7.3e-5 nm, 14 cm).
        ASSERT_LT(distance, 7.3e-5) << lat << ", " << lon;
        ASSERT_EQ(course, 360.0) << lat << ", " << lon;
    }
}

TEST(CalcDistCourse, AntipodalPointsGiveHalfTheGlobe) {
    Rng rng;
    for (int i = 0; i < 2000; ++i) {
        const double lat = rng.Lat(), lon = rng.Lon();
        double distance = -1.0;
        CalcDistCourse(lat, lon, -lat, lon + 180.0, distance, course_scratch);
        ASSERT_FALSE(std::isnan(distance));
        ASSERT_NEAR(distance, 10800.0, 1e-3);
    }
}

TEST(CalcDistCourse, KnownLegs) {
    struct Case {
        double lat1, lon1, lat2, lon2, distance, course;
    };
    // tan(0.99 deg) and tan(1.01 deg) as east offsets of a 1-degree northbound leg on the equator.
    const double east_099 = std::tan(0.99 * kDegToRad), east_101 = std::tan(1.01 * kDegToRad);
    const Case cases[] = {
        {0, 0, 0, 1, 60.0, 90.0},
        {0, 0, 1, 0, 60.0, 360.0},
        {0, 0, -1, 0, 60.0, 180.0},
        {0, 0, 0, -1, 60.0, 270.0},
        {0, 0, 1, east_099, OracleDistanceNm(0, 0, 1, east_099), 360.0},
        {0, 0, 1, -east_099, OracleDistanceNm(0, 0, 1, -east_099), 359.01},
        {0, 0, 1, east_101, OracleDistanceNm(0, 0, 1, east_101), 1.01},
        {0, 179.5, 0, -179.5, 60.0, 90.0},  // across the date line
    };
    for (const Case& c : cases) {
        double distance = 0.0, course = 0.0;
        CalcDistCourse(c.lat1, c.lon1, c.lat2, c.lon2, distance, course);
        EXPECT_NEAR(distance, c.distance, 1e-4) << c.lat2 << ", " << c.lon2;
        if (c.course == 360.0) {
            EXPECT_EQ(course, 360.0) << c.lat2 << ", " << c.lon2;
        } else {
            EXPECT_NEAR(course, c.course, 1e-3) << c.lat2 << ", " << c.lon2;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// CalcPointAtCourseDist

TEST(CalcPointAtCourseDist, AgreesWithGeodesicOracle) {
    Rng rng;
    for (int i = 0; i < 4000; ++i) {
        const double lat = rng.Lat(), lon = rng.Lon();
        const double course = rng.Uniform(0.0, 360.0);
        const double distance = i % 2 ? rng.Uniform(0.0, 10800.0) : rng.Uniform(0.0, 300.0);
        double lat2 = 0.0, lon2 = 0.0;
        Sphere().Direct(lat, lon, course, distance * kMetresPerNm, lat2, lon2);

        double out_lat = -999.0, out_lon = -999.0;
        CalcPointAtCourseDist(lat, lon, course, distance, out_lat, out_lon);
        SCOPED_TRACE(testing::Message() << "case " << i << ": (" << lat << ", " << lon << ") crs "
                                        << course << " dist " << distance);
        EXPECT_GE(out_lon, -180.0);
        EXPECT_LT(out_lon, 180.0);
        // Compare positions by their separation, which stays meaningful near the poles.
        EXPECT_LT(OracleDistanceNm(out_lat, out_lon, lat2, lon2), 1e-6);
    }
}

// From a pole every course is measured from the start longitude's meridian, as GeographicLib
// measures it (the limit as the start nears the pole along that meridian).
TEST(CalcPointAtCourseDist, FromAPoleTheCourseCountsFromTheStartMeridian) {
    struct Start {
        double lat, lon, course, distance;
    };
    std::vector<Start> starts;
    for (int course = 0; course <= 180; course += 15)
        starts.push_back({90.0, 0.0, 1.0 * course, 600.0});
    starts.push_back({-90.0, 0.0, 182.24, 7507.9});
    starts.push_back({-90.0, 35.0, 10.0, 300.0});
    starts.push_back({90.0, -120.0, 300.0, 5000.0});
    Rng rng;
    for (int i = 0; i < 500; ++i) {
        starts.push_back(
            {i % 2 ? 90.0 : -90.0, rng.Lon(), rng.Uniform(0.0, 360.0), rng.Uniform(0.0, 10800.0)});
    }
    for (const Start& s : starts) {
        SCOPED_TRACE(testing::Message() << "(" << s.lat << ", " << s.lon << ") crs " << s.course
                                        << " dist " << s.distance);
        double lat2 = 0.0, lon2 = 0.0;
        Sphere().Direct(s.lat, s.lon, s.course, s.distance * kMetresPerNm, lat2, lon2);
        double out_lat = -999.0, out_lon = -999.0;
        CalcPointAtCourseDist(s.lat, s.lon, s.course, s.distance, out_lat, out_lon);
        EXPECT_LT(OracleDistanceNm(out_lat, out_lon, lat2, lon2), 1e-6);
    }
}

TEST(CalcPointAtCourseDist, Course360IsCourse0) {
    double lat0 = 0, lon0 = 0, lat360 = 0, lon360 = 0;
    CalcPointAtCourseDist(51.5, -0.5, 0.0, 250.0, lat0, lon0);
    CalcPointAtCourseDist(51.5, -0.5, 360.0, 250.0, lat360, lon360);
    EXPECT_EQ(lat0, lat360);
    EXPECT_EQ(lon0, lon360);
    EXPECT_NEAR(lat0, 51.5 + 250.0 / 60.0, 1e-9);
}

TEST(CalcPointAtCourseDist, LongitudeWrapsAtTheDateLine) {
    double lat = 0, lon = 0;
    CalcPointAtCourseDist(0.0, 179.0, 90.0, 120.0, lat, lon);
    EXPECT_NEAR(lat, 0.0, 1e-9);
    EXPECT_NEAR(lon, -179.0, 1e-9);
    CalcPointAtCourseDist(0.0, -179.0, 270.0, 120.0, lat, lon);
    EXPECT_NEAR(lon, 179.0, 1e-9);
}

// ---------------------------------------------------------------------------------------------
// IntersectRadials

// Signed cross-track distance (nm) of point p from the great circle leaving (lat, lon) on course,
// and whether p lies ahead on that course; both from the oracle's solution of the triangle.
struct TrackCheck {
    double cross_track_nm;
    bool ahead;
};
TrackCheck CheckOnTrack(double lat, double lon, double course, double p_lat, double p_lon) {
    double s = 0.0, azi = 0.0, azi2 = 0.0;
    Sphere().Inverse(lat, lon, p_lat, p_lon, s, azi, azi2);
    const double arc = s / kRadiusMetres;
    const double off = (azi - course) * kDegToRad;
    return {std::asin(std::sin(arc) * std::sin(off)) * kEarthRadiusNm,
            std::cos(off) > 0.0 || s < 1e-6};
}

TEST(IntersectRadials, AgreesWithGeodesicOracle) {
    Rng rng;
    int met = 0, not_met = 0;
    for (int i = 0; i < 4000; ++i) {
        const double lat1 = rng.Lat(80.0), lon1 = rng.Lon();
        double lat2 = 0.0, lon2 = 0.0;
        Sphere().Direct(lat1, lon1, rng.Uniform(0.0, 360.0),
                        rng.Uniform(1.0, i % 2 ? 5000.0 : 300.0) * kMetresPerNm, lat2, lon2);
        const double course1 = rng.Uniform(0.0, 360.0), course2 = rng.Uniform(0.0, 360.0);

        // The oracle's angles of the triangle at each position decide whether the courses meet.
        double s12 = 0.0, azi12 = 0.0, azi2 = 0.0;
        Sphere().Inverse(lat1, lon1, lat2, lon2, s12, azi12, azi2);
        const double azi21 = azi2 + 180.0;
        const double product = std::sin(AngleDiff(course1, azi12) * kDegToRad) *
                               std::sin(AngleDiff(azi21, course2) * kDegToRad);

        double out_lat = 1234.0, out_lon = 5678.0;
        const int result =
            IntersectRadials(lat1, lon1, course1, lat2, lon2, course2, out_lat, out_lon);
        SCOPED_TRACE(testing::Message() << "case " << i << ": (" << lat1 << ", " << lon1 << ") crs "
                                        << course1 << " / (" << lat2 << ", " << lon2 << ") crs "
                                        << course2 << " product " << product);
        if (product > 1e-6) {
            ++met;
            ASSERT_EQ(result, 0);
            EXPECT_GT(out_lon, -180.0);
            EXPECT_LE(out_lon, 180.0);
            const TrackCheck on1 = CheckOnTrack(lat1, lon1, course1, out_lat, out_lon);
            const TrackCheck on2 = CheckOnTrack(lat2, lon2, course2, out_lat, out_lon);
            EXPECT_NEAR(on1.cross_track_nm, 0.0, 1e-6);
            EXPECT_NEAR(on2.cross_track_nm, 0.0, 1e-6);
            EXPECT_TRUE(on1.ahead);
            EXPECT_TRUE(on2.ahead);
        } else if (product < 1e-9) {
            ++not_met;
            ASSERT_EQ(result, -99);
            EXPECT_EQ(out_lat, 1234.0);
            EXPECT_EQ(out_lon, 5678.0);
        }
    }
    EXPECT_GT(met, 1000);
    EXPECT_GT(not_met, 1000);
}

TEST(IntersectRadials, KnownCrossings) {
    struct Case {
        double lat1, lon1, crs1, lat2, lon2, crs2, lat, lon;
    };
    const Case cases[] = {
        {0, 0, 45, 0, 2, 315, 1.0, 1.0},
        {0, 2, 315, 0, 0, 45, 1.0, 1.0},  // positions and courses swapped
        // The second position due north of the first: the triangle's cosine lands on 1 exactly.
        {0, 0, 45, 1, 0, 135, 0.5, 0.5},
        // Crossing more than a quarter of the globe ahead.
        {0, 0, 90, 10, 120, 180, 0.0, 120.0},
        // Across the date line, longitude reported in (-180, 180].
        {0, 179, 90, 1, -179, 180, 0.0, -179.0},
        {0, 179, 90, 1, 180, 180, 0.0, 180.0},
        // Heading apart, yet meeting ahead of both, 179 degrees of arc away.
        {0, 0, 315, 0, 2, 45, 1.0, -179.0},
        // Course 360 is course 0.
        {0, 0, 45, 0, 1, 360, 1.0, 1.0},
    };
    for (const Case& c : cases) {
        double lat = 0, lon = 0;
        ASSERT_EQ(IntersectRadials(c.lat1, c.lon1, c.crs1, c.lat2, c.lon2, c.crs2, lat, lon), 0)
            << c.lat1 << ", " << c.lon1 << " / " << c.lat2 << ", " << c.lon2;
        // On a sphere the crossing of (0,0) 45 and (0,2) 315 is at 1.0000 N to within 2e-4 degree.
        EXPECT_NEAR(lat, c.lat, 2e-4)
            << c.lat1 << ", " << c.lon1 << " / " << c.lat2 << ", " << c.lon2;
        EXPECT_NEAR(lon, c.lon, 1e-9)
            << c.lat1 << ", " << c.lon1 << " / " << c.lat2 << ", " << c.lon2;
    }
}

TEST(IntersectRadials, CoursesThatDoNotMeetLeaveTheOutputsAlone) {
    struct Case {
        double lat1, lon1, crs1, lat2, lon2, crs2;
    };
    const Case cases[] = {
        {0, 0, 90, 0, 1, 90},      // along one great circle
        {0, 0, 90, 0, 1, 270},     // head-on along one great circle
        {10, 20, 30, 10, 20, 80},  // equal positions
        {0, 0, 315, 0, 2, 135},    // the crossing lies behind the second position
        {0, 0, 135, 0, 2, 315},    // ... behind the first
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        double lat = 11.0, lon = 22.0;
        EXPECT_EQ(IntersectRadials(c.lat1, c.lon1, c.crs1, c.lat2, c.lon2, c.crs2, lat, lon), -99)
            << i;
        EXPECT_EQ(lat, 11.0);
        EXPECT_EQ(lon, 22.0);
    }
    // Two northbound meridians do meet ahead of both, at the pole.
    double lat = 0, lon = 0;
    EXPECT_EQ(IntersectRadials(0, 0, 0, 0, 2, 0, lat, lon), 0);
    EXPECT_NEAR(lat, 90.0, 1e-6);
}

// ---------------------------------------------------------------------------------------------
// Heading differences and turn sides

TEST(HeadingHelpers, Table) {
    struct Case {
        double a, b;
        int diff, turn, side;
    };
    const Case cases[] = {
        {350, 10, 20, 1, 2},   {10, 350, 20, 2, 1}, {100, 280, 180, 1, 2}, {280, 100, 180, 2, 1},
        {0, 181, 179, 2, 1},   {0, 10.9, 10, 1, 2}, {45, 45, 0, 2, 2},     {0, 360, 0, 2, 1},
        {359.5, 0.2, 0, 1, 2}, {90, 89, 1, 2, 1},   {190, 0, 170, 1, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HeadingDiff(c.a, c.b), c.diff) << c.a << " " << c.b;
        EXPECT_EQ(TurnDirection(c.a, c.b), c.turn) << c.a << " " << c.b;
        int side = -1, angle = -1;
        EXPECT_EQ(TurnDirectionAngle(c.a, c.b, side, angle), c.side) << c.a << " " << c.b;
        EXPECT_EQ(side, c.side);
        EXPECT_EQ(angle, c.diff);
    }
}

TEST(HeadingHelpers, GarbageHeadingsDoNotTrap) {
    int side = 0, angle = 0;
    TurnDirectionAngle(NAN, 10.0, side, angle);
    EXPECT_EQ(angle, 0);
    HeadingDiff(1e300, 0.0);  // out of int's range: no undefined conversion (UBSan build)
}

// ---------------------------------------------------------------------------------------------
// Screen positions

TEST(RelBearingToScreen, PlacesSymbolsAroundTheCentre) {
    double x = 0, y = 0;
    RelBearingToScreen(30, 30, 100, 200, 50, x, y);  // dead ahead: straight up
    EXPECT_NEAR(x, 100, 1e-9);
    EXPECT_NEAR(y, 150, 1e-9);
    RelBearingToScreen(350, 80, 100, 200, 50, x, y);  // 90 right
    EXPECT_NEAR(x, 150, 1e-9);
    EXPECT_NEAR(y, 200, 1e-9);
    RelBearingToScreen(10, 280, 100, 200, 50, x, y);  // 90 left
    EXPECT_NEAR(x, 50, 1e-9);
    RelBearingToScreen(0, 180, 100, 200, 50, x, y);  // behind: below
    EXPECT_NEAR(x, 100, 1e-9);
    EXPECT_NEAR(y, 250, 1e-9);
    RelBearingToScreen(0, 30, 0, 0, 10, x, y);
    EXPECT_NEAR(x, 5, 1e-9);
    EXPECT_NEAR(y, -10 * std::cos(30 * kDegToRad), 1e-9);
}

TEST(RelBearingToScreenInt, TruncatesTowardTheCentre) {
    int x = 0, y = 0;
    RelBearingToScreenInt(40, 40, 100, 200, 50.9, x, y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 150);
    RelBearingToScreenInt(0, 90.5, 100, 200, 50, x, y);  // just behind abeam: below the centre
    EXPECT_EQ(x, 149);
    EXPECT_EQ(y, 200);  // 50 * |cos 90.5| = 0.44: truncated to 0
    RelBearingToScreenInt(0, 120, 100, 200, 50, x, y);
    EXPECT_EQ(x, 100 + 43);
    EXPECT_EQ(y, 224);  // 50 * |cos 120| = 24.999999999999993, truncated; below
    RelBearingToScreenInt(0, 240, 100, 200, 50, x, y);
    EXPECT_EQ(x, 100 - 43);
    EXPECT_EQ(y, 224);
}

// ---------------------------------------------------------------------------------------------
// FormatLatLon

TEST(FormatLatLon, Texts) {
    struct Case {
        double lat, lon_west;
        const char* lat_text;
        const char* lon_text;
    };
    const Case cases[] = {
        {45.5, -5.5, "N45:30:00", "E05:30:00"},
        {-33.25, 73.5, "S33:15:00", "W73:30:00"},
        {45.0 + 1.0 / 60.0, 0.0, "N45:00:59", "W00:00:00"},  // truncates, never rounds
        {0.0, -151.515625, "N00:00:00", "E151:30:56"},       // 151 + 33/64: exact in binary
        {-0.5, 0.5, "S00:30:00", "W00:30:00"},
        // Two digits from 10 on, a leading zero below it, in every field.
        {10.0 + 10.0 / 60.0 + 10.5 / 3600.0, -(9.0 + 9.0 / 60.0 + 9.5 / 3600.0), "N10:10:10",
         "E09:09:09"},
    };
    for (const Case& c : cases) {
        char lat_text[16], lon_text[16];
        FormatLatLon(c.lat, c.lon_west, lat_text, lon_text, 1);
        EXPECT_STREQ(lat_text, c.lat_text);
        EXPECT_STREQ(lon_text, c.lon_text);
    }
}

TEST(FormatLatLon, RadiansModeAndShortBuffers) {
    char lat_text[16], lon_text[16];
    FormatLatLon(45.5 * kDegToRad, -5.5 * kDegToRad, lat_text, lon_text, 0);
    EXPECT_STREQ(lat_text, "N45:30:00");
    EXPECT_EQ(lon_text[0], 'E');

    char tiny[5];
    FormatLatLon(45.5, 1e30, tiny, lon_text, 1);
    EXPECT_STREQ(tiny, "N45:");
    EXPECT_EQ(std::strncmp(lon_text, "W2147483647:", 12), 0);
}

// ---------------------------------------------------------------------------------------------
// Degrees and decimal minutes

TEST(DegreesMinutes, RoundedAsOneFigureInBothHemispheres) {
    struct Case {
        double value;
        bool latitude;
        int places;
        DegreesMinutes expected;
    };
    const Case cases[] = {
        // Gatwick: 51 deg 08.8834', 0 deg 11.4167' west.
        {51.148056, true, 1, {'N', 51, 8, 9}},
        {51.148056, true, 2, {'N', 51, 8, 88}},
        {-0.190278, false, 1, {'W', 0, 11, 4}},
        {-0.190278, false, 2, {'W', 0, 11, 42}},
        // SOUTHAMPTON at 1.345 W is 20.70', not 20' 41" of a truncated 41.999... seconds.
        {-1.345, false, 2, {'W', 1, 20, 70}},
        {10.0 + 41.99999 / 60.0, true, 1, {'N', 10, 42, 0}},
        // 59.96' carries into the next degree, north, south, east and west.
        {45.0 + 59.96 / 60.0, true, 1, {'N', 46, 0, 0}},
        {-(45.0 + 59.96 / 60.0), true, 1, {'S', 46, 0, 0}},
        {99.0 + 59.996 / 60.0, false, 2, {'E', 100, 0, 0}},
        {-(99.0 + 59.996 / 60.0), false, 2, {'W', 100, 0, 0}},
        {45.0 + 59.94 / 60.0, true, 1, {'N', 45, 59, 9}},
        // The ends of the earth.
        {180.0, false, 1, {'E', 180, 0, 0}},
        {-180.0, false, 2, {'W', 180, 0, 0}},
        {179.0 + 59.99 / 60.0, false, 1, {'E', 180, 0, 0}},
        {-90.0, true, 2, {'S', 90, 0, 0}},
        // Zero, and what rounds to it, reads N and W.
        {0.0, true, 1, {'N', 0, 0, 0}},
        {0.0, false, 1, {'W', 0, 0, 0}},
        {-0.0000001, true, 2, {'N', 0, 0, 0}},
        {0.0000001, false, 2, {'W', 0, 0, 0}},
        {0.0001, false, 2, {'E', 0, 0, 1}},
        // Whole minutes.
        {33.5 + 0.5 / 60.0, true, 0, {'N', 33, 31, 0}},
        // Not a position: held at the widest figure a line can show.
        {1e30, false, 1, {'E', 999, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " places " << c.places);
        const DegreesMinutes dm =
            c.latitude ? LatitudeMinutes(c.value, c.places) : LongitudeMinutes(c.value, c.places);
        EXPECT_EQ(dm.hemisphere, c.expected.hemisphere);
        EXPECT_EQ(dm.degrees, c.expected.degrees);
        EXPECT_EQ(dm.minutes, c.expected.minutes);
        EXPECT_EQ(dm.fraction, c.expected.fraction);
    }
}

}  // namespace
