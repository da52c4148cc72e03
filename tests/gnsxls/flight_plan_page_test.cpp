// The FPL page and the pages that complete its entries, as the pilot sees and keys them: the
// active plan's rows and column, the stored-plan list, deletes, the insertion at the cursor, the
// PILOT ENTERED, OFFSET and DATABASE WPT pages, DIRECT and SAVE ACTIVE FPL.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "cockpit/module_state.h"
#include "fms/plan_edits.h"
#include "fms/route_files.h"
#include "fms/stored_routes.h"
#include "fms/vertical_profile.h"
#include "frame/gnsxls_candidates.h"
#include "gnsxls/gnsxls_keys.h"
#include "gnsxls/gnsxls_route_pages.h"
#include "gnsxls/gnsxls_scratchpad.h"
#include "gnsxls_test_support.h"
#include "navdb/airways.h"
#include "navdb/geometry.h"
#include "navdb/navdb_loader.h"
#include "navdb/waypoint_lookup.h"
#include "platform/gfx.h"

namespace gnsxlstest {
namespace {

constexpr double kNmPerDegree = 60.0;  // on the navigation sphere, one degree of latitude

class FplPage : public GnsXlsTest {
protected:
    void SetUp() override {
        GnsXlsTest::SetUp();
        ShowActivePlan();
    }
    // A table case or a seed of its own starts from a clean module, as a test does.
    void ResetModuleStateForCase() {
        ResetModuleState();
        Reset();
        ImportTable.panel_services_entry.pointer = host.services();
        ShowActivePlan();
    }
    static void ShowActivePlan() {
        gnsxls_power_state = 1;
        gnsxls_keys_enabled = 1;
        gnsxls_page = kGnsXlsFplPage;
        gnsxls_fpl_view = 1;
        TransAlt = 18000;
        lat = lon = 0.0;
    }
    void TearDown() override {
        if (!root_.empty()) {
            sim_root_folder[0] = '\0';
            LoadNavDatabase();
            std::error_code ignored;
            std::filesystem::permissions(root_ / "Zarvelle" / "flightplans",
                                         std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
            std::filesystem::remove_all(root_, ignored);
        }
        GnsXlsTest::TearDown();
    }

    // Legs 0..last of the active plan, "W00".., one NM apart northwards from the aircraft.
    static void MakePlan(int32_t last, int32_t active) {
        for (int32_t i = 0; i <= last; ++i) {
            FlightPlanLeg& leg = FlightPlan[i];
            MakePlaceholderLeg(leg,
                               ("W" + std::string(i < 10 ? "0" : "") + std::to_string(i)).c_str());
            leg.lat = i / kNmPerDegree;
            leg.type = "I";
        }
        fpln_last = last;
        stpos = active;
        MarkPlanEnd(PlanId::Active);
        ActWpt[0].FrId = active >= 1 && active <= last ? FlightPlan[active - 1].ident : LegIdent{};
    }

    // `entry` ("IDENT*") typed for leg 2 of a plan of four legs and ENTER: the OFFSET WPT page.
    void OpenOffsetWpt(const char* entry) {
        MakePlan(4, kNoActiveLeg);
        PickFplRow(2);
        gnsxls_scratchpad = entry;
        gnsxls_entry_pending = 1;
        Enter();
    }

    // DATABASE WPT up with one candidate, opened from return_page.
    static void OnDatabaseWpt(const char* ident, const char* kind, int32_t return_page) {
        WptCandidates(1).ident = ident;
        WptCandidates(1).kind = kind;
        wpt_candidate_count = 1;
        gnsxls_candidate = gnsxls_dbwpt_index = 1;
        gnsxls_return_page = return_page;
        gnsxls_page = kGnsXlsDatabaseWptPage;
    }
    std::vector<Shown> Press(int32_t (*key)(PixPoint*, uint32_t)) {
        key(nullptr, kMouseLeftSingle);
        return Draw();
    }
    void Type(const std::string& text) {
        for (char c : text) TypeGnsXlsCharacter(c);
    }
    std::vector<Shown> Lsk(int32_t latch) {
        SetGnsXlsLineKey(latch);
        return Draw();
    }
    std::vector<Shown> Enter() { return Press(PressGnsXlsEnterKey); }

    // A simulator folder with a small navigation database and the route folder.
    void UseWorld(const std::string& airways = "") {
        static int serial = 0;
        root_ = std::filesystem::temp_directory_path() /
                ("zv146_gnsxls_" + std::to_string(::getpid()) + "_" + std::to_string(++serial));
        std::filesystem::create_directories(root_ / "Zarvelle" / "flightplans");
        std::filesystem::create_directories(root_ / "Zarvelle" / "Navdata");
        Write("Zarvelle/Navdata/navs.txt",
              "PHX PHOENIX 33.433 -112.013 VOR 115.60\n"
              "LAX LOS_ANGELES 33.933 -118.432 VOR 113.60\n");
        Write("Zarvelle/Navdata/ints.txt",
              "TWINS K2 34.000 -114.000\n"
              "TWINS K1 40.000 -100.000\n"
              "BLYTH K2 33.600 -114.700\n");
        Write("Zarvelle/Navdata/apts.txt",
              "KPHX PHOENIX 1135 33.434 -112.012\n"
              "KLAX LOS_ANGELES 125 33.943 -118.408\n");
        Write("Zarvelle/Navdata/awys.txt", airways);
        CopyString(root_.string().c_str(), sim_root_folder);
        LoadNavDatabase();
    }
    void Write(const std::string& path, const std::string& text) {
        std::ofstream(root_ / path) << text;
    }
    std::filesystem::path RouteFolder() const { return root_ / "Zarvelle" / "flightplans"; }
    // DIRECT with a plan of five legs flown, then PREV: the closest airports seen from (la, lo).
    std::vector<Shown> ClosestAirportsFrom(double la, double lo) {
        MakePlan(5, 2);
        lat = la;
        lon = lo;
        PressGnsXlsDirectKey(nullptr, kMouseLeftSingle);
        Draw();
        auto shown = Press(PressGnsXlsPrevKey);
        EXPECT_NE(Find(shown, "DIR CLOSEST ARP 2/2"), nullptr);
        return shown;
    }

    std::filesystem::path root_;
};

std::vector<std::string> Texts(const std::vector<Shown>& shown) {
    std::vector<std::string> texts;
    for (const Shown& s : shown) texts.push_back(s.text);
    return texts;
}

// --- The active view --------------------------------------------------------------------------

TEST_F(FplPage, ActiveViewShowsFromToAndTheLegsAfter) {
    MakePlan(9, 3);
    auto shown = Draw();
    ExpectAt(shown, "ACTIVE FPL   1/2", 90, 0, kGnsXlsWhite);
    ExpectAt(shown, "FR", 30, 40, kGnsXlsYellow);
    ExpectAt(shown, "W02", 96, 40, kGnsXlsYellow);
    ExpectAt(shown, "TO ", 30, 80, kGnsXlsMagenta);
    ExpectAt(shown, "W03", 96, 80, kGnsXlsMagenta);
    for (int32_t leg = 4; leg <= 7; ++leg) {
        ExpectAt(shown, "W0" + std::to_string(leg), 96, 40.0 * (leg - 1), kGnsXlsGreen);
    }
    EXPECT_EQ(Find(shown, "W08"), nullptr);
    // The frame of the key works out its rows before the key acts; the next one shows them.
    Press(PressGnsXlsNextKey);
    shown = Draw();
    ExpectAt(shown, "ACTIVE FPL   2/2", 90, 0, kGnsXlsWhite);
    ExpectAt(shown, "W08", 96, 40, kGnsXlsGreen);
    ExpectAt(shown, "W09", 96, 80, kGnsXlsGreen);
    ExpectAt(shown, "******", 96, 120, kGnsXlsGreen);
    // NEXT on the last sub-page wraps; PREV on the first goes to the last.
    EXPECT_NE(Find(Press(PressGnsXlsNextKey), "ACTIVE FPL   1/2"), nullptr);
    EXPECT_NE(Find(Press(PressGnsXlsPrevKey), "ACTIVE FPL   2/2"), nullptr);
    // Legs sequenced while the last sub-page shows: the page shown is the last that still exists.
    stpos = 8;
    shown = Draw();
    ExpectAt(shown, "ACTIVE FPL   1/1", 90, 0, kGnsXlsWhite);
    ExpectAt(shown, "W08", 96, 80, kGnsXlsMagenta);
}

TEST_F(FplPage, SubPageCountsFollowTheActiveLeg) {
    const struct {
        int32_t last, active, count;
    } cases[] = {{10, 4, 2},
                 {10, kNoActiveLeg, 2},
                 {0, kNoActiveLeg, 1},
                 {-1, kNoActiveLeg, 1},
                 {10, kDirectToFixLeg, 3},
                 {200, kDirectToFixLeg, 35}};
    for (const auto& c : cases) {
        MakePlan(c.last, c.active);
        Draw();
        EXPECT_EQ(gnsxls_fpl_subpage_count, c.count) << c.last << " " << c.active;
    }
}

TEST_F(FplPage, TimeColumnCountsFromTheAircraftAtItsGroundSpeed) {
    MakePlan(5, 1);
    FlightPlan[1].lat = 25.0 / kNmPerDegree;
    FlightPlan[2].lat = 75.0 / kNmPerDegree;
    const struct {
        double gsp;
        const char* to;
        const char* next;
    } cases[] = {{300.0, "00:05", "00:15"}, {90.0, "00:17", "00:50"}, {50.0, "------", "------"}};
    for (const auto& c : cases) {
        gsp = c.gsp;
        const auto shown = Draw();
        const Shown* to = At(shown, 300, 80);
        const Shown* next = At(shown, 300, 120);
        ASSERT_NE(to, nullptr);
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(to->text, c.to) << c.gsp;
        EXPECT_EQ(next->text, c.next) << c.gsp;
        EXPECT_EQ(to->colour, kGnsXlsCyan);
    }
}

// A later sub-page's times go on along the route from the aircraft, through the legs the rows
// before it hold, not straight from the aircraft to its first row.
TEST_F(FplPage, TimesOnALaterSubPageCountAlongTheLegsBeforeIt) {
    MakePlan(10, 1);
    FlightPlan[3].lon = 10.0 / kNmPerDegree;  // a dogleg: W02, W03, W04 is about 20 nm, not 2
    gsp = 60.0;
    Draw();
    Press(PressGnsXlsNextKey);
    const auto shown = Draw();
    ExpectAt(shown, "ACTIVE FPL   2/2", 90, 0, kGnsXlsWhite);
    ExpectAt(shown, "W06", 96, 40, kGnsXlsGreen);
    ExpectTextAt(shown, "00:24", 300, 40);
    ExpectTextAt(shown, "00:25", 300, 80);
}

TEST_F(FplPage, TimesRoundToWholeMinutesAndArrivalsWrapAtMidnight) {
    MakePlan(3, 1);
    gsp = 60.0;
    FlightPlan[1].lat = 59.7 / kNmPerDegree;
    ExpectTextAt(Draw(), "01:00", 300, 80);
    gnsxls_fpl_column = gnsxls_fpl_column_choice = 2;
    host.SetToken(6, 23);
    host.SetToken(7, 55);
    FlightPlan[1].lat = 10.0 / kNmPerDegree;
    ExpectTextAt(Draw(), "00:05", 300, 80);
    FlightPlan[1].lat = 4.7 / kNmPerDegree;
    ExpectTextAt(Draw(), "00:00", 300, 80);
}

TEST_F(FplPage, AltitudeColumnUsesFlightLevelsFromTheTransitionAltitude) {
    MakePlan(4, 1);
    gnsxls_fpl_column = gnsxls_fpl_column_choice = 4;
    FlightPlan[1].alt = 25000;
    FlightPlan[2].alt = 18000;
    FlightPlan[3].alt = 5000;
    FlightPlan[4].alt = kNoValue;
    const auto shown = Draw();
    ExpectAt(shown, "FL250", 300, 80, kGnsXlsCyan);
    ExpectAt(shown, "FL180", 300, 120, kGnsXlsCyan);
    ExpectAt(shown, " 5000", 300, 160, kGnsXlsCyan);
    ExpectAt(shown, "-----", 300, 200, kGnsXlsYellow);  // the last leg
}

TEST_F(FplPage, DirectToALoneFixListsTheRouteFromTheOrigin) {
    MakePlan(10, kDirectToFixLeg);
    DirectToFix = {"LONE", 1.0, 1.0};
    auto shown = Draw();
    ExpectAt(shown, "ACTIVE FPL   1/3", 90, 0, kGnsXlsWhite);
    ExpectAt(shown, "LONE", 96, 80, kGnsXlsMagenta);
    ExpectAt(shown, "------", 96, 120, kGnsXlsGreen);
    ExpectAt(shown, "W00", 96, 160, kGnsXlsGreen);
    ExpectAt(shown, "W02", 96, 240, kGnsXlsGreen);
    // Left 1 selects nothing; left 3 selects leg 0.
    Lsk(1);
    EXPECT_EQ(gnsxls_entry_pending, 0);
    Lsk(3);
    EXPECT_EQ(gnsxls_pick, 0);
    EXPECT_EQ(GnsXlsLineState(2), 1);
    // Left 2 takes the lone fix's row for an entry: the first key typed starts it afresh.
    Lsk(2);
    Type("K");
    EXPECT_STREQ(gnsxls_scratchpad.c_str(), "K     ");  // padded to the six cells
    ResetGnsXlsLineStates();
    Press(PressGnsXlsNextKey);
    Press(PressGnsXlsNextKey);
    shown = Draw();
    ExpectAt(shown, "W09", 96, 40, kGnsXlsGreen);
    ExpectAt(shown, "******", 96, 120, kGnsXlsGreen);
    EXPECT_EQ(plan_index_faults, 0);
}

// Left 1 to 4 select the rows beside them, the second press of left 2 and 3 the row below: the
// row is highlighted and its leg becomes the one the next entry, DEL or HOLD acts on.
TEST_F(FplPage, EachLeftKeySelectsTheRowBesideIt) {
    MakePlan(10, 3);
    Draw();
    const struct {
        std::vector<int32_t> presses;
        int32_t row;  // counted from the page's top row, 1 the first
    } cases[] = {{{1}, 1}, {{2}, 2}, {{2, 2}, 3}, {{3}, 4}, {{3, 3}, 5}, {{4}, 6}};
    int32_t top = -1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        ResetGnsXlsLineStates();
        PickFplRow(-1);
        std::vector<Shown> shown;
        for (int32_t key : c.presses) shown = Lsk(key);
        // Highlighted: drawn in black on the yellow field, which reaches right of the ident.
        const Shown* row = At(shown, 96, 40 * c.row);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->colour, kGnsXlsBlack);
        EXPECT_EQ(canvas->At(215 * 292 / 495, (40 * c.row + 17) * 217 / 400), kGnsXlsYellow);
        if (top < 0) top = gnsxls_pick;
        ASSERT_GE(top, 0);
        EXPECT_EQ(gnsxls_pick, top + c.row - 1);
        std::string typed(gnsxls_scratchpad.view());
        typed.erase(typed.find_last_not_of(' ') + 1);  // the row's ident, as the row shows it
        EXPECT_EQ(typed, FlightPlan[top + c.row - 1].ident.view());
    }
}

TEST_F(FplPage, ColumnChoiceShowsAtOnceAndCommitsOnEnter) {
    MakePlan(4, 1);
    Lsk(11);
    PressGnsXlsToggleKey(nullptr, kMouseLeftSingle);
    auto shown = Press(PressGnsXlsToggleKey);
    ExpectAt(shown, "DIS?", 380, 320, kGnsXlsBlack);
    EXPECT_EQ(gnsxls_fpl_column, 1);
    shown = Enter();
    EXPECT_EQ(gnsxls_fpl_column, 3);
    ExpectAt(shown, "DIS", 380, 320, kGnsXlsWhite);
}

// The refusal is shown where the entry stood, never as a blank screen.
TEST_F(FplPage, TheLegBeingFlownRefusesATypedWaypointSayingSo) {
    MakePlan(6, 3);
    Lsk(2);  // the TO row
    EXPECT_EQ(gnsxls_pick, 3);
    Type("ABC");
    ExpectAt(Enter(), kGnsXlsInvalidText, 96, 80, kGnsXlsBlack);
    EXPECT_EQ(gnsxls_page, kGnsXlsFplPage);
    EXPECT_EQ(fpln_last, 6);
}

// The pick notes the leg its row held when picked: once the row holds another leg (or the plan
// ends elsewhere, or the direct-to fix is another), the pick holds no more.
TEST_F(FplPage, APickHoldsWhileItsRowHoldsTheLegPicked) {
    const struct {
        const char* what;
        int32_t row;
        void (*change)();
        bool holds;
    } cases[] = {
        {"nothing changed", 3, [] {}, true},
        {"a leg passed", 3, [] { stpos = 2; }, true},
        {"another leg in the row", 3, [] { FlightPlan[3].ident = "NEW"; }, false},
        {"the leg moved", 3, [] { FlightPlan[3].lat += 0.1; }, false},
        {"the end row", 5, [] {}, true},
        {"the end row, the plan grown", 5,
         [] {
             MakePlaceholderLeg(FlightPlan[5], "W05");
             fpln_last = 5;
         },
         false},
        {"beyond the plan", 7, [] {}, false},
        {"the direct-to fix", kDirectToFixLeg, [] {}, true},
        {"another direct-to fix", kDirectToFixLeg, [] { DirectToFix.ident = "OTHER"; }, false},
        {"the direct-to fix left", kDirectToFixLeg, [] { stpos = 1; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MakePlan(4, 1);
        if (c.row == kDirectToFixLeg) {
            stpos = kDirectToFixLeg;
            DirectToFix = {"FIX", 1.0, 2.0};
        }
        PickGnsXlsRow(PlanId::Active, c.row);
        c.change();
        EXPECT_EQ(GnsXlsPickHolds(), c.holds);
    }
}

// --- Deletes ----------------------------------------------------------------------------------

TEST_F(FplPage, DeleteMovesLegsWithTheirQualifiersAndTheActiveLegFollows) {
    MakePlan(6, 5);
    for (int32_t i = 0; i <= 6; ++i) FlightPlan[i].alt_qual = i % 3;
    bod_pos = 6;
    gnsxls_fpl_view = 1;
    PickFplRow(3);
    GnsXlsLineState(3) = 1;
    gnsxls_entry_pending = 1;
    gnsxls_clear_on_key = 1;
    gnsxls_scratchpad = "W03";
    PressGnsXlsToggleKey(nullptr, kMouseLeftSingle);
    EXPECT_EQ(gnsxls_fpl_delete_armed, 1);
    Enter();
    EXPECT_EQ(fpln_last, 5);
    EXPECT_EQ(FlightPlan[3].ident, "W04");
    EXPECT_EQ(FlightPlan[3].alt_qual, 4 % 3);
    EXPECT_EQ(stpos, 4);
    EXPECT_EQ(bod_pos, 5);
    EXPECT_EQ(FlightPlan[6].ident, "******");
    EXPECT_EQ(gnsxls_scratchpad, "W04");
    EXPECT_EQ(plan_index_faults, 0);
}

// The route being flown keeps two places to fly between: a delete that would leave it fewer is
// refused, the row staying selected; a plan not yet active may shrink to one leg.
TEST_F(FplPage, TheActiveRouteKeepsTwoPlacesThroughADelete) {
    const struct {
        int32_t state, last, gap, del;
        bool deleted;
    } cases[] = {
        {kRouteActive, 1, -1, 0, false},  // the origin of a route of two legs
        {kRouteActive, 2, 1, 0, false},   // a gap does not count
        {kRouteActive, 2, -1, 0, true},
        {kRouteComplete, 1, -1, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "state " << c.state << " last " << c.last << " delete " << c.del);
        MakePlan(c.last, c.last);
        if (c.gap >= 0) MakePlaceholderLeg(FlightPlan[c.gap], kDiscoIdent);
        fms_fpln_active = c.state;
        gnsxls_fpl_view = 1;
        PickFplRow(c.del);
        GnsXlsLineState(c.del == 0 ? 2 : 1) = 1;
        gnsxls_entry_pending = 1;
        gnsxls_clear_on_key = 1;
        gnsxls_scratchpad = FlightPlan[c.del].ident.view();
        PressGnsXlsToggleKey(nullptr, kMouseLeftSingle);
        ASSERT_EQ(gnsxls_fpl_delete_armed, 1);
        Enter();
        EXPECT_EQ(fpln_last, c.deleted ? c.last - 1 : c.last);
        EXPECT_EQ(gnsxls_fpl_delete_armed, 0);
        EXPECT_EQ(gnsxls_entry_pending, 1);
        EXPECT_EQ(plan_index_faults, 0);
    }
}

// DELETE? stands beside the leg the pilot sees picked. A refusal shown on the row names no leg:
// BACK over it is the backspace that clears it, and the ENTER after it deletes nothing, also once
// the cause of the refusal is gone.
TEST_F(FplPage, BackOverARefusalClearsItAndArmsNoDelete) {
    const struct {
        const char* what;
        int32_t key, leg, y;
        bool gnlu_change;  // refused while the GNLU holds a change, which then goes
    } cases[] = {
        {"the GNLU holds a change", 3, 4, 160, true},
        {"the leg being flown", 2, 2, 80, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResetModuleStateForCase();
        MakePlan(6, 2);
        fms_fpln_active = kRouteActive;
        Lsk(c.key);
        ASSERT_EQ(gnsxls_pick, c.leg);
        Press(PressGnsXlsToggleKey);
        ASSERT_EQ(gnsxls_fpl_delete_armed, 1);
        if (c.gnlu_change) fms_fpln_active = kRouteModPending;
        ExpectAt(Enter(), kGnsXlsInvalidText, 96, c.y, kGnsXlsBlack);
        ASSERT_EQ(fpln_last, 6);
        if (c.gnlu_change) fms_fpln_active = kRouteActive;

        const auto shown = Press(PressGnsXlsToggleKey);
        EXPECT_EQ(gnsxls_fpl_delete_armed, 0);
        EXPECT_EQ(Find(shown, "DELETE?"), nullptr);
        EXPECT_EQ(Find(shown, kGnsXlsInvalidText), nullptr);
        Enter();
        EXPECT_EQ(fpln_last, 6);
        EXPECT_EQ(FlightPlan[c.leg].ident, ("W0" + std::to_string(c.leg)).c_str());
        EXPECT_EQ(plan_index_faults, 0);
    }
}

// A character typed over a row armed for DELETE? makes the row an entry: the prompt goes, and
// ENTER hands on what was typed (a waypoint new to the database: the PILOT ENTERED WPT page) and
// deletes no leg.
TEST_F(FplPage, TypingOverDeleteMakesTheRowAnEntry) {
    MakePlan(6, 2);
    fms_fpln_active = kRouteActive;
    Lsk(3);
    ASSERT_EQ(gnsxls_pick, 4);
    ASSERT_NE(Find(Press(PressGnsXlsToggleKey), "DELETE?"), nullptr);
    Type("ABC");
    const auto shown = Draw();
    EXPECT_EQ(Find(shown, "DELETE?"), nullptr);
    ExpectAt(shown, "ABC   ", 96, 160, kGnsXlsBlack);
    Enter();
    EXPECT_EQ(fpln_last, 6);
    EXPECT_EQ(FlightPlan[4].ident, "W04");
    EXPECT_EQ(gnsxls_page, kGnsXlsPilotWptPage);
    EXPECT_EQ(gnsxls_pilot_name, "ABC");
}

// The FROM row's leg is deleted as the rows below it are: BACK shows DELETE? beside it before
// ENTER deletes it.
TEST_F(FplPage, TheFromRowAsksBeforeItsLegIsDeleted) {
    MakePlan(6, 3);
    fms_fpln_active = kRouteActive;
    Lsk(1);
    ASSERT_EQ(gnsxls_pick, 2);
    ExpectAt(Press(PressGnsXlsToggleKey), "DELETE?", 230, 40, kGnsXlsYellow);
    Enter();
    EXPECT_EQ(fpln_last, 5);
    EXPECT_EQ(FlightPlan[2].ident, "W03");
    EXPECT_EQ(stpos, 2);
}

// Until a leg is flown the first row names the plan's ends: an origin and a destination are
// enough, a lone leg names none, and a plan being flown shows its legs alone.
TEST_F(FplPage, APlanNotYetFlownNamesItsEnds) {
    const struct {
        int32_t last, active;
        const char* end;  // nullptr: no ends named
    } cases[] = {
        {4, kNoActiveLeg, "W04"},   {1, kNoActiveLeg, "W01"}, {4, kNoPlanLeg, "W04"},
        {0, kNoActiveLeg, nullptr}, {4, 2, nullptr},          {4, 4, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.last << " " << c.active);
        ResetModuleStateForCase();
        MakePlan(c.last, c.active);
        Draw();
        const auto shown = Draw();
        if (c.end == nullptr) {
            EXPECT_EQ(At(shown, 240, 40), nullptr);
            continue;
        }
        ExpectAt(shown, "-", 240, 40, kGnsXlsGreen);
        ExpectAt(shown, c.end, 280, 40, kGnsXlsGreen);
    }
}

TEST_F(FplPage, DeletingAJoinedTagTakesItsPartsFromTheRoute) {
    MakePlan(6, kNoActiveLeg);
    const char* tags[] = {"", "SID", "SIDSTAR", "STAR", "STARAPPR", "APPR", ""};
    for (int32_t i = 0; i <= 6; ++i) FlightPlan[i].proc = tags[i];
    FlightPlan[6].type = "APT";
    DestAptId = "W06";
    PickFplRow(2);
    gnsxls_entry_pending = 1;
    gnsxls_fpl_delete_armed = 1;
    gnsxls_scratchpad = "W02";
    Enter();
    // SIDSTAR: the SID part goes, then (the leg now reading STAR) the STAR part.
    const char* expected[] = {"", "", "", "STARAPPR", "APPR", ""};
    for (int32_t i = 0; i <= 5; ++i) EXPECT_EQ(FlightPlan[i].proc, expected[i]) << i;

    // An approach that ends the route at its runway: the runway leg loses the tag too.
    ResetModuleStateForCase();
    MakePlan(4, kNoActiveLeg);
    for (int32_t i = 2; i <= 4; ++i) FlightPlan[i].proc = "APPR";
    PickFplRow(2);
    gnsxls_entry_pending = 1;
    gnsxls_fpl_delete_armed = 1;
    gnsxls_scratchpad = "W02";
    Enter();
    ASSERT_EQ(fpln_last, 3);
    for (int32_t i = 0; i <= 3; ++i) EXPECT_EQ(FlightPlan[i].proc, "") << i;
}

TEST_F(FplPage, DeletingTheLegBeforeAnAirportMakesItTheDestination) {
    MakePlan(4, kNoActiveLeg);
    FlightPlan[3].type = "APT";
    DestAptId = "W04";
    StarId = "STAR1";
    PickFplRow(4);
    gnsxls_entry_pending = 1;
    gnsxls_fpl_delete_armed = 1;
    Enter();
    EXPECT_EQ(DestAptId, "W03");
    EXPECT_EQ(StarId, "------");
}

// A delete takes the leg, but never the plan's last one left, in the active plan as in a stored
// one: ENTER on DELETE? beside that leg shows INVALID where the leg was highlighted, the delete no
// longer armed, rather than leaving the page as if ENTER had not been pressed.
TEST_F(FplPage, ADeleteKeepsThePlansLastLegAndSaysSo) {
    const struct {
        const char* what;
        int32_t view, last, key;
        bool deleted;
    } cases[] = {
        {"active plan, its second leg", kGnsXlsActivePlanView, 1, kGnsXlsL2, true},
        {"active plan, its lone leg", kGnsXlsActivePlanView, 0, kGnsXlsL1, false},
        {"stored plan, its second leg", kGnsXlsStoredPlansView, 1, kGnsXlsL2, true},
        {"stored plan, its lone leg", kGnsXlsStoredPlansView, 0, kGnsXlsL1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResetModuleStateForCase();
        MakePlan(c.last, kNoActiveLeg);
        int32_t* last = &fpln_last;
        FlightPlanBuffer* legs = &FlightPlan;
        if (c.view == kGnsXlsStoredPlansView) {
            for (int32_t i = 0; i <= c.last + 1; ++i) ModFlightPlan[i] = FlightPlan[i];
            mod_fpln_last = c.last;
            fpln_last = -1;
            gnsxls_fpl_view = kGnsXlsStoredPlansView;
            gnsxls_stored_fpl_subpage = 1;
            edit_mod_plan = 1;
            last = &mod_fpln_last;
            legs = &ModFlightPlan;
        }
        const int32_t row = c.key - kGnsXlsL1;
        const double y = 40.0 * (row + 1);
        Lsk(c.key);
        ASSERT_EQ(gnsxls_pick, row);
        ExpectAt(Press(PressGnsXlsToggleKey), "DELETE?", 230, y, kGnsXlsYellow);
        const auto shown = Enter();
        EXPECT_EQ(Find(shown, "DELETE?"), nullptr);
        EXPECT_EQ(gnsxls_fpl_delete_armed, 0);
        EXPECT_EQ(*last, c.deleted ? c.last - 1 : c.last);
        EXPECT_EQ((*legs)[0].ident, "W00");
        if (c.deleted) {
            EXPECT_EQ(Find(shown, kGnsXlsInvalidText), nullptr);
        } else {
            ExpectAt(shown, kGnsXlsInvalidText, 96, y, kGnsXlsBlack);
        }
        EXPECT_EQ(plan_index_faults, 0);
    }
}

// --- The insertion at the cursor --------------------------------------------------------------

TEST_F(FplPage, InsertionAtTheCursorByPage) {
    using Src = GnsXlsWaypointSource;
    const struct {
        const char* name;
        Src source;
        int32_t view, last, active, p;
        bool inserted;
        int32_t stpos_after, cursor_after;
    } cases[] = {
        {"before the TO leg", Src::Pilot, 1, 6, 3, 3, true, 4, 4},
        {"before the TO leg, database", Src::Database, 1, 6, 3, 3, true, 4, 4},
        // The TO stays the leg guidance flies, on every page.
        {"at the TO leg 1, database", Src::Database, 1, 6, 1, 1, true, 2, 2},
        {"before the origin, TO leg 1, database", Src::Database, 1, 6, 1, 0, true, 2, 1},
        {"at the TO leg 1, pilot", Src::Pilot, 1, 6, 1, 1, true, 2, 2},
        {"after the TO leg", Src::Offset, 1, 6, 2, 4, true, 2, 5},
        {"no active leg", Src::Pilot, 1, 6, kNoActiveLeg, 2, true, kNoActiveLeg, 3},
        {"direct-to fix", Src::Database, 1, 6, kDirectToFixLeg, 0, true, kDirectToFixLeg, 1},
        {"at the last leg, pilot", Src::Pilot, 1, 6, 2, 6, true, 2, 7},
        {"at the last leg, database", Src::Database, 1, 6, 2, 6, true, 2, 7},
        {"after the last leg, pilot", Src::Pilot, 1, 6, 2, 7, true, 2, 7},
        {"after the last leg, database", Src::Database, 1, 6, 2, 7, true, 2, 8},
        {"full plan", Src::Database, 1, 200, 2, 5, false, 2, 5},
        {"cursor past the end", Src::Pilot, 1, 6, 2, 8, false, 2, 8},
        {"DIRECT's no-row cursor", Src::Pilot, 1, 6, 2, kGnsXlsNoPick, false, 2, kGnsXlsNoPick},
        {"company routes, database", Src::Database, 3, 6, 2, 2, false, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetModuleStateForCase();
        gnsxls_fpl_view = c.view;
        MakePlan(c.last, c.active);
        const LegIdent at_p = FlightPlanBuffer::IsIndex(c.p) ? FlightPlan[c.p].ident : LegIdent{};
        bod_pos = c.last;
        PickFplRow(c.p);
        gnsxls_flyover_entry = "YES";
        const bool inserted = InsertGnsXlsWaypoint(c.source, "NEW", 1.0, 2.0, "WPT", "");
        EXPECT_EQ(inserted, c.inserted);
        EXPECT_EQ(stpos, c.stpos_after);
        EXPECT_EQ(gnsxls_pick, c.cursor_after);
        EXPECT_EQ(plan_index_faults, 0);
        if (!c.inserted) {
            EXPECT_EQ(fpln_last, c.last);
            EXPECT_EQ(gnsxls_flyover_entry, "YES");
            continue;
        }
        EXPECT_EQ(fpln_last, c.last + 1);
        EXPECT_EQ(FlightPlan[c.p].ident, "NEW");
        EXPECT_EQ(FlightPlan[c.p].flyover, 1);
        EXPECT_EQ(gnsxls_flyover_entry, "NO");
        if (c.p <= c.last) EXPECT_EQ(FlightPlan[c.p + 1].ident, at_p);
        EXPECT_EQ(bod_pos, c.p <= c.last ? c.last + 1 : c.last);  // it stays on its leg
        EXPECT_EQ(FlightPlan[fpln_last + 1].ident, "******");
    }
}

// What the accepted INITIALIZATION page leaves when no stored route starts at the airport, and
// what a destination typed first on the GNLU leaves: the origin takes the end row's place.
TEST_F(FplPage, ANewRouteTakesItsOriginInPlaceOfTheEndRow) {
    for (const bool destination : {false, true}) {
        SCOPED_TRACE(destination ? "destination typed first" : "from INITIALIZATION");
        ResetModuleStateForCase();
        fpln_last = destination ? 1 : 0;
        stpos = destination ? 1 : kNoActiveLeg;
        FlightPlan[0].ident = kEndOfRouteIdent;
        if (destination) MakePlaceholderLeg(FlightPlan[1], "ZSWW");
        gnsxls_lsk = 1;
        Draw();
        EXPECT_EQ(gnsxls_pick, 0);
        ASSERT_TRUE(
            InsertGnsXlsWaypoint(GnsXlsWaypointSource::Database, "EGLL", 51.5, -0.5, "APT", ""));
        EXPECT_EQ(fpln_last, destination ? 1 : 0);
        EXPECT_EQ(FlightPlan[0].ident, "EGLL");
        EXPECT_EQ(FlightPlan[1].ident, destination ? "ZSWW" : "******");
        EXPECT_EQ(FlightPlan[fpln_last + 1].ident, "******");
        EXPECT_EQ(DepAptId, "EGLL");
    }
}

// The origin row of a route begun on INITIALIZATION: its placeholder, the ident typed over it and
// the origin confirmed, each on the row the pilot keys, with one end row and no more.
TEST_F(FplPage, ANewRouteShowsItsOriginRowFromTheFirstFrame) {
    UseWorld();
    fpln_last = 0;
    stpos = kNoActiveLeg;
    FlightPlan[0].ident = kEndOfRouteIdent;
    gnsxls_lsk = 1;
    auto count = [](const std::vector<Shown>& shown, const char* text) {
        return std::count_if(shown.begin(), shown.end(),
                             [&](const Shown& s) { return s.text == text; });
    };
    auto shown = Draw();
    ExpectAt(shown, "******", 96, 40, kGnsXlsBlack);
    EXPECT_EQ(count(shown, "******"), 1);
    Type("KPHX");
    shown = Draw();
    ExpectAt(shown, "KPHX  ", 96, 40, kGnsXlsBlack);
    EXPECT_EQ(count(shown, "******"), 0);
    Enter();
    ASSERT_EQ(gnsxls_page, kGnsXlsDatabaseWptPage);
    Enter();
    ASSERT_EQ(gnsxls_page, kGnsXlsFplPage);
    ASSERT_EQ(fpln_last, 0);
    shown = Draw();
    ExpectAt(shown, "KPHX", 96, 40, kGnsXlsGreen);
    ExpectAt(shown, "******", 96, 80, kGnsXlsBlack);
    EXPECT_EQ(count(shown, "******"), 1);
    // The same plan with nothing armed: the origin and the end row after it.
    ResetGnsXlsLineStates();
    shown = Draw();
    ExpectAt(shown, "KPHX", 96, 40, kGnsXlsGreen);
    ExpectAt(shown, "******", 96, 80, kGnsXlsGreen);
    EXPECT_EQ(count(shown, "******"), 1);
}

// A waypoint put into the active plan plans its vertical profile again (above 1000 ft of cruise
// altitude); one put into a stored plan leaves the active route's profile alone.
TEST_F(FplPage, ADatabaseWaypointInTheActivePlanPlansTheProfileAgain) {
    const struct {
        int32_t view, cruise;
        bool profile;
    } cases[] = {{kGnsXlsActivePlanView, 15000, true},
                 {kGnsXlsActivePlanView, 1000, false},
                 {kGnsXlsStoredPlansView, 15000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "view " << c.view << " cruise " << c.cruise);
        MakePlan(6, 2);
        for (int32_t i = 0; i <= 6; ++i) ModFlightPlan[i] = FlightPlan[i];
        mod_fpln_last = 6;
        gnsxls_fpl_view = c.view;
        edit_mod_plan = c.view == kGnsXlsStoredPlansView ? 1 : 0;
        cruise_alt = c.cruise;
        toc_dist_plan = -7;
        tod_lat = -7.0;
        WptCandidates(1).ident = "ABC";
        WptCandidates(1).kind = "V";
        WptCandidates(1).lat = 4.5 / kNmPerDegree;
        wpt_candidate_count = 1;
        gnsxls_candidate = gnsxls_dbwpt_index = 1;
        gnsxls_return_page = kGnsXlsFplPage;
        gnsxls_page = kGnsXlsDatabaseWptPage;
        PickFplRow(5);
        Enter();
        ASSERT_EQ(gnsxls_page, kGnsXlsFplPage);
        ASSERT_EQ((c.view == kGnsXlsActivePlanView ? FlightPlan : ModFlightPlan)[5].ident, "ABC");
        EXPECT_EQ(toc_dist_plan != -7, c.profile);
        EXPECT_EQ(tod_lat != -7.0, c.profile);  // the top of descent placed again
    }
}

TEST_F(FplPage, DatabaseAirportAtAnEndBecomesOriginOrDestination) {
    MakePlan(4, kNoActiveLeg);
    SidId = "SID1";
    PickFplRow(0);
    ASSERT_TRUE(InsertGnsXlsWaypoint(GnsXlsWaypointSource::Database, "KAAA", 1, 1, "APT", ""));
    EXPECT_EQ(DepAptId, "KAAA");
    EXPECT_EQ(SidId, "------");
    StarId = "STAR1";
    PickFplRow(fpln_last + 1);
    ASSERT_TRUE(InsertGnsXlsWaypoint(GnsXlsWaypointSource::Database, "KBBB", 1, 1, "APT", ""));
    EXPECT_EQ(DestAptId, "KBBB");
    EXPECT_EQ(StarId, "------");
    // An airport between legs is an ordinary leg; a stored plan's ends are its own.
    DestAptId = "KBBB";
    PickFplRow(3);
    ASSERT_TRUE(InsertGnsXlsWaypoint(GnsXlsWaypointSource::Database, "KCCC", 1, 1, "APT", ""));
    EXPECT_EQ(DestAptId, "KBBB");
}

TEST_F(FplPage, DatabaseInsertionClearsTheSidTagsOfTheActivePlan) {
    MakePlan(5, kNoActiveLeg);
    const char* tags[] = {"", "SID", "SIDSTAR", "STAR", "APPR", ""};
    for (int32_t i = 0; i <= 5; ++i) FlightPlan[i].proc = tags[i];
    PickFplRow(1);
    ASSERT_TRUE(InsertGnsXlsWaypoint(GnsXlsWaypointSource::Database, "NEW", 1, 1, "I", ""));
    const char* expected[] = {"", "", "", "STAR", "STAR", "APPR", ""};
    for (int32_t i = 0; i <= 6; ++i) EXPECT_EQ(FlightPlan[i].proc, expected[i]) << i;
}

// --- DATABASE WPT -----------------------------------------------------------------------------

TEST_F(FplPage, DatabaseWptShowsEachCandidateAndPagesAround) {
    WptCandidates(1).ident = "ABC";
    WptCandidates(1).kind = "O";
    WptCandidates(1).lat = 5.0 + 3.0 / 60.0 + 7.0 / 3600.0;
    WptCandidates(1).lon = 8.5;
    WptCandidates(2).ident = "ABC";
    WptCandidates(2).kind = "V";
    WptCandidates(2).info = "115.60";
    WptCandidates(3).ident = "ABC";
    WptCandidates(3).kind = "APT";
    wpt_candidate_count = 3;
    gnsxls_candidate = gnsxls_dbwpt_index = 1;
    gnsxls_page = kGnsXlsDatabaseWptPage;
    auto shown = Draw();
    ExpectAt(shown, "DATABASE WPT 1/3", 75, 0, kGnsXlsWhite);
    ExpectAt(shown, "OOCTA", 300, 120, kGnsXlsGreen);
    // 5 degrees 3 minutes 7 seconds: 3.12 minutes, never the seconds after the point.
    ExpectAt(shown, "N 05 03.12", 200, 160, kGnsXlsGreen);
    ExpectAt(shown, "E008 30.00", 200, 200, kGnsXlsGreen);
    shown = Press(PressGnsXlsPrevKey);
    ExpectAt(shown, "DATABASE WPT 3/3", 75, 0, kGnsXlsWhite);
    EXPECT_EQ(Find(shown, "FREQ"), nullptr);
    shown = Press(PressGnsXlsNextKey);
    shown = Press(PressGnsXlsNextKey);
    ExpectAt(shown, "VOR", 300, 120, kGnsXlsGreen);
    ExpectAt(shown, "115.60", 300, 240, kGnsXlsGreen);
}

// Chosen for a direct-to, the fix's page offers the turn's direction: the toggle key steps it,
// ENTER confirms it and the line shows it plainly again.
TEST_F(FplPage, DatabaseWptTakesTheDirectTurnsDirection) {
    OnDatabaseWpt("ABC", "O", kGnsXlsDirectPage);
    GnsXlsLineState(kGnsXlsRightLine5) = kGnsXlsSecondArmed;
    gnsxls_scratchpad = "DEFAULT";
    auto shown = Press(PressGnsXlsToggleKey);
    ExpectAt(shown, "LEFT?", 320, 360, kGnsXlsBlack);
    shown = Enter();
    EXPECT_EQ(gnsxls_page, kGnsXlsDatabaseWptPage);
    ExpectAt(shown, "LEFT", 320, 360, kGnsXlsGreen);
}

// A fix taken for a direct-to arms the DIRECT page with it, and, as every entry on this
// computer does, ends a leg the GNLU had picked for HOLD AT: that pick would otherwise make the
// GNLU's next HOLD AT hold at the old leg whatever fix is typed there.
TEST_F(FplPage, ADatabaseFixForADirectToEndsTheGnluHoldAtPick) {
    OnDatabaseWpt("ABC", "O", kGnsXlsDirectPage);
    gnlu_hold_at_leg = 3;
    Enter();
    EXPECT_EQ(gnsxls_page, kGnsXlsDirectPage);
    EXPECT_EQ(direct_to_state, kDirectToArmed);
    EXPECT_EQ(gnsxls_scratchpad.view().substr(0, 3), "ABC");
    EXPECT_EQ(gnlu_hold_at_leg, 0);
}

TEST_F(FplPage, DatabaseWptInsertsInFrontOfTheCursorAndTheSelectionFollows) {
    MakePlan(6, kNoActiveLeg);
    OnDatabaseWpt("NEW", "I", kGnsXlsFplPage);
    PickFplRow(2);
    GnsXlsLineState(1) = 2;  // the third row
    Enter();
    EXPECT_EQ(gnsxls_page, kGnsXlsFplPage);
    EXPECT_EQ(FlightPlan[2].ident, "NEW");
    EXPECT_EQ(FlightPlan[3].ident, "W02");
    EXPECT_EQ(gnsxls_pick, 3);
    EXPECT_EQ(GnsXlsLineState(2), 1);
    EXPECT_EQ(gnsxls_scratchpad, "W02");
    // The FPL page shows the same leg selected on the fourth row.
    const auto shown = Draw();
    ExpectAt(shown, "W02", 96, 160, kGnsXlsBlack);
}

TEST_F(FplPage, AFullPlanRefusesTheInsertionAndShowsIt) {
    MakePlan(200, 2);
    WptCandidates(1).ident = "NEW";
    wpt_candidate_count = 1;
    gnsxls_candidate = 1;
    gnsxls_return_page = kGnsXlsFplPage;
    gnsxls_page = kGnsXlsDatabaseWptPage;
    PickFplRow(5);
    Enter();
    EXPECT_EQ(fpln_last, 200);
    EXPECT_EQ(FlightPlan[5].ident, "W05");
    EXPECT_EQ(gnsxls_page, kGnsXlsFplPage);
    EXPECT_EQ(gnsxls_scratchpad, kGnsXlsInvalidText);
    // The row stays selected for what the pilot does next: here, making room by deleting it.
    gnsxls_scratchpad = "W05";
    gnsxls_clear_on_key = 1;
    PressGnsXlsToggleKey(nullptr, kMouseLeftSingle);
    Enter();
    EXPECT_EQ(fpln_last, 199);
    EXPECT_EQ(FlightPlan[5].ident, "W06");
    EXPECT_EQ(plan_index_faults, 0);
}

// --- PILOT ENTERED WPT ------------------------------------------------------------------------

class PilotWpt : public FplPage {
protected:
    void SetUp() override {
        FplPage::SetUp();
        Open();
    }
    // A plan of four legs; MYWPT, in no table, typed on its third row.
    void Open() {
        MakePlan(4, kNoActiveLeg);
        PickFplRow(2);
        gnsxls_scratchpad = "MYWPT";
        gnsxls_entry_pending = 1;
        Enter();  // found in no table
        ASSERT_EQ(gnsxls_page, kGnsXlsPilotWptPage);
        Draw();
    }
    // Each key in a frame of its own, as the pilot types.
    void Keys(const std::string& keys) {
        for (char c : keys) {
            TypeGnsXlsCharacter(c);
            Draw();
        }
    }
};

TEST_F(PilotWpt, DigitsComeInFromTheRightAndEnterConfirms) {
    Keys("N33S37X12");  // letters amid the digits are dropped
    const int32_t live = gfx::LiveObjectCount();
    auto shown = Draw();
    ExpectAt(shown, "N 33 37.12", 200, 176, kGnsXlsBlack);
    ExpectAt(shown, "NO", 320, 320, kGnsXlsGreen);  // the FLYOVER line, not armed
    EXPECT_EQ(gfx::LiveObjectCount(), live);        // nothing of the entry's frame outlives it
    Keys("9");                                      // a seventh digit is dropped
    EXPECT_EQ(gnsxls_pilot_lat_text, "N 33 37.12");
    Enter();
    EXPECT_NEAR(entry_lat, 33.0 + 37.12 / 60.0, 1e-12);  // hundredths of a minute
    EXPECT_EQ(pilot_wpt_step, 2);
    Keys("W1115436");
    Enter();
    EXPECT_EQ(gnsxls_page, kGnsXlsFplPage);
    EXPECT_EQ(FlightPlan[2].ident, "MYWPT");
    EXPECT_EQ(FlightPlan[2].type, "WPT");
    EXPECT_NEAR(FlightPlan[2].lon, -(111.0 + 54.36 / 60.0), 1e-12);
}

// A position typed as the position lines show it goes in as that position, within the half
// hundredth of a minute the lines round to.
TEST_F(PilotWpt, APositionTypedAsShownIsThatPosition) {
    const struct {
        double lat, lon;
    } cases[] = {{51.148056, -0.190278}, {-33.94611, 151.17722}, {0.5, -179.99}, {89.9, 105.0}};
    const auto keys_of = [](const char* line) {
        std::string keys;
        for (const char* p = line; *p; ++p) {
            if (*p != ' ' && *p != '.') keys += *p;
        }
        return keys;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lat);
        char lat_line[11], lon_line[11];
        GnsXlsPositionLines(c.lat, c.lon, lat_line, lon_line);
        Keys(keys_of(lat_line));
        ASSERT_EQ(gnsxls_pilot_lat_text, lat_line);
        Enter();
        EXPECT_NEAR(entry_lat, c.lat, 0.005 / 60.0);
        Keys(keys_of(lon_line));
        ASSERT_EQ(gnsxls_pilot_lon_text, lon_line);
        Enter();
        EXPECT_EQ(gnsxls_page, kGnsXlsFplPage);
        const FlightPlanLeg& leg = FlightPlan[2];
        EXPECT_NEAR(leg.lat, c.lat, 0.005 / 60.0);
        EXPECT_NEAR(leg.lon, c.lon, 0.005 / 60.0);
        Open();
    }
}

// A magenta cursor underlines the field being typed, the latitude and then the longitude; none
// before the first digit.
TEST_F(PilotWpt, TheCursorUnderlinesTheFieldBeingTyped) {
    const auto cursor = [this](int y) {
        Draw(495, 400);  // design size: design points are pixels
        return canvas->Red(218, y) > 200 && canvas->Green(218, y) < 80 &&
               canvas->Blue(218, y) > 200;
    };
    EXPECT_FALSE(cursor(206));
    EXPECT_FALSE(cursor(236));
    Keys("N3");
    ASSERT_EQ(pilot_wpt_step, kGnsXlsPilotLatitude);
    EXPECT_TRUE(cursor(206));
    EXPECT_FALSE(cursor(236));
    Keys("33712");
    Enter();
    ASSERT_EQ(pilot_wpt_step, kGnsXlsPilotLongitude);
    EXPECT_FALSE(cursor(206));
    EXPECT_TRUE(cursor(236));
}

TEST_F(PilotWpt, CoordinatesOutsideTheEarthAreNotConfirmed) {
    const struct {
        const char* keys;
        const char* text;
    } cases[] = {{"N910000", "N 91 00.00"}, {"N336000", "N 33 60.00"}, {"N900001", "N 90 00.01"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        SetGnsXlsLineKey(9);  // clear both coordinates
        Draw();
        SetGnsXlsLineKey(9);  // and arm again
        Draw();
        Keys(c.keys);
        ASSERT_EQ(gnsxls_pilot_lat_text, c.text);
        Enter();
        EXPECT_EQ(entry_lat, 0.0);
        EXPECT_EQ(pilot_wpt_step, 1);
    }
    SetGnsXlsLineKey(9);
    Draw();
    SetGnsXlsLineKey(9);
    Draw();
    Keys("E1803000");
    ASSERT_EQ(gnsxls_pilot_lon_text, "E180 30.00");
    Enter();
    EXPECT_EQ(entry_lon, 0.0);
    EXPECT_EQ(fpln_last, 4);
}

// --- OFFSET WPT -------------------------------------------------------------------------------

TEST_F(FplPage, OffsetWaypointLiesOnTheMagneticRadial) {
    // Radial 090 magnetic with the variation east, then west: true 100, then 082.
    const struct { double variation, true_course; } cases[] = {{10.0, 100.0}, {-8.0, 82.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variation);
        ResetModuleStateForCase();
        if (!root_.empty()) std::filesystem::remove_all(root_);
        UseWorld();
        mag_var = c.variation;
        OpenOffsetWpt("PHX*");
        ASSERT_EQ(gnsxls_page, kGnsXlsOffsetWptPage);
        EXPECT_EQ(gnsxls_offset_ref, "PHX");
        auto key = [&](char ch) {
            TypeGnsXlsCharacter(ch);
            Draw();
        };
        SetGnsXlsLineKey(9);
        Draw();
        for (char ch : std::string("0900")) key(ch);
        EXPECT_EQ(gnsxls_offset_rad_entry, "090.0");
        ExpectAt(Draw(), "090.0", 360, 160, kGnsXlsBlack);  // on its highlight as typed
        // The toggle key takes the last digits back out; typed again, they come back in.
        Press(PressGnsXlsToggleKey);
        EXPECT_EQ(gnsxls_offset_rad_entry, " 09.0");
        Press(PressGnsXlsToggleKey);
        EXPECT_EQ(gnsxls_offset_rad_entry, "  0.9");
        key('0');
        key('0');
        EXPECT_EQ(gnsxls_offset_rad_entry, "090.0");
        Enter();
        for (char ch : std::string("100")) key(ch);
        EXPECT_EQ(gnsxls_offset_dis_entry, "  10.0");
        ExpectAt(Draw(), "  10.0", 340, 200, kGnsXlsBlack);
        auto shown = Enter();
        EXPECT_NE(Find(shown, "OK? ENTER"), nullptr);
        // The position worked out, under POS, before ENTER takes it.
        EXPECT_FALSE(gnsxls_offset_lat_text.empty());
        EXPECT_EQ(TextAt(shown, 180, 240), gnsxls_offset_lat_text.c_str());
        EXPECT_EQ(TextAt(shown, 180, 280), gnsxls_offset_lon_text.c_str());
        Enter();
        ASSERT_EQ(gnsxls_page, kGnsXlsFplPage);
        EXPECT_EQ(FlightPlan[2].ident, "PHX*");
        EXPECT_EQ(FlightPlan[2].type, "INT");
        double distance = 0.0, course = 0.0;
        CalcDistCourse(33.433, -112.013, FlightPlan[2].lat, FlightPlan[2].lon, distance, course);
        EXPECT_NEAR(distance, 10.0, 1e-6);
        EXPECT_NEAR(course, c.true_course, 0.01);
    }
}

// An ident of two places: PREV and NEXT step through them as the reference, round either end.
TEST_F(FplPage, OffsetWaypointReferenceStepsThroughItsCandidates) {
    UseWorld();
    OpenOffsetWpt("TWINS*");
    ASSERT_EQ(gnsxls_page, kGnsXlsOffsetWptPage);
    ASSERT_EQ(wpt_candidate_count, 2);
    ASSERT_EQ(gnsxls_offset_index, 1);
    const struct {
        MouseFunction key;
        int32_t index;
    } steps[] = {{PressGnsXlsPrevKey, 2},
                 {PressGnsXlsPrevKey, 1},
                 {PressGnsXlsNextKey, 2},
                 {PressGnsXlsNextKey, 1}};
    for (const auto& step : steps) {
        Press(step.key);
        EXPECT_EQ(gnsxls_offset_index, step.index);
        EXPECT_EQ(gnsxls_offset_ref, "TWINS");
    }
}

// A radial that is no whole course is refused where it was typed: INVALID on the field's
// highlight, the field still armed, the point shown before kept; the next digit starts afresh.
TEST_F(FplPage, OffsetWaypointMistypedRadialIsRefusedInTheField) {
    UseWorld();
    OpenOffsetWpt("PHX*");
    auto type = [&](const std::string& digits) {
        for (char c : digits) {
            TypeGnsXlsCharacter(c);
            Draw();
        }
    };
    SetGnsXlsLineKey(9);
    Draw();
    type("0900");
    Enter();
    type("100");
    Enter();
    const std::string lat_before = gnsxls_offset_lat_text.c_str();
    const std::string lon_before = gnsxls_offset_lon_text.c_str();
    SetGnsXlsLineKey(9);
    Draw();
    type("0905");
    auto shown = Enter();
    ExpectAt(shown, "INVALID", 360, 160, kGnsXlsBlack);
    EXPECT_EQ(GnsXlsLineState(kGnsXlsRightLine3), kGnsXlsFirstArmed);
    EXPECT_EQ(gnsxls_offset_rad, "090.0");
    EXPECT_EQ(Find(shown, "OK? ENTER"), nullptr);
    EXPECT_EQ(gnsxls_offset_lat_text, lat_before.c_str());
    EXPECT_EQ(gnsxls_offset_lon_text, lon_before.c_str());
    // It stays until a key replaces it.
    ExpectAt(Draw(), "INVALID", 360, 160, kGnsXlsBlack);
    type("1");
    EXPECT_EQ(gnsxls_offset_rad_entry, "   .1");
    ExpectAt(Draw(), "   .1", 360, 160, kGnsXlsBlack);
    type("800");
    Enter();
    EXPECT_EQ(gnsxls_offset_rad, "180.0");
    EXPECT_NE(gnsxls_offset_lat_text, lat_before.c_str());
}

TEST_F(FplPage, OffsetWaypointWithAnUnconfirmedDistanceInsertsNothing) {
    UseWorld();
    OpenOffsetWpt("PHX*");
    SetGnsXlsLineKey(9);
    Draw();
    for (char c : std::string("0900")) {
        TypeGnsXlsCharacter(c);
        Draw();
    }
    Enter();
    for (char c : std::string("100")) {
        TypeGnsXlsCharacter(c);
        Draw();
    }
    SetGnsXlsLineKey(9);  // the distance is left with the line key, not confirmed
    const auto shown = Draw();
    EXPECT_NE(Find(shown, "OK? ENTER"), nullptr);
    Enter();
    Enter();
    EXPECT_EQ(fpln_last, 4);
    EXPECT_EQ(gnsxls_page, kGnsXlsOffsetWptPage);
}

// --- The stored-plan list ---------------------------------------------------------------------

TEST_F(FplPage, AListEntryThatDoesNotLoadStaysOnTheListWithInvalid) {
    UseWorld();
    Write("Zarvelle/flightplans/GOOD.RTE",
          "[FlightPlan]\nKPHX 33.434 -112.012 APT\nKLAX 33.943 -118.408 APT\n");
    ListStoredFlightPlans();
    FilterStoredFlightPlans("------");
    // The file goes bad after it was listed.
    Write("Zarvelle/flightplans/GOOD.RTE", "[FlightPlan]\nKPHX north west APT\n");
    ModFlightPlan[0].ident = "STALE";
    mod_fpln_last = 3;
    gnsxls_fpl_view = 2;
    gnsxls_fpl_list_subpage = 1;
    int32_t entry = 0;
    for (int32_t n = 1; n <= filtered_fpln_count; ++n) {
        if (FilteredFlightPlans(n).origin == "KPHX") entry = n;
    }
    ASSERT_GE(entry, 1);
    // Right 2 first press selects the list's first entry, the second press its second.
    Lsk(8);
    if (entry == 2) Lsk(8);
    const auto shown = Enter();
    EXPECT_EQ(edit_mod_plan, 0);
    ExpectAt(shown, "INVALID", 30, 40, kGnsXlsYellow);
    EXPECT_EQ(ModFlightPlan[0].ident, "STALE");
    // Turning the list's page either way answers the refusal.
    for (auto key : {PressGnsXlsNextKey, PressGnsXlsPrevKey}) {
        gnsxls_fpl_list_refused = 1;
        EXPECT_EQ(Find(Press(key), "INVALID"), nullptr);
    }
}

// FPL pressed on the list's last page goes back to the active plan at its first page, whatever
// page of it was shown before the list.
TEST_F(FplPage, FplPastTheListsLastPageOpensThePlansFirstPage) {
    MakePlan(12, 1);
    gnsxls_fpl_subpage = 2;
    gnsxls_fpl_view = kGnsXlsStoredPlansView;
    edit_mod_plan = 0;
    gnsxls_fpl_list_subpage = gnsxls_fpl_list_subpage_count;
    Press(PressGnsXlsFplKey);
    EXPECT_EQ(gnsxls_fpl_view, kGnsXlsActivePlanView);
    EXPECT_EQ(gnsxls_fpl_subpage, 1);
}

// The stored plan shown labels its approach legs with their roles, the plan's last leg too.
TEST_F(FplPage, AStoredPlanLabelsItsApproachLegsToItsLast) {
    MakePlan(3, kNoActiveLeg);
    for (int32_t i = 0; i <= 3; ++i) ModFlightPlan[i] = FlightPlan[i];
    mod_fpln_last = 3;
    MarkPlanEnd(PlanId::Mod);
    ModFlightPlan[2].proc = ModFlightPlan[3].proc = "APPR";
    ModFlightPlan[2].fix_role = "FAF";
    ModFlightPlan[3].fix_role = "MAP";
    gnsxls_fpl_view = 2;
    edit_mod_plan = 1;
    const auto shown = Draw();
    ExpectAt(shown, "FAF", 30, 120, kGnsXlsWhite);
    ExpectAt(shown, "MAP", 30, 160, kGnsXlsWhite);
}

// SELECT makes the stored plan shown the active one and forgets every procedure chosen for
// either route: none of them belongs to the plan selected.
TEST_F(FplPage, SelectForgetsEveryProcedureOfBothRoutes) {
    MakePlan(3, kNoActiveLeg);
    for (int32_t i = 0; i <= 3; ++i) ModFlightPlan[i] = FlightPlan[i];
    mod_fpln_last = 3;
    MarkPlanEnd(PlanId::Mod);
    fpln_last = -1;
    SelectionText* const choices[] = {
        &SidId,          &SidTransId,     &StarId,        &StarTransId,    &ApprTypeId,
        &ApprTransId,    &arr_rwy_ident,  &DepAptRwyId,   &TmpSidId,       &TmpSidTransId,
        &TmpStarId,      &TmpStarTransId, &TmpApprTypeId, &TmpApprTransId, &TmpArrRwyId,
        &TmpDepAptRwyId, &dest_ident,     &origin_ident};
    for (SelectionText* choice : choices) *choice = "CHOSEN";
    gnsxls_fpl_view = 2;
    edit_mod_plan = 1;  // the stored plan shown
    const auto shown = Draw();
    const struct {
        const char* prompt;
        double x, y;
    } prompts[] = {{"DEPART", 32, 280},
                   {"ARRIVE", 32, 320},
                   {"SELECT", 320, 320},
                   {"APPROACH", 32, 360},
                   {"ERASE", 340, 360}};
    for (const auto& p : prompts) ExpectAt(shown, p.prompt, p.x, p.y, kGnsXlsWhite);
    Lsk(11);                 // right 5: SELECT
    gnsxls_fpl_subpage = 3;  // left by an earlier look at a longer plan
    Enter();
    ASSERT_EQ(fpln_last, 3);
    EXPECT_EQ(gnsxls_fpl_view, kGnsXlsActivePlanView);
    EXPECT_EQ(gnsxls_fpl_subpage, 1);  // the plan selected, from its start
    for (size_t i = 0; i < std::size(choices); ++i) {
        EXPECT_TRUE(*choices[i] == kUnsetText) << "choice " << i << " kept " << choices[i]->view();
    }
}

// A stored plan selected from an airport's runway: the airport and the runway become the
// departure's, as the plan's leg 0 names them.
TEST_F(FplPage, SelectTakesTheRunwaysFromAirportEnds) {
    MakePlan(3, kNoActiveLeg);
    for (int32_t i = 0; i <= 3; ++i) ModFlightPlan[i] = FlightPlan[i];
    ModFlightPlan[0].type = "APT";
    ModFlightPlan[0].rwy = "27L";
    ModFlightPlan[3].type = "APT";
    ModFlightPlan[3].rwy = "09";
    mod_fpln_last = 3;
    MarkPlanEnd(PlanId::Mod);
    fpln_last = -1;
    DepAptId = DepAptRwyId = DestAptId = arr_rwy_ident = kUnsetText;
    gnsxls_fpl_view = 2;
    edit_mod_plan = 1;
    Draw();
    Lsk(11);  // right 5: SELECT
    Enter();
    ASSERT_EQ(fpln_last, 3);
    EXPECT_EQ(DepAptId, "W00");
    EXPECT_EQ(DepAptRwyId, "27L");
    EXPECT_EQ(gnsxls_dep_rwy, "27L");
    EXPECT_EQ(DestAptId, "W03");
    EXPECT_EQ(arr_rwy_ident, "09");
    EXPECT_EQ(gnsxls_arr_rwy, "09");
}

// A stored plan is listed six rows a sub-page, as the active one.
TEST_F(FplPage, AStoredPlanListsSixRowsASubPage) {
    MakePlan(7, kNoActiveLeg);
    for (int32_t i = 0; i <= 7; ++i) ModFlightPlan[i] = FlightPlan[i];
    mod_fpln_last = 7;
    fpln_last = -1;
    gnsxls_fpl_view = 2;
    edit_mod_plan = 1;
    auto shown = Draw();
    // The first row names the plan's ends.
    ExpectAt(shown, "-", 240, 40, kGnsXlsGreen);
    ExpectAt(shown, "W07", 280, 40, kGnsXlsGreen);
    ExpectAt(shown, "W04", 96, 200, kGnsXlsGreen);
    ExpectAt(shown, "W05", 96, 240, kGnsXlsGreen);
    EXPECT_EQ(Find(shown, "W06"), nullptr);
    Press(PressGnsXlsNextKey);
    shown = Draw();  // the rows follow the sub-page a frame after the key
    ExpectAt(shown, "W06", 96, 40, kGnsXlsGreen);
    // An origin and a destination are ends enough to name; a lone leg has none.
    gnsxls_stored_fpl_subpage = 1;
    mod_fpln_last = 1;
    Draw();
    shown = Draw();
    ExpectAt(shown, "-", 240, 40, kGnsXlsGreen);
    ExpectAt(shown, "W01", 280, 40, kGnsXlsGreen);
    mod_fpln_last = 0;
    Draw();
    EXPECT_EQ(At(Draw(), 240, 40), nullptr);
}

// --- SAVE ACTIVE FPL --------------------------------------------------------------------------

class SaveFpl : public FplPage {
protected:
    void SetUp() override {
        FplPage::SetUp();
        UseWorld();
        MakePlan(3, kNoActiveLeg);
        FlightPlan[0].ident = "KPHX";
        FlightPlan[0].type = "APT";
        FlightPlan[3].ident = "KLAX";
        FlightPlan[3].type = "APT";
        Lsk(10);  // right 4: SAVE FPL?
        ASSERT_NE(Find(Draw(), "SAVE FPL?"), nullptr);
        Enter();
        ASSERT_EQ(gnsxls_page, kGnsXlsSaveFplPage);
    }
    void Name(const std::string& name) {
        Lsk(2);
        for (char c : name) TypeGnsXlsCharacter(c);
        if (name.empty()) {
            for (int i = 0; i < 12; ++i) PressGnsXlsToggleKey(nullptr, kMouseLeftSingle);
        }
        Enter();
    }
};

TEST_F(SaveFpl, TheProposedNameSavesTheActivePlanWhichLoadsBack) {
    EXPECT_EQ(gnsxls_scratchpad, "KPHXKLAX_D41");
    ExpectAt(Draw(), "KPHXKLAX_D41.RTE", 30, 120, kGnsXlsGreen);
    Enter();
    EXPECT_EQ(gnsxls_page, kGnsXlsFplPage);
    ASSERT_TRUE(std::filesystem::exists(RouteFolder() / "KPHXKLAX_D41.RTE"));
    LegIdent saved[4];
    for (int32_t i = 0; i <= 3; ++i) saved[i] = FlightPlan[i].ident;
    ASSERT_TRUE(LoadRouteFile("KPHXKLAX_D41.RTE"));
    ASSERT_EQ(mod_fpln_last, 3);
    for (int32_t i = 0; i <= 3; ++i) EXPECT_EQ(ModFlightPlan[i].ident, saved[i]);
}

TEST_F(SaveFpl, ATypedNameIsSavedWithoutItsFieldBlanks) {
    Name("TRIP1");
    ExpectAt(Draw(), "TRIP1.RTE", 30, 120, kGnsXlsGreen);
    Enter();
    EXPECT_TRUE(std::filesystem::exists(RouteFolder() / "TRIP1.RTE"));
}

// The name line pressed again lets the typed name go: the file name shown is the proposed one.
TEST_F(SaveFpl, TheNameLinePressedAgainLetsTheTypedNameGo) {
    Lsk(2);
    for (char c : std::string("TRIP1")) TypeGnsXlsCharacter(c);
    ExpectAt(Draw(), "TRIP1     ", 30, 120, kGnsXlsBlack);
    const auto shown = Lsk(2);
    ExpectAt(shown, "KPHXKLAX_D41.RTE", 30, 120, kGnsXlsGreen);
    EXPECT_EQ(Find(shown, "TRIP1     "), nullptr);
    ExpectAt(shown, "OK? ENTER", 30, 360, kGnsXlsWhite);
}

// A name typed and let go with the name line is not saved: ENTER saves the name shown.
TEST_F(SaveFpl, ENTERSavesTheNameShownNotOneLetGo) {
    Lsk(2);
    for (char c : std::string("TRIP")) TypeGnsXlsCharacter(c);
    ExpectAt(Lsk(2), "KPHXKLAX_D41.RTE", 30, 120, kGnsXlsGreen);
    Enter();
    EXPECT_EQ(gnsxls_page, kGnsXlsFplPage);
    EXPECT_TRUE(std::filesystem::exists(RouteFolder() / "KPHXKLAX_D41.RTE"));
    EXPECT_FALSE(std::filesystem::exists(RouteFolder() / "TRIP.RTE"));
}

std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The proposed name never replaces a stored route, whatever the case of its file's name: the page
// names the file and stays; the pilot's own route is as it was.
TEST_F(SaveFpl, TheProposedNameOfAStoredRouteIsRefusedWithItsName) {
    for (const char* stored : {"KPHXKLAX_D41.RTE", "kphxklax_d41.rte"}) {
        SCOPED_TRACE(stored);
        std::filesystem::remove_all(RouteFolder());
        std::filesystem::create_directories(RouteFolder());
        Write(std::string("Zarvelle/flightplans/") + stored, "[FlightPlan]\nMINE\n");
        const auto shown = Enter();
        EXPECT_EQ(gnsxls_page, kGnsXlsSaveFplPage);
        ExpectAt(shown, "KPHXKLAX_D41 EXISTS", 30, 320, kGnsXlsYellow);
        EXPECT_EQ(FileText(RouteFolder() / stored), "[FlightPlan]\nMINE\n");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(RouteFolder()),
                                std::filesystem::directory_iterator()),
                  1);
        // The name line takes the word away, to type a name.
        EXPECT_EQ(Find(Lsk(2), "KPHXKLAX_D41 EXISTS"), nullptr);
        Lsk(2);
    }
}

// A name the pilot gives replaces the stored route of that name, as asked: one typed, or the
// proposed one confirmed on its line.
TEST_F(SaveFpl, ANameThePilotGivesReplacesTheStoredRoute) {
    Write("Zarvelle/flightplans/TRIP.RTE", "[FlightPlan]\nMINE\n");
    Write("Zarvelle/flightplans/KPHXKLAX_D41.RTE", "[FlightPlan]\nMINE\n");
    Name("TRIP");
    Enter();
    EXPECT_EQ(gnsxls_page, kGnsXlsFplPage);
    EXPECT_NE(FileText(RouteFolder() / "TRIP.RTE").find("KLAX"), std::string::npos);

    Lsk(10);
    Enter();
    ASSERT_EQ(gnsxls_page, kGnsXlsSaveFplPage);
    Lsk(2);
    Enter();  // the proposed name, confirmed
    ExpectAt(Draw(), "KPHXKLAX_D41.RTE", 30, 120, kGnsXlsGreen);
    Enter();
    EXPECT_EQ(gnsxls_page, kGnsXlsFplPage);
    EXPECT_NE(FileText(RouteFolder() / "KPHXKLAX_D41.RTE").find("KLAX"), std::string::npos);
}

TEST_F(SaveFpl, ARefusedNameStaysOnThePageWithInvalid) {
    for (const char* name : {"CON", ""}) {
        SCOPED_TRACE(name);
        Name(name);
        const auto shown = Enter();
        EXPECT_EQ(gnsxls_page, kGnsXlsSaveFplPage);
        EXPECT_NE(Find(shown, "INVALID"), nullptr);
    }
    EXPECT_TRUE(std::filesystem::is_empty(RouteFolder()));
}

// Root writes into read-only folders: as root (CI runs so) the save runs under the unprivileged
// "nobody" user, so that the refusal a pilot meets in a protected folder is the one tested.
class WithoutRoot {
public:
    WithoutRoot() {
        if (::geteuid() == 0) dropped_ = ::seteuid(kNobody) == 0;
    }
    ~WithoutRoot() {
        if (dropped_) EXPECT_EQ(::seteuid(0), 0);
    }
    WithoutRoot(const WithoutRoot&) = delete;
    WithoutRoot& operator=(const WithoutRoot&) = delete;

private:
    static constexpr uid_t kNobody = 65534;
    bool dropped_ = false;
};

TEST_F(SaveFpl, AReadOnlyFolderKeepsTheOldFile) {
    Write("Zarvelle/flightplans/KPHXKLAX_D41.RTE", "[FlightPlan]\nOLD\n");
    std::filesystem::permissions(RouteFolder(),
                                 std::filesystem::perms::owner_write |
                                     std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    // The proposed name confirmed on its line, so that the save tries to replace the file.
    Lsk(2);
    Enter();
    std::vector<Shown> shown;
    {
        const WithoutRoot unprivileged;
        ASSERT_NE(::geteuid(), 0u) << "could not leave root: the folder would not be read-only";
        shown = Enter();
    }
    EXPECT_EQ(gnsxls_page, kGnsXlsSaveFplPage);
    EXPECT_NE(Find(shown, "INVALID"), nullptr);
    std::ifstream in(RouteFolder() / "KPHXKLAX_D41.RTE");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "[FlightPlan]\nOLD\n");
}

// --- DIRECT -----------------------------------------------------------------------------------

TEST_F(FplPage, DirectListsTheLegsEighteenToASubPage) {
    MakePlan(19, 3);
    PressGnsXlsDirectKey(nullptr, kMouseLeftSingle);
    auto shown = Draw();
    ExpectAt(shown, "DIRECT 1/3", 90, 0, kGnsXlsWhite);
    ExpectAt(shown, "W00", 90, 40, kGnsXlsGreen);
    ExpectAt(shown, "W17", 310, 360, kGnsXlsGreen);
    EXPECT_EQ(Find(shown, "W18"), nullptr);  // the next sub-page's, not over the second column
    ExpectAt(shown, "TO ", 30, 160, kGnsXlsMagenta);  // the active leg, preselected
    const auto markers = [](const std::vector<Shown>& on) {
        return std::count_if(on.begin(), on.end(), [](const Shown& s) { return s.text == "<"; });
    };
    EXPECT_EQ(markers(shown), 5);  // a key beside every row that holds a leg
    shown = Press(PressGnsXlsNextKey);
    ExpectAt(shown, "W18", 90, 40, kGnsXlsGreen);
    ExpectAt(shown, "******", 90, 120, kGnsXlsGreen);
    EXPECT_EQ(markers(shown), 2);  // W18 and W19: the end mark lies on a row with no key
    shown = Press(PressGnsXlsNextKey);
    EXPECT_NE(Find(shown, "DIR CLOSEST ARP 3/3"), nullptr);
    shown = Press(PressGnsXlsNextKey);
    EXPECT_NE(Find(shown, "DIRECT 1/3"), nullptr);
}

// Flying to a lone fix, the first sub-page lists the fix, then a separator, then the route.
TEST_F(FplPage, DirectListsTheLoneFixAboveTheRoute) {
    MakePlan(20, kDirectToFixLeg);
    DirectToFix = {"LONE", 1.0, 1.0};
    PressGnsXlsDirectKey(nullptr, kMouseLeftSingle);
    const auto shown = Draw();
    EXPECT_EQ(TextAt(shown, 96, 40), "LONE");
    EXPECT_EQ(TextAt(shown, 96, 80), "------");
    EXPECT_EQ(TextAt(shown, 90, 120), "W00");
    EXPECT_EQ(TextAt(shown, 90, 360), "W06");
    EXPECT_EQ(TextAt(shown, 310, 40), "W07");
    EXPECT_EQ(TextAt(shown, 310, 360), "W15");
    Lsk(2);  // the separator above, the origin below
    EXPECT_EQ(gnsxls_pick, 0);
    EXPECT_EQ(gnsxls_scratchpad, "W00");
    // The next sub-page goes on from the leg after the sixteen listed.
    const auto next = Press(PressGnsXlsNextKey);
    EXPECT_EQ(TextAt(next, 90, 40), "W16");
}

TEST_F(FplPage, DirectToALegMakesItTheActiveLeg) {
    MakePlan(8, 2);
    // Altitude restrictions before and after the new TO leg: the descent ends at the first one
    // still ahead.
    FlightPlan[3].restr = FlightPlan[6].restr = FlightPlan[7].restr = 1;
    PressGnsXlsDirectKey(nullptr, kMouseLeftSingle);
    Draw();
    Lsk(4);  // left 4 upper row: leg 5
    EXPECT_EQ(gnsxls_pick, 5);
    EXPECT_EQ(gnsxls_scratchpad, "W05");
    Enter();
    EXPECT_EQ(stpos, 5);
    EXPECT_EQ(gnsxls_page, kGnsXlsNavigationPage);
    EXPECT_EQ(ActWpt[0].ToId, "W05");
    EXPECT_EQ(ActWpt[0].FrId, "DIRECT");
    EXPECT_EQ(bod_pos, 6);
}

// With no restriction ahead the descent ends at the destination, which gets an altitude to end at.
TEST_F(FplPage, DirectToWithNoRestrictionAheadEndsTheDescentAtTheDestination) {
    MakePlan(8, 2);
    ASSERT_EQ(FlightPlan[8].alt, kNoValue);
    PressGnsXlsDirectKey(nullptr, kMouseLeftSingle);
    Draw();
    Lsk(4);  // left 4 upper row: leg 5
    Enter();
    EXPECT_EQ(stpos, 5);
    EXPECT_EQ(bod_pos, 8);
    EXPECT_EQ(FlightPlan[8].alt, 0.0);
}

// With no leg flown yet, DIRECT offers the origin: ENTER flies to it.
TEST_F(FplPage, DirectWithoutAnActiveLegOffersTheOrigin) {
    MakePlan(4, kNoActiveLeg);
    PressGnsXlsDirectKey(nullptr, kMouseLeftSingle);
    EXPECT_EQ(gnsxls_scratchpad, "W00");
    EXPECT_EQ(gnsxls_pick, 0);
    Draw();
    Enter();
    EXPECT_EQ(stpos, 0);
}

TEST_F(FplPage, DirectEnterWithNoRowSelectedChangesNothing) {
    MakePlan(8, 2);
    PressGnsXlsDirectKey(nullptr, kMouseLeftSingle);
    Draw();
    Lsk(2);  // clears the preselected line
    Lsk(2);
    Lsk(2);
    Lsk(2);
    EXPECT_EQ(gnsxls_pick, kGnsXlsNoPick);
    gnsxls_clear_on_key = 1;
    Enter();
    EXPECT_EQ(stpos, 2);
    EXPECT_EQ(plan_index_faults, 0);
}

// COMPANY ROUTES holds no routes: its fields read dashes.
TEST_F(FplPage, CompanyRoutesShowsItsEmptyFields) {
    gnsxls_page = kGnsXlsFplPage;
    gnsxls_fpl_view = kGnsXlsCompanyRoutesView;
    const auto shown = Draw();
    ExpectAt(shown, "COMPANY ROUTES", 100, 0, kGnsXlsWhite);
    ExpectAt(shown, "ORIGIN:", 30, 80, kGnsXlsYellow);
    ExpectAt(shown, "DESTINATION:", 30, 120, kGnsXlsMagenta);
    ExpectAt(shown, "VIA:", 30, 160, kGnsXlsGreen);
    EXPECT_EQ(TextAt(shown, 350, 160), "------");
    ExpectAt(shown, "R#", 30, 240, kGnsXlsGreen);
    EXPECT_EQ(TextAt(shown, 100, 240), "------");
}

TEST_F(FplPage, ClosestAirportsNearestFirstAndDirectToOneRoutesThere) {
    UseWorld();
    auto shown = ClosestAirportsFrom(33.5, -113.0);
    const Shown* nearest = At(shown, 120, 40);
    ASSERT_NE(nearest, nullptr);
    EXPECT_EQ(nearest->text.substr(0, 9), "KPHX     ");
    // Empty records show no ident and cannot be chosen.
    ASSERT_NE(At(shown, 120, 360), nullptr);
    EXPECT_EQ(At(shown, 120, 360)->text.substr(0, 9), "         ");
    Lsk(1);
    EXPECT_EQ(gnsxls_scratchpad, "KPHX");
    Enter();
    EXPECT_EQ(fpln_last, 1);
    EXPECT_EQ(stpos, 1);
    EXPECT_EQ(FlightPlan[1].ident, "KPHX");
    EXPECT_EQ(DestAptId, "KPHX");
    EXPECT_EQ(gnsxls_page, kGnsXlsFplPage);
    gnsxls_page = kGnsXlsDirectPage;
    gnsxls_scratchpad = "";
    gnsxls_direct_mode = 2;
    Enter();
    EXPECT_EQ(FlightPlan[1].ident, "KPHX");
}

// Ten airports within reach, 3 to 30 NM north: the list holds the nine nearest, nearest first
// (the fourth row is the line DIRECT armed with the active leg).
TEST_F(FplPage, ClosestAirportsAreTheNineNearest) {
    UseWorld();
    std::string apts = "KPHX PHOENIX 1135 33.434 -112.012\n";
    for (int n = 1; n <= 10; ++n) {
        apts += "ZA" + std::string(n < 10 ? "0" : "") + std::to_string(n) + " FIELD 100 " +
                std::to_string(33.5 + 0.05 * n) + " -113.0\n";
    }
    Write("Zarvelle/Navdata/apts.txt", apts);
    LoadNavDatabase();
    const auto shown = ClosestAirportsFrom(33.5, -113.0);
    EXPECT_EQ(TextAt(shown, 120, 40), "ZA01     000/   3");
    EXPECT_EQ(TextAt(shown, 120, 360), "ZA09     000/  27");
    for (const Shown& s : shown) EXPECT_EQ(s.text.find("ZA10"), std::string::npos);
    // The last row's airport, the farthest kept, is as good a diversion as the nearest.
    Lsk(5);
    EXPECT_EQ(gnsxls_scratchpad, "ZA09");
    Enter();
    EXPECT_EQ(FlightPlan[1].ident, "ZA09");
    EXPECT_EQ(DestAptId, "ZA09");
}

// The bearing shown is magnetic and stays in 000..359 on both sides of north: Phoenix about 8 NM
// away, a little west of true north, then a little east.
TEST_F(FplPage, ClosestAirportsBearingIsMagneticOnBothSidesOfNorth) {
    const struct {
        double lon, variation;
        const char* bearing;
    } cases[] = {
        {-112.000, 10.0, "346/   8"},   // true 356, variation east
        {-112.000, -10.0, "006/   8"},  // true 356, variation west: past 360
        {-112.024, 10.0, "354/   8"},   // true 004, variation east: below 000
    };
    UseWorld();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bearing);
        mag_var = c.variation;
        const auto shown = ClosestAirportsFrom(33.3, c.lon);
        const Shown* nearest = At(shown, 120, 40);
        ASSERT_NE(nearest, nullptr);
        EXPECT_EQ(nearest->text, std::string("KPHX     ") + c.bearing);
    }
}

// A left key holds two airports: the second press takes the one below, the third neither. With
// one airport in range the second press stays on it: no empty record is chosen.
TEST_F(FplPage, ClosestAirportsSecondPressTakesTheRowBelow) {
    const struct {
        double lat, lon;
        const char* first;
        const char* second;
        float second_y;
    } cases[] = {
        {33.7, -115.5, "KLAX", "KPHX", 80.0f},  // between the two, nearer Los Angeles
        {33.5, -113.0, "KPHX", "KPHX", 40.0f},  // Los Angeles out of range
    };
    UseWorld();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first + std::string(" ") + c.second);
        auto shown = ClosestAirportsFrom(c.lat, c.lon);
        for (int32_t press = 1; press <= 2; ++press) {
            SCOPED_TRACE(press);
            const char* expected = press == 1 ? c.first : c.second;
            shown = Lsk(1);
            EXPECT_EQ(gnsxls_scratchpad, expected);
            const Shown* row = At(shown, 120, press == 1 ? 40.0f : c.second_y);
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->text, expected);
            EXPECT_EQ(row->colour, kGnsXlsBlack);  // highlighted
        }
        Lsk(1);
        EXPECT_EQ(GnsXlsLineState(0), 0);
    }
}

// --- AIRWAY ---------------------------------------------------------------------------------

// Airway T9: fixes F01..F17 northwards; the route joins it at F03 (leg 1).
class AirwayPage : public FplPage {
protected:
    void SetUp() override {
        FplPage::SetUp();
        UseWorld(AirwayT9(17));
    }
    // The airway file's lines of T9 with fixes F01 to F`fixes`, 0.1 degrees apart northwards.
    static std::string AirwayT9(int32_t fixes) {
        std::string airway;
        for (int32_t k = 1; k <= fixes; ++k) {
            char line[64];
            std::snprintf(line, sizeof line, "T9 %d F%02d %.6f 1.000000\n", k, k, k * 0.1);
            airway += line;
        }
        return airway;
    }
    void Open(int32_t active) {
        MakePlan(4, active);
        FlightPlan[1].ident = "F03";
        DirectToFix = {"LONE", 1.0, 1.0};
        PickFplRow(1);
        gnsxls_scratchpad = "#T9";
        gnsxls_entry_pending = 1;
        Enter();
        ASSERT_EQ(gnsxls_page, kGnsXlsAirwayPage);
    }
};

TEST_F(AirwayPage, SeventeenFixesOnTwoSubPagesAndAForwardSegment) {
    Open(kNoActiveLeg);
    auto shown = Draw();
    ExpectAt(shown, "AIRWAY", 32, 0, kGnsXlsWhite);
    ExpectAt(shown, "T9", 200, 0, kGnsXlsGreen);
    ExpectAt(shown, "1/2", 340, 0, kGnsXlsWhite);
    // With no exit typed the joining fix is the exit so far, offered as the ending waypoint.
    ExpectAt(shown, "TO", 20, 120, kGnsXlsYellow);
    ExpectAt(shown, "F03?", 75, 120, kGnsXlsBlack);
    ExpectAt(shown, "F16", 300, 320, kGnsXlsGreen);  // the sub-page's last row, right column
    shown = Press(PressGnsXlsNextKey);
    ExpectAt(shown, "F17", 75, 40, kGnsXlsGreen);
    EXPECT_EQ(Find(shown, "F01"), nullptr);
    // The list ends there: one row, and one key marker beside it.
    EXPECT_EQ(
        std::count_if(shown.begin(), shown.end(), [](const Shown& s) { return s.text == ">"; }), 1);
    shown = Lsk(1);
    ExpectAt(shown, "F17?", 75, 40, kGnsXlsBlack);
    Press(PressGnsXlsPrevKey);
    shown = Draw();
    ExpectAt(shown, "FR", 20, 120, kGnsXlsYellow);
    ExpectAt(shown, "F03", 75, 120, kGnsXlsYellow);  // the entry
    ExpectAt(shown, "F04", 75, 160, kGnsXlsYellow);  // between the entry and the exit
    EXPECT_EQ(airway_exit_index, 17);
    Enter();
    EXPECT_EQ(gnsxls_page, kGnsXlsFplPage);
    ASSERT_EQ(fpln_last, 18);
    for (int32_t k = 4; k <= 17; ++k) {
        char ident[8];
        std::snprintf(ident, sizeof ident, "F%02d", k);
        EXPECT_EQ(FlightPlan[k - 2].ident, ident);
    }
    EXPECT_EQ(FlightPlan[16].ident, "W02");
    // The leg after the segment is armed, on the FPL sub-page that shows it.
    EXPECT_EQ(gnsxls_pick, 16);
    EXPECT_EQ(gnsxls_fpl_subpage, 3);
    EXPECT_EQ(GnsXlsLineState(2), 2);
    shown = Draw();
    ExpectAt(shown, "W02", 96, 200, kGnsXlsBlack);
    EXPECT_EQ(plan_index_faults, 0);
}

TEST_F(AirwayPage, ABackwardSegmentAndTheArmedRowWithADirectToFix) {
    Open(kDirectToFixLeg);
    Lsk(1);  // F01, before the entry
    Enter();
    ASSERT_EQ(fpln_last, 6);
    EXPECT_EQ(FlightPlan[2].ident, "F02");
    EXPECT_EQ(FlightPlan[3].ident, "F01");
    EXPECT_EQ(gnsxls_pick, 4);
    // With the lone fix the first sub-page lists legs 0 to 2; the second legs 3 to 8.
    EXPECT_EQ(gnsxls_fpl_subpage, 2);
    const auto shown = Draw();
    ExpectAt(shown, "W02", 96, 80, kGnsXlsBlack);
}

TEST_F(AirwayPage, TwoRowKeysAlternateAndEmptyRowsPickNothing) {
    Open(kNoActiveLeg);
    Lsk(2);
    EXPECT_EQ(gnsxls_airway_pick, 2);
    Lsk(2);
    EXPECT_EQ(gnsxls_airway_pick, 3);
    Lsk(2);
    EXPECT_EQ(gnsxls_airway_pick, 2);
    Press(PressGnsXlsNextKey);
    Lsk(3);  // rows 4 and 5 of sub-page 2 hold no fix
    EXPECT_EQ(gnsxls_airway_pick, 2);
    EXPECT_EQ(airway_exit_index, 2);
}

// An airway that ends on a two-row key's second row: its last fix is a row like any other.
TEST_F(AirwayPage, TheLastFixOfAShortAirwayIsPickedOnItsKey) {
    UseWorld(AirwayT9(5));
    Open(kNoActiveLeg);
    Lsk(3);
    EXPECT_EQ(gnsxls_airway_pick, 4);
    Lsk(3);
    EXPECT_EQ(gnsxls_airway_pick, 5);
    EXPECT_EQ(airway_exit_index, 5);
}

// Each key picks the row it faces, the two-row keys their second on the next press: left 1
// row 1, left 2..4 rows 2..7, left 5 row 8, right 1 row 9, right 2..4 rows 10..15, right 5 row 16.
TEST_F(AirwayPage, EveryLineKeyPicksTheRowsItFaces) {
    const struct {
        int32_t latch;
        int32_t first_row;
        bool two_rows;
    } cases[] = {{1, 1, false}, {2, 2, true},  {3, 4, true},  {4, 6, true},   {5, 8, false},
                 {7, 9, false}, {8, 10, true}, {9, 12, true}, {10, 14, true}, {11, 16, false}};
    Open(kNoActiveLeg);
    for (const auto& c : cases) {
        SCOPED_TRACE("latch " + std::to_string(c.latch));
        ResetGnsXlsLineStates();
        Lsk(c.latch);
        EXPECT_EQ(gnsxls_airway_pick, c.first_row);
        if (!c.two_rows) continue;
        Lsk(c.latch);
        EXPECT_EQ(gnsxls_airway_pick, c.first_row + 1);
    }
}

// ENTER plans the vertical profile again above 1,000 ft, whichever plan took the segment.
TEST_F(AirwayPage, EnterPlansTheProfileAboveAThousandFeetForEitherPlan) {
    const struct {
        bool stored;  // the segment goes into the stored plan shown, not the active one
        int32_t cruise;
        bool planned;
    } cases[] = {
        {false, 1000, false}, {false, 1001, true}, {true, 1000, false}, {true, 1001, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stored ? "stored " : "active ") + std::to_string(c.cruise));
        MakePlan(4, kNoActiveLeg);
        FlightPlan[1].ident = "F03";
        if (c.stored) {
            for (int32_t i = 0; i <= fpln_last; ++i) ModFlightPlan[i] = FlightPlan[i];
            mod_fpln_last = fpln_last;
            MarkPlanEnd(PlanId::Mod);
            gnsxls_fpl_view = 2;
            edit_mod_plan = 1;
        } else {
            gnsxls_fpl_view = 1;
            edit_mod_plan = 0;
        }
        gnsxls_page = kGnsXlsFplPage;
        ResetGnsXlsLineStates();
        PickFplRow(1);
        gnsxls_scratchpad = "#T9";
        gnsxls_entry_pending = 1;
        Enter();
        ASSERT_EQ(gnsxls_page, kGnsXlsAirwayPage);
        Lsk(2);  // F02, before the entry
        cruise_alt = c.cruise;
        profile_vs = 0;
        toc = tod = 0;
        Enter();
        ASSERT_EQ(gnsxls_page, kGnsXlsFplPage);
        EXPECT_EQ(c.stored ? mod_fpln_last : fpln_last, 5);
        EXPECT_EQ(profile_vs != 0, c.planned);
    }
}

TEST_F(AirwayPage, AnAirwayNotInTheFileIsRefusedOnThePage) {
    MakePlan(4, kNoActiveLeg);
    PickFplRow(1);
    gnsxls_scratchpad = "#Q99";
    gnsxls_entry_pending = 1;
    Enter();
    ASSERT_EQ(gnsxls_page, kGnsXlsAirwayPage);
    auto shown = Draw();
    EXPECT_NE(Find(shown, "Q99 (N/A)"), nullptr);
    ExpectAt(shown, "1/1", 340, 0, kGnsXlsWhite);
    shown = Enter();
    EXPECT_EQ(gnsxls_page, kGnsXlsAirwayPage);
    ExpectAt(shown, "INVALID", 40, 360, kGnsXlsYellow);
    EXPECT_EQ(fpln_last, 4);
    // BACK, and the next airway's page asks for its ending fix: the refusal was the last one's.
    Press(PressGnsXlsToggleKey);  // BACK
    ASSERT_EQ(gnsxls_page, kGnsXlsFplPage);
    UseWorld(AirwayT9(17));
    Open(kNoActiveLeg);
    shown = Draw();
    ExpectAt(shown, "SELECT ENDING WPT", 40, 360, kGnsXlsWhite);
}

// The FPL page's line key that chose the joining row is no pick of the AIRWAY page: its first
// press there picks its first row; BACK leaves the FPL page with no row chosen.
TEST_F(AirwayPage, TheRowChosenOnTheFplPageIsNoPickHere) {
    MakePlan(4, kNoActiveLeg);
    FlightPlan[1].ident = "F03";
    PickFplRow(1);
    GnsXlsLineState(kGnsXlsLeftLine3) = kGnsXlsFirstArmed;
    gnsxls_scratchpad = "#T9";
    gnsxls_entry_pending = 1;
    Enter();
    ASSERT_EQ(gnsxls_page, kGnsXlsAirwayPage);
    Lsk(3);
    EXPECT_EQ(gnsxls_airway_pick, 4);
    Press(PressGnsXlsToggleKey);  // BACK
    ASSERT_EQ(gnsxls_page, kGnsXlsFplPage);
    for (int32_t line = 0; line < kGnsXlsLineCount; ++line) {
        EXPECT_EQ(GnsXlsLineState(line), kGnsXlsNotArmed) << "line " << line;
    }
}

// --- Random keys ------------------------------------------------------------------------------

TEST_F(FplPage, RandomKeysKeepEveryPlanIndexInside) {
    using Key = int32_t (*)(PixPoint*, uint32_t);
    const Key keys[] = {PressGnsXlsEnterKey,     PressGnsXlsPrevKey,      PressGnsXlsNextKey,
                        PressGnsXlsToggleKey,    PressGnsXlsDirectKey,    PressGnsXlsFplKey,
                        PressGnsXlsLineKey<1>,   PressGnsXlsLineKey<2>,   PressGnsXlsLineKey<3>,
                        PressGnsXlsLineKey<4>,   PressGnsXlsLineKey<5>,   PressGnsXlsLineKey<7>,
                        PressGnsXlsLineKey<8>,   PressGnsXlsLineKey<9>,   PressGnsXlsLineKey<10>,
                        PressGnsXlsLineKey<11>,  PressGnsXlsCharKey<'A'>, PressGnsXlsCharKey<'1'>,
                        PressGnsXlsCharKey<'N'>, PressGnsXlsCharKey<'*'>, PressGnsXlsCharKey<'#'>};
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        ResetModuleStateForCase();
        gnsxls_power_state = 1;
        gnsxls_keys_enabled = 1;
        gnsxls_page = kGnsXlsFplPage;
        gnsxls_fpl_view = 1;
        std::mt19937 random(seed);
        const int32_t last = seed % 3 == 0 ? 200 : static_cast<int32_t>(random() % 40);
        const int32_t active =
            seed % 4 == 0 ? kDirectToFixLeg : static_cast<int32_t>(random() % (last + 2));
        MakePlan(last, active == 0 ? kNoActiveLeg : active);
        DirectToFix = {"LONE", 0.5, 0.5};
        gsp = 250.0;
        for (int step = 0; step < 600; ++step) {
            keys[random() % std::size(keys)](nullptr, kMouseLeftSingle);
            Draw();
            const int32_t kept[] = {kGnsXlsFplPage,         kGnsXlsDirectPage,
                                    kGnsXlsPilotWptPage,    kGnsXlsSaveFplPage,
                                    kGnsXlsDatabaseWptPage, kGnsXlsOffsetWptPage,
                                    kGnsXlsAirwayPage};
            if (std::find(std::begin(kept), std::end(kept), gnsxls_page) == std::end(kept)) {
                gnsxls_page = kGnsXlsFplPage;
            }
            ASSERT_EQ(plan_index_faults, 0) << step;
            ASSERT_GE(fpln_last, -1);
            ASSERT_LE(fpln_last, 200);
            ASSERT_TRUE(stpos == kNoActiveLeg || stpos == -1 || stpos == kDirectToFixLeg ||
                        (stpos >= 0 && stpos <= fpln_last))
                << stpos << " last " << fpln_last;
        }
    }
}

}  // namespace
}  // namespace gnsxlstest

// --- TUNE -------------------------------------------------------------------------------------

namespace gnsxlstest {
namespace {

class TunePage : public FplPage {
protected:
    void SetUp() override {
        FplPage::SetUp();
        PressGnsXlsTuneKey(nullptr, kMouseLeftSingle);
        Draw();
        host.ClearKeyEvents();
    }
    std::vector<std::pair<uint32_t, uint32_t>> Sent() {
        std::vector<std::pair<uint32_t, uint32_t>> sent;
        for (const auto& e : host.key_events()) sent.emplace_back(e.id, e.value);
        return sent;
    }
};

using Keys = std::vector<std::pair<uint32_t, uint32_t>>;

// TUNE opens with its frequency line armed alone: a line armed on the page before would take the
// frequency typed for the radio.
TEST_F(FplPage, TuneOpensWithOnlyItsFrequencyLineArmed) {
    for (int32_t line = 0; line < kGnsXlsLineCount; ++line) GnsXlsLineState(line) = 1;
    Press(PressGnsXlsTuneKey);
    for (int32_t line = 0; line < kGnsXlsLineCount; ++line) {
        EXPECT_EQ(GnsXlsLineState(line), line == kGnsXlsRightLine3 ? 1 : 0) << "line " << line;
    }
}

// NEXT steps through the three radios' sub-pages, each with its own lines.
TEST_F(TunePage, EachSubPageNamesItsRadioAndItsLines) {
    const struct {
        const char* title;
        std::vector<std::tuple<const char*, double, double>> lines;
    } pages[] = {
        {"TUNE  1/3", {{"COMM", 30, 80}, {"ACTIVE", 50, 120}, {"PRESET", 50, 160}}},
        {"TUNE  2/3", {{"NAV", 30, 80}, {"FREQ", 50, 120}, {"RANGE", 50, 160}, {"BRG", 50, 200}}},
        {"TUNE  3/3", {{"XPDR", 30, 80}, {"ADF", 30, 200}}},
    };
    for (const auto& page : pages) {
        SCOPED_TRACE(page.title);
        const auto shown = Draw();
        ExpectAt(shown, page.title, 100, 0, kGnsXlsWhite);
        for (const auto& [text, x, y] : page.lines) {
            const Shown* s = At(shown, x, y);
            ASSERT_NE(s, nullptr) << text;
            EXPECT_EQ(s->text, text);
        }
        Press(PressGnsXlsNextKey);
    }
    ExpectAt(Draw(), "TUNE  1/3", 100, 0, kGnsXlsWhite);  // round again
}

TEST_F(TunePage, EachFieldSendsItsRadioAlone) {
    Type("1215");
    Enter();
    EXPECT_EQ(Sent(), (Keys{{0x100AB, 0x12150}}));
    EXPECT_EQ(GnsXlsLineState(7), 0);

    Press(PressGnsXlsNextKey);
    host.ClearKeyEvents();
    Lsk(8);
    Type("11680");
    Enter();
    EXPECT_EQ(Sent(), (Keys{{0x100AC, 0x11680}}));

    Press(PressGnsXlsNextKey);
    host.ClearKeyEvents();
    Lsk(9);
    Type("3505");
    EXPECT_EQ(gnsxls_scratchpad, " 350.5");
    // The last digit is always the tenths, up to six digits typed; DEL takes digits back.
    Type("127");
    EXPECT_EQ(gnsxls_scratchpad, "35051.2");
    EditGnsXlsScratchpad(kGnsXlsDeleteKey, 0);
    EditGnsXlsScratchpad(kGnsXlsDeleteKey, 0);
    EXPECT_EQ(gnsxls_scratchpad, " 350.5");
    Enter();
    EXPECT_EQ(Sent(), (Keys{{0x100B2, 0x350}}));
}

TEST_F(TunePage, TheCommPresetLineArmsWithDashes) {
    Type("12");
    Lsk(9);  // lets the line go
    ASSERT_EQ(GnsXlsLineState(kGnsXlsRightLine3), 0);
    Lsk(9);
    EXPECT_EQ(GnsXlsLineState(kGnsXlsRightLine3), 1);
    EXPECT_EQ(gnsxls_scratchpad, "------");
}

TEST_F(TunePage, ATransponderCodeOfZeroIsNotSentAndTheFieldStaysArmed) {
    Press(PressGnsXlsPrevKey);
    Lsk(8);
    Type("0000");
    Enter();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(GnsXlsLineState(6), 2);
}

// A value typed for one radio must never go to the radio of the sub-page the TUNE key steps to.
TEST_F(TunePage, TheTuneKeyTakesNoArmedFieldToTheNextSubPage) {
    const struct {
        int32_t subpage;  // where the field is armed and typed
        int32_t latch;    // its line key (0: the PRESET the page opens with)
        const char* typed;
        const char* shown;
    } cases[] = {{1, 0, "1215", "121.5 "}, {2, 8, "11680", "116.80"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.subpage);
        ResetModuleStateForCase();
        PressGnsXlsTuneKey(nullptr, kMouseLeftSingle);
        Draw();
        if (c.subpage == 2) Press(PressGnsXlsTuneKey);
        if (c.latch != 0) Lsk(c.latch);
        Type(c.typed);
        ExpectAt(Draw(), c.shown, 375, c.subpage == 1 ? 160 : 120, kGnsXlsBlack);
        auto shown = Press(PressGnsXlsTuneKey);
        ASSERT_EQ(gnsxls_tune_subpage, c.subpage + 1);
        EXPECT_EQ(Find(shown, c.shown), nullptr);
        for (int32_t line = 0; line < 10; ++line) EXPECT_EQ(GnsXlsLineState(line), 0) << line;
        EXPECT_EQ(gnsxls_entry_pending, 0);
        host.ClearKeyEvents();
        Enter();
        EXPECT_TRUE(Sent().empty());
    }
}

// The ADF field counts as armed only in its own state: right line 3 left at the PRESET's state
// by the sub-page 1 the page passed through is armed by one press.
TEST_F(TunePage, OnePressArmsTheAdfFieldWhateverStateItsLineHeld) {
    for (int32_t held : {0, 1}) {
        SCOPED_TRACE(held);
        ResetModuleStateForCase();
        PressGnsXlsTuneKey(nullptr, kMouseLeftSingle);
        Draw();
        Press(PressGnsXlsTuneKey);
        Press(PressGnsXlsTuneKey);
        ASSERT_EQ(gnsxls_tune_subpage, 3);
        GnsXlsLineState(7) = held;
        Lsk(9);
        EXPECT_EQ(GnsXlsLineState(7), 2);
        EXPECT_EQ(gnsxls_entry_pending, 1);
        Type("2750");
        host.ClearKeyEvents();
        Enter();
        EXPECT_EQ(Sent(), (Keys{{0x100B2, 0x275}}));
    }
}

TEST_F(TunePage, NavShowsTheStationItsRangeAndBearing) {
    Press(PressGnsXlsNextKey);
    host.SetToken(49, 1.0);  // a usable signal
    host.SetTokenText(47, "ABC");
    host.SetToken(550, 350.0);
    hdg = 20.0;
    const struct {
        double distance;
        const char* text;
        double x;
    } cases[] = {{123.4, "123.4", 390}, {45.6, "45.6", 405}, {0.0, "-----", 390}};
    for (const auto& c : cases) {
        host.SetToken(31, c.distance);
        const auto shown = Draw();
        ExpectAt(shown, c.text, c.x, 160, kGnsXlsGreen);
        ExpectAt(shown, "ABC", 400, 80, kGnsXlsGreen);
        ExpectAt(shown, "010", 410, 200, kGnsXlsGreen);
    }
    host.SetToken(49, 0.0);
    const auto shown = Draw();
    ExpectAt(shown, "----", 400, 80, kGnsXlsGreen);
    EXPECT_EQ(Find(shown, "ABC"), nullptr);
    // The labels stay with or without a station.
    ExpectAt(shown, "RANGE", 50, 160, kGnsXlsGreen);
    ExpectAt(shown, "BRG", 50, 200, kGnsXlsGreen);
}

}  // namespace
}  // namespace gnsxlstest

// --- HEADING VECTOR ---------------------------------------------------------------------------

namespace gnsxlstest {
namespace {

using HeadingVector = FplPage;

TEST_F(HeadingVector, HdgSelectSendsTheTruncatedHeading) {
    MakePlan(4, 2);
    PressGnsXlsHdgKey(nullptr, kMouseLeftSingle);
    Draw();
    gnsxls_scratchpad = "275";
    Enter();
    // A heading kept from the active leg's course has its decimals: the bug takes whole degrees.
    gnsxls_hdg_entry = 275.9;
    ExpectAt(Draw(), "HDG SELECT", 30, 160, kGnsXlsBlack);
    host.ClearKeyEvents();
    Enter();
    ASSERT_EQ(host.key_events().size(), 1u);
    EXPECT_EQ(host.key_events()[0].id, 0x101FAu);
    EXPECT_EQ(host.key_events()[0].value, 275u);
    EXPECT_EQ(ActWpt[0].steer_mode, 3);
    EXPECT_EQ(gnsxls_page, kGnsXlsNavigationPage);
}

TEST_F(HeadingVector, AnInterceptJoinsTheTrackIntoTheWaypointAhead) {
    MakePlan(4, 2);
    FlightPlan[2].lat = 1.0;
    FlightPlan[2].lon = 2.0;
    // Heading and track are magnetic: with 10 degrees of east variation, 080 and 350 are the same
    // lines as 090 and 000 without.
    const struct {
        double heading, variation;
        const char* track;
    } cases[] = {{270.0, 0.0, "000"}, {80.0, 10.0, "350"}, {90.0, 0.0, "000"}};
    for (const auto& c : cases) {
        const double heading = c.heading;
        SCOPED_TRACE(heading);
        mag_var = c.variation;
        gnsxls_page = kGnsXlsHeadingVectorPage;
        gnsxls_no_intercept = 0;
        gnsxls_hdg_entry = heading;
        gnsxls_vector_mode = 2;
        GnsXlsLineState(2) = 1;  // the mode line, INTERCEPT chosen
        Enter();
        ASSERT_EQ(GnsXlsLineState(3), 1);
        Enter();  // the waypoint
        gnsxls_scratchpad = c.track;
        Enter();  // the track, due north into it
        if (heading == 270.0) {
            // Flying away from the waypoint's meridian: no crossing ahead.
            EXPECT_EQ(gnsxls_intercept_ready, 0);
            EXPECT_EQ(gnsxls_no_intercept, 1);
            continue;
        }
        ASSERT_EQ(gnsxls_intercept_ready, 1);
        // On the heading line from the aircraft (the equator) and on the waypoint's meridian.
        EXPECT_NEAR(gnsxls_intercept_lat, 0.0, 1e-9);
        EXPECT_NEAR(gnsxls_intercept_lon, 2.0, 1e-9);
    }
    gnsxls_page = kGnsXlsHeadingVectorPage;
    EXPECT_NE(Find(Draw(), "OK? ENTER"), nullptr);
    Enter();
    EXPECT_EQ(ActWpt[0].FrId, "PSDVOR");
    EXPECT_EQ(ActWpt[0].ToId, "W02");
    EXPECT_EQ(ActWpt[0].steer_mode, 2);
    EXPECT_EQ(stpos, 2);
    EXPECT_EQ(gnsxls_intercept_ready, -1);
    // CANCEL gives the steering back to the route.
    gnsxls_page = kGnsXlsHeadingVectorPage;
    gnsxls_vector_mode = kGnsXlsVectorCancel;
    GnsXlsLineState(2) = 1;
    Enter();
    EXPECT_EQ(ActWpt[0].steer_mode, 1);
    EXPECT_EQ(gnsxls_page, kGnsXlsNavigationPage);
}

// A waypoint past the active one, stepped to with the toggle key, proposes its own leg's track,
// magnetic: the leg runs 005 true, so east variation turns it below 360, west further on.
TEST_F(HeadingVector, ALaterWaypointProposesItsLegsMagneticTrack) {
    for (const auto& [variation, proposed] : {std::pair{10.0, "355"}, std::pair{-10.0, "015"}}) {
        SCOPED_TRACE(variation);
        MakePlan(4, 2);
        FlightPlan[3].lon = std::tan(5.0 * std::acos(-1.0) / 180.0) / kNmPerDegree;
        mag_var = variation;
        gnsxls_page = kGnsXlsHeadingVectorPage;
        gnsxls_hdg_entry = 90.0;
        gnsxls_vector_mode = 2;
        GnsXlsLineState(2) = 1;  // the mode line, INTERCEPT chosen
        Enter();
        ASSERT_EQ(gnsxls_scratchpad, "W02");
        Press(PressGnsXlsToggleKey);
        ASSERT_EQ(gnsxls_scratchpad, "W03");
        Enter();
        EXPECT_EQ(gnsxls_scratchpad, proposed);
        EXPECT_EQ(gnsxls_intercept_wpt, "W03");
    }
}

// Left 4 takes the waypoint line alone: a heading line armed before lets go.
TEST_F(HeadingVector, TheWaypointLineTakesTheEntryAlone) {
    MakePlan(4, 2);
    gnsxls_page = kGnsXlsHeadingVectorPage;
    GnsXlsLineState(1) = 1;  // the heading line
    Lsk(4);
    EXPECT_EQ(GnsXlsLineState(1), 0);
    EXPECT_EQ(GnsXlsLineState(3), 1);
}

// The track proposed for the intercept is a suggestion: the pilot's own typed over it is flown.
TEST_F(HeadingVector, ATypedTrackReplacesTheProposedOne) {
    MakePlan(4, 2);
    FlightPlan[2].lat = 1.0;
    FlightPlan[2].lon = 2.0;
    gnsxls_page = kGnsXlsHeadingVectorPage;
    gnsxls_hdg_entry = 90.0;
    gnsxls_vector_mode = 2;
    GnsXlsLineState(2) = 1;
    Enter();
    Enter();  // the waypoint: its track is proposed
    const std::string proposed(gnsxls_scratchpad.view());
    Type("045");
    EXPECT_NE(proposed, "045");
    EXPECT_EQ(std::string(gnsxls_scratchpad.view()).substr(0, 3), "045");
    Enter();
    EXPECT_EQ(gnsxls_intercept_dtk, 45.0);
    ASSERT_EQ(gnsxls_intercept_ready, 1);
}

TEST_F(HeadingVector, NoActiveLegOffersNoIntercept) {
    MakePlan(4, kNoActiveLeg);
    PressGnsXlsHdgKey(nullptr, kMouseLeftSingle);
    Draw();
    Lsk(3);
    PressGnsXlsToggleKey(nullptr, kMouseLeftSingle);
    PressGnsXlsToggleKey(nullptr, kMouseLeftSingle);
    EXPECT_NE(gnsxls_vector_mode, 2);
    gnsxls_vector_mode = 2;  // even when chosen, ENTER arms no waypoint
    Enter();
    EXPECT_EQ(GnsXlsLineState(3), 0);
    // A ready intercept whose leg has left the route is dropped, not applied.
    gnsxls_page = kGnsXlsHeadingVectorPage;
    gnsxls_intercept_leg = 9;
    gnsxls_intercept_ready = 1;
    Enter();
    EXPECT_EQ(gnsxls_intercept_ready, 0);
    EXPECT_EQ(stpos, kNoActiveLeg);
    EXPECT_EQ(plan_index_faults, 0);
}

}  // namespace
}  // namespace gnsxlstest
