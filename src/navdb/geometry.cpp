#include "navdb/geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

double course_scratch = 0.0;
double distance_scratch = 0.0;
double tmp_dist = 0.0;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

// Truncates toward zero; NaN gives 0 and values beyond int's range stop at its ends, so no caller
// can reach an undefined conversion with a garbage position.
int TruncToInt(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483647.0) return -2147483647;
    return static_cast<int>(v);
}

// Rounding can carry a cosine or sine computed from other trigonometric values just past +-1.
double ClampUnit(double v) { return std::clamp(v, -1.0, 1.0); }

double SmallerDifference(double a, double b) {
    const double d = std::fabs(a - b);
    return d <= 180.0 ? d : 360.0 - d;
}

// Side 2 when b lies 0..180 degrees clockwise of a, equal headings included; otherwise 1.
int ClockwiseSide(double a, double b) {
    if ((a <= b && b - a <= 180.0) || (a > b && a - b > 180.0)) return 2;
    return 1;
}

}  // namespace

double ModFloor(double x, double y) { return x - std::floor(x / y) * y; }

void CalcDistCourse(double lat1, double lon1, double lat2, double lon2, double& distance,
                    double& course) {
    DistCourseFrom(lat1, lon1).To(lat2, lon2, distance, course);
}

DistCourseFrom::DistCourseFrom(double lat, double lon)
    : lon_(lon), sin_phi_(std::sin(lat * kDegToRad)), cos_phi_(std::cos(lat * kDegToRad)) {}

void DistCourseFrom::To(double lat2, double lon2, double& distance, double& course) const {
    const double phi2 = lat2 * kDegToRad;
    const double dlambda = (lon2 - lon_) * kDegToRad;
    const double sin_phi1 = sin_phi_, cos_phi1 = cos_phi_;
    const double sin_phi2 = std::sin(phi2), cos_phi2 = std::cos(phi2);
    const double sin_dl = std::sin(dlambda), cos_dl = std::cos(dlambda);

    // For equal or antipodal points the cosine can come out a hair beyond +-1, where acos is NaN.
    const double cos_arc = ClampUnit(sin_phi1 * sin_phi2 + cos_phi1 * cos_phi2 * cos_dl);
    distance = kEarthRadiusNm * std::acos(cos_arc);

    const double theta =
        std::atan2(sin_dl * cos_phi2, cos_phi1 * sin_phi2 - sin_phi1 * cos_phi2 * cos_dl);
    course = ModFloor(theta, kTwoPi) * kRadToDeg;
    if (std::trunc(course) == 0.0) course = 360.0;
}

double CalcDistance(double lat1, double lon1, double lat2, double lon2) {
    const double phi1 = lat1 * kDegToRad;
    const double phi2 = lat2 * kDegToRad;
    const double dlambda = (lon2 - lon1) * kDegToRad;
    const double cos_arc = ClampUnit(std::sin(phi1) * std::sin(phi2) +
                                     std::cos(phi1) * std::cos(phi2) * std::cos(dlambda));
    return kEarthRadiusNm * std::acos(cos_arc);
}

void CalcPointAtCourseDist(double lat, double lon, double course, double distance, double& out_lat,
                           double& out_lon) {
    if (course == 360.0) course = 0.0;
    const double delta = distance * kPi / 10800.0;
    const double theta = course * kDegToRad;
    const double phi1 = lat * kDegToRad;
    const double lambda1 = lon * kDegToRad;
    const double sin_phi1 = std::sin(phi1), cos_phi1 = std::cos(phi1);
    const double sin_delta = std::sin(delta), cos_delta = std::cos(delta);

    const double phi2 =
        std::asin(ClampUnit(sin_phi1 * cos_delta + cos_phi1 * sin_delta * std::cos(theta)));
    // The usual atan2(sin(theta) sin(delta) cos(phi1), cos(delta) - sin(phi1) sin(phi2)) with
    // cos(phi1) divided out of both arguments: the same angle wherever cos(phi1) > 0, and at a
    // pole, where both would be rounding noise, the course counts from the start longitude's
    // meridian.
    const double lambda2 =
        ModFloor(lambda1 +
                     std::atan2(std::sin(theta) * sin_delta,
                                cos_phi1 * cos_delta - sin_phi1 * sin_delta * std::cos(theta)) +
                     kPi,
                 kTwoPi) -
        kPi;
    out_lat = phi2 * kRadToDeg;
    out_lon = lambda2 * kRadToDeg;
    // 2pi - tiny can round up to 2pi itself; keep the promised [-180, 180).
    if (out_lon >= 180.0) out_lon -= 360.0;
}

int IntersectRadials(double lat1, double lon1, double course1, double lat2, double lon2,
                     double course2, double& out_lat, double& out_lon) {
    if (course1 == 360.0) course1 = 0.0;
    if (course2 == 360.0) course2 = 0.0;
    const double theta13 = course1 * kDegToRad;
    const double theta23 = course2 * kDegToRad;
    const double phi1 = lat1 * kDegToRad, lambda1 = lon1 * kDegToRad;
    const double phi2 = lat2 * kDegToRad, lambda2 = lon2 * kDegToRad;
    const double sin_phi1 = std::sin(phi1), cos_phi1 = std::cos(phi1);
    const double sin_phi2 = std::sin(phi2), cos_phi2 = std::cos(phi2);

    const double s_dphi = std::sin((phi1 - phi2) / 2.0);
    const double s_dlambda = std::sin((lambda1 - lambda2) / 2.0);
    const double d12 = 2.0 * std::asin(ClampUnit(std::sqrt(
                                 s_dphi * s_dphi + cos_phi1 * cos_phi2 * s_dlambda * s_dlambda)));
    const double sin_d12 = std::sin(d12), cos_d12 = std::cos(d12);

    // Unclamped, a second position due north or south of the first gives acos(1 + eps) = NaN and
    // a crossing that exists would be reported as none. Equal positions still give 0/0 = NaN.
    const double q = std::acos(ClampUnit((sin_phi2 - sin_phi1 * cos_d12) / (sin_d12 * cos_phi1)));
    const double r = std::acos(ClampUnit((sin_phi1 - sin_phi2 * cos_d12) / (sin_d12 * cos_phi2)));
    const double sin_dl21 = std::sin(lambda2 - lambda1);
    const double theta12 = sin_dl21 > 0.0 ? q : kTwoPi - q;
    const double theta21 = sin_dl21 < 0.0 ? r : kTwoPi - r;

    const double alpha1 = ModFloor(theta13 - theta12 + kPi, kTwoPi) - kPi;
    const double alpha2 = ModFloor(theta21 - theta23 + kPi, kTwoPi) - kPi;
    const double sin_a1 = std::sin(alpha1), sin_a2 = std::sin(alpha2);
    const double product = sin_a1 * sin_a2;
    if (!(product > std::sqrt(1e-15))) return -99;

    const double cos_a1 = std::cos(alpha1), cos_a2 = std::cos(alpha2);
    const double alpha3 = std::acos(ClampUnit(product * cos_d12 - cos_a1 * cos_a2));
    // The law of sines alone (asin) cannot tell d13 from pi - d13 and would put crossings more than
    // a quarter of the globe away on the wrong point; atan2 of the full triangle relation can.
    const double d13 = std::atan2(sin_d12 * product, cos_a2 + cos_a1 * std::cos(alpha3));
    const double sin_d13 = std::sin(d13), cos_d13 = std::cos(d13);
    const double phi3 =
        std::asin(ClampUnit(sin_phi1 * cos_d13 + cos_phi1 * sin_d13 * std::cos(theta13)));
    // Likewise the longitude change: asin would fold changes beyond 90 degrees (near the poles).
    const double dlambda =
        std::atan2(std::sin(theta13) * sin_d13 * cos_phi1, cos_d13 - sin_phi1 * std::sin(phi3));

    out_lat = phi3 * kRadToDeg;
    out_lon = 180.0 - ModFloor(180.0 - (lon1 + dlambda * kRadToDeg), 360.0);
    return 0;
}

int HeadingDiff(double a, double b) { return TruncToInt(SmallerDifference(a, b)); }

int TurnDirection(double a, double b) {
    if ((b > a && b - a <= 180.0) || (b <= a && a - b > 180.0)) return 1;
    return 2;
}

int TurnDirectionAngle(double a, double b, int& side, int& angle) {
    side = ClockwiseSide(a, b);
    angle = TruncToInt(SmallerDifference(a, b));
    return side;
}

void RelBearingToScreen(double a, double b, double x0, double y0, double d, double& x, double& y) {
    const double angle = SmallerDifference(a, b) * kDegToRad;
    const double dx = d * std::sin(angle);
    x = ClockwiseSide(a, b) == 2 ? x0 + dx : x0 - dx;
    y = y0 - d * std::cos(angle);
}

void RelBearingToScreenInt(double a, double b, int x0, int y0, double d, int& x, int& y) {
    const double angle_deg = SmallerDifference(a, b);
    const double angle = angle_deg * kDegToRad;
    const int dx = TruncToInt(d * std::sin(angle));
    const int dy = TruncToInt(d * std::fabs(std::cos(angle)));
    x = ClockwiseSide(a, b) == 2 ? x0 + dx : x0 - dx;
    y = angle_deg <= 90.0 ? y0 - dy : y0 + dy;
}

namespace {

void FormatDms(double v, const char* letter, char* text, size_t size) {
    if (text == nullptr || size == 0) return;
    const int d_signed = TruncToInt(v);
    const double minutes = (v - d_signed) * 60.0;
    const int m_signed = TruncToInt(minutes);
    const int s_signed = TruncToInt((minutes - m_signed) * 60.0);
    const int d = d_signed < 0 ? -d_signed : d_signed;
    const int m = m_signed < 0 ? -m_signed : m_signed;
    const int s = s_signed < 0 ? -s_signed : s_signed;
    std::snprintf(text, size, "%s%s%d:%s%d:%s%d", letter, d < 10 ? "0" : "", d, m < 10 ? "0" : "",
                  m, s < 10 ? "0" : "", s);
}

}  // namespace

void FormatLatLon(double lat, double lon_west, char* lat_text, size_t lat_size, char* lon_text,
                  size_t lon_size, int mode) {
    if (mode != 1) {
        lat *= kRadToDeg;
        lon_west *= kRadToDeg;
    }
    FormatDms(lat, lat < 0.0 ? "S" : "N", lat_text, lat_size);
    FormatDms(lon_west, lon_west < 0.0 ? "E" : "W", lon_text, lon_size);
}

namespace {

DegreesMinutes SplitMinutes(double value, int places, char positive, char negative, char zero) {
    int scale = 1;
    for (int i = 0; i < places && i < 3; ++i) scale *= 10;
    // 999 degrees is the widest any position line holds; past it (or not a number) the figure
    // stops there rather than overflow.
    const double limit = 999.0 * 60.0 * scale;
    const double units = std::fabs(value) * 60.0 * scale;
    const long long total = units < limit ? std::llround(units) : static_cast<long long>(limit);
    DegreesMinutes dm{};
    dm.degrees = static_cast<int>(total / (60LL * scale));
    dm.minutes = static_cast<int>(total / scale % 60);
    dm.fraction = static_cast<int>(total % scale);
    dm.hemisphere = total == 0 ? zero : value < 0.0 ? negative : positive;
    return dm;
}

}  // namespace

DegreesMinutes LatitudeMinutes(double lat, int places) {
    return SplitMinutes(lat, places, 'N', 'S', 'N');
}

// The zero meridian reads 'W', as it always has.
DegreesMinutes LongitudeMinutes(double lon, int places) {
    return SplitMinutes(lon, places, 'E', 'W', 'W');
}
