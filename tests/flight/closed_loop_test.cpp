// Guidance flown: the simulated aircraft follows the heading bug and the selected altitude, the
// module sequences the route and steers it. The flight climbs from 2000 ft to FL180 along an
// seven-leg route of the fixture world with a 119 degree turn, cruises and descends; it checks
// every passage, the cross-track error at each leg's midpoint, the heading-bug events, and where
// the top of climb and the top of descent are declared. Each run writes its ground track and the
// route as a PNG and a text log of the flight in the working folder.
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "aircraft.h"
#include "fms/autopilot_modes.h"
#include "fms/avionics_update.h"
#include "fms/vertical_profile.h"
#include "fms/vnav_tracking.h"
#include "fms/waypoint_sequencing.h"
#include "frame/control_state.h"
#include "frame/gauge_table.h"
#include "frame/module_entry.h"
#include "frame/settings.h"
#include "frame/speed_entries.h"
#include "navdb/flight_plan.h"
#include "navdb/geometry.h"
#include "navdb/navdb_loader.h"
#include "navdb/waypoint_lookup.h"
#include "panel.h"
#include "platform/gauge_api.h"
#include "sim_host.h"
#include "track_plot.h"

namespace {

struct Fix {
    const char* ident;
    double lat;
    double lon;
    double elevation;
};

// The fixture world's London area, Heathrow to Gatwick the long way round: seven legs, KONAN to
// DET turns 119 degrees. Positions come from the fixture's navigation data.
Fix kRoute[] = {
    {"EGLL", 0, 0, 83.0}, {"BNN", 0, 0, 0},   {"LOREL", 0, 0, 0}, {"ABBOT", 0, 0, 0},
    {"LOGAN", 0, 0, 0},   {"KONAN", 0, 0, 0}, {"DET", 0, 0, 0},   {"EGKK", 0, 0, 202.0},
};
constexpr int kLast = static_cast<int>(sizeof kRoute / sizeof kRoute[0]) - 1;
constexpr int32_t kCruiseAlt = 18000;
constexpr double kStartAlt = 2000.0;
constexpr double kDescentTarget = 3000.0;  // the altitude window during the descent

// Loads the fixture world's navigation data and looks the route's idents up in it.
void LoadFixtureRoute() {
    CopyString((std::string(ZV_SOURCE_DIR) + "/tests/fixtures/world").c_str(), sim_root_folder);
    LoadNavDatabase();
    for (Fix& f : kRoute) {
        wpt_entry = f.ident;
        ResolveWaypointEntry(0);
        const int32_t n = FindCandidateIndex(f.ident);
        ASSERT_GT(n, 0) << f.ident << " is not in the fixture world";
        f.lat = WptCandidates(n).lat;
        f.lon = WptCandidates(n).lon;
    }
}
constexpr uint32_t kKeyHeadingBug = 0x101FA;

double CrossTrack(const Fix& a, const Fix& b, double lat, double lon) {
    double d13 = 0, c13 = 0, d12 = 0, c12 = 0;
    CalcDistCourse(a.lat, a.lon, lat, lon, d13, c13);
    CalcDistCourse(a.lat, a.lon, b.lat, b.lon, d12, c12);
    return std::asin(std::sin(d13 / kEarthRadiusNm) * std::sin((c13 - c12) * kDegToRad)) *
           kEarthRadiusNm;
}

double Dist(double lat1, double lon1, double lat2, double lon2) {
    double d = 0, c = 0;
    CalcDistCourse(lat1, lon1, lat2, lon2, d, c);
    return d;
}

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
};

class ClosedLoopFlight {
public:
    simhost::SimHost host;
    simhost::Panel panel{host, simhost::ModuleImage{&Linkage, &ImportTable, nullptr}};
    simhost::Aircraft aircraft{host, panel};
    std::ofstream log;

    explicit ClosedLoopFlight(const std::string& name) : log(name + ".log") {
        panel.Load();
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
            along += Dist(prev_lat, prev_lon, aircraft.lat, aircraft.lon);
            prev_lat = aircraft.lat;
            prev_lon = aircraft.lon;

            const auto& events = host.key_events();
            for (; events_seen < events.size(); ++events_seen) {
                if (events[events_seen].id == kKeyHeadingBug) {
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

void CheckFlight(const FlightResult& r, double xtk_limit) {
    // Every waypoint, in order, each with its time of passage.
    std::vector<int32_t> expected;
    for (int i = 2; i <= kLast; ++i) expected.push_back(i);
    EXPECT_EQ(r.sequenced, expected);
    for (int i = 1; i < kLast; ++i) {
        ASSERT_LE(static_cast<size_t>(i), r.passed_idents.size());
        EXPECT_EQ(r.passed_idents[i - 1], kRoute[i].ident);
    }
    for (int i = 1; i <= kLast; ++i) {
        EXPECT_FALSE(FlightPlan[i].time.empty()) << "no time of passage at " << kRoute[i].ident;
    }
    EXPECT_TRUE(r.lnav_off_at_end) << "LNAV still on after " << r.seconds << " s";
    EXPECT_EQ(stpos, kLast);

    ASSERT_EQ(r.midpoint_xtk.size(), static_cast<size_t>(kLast));
    for (size_t i = 0; i < r.midpoint_xtk.size(); ++i) {
        EXPECT_LT(r.midpoint_xtk[i], xtk_limit)
            << "leg " << kRoute[i].ident << "-" << kRoute[i + 1].ident;
    }

    // The heading bug is sent only when its whole-degree value changes.
    for (size_t i = 1; i < r.bug_values.size(); ++i) {
        EXPECT_NE(r.bug_values[i], r.bug_values[i - 1]) << "event " << i;
    }
    EXPECT_LT(r.bug_values.size(), 2.0 * r.seconds / 60.0 * 10.0)
        << "heading-bug events: " << r.bug_values.size() << " in " << r.seconds << " s";

    // Top of climb: declared on reaching the cruise level, near where the plan put it (the plan
    // assumes the true airspeed of 30,000 ft for the whole climb).
    EXPECT_GE(r.toc_alt, kCruiseAlt - 50.0);
    EXPECT_LE(r.toc_alt, kCruiseAlt + 1.0);
    ASSERT_GE(r.toc_dist_to_plan, 0.0);
    EXPECT_LT(r.toc_dist_to_plan, 0.25 * toc_dist_plan) << "planned climb " << toc_dist_plan;
    // Top of descent: declared at the planned point.
    ASSERT_GE(r.tod_dist_to_plan, 0.0);
    EXPECT_LE(r.tod_dist_to_plan, 1.6);
}

std::string OutputPath(const std::string& name) { return name; }

// The plots' labels load fonts through fontconfig, which keeps them until it is told to let go;
// the leak checker would count them.
class ReleaseFonts : public ::testing::Environment {
public:
    void TearDown() override {
        cairo_debug_reset_static_data();
        FcFini();
    }
};
const auto* const release_fonts = ::testing::AddGlobalTestEnvironment(new ReleaseFonts);

TEST(ClosedLoopFlight, NoWind) {
    ClosedLoopFlight flight("closed_loop_no_wind");
    flight.Start(0.0, 0.0);
    const FlightResult r = flight.Fly([] { return 1.0 / 18.0; });
    CheckFlight(r, 0.3);
    flight.Plot(OutputPath("closed_loop_no_wind.png"), "Closed loop, no wind", r);
}

TEST(ClosedLoopFlight, CrosswindOf40Knots) {
    // From the west: a crosswind on the northern and southern legs, a headwind on the eastbound.
    ClosedLoopFlight flight("closed_loop_crosswind");
    flight.Start(270.0, 40.0);
    const FlightResult r = flight.Fly([] { return 1.0 / 18.0; });
    CheckFlight(r, 1.0);
    flight.Plot(OutputPath("closed_loop_crosswind.png"), "Closed loop, wind 270/40", r);
}

TEST(ClosedLoopFlight, RandomFrameLengths) {
    ClosedLoopFlight flight("closed_loop_random_frames");
    flight.Start(0.0, 0.0);
    std::mt19937 random(146);
    std::uniform_real_distribution<double> ms(12.0, 200.0);
    const FlightResult r = flight.Fly([&] { return ms(random) / 1000.0; }, 2);
    CheckFlight(r, 0.3);
}

void OnFloatingPointTrap(int) {
    std::fputs("floating-point exception trapped during the closed-loop flight\n", stderr);
    std::_Exit(3);
}

TEST(ClosedLoopFlight, RaisesNoFloatingPointException) {
    ClosedLoopFlight flight("closed_loop_fp_trapped");
    std::signal(SIGFPE, OnFloatingPointTrap);
    std::feclearexcept(FE_ALL_EXCEPT);
    feenableexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    flight.Start(270.0, 40.0);
    const FlightResult r = flight.Fly([] { return 1.0 / 18.0; });
    fedisableexcept(FE_ALL_EXCEPT);
    std::signal(SIGFPE, SIG_DFL);
    CheckFlight(r, 1.0);
}

}  // namespace
