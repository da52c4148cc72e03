// The ground track's labels: the names of waypoints close together do not run into each other.
#include "track_plot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

bool Overlap(const simhost::LabelBox& a, const simhost::LabelBox& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

TEST(TrackPlotLabels, LabelsOfNearbyPointsDoNotOverlap) {
    struct Case {
        const char* what;
        std::vector<simhost::LabelBox> points;  // the point, and the label's size
    };
    const Case cases[] = {
        {"a lone waypoint", {{100, 100, 40, 16}}},
        {"two waypoints 5 px apart", {{100, 100, 40, 16}, {105, 102, 40, 16}}},
        {"a holding fix and its neighbours",
         {{300, 300, 36, 16},
          {310, 296, 52, 16},
          {296, 310, 44, 16},
          {318, 318, 30, 16},
          {300, 300, 30, 16},
          {304, 290, 60, 16}}},
        {"a row of fixes along a leg",
         {{10, 50, 50, 16},
          {30, 52, 50, 16},
          {50, 54, 50, 16},
          {70, 56, 50, 16},
          {90, 58, 50, 16}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<simhost::LabelBox> placed = simhost::PlaceLabels(c.points);
        ASSERT_EQ(placed.size(), c.points.size());
        for (size_t i = 0; i < placed.size(); ++i) {
            EXPECT_EQ(placed[i].width, c.points[i].width);
            EXPECT_EQ(placed[i].height, c.points[i].height);
            // Beside its own point: within a few label heights of it.
            EXPECT_LT(std::abs(placed[i].x - c.points[i].x), 4 * 6.0 + c.points[i].width + 1);
            EXPECT_LT(std::abs(placed[i].y - c.points[i].y), 4 * 6.0 + 2 * c.points[i].height);
            for (size_t j = 0; j < i; ++j) {
                EXPECT_FALSE(Overlap(placed[i], placed[j])) << i << " and " << j;
            }
        }
    }
    // Alone, a name goes where it always went: right of its point and above it.
    const std::vector<simhost::LabelBox> lone = simhost::PlaceLabels({{100, 100, 40, 16}});
    EXPECT_EQ(lone[0].x, 106);
    EXPECT_EQ(lone[0].y, 100 - 6 - 16);
}

}  // namespace
