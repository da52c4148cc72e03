// The closed-loop flights' common part: the fixture world's route from Heathrow to Gatwick, the
// simulated aircraft that the module's guidance steers, the flight loop with its log of passages,
// midpoint cross-track errors, top of climb and top of descent, and the picture of the flight.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "../fms/vnav_walk_oracle.h"
#include "../test_output.h"
#include "aircraft.h"
#include "fms/autopilot_modes.h"
#include "fms/avionics_update.h"
#include "fms/vertical_profile.h"
#include "fms/vnav_tracking.h"
#include "fms/waypoint_sequencing.h"
#include "frame/control_state.h"
#include "frame/gauge_declarations.h"
#include "frame/key_events.h"
#include "frame/settings.h"
#include "frame/speed_entries.h"
#include "navdb/flight_plan.h"
#include "navdb/geometry.h"
#include "panel.h"
#include "platform/gauge_api.h"
#include "sim_host.h"
#include "track_plot.h"

namespace flight_test {

struct Fix {
    const char* ident;
    double lat;
    double lon;
    double elevation;
};

// The fixture world's London area, Heathrow to Gatwick the long way round: seven legs, KONAN to
// DET turns 119 degrees. Positions come from the fixture's navigation data.
constexpr int kLast = 7;
extern Fix kRoute[kLast + 1];
constexpr int32_t kCruiseAlt = 18000;
constexpr double kStartAlt = 2000.0;
constexpr double kDescentTarget = 3000.0;  // the altitude window during the descent

// Loads the fixture world's navigation data and looks the route's idents up in it, each from
// the fix before it (an ident the world holds twice resolves to the nearer one).
void LoadFixtureRoute();

// Signed cross-track distance (NM) of a position from the great circle a -> b.
double CrossTrack(const Fix& a, const Fix& b, double lat, double lon);
double Dist(double lat1, double lon1, double lat2, double lon2);

struct FlightResult {
    std::vector<int32_t> sequenced;          // stpos after each change
    std::vector<std::string> passed_idents;  // passed_wpt_ident after each change
    std::vector<double> midpoint_xtk;        // |cross-track| at the midpoint of legs 1..last
    std::vector<uint32_t> bug_values;        // heading-bug events in order
    double toc_alt = 0, toc_dist_to_plan = -1, toc_along = 0;
    double tod_dist_to_plan = -1;
    double toc_flown_lat = 0, toc_flown_lon = 0, tod_flown_lat = 0, tod_flown_lon = 0;
    double planned_toc_lat = 0, planned_toc_lon = 0, planned_tod_lat = 0, planned_tod_lon = 0;
    double seconds = 0;
    bool lnav_off_at_end = false;
    std::string walk_difference;  // the first frame where the VNAV walk differs from the oracle
};

class ClosedLoopFlight {
public:
    simhost::SimHost host;
    simhost::Panel panel{host, simhost::ModuleImage{&Linkage, &ImportTable, nullptr}};
    simhost::Aircraft aircraft{host, panel};
    std::ofstream log;

    // Called after every frame's updates, for flights that act on the way (nothing by default).
    std::function<void()> each_frame;

    explicit ClosedLoopFlight(const std::string& name) : log(TestOutputPath(name + ".log")) {
        panel.Load();
        RestoreSettingDefaults();
        // The speed schedule as configured, whatever an earlier flight of this program set.
        climb_ias = ClimbIas;
        cruise_ias = CruiseIas;
        descent_ias = DescentIas;
        LoadFixtureRoute();
        ResetFlightPlans();
        ResetAvionicsUpdate();
    }
    ~ClosedLoopFlight() { panel.Unload(); }

    void BuildAndActivateRoute() {
        for (int i = 0; i <= kLast; ++i) {
            FlightPlanLeg& leg = FlightPlan[i];
            MakePlaceholderLeg(leg, kRoute[i].ident);
            leg.lat = kRoute[i].lat;
            leg.lon = kRoute[i].lon;
            leg.type = i == 0 || i == kLast ? "APT" : "WPT";
            if (i == 0 || i == kLast) leg.alt = kRoute[i].elevation;
        }
        fpln_last = kLast;
        cruise_alt = init_cruise_alt = kCruiseAlt;
        bod_pos = kLast;
        stpos = 1;
        mod_stpos = 1;
        fms_fpln_active = 3;
        ActWpt[0].FrId = FlightPlan[0].ident;
        ActWpt[0].fr_lat = FlightPlan[0].lat;
        ActWpt[0].fr_lon = FlightPlan[0].lon;
        ActWpt[0].ToId = FlightPlan[1].ident;
        ActWpt[0].to_lat = FlightPlan[1].lat;
        ActWpt[0].to_lon = FlightPlan[1].lon;
        // The planner measures the climb from the present altitude.
        alt = aircraft.alt;
        lat = aircraft.lat;
        lon = aircraft.lon;
        CalcVnavProfile(cruise_alt, 1);
        CalcTocPosition(0);
        CalcTodPosition(0);
        CalcBodAndCrossAlt();
        FindTocTodLegs();
    }

    // The aircraft on leg 1, 3 NM from the origin, climbing at the planned rate; LNAV engaged.
    void Start(double wind_from, double wind_speed) {
        double crs = 0, d = 0;
        CalcDistCourse(kRoute[0].lat, kRoute[0].lon, kRoute[1].lat, kRoute[1].lon, d, crs);
        double la = 0, lo = 0;
        CalcPointAtCourseDist(kRoute[0].lat, kRoute[0].lon, crs, 3.0, la, lo);
        aircraft.lat = la;
        aircraft.lon = lo;
        aircraft.alt = kStartAlt;
        aircraft.hdg_true = crs;
        aircraft.ias = climb_ias;
        aircraft.wind_from = wind_from;
        aircraft.wind_speed = wind_speed;
        aircraft.ap_master = aircraft.hdg_hold = aircraft.alt_hold = aircraft.spd_hold = true;
        aircraft.hdg_bug = crs;
        aircraft.sel_speed = climb_ias;
        aircraft.sel_alt = kCruiseAlt;
        aircraft.Enable();

        BuildAndActivateRoute();
        aircraft.sel_vs = profile_vs;
        lnav = 1;
        ap1 = 1;  // the flight-guidance panel's autopilot is engaged
        alt_window_val = kDescentTarget;
    }

    // Flies until LNAV drops at the end of the route (or a time limit). `frame_length` gives the
    // next frame's length in seconds; `calls` is how many gauges call the update each frame.
    FlightResult Fly(const std::function<double()>& frame_length, int calls = 3) {
        FlightResult r;
        r.planned_toc_lat = toc_lat;
        r.planned_toc_lon = toc_lon;
        r.planned_tod_lat = tod_lat;
        r.planned_tod_lon = tod_lon;
        int32_t last_stpos = stpos;
        int32_t last_toc = toc, last_tod = tod;
        int midpoint_leg = stpos;  // the leg whose midpoint is still ahead
        size_t events_seen = 0;
        double along = 0.0;
        double prev_lat = aircraft.lat, prev_lon = aircraft.lon;
        log << "t(s)  event\n";
        while (panel.sim_time() < 4.0 * 3600.0) {
            panel.frame_seconds = frame_length();
            panel.Frame();
            for (int c = 0; c < calls; ++c) UpdateAvionics();
            if (r.walk_difference.empty()) {
                const std::string walk = vnav_oracle::CompareWithModule();
                if (!walk.empty()) {
                    r.walk_difference = "at " + std::to_string(panel.sim_time()) + " s: " + walk;
                }
            }
            if (each_frame) each_frame();
            along += Dist(prev_lat, prev_lon, aircraft.lat, aircraft.lon);
            prev_lat = aircraft.lat;
            prev_lon = aircraft.lon;

            const auto& events = host.key_events();
            for (; events_seen < events.size(); ++events_seen) {
                if (events[events_seen].id == kKeyHeadingBugSet) {
                    r.bug_values.push_back(events[events_seen].value);
                }
            }
            // The midpoint of the leg being flown.
            if (midpoint_leg >= 1 && midpoint_leg <= kLast && stpos == midpoint_leg) {
                const Fix& a = kRoute[midpoint_leg - 1];
                const Fix& b = kRoute[midpoint_leg];
                const double len = Dist(a.lat, a.lon, b.lat, b.lon);
                if (Dist(aircraft.lat, aircraft.lon, b.lat, b.lon) <= len / 2.0) {
                    const double xtk = std::fabs(CrossTrack(a, b, aircraft.lat, aircraft.lon));
                    r.midpoint_xtk.push_back(xtk);
                    log << panel.sim_time() << "  midpoint of " << a.ident << "-" << b.ident
                        << ": cross-track " << xtk << " NM\n";
                    ++midpoint_leg;
                }
            }
            if (stpos != last_stpos) {
                r.sequenced.push_back(stpos);
                r.passed_idents.push_back(passed_wpt_ident.c_str());
                log << panel.sim_time() << "  passed " << passed_wpt_ident.c_str() << " at "
                    << passed_wpt_time.c_str() << ", now to " << FlightPlan[stpos].ident.c_str()
                    << "\n";
                last_stpos = stpos;
                if (midpoint_leg < stpos) midpoint_leg = stpos;
            }
            if (toc != last_toc && toc == 1 && r.toc_dist_to_plan < 0) {
                r.toc_alt = aircraft.alt;
                r.toc_flown_lat = aircraft.lat;
                r.toc_flown_lon = aircraft.lon;
                r.toc_along = along;
                r.toc_dist_to_plan =
                    Dist(aircraft.lat, aircraft.lon, r.planned_toc_lat, r.planned_toc_lon);
                log << panel.sim_time() << "  top of climb at " << aircraft.alt << " ft, "
                    << r.toc_dist_to_plan << " NM from the planned point\n";
            }
            last_toc = toc;
            if (tod != last_tod && tod == 1 && r.tod_dist_to_plan < 0) {
                r.tod_flown_lat = aircraft.lat;
                r.tod_flown_lon = aircraft.lon;
                r.tod_dist_to_plan =
                    Dist(aircraft.lat, aircraft.lon, r.planned_tod_lat, r.planned_tod_lon);
                log << panel.sim_time() << "  top of descent, " << r.tod_dist_to_plan
                    << " NM from the planned point\n";
                // The pilot sets the descent rate and speed.
                aircraft.sel_vs = tod_rod;
                aircraft.sel_speed = descent_ias;
            }
            last_tod = tod;
            if (lnav == 0) {
                r.lnav_off_at_end = true;
                break;
            }
        }
        r.seconds = panel.sim_time();
        log << r.seconds << "  end: LNAV " << lnav << ", stpos " << stpos << ", "
            << r.bug_values.size() << " heading-bug events\n";
        return r;
    }

    void Plot(const std::string& path, const std::string& title, const FlightResult& r) {
        std::vector<simhost::PlotPoint> route;
        for (const Fix& f : kRoute) route.push_back({f.lat, f.lon, f.ident});
        std::vector<simhost::PlotPoint> marks = {
            {r.planned_toc_lat, r.planned_toc_lon, "TOC"},
            {r.planned_tod_lat, r.planned_tod_lon, "TOD"},
            {r.toc_flown_lat, r.toc_flown_lon, "TOC reached"},
            {r.tod_flown_lat, r.tod_flown_lon, "TOD reached"},
        };
        EXPECT_TRUE(simhost::WriteTrackPlot(path, route, aircraft.track, marks, title)) << path;
    }
};

}  // namespace flight_test
