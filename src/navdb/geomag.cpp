#include "navdb/geomag.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "frame/text_numbers.h"

// The coefficient file, compiled in by the build.
extern const char wmm2005_cof_text[];

char WmmCofLines[kWmmMaxLines][kWmmLineSize];
int wmm_line_count = 0;

namespace {

constexpr int kDegrees = kWmmMaxDegree + 1;  // index 0..12
constexpr float kDegToRadF = 0.017453292f;
constexpr float kRadToDegF = 57.29577951f;

// WGS-84 ellipsoid and the model's reference sphere, km.
constexpr float kSemiMajorKm = 6378.137f;
constexpr float kSemiMinorKm = 6356.7523142f;
constexpr float kReferenceRadiusKm = 6371.2f;

struct WmmModel {
    float epoch = 0.0f;
    char name[32] = {};
    int maxdeg = kWmmMaxDegree;
    // Schmidt semi-normalised Gauss coefficients (nT) and their secular variation (nT/year), by
    // degree n and order m.
    float g[kDegrees][kDegrees] = {};
    float h[kDegrees][kDegrees] = {};
    float dg[kDegrees][kDegrees] = {};
    float dh[kDegrees][kDegrees] = {};
    // Factors of the recursions that build Schmidt semi-normalised associated Legendre functions:
    // P(n,n) = sectoral[n] * sin(theta) * P(n-1,n-1);
    // P(n,m) = along[n][m] * cos(theta) * P(n-1,m) - back[n][m] * P(n-2,m).
    float sectoral[kDegrees] = {};
    float along[kDegrees][kDegrees] = {};
    float back[kDegrees][kDegrees] = {};
};

WmmModel model;

// Moves p past blanks and returns the start of the next blank-separated field, then past it.
const char* NextField(const char*& p) {
    while (*p == ' ' || *p == '\t') ++p;
    const char* start = p;
    while (*p != '\0' && *p != ' ' && *p != '\t') ++p;
    return start;
}

}  // namespace

void LoadWmmCoefficients() {
    const char* p = wmm2005_cof_text;
    int count = 0;
    while (*p != '\0' && count < static_cast<int>(kWmmMaxLines)) {
        char* line = WmmCofLines[count];
        size_t length = 0;
        while (*p != '\0' && *p != '\n') {
            if (*p != '\r' && length + 1 < kWmmLineSize) line[length++] = *p;
            ++p;
        }
        line[length] = '\0';
        if (*p == '\n') ++p;
        ++count;
    }
    wmm_line_count = count;
}

void GeomagInit(int* maxdeg) {
    model = WmmModel{};
    int degree = maxdeg ? *maxdeg : kWmmMaxDegree;
    if (degree < 1 || degree > kWmmMaxDegree) degree = kWmmMaxDegree;
    model.maxdeg = degree;

    for (int n = 1; n < kDegrees; ++n) {
        model.sectoral[n] = n == 1 ? 1.0f : std::sqrt((2.0f * n - 1.0f) / (2.0f * n));
        for (int m = 0; m < n; ++m) {
            const float root = std::sqrt(static_cast<float>(n * n - m * m));
            model.along[n][m] = (2.0f * n - 1.0f) / root;
            model.back[n][m] = std::sqrt(static_cast<float>((n - 1) * (n - 1) - m * m)) / root;
        }
    }

    const int lines = std::min(wmm_line_count, static_cast<int>(kWmmMaxLines));
    if (lines < 1) return;
    const char* header = WmmCofLines[0];
    model.epoch = static_cast<float>(ReadLeadingNumber(NextField(header)));
    const char* name = NextField(header);
    size_t name_length = static_cast<size_t>(header - name);
    if (name_length >= sizeof model.name) name_length = sizeof model.name - 1;
    std::memcpy(model.name, name, name_length);
    model.name[name_length] = '\0';

    for (int i = 1; i < lines; ++i) {
        const char* p = WmmCofLines[i];
        if (std::strncmp(p, "9999", 4) == 0) break;
        const int n = ReadLeadingInteger(NextField(p));
        const int m = ReadLeadingInteger(NextField(p));
        const float gnm = static_cast<float>(ReadLeadingNumber(NextField(p)));
        const float hnm = static_cast<float>(ReadLeadingNumber(NextField(p)));
        const float dgnm = static_cast<float>(ReadLeadingNumber(NextField(p)));
        const float dhnm = static_cast<float>(ReadLeadingNumber(NextField(p)));
        if (m > n) continue;
        if (n < 1 || n > kWmmMaxDegree || m < 0) continue;  // not a coefficient of this model
        model.g[n][m] = gnm;
        model.dg[n][m] = dgnm;
        if (m > 0) {
            model.h[n][m] = hnm;
            model.dh[n][m] = dhnm;
        }
    }
}

void GeomagCompute(float alt, float glat, float glon, float time, float* dec, float* dip, float* ti,
                   float* gv) {
    const float dt = time - model.epoch;
    const float lat = glat * kDegToRadF;
    const float lon = glon * kDegToRadF;

    // Geodetic position to geocentric spherical: radius and geocentric latitude.
    const float e2 = 1.0f - (kSemiMinorKm * kSemiMinorKm) / (kSemiMajorKm * kSemiMajorKm);
    const float sin_lat = std::sin(lat), cos_lat = std::cos(lat);
    const float rc = kSemiMajorKm / std::sqrt(1.0f - e2 * sin_lat * sin_lat);
    const float p = (rc + alt) * cos_lat;
    const float z = (rc * (1.0f - e2) + alt) * sin_lat;
    const float r = std::sqrt(p * p + z * z);
    const float lat_c = std::atan2(z, p);
    // Colatitude theta: cos(theta) = sin(lat_c), sin(theta) = cos(lat_c).
    const float cos_t = std::sin(lat_c), sin_t = std::cos(lat_c);

    // Schmidt semi-normalised associated Legendre functions of cos(theta) and their derivatives
    // with respect to theta, by degree and order.
    float pnm[kDegrees][kDegrees] = {};
    float dpnm[kDegrees][kDegrees] = {};
    pnm[0][0] = 1.0f;
    const int maxdeg = model.maxdeg;
    for (int n = 1; n <= maxdeg; ++n) {
        for (int m = 0; m < n; ++m) {
            const float p1 = pnm[n - 1][m], dp1 = dpnm[n - 1][m];
            const float p2 = n >= 2 ? pnm[n - 2][m] : 0.0f;
            const float dp2 = n >= 2 ? dpnm[n - 2][m] : 0.0f;
            pnm[n][m] = model.along[n][m] * cos_t * p1 - model.back[n][m] * p2;
            dpnm[n][m] = model.along[n][m] * (cos_t * dp1 - sin_t * p1) - model.back[n][m] * dp2;
        }
        const float ps = pnm[n - 1][n - 1], dps = dpnm[n - 1][n - 1];
        pnm[n][n] = model.sectoral[n] * sin_t * ps;
        dpnm[n][n] = model.sectoral[n] * (sin_t * dps + cos_t * ps);
    }

    float cos_ml[kDegrees], sin_ml[kDegrees];
    for (int m = 0; m <= maxdeg; ++m) {
        cos_ml[m] = std::cos(m * lon);
        sin_ml[m] = std::sin(m * lon);
    }

    // Synthesis of the field's geocentric north, east (times sin theta) and down components.
    const float ratio = kReferenceRadiusKm / r;
    float radial = ratio * ratio;  // (a/r)^(n+2), advanced once per degree
    float north = 0.0f, east_sin_t = 0.0f, down = 0.0f;
    for (int n = 1; n <= maxdeg; ++n) {
        radial *= ratio;
        for (int m = 0; m <= n; ++m) {
            const float gt = model.g[n][m] + dt * model.dg[n][m];
            const float ht = model.h[n][m] + dt * model.dh[n][m];
            const float in_phase = gt * cos_ml[m] + ht * sin_ml[m];
            north += radial * in_phase * dpnm[n][m];
            east_sin_t += radial * m * (gt * sin_ml[m] - ht * cos_ml[m]) * pnm[n][m];
            down -= (n + 1) * radial * in_phase * pnm[n][m];
        }
    }
    // Every order above 0 carries a factor sin(theta), so the quotient stays finite at the poles.
    const float east = sin_t != 0.0f ? east_sin_t / sin_t : 0.0f;

    // Back to the geodetic frame: the ellipsoid's normal leans from the radius by lat - lat_c.
    const float psi = lat_c - lat;
    const float x = north * std::cos(psi) - down * std::sin(psi);
    const float y = east;
    const float zd = north * std::sin(psi) + down * std::cos(psi);

    const float horizontal = std::sqrt(x * x + y * y);
    const float declination = std::atan2(y, x) * kRadToDegF;
    if (dec) *dec = declination;
    if (dip) *dip = std::atan2(zd, horizontal) * kRadToDegF;
    if (ti) *ti = std::sqrt(horizontal * horizontal + zd * zd);
    if (gv) {
        float grid = -999.0f;
        if (std::fabs(glat) >= 55.0f) {
            grid = glat > 0.0f ? declination - glon : declination + glon;
            if (grid > 180.0f || grid < -180.0f) grid -= 360.0f * std::round(grid / 360.0f);
        }
        *gv = grid;
    }
}

void Geomag(int mode, int* maxdeg, float alt, float glat, float glon, float time, float* dec,
            float* dip, float* ti, float* gv) {
    if (mode == 0) {
        GeomagInit(maxdeg);
    } else if (mode == 1) {
        GeomagCompute(alt, glat, glon, time, dec, dip, ti, gv);
    }
}

int MagVarFromDeclination(float declination) {
    if (!(declination > -1e9f && declination < 1e9f)) return 0;  // NaN or no meaningful angle
    int variation = static_cast<int>(declination);
    if (declination > 0.54f) ++variation;
    return variation;
}

int CalcMagVar(int lat, int lon) {
    // Without the coefficient lines the model would be all zeros and report no variation at all.
    if (wmm_line_count == 0) LoadWmmCoefficients();
    int maxdeg = kWmmMaxDegree;
    GeomagInit(&maxdeg);
    float dec = 0.0f, dip = 0.0f, ti = 0.0f, gv = 0.0f;
    GeomagCompute(1.0f, static_cast<float>(lat), static_cast<float>(lon), 2005.0f, &dec, &dip, &ti,
                  &gv);
    return MagVarFromDeclination(dec);
}
