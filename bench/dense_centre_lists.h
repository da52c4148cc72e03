// The six nearby lists built around the full world's dense centre, which fills each of them to its
// capacity (world_navdata.h).
#pragma once

#include "navdb/nearby_lists.h"
#include "world_navdata.h"

inline void BuildNearbyListsAtDenseCentre() {
    const double lat = worldgen::kDenseCentre.lat, lon = worldgen::kDenseCentre.lon;
    BuildNearAirports(lat, lon);
    BuildCloseAirports(lat, lon);
    BuildNearAirwayFixes(lat, lon);
    BuildCloseAirwayFixes(lat, lon);
    BuildNearNavaids(lat, lon);
    BuildCloseNavaids(lat, lon);
}
