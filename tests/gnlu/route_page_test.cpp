// The ROUTE page: origin, destination, runway and activation, company routes, and the VIA and TO
// rows, as the pilot sees them on the screen.
#include <fstream>

#include "frame/gnsxls_state.h"
#include "gnsxls/gnsxls_route_pages.h"
#include "route_pages_fixture.h"

namespace gnlutest {
namespace {

using GnluRoutePage = GnluRoutePages;
using Idents = std::vector<std::string>;

TEST_F(GnluRoutePage, OriginDestinationRunwayActivateExec) {
    OpenRoute();
    auto shown = Route(1, "EGLL");
    EXPECT_EQ(DepAptId, "EGLL");
    EXPECT_EQ(FlightPlan[0].ident, "EGLL");
    EXPECT_EQ(FlightPlan[0].alt, 83.0);
    EXPECT_EQ(stpos, kNoActiveLeg);
    EXPECT_EQ(At(shown, 0, 43), "EGLL ");
    EXPECT_EQ(At(shown, 0, 118), "  R U N W A Y");
    EXPECT_EQ(At(shown, 290, 73), "F L T  N O.");
    EXPECT_EQ(At(shown, 5, 132), "-----");

    shown = Route(7, "EGKK");
    EXPECT_EQ(DestAptId, "EGKK");
    EXPECT_EQ(fpln_last, 1);
    EXPECT_EQ(FlightPlan[1].ident, "EGKK");
    EXPECT_EQ(FlightPlan[1].alt, 202.0);
    EXPECT_EQ(stpos, 1);
    EXPECT_EQ(ModFlightPlan[1].ident, "EGKK");
    EXPECT_EQ(At(shown, 305, 43), " EGKK");
    EXPECT_EQ(fms_fpln_active, 0);
    shown = Route(8, "ZV146");
    EXPECT_EQ(At(shown, 290, 88), "ZV146");

    // A runway number without its side letter is no runway.
    shown = Route(3, "27");
    EXPECT_EQ(gnlu_scratchpad_msg, "NOT IN DATABASE");
    EXPECT_EQ(gnlu_scratchpad, "27");
    gnlu_scratchpad_msg.clear();
    shown = Route(3, "27R");
    EXPECT_EQ(DepAptRwyId, "27R");
    EXPECT_EQ(fms_dep_rwy_pos, 2);
    EXPECT_EQ(fms_fpln_active, 0);
    shown = Route(0);  // the next draw starts the route
    EXPECT_EQ(fms_fpln_active, 1);
    EXPECT_EQ(At(shown, 260, 253), "ACTIVATE>");

    shown = Route(12);
    EXPECT_EQ(fms_fpln_active, 2);
    EXPECT_EQ(gnlu_page, kGnluRoutePage);
    EXPECT_EQ(At(shown, 250, 253), "PERF INIT>");
    PressGnluExecKey(nullptr, 0);
    EXPECT_EQ(fms_fpln_active, 3);
    global_flash_ctr = 0;
    shown = Route(0);
    EXPECT_EQ(At(shown, 26, 0), "ACT");
    EXPECT_EQ(At(shown, 5, 132), "27R");
}

TEST_F(GnluRoutePage, UnknownAirportsAreNotInTheDatabase) {
    OpenRoute();
    for (int32_t key : {1, 7}) {
        gnlu_scratchpad_msg.clear();
        Route(key, "ZZZZ");
        EXPECT_EQ(gnlu_scratchpad_msg, "NOT IN DATABASE");
        EXPECT_EQ(gnlu_scratchpad, "ZZZZ");
        EXPECT_EQ(fpln_last, -1);
    }
    // No runway before an origin.
    gnlu_scratchpad_msg.clear();
    Route(3, "27R");
    EXPECT_TRUE(gnlu_scratchpad_msg.empty());
    EXPECT_EQ(DepAptRwyId, kUnsetText);
}

// On the ground a new origin starts a new route; in flight it is a pending change of the route
// flown (tests/scenarios/gnlu_origin_in_flight.scn).
TEST_F(GnluRoutePage, OriginOnAnActiveRouteStartsAfresh) {
    SetOnGround(true);
    ActivateEgllEgkk();
    ASSERT_EQ(fms_fpln_active, 3);
    fms_dest_rwy_pos = 1;
    // An arrival chosen on the GNS-XLS and still pending belongs to the old route too.
    dest_ident = "EGKK";
    TmpStarId = "S1";
    TmpArrRwyId = "26L";
    // Its leg flown, its cruise altitude and its holds go with it.
    stpos = 1;
    cruise_alt = 24000;
    hold_count = 1;
    Hold(1).act_leg = 1;
    Route(1, "EGSS");
    const auto shown = Route(0);  // the title was drawn before the key acted
    EXPECT_EQ(fms_fpln_active, 0);
    EXPECT_EQ(stpos, kNoActiveLeg);
    EXPECT_EQ(cruise_alt, 0);
    EXPECT_EQ(hold_count, 0);
    EXPECT_EQ(DepAptId, "EGSS");
    for (const SelectionText* text : {&DepAptRwyId, &DestAptId, &SidId, &StarId, &arr_rwy_ident,
                                      &dest_ident, &TmpStarId, &TmpArrRwyId}) {
        EXPECT_EQ(*text, kUnsetText);
    }
    EXPECT_EQ(fms_dep_rwy_pos, 0);
    EXPECT_EQ(fms_dest_rwy_pos, 0);
    EXPECT_EQ(At(shown, 26, 0), "");
}

TEST_F(GnluRoutePage, DestinationBeforeOriginIsLegOne) {
    OpenRoute();
    Route(7, "EGKK");
    EXPECT_EQ(fpln_last, 1);
    EXPECT_EQ(FlightPlan[1].ident, "EGKK");
    EXPECT_EQ(plan_index_faults, 0);

    // Still no origin, though the GNS-XLS has put a fix in front of that destination: a new
    // destination starts the route again at leg 1.
    gnsxls_fpl_view = kGnsXlsActivePlanView;
    PickGnsXlsRow(PlanId::Active, 1);
    ASSERT_TRUE(
        InsertGnsXlsWaypoint(GnsXlsWaypointSource::Database, "OCK", 51.305, -0.447222, "VOR", ""));
    ASSERT_EQ(fpln_last, 2);
    Route(7, "EGSS");
    EXPECT_EQ(fpln_last, 1);
    EXPECT_EQ(FlightPlan[1].ident, "EGSS");
    EXPECT_EQ(bod_pos, 1);
}

TEST_F(GnluRoutePage, DestinationOnAnActiveRouteDropsTheStarAndShowsMod) {
    SetActiveRoute({"EGLL", "OCK", "S1", "S2", "EGKK"}, 1);
    FlightPlan[2].proc = "STAR";
    FlightPlan[3].proc = "STAR";
    FlightPlan[4].type = "APT";
    DestAptId = "EGKK";
    OpenRoute();
    Route(7, "EGSS");
    const auto shown = Route(0);
    EXPECT_EQ(ModIdents(), (Idents{"EGLL", "OCK", "EGSS"}));
    EXPECT_EQ(fms_fpln_active, 4);
    EXPECT_EQ(TmpDestAptId, "EGSS");
    EXPECT_EQ(At(shown, 26, 0), "MOD");
    const Shown* pending = Find(shown, "EGSS");
    ASSERT_NE(pending, nullptr);
    EXPECT_EQ(pending->colour, kGnluBlack);
    EXPECT_EQ(pending->x, 305.0f);
}

// An emptied modified route takes the destination at leg 1, not at -1 or over the origin.
TEST_F(GnluRoutePage, DestinationOnAnEmptiedModifiedRouteIsLegOne) {
    for (int32_t last : {-1, 0}) {
        SCOPED_TRACE(last);
        fms_fpln_active = 4;
        mod_fpln_last = last;
        MakePlaceholderLeg(ModFlightPlan[0], "EGLL");
        gnlu_page = kGnluRoutePage;
        Route(7, "EGSS");
        EXPECT_EQ(mod_fpln_last, 1);
        EXPECT_EQ(ModFlightPlan[1].ident, "EGSS");
        EXPECT_EQ(ModFlightPlan[0].ident, "EGLL");
    }
}

TEST_F(GnluRoutePage, CompanyRouteByNameOrByAirports) {
    struct Case {
        const char* entry;
        Idents route;
    } cases[] = {
        {"EGLLEGK", {"EGLL", "OCK", "MID", "EGKK"}},
        {"EGKKEGSS", {"EGKK", "BIG", "LAM", "EGSS"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        fms_fpln_active = 0;
        gnlu_page = kGnluRoutePage;
        Route(2, c.entry);
        EXPECT_EQ(ModIdents(), c.route);
        EXPECT_EQ(gnlu_coroute, c.entry);
        EXPECT_EQ(fms_fpln_active, 1);
        EXPECT_TRUE(gnlu_scratchpad.empty());
    }
    // Eight letters that begin no name: the first route from the first four to the last four.
    std::filesystem::rename(RouteFolder() / "EGKKEGSS.RTE", RouteFolder() / "STANSTED.RTE");
    ListStoredFlightPlans();
    Route(2, "EGLLEGK");
    Route(2, "EGKKEGSS");
    EXPECT_EQ(ModIdents(), (Idents{"EGKK", "BIG", "LAM", "EGSS"}));
    EXPECT_TRUE(gnlu_scratchpad_msg.empty());
    // Routes from the origin to other destinations are not it.
    for (const char* entry : {"EGHIEGLL", "EGLLEGSS"}) {
        SCOPED_TRACE(entry);
        gnlu_scratchpad_msg.clear();
        Route(2, entry);
        EXPECT_EQ(gnlu_scratchpad_msg, "NOT IN DATABASE");
        EXPECT_EQ(ModIdents(), (Idents{"EGKK", "BIG", "LAM", "EGSS"}));
    }

    // A listed route whose file has gone since: refused, the route and its state kept.
    gnlu_scratchpad_msg.clear();
    fms_fpln_active = 1;
    std::filesystem::remove(RouteFolder() / "EGLLEGHI.RTE");
    Route(2, "EGLLEGHI");
    EXPECT_EQ(gnlu_scratchpad_msg, "NOT IN DATABASE");
    EXPECT_EQ(ModIdents(), (Idents{"EGKK", "BIG", "LAM", "EGSS"}));
    EXPECT_EQ(gnlu_coroute, "EGKKEGSS");
}

// A route file edited by hand that the list leaves out is no missing route: CO ROUTE naming it
// says why on the unit (the log holds the whole reason), and the route being entered stays.
TEST_F(GnluRoutePage, ACompanyRouteNamingARefusedFileSaysWhy) {
    const std::string legs =
        "EGLL 51.4775 -0.461389 APT\nOCK 51.305 -0.447 VOR\nEGKK 51.148 -0.19 APT\n";
    std::ofstream(RouteFolder() / "HANDEDIT.RTE", std::ios::binary)
        << "; ZVBae146 route, 2 legs\n[FlightPlan]\n"
        << legs << "; end of route\n";
    std::ofstream(RouteFolder() / "NOHEADER.RTE", std::ios::binary) << legs;
    ListStoredFlightPlans();
    Route(2, "EGKKEGSS");
    const Idents before = ModIdents();
    struct Case {
        const char* entry;
        const char* message;
    } cases[] = {
        {"HANDEDIT", "RTE FILE LEG COUNT WRONG"},
        {"HAND", "RTE FILE LEG COUNT WRONG"},
        {"NOHEADER", "RTE FILE REFUSED"},
        {"NOSUCH", "NOT IN DATABASE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        gnlu_scratchpad_msg.clear();
        Route(2, c.entry);
        EXPECT_EQ(gnlu_scratchpad_msg, c.message);
        EXPECT_EQ(ModIdents(), before);
        EXPECT_EQ(gnlu_coroute, "EGKKEGSS");
    }
    // Listed when it read, edited since: the load says why too.
    std::ofstream(RouteFolder() / "LATER.RTE", std::ios::binary) << "[FlightPlan]\n" << legs;
    ListStoredFlightPlans();
    std::ofstream(RouteFolder() / "LATER.RTE", std::ios::binary)
        << "; ZVBae146 route, 9 legs\n[FlightPlan]\n"
        << legs << "; end of route\n";
    gnlu_scratchpad_msg.clear();
    Route(2, "LATER");
    EXPECT_EQ(gnlu_scratchpad_msg, "RTE FILE LEG COUNT WRONG");
    EXPECT_EQ(ModIdents(), before);
}

Idents ActiveIdents() {
    Idents idents;
    for (int32_t i = 0; i <= fpln_last; ++i) idents.emplace_back(FlightPlan[i].ident.c_str());
    return idents;
}

// A company route typed on an active route is its modification: the active route is flown on
// until EXEC, and ERASE gives it back whole, legs, airports and runway.
class GnluCompanyRouteInFlight : public GnluRoutePages {
protected:
    std::vector<Shown> LoadOverTheActiveRoute() {
        ActivateEgllEgkk();
        Route(10, "OCK");  // EGLL OCK EGKK
        PressGnluExecKey(nullptr, 0);
        global_flash_ctr = 0;
        EXPECT_EQ(ActiveIdents(), (Idents{"EGLL", "OCK", "EGKK"}));
        Route(2, "EGLLEGHI");
        const auto shown = Route(0);
        EXPECT_EQ(fms_fpln_active, 4);
        EXPECT_EQ(ActiveIdents(), (Idents{"EGLL", "OCK", "EGKK"}));
        EXPECT_EQ(stpos, 1);
        EXPECT_EQ(DestAptId, "EGKK");
        EXPECT_EQ(ModIdents(), (Idents{"EGLL", "CPT", "SAM", "EGHI"}));
        return shown;
    }
};

TEST_F(GnluCompanyRouteInFlight, EraseGivesTheActiveRouteBackWhole) {
    auto shown = LoadOverTheActiveRoute();
    EXPECT_EQ(At(shown, 26, 0), "MOD");
    EXPECT_EQ(At(shown, 305, 43), "EGHI");
    EXPECT_EQ(At(shown, 0, 253), "<ERASE");
    Route(6);
    shown = OpenLegs();
    EXPECT_EQ(fms_fpln_active, 3);
    EXPECT_EQ(ModIdents(), (Idents{"EGLL", "OCK", "EGKK"}));
    EXPECT_EQ(At(shown, 26, 0), "ACT");
    EXPECT_NE(Find(shown, "OCK  "), nullptr);
    shown = OpenRoute();
    EXPECT_EQ(At(shown, 305, 43), " EGKK");
    EXPECT_EQ(At(shown, 5, 132), "27R");
}

TEST_F(GnluCompanyRouteInFlight, ExecFliesTheCompanyRouteFromItsFirstLeg) {
    LoadOverTheActiveRoute();
    PressGnluExecKey(nullptr, 0);
    global_flash_ctr = 0;
    EXPECT_EQ(fms_fpln_active, 3);
    EXPECT_EQ(ActiveIdents(), (Idents{"EGLL", "CPT", "SAM", "EGHI"}));
    EXPECT_EQ(stpos, 1);
    EXPECT_EQ(DestAptId, "EGHI");
    EXPECT_EQ(cruise_alt, 24000);
}

TEST_F(GnluRoutePage, SubPageCountFollowsTheRows) {
    struct Case {
        int32_t legs;  // legs after the origin, destination included
        int32_t count;
    } cases[] = {{1, 1}, {2, 1}, {3, 2}, {6, 2}, {7, 3}, {11, 3}, {12, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legs);
        SetModRoute(NumberedRoute(c.legs));
        fms_fpln_active = 1;
        BuildRouteViaToList();
        gnlu_route_subpage = 1;
        auto shown = Route(0);
        EXPECT_EQ(gnlu_route_subpage_count, c.count);
        gnlu_prev_page_key = 1;
        Route(0);
        EXPECT_EQ(gnlu_route_subpage, c.count);
        gnlu_next_page_key = 1;
        Route(0);
        EXPECT_EQ(gnlu_route_subpage, 1);
    }
}

// Seven rows, active row 1: sub-page 2 shows rows 3 to 7, sub-page 3 only the new-entry line.
TEST_F(GnluRoutePage, RowsOfTheViaToSubPages) {
    SetActiveRoute(NumberedRoute(8), 1);
    OpenRoute();
    auto shown = Route(0);
    EXPECT_EQ(At(shown, 5, 170), "DIRECT");
    ASSERT_NE(Find(shown, "F01  "), nullptr);
    EXPECT_EQ(Find(shown, "F01  ")->x, 383.0f);
    EXPECT_TRUE(Find(shown, "F01  ")->right_to_left);
    EXPECT_EQ(Find(shown, "DIRECT")->colour, kGnluMagenta);
    gnlu_next_page_key = 1;
    shown = Route(0);
    ASSERT_EQ(gnlu_route_subpage, 2);
    EXPECT_NE(Find(shown, "F03"), nullptr);
    EXPECT_NE(Find(shown, "F07"), nullptr);
    EXPECT_EQ(Find(shown, "F02"), nullptr);
    EXPECT_EQ(At(shown, 0, 43 + 44 * 5), "");
    gnlu_next_page_key = 1;
    shown = Route(0);
    EXPECT_EQ(At(shown, 0, 43), "------");
    EXPECT_EQ(At(shown, 310, 43), "-----");
}

TEST_F(GnluRoutePage, AnAirwayInAViaFieldEndingOnItsFixIsInsertedAtOnce) {
    // BIG, then direct to KONAN: L9 runs KONAN DVR DET BIG.
    SetActiveRoute({"EGLL", "BIG", "KONAN", "EGSS"}, 1);
    ModFlightPlan[1].lat = FlightPlan[1].lat = 51.330833;
    ModFlightPlan[1].lon = FlightPlan[1].lon = 0.0325;
    OpenRoute();
    Route(5, "L9");  // row R + 1 = 2, ending on KONAN
    EXPECT_EQ(ModIdents(), (Idents{"EGLL", "BIG", "DET", "DVR", "KONAN", "EGSS"}));
    EXPECT_EQ(ModFlightPlan[4].airway, "L9");
    EXPECT_EQ(fms_fpln_active, 4);
    EXPECT_TRUE(gnlu_scratchpad.empty());
}

TEST_F(GnluRoutePage, AnAirwayWithoutItsExitWaitsOnATHENRow) {
    SetActiveRoute({"EGLL", "WILLO", "EGHI"}, 1);
    ModFlightPlan[1].lat = FlightPlan[1].lat = 50.985;
    ModFlightPlan[1].lon = FlightPlan[1].lon = -0.191667;
    SetModRoute({"EGLL", "WILLO", "MID", "EGHI"});
    ModFlightPlan[1].lat = 50.985;
    ModFlightPlan[1].lon = -0.191667;
    fms_fpln_active = 4;
    BuildRouteViaToList();
    gnlu_route_subpage = 1;
    auto shown = Route(5, "M189");  // MID is not on M189
    EXPECT_EQ(ModIdents(), (Idents{"EGLL", "WILLO", "THEN", "MID", "EGHI"}));
    EXPECT_EQ(RouteRow(2).via, "M189");
    EXPECT_EQ(RouteRow(2).to, "THEN");
    EXPECT_NE(Find(shown, "THEN"), nullptr);
    EXPECT_EQ(At(shown, 0, 210), "M189");

    // The exit on the THEN row: the airway's fixes replace the placeholder.
    shown = Route(11, "SAM");
    EXPECT_EQ(ModIdents(), (Idents{"EGLL", "WILLO", "HAZEL", "SAM", "MID", "EGHI"}));
    EXPECT_EQ(ModFlightPlan[3].airway, "M189");

    // An exit that is not on the airway: refused, the scratchpad cleared, the route kept.
    SetModRoute({"EGLL", "WILLO", "MID", "EGHI"});
    ModFlightPlan[1].lat = 50.985;
    ModFlightPlan[1].lon = -0.191667;
    BuildRouteViaToList();
    Route(5, "M189");
    const Idents waiting = ModIdents();
    ASSERT_EQ(waiting[2], "THEN");
    for (const char* exit : {"OCK", "WILLO"}) {  // not on M189; the entry fix itself
        gnlu_scratchpad_msg.clear();
        Route(11, exit);
        EXPECT_EQ(gnlu_scratchpad_msg, "INVALID ENTRY");
        EXPECT_TRUE(gnlu_scratchpad.empty());
        EXPECT_EQ(ModIdents(), waiting);
    }
}

// A new exit typed over the TO of an airway row tagged "AWY" (as a route file may hold it): the
// row's fixes give way to the airway from its joining fix to the new exit, also when the joining
// fix is the airway's first.
TEST_F(GnluRoutePage, ANewExitOfAnAirwayJoinedAtItsFirstFix) {
    SetModRoute({"EGLL", "ALESO", "EGHI"});
    ModFlightPlan[1].lat = 51.046944;
    ModFlightPlan[1].lon = 1.254167;
    fms_fpln_active = 1;
    BuildRouteViaToList();
    gnlu_route_subpage = 1;
    Route(5, "M189");
    Route(11, "WILLO");
    ASSERT_EQ(ModIdents(), (Idents{"EGLL", "ALESO", "TIMBA", "WILLO", "EGHI"}));
    ModFlightPlan[2].proc = ModFlightPlan[3].proc = "AWY";
    BuildRouteViaToList();
    Route(11, "SAM");
    EXPECT_TRUE(gnlu_scratchpad_msg.empty()) << gnlu_scratchpad_msg.c_str();
    EXPECT_EQ(ModIdents(), (Idents{"EGLL", "ALESO", "TIMBA", "WILLO", "HAZEL", "SAM", "EGHI"}));
    EXPECT_EQ(ModFlightPlan[5].airway, "M189");
}

// On the first sub-page the active row's airway waits on its THEN row too; its exit typed at
// TO joins the airway at the fix that ends the row before.
TEST_F(GnluRoutePage, TheActiveRowsAirwayTakesItsExitAtTheRowBefore) {
    SetActiveRoute({"EGLL", "OCK", "WILLO", "MID", "EGHI"}, 3);
    for (FlightPlanBuffer* plan : {&FlightPlan, &ModFlightPlan}) {
        (*plan)[2].lat = 50.985;
        (*plan)[2].lon = -0.191667;
    }
    BuildRouteViaToList();
    gnlu_route_subpage = 1;
    Route(4, "M189");  // MID is not on M189
    ASSERT_EQ(ModIdents(), (Idents{"EGLL", "OCK", "WILLO", "THEN", "MID", "EGHI"}));
    Route(10, "SAM");
    EXPECT_EQ(ModIdents(), (Idents{"EGLL", "OCK", "WILLO", "HAZEL", "SAM", "MID", "EGHI"}));
    EXPECT_EQ(ModFlightPlan[4].airway, "M189");
    EXPECT_EQ(plan_index_faults, 0);
}

// Both computers on, a route being entered on the GNLU before any is active: the GNS-XLS shows
// its (empty) active plan, and the GNLU still joins the airway at the route it is editing.
TEST_F(GnluRoutePage, AnAirwayJoinsTheEditedRouteWhateverPlanTheGnsXlsShows) {
    SetModRoute({"EGLL", "WILLO", "EGHI"});
    ModFlightPlan[1].lat = 50.985;
    ModFlightPlan[1].lon = -0.191667;
    fms_fpln_active = 1;
    BuildRouteViaToList();
    gnsxls_fpl_view = 1;
    gnlu_route_subpage = 1;
    Route(5, "M189");
    EXPECT_TRUE(gnlu_scratchpad_msg.empty());
    EXPECT_EQ(ModIdents(), (Idents{"EGLL", "WILLO", "THEN", "EGHI"}));
    Route(11, "HAZEL");
    EXPECT_EQ(ModIdents(), (Idents{"EGLL", "WILLO", "HAZEL", "EGHI"}));
    EXPECT_EQ(ModFlightPlan[2].airway, "M189");
    EXPECT_EQ(fpln_last, -1);  // the active plan is not touched
}

TEST_F(GnluRoutePage, ARefusedAirwayKeepsItsRow) {
    SetModRoute({"EGLL", "WILLO", "MID", "EGHI"});
    ModFlightPlan[1].lat = 50.985;
    ModFlightPlan[1].lon = -0.191667;
    fms_fpln_active = 1;
    BuildRouteViaToList();
    for (const char* airway : {"XX99", "Q41"}) {  // unknown; WILLO not on it
        SCOPED_TRACE(airway);
        gnlu_scratchpad_msg.clear();
        Route(5, airway);
        EXPECT_EQ(gnlu_scratchpad_msg, "INVALID ENTRY");
        EXPECT_EQ(gnlu_scratchpad, airway);
        EXPECT_EQ(ModIdents(), (Idents{"EGLL", "WILLO", "MID", "EGHI"}));
    }
    // On the first row, or with no active row, a VIA entry has no joining fix.
    gnlu_scratchpad_msg.clear();
    Route(4, "M189");
    EXPECT_EQ(gnlu_scratchpad_msg, "INVALID ENTRY");
}

TEST_F(GnluRoutePage, ANewFixOnADirectRowIsFollowedByADiscontinuity) {
    SetActiveRoute({"EGLL", "OCK", "MID", "SAM", "EGHI"}, 1);
    OpenRoute();
    Route(11, "WILLO");  // TO of row 2 (MID)
    auto shown = Route(0);
    EXPECT_EQ(ModIdents(), (Idents{"EGLL", "OCK", "WILLO", "DISCO", "MID", "SAM", "EGHI"}));
    EXPECT_EQ(fms_fpln_active, 4);
    EXPECT_EQ(At(shown, 26, 0), "MOD");
    EXPECT_EQ(At(shown, 0, 253), "<ERASE");
    // The discontinuity shows as a row of its own with entry boxes.
    gnlu_next_page_key = 1;
    shown = Route(0);
    EXPECT_NE(Find(shown, "- - - - - -"), nullptr);

    // A fix of a later row on a TO line joins directly to it.
    gnlu_route_subpage = 1;
    Route(10, "SAM");
    EXPECT_EQ(ModIdents(), (Idents{"EGLL", "SAM", "EGHI"}));

    gnlu_scratchpad_msg.clear();
    Route(10, "NOSUCH");
    EXPECT_EQ(gnlu_scratchpad_msg, "NOT IN DATABASE");
    // Erase puts the active route back.
    Route(6);
    EXPECT_EQ(fms_fpln_active, 3);
}

// The active leg deleted on RTE LEGS leaves a discontinuity in its place: ROUTE's first sub-page
// shows it on row 4 and marks the row after it as the far side of the gap.
TEST_F(GnluRoutePage, TheActiveLegDeletedOnLegsShowsTheGapOnTheFirstSubpage) {
    SetActiveRoute({"EGLL", "OCK", "MID", "SAM", "EGHI"}, 2);
    OpenLegs();
    gnlu_scratchpad_msg = "DELETE";
    Legs(1);
    ASSERT_EQ(ModIdents(), (Idents{"EGLL", "OCK", "DISCO", "SAM", "EGHI"}));
    OpenRoute();
    const auto shown = Route(0);
    EXPECT_EQ(At(shown, 383, 170), "DISCO");
    EXPECT_EQ(At(shown, 0, 199), "- -   R O U T E    D I S C O N T I N U I T Y  -");
    EXPECT_EQ(At(shown, 0, 210), "------");
}

TEST_F(GnluRoutePage, ToKeysCopyAndRefuse) {
    SetActiveRoute({"EGLL", "OCK", "MID", "EGHI"}, 1);
    OpenRoute();
    Route(10);
    EXPECT_EQ(gnlu_scratchpad, "OCK");
    Route(10);  // the same fix again
    EXPECT_EQ(gnlu_scratchpad_msg, "INVALID ENTRY");
    gnlu_scratchpad_msg = "DELETE";
    Route(11);
    EXPECT_EQ(gnlu_scratchpad_msg, "INVALID DELETE");
}

// DELETE on a row's VIA key takes the row's legs out of the route; past the rows it is refused.
TEST_F(GnluRoutePage, DeleteOnAViaKeyTakesTheRowOut) {
    SetActiveRoute({"EGLL", "OCK", "MID", "SAM", "EGHI"}, 1);
    OpenRoute();
    gnlu_scratchpad_msg = "DELETE";
    Route(5);  // row 2, MID
    EXPECT_EQ(ModIdents(), (Idents{"EGLL", "OCK", "SAM", "EGHI"}));
    EXPECT_TRUE(gnlu_scratchpad_msg.empty());
    EXPECT_EQ(fms_fpln_active, 4);
    gnlu_route_subpage = 40;
    gnlu_scratchpad_msg = "DELETE";
    Route(1);
    EXPECT_EQ(gnlu_scratchpad_msg, "INVALID DELETE");
    EXPECT_EQ(ModIdents(), (Idents{"EGLL", "OCK", "SAM", "EGHI"}));
}

TEST_F(GnluRoutePage, KeysActOnRowsOfTheRouteOnly) {
    // An empty modified route: no TO entry, no pick; no row 0.
    fms_fpln_active = 4;
    mod_fpln_last = -1;
    BuildRouteViaToList();
    gnlu_route_subpage = 1;
    for (int32_t key : {4, 5, 10, 11}) {
        SCOPED_TRACE(key);
        gnlu_scratchpad_msg.clear();
        Route(key, "OCK");
        EXPECT_EQ(gnlu_scratchpad_msg, "INVALID ENTRY");
        EXPECT_EQ(mod_fpln_last, -1);
    }
    // A sub-page far past the rows.
    SetActiveRoute({"EGLL", "OCK", "MID", "EGHI"}, 1);
    BuildRouteViaToList();
    gnlu_route_subpage = 40;
    for (int32_t key : {1, 3, 7, 9}) {
        gnlu_scratchpad_msg.clear();
        Route(key, "SAM");
        EXPECT_EQ(gnlu_scratchpad_msg, "INVALID ENTRY");
    }
    EXPECT_EQ(ModIdents(), (Idents{"EGLL", "OCK", "MID", "EGHI"}));
}

// On a route of its two airports no row holds the active leg: the fix typed into row 4's TO
// placeholder goes in before the destination, also when SELECT WAYPOINT picks it.
TEST_F(GnluRoutePage, AFixOnTheFirstRowOfARouteOfTwoAirportsGoesBeforeTheDestination) {
    ActivateEgllEgkk();
    auto shown = Route(10, "OCK");
    EXPECT_TRUE(gnlu_scratchpad_msg.empty());
    EXPECT_TRUE(gnlu_scratchpad.empty());
    EXPECT_EQ(ModIdents(), (Idents{"EGLL", "OCK", "EGKK"}));
    EXPECT_EQ(fms_fpln_active, 4);
    EXPECT_EQ(At(shown, 383, 170), "OCK  ");
    Route(6);
    ASSERT_EQ(ModIdents(), (Idents{"EGLL", "EGKK"}));

    Route(10, "DET");
    ASSERT_EQ(gnlu_page, kGnluSelectWptPage);
    EXPECT_EQ(gnlu_select_wpt_leg, 0);
    gnlu_lsk = 8;
    Draw();
    EXPECT_EQ(gnlu_page, kGnluRoutePage);
    EXPECT_TRUE(gnlu_scratchpad_msg.empty());
    EXPECT_EQ(ModIdents(), (Idents{"EGLL", "DET", "EGKK"}));
}

TEST_F(GnluRoutePage, SelectWaypointPicksForTheRoute) {
    SetActiveRoute({"EGLL", "OCK", "SAM", "EGHI"}, 1);
    OpenRoute();
    Route(11, "DET");  // two DETs and an airport of that ident
    ASSERT_EQ(gnlu_page, kGnluSelectWptPage);
    ASSERT_GE(wpt_candidate_count, 2);
    // Each candidate with its position under it: the two DETs told apart.
    const auto page = Draw();
    EXPECT_EQ(At(page, 40, 43), "DET     VOR  117.30");
    EXPECT_EQ(At(page, 55, 63), "N51\u00B018.2     E000\u00B035.8   ");
    EXPECT_EQ(At(page, 55, 107), "N42\u00B024.9     W083\u00B000.6   ");
    EXPECT_EQ(gnlu_select_wpt_leg, 2);
    const NavDbRecord second = WptCandidates(2);
    gnlu_lsk = 8;  // right key of line 2
    Draw();
    EXPECT_EQ(gnlu_page, kGnluRoutePage);
    ASSERT_EQ(ModFlightPlan[2].ident, "DET");
    EXPECT_EQ(ModFlightPlan[2].lat, second.lat);
    EXPECT_EQ(ModIdents(), (Idents{"EGLL", "OCK", "DET", "DISCO", "SAM", "EGHI"}));
    EXPECT_EQ(fms_fpln_active, 4);
}

}  // namespace
}  // namespace gnlutest
