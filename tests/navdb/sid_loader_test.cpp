#include <gtest/gtest.h>

#include <string>

#include "nav_test_world.h"
#include "procedure_test_world.h"

namespace {

using namespace proctest;

class SidLoader : public ProcedureWorld {
protected:
    void Load(const char* airport) {
        LoadAirportProcedures(airport, 1);
        mv_ = FixtureMagVar(airport);
        EXPECT_EQ(proc_mag_var, mv_);
    }
    double mv_ = 0.0;
};

struct LegCase {
    const char* wpt;
    const char* ident;
    const char* mark;
    const char* alt;
    int flyover;
};

void ExpectLegs(const Procedure* p, std::initializer_list<LegCase> legs) {
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->leg_count, static_cast<int32_t>(legs.size()));
    int32_t n = 0;
    for (const LegCase& c : legs) {
        const ProcLeg& leg = p->legs[++n];
        SCOPED_TRACE(std::string(p->name.c_str()) + " leg " + std::to_string(n));
        EXPECT_EQ(leg.wpt, c.wpt);
        EXPECT_EQ(leg.ident, c.ident);
        EXPECT_EQ(leg.mark, c.mark);
        EXPECT_EQ(leg.alt_text, c.alt);
        EXPECT_EQ(leg.flyover, c.flyover);
    }
}

TEST_F(SidLoader, SectionSidsBranchesAndMarks) {
    Load("ZSTH");
    EXPECT_GT(mv_, 5);  // east of the south
    const AirportProcBlock& slot = AirportProcData[1];
    // The decoy section before and the lines after the next header are not read.
    EXPECT_EQ(Sid("DECOY"), nullptr);
    EXPECT_EQ(Sid("AFTER"), nullptr);
    const char* names[] = {"SID1", "CLIMB1", "TURN1", "BACK1", "BACK2", "VECT1", "NEWVT", "PLAIN1"};
    ASSERT_EQ(slot.sid_count, 8);
    for (int32_t i = 1; i <= 8; ++i) EXPECT_EQ(slot.sids[i].name, names[i - 1]);
    EXPECT_EQ(slot.sids[1].header_text, "SID1HDR");
    EXPECT_EQ(slot.sids[1].runways, "16R,34L");
    EXPECT_EQ(slot.sids[7].runways, "");  // opened by a leg line

    ExpectLegs(Sid("SID1"), {{"FIX1", "", "", "5000", 0},
                             {"FIX2", "FIX2", "*", "6000", 0},
                             {"FIX3", "X", "", "7000", 0},
                             {"FIX4", "Y", "", "7000", 1}});
    // Fix legs keep their southern positions.
    EXPECT_AT(LegPos(Sid("SID1")->legs[3]), (Pos{-34.40, 150.90}), 1e-12);
    // A comment in the middle of a branch-less SID marks the leg before it; the end marks the last.
    ExpectLegs(Sid("PLAIN1"),
               {{"FIXP1", "FIXP1", "*", "3000", 0}, {"FIXP2", "FIXP2", "*", "4000", 0}});
    // "/VT" is no leg; a "/VT" line still opens a SID of a new name; "---" opens nothing.
    ExpectLegs(Sid("VECT1"), {{"FIXV", "FIXV", "*", "3000", 0}});
    ExpectLegs(Sid("NEWVT"), {});
    EXPECT_EQ(Sid("SKIP1"), nullptr);
}

TEST_F(SidLoader, ClimbDistanceAndInterceptLegsSouthEast) {
    Load("ZSTH");
    const Procedure* climb = Sid("CLIMB1");
    // The branch after the first leg makes it the end of the common part.
    ExpectLegs(climb, {{"HD250", "HD250", "*", "3000", 0},
                       {"TR180", "EAST", "", "4000", 0},
                       {"HD090", "EAST", "", "5000", 0}});
    // 2000 ft above the airport: 2000 / 1500 * 19/6 nm along magnetic 250 from runway 36.
    const Pos climb_end = Direct(RunwayPos(1, "36"), 250 + mv_, 2000.0 / 1500 * 19 / 6);
    EXPECT_AT(LegPos(climb->legs[1]), climb_end, 1e-9);
    // 5 nm from its own (southern) station, flown from the leg before.
    const auto distance_end = DistanceEnd(climb_end, 180 + mv_, {-34.30, 151.00}, 5);
    ASSERT_TRUE(distance_end);
    EXPECT_AT(LegPos(climb->legs[2]), *distance_end, 1e-9);
    EXPECT_NEAR(DistanceNm(LegPos(climb->legs[2]), {-34.30, 151.00}), 5, 0.1);
    // Heading 090 until the course 045 to the fix (the line along 225 from it) is met.
    const auto crossing = Crossing(*distance_end, 90 + mv_, {-34.20, 151.60}, 225 + mv_);
    ASSERT_TRUE(crossing);
    EXPECT_AT(LegPos(climb->legs[3]), *crossing, 1e-6);
}

TEST_F(SidLoader, DroppedAndRetriedLegs) {
    Load("ZSTH");
    // A right turn of 90 degrees from runway 36 takes more than the 100 ft climb: dropped.
    ExpectLegs(Sid("TURN1"), {{"FIXT", "FIXT", "*", "4000", 0}});
    // The course to the fix lies behind on both passes: the course itself (045) is intercepted.
    const Procedure* back = Sid("BACK1");
    ExpectLegs(back, {{"FIXB1", "", "", "3000", 0}, {"HD090", "HD090", "*", "4000", 0}});
    const auto crossing = Crossing({-34.00, 151.00}, 90 + mv_, {-34.20, 150.90}, 45 + mv_);
    ASSERT_TRUE(crossing);
    EXPECT_AT(LegPos(back->legs[2]), *crossing, 1e-6);
    // Neither course met ahead, an end part or a direction letter the grammar does not know:
    // no leg (never one at 0, 0).
    ExpectLegs(Sid("BACK2"), {{"FIXB2", "FIXB2", "*", "3000", 0}});
}

TEST_F(SidLoader, RunwayLinesTurnsAndRunwayBranchesWest) {
    Load("ZWST");
    EXPECT_LT(mv_, -5);  // west of the north
    // A runway line reads like a keyword leg; the climb starts at the runway.
    const Procedure* west1 = Sid("WEST1");
    ExpectLegs(west1, {{"HD040", "", "", "2000", 0}, {"WFIX1", "WFIX1", "*", "5000", 0}});
    EXPECT_AT(LegPos(west1->legs[1]),
              Direct(RunwayPos(1, "04L"), 40 + mv_, (2000.0 - 13) / 1500 * 19 / 6), 1e-9);
    // A left turn of 40 degrees from runway 22R: the chord first, then the rest of the climb.
    const double a = 40, chord = std::sqrt(2 * (a / 72) * (a / 72));
    const Pos chord_end = Direct(RunwayPos(1, "22R"), 180 - a / 2 + mv_, chord);
    const Procedure* west2 = Sid("WEST2");
    ExpectLegs(west2, {{"HD180", "HD180", "*", "5000", 0}});
    EXPECT_AT(LegPos(west2->legs[1]),
              Direct(chord_end, 180 + mv_, (5000.0 - 13) / 1500 * 19 / 6 - chord), 1e-9);
    // A right turn of 50 degrees onto an intercept ends 50 * 7/360 nm on along the course.
    const Procedure* west3 = Sid("WEST3");
    ASSERT_EQ(west3->leg_count, 2);
    const auto crossing = Crossing({40.70, -73.70}, 90 + mv_, {40.90, -73.40}, 225 + mv_);
    ASSERT_TRUE(crossing);
    EXPECT_AT(LegPos(west3->legs[2]), Direct(*crossing, 45 + mv_, 50.0 * 7 / 360), 1e-6);
    // Runway text 27B climbs from the first runway whose ident begins with 27.
    const Procedure* west27 = Sid("WEST27");
    ASSERT_EQ(west27->leg_count, 1);
    EXPECT_AT(LegPos(west27->legs[1]),
              Direct(RunwayPos(1, "27L"), 270 + mv_, (2000.0 - 13) / 1500 * 19 / 6), 1e-9);
}

// Where the climb starts is the question here, not the variation: the loader's own figure is used.
TEST_F(SidLoader, AClimbFromARunwayListStartsAtItsFirstRunway) {
    LoadAirportProcedures("ZNOA", 1);
    const Procedure* list = Sid("LIST1");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->leg_count, 1);
    EXPECT_AT(LegPos(list->legs[1]),
              Direct(RunwayPos(1, "27"), 270 + proc_mag_var, (2000.0 - 50) / 1500 * 19 / 6), 1e-9);
}

// A climb after another from the same runway climbs on from where that one ended; a climb from
// another runway starts at that runway. The loader's own variation is used.
TEST_F(SidLoader, AClimbAfterAClimbFromTheSameRunwayStartsWhereItEnded) {
    navtest::TempWorld world;
    world.Write("apts.txt",
                "ZCLB CLIMBS 0 10.0 20.0 09_8000_10.0_19.99_90 27_8000_10.0_20.01_270\n");
    world.Write("sids.txt",
                "[ZCLB]\n"
                "T TWO1 H 09\n"
                "TWO1 /H090/UA 1500 09 0 0\n"
                "TWO1 /H180/UA 3000 09 0 0\n"
                "TWO1 /H270/UA 4500 27 0 0\n");
    CopyString(world.root().string().c_str(), sim_root_folder);
    LoadAirportProcedures("ZCLB", 1);
    const double mv = proc_mag_var;
    const Procedure* two = Sid("TWO1");
    ASSERT_NE(two, nullptr);
    ASSERT_EQ(two->leg_count, 3);
    const Pos first = Direct({10.0, 19.99}, 90 + mv, 1500.0 / 1500 * 19 / 6);
    EXPECT_AT(LegPos(two->legs[1]), first, 1e-9);
    EXPECT_AT(LegPos(two->legs[2]), Direct(first, 180 + mv, 3000.0 / 1500 * 19 / 6), 1e-9);
    EXPECT_AT(LegPos(two->legs[3]), Direct({10.0, 20.01}, 270 + mv, 4500.0 / 1500 * 19 / 6), 1e-9);
}

// A climb named from a runway the airport's record lacks ("RW18" and its own position) starts at
// that position.
TEST_F(SidLoader, AClimbFromARunwayFixTheAirportLacksStartsAtTheFix) {
    navtest::TempWorld world;
    world.Write("apts.txt", "ZCLB CLIMBS 0 10.0 20.0 09_8000_10.0_19.99_90\n");
    world.Write("sids.txt",
                "[ZCLB]\n"
                "T RWS H 18\n"
                "RWS RW18 /H180/UA 1500 18 10.05 20.02\n");
    CopyString(world.root().string().c_str(), sim_root_folder);
    LoadAirportProcedures("ZCLB", 1);
    const Procedure* rws = Sid("RWS");
    ASSERT_NE(rws, nullptr);
    ASSERT_EQ(rws->leg_count, 1);
    EXPECT_AT(LegPos(rws->legs[1]),
              Direct({10.05, 20.02}, 180 + proc_mag_var, 1500.0 / 1500 * 19 / 6), 1e-9);
}

// A climb that follows a fix on the same runway starts at that fix, not back at the runway.
TEST_F(SidLoader, AClimbAfterAFixOfItsRunwayStartsAtTheFix) {
    navtest::TempWorld world;
    world.Write("apts.txt", "ZSEQ SEQUENCE 0 10.0 20.0 09_8000_10.0_19.99_90\n");
    world.Write("sids.txt",
                "[ZSEQ]\n"
                "T FIX H 09\n"
                "FIX ABC 1000 09 10.02 20.05\n"
                "FIX /H090/UA 3000 09\n");
    CopyString(world.root().string().c_str(), sim_root_folder);
    LoadAirportProcedures("ZSEQ", 1);
    const Procedure* fix = Sid("FIX");
    ASSERT_NE(fix, nullptr);
    ASSERT_EQ(fix->leg_count, 2);
    EXPECT_AT(LegPos(fix->legs[2]),
              Direct({10.02, 20.05}, 90 + proc_mag_var, 3000.0 / 1500 * 19 / 6), 1e-9);
}

TEST_F(SidLoader, ReloadLeavesNothingOfTheAirportBefore) {
    Load("ZSTH");
    Load("ZWST");
    const AirportProcBlock& slot = AirportProcData[1];
    EXPECT_EQ(slot.sid_count, 4);
    for (int32_t s = slot.sid_count + 1; s <= 10; ++s) {
        EXPECT_EQ(slot.sids[s].name, "");
        EXPECT_EQ(slot.sids[s].header_text, "");
        EXPECT_EQ(slot.sids[s].runways, "");
        EXPECT_EQ(slot.sids[s].legs[1].mark, "");
    }
    // An airport with no section has no SIDs; the magnetic variation is still the airport's.
    Load("ZSWW");
    EXPECT_EQ(slot.sid_count, 0);
}

TEST_F(SidLoader, RefusedAtTheCapacities) {
    navtest::TempWorld world;
    world.Write("apts.txt", "ZCAP CAPACITY 0 -10.5 -20.5 09_1000_-10.5_-20.5_90\n");
    std::string sids = "[ZCAP]\n";
    for (int i = 1; i <= 205; ++i) sids += "T S" + std::to_string(i) + " H 09\n";
    for (int i = 1; i <= 310; ++i) {
        sids += "S1 F" + std::to_string(i) + " 1000 --- -10." + std::to_string(i) + " -20.1\n";
    }
    sids += "NEW FX 1000 --- -10 -20\n";
    world.Write("sids.txt", sids);
    CopyString(world.root().string().c_str(), sim_root_folder);
    LoadAirportProcedures("ZCAP", 1);
    const AirportProcBlock& slot = AirportProcData[1];
    EXPECT_EQ(slot.sid_count, kProcedureCapacity);
    EXPECT_EQ(slot.sids[kProcedureCapacity].name, "S200");
    EXPECT_EQ(slot.sids[1].leg_count, kProcLegCapacity);
    EXPECT_EQ(slot.sids[1].legs[kProcLegCapacity].wpt, "F300");
    EXPECT_EQ(Sid("NEW"), nullptr);
}

}  // namespace

namespace {

TEST_F(SidLoader, FirstLegsWithNoPositionStartFromTheAirport) {
    navtest::TempWorld world;
    world.Write("apts.txt", "ZNEG NEGATIVE 0 -45.5 -70.5 09_1000_-45.6_-70.6_90\n");
    world.Write("sids.txt",
                "[ZNEG]\n"
                "T LONGSIDNAME123 H 09\n"
                "LONGSIDNAME123 /T180/UD5.05 3000 --- 0 0\n"
                "LONGSIDNAME123 FIX1 3000 --- -46 -71\n");
    CopyString(world.root().string().c_str(), sim_root_folder);
    LoadAirportProcedures("ZNEG", 1);
    const double mv = FixtureMagVar("ZNEG");
    EXPECT_EQ(proc_mag_var, mv);
    const AirportProcBlock& slot = AirportProcData[1];
    // A name longer than the record keeps is still one SID.
    ASSERT_EQ(slot.sid_count, 1);
    ASSERT_EQ(slot.sids[1].leg_count, 2);
    // With no position of its own the first leg starts from the "T" line's runway and measures
    // its distance from there; never from 0, 0.
    const Pos runway{-45.6, -70.6};
    const auto end = DistanceEnd(runway, 180 + mv, runway, 5.05);
    ASSERT_TRUE(end);
    EXPECT_AT(LegPos(slot.sids[1].legs[1]), *end, 1e-9);

    // With no runway either, it starts from the airport.
    world.Write("sids.txt",
                "[ZNEG]\n"
                "NORWY /T180/UD5.05 3000 --- 0 0\n");
    LoadAirportProcedures("ZNEG", 1);
    const Pos airport{-45.5, -70.5};
    const auto from_airport = DistanceEnd(airport, 180 + mv, airport, 5.05);
    ASSERT_TRUE(from_airport);
    ASSERT_EQ(slot.sids[1].leg_count, 1);
    EXPECT_AT(LegPos(slot.sids[1].legs[1]), *from_airport, 1e-9);

    // The search for the distance goes out to 49.9 nm: a distance a step further out is not
    // found, and the leg keeps the place it started from.
    for (const double wanted : {49.95, 50.05}) {
        SCOPED_TRACE(wanted);
        world.Write("sids.txt",
                    "[ZNEG]\nNORWY /T180/UD" + std::to_string(wanted) + " 3000 --- 0 0\n");
        LoadAirportProcedures("ZNEG", 1);
        ASSERT_EQ(slot.sids[1].leg_count, 1);
        const auto end = DistanceEnd(airport, 180 + mv, airport, wanted);
        ASSERT_EQ(end.has_value(), wanted < 50.0);
        EXPECT_AT(LegPos(slot.sids[1].legs[1]), end ? *end : airport, 1e-9);
    }
}

}  // namespace
