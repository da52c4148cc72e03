// The GNLU's keys: the scratchpad and message line, the page keys, the latches and EXEC.
#include <functional>
#include <string>

#include "fms/takeoff_speeds.h"
#include "fms/vertical_profile.h"
#include "fms/vnav_tracking.h"
#include "frame/settings.h"
#include "frame/speed_entries.h"
#include "gnlu/gnlu_entries.h"
#include "gnlu_fixture.h"

namespace gnlutest {
namespace {

using Key = int32_t (*)(PixPoint*, uint32_t);

// Calls the handler directly with a null point, as a left click would. Nothing is drawn between
// the presses, so latches and the phase stay as the keys left them.
void Press(Key key, int times = 1) {
    for (int i = 0; i < times; ++i) key(nullptr, kMouseLeftSingle);
}

// Space and slash go through their own key handlers, so a space typed while DELETE is armed would
// clear the scratchpad; other characters are appended directly.
void Type(const std::string& text) {
    for (char c : text) {
        if (c == ' ') {
            Press(PressGnluSpaceKey);
        } else if (c == '/') {
            Press(PressGnluSlashKey);
        } else {
            AppendGnluChar(c);
        }
    }
}

using GnluKeys = GnluTest;

// Twenty-five letters are typed and the last, Y, is dropped; the text already there is not shifted
// or cut.
TEST_F(GnluKeys, TheScratchpadHoldsTwentyFourCharacters) {
    Type("ABCDEFGHIJKLMNOPQRSTUVWXY");
    EXPECT_EQ(gnlu_scratchpad.view(), "ABCDEFGHIJKLMNOPQRSTUVWX");
    for (Key key :
         {PressGnluSpaceKey, PressGnluSlashKey, PressGnluPlusMinusKey, PressGnluCharKey<'7'>}) {
        // Any value but 14 would do: it lets the check below see that the key moved the phase
        // although it added nothing.
        global_flash_ctr = 3;
        Press(key);
        EXPECT_EQ(gnlu_scratchpad.view(), "ABCDEFGHIJKLMNOPQRSTUVWX");
        EXPECT_EQ(global_flash_ctr, 14);  // a full scratchpad still wakes the screen
    }
}

TEST_F(GnluKeys, PlusMinusCyclesTheLastSign) {
    Press(PressGnluPlusMinusKey);
    EXPECT_EQ(gnlu_scratchpad.view(), "-");
    gnlu_scratchpad = "250";
    // With no sign at the end a minus is added; after that each press swaps the sign in place, so
    // the text does not grow.
    const char* expected[] = {"250-", "250+", "250-"};
    for (const char* text : expected) {
        Press(PressGnluPlusMinusKey);
        EXPECT_EQ(gnlu_scratchpad.view(), text);
    }
    // The text now ends in a point, so the key adds a new minus. The earlier one, after 250, is no
    // longer last and stays as it is.
    Type("/1.");
    Press(PressGnluPlusMinusKey);
    EXPECT_EQ(gnlu_scratchpad.view(), "250-/1.-");
}

TEST_F(GnluKeys, ClrTakesTheMessageFirstThenTheScratchpadFromItsEnd) {
    gnlu_scratchpad = "AB";
    gnlu_scratchpad_msg = "INVALID ENTRY";
    Press(PressGnluClrKey);
    EXPECT_EQ(gnlu_scratchpad_msg.view(), "");
    EXPECT_EQ(gnlu_scratchpad.view(), "AB");
    Press(PressGnluClrKey);
    EXPECT_EQ(gnlu_scratchpad.view(), "A");
    // One letter is left for two presses: the first takes it, the second finds the scratchpad
    // empty and changes nothing.
    Press(PressGnluClrKey, 2);
    EXPECT_EQ(gnlu_scratchpad.view(), "");
}

// DEL replaces whatever message stands there and leaves the text alone. What follows depends on
// the next key: SP drops both message and text, CLR only the message, after which SP is an
// ordinary blank again.
TEST_F(GnluKeys, DelArmsADeletionThatSpCancelsWithTheText) {
    gnlu_scratchpad = "KEPEX";
    gnlu_scratchpad_msg = "NOT IN DATABASE";
    Press(PressGnluDelKey);
    EXPECT_EQ(gnlu_scratchpad_msg.view(), "DELETE");
    EXPECT_EQ(gnlu_scratchpad.view(), "KEPEX");
    Press(PressGnluSpaceKey);
    EXPECT_EQ(gnlu_scratchpad_msg.view(), "");
    EXPECT_EQ(gnlu_scratchpad.view(), "");

    gnlu_scratchpad = "KEPEX";
    Press(PressGnluDelKey);
    Press(PressGnluClrKey);
    EXPECT_EQ(gnlu_scratchpad_msg.view(), "");
    EXPECT_EQ(gnlu_scratchpad.view(), "KEPEX");
    Press(PressGnluSpaceKey);
    EXPECT_EQ(gnlu_scratchpad.view(), "KEPEX ");
}

// Each page key: the page and sub-page it opens and the latch it sets, from a page elsewhere.
TEST_F(GnluKeys, PageKeysOpenTheirPagesAtOnce) {
    struct Case {
        const char* name;
        Key key;
        int32_t page;
        int32_t* subpage;
        int32_t* latch;
    } cases[] = {
        {"RTE", PressGnluRteKey, kGnluRoutePage, &gnlu_route_subpage, &gnlu_rte_key},
        {"LEGS", PressGnluLegsKey, kGnluRteLegsPage, &gnlu_legs_subpage, &gnlu_legs_key},
        {"DEP ARR", PressGnluDepArrKey, kGnluDepArrIndexPage, nullptr, nullptr},
        {"FIX", PressGnluFixKey, kGnluFixInfoPage, &gnlu_fix_info_subpage, nullptr},
        {"NAV RAD", PressGnluNavRadKey, kGnluNavRadioPage, nullptr, nullptr},
        {"PROG", PressGnluProgKey, kGnluProgressPage, &gnlu_progress_subpage, nullptr},
        {"HOLD", PressGnluHoldKey, kGnluRteLegsPage, &gnlu_hold_subpage, &gnlu_hold_key},
    };
    // A null sub-page or latch means that the case checks none. HOLD lands on the legs page here
    // because SetUp leaves no holds.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gnlu_page = kGnluIdentPage;
        // Set away from 1, so that the check below proves the key went back to the first sub-page.
        if (c.subpage) *c.subpage = 3;
        global_flash_ctr = 0;
        Press(c.key);
        EXPECT_EQ(gnlu_page, c.page);
        if (c.subpage) EXPECT_EQ(*c.subpage, 1);
        if (c.latch) EXPECT_EQ(*c.latch, 1);
        EXPECT_EQ(global_flash_ctr, 14);
        // No frame is drawn here to clear the latches, so they are cleared by hand before the next
        // case.
        ClearGnluKeyLatches();
    }
}

TEST_F(GnluKeys, LegsEndsAPendingLegSelection) {
    direct_to_state = 2;
    gnlu_direct_to_leg = 4;
    gnlu_hold_at_leg = 5;
    Press(PressGnluLegsKey);
    EXPECT_EQ(direct_to_state, 0);
    EXPECT_EQ(gnlu_direct_to_leg, 0);
    EXPECT_EQ(gnlu_hold_at_leg, 0);
}

// With no hold stored, the key goes to the legs page and sets direct_to_state to 2 for picking a
// leg. With one stored, it opens the hold page at its first sub-page and starts no pick.
TEST_F(GnluKeys, HoldOpensTheHoldListOrTheLegPick) {
    ehsi_plan_wpt = 4;
    Press(PressGnluHoldKey);
    EXPECT_EQ(gnlu_page, kGnluRteLegsPage);
    EXPECT_EQ(direct_to_state, 2);
    EXPECT_EQ(ehsi_plan_wpt, 0);

    direct_to_state = 0;
    hold_count = 1;
    gnlu_hold_subpage = 2;
    Press(PressGnluHoldKey);
    EXPECT_EQ(gnlu_page, kGnluRteHoldPage);
    EXPECT_EQ(gnlu_hold_subpage, 1);
    EXPECT_EQ(direct_to_state, 0);
}

// A set init_tod wins and gives sub-page 3, whatever init_toc holds; otherwise a nonzero init_toc,
// 1 or 2, gives 2, and neither gives 1. The sub-page shown before has no say.
TEST_F(GnluKeys, VnavFollowsTheFlightPhaseThenStepsItsSubpages) {
    struct Case {
        int32_t toc, tod, before, expected;
    } cases[] = {
        {0, 0, 3, 1}, {1, 0, 1, 2}, {1, 1, 1, 3}, {0, 1, 1, 3}, {2, 0, 2, 2},
    };
    for (const Case& c : cases) {
        init_toc = c.toc;
        init_tod = c.tod;
        gnlu_vnav_subpage = c.before;
        // Leaving the VNAV page makes the press an opening one; on the page itself the key would
        // step to the next sub-page.
        gnlu_page = kGnluIdentPage;
        Press(PressGnluVnavKey);
        EXPECT_EQ(gnlu_page, kGnluVnavPage);
        EXPECT_EQ(gnlu_vnav_subpage, c.expected) << c.toc << c.tod << c.before;
    }
    // The page is still VNAV from the last case, so these presses step 1 to 2, 2 to 3 and 3 back
    // to 1.
    gnlu_vnav_subpage = 1;
    for (int32_t expected : {2, 3, 1}) {
        Press(PressGnluVnavKey);
        EXPECT_EQ(gnlu_vnav_subpage, expected);
    }
}

// The first press comes from another page and opens sub-page 1; only the later ones toggle.
TEST_F(GnluKeys, ProgTogglesItsSubpageOnItsOwnPage) {
    Press(PressGnluProgKey);
    EXPECT_EQ(gnlu_progress_subpage, 1);
    for (int32_t expected : {2, 1, 2}) {
        Press(PressGnluProgKey);
        EXPECT_EQ(gnlu_progress_subpage, expected);
    }
}

TEST_F(GnluKeys, InitRefOpensPerfInitOnTheGroundAndApproachRefInTheAir) {
    SetOnGround(true);
    gnlu_perf_init_subpage = 2;
    Press(PressGnluInitRefKey);
    EXPECT_EQ(gnlu_page, kGnluPerfInitPage);
    EXPECT_EQ(gnlu_perf_init_subpage, 1);

    SetOnGround(false);
    LoadSpeedTables();
    // An impossible speed to start from, so that a value above 100 must have been worked out by
    // the key press.
    vref = -1;
    Press(PressGnluInitRefKey);
    EXPECT_EQ(gnlu_page, kGnluApproachRefPage);
    EXPECT_GT(vref, 100);
}

// EXEC in each route state: state 2 flies with the configured speeds and flaps, 2 and 4 activate,
// the others do nothing.
TEST_F(GnluKeys, ExecActivatesOnlyARouteThatWaitsForIt) {
    for (int32_t state = 0; state <= 4; ++state) {
        SCOPED_TRACE(state);
        // Reset for every state, so that fpln_last is back at -1 and a route activated in an
        // earlier pass cannot pass for this one's.
        ResetFlightPlans();
        ResetRouteState();
        for (int32_t i = 0; i <= 2; ++i) {
            MakePlaceholderLeg(ModFlightPlan[i], i == 0 ? "EGLL" : (i == 2 ? "LFPG" : "WILLO"));
            ModFlightPlan[i].lat = 51.0;
            ModFlightPlan[i].lon = -1.0 + i;
        }
        mod_fpln_last = 2;
        fms_fpln_active = state;
        // The same mark in all four speeds: a 99 left after EXEC means that the speed was not
        // copied.
        v1 = vr = v2 = vref = 99;
        // Configured speeds all different, so that one taken for another shows.
        V1 = 121;
        VR = 127;
        V2 = 134;
        VREF = 118;
        // Both flap settings start away from the 15 and 33 expected after a copy, so that an EXEC
        // which leaves them alone shows.
        to_flaps = 30;
        ldg_flaps = 24;
        gnlu_scratchpad_msg.clear();
        Press(PressGnluExecKey);
        const bool activates = state == 2 || state == 4;
        EXPECT_EQ(fms_fpln_active, activates ? 3 : state);
        EXPECT_EQ(gnlu_scratchpad_msg, "");  // an EXEC that activates says nothing
        EXPECT_EQ(fpln_last, activates ? 2 : -1);
        // State 4 activates the route as state 2 does but keeps the speeds and flaps in use.
        const bool copies = state == 2;
        EXPECT_EQ(v1, copies ? 121 : 99);
        EXPECT_EQ(vr, copies ? 127 : 99);
        EXPECT_EQ(v2, copies ? 134 : 99);
        EXPECT_EQ(vref, copies ? 118 : 99);
        EXPECT_EQ(to_flaps, copies ? 15 : 30);
        EXPECT_EQ(ldg_flaps, copies ? 33 : 24);
    }
}

// The line keys share one variable, so the last press wins, while the two page keys have a latch
// each and can be set together. All of them hold until they are cleared.
TEST_F(GnluKeys, LatchKeysSetOneShotLatchesThatTheDrawClears) {
    Press(PressGnluLineKey<3>);
    Press(PressGnluLineKey<11>);
    Press(PressGnluPrevPageKey);
    Press(PressGnluNextPageKey);
    EXPECT_EQ(gnlu_lsk, 11);  // the second line key replaces the first
    EXPECT_EQ(gnlu_prev_page_key, 1);
    EXPECT_EQ(gnlu_next_page_key, 1);
    ClearGnluKeyLatches();
    EXPECT_EQ(gnlu_lsk, 0);
    EXPECT_EQ(gnlu_prev_page_key, 0);
    EXPECT_EQ(gnlu_next_page_key, 0);
}

// Unlike the other keys it does not wake the screen: the phase stays at 5 and does not go to 14.
TEST_F(GnluKeys, MenuDoesNothingAtAll) {
    global_flash_ctr = 5;
    gnlu_page = kGnluPosInitPage;
    EXPECT_EQ(IgnoreGnluKey(nullptr, kMouseLeftSingle), 0);
    EXPECT_EQ(global_flash_ctr, 5);
    EXPECT_EQ(gnlu_page, kGnluPosInitPage);
}

}  // namespace
}  // namespace gnlutest
