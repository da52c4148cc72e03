// The EHSI benchmarks' state: a map frame on a 60-leg route, and the same amid the full world's
// densest region with every close list full and the three overlays on.
#pragma once

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "cockpit/module_state.h"
#include "dense_centre_lists.h"
#include "fms/avionics_update.h"
#include "fms/vertical_profile.h"
#include "fms/vnav_tracking.h"
#include "fms/waypoint_sequencing.h"
#include "frame/avionics_state.h"
#include "frame/cockpit_settings.h"
#include "frame/control_state.h"
#include "frame/gauge_declarations.h"
#include "frame/gnlu_state.h"
#include "frame/module_entry.h"
#include "frame/settings.h"
#include "navdb/flight_plan.h"
#include "navdb/navdb_loader.h"
#include "sim_host.h"

namespace ehsibench {

// 60 legs of 12 NM zigzagging north-east from 50 N 8 E, the aircraft on leg 5.
inline void MapState(simhost::SimHost& host, double range) {
    ResetModuleState();
    ImportTable.panel_services_entry.pointer = host.services();
    RestoreSettingDefaults();
    host.SetToken(49, 1);  // NAV 1 signal
    efis_pwr = 1;
    nd_brt = 1.0;
    irs1 = irs2 = 1;
    ehsi_mode = kEhsiMap;
    ehsi_rng = range;
    ehsi_crs_mode = 3;
    ehsi_brg_ptr = 4;
    ehsi_ptr2_src = 1;
    ehsi_data_field = 4;
    init_tod = 1;
    gnsxls_tod_alt = 31000;
    cross_at_elev = 9000;
    dist_from_tod_to_bod = 120;
    dist_to_bod = 80;
    alt = 24000;
    gnlu_scratchpad_msg = "NOT IN DATA BASE";
    for (int i = 0; i <= 60; ++i) {
        FlightPlan[i] = FlightPlanLeg();
        char ident[8];
        std::snprintf(ident, sizeof ident, "WP%03d", i);
        FlightPlan[i].ident = ident;
        FlightPlan[i].lat = 50.0 + 0.2 * i / std::sqrt(2.0);
        FlightPlan[i].lon = 8.0 + (i % 2 == 0 ? 0.0 : 0.15) + 0.2 * i / std::sqrt(2.0);
        FlightPlan[i].crs = 40.0;
    }
    fpln_last = 60;
    stpos = 5;
    ActWpt[0].FrId = "WP004";
    ActWpt[0].fr_lat = FlightPlan[4].lat;
    ActWpt[0].fr_lon = FlightPlan[4].lon;
    lat = (FlightPlan[4].lat + FlightPlan[5].lat) / 2;
    lon = (FlightPlan[4].lon + FlightPlan[5].lon) / 2;
    hdg = true_hdg = gnd_track = 40;
    hdg_window_val = 45;
    act_wpt_brg = 42;
    wpt_dist = 6;
    gsp = 420;
}

// The full world, written once per run and loaded into a module reset for each benchmark.
inline void LoadFullWorld() {
    static const std::filesystem::path root = [] {
        const auto folder = std::filesystem::temp_directory_path() /
                            ("zv146_ehsi_world_" + std::to_string(::getpid()));
        worldgen::WriteWorldNavdata(folder, worldgen::World::kFull);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(std::filesystem::temp_directory_path() /
                                            ("zv146_ehsi_world_" + std::to_string(::getpid())),
                                        ignored);
        });
        return folder;
    }();
    CopyString(root.string().c_str(), sim_root_folder);
    LoadNavDatabase();
}

// The route moved onto the dense centre, the aircraft amid it, the lists built there and the
// overlays on; returns the points in the close lists.
inline int32_t MoveToDenseCentre() {
    LoadFullWorld();
    const double dlat = worldgen::kDenseCentre.lat - lat, dlon = worldgen::kDenseCentre.lon - lon;
    for (int i = 0; i <= fpln_last; ++i) {
        FlightPlan[i].lat += dlat;
        FlightPlan[i].lon += dlon;
    }
    ActWpt[0].fr_lat += dlat;
    ActWpt[0].fr_lon += dlon;
    lat += dlat;
    lon += dlon;
    BuildNearbyListsAtDenseCentre();
    ehsi_show_arpt = ehsi_show_wpt = ehsi_show_nav = 1;
    return close_airport_count + close_airway_fix_count + close_navaid_count;
}

inline void EndMapState() {
    fpln_last = -1;
    stpos = kNoActiveLeg;
    ImportTable.panel_services_entry.pointer = nullptr;
}

}  // namespace ehsibench
