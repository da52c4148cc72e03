// A SID, STAR or approach taken out of the plan the GNS-XLS shows by its tags.
#include "procedure_fixture.h"

namespace {

using proc_test::Legs;
using proc_test::PlanText;
using proc_test::ProcedureTest;
using proc_test::SetPlan;

TEST_F(ProcedureTest, EachRemoverRewritesSharedTagsAndDeletesItsOwn) {
    const char* kTags[] = {"SID",      "STAR",        "APPR", "SIDSTAR", "SIDAPPR",
                           "STARAPPR", "SIDSTARAPPR", "",     "sid",     "SID "};
    struct Case {
        const char* name;
        bool (*remove)();
        Legs expected;  // the tag each leg keeps; "-" deleted
    };
    const Case cases[] = {
        {"SID",
         RemoveSidTag,
         {"-", "STAR", "APPR", "STAR", "APPR", "STARAPPR", "STARAPPR", "", "sid", "SID "}},
        {"STAR",
         RemoveStarTag,
         {"SID", "-", "APPR", "SID", "SIDAPPR", "APPR", "SIDAPPR", "", "sid", "SID "}},
        {"APPR",
         RemoveApprTag,
         {"SID", "STAR", "-", "SIDSTAR", "SID", "STAR", "SIDSTAR", "", "sid", "SID "}},
    };
    for (PlanId plan : {PlanId::Active, PlanId::Mod}) {
        gnsxls_fpl_view = plan == PlanId::Active ? 1 : 2;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(proc_test::PlanName(plan)) + " " + c.name);
            SetPlan(plan,
                    {"ORIG", "L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8", "L9", "L10", "DEST"});
            for (int32_t i = 0; i < 10; ++i) PlanLegs(plan)[i + 1].proc = kTags[i];
            EXPECT_TRUE(c.remove());
            Legs expected = {"ORIG"};
            for (int32_t i = 0; i < 10; ++i) {
                if (c.expected[i] == "-") continue;
                const std::string ident = "L" + std::to_string(i + 1);
                expected.push_back(c.expected[i].empty() ? ident : ident + ":" + c.expected[i]);
            }
            expected.push_back("DEST");
            EXPECT_EQ(PlanText(plan), expected);
        }
    }
}

TEST_F(ProcedureTest, RemovalKeepsTheActiveLegOnItsFix) {
    SetPlan(PlanId::Active, {"ORIG", "S1:SID", "S2:SID", "X:SIDSTAR", "T1:STAR", "A", "DEST"});
    stpos = 5;
    EXPECT_TRUE(RemoveSidTag());
    EXPECT_EQ(PlanText(PlanId::Active), (Legs{"ORIG", "X:STAR", "T1:STAR", "A", "DEST"}));
    EXPECT_EQ(fpln_last, 4);
    EXPECT_EQ(stpos, 3);
    // The modifiable plan is untouched while the active one is shown.
    SetPlan(PlanId::Mod, {"ORIG", "S1:SID", "DEST"});
    EXPECT_TRUE(RemoveSidTag());
    EXPECT_EQ(PlanText(PlanId::Mod), (Legs{"ORIG", "S1:SID", "DEST"}));
}

// The route being flown keeps two places to fly between; a plan not flown may lose them.
TEST_F(ProcedureTest, RemovalThatWouldLeaveTheFlownRouteWithOnePlaceIsRefused) {
    struct Case {
        const char* name;
        bool (*remove)();
    };
    const Case cases[] = {{"SID", RemoveSidTag}, {"STAR", RemoveStarTag}, {"APPR", RemoveApprTag}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string tag = std::string(":") + c.name;
        gnsxls_fpl_view = 1;
        SetPlan(PlanId::Active, {"ORIG", ("P1" + tag).c_str(), ("P2" + tag).c_str()});
        PlanLegs(PlanId::Active)[2].type = "INT";  // the procedure's last fix ends the route
        const Legs before = PlanText(PlanId::Active);
        stpos = 2;
        fms_fpln_active = kRouteActive;
        EXPECT_FALSE(c.remove());
        EXPECT_EQ(PlanText(PlanId::Active), before);
        EXPECT_EQ(stpos, 2);
        // Not yet flown, the route may lose them: it is still being made.
        fms_fpln_active = kRouteComplete;
        EXPECT_TRUE(c.remove());
        EXPECT_EQ(PlanText(PlanId::Active), (Legs{"ORIG"}));
        // Nor does the rule bind a stored plan.
        fms_fpln_active = kRouteActive;
        gnsxls_fpl_view = 2;
        SetPlan(PlanId::Mod, {"ORIG", ("P1" + tag).c_str(), ("P2" + tag).c_str()});
        EXPECT_TRUE(c.remove());
        EXPECT_EQ(PlanText(PlanId::Mod), (Legs{"ORIG"}));
    }
    // One more place kept makes it a route: the removal goes ahead.
    gnsxls_fpl_view = 1;
    SetPlan(PlanId::Active, {"ORIG", "S1:SID", "DEST"});
    stpos = 1;
    fms_fpln_active = kRouteActive;
    EXPECT_TRUE(RemoveSidTag());
    EXPECT_EQ(PlanText(PlanId::Active), (Legs{"ORIG", "DEST"}));
}

// The leg flown is the procedure's: a place after it must stay for guidance to go on to; a gap
// there is none. A procedure behind the leg flown may go whatever follows.
TEST_F(ProcedureTest, RemovalOfTheProcedureFlownNeedsAPlaceAfterIt) {
    gnsxls_fpl_view = 1;
    fms_fpln_active = kRouteActive;
    SetPlan(PlanId::Active, {"ORIG", "A", "DISCO", "P1:APPR", "P2:APPR"});
    PlanLegs(PlanId::Active)[4].type = "INT";
    const Legs before = PlanText(PlanId::Active);
    stpos = 3;
    EXPECT_FALSE(RemoveApprTag());
    EXPECT_EQ(PlanText(PlanId::Active), before);
    EXPECT_EQ(stpos, 3);

    SetPlan(PlanId::Active, {"ORIG", "A", "DISCO", "P1:APPR", "DEST"});
    stpos = 3;
    EXPECT_TRUE(RemoveApprTag());
    EXPECT_EQ(PlanText(PlanId::Active), (Legs{"ORIG", "A", "DISCO", "DEST"}));
    EXPECT_EQ(PlanLegs(PlanId::Active)[stpos].ident, "DEST");

    SetPlan(PlanId::Active, {"ORIG", "S1:SID", "A", "B"});
    PlanLegs(PlanId::Active)[3].type = "INT";
    stpos = 3;
    EXPECT_TRUE(RemoveSidTag());
    EXPECT_EQ(PlanText(PlanId::Active), (Legs{"ORIG", "A", "B"}));
}

TEST_F(ProcedureTest, RemovalPutsTheActiveBottomOfDescentOnTheLastLeg) {
    SetPlan(PlanId::Active, {"ORIG", "A", "T1:STAR", "T2:STAR", "B", "C", "P1:APPR", "DEST"});
    bod_pos = 5;
    EXPECT_TRUE(RemoveStarTag());
    EXPECT_EQ(PlanText(PlanId::Active), (Legs{"ORIG", "A", "B", "C", "P1:APPR", "DEST"}));
    EXPECT_EQ(bod_pos, fpln_last);

    // The modifiable plan's bottom of descent follows its leg; the active plan's stays.
    gnsxls_fpl_view = 3;
    bod_pos = 2;
    SetPlan(PlanId::Mod, {"ORIG", "A", "T1:STAR", "T2:STAR", "B", "DEST"});
    mod_bod_pos = 4;
    EXPECT_TRUE(RemoveStarTag());
    EXPECT_EQ(mod_bod_pos, 2);
    EXPECT_EQ(ModFlightPlan[2].ident, "B");
    EXPECT_EQ(bod_pos, 2);
}

// A lone leg stays whatever its tag; from two legs on, the procedure's go (an origin and a SID of
// one fix, before any destination).
TEST_F(ProcedureTest, RemovalKeepsALoneLegAndTakesTheProcedureFromTwo) {
    SetPlan(PlanId::Active, {"S1:SID"});
    EXPECT_TRUE(RemoveSidTag());
    EXPECT_EQ(fpln_last, 0);
    fpln_last = -1;
    EXPECT_TRUE(RemoveSidTag());
    EXPECT_EQ(fpln_last, -1);
    SetPlan(PlanId::Active, {"ORIG", "S1:SID"});
    EXPECT_TRUE(RemoveSidTag());
    EXPECT_EQ(PlanText(PlanId::Active), (Legs{"ORIG"}));
}

}  // namespace
