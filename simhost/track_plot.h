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

// Writes the plot; false when it could not be written (or this build draws no pictures).
bool WriteTrackPlot(const std::string& path, const std::vector<PlotPoint>& route,
                    const std::vector<TrackPoint>& track, const std::vector<PlotPoint>& marks,
                    const std::string& title);

}  // namespace simhost
