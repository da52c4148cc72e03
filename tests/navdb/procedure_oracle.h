// Independent answers for the procedure leg tests: GeographicLib's geodesics on a sphere of the
// module's radius (flattening 0) and plain searches along them.
#pragma once

#include <GeographicLib/Geodesic.hpp>
#include <cmath>
#include <optional>

#include "navdb/geometry.h"

namespace proctest {

constexpr double kMetresPerNm = 1852.0;

struct Pos {
    double lat = 0.0;
    double lon = 0.0;
};

inline const GeographicLib::Geodesic& Sphere() {
    static const GeographicLib::Geodesic sphere(kEarthRadiusNm * kMetresPerNm, 0.0);
    return sphere;
}

inline double AngleDiff(double a, double b) {
    double d = std::fmod(a - b, 360.0);
    if (d >= 180.0) d -= 360.0;
    if (d < -180.0) d += 360.0;
    return d;
}

inline Pos Direct(Pos from, double azimuth, double nm) {
    Pos to;
    Sphere().Direct(from.lat, from.lon, azimuth, nm * kMetresPerNm, to.lat, to.lon);
    return to;
}

inline double DistanceNm(Pos a, Pos b) {
    double s = 0.0;
    Sphere().Inverse(a.lat, a.lon, b.lat, b.lon, s);
    return s / kMetresPerNm;
}

inline double Azimuth(Pos a, Pos b) {
    double s = 0.0, azi1 = 0.0, azi2 = 0.0;
    Sphere().Inverse(a.lat, a.lon, b.lat, b.lon, s, azi1, azi2);
    return azi1 < 0 ? azi1 + 360.0 : azi1;
}

// The first point, in steps of 0.1 nm below 50 nm along the course from `start`, within 0.1 nm of
// `wanted` from `station`.
inline std::optional<Pos> DistanceEnd(Pos start, double course, Pos station, double wanted) {
    for (int step = 1; step < 500; ++step) {
        const Pos p = Direct(start, course, step * 0.1);
        if (std::fabs(DistanceNm(station, p) - wanted) < 0.1) return p;
    }
    return std::nullopt;
}

// Where the course from `start` meets the course from `fix`, ahead of both (within 300 nm).
inline std::optional<Pos> Crossing(Pos start, double course, Pos fix, double fix_course) {
    auto off = [&](double s) {
        return AngleDiff(Azimuth(fix, Direct(start, course, s)), fix_course);
    };
    double lo = 0.01;
    double f_lo = off(lo);
    for (double hi = 0.5; hi <= 300.0; hi += 0.5) {
        const double f_hi = off(hi);
        if ((f_lo < 0) != (f_hi < 0) && std::fabs(f_lo) < 90 && std::fabs(f_hi) < 90) {
            for (int i = 0; i < 100; ++i) {
                const double mid = (lo + hi) / 2;
                const double f_mid = off(mid);
                if ((f_mid < 0) == (f_lo < 0)) {
                    lo = mid;
                    f_lo = f_mid;
                } else {
                    hi = mid;
                }
            }
            return Direct(start, course, (lo + hi) / 2);
        }
        lo = hi;
        f_lo = f_hi;
    }
    return std::nullopt;
}

}  // namespace proctest
