// VNAV flown: the simulated aircraft climbs, cruises and descends along a route with altitude and
// speed restrictions, steered only by the module's autoflight (LNAV, VNAV, the pitch speed hold,
// the descent speed hold and the autothrottle), with floating-point exceptions trapped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "../fms/vnav_walk_oracle.h"
#include "../test_output.h"
#include "aircraft.h"
#include "cockpit/server_gauge.h"
#include "fms/autopilot_modes.h"
#include "fms/autothrottle.h"
#include "fms/avionics_update.h"
#include "fms/vertical_profile.h"
#include "fms/vnav_commands.h"
#include "fms/vnav_tracking.h"
#include "fms/waypoint_sequencing.h"
#include "frame/control_state.h"
#include "frame/gauge_declarations.h"
#include "frame/gnlu_state.h"
#include "frame/settings.h"
#include "frame/speed_entries.h"
#include "frame/speed_trend.h"
#include "navdb/flight_plan.h"
#include "navdb/geometry.h"
#include "panel.h"
#include "sim_host.h"

namespace {

struct Fix {
    const char* ident;
    double lon;
    int32_t restr;
    double alt;
    double ias;
};

// Due east along the equator; the last two waypoints carry the descent's restrictions.
const Fix kRoute[] = {
    {"ORIG", 0.0, 0, 0, 0},     {"WPA", 0.4, 0, 0, 0},  {"WPB", 1.2, 0, 0, 0},
    {"WPC", 2.2, 0, 0, 0},      {"WPD", 3.2, 0, 0, 0},  {"WPE", 4.0, 1, 12000, -999},
    {"WPF", 4.8, 3, 7000, 210}, {"DEST", 5.4, 0, 0, 0},
};
constexpr int kLast = static_cast<int>(sizeof kRoute / sizeof kRoute[0]) - 1;
constexpr int32_t kCruiseAlt = 20000;

class VnavFlight {
public:
    simhost::SimHost host;
    simhost::Panel panel{host, simhost::ModuleImage{&Linkage, &ImportTable, nullptr}};
    simhost::Aircraft aircraft{host, panel};
    std::ofstream log{TestOutputPath("vnav_flight.log")};

    VnavFlight() {
        panel.Load();
        ResetFlightPlans();
        ResetAvionicsUpdate();
        ResetAutoflightState();
        ResetAutothrottle();
        ResetVnavCommands();
    }
    ~VnavFlight() { panel.Unload(); }

    void Start() {
        climb_ias = 280;
        cruise_ias = 290;
        descent_ias = 280;
        for (int i = 0; i <= kLast; ++i) {
            FlightPlanLeg& leg = FlightPlan[i];
            MakePlaceholderLeg(leg, kRoute[i].ident);
            leg.lat = 0.0;
            leg.lon = kRoute[i].lon;
            leg.type = i == 0 || i == kLast ? "APT" : "WPT";
            if (i == 0 || i == kLast) leg.alt = 0.0;
            if (kRoute[i].restr != 0) {
                leg.restr = kRoute[i].restr;
                leg.alt = kRoute[i].alt;
                leg.ias = kRoute[i].ias;
            }
        }
        fpln_last = kLast;
        cruise_alt = init_cruise_alt = kCruiseAlt;
        bod_pos = kLast;
        stpos = 1;
        fms_fpln_active = 3;
        ActWpt[0].FrId = FlightPlan[0].ident;
        ActWpt[0].ToId = FlightPlan[1].ident;
        ActWpt[0].to_lon = FlightPlan[1].lon;

        aircraft.lat = 0.0;
        aircraft.lon = 0.05;
        aircraft.alt = 3000.0;
        aircraft.hdg_true = 90.0;
        aircraft.ias = 250.0;
        aircraft.ap_master = aircraft.hdg_hold = aircraft.alt_hold = true;
        aircraft.at_arm = true;
        aircraft.thrust_model = true;
        aircraft.hdg_bug = 90.0;
        aircraft.sel_alt = 3000.0;
        aircraft.SetLevers(12000.0);
        aircraft.SetRunningN1(aircraft.LeverN1(12000.0));
        aircraft.Enable();
        alt = aircraft.alt;
        lat = aircraft.lat;
        lon = aircraft.lon;
        CalcVnavProfile(cruise_alt, 1);
        CalcTocPosition(0);
        CalcTodPosition(0);
        CalcBodAndCrossAlt();
        FindTocTodLegs();
        // As the route's activation leaves them: the climb heads for the top of climb, the
        // descent for the first altitude restriction.
        cross_at_lat = toc_lat;
        cross_at_lon = toc_lon;
        cross_at_elev = cruise_alt;
        bod_pos = 5;

        startup_flag = 0;
        lnav = 1;
        ap1 = 1;
        ap_master = 1.0;
        alt_window_val = kCruiseAlt;
        trp_n1_ref = 92.0;
        ToggleVnav();
    }
};

TEST(VnavFlight, ClimbCruiseAndDescentKeepTheRestrictions) {
    VnavFlight f;
    f.Start();
    ASSERT_EQ(vnav, 1);
    std::vector<double> passed_alt(kLast + 1, -1.0), passed_ias(kLast + 1, -1.0);
    int32_t last_stpos = stpos;
    double toc_time = -1.0, tod_time = -1.0;
    double worst_cruise_error = 0.0;
    int drag_shown = 0, drag_wrong = 0;
    bool drag_showing = false;
    double max_alt = 0.0;
    // The speed limit below 10,000 ft (250 kt): the climb's and the descent's.
    double worst_climb_limit_error = 0.0, worst_descent_limit_excess = 0.0;
    std::string walk_difference;  // the first frame where the VNAV walk differs from the oracle
    {
        std::feclearexcept(FE_ALL_EXCEPT);
        feenableexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
        while (f.panel.sim_time() < 3.0 * 3600.0) {
            trp_n1_ref = 92.0;
            f.panel.frame_seconds = 1.0 / 18.0;
            f.panel.Frame();
            UpdateAvionics();
            if (walk_difference.empty()) {
                const std::string walk = vnav_oracle::CompareWithModule();
                if (!walk.empty()) {
                    walk_difference = "at " + std::to_string(f.panel.sim_time()) + " s: " + walk;
                }
            }
            max_alt = std::max(max_alt, f.aircraft.alt);
            if (toc == 0 && f.panel.sim_time() > 60.0 && f.aircraft.alt < ClbAltRest - 100.0) {
                worst_climb_limit_error =
                    std::max(worst_climb_limit_error, std::fabs(f.aircraft.ias - ClbSpdRest));
            }
            if (tod == 1 && f.aircraft.alt < DescAltRest - 300.0 && vnav_last_set_spd == 250.0) {
                worst_descent_limit_excess =
                    std::max(worst_descent_limit_excess, f.aircraft.ias - DescSpdRest);
            }
            const double t = f.panel.sim_time();
            // Over a fix (the route runs due east): the altitude and speed it is crossed at.
            for (int i = 1; i <= kLast; ++i) {
                if (passed_alt[i] < 0.0 && f.aircraft.lon >= kRoute[i].lon) {
                    passed_alt[i] = f.aircraft.alt;
                    passed_ias[i] = f.aircraft.ias;
                    f.log << t << " over " << kRoute[i].ident << " alt " << f.aircraft.alt
                          << " ias " << f.aircraft.ias << "\n";
                    if (i == 6) alt_window_val = 3000.0;
                }
            }
            if (stpos != last_stpos) {
                f.log << t << " sequenced to " << kRoute[stpos].ident << "\n";
                last_stpos = stpos;
            }
            if (toc == 1 && toc_time < 0) {
                toc_time = t;
                f.log << t << " TOC at " << f.aircraft.alt << "\n";
            }
            if (tod == 1 && tod_time < 0) {
                tod_time = t;
                // The pilot sets the altitude window to the lowest altitude of the descent's
                // restrictions, and lower once past it.
                alt_window_val = 7000.0;
                f.log << t << " TOD at " << f.aircraft.alt << "\n";
            }
            if (toc_time > 0 && tod_time < 0 && t > toc_time + 120.0 &&
                std::fabs(f.aircraft.vs) < 100.0) {
                worst_cruise_error =
                    std::max(worst_cruise_error, std::fabs(f.aircraft.ias - vnav_last_set_spd));
            }
            const bool showing = std::string(gnlu_scratchpad_msg.c_str()) == kDragRequired;
            if (showing && !drag_showing) {
                ++drag_shown;
                if (!(l_cross_at_range < 10.0 && ias > vnav_last_set_spd + 10.0)) ++drag_wrong;
                f.log << t << " DRAG REQUIRED at " << f.aircraft.alt << " ias " << ias << " range "
                      << l_cross_at_range << "\n";
            }
            drag_showing = showing;
            if (static_cast<int64_t>(t * 18) % (18 * 30) == 0) {
                f.log << t << " alt " << f.aircraft.alt << " vs " << f.aircraft.vs << " ias "
                      << f.aircraft.ias << " n1 " << f.aircraft.MeanN1() << " stpos " << stpos
                      << " toc " << toc << " tod " << tod << " apalt " << f.aircraft.sel_alt
                      << " selvs " << f.aircraft.sel_vs << " sel_spd " << f.aircraft.sel_speed
                      << " spdhold " << f.aircraft.spd_hold << " vnav " << vnav << " bod "
                      << bod_pos << " cross_nm " << cross_at_nm << " cross_elev " << cross_at_elev
                      << " req " << vnav_req_fpm << " gsp " << gsp << "\n";
            }
            if (stpos == kLast && f.aircraft.alt < 3500.0) break;
            if (lnav == 0) break;
        }
        fedisableexcept(FE_ALL_EXCEPT);
    }
    f.log << "cruise speed error " << worst_cruise_error << ", climb limit error "
          << worst_climb_limit_error << ", descent limit excess " << worst_descent_limit_excess
          << "\n";
    // The VNAV walk with its kept distances gives the figures of a walk measuring every one.
    EXPECT_EQ(walk_difference, "");
    EXPECT_GT(toc_time, 0.0);
    EXPECT_GT(tod_time, 0.0);
    EXPECT_NEAR(max_alt, kCruiseAlt, 300.0);
    EXPECT_NEAR(passed_alt[5], 12000.0, 300.0);
    EXPECT_NEAR(passed_alt[6], 7000.0, 300.0);
    EXPECT_NEAR(passed_ias[6], 210.0, 10.0);
    EXPECT_LE(worst_cruise_error, 5.0);
    EXPECT_LE(worst_climb_limit_error, 10.0);
    EXPECT_LE(worst_descent_limit_excess, 10.0);
    EXPECT_GT(drag_shown, 0);
    EXPECT_EQ(drag_wrong, 0);
}

}  // namespace

namespace {

struct ClimbFigures {
    double toc_time = -1.0;
    double min_vs = 1e9, max_vs = -1e9;  // ft/min, from a minute after the start to the top
    double worst_speed_error = 0.0;      // kt, the same span, away from the speed steps
    double min_ias = 1e9;
};

// The climb to the cruise level on frames of the lengths next_frame gives, the pitch speed hold
// flying the speed.
ClimbFigures FlyTheClimb(const std::function<double()>& next_frame) {
    VnavFlight f;
    f.Start();
    ClimbFigures c;
    double last_target = -1.0, target_since = 0.0;
    while (f.panel.sim_time() < 1800.0 && toc == 0) {
        trp_n1_ref = 92.0;
        f.panel.frame_seconds = next_frame();
        f.panel.Frame();
        UpdateAvionics();
        const double t = f.panel.sim_time();
        if (vnav_last_set_spd != last_target) {
            last_target = vnav_last_set_spd;
            target_since = t;
        }
        if (t < 60.0) continue;
        c.min_ias = std::min(c.min_ias, f.aircraft.ias);
        // Below the last 500 ft, where the simulator's own holds take the level-off.
        if (f.aircraft.alt > kCruiseAlt - 500.0) continue;
        c.min_vs = std::min(c.min_vs, f.aircraft.vs);
        c.max_vs = std::max(c.max_vs, f.aircraft.vs);
        if (t > target_since + 60.0) {
            c.worst_speed_error =
                std::max(c.worst_speed_error, std::fabs(f.aircraft.ias - last_target));
        }
    }
    if (toc == 1) c.toc_time = f.panel.sim_time();
    return c;
}

// The simulator runs at 5 to 80 frames a second: the speed is held, and the vertical speed stays
// a climb's, at any frame length. (Airspeed changes taken per frame rather than per tick once made
// the hold swing between 100 and 8,500 ft/min on 200 ms frames until the speed was lost.)
TEST(VnavFlight, ClimbHoldsItsSpeedAtAnyFrameLength) {
    std::mt19937 random(42);
    std::uniform_real_distribution<double> ms(12.0, 200.0);
    const struct {
        const char* name;
        std::function<double()> frame;
    } kCases[] = {
        {"one tick", [] { return 1.0 / 18.0; }},
        {"12 ms", [] { return 0.012; }},
        {"200 ms", [] { return 0.2; }},
        {"12..200 ms at random", [&] { return ms(random) / 1000.0; }},
        {"12..200 ms at random, again", [&] { return ms(random) / 1000.0; }},
    };
    for (const auto& k : kCases) {
        SCOPED_TRACE(k.name);
        const ClimbFigures c = FlyTheClimb(k.frame);
        std::printf("%s: top of climb %.0f s, vs %.0f..%.0f ft/min, speed error %.1f kt\n", k.name,
                    c.toc_time, c.min_vs, c.max_vs, c.worst_speed_error);
        EXPECT_GT(c.toc_time, 0.0);
        EXPECT_GE(c.min_vs, 0.0);
        EXPECT_LE(c.max_vs, 6500.0);
        EXPECT_LE(c.worst_speed_error, 10.0);
        EXPECT_GE(c.min_ias, 200.0);
    }
}

}  // namespace
