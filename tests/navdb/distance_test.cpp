// The distance-only helper gives exactly CalcDistCourse's distance: the route walks that use it
// compare distances with those measured the other way.
#include <gtest/gtest.h>

#include <random>

#include "navdb/geometry.h"

namespace {

TEST(CalcDistance, SameValueAsCalcDistCourse) {
    std::mt19937 random(146);
    std::uniform_real_distribution<double> la(-90.0, 90.0), lo(-180.0, 180.0), near(-0.5, 0.5);
    for (int i = 0; i < 20000; ++i) {
        const double lat1 = la(random), lon1 = lo(random);
        const bool close = i % 2 == 0;
        const double lat2 = close ? lat1 + near(random) : la(random);
        const double lon2 = close ? lon1 + near(random) : lo(random);
        double dist = 0, crs = 0;
        CalcDistCourse(lat1, lon1, lat2, lon2, dist, crs);
        ASSERT_EQ(CalcDistance(lat1, lon1, lat2, lon2), dist)
            << lat1 << " " << lon1 << " " << lat2 << " " << lon2;
    }
    EXPECT_EQ(CalcDistance(51.0, 1.0, 51.0, 1.0), 0.0);
}

}  // namespace
