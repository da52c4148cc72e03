// A route with its terminal procedures, built the way the navigation computers build it: the
// module runs in the simulated host with its driver gauge, the procedure world's navigation data
// is loaded, a route from ZSTH to ZSWW is entered, a SID, a STAR and an ILS approach are picked
// and inserted into the modifiable plan, and EXEC makes it active. The legs are printed to
// procedure_route.txt in the build folder (tests/test_output.h) and checked row by row; then the
// aircraft takes off towards the SID's first fix and the module steers it there. The same
// procedures go into the active plan as the GNS-XLS puts them, and come out again by their tags.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../test_output.h"
#include "aircraft.h"
#include "fms/autoflight_state.h"
#include "fms/autopilot_modes.h"
#include "fms/autothrottle.h"
#include "fms/avionics_update.h"
#include "fms/holds.h"
#include "fms/procedure_insertion.h"
#include "fms/route_files.h"
#include "fms/route_state.h"
#include "fms/vertical_profile.h"
#include "fms/vnav_commands.h"
#include "fms/vnav_tracking.h"
#include "fms/waypoint_sequencing.h"
#include "frame/gauge_declarations.h"
#include "frame/gnsxls_state.h"
#include "frame/module_entry.h"
#include "navdb/flight_plan.h"
#include "navdb/geometry.h"
#include "navdb/gnsxls_procedure_choices.h"
#include "navdb/navdb_loader.h"
#include "navdb/terminal_procedures.h"
#include "navdb/waypoint_lookup.h"
#include "panel.h"
#include "platform/gauge_api.h"
#include "sim_host.h"

namespace {

namespace fs = std::filesystem;

// One leg as the listing prints it, without its position: ident, type, VIA, tag, role, altitude
// constraint (A at or above, B at or below), speed, restriction kind, frequency.
std::string LegText(int32_t i, const FlightPlanLeg& leg) {
    const char* qual[] = {"", "A", "B"};
    char alt[24] = "";
    if (leg.alt != kNoValue) {
        std::snprintf(alt, sizeof alt, "%.0f%s", leg.alt,
                      leg.alt_qual >= 0 && leg.alt_qual <= 2 ? qual[leg.alt_qual] : "?");
    }
    char ias[16] = "";
    if (leg.ias != kNoValue) std::snprintf(ias, sizeof ias, "%.0f", leg.ias);
    char line[160];
    std::snprintf(line, sizeof line, "%3d %-7s %-4s %-11s %-11s %-4s %-6s %-4s r%d %s", i,
                  leg.ident.c_str(), leg.type.c_str(), leg.airway.c_str(), leg.proc.c_str(),
                  leg.fix_role.c_str(), alt, ias, leg.restr, leg.freq.c_str());
    return line;
}

std::vector<std::string> PlanTexts(const FlightPlanBuffer& legs, int32_t last) {
    std::vector<std::string> out;
    for (int32_t i = 0; i <= last; ++i) out.push_back(LegText(i, legs[i]));
    return out;
}

class ProcedureRoute : public ::testing::Test {
protected:
    simhost::SimHost host;
    simhost::Panel panel{host, simhost::ModuleImage{&Linkage, &ImportTable, nullptr}};
    simhost::Aircraft aircraft{host, panel};
    fs::path root;
    fs::path work_folder = fs::current_path();

    void SetUp() override {
        // A copy of the procedure world: the module writes its log into the root folder.
        root = fs::temp_directory_path() /
               ("zv_procedure_route_" + std::to_string(::getpid()) + "_" +
                std::to_string(::testing::UnitTest::GetInstance()->current_test_info()->line()));
        fs::remove_all(root);
        fs::copy(fs::path(ZV_SOURCE_DIR) / "tests/fixtures/procedure_world", root,
                 fs::copy_options::recursive);
        // The simulator's root folder is its current folder.
        fs::current_path(root);
        CopyString(root.string().c_str(), sim_root_folder);
        // A route without cruise altitude: no planned speeds or altitudes join the legs, whatever
        // an earlier flight of this program left.
        ResetFlightPlans();
        ResetHolds();
        ResetRouteState();
        ResetAvionicsUpdate();
        ResetAutoflightState();
        ResetAutothrottle();
        ResetVerticalProfile();
        ResetVnavCommands();
        ResetVnavTracking();
        ResetWaypointSequencing();
        cruise_alt = 0;
        route_cruise_alt = 0;
        panel.Load();
        ASSERT_TRUE(panel.Place("SERVER"));
        panel.Install();
        panel.Initialize();
        panel.Connect();
        // On the runway of ZSTH, before the driver gauge's start-up.
        aircraft.lat = -33.95;
        aircraft.lon = 151.18;
        aircraft.hdg_true = 160.0;
        aircraft.ias = 0.0;
        aircraft.Enable();
        panel.RunSeconds(5.0);
        LoadNavDatabase();
        ResetFlightPlans();
    }
    void TearDown() override {
        panel.Disconnect();
        panel.Kill();
        panel.Unload();
        ResetAirportProcData();
        fs::current_path(work_folder);
        fs::remove_all(root);
    }

    // An airport of the navigation database as a route leg.
    static FlightPlanLeg AirportLeg(const char* ident) {
        wpt_entry = ident;
        ResolveWaypointEntry(0);
        const int32_t n = FindCandidateIndex(ident);
        EXPECT_GT(n, 0) << ident;
        FlightPlanLeg leg;
        MakePlaceholderLeg(leg, ident);
        leg.lat = WptCandidates(n).lat;
        leg.lon = WptCandidates(n).lon;
        leg.type = "APT";
        return leg;
    }

    // The procedures the pilot picks: SID1 from 16R with transition Y; STAR1 from ABC for
    // runway 11; the ILS 11 with transition ECHO.
    static void PickSid() {
        LoadAirportProcedures("ZSTH", 1);
        SelectSidByName("SID1");
        SidId = "SID1";
        gnsxls_dep_rwy = "16R";
        gnsxls_sid_trans = "Y";
        ListSidLegRows();
    }
    static void PickStar() {
        LoadAirportProcedures("ZSWW", 2);
        SelectStarByName("STAR1");
        StarId = "STAR1";
        gnsxls_star_trans = "ABC";
        gnsxls_arr_rwy = "11";
        ListStarLegRows();
    }
    static void PickApproach() {
        gnsxls_appr_type = "ILS";
        gnsxls_arr_rwy = "11";
        gnsxls_appr_trans = "ECHO";
        ListApproachLegRows();
    }

    // The route ZSTH - ZSWW entered as on the GNLU's pages, with the SID, the STAR and the
    // approach picked and inserted into the modifiable plan.
    static void EnterProcedureRoute() {
        // The route page: origin and destination.
        ModFlightPlan[0] = AirportLeg("ZSTH");
        ModFlightPlan[1] = AirportLeg("ZSWW");
        mod_fpln_last = 1;
        StepRouteStateForEdit();
        ASSERT_EQ(fms_fpln_active, 1);

        // The departures page: a SID pick.
        PickSid();
        ASSERT_EQ(sid_leg_row_count, 3);
        InsertSidMod();
        BuildRouteViaToList();
        StepRouteStateForEdit();
        // The arrivals page: a STAR pick, then an approach pick with its discontinuity.
        PickStar();
        ASSERT_EQ(star_leg_row_count, 3);
        InsertStarMod();
        BuildRouteViaToList();
        StepRouteStateForEdit();
        PickApproach();
        ASSERT_EQ(app_leg_row_count, 8);
        InsertApproachMod(1);
        BuildRouteViaToList();
    }
};

TEST_F(ProcedureRoute, GnluRouteWithSidStarAndApproachIsExecutedAndFlown) {
    EnterProcedureRoute();
    EXPECT_EQ(fms_fpln_active, 1);  // a route being entered steps only once
    // The ROUTE page: each procedure is one VIA row.
    std::vector<std::string> rows;
    for (int32_t r = 1; r <= route_row_count; ++r) {
        rows.push_back(std::string(RouteViaToRows[r].via.c_str()) + " " +
                       RouteViaToRows[r].to.c_str());
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"DIRECT FIX1", "SID1.Y FIX4", "DIRECT ABC",
                                              "ABC.STAR1 FIX2", "DIRECT DISCO", "ILS11 GOLF"}));

    // EXEC.
    fms_fpln_active = 2;
    ActivateRoute();
    ASSERT_EQ(fms_fpln_active, 3);

    std::ofstream listing(TestOutputPath("procedure_route.txt"));
    listing << "ZSTH SID1.Y RW16R - STAR1 from ABC - ILS 11 via ECHO, executed\n";
    for (int32_t i = 0; i <= fpln_last; ++i) {
        char position[40];
        std::snprintf(position, sizeof position, "%10.4f %10.4f", FlightPlan[i].lat,
                      FlightPlan[i].lon);
        char line[200];
        std::snprintf(line, sizeof line, "%-66s%s", LegText(i, FlightPlan[i]).c_str(), position);
        listing << line << "\n";
    }

    // What the legs page shows, leg for leg (positions aside).
    const std::vector<std::string> expected = {
        "  0 ZSTH    APT                               1000        r0 ",
        "  1 FIX1                     SID              5000        r1 ",
        "  2 FIX2         SID1.Y      SID              6000        r1 ",
        "  3 FIX4         SID1.Y      SID              7000        r1 ",
        "  4 ABC                      STAR             9000        r1 ",
        "  5 FIX1         ABC.STAR1   STAR             7000        r1 ",
        "  6 FIX2         ABC.STAR1   STAR             5000        r1 ",
        "  7 DISCO                                     3000   180  r3 ",
        "  8 TR110        ILS11       APPR             3000   180  r3 ",
        "  9 ECHO         ILS11       APPR        IAF  3000   190  r3 ",
        " 10 FOXT    VOR  ILS11       APPR             2500   180  r3 112.30",
        " 11 PT110        ILS11       APPR                    180  r0 ",
        " 12 PT020        ILS11       APPR                    180  r0 ",
        " 13 TR110        ILS11       APPR             2000   180  r3 ",
        " 14 GOLF         ILS11       APPR        FAF  1500   170  r3 ",
        " 15 ZSWW    APT                               66          r0 ",
    };
    EXPECT_EQ(PlanTexts(FlightPlan, fpln_last), expected);
    // The discontinuity stands at the approach's first fix; every procedure fix at its row's
    // position.
    EXPECT_DOUBLE_EQ(FlightPlan[7].lat, FlightPlan[8].lat);
    EXPECT_DOUBLE_EQ(FlightPlan[7].lon, FlightPlan[8].lon);
    EXPECT_DOUBLE_EQ(FlightPlan[3].lat, -34.30);
    EXPECT_DOUBLE_EQ(FlightPlan[3].lon, 151.30);
    EXPECT_EQ(FlightPlan[3].flyover, 1);
    EXPECT_DOUBLE_EQ(FlightPlan[9].lat, -34.70);
    EXPECT_DOUBLE_EQ(FlightPlan[9].lon, -58.90);
    EXPECT_DOUBLE_EQ(FlightPlan[15].lat, AirportLeg("ZSWW").lat);

    // Airborne: the module steers towards the SID's first fix.
    EXPECT_EQ(stpos, 1);
    EXPECT_EQ(ActWpt[0].ToId, "FIX1");
    aircraft.alt = 1500.0;
    aircraft.ias = 180.0;
    aircraft.ap_master = aircraft.hdg_hold = true;
    aircraft.hdg_bug = 160.0;
    lnav = 1;
    ap1 = 1;
    panel.RunSeconds(120.0);
    double dist = 0.0, crs = 0.0;
    CalcDistCourse(aircraft.lat, aircraft.lon, FlightPlan[1].lat, FlightPlan[1].lon, dist, crs);
    EXPECT_LT(std::fabs(crs - aircraft.hdg_true), 10.0)
        << "heading " << aircraft.hdg_true << " course to FIX1 " << crs;
    listing << "after 120 s: " << dist << " NM to FIX1 on course " << crs << ", heading "
            << aircraft.hdg_true << "\n";
}

TEST_F(ProcedureRoute, GnsXlsInsertsIntoTheActivePlanAndRemovesByTags) {
    FlightPlan[0] = AirportLeg("ZSTH");
    FlightPlan[1] = AirportLeg("ZSWW");
    fpln_last = 1;
    gnsxls_fpl_view = 1;
    PickSid();
    InsertSidActive();
    PickStar();
    InsertStarActive();
    PickApproach();
    InsertApproachActive();
    const std::vector<std::string> expected = {
        "  0 ZSTH    APT                               1000        r0 ",
        "  1 FIX1                     SID              5000        r1 ",
        "  2 FIX2         SID1.Y      SID              6000        r1 ",
        "  3 FIX4         SID1.Y      SID              7000        r1 ",
        "  4 ABC                      STAR             9000        r1 ",
        "  5 FIX1         ABC.STAR1   STAR             7000        r1 ",
        "  6 FIX2         ABC.STAR1   STAR             5000        r1 ",
        "  7 TR110        ILS11       APPR             3000        r1 ",
        "  8 ECHO         ILS11       APPR        IAF  3000        r1 ",
        "  9 FOXT         ILS11       APPR             2500        r1 ",
        " 10 PT110        ILS11       APPR                         r0 ",
        " 11 PT020        ILS11       APPR                         r0 ",
        " 12 TR110        ILS11       APPR             2000        r1 ",
        " 13 GOLF         ILS11       APPR        FAF  1500        r1 ",
        " 14 RW11         ILS11       APPR        MAP  100         r1 ",
        " 15 ZSWW    APT                               66          r0 ",
    };
    EXPECT_EQ(PlanTexts(FlightPlan, fpln_last), expected);

    EXPECT_TRUE(RemoveStarTag());
    EXPECT_TRUE(RemoveSidTag());
    EXPECT_EQ(fpln_last, 9);
    EXPECT_EQ(FlightPlan[1].ident, "TR110");
    EXPECT_TRUE(RemoveApprTag());
    EXPECT_EQ(fpln_last, 1);
    EXPECT_EQ(FlightPlan[1].ident, "ZSWW");
}

}  // namespace

namespace {

// A route with its procedures saved and loaded again is the route that was saved, each procedure
// leg with its restrictions and its tag; the SID chosen again replaces its loaded legs, so EXEC
// flies it once.
TEST_F(ProcedureRoute, ASavedRouteKeepsItsProceduresAndChoosingOneAgainReplacesIt) {
    EnterProcedureRoute();
    fms_fpln_active = 2;
    ActivateRoute();
    ASSERT_EQ(fms_fpln_active, 3);
    // A fix's kind is written for every leg ("WPT" where the procedure left none), and the
    // origin is read back as the airport without its elevation: neither is a procedure's.
    const auto procedure_texts = [](const FlightPlanBuffer& legs, int32_t last) {
        std::vector<std::string> texts = PlanTexts(legs, last);
        for (int32_t i = 1; i <= last; ++i) {
            if (legs[i].type == "WPT") texts[i].replace(12, 4, "    ");
        }
        if (!texts.empty()) texts[0] = "origin " + std::string(legs[0].ident.view());
        return texts;
    };
    const std::vector<std::string> flown = procedure_texts(FlightPlan, fpln_last);
    std::vector<int32_t> flyovers;
    for (int32_t i = 0; i <= fpln_last; ++i) flyovers.push_back(FlightPlan[i].flyover);
    ASSERT_EQ(flyovers[3], 1);
    fs::create_directories(root / "Zarvelle" / "flightplans");
    ASSERT_EQ(SaveRouteFile("PROC.RTE"), RouteSaveResult::kSaved);

    ResetFlightPlans();
    ResetRouteState();
    ASSERT_TRUE(LoadRouteFile("PROC.RTE"));
    std::vector<std::string> expected = flown;
    // The discontinuity is a gap of the route, not a leg of a procedure: the file keeps the gap.
    expected[7] = "  7 DISCO                                                 r0 ";
    EXPECT_EQ(procedure_texts(ModFlightPlan, mod_fpln_last), expected);
    for (int32_t i = 0; i <= mod_fpln_last && i < static_cast<int32_t>(flyovers.size()); ++i) {
        EXPECT_EQ(ModFlightPlan[i].flyover, flyovers[i]) << i;
    }

    // The SID chosen again takes the place of its loaded legs.
    PickSid();
    InsertSidMod();
    EXPECT_EQ(procedure_texts(ModFlightPlan, mod_fpln_last), expected);
}

}  // namespace
