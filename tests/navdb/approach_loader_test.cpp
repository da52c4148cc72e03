#include <gtest/gtest.h>

#include <string>

#include "nav_test_world.h"
#include "procedure_test_world.h"

namespace {

using namespace proctest;

class ApproachLoader : public ProcedureWorld {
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
    const char* role;
    const char* type;
    const char* alt;
    int flyover;
};

void ExpectLegs(const Procedure* p, const char* name, std::initializer_list<LegCase> legs) {
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->leg_count, static_cast<int32_t>(legs.size()));
    int32_t n = 0;
    for (const LegCase& c : legs) {
        const ProcLeg& leg = p->legs[++n];
        SCOPED_TRACE(std::string(name) + " leg " + std::to_string(n));
        EXPECT_EQ(leg.wpt, c.wpt);
        EXPECT_EQ(leg.ident, c.ident);
        EXPECT_EQ(leg.role, c.role);
        EXPECT_EQ(leg.app_type, c.type);
        EXPECT_EQ(leg.alt_text, c.alt);
        EXPECT_EQ(leg.rwy_text, name);
        EXPECT_EQ(leg.flyover, c.flyover);
        EXPECT_EQ(leg.mark, "");
    }
}

TEST_F(ApproachLoader, LegsTransitionsAndTypesSouthWest) {
    Load("ZSWW");
    const AirportProcBlock& slot = AirportProcData[2];
    ASSERT_EQ(slot.app_count, 4);
    const Procedure* ils = Approach("ILS11");
    ExpectLegs(ils, "ILS11",
               {{"TR110", "", "---", "ILS", "3000", 0},
                {"ECHO", "ECHO", "IAF", "ILS", "3000", 0},
                {"FOXT", "ECHO", "---", "ILS", "2500", 0},
                {"PT110", "", "", "ILS", "", 0},
                {"PT020", "", "", "ILS", "", 0},
                {"TR110", "", "---", "ILS", "2000", 0},
                {"GOLF", "", "FAF", "ILS", "1500", 0},
                {"RW11", "", "MAP", "ILS", "100", 0}});
    // The first code leg starts from the airport, its distance measured from there too.
    const Pos airport{-34.822, -58.535};
    const auto first = DistanceEnd(airport, 110 + mv_, airport, 10.05);
    ASSERT_TRUE(first);
    EXPECT_AT(LegPos(ils->legs[1]), *first, 1e-9);
    // A right procedure turn inbound 110: out on 290 for 3 nm, on 020 for 1.5 nm, then 110.
    const Pos foxt{-34.75, -58.75};
    const Pos pt1 = Direct(foxt, 290 + mv_, 3.0);
    const Pos pt2 = Direct(pt1, 20 + mv_, 1.5);
    EXPECT_AT(LegPos(ils->legs[4]), pt1, 1e-9);
    EXPECT_AT(LegPos(ils->legs[5]), pt2, 1e-9);
    const auto inbound = DistanceEnd(pt2, 110 + mv_, foxt, 4);
    ASSERT_TRUE(inbound);
    EXPECT_AT(LegPos(ils->legs[6]), *inbound, 1e-9);

    // An intercept that never meets ahead ends at the leg before; the far crossing round the
    // globe is no intercept.
    const Procedure* vor = Approach("VOR29");
    ExpectLegs(vor, "VOR29",
               {{"HOTEL", "HOTEL", "IAF", "vor", "4000", 0},
                {"HD290", "", "---", "VOR", "3000", 0},
                {"JULI", "IAF*", "IAF*", "VOR", "2000", 1}});
    EXPECT_AT(LegPos(vor->legs[2]), (Pos{-34.60, -58.20}), 1e-12);
    // "---" is the empty name; a "/VT" text is a plain fix while the approach has one leg.
    ExpectLegs(Approach(""), "", {{"KILO", "HP", "HP", "NDB", "3000", 0}});
    ExpectLegs(Approach("A"), "A", {{"ABC/VT", "ABC/VT", "IAF", "NDB", "3000", 0}});
    // Types in order of first appearance, in the case first seen.
    const char* types[] = {"ILS", "vor", "NDB"};
    ASSERT_EQ(slot.app_type_count, 3);
    for (int32_t i = 1; i <= 3; ++i) EXPECT_EQ(slot.app_types[i].header_text, types[i - 1]);
}

TEST_F(ApproachLoader, ProcedureTurnsAndCodeLabelsWest) {
    Load("ZWST");
    const Procedure* ils = Approach("ILS22R");
    ExpectLegs(ils, "ILS22R",
               {{"ALPHA", "ALPHA", "IAF", "ILS", "3000", 0},
                {"BRAVO", "XYZ", "---", "ILS", "2500", 0},
                {"CHARL", "", "FAF", "ILS", "2000", 0},
                {"RW22R", "", "MAP", "ILS", "100", 0},
                {"HD220", "", "MAF", "ILS", "1000", 0}});
    const Pos rw22r{40.65, -73.76};
    const auto missed = DistanceEnd(rw22r, 220 + mv_, rw22r, 5.05);
    ASSERT_TRUE(missed);
    EXPECT_AT(LegPos(ils->legs[5]), *missed, 1e-9);
    // A left turn inbound 040: out on 220, then 130; the code names no course of its own, so the
    // leg keeps the label of the code leg before it.
    const Procedure* vor = Approach("VOR04L");
    ExpectLegs(vor, "VOR04L",
               {{"DELTA", "DELTA", "IAF", "VOR", "3000", 0},
                {"PT040", "", "", "VOR", "", 0},
                {"PT130", "", "", "VOR", "", 0},
                {"HD220", "", "---", "VOR", "2000", 0},
                {"HD040", "", "---", "VOR", "2000", 0}});
    const Pos delta{40.50, -73.90};
    const Pos pt1 = Direct(delta, 220 + mv_, 3.0);
    const Pos pt2 = Direct(pt1, 130 + mv_, 1.5);
    EXPECT_AT(LegPos(vor->legs[2]), pt1, 1e-9);
    EXPECT_AT(LegPos(vor->legs[3]), pt2, 1e-9);
    const auto inbound = DistanceEnd(pt2, 40 + mv_, delta, 8);
    ASSERT_TRUE(inbound);
    EXPECT_AT(LegPos(vor->legs[4]), *inbound, 1e-9);
    // No end part: the leg stays where the leg before ended.
    EXPECT_AT(LegPos(vor->legs[5]), LegPos(vor->legs[4]), 1e-12);
}

TEST_F(ApproachLoader, ProcedureTurnSidesAndCapacities) {
    struct Case {
        const char* name;
        std::string apps;
        int32_t app_count;
        int32_t legs_of_first;
        const char* pt1;
        const char* pt2;
        bool last_at_leg_before = false;  // the last leg has no place of its own
    };
    std::string many_apps = "[ZCAP]\n";
    for (int i = 1; i <= 205; ++i) many_apps += "APP" + std::to_string(i) + " RNAV F 1 1 -10 -20\n";
    std::string full_legs = "[ZCAP]\n";
    for (int i = 1; i <= 298; ++i)
        full_legs += "ILS09 ILS F" + std::to_string(i) + " --- 1 -10 -20\n";
    // A procedure turn needs three places; with two left the line is refused whole.
    const std::string turn_refused =
        full_legs + "ILS09 ILS /LT-H270/UD5 --- 1 0 0\nILS09 ILS G1 --- 1 -10 -20\n";
    std::string many_types = "[ZCAP]\n";
    for (int i = 1; i <= 45; ++i)
        many_types += "ILS09 T" + std::to_string(i) + " F" + std::to_string(i) + " --- 1 -10 -20\n";
    const Case cases[] = {
        {"left turn", "[ZCAP]\nILS09 ILS F1 IAF 1 -10.5 -20.5\nILS09 ILS /LT-H270/UD5 --- 1 0 0\n",
         1, 4, "PT270", "PT000"},
        // Out on 020, then left through north onto 290.
        {"left turn through north",
         "[ZCAP]\nILS09 ILS F1 IAF 1 -10.5 -20.5\nILS09 ILS /LT-H200/UD5 --- 1 0 0\n", 1, 4,
         "PT200", "PT290"},
        {"right turn", "[ZCAP]\nILS09 ILS F1 IAF 1 -10.5 -20.5\nILS09 ILS /RT-H270/UD5 --- 1 0 0\n",
         1, 4, "PT270", "PT180"},
        // A turn with no inbound heading lays out nothing.
        {"turn without heading",
         "[ZCAP]\nILS09 ILS F1 IAF 1 -10.5 -20.5\nILS09 ILS /LT-X270/UD5 --- 1 0 0\n", 1, 2, "",
         ""},
        // A code with no track or heading, an intercept with no fix: nothing to fly, the leg
        // stays where the leg before ended.
        {"no track or heading",
         "[ZCAP]\nILS09 ILS F1 IAF 1 -10.5 -20.5\nILS09 ILS /X270/UD5 --- 1 0 0\n", 1, 2, "", "",
         true},
        {"intercept without a fix",
         "[ZCAP]\nILS09 ILS F1 IAF 1 -10.5 -20.5\nILS09 ILS /H090/IC000 --- 1 0 0\n", 1, 2, "", "",
         true},
        {"approach capacity", many_apps, kProcedureCapacity, 1, "", ""},
        {"turn at the leg capacity", turn_refused, 1, 299, "", ""},
        {"type capacity", many_types, 1, 45, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        navtest::TempWorld world;
        world.Write("apts.txt", "ZCAP CAPACITY 0 -10.5 -20.5 09_1000_-10.5_-20.5_90\n");
        world.Write("apps.txt", c.apps);
        CopyString(world.root().string().c_str(), sim_root_folder);
        LoadAirportProcedures("ZCAP", 2);
        const AirportProcBlock& slot = AirportProcData[2];
        EXPECT_EQ(slot.app_count, c.app_count);
        EXPECT_LE(slot.app_type_count, kAppTypeCapacity);
        const Procedure& first = slot.approaches[1];
        EXPECT_EQ(first.leg_count, c.legs_of_first);
        if (*c.pt1) {
            EXPECT_EQ(first.legs[2].wpt, c.pt1);
            EXPECT_EQ(first.legs[3].wpt, c.pt2);
            EXPECT_EQ(first.legs[2].app_type, "ILS");
        }
        if (c.last_at_leg_before) {
            ASSERT_GE(first.leg_count, 2);
            EXPECT_AT(LegPos(first.legs[first.leg_count]), LegPos(first.legs[first.leg_count - 1]),
                      1e-12);
        }
        // Never a leg at 0, 0.
        for (int32_t n = 1; n <= first.leg_count; ++n) {
            EXPECT_FALSE(first.legs[n].lat == 0.0 && first.legs[n].lon == 0.0) << n;
        }
    }
}

}  // namespace
