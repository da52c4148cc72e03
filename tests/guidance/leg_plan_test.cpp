// The per-leg plan of the vertical profile on a route with restrictions below 10,000 ft, every
// value worked out by hand from the planning rules (the arithmetic is in the comments).
#include <cmath>
#include <vector>

#include "frame/settings.h"
#include "frame/speed_entries.h"
#include "guidance_fixture.h"

namespace guidance_test {
namespace {

constexpr double N = -999.0;  // no value

// Legs along the meridian 0, northwards: one degree is 60 NM, so the leg lengths are exact.
struct RouteLeg {
    const char* ident;
    double lat;
    int32_t restr;
    double alt, ias;
};

struct Planned {
    double alt, ias, mach;
};

struct PlanCase {
    const char* what;
    int32_t descent_speed;
    RouteLeg h, i;              // the two legs that differ between the cases
    int32_t toc_stpos;          // after the climb pass
    double tod_lat;             // the descent distance back from the destination
    std::vector<Planned> legs;  // legs 1 .. 12 after the plan
};

// Climb: EstimateTas(280, 30000) = 280 + 280 x 0.019 x 30 = 439.6 kt; rate 3.7 x 100 x 439.6/60
// = 2710.9, + 50, to whole hundreds: 2700 ft/min; Dc = 15000 / 2700 x 439.6/60 = 40.70 NM, on the
// leg D (36 NM) to E (90 NM): toc_stpos 4, TOC at 40.70 NM. The climb pass, from 0 ft:
//   A  6 NM: 6/439.6 x 60 x 2700 = 2211.1 -> 2200; 280 kt above the 250 kt limit below
//            10,000 ft (9,975): 250, Mach 0.
//   B  restr 1 at 6,000: P = 6000; its speed is left alone.
//   C  9 NM: 6000 + 3316.7 = 9316.7 -> 9300, capped by the restriction ahead (D, 8,000): 8000;
//            280 -> 250 (limit), then D's 240 passed back (restr 3, stopping at B): 240.
//   D  restr 3 at 8,000, 240 kt; S = 36 NM, not yet beyond Dc.
//   E  54 NM: 8000 + 19900 -> cruise 15,000, 260 kt, Mach 0.70; S = 90 > Dc: toc_leg_plan 5.
//   F, G cruise; H, I restricted; J .. L cruise in the climb pass (the descent pass replans them).
// Descent with 270 kt: EstimateTas 423.9 kt, rate 3.2 x 100 x 7.065 = 2260.8 + 50 -> 2300 ft/min;
// Dd = (15000 - 200) / 2300 x 423.9/60 = 45.46 NM before the destination (5.2 N): TOD 4.4423 N.
// Descent with 240 kt: 376.8 kt, 2009.6 + 50 -> 2000 ft/min; Dd = 14800 / 2000 x 6.28 = 46.47 NM.
class LegPlanTest : public GuidanceTest {};

TEST_F(LegPlanTest, PlannedAltitudesAndSpeedsOfEveryLeg) {
    const PlanCase cases[] = {
        {"descent at 270 kt",
         270,
         {"H", 4.0, 1, 9000.0, N},
         {"I", 4.3, 3, 7000.0, 210.0},
         4,
         5.2 - 45.461739130434786 / 60.0,
         {
             {2200, 250, 0.0},    // A
             {6000, N, 0.0},      // B: restriction, behind the TOC: not replanned
             {8000, 240, 0.0},    // C
             {8000, 240, 0.0},    // D: restriction, behind the TOC
             {15000, 260, 0.70},  // E
             {15000, 260, 0.70},  // F
             // G: 12859.9 + 30 NM x 2300 / 423.9 x 60 = 22625 >= cruise: cruise, tod_leg_plan 7.
             {15000, 260, 0.70},
             // H: restr 1 at 9,000, no speed: 270, then 250 below 10,000 ft (Mach 0).
             {9000, 250, 0.0},
             // I: restr 3 at 7,000, 210 kt, kept.
             {7000, 210, 0.0},
             // J: 11,906.6 ft on the path (L 4106.6, then 3,900 ft per 12 NM), capped by the
             // restriction before it, I (7,000 ft), with I's 210 kt.
             {7000, 210, 0.0},
             // K: restr 2 (190 kt) is no altitude restriction: capped by I, 210 kt replaces 190.
             {7000, 210, 0.0},
             // L: 200 + 12 NM x 2300 / 423.9 x 60 = 4106.6 -> 4100; I's 210 kt.
             {4100, 210, 0.0},
         }},
        {"descent at 240 kt, a speed left in a restr 1 leg by an earlier plan",
         240,
         {"H", 4.0, 3, 9000.0, 245.0},
         {"I", 4.3, 1, 7000.0, 280.0},
         4,
         5.2 - 46.471999999999994 / 60.0,
         {
             {2200, 250, 0.0},  // A
             {6000, N, 0.0},    // B
             {8000, 240, 0.0},  // C
             {8000, 240, 0.0},  // D
             // E, F: cruise, but H's 245 kt passed back in the climb pass (it stops only at a
             // restr 1 leg, B), and the descent pass ends at G before it reaches them.
             {15000, 245, 0.70},
             {15000, 245, 0.70},
             {15000, 260, 0.70},  // G
             {9000, 245, 0.0},    // H: restr 3, 245 kt kept
             // I: restr 1 keeps its 280 kt, 250 below 10,000 ft, then the speed carry after H
             // (245): 245.
             {7000, 245, 0.0},
             // J .. L: capped at I's 7,000 ft; a restr 1 leg passes no speed on, so the descent
             // speed 240, Mach 0.60.
             {7000, 240, 0.60},
             {7000, 240, 0.60},  // K: restr 2 loses its 190 kt to the descent speed
             // L: 200 + 12 x 2000 / 376.8 x 60 = 4021.7 -> 4000.
             {4000, 240, 0.60},
         }},
    };
    for (const PlanCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        const RouteLeg route[] = {
            {"ORIG", 0.0, 0, 0.0, N},
            {"A", 0.1, 0, N, N},
            {"B", 0.3, 1, 6000.0, N},
            {"C", 0.45, 0, N, N},
            {"D", 0.6, 3, 8000.0, 240.0},
            {"E", 1.5, 0, N, N},
            {"F", 2.5, 0, N, N},
            {"G", 3.5, 0, N, N},
            c.h,
            c.i,
            {"J", 4.6, 0, N, N},
            {"K", 4.8, 2, N, 190.0},
            {"L", 5.0, 0, N, N},
            {"DEST", 5.2, 0, 200.0, N},
        };
        std::vector<Point> points;
        for (const RouteLeg& r : route) points.push_back({r.lat, 0.0});
        ActiveRoute(points);
        for (size_t k = 0; k < points.size(); ++k) {
            FlightPlanLeg& leg = FlightPlan[static_cast<int32_t>(k)];
            leg.ident = route[k].ident;
            leg.restr = route[k].restr;
            leg.alt = route[k].alt;
            leg.ias = route[k].ias;
            leg.mach = 0.0;
        }
        At(0.0, 0.0, 0.0, 0.0);
        climb_ias = 280;
        cruise_ias = 260;
        descent_ias = c.descent_speed;
        climb_mach = 0.62;
        cruise_mach = 0.70;
        descent_mach = 0.60;
        climb_fpa = 3.7;
        descent_fpa = 3.2;
        ClbSpdRest = DescSpdRest = 250.0;
        ClbAltRest = DescAltRest = 10000.0;
        zero_fuel_weight = 0.0;
        cruise_alt = init_cruise_alt = 15000;
        toc = tod = 0;
        bod_pos = fpln_last;

        CalcVnavProfile(cruise_alt, 1);
        EXPECT_EQ(profile_vs, 2700);
        EXPECT_EQ(toc_dist_plan, 40);
        EXPECT_EQ(toc_stpos, c.toc_stpos);
        EXPECT_NEAR(toc_lat, 0.6 + 4.7037037037037 / 60.0, 1e-9);
        EXPECT_NEAR(tod_lat, c.tod_lat, 1e-9);
        for (size_t k = 0; k < c.legs.size(); ++k) {
            const FlightPlanLeg& leg = FlightPlan[static_cast<int32_t>(k + 1)];
            SCOPED_TRACE(leg.ident.c_str());
            EXPECT_EQ(leg.alt, c.legs[k].alt);
            EXPECT_EQ(leg.ias, c.legs[k].ias);
            EXPECT_NEAR(leg.mach, c.legs[k].mach, 1e-12);
        }
        // The along-route distance from the TOD to the destination is the descent distance.
        EXPECT_NEAR(CalcDistToTod(), (5.2 - c.tod_lat) * 60.0, 1e-6);
    }
    RestoreSettingDefaults();
    ResetVerticalProfile();
}

}  // namespace
}  // namespace guidance_test
