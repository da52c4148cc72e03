// DEPARTURE, ARRIVAL and APPROACH as the pilot keys them: the airport typed and confirmed, the
// lists paged and picked, the waypoints listed, SELECT into the plan the FPL page shows and
// what the pages refuse. The world is the procedure world with one more airport, ZCNT, whose
// procedures fill the lists past a sub-page.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "cockpit/module_state.h"
#include "fms/procedure_insertion.h"
#include "fms/route_state.h"
#include "fms/vertical_profile.h"
#include "gnsxls/gnsxls_keys.h"
#include "gnsxls/gnsxls_route_pages.h"
#include "gnsxls_test_support.h"
#include "navdb/airport_procedures.h"
#include "navdb/navdb_loader.h"
#include "navdb/terminal_procedures.h"
#include "navdb/waypoint_lookup.h"

namespace gnsxlstest {
namespace {

namespace fs = std::filesystem;

// Two digits: 7 gives "07".
std::string Two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }
// An ERASE beside a procedure's rows goes back to the FPL page, whose right 5 is a prompt of its
// own: no line stays armed.
void ExpectNoLineArmed() {
    for (int32_t line = 0; line < kGnsXlsLineCount; ++line) {
        EXPECT_EQ(GnsXlsLineState(line), 0) << "line " << line;
    }
}
std::string Deg(double value) {
    char text[24];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

// ZCNT: 13 runways; 13 SIDs from 27L, D01 with 9 rows through its one transition E1; 13 STARs
// for 27L, A01 with 17 rows through X1, the one transition no other STAR passes; 40 approach
// types, TY01 with 80 rows for 27L through IA001.
void AppendCountAirport(const fs::path& navdata) {
    std::string runways = " 27L_10000_10.0100_20.0200_270 09R_10000_10.0200_20.0100_90";
    for (int r = 1; r <= 11; ++r) runways += " " + Two(r) + "_8000_10.03_20.0_100";
    std::ofstream(navdata / "apts.txt", std::ios::app)
        << "ZCNT COUNT_FIELD 500 10.000 20.000" << runways << "\n";

    std::string sids = "[ZCNT]\n";
    for (int s = 1; s <= 13; ++s) {
        const std::string name = "D" + Two(s);
        sids += "T " + name + " DHDR 27L\n";
        const int common = s == 1 ? 8 : 1;
        for (int l = 1; l <= common; ++l) {
            sids += name + " G" + Two(s) + Two(l) + " 5000 --- " + Deg(10.1 + l * 0.01) + " " +
                    Deg(20.1 + s * 0.01) + "\n";
        }
        sids += name + ".E" + std::to_string(s) + " Q" + Two(s) + " 6000 --- 10.5 20.5\n";
    }
    std::ofstream(navdata / "sids.txt", std::ios::app) << sids;

    std::string stars = "[ZCNT]\n";
    for (int s = 1; s <= 13; ++s) {
        const std::string name = "A" + Two(s);
        stars += "T " + name + " AHDR 27L\n";
        const std::string trans = s == 1 ? "X1" : "T" + Two(s);
        stars += trans + "." + name + " " + trans + " 9000 --- 11.0 21.0\n";
        const int common = s == 1 ? 16 : 1;
        for (int l = 1; l <= common; ++l) {
            stars += name + " S" + Two(l) + " 5000 --- " + Deg(10.9 - l * 0.01) + " 20.5\n";
        }
    }
    std::ofstream(navdata / "stars.txt", std::ios::app) << stars;

    std::string apps = "[ZCNT]\nILS27L TY01 IA001 IAF 3000 10.5 20.5\n";
    for (int l = 2; l <= 80; ++l) {
        char fix[8];
        std::snprintf(fix, sizeof fix, "F%03d", l);
        apps +=
            std::string("ILS27L TY01 ") + fix + " --- 2000 " + Deg(10.5 - l * 0.001) + " 20.4\n";
    }
    for (int t = 2; t <= 40; ++t) {
        apps += "X" + Two(t) + " TY" + Two(t) + " IX" + Two(t) + " IAF 3000 10.6 20.6\n";
    }
    std::ofstream(navdata / "apps.txt", std::ios::app) << apps;
}

// That text at that design point, where another string may show the same text elsewhere.
void ExpectShownAt(const std::vector<Shown>& shown, const std::string& text, double x, double y,
                   gfx::Argb colour) {
    const Shown* s = At(shown, x, y);
    ASSERT_NE(s, nullptr) << text;
    EXPECT_EQ(s->text, text);
    EXPECT_EQ(s->colour, colour) << text;
}

class ProcedurePages : public GnsXlsTest {
protected:
    void SetUp() override {
        GnsXlsTest::SetUp();
        ResetModuleState();
        Reset();
        ImportTable.panel_services_entry.pointer = host.services();
        root_ = fs::temp_directory_path() /
                ("zv146_procpages_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::copy(fs::path(ZV_SOURCE_DIR) / "tests/fixtures/procedure_world", root_,
                 fs::copy_options::recursive);
        AppendCountAirport(root_ / "Zarvelle" / "Navdata");
        CopyString(root_.string().c_str(), sim_root_folder);
        LoadNavDatabase();
        gnsxls_power_state = 1;
        gnsxls_keys_enabled = 1;
        gnsxls_fpl_view = 1;
    }
    // A clean module again inside a test, on the same world.
    void FreshUnit() {
        ResetModuleState();
        Reset();
        ImportTable.panel_services_entry.pointer = host.services();
        CopyString(root_.string().c_str(), sim_root_folder);
        gnsxls_power_state = 1;
        gnsxls_keys_enabled = 1;
    }
    void TearDown() override {
        sim_root_folder[0] = '\0';
        ResetAirportProcData();
        std::error_code ignored;
        fs::remove_all(root_, ignored);
        GnsXlsTest::TearDown();
    }

    std::vector<Shown> Press(int32_t (*key)(PixPoint*, uint32_t)) {
        key(nullptr, kMouseLeftSingle);
        return Draw();
    }
    std::vector<Shown> Enter() { return Press(PressGnsXlsEnterKey); }
    std::vector<Shown> Next() { return Press(PressGnsXlsNextKey); }
    std::vector<Shown> Lsk(int32_t latch) {
        SetGnsXlsLineKey(latch);
        return Draw();
    }
    void Type(const std::string& text) {
        for (char c : text) TypeGnsXlsCharacter(c);
    }
    // The list keys pressed until the list's entry `name` waits for ENTER; then ENTER.
    void Pick(const std::string& name) {
        std::string waiting = gnsxls_scratchpad.c_str();
        for (int32_t key : {3, 4, 5, 9, 10, 11}) {
            for (int32_t press = 0; press < 3 && waiting != name; ++press) {
                Lsk(key);
                waiting = gnsxls_scratchpad.c_str();
                while (!waiting.empty() && waiting.back() == ' ') waiting.pop_back();
            }
        }
        ASSERT_EQ(waiting, name);
        Enter();
    }

    // The airport typed on the page and confirmed on DATABASE WPT, which brings the page back.
    void OpenWithAirport(int32_t page, const char* ident) {
        gnsxls_page = page;
        gnsxls_scratchpad = kUnsetText;
        Draw();
        if (page != kGnsXlsApproachPage || GnsXlsLineState(5) != 1) Lsk(7);
        ASSERT_EQ(GnsXlsLineState(5), 1);
        Type(ident);
        Enter();
        ASSERT_EQ(gnsxls_page, kGnsXlsDatabaseWptPage) << ident;
        Enter();
        ASSERT_EQ(gnsxls_page, page);
        Draw();
    }

    // A fresh unit with ZSTH-ZCNT in the given FPL view, APPROACH opened at ZCNT, its first runway
    // and approach taken: the next ENTER selects the approach.
    void ChooseZcntRunwayAndApproach(int32_t view) {
        FreshUnit();
        Route("ZSTH", "ZCNT");
        gnsxls_fpl_view = view;
        OpenWithAirport(kGnsXlsApproachPage, "ZCNT");
        Lsk(8);
        Enter();
        Enter();
    }

    // The route ZSTH - ZSWW, or ZCNT - ZCNT, in the active plan and in the modifiable plan.
    static void Route(const char* origin, const char* destination) {
        for (PlanId plan : {PlanId::Active, PlanId::Mod}) {
            const char* idents[] = {origin, destination};
            for (int32_t i = 0; i < 2; ++i) {
                wpt_entry = idents[i];
                ResolveWaypointEntry(0);
                FlightPlanLeg& leg = PlanLegs(plan)[i];
                MakePlaceholderLeg(leg, idents[i]);
                leg.lat = WptCandidates(1).lat;
                leg.lon = WptCandidates(1).lon;
                leg.type = "APT";
            }
            PlanLast(plan) = 1;
        }
    }

    fs::path root_;
};

// --- DEPARTURE ------------------------------------------------------------------------------

TEST_F(ProcedurePages, DepartureListsPageByTwelveAndKeysHighlightTheirOwnPair) {
    OpenWithAirport(kGnsXlsDeparturePage, "ZCNT");
    auto shown = Draw();
    ExpectAt(shown, "1/2", 360, 0, kGnsXlsWhite);
    ExpectAt(shown, "ZCNT", 230, 0, kGnsXlsYellow);
    ExpectAt(shown, "SID", 53, 80, kGnsXlsYellow);
    ExpectAt(shown, "D01   ?", 40, 160, kGnsXlsBlack);
    ExpectAt(shown, "D12", 292, 360, kGnsXlsGreen);
    EXPECT_EQ(gnsxls_scratchpad, "D01");
    shown = Next();
    ExpectAt(shown, "2/2", 360, 0, kGnsXlsWhite);
    ExpectAt(shown, "D13   ?", 40, 160, kGnsXlsBlack);
    EXPECT_EQ(Find(shown, "D01"), nullptr);
    Press(PressGnsXlsPrevKey);

    // The GNLU puts its route's origin into the shared slot between two frames: the page loads
    // its own airport back and still lists its SIDs.
    LoadAirportProcedures("ZSTH", 1);
    shown = Draw();
    EXPECT_EQ(AirportProcData[1].ident, "ZCNT");
    ExpectAt(shown, "D12", 292, 360, kGnsXlsGreen);

    // Right 3, left 3, right 3: right 3 goes on from its own first press.
    Lsk(9);
    EXPECT_EQ(gnsxls_scratchpad, "D07");
    Lsk(3);
    EXPECT_EQ(gnsxls_scratchpad, "D01");
    shown = Lsk(9);
    ExpectAt(shown, "D08   ?", 292, 200, kGnsXlsBlack);
    EXPECT_EQ(gnsxls_scratchpad, "D08");
    // A third press highlights nothing; ENTER takes the entry highlighted last.
    Lsk(9);
    EXPECT_EQ(gnsxls_proc_line_code, 0);
    Enter();
    EXPECT_EQ(gnsxls_sid, "D08");
    EXPECT_EQ(sel_sid, 8);
}

// Thirteen runways list on two sub-pages on either page, the airport on the other page (none
// here) having no part in it. The airport heads the page in its end's colour, the right keys of
// the airport and runway lines marked.
TEST_F(ProcedurePages, RunwayListsPageByTwelve) {
    for (const auto& [page, colour, mark] : {std::tuple{kGnsXlsDeparturePage, kGnsXlsYellow, ">"},
                                             std::tuple{kGnsXlsArrivalPage, kGnsXlsMagenta, "<"}}) {
        SCOPED_TRACE(page);
        FreshUnit();
        OpenWithAirport(page, "ZCNT");
        while (GnsXlsLineState(5) != 2) Lsk(7);  // right 1 to the runway list
        auto shown = Draw();
        ExpectAt(shown, "ZCNT", 230, 0, colour);
        for (double y : {30.0, 98.0}) {
            const Shown* marker = At(shown, 460, y);
            ASSERT_NE(marker, nullptr) << y;
            EXPECT_EQ(marker->text, mark) << y;
        }
        ExpectAt(shown, "1/2", 360, 0, kGnsXlsWhite);
        ExpectAt(shown, "RW10 ", 292, 360, kGnsXlsGreen);
        shown = Next();
        ExpectAt(shown, "2/2", 360, 0, kGnsXlsWhite);
        ExpectAt(shown, "RW11 ?", 30, 160, kGnsXlsBlack);
        // The GNLU loads its route's airport into the shared slot: the list stays this airport's.
        LoadAirportProcedures("ZSTH", page == kGnsXlsDeparturePage ? 1 : 2);
        shown = Draw();
        ExpectAt(shown, "2/2", 360, 0, kGnsXlsWhite);
        ExpectAt(shown, "RW11 ?", 30, 160, kGnsXlsBlack);
    }
}

// With the runway chosen before the SID, the SID's transitions are offered at once.
TEST_F(ProcedurePages, ASidChosenAfterItsRunwayOffersItsTransitions) {
    OpenWithAirport(kGnsXlsDeparturePage, "ZCNT");
    gnsxls_dep_rwy = "27L";
    Enter();  // D01
    EXPECT_EQ(gnsxls_sid, "D01");
    auto shown = Draw();
    ExpectAt(shown, "TRANSITION", 53, 120, kGnsXlsYellow);
    ExpectAt(shown, "E1   ?", 40, 160, kGnsXlsBlack);
    // The GNLU loads its route's origin into the shared slot: the transitions stay this SID's.
    LoadAirportProcedures("ZSTH", 1);
    shown = Draw();
    ExpectAt(shown, "E1   ?", 40, 160, kGnsXlsBlack);
    Enter();
    EXPECT_EQ(gnsxls_sid_trans, "E1");
}

// A transition chosen first, from the list's second sub-page, names its SID; the runway list that
// follows starts on its first sub-page.
TEST_F(ProcedurePages, ATransitionChosenFirstNamesItsSidAndListsItsRunways) {
    OpenWithAirport(kGnsXlsDeparturePage, "ZCNT");
    Lsk(8);  // the transitions, E1, E10 .. E13, E2 .. E8 on the first sub-page
    // The highlight moves on with the sub-page: E9, the list's thirteenth entry.
    ExpectAt(Next(), "E9   ?", 40, 160, kGnsXlsBlack);
    Enter();
    EXPECT_EQ(gnsxls_sid_trans, "E9");
    EXPECT_EQ(gnsxls_sid, "D09");
    const auto shown = Draw();
    ExpectAt(shown, "1/1", 360, 0, kGnsXlsWhite);
    ExpectAt(shown, "RW27L?", 30, 160, kGnsXlsBlack);
}

// A SID changed once its transition is chosen: one press of right 2 lists every SID of the
// runway, the old transition gone with its SID; the new SID offers its own transitions.
TEST_F(ProcedurePages, ChangingAChosenSidTakesOnePressOfItsLine) {
    OpenWithAirport(kGnsXlsDeparturePage, "ZDEP");
    Pick("DUO1");
    Pick("09");
    Pick("TE");
    ASSERT_EQ(gnsxls_sid_wpts_shown, 1);
    auto shown = Lsk(8);
    ExpectAt(shown, "SID", 53, 80, kGnsXlsYellow);
    EXPECT_EQ(TextAt(shown, 292, 120), "------");
    ExpectShownAt(shown, "QUAD1", 40, 200, kGnsXlsGreen);
    Pick("QUAD1");
    // QUAD1's own transitions are offered, none of DUO1's.
    EXPECT_EQ(gnsxls_sid, "QUAD1");
    shown = Draw();
    ExpectAt(shown, "TRANSITION", 53, 120, kGnsXlsYellow);
    EXPECT_EQ(Find(shown, "TE   "), nullptr);
    Pick("EAST");
    ASSERT_EQ(gnsxls_sid_wpts_shown, 1);
    shown = Draw();
    ExpectShownAt(shown, "QFIX1", 30, 200, kGnsXlsGreen);
    ExpectShownAt(shown, "QEAS1", 30, 240, kGnsXlsGreen);
    // A transition chosen before any SID still picks the SIDs the list offers.
    FreshUnit();
    OpenWithAirport(kGnsXlsDeparturePage, "ZDEP");
    Lsk(8);  // the transitions of every SID
    Pick("EAST");
    EXPECT_EQ(gnsxls_sid, "QUAD1");
    EXPECT_EQ(gnsxls_sid_trans, "EAST");
}

TEST_F(ProcedurePages, DepartureChoicesLeadToNineWaypointsOnTwoSubPages) {
    OpenWithAirport(kGnsXlsDeparturePage, "ZCNT");
    Enter();  // D01; its runway list opens
    auto shown = Draw();
    ExpectAt(shown, "RW27L?", 30, 160, kGnsXlsBlack);
    ExpectAt(shown, ">", 460, 30, kGnsXlsWhite);
    Enter();  // 27L; D01's transitions: E1 and the end of its common part
    shown = Draw();
    ExpectAt(shown, "TRANSITION", 53, 120, kGnsXlsYellow);
    ExpectAt(shown, "E1   ?", 40, 160, kGnsXlsBlack);
    ExpectAt(shown, "G0108", 40, 200, kGnsXlsGreen);
    ASSERT_NE(At(shown, 0, 178), nullptr);
    EXPECT_EQ(At(shown, 0, 178)->text, ">");
    EXPECT_EQ(At(shown, 0, 265), nullptr);
    Enter();
    EXPECT_EQ(gnsxls_sid_trans, "E1");
    ASSERT_EQ(gnsxls_sid_wpts_shown, 1);
    shown = Draw();
    ExpectAt(shown, "1/2", 360, 0, kGnsXlsWhite);
    ExpectAt(shown, "WAYPOINTS OF SID:", 53, 160, kGnsXlsWhite);
    ExpectAt(shown, "G0101", 30, 200, kGnsXlsGreen);
    ExpectAt(shown, "G0108", 292, 320, kGnsXlsGreen);
    ExpectAt(shown, "SELECT?", 30, 360, kGnsXlsBlack);
    ExpectAt(shown, "ERASE", 320, 360, kGnsXlsWhite);
    ExpectAt(shown, "RW27L", 292, 40, kGnsXlsGreen);
    shown = Next();
    ExpectAt(shown, "2/2", 360, 0, kGnsXlsWhite);
    ExpectAt(shown, "Q01", 30, 200, kGnsXlsGreen);
    EXPECT_EQ(Find(shown, "G0101"), nullptr);
    // Left 5 disarms SELECT, right 5 arms ERASE; left 5 arms SELECT again beside it.
    Lsk(5);
    EXPECT_EQ(GnsXlsLineState(4), 0);
    shown = Lsk(11);
    ExpectAt(shown, "ERASE?", 320, 360, kGnsXlsBlack);
    ExpectAt(shown, "SELECT", 30, 360, kGnsXlsWhite);
    Enter();
    EXPECT_EQ(gnsxls_page, kGnsXlsFplPage);
    ExpectNoLineArmed();
}

TEST_F(ProcedurePages, DepartureSelectPutsTheRunwayInLegZeroAndRecordsTheChoices) {
    const struct {
        int32_t view;
        int32_t cruise;
        bool profile;
    } cases[] = {{1, 1001, true}, {1, 1000, false}, {2, 1001, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "view " << c.view << " cruise " << c.cruise);
        FreshUnit();
        Route("ZCNT", "ZSWW");
        gnsxls_fpl_view = c.view;
        cruise_alt = c.cruise;
        toc_dist_plan = -7;
        OpenWithAirport(kGnsXlsDeparturePage, "ZCNT");
        Enter();
        Enter();
        Enter();
        ASSERT_EQ(GnsXlsLineState(4), 1);
        const FlightPlanLeg active_before = FlightPlan[0];
        gnsxls_fpl_subpage = 2;
        Enter();
        EXPECT_EQ(gnsxls_page, kGnsXlsFplPage);
        const bool active = c.view == 1;
        if (active) EXPECT_EQ(gnsxls_fpl_subpage, 1);
        const FlightPlanLeg& leg0 = (active ? FlightPlan : ModFlightPlan)[0];
        EXPECT_EQ(leg0.ident, "RW27L");
        EXPECT_EQ(leg0.rwy, "27L");
        EXPECT_DOUBLE_EQ(leg0.lat, 10.01);
        EXPECT_DOUBLE_EQ(leg0.lon, 20.02);
        EXPECT_EQ((active ? FlightPlan : ModFlightPlan)[1].ident, "G0101");
        EXPECT_EQ(active ? SidId : TmpSidId, "D01");
        EXPECT_EQ(active ? DepAptRwyId : TmpDepAptRwyId, "27L");
        EXPECT_EQ(active ? DepAptId : origin_ident, "ZCNT");
        EXPECT_EQ((active ? FlightPlan : ModFlightPlan)[2].airway, "D01.E1");
        if (!active) {
            // No route is active: the GNLU's pages name the route the GNS-XLS builds, and
            // the active plan is left alone.
            EXPECT_EQ(SidId, "D01");
            EXPECT_EQ(DepAptRwyId, "27L");
            EXPECT_EQ(DepAptId, "ZCNT");
            EXPECT_EQ(FlightPlan[0].ident, active_before.ident);
            EXPECT_EQ(fpln_last, 1);
        }
        EXPECT_EQ(toc_dist_plan != -7, c.profile);
        // The next visit starts on a sub-page again, of every SID of the runway.
        gnsxls_page = kGnsXlsDeparturePage;
        const auto shown = Lsk(8);
        ExpectAt(shown, "1/2", 360, 0, kGnsXlsWhite);
        ExpectAt(shown, "D01   ?", 40, 160, kGnsXlsBlack);
        if (active) {
            // The SID is the active route's now: the ERASE of a later change gives it back.
            fms_fpln_active = kRouteModPending;
            CloseRouteModification();
            EXPECT_EQ(SidId, "D01");
            EXPECT_EQ(DepAptRwyId, "27L");
        }
    }
}

// Opened again with its SID, transition and runway chosen, DEPARTURE lists that SID's waypoints
// afresh, whatever rows were listed last (none, after a restored panel state).
TEST_F(ProcedurePages, DepartureOpensOnTheChosenSidsWaypoints) {
    Route("ZCNT", "ZSWW");
    gnsxls_fpl_view = kGnsXlsActivePlanView;
    OpenWithAirport(kGnsXlsDeparturePage, "ZCNT");
    Enter();
    Enter();
    Enter();
    Enter();  // SELECT
    ASSERT_EQ(gnsxls_page, kGnsXlsFplPage);
    sid_leg_row_count = 0;
    OpenGnsXlsProcedurePage(kGnsXlsDeparturePage);
    EXPECT_EQ(gnsxls_sid_wpts_shown, 1);
    const auto shown = Draw();
    ExpectAt(shown, "WAYPOINTS OF SID:", 53, 160, kGnsXlsWhite);
    ExpectAt(shown, "G0101", 30, 200, kGnsXlsGreen);
    ExpectAt(shown, "SELECT?", 30, 360, kGnsXlsBlack);
}

// While the GNLU holds a change, a SELECT put into neither route would outlive its EXEC or change
// what the other pilot left pending: nothing goes in.
TEST_F(ProcedurePages, DepartureSelectWhileTheGnluHoldsAChangeInsertsNothing) {
    for (const int32_t view : {1, 2}) {
        SCOPED_TRACE(view);
        FreshUnit();
        Route("ZCNT", "ZSWW");
        gnsxls_fpl_view = view;
        OpenWithAirport(kGnsXlsDeparturePage, "ZCNT");
        Enter();
        Enter();
        Enter();
        const FlightPlanLeg active_before = FlightPlan[0];
        const FlightPlanLeg mod_before = ModFlightPlan[0];
        fms_fpln_active = kRouteModPending;
        Enter();
        EXPECT_EQ(FlightPlan[0].ident, active_before.ident);
        EXPECT_EQ(ModFlightPlan[0].ident, mod_before.ident);
        EXPECT_EQ(SidId, kUnsetText);
        EXPECT_EQ(TmpSidId, kUnsetText);
    }
}

// --- ARRIVAL --------------------------------------------------------------------------------

TEST_F(ProcedurePages, ArrivalStarListAndSeventeenRowsPageAsTheyShould) {
    OpenWithAirport(kGnsXlsArrivalPage, "ZCNT");
    gnsxls_arr_rwy = "27L";
    Lsk(8);  // from the transition list to the STAR list for 27L
    auto shown = Draw();
    ExpectAt(shown, "1/2", 360, 0, kGnsXlsWhite);
    ExpectAt(shown, "STAR", 53, 120, kGnsXlsYellow);
    shown = Next();
    // The pending position stays from the list before: it is on every sub-page.
    ExpectAt(shown, "A13   ?", 30, 160, kGnsXlsBlack);
    EXPECT_EQ(Find(shown, "A12"), nullptr);
    ASSERT_NE(At(shown, 0, 178), nullptr);
    EXPECT_EQ(At(shown, 0, 178)->text, ">");
    EXPECT_EQ(At(shown, 0, 265), nullptr);
    Press(PressGnsXlsPrevKey);
    Lsk(3);
    ExpectAt(Draw(), "A01   ?", 30, 160, kGnsXlsBlack);
    Enter();  // A01; its transitions X1 and the start of its common part, S01
    ExpectAt(Draw(), "S01  ?", 30, 160, kGnsXlsBlack);
    Lsk(3);
    Enter();
    EXPECT_EQ(gnsxls_star_trans, "X1");
    ASSERT_EQ(gnsxls_star_wpts_shown, 1);
    shown = Draw();
    ExpectAt(shown, "1/3", 360, 0, kGnsXlsWhite);
    ExpectShownAt(shown, "X1", 30, 200, kGnsXlsGreen);
    Next();
    shown = Next();
    ExpectAt(shown, "3/3", 360, 0, kGnsXlsWhite);
    ExpectAt(shown, "S16", 30, 200, kGnsXlsGreen);
    EXPECT_EQ(At(shown, 30, 240), nullptr);
    // Left 5 disarms SELECT, right 5 arms ERASE, as on DEPARTURE.
    Lsk(5);
    EXPECT_EQ(GnsXlsLineState(4), 0);
    shown = Lsk(11);
    ExpectAt(shown, "ERASE?", 320, 360, kGnsXlsBlack);
    ExpectAt(shown, "SELECT", 30, 360, kGnsXlsWhite);
    Enter();
    EXPECT_EQ(gnsxls_page, kGnsXlsFplPage);
    ExpectNoLineArmed();
}

// A runway taken first on ARRIVAL, with no transition chosen, hands "------" on to the transition
// line in the same press: "no transition" taken, the STAR list opens on its first STAR.
TEST_F(ProcedurePages, AnArrivalRunwayTakenFirstHandsTheTransitionLineOn) {
    OpenWithAirport(kGnsXlsArrivalPage, "ZCNT");
    gnsxls_star_trans = "------";  // no transition chosen yet
    for (int32_t presses = 0; GnsXlsLineState(5) != 2 && presses < 4; ++presses) Lsk(7);
    ASSERT_EQ(GnsXlsLineState(5), 2);  // right 1 on the runway list
    Enter();
    EXPECT_FALSE(gnsxls_arr_rwy.empty());
    EXPECT_EQ(GnsXlsLineState(kGnsXlsRightLine2), kGnsXlsSecondArmed);
    EXPECT_EQ(gnsxls_scratchpad, "A01");
}

// An arrival airport confirmed on DATABASE WPT comes back to ARRIVAL with its transitions listed.
TEST_F(ProcedurePages, AnArrivalAirportTypedListsItsTransitions) {
    OpenWithAirport(kGnsXlsArrivalPage, "ZCNT");
    const auto shown = Draw();
    ExpectAt(shown, "TRANSITION", 53, 80, kGnsXlsYellow);
    ExpectAt(shown, "S01  ?", 30, 160, kGnsXlsBlack);
    ExpectAt(shown, "T12  ", 292, 360, kGnsXlsGreen);
}

// On ARRIVAL a list key lets the others go: right 3, left 3, right 3 starts right 3 afresh
// (DEPARTURE goes on from its own first press).
TEST_F(ProcedurePages, ArrivalListKeysLetEachOtherGo) {
    OpenWithAirport(kGnsXlsArrivalPage, "ZCNT");
    gnsxls_arr_rwy = "27L";
    Lsk(8);  // the STAR list for 27L
    Lsk(9);
    EXPECT_EQ(gnsxls_scratchpad, "A07");
    Lsk(3);
    EXPECT_EQ(gnsxls_scratchpad, "A01");
    Lsk(9);
    EXPECT_EQ(gnsxls_scratchpad, "A07");
    EXPECT_EQ(GnsXlsLineState(kGnsXlsLeftLine3), kGnsXlsNotArmed);
}

// The airport line taken while a STAR row waits for ENTER: the row lets go, and ENTER then
// answers the airport line, not the STAR.
TEST_F(ProcedurePages, TheAirportLineTakesTheArmedListRowBack) {
    OpenWithAirport(kGnsXlsArrivalPage, "ZCNT");
    gnsxls_arr_rwy = "27L";
    Lsk(8);
    Lsk(3);
    ExpectAt(Draw(), "A01   ?", 30, 160, kGnsXlsBlack);
    const auto shown = Lsk(7);
    EXPECT_EQ(GnsXlsLineState(kGnsXlsLeftLine3), kGnsXlsNotArmed);
    EXPECT_EQ(Find(shown, "A01   ?"), nullptr);
    Enter();
    EXPECT_NE(gnsxls_star, "A01");
}

TEST_F(ProcedurePages, ATransitionOfOneStarWithTheRunwayChosenListsItsWaypoints) {
    OpenWithAirport(kGnsXlsArrivalPage, "ZCNT");
    gnsxls_arr_rwy = "27L";
    Lsk(8);
    Lsk(8);  // the transitions again, for 27L
    auto shown = Draw();
    ExpectAt(shown, "TRANSITION", 53, 80, kGnsXlsYellow);
    ExpectAt(shown, "1/2", 360, 0, kGnsXlsWhite);
    shown = Next();
    ExpectAt(shown, "X1   ", 30, 200, kGnsXlsGreen);
    Lsk(3);
    Lsk(3);
    Enter();
    EXPECT_EQ(gnsxls_star, "A01");
    EXPECT_EQ(sel_star, 1);
    EXPECT_EQ(gnsxls_star_wpts_shown, 1);
    EXPECT_EQ(star_leg_row_count, 17);
    ExpectAt(Draw(), "SELECT?", 30, 360, kGnsXlsBlack);
}

// A STAR whose legs all belong to one transition: choosing it from the list takes that transition
// too, and the page asks for the runway next.
TEST_F(ProcedurePages, AStarOfOneTransitionTakesItWhenChosen) {
    const fs::path navdata = root_ / "Zarvelle" / "Navdata";
    std::ofstream(navdata / "apts.txt", std::ios::app)
        << "ZONE ONE_FIELD 300 12.000 22.000 09_9000_12.0_21.99_90\n";
    std::ofstream(navdata / "stars.txt", std::ios::app)
        << "[ZONE]\nT L01 LHDR 09\nW1.L01 WA 6000 --- 12.2 22.2\nW1.L01 WB 5000 --- 12.1 22.1\n"
           "T L02 LHDR 09\nW2.L02 WC 6000 --- 12.3 22.3\nL02 WD 5000 --- 12.1 22.05\n";
    LoadNavDatabase();
    OpenWithAirport(kGnsXlsArrivalPage, "ZONE");
    Lsk(8);  // the STAR list
    Lsk(3);
    ExpectAt(Draw(), "L01   ?", 30, 160, kGnsXlsBlack);
    Enter();
    EXPECT_EQ(gnsxls_star, "L01");
    EXPECT_EQ(gnsxls_star_trans, "W1");
    EXPECT_EQ(GnsXlsLineState(kGnsXlsRightLine1), kGnsXlsSecondArmed);
    EXPECT_EQ(TextAt(Draw(), 292, 80), "W1");
    // The other STAR has a transition and a common part: the transition waits for a choice.
    FreshUnit();
    OpenWithAirport(kGnsXlsArrivalPage, "ZONE");
    Lsk(8);
    Lsk(3);
    Lsk(3);
    Enter();
    EXPECT_EQ(gnsxls_star, "L02");
    EXPECT_EQ(gnsxls_star_trans, "------");
}

// Into the active plan a STAR becomes the route's, and FLIGHT PLAN opens on its first rows; into
// a stored plan it changes only that plan.
TEST_F(ProcedurePages, ArrivalSelectChangesThePlanInView) {
    for (const GnsXlsFplView view : {kGnsXlsActivePlanView, kGnsXlsStoredPlansView}) {
        SCOPED_TRACE(view);
        FreshUnit();
        Route("ZSTH", "ZCNT");
        gnsxls_fpl_view = view;
        gnsxls_fpl_subpage = 3;  // left there by a look at the route's end
        OpenWithAirport(kGnsXlsArrivalPage, "ZCNT");
        gnsxls_arr_rwy = "27L";
        gnsxls_star_trans = "X1";
        const SelectionText star_before = StarId;
        Lsk(8);
        Enter();  // A01
        ASSERT_EQ(gnsxls_star_wpts_shown, 1);
        Enter();
        EXPECT_EQ(gnsxls_page, kGnsXlsFplPage);
        if (view == kGnsXlsActivePlanView) {
            EXPECT_EQ(StarId, "A01");
            EXPECT_EQ(DestAptId, "ZCNT");
            EXPECT_EQ(FlightPlan[1].ident, "X1");
            EXPECT_EQ(FlightPlan[2].airway, "X1.A01");
            EXPECT_EQ(FlightPlan[fpln_last].ident, "ZCNT");
            EXPECT_EQ(gnsxls_fpl_subpage, 1);
            continue;
        }
        EXPECT_EQ(TmpStarId, "A01");
        EXPECT_EQ(dest_ident, "ZCNT");
        EXPECT_EQ(StarId, star_before);
        EXPECT_EQ(fpln_last, 1);
        EXPECT_EQ(ModFlightPlan[1].ident, "X1");
        EXPECT_EQ(ModFlightPlan[2].airway, "X1.A01");
        EXPECT_EQ(ModFlightPlan[mod_fpln_last].ident, "ZCNT");
    }
}

// Every order ARRIVAL offers leads to the chosen STAR's waypoints: a transition first (T05 of
// BIG1, whose first fix is B05) lists that transition's STARs as DEPARTURE lists a transition's
// SIDs, and ENTER takes them on.
TEST_F(ProcedurePages, EveryOrderOfArrivalChoicesListsTheStarsWaypoints) {
    struct Step {
        int32_t key;       // a line key to press first, or 0
        const char* pick;  // then the list entry taken, or nullptr
    };
    const struct {
        const char* name;
        std::vector<Step> steps;
    } orders[] = {
        // The page opens on the transitions: T05, BIG1 its only STAR, then runway 02.
        {"transition, runway", {{0, "T05"}, {0, "02"}}},
        {"star, transition, runway", {{8, "BIG1"}, {0, "T05"}, {0, "02"}}},
        {"runway, transition", {{7, nullptr}, {7, "02"}, {8, "T05"}}},
        {"runway, star, transition",
         {{7, nullptr}, {7, "02"}, {8, nullptr}, {8, "BIG1"}, {0, "T05"}}},
    };
    for (const auto& order : orders) {
        SCOPED_TRACE(order.name);
        FreshUnit();
        OpenWithAirport(kGnsXlsArrivalPage, "ZARR");
        for (const Step& step : order.steps) {
            if (step.key != 0) Lsk(step.key);
            if (step.pick) Pick(step.pick);
        }
        EXPECT_EQ(gnsxls_star, "BIG1");
        EXPECT_EQ(gnsxls_star_trans, "T05");
        EXPECT_EQ(gnsxls_arr_rwy, "02");
        ASSERT_EQ(gnsxls_star_wpts_shown, 1);
        const auto shown = Draw();
        ExpectShownAt(shown, "B05", 30, 200, kGnsXlsGreen);
        ExpectShownAt(shown, "BCOM", 30, 240, kGnsXlsGreen);
        ExpectAt(shown, "SELECT?", 30, 360, kGnsXlsBlack);
    }
}

// --- APPROACH -------------------------------------------------------------------------------

TEST_F(ProcedurePages, ApproachTypesAndRowsPageAndRowsShowTheirRoles) {
    OpenWithAirport(kGnsXlsApproachPage, "ZCNT");
    auto shown = Draw();
    ExpectAt(shown, "ZCNT", 230, 0, kGnsXlsMagenta);
    // The runway list pages over all 13 runways of the airport.
    ExpectAt(shown, "1/2", 360, 0, kGnsXlsWhite);
    Lsk(8);  // the type list
    shown = Draw();
    ExpectAt(shown, "1/4", 360, 0, kGnsXlsWhite);
    ExpectAt(shown, "TY01  ?", 30, 160, kGnsXlsBlack);
    Next();
    Next();
    shown = Next();
    ExpectAt(shown, "4/4", 360, 0, kGnsXlsWhite);
    ExpectAt(shown, "TY40", 30, 280, kGnsXlsGreen);
    Press(PressGnsXlsNextKey);
    Enter();  // TY01: its one transition is taken, the runway list follows
    EXPECT_EQ(gnsxls_appr_trans, "IA001");
    ASSERT_EQ(GnsXlsLineState(5), 2);
    shown = Draw();
    ExpectAt(shown, "RW27L?", 30, 160, kGnsXlsBlack);
    Enter();
    ASSERT_EQ(gnsxls_appr_wpts_shown, 1);
    shown = Draw();
    ExpectAt(shown, "1/10", 360, 0, kGnsXlsWhite);
    ExpectAt(shown, "WPTS OF APPROACH:", 53, 160, kGnsXlsWhite);
    ExpectAt(shown, "IAF", 30, 200, kGnsXlsWhite);
    ExpectShownAt(shown, "IA001", 110, 200, kGnsXlsGreen);
    ExpectAt(shown, "F008", 372, 320, kGnsXlsGreen);
    ExpectAt(shown, "SELECT?", 30, 360, kGnsXlsBlack);
    Press(PressGnsXlsPrevKey);
    shown = Draw();
    ExpectAt(shown, "10/10", 360, 0, kGnsXlsWhite);
    ExpectAt(shown, "F080", 372, 320, kGnsXlsGreen);
}

// An approach without transitions goes straight to its runways, the first one waiting for ENTER.
TEST_F(ProcedurePages, AnApproachWithoutTransitionsOffersItsFirstRunway) {
    std::ofstream(root_ / "Zarvelle" / "Navdata" / "apps.txt", std::ios::app)
        << "[ZNOA]\n09 VOR FF09 FAF 2000 21.00 20.90\n09 VOR RW09 MAP 100 21.00 20.99\n";
    OpenWithAirport(kGnsXlsApproachPage, "ZNOA");
    Lsk(8);  // the type list
    Enter();
    ASSERT_EQ(AirportProcData[2].app_trans_count, 0);
    const auto shown = Draw();
    ExpectAt(shown, "VOR", 292, 80, kGnsXlsGreen);
    ExpectAt(shown, "RW09 ?", 30, 160, kGnsXlsBlack);
    Enter();
    EXPECT_EQ(gnsxls_arr_rwy, "09");
}

// A runway chosen before the type: an airport with one approach type for it takes that type,
// one with several leaves the choice to the pilot.
TEST_F(ProcedurePages, ARunwayChosenFirstTakesItsOnlyApproachType) {
    std::ofstream(root_ / "Zarvelle" / "Navdata" / "apps.txt", std::ios::app)
        << "[ZNOA]\n09 VOR FF09 FAF 2000 21.00 20.90\n09 VOR RW09 MAP 100 21.00 20.99\n";
    for (const auto& [airport, runway, type, colour] :
         {std::tuple{"ZNOA", "RW09", "VOR", kGnsXlsGreen},
          std::tuple{"ZCNT", "RW27L", "------", kGnsXlsYellow}}) {
        SCOPED_TRACE(airport);
        FreshUnit();
        OpenWithAirport(kGnsXlsApproachPage, airport);
        while (GnsXlsLineState(5) != 2) Lsk(7);  // right 1 to the runway list
        const auto shown = Enter();
        ExpectAt(shown, runway, 292, 40, kGnsXlsGreen);
        ExpectAt(shown, type, 292, 80, colour);  // yellow: the type line waits
    }
}

// APPROACH opened from the FPL page on a route's destination, no runway chosen yet: its runway
// list is up at once, the runways of every approach, or, opened again once the route has an
// approach type, only that type's.
TEST_F(ProcedurePages, ApproachOpensOnTheDestinationsRunways) {
    Route("ZSTH", "ZCNT");
    DestAptId = "ZCNT";
    for (const char* type : {kUnsetText, "TY01"}) {
        SCOPED_TRACE(type);
        ApprTypeId = type;
        gnsxls_page = kGnsXlsFplPage;
        GnsXlsLineState(4) = 2;  // the FPL page's APPROACH prompt, which opened the page
        OpenGnsXlsProcedurePage(kGnsXlsApproachPage);
        const auto shown = Draw();
        EXPECT_EQ(GnsXlsLineState(4), 0);  // not APPROACH's own left 5
        ExpectAt(shown, "RW27L?", 30, 160, kGnsXlsBlack);
        EXPECT_EQ(Find(shown, "RW02 ") != nullptr, std::string(type) == kUnsetText);
    }
}

TEST_F(ProcedurePages, ApproachSelectEndsTheRouteAtTheRunway) {
    for (int32_t view : {1, 2}) {
        SCOPED_TRACE(view);
        ChooseZcntRunwayAndApproach(view);
        ASSERT_EQ(GnsXlsLineState(4), 1);
        Enter();
        EXPECT_EQ(gnsxls_page, kGnsXlsFplPage);
        const bool active = view == 1;
        const FlightPlanLeg& end = active ? FlightPlan[fpln_last] : ModFlightPlan[mod_fpln_last];
        EXPECT_EQ(end.ident, "RW27L");
        EXPECT_DOUBLE_EQ(end.lat, 10.01);
        EXPECT_EQ(active ? ApprTypeId : TmpApprTypeId, "TY01");
        EXPECT_EQ(active ? arr_rwy_ident : TmpArrRwyId, "27L");
        if (!active) {
            EXPECT_EQ(fpln_last, 1);
            EXPECT_EQ(FlightPlan[1].ident, "ZCNT");
            EXPECT_EQ(ApprTypeId, kUnsetText);
        }
    }
}

// APPROACH opened again after a SELECT shows the runway the route's approach ends at, in the
// active plan as in a stored one, with the approach's rows.
TEST_F(ProcedurePages, ApproachOpenedAgainShowsItsRunway) {
    for (int32_t view : {1, 2}) {
        SCOPED_TRACE(view);
        ChooseZcntRunwayAndApproach(view);
        Enter();
        ASSERT_EQ(gnsxls_page, kGnsXlsFplPage);
        GnsXlsLineState(kGnsXlsLeftLine5) = kGnsXlsSecondArmed;  // the FPL page's APPROACH prompt
        Enter();
        ASSERT_EQ(gnsxls_page, kGnsXlsApproachPage);
        const auto shown = Draw();
        ExpectAt(shown, "RW27L", 292, 40, kGnsXlsGreen);
        ExpectAt(shown, "TY01", 292, 80, kGnsXlsGreen);
        EXPECT_EQ(gnsxls_appr_wpts_shown, 1);
    }
}

// ERASE beside an approach's rows takes the approach the route holds out of it.
TEST_F(ProcedurePages, ApproachEraseTakesTheRoutesApproachOut) {
    FreshUnit();
    Route("ZSTH", "ZCNT");
    gnsxls_fpl_view = 1;
    FlightPlan[2] = FlightPlan[1];
    MakePlaceholderLeg(FlightPlan[1], "FAPP");
    FlightPlan[1].lat = FlightPlan[2].lat;
    FlightPlan[1].lon = FlightPlan[2].lon - 0.1;
    FlightPlan[1].proc = "APPR";
    fpln_last = 2;
    OpenWithAirport(kGnsXlsApproachPage, "ZCNT");
    Lsk(8);
    Enter();
    Enter();
    ASSERT_EQ(gnsxls_appr_wpts_shown, 1);
    Lsk(11);  // right 5: ERASE
    Enter();
    EXPECT_EQ(gnsxls_page, kGnsXlsFplPage);
    ASSERT_EQ(fpln_last, 1);
    EXPECT_EQ(FlightPlan[1].ident, "ZCNT");
    ExpectNoLineArmed();
}

TEST_F(ProcedurePages, AnApproachWithoutRowsOffersNoSelect) {
    Route("ZSTH", "ZCNT");
    OpenWithAirport(kGnsXlsApproachPage, "ZCNT");
    gnsxls_appr_type = "TY02";
    gnsxls_appr_trans = "IX02";
    Draw();  // the runway list is open: X02 serves no runway of its own, 27L gives no rows
    Enter();
    EXPECT_EQ(gnsxls_appr_wpts_shown, 1);
    EXPECT_EQ(app_leg_row_count, 0);
    EXPECT_EQ(GnsXlsLineState(4), 0);
    Lsk(5);
    ASSERT_EQ(GnsXlsLineState(4), 1);  // armed by hand, it still inserts nothing
    Enter();
    EXPECT_EQ(gnsxls_page, kGnsXlsApproachPage);
    EXPECT_EQ(fpln_last, 1);
    EXPECT_EQ(FlightPlan[1].ident, "ZCNT");
}

// --- What the pages refuse --------------------------------------------------------------------

TEST_F(ProcedurePages, AMistypedAirportLeavesTheSlotAndTheRouteAirportAlone) {
    const struct {
        int32_t page;
        int32_t slot;
        SelectionText* airport;
        const char* after;  // the page's airport after the failed entry
    } cases[] = {{kGnsXlsDeparturePage, 1, &gnsxls_dep_apt, "ZCNT"},
                 {kGnsXlsArrivalPage, 2, &gnsxls_arr_apt, "ZCNT"},
                 {kGnsXlsApproachPage, 2, &gnsxls_arr_apt, kUnsetText}};
    OpenWithAirport(kGnsXlsArrivalPage, "ZCNT");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        if (c.page == kGnsXlsDeparturePage) OpenWithAirport(c.page, "ZCNT");
        gnsxls_page = c.page;
        Draw();
        ASSERT_EQ(AirportProcData[c.slot].runway_count, 13);
        GnsXlsLineState(5) = 0;
        GnsXlsLineState(6) = 0;
        // APPROACH arms its entry only while it has no airport.
        if (c.page == kGnsXlsApproachPage) gnsxls_arr_apt = kUnsetText;
        Lsk(7);
        ASSERT_EQ(GnsXlsLineState(5), 1);
        Type("ZQQQ");
        // A destination the GNLU holds for its pending change is not the page's to change.
        TmpDestAptId = "EGHI";
        const auto shown = Enter();
        EXPECT_EQ(TmpDestAptId, "EGHI");
        EXPECT_TRUE(TmpDepAptId.empty());
        EXPECT_EQ(gnsxls_page, c.page);
        EXPECT_EQ(gnsxls_apt_not_found, 1);
        EXPECT_EQ(*c.airport, c.after);
        EXPECT_EQ(AirportProcData[c.slot].runway_count, 13);
        EXPECT_EQ(AirportProcData[c.slot].ident, "ZCNT");
        // The message shows only while the page has no airport.
        EXPECT_EQ(Find(shown, "AIRPORT NOT FOUND") != nullptr, *c.airport == kUnsetText);
    }
}

// The routes cleared (a total power loss, the unit switched off) take the pages' airports with
// them: a page shown, or DATABASE WPT confirming its airport, asks for an airport again, and its
// ENTER makes no route of the airport it worked on.
TEST_F(ProcedurePages, ClearedRoutesLeaveThePagesNoAirportToInsert) {
    const struct {
        int32_t page;
        int32_t slot;
        bool confirming;  // left on DATABASE WPT, the airport typed not yet confirmed
    } cases[] = {{kGnsXlsDeparturePage, 1, false},
                 {kGnsXlsArrivalPage, 2, false},
                 {kGnsXlsApproachPage, 2, false},
                 {kGnsXlsDeparturePage, 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page * 10 + (c.confirming ? 1 : 0));
        FreshUnit();
        if (c.confirming) {
            gnsxls_page = c.page;
            Draw();
            Lsk(7);
            Type("ZCNT");
            Enter();
            ASSERT_EQ(gnsxls_page, kGnsXlsDatabaseWptPage);
        } else {
            OpenWithAirport(c.page, "ZCNT");
        }
        ASSERT_EQ(AirportProcData[c.slot].ident, "ZCNT");
        ASSERT_TRUE(AnythingOfARouteKept());

        ClearAllRoutes();
        EXPECT_EQ(gnsxls_page, c.page);
        EXPECT_EQ(gnsxls_dep_apt, kUnsetText);
        EXPECT_EQ(gnsxls_arr_apt, kUnsetText);
        EXPECT_EQ(gnsxls_scratchpad, kUnsetText);
        EXPECT_EQ(GnsXlsLineState(5), 1);  // the airport entry
        EXPECT_TRUE(AirportProcData[c.slot].ident.empty());
        EXPECT_FALSE(AnythingOfARouteKept());

        const auto shown = Enter();
        Enter();
        EXPECT_EQ(fpln_last, -1);
        EXPECT_EQ(mod_fpln_last, -1);
        EXPECT_EQ(DepAptId, kUnsetText);
        EXPECT_EQ(DestAptId, kUnsetText);
        EXPECT_EQ(Find(shown, "ZCNT"), nullptr);
    }
}

TEST_F(ProcedurePages, EnterOnAListTakesOnlyAnEntryOfThatList) {
    OpenWithAirport(kGnsXlsDeparturePage, "ZCNT");
    const struct {
        const char* scratchpad;
        bool taken;
    } cases[] = {{"SID1", false}, {"D13", true}, {"D1", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scratchpad);
        gnsxls_sid = kUnsetText;
        sel_sid = 5;
        Lsk(8);  // right 2 from the transition list: the SID list, entry 1 pending
        if (GnsXlsLineState(6) != 1) Lsk(8);
        ASSERT_EQ(GnsXlsLineState(6), 1);
        Lsk(3);
        Lsk(3);
        Lsk(3);  // nothing pending: the scratchpad keeps what it has
        gnsxls_scratchpad = c.scratchpad;
        Enter();
        EXPECT_EQ(gnsxls_sid, c.taken ? c.scratchpad : kUnsetText);
        EXPECT_EQ(sel_sid, c.taken ? 13 : 5);
    }
    // An airport without SIDs: its empty list takes nothing.
    OpenWithAirport(kGnsXlsDeparturePage, "ZSWW");
    Lsk(8);
    gnsxls_scratchpad = "D01";
    Enter();
    EXPECT_EQ(gnsxls_sid, kUnsetText);
}

// --- The pages build the route the insertion builds ---------------------------------------

std::vector<std::string> Legs(const FlightPlanBuffer& legs, int32_t last) {
    std::vector<std::string> out;
    for (int32_t i = 0; i <= last; ++i) {
        char line[160];
        std::snprintf(line, sizeof line, "%s %s %s %s %.4f %.4f", legs[i].ident.c_str(),
                      legs[i].airway.c_str(), legs[i].proc.c_str(), legs[i].fix_role.c_str(),
                      legs[i].lat, legs[i].lon);
        out.push_back(line);
    }
    return out;
}

TEST_F(ProcedurePages, SidAndApproachKeyedOnThePagesGiveTheInsertedRoute) {
    // The insertion by itself: SID1 from 16R through Y, the ILS 11 through ECHO.
    Route("ZSTH", "ZSWW");
    LoadAirportProcedures("ZSTH", 1);
    SelectSidByName("SID1");
    SidId = "SID1";
    gnsxls_dep_rwy = "16R";
    gnsxls_sid_trans = "Y";
    ListSidLegRows();
    InsertSidActive();
    LoadAirportProcedures("ZSWW", 2);
    gnsxls_appr_type = "ILS";
    gnsxls_arr_rwy = "11";
    gnsxls_appr_trans = "ECHO";
    ListApproachLegRows();
    InsertApproachActive();
    std::vector<std::string> expected = Legs(FlightPlan, fpln_last);

    // The same keyed on the pages.
    FreshUnit();
    gnsxls_fpl_view = 1;
    Route("ZSTH", "ZSWW");
    OpenWithAirport(kGnsXlsDeparturePage, "ZSTH");
    gnsxls_scratchpad = "SID1";
    Enter();  // SID1; its runway list: 16R, 34L
    gnsxls_proc_line_code = 1;
    Enter();  // 16R; transitions X and Y
    Lsk(4);   // Y
    Enter();
    ASSERT_EQ(GnsXlsLineState(4), 1);
    Enter();
    OpenWithAirport(kGnsXlsApproachPage, "ZSWW");
    Lsk(8);   // types: ILS first
    Enter();  // ILS; its one transition ECHO is taken, and the runway list opens
    EXPECT_EQ(gnsxls_appr_trans, "ECHO");
    Enter();  // 11
    ASSERT_EQ(GnsXlsLineState(4), 1);
    Enter();

    // The pages put the chosen runways at the ends.
    expected.front() = "RW16R    -33.9500 151.1800";
    expected.back() = "RW11    -34.8300 -58.5500";
    EXPECT_EQ(Legs(FlightPlan, fpln_last), expected);
    EXPECT_EQ(SidId, "SID1");
    EXPECT_EQ(SidTransId, "Y");
    EXPECT_EQ(ApprTransId, "ECHO");
}

}  // namespace
}  // namespace gnsxlstest

namespace gnsxlstest {
namespace {

TEST_F(ProcedurePages, RandomKeysKeepTheListsAndPlansInside) {
    using Key = int32_t (*)(PixPoint*, uint32_t);
    const Key keys[] = {PressGnsXlsEnterKey,     PressGnsXlsPrevKey,     PressGnsXlsNextKey,
                        PressGnsXlsLineKey<1>,   PressGnsXlsLineKey<3>,  PressGnsXlsLineKey<4>,
                        PressGnsXlsLineKey<5>,   PressGnsXlsLineKey<7>,  PressGnsXlsLineKey<8>,
                        PressGnsXlsLineKey<9>,   PressGnsXlsLineKey<10>, PressGnsXlsLineKey<11>,
                        PressGnsXlsCharKey<'Z'>, PressGnsXlsCharKey<'1'>};
    Route("ZSTH", "ZCNT");
    std::mt19937 random(7);
    for (int32_t page : {kGnsXlsDeparturePage, kGnsXlsArrivalPage, kGnsXlsApproachPage}) {
        SCOPED_TRACE(page);
        gnsxls_dep_apt = gnsxls_arr_apt = kUnsetText;
        ResetGnsXlsLineStates();
        OpenWithAirport(page, page == kGnsXlsDeparturePage ? "ZSTH" : "ZCNT");
        for (int step = 0; step < 800; ++step) {
            keys[random() % std::size(keys)](nullptr, kMouseLeftSingle);
            Draw();
            gnsxls_fpl_view = 1 + static_cast<int32_t>(random() % 2);
            if (gnsxls_page != page) gnsxls_page = page;
            ASSERT_EQ(airport_proc_index_faults, 0) << step;
            ASSERT_EQ(plan_index_faults, 0) << step;
            ASSERT_LE(fpln_last, 200);
            ASSERT_LE(mod_fpln_last, 200);
            for (int32_t subpage : {gnsxls_dep_subpage, gnsxls_arr_subpage, gnsxls_appr_subpage}) {
                ASSERT_GE(subpage, 0) << step;
            }
        }
    }
}

}  // namespace
}  // namespace gnsxlstest
