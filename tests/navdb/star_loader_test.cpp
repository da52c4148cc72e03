#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "nav_test_world.h"
#include "procedure_test_world.h"

namespace {

using namespace proctest;

class StarLoader : public ProcedureWorld {
protected:
    void Load(const char* airport) {
        LoadAirportProcedures(airport, 2);
        mv_ = FixtureMagVar(airport);
        EXPECT_EQ(arr_mag_var, mv_);
    }
    double mv_ = 0.0;
};

struct LegCase {
    const char* wpt;
    const char* ident;
    const char* mark;
    const char* alt;
    const char* rwy;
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
        EXPECT_EQ(leg.rwy_text, c.rwy);
        EXPECT_EQ(leg.flyover, c.flyover);
    }
}

TEST_F(StarLoader, BranchesMarksAndTransitionNames) {
    Load("ZSWW");
    EXPECT_LT(mv_, 0);  // west of the south
    const AirportProcBlock& slot = AirportProcData[2];
    const char* names[] = {"STAR1", "STAR2", "STAR3", "STAR4"};
    ASSERT_EQ(slot.star_count, 4);
    for (int32_t i = 1; i <= 4; ++i) EXPECT_EQ(slot.stars[i].name, names[i - 1]);
    EXPECT_EQ(slot.stars[1].runways, "11,29");
    EXPECT_EQ(slot.stars[1].header_text, "STAR1HDR");
    EXPECT_EQ(slot.stars[2].runways, "");
    ExpectLegs(Star("STAR1"), {{"ABC", "ABC", "", "9000", "---", 0},
                               {"FIX1", "ABC", "", "7000", "---", 0},
                               {"FIX2", "FIX2", "*", "5000", "---", 0},
                               {"FIX3", "", "", "4000", "27L,27R", 1}});
    // A leg line of a new STAR opens it, its first leg offered as a branch of its own.
    ExpectLegs(Star("STAR2"), {{"FIXA", "FIXA", "*", "6000", "---", 0}});
    // "/VT" lines add nothing, not even a STAR of a new name.
    EXPECT_EQ(Star("NEWV"), nullptr);
    const char* trans[] = {"ABC", "FIX2", "FIXA"};
    ASSERT_EQ(slot.trans_count, 3);
    for (int32_t i = 1; i <= 3; ++i) EXPECT_EQ(slot.trans_list[i].name, trans[i - 1]);
}

TEST_F(StarLoader, PendingInterceptAndDistanceLegsSouthWest) {
    Load("ZSWW");
    const Procedure* star = Star("STAR3");
    // The intercept with no position of its own takes the next line's fix, texts and fly-over.
    ExpectLegs(star, {{"FIXB", "", "", "8000", "---", 0},
                      {"HD180", "", "", "4000", "29", 1},
                      {"FIX5", "", "", "4000", "29", 1},
                      {"TR090", "", "", "3000", "---", 0},
                      {"TR090", "", "", "3000", "---", 0}});
    const Pos fix5{-34.60, -58.30};
    const auto crossing = Crossing({-34.20, -58.00}, 180 + mv_, fix5, 90 + mv_);
    ASSERT_TRUE(crossing);
    EXPECT_AT(LegPos(star->legs[2]), *crossing, 1e-6);
    // 12 nm from its own southern, western station...
    const auto first = DistanceEnd(fix5, 90 + mv_, {-34.60, -58.00}, 12);
    ASSERT_TRUE(first);
    EXPECT_AT(LegPos(star->legs[4]), *first, 1e-9);
    // ...and with no station, from the leg before.
    const auto second = DistanceEnd(*first, 90 + mv_, *first, 12.05);
    ASSERT_TRUE(second);
    EXPECT_AT(LegPos(star->legs[5]), *second, 1e-9);
    // An intercept still waiting for its fix at the end of the section is dropped.
    ExpectLegs(Star("STAR4"), {{"FIXC", "", "", "8000", "---", 0}});
}

TEST_F(StarLoader, TurnOntoAnInterceptFromTheLastCourse) {
    struct Case {
        const char* airport;
        const char* star;
        bool right;
        Pos from, to, fix;  // the two fixes before the turn, the fix of the course intercepted
    };
    Load("ZSTH");
    // Unknown end parts and direction letters give no leg, also in an intercept that waits for
    // the next line's fix.
    ExpectLegs(Star("ARR1"), {{"SFIX1", "SFIX1", "*", "9000", "---", 0},
                              {"SFIX2", "", "", "7000", "---", 0},
                              {"HD270", "", "", "5000", "---", 0},
                              {"SFIX3", "", "", "4000", "---", 0}});
    // Southbound into a right turn; northbound into a left turn, the magnetic course into the
    // turn passing 360 on the way.
    const Case cases[] = {
        {"ZSTH", "ARR1", true, {-33.50, 151.50}, {-33.70, 151.50}, {-33.80, 151.20}},
        {"ZWST", "ARR2", false, {40.20, -73.70}, {40.40, -73.75}, {40.30, -74.00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.star);
        ResetAirportProcData();
        Load(c.airport);
        const Procedure* arr = Star(c.star);
        ASSERT_NE(arr, nullptr);
        ASSERT_GE(arr->leg_count, 3);
        double last_course = Azimuth(c.from, c.to) - mv_;
        if (last_course < 0.5) last_course += 360;
        const double turn = std::fmod((c.right ? 270 - last_course : last_course - 270) + 720, 360);
        const auto crossing = Crossing(c.to, 270 + mv_, c.fix, 360 + mv_);
        ASSERT_TRUE(crossing);
        EXPECT_AT(LegPos(arr->legs[3]), Direct(*crossing, 180 + mv_, turn * 7 / 360), 1e-6);
    }
}

TEST_F(StarLoader, WrittenSectionsAndCapacities) {
    struct Case {
        const char* name;
        std::string stars;
        int32_t star_count;
        int32_t legs_of_first;
    };
    std::string many_stars = "[ZCAP]\n";
    for (int i = 1; i <= 205; ++i) many_stars += "T S" + std::to_string(i) + " H 09\n";
    std::string many_legs = "[zcap]\nT S1 H 09\n";
    for (int i = 1; i <= 305; ++i) {
        many_legs += "S1 F" + std::to_string(i) + " 1000 --- -10." + std::to_string(i) + " -20\n";
    }
    std::string many_trans = "[ZCAP]\n";
    for (int i = 1; i <= 130; ++i) {
        many_trans += "T" + std::to_string(i) + ".S1 F" + std::to_string(i) + " 1 --- -10 -20\n";
    }
    const Case cases[] = {
        {"star capacity", many_stars, kProcedureCapacity, 0},
        {"leg capacity", many_legs, 1, kProcLegCapacity},
        {"transition capacity", many_trans, 1, 130},
        // A keyword line as a STAR's first leg is a fix line; with no position it is no leg.
        {"keyword first leg",
         "[ZCAP]\nS1 NAME1 /H090/IC180 1 --- -10.5 -20.5\nS2 NAME2 /H090/IC180 1 --- 0 0\n", 2, 1},
        // The same name in another case is another STAR; a repeated "T" name collects nothing.
        {"names exact", "[ZCAP]\nT S1 H\nT S1 H\ns1 F1 1 --- -10 -20\nS1 F2 1 --- -10 -20\n", 3, 1},
        {"no section", "[ZOTHER]\nS1 F1 1 --- -10 -20\n", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        navtest::TempWorld world;
        world.Write("apts.txt", "ZCAP CAPACITY 0 -10.5 -20.5 09_1000_-10.5_-20.5_90\n");
        world.Write("stars.txt", c.stars);
        CopyString(world.root().string().c_str(), sim_root_folder);
        LoadAirportProcedures("ZCAP", 2);
        const AirportProcBlock& slot = AirportProcData[2];
        EXPECT_EQ(slot.star_count, c.star_count);
        EXPECT_EQ(slot.stars[1].leg_count, c.legs_of_first);
        EXPECT_LE(slot.trans_count, kTransListCapacity);
        if (c.legs_of_first > 0) {
            EXPECT_NE(slot.stars[1].legs[1].lat, 0.0);
        }
    }
}

}  // namespace
