// The magnetic model against the values published with WMM-2005, against GeographicLib's
// spherical-harmonic engine fed the same coefficient file, and against closed-form dipole fields.
#include "navdb/geomag.h"

#include <gtest/gtest.h>

#include <GeographicLib/Geocentric.hpp>
#include <GeographicLib/SphericalHarmonic1.hpp>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

class GeomagTest : public testing::Test {
protected:
    void SetUp() override { LoadWmmCoefficients(); }
    void TearDown() override { LoadWmmCoefficients(); }
};

std::vector<std::string> CoefficientFileLines() {
    std::ifstream in(std::string(ZV_SOURCE_DIR) + "/data/WMM2005.COF");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The field from GeographicLib: its Clenshaw summation of the Schmidt-normalised expansion over the
// file's coefficients, its WGS-84 geodetic-to-geocentric conversion and local frame.
class Oracle {
public:
    Oracle() : earth_(GeographicLib::Geocentric::WGS84()) {
        const int n_max = 12;
        const size_t c_size = (n_max + 1) * (n_max + 2) / 2;
        const size_t s_size = n_max * (n_max + 1) / 2;
        c_.assign(c_size, 0.0);
        s_.assign(s_size, 0.0);
        c1_.assign(c_size, 0.0);
        s1_.assign(s_size, 0.0);
        for (const std::string& line : CoefficientFileLines()) {
            int n = 0, m = 0;
            double g = 0, h = 0, dg = 0, dh = 0;
            if (line.rfind("9999", 0) == 0) break;
            if (std::sscanf(line.c_str(), "%d %d %lf %lf %lf %lf", &n, &m, &g, &h, &dg, &dh) != 6)
                continue;
            const size_t k = m * n_max - m * (m - 1) / 2 + n;
            c_[k] = g;
            c1_[k] = dg;
            if (m > 0) {
                s_[k - (n_max + 1)] = h;
                s1_[k - (n_max + 1)] = dh;
            }
        }
        harmonic_ = std::make_unique<GeographicLib::SphericalHarmonic1>(
            c_, s_, n_max, c1_, s1_, n_max, kRadius, GeographicLib::SphericalHarmonic1::SCHMIDT);
    }

    struct Field {
        double dec, dip, total;
    };
    Field At(double alt_km, double lat, double lon, double year) const {
        double x, y, z;
        std::vector<double> m(9);
        earth_.Forward(lat, lon, alt_km * 1000.0, x, y, z, m);
        double gx, gy, gz;
        (*harmonic_)(year - 2005.0, x, y, z, gx, gy, gz);
        // B = -a grad V, in the geocentric frame; then into east, north, up.
        const double bx = -kRadius * gx, by = -kRadius * gy, bz = -kRadius * gz;
        const double east = m[0] * bx + m[3] * by + m[6] * bz;
        const double north = m[1] * bx + m[4] * by + m[7] * bz;
        const double up = m[2] * bx + m[5] * by + m[8] * bz;
        const double horizontal = std::hypot(east, north);
        return {std::atan2(east, north) * 180.0 / kPi, std::atan2(-up, horizontal) * 180.0 / kPi,
                std::hypot(horizontal, up)};
    }

private:
    static constexpr double kRadius = 6371200.0;
    GeographicLib::Geocentric earth_;
    std::vector<double> c_, s_, c1_, s1_;
    std::unique_ptr<GeographicLib::SphericalHarmonic1> harmonic_;
};

const Oracle& TheOracle() {
    static const Oracle oracle;
    return oracle;
}

// ---------------------------------------------------------------------------------------------

TEST_F(GeomagTest, CompiledInLinesAreTheCoefficientFile) {
    const std::vector<std::string> file = CoefficientFileLines();
    ASSERT_EQ(file.size(), 92u);
    EXPECT_EQ(wmm_line_count, 92);
    for (int i = 0; i < wmm_line_count; ++i) EXPECT_EQ(file[i], WmmCofLines[i]) << "line " << i;
    EXPECT_EQ(std::strncmp(WmmCofLines[0], "  2005.0", 8), 0);
    EXPECT_EQ(std::strncmp(WmmCofLines[91], "9999", 4), 0);
    LoadWmmCoefficients();  // loading again writes the same text
    EXPECT_EQ(wmm_line_count, 92);
    EXPECT_EQ(file[1], WmmCofLines[1]);
}

// Declination at sea level on 2006.0, as published with the model (to 0.01 degree). The published
// table disagrees with double-precision implementations by up to 0.011 degree (at 0 N 120 W), so
// the tolerance is 0.015 degree: still far tighter than any fault in the expansion, the secular
// variation or the geocentric conversion would allow.
TEST_F(GeomagTest, DeclinationMatchesPublishedTestValues) {
    struct Case {
        float lat, lon, dec;
    };
    const Case published[] = {
        {80, 0, -7.55},    {80, 60, 35.53},   {80, 120, 0.85},     {80, 180, 9.32},
        {80, 240, 36.35},  {80, 300, -55.92}, {40, 0, -1.13},      {40, 60, 4.98},
        {40, 120, -7.27},  {40, 180, 5.85},   {40, 240, 14.93},    {40, 300, -17.98},
        {0, 0, -6.60},     {0, 60, -4.20},    {0, 120, 1.12},      {0, 180, 9.63},
        {0, 240, 9.18},    {0, 300, -14.48},  {-40, 0, -23.47},    {-40, 60, -45.20},
        {-40, 120, -3.42}, {-40, 180, 21.73}, {-40, 240, 22.43},   {-40, 300, -2.45},
        {-80, 0, -21.65},  {-80, 60, -74.13}, {-80, 120, -140.50}, {-80, 180, 131.73},
        {-80, 240, 70.50}, {-80, 300, 23.95},
    };
    int maxdeg = 12;
    GeomagInit(&maxdeg);
    for (const Case& c : published) {
        float dec = 0, dip = 0, ti = 0, gv = 0;
        GeomagCompute(0.0f, c.lat, c.lon, 2006.0f, &dec, &dip, &ti, &gv);
        EXPECT_NEAR(dec, c.dec, 0.015) << c.lat << ", " << c.lon;
        // The same point given with a west-negative longitude.
        float dec_west = 0;
        GeomagCompute(0.0f, c.lat, c.lon - 360.0f, 2006.0f, &dec_west, nullptr, nullptr, nullptr);
        EXPECT_NEAR(dec_west, dec, 1e-3) << c.lat << ", " << c.lon;
    }
}

// Over the globe, altitudes and the model's five years: single precision against GeographicLib in
// double. Declination is compared where the horizontal field is strong enough to define it well
// (away from the magnetic poles): within 0.01 degree; inclination within 0.01 degree; total
// intensity within 0.5 nT.
TEST_F(GeomagTest, FieldMatchesGeographicLibOverTheGlobeAndTheYears) {
    std::mt19937_64 rng(2005);
    std::uniform_real_distribution<> lat_d(-89.0, 89.0), lon_d(-180.0, 180.0), alt_d(-1.0, 100.0),
        year_d(2005.0, 2010.0);
    int maxdeg = 12;
    GeomagInit(&maxdeg);
    for (int i = 0; i < 3000; ++i) {
        const float lat = static_cast<float>(lat_d(rng)), lon = static_cast<float>(lon_d(rng));
        const float alt = static_cast<float>(alt_d(rng)), year = static_cast<float>(year_d(rng));
        const Oracle::Field want = TheOracle().At(alt, lat, lon, year);
        float dec = 0, dip = 0, ti = 0, gv = 0;
        GeomagCompute(alt, lat, lon, year, &dec, &dip, &ti, &gv);
        SCOPED_TRACE(testing::Message()
                     << lat << ", " << lon << " alt " << alt << " year " << year);
        if (want.total * std::cos(want.dip * kPi / 180.0) > 2000.0) {
            EXPECT_NEAR(dec, want.dec, 0.01);
        }
        EXPECT_NEAR(dip, want.dip, 0.01);
        EXPECT_NEAR(ti, want.total, 0.5);
        if (std::fabs(lat) >= 55.0f) {
            const double grid = std::remainder(dec - (lat > 0 ? lon : -lon), 360.0);
            EXPECT_NEAR(gv, grid, 1e-3);
        } else {
            EXPECT_EQ(gv, -999.0f);
        }
    }
}

// A hand-made model with closed-form answers: an axial dipole g(1,0) and an equatorial one h(1,1),
// seen on the equator at longitude 0 (where geodetic and geocentric agree): north component
// -g10 (a/r)^3, east component -h11 (a/r)^3, no vertical component.
TEST_F(GeomagTest, HandMadeDipoleGivesClosedFormField) {
    const char* lines[] = {
        "  2000.0            TEST-DIPOLE     01/01/2000 ",
        "  1  0  -30000.0       0.0     100.0       0.0",
        "  1  1       0.0    5000.0       0.0       0.0",
        " 12 13   99999.0   99999.0   99999.0   99999.0",  // order above degree: skipped
        " 13  1   99999.0   99999.0   99999.0   99999.0",  // beyond the model's degree: skipped
        "999999999999999999999999999999999999999999999999 ",
        "  2  0   99999.0       0.0       0.0       0.0",  // after the end line: never read
    };
    std::memset(WmmCofLines, 0, sizeof WmmCofLines);
    for (size_t i = 0; i < std::size(lines); ++i) {
        std::snprintf(WmmCofLines[i], kWmmLineSize, "%s", lines[i]);
    }
    wmm_line_count = static_cast<int>(std::size(lines));
    int maxdeg = 12;
    GeomagInit(&maxdeg);

    const double k = std::pow(6371.2 / 6378.137, 3);
    float dec = 0, dip = 0, ti = 0, gv = 0;
    GeomagCompute(0.0f, 0.0f, 0.0f, 2000.0f, &dec, &dip, &ti, &gv);
    EXPECT_NEAR(dec, std::atan2(-5000.0, 30000.0) * 180.0 / kPi, 1e-4);
    EXPECT_NEAR(dip, 0.0, 1e-4);
    EXPECT_NEAR(ti, std::hypot(30000.0, 5000.0) * k, 0.01);
    EXPECT_EQ(gv, -999.0f);

    // Ten years on the axial dipole has weakened by 10 * 100 nT; 100 km up, (a/r)^3 is smaller.
    GeomagCompute(100.0f, 0.0f, 0.0f, 2010.0f, &dec, &dip, &ti, &gv);
    const double k100 = std::pow(6371.2 / 6478.137, 3);
    EXPECT_NEAR(ti, std::hypot(29000.0, 5000.0) * k100, 0.01);

    // At 90 degrees east the equatorial dipole points straight up: no east part, an upward one.
    GeomagCompute(0.0f, 0.0f, 90.0f, 2000.0f, &dec, &dip, &ti, &gv);
    EXPECT_NEAR(dec, 0.0, 1e-4);
    EXPECT_NEAR(dip, std::atan2(-2.0 * 5000.0, 30000.0) * 180.0 / kPi, 1e-3);
    EXPECT_NEAR(ti, std::hypot(30000.0, 10000.0) * k, 0.01);

    // At the geographic pole (r = b): the axial dipole points down (2 g10), the equatorial one
    // lies horizontal and to the west at longitude 0. Finite, no NaN, although sin(theta) -> 0.
    GeomagCompute(0.0f, 90.0f, 0.0f, 2000.0f, &dec, &dip, &ti, &gv);
    const double k_pole = std::pow(6371.2 / 6356.7523142, 3);
    EXPECT_NEAR(dec, -90.0, 1e-3);
    EXPECT_NEAR(dip, std::atan2(60000.0, 5000.0) * 180.0 / kPi, 1e-3);
    EXPECT_NEAR(ti, std::hypot(60000.0, 5000.0) * k_pole, 0.05);
}

TEST_F(GeomagTest, GeomagDispatchesOnMode) {
    float via_mode = 0, direct = 0;
    int maxdeg = 12;
    Geomag(0, &maxdeg, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    Geomag(1, nullptr, 1.0f, 47.0f, 8.0f, 2005.0f, &via_mode, nullptr, nullptr, nullptr);
    GeomagInit(&maxdeg);
    GeomagCompute(1.0f, 47.0f, 8.0f, 2005.0f, &direct, nullptr, nullptr, nullptr);
    EXPECT_EQ(via_mode, direct);
}

// ---------------------------------------------------------------------------------------------
// CalcMagVar

TEST(MagVarFromDeclination, RoundingRule) {
    struct Case {
        float dec;
        int result;
    };
    const Case cases[] = {
        {0.54f, 0}, {0.55f, 1}, {3.2f, 4},   {-3.2f, -3}, {0.6f, 1},   {5.0f, 6},
        {0.5f, 0},  {-0.6f, 0}, {-5.4f, -5}, {0.0f, 0},   {-0.54f, 0}, {179.9f, 180},
    };
    for (const Case& c : cases) EXPECT_EQ(MagVarFromDeclination(c.dec), c.result) << c.dec;
    EXPECT_EQ(MagVarFromDeclination(NAN), 0);
}

TEST_F(GeomagTest, CalcMagVarIsTheRoundedDeclinationAtTheEpoch) {
    int checked = 0;
    for (int lat = -80; lat <= 80; lat += 10) {
        for (int lon = -180; lon < 180; lon += 15) {
            const double dec = TheOracle().At(1.0, lat, lon, 2005.0).dec;
            // Skip declinations within single-precision reach of a rounding edge.
            const double frac = dec - std::trunc(dec);
            if (std::fabs(frac) < 0.01 || std::fabs(frac - 0.54) < 0.01) continue;
            const int expected = static_cast<int>(std::trunc(dec)) + (dec > 0.54 ? 1 : 0);
            EXPECT_EQ(CalcMagVar(lat, lon), expected) << lat << ", " << lon << " dec " << dec;
            ++checked;
        }
    }
    EXPECT_GT(checked, 350);
}

TEST_F(GeomagTest, CalcMagVarTakesWholeDegrees) {
    // An airport at 51.9 N 0.9 W is passed truncated: evaluated at 51 N 0 E.
    EXPECT_EQ(CalcMagVar(static_cast<int>(51.9), static_cast<int>(-0.9)), CalcMagVar(51, 0));
    const double dec = TheOracle().At(1.0, 51.0, 0.0, 2005.0).dec;  // about -2.4: west
    EXPECT_EQ(CalcMagVar(51, 0), static_cast<int>(std::trunc(dec)));
    EXPECT_EQ(CalcMagVar(51, 0), -2);
}

TEST_F(GeomagTest, CalcMagVarLoadsTheCoefficientsWhenNobodyHas) {
    const int loaded = CalcMagVar(40, -75);
    std::memset(WmmCofLines, 0, sizeof WmmCofLines);
    wmm_line_count = 0;
    EXPECT_EQ(CalcMagVar(40, -75), loaded);
    EXPECT_EQ(wmm_line_count, 92);
}

TEST_F(GeomagTest, CalcMagVarAcceptsAnyWholeDegrees) {
    const int odd[][2] = {{90, 0}, {-90, 0}, {91, 400}, {-1000, -1000}, {2147483647, -2147483647}};
    for (const auto& p : odd) {
        const int v = CalcMagVar(p[0], p[1]);
        EXPECT_GE(v, -180) << p[0] << ", " << p[1];
        EXPECT_LE(v, 181) << p[0] << ", " << p[1];
    }
}

}  // namespace
