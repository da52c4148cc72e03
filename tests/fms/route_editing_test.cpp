// Leg edits of the modifiable plan, the plan records and their bulk operations.
#include <sstream>

#include "fms/plan_edits.h"
#include "fms/waypoint_sequencing.h"
#include "navdb/airport_procedures.h"
#include "navdb/airways.h"
#include "navdb/terminal_procedures.h"
#include "navdb/waypoint_lookup.h"
#include "route_fixture.h"

namespace {

using route_test::Leg;
using route_test::ModIdents;
using route_test::RouteTest;
using Idents = std::vector<std::string>;

TEST_F(RouteTest, DirectToModClosesTheGapAndKeepsHolds) {
    route_test::FillModPlan(9);
    CreateHoldAtLeg(7, 0);
    DirectToMod(3, 6);
    EXPECT_EQ(ModIdents(), (Idents{"EGLL", "F01", "F02", "F06", "F07", "F08", "LFPG"}));
    EXPECT_EQ(mod_fpln_last, 6);
    EXPECT_EQ(ModFlightPlan[4].hold, 1);
    EXPECT_EQ(HoldModIndex(1), 4);
    EXPECT_EQ(fms_fpln_active, 1);  // 0 steps to 1
}

TEST_F(RouteTest, DirectToModOnTheActiveLegCapturesThePresentPositionOnlyWhenActive) {
    ActiveRoute(6);
    DirectToMod(stpos, 3);
    EXPECT_EQ(fms_fpln_active, 4);
    EXPECT_EQ(direct_from_id, "DIRECT");
    EXPECT_DOUBLE_EQ(direct_from_lat, lat);

    ResetFlightPlans();
    ResetRouteState();
    route_test::FillModPlan(6);
    fms_fpln_active = 2;
    stpos = 1;
    DirectToMod(1, 3);
    EXPECT_TRUE(direct_from_id.empty());
    EXPECT_EQ(fms_fpln_active, 2);
}

TEST_F(RouteTest, InsertionAddsADiscontinuityOnlyWhereTheRouteGoesOn) {
    struct Case {
        int32_t at;
        Idents expected;
    };
    const Case cases[] = {
        {0, {"EGLL", "NEW", "DISCO", "F01", "F02", "F03", "LFPG"}},  // 0 is taken as 1
        {2, {"EGLL", "F01", "NEW", "DISCO", "F02", "F03", "LFPG"}},
        {3, {"EGLL", "F01", "F02", "NEW", "DISCO", "F03", "LFPG"}},
        {4, {"EGLL", "F01", "F02", "F03", "NEW", "LFPG"}},  // before the last leg
        {5, {"EGLL", "F01", "F02", "F03", "LFPG", "NEW"}},
        {9, {"EGLL", "F01", "F02", "F03", "LFPG"}},  // past the end: refused
    };
    for (const Case& c : cases) {
        route_test::FillModPlan(4);
        InsertModLegWithDisco(c.at, Leg("NEW", 50.0, 0.0));
        EXPECT_EQ(ModIdents(), c.expected) << "at " << c.at;
    }
    // A discontinuity already following is not doubled.
    route_test::FillModPlan(4);
    MakePlaceholderLeg(ModFlightPlan[2], kDiscoIdent);
    InsertModLegWithDisco(2, Leg("NEW", 50.0, 0.0));
    EXPECT_EQ(ModIdents(), (Idents{"EGLL", "F01", "NEW", "DISCO", "F03", "LFPG"}));
}

TEST_F(RouteTest, AFullPlanRefusesInsertionsAndTheEndRowStaysInside) {
    route_test::FillModPlan(199);
    InsertModLegWithDisco(5, Leg("NEW", 50.0, 0.0));
    EXPECT_EQ(mod_fpln_last, 199);
    EXPECT_EQ(fms_fpln_active, 0);
    InsertModThen(5);
    EXPECT_EQ(mod_fpln_last, 199);

    // The discontinuity would reach the capacity: the fix goes in, the discontinuity is refused
    // and the route state is left alone.
    for (int32_t state : {0, 3}) {
        SCOPED_TRACE(state);
        route_test::FillModPlan(198);
        fms_fpln_active = state;
        InsertModLegWithDisco(5, Leg("NEW", 50.0, 0.0));
        EXPECT_EQ(mod_fpln_last, 199);
        EXPECT_EQ(ModFlightPlan[5].ident, "NEW");
        EXPECT_EQ(ModFlightPlan[6].ident, "F05");
        EXPECT_EQ(fms_fpln_active, state);
    }
    fms_fpln_active = 0;

    // A plan that uses every leg shows its end row without storing it.
    route_test::FillModPlan(200);
    MarkPlanEnd(PlanId::Mod);
    EXPECT_EQ(ModFlightPlan[200].ident, "LFPG");
    EXPECT_STREQ(PlanRowIdent(PlanId::Mod, 201), kEndOfRouteIdent);
    EXPECT_STREQ(PlanRowIdent(PlanId::Mod, 202), "");
    route_test::FillModPlan(5);
    MarkPlanEnd(PlanId::Mod);
    EXPECT_EQ(ModFlightPlan[6].ident, kEndOfRouteIdent);
}

TEST_F(RouteTest, OutOfPlanIndicesNeverReachTheArrays) {
    FlightPlan[201].ident = "STRAY";
    EXPECT_TRUE(FlightPlan[-1].ident.empty());
    EXPECT_TRUE(FlightPlan[201].ident.empty());
    EXPECT_EQ(plan_index_faults, 3);
    plan_index_faults = 0;
}

TEST_F(RouteTest, ThenPlaceholderTakesTheScratchpadAndLeavesTheHoldOnItsLeg) {
    route_test::FillModPlan(5);
    ModFlightPlan[3].proc = "STAR";
    ModFlightPlan[3].freq = "113.60";
    CreateHoldAtLeg(3, 0);
    gnlu_scratchpad = "UL9";
    InsertModThen(3);
    const FlightPlanLeg& then = ModFlightPlan[3];
    EXPECT_EQ(then.ident, "THEN");
    EXPECT_EQ(then.type, "OAWY");
    EXPECT_EQ(then.airway, "UL9");
    EXPECT_EQ(then.proc, "STAR");
    EXPECT_EQ(then.freq, "113.60");
    EXPECT_EQ(then.hold, 0);
    EXPECT_EQ(ModFlightPlan[4].hold, 1);
    EXPECT_EQ(HoldModIndex(1), 4);
    EXPECT_EQ(fms_fpln_active, 0);  // not stepped

    InsertModThen(1);
    RemoveModThen();
    EXPECT_EQ(ModIdents(), (Idents{"EGLL", "F01", "F02", "F03", "F04", "LFPG"}));
    EXPECT_EQ(ModFlightPlan[3].hold, 1);
    EXPECT_EQ(HoldModIndex(1), 3);

    for (int32_t i = 0; i <= 2; ++i) MakePlaceholderLeg(ModFlightPlan[i], kThenIdent);
    mod_fpln_last = 2;
    RemoveModThen();
    EXPECT_EQ(mod_fpln_last, -1);
}

TEST_F(RouteTest, FindRouteRowLegFindsTheRowsFixOrMakesASkeleton) {
    route_test::FillModPlan(5);
    BuildRouteViaToList();
    EXPECT_EQ(FindRouteRowLeg(2), 2);
    RouteRow(3).to = "NOWHERE";
    EXPECT_EQ(FindRouteRowLeg(3), 5);

    route_test::FillModPlan(0);
    EXPECT_EQ(FindRouteRowLeg(1), 1);
    EXPECT_EQ(mod_fpln_last, 1);
    EXPECT_TRUE(ModFlightPlan[0].ident.empty());
    EXPECT_EQ(ModFlightPlan[1].type, "APT");
}

TEST_F(RouteTest, RemoveAirwayRunAfterStopsBeforeTheLastLeg) {
    route_test::FillModPlan(6);
    for (int32_t i = 2; i <= 6; ++i) ModFlightPlan[i].airway = "UN57";
    ModFlightPlan[4].alt_qual = 2;
    ModFlightPlan[5].alt_qual = 1;
    EXPECT_EQ(RemoveAirwayRunAfter(1, "UN57"), 0);
    EXPECT_EQ(ModIdents(), (Idents{"EGLL", "F01", "LFPG"}));
}

// Rows: X direct, Y and Z on one airway, W direct.
TEST_F(RouteTest, DeleteRouteRowRemovesTheRowsLegsWithAllTheirFields) {
    route_test::FillModPlan(5);
    ModFlightPlan[2].airway = "UL9";
    ModFlightPlan[3].airway = "UL9";
    ModFlightPlan[4].alt_qual = 2;
    ModFlightPlan[4].restr = 1;
    ModFlightPlan[4].alt = 9000.0;
    mod_bod_pos = 4;
    fms_fpln_active = 3;
    EXPECT_EQ(DeleteRouteRow(2), 2);
    EXPECT_EQ(ModIdents(), (Idents{"EGLL", "F01", "F04", "LFPG"}));
    EXPECT_EQ(ModFlightPlan[2].alt_qual, 2);  // the qualifier moved with its leg
    EXPECT_EQ(ModFlightPlan[2].alt, 9000.0);
    EXPECT_EQ(mod_bod_pos, 2);
    EXPECT_EQ(fms_fpln_active, 4);
    EXPECT_EQ(route_row_count, 2);

    // Past the last row: nothing deleted, the state still steps.
    fms_fpln_active = 3;
    EXPECT_EQ(DeleteRouteRow(9), 0);
    EXPECT_EQ(mod_fpln_last, 3);
    EXPECT_EQ(fms_fpln_active, 4);
}

TEST_F(RouteTest, DeleteRouteRowClearsTheProcedureOnlyOfLegsItRemoves) {
    route_test::FillModPlan(6);
    SidId = "BPK7F";
    StarId = "LORNI1";
    ModFlightPlan[1].airway = "BPK7F";
    ModFlightPlan[5].airway = "LORNI1";
    DeleteRouteRow(2);  // F02 alone
    EXPECT_EQ(SidId, "BPK7F");
    EXPECT_EQ(StarId, "LORNI1");
    DeleteRouteRow(1);  // the SID leg
    EXPECT_EQ(SidId, kUnsetText);
    EXPECT_EQ(StarId, "LORNI1");
}

TEST_F(RouteTest, DeleteRouteRowTakesAnApproachLegAlone) {
    route_test::FillModPlan(5);
    for (int32_t i = 2; i <= 4; ++i) ModFlightPlan[i].airway = "ILS27";
    ModFlightPlan[2].proc = "APPR";
    DeleteRouteRow(2);
    EXPECT_EQ(ModIdents(), (Idents{"EGLL", "F01", "F03", "F04", "LFPG"}));
}

TEST_F(RouteTest, RouteRowsFollowAirwaysAndPlaceholders) {
    struct LegSpec {
        const char* ident;
        const char* airway;
    };
    struct Case {
        std::vector<LegSpec> legs;  // legs 1..n; origin and destination around them
        std::vector<std::pair<std::string, std::string>> rows;  // via, to
    };
    const Case cases[] = {
        {{}, {}},
        {{{"A1", "UL9"}, {"A2", "UL9"}, {"A3", "UL9"}, {"D1", ""}},
         {{"UL9", "A3"}, {"DIRECT", "D1"}}},
        {{{"A1", "UL9"}, {"THEN", "UL9"}}, {{"UL9", "A1"}, {"UL9", "THEN"}}},
        {{{"D1", ""}, {"A1", "UN5"}, {"B1", "UL9"}},
         {{"DIRECT", "D1"}, {"UN5", "A1"}, {"UL9", "B1"}}},
    };
    // A long build first, so that every case also empties the rows of the one before.
    route_test::FillModPlan(12);
    BuildRouteViaToList();
    for (const Case& c : cases) {
        const int32_t n = static_cast<int32_t>(c.legs.size());
        route_test::FillModPlan(n + 1);
        for (int32_t i = 0; i < n; ++i) {
            ModFlightPlan[i + 1].ident = c.legs[i].ident;
            ModFlightPlan[i + 1].airway = c.legs[i].airway;
            ModFlightPlan[i + 1].proc = *c.legs[i].airway ? "AWY" : "";
        }
        BuildRouteViaToList();
        ASSERT_EQ(route_row_count, static_cast<int32_t>(c.rows.size()));
        for (int32_t r = 1; r <= route_row_count; ++r) {
            EXPECT_EQ(RouteRow(r).via.view(), c.rows[r - 1].first);
            EXPECT_EQ(RouteRow(r).to.view(), c.rows[r - 1].second);
            // A DIRECT row keeps no airway's tag of a row built there before: its TO key would
            // take a fix typed as a new airway exit.
            EXPECT_EQ(RouteRow(r).proc.view(), c.rows[r - 1].first == "DIRECT" ? "" : "AWY");
        }
        EXPECT_TRUE(RouteRow(route_row_count + 1).to.empty());
        EXPECT_TRUE(RouteRow(12).via.empty());
    }
}

TEST_F(RouteTest, CopyAndClearOperations) {
    route_test::FillModPlan(4);
    fms_fpln_active = 2;
    ActivateRoute();
    FlightPlan[2].time = "12:34";
    stpos = kNoActiveLeg;
    CopyFlightPlanToMod();
    EXPECT_TRUE(ModFlightPlan[2].time.empty());
    EXPECT_EQ(mod_stpos, 1);
    EXPECT_EQ(mod_fpln_last, 4);

    // Every field of a cleared leg is cleared: nothing of the leg before (a procedure's tag, an
    // airway, a restriction) goes on to a leg later written there.
    const auto fields = [](const FlightPlanLeg& leg) {
        std::ostringstream text;
        text << leg.ident.view() << "|" << leg.lat << "|" << leg.lon << "|" << leg.type.view()
             << "|" << leg.airway.view() << "|" << leg.proc.view() << "|" << leg.rwy.view() << "|"
             << leg.fix_role.view() << "|" << leg.time.view() << "|" << leg.alt << "|" << leg.ias
             << "|" << leg.crs << "|" << leg.flyover << "|" << leg.restr << "|" << leg.alt_qual
             << "|" << leg.hold << "|" << leg.freq.view();
        return text.str();
    };
    FlightPlanLeg& used = FlightPlan[1];
    used.type = "VOR";
    used.airway = "M189";
    used.proc = "STAR";
    used.rwy = "27L";
    used.fix_role = "IAF";
    used.freq = "113.75";
    used.crs = 90.0;
    used.flyover = used.restr = used.alt_qual = used.hold = 1;
    FlightPlanLeg fresh;
    ClearLeg(fresh, "");

    ClearFlightPlan();
    EXPECT_EQ(FlightPlan[0].ident, kEndOfRouteIdent);
    EXPECT_EQ(fields(FlightPlan[1]), fields(fresh));
    EXPECT_EQ(FlightPlan[1].alt, kNoValue);
    EXPECT_EQ(fpln_last, -1);
    EXPECT_EQ(stpos, kNoActiveLeg);
    EXPECT_EQ(DepAptId, kUnsetText);
    // A panel state saved now writes the active leg's ends: none of the old route's may be left.
    EXPECT_TRUE(ActWpt[0].FrId.empty() && ActWpt[0].ToId.empty());
    for (const double end :
         {ActWpt[0].fr_lat, ActWpt[0].fr_lon, ActWpt[0].to_lat, ActWpt[0].to_lon}) {
        EXPECT_EQ(end, 0.0);
    }
    ClearFlightPlan();  // an empty plan: only the globals
    EXPECT_EQ(fpln_last, -1);

    ClearModFlightPlan();
    EXPECT_TRUE(ModFlightPlan[0].ident.empty());
    EXPECT_EQ(mod_fpln_last, -1);
    EXPECT_EQ(mod_stpos, 0);
    EXPECT_EQ(TmpSidId, kUnsetText);
}

}  // namespace

namespace {

using route_test::RouteTest;
using Idents = std::vector<std::string>;

void SetCandidate(int32_t n, const char* ident, const char* kind, const char* info, double lat_deg,
                  double lon_deg) {
    NavDbRecord& c = WptCandidates(n);
    c = NavDbRecord{};
    c.ident = ident;
    c.kind = kind;
    c.info = info;
    c.name = "NAME";
    c.lat = lat_deg;
    c.lon = lon_deg;
}

TEST_F(RouteTest, APickedCandidateIsInsertedWithItsKindAndFrequency) {
    SetCandidate(1, "BPK", "V", "117.50", 51.7, -0.1);
    SetCandidate(2, "BPK", "N", "328", 40.0, 10.0);
    wpt_candidate_count = 2;
    PickWptCandidate(2);
    EXPECT_EQ(WptCandidates(1).ident, "BPK");
    EXPECT_EQ(WptCandidates(1).kind, "N");
    EXPECT_EQ(WptCandidates(1).info, "328");
    EXPECT_EQ(WptCandidates(1).lat, 40.0);
    EXPECT_EQ(WptCandidates(1).name, "NAME");
    PickWptCandidate(3);  // past the list: nothing
    EXPECT_EQ(WptCandidates(1).info, "328");

    route_test::FillModPlan(4);
    InsertModDisco(2);
    const FlightPlanLeg& leg = ModFlightPlan[2];
    EXPECT_EQ(leg.ident, "BPK");
    EXPECT_EQ(leg.type, "N");
    EXPECT_EQ(leg.freq, "328");
    EXPECT_EQ(leg.lat, 40.0);
    EXPECT_EQ(leg.alt, kNoValue);
    EXPECT_EQ(leg.crs, kCourseUnset);
    EXPECT_EQ(ModFlightPlan[3].ident, kDiscoIdent);
    EXPECT_EQ(fms_fpln_active, 1);
    wpt_candidate_count = 0;
}

TEST_F(RouteTest, AnAirwayReplacesItsRowOnlyWhenTheRowsFixIsOnItAndTheListHoldsIt) {
    route_test::FillModPlan(5);
    BuildRouteViaToList();  // rows: F01 .. F04, each direct
    SetCandidate(1, "F01", "I", "", 51.0, -0.8);
    SetCandidate(2, "ZZZ", "I", "", 51.0, 0.0);
    wpt_candidate_count = 2;
    airway_entry_index = 1;
    EXPECT_EQ(InsertAirwayFromCandidate(2), 0);  // F02 is not on it
    EXPECT_EQ(mod_fpln_last, 5);
    EXPECT_EQ(InsertAirwayFromCandidate(1), 0);  // F01 only as the entry fix

    // A list written by hand holds no airway read from the file: the insertion would refuse, so
    // the row stays and the refusal is reported.
    SetCandidate(2, "F03", "I", "", 51.0, -0.4);
    EXPECT_EQ(InsertAirwayFromCandidate(3), kAirwayInsertionRefused);
    EXPECT_EQ(edit_mod_plan, 0);
    EXPECT_EQ(route_test::ModIdents(), (Idents{"EGLL", "F01", "F02", "F03", "F04", "LFPG"}));
    wpt_candidate_count = 0;
    airway_entry_index = 0;
    edit_mod_plan = 0;
}

// The destination's STAR 1 with `runways`, and approaches of the given names whose legs have the
// given types, in that order.
void SetArrivals(const char* runways,
                 std::initializer_list<std::pair<const char*, std::vector<const char*>>> apps) {
    ResetAirportProcData();
    AirportProcBlock& slot = AirportProcData[2];
    slot.star_count = 1;
    slot.stars[1].name = "STAR1";
    slot.stars[1].runways = runways;
    for (const auto& [name, types] : apps) {
        Procedure& app = slot.approaches[++slot.app_count];
        app.runways = name;
        for (const char* type : types) {
            ProcLeg& leg = app.legs[++app.leg_count];
            leg.app_type = type;
            leg.rwy_text = name;
        }
    }
    sel_star = 1;
}

Idents ApproachEntries() {
    Idents entries;
    for (int32_t i = 1; i <= approach_list_count; ++i) {
        entries.push_back(std::string(ApproachList[i].app_type.c_str()) + " " +
                          ApproachList[i].app_name.c_str());
    }
    return entries;
}

TEST_F(RouteTest, ApproachesForTheChosenStarGoRunwayByRunway) {
    struct Case {
        const char* what;
        const char* star_runways;
        int32_t star;  // sel_star
        Idents entries;
    };
    const Case cases[] = {
        {"two runways, the STAR's order", "07L,25", 1, {"ILS 07L", "VOR 07L", "NDB 25"}},
        {"one runway", "25", 1, {"NDB 25"}},
        {"an empty piece ends the list", "25,,07L", 1, {"NDB 25"}},
        {"a runway no approach is named for", "09", 1, {}},
        {"a STAR serving every runway", "", 1, {"NDB 25", "ILS ILS07L", "ILS 07L", "VOR 07L"}},
        {"no STAR chosen", "07L", 0, {"NDB 25", "ILS ILS07L", "ILS 07L", "VOR 07L"}},
        {"a STAR number past the list", "07L", 2, {"NDB 25", "ILS ILS07L", "ILS 07L", "VOR 07L"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Runway 07L's legs: ILS, ILS, VOR (two of one type one after the other: one entry).
        SetArrivals(c.star_runways,
                    {{"25", {"NDB"}}, {"ILS07L", {"ILS"}}, {"07L", {"ILS", "ILS", "VOR"}}});
        sel_star = c.star;
        approach_list_count = 7;
        ListStarApproaches();
        EXPECT_EQ(ApproachEntries(), c.entries);
    }
    ResetAirportProcData();
    sel_star = 0;
}

TEST_F(RouteTest, ApproachesForTheChosenStarStopAtFifty) {
    std::vector<const char*> types;
    for (int32_t i = 0; i < 40; ++i) types.push_back(i % 2 ? "ILS" : "VOR");
    SetArrivals("07L,25", {{"07L", types}, {"25", types}});
    ListStarApproaches();
    EXPECT_EQ(approach_list_count, kApproachListCapacity);
    EXPECT_EQ(ApproachList[kApproachListCapacity].app_name, "25");
    ResetAirportProcData();
    sel_star = 0;
}

// The takeoff time is the flight's: a route cleared in the air (a panel state loaded by name, the
// GNS-XLS switched off) leaves it, as nothing records it again before the next activation on the
// ground; before the takeoff and after the landing it goes with the route.
TEST_F(RouteTest, ClearingTheRouteInTheAirKeepsTheTakeoffTime) {
    struct Case {
        int32_t state;
        bool kept;
    };
    for (const Case c :
         {Case{kBeforeTakeoff, false}, Case{kAirborne, true}, Case{kLanded, false}}) {
        SCOPED_TRACE(c.state);
        takeoff_state = c.state;
        takeoff_time = "09:05";
        ClearFlightPlan();
        EXPECT_STREQ(takeoff_time.c_str(), c.kept ? "09:05" : "");
    }
    takeoff_state = kBeforeTakeoff;
    takeoff_time.clear();
}

TEST_F(RouteTest, ADiversionLeavesNothingOfTheLegItWritesOver) {
    ActiveRoute(4);
    FlightPlanLeg& first = FlightPlan[1];
    first.ias = 210.0;
    first.crs = 95.0;
    first.alt_qual = 2;
    first.mach = 0.72;
    first.restr = 1;
    first.proc = "SID1";
    cross_at_elev = 196.0;
    DivertToAirport("EGKK", 51.148056, -0.190278);
    const FlightPlanLeg& airport = FlightPlan[1];
    EXPECT_EQ(airport.ident, "EGKK");
    EXPECT_EQ(airport.type, "APT");
    EXPECT_DOUBLE_EQ(airport.lat, 51.148056);
    EXPECT_DOUBLE_EQ(airport.alt, 196.0);
    EXPECT_LE(airport.ias, 0.0);
    EXPECT_LE(airport.crs, -1.0);  // no course of its own: flown from the aircraft
    EXPECT_EQ(airport.alt_qual, 0);
    EXPECT_EQ(airport.restr, 0);
    EXPECT_LE(airport.mach, 0.0);
    EXPECT_TRUE(airport.proc.empty());
    EXPECT_EQ(fpln_last, 1);
}

}  // namespace
