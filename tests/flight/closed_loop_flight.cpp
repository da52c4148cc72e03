/*
 * Resolves the route's idents to positions through the module's own waypoint lookup and supplies
 * the distance measures the flights are judged by. The lookup overwrites the module's global
 * position, so a flight sets its own afterwards.
 */
#include "closed_loop_flight.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include "frame/module_entry.h"
#include "navdb/navdb_loader.h"
#include "navdb/waypoint_lookup.h"

namespace flight_test {

// Latitudes and longitudes stay zero until LoadFixtureRoute fills them; only the two airports
// carry an elevation.
Fix kRoute[kLast + 1] = {
    {"EGLL", 0, 0, 83.0}, {"BNN", 0, 0, 0},   {"LOREL", 0, 0, 0}, {"ABBOT", 0, 0, 0},
    {"LOGAN", 0, 0, 0},   {"KONAN", 0, 0, 0}, {"DET", 0, 0, 0},   {"EGKK", 0, 0, 202.0},
};

void LoadFixtureRoute() {
    CopyString((std::string(ZV_SOURCE_DIR) + "/tests/fixtures/world").c_str(), sim_root_folder);
    LoadNavDatabase();
    // Seeds the search for the first ident, which has no previous fix.
    double near_lat = 51.5, near_lon = -0.5;
    for (Fix& f : kRoute) {
        ::lat = near_lat;
        ::lon = near_lon;
        wpt_entry = f.ident;
        ResolveWaypointEntry(0);
        const int32_t n = FindCandidateIndex(f.ident);
        ASSERT_GT(n, 0) << f.ident << " is not in the fixture world";
        f.lat = near_lat = WptCandidates(n).lat;
        f.lon = near_lon = WptCandidates(n).lon;
    }
}

double CrossTrack(const Fix& a, const Fix& b, double lat, double lon) {
    double d13 = 0, c13 = 0, d12 = 0, c12 = 0;
    CalcDistCourse(a.lat, a.lon, lat, lon, d13, c13);
    CalcDistCourse(a.lat, a.lon, b.lat, b.lon, d12, c12);
    // The sine absorbs the wrap at north: courses 5 and 355 differ by -350 degrees, which counts
    // as 10 right of track, so positive.
    return std::asin(std::sin(d13 / kEarthRadiusNm) * std::sin((c13 - c12) * kDegToRad)) *
           kEarthRadiusNm;
}

double Dist(double lat1, double lon1, double lat2, double lon2) {
    double d = 0, c = 0;
    CalcDistCourse(lat1, lon1, lat2, lon2, d, c);
    return d;
}

namespace {
// The plots' labels load fonts through fontconfig, which keeps them until it is told to let go;
// the leak checker would count them.
class ReleaseFonts : public ::testing::Environment {
public:
    void TearDown() override {
        // Cairo's cached fonts hold fontconfig objects, so they must go before FcFini.
        cairo_debug_reset_static_data();
        FcFini();
    }
};
// Registered before main runs; googletest owns and deletes the object.
const auto* const release_fonts = ::testing::AddGlobalTestEnvironment(new ReleaseFonts);
}  // namespace

}  // namespace flight_test
