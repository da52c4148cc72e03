// A clean guidance world for each test: a simulated host for the reads and the key events, empty
// plans, and a straight route northwards along the meridian 0 from the equator (one degree,
// 60 NM, per leg) unless a test builds its own.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "fms/autopilot_modes.h"
#include "fms/avionics_update.h"
#include "fms/holds.h"
#include "fms/vertical_profile.h"
#include "fms/vnav_commands.h"
#include "fms/vnav_tracking.h"
#include "fms/waypoint_sequencing.h"
#include "frame/fsv.h"
#include "frame/gauge_declarations.h"
#include "navdb/flight_plan.h"
#include "navdb/geometry.h"
#include "sim_host.h"

namespace guidance_test {

struct Point {
    double lat;
    double lon;
};

class GuidanceTest : public ::testing::Test {
protected:
    simhost::SimHost host;

    void SetUp() override {
        ImportTable.panel_services_entry.pointer = host.services();
        // The airspeed filter keeps its last value from test to test: settle it on 0 kt.
        for (int i = 0; i < 300; ++i) fsv.ias_smoothed();
        ResetFlightPlans();
        ResetHolds();
        ResetAvionicsUpdate();
        lnav = vnav = 0;
        lnav_init_mode = 0;
        hdg_hold_mode = hdg_sel_mode = 0;
        hold_mode = hold_pt_idx = hold_state = 0;
        vnav_set_spd_flag = 0;
    }
    void TearDown() override { ImportTable.panel_services_entry.pointer = nullptr; }

    // Legs 0..n-1 at the given points, activated with leg 1 as the TO leg.
    void ActiveRoute(const std::vector<Point>& points) {
        for (size_t i = 0; i < points.size(); ++i) {
            FlightPlanLeg& leg = FlightPlan[static_cast<int32_t>(i)];
            MakePlaceholderLeg(leg, i == 0 ? "ORIG" : "WPT");
            leg.ident = i == 0 ? "ORIG" : (i + 1 == points.size() ? "DEST" : "");
            if (leg.ident.empty()) {
                char ident[8];
                std::snprintf(ident, sizeof ident, "W%zu", i);
                leg.ident = ident;
            }
            leg.lat = points[i].lat;
            leg.lon = points[i].lon;
            leg.alt = 0.0;
        }
        fpln_last = static_cast<int32_t>(points.size()) - 1;
        stpos = 1;
        bod_pos = fpln_last;
        fms_fpln_active = 3;
        ActWpt[0].FrId = FlightPlan[0].ident;
        ActWpt[0].fr_lat = FlightPlan[0].lat;
        ActWpt[0].fr_lon = FlightPlan[0].lon;
        ActWpt[0].ToId = FlightPlan[1].ident;
        ActWpt[0].to_lat = FlightPlan[1].lat;
        ActWpt[0].to_lon = FlightPlan[1].lon;
    }
    void StraightRoute(int legs) {
        std::vector<Point> points;
        for (int i = 0; i <= legs; ++i) points.push_back({static_cast<double>(i), 0.0});
        ActiveRoute(points);
    }

    // The aircraft's cached state, as a tick would have read it.
    void At(double la, double lo, double ground_speed = 300.0, double radio_alt = 10000.0) {
        lat = la;
        lon = lo;
        gsp = ground_speed;
        RA = radio_alt;
        alt = radio_alt;
    }

    // A guidance run (phase 0).
    void GuidanceRun() {
        global_flash_ctr = 0;
        SequenceAndSteerActiveLeg();
    }

    // A guidance run with LNAV on, just short of leg `leg` of a StraightRoute, inside the passage
    // distance.
    void PassLegOfStraightRoute(int32_t leg) {
        stpos = leg;
        ActWpt[0].fr_lat = leg - 1.0;
        ActWpt[0].to_lat = leg;
        At(leg - 0.01, 0.0);
        lnav = 1;
        wpt_dist = 0.3;
        passage_dist = 1.0;
        GuidanceRun();
    }

    std::vector<uint32_t> Keys(uint32_t id) const {
        std::vector<uint32_t> values;
        for (const auto& e : host.key_events()) {
            if (e.from_module && e.id == id) values.push_back(e.value);
        }
        return values;
    }
};

// A point at a course and distance from another.
inline Point Offset(Point from, double course, double dist) {
    Point p{};
    CalcPointAtCourseDist(from.lat, from.lon, course, dist, p.lat, p.lon);
    return p;
}

}  // namespace guidance_test
