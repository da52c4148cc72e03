/*
 * Checks that the fixes of an airway are put into a flight plan behind the leg being edited, or
 * that the plans stay as they were. Loading an airway fills the shared candidate list and finds
 * the entry from the leg at mod_stpos and the exit from the text; the insertion then walks the
 * list from one to the other. Legs behind that point move up, and the editing row, the bottom of
 * descent and the holds must move with them. The list is shared with airport loads and ident
 * look-ups, so an insertion must follow its own airway load directly. The last test replaces a
 * ROUTE row by the same means.
 */
#include "fms/airway_insertion.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "fms/holds.h"
#include "fms/route_editing.h"
#include "frame/gnlu_state.h"
#include "frame/gnsxls_state.h"
#include "frame/module_entry.h"
#include "nav_test_world.h"
#include "navdb/airport_procedures.h"
#include "navdb/airways.h"
#include "navdb/flight_plan.h"
#include "navdb/waypoint_lookup.h"

namespace {

// The airway read at the GNLU's row, `mod_stpos`, of the plan the GNS-XLS page shows.
void LoadAirwayCandidates(std::string_view entry) {
    // Any view other than the active plan's, such as the 2 set by the fixture, reads the
    // modifiable plan.
    LoadAirwayCandidatesOf(gnsxls_fpl_view == kGnsXlsActivePlanView ? PlanId::Active : PlanId::Mod,
                           entry);
}

using Idents = std::vector<std::string>;

std::string AirportWorldRoot() {
    return std::string(ZV_SOURCE_DIR) + "/tests/fixtures/airport_world";
}

FlightPlanLeg Leg(const std::string& ident, const char* type = "INT") {
    FlightPlanLeg leg;
    MakePlaceholderLeg(leg, ident.c_str());
    // These values differ from those of an inserted airway leg, which has altitude -999, no
    // restriction and an empty type. A test can thus tell a moved leg from a new one.
    leg.lat = 50.0;
    leg.lon = -1.0;
    leg.type = type;
    leg.alt = 5000.0;
    leg.restr = 1;
    return leg;
}

// Legs 0..idents.size()-1 of a plan; the row after the last is "******".
void SetPlan(PlanId plan, const Idents& idents) {
    FlightPlanBuffer& legs = PlanLegs(plan);
    // Five idents give a last index of 4, and the end mark then stands in row 5.
    const int32_t last = static_cast<int32_t>(idents.size()) - 1;
    for (int32_t i = 0; i <= last; ++i) {
        legs[i] = Leg(idents[i], i == 0 || i == last ? "APT" : "INT");
    }
    // The last index is set before the end is marked, because MarkPlanEnd is given only the plan
    // and has to find the end row from it.
    PlanLast(plan) = last;
    MarkPlanEnd(plan);
}

Idents PlanIdents(PlanId plan) {
    Idents idents;
    // The last index is inclusive, and the loop stops short of the "******" row, so the lists
    // compared in the tests never contain it.
    for (int32_t i = 0; i <= PlanLast(plan); ++i)
        idents.emplace_back(PlanLegs(plan)[i].ident.c_str());
    return idents;
}

// Every field of the plan's legs 0..last + 1 and the indices an insertion may change.
std::string PlanSnapshot() {
    std::string text;
    char buffer[256];
    // Both plans are recorded, so a refused insertion that touched the other plan would show as
    // well.
    for (PlanId plan : {PlanId::Active, PlanId::Mod}) {
        const int32_t last = PlanLast(plan);
        // Going one row past the last leg includes the end mark, so losing it changes the text.
        // The second bound keeps a full plan from being read past its final row.
        for (int32_t i = 0; i <= last + 1 && i <= kPlanMaxIndex; ++i) {
            const FlightPlanLeg& l = PlanLegs(plan)[i];
            std::snprintf(buffer, sizeof(buffer), "%s %g %g %s %s %g %g %g %d %d %d|",
                          l.ident.c_str(), l.lat, l.lon, l.type.c_str(), l.airway.c_str(), l.alt,
                          l.ias, l.crs, l.restr, l.alt_qual, l.hold);
            text += buffer;
        }
        text += std::to_string(last) + "\n";
    }
    return text + std::to_string(mod_stpos) + " " + std::to_string(bod_pos) + " " +
           std::to_string(mod_bod_pos);
}

class AirwayInsertion : public ::testing::Test {
protected:
    void SetUp() override {
        CopyString(AirportWorldRoot().c_str(), sim_root_folder);
        // Plans, holds and fault counts are global, so they are cleared before the plans are
        // built; otherwise a hold from an earlier test could point into the new legs.
        ResetFlightPlans();
        ResetHolds();
        plan_index_faults = 0;
        airport_proc_index_faults = 0;
        gnsxls_fpl_view = 2;
        edit_mod_plan = 1;
        // EGLL, A, FIX05, B, KPHX: editing stands at FIX05.
        SetPlan(PlanId::Mod, {"EGLL", "AAA", "FIX05", "BBB", "KPHX"});
        SetPlan(PlanId::Active, {"EGLL", "AAA", "FIX05", "BBB", "KPHX"});
        mod_stpos = 2;
        // The bottom of descent is put on BBB, the first leg behind the insertion point, where a
        // missing shift would show at once.
        mod_bod_pos = 3;
        bod_pos = 3;
    }
    // Indexing a plan or a slot out of range is only counted, so the counts are checked here. The
    // editing flag, plans and holds are then cleared, so that later tests in the same program do
    // not inherit them.
    void TearDown() override {
        EXPECT_EQ(plan_index_faults, 0);
        EXPECT_EQ(airport_proc_index_faults, 0);
        edit_mod_plan = 0;
        ResetFlightPlans();
        ResetHolds();
    }
};

TEST_F(AirwayInsertion, ForwardIntoTheModifiablePlan) {
    LoadAirwayCandidates("#UL9+FIX08");
    // Candidates are numbered from 1 in the airway's order. FIX05 at row 2 gives entry 5, and the
    // text after "+" gives exit 8.
    ASSERT_EQ(airway_entry_index, 5);
    ASSERT_EQ(airway_exit_index, 8);
    ASSERT_TRUE(InsertAirwayLegs());
    // The entry fix is already in the plan and is not repeated: only 6, 7 and 8 go in, at rows 3
    // to 5. BBB moves from 3 to 6 and the last index from 4 to 7.
    EXPECT_EQ(PlanIdents(PlanId::Mod),
              (Idents{"EGLL", "AAA", "FIX05", "FIX06", "FIX07", "FIX08", "BBB", "KPHX"}));
    EXPECT_EQ(mod_fpln_last, 7);
    EXPECT_EQ(mod_stpos, 6);    // the leg that followed the current fix
    EXPECT_EQ(mod_bod_pos, 6);  // the bottom of descent stays with its leg
    EXPECT_EQ(ModFlightPlan[8].ident, "******");
    // Row 4 is FIX07. A new leg takes its ident and position from the candidate and its airway
    // from the loaded name, while altitude, speed and course are set to values that mean none.
    const FlightPlanLeg& leg = ModFlightPlan[4];
    EXPECT_EQ(leg.airway, "UL9");
    EXPECT_TRUE(leg.type.empty());
    EXPECT_DOUBLE_EQ(leg.lat, 50.7);
    EXPECT_DOUBLE_EQ(leg.lon, -1.3);
    EXPECT_DOUBLE_EQ(leg.alt, -999.0);
    EXPECT_DOUBLE_EQ(leg.ias, -999.0);
    EXPECT_DOUBLE_EQ(leg.crs, -1.0);
    EXPECT_EQ(leg.restr, 0);
    EXPECT_EQ(leg.hold, 0);
    EXPECT_TRUE(leg.freq.empty());
    // The moved legs keep their fields.
    EXPECT_DOUBLE_EQ(ModFlightPlan[6].alt, 5000.0);
    EXPECT_EQ(ModFlightPlan[6].restr, 1);
    EXPECT_EQ(PlanIdents(PlanId::Active), (Idents{"EGLL", "AAA", "FIX05", "BBB", "KPHX"}));
}

TEST_F(AirwayInsertion, BackwardAndSingle) {
    LoadAirwayCandidates("#UL9+FIX02");
    // An exit below the entry makes the walk run downward: from 5 to 2 it adds 4, 3 and 2, again
    // without the entry itself.
    ASSERT_TRUE(InsertAirwayLegs());
    EXPECT_EQ(PlanIdents(PlanId::Mod),
              (Idents{"EGLL", "AAA", "FIX05", "FIX04", "FIX03", "FIX02", "BBB", "KPHX"}));
    // The unset course is not the same everywhere. It is -999 here and for a single fix, but -1
    // for a forward walk and for the active plan, so code testing for it must accept both.
    EXPECT_DOUBLE_EQ(ModFlightPlan[3].crs, -999.0);
    EXPECT_EQ(mod_stpos, 6);

    // No exit: the current fix once more, after itself, in the modifiable plan only.
    SetPlan(PlanId::Mod, {"EGLL", "AAA", "FIX05", "BBB", "KPHX"});
    mod_stpos = 2;
    LoadAirwayCandidates("UL9");
    // Without an exit in the text, the exit is the entry itself, which is how the insertion
    // recognises the single-fix case.
    ASSERT_EQ(airway_exit_index, 5);
    ASSERT_TRUE(InsertAirwayLegs());
    EXPECT_EQ(PlanIdents(PlanId::Mod), (Idents{"EGLL", "AAA", "FIX05", "FIX05", "BBB", "KPHX"}));
    EXPECT_DOUBLE_EQ(ModFlightPlan[3].crs, -999.0);
    EXPECT_EQ(ModFlightPlan[3].airway, "UL9");
    // The editing row moves to the leg behind the new ones: 2 + 1 inserted + 1 = 4. The backward
    // walk above gave 2 + 3 + 1 = 6.
    EXPECT_EQ(mod_stpos, 4);

    edit_mod_plan = 0;
    mod_stpos = 2;
    const std::string before = PlanSnapshot();
    // Nothing is inserted here, yet the result is true. False is kept for refusals, so a caller
    // cannot take true as proof that the plan grew.
    EXPECT_TRUE(InsertAirwayLegs());
    EXPECT_EQ(PlanSnapshot(), before);
}

TEST_F(AirwayInsertion, IntoTheActivePlan) {
    // The view chooses the plan the entry fix is looked up in, and the editing flag is cleared
    // with it so that the legs go into the active plan too.
    gnsxls_fpl_view = 1;
    edit_mod_plan = 0;
    LoadAirwayCandidates("#UL9+FIX03");
    ASSERT_TRUE(InsertAirwayLegs());
    EXPECT_EQ(PlanIdents(PlanId::Active),
              (Idents{"EGLL", "AAA", "FIX05", "FIX04", "FIX03", "BBB", "KPHX"}));
    EXPECT_DOUBLE_EQ(FlightPlan[3].crs, -1.0);
    // Two legs go in, so the bottom of descent moves from 3 to 5 and the last index from 4 to 6.
    // The editing row is mod_stpos for the active plan as well: 2 + 2 + 1 = 5.
    EXPECT_EQ(bod_pos, 5);
    EXPECT_EQ(fpln_last, 6);
    EXPECT_EQ(mod_stpos, 5);
    EXPECT_EQ(PlanIdents(PlanId::Mod), (Idents{"EGLL", "AAA", "FIX05", "BBB", "KPHX"}));
}

TEST_F(AirwayInsertion, FromTheEndRowTheLegBeforeIsTheCurrentFix) {
    SetPlan(PlanId::Mod, {"EGLL", "FIX05"});
    mod_stpos = 2;  // the "******" row
    LoadAirwayCandidates("#UL9+FIX07");
    // It is the load that steps back from the end row, before any insertion. Row 2 holds no fix to
    // enter from, so row 1 with FIX05 becomes the current one.
    EXPECT_EQ(mod_stpos, 1);
    EXPECT_EQ(airway_entry_index, 5);
    ASSERT_TRUE(InsertAirwayLegs());
    EXPECT_EQ(PlanIdents(PlanId::Mod), (Idents{"EGLL", "FIX05", "FIX06", "FIX07"}));
    // 1 + 2 inserted + 1 = 4, which is the end row again. That is what lets airways be chained one
    // after another without moving the editing row by hand.
    EXPECT_EQ(mod_stpos, 4);
    EXPECT_EQ(ModFlightPlan[4].ident, "******");

    // The next airway from there: the end row steps back to the exit fix.
    LoadAirwayCandidates("#UL9+FIX09");
    EXPECT_EQ(mod_stpos, 3);
    ASSERT_TRUE(InsertAirwayLegs());
    EXPECT_EQ(PlanIdents(PlanId::Mod),
              (Idents{"EGLL", "FIX05", "FIX06", "FIX07", "FIX08", "FIX09"}));
}

TEST_F(AirwayInsertion, FromTheAirwaysFirstFixWhenTheRouteIsNotOnIt) {
    SetPlan(PlanId::Mod, {"EGLL", "AAA", "KPHX"});
    mod_stpos = 1;
    LoadAirwayCandidates("#UL9+FIX03");
    // AAA is not on the airway, so the entry is 0 and the walk starts at candidate 1. FIX01 is
    // therefore inserted too, unlike an entry fix that the plan already has.
    ASSERT_EQ(airway_entry_index, 0);
    ASSERT_TRUE(InsertAirwayLegs());
    EXPECT_EQ(PlanIdents(PlanId::Mod), (Idents{"EGLL", "AAA", "FIX01", "FIX02", "FIX03", "KPHX"}));
}

TEST_F(AirwayInsertion, StopsAtTheCapacity) {
    Idents idents{"EGLL"};
    // EGLL and W1 to W197 fill rows 0 to 197, and FIX01 lands on 198. One row, 199, is left for
    // the 19 fixes from FIX02 to FIX20.
    for (int i = 1; i < 198; ++i) idents.push_back("W" + std::to_string(i));
    idents.push_back("FIX01");
    SetPlan(PlanId::Mod, idents);  // last index 198, the current fix at 198
    mod_stpos = 198;
    mod_bod_pos = 0;
    LoadAirwayCandidates("#UL9+FIX20");
    // Running out of room is not a refusal: the fixes that fit are inserted and the rest are
    // dropped, with the result still true.
    ASSERT_TRUE(InsertAirwayLegs());
    EXPECT_EQ(mod_fpln_last, 199);
    EXPECT_EQ(ModFlightPlan[199].ident, "FIX02");
    EXPECT_EQ(ModFlightPlan[200].ident, "******");
    // 198 + 1 + 1 = 200, the row of the end mark, which lies one past the last leg a plan can
    // hold.
    EXPECT_EQ(mod_stpos, 200);

    // A full plan takes nothing more.
    const std::string before = PlanSnapshot();
    mod_stpos = 199;
    LoadAirwayCandidates("#UL9+FIX20");
    ASSERT_TRUE(InsertAirwayLegs());
    EXPECT_EQ(mod_fpln_last, 199);
    EXPECT_EQ(ModFlightPlan[199].ident, "FIX02");
}

TEST_F(AirwayInsertion, AHoldStaysWithItsOwnFix) {
    // A hold and its leg refer to each other: the leg stores the hold's number and the hold stores
    // the leg's index. Both sides have to be right after the legs move.
    CreateHoldAtLeg(3, 0);  // at BBB, the leg after the insertion point
    ASSERT_EQ(ModFlightPlan[3].hold, 1);
    LoadAirwayCandidates("#UL9+FIX07");
    ASSERT_TRUE(InsertAirwayLegs());
    EXPECT_EQ(PlanIdents(PlanId::Mod),
              (Idents{"EGLL", "AAA", "FIX05", "FIX06", "FIX07", "BBB", "KPHX"}));
    // Row 3 held BBB with its hold before the shift, so a new leg that only overwrote the ident
    // and position would wrongly inherit the hold.
    EXPECT_EQ(ModFlightPlan[3].hold, 0);
    EXPECT_EQ(ModFlightPlan[4].hold, 0);
    EXPECT_EQ(ModFlightPlan[5].hold, 1);
    // BBB moved from 3 to 5 behind two new legs, and the index kept by the hold must follow it.
    EXPECT_EQ(HoldModIndex(1), 5);
}

TEST_F(AirwayInsertion, RefusalsLeaveThePlansUnchanged) {
    struct Case {
        const char* what;
        int32_t entry, exit;
    };
    const Case cases[] = {
        // Walking backward from above to an exit of 0 would reach the empty record 0.
        {"exit 0 below the entry", 5, 0}, {"exit past the list", 5, 21},
        {"entry past the list", 21, 5},   {"entry below 0", -1, 5},
        {"exit below 0", 3, -4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadAirwayCandidates("#UL9+FIX08");
        // The indices are overwritten after a good load, so the list itself is in order and the
        // refusal can only come from the range check. An entry of 0 is valid, as the first-fix
        // test shows, but an exit of 0 is not.
        airway_entry_index = c.entry;
        airway_exit_index = c.exit;
        // The snapshot is taken after the load, since a load may itself move the editing row.
        const std::string before = PlanSnapshot();
        EXPECT_FALSE(InsertAirwayLegs());
        EXPECT_EQ(PlanSnapshot(), before);
    }
}

TEST_F(AirwayInsertion, RefusedWhenTheListNoLongerHoldsTheAirway) {
    const std::string before = PlanSnapshot();
    // Nothing loaded yet.
    wpt_candidate_count = 3;
    airway_entry_index = 1;
    airway_exit_index = 3;
    EXPECT_FALSE(InsertAirwayLegs());

    // An airport load writes record 1 without changing the count.
    LoadAirwayCandidates("#UL9+FIX08");
    // The count still fits the airway after this, so comparing counts cannot reveal the change;
    // record 1 now holds EGLL instead of the first fix.
    LoadAirportProcedures("EGLL", 2);
    EXPECT_FALSE(InsertAirwayLegs());

    // An ident lookup refills the list, whatever count it leaves.
    navtest::LoadFixtureWorld();
    // The root is set again so that the airway below is read from the airport world.
    CopyString(AirportWorldRoot().c_str(), sim_root_folder);
    LoadAirwayCandidates("#UL9+FIX08");
    wpt_entry = "LAM";
    ResolveWaypointEntry(0);
    ASSERT_GT(wpt_candidate_count, 0);
    EXPECT_FALSE(InsertAirwayLegs());
    // 20 is the full length of the airway. Even with that count and valid indices the insertion
    // refuses, because the records are those of the look-up.
    wpt_candidate_count = 20;
    EXPECT_FALSE(InsertAirwayLegs());

    // A list cut short.
    LoadAirwayCandidates("#UL9+FIX08");
    // Ten records would still cover entry 5 and exit 8, but the whole airway has to be present.
    wpt_candidate_count = 10;
    EXPECT_FALSE(InsertAirwayLegs());

    // The airway file could not be read: the list is empty.
    LoadAirwayCandidates("#UL9+FIX08");
    // A good list was loaded just before, so this also shows that a failed load does not leave the
    // old airway usable. The indices are then set by hand, so that they are not the reason for the
    // refusal.
    navtest::TempWorld empty;
    CopyString(empty.root().string().c_str(), sim_root_folder);
    LoadAirwayCandidates("#UL9+FIX08");
    airway_entry_index = 5;
    airway_exit_index = 8;
    EXPECT_FALSE(InsertAirwayLegs());
    EXPECT_EQ(PlanSnapshot(), before);
}

TEST_F(AirwayInsertion, RefusedWhenEditingStandsOutsideThePlan) {
    LoadAirwayCandidates("#UL9+FIX08");
    // The last leg is row 4 and the end mark row 5, so 6 is the first row outside the plan. 250
    // must be refused before it is used as an index, or the fault count would fail the test.
    for (int32_t at : {-1, 6, 200, 250}) {
        SCOPED_TRACE(at);
        // This is changed after the load, which reads the same variable to find the entry fix.
        mod_stpos = at;
        const std::string before = PlanSnapshot();
        EXPECT_FALSE(InsertAirwayLegs());
        EXPECT_EQ(PlanSnapshot(), before);
    }
}

// A ROUTE row replaced by an airway: the row goes only when the airway goes in; a refusal leaves
// the row and says so.
TEST_F(AirwayInsertion, ARouteRowIsReplacedOnlyWhenTheAirwayGoesIn) {
    struct Case {
        const char* what;
        Idents plan;
        int32_t editing_at;  // mod_stpos when the airway is read
        // Runs between the load and the insertion, standing for whatever may disturb the list or
        // the editing row in between.
        void (*after_load)();
        int32_t row;
        // 1 means the row was replaced and 0 that its fix is not among the candidates. A refusal
        // has its own value, so the caller can report it.
        int32_t result;
        Idents after;  // empty: the plan as it was
    };
    // In the second case the load steps from row 3 to FIX08 at row 2, entry 8, and row 1 gives
    // exit 5. Removing row 1 moves the current fix down to row 1, and 7, 6 and 5 follow it. An
    // index kept from before the removal would put them one row too far.
    const Case cases[] = {
        {"forward, the row's fix the exit",
         {"EGLL", "AAA", "FIX05", "FIX08", "KPHX"},
         2,
         [] {},
         3,
         1,
         {"EGLL", "AAA", "FIX05", "FIX06", "FIX07", "FIX08", "KPHX"}},
        {"from the end row, the row before the current fix removed",
         {"EGLL", "FIX05", "FIX08"},
         3,
         [] {},
         1,
         1,
         {"EGLL", "FIX08", "FIX07", "FIX06", "FIX05"}},
        {"the candidates replaced by a look-up since the airway was read",
         {"EGLL", "AAA", "FIX05", "BBB", "KPHX"},
         2,
         [] {
             // What a look-up of FIX05 leaves: one candidate, the fix itself.
             const NavDbRecord fix = WptCandidates(5);
             // The fix is FIX05, the ident of row 2, so the row does find a match. The expected
             // result is a refusal and not 0, because one record is no longer the airway.
             wpt_candidate_count = 1;
             WptCandidates(1) = fix;
         },
         2,
         kAirwayInsertionRefused,
         {}},
        {"editing moved outside the plan",
         {"EGLL", "AAA", "FIX05", "FIX08", "KPHX"},
         2,
         [] { mod_stpos = 9; },
         3,
         kAirwayInsertionRefused,
         {}},
        {"no fix of the airway is the row's",
         {"EGLL", "AAA", "FIX05", "BBB", "KPHX"},
         2,
         [] {},
         3,
         0,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetPlan(PlanId::Mod, c.plan);
        mod_stpos = c.editing_at;
        mod_bod_pos = 0;
        // The editing flag starts at 0, yet the replacement is expected in the modifiable plan, so
        // it does not depend on the caller having set the flag.
        edit_mod_plan = 0;
        // No exit is given in the text; the fix of the chosen row supplies it.
        LoadAirwayCandidates("UL9");
        c.after_load();
        BuildRouteViaToList();
        // Taken after the disturbance and the list building, so that only changes made by the
        // insertion itself can make the texts differ.
        const std::string before = PlanSnapshot();
        EXPECT_EQ(InsertAirwayFromCandidate(c.row), c.result);
        if (c.after.empty()) {
            EXPECT_EQ(PlanSnapshot(), before);
        } else {
            EXPECT_EQ(PlanIdents(PlanId::Mod), c.after);
        }
    }
}

}  // namespace
