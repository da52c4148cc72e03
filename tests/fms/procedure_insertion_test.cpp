// SIDs, STARs and approaches put into the active and the modifiable plan: the leg sequences, the
// tags, the constraints, the discontinuities, the indices that follow their legs and the
// capacity limit.
#include "procedure_fixture.h"

namespace {

using proc_test::Legs;
using proc_test::PlanText;
using proc_test::ProcedureTest;
using proc_test::SetPlan;

constexpr PlanId kBothPlans[] = {PlanId::Active, PlanId::Mod};

// --- Altitude texts ---

TEST(ProcedureAltitude, TextsBecomeRestrictions) {
    struct Case {
        const char* text;
        bool checked;
        double alt;
        int32_t restr;
        int32_t alt_qual;
    };
    const Case cases[] = {
        {"5000", false, 5000, 1, 0},    {"5000+", false, 5000, 0, 1},
        {"12000-", false, 12000, 1, 2}, {"900+", false, 900, 1, 0},  // a sign before index 4
        {"900-", false, 900, 1, 0},     {"FL100", false, -999, 0, 0},
        {"", false, -999, 0, 0},        {"0", false, -999, 0, 0},
        {"5000+-", false, 5000, 0, 1},  {"5000-+", false, 5000, 0, 1},  // "+" wins
        {"5000", true, 5000, 1, 0},     {"5000+", true, 5000, 0, 1},
        {"900", true, -999, 0, 0},      {"4550", true, -999, 0, 0},
        {"FL100", true, -999, 0, 0},    {"1000", true, 1000, 1, 0},
        {"12000-", true, 12000, 1, 2},
    };
    for (const Case& c : cases) {
        FlightPlanLeg leg;
        leg.alt = 1.0;
        leg.restr = 7;
        leg.alt_qual = 7;
        ReadProcedureAltitude(c.text, c.checked, leg);
        EXPECT_EQ(leg.alt, c.alt) << c.text << " checked " << c.checked;
        EXPECT_EQ(leg.restr, c.restr) << c.text << " checked " << c.checked;
        EXPECT_EQ(leg.alt_qual, c.alt_qual) << c.text << " checked " << c.checked;
    }
}

// --- SID ---

TEST_F(ProcedureTest, SidGoesAfterTheOriginInPlaceOfTheOldSid) {
    for (PlanId plan : kBothPlans) {
        SCOPED_TRACE(proc_test::PlanName(plan));
        SetPlan(plan, {"ORIG", "A", "B", "DEST"});
        proc_test::SidRows({{"S1", "3000"}, {"S2", "5000+"}, {"S3"}});
        proc_test::InsertSid(plan);
        EXPECT_EQ(PlanText(plan), (Legs{"ORIG", "S1:SID", "S2:SID", "S3:SID", "A", "B", "DEST"}));
        const FlightPlanLeg& s2 = PlanLegs(plan)[2];
        EXPECT_EQ(s2.airway, "DEP1A");
        EXPECT_EQ(s2.alt, 5000);
        EXPECT_EQ(s2.alt_qual, 1);
        EXPECT_EQ(s2.restr, 0);
        EXPECT_EQ(s2.ias, -999);
        EXPECT_EQ(s2.crs, -1);
        EXPECT_TRUE(s2.type.empty());
        EXPECT_DOUBLE_EQ(s2.lat, proc_test::FixLat("S2"));
        EXPECT_TRUE(PlanLegs(plan)[1].airway.empty());  // the first row names no procedure
        EXPECT_EQ(gnsxls_sid_wpts_shown, 0);

        // A second SID replaces the first one's legs.
        proc_test::SidRows({{"T1"}, {"T2"}});
        proc_test::InsertSid(plan);
        EXPECT_EQ(PlanText(plan), (Legs{"ORIG", "T1:SID", "T2:SID", "A", "B", "DEST"}));

        // A SID ending at the first en-route fix leaves that fix once, as it was.
        proc_test::SidRows({{"U1"}, {"A", "7000"}});
        proc_test::InsertSid(plan);
        EXPECT_EQ(PlanText(plan), (Legs{"ORIG", "U1:SID", "A", "B", "DEST"}));
        EXPECT_EQ(PlanLegs(plan)[2].type, "INT");
        EXPECT_EQ(PlanLegs(plan)[2].alt, -999);
    }
}

TEST_F(ProcedureTest, SidOriginLeg) {
    // The active plan replaces a leg 0 that is no airport by a fresh origin leg.
    SetPlan(PlanId::Active, {"PPOS", "A", "DEST"});
    FlightPlan[0].type.clear();
    FlightPlan[0].rwy = "09";
    proc_test::SidRows({{"S1"}});
    InsertSidActive();
    EXPECT_EQ(PlanText(PlanId::Active), (Legs{"ORIG", "S1:SID", "A", "DEST"}));
    EXPECT_EQ(FlightPlan[0].type, "APT");
    EXPECT_EQ(FlightPlan[0].alt, proc_test::kOriginElev);
    EXPECT_TRUE(FlightPlan[0].rwy.empty());

    // An airport leg 0 is renamed and keeps its runway and altitude.
    SetPlan(PlanId::Active, {"OLD", "A", "DEST"});
    FlightPlan[0].rwy = "16R";
    FlightPlan[0].alt = 42;
    FlightPlan[0].flyover = 1;
    FlightPlan[0].freq = "113.10";
    InsertSidActive();
    EXPECT_EQ(FlightPlan[0].ident, "ORIG");
    EXPECT_EQ(FlightPlan[0].rwy, "16R");
    EXPECT_EQ(FlightPlan[0].alt, 42);
    EXPECT_EQ(FlightPlan[0].flyover, 0);
    EXPECT_TRUE(FlightPlan[0].freq.empty());
    EXPECT_DOUBLE_EQ(FlightPlan[0].lat, proc_test::FixLat("ORIG"));

    // An empty plan, active or modifiable, starts from the origin.
    for (PlanId plan : kBothPlans) {
        PlanLast(plan) = -1;
        proc_test::InsertSid(plan);
        EXPECT_EQ(PlanText(plan), (Legs{"ORIG", "S1:SID"})) << proc_test::PlanName(plan);
        EXPECT_EQ(PlanLegs(plan)[0].alt, proc_test::kOriginElev);
    }
}

TEST_F(ProcedureTest, SidModWithoutActiveLegKeepsOnlyTheOrigin) {
    SetPlan(PlanId::Mod, {"ORIG", "A", "B", "DEST"});
    mod_stpos = kNoActiveLeg;
    proc_test::SidRows({{"S1"}, {"S2"}});
    InsertSidMod();
    EXPECT_EQ(PlanText(PlanId::Mod), (Legs{"ORIG", "S1:SID", "S2:SID"}));
}

TEST_F(ProcedureTest, SidAltitudeChecksOnlyInTheModifiablePlan) {
    proc_test::SidRows({{"S1", "900+"}, {"S2", "4550"}, {"S3", "FL100"}, {"S4", "12000-"}});
    struct Expect {
        double alt;
        int32_t restr;
        int32_t alt_qual;
    };
    const Expect active[] = {{900, 1, 0}, {4550, 1, 0}, {-999, 0, 0}, {12000, 1, 2}};
    const Expect mod[] = {{-999, 0, 0}, {-999, 0, 0}, {-999, 0, 0}, {12000, 1, 2}};
    for (PlanId plan : kBothPlans) {
        SetPlan(plan, {"ORIG", "DEST"});
        proc_test::InsertSid(plan);
        const Expect* expected = plan == PlanId::Active ? active : mod;
        for (int32_t i = 0; i < 4; ++i) {
            const FlightPlanLeg& leg = PlanLegs(plan)[i + 1];
            EXPECT_EQ(leg.alt, expected[i].alt) << proc_test::PlanName(plan) << " " << i + 1;
            EXPECT_EQ(leg.restr, expected[i].restr) << proc_test::PlanName(plan) << " " << i + 1;
            EXPECT_EQ(leg.alt_qual, expected[i].alt_qual) << proc_test::PlanName(plan);
        }
    }
}

TEST_F(ProcedureTest, SidNeverReadsLegsPastThePlansEnd) {
    // Stale legs tagged "SID" beyond the last index are no part of the plan.
    for (PlanId plan : kBothPlans) {
        SetPlan(plan, {"ORIG", "X1:SID", "X2:SID", "X3:SID", "X4"});
        PlanLast(plan) = 0;
        proc_test::SidRows({{"S1"}, {"S2"}});
        proc_test::InsertSid(plan);
        EXPECT_EQ(PlanText(plan), (Legs{"ORIG", "S1:SID", "S2:SID"})) << proc_test::PlanName(plan);
    }
    // A plan holding nothing but an old SID loses all of it, however short the new one.
    SetPlan(PlanId::Mod, {"ORIG", "X1:SID", "X2:SID", "X3:SID"});
    ModFlightPlan[3].type.clear();
    proc_test::SidRows({{"S1"}});
    InsertSidMod();
    EXPECT_EQ(PlanText(PlanId::Mod), (Legs{"ORIG", "S1:SID"}));
}

TEST_F(ProcedureTest, SidKeepsHoldsOnTheirFixesAndLeavesTheActiveLeg) {
    route_test::FillModPlan(4);  // EGLL F01 F02 F03 LFPG
    CreateHoldAtLeg(2, 0);
    mod_bod_pos = 3;
    proc_test::SidRows({{"S1"}, {"S2"}});
    InsertSidMod();
    EXPECT_EQ(route_test::ModIdents(), (Legs{"ORIG", "S1", "S2", "F01", "F02", "F03", "LFPG"}));
    EXPECT_EQ(ModFlightPlan[4].hold, 1);
    EXPECT_EQ(HoldModIndex(1), 4);
    EXPECT_EQ(mod_bod_pos, 5);

    SetPlan(PlanId::Active, {"ORIG", "A", "B", "DEST"});
    stpos = 1;
    bod_pos = 2;
    InsertSidActive();
    EXPECT_EQ(stpos, 1);  // the SID's first fix becomes the leg to fly
    EXPECT_EQ(bod_pos, 4);
}

TEST_F(ProcedureTest, SidStopsAtTheCapacity) {
    for (PlanId plan : kBothPlans) {
        SCOPED_TRACE(proc_test::PlanName(plan));
        proc_test::SidRows({{"S1"}, {"S2"}, {"S3"}});
        // 200 legs after the origin: no room at all, and the listing stays open.
        route_test::FillModPlan(200);
        if (plan == PlanId::Active) {
            for (int32_t i = 0; i <= 200; ++i) FlightPlan[i] = ModFlightPlan[i];
            fpln_last = 200;
        }
        gnsxls_sid_wpts_shown = 1;
        proc_test::InsertSid(plan);
        EXPECT_EQ(PlanLast(plan), 200);
        EXPECT_EQ(PlanLegs(plan)[1].ident, "F01");
        EXPECT_EQ(gnsxls_sid_wpts_shown, 1);

        // Room for two: the third row is dropped, the old legs stay.
        PlanLast(plan) = 197;
        PlanLegs(plan)[197].type = "APT";
        proc_test::InsertSid(plan);
        EXPECT_EQ(PlanLast(plan), 199);
        EXPECT_EQ(PlanLegs(plan)[1].ident, "S1");
        EXPECT_EQ(PlanLegs(plan)[2].ident, "S2");
        EXPECT_EQ(PlanLegs(plan)[3].ident, "F01");
        EXPECT_EQ(PlanLegs(plan)[199].ident, "F197");
        EXPECT_EQ(gnsxls_sid_wpts_shown, 0);
    }
}

TEST_F(ProcedureTest, SidDuplicatePassJoinsASidAndAStarAtTheirSharedFix) {
    for (PlanId plan : kBothPlans) {
        SetPlan(plan, {"ORIG", "X:STAR", "DEST"});
        proc_test::SidRows({{"S1"}, {"X"}});
        proc_test::InsertSid(plan);
        EXPECT_EQ(PlanText(plan), (Legs{"ORIG", "S1:SID", "X:SIDSTAR", "DEST"}));
    }
    // Three legs of one ident in a row: two remain.
    SetPlan(PlanId::Active, {"ORIG", "A", "A", "DEST"});
    proc_test::SidRows({{"A"}});
    InsertSidActive();
    EXPECT_EQ(PlanText(PlanId::Active), (Legs{"ORIG", "A", "A", "DEST"}));
}

// --- STAR ---

TEST_F(ProcedureTest, StarSequences) {
    struct Case {
        const char* name;
        std::initializer_list<const char*> plan;
        Legs expected;
    };
    const Case cases[] = {
        {"en route", {"ORIG", "A", "B", "DEST"}, {"ORIG", "A", "B", "S1:STAR", "S2:STAR", "DEST"}},
        {"no en-route leg", {"ORIG", "DEST"}, {"ORIG", "S1:STAR", "S2:STAR", "DEST"}},
        {"old STAR",
         {"ORIG", "A", "B", "T1:STAR", "T2:STAR", "DEST"},
         {"ORIG", "A", "B", "S1:STAR", "S2:STAR", "DEST"}},
        {"in front of an approach",
         {"ORIG", "A", "B", "P1:APPR", "P2:APPR", "DEST"},
         {"ORIG", "A", "B", "S1:STAR", "S2:STAR", "P1:APPR", "P2:APPR", "DEST"}},
        {"old STAR and approach",
         {"ORIG", "A", "B", "T1:STAR", "P1:APPR", "DEST"},
         {"ORIG", "A", "B", "S1:STAR", "S2:STAR", "DEST"}},
        {"no destination yet",
         {"ORIG", "A", "B"},
         {"ORIG", "A", "B", "S1:STAR", "S2:STAR", "DEST"}},
        {"first fix is the last en-route fix",
         {"ORIG", "A", "S1", "DEST"},
         {"ORIG", "A", "S1:STAR", "S2:STAR", "DEST"}},
        {"first fix is the SID's last fix",
         {"ORIG", "D1:SID", "S1:SID", "DEST"},
         {"ORIG", "D1:SID", "S1:SIDSTAR", "S2:STAR", "DEST"}},
        {"a bridged discontinuity closes, a second one stays",
         {"ORIG", "A", "DISCO", "A", "B", "DISCO", "B", "DEST"},
         {"ORIG", "A", "B", "DISCO", "B", "S1:STAR", "S2:STAR", "DEST"}},
        {"a discontinuity between two fixes stays",
         {"ORIG", "A", "DISCO", "B", "DEST"},
         {"ORIG", "A", "DISCO", "B", "S1:STAR", "S2:STAR", "DEST"}},
        {"an airport on the way is an en-route fix",
         {"ORIG", "A", "AIRP", "DEST"},
         {"ORIG", "A", "AIRP", "S1:STAR", "S2:STAR", "DEST"}},
    };
    for (PlanId plan : kBothPlans) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(proc_test::PlanName(plan)) + ": " + c.name);
            SetPlan(plan, c.plan);
            // The "last" ident of a plan without destination is a fix, not an airport.
            if (c.plan.size() == 3) PlanLegs(plan)[2].type = "INT";
            for (int32_t i = 0; i <= PlanLast(plan); ++i) {
                if (PlanLegs(plan)[i].ident == "AIRP") PlanLegs(plan)[i].type = "APT";
                if (PlanLegs(plan)[i].ident == kDiscoIdent) {
                    PlanLegs(plan)[i].type.clear();
                    PlanLegs(plan)[i].lat = PlanLegs(plan)[i].lon = 0.0;
                }
            }
            proc_test::StarRows({{"S1", "9000"}, {"S2", "7000-"}});
            gnsxls_star_wpts_shown = 1;
            proc_test::InsertStar(plan);
            EXPECT_EQ(PlanText(plan), c.expected);
            EXPECT_EQ(gnsxls_star_wpts_shown, 0);
        }
    }
}

TEST_F(ProcedureTest, StarLegAndDestinationFields) {
    SetPlan(PlanId::Active, {"ORIG", "A", "DEST"});
    FlightPlan[2].rwy = "27L";
    FlightPlan[2].proc = "APPR";
    proc_test::StarRows({{"A"}, {"S2", "7000-"}});
    StarLegRows[1].flyover = 1;
    InsertStarActive();
    // The survivor of the merged pair is the STAR's leg.
    const FlightPlanLeg& a = FlightPlan[1];
    EXPECT_EQ(a.proc, "STAR");
    EXPECT_TRUE(a.type.empty());
    EXPECT_EQ(a.flyover, 1);
    const FlightPlanLeg& s2 = FlightPlan[2];
    EXPECT_EQ(s2.airway, "ARR1B");
    EXPECT_EQ(s2.alt, 7000);
    EXPECT_EQ(s2.alt_qual, 2);
    EXPECT_EQ(s2.restr, 1);
    const FlightPlanLeg& dest = FlightPlan[3];
    EXPECT_EQ(dest.ident, "DEST");
    EXPECT_EQ(dest.type, "APT");
    EXPECT_TRUE(dest.rwy.empty());
    EXPECT_TRUE(dest.proc.empty());
    EXPECT_EQ(dest.alt, -999);
    EXPECT_EQ(dest.ias, -999);
    EXPECT_DOUBLE_EQ(dest.lat, proc_test::FixLat("DEST"));
}

TEST_F(ProcedureTest, StarIntoAnEmptyActivePlanStartsAtThePresentPosition) {
    fpln_last = -1;
    lat = 48.5;
    lon = 2.25;
    proc_test::StarRows({{"S1"}, {"S2"}});
    InsertStarActive();
    EXPECT_EQ(PlanText(PlanId::Active), (Legs{"PPOS", "S1:STAR", "S2:STAR", "DEST"}));
    EXPECT_DOUBLE_EQ(FlightPlan[0].lat, 48.5);
    EXPECT_DOUBLE_EQ(FlightPlan[0].lon, 2.25);

    // A cleared leg 0 alone is taken by the STAR's first fix.
    SetPlan(PlanId::Active, {"******"});
    InsertStarActive();
    EXPECT_EQ(PlanText(PlanId::Active), (Legs{"S1:STAR", "S2:STAR", "DEST"}));

    // The modifiable plan without legs has no route to arrive with.
    mod_fpln_last = -1;
    InsertStarMod();
    EXPECT_EQ(mod_fpln_last, -1);
}

TEST_F(ProcedureTest, StarActiveLegAndBottomOfDescentFollowTheirLegs) {
    // An active leg inside the replaced arrival goes back to the last en-route leg.
    SetPlan(PlanId::Active, {"ORIG", "A", "B", "T1:STAR", "T2:STAR", "DEST"});
    stpos = 4;
    bod_pos = 5;
    cross_at_elev = 3500;
    proc_test::StarRows({{"S1"}, {"S2"}, {"S3"}});
    InsertStarActive();
    EXPECT_EQ(stpos, 2);
    EXPECT_EQ(PlanText(PlanId::Active),
              (Legs{"ORIG", "A", "B", "S1:STAR", "S2:STAR", "S3:STAR", "DEST"}));
    // The destination was the bottom of descent and is again, at the crossing altitude.
    EXPECT_EQ(bod_pos, 6);
    EXPECT_EQ(FlightPlan[6].alt, 3500);

    // In the modifiable plan it keeps the old destination's altitude.
    SetPlan(PlanId::Mod, {"ORIG", "A", "B", "DEST"});
    ModFlightPlan[3].alt = 1200;
    mod_bod_pos = 3;
    stpos = kNoActiveLeg;
    InsertStarMod();
    EXPECT_EQ(mod_bod_pos, 6);
    EXPECT_EQ(ModFlightPlan[6].ident, "DEST");
    EXPECT_EQ(ModFlightPlan[6].alt, 1200);

    // In front of an approach the active leg and the bottom of descent move with their legs.
    SetPlan(PlanId::Active, {"ORIG", "A", "B", "P1:APPR", "P2:APPR", "DEST"});
    stpos = 3;
    bod_pos = 4;
    proc_test::StarRows({{"S1"}, {"S2"}});
    InsertStarActive();
    EXPECT_EQ(PlanText(PlanId::Active),
              (Legs{"ORIG", "A", "B", "S1:STAR", "S2:STAR", "P1:APPR", "P2:APPR", "DEST"}));
    EXPECT_EQ(stpos, 2);  // P1 lay after the anchor
    EXPECT_EQ(bod_pos, 6);

    // A merge before the active leg and the bridged discontinuity keep it on its fix.
    SetPlan(PlanId::Active, {"ORIG", "A", "DISCO", "A", "B", "C", "DEST"});
    FlightPlan[2].lat = FlightPlan[2].lon = 0.0;
    stpos = 5;  // flying to C
    proc_test::StarRows({{"S1"}});
    InsertStarActive();
    EXPECT_EQ(PlanText(PlanId::Active), (Legs{"ORIG", "A", "B", "C", "S1:STAR", "DEST"}));
    EXPECT_EQ(FlightPlan[stpos].ident, "C");
}

// The arrival's old legs after the anchor go; a bottom of descent on one of them that was not the
// last leg stays inside the plan all the same.
TEST_F(ProcedureTest, ABottomOfDescentOnADroppedLegStaysInThePlan) {
    struct Case {
        const char* what;
        PlanId plan;
        const char* tag;
        void (*insert)();
    };
    const Case cases[] = {
        {"STAR, active plan", PlanId::Active, "STAR", [] { InsertStarActive(); }},
        {"STAR, modifiable plan", PlanId::Mod, "STAR", [] { InsertStarMod(); }},
        {"approach, active plan", PlanId::Active, "APPR", [] { InsertApproachActive(); }},
        {"approach, modifiable plan", PlanId::Mod, "APPR", [] { InsertApproachMod(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string tag = std::string(":") + c.tag;
        SetPlan(c.plan, {"ORIG", "A", "B", ("T1" + tag).c_str(), ("T2" + tag).c_str(),
                         ("T3" + tag).c_str(), "DEST"});
        stpos = kNoActiveLeg;
        int32_t& bod = c.plan == PlanId::Active ? bod_pos : mod_bod_pos;
        bod = 5;  // T3, not the last leg
        star_leg_row_count = app_leg_row_count = 0;
        c.insert();
        const int32_t last = PlanLast(c.plan);
        EXPECT_EQ(last, 3);  // ORIG, A, B, DEST
        EXPECT_GE(bod, 0);
        EXPECT_LE(bod, last);
        // In the active plan it follows the legs put on the end, as a bottom of descent on the
        // old last leg does.
        if (c.plan == PlanId::Active) EXPECT_EQ(bod, last);
    }
}

TEST_F(ProcedureTest, StarModKeepsTheFlownPartOfTheRoute) {
    // The active plan flies its leg 4: legs up to 3 stay, the STAR goes in after them.
    SetPlan(PlanId::Mod, {"ORIG", "A", "T1:STAR", "T2:STAR", "T3:STAR", "DEST"});
    stpos = 4;
    proc_test::StarRows({{"S1"}, {"T3"}});
    InsertStarMod();
    EXPECT_EQ(PlanText(PlanId::Mod),
              (Legs{"ORIG", "A", "T1:STAR", "T2:STAR", "S1:STAR", "T3:STAR", "DEST"}));
    EXPECT_EQ(stpos, 4);

    // A modified route that ends before the active leg, or one flown direct to a lone fix, has
    // no flown part: it loses nothing but its destination and an old STAR, and the STAR goes in
    // front of an approach it has.
    for (int32_t active_leg : {50, 211}) {
        SetPlan(PlanId::Mod, {"ORIG", "A", "B", "DEST"});
        stpos = active_leg;
        InsertStarMod();
        EXPECT_EQ(PlanText(PlanId::Mod), (Legs{"ORIG", "A", "B", "S1:STAR", "T3:STAR", "DEST"}))
            << active_leg;
        SetPlan(PlanId::Mod, {"ORIG", "A", "B", "O1:STAR", "DEST"});
        InsertStarMod();
        EXPECT_EQ(PlanText(PlanId::Mod), (Legs{"ORIG", "A", "B", "S1:STAR", "T3:STAR", "DEST"}))
            << active_leg;
        SetPlan(PlanId::Mod, {"ORIG", "A", "X1:APPR", "X2:APPR", "DEST"});
        InsertStarMod();
        EXPECT_EQ(PlanText(PlanId::Mod),
                  (Legs{"ORIG", "A", "S1:STAR", "T3:STAR", "X1:APPR", "X2:APPR", "DEST"}))
            << active_leg;
    }
    // Merging starts at the active leg: an earlier repeated fix stays.
    SetPlan(PlanId::Mod, {"ORIG", "A", "A", "B", "C", "DEST"});
    stpos = 3;
    proc_test::StarRows({{"C"}, {"S2"}});
    InsertStarMod();
    EXPECT_EQ(PlanText(PlanId::Mod), (Legs{"ORIG", "A", "A", "B", "C:STAR", "S2:STAR", "DEST"}));
}

TEST_F(ProcedureTest, StarHoldsFollowTheirFixes) {
    SetPlan(PlanId::Mod, {"ORIG", "F01", "DISCO", "F01", "F05", "DEST"});
    ModFlightPlan[3].lat += 0.5;  // another place: the discontinuity is no bridge
    CreateHoldAtLeg(4, 0);
    proc_test::StarRows({{"S1"}});
    InsertStarMod();
    EXPECT_EQ(PlanText(PlanId::Mod),
              (Legs{"ORIG", "F01", "DISCO", "F01", "F05", "S1:STAR", "DEST"}));
    EXPECT_EQ(ModFlightPlan[4].hold, 1);

    // Bridged: the legs after the discontinuity move two places and the hold with its fix.
    ModFlightPlan[3].lat = ModFlightPlan[1].lat;
    InsertStarMod();
    EXPECT_EQ(PlanText(PlanId::Mod), (Legs{"ORIG", "F01", "F05", "S1:STAR", "DEST"}));
    EXPECT_EQ(ModFlightPlan[2].hold, 1);
    EXPECT_EQ(HoldModIndex(1), 2);
}

TEST_F(ProcedureTest, StarStopsAtTheCapacity) {
    // Replacing the arrival: rows that do not fit end the insertion, the listing stays open.
    route_test::FillModPlan(198);
    ModFlightPlan[198].type = "INT";
    proc_test::StarRows({{"S1"}, {"S2"}, {"S3"}});
    gnsxls_star_wpts_shown = 1;
    InsertStarMod();
    EXPECT_EQ(mod_fpln_last, 199);
    EXPECT_EQ(ModFlightPlan[199].ident, "S1");
    EXPECT_EQ(gnsxls_star_wpts_shown, 1);

    // In front of an approach: rows are dropped and the destination is rewritten in place.
    route_test::FillModPlan(198);
    ModFlightPlan[197].proc = "APPR";
    InsertStarMod();
    EXPECT_EQ(mod_fpln_last, 199);
    EXPECT_EQ(ModFlightPlan[197].ident, "S1");
    EXPECT_EQ(ModFlightPlan[198].ident, "F197");
    EXPECT_EQ(ModFlightPlan[199].ident, "DEST");
    EXPECT_EQ(gnsxls_star_wpts_shown, 0);
}

// --- Approach ---

void FiveLegApproach() {
    proc_test::ApproachRows(
        {{"P1", "3000+", "IAF"}, {"P2", "2000", "FAF"}, {"P3", "", "MAP"}, {"P4", "4000"}});
}

TEST_F(ProcedureTest, ApproachSequences) {
    struct Case {
        const char* name;
        std::initializer_list<const char*> plan;
        Legs active;
        Legs mod;  // with_disco 0
    };
    const Legs kActive = {"ORIG",    "A",       "S1:STAR", "S2:STAR", "P1:APPR",
                          "P2:APPR", "P3:APPR", "P4:APPR", "DEST"};
    const Legs kMod = {"ORIG", "A", "S1:STAR", "S2:STAR", "P1:APPR", "P2:APPR", "DEST"};
    const Case cases[] = {
        {"after the STAR", {"ORIG", "A", "S1:STAR", "S2:STAR", "DEST"}, kActive, kMod},
        {"in place of an old approach",
         {"ORIG", "A", "S1:STAR", "S2:STAR", "Q1:APPR", "Q2:APPR", "DEST"},
         kActive,
         kMod},
        {"the STAR ends at the first fix",
         {"ORIG", "A", "S1:STAR", "P1:STAR", "DEST"},
         {"ORIG", "A", "S1:STAR", "P1:STARAPPR", "P2:APPR", "P3:APPR", "P4:APPR", "DEST"},
         {"ORIG", "A", "S1:STAR", "P1:APPR", "P2:APPR", "DEST"}},
        {"a shared SID and STAR fix joins too",
         {"ORIG", "P1:SIDSTAR", "DEST"},
         {"ORIG", "P1:SIDSTARAPPR", "P2:APPR", "P3:APPR", "P4:APPR", "DEST"},
         {"ORIG", "P1:APPR", "P2:APPR", "DEST"}},
        {"an airport on the way stays",
         {"ORIG", "AIRP", "DEST"},
         {"ORIG", "AIRP", "P1:APPR", "P2:APPR", "P3:APPR", "P4:APPR", "DEST"},
         {"ORIG", "AIRP", "P1:APPR", "P2:APPR", "DEST"}},
    };
    // AIRP is an airport flown over on the way.
    const auto airport_on_the_way = [](PlanId plan) {
        for (int32_t i = 1; i < PlanLast(plan); ++i) {
            if (PlanLegs(plan)[i].ident == "AIRP") PlanLegs(plan)[i].type = "APT";
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FiveLegApproach();
        SetPlan(PlanId::Active, c.plan);
        airport_on_the_way(PlanId::Active);
        gnsxls_appr_wpts_shown = 1;
        InsertApproachActive();
        EXPECT_EQ(PlanText(PlanId::Active), c.active);
        EXPECT_EQ(gnsxls_appr_wpts_shown, 0);
        SetPlan(PlanId::Mod, c.plan);
        airport_on_the_way(PlanId::Mod);
        gnsxls_appr_wpts_shown = 1;
        InsertApproachMod(0);
        EXPECT_EQ(PlanText(PlanId::Mod), c.mod);
        EXPECT_EQ(gnsxls_appr_wpts_shown, 0);
    }
}

TEST_F(ProcedureTest, ApproachJoinedFixTakesTheFirstRowsAltitude) {
    struct Case {
        const char* alt;
        double alt_after;
        int32_t restr;
        int32_t alt_qual;
    };
    const Case cases[] = {
        {"3000", 3000, 3, 0}, {"3000+", 3000, 3, 1}, {"3000-", 3000, 3, 2},
        {"", 5555, 2, 0},     {"50", 5555, 2, 0},
    };
    for (const Case& c : cases) {
        SetPlan(PlanId::Active, {"ORIG", "A", "S2:STAR", "DEST"});
        FlightPlan[2].ias = 210;
        FlightPlan[2].alt = 5555;
        FlightPlan[2].alt_qual = 1;
        proc_test::ApproachRows({{"S2", c.alt, "IAF"}, {"P2"}});
        InsertApproachActive();
        const FlightPlanLeg& s2 = FlightPlan[2];
        EXPECT_EQ(s2.proc, "STARAPPR") << c.alt;
        EXPECT_EQ(s2.alt, c.alt_after) << c.alt;
        EXPECT_EQ(s2.restr, c.restr) << c.alt;
        EXPECT_EQ(s2.alt_qual, c.alt_qual) << c.alt;
        EXPECT_EQ(s2.ias, 210) << c.alt;
        EXPECT_TRUE(s2.fix_role.empty()) << c.alt;
    }
}

TEST_F(ProcedureTest, ApproachLegFields) {
    FiveLegApproach();
    SetPlan(PlanId::Active, {"ORIG", "A", "DEST"});
    SetPlan(PlanId::Mod, {"ORIG", "A", "DEST"});
    InsertApproachActive();
    InsertApproachMod(0);
    struct Expect {
        const char* role;
        double alt;
        int32_t restr;
        int32_t alt_qual;
        double ias;
    };
    // The active plan reads the altitudes alone; the modifiable plan adds the speeds.
    const Expect active[] = {{"IAF", 3000, 0, 1, -999}, {"FAF", 2000, 1, 0, -999}};
    const Expect mod[] = {{"IAF", 3000, 3, 1, 190}, {"FAF", 2000, 3, 0, 170}};
    for (int32_t i = 0; i < 2; ++i) {
        for (PlanId plan : kBothPlans) {
            const Expect& e = plan == PlanId::Active ? active[i] : mod[i];
            const FlightPlanLeg& leg = PlanLegs(plan)[i + 2];
            SCOPED_TRACE(std::string(proc_test::PlanName(plan)) + " " + leg.ident.c_str());
            EXPECT_EQ(leg.fix_role, e.role);
            EXPECT_EQ(leg.alt, e.alt);
            EXPECT_EQ(leg.restr, e.restr);
            EXPECT_EQ(leg.alt_qual, e.alt_qual);
            EXPECT_EQ(leg.ias, e.ias);
            EXPECT_EQ(leg.airway, "ILS27L");
            EXPECT_EQ(leg.proc, "APPR");
        }
    }
    // A plain fix without altitude keeps its speed alone.
    proc_test::ApproachRows({{"P1", ""}, {"P2", "90"}});
    SetPlan(PlanId::Mod, {"ORIG", "A", "DEST"});
    InsertApproachMod(0);
    for (int32_t i : {2, 3}) {
        EXPECT_EQ(ModFlightPlan[i].ias, 180);
        EXPECT_EQ(ModFlightPlan[i].restr, 0);
        EXPECT_EQ(ModFlightPlan[i].alt, -999);
    }
    // The destination leg: the airport's elevation, from the slot or the elevation text.
    EXPECT_EQ(ModFlightPlan[mod_fpln_last].alt, 160);
    EXPECT_EQ(FlightPlan[fpln_last].alt, proc_test::kDestElev);
    EXPECT_EQ(FlightPlan[fpln_last].type, "APT");
    // Without a runway chosen the approach names no VIA.
    gnsxls_arr_rwy = kUnsetText;
    InsertApproachActive();
    EXPECT_TRUE(FlightPlan[2].airway.empty());
}

TEST_F(ProcedureTest, ApproachDiscontinuityOfTheGnlu) {
    FiveLegApproach();
    SetPlan(PlanId::Mod, {"ORIG", "A", "S1:STAR", "S2:STAR", "DEST"});
    InsertApproachMod(1);
    EXPECT_EQ(PlanText(PlanId::Mod),
              (Legs{"ORIG", "A", "S1:STAR", "S2:STAR", "DISCO", "P1:APPR", "P2:APPR", "DEST"}));
    // The discontinuity stands at the approach's first fix, with its constraints.
    const FlightPlanLeg& disco = ModFlightPlan[4];
    EXPECT_DOUBLE_EQ(disco.lat, proc_test::FixLat("P1"));
    EXPECT_DOUBLE_EQ(disco.lon, proc_test::FixLon("P1"));
    EXPECT_EQ(disco.ias, 190);
    EXPECT_EQ(disco.alt, 3000);
    EXPECT_EQ(disco.restr, 3);
    EXPECT_EQ(disco.alt_qual, 1);
    EXPECT_TRUE(disco.proc.empty());

    // Again: the old approach and the discontinuity before it go, one new one comes.
    InsertApproachMod(1);
    EXPECT_EQ(PlanText(PlanId::Mod),
              (Legs{"ORIG", "A", "S1:STAR", "S2:STAR", "DISCO", "P1:APPR", "P2:APPR", "DEST"}));
    // A route ending at the first fix needs none.
    SetPlan(PlanId::Mod, {"ORIG", "A", "P1:STAR", "DEST"});
    InsertApproachMod(1);
    EXPECT_EQ(PlanText(PlanId::Mod), (Legs{"ORIG", "A", "P1:APPR", "P2:APPR", "DEST"}));
    // Nor does a route of the origin and one fix.
    SetPlan(PlanId::Mod, {"ORIG", "A", "DEST"});
    InsertApproachMod(1);
    EXPECT_EQ(PlanText(PlanId::Mod), (Legs{"ORIG", "A", "P1:APPR", "P2:APPR", "DEST"}));
}

TEST_F(ProcedureTest, ApproachModStepsTheRouteStateOnce) {
    FiveLegApproach();
    struct Case {
        int32_t before;
        int32_t with_disco;
        int32_t after;
    };
    const Case cases[] = {{0, 1, 1}, {0, 0, 1}, {3, 1, 4}, {3, 0, 4},
                          {1, 1, 1}, {2, 0, 2}, {4, 1, 4}};
    for (const Case& c : cases) {
        SetPlan(PlanId::Mod, {"ORIG", "A", "B", "DEST"});
        fms_fpln_active = c.before;
        InsertApproachMod(c.with_disco);
        EXPECT_EQ(fms_fpln_active, c.after) << c.before << " disco " << c.with_disco;
    }
}

TEST_F(ProcedureTest, ApproachModOnTheLastLegArmsADirectFromThePresentPosition) {
    FiveLegApproach();
    lat = 47.25;
    lon = 8.5;
    struct Case {
        int32_t state;
        int32_t active_leg;
        bool armed;
    };
    const Case cases[] = {{3, 3, true}, {4, 3, true}, {3, 2, false}, {2, 3, false}};
    for (const Case& c : cases) {
        ResetRouteState();
        SetPlan(PlanId::Active, {"ORIG", "A", "B", "DEST"});
        SetPlan(PlanId::Mod, {"ORIG", "A", "B", "DEST"});
        fms_fpln_active = c.state;
        stpos = c.active_leg;
        InsertApproachMod(0);
        EXPECT_EQ(direct_from_id == kDirectIdent, c.armed) << c.state << "/" << c.active_leg;
        EXPECT_EQ(direct_to_state, c.armed ? 1 : 0);
        if (c.armed) {
            EXPECT_DOUBLE_EQ(direct_from_lat, 47.25);
            EXPECT_DOUBLE_EQ(direct_from_lon, 8.5);
        }
    }
}

TEST_F(ProcedureTest, ApproachActiveStartAndActiveLeg) {
    FiveLegApproach();
    // An empty plan starts at the present position.
    fpln_last = -1;
    InsertApproachActive();
    EXPECT_EQ(PlanText(PlanId::Active),
              (Legs{"PPOS", "P1:APPR", "P2:APPR", "P3:APPR", "P4:APPR", "DEST"}));
    // An origin alone stays the route's start.
    SetPlan(PlanId::Active, {"ORIG"});
    InsertApproachActive();
    EXPECT_EQ(PlanText(PlanId::Active),
              (Legs{"ORIG", "P1:APPR", "P2:APPR", "P3:APPR", "P4:APPR", "DEST"}));
    // A cleared leg 0 alone is taken by the first fix.
    SetPlan(PlanId::Active, {"******"});
    InsertApproachActive();
    EXPECT_EQ(PlanText(PlanId::Active), (Legs{"P1:APPR", "P2:APPR", "P3:APPR", "P4:APPR", "DEST"}));
    // An active leg in the old approach goes back to the anchor; the bottom of descent follows
    // the appended legs to the destination.
    SetPlan(PlanId::Active, {"ORIG", "A", "Q1:APPR", "Q2:APPR", "DEST"});
    stpos = 3;
    bod_pos = 1;
    InsertApproachActive();
    EXPECT_EQ(stpos, 1);
    EXPECT_EQ(bod_pos, fpln_last);
    // Flying direct to the destination of a GNLU approach set apart by a discontinuity: the
    // active leg goes back to the fix before the gap, never to the gap.
    SetPlan(PlanId::Active, {"ORIG", "A", "S1:STAR", "DISCO", "Q1:APPR", "DEST"});
    FlightPlan[3].lat = FlightPlan[3].lon = 0.0;
    stpos = 5;
    InsertApproachActive();
    EXPECT_EQ(FlightPlan[stpos].ident, "S1");
}

// An arrival chosen while the aircraft flies one of the legs it replaces, on an active route:
// guidance always flies to the active leg's fix. The active leg goes back to the last en-route fix
// (the arrival is flown from its start, the same one chosen again too) and guidance turns there
// from where the aircraft is; an approach put in front of the destination of a route of one leg
// is that route's first leg, flown from the origin as sequencing flies a leg.
TEST_F(ProcedureTest, ArrivalChosenWhileFlyingItKeepsGuidanceOnTheActiveLeg) {
    struct Case {
        const char* name;
        std::initializer_list<const char*> plan;
        int32_t flying;  // the active leg before
        bool approach;   // else a STAR
        std::initializer_list<proc_test::RowEntry> rows;
        const char* to;  // the active leg's fix after
        bool direct;     // guidance turned to it from the present position
    };
    const Case cases[] = {
        {"the same approach again",
         {"ORIG", "A", "S1:STAR", "P1:APPR", "P2:APPR", "DEST"},
         4,
         true,
         {{"P1"}, {"P2"}},
         "S1",
         true},
        {"another approach",
         {"ORIG", "A", "S1:STAR", "P1:APPR", "P2:APPR", "DEST"},
         4,
         true,
         {{"R1"}, {"R2"}},
         "S1",
         true},
        {"an approach while flying to the destination",
         {"ORIG", "A", "S1:STAR", "DEST"},
         3,
         true,
         {{"P1"}, {"P2"}},
         "S1",
         true},
        {"an approach on a route of one leg, flying to the destination",
         {"ORIG", "DEST"},
         1,
         true,
         {{"P1"}, {"P2"}},
         "P1",
         false},
        {"a shorter approach on a route of approach legs alone",
         {"ORIG", "X:APPR", "Y:APPR", "Z:APPR", "DEST"},
         3,
         true,
         {{"P1"}},
         "DEST",
         true},
        {"the same STAR again",
         {"ORIG", "A", "T1:STAR", "T2:STAR", "DEST"},
         3,
         false,
         {{"T1"}, {"T2"}},
         "A",
         true},
        {"a STAR in front of the approach flown",
         {"ORIG", "A", "B", "P1:APPR", "P2:APPR", "DEST"},
         3,
         false,
         {{"S1"}, {"S2"}},
         "B",
         true},
    };
    for (const Case& c : cases) {
        SetPlan(PlanId::Active, c.plan);
        fms_fpln_active = kRouteActive;
        stpos = c.flying;
        bod_pos = fpln_last;
        const FlightPlanLeg& flown = FlightPlan[stpos];
        const FlightPlanLeg& before = FlightPlan[stpos - 1];
        ActWpt[0].ToId = flown.ident;
        ActWpt[0].to_lat = flown.lat;
        ActWpt[0].to_lon = flown.lon;
        ActWpt[0].FrId = before.ident;
        ActWpt[0].fr_lat = before.lat;
        ActWpt[0].fr_lon = before.lon;
        const LegIdent from = before.ident;
        if (c.approach) {
            proc_test::ApproachRows(c.rows);
            InsertApproachActive();
        } else {
            proc_test::StarRows(c.rows);
            InsertStarActive();
        }
        ASSERT_TRUE(StposIsLeg()) << c.name;
        const FlightPlanLeg& to = FlightPlan[stpos];
        EXPECT_EQ(to.ident, c.to) << c.name;
        EXPECT_EQ(ActWpt[0].ToId, to.ident) << c.name;
        EXPECT_EQ(ActWpt[0].to_lat, to.lat) << c.name;
        EXPECT_EQ(ActWpt[0].to_lon, to.lon) << c.name;
        EXPECT_EQ(ActWpt[0].FrId, c.direct ? LegIdent(kDirectIdent) : from) << c.name;
    }
}

TEST_F(ProcedureTest, ApproachStopsAtTheCapacity) {
    FiveLegApproach();
    route_test::FillModPlan(198);
    for (int32_t i = 0; i <= 198; ++i) FlightPlan[i] = ModFlightPlan[i];
    fpln_last = 198;
    InsertApproachActive();
    // Anchor F197, then P1 at 198 and P2 at 199; no room for the destination.
    EXPECT_EQ(fpln_last, 199);
    EXPECT_EQ(FlightPlan[199].ident, "P2");
    EXPECT_EQ(gnsxls_appr_wpts_shown, 1);

    InsertApproachMod(0);
    EXPECT_EQ(mod_fpln_last, 199);
    EXPECT_EQ(ModFlightPlan[199].ident, "P2");
}

// --- Insertion and removal together ---

TEST_F(ProcedureTest, InsertedProceduresComeOutAgainByTheirTags) {
    for (PlanId plan : kBothPlans) {
        SCOPED_TRACE(proc_test::PlanName(plan));
        gnsxls_fpl_view = plan == PlanId::Active ? 1 : 3;
        SetPlan(plan, {"ORIG", "A", "B", "DEST"});
        mod_stpos = 1;
        proc_test::SidRows({{"S1"}, {"A"}});
        proc_test::InsertSid(plan);
        proc_test::StarRows({{"B"}, {"T1"}, {"T2"}});
        proc_test::InsertStar(plan);
        proc_test::ApproachRows({{"T2", "3000", "IAF"}, {"P2", "2000", "FAF"}});
        plan == PlanId::Active ? InsertApproachActive() : InsertApproachMod(0);
        const Legs with_all =
            plan == PlanId::Active
                ? Legs{"ORIG", "S1:SID", "A", "B:STAR", "T1:STAR", "T2:STARAPPR", "P2:APPR", "DEST"}
                : Legs{"ORIG", "S1:SID", "A", "B:STAR", "T1:STAR", "T2:APPR", "P2:APPR", "DEST"};
        EXPECT_EQ(PlanText(plan), with_all);
        EXPECT_TRUE(RemoveApprTag());
        EXPECT_TRUE(RemoveStarTag());
        EXPECT_TRUE(RemoveSidTag());
        EXPECT_EQ(PlanText(plan), (Legs{"ORIG", "A", "DEST"}));
    }
}

}  // namespace
