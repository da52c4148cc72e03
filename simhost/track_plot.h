// A picture of a flight: the route's legs and waypoints, the ground track flown and a few marked
// points (top of climb and descent), drawn to scale and written as a PNG file.
#pragma once

#include <string>
#include <vector>

#include "aircraft.h"

namespace simhost {

struct PlotPoint {
    double lat = 0.0;
    double lon = 0.0;
    std::string label;
};

// A label's box on the plot: its top left corner, width and height (pixels, y down).
struct LabelBox {
    double x = 0.0, y = 0.0, width = 0.0, height = 0.0;
};
// Where each label goes beside its point (`at`, with the label's size in `box`'s width and
// height): the first of the places around the point, nearest first, whose box overlaps no label
// placed before it, so that the names of waypoints close together do not run into each other;
// the nearest place when every place overlaps one.
std::vector<LabelBox> PlaceLabels(const std::vector<LabelBox>& at);

// Writes the plot; false when it could not be written (or this build draws no pictures).
bool WriteTrackPlot(const std::string& path, const std::vector<PlotPoint>& route,
                    const std::vector<TrackPoint>& track, const std::vector<PlotPoint>& marks,
                    const std::string& title);

}  // namespace simhost
