// The keypad: which keys act when, what the function keys prepare, HOLD, BACK, the gauge's
// rectangles and its connect and disconnect.
#include <cstdint>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "fms/holds.h"
#include "fms/plan_edits.h"
#include "fms/route_state.h"
#include "fms/stored_routes.h"
#include "frame/gnlu_state.h"
#include "frame/gnsxls_candidates.h"
#include "gnsxls/gnsxls_keys.h"
#include "gnsxls_test_support.h"
#include "keypads.h"
#include "navdb/navdb_loader.h"
#include "navdb/waypoint_lookup.h"

namespace gnsxlstest {
namespace {

using Keys = GnsXlsTest;

using KeyFunction = int32_t (*)(PixPoint*, uint32_t);
constexpr KeyFunction kPageKeys[] = {PressGnsXlsAfisKey, PressGnsXlsNavKey,   PressGnsXlsVnavKey,
                                     PressGnsXlsFplKey,  PressGnsXlsPlanKey,  PressGnsXlsHdgKey,
                                     PressGnsXlsTuneKey, PressGnsXlsDirectKey};

void Press(KeyFunction key) { key(nullptr, kMouseLeftSingle); }

// A plan of `last` legs after the origin, EGLL first.
void MakePlan(int32_t last) {
    fpln_last = last;
    for (int32_t i = 0; i <= last; ++i) {
        FlightPlan[i].ident = i == 0 ? "EGLL" : ("WP" + std::to_string(i)).c_str();
        FlightPlan[i].lat = 51.0 + 0.1 * i;
        FlightPlan[i].lon = -0.5;
    }
}

// HOLD pressed with the FPL page's line armed on leg `leg` of a plan of four legs.
void PressHoldAtLeg(int32_t leg) {
    MakePlan(4);
    gnsxls_page = kGnsXlsFplPage;
    gnsxls_fpl_view = 1;
    GnsXlsLineState(1) = 2;
    PickFplRow(leg);
    Press(PressGnsXlsHoldKey);
}

TEST_F(Keys, PageKeysAreDeadUntilInitializationIsAccepted) {
    gnsxls_power_state = 1;
    gnsxls_page = kGnsXlsInitializationPage;
    GnsXlsLineState(7) = 1;
    gnsxls_scratchpad = "EGLL";
    for (KeyFunction key : kPageKeys) {
        Press(key);
        EXPECT_EQ(gnsxls_page, kGnsXlsInitializationPage);
        EXPECT_EQ(GnsXlsLineState(7), 1);
        EXPECT_STREQ(gnsxls_scratchpad.c_str(), "EGLL");
    }
    // Keys without a guard act: line keys, ENTER, BACK, HOLD.
    Press(PressGnsXlsLineKey<10>);
    EXPECT_EQ(gnsxls_lsk, 10);
    Press(PressGnsXlsEnterKey);
    EXPECT_EQ(gnsxls_enter_key, 1);
    Press(PressGnsXlsToggleKey);
    EXPECT_EQ(gnsxls_toggle_key, 1);
    Press(PressGnsXlsHoldKey);
    EXPECT_EQ(gnsxls_page, kGnsXlsHoldPage);
    EXPECT_STREQ(gnsxls_scratchpad.c_str(), "");
}

TEST_F(Keys, InitializationAcceptanceEnablesThePageKeys) {
    gnsxls_power_state = 1;
    gnsxls_page = kGnsXlsInitializationPage;
    ref_airport = "ZZZZ";  // no stored plan starts there: a new plan begins
    Press(PressGnsXlsLineKey<10>);
    Draw();
    EXPECT_EQ(GnsXlsLineState(8), 1);
    EXPECT_EQ(gnsxls_lsk, 0);
    Press(PressGnsXlsEnterKey);
    Draw();
    EXPECT_EQ(gnsxls_keys_enabled, 1);
    EXPECT_EQ(gnsxls_page, kGnsXlsFplPage);
    EXPECT_EQ(gnsxls_fpl_view, 1);
    EXPECT_EQ(fpln_last, 0);
    EXPECT_EQ(stpos, kNoActiveLeg);
    EXPECT_STREQ(FlightPlan[0].ident.c_str(), "******");
    EXPECT_EQ(gnsxls_lsk, 1);  // the FPL page arms the origin on its next frame
    Press(PressGnsXlsAfisKey);
    EXPECT_EQ(gnsxls_page, kGnsXlsAfisPage);
}

// A route the GNLU flies before this unit is switched on is no new plan's to replace: the active
// plan is shown as it is, its active leg kept.
TEST_F(Keys, InitializationAcceptanceKeepsTheRouteFlown) {
    gnsxls_power_state = 1;
    gnsxls_page = kGnsXlsInitializationPage;
    ref_airport = "ZZZZ";
    FlightPlan[0].ident = "EGLL";
    FlightPlan[1].ident = "OCK";
    FlightPlan[2].ident = "EGKK";
    fpln_last = 2;
    stpos = 1;
    fms_fpln_active = kRouteActive;
    KeyFrame(PressGnsXlsLineKey<10>);
    EnterFrame();
    EXPECT_EQ(gnsxls_keys_enabled, 1);
    EXPECT_EQ(gnsxls_page, kGnsXlsFplPage);
    EXPECT_EQ(gnsxls_fpl_view, 1);
    EXPECT_EQ(fpln_last, 2);
    EXPECT_EQ(stpos, 1);
    EXPECT_STREQ(FlightPlan[0].ident.c_str(), "EGLL");
}

TEST_F(Keys, InitializationRefusesWithoutAReferenceAndLineKeysDisarm) {
    gnsxls_power_state = 1;
    gnsxls_page = kGnsXlsInitializationPage;
    ref_airport = "------";
    Press(PressGnsXlsLineKey<10>);
    Draw();
    Press(PressGnsXlsEnterKey);
    Draw();
    EXPECT_EQ(gnsxls_keys_enabled, 0);
    EXPECT_EQ(gnsxls_page, kGnsXlsInitializationPage);
    Press(PressGnsXlsLineKey<10>);  // a second press disarms
    Draw();
    EXPECT_EQ(GnsXlsLineState(8), 0);
    EXPECT_EQ(gnsxls_entry_pending, 0);
}

TEST_F(Keys, PageKeysStepTheirSubpagesWithWrapAround) {
    gnsxls_keys_enabled = 1;
    struct Case {
        KeyFunction key;
        int32_t* subpage;
        int32_t count;
    };
    gnsxls_vnav_subpage_count = 3;
    const Case cases[] = {{PressGnsXlsNavKey, &gnsxls_nav_subpage, 4},
                          {PressGnsXlsPlanKey, &gnsxls_plan_subpage, 6},
                          {PressGnsXlsVnavKey, &gnsxls_vnav_subpage, 3},
                          {PressGnsXlsTuneKey, &gnsxls_tune_subpage, 3}};
    for (const Case& c : cases) {
        gnsxls_page = kGnsXlsAfisPage;
        std::vector<int32_t> seen;
        for (int i = 0; i <= c.count; ++i) {
            Press(c.key);
            seen.push_back(*c.subpage);
        }
        std::vector<int32_t> want;
        for (int i = 1; i <= c.count; ++i) want.push_back(i);
        want.push_back(1);
        EXPECT_EQ(seen, want);
    }
    // TUNE back on sub-page 1 arms the COMM PRESET field again.
    EXPECT_EQ(GnsXlsLineState(7), 1);
    EXPECT_STREQ(gnsxls_scratchpad.c_str(), "------");
    EXPECT_EQ(gnsxls_entry_pending, 1);
}

// FPL past the end of the FLIGHT PLAN LIST goes back to the active view; reached from
// INITIALIZATION it starts a new plan there, but never over a route in use.
TEST_F(Keys, FplPastTheListStartsANewPlanOnlyWithNoRouteInUse) {
    gnsxls_keys_enabled = 1;
    for (const int32_t state : {kRouteNone, kRouteEntering, kRouteActive, kRouteModPending}) {
        SCOPED_TRACE(state);
        for (int32_t i = 0; i <= 3; ++i) {
            MakePlaceholderLeg(FlightPlan[i], ("F0" + std::to_string(i)).c_str());
        }
        fpln_last = 3;
        stpos = 2;
        fms_fpln_active = state;
        gnsxls_page = kGnsXlsFplPage;
        gnsxls_fpl_view = kGnsXlsStoredPlansView;
        edit_mod_plan = 0;
        gnsxls_fpl_list_subpage = gnsxls_fpl_list_subpage_count = 1;
        gnsxls_return_page = kGnsXlsInitializationPage;
        Press(PressGnsXlsFplKey);
        EXPECT_EQ(gnsxls_fpl_view, kGnsXlsActivePlanView);
        const bool fresh = state < kRouteActive;
        EXPECT_EQ(fpln_last, fresh ? -1 : 3);
        EXPECT_EQ(FlightPlan[0].ident, fresh ? kEndOfRouteIdent : "F00");
        EXPECT_EQ(stpos, fresh ? kNoPlanLeg : 2);
    }
}

TEST_F(Keys, NavKeyWithoutAnActiveLegArmsTheOrigin) {
    gnsxls_keys_enabled = 1;
    MakePlan(3);
    stpos = kNoActiveLeg;
    Press(PressGnsXlsNavKey);
    EXPECT_EQ(gnsxls_page, kGnsXlsNavigationPage);
    EXPECT_EQ(GnsXlsLineState(0), 1);
    EXPECT_STREQ(gnsxls_scratchpad.c_str(), "EGLL");
    EXPECT_EQ(gnsxls_entry_pending, 1);
    gnsxls_page = 1;
    fpln_last = 0;
    Press(PressGnsXlsNavKey);
    EXPECT_STREQ(gnsxls_scratchpad.c_str(), "------");
    EXPECT_EQ(gnsxls_entry_pending, 0);
}

// HDG opens HEADING VECTOR on the active leg's course and TO waypoint; with no leg flown it
// offers neither.
TEST_F(Keys, HdgKeyTakesTheActiveLegOrShowsNone) {
    gnsxls_keys_enabled = 1;
    gnsxls_power_state = 1;
    MakePlan(3);
    const struct {
        int32_t stpos;
        const char *dtk, *to, *scratchpad;
    } cases[] = {{2, "095", "WP2", " 95"}, {kNoActiveLeg, "---", "------", "---"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stpos);
        stpos = c.stpos;
        ActWpt[0].crs = 95.0;
        ActWpt[0].ToId = "WP2";
        const auto shown = KeyFrame(PressGnsXlsHdgKey);
        EXPECT_EQ(gnsxls_page, kGnsXlsHeadingVectorPage);
        EXPECT_EQ(TextAt(shown, 360, 240), c.dtk);
        EXPECT_EQ(TextAt(shown, 80, 240), c.to);
        EXPECT_STREQ(gnsxls_scratchpad.c_str(), c.scratchpad);
    }
}

// A field armed on one page is not carried to the next: each page key starts it with none
// armed but those it arms itself.
TEST_F(Keys, PageKeysLeaveNoFieldOfThePageBeforeArmed) {
    gnsxls_keys_enabled = 1;
    MakePlan(3);
    for (size_t k = 0; k < std::size(kPageKeys); ++k) {
        SCOPED_TRACE(k);
        gnsxls_page = kGnsXlsAirwayPage;  // a page no page key opens
        GnsXlsLineState(9) = 2;
        Press(kPageKeys[k]);
        EXPECT_NE(gnsxls_page, kGnsXlsAirwayPage);
        EXPECT_EQ(GnsXlsLineState(9), 0);
    }
}

TEST_F(Keys, DirectKeyMarksTheActiveLegsSlot) {
    gnsxls_keys_enabled = 1;
    MakePlan(30);
    struct Case {
        int32_t stpos, subpage, line, state;
    };
    const Case cases[] = {{20, 2, 1, 2}, {9, 1, 5, 2},  {1, 1, 1, 1},
                          {18, 2, 0, 2}, {27, 2, 5, 2}, {28, 2, 6, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stpos);
        gnsxls_page = kGnsXlsAfisPage;
        stpos = c.stpos;
        Press(PressGnsXlsDirectKey);
        EXPECT_EQ(gnsxls_page, kGnsXlsDirectPage);
        EXPECT_EQ(gnsxls_direct_subpage, c.subpage);
        EXPECT_EQ(gnsxls_pick, c.stpos);
        for (int32_t line = 0; line < kGnsXlsLineCount; ++line) {
            EXPECT_EQ(GnsXlsLineState(line), line == c.line ? c.state : 0) << line;
        }
        EXPECT_STREQ(gnsxls_scratchpad.c_str(), FlightPlan[c.stpos].ident.c_str());
        EXPECT_STREQ(gnsxls_flyover_entry.c_str(), "NO");
    }
}

TEST_F(Keys, DirectKeyOnTheLoneFixTakesItsIdentWithoutReadingThePlan) {
    gnsxls_keys_enabled = 1;
    MakePlan(3);
    stpos = kDirectToFixLeg;
    DirectToFix.ident = "KONAN";
    const int32_t faults = plan_index_faults;
    Press(PressGnsXlsDirectKey);
    EXPECT_STREQ(gnsxls_scratchpad.c_str(), "KONAN");
    EXPECT_EQ(GnsXlsLineState(0), 1);
    EXPECT_EQ(plan_index_faults, faults);
}

TEST_F(Keys, HoldProgramsOneHoldAtTheArmedLeg) {
    MakePlan(4);
    gnsxls_page = kGnsXlsFplPage;
    gnsxls_fpl_view = 1;
    mag_var = 370.0;  // a course less variation lands back in 0..360
    GnsXlsLineState(1) = 2;
    PickFplRow(2);
    FlightPlan[4].hold = 1;  // an older hold elsewhere is dropped
    hold_count = 1;
    Hold(1).act_leg = 4;
    Press(PressGnsXlsHoldKey);
    EXPECT_EQ(hold_count, 1);
    EXPECT_EQ(Hold(1).act_leg, 2);
    EXPECT_EQ(Hold(1).turn_dir, 1);
    EXPECT_EQ(Hold(1).leg_kind, 1);
    EXPECT_DOUBLE_EQ(Hold(1).leg_time, 1.0);
    EXPECT_GE(Hold(1).inbd_crs, 0.0);
    EXPECT_LT(Hold(1).inbd_crs, 360.0);
    EXPECT_NEAR(Hold(1).inbd_crs, 350.0, 0.5);  // due north, less 370
    EXPECT_STREQ(Hold(1).points[0].name.c_str(), "Fix");
    EXPECT_EQ(Hold(1).fix, FlightPlan[2].ident.view());
    EXPECT_FALSE(Hold(1).fix.empty());
    EXPECT_EQ(FlightPlan[2].hold, 1);
    EXPECT_EQ(FlightPlan[4].hold, 0);
    EXPECT_EQ(hold_state, 1);
    EXPECT_EQ(gnsxls_page, kGnsXlsHoldPage);
}

// The hold made on the GNS-XLS is one of the active route's holds like a GNLU hold: the GNLU's
// HOLD page counts it, and the ERASE of a later change on the GNLU gives it back with the route.
TEST_F(Keys, AHoldMadeHereIsTheActiveRoutesHold) {
    fms_fpln_active = kRouteActive;
    PressHoldAtLeg(2);
    ASSERT_EQ(hold_count, 1);
    EXPECT_EQ(gnlu_hold_subpage_count, 1);
    CopyFlightPlanToMod();
    fms_fpln_active = kRouteModPending;
    CloseRouteModification();
    EXPECT_EQ(hold_count, 1);
    EXPECT_EQ(Hold(1).act_leg, 2);
    EXPECT_EQ(FlightPlan[2].hold, 1);
}

// The inbound course of a leg flown due north, as the HOLD page shows it: magnetic, 000 to 359,
// whichever way the variation carries it past north.
TEST_F(Keys, HoldInboundCourseIsMagneticWithinOneTurn) {
    for (const auto& [variation, inbound] :
         std::vector<std::pair<double, double>>{{-10.0, 10.0}, {-35.0, 35.0}, {5.0, 355.0}}) {
        ResetGnsXlsLineStates();
        mag_var = variation;
        PressHoldAtLeg(2);
        ASSERT_EQ(hold_count, 1);
        EXPECT_NEAR(Hold(1).inbd_crs, inbound, 0.5) << "variation " << variation;
    }
}

// The first leg after the origin is a leg like the others to hold at.
TEST_F(Keys, HoldAtTheFirstLegAfterTheOrigin) {
    PressHoldAtLeg(1);
    ASSERT_EQ(hold_count, 1);
    EXPECT_EQ(Hold(1).act_leg, 1);
    EXPECT_EQ(FlightPlan[1].hold, 1);
}

TEST_F(Keys, HoldOnTheOriginRowOrWithoutAnArmedLineProgramsNothing) {
    MakePlan(4);
    gnsxls_fpl_view = 1;
    for (const auto& [line, leg] :
         std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {1, 5}, {-1, 2}}) {
        gnsxls_page = kGnsXlsFplPage;
        ResetGnsXlsLineStates();
        if (line >= 0) GnsXlsLineState(line) = 2;
        PickFplRow(leg);
        const int32_t faults = plan_index_faults;
        Press(PressGnsXlsHoldKey);
        EXPECT_EQ(hold_count, 0);
        EXPECT_EQ(plan_index_faults, faults);
        EXPECT_EQ(gnsxls_page, kGnsXlsHoldPage);
    }
}

TEST_F(Keys, BackRemovesTheLastCharacterOrDoesThePagesOwnStep) {
    gnsxls_page = kGnsXlsAfisPage;
    gnsxls_scratchpad = "ABC";
    gnsxls_entry_pending = 1;
    gnsxls_clear_on_key = 0;
    Press(PressGnsXlsToggleKey);
    EXPECT_STREQ(gnsxls_scratchpad.c_str(), "AB    ");
    gnsxls_entry_pending = 0;
    Press(PressGnsXlsToggleKey);
    EXPECT_STREQ(gnsxls_scratchpad.c_str(), "AB    ");

    gnsxls_page = kGnsXlsFplPage;
    gnsxls_fpl_view = 1;
    GnsXlsLineState(9) = 1;
    std::vector<int32_t> columns;
    for (int i = 0; i < 4; ++i) {
        Press(PressGnsXlsToggleKey);
        columns.push_back(gnsxls_fpl_column_choice);
    }
    EXPECT_EQ(columns, (std::vector<int32_t>{2, 3, 4, 1}));

    gnsxls_page = kGnsXlsPilotWptPage;
    gnsxls_scratchpad = "NO";
    Press(PressGnsXlsToggleKey);
    EXPECT_STREQ(gnsxls_scratchpad.c_str(), "YES");

    gnsxls_page = kGnsXlsAirwayPage;
    gnsxls_return_page = kGnsXlsFplPage;
    gnsxls_entry_pending = 1;
    Press(PressGnsXlsToggleKey);
    EXPECT_EQ(gnsxls_page, kGnsXlsFplPage);
    EXPECT_EQ(gnsxls_entry_pending, 0);
}

TEST_F(Keys, PowerCountdownsRunByTicks) {
    // The keys only start the countdowns; the avionics update runs them.
    PressGnsXlsPowerKey(nullptr, kMouseLeftSingle);
    EXPECT_EQ(gnsxls_self_test_ticks, 1);
    EXPECT_EQ(gnsxls_test_phase, 1);
    EXPECT_EQ(gnsxls_page, 0);
    gnsxls_power_state = 1;
    gnsxls_self_test_ticks = 0;
    gnsxls_keys_enabled = 1;
    gnsxls_page = kGnsXlsAfisPage;
    PressGnsXlsPowerKey(nullptr, kMouseLeftSingle);
    EXPECT_EQ(gnsxls_power_off_ticks, 1);
    EXPECT_EQ(gnsxls_test_phase, 3);
}

TEST_F(Keys, CharactersWithoutAnEntryPendingChangeNothing) {
    gnsxls_scratchpad = "EGLL";
    Press(PressGnsXlsCharKey<'K'>);
    EXPECT_STREQ(gnsxls_scratchpad.c_str(), "EGLL");
}

// --- The gauge ----------------------------------------------------------------------------------

TEST_F(Keys, SixtyThreeKeysAndTheDeadOnes) {
    int keys = 0;
    std::set<std::pair<int32_t, int32_t>> origins;
    const MouseRect* r = GNSXLS_mouse_rects;
    for (; r->kind != kMouseRectEnd; ++r) {
        if (r->kind != kMouseRectParent) continue;
        ++keys;
        const MouseRect& child = r[1];
        EXPECT_EQ(child.kind, static_cast<uint32_t>(kMouseRectChild));
        EXPECT_EQ(child.x, 0);
        EXPECT_EQ(child.accepted_flags, kMouseLeftSingle);
        EXPECT_EQ(child.cursor, static_cast<uint32_t>(kCursorHand));
        EXPECT_NE(child.mouse_function, nullptr);
        origins.insert({r->x, r->y});
    }
    EXPECT_EQ(keys, 63);
    EXPECT_EQ(origins.size(), 63u);
    // BRT, the blank key, MSG, plus-minus and SP have no rectangle.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{
             {291, 18}, {334, 18}, {491, 56}, {513, 236}, {474, 405}}) {
        for (const MouseRect* p = GNSXLS_mouse_rects; p->kind != kMouseRectEnd; ++p) {
            if (p->kind != kMouseRectParent) continue;
            EXPECT_FALSE(x >= p->x && x < p->x + p->width && y >= p->y && y < p->y + p->height)
                << x << "," << y;
        }
    }
}

TEST_F(Keys, TheScreenTogglesThePopUpAndSetsNoLatch) {
    const MouseRect* screen = nullptr;
    for (const MouseRect* p = GNSXLS_mouse_rects; p->kind != kMouseRectEnd; ++p) {
        if (p->kind == kMouseRectParent && p->x == 179 && p->y == 114) screen = p;
    }
    ASSERT_NE(screen, nullptr);
    screen[1].mouse_function(nullptr, kMouseLeftSingle);
    EXPECT_TRUE(host.WindowVisible(5004));
    EXPECT_EQ(gnsxls_lsk + gnsxls_enter_key + gnsxls_toggle_key, 0);
    screen[1].mouse_function(nullptr, kMouseLeftSingle);
    EXPECT_FALSE(host.WindowVisible(5004));
}

TEST_F(Keys, DisconnectReleasesTheDrawElementAndReconnectKeepsTheUnit) {
    GaugeHeader gauge = GNSXLS_gauge;
    gnsxls_first_connect_done = 1;  // the loaders' first connect is not under test here
    gnsxls_page = kGnsXlsAfisPage;
    gnsxls_power_state = 1;
    gnsxls_lsk = 3;
    MakePlan(2);
    gauge.callback(&gauge, kServiceBeforeDraw, 0);
    ASSERT_NE(draw_element, nullptr);
    EXPECT_TRUE(ElementListHolds(GNSXLS_element_list, draw_element));
    EXPECT_EQ(draw_element->resource_id, 256u);
    EXPECT_EQ(draw_element->position.x, 90);
    EXPECT_EQ(draw_element->position.y, 57);
    EXPECT_EQ(draw_element->image_flags, 0x24u);
    draw_element->image_flags |= 0x80000000u;
    gauge.callback(&gauge, kServiceBeforeDraw, 0);
    EXPECT_EQ(draw_element->image_flags, 0x24u);  // cleared, drawn or not
    gauge.callback(&gauge, kServiceDisconnect, 0);
    EXPECT_EQ(draw_element, nullptr);
    gauge.callback(&gauge, kServiceConnect, 0);
    EXPECT_EQ(gnsxls_page, kGnsXlsAfisPage);
    EXPECT_EQ(gnsxls_lsk, 3);
    EXPECT_EQ(fpln_last, 2);
    gauge.callback(&gauge, kServiceDisconnect, 0);
}

}  // namespace
}  // namespace gnsxlstest

namespace gnsxlstest {
namespace {

// INITIALIZATION in the fixture world: the IDENT field looks its entry up, and acceptance lists
// the stored plans that start at the reference airport.
class InitializationInWorld : public GnsXlsTest {
protected:
    void SetUp() override {
        GnsXlsTest::SetUp();
        CopyString((std::string(ZV_SOURCE_DIR) + "/tests/fixtures/world").c_str(), sim_root_folder);
        LoadNavDatabase();
        ListStoredFlightPlans();
        gnsxls_power_state = 1;
        gnsxls_page = kGnsXlsInitializationPage;
    }
};

TEST_F(InitializationInWorld, IdentEntryOpensTheDatabaseWaypointPage) {
    GnsXlsLineState(7) = 1;
    gnsxls_entry_pending = 1;
    gnsxls_scratchpad = "QQQQ  ";
    Press(PressGnsXlsEnterKey);
    Draw();
    EXPECT_EQ(gnsxls_page, kGnsXlsInitializationPage);  // nothing found: nothing changes
    EXPECT_EQ(GnsXlsLineState(7), 1);
    gnsxls_scratchpad = "EG LL ";  // looked up without its blanks
    Press(PressGnsXlsEnterKey);
    Draw();
    EXPECT_EQ(gnsxls_page, kGnsXlsDatabaseWptPage);
    EXPECT_EQ(gnsxls_return_page, kGnsXlsInitializationPage);
    EXPECT_EQ(gnsxls_candidate, 1);
    EXPECT_EQ(gnsxls_dbwpt_index, 1);
    EXPECT_STREQ(wpt_entry.c_str(), "EGLL");
}

// The armed IDENT field shows the reference airport until the first character typed replaces it.
TEST_F(InitializationInWorld, TheFirstCharacterTypedReplacesTheArmedIdent) {
    ref_airport = "EGLL";
    auto shown = LineKeyFrame(kGnsXlsR3);
    EXPECT_EQ(TextAt(shown, 220, 200), "EGLL");
    EXPECT_EQ(ColourAt(shown, 220, 200), kGnsXlsBlack);
    TypeText("EGK");
    shown = Draw();
    EXPECT_EQ(TextAt(shown, 220, 200), "EGK   ");
}

TEST_F(InitializationInWorld, AcceptanceListsThePlansFromTheReferenceAirport) {
    ref_airport = "EGLL";
    Press(PressGnsXlsLineKey<10>);
    Draw();
    Press(PressGnsXlsEnterKey);
    Draw();
    EXPECT_EQ(gnsxls_keys_enabled, 1);
    EXPECT_EQ(gnsxls_page, kGnsXlsFplPage);
    EXPECT_EQ(gnsxls_fpl_view, 2);
    EXPECT_EQ(filtered_fpln_count, 2);  // EGLLEGHI and EGLLEGKK, not EGKKEGSS
    EXPECT_EQ(gnsxls_lsk, 0);
}

}  // namespace
}  // namespace gnsxlstest

namespace gnsxlstest {
namespace {

// simhost's legend table (for `press`) repeats the module's rectangles: each legend names one
// rectangle, and every rectangle has its legend.
TEST(GnsXlsKeypadLegends, MatchTheModulesRectangles) {
    size_t pads = 0;
    const simhost::Keypad* keypads = simhost::Keypads(&pads);
    const simhost::Keypad* gnsxls = nullptr;
    for (size_t i = 0; i < pads; ++i) {
        if (std::string(keypads[i].gauge) == "GNSXLS") gnsxls = &keypads[i];
    }
    ASSERT_NE(gnsxls, nullptr);
    EXPECT_EQ(gnsxls->key_count, 63u);
    for (size_t k = 0; k < gnsxls->key_count; ++k) {
        const simhost::KeyLegend& key = gnsxls->keys[k];
        int matches = 0;
        for (const MouseRect* p = GNSXLS_mouse_rects; p->kind != kMouseRectEnd; ++p) {
            if (p->kind == kMouseRectParent && p->x == key.x && p->y == key.y &&
                p->width == key.width && p->height == key.height) {
                ++matches;
            }
        }
        EXPECT_EQ(matches, 1) << key.legend;
    }
}

}  // namespace
}  // namespace gnsxlstest
