// The GNLU's one-leg edits of the modified route: deletion with the discontinuity rule, insertion
// of fixes and user waypoints, constraint entries, and the REF NAV DATA hand-over.
#include <cmath>

#include "fms/vertical_profile.h"
#include "gnlu/gnlu_route_edits.h"
#include "gnlu_fixture.h"
#include "navdb/geometry.h"
#include "navdb/ref_nav_fix.h"
#include "route_edit_support.h"

namespace gnlutest {
namespace {

using GnluRouteEditTest = GnluTest;
using Idents = std::vector<std::string>;

// With plain 0 a deleted leg leaves one DISCO in its place, except as leg 1, just before the
// destination, or beside an existing DISCO. Deleting W2 from O W1 W2 W3 W4 D gives O W1 DISCO W3
// W4 D, but deleting W3 from that result adds no second DISCO. The DISCO itself cannot be deleted
// with plain 0, and the origin and the destination stay.
TEST_F(GnluRouteEditTest, DeletionKeepsDiscontinuitiesSingle) {
    struct Case {
        Idents before;
        int32_t leg;
        // 0 leaves a discontinuity where the rule asks for one; 1 closes the gap, so W1 is
        // followed directly by W3.
        int32_t plain;
        Idents after;
    } cases[] = {
        {{"O", "W1", "W2", "W3", "W4", "D"}, 2, 0, {"O", "W1", "DISCO", "W3", "W4", "D"}},
        {{"O", "W1", "DISCO", "W3", "W4", "D"}, 3, 0, {"O", "W1", "DISCO", "W4", "D"}},
        {{"O", "W1", "W2", "W3", "W4", "D"}, 1, 0, {"O", "W2", "W3", "W4", "D"}},
        {{"O", "W1", "W2", "W3", "W4", "D"}, 4, 0, {"O", "W1", "W2", "W3", "D"}},
        {{"O", "W1", "DISCO", "W3", "W4", "D"}, 2, 0, {"O", "W1", "DISCO", "W3", "W4", "D"}},
        {{"O", "W1", "W2", "W3", "W4", "D"}, 2, 1, {"O", "W1", "W3", "W4", "D"}},
        {{"O", "W1"}, 1, 0, {"O", "W1"}},
        // Callers never pass these; the route stays whole.
        {{"O", "W1", "W2", "D"}, 3, 0, {"O", "W1", "W2", "D"}},
        {{"O", "W1", "W2", "D"}, 0, 1, {"O", "W1", "W2", "D"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "leg " << c.leg << " of " << c.before.size() - 1);
        // This leaves the state at 3, so the 4 expected below shows that the deletion itself
        // opened the modification.
        SetActiveRoute(c.before, 1);
        gnlu_scratchpad_msg = "DELETE";
        DeleteGnluRouteEntry(c.leg, c.plain);
        EXPECT_EQ(ModIdents(), c.after);
        EXPECT_TRUE(gnlu_scratchpad_msg.empty());
        EXPECT_EQ(fms_fpln_active, 4);  // also when nothing was deleted
    }
}

TEST_F(GnluRouteEditTest, DeletionMovesHoldsAndBottomOfDescentWithTheirLegs) {
    SetActiveRoute({"O", "W1", "W2", "W3", "W4", "D"}, 1);
    fms_fpln_active = 4;
    // Holds are numbered from 1, so W2 gets hold 1 and W4 gets hold 2.
    CreateHoldAtLeg(2, 0);
    CreateHoldAtLeg(4, 0);
    ASSERT_EQ(hold_count, 2);
    mod_bod_pos = 4;
    DeleteGnluRouteEntry(2, 1);  // W2 with its hold, which waits for EXEC
    EXPECT_EQ(ModIdents(), (Idents{"O", "W1", "W3", "W4", "D"}));
    // Hold 1 still exists until EXEC, so the numbers do not close up: W4's leg goes from 4 to 3
    // but keeps hold 2.
    EXPECT_EQ(ModFlightPlan[3].hold, 2);  // W4's hold moved with its leg
    EXPECT_EQ(HoldModIndex(2), 3);
    EXPECT_EQ(Hold(2).fix, "W4");
    EXPECT_EQ(mod_bod_pos, 3);

    // Pointing at the deleted leg, it names the leg that moved into its place.
    mod_bod_pos = 1;
    // No discontinuity is left at leg 1 even with plain 0, so W3 takes its place and W4 moves from
    // leg 3 to 2.
    DeleteGnluRouteEntry(1, 0);
    EXPECT_EQ(ModIdents(), (Idents{"O", "W3", "W4", "D"}));
    EXPECT_EQ(mod_bod_pos, 1);
    EXPECT_EQ(HoldModIndex(2), 2);
}

// A leg deleted from the active route takes its hold with it on EXEC; until then the active route
// flies it, and ERASE gives the route back with it. A route not yet active loses it at once.
TEST_F(GnluRouteEditTest, ADeletedLegsHoldGoesOnExecAndComesBackOnErase) {
    for (const int32_t state : {1, 3}) {
        for (const bool exec : {true, false}) {
            SCOPED_TRACE(testing::Message() << "state " << state << (exec ? " EXEC" : " ERASE"));
            // Each pass needs empty plans, holds and route state: a hold left by the pass before
            // would upset the counts and numbers checked below.
            ResetFlightPlans();
            ResetHolds();
            ResetRouteState();
            SetActiveRoute({"O", "W1", "W2", "W3", "D"}, 1);
            CreateHoldAtLeg(2, 0);
            if (state == 3) {
                // The hold was made after SetActiveRoute copied the plans, so the route is
                // activated once more to put the hold on the active leg 2 as well.
                ActivateRoute();
            } else {
                fms_fpln_active = state;
            }
            DeleteGnluRouteEntry(2, 1);
            EXPECT_EQ(ModIdents(), (Idents{"O", "W1", "W3", "D"}));
            if (state < 3) {
                EXPECT_EQ(hold_count, 0);
                // Without an active route there is nothing to EXEC or ERASE, so the second pass of
                // the inner loop would only repeat this one.
                break;
            }
            ASSERT_EQ(fms_fpln_active, 4);
            EXPECT_EQ(hold_count, 1);
            EXPECT_EQ(FlightPlan[2].hold, 1);  // the active route flies it meanwhile
            if (exec) {
                ActivateRoute();
                EXPECT_EQ(hold_count, 0);
                // After EXEC active leg 2 is W3, which never had a hold; a number left here would
                // point at a hold that is gone.
                EXPECT_EQ(FlightPlan[2].hold, 0);
            } else {
                CloseRouteModification();
                EXPECT_EQ(ModIdents(), (Idents{"O", "W1", "W2", "W3", "D"}));
                ASSERT_EQ(hold_count, 1);
                EXPECT_EQ(Hold(1).fix, "W2");
                // ERASE must restore the link from the leg to its hold as well as the ident, or
                // the modified route would show W2 without its hold.
                EXPECT_EQ(ModFlightPlan[2].hold, 1);
                EXPECT_EQ(FlightPlan[2].hold, 1);
            }
        }
    }
}

// After an insertion earlier in the route a hold's active leg names another leg: the hold of
// the deleted leg goes, not the one whose active leg number it now bears.
TEST_F(GnluRouteEditTest, DeletionErasesTheHoldOfItsOwnLeg) {
    SetActiveRoute({"O", "W1", "W2", "W3", "W4", "D"}, 1);
    CreateHoldAtLeg(3, 0);  // on W3, active leg 3
    ActivateRoute();
    // The rest of the test depends on this 3: it must equal the number of the leg deleted later,
    // while W3 itself has moved on.
    ASSERT_EQ(Hold(1).act_leg, 3);
    // InsertGnluLeg takes its fix from the candidate list by number, so the list is filled before
    // each insertion.
    SetCandidates({"NEW"});
    ASSERT_TRUE(InsertGnluLeg(4, 1));  // NEW before W4: no move for W3
    SetCandidates({"EARLY"});
    ASSERT_TRUE(InsertGnluLeg(1, 1));  // EARLY, DISCO before W1: W3 moves to leg 5
    ASSERT_EQ(ModFlightPlan[5].ident, "W3");
    ASSERT_EQ(HoldModIndex(1), 5);
    DeleteGnluRouteEntry(3, 1);  // W1: leg 3 is the old active leg number of W3's hold
    EXPECT_EQ(hold_count, 1);
    EXPECT_EQ(ModFlightPlan[4].ident, "W3");
    // A search by act_leg would have matched leg 3 and erased this hold; the hold has to be found
    // through the modified route.
    EXPECT_EQ(ModFlightPlan[4].hold, 1);
}

TEST_F(GnluRouteEditTest, InsertionPutsADiscontinuityInTheMiddleOfTheRoute) {
    struct Case {
        Idents before;
        // The leg number the new fix gets; the leg that stood there moves back. DISCO follows the
        // new fix unless that leg is the destination or already a DISCO.
        int32_t k;
        Idents after;
    } cases[] = {
        {{"O", "AAA", "BBB", "D"}, 2, {"O", "AAA", "CCC", "DISCO", "BBB", "D"}},
        {{"O", "AAA", "BBB", "D"}, 3, {"O", "AAA", "BBB", "CCC", "D"}},
        {{"O", "AAA", "DISCO", "BBB", "D"}, 2, {"O", "AAA", "CCC", "DISCO", "BBB", "D"}},
        {{"O", "AAA", "BBB", "D"}, 1, {"O", "CCC", "DISCO", "AAA", "BBB", "D"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "k " << c.k);
        SetModRoute(c.before);
        fms_fpln_active = 0;
        // The wanted fix is second, at latitude 52.1 against 52.0 for XXX, so taking the wrong
        // candidate would show in both ident and position.
        SetCandidates({"XXX", "CCC"});
        ASSERT_TRUE(InsertGnluLeg(c.k, 2));
        EXPECT_EQ(ModIdents(), c.after);
        EXPECT_EQ(ModFlightPlan[c.k].lat, WptCandidates(2).lat);
        EXPECT_EQ(ModFlightPlan[c.k].type, "I");
        EXPECT_EQ(ModFlightPlan[c.k].alt, kNoValue);
        // The first edit takes the state from 0 to 1, a route not yet active, and not to 4, which
        // is a change to an active one.
        EXPECT_EQ(fms_fpln_active, 1);
    }
}

TEST_F(GnluRouteEditTest, AlongTrackWaypointIsNamedAfterItsFixAndPlacedOnTheLeg) {
    SetModRoute({"O", "AAA", "BBB", "BBB01", "CCC", "D"});
    SetCandidates({"VOR"});
    WptCandidates(1).kind = "V";
    // The candidate carries a frequency on purpose: an along-track waypoint is built from the
    // route's own leg, and nothing of the candidate may reach it.
    WptCandidates(1).info = "113.60";
    along_track_dist = 10.0;
    // Candidate 0 is accepted here only because along_track_dist is set. A positive distance puts
    // the waypoint after leg 2, as leg 3, with no discontinuity; BBB01 is already in the route, so
    // it becomes BBB02.
    ASSERT_TRUE(InsertGnluLeg(2, 0));
    EXPECT_EQ(ModIdents(), (Idents{"O", "AAA", "BBB", "BBB02", "BBB01", "CCC", "D"}));
    const FlightPlanLeg& w = ModFlightPlan[3];
    EXPECT_NEAR(CalcDistance(ModFlightPlan[2].lat, ModFlightPlan[2].lon, w.lat, w.lon), 10.0, 1e-6);
    EXPECT_NEAR(w.lat, 51.0, 0.01);  // on the way east to the next leg
    EXPECT_GT(w.lon, ModFlightPlan[2].lon);
    EXPECT_EQ(w.type, "WPT");
    EXPECT_TRUE(w.freq.empty());
    // The distance is used up by the insertion; left standing, it would turn the next insertion
    // into an along-track one too.
    EXPECT_EQ(along_track_dist, 0.0);

    along_track_dist = -12.0;
    ASSERT_TRUE(InsertGnluLeg(1, 0));  // before AAA, towards the origin
    EXPECT_EQ(ModFlightPlan[1].ident, "AAA01");
    EXPECT_EQ(ModFlightPlan[2].ident, "AAA");
    EXPECT_LT(ModFlightPlan[1].lon, ModFlightPlan[2].lon);
}

TEST_F(GnluRouteEditTest, AlongTrackPastTheDestinationIsRefused) {
    SetModRoute({"O", "AAA", "D"});
    along_track_dist = 10.0;
    // Leg 2 is the destination, so no leg follows to give a direction. The refusal keeps the
    // distance, unlike a completed insertion.
    EXPECT_FALSE(InsertGnluLeg(2, 0));
    EXPECT_EQ(ModIdents(), (Idents{"O", "AAA", "D"}));
    EXPECT_EQ(along_track_dist, 10.0);
}

// The last leg with a matching ident sets the number, not the highest one: BOS03 followed by a
// plain BOS starts again at BOS01. BO12 matches BOS too and lends its own letters, giving BO13.
TEST_F(GnluRouteEditTest, PlaceBearingWaypointsAreNumberedFromTheRoute) {
    struct Case {
        Idents before;
        std::string name;
    } cases[] = {
        {{"O", "BOS", "BOS03", "D"}, "BOS04"},
        {{"O", "BOS03", "BOS", "D"}, "BOS01"},
        {{"O", "AAA", "D"}, "BOS01"},
        {{"O", "BO12", "D"}, "BO13"},
        // Every digit is read, 9 and 0 as well.
        {{"O", "BOS", "BOS09", "D"}, "BOS10"},
        {{"O", "BOS", "BOS10", "D"}, "BOS11"},
        {{"O", "BO19", "D"}, "BO20"},
        {{"O", "BO90", "D"}, "BO91"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetModRoute(c.before);
        SetCandidates({"BOS"});
        pbd_brg = 90.0;
        pbd_dist = 20;
        mag_var = 0.0;
        const double fix_lat = WptCandidates(1).lat;
        const double fix_lon = WptCandidates(1).lon;
        // Inserting just before the destination adds no discontinuity, so the new leg is always
        // mod_fpln_last - 1 afterwards: for a last leg of 3 it becomes leg 3 and the destination
        // leg 4.
        ASSERT_TRUE(InsertGnluLeg(mod_fpln_last, 1));
        const FlightPlanLeg& w = ModFlightPlan[mod_fpln_last - 1];
        EXPECT_EQ(w.ident, c.name);
        EXPECT_EQ(w.type, "WPT");
        EXPECT_NEAR(CalcDistance(fix_lat, fix_lon, w.lat, w.lon), 20.0, 1e-6);
        EXPECT_EQ(pbd_dist, 0);
        // Bearing and distance are both cleared after use, the bearing to -1 and not to 0.
        EXPECT_EQ(pbd_brg, -1.0);
    }
}

TEST_F(GnluRouteEditTest, HoldPresentPositionAtTheActiveLegIsFlownDirect) {
    SetActiveRoute({"O", "WPT01", "AAA", "WPT07", "BBB", "CCC", "D"}, 4);
    fms_fpln_active = 4;
    // The insertion below is at this same leg while the state is 4; together these make it a
    // direct-to.
    mod_saved_stpos = 4;  // the change began while leg 4 was flown
    direct_to_state = 2;
    lat = 51.5;
    lon = 0.25;
    SetCandidates({"HOLD PPOS"});
    WptCandidates(1).lat = lat;
    WptCandidates(1).lon = lon;
    ASSERT_TRUE(InsertGnluLeg(4, 1));
    // The leg is named WPT08 after WPT07, not after the candidate's text, and no DISCO follows
    // although it stands in mid-route.
    EXPECT_EQ(ModIdents(), (Idents{"O", "WPT01", "AAA", "WPT07", "WPT08", "BBB", "CCC", "D"}));
    EXPECT_EQ(ModFlightPlan[4].lat, 51.5);
    EXPECT_EQ(direct_to_state, 1);
    EXPECT_EQ(direct_ppos_flag, 1);
    EXPECT_EQ(direct_from_id, "DIRECT");
    EXPECT_EQ(direct_from_lat, 51.5);
}

TEST_F(GnluRouteEditTest, InsertionAtTheActiveLegOfARouteNotYetActiveIsNoDirectTo) {
    SetModRoute({"O", "AAA", "BBB", "D"});
    stpos = 1;
    // The leg inserted is again the active one, but state 1 means nothing is being flown yet, so
    // no direct-to may start.
    fms_fpln_active = 1;
    SetCandidates({"CCC"});
    ASSERT_TRUE(InsertGnluLeg(1, 1));
    EXPECT_EQ(direct_to_state, 0);
    EXPECT_EQ(direct_ppos_flag, 0);
    EXPECT_EQ(fms_fpln_active, 1);
}

// The highest leg number is 199. A mid-route insertion needs two places: from 197 it ends at 199
// and fits, from 198 it would need 200 and is refused.
TEST_F(GnluRouteEditTest, AFullRouteRefusesAndStaysAsItWas) {
    struct Case {
        int32_t last;
        int32_t k;
        bool done;
    } cases[] = {
        {199, 199, false},  // no room for the leg
        {198, 198, true},   // just before the destination: no discontinuity
        {198, 5, false},    // the leg fits, its discontinuity does not
        {197, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "last " << c.last << " k " << c.k);
        SetModRoute(NumberedRoute(c.last));
        const Idents before = ModIdents();
        SetCandidates({"NEW"});
        EXPECT_EQ(InsertGnluLeg(c.k, 1), c.done);
        // Room for leg and discontinuity must be checked before anything moves, or a refusal would
        // leave a half-made insertion.
        if (!c.done) EXPECT_EQ(ModIdents(), before);
        EXPECT_LE(mod_fpln_last, 199);
    }
}

TEST_F(GnluRouteEditTest, StaleCandidateOrLegIsRefused) {
    SetModRoute({"O", "AAA", "D"});
    SetCandidates({"CCC"});
    // Candidate 0 is valid only with an along-track distance pending, and none is set here. The
    // calls after it try a candidate past the list, the origin, and legs beyond the destination.
    EXPECT_FALSE(InsertGnluLeg(1, 0));
    EXPECT_FALSE(InsertGnluLeg(1, 2));
    EXPECT_FALSE(InsertGnluLeg(0, 1));
    EXPECT_FALSE(InsertGnluLeg(3, 1));
    EXPECT_FALSE(InsertGnluLeg(211, 1));
    EXPECT_EQ(ModIdents(), (Idents{"O", "AAA", "D"}));
}

// Up to three digits are hundreds of feet and four or more are feet, so 100 is 10000 but 0500 is
// 500. In restr 1 stands for an altitude, 2 for a speed and 3 for both; alt_qual is 1 for A and 2
// for B.
TEST_F(GnluRouteEditTest, ConstraintEntries) {
    struct Case {
        const char* entry;
        int32_t restr_before;
        double alt;
        double ias;
        int32_t restr;
        int32_t alt_qual;
    } cases[] = {
        {"250/FL100", 0, 10000, 250, 3, 0},
        {"250/10000", 0, 10000, 250, 3, 0},
        {"250/", 0, kNoValue, 250, 2, 0},
        {"250/", 1, kNoValue, 250, 3, 0},
        {"250/", 3, kNoValue, 250, 2, 0},
        {"FL100", 0, 10000, kNoValue, 1, 0},
        {"10000", 0, 10000, kNoValue, 1, 0},
        {"100", 0, 10000, kNoValue, 1, 0},
        {"/FL100", 0, 10000, kNoValue, 1, 0},
        {"0500", 0, 500, kNoValue, 1, 0},
        {"1050", 0, 1050, kNoValue, 1, 0},
        {"FL500", 0, 50000, kNoValue, 1, 0},
        {"99000", 0, 99000, kNoValue, 1, 0},
        {"10000B", 0, 10000, kNoValue, 1, 2},
        {"5000A", 0, 5000, kNoValue, 0, 1},
        {"12000A", 0, 12000, kNoValue, 0, 1},  // climbing: no earlier leg higher
        {"250/10000A", 0, 10000, 250, 2, 1},
        {"400/", 0, kNoValue, 400, 2, 0},
        {"100/", 0, kNoValue, 100, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        SetActiveRoute({"O", "A", "B", "C", "D"}, 1);
        // Set on the active plan alone: in state 3 the entry first opens a modification from it,
        // which is how a 1 here can become the 3 expected for 250/.
        FlightPlan[3].restr = c.restr_before;
        FlightPlan[3].alt = kNoValue;
        FlightPlan[3].ias = kNoValue;
        cruise_alt = 25000;
        gnlu_scratchpad = c.entry;
        ParseGnluSpdAltEntry(3);
        const FlightPlanLeg& leg = ModFlightPlan[3];
        EXPECT_EQ(leg.alt, c.alt);
        EXPECT_EQ(leg.ias, c.ias);
        EXPECT_EQ(leg.restr, c.restr);
        EXPECT_EQ(leg.alt_qual, c.alt_qual);
        EXPECT_TRUE(gnlu_scratchpad.empty());
        EXPECT_TRUE(gnlu_scratchpad_msg.empty());
        EXPECT_EQ(fms_fpln_active, 4);
    }
}

TEST_F(GnluRouteEditTest, AtOrAboveInTheDescentIsAConstraint) {
    SetModRoute({"O", "A", "B", "C", "D"});
    fms_fpln_active = 1;
    ModFlightPlan[2].alt = 15000;
    cruise_alt = 25000;
    gnlu_scratchpad = "12000A";
    // Leg 2 at 15000 is higher than 12000, which makes this a descent, and 12000 is below the
    // cruise altitude of 25000; both are needed for restr 1.
    ParseGnluSpdAltEntry(3);
    EXPECT_EQ(ModFlightPlan[3].alt_qual, 1);
    EXPECT_EQ(ModFlightPlan[3].restr, 1);
    // Not below the cruise altitude: no constraint.
    cruise_alt = 12000;
    // An accepted entry empties the scratchpad, so it has to be typed again. This time restr must
    // also drop from the 1 left by the first entry.
    gnlu_scratchpad = "12000A";
    ParseGnluSpdAltEntry(3);
    EXPECT_EQ(ModFlightPlan[3].restr, 0);
}

// Both halves are checked before either is stored: 90/10000 has a good altitude, yet alt stays
// unset. Speeds of 100 and 400 are accepted elsewhere, 90 and 450 are not; FL500 passes and FL510
// does not.
TEST_F(GnluRouteEditTest, RefusedConstraintsChangeNothing) {
    for (const char* entry : {"90/10000", "450/", "FL510", "510", "100000", "250/-500", ".74/FL300",
                              "ABC", "/", "0", "50/",
                              // Read whole or not at all: a qualifier where none is read, a
                              // letter or a decimal after the number, a word too many.
                              "FL100A", "5A", "1X000", "10000C", "10000.5", "250.7/", "250/10000/5",
                              "-250/10000", "250/10000C"}) {
        SCOPED_TRACE(entry);
        SetActiveRoute({"O", "A", "B", "D"}, 1);
        gnlu_scratchpad = entry;
        gnlu_scratchpad_msg.clear();
        ParseGnluSpdAltEntry(2);
        EXPECT_EQ(gnlu_scratchpad_msg, "INVALID ENTRY");
        EXPECT_EQ(gnlu_scratchpad, entry);
        EXPECT_EQ(ModFlightPlan[2].alt, kNoValue);
        EXPECT_EQ(ModFlightPlan[2].ias, kNoValue);
        // Still 3: a refused entry must not open a modification, or there would be a change to
        // EXEC with nothing in it.
        EXPECT_EQ(fms_fpln_active, 3);
    }
}

TEST_F(GnluRouteEditTest, TakeSelectedWaypointFillsTheFixOnly) {
    SetCandidates({"A1", "A2", "A3", "A4", "A5", "A6", "A7"});
    // A reference into the list, so the fields set below are what TakeGnluSelectedWpt reads.
    NavDbRecord& seventh = WptCandidates(7);
    seventh.kind = "APT";
    seventh.info = "110.30";
    seventh.apt_info = "83";
    gnlu_page = kGnluSelectWptPage;
    gnlu_scratchpad = "A";
    TakeGnluSelectedWpt(7);
    EXPECT_EQ(ref_nav_ident, "A7");
    EXPECT_EQ(ref_nav_lat, seventh.lat);
    EXPECT_EQ(ref_nav_lon, seventh.lon);
    EXPECT_EQ(ref_nav_kind, "APT");
    EXPECT_EQ(ref_nav_freq, "110.30");
    EXPECT_EQ(ref_nav_elev, "83");
    // Page, scratchpad and candidate list are left as they were; changing the page is up to the
    // caller.
    EXPECT_EQ(gnlu_page, kGnluSelectWptPage);
    EXPECT_EQ(gnlu_scratchpad, "A");
    EXPECT_EQ(wpt_candidate_count, 7);
    // A number past the list changes nothing.
    TakeGnluSelectedWpt(8);
    EXPECT_EQ(ref_nav_ident, "A7");
}

}  // namespace
}  // namespace gnlutest
