// Holds: creation and numbering, commit on EXEC, deletion, and the pattern flown.
#include <cmath>

#include "fms/plan_edits.h"
#include "navdb/geometry.h"
#include "route_fixture.h"

namespace {

using route_test::Leg;
using route_test::RouteTest;

TEST_F(RouteTest, HoldsAreNumberedAlongTheRouteAndCommittedOnExec) {
    ActiveRoute(9);
    mag_var = 4.0;  // east
    CreateHoldAtLeg(5, 1);
    EXPECT_EQ(fms_fpln_active, 4);
    EXPECT_EQ(gnlu_hold_subpage, 1);
    CreateHoldAtLeg(7, 1);
    mag_var = -6.0;  // west
    CreateHoldAtLeg(3, 1);
    mag_var = 0.0;
    EXPECT_EQ(fms_fpln_active, 4);  // a modification already waits
    EXPECT_EQ(gnlu_hold_subpage_count, 3);
    ASSERT_EQ(hold_count, 3);
    const int32_t legs[] = {0, 3, 5, 7};
    for (int32_t n = 1; n <= 3; ++n) {
        // No leg of the active route carries it before EXEC: guidance does not fly it.
        EXPECT_EQ(HoldList[n].act_leg, 0);
        EXPECT_EQ(HoldModIndex(n), legs[n]);
        EXPECT_EQ(HoldList[n].fix.view(), ModFlightPlan[legs[n]].ident.view());
        EXPECT_EQ(ModFlightPlan[legs[n]].hold, n);
        EXPECT_EQ(FlightPlan[legs[n]].hold, 0);  // not active before EXEC
        EXPECT_EQ(HoldList[n].turn_dir, 1);
        EXPECT_EQ(HoldList[n].leg_time, 1.0);
    }
    // The legs run east, 89.9 true: the inbound course is that less the variation.
    EXPECT_NEAR(HoldList[1].inbd_crs, 95.9, 0.2);
    EXPECT_NEAR(HoldList[2].inbd_crs, 85.9, 0.2);

    // An insertion before them moves their pending leg numbers.
    InsertModLegWithDisco(2, Leg("NEW", 51.2, -0.7));
    EXPECT_EQ(HoldModIndex(1), 5);
    EXPECT_EQ(HoldList[1].act_leg, 0);
    EXPECT_EQ(FlownHoldNumber(), 0);

    ActivateRoute();
    EXPECT_EQ(fms_fpln_active, 3);
    const int32_t committed[] = {0, 5, 7, 9};
    for (int32_t n = 1; n <= 3; ++n) {
        EXPECT_EQ(HoldList[n].act_leg, committed[n]);
        EXPECT_EQ(HoldList[n].mod_leg, 0);
        EXPECT_EQ(FlightPlan[committed[n]].hold, n);
    }
    EXPECT_EQ(FlownHoldNumber(), 1);
}

TEST_F(RouteTest, TheEleventhHoldIsRefusedOnTheMessageLine) {
    route_test::FillModPlan(15);
    for (int32_t leg = 1; leg <= 10; ++leg) CreateHoldAtLeg(leg, 1);
    EXPECT_EQ(hold_count, 10);
    EXPECT_TRUE(gnlu_scratchpad_msg.empty());
    CreateHoldAtLeg(12, 1);
    EXPECT_EQ(hold_count, 10);
    EXPECT_EQ(ModFlightPlan[12].hold, 0);
    EXPECT_EQ(gnlu_scratchpad_msg, kHoldListFullMsg);
}

TEST_F(RouteTest, AHoldIsNotCreatedTwiceNorOutsideThePlan) {
    route_test::FillModPlan(6);
    CreateHoldAtLeg(4, 1);
    CreateHoldAtLeg(4, 1);
    CreateHoldAtLeg(0, 1);
    CreateHoldAtLeg(7, 1);
    CreateHoldAtLeg(211, 1);
    EXPECT_EQ(hold_count, 1);
}

TEST_F(RouteTest, DeletingAHoldRenumbersTheLaterHoldsAndTheirLegs) {
    ActiveRoute(9);
    for (int32_t leg : {3, 5, 7}) CreateHoldAtLeg(leg, 1);
    HoldList[2].leg_kind = 2;
    HoldList[2].leg_dist = 4.0;
    HoldList[3].turn_dir = 2;
    ActivateRoute();

    UpdateHoldPage(3, 0);  // the hold at leg 3, at once
    ASSERT_EQ(hold_count, 2);
    EXPECT_EQ(HoldList[1].act_leg, 5);
    EXPECT_EQ(HoldList[1].leg_kind, 2);
    EXPECT_EQ(HoldList[1].leg_dist, 4.0);
    EXPECT_EQ(HoldList[2].act_leg, 7);
    EXPECT_EQ(HoldList[2].turn_dir, 2);
    for (const FlightPlanBuffer* plan : {&FlightPlan, &ModFlightPlan}) {
        EXPECT_EQ((*plan)[3].hold, 0);
        EXPECT_EQ((*plan)[5].hold, 1);
        EXPECT_EQ((*plan)[7].hold, 2);
    }
    EXPECT_EQ(gnlu_hold_subpage_count, 2);
}

TEST_F(RouteTest, AnErasedHoldGoesOnExecAndComesBackOnErase) {
    ActiveRoute(9);
    for (int32_t leg : {3, 5}) CreateHoldAtLeg(leg, 1);
    ActivateRoute();

    gnlu_page = 39;
    hold_delete_leg = 3;
    UpdateHoldPage(3, 2);
    EXPECT_EQ(fms_fpln_active, 4);
    EXPECT_EQ(ModFlightPlan[3].hold, 0);
    EXPECT_EQ(hold_count, 2);  // pending
    CloseRouteModification();
    EXPECT_EQ(ModFlightPlan[3].hold, 1);
    EXPECT_EQ(hold_count, 2);

    hold_delete_leg = 3;
    UpdateHoldPage(3, 2);
    ActivateRoute();
    ASSERT_EQ(hold_count, 1);
    EXPECT_EQ(HoldList[1].act_leg, 5);
    EXPECT_EQ(FlightPlan[5].hold, 1);
    EXPECT_EQ(FlightPlan[3].hold, 0);
    EXPECT_EQ(hold_delete_leg, 0);
}

// On EXEC, erasing another hold leaves the one being flown flown; erasing the one being flown lets
// the sequencing pass its fix. A hold goes by ERASE on its HOLD page or with its leg, which lets go
// of it in the change.
TEST_F(RouteTest, ExecOfAnErasedHoldEndsOnlyThatHold) {
    const struct {
        int32_t erased;
        bool on_hold_page;
        bool flown_left;
    } cases[] = {{5, true, true}, {3, true, false}, {5, false, true}, {3, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "leg " << c.erased << " page " << c.on_hold_page);
        ActiveRoute(9);
        for (int32_t leg : {3, 5}) CreateHoldAtLeg(leg, 1);
        ActivateRoute();
        stpos = 3;
        hold_mode = 1;
        hold_pt_idx = 2;  // in the hold at leg 3
        hold_state = kHoldStateNone;

        if (c.on_hold_page) {
            gnlu_page = 39;
            hold_delete_leg = c.erased;
            UpdateHoldPage(c.erased, 2);
        } else {
            ModFlightPlan[c.erased].hold = 0;
        }
        ActivateRoute();
        ASSERT_EQ(hold_count, 1);
        EXPECT_EQ(HoldList[1].act_leg, c.erased == 5 ? 3 : 5);
        EXPECT_EQ(hold_state == kHoldStateDeleted, !c.flown_left);
        EXPECT_EQ(hold_pt_idx, c.flown_left ? 2 : 0);
        ResetHolds();
    }
}

// A hold added while a change waits stands at no leg of the active route: the hold flown stays
// the active route's, also where the new one lies before it, and erasing the new one takes it at
// once while the change waits on.
TEST_F(RouteTest, AHoldWaitingForExecIsNotTheHoldFlown) {
    ActiveRoute(9);
    CreateHoldAtLeg(5, 1);
    ActivateRoute();
    ASSERT_EQ(FlownHoldNumber(), 1);
    CreateHoldAtLeg(3, 1);
    ASSERT_EQ(hold_count, 2);
    EXPECT_EQ(fms_fpln_active, 4);
    EXPECT_EQ(HoldList[1].act_leg, 0);
    EXPECT_EQ(HoldModIndex(1), 3);
    ASSERT_EQ(FlownHoldNumber(), 2);
    EXPECT_EQ(Hold(2).act_leg, 5);

    EraseHold(1);
    ASSERT_EQ(hold_count, 1);
    EXPECT_EQ(ModFlightPlan[3].hold, 0);
    EXPECT_EQ(ModFlightPlan[5].hold, 1);
    EXPECT_EQ(fms_fpln_active, 4);
    EXPECT_EQ(hold_delete_leg, 0);
    ActivateRoute();
    ASSERT_EQ(hold_count, 1);
    EXPECT_EQ(HoldList[1].act_leg, 5);
    EXPECT_EQ(FlightPlan[3].hold, 0);
}

TEST_F(RouteTest, DeletingAHoldWhileAModificationWaitsKeepsTheStateWaiting) {
    ActiveRoute(9);
    CreateHoldAtLeg(5, 1);
    EXPECT_EQ(fms_fpln_active, 4);
    UpdateHoldPage(5, 2);
    EXPECT_EQ(fms_fpln_active, 4);
}

TEST_F(RouteTest, ATimedHoldBelowTheMinimumSpeedUsesOneHundredFifty) {
    ActiveRoute(4);
    CreateHoldAtLeg(2, 0);
    gsp = 120.0;
    lnav = 0;
    BuildHoldPattern();
    EXPECT_DOUBLE_EQ(HoldList[1].leg_dist, 2.5);
    EXPECT_EQ(HoldList[1].points[1].lat, 0.0);  // not stored without LNAV
    EXPECT_TRUE(host.key_events().empty());

    lnav = 1;
    BuildHoldPattern();
    const HoldPattern& hold = HoldList[1];
    double dist = 0.0;
    double crs = 0.0;
    CalcDistCourse(hold.points[0].lat, hold.points[0].lon, hold.points[1].lat, hold.points[1].lon,
                   dist, crs);
    EXPECT_NEAR(dist, 0.75, 1e-6);
    EXPECT_NEAR(crs, hold.inbd_crs, 0.01);
    EXPECT_EQ(hold.points[1].name, "Xwind");
    EXPECT_EQ(hold.points[4].name, "Final");
    EXPECT_NEAR(hold.points[1].crs, std::fmod(hold.inbd_crs + 90.0, 360.0), 1e-9);
    EXPECT_NEAR(hold.points[4].crs, hold.inbd_crs, 1e-9);
}

TEST_F(RouteTest, TheHoldIsEnteredAtItsFixAndSteeredByWholeDegrees) {
    ActiveRoute(4);
    CreateHoldAtLeg(2, 0);
    lnav = 1;
    gsp = 200.0;
    lat = ModFlightPlan[2].lat;
    lon = ModFlightPlan[2].lon;  // at the fix, flown to
    stpos = 2;
    BuildHoldPattern();
    EXPECT_EQ(hold_pt_idx, 1);
    EXPECT_EQ(hold_mode, 1);
    ASSERT_EQ(host.key_events().size(), 1u);
    EXPECT_EQ(host.key_events()[0].id, 0x101FAu);
    const uint32_t sent = host.key_events()[0].value;
    EXPECT_NEAR(static_cast<double>(sent), HoldList[1].inbd_crs, 2.0);
    // Corner 1 lies within a quarter of the pattern's length: passed at once, on to corner 2.
    BuildHoldPattern();
    EXPECT_EQ(hold_pt_idx, 2);
    ASSERT_EQ(host.key_events().size(), 2u);
    BuildHoldPattern();  // nothing moved: the same whole degree is not sent again
    EXPECT_EQ(hold_pt_idx, 2);
    EXPECT_EQ(host.key_events().size(), 2u);

    // Deleting the hold being flown lets the sequencing pass the fix.
    UpdateHoldPage(2, 0);
    EXPECT_EQ(hold_state, 4);
    EXPECT_EQ(hold_pt_idx, 0);
    EXPECT_EQ(hold_mode, 0);
}

// A hold is flown at the fix flown to only: over F02, with its hold, while the aircraft flies to
// F01 before it, to F03 beyond it (a direct-to past F02) or to a lone fix, no pattern is begun.
TEST_F(RouteTest, AHoldIsFlownOnlyAtTheFixFlownTo) {
    for (const int32_t to : {1, 3, kDirectToFixLeg, 2}) {
        SCOPED_TRACE(to);
        ActiveRoute(4);
        CreateHoldAtLeg(2, 0);
        ASSERT_EQ(FlownHoldNumber(), 1);
        lnav = 1;
        gsp = 200.0;
        lat = FlightPlan[2].lat;
        lon = FlightPlan[2].lon;
        stpos = to;
        if (to == kDirectToFixLeg) DirectToFix = {"ECHO", 52.0, 1.0};
        const size_t keys = host.key_events().size();
        BuildHoldPattern();
        EXPECT_EQ(hold_pt_idx, to == 2 ? 1 : 0);
        EXPECT_EQ(host.key_events().size() == keys, to != 2);
        SetUp();
    }
}

// A direct-to made while the hold's pattern is flown leaves the pattern: LNAV steers to the new
// TO (a leg beyond the hold or a lone fix) and sequencing goes on.
TEST_F(RouteTest, ADirectToOutOfTheHoldFlownLeavesItsPattern) {
    for (const int32_t to : {3, kDirectToFixLeg}) {
        SCOPED_TRACE(to);
        ActiveRoute(4);
        CreateHoldAtLeg(2, 0);
        lnav = 1;
        gsp = 200.0;
        lat = FlightPlan[2].lat;
        lon = FlightPlan[2].lon;
        stpos = 2;
        BuildHoldPattern();
        ASSERT_EQ(hold_pt_idx, 1);
        stpos = to;
        if (to == kDirectToFixLeg) DirectToFix = {"ECHO", 52.0, 1.0};
        BuildHoldPattern();
        EXPECT_EQ(hold_pt_idx, 0);
        SetUp();
    }
}

TEST_F(RouteTest, AHoldOfARouteNotYetExecutedIsNotFlown) {
    route_test::FillModPlan(4);
    fms_fpln_active = 1;  // being entered: nothing active yet
    CreateHoldAtLeg(2, 1);
    lnav = 1;
    gsp = 200.0;
    lat = ModFlightPlan[2].lat;
    lon = ModFlightPlan[2].lon;
    EXPECT_EQ(FlownHoldNumber(), 0);
    BuildHoldPattern();
    EXPECT_EQ(hold_pt_idx, 0);
    EXPECT_TRUE(host.key_events().empty());

    // Its EXEC makes it the active route's hold (the origin typed first, as on the ROUTE page).
    DepAptId = ModFlightPlan[0].ident.view();
    ASSERT_TRUE(ActivateRoute());
    EXPECT_EQ(FlownHoldNumber(), 1);
}

TEST_F(RouteTest, SetHoldModLegMovesTheHoldOfTheMovedLeg) {
    route_test::FillModPlan(8);
    CreateHoldAtLeg(4, 0);
    CommitHoldLegs();  // committed: no pending leg number
    // An outside edit moves leg 4 to 3 the old way.
    CopyLegFields(ModFlightPlan[3], ModFlightPlan[4]);
    SetHoldModLeg(3, 4);
    EXPECT_EQ(HoldModIndex(1), 3);
    SetHoldModLeg(6, 5);  // no hold there
    EXPECT_EQ(HoldModIndex(1), 3);
}

}  // namespace

namespace {

using route_test::RouteTest;

// The GNS-XLS deletes legs of the active plan directly: the leg move carries the holds and the
// active leg along, and a hold on the deleted leg goes with it.
TEST_F(RouteTest, DeletingAnActiveLegMovesTheHoldsAndTheActiveLeg) {
    ActiveRoute(9);
    for (int32_t leg : {3, 6}) CreateHoldAtLeg(leg, 1);
    ActivateRoute();
    stpos = 5;
    bod_pos = 8;
    RemovePlanLeg(PlanId::Active, 4, true);
    EXPECT_EQ(fpln_last, 8);
    EXPECT_EQ(stpos, 4);
    EXPECT_EQ(bod_pos, 7);
    EXPECT_EQ(FlightPlan[5].hold, 2);
    EXPECT_EQ(HoldList[2].act_leg, 5);
    EXPECT_EQ(ActiveHold(2).act_leg, 5);

    RemovePlanLeg(PlanId::Active, 3, true);
    ASSERT_EQ(hold_count, 1);
    EXPECT_EQ(HoldList[1].act_leg, 4);
    EXPECT_EQ(FlightPlan[4].hold, 1);
    // The plan being edited keeps its legs, and the hold its place there.
    EXPECT_EQ(ModFlightPlan[6].hold, 1);
    EXPECT_EQ(HoldModIndex(1), 6);
}

}  // namespace

namespace {

using route_test::RouteTest;

// A fix passed without its hold flown (LNAV off) leaves the hold behind: the next update drops it
// from the list and the route, and the holds ahead keep theirs.
TEST_F(RouteTest, AHoldBehindTheActiveLegIsDropped) {
    ActiveRoute(9);
    for (int32_t leg : {3, 4, 6}) CreateHoldAtLeg(leg, 1);
    ActivateRoute();
    stpos = 4;  // the hold at the fix flown to is still ahead
    // The GNLU's message is the pilot's: a hold going on its own leaves it on the scratchpad line
    // (a panel state loaded with a hold behind its active leg kept its outcome for one frame).
    gnlu_scratchpad_msg = "PANEL STATE LOADED OK";
    UpdateAvionics();
    ASSERT_EQ(hold_count, 2);
    EXPECT_EQ(HoldList[1].act_leg, 4);
    EXPECT_EQ(HoldList[2].act_leg, 6);
    EXPECT_EQ(FlightPlan[3].hold, 0);
    EXPECT_EQ(FlightPlan[4].hold, 1);
    EXPECT_EQ(FlightPlan[6].hold, 2);
    EXPECT_EQ(gnlu_scratchpad_msg, "PANEL STATE LOADED OK");
}

// Flying direct to a lone fix off the route puts no leg behind: the route keeps its holds for a
// later direct-to back onto it.
TEST_F(RouteTest, ADirectToALoneFixKeepsTheRoutesHolds) {
    ActiveRoute(9);
    for (int32_t leg : {3, 6}) CreateHoldAtLeg(leg, 1);
    ActivateRoute();
    stpos = kDirectToFixLeg;
    DirectToFix = {"ECHO", 10.0, 10.0};
    UpdateAvionics();
    EXPECT_EQ(hold_count, 2);
    EXPECT_EQ(FlightPlan[3].hold, 1);
    EXPECT_EQ(FlightPlan[6].hold, 2);
}

TEST_F(RouteTest, ClearingTheActiveRouteEndsItsHolds) {
    ActiveRoute(9);
    for (int32_t leg : {3, 6}) CreateHoldAtLeg(leg, 1);
    ActivateRoute();
    ClearFlightPlan();
    EXPECT_EQ(hold_count, 0);
    EXPECT_EQ(ActiveHoldCount(), 0);
    EXPECT_EQ(hold_mode, 0);
    EXPECT_EQ(ModFlightPlan[3].hold, 0);
    EXPECT_EQ(ModFlightPlan[6].hold, 0);
}

}  // namespace

namespace {

using route_test::RouteTest;

// An erased hold keeps its active leg number while the legs move: erasing it again must not take
// the hold of the leg that moved onto that number.
TEST_F(RouteTest, ErasingAHoldTwiceLeavesTheHoldThatMovedOntoItsLegNumber) {
    ActiveRoute(9);
    for (int32_t leg : {3, 6}) CreateHoldAtLeg(leg, 1);
    ActivateRoute();
    UpdateHoldPage(3, 2);
    DirectToMod(1, 4);  // legs 1..3 go: the hold of leg 6 stands at 3 now
    EXPECT_EQ(ModFlightPlan[3].hold, 2);
    UpdateHoldPage(3, 2);
    EXPECT_EQ(ModFlightPlan[3].hold, 2);
    ActivateRoute();
    ASSERT_EQ(hold_count, 1);
    EXPECT_EQ(HoldList[1].act_leg, 3);
    EXPECT_EQ(FlightPlan[3].hold, 1);
    EXPECT_EQ(FlightPlan[3].ident, "F06");
}

}  // namespace
