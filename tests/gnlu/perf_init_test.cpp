// PERF INIT: weights and fuel in the pilot's unit, and its entries: cruise altitude (a route
// modification), cruise wind, the ISA deviation and top-of-climb temperature tied through the
// cruise altitude, reserve fuel and the transition altitude.
#include <string>

#include "flight_pages_fixture.h"
#include "fms/route_state.h"

namespace gnlutest {
namespace {

constexpr const char* k24Digits = "999999999999999999999999";

class GnluPerfInit : public GnluFlightPages {
protected:
    void SetUp() override {
        GnluFlightPages::SetUp();
        gnlu_page = kGnluPerfInitPage;
        cruise_alt = 35000;
        zero_fuel_weight = 40000.0;
    }
    void Start(int32_t state) {
        Fresh();
        fms_fpln_active = state;
    }
};

TEST_F(GnluPerfInit, CruiseAltitudeEntries) {
    struct Case {
        const char* typed;
        int32_t altitude;  // 0: refused
        const char* left;
    } cases[] = {
        {"FL350", 35000, ""},
        {"350", 35000, ""},
        {"999", 99900, ""},
        {"1000", 1000, ""},
        {"41000", 41000, ""},
        {"FL", 0, ""},
        {"0", 0, "0"},
        {"-350", 0, "-350"},
        {k24Digits, 0, k24Digits},
        {"2147483647", 0, "2147483647"},
    };
    for (int32_t state = 0; state <= 4; ++state) {
        for (const Case& c : cases) {
            Start(state);
            cruise_alt = 20000;
            route_cruise_alt = 20000;
            Enter(c.typed, 7);
            const std::string why = std::string(c.typed) + " state " + std::to_string(state);
            const bool accepted = c.altitude != 0;
            EXPECT_EQ(Refused(), !accepted) << why;
            EXPECT_EQ(cruise_alt, accepted ? c.altitude : 20000) << why;
            // As on the VNAV pages, an entry is also the cruise altitude a waiting route file's
            // activation takes: EXEC flies the entry, not the file's.
            EXPECT_EQ(route_cruise_alt, accepted ? c.altitude : 20000) << why;
            // An entry that begins a change over the active route, or the first of the change
            // pending, keeps the value it replaced.
            EXPECT_EQ(mod_cruise_alt, accepted && (state == 3 || state == 4) ? 20000 : 0) << why;
            // A route being entered becomes complete, an active one modified.
            const int32_t state_after = accepted && (state == 1 || state == 3) ? state + 1 : state;
            EXPECT_EQ(fms_fpln_active, state_after) << why;
            EXPECT_EQ(gnlu_scratchpad.view(), accepted ? "" : c.left) << why;
        }
    }
}

TEST_F(GnluPerfInit, CruiseWindEntries) {
    struct Case {
        const char* typed;
        bool accepted;
        int32_t dir, spd;
    } cases[] = {
        {"270/45", true, 270, 45},
        {"090/5", true, 90, 5},
        {"27/45", false, 0, 0},
        {"270/", false, 0, 0},
        {"2704", false, 0, 0},
        {"270/45/3", false, 0, 0},
        {"270/99999999999999999999", false, 0, 0},
        // The direction a course, the speed a whole number the row can show.
        {"360/0", true, 360, 0},
        {"000/999", true, 0, 999},
        {"270/1000", false, 0, 0},
        {"ABC/50", false, 0, 0},
        {"270/AB", false, 0, 0},
        {"400/50", false, 0, 0},
        {"-05/50", false, 0, 0},
        {"270/-5", false, 0, 0},
        {"270/5A", false, 0, 0},
        {"27A/50", false, 0, 0},
        {"270/5.5", false, 0, 0},
    };
    for (const Case& c : cases) {
        Start(3);
        Enter(c.typed, 8);
        EXPECT_EQ(Refused(), !c.accepted) << c.typed;
        EXPECT_EQ(crz_wind_dir, c.dir) << c.typed;
        EXPECT_EQ(crz_wind_spd, c.spd) << c.typed;
        EXPECT_EQ(fms_fpln_active, 3);
    }
    Start(3);
    ExpectShown(Draw(), {290, 88, "---\u00B0/---"}, "no wind");
    Enter("270/45", 8);
    ExpectShown(Draw(), {290, 88, "270\u00B0/ 45"}, "wind");
}

TEST_F(GnluPerfInit, TemperaturesAreTiedThroughTheCruiseAltitude) {
    // At 35,000 ft the standard atmosphere is 69.3 degrees below sea level's 15.
    Start(3);
    auto shown = Draw();
    // The start values are tied too: ISA+30 is 15 + 30 - 69.3 at the top of climb.
    EXPECT_EQ(isa_dev, 30.0);
    EXPECT_NEAR(tc_oat, -24.3, 1e-9);
    ExpectShown(shown, {260, 128, "54\u00B0F 30\u00B0C"}, "start deviation");
    ExpectShown(shown, {260, 170, "-12\u00B0F -24\u00B0C"}, "start temperature");
    // A new cruise altitude moves the temperature with the deviation kept.
    cruise_alt = 20000;
    ExpectShown(Draw(), {260, 170, "42\u00B0F 5\u00B0C"}, "at 20,000 ft");
    EXPECT_NEAR(tc_oat, 5.4, 1e-9);
    EXPECT_EQ(isa_dev, 30.0);
    cruise_alt = 35000;
    Enter("-5", 9);
    EXPECT_EQ(isa_dev, -5.0);
    EXPECT_NEAR(tc_oat, -59.3, 1e-9);
    shown = Draw();
    ExpectShown(shown, {260, 128, "-9\u00B0F -5\u00B0C"}, "ISA deviation");
    ExpectShown(shown, {260, 170, "-75\u00B0F -59\u00B0C"}, "top-of-climb temperature");

    Enter("-50", 10);
    EXPECT_EQ(tc_oat, -50.0);
    EXPECT_NEAR(isa_dev, 4.3, 1e-9);

    struct Case {
        const char* typed;
        int32_t key;
        bool refused;
    } zeros[] = {{"00", 9, false}, {"0", 9, false},    {"5A", 9, true},
                 {"-", 10, true},  {"1e3", 9, true},   {"X", 10, true},
                 {"0", 10, false}, {"9E999", 9, true}, {"-9E999", 10, true}};
    for (const Case& c : zeros) {
        Start(3);
        Enter(c.typed, c.key);
        EXPECT_EQ(Refused(), c.refused) << c.typed << " on " << c.key;
        // Refused, the start values stay (ISA+30, -24.3 at 35,000 ft).
        EXPECT_NEAR(c.key == 9 ? isa_dev : tc_oat, c.refused ? (c.key == 9 ? 30.0 : -24.3) : 0.0,
                    1e-9);
    }
    Start(3);
    Enter("", 9);
    EXPECT_FALSE(Refused());
    EXPECT_EQ(isa_dev, 30.0);

    Start(3);
    Enter("-999", 9);
    shown = Draw();
    ExpectShown(shown, {260, 128, "---\u00B0F/---\u00B0C"}, "no ISA deviation");
    ExpectShown(shown, {260, 170, "-1864\u00B0F -1053\u00B0C"}, "computed from it");
    Enter("-999", 10);
    ExpectShown(Draw(), {260, 170, "---\u00B0F/---\u00B0C"}, "no temperature");

    // Without a cruise altitude the rows are hidden; their keys still act.
    Start(3);
    cruise_alt = 0;
    Enter("-5", 9);
    EXPECT_EQ(tc_oat, 10.0);
    shown = Draw();
    ExpectNothingAt(shown, 280, 114, "no cruise altitude");
    ExpectNothingAt(shown, 260, 170, "no cruise altitude");
}

// The standard temperature falls by whole thousands of feet of the cruise altitude: 35,500 ft
// counts as 35,000.
TEST_F(GnluPerfInit, TemperaturesUseWholeThousandsOfTheCruiseAltitude) {
    struct Case {
        int32_t altitude;
        double tc_oat;  // for an ISA deviation of -5
    } cases[] = {{35000, -59.3}, {35500, -59.3}, {35999, -59.3}, {36000, -61.28}, {999, 10.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.altitude);
        Start(3);
        cruise_alt = c.altitude;
        Enter("-5", 9);
        EXPECT_NEAR(tc_oat, c.tc_oat, 1e-9);
        Enter(std::to_string(c.tc_oat), 10);
        EXPECT_NEAR(isa_dev, -5.0, 1e-9);
    }
    Start(3);
    cruise_alt = 35500;
    Enter("-5", 9);
    ExpectShown(Draw(), {260, 170, "-75\u00B0F -59\u00B0C"}, "35,500 ft");
}

TEST_F(GnluPerfInit, ReserveFuelInTheShownUnit) {
    struct Case {
        const char* unit;
        const char* typed;
        int32_t key;
        bool accepted;
        double pounds;
    } cases[] = {
        {"KGS", "2.5", 4, true, 5511.55655}, {"LBS", "2000", 3, true, 2000000.0},
        {"LBS", "2000.001", 4, false, 0},    {"KGS", "908", 4, false, 0},
        {"LBS", "-1", 4, false, 0},          {"LBS", "0", 4, true, 0.0},
        {"LBS", k24Digits, 4, false, 0},
    };
    for (const Case& c : cases) {
        Start(3);
        SetFuel(3.0e6, 0.0);
        std::snprintf(WeightUnit, sizeof WeightUnit, "%s", c.unit);
        resv_fuel = 1234.0;
        Enter(c.typed, c.key);
        EXPECT_EQ(Refused(), !c.accepted) << c.typed;
        EXPECT_NEAR(resv_fuel, c.accepted ? c.pounds : 1234.0, 1e-6) << c.typed;
    }
    Start(3);
    SetFuel(3.0e6, 0.0);
    std::snprintf(WeightUnit, sizeof WeightUnit, "KGS");
    Enter("2.5", 4);
    ExpectShown(Draw(), {-5, 170, " 2.5"}, "reserve");
    Enter("0", 4);
    ExpectShown(Draw(), {0, 170, "-.-"}, "no reserve");
}

TEST_F(GnluPerfInit, TransitionAltitudeEntries) {
    struct Case {
        const char* typed;
        int32_t trans_alt;  // 0: refused
    } cases[] = {{"5000", 5000}, {"0", 0}, {"", 0}, {k24Digits, 0}};
    for (const Case& c : cases) {
        Start(3);
        Enter(c.typed, 11);
        EXPECT_EQ(Refused(), c.trans_alt == 0) << c.typed;
        EXPECT_EQ(TransAlt, c.trans_alt ? c.trans_alt : 18000) << c.typed;
    }
    Start(3);
    ExpectShown(Draw(), {315, 220, "18000"}, "transition altitude");
    TransAlt = 0;
    ExpectNothingAt(Draw(), 315, 220, "no transition altitude");
}

TEST_F(GnluPerfInit, TheScreen) {
    const std::vector<ScreenCase> cases = {
        {"active route",
         [] {},
         {{26, 0, "ACT"},
          {120, 0, "PERF INIT"},
          {330, 5, " 1 / 1 "},
          {-5, 43, "50.0"},
          {-5, 88, "10.0"},
          {-5, 128, "40.0"},
          {0, 170, "-.-"},
          {310, 43, "FL350"},
          {0, 253, "<INDEX"}},
         {}},
        {"modified route", [] { fms_fpln_active = 4; }, {{26, 0, "MOD"}, {0, 253, "<ERASE"}}, {}},
        {"no route", [] { fms_fpln_active = 0; }, {}, {{26, 0}}},
        {"no fuel", [this] { SetFuel(0.0, 0.0); }, {{-5, 88, "---.-/-.-"}}, {}},
        {"kilograms",
         [] { std::snprintf(WeightUnit, sizeof WeightUnit, "KGS"); },
         {{-5, 43, "22.7"}, {-5, 128, "18.1"}},
         {}},
        {"no cruise altitude", [] { cruise_alt = 0; }, {{310, 43, "-----"}}, {}},
        {"a route file's cruise altitude",
         [] {
             cruise_alt = 0;
             route_cruise_alt = 25000;
         },
         {{310, 43, "FL250"}},
         {}},
        {"a route file's flight level number",
         [] {
             cruise_alt = 0;
             route_cruise_alt = 350;
         },
         {{310, 43, "    0"}},
         {}},
    };
    RunScreenCases(cases, [] {});
    Start(3);
    cruise_alt = 0;
    EXPECT_EQ(Find(Draw(), "-----")->family, "Courier New");
}

TEST_F(GnluPerfInit, LineKeySixErasesAModificationElseGoesToTheIndex) {
    Start(3);
    Enter("FL310", 7);
    EXPECT_EQ(fms_fpln_active, 4);
    gnlu_lsk = 6;
    Draw();
    EXPECT_EQ(fms_fpln_active, 3);
    EXPECT_EQ(cruise_alt, 35000);
    EXPECT_EQ(gnlu_page, kGnluPerfInitPage);
    gnlu_lsk = 6;
    Draw();
    EXPECT_EQ(gnlu_page, kGnluInitRefIndexPage);
}

// PERF LIMITS, the second sub-page, which nothing selects: the speed limits of each phase without
// Mach limits, and L6 back to the index whatever the route state.
TEST_F(GnluPerfInit, PerfLimitsSubPage) {
    const char* const lines[] = {"180 /.  0                              300 / .  0",
                                 "230 /.  0                              330 / .  0"};
    for (int32_t state : {3, 4}) {
        SCOPED_TRACE(state);
        Start(state);
        gnlu_perf_init_subpage = 2;
        gnlu_scratchpad = "FL310";
        const auto shown = Draw();
        for (const Expected& e : std::vector<Expected>{
                 {0, 0, "PERF  LIMITS"},
                 {220, 0, " 2 /  2"},
                 {30, 26, "  T I M E    E R R O R    T O L E R A N C E"},
                 {42, 43, "   1 5    S E C    A T    R T A    W P T"},
                 {0, 73, "  M I N    S P D     - - C L B - -           M A X    S P D"},
                 {0, 88, lines[0]},
                 {0, 118, "                            - -  C R Z - -"},
                 {0, 132, lines[1]},
                 {0, 160, "                            - -  D E S - -"},
                 {0, 175, lines[0]},
                 {0, 280, "FL310"}}) {
            ExpectShown(shown, e, "PERF LIMITS");
        }
        EXPECT_EQ(Find(shown, "PERF INIT"), nullptr);
        EXPECT_EQ(Find(shown, "<ERASE"), nullptr);
        // Its keys enter nothing; L6 goes to the index, also with a modification pending.
        Enter("FL310", 7);
        EXPECT_EQ(cruise_alt, 35000);
        gnlu_lsk = 6;
        Draw();
        EXPECT_EQ(fms_fpln_active, state);
        EXPECT_EQ(gnlu_page, kGnluInitRefIndexPage);
    }
    // PERF INIT itself is one sub-page of one.
    Start(3);
    ExpectShown(Draw(), {330, 5, " 1 / 1 "}, "PERF INIT");
}

}  // namespace
}  // namespace gnlutest
