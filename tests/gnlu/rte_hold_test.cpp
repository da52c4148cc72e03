// RTE HOLD: the holds of the route one a sub-page, their entries, the fix ETA, and EXIT HOLD.
#include "fms/holds.h"
#include "frame/avionics_state.h"
#include "navdb/geometry.h"
#include "route_pages_fixture.h"

namespace gnlutest {
namespace {

using GnluRteHold = GnluRoutePages;
using Idents = std::vector<std::string>;

// An active route of `last` legs with holds on `legs`, activated as EXEC would.
void ActiveRouteWithHolds(int32_t last, std::initializer_list<int32_t> legs) {
    SetModRoute(NumberedRoute(last));
    fms_fpln_active = 2;
    for (int32_t leg : legs) CreateHoldAtLeg(leg, 0);
    ActivateRoute();
    ASSERT_EQ(fms_fpln_active, 3);
}

TEST_F(GnluRteHold, EntriesOfTheHoldShown) {
    ActiveRouteWithHolds(6, {3});
    struct Case {
        int32_t key;
        const char* entry;
        bool accepted;
        const char* left_after;  // the scratchpad after
        float y;
        const char* shown;
    } cases[] = {
        {2, "R", true, "", 88, "R"},
        {2, "X", false, "X", 88, "R"},
        {2, "L", true, "", 88, "L"},
        {3, "270", true, "270", 128, "270"},
        {3, "361", false, "361", 128, "270"},
        {3, "5", true, "5", 128, "005"},
        {3, "", true, "", 128, "005"},    // an empty scratchpad changes nothing
        {3, "0", true, "0", 128, "000"},  // north
        {4, "1.5", true, "", 170, "1.5   M I N"},
        {4, "", true, "", 170, "1.5   M I N"},
        {5, "4", true, "", 210, "4.0 - N M"},
        {4, "0", false, "0", 170, "-.-  M I N"},
        {5, "-2", false, "-2", 210, "4.0 - N M"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << " entry " << c.entry);
        gnlu_scratchpad_msg.clear();
        Key(kGnluRteHoldPage, c.key, c.entry);
        EXPECT_EQ(gnlu_scratchpad_msg, c.accepted ? "" : "INVALID ENTRY");
        EXPECT_EQ(gnlu_scratchpad, c.left_after);
        gnlu_scratchpad.clear();
        EXPECT_EQ(At(Draw(), 0, c.y), c.shown);
    }
    const auto shown = Draw();
    EXPECT_EQ(At(shown, 0, 43), "F03");
    EXPECT_EQ(At(shown, 310, 210), "220");
    EXPECT_EQ(At(shown, 40, 0), "ACT");
    // Each entry under its label.
    const struct {
        float x, y;
        const char* label;
    } labels[] = {{5, 26, "F I X"},
                  {280, 26, "T G T  S P D"},
                  {5, 73, "T U R N  D I R"},
                  {280, 73, "F I X   E T A"},
                  {5, 114, "I N B D   C R S"},
                  {5, 155, "L E G  T I M E"},
                  {5, 195, "L E G    D I S T"},
                  {240, 195, "B E S T    S P E E D"}};
    for (const auto& l : labels) EXPECT_EQ(At(shown, l.x, l.y), l.label);
}

// A hold fix without a planned speed (no cruise level yet, so no speed profile) shows the
// placeholder, as RTE LEGS does, not the no-value mark as a speed.
TEST_F(GnluRteHold, TargetSpeedOfTheHoldLeg) {
    ActiveRouteWithHolds(6, {3});
    const int32_t leg = Hold(1).act_leg;
    gnlu_page = kGnluRteHoldPage;
    for (const auto& [ias, shown] :
         {std::pair{kNoValue, "--- KT"}, std::pair{250.0, "250 KT"}, std::pair{0.0, "0 KT"}}) {
        SCOPED_TRACE(ias);
        FlightPlan[leg].ias = ias;
        EXPECT_EQ(At(Draw(), 280, 43), shown);
    }
}

TEST_F(GnluRteHold, FixEta) {
    ActiveRouteWithHolds(6, {3});
    const HoldPattern& h = Hold(1);
    // 25 nm south of the fix at 300 kt: five minutes (a hair more, past the rounding of the
    // place).
    CalcPointAtCourseDist(h.points[0].lat, h.points[0].lon, 180.0, 25.001, lat, lon);
    gsp = 300.0;
    utc_hour = 14;
    utc_min = 55;
    gnlu_page = kGnluRteHoldPage;
    EXPECT_EQ(At(Draw(), 290, 88), "1500.6Z");
    utc_hour = 23;
    utc_min = 58;
    EXPECT_EQ(At(Draw(), 290, 88), "0003.6Z");
    // An hour and five minutes away.
    CalcPointAtCourseDist(h.points[0].lat, h.points[0].lon, 180.0, 325.001, lat, lon);
    utc_hour = 14;
    utc_min = 55;
    EXPECT_EQ(At(Draw(), 290, 88), "1600.6Z");
    gsp = 60.0;
    EXPECT_EQ(At(Draw(), 290, 88), "-----");
}

TEST_F(GnluRteHold, PagesOverTheHoldsAndOffersNextHoldBelowFive) {
    ActiveRouteWithHolds(12, {2, 4, 6});
    gnlu_page = kGnluRteHoldPage;
    gnlu_hold_subpage = 1;
    std::vector<int32_t> pages;
    for (int i = 0; i < 3; ++i) {
        gnlu_next_page_key = 1;
        Draw();
        pages.push_back(gnlu_hold_subpage);
    }
    EXPECT_EQ(pages, (std::vector<int32_t>{2, 3, 1}));
    gnlu_prev_page_key = 1;
    auto shown = Draw();
    EXPECT_EQ(gnlu_hold_subpage, 3);
    EXPECT_EQ(At(shown, 290, 5), "3 / 3");
    EXPECT_EQ(At(shown, 0, 253), "< NEXT HOLD");
    Key(kGnluRteHoldPage, 6);
    EXPECT_EQ(gnlu_page, kGnluRteLegsPage);
    EXPECT_EQ(direct_to_state, 2);

    ActiveRouteWithHolds(12, {2, 4, 6, 8, 10});
    ASSERT_EQ(hold_count, 5);
    shown = Key(kGnluRteHoldPage, 0);
    EXPECT_EQ(At(shown, 0, 253), "");
    EXPECT_EQ(At(shown, 220, 253), "EXIT HOLD >");
    direct_to_state = 0;
    Key(kGnluRteHoldPage, 6);
    Key(kGnluRteHoldPage, 12);
    EXPECT_EQ(gnlu_page, kGnluRteHoldPage);
    EXPECT_EQ(direct_to_state, 0);
    EXPECT_EQ(fms_fpln_active, 3);
}

TEST_F(GnluRteHold, ExitHoldIsAModificationThatExecCompletes) {
    ActiveRouteWithHolds(10, {5, 7});
    // A leg inserted before leg 5 moves the first hold's leg to 6 in the modified route.
    SetCandidates({"NEW"});
    ASSERT_TRUE(InsertGnluLeg(4, 1));
    ASSERT_EQ(ModFlightPlan[7].hold, 1);  // F05 after NEW and its discontinuity
    const Idents before = ModIdents();
    gnlu_hold_subpage = 1;
    Key(kGnluRteHoldPage, 12);
    EXPECT_EQ(gnlu_page, kGnluRteLegsPage);
    EXPECT_EQ(fms_fpln_active, 4);
    EXPECT_EQ(ModFlightPlan[7].hold, 0);
    EXPECT_EQ(ModFlightPlan[9].hold, 2);  // the second hold keeps its mark
    EXPECT_EQ(ModFlightPlan[5].hold, 0);
    EXPECT_EQ(hold_count, 2);
    PressGnluExecKey(nullptr, 0);
    EXPECT_EQ(fms_fpln_active, 3);
    EXPECT_EQ(hold_count, 1);
    EXPECT_EQ(Hold(1).fix, "F07");
    EXPECT_EQ(gnlu_hold_subpage_count, 1);
}

TEST_F(GnluRteHold, ASubPagePastTheHoldsShowsAHoldOfTheList) {
    ActiveRouteWithHolds(10, {5});
    gnlu_hold_subpage = 3;
    auto shown = Key(kGnluRteHoldPage, 0);
    EXPECT_EQ(gnlu_hold_subpage, 1);
    EXPECT_EQ(At(shown, 0, 43), "F05");
    // No hold at all: the placeholders, and no key edits or exits anything.
    ResetHolds();
    gnlu_hold_subpage_count = 0;
    gnlu_prev_page_key = 1;
    shown = Key(kGnluRteHoldPage, 12);
    EXPECT_EQ(At(shown, 0, 43), "---");
    EXPECT_EQ(At(shown, 290, 88), "-----");
    EXPECT_EQ(fms_fpln_active, 3);
    EXPECT_EQ(hold_delete_leg, 0);
    Key(kGnluRteHoldPage, 2, "R");
    EXPECT_EQ(gnlu_scratchpad, "R");
    EXPECT_EQ(plan_index_faults, 0);
}

}  // namespace
}  // namespace gnlutest
