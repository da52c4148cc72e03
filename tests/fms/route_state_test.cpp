// The route-state cycle as a pilot drives it: entry, activation, EXEC, a change, ERASE.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fms/fuel_figures.h"
#include "fms/plan_edits.h"
#include "fms/route_files.h"
#include "fms/waypoint_sequencing.h"
#include "frame/cabin_announcements.h"
#include "frame/ehsi_state.h"
#include "frame/module_entry.h"
#include "navdb/geometry.h"
#include "route_fixture.h"

namespace {

using route_test::Leg;
using route_test::RouteTest;

TEST_F(RouteTest, EntryActivationChangeAndEraseWalkTheRouteStates) {
    // Origin and destination entered; the first fix makes it a route being entered.
    route_test::FillModPlan(1);
    EXPECT_EQ(fms_fpln_active, 0);
    InsertModLegWithDisco(1, Leg("ABC", 51.0, -0.5));
    EXPECT_EQ(fms_fpln_active, 1);
    InsertModLegWithDisco(2, Leg("DEF", 51.0, 0.0));
    EXPECT_EQ(fms_fpln_active, 1);
    EXPECT_EQ(route_test::ModIdents(), (std::vector<std::string>{"EGLL", "ABC", "DEF", "LFPG"}));

    StepRouteState();  // ACTIVATE>
    EXPECT_EQ(fms_fpln_active, 2);
    ActivateRoute();  // EXEC
    EXPECT_EQ(fms_fpln_active, 3);
    EXPECT_EQ(route_test::ActiveIdents(), route_test::ModIdents());
    EXPECT_EQ(stpos, 1);
    EXPECT_EQ(ActWpt[0].ToId, "ABC");
    EXPECT_EQ(ActWpt[0].FrId, "EGLL");

    // A climb-speed change on the VNAV page begins a change, keeps the values it replaces for
    // ERASE, and waits for EXEC.
    climb_ias = 240;
    climb_mach = 0.62;
    StepRouteState();
    KeepForErase(mod_climb_ias, climb_ias);
    climb_ias = 280;
    KeepForErase(mod_climb_mach, climb_mach);
    climb_mach = 0.7;
    EXPECT_EQ(fms_fpln_active, 4);
    EXPECT_EQ(mod_saved_stpos, 1);
    EXPECT_EQ(mod_climb_ias, 240.0);
    InsertModLegWithDisco(2, Leg("XYZ", 51.5, -0.2));
    EXPECT_EQ(fms_fpln_active, 4);
    EXPECT_EQ(route_test::ModIdents(),
              (std::vector<std::string>{"EGLL", "ABC", "XYZ", "DISCO", "DEF", "LFPG"}));

    CloseRouteModification();  // ERASE
    EXPECT_EQ(fms_fpln_active, 3);
    EXPECT_EQ(climb_ias, 240);
    EXPECT_DOUBLE_EQ(climb_mach, 0.62);
    EXPECT_EQ(mod_climb_ias, 0.0);
    EXPECT_EQ(mod_saved_stpos, 0);
    EXPECT_EQ(route_test::ModIdents(), (std::vector<std::string>{"EGLL", "ABC", "DEF", "LFPG"}));
    EXPECT_EQ(route_test::ActiveIdents(), route_test::ModIdents());

    // A change executed.
    InsertModLegWithDisco(3, Leg("XYZ", 51.5, -0.2));
    EXPECT_EQ(fms_fpln_active, 4);
    ActivateRoute();
    EXPECT_EQ(fms_fpln_active, 3);
    EXPECT_EQ(route_test::ActiveIdents(),
              (std::vector<std::string>{"EGLL", "ABC", "DEF", "XYZ", "LFPG"}));
}

// A working copy with fewer than two legs that have a place is no route to fly: EXEC (or any
// activation) neither replaces the active route nor makes one of it, over an active route or none.
TEST_F(RouteTest, ExecOfNoRouteToFlyChangesNothing) {
    struct Case {
        const char* name;
        void (*make)();
    };
    const Case cases[] = {
        {"the origin alone", [] { route_test::FillModPlan(0); }},
        {"the origin and a gap",
         [] {
             route_test::FillModPlan(1);
             MakePlaceholderLeg(ModFlightPlan[1], kDiscoIdent);
         }},
        {"a destination under the end row of a plan begun",
         [] {
             route_test::FillModPlan(1);
             ModFlightPlan[0].ident = kEndOfRouteIdent;
         }},
        {"a fix and a destination under the end row of a plan begun",
         [] {
             route_test::FillModPlan(2);
             ModFlightPlan[0].ident = kEndOfRouteIdent;
         }},
        {"the origin and a cleared leg",
         [] {
             route_test::FillModPlan(1);
             ModFlightPlan[1].ident.clear();
         }},
    };
    for (const Case& c : cases) {
        for (const bool over_active : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (over_active ? " over an active route" : ""));
            ResetFlightPlans();
            ResetRouteState();
            fms_fpln_active = 0;
            stpos = kNoActiveLeg;
            if (over_active) ActiveRoute(4);
            const auto before = route_test::ActiveIdents();
            const int32_t state = over_active ? 4 : 2;
            c.make();
            fms_fpln_active = state;
            ActivateRoute();
            EXPECT_EQ(route_test::ActiveIdents(), before);
            EXPECT_EQ(fms_fpln_active, state);
            EXPECT_EQ(stpos, over_active ? 1 : kNoActiveLeg);
        }
    }
}

TEST_F(RouteTest, EraseOfARouteNeverActivatedFallsBackByItsEnds) {
    route_test::FillModPlan(3);
    fms_fpln_active = 1;
    CloseRouteModification();  // DestAptId still "------"
    EXPECT_EQ(fms_fpln_active, 0);

    fms_fpln_active = 0;
    ActDepAptRwyId = "27L";  // ERASE puts back the runway of the last activation
    DepAptId = "EGLL";
    DestAptId = "LFPG";
    CloseRouteModification();
    EXPECT_EQ(fms_fpln_active, 1);
}

TEST_F(RouteTest, ADiscontinuityAsFirstLegIsPassedOnActivation) {
    route_test::FillModPlan(4);
    MakePlaceholderLeg(ModFlightPlan[1], kDiscoIdent);
    fms_fpln_active = 2;
    ActivateRoute();
    EXPECT_EQ(stpos, 2);
}

// The active waypoint deleted in flight leaves a discontinuity in its place: the leg after it
// starts where the aircraft is, as after a direct-to, and the plan map centres on that leg. A
// later EXEC keeps that start.
TEST_F(RouteTest, ALegAfterTheDeletedActiveWaypointStartsAtTheAircraft) {
    ActiveRoute(5);
    gsp = 250.0;
    lat = 51.02;
    lon = -0.9;
    // Flying F02 with F01 behind; the heading within 10 degrees of the course to F03.
    stpos = 2;
    ActWpt[0].FrId = "F01";
    ehsi_plan_wpt = 0;
    double dist = 0.0, crs = 0.0;
    CalcDistCourse(lat, lon, FlightPlan[3].lat, FlightPlan[3].lon, dist, crs);
    hdg = crs + 5.0;
    CopyFlightPlanToMod();
    MakePlaceholderLeg(ModFlightPlan[2], kDiscoIdent);  // RTE LEGS, DEL on line 1
    fms_fpln_active = 4;
    ActivateRoute();

    EXPECT_EQ(stpos, 3);
    EXPECT_EQ(ehsi_plan_wpt, 3);
    EXPECT_EQ(ActWpt[0].ToId, "F03");
    EXPECT_EQ(ActWpt[0].FrId, kDirectIdent);
    EXPECT_DOUBLE_EQ(ActWpt[0].fr_lat, 51.02);
    EXPECT_DOUBLE_EQ(ActWpt[0].fr_lon, -0.9);
    EXPECT_NEAR(act_leg_crs, crs, 1e-9);
    EXPECT_TRUE(direct_from_id.empty());
    EXPECT_EQ(direct_to_state, kDirectToNone);

    lat = 51.01;
    fms_fpln_active = 4;
    ActivateRoute();
    EXPECT_EQ(stpos, 3);
    EXPECT_DOUBLE_EQ(ActWpt[0].fr_lat, 51.02);
}

// A change made while F01 is flown and executed after F01 was passed: EXEC flies to the leg the
// MOD pages showed first where the change put another leg there (a direct-to, a leg inserted
// before F01), and on to F02, found by its fix in the new route, where the change left F01 alone.
TEST_F(RouteTest, ExecAfterALegPassedFliesToTheLegTheModPagesShowed) {
    const struct {
        const char* change;
        void (*make)();
        const char* to;
    } cases[] = {
        {"direct to F03 on F01's line", [] { DirectToMod(1, 3); }, "F03"},
        {"NEW before F01", [] { InsertModLegWithDisco(1, Leg("NEW", 51.5, -0.8)); }, "NEW"},
        {"NEW before F04", [] { InsertModLegWithDisco(4, Leg("NEW", 51.5, -0.2)); }, "F02"},
        {"F04 deleted", [] { RemovePlanLeg(PlanId::Mod, 4); }, "F02"},
        // F02 gone from the new route: on past the fix the change began at, not back to it.
        {"F02 deleted", [] { RemovePlanLeg(PlanId::Mod, 2); }, "F03"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        ActiveRoute(6);
        ASSERT_EQ(stpos, 1);
        c.make();
        StepRouteStateForEdit();
        ASSERT_EQ(fms_fpln_active, kRouteModPending);
        stpos = 2;  // F01 passed before EXEC
        ActivateRoute();
        ASSERT_TRUE(StposIsLeg());
        EXPECT_EQ(FlightPlan[stpos].ident.view(), c.to);
        EXPECT_EQ(ActWpt[0].ToId.view(), c.to);
        ResetFlightPlans();
        ResetHolds();
        ResetRouteState();
    }
}

// A change begun while F01 is flown; sequencing then passes F01 (the FROM becomes F01) before
// EXEC. EXEC flies the leg that follows F01 in the new route, so that what the change put after
// F01 is flown, not skipped; a direct-to made on the MOD pages' first line after the passage is
// flown from the aircraft.
TEST_F(RouteTest, ExecAfterAPassageFliesTheLegAfterTheFixPassed) {
    const struct {
        const char* change;
        void (*before)();  // made before F01 is passed
        void (*after)();   // made after
        const char* to;
        const char* from;
    } cases[] = {
        {"NEW after F01, a gap after it", [] { InsertModLegWithDisco(2, Leg("NEW", 51.2, -0.7)); },
         nullptr, "NEW", "F01"},
        {"NEW after F01, the gap closed",
         [] {
             InsertModLegWithDisco(2, Leg("NEW", 51.2, -0.7));
             RemovePlanLeg(PlanId::Mod, 3);
         },
         nullptr, "NEW", "F01"},
        {"F02 deleted", [] { RemovePlanLeg(PlanId::Mod, 2); }, nullptr, "F03", "F01"},
        {"a restriction on F03 alone", [] { ModFlightPlan[3].alt = 5000.0; }, nullptr, "F02",
         "F01"},
        {"direct to F03 on the first line after the passage", [] { ModFlightPlan[4].alt = 5000.0; },
         [] { DirectToMod(ChangeFirstLeg(), 3); }, "F03", kDirectIdent},
        // A company route loaded after the passage is shown from its own first leg, F01: the
        // fix the change began at, passed since, not a leg to fly back to.
        {"the route loaded from its file over a direct-to after the passage",
         [] { DirectToMod(1, 3); },
         [] {
             CopyFlightPlanToMod();
             PendRouteInPlaceOfActive();
         },
         "F02", "F01"},
        {"the route loaded from its file after the passage", [] { ModFlightPlan[4].alt = 5000.0; },
         [] {
             CopyFlightPlanToMod();
             PendRouteInPlaceOfActive();
         },
         "F02", "F01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        ActiveRoute(6);
        ASSERT_EQ(stpos, 1);
        c.before();
        StepRouteStateForEdit();
        ASSERT_EQ(fms_fpln_active, kRouteModPending);
        // F01 passed, as sequencing passes it: the leg after it, flown from it.
        stpos = 2;
        ActWpt[0].ToId = FlightPlan[2].ident;
        TakeFromOfLegBefore(FlightPlan[1]);
        FollowChangeOverPassage();
        // The MOD pages now show first the leg EXEC would fly.
        if (c.after == nullptr) EXPECT_EQ(ModFlightPlan[ChangeFirstLeg()].ident.view(), c.to);
        if (c.after != nullptr) c.after();
        ActivateRoute();
        ASSERT_TRUE(StposIsLeg());
        EXPECT_EQ(FlightPlan[stpos].ident.view(), c.to);
        EXPECT_EQ(ActWpt[0].ToId.view(), c.to);
        EXPECT_EQ(ActWpt[0].FrId.view(), c.from);
        ResetFlightPlans();
        ResetHolds();
        ResetRouteState();
    }
}

// Over a direct-to a lone fix no line of the MOD pages is the TO: a change that leaves the first
// line alone (a speed) keeps the lone fix flown; one that puts another leg there (a direct-to, a
// deletion) flies that leg, from the aircraft, since no leg of the route led to where it is.
TEST_F(RouteTest, ExecOverALoneFixFliesTheFirstLineOnlyWhereTheChangeReplacedIt) {
    const struct {
        const char* change;
        void (*make)();
        const char* to;  // nullptr: the lone fix stays
    } cases[] = {
        {"a climb speed", [] { climb_ias = 250; }, nullptr},
        {"direct to F03 on the first line", [] { DirectToMod(1, 3); }, "F03"},
        {"F01 deleted", [] { RemovePlanLeg(PlanId::Mod, 1); }, "F02"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        ActiveRoute(6);
        lat = 51.4;
        lon = -0.3;
        stpos = kDirectToFixLeg;
        DirectToFix = {"ECHO", 51.5, -0.1};
        ActWpt[0].ToId = "ECHO";
        ActWpt[0].FrId = kDirectIdent;
        StepRouteState();
        ASSERT_EQ(fms_fpln_active, kRouteModPending);
        c.make();
        ActivateRoute();
        if (c.to == nullptr) {
            EXPECT_EQ(stpos, kDirectToFixLeg);
            EXPECT_EQ(ActWpt[0].ToId.view(), "ECHO");
        } else {
            ASSERT_TRUE(StposIsLeg());
            EXPECT_EQ(FlightPlan[stpos].ident.view(), c.to);
            EXPECT_EQ(ActWpt[0].ToId.view(), c.to);
            EXPECT_EQ(ActWpt[0].FrId.view(), kDirectIdent);
            EXPECT_NEAR(ActWpt[0].fr_lat, 51.4, 1e-9);
            EXPECT_NEAR(ActWpt[0].fr_lon, -0.3, 1e-9);
        }
        SetUp();
    }
}

// The navigation data places fixes to six decimals, route files to five: the same route read
// back from its file over the active one, with a direct-to F02 flown since the change began
// (the file's load), is flown on to F02, which the file holds, not back to F01, the file's first
// leg. Each place lies as far from its five-decimal rounding as it can, and the other way too.
TEST_F(RouteTest, AFixReadBackFromARouteFileIsTheFixTheDataGives) {
    for (const double offset : {0.0000049, -0.0000049, 0.0000046}) {
        SCOPED_TRACE(offset);
        route_test::FillModPlan(5);
        for (int32_t i = 0; i <= 5; ++i) {
            ModFlightPlan[i].lat = 51.12345 + 0.1 * i + offset;
            ModFlightPlan[i].lon = -1.23456 + 0.2 * i - offset;
        }
        fms_fpln_active = 2;
        ActivateRoute();
        ASSERT_EQ(stpos, 1);
        // CO ROUTE: the file written from this route, read back over it.
        StepRouteState();
        for (int32_t i = 0; i <= 5; ++i) {
            char text[32];
            std::snprintf(text, sizeof text, "%.5f", FlightPlan[i].lat);
            ModFlightPlan[i].lat = std::strtod(text, nullptr);
            std::snprintf(text, sizeof text, "%.5f", FlightPlan[i].lon);
            ModFlightPlan[i].lon = std::strtod(text, nullptr);
        }
        loaded_route_pending = 1;
        mod_saved_stpos = 1;
        // The GNS-XLS flies DIRECT F02 at once.
        stpos = 2;
        DirectToActive(1);
        ActivateRoute();
        EXPECT_EQ(stpos, 2);
        EXPECT_EQ(ActWpt[0].ToId.view(), "F02");
        EXPECT_EQ(ActWpt[0].FrId.view(), kDirectIdent);
        ResetFlightPlans();
        ResetHolds();
        ResetRouteState();
    }
    // Places a unit of the fifth decimal apart are not one.
    EXPECT_FALSE(SamePlace(51.12345, -1.0, 51.12346, -1.0));
    EXPECT_FALSE(SamePlace(51.0, -1.12345, 51.0, -1.12346));
}

// In the cruise, a direct-to whose top of descent lies before the new TO fix (the route ahead is
// shorter than the descent): the top of descent lies back along the direct leg, not along the
// bearing to the previous TO fix, which is measured again only on the next guidance run.
TEST_F(RouteTest, ATopOfDescentShortOfTheRouteLiesOnTheDirectLeg) {
    ActiveRoute(5);
    lat = 51.3;
    lon = -1.0;
    alt = 15000.0;
    cruise_alt = 15000;
    toc = 1;
    act_wpt_brg = 90.0;  // towards F01, east along the route
    DirectToMod(1, 3);   // RTE LEGS: F03 on line 1
    ASSERT_EQ(fms_fpln_active, 4);
    ActivateRoute();
    ASSERT_EQ(ActWpt[0].ToId, "F03");

    double leg_dist = 0.0, leg_crs = 0.0, tod_dist = 0.0, tod_crs = 0.0;
    CalcDistCourse(lat, lon, FlightPlan[1].lat, FlightPlan[1].lon, leg_dist, leg_crs);
    CalcDistCourse(tod_lat, tod_lon, FlightPlan[1].lat, FlightPlan[1].lon, tod_dist, tod_crs);
    EXPECT_NEAR(tod_crs, leg_crs, 0.5);
    EXPECT_GT(tod_dist, 5.0);
}

// Past the top of climb with no altitude constraint ahead, EXEC plans the descent to the
// destination: its elevation, 200 ft above it under VNAV.
TEST_F(RouteTest, ExecPastTheClimbCrossesAtTheDestination) {
    for (const int32_t vnav_on : {0, 1}) {
        SCOPED_TRACE(vnav_on);
        route_test::FillModPlan(5);
        ModFlightPlan[5].alt = 300.0;
        cruise_alt = 15000;
        toc = 1;
        vnav = vnav_on;
        fms_fpln_active = 2;
        ActivateRoute();
        EXPECT_EQ(bod_pos, 5);
        EXPECT_DOUBLE_EQ(cross_at_elev, vnav_on == 1 ? 500.0 : 300.0);
        EXPECT_DOUBLE_EQ(cross_at_lon, FlightPlan[5].lon);
    }
    vnav = 0;
}

// The bottom of descent is the first leg ahead with an altitude constraint (alone or with a
// speed); a speed constraint alone is none.
TEST_F(RouteTest, ExecTakesTheFirstAltitudeConstraintAsTheBottomOfDescent) {
    const struct {
        int32_t restr2, restr3, bod;
    } cases[] = {{2, 1, 3}, {2, 3, 3}, {1, 3, 2}, {3, 2, 2}, {2, 2, 5}, {0, 0, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.restr2) + "/" + std::to_string(c.restr3));
        route_test::FillModPlan(5);
        ModFlightPlan[2].restr = c.restr2;
        ModFlightPlan[2].alt = 9000.0;
        ModFlightPlan[3].restr = c.restr3;
        ModFlightPlan[3].alt = 7000.0;
        cruise_alt = 15000;
        toc = 1;
        fms_fpln_active = 2;
        ActivateRoute();
        EXPECT_EQ(bod_pos, c.bod);
    }
}

TEST_F(RouteTest, NewOriginResetsSpeedsAndSelectionsUnchangedOriginKeepsThem) {
    ActiveRoute(5);
    EXPECT_EQ(DepAptId, "EGLL");
    SidId = "BPK7F";
    climb_ias = 250;
    fms_fpln_active = 4;
    ActivateRoute();
    EXPECT_EQ(SidId, "BPK7F");
    EXPECT_EQ(climb_ias, 250);

    ModFlightPlan[0].ident = "EGKK";
    fms_fpln_active = 4;
    ActivateRoute();
    EXPECT_EQ(DepAptId, "EGKK");
    EXPECT_EQ(SidId, kUnsetText);
    EXPECT_EQ(climb_ias, 240);
}

// An airport typed on a route page while a change is pending, but not yet in the route's end leg,
// survives activation: the leg becomes that airport (position and elevation from the airport
// file), and the pilot's speeds, holds and selections stay. An airport the file does not know
// changes nothing; nothing waits for a later EXEC.
TEST_F(RouteTest, APendingAirportBecomesTheRoutesEndLegAtActivation) {
    CopyString((std::string(ZV_SOURCE_DIR) + "/tests/fixtures/world").c_str(), sim_root_folder);
    struct Case {
        const char* what;
        int32_t state;
        bool origin;
        const char* pending;
        const char* leg_after;
        double lat, lon, elevation;
        bool kept;  // the speeds, selections and holds
    } cases[] = {
        {"origin, change pending", 4, true, "EGKK", "EGKK", 51.148056, -0.190278, 202.0, true},
        {"destination, change pending", 4, false, "EGKK", "EGKK", 51.148056, -0.190278, 202.0,
         true},
        // Only a change pending over an active route has an airport waiting: a text left from
        // elsewhere (another computer's page, a route file loaded before the first EXEC) is not
        // the route's.
        {"origin, first activation", 2, true, "EGKK", "EGLL", 51.0, -1.0, 0.0, true},
        {"origin, active route", 3, true, "EGSS", "EGLL", 51.0, -1.0, 0.0, true},
        {"destination, active route", 3, false, "EGSS", "LFPG", 51.0, 0.0, 0.0, true},
        // "------" (a look-up that failed) names no airport: the arrival selections stay.
        {"destination unset", 4, false, "------", "LFPG", 51.0, 0.0, 0.0, true},
        // Unknown: the leg stays the origin, which is new to DepAptId.
        {"origin not in the airport file", 4, true, "ZZZZ", "EGLL", 51.0, -1.0, 0.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        ActiveRoute(5);  // EGLL .. LFPG, state 3
        climb_ias = 250;
        SidId = "BPK7F";
        StarId = "MOPAR1";
        CreateHoldAtLeg(2, 0);
        ASSERT_GT(hold_count, 0);
        const int32_t holds = hold_count;
        (c.origin ? TmpDepAptId : TmpDestAptId) = c.pending;
        fms_fpln_active = c.state;
        ActivateRoute();
        const int32_t end = c.origin ? 0 : fpln_last;
        EXPECT_EQ(FlightPlan[end].ident, c.leg_after);
        EXPECT_EQ(ModFlightPlan[c.origin ? 0 : mod_fpln_last].ident, c.leg_after);
        EXPECT_EQ(FlightPlan[end].type, "APT");
        EXPECT_DOUBLE_EQ(FlightPlan[end].lat, c.lat);
        EXPECT_DOUBLE_EQ(FlightPlan[end].lon, c.lon);
        if (c.elevation > 0.0) {
            EXPECT_EQ(FlightPlan[end].alt, c.elevation);
            EXPECT_EQ(ModFlightPlan[c.origin ? 0 : mod_fpln_last].alt, c.elevation);
        }
        EXPECT_EQ(c.origin ? DepAptId : DestAptId, c.leg_after);
        EXPECT_TRUE(TmpDepAptId.empty());
        EXPECT_TRUE(TmpDestAptId.empty());
        EXPECT_EQ(climb_ias, c.kept ? 250 : 240);
        EXPECT_EQ(SidId, c.kept ? "BPK7F" : kUnsetText);
        EXPECT_EQ(StarId, "MOPAR1");
        EXPECT_EQ(hold_count, c.kept ? holds : 0);
        EXPECT_EQ(fms_fpln_active, 3);
    }
    sim_root_folder[0] = '\0';
}

// An approach or a departure chosen on the GNS-XLS ends the route at a runway ("RW26L"): the
// route's airport stays its end, through an activation (any EXEC) too, with its procedures.
TEST_F(RouteTest, ARunwayEndingTheRouteKeepsItsAirportAtActivation) {
    CopyString((std::string(ZV_SOURCE_DIR) + "/tests/fixtures/world").c_str(), sim_root_folder);
    struct Case {
        const char* what;
        bool origin;
        const char* airport;
        const char* runway;
        double lat, lon;  // the runway's place: EGLL's and EGKK's runways lie within 2 NM
    } cases[] = {
        {"origin", true, "EGLL", "27L", 51.4650, -0.4340},
        {"destination", false, "EGKK", "26L", 51.1500, -0.1700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        ActiveRoute(5);
        FlightPlanLeg& end = c.origin ? FlightPlan[0] : FlightPlan[fpln_last];
        end = Leg(std::string("RW") + c.runway, c.lat, c.lon, "APT");
        end.rwy = c.runway;
        (c.origin ? DepAptId : DestAptId) = c.airport;
        SidId = "BPK7F";
        StarId = "MOPAR1";
        // A change on the GNLU, executed.
        KeepWorkingCopyCurrent();
        StepRouteStateForEdit();
        ASSERT_EQ(fms_fpln_active, kRouteModPending);
        ActivateRoute();
        EXPECT_EQ(c.origin ? DepAptId : DestAptId, c.airport);
        EXPECT_EQ((c.origin ? FlightPlan[0] : FlightPlan[fpln_last]).ident,
                  std::string("RW") + c.runway);
        EXPECT_EQ(SidId, "BPK7F");
        EXPECT_EQ(StarId, "MOPAR1");
        EXPECT_TRUE(IsLegOfAirport(end, c.airport));
        // The runway of another airport is not this one's.
        EXPECT_FALSE(IsLegOfAirport(end, "EGSS"));
        // Nor does the runway's own name stand for an airport.
        EXPECT_FALSE(IsLegOfAirport(end, std::string("RW") + c.runway));
    }
    sim_root_folder[0] = '\0';
}

TEST_F(RouteTest, PendingDepartureRunwayBecomesTheActiveOne) {
    route_test::FillModPlan(3);
    DepAptId = "EGLL";  // the origin is known: its selections stay
    TmpDepAptRwyId = "09R";
    fms_fpln_active = 2;
    ActivateRoute();
    EXPECT_EQ(DepAptRwyId, "09R");
    EXPECT_EQ(TmpDepAptRwyId, kUnsetText);
    EXPECT_EQ(gnlu_dep_rwy_sel_flag, 1);

    fms_fpln_active = 4;
    ActivateRoute();  // "------" pending leaves it alone
    EXPECT_EQ(DepAptRwyId, "09R");
}

// The GNS-XLS's departure page, opened over a change the GNLU then erased, chooses a SID of
// another airport: no change holds it, and a later change of something else keeps the runway.
TEST_F(RouteTest, DepartureNamedWhileNoChangeWaitsIsNotTakenByALaterExec) {
    struct Case {
        int32_t state;       // the route state the departure is named in
        const char* runway;  // the active departure runway after the next EXEC
    };
    for (const Case& c : {Case{kRouteActive, "27"}, Case{kRouteModPending, "36"}}) {
        SCOPED_TRACE(c.state);
        ActiveRoute(3);
        DepAptRwyId = "27";
        TmpDepAptRwyId = kUnsetText;
        if (c.state == kRouteModPending) StepRouteStateForEdit();
        ASSERT_EQ(fms_fpln_active, c.state);
        NameModRouteDeparture("DUO1", "TE", "36");
        StepRouteStateForEdit();  // the next change (a speed, say) and its EXEC
        ASSERT_EQ(fms_fpln_active, kRouteModPending);
        ActivateRoute();
        EXPECT_EQ(DepAptRwyId, c.runway);
    }
}

TEST_F(RouteTest, ActivationOnTheGroundStartsTheAnnouncementsAndResetsTheTakeoffRecord) {
    SetOnGround(true);
    ActiveRoute(3);
    EXPECT_EQ(annuncement_mode, 1);
}

// A direct-to from the present position on the active route, flown at 300 kt with the heading
// 40 degrees off the direct course: the leg starts where the aircraft will be after 20 s on the
// heading turned half-way (20 degrees) towards the course.
TEST_F(RouteTest, DirectToWithALargeTurnStartsAtTheLeadPoint) {
    ActiveRoute(6);
    ASSERT_EQ(stpos, 1);
    lat = 51.0;
    lon = -1.1;
    gsp = 300.0;
    mag_var = 2.0;
    // Course to leg 3 as the activation will measure it, magnetic.
    double dist = 0.0;
    double course = 0.0;
    CalcDistCourse(lat, lon, ModFlightPlan[3].lat, ModFlightPlan[3].lon, dist, course);
    const double magnetic = MagneticCourse(course);
    hdg = magnetic - 40.0;  // the course lies 40 degrees to the right

    DirectToMod(1, 3);  // direct to the old leg 3, which becomes the active leg 1
    EXPECT_EQ(fms_fpln_active, 4);
    EXPECT_EQ(direct_from_id, "DIRECT");
    ActivateRoute();

    double lead_lat = 0.0;
    double lead_lon = 0.0;
    CalcPointAtCourseDist(51.0, -1.1, hdg + 20.0 + mag_var, 300.0 / 3600.0 * 20.0, lead_lat,
                          lead_lon);
    EXPECT_EQ(ActWpt[0].FrId, "DIRECT");
    EXPECT_NEAR(ActWpt[0].fr_lat, lead_lat, 1e-9);
    EXPECT_NEAR(ActWpt[0].fr_lon, lead_lon, 1e-9);
    CalcDistCourse(lead_lat, lead_lon, FlightPlan[1].lat, FlightPlan[1].lon, dist, course);
    EXPECT_NEAR(ActWpt[0].crs, MagneticCourse(course), 1e-9);
    EXPECT_EQ(ActWpt[0].ToId, "F03");
    EXPECT_TRUE(direct_from_id.empty());
    EXPECT_EQ(direct_ppos_flag, 0);
}

TEST_F(RouteTest, DirectToWithASmallTurnStartsWhereItWasMade) {
    ActiveRoute(6);
    lat = 51.0;
    lon = -1.1;
    gsp = 300.0;
    double dist = 0.0;
    double course = 0.0;
    CalcDistCourse(lat, lon, ModFlightPlan[3].lat, ModFlightPlan[3].lon, dist, course);
    hdg = MagneticCourse(course) + 10.0;
    DirectToMod(1, 3);
    lat = 51.01;  // the aircraft moved on before EXEC
    ActivateRoute();
    EXPECT_DOUBLE_EQ(ActWpt[0].fr_lat, 51.0);
    EXPECT_DOUBLE_EQ(ActWpt[0].fr_lon, -1.1);
}

TEST_F(RouteTest, DirectToActiveAtLowSpeedStartsAtThePresentPosition) {
    ActiveRoute(6);
    gsp = 60.0;
    hdg = 270.0;
    stpos = 4;
    DirectToActive(1);
    EXPECT_EQ(ActWpt[0].ToId, "F04");
    EXPECT_EQ(ActWpt[0].FrId, "DIRECT");
    EXPECT_DOUBLE_EQ(ActWpt[0].fr_lat, lat);
    EXPECT_DOUBLE_EQ(ActWpt[0].fr_lon, lon);

    // Without force and with a leg active nothing happens.
    ActWpt[0].ToId = "KEEP";
    DirectToActive(0);
    EXPECT_EQ(ActWpt[0].ToId, "KEEP");
}

// A gap chosen as the new TO leg (a DIRECT page row, a NAVIGATION page TO entry) has no place
// to fly to: the direct leg goes to the first leg after it at once, forced or not.
TEST_F(RouteTest, DirectToAGapFliesToTheLegAfterIt) {
    for (const int32_t force : {1, 0}) {
        SCOPED_TRACE(force);
        SetUp();
        route_test::FillModPlan(6);
        MakePlaceholderLeg(ModFlightPlan[3], kDiscoIdent);
        MakePlaceholderLeg(ModFlightPlan[4], kThenIdent);
        fms_fpln_active = 2;
        ActivateRoute();
        gsp = 60.0;
        stpos = 3;
        DirectToActive(force);
        EXPECT_EQ(stpos, 5);
        EXPECT_EQ(ActWpt[0].ToId, "F05");
        EXPECT_EQ(ActWpt[0].FrId, "DIRECT");
        EXPECT_DOUBLE_EQ(ActWpt[0].fr_lat, lat);
    }
}

// A fix due north (true 360) of the aircraft: east variation puts the magnetic course to the
// west of north, west variation to the east of it.
TEST_F(RouteTest, DirectToCourseIsMagnetic) {
    struct Case {
        double variation;
        double course;
    } cases[] = {{3.0, 357.0}, {-3.0, 3.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variation);
        ActiveRoute(6);
        gsp = 60.0;  // no lead point: the leg starts here
        lat = 51.0;
        lon = -1.5;
        FlightPlan[4].lat = 51.5;
        FlightPlan[4].lon = -1.5;
        mag_var = c.variation;
        stpos = 4;
        DirectToActive(1);
        EXPECT_EQ(ActWpt[0].ToId, "F04");
        EXPECT_NEAR(ActWpt[0].crs, c.course, 1e-6);
    }
}

TEST_F(RouteTest, DirectToActiveAtSpeedLeadsFiftySeconds) {
    ActiveRoute(6);
    gsp = 360.0;
    stpos = 4;
    double dist = 0.0;
    double course = 0.0;
    CalcDistCourse(lat, lon, FlightPlan[4].lat, FlightPlan[4].lon, dist, course);
    hdg = MagneticCourse(course) + 30.5;  // the course lies to the left
    DirectToActive(1);
    double lead_lat = 0.0;
    double lead_lon = 0.0;
    CalcPointAtCourseDist(lat, lon, hdg - 15.25, 360.0 / 3600.0 * 50.0, lead_lat, lead_lon);
    EXPECT_NEAR(ActWpt[0].fr_lat, lead_lat, 1e-9);
    EXPECT_NEAR(ActWpt[0].fr_lon, lead_lon, 1e-9);
}

// stpos 211 names the lone direct-to fix, never a leg.
TEST_F(RouteTest, DirectToTheLoneFixIsReadThroughTheAccessor) {
    ActiveRoute(5);
    DirectToFix.ident = "LONE";
    DirectToFix.lat = 52.0;
    DirectToFix.lon = 1.0;
    stpos = kDirectToFixLeg;
    RoutePoint to;
    ASSERT_TRUE(ActiveToPoint(to));
    EXPECT_EQ(to.ident, "LONE");
    EXPECT_EQ(to.leg, -1);
    RoutePoint from;
    EXPECT_FALSE(ActiveFromPoint(from));
    EXPECT_EQ(ActiveLoopStart(), -1);

    ActWpt[0].FrId = "PREV";
    fms_fpln_active = 4;
    cruise_alt = 30000;  // runs the profile step with its leg loops
    mod_bod_pos = 4;
    ActivateRoute();
    EXPECT_EQ(stpos, kDirectToFixLeg);
    EXPECT_EQ(ActWpt[0].ToId, "LONE");
    EXPECT_EQ(ActWpt[0].FrId, "PREV");
    EXPECT_EQ(bod_pos, 4);

    for (int32_t no_leg : {kNoActiveLeg, -1, 0}) {
        stpos = no_leg;
        EXPECT_FALSE(ActiveToPoint(to)) << no_leg;
        EXPECT_EQ(ActiveLoopStart(), -1);
    }
}

TEST_F(RouteTest, AnActiveLegPastTheEndIsBroughtBackOnActivation) {
    ActiveRoute(8);
    stpos = 7;
    route_test::FillModPlan(4);
    fms_fpln_active = 4;
    ActivateRoute();
    EXPECT_EQ(stpos, 4);
    EXPECT_EQ(ActWpt[0].ToId, "LFPG");
}

TEST_F(RouteTest, ClearFixInfoClearsOneOrBoth) {
    FixInfo(1).ident = "AAA";
    FixInfo(1).radial[2] = 90.0;
    FixInfo(1).kind = "V";
    FixInfo(2).ident = "BBB";
    ClearFixInfo(2);
    EXPECT_EQ(FixInfo(1).ident, "AAA");
    EXPECT_TRUE(FixInfo(2).ident.empty());
    ClearFixInfo(0);
    EXPECT_TRUE(FixInfo(1).ident.empty());
    EXPECT_EQ(FixInfo(1).radial[2], 0.0);
    EXPECT_EQ(FixInfo(1).kind, "V");
}

TEST_F(RouteTest, AreRouteEndsSetNeedsAllThree) {
    EXPECT_EQ(AreRouteEndsSet(), 0);
    DepAptRwyId = "";
    DepAptId = "EGLL";
    DestAptId = "LFPG";
    EXPECT_EQ(AreRouteEndsSet(), 1);
    DestAptId = kUnsetText;
    EXPECT_EQ(AreRouteEndsSet(), 0);
}

}  // namespace

namespace {

using route_test::RouteTest;

TEST_F(RouteTest, EveryStepOnTheGroundLoadsTheRoutesFuel) {
    route_fuel = 12000.0;
    route_resv_fuel = 2500.0;
    gsp = 3.0;
    StepRouteState();
    EXPECT_EQ(resv_fuel, 2500.0);
    route_resv_fuel = 1800.0;
    gsp = 40.0;  // taxiing fast: the tanks stay
    StepRouteState();
    EXPECT_EQ(resv_fuel, 2500.0);
    route_fuel = 0.0;
}

TEST_F(RouteTest, CruiseAltitudeChangesAreKeptForEraseAndDroppedOnExec) {
    ActiveRoute(5);
    cruise_alt = 31000;
    toc = 1;
    mod_cruise_alt = 29000;  // the value the new one replaced
    mod_cruise_alt_kept = 1;
    fms_fpln_active = 4;
    CloseRouteModification();
    EXPECT_EQ(cruise_alt, 29000);
    EXPECT_EQ(mod_cruise_alt, 0);

    cruise_alt = 33000;
    mod_cruise_alt = 29000;  // higher than before: the climb is planned again
    fms_fpln_active = 4;
    ActivateRoute();
    EXPECT_EQ(toc, 0);
    EXPECT_EQ(mod_cruise_alt, 0);
    EXPECT_EQ(cruise_alt, 33000);

    // Below 1000 ft no profile step runs: bod_pos keeps what activation copied.
    cruise_alt = 999;
    mod_bod_pos = 3;
    fms_fpln_active = 4;
    ActivateRoute();
    EXPECT_EQ(bod_pos, 3);
}

// ERASE puts back only what was changed: each value from its own undo slot, when that slot holds
// one. An entry of a speed alone keeps no Mach, and the Mach must not become the empty slot's 0.
TEST_F(RouteTest, EraseRestoresEachSpeedAndMachFromItsOwnSlotOnly) {
    struct Pair {
        const char* name;
        int32_t& ias;
        double& mach;
        double& kept_ias;
        double& kept_mach;
    };
    const Pair pairs[] = {
        {"climb", climb_ias, climb_mach, mod_climb_ias, mod_climb_mach},
        {"cruise", cruise_ias, cruise_mach, mod_cruise_ias, mod_cruise_mach},
        {"descent", descent_ias, descent_mach, mod_descent_ias, mod_descent_mach},
    };
    struct Case {
        double kept_ias, kept_mach;  // 0: the slot is empty
        int32_t ias_after;
        double mach_after;
    } cases[] = {
        {240.9, 0.0, 240, 0.74},   // a speed alone was entered
        {0.0, 0.62, 280, 0.62},    // a Mach alone
        {240.0, 0.62, 240, 0.62},  // both
        {0.0, 0.0, 280, 0.74},     // nothing kept
    };
    ActiveRoute(5);
    for (const Pair& p : pairs) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(p.name) + " " + std::to_string(c.kept_ias) + " " +
                         std::to_string(c.kept_mach));
            p.ias = 280;
            p.mach = 0.74;
            p.kept_ias = c.kept_ias;
            p.kept_mach = c.kept_mach;
            fms_fpln_active = 4;
            CloseRouteModification();
            EXPECT_EQ(p.ias, c.ias_after);
            EXPECT_DOUBLE_EQ(p.mach, c.mach_after);
            EXPECT_EQ(p.kept_ias, 0.0);
            EXPECT_EQ(p.kept_mach, 0.0);
        }
    }
}

// ERASE gives back what the pilot's entries replaced, not what VNAV did while the change waited:
// a change of the route alone keeps no speed, Mach or cruise altitude, and of one value only the
// first entry of the change keeps what it replaced.
TEST_F(RouteTest, EraseGivesBackOnlyWhatTheChangesEntriesReplaced) {
    ActiveRoute(5);
    cruise_alt = 31000;
    cruise_ias = 260;
    descent_ias = 220;
    InsertModLegWithDisco(2, Leg("XYZ", 51.5, -0.2));
    ASSERT_EQ(fms_fpln_active, 4);
    // VNAV lowers the descent speed to a fix's 200 kt restriction, the cruise speed with it.
    descent_ias = cruise_ias = 200;
    CloseRouteModification();
    EXPECT_EQ(fms_fpln_active, 3);
    EXPECT_EQ(descent_ias, 200);
    EXPECT_EQ(cruise_ias, 200);
    EXPECT_EQ(cruise_alt, 31000);

    // Two entries of the climb speed and one of the cruise altitude in one change.
    climb_ias = 240;
    InsertModLegWithDisco(2, Leg("XYZ", 51.5, -0.2));
    KeepForErase(mod_climb_ias, climb_ias);
    climb_ias = 280;
    KeepForErase(mod_climb_ias, climb_ias);
    climb_ias = 300;
    KeepCruiseAltitudeForErase();
    cruise_alt = 35000;
    KeepCruiseAltitudeForErase();
    cruise_alt = 37000;
    descent_ias = 190;
    CloseRouteModification();
    EXPECT_EQ(climb_ias, 240);
    EXPECT_EQ(cruise_alt, 31000);
    EXPECT_EQ(descent_ias, 190);

    // Outside a change nothing is kept.
    KeepForErase(mod_climb_ias, climb_ias);
    KeepCruiseAltitudeForErase();
    EXPECT_EQ(mod_climb_ias, 0.0);
    EXPECT_EQ(mod_cruise_alt_kept, 0);
}

TEST_F(RouteTest, ANewDestinationClearsTheArrivalSelections) {
    ActiveRoute(5);
    EXPECT_EQ(DestAptId, "LFPG");
    StarId = "MOPAR1";
    ModFlightPlan[5].ident = "LFPO";
    fms_fpln_active = 4;
    ActivateRoute();
    EXPECT_EQ(DestAptId, "LFPO");
    EXPECT_EQ(StarId, kUnsetText);

    // A destination typed on the GNLU while the change waits takes over.
    StarId = "ODILO";
    TmpDestAptId = "LFPO";
    fms_fpln_active = 4;
    ActivateRoute();
    EXPECT_TRUE(TmpDestAptId.empty());
    EXPECT_EQ(StarId, "ODILO");
}

TEST_F(RouteTest, ReactivationKeepsTheActiveRouteWithItsTimesAndHolds) {
    ActiveRoute(6);
    CreateHoldAtLeg(4, 1);
    ActivateRoute();
    ASSERT_EQ(FlightPlan[4].hold, 1);
    stpos = 3;
    FlightPlan[2].time = "12:34";
    cruise_alt = 35000;
    // A stored plan reviewed since, with its file's cruise altitude: it names no hold.
    route_test::FillModPlan(3);
    route_cruise_alt = 31000;
    const std::vector<std::string> before = route_test::ActiveIdents();

    ReactivateActiveRoute();

    EXPECT_EQ(route_test::ActiveIdents(), before);
    EXPECT_EQ(FlightPlan[2].time, "12:34");
    EXPECT_EQ(stpos, 3);
    ASSERT_EQ(hold_count, 1);
    EXPECT_EQ(HoldList[1].act_leg, 4);
    EXPECT_EQ(FlightPlan[4].hold, 1);
    EXPECT_EQ(fms_fpln_active, 3);
    EXPECT_EQ(cruise_alt, 35000);
}

}  // namespace
