// VNAV climb, cruise and descent: the entries (cruise altitude, speed and Mach, speed restriction,
// transition altitude) in every route state, with their undo slots and ERASE, and what each
// sub-page shows.
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "flight_pages_fixture.h"
#include "fms/route_state.h"

namespace gnlutest {
namespace {

// Plays VNAV key presses against the shared route globals and checks what they leave there, in the
// undo slots, in the scratchpad and on the drawn page. A test calls Start for a known sub-page and
// route state, then Enter with a text and a line key, or sets a key global that takes effect at
// the next Draw. Cruise altitude, speed and Mach entries turn route state 3 into 4 and keep the
// replaced value for ERASE, while restrictions and the transition altitude change at once and
// leave the state alone. The constant is 24 nines, more than a 64-bit integer holds, so a parser
// that overflows would show up as a wrongly accepted entry.
constexpr const char* k24Digits = "999999999999999999999999";

// The base values differ from sub-page to sub-page (250, 270 and 260 kt, Mach 0.70, 0.72 and
// 0.74), so an entry that lands in the wrong pair, or an ERASE that restores from the wrong slot,
// fails a check instead of matching by chance.
class GnluVnav : public GnluFlightPages {
protected:
    void SetUp() override {
        GnluFlightPages::SetUp();
        gnlu_page = kGnluVnavPage;
        gnlu_vnav_subpage = 1;
        // Both cruise altitudes start equal because an accepted entry must write both, and the
        // tests compare each with 20000 after a refusal.
        cruise_alt = 20000;
        route_cruise_alt = 20000;
        climb_ias = 250;
        climb_mach = 0.70;
        cruise_ias = 270;
        cruise_mach = 0.72;
        descent_ias = 260;
        descent_mach = 0.74;
    }
    // Sub-page s, route state `state`, from a clean module.
    void Start(int32_t subpage, int32_t state) {
        // The reset comes first so that it cannot overwrite the sub-page and route state set
        // below. The loops rely on it to undo the previous case: a refused entry is checked
        // against 20000 even when the case before it left 35000.
        Fresh();
        gnlu_vnav_subpage = subpage;
        fms_fpln_active = state;
    }
};

// What an entry leaves in the route state: an accepted entry makes an active route modified.
int32_t StateAfter(int32_t state, bool accepted) { return accepted && state == 3 ? 4 : state; }

// Three digits are read as a flight level and four or more as feet: "999" gives 99900 but "1000"
// gives 1000. 99900 is accepted and 99999 refused, so the upper limit lies between them. "FLX"
// leaves "X", which shows that the FL prefix is already cut off when the rest is refused.
TEST_F(GnluVnav, CruiseAltitudeOnClimbAndCruiseInEveryRouteState) {
    struct Case {
        const char* typed;
        int32_t altitude;  // 0: refused
        const char* left;  // the scratchpad after a refusal
    } cases[] = {
        {"350", 35000, ""}, {"FL350", 35000, ""}, {"35000", 35000, ""},
        {"1000", 1000, ""}, {"999", 99900, ""},   {"99999", 0, "99999"},
        {"0", 0, "0"},      {"FLX", 0, "X"},      {k24Digits, 0, k24Digits},
    };
    // Sub-pages 1 and 2 share the one cruise altitude, so the same expectations hold on both.
    for (int32_t subpage : {1, 2}) {
        for (int32_t state = 0; state <= 4; ++state) {
            for (const Case& c : cases) {
                Start(subpage, state);
                Enter(c.typed, 1);
                const std::string why = std::string(c.typed) + " sub-page " +
                                        std::to_string(subpage) + " state " + std::to_string(state);
                const bool accepted = c.altitude != 0;
                EXPECT_EQ(Refused(), !accepted) << why;
                EXPECT_EQ(cruise_alt, accepted ? c.altitude : 20000) << why;
                EXPECT_EQ(route_cruise_alt, accepted ? c.altitude : 20000) << why;
                // The slot is filled in state 4 as well as in 3, because Start leaves it at 0 and
                // this is the first altitude entry of a change already open. In states 0 to 2
                // there is no active route to go back to, so the slot stays 0, which means nothing
                // was kept.
                EXPECT_EQ(mod_cruise_alt, accepted && (state == 3 || state == 4) ? 20000 : 0)
                    << why;
                EXPECT_EQ(fms_fpln_active, StateAfter(state, accepted)) << why;
                EXPECT_EQ(gnlu_scratchpad.view(), accepted ? "" : c.left) << why;
            }
        }
    }
    // The descent page takes no cruise altitude, and an empty scratchpad is no entry.
    Start(3, 3);
    // The typed text must stay in the scratchpad, since key 1 on sub-page 3 has no field to take
    // it.
    Enter("350", 1);
    EXPECT_EQ(cruise_alt, 20000);
    EXPECT_EQ(gnlu_scratchpad.view(), "350");
    Start(1, 3);
    Enter("", 1);
    EXPECT_FALSE(Refused());
    // An empty entry must not open a modification either: state 3 would otherwise become 4 with
    // nothing changed.
    EXPECT_EQ(fms_fpln_active, 3);
}

// A speed may be 50 to 500 kt; the cases sit on and just outside both ends. Mach .39 is refused,
// 1.20 passes on each sub-page, 1.21 to 1.40 pass on climb alone, and 1.41 is refused there too. A
// pair is taken whole or not at all: "280/1.5" must not leave 280 behind. A speed with a trailing
// slash is refused, while a Mach with a leading slash is a valid entry.
TEST_F(GnluVnav, SpeedAndMachOnEachSubPage) {
    // Speed and Mach of each sub-page, with their undo slots.
    struct Target {
        int32_t* speed;
        double* mach;
        // The speed slots are doubles although the speeds are int32_t, so the checks below compare
        // them with 0.0, the empty value.
        double* speed_slot;
        double* mach_slot;
    };
    const Target targets[] = {
        {&climb_ias, &climb_mach, &mod_climb_ias, &mod_climb_mach},
        {&cruise_ias, &cruise_mach, &mod_cruise_ias, &mod_cruise_mach},
        {&descent_ias, &descent_mach, &mod_descent_ias, &mod_descent_mach},
    };
    struct Case {
        const char* typed;
        int32_t speed;    // 0: unchanged
        double mach;      // 0: unchanged
        bool climb_only;  // accepted on CLB, refused on CRZ and DES
        // What a refusal leaves differs by form: a Mach typed alone loses its slash, so "/1.41"
        // leaves "1.41" and "/" leaves nothing, while a pair such as "280/1.5" stays as typed.
        const char* left;
    } cases[] = {
        {"500", 500, 0, false, ""},
        {"50", 50, 0, false, ""},
        // Speeds in whole knots: a decimal or a letter is a mistype.
        {"250.9", 0, 0, false, "250.9"},
        {"25A", 0, 0, false, "25A"},
        {"280/.7A", 0, 0, false, "280/.7A"},
        {"28A/.78", 0, 0, false, "28A/.78"},
        {"/0.74", 0, 0.74, false, ""},
        {"501", 0, 0, false, "501"},
        {"49", 0, 0, false, "49"},
        {k24Digits, 0, 0, false, k24Digits},
        {"/.74", 0, 0.74, false, ""},
        {"/1.20", 0, 1.20, false, ""},
        {"/1.40", 0, 1.40, true, "1.40"},
        {"/1.21", 0, 1.21, true, "1.21"},
        {"/1.41", 0, 0, false, "1.41"},
        {"/.39", 0, 0, false, ".39"},
        {"/", 0, 0, false, ""},
        {"280/.78", 280, 0.78, false, ""},
        {"280/1.5", 0, 0, false, "280/1.5"},
        {"600/.78", 0, 0, false, "600/.78"},
        {"280/", 0, 0, false, "280/"},
    };
    for (int32_t subpage = 1; subpage <= 3; ++subpage) {
        for (int32_t state = 0; state <= 4; ++state) {
            for (const Case& c : cases) {
                Start(subpage, state);
                const Target& t = targets[subpage - 1];
                // Read after Start and before Enter, so these are the reset values of this
                // sub-page and not the result of the previous case.
                const int32_t speed_before = *t.speed;
                const double mach_before = *t.mach;
                Enter(c.typed, 2);
                const std::string why = std::string(c.typed) + " sub-page " +
                                        std::to_string(subpage) + " state " + std::to_string(state);
                // "/1.40" is the same text on the three sub-pages but is expected to pass on
                // sub-page 1 and to be refused on 2 and 3, where the speed, Mach, slots and route
                // state must all stay as they were.
                const bool refused_here = c.climb_only && subpage != 1;
                const bool accepted = !refused_here && (c.speed != 0 || c.mach != 0.0);
                // A zero in the table means that half was not typed, so the old value is expected:
                // after "/.74" on climb the speed is still 250, and after "500" the Mach is still
                // 0.70.
                const int32_t speed = accepted && c.speed ? c.speed : speed_before;
                const double mach = accepted && c.mach != 0.0 ? c.mach : mach_before;
                EXPECT_EQ(Refused(), !accepted) << why;
                EXPECT_EQ(*t.speed, speed) << why;
                EXPECT_DOUBLE_EQ(*t.mach, mach) << why;
                // An entry over the active route begins the change or joins the one pending,
                // and keeps for ERASE what it replaces, and only that: a speed alone keeps no
                // Mach. No other entry keeps anything.
                const bool began = accepted && (state == 3 || state == 4);
                EXPECT_EQ(*t.speed_slot, began && c.speed ? speed_before : 0.0) << why;
                EXPECT_EQ(*t.mach_slot, began && c.mach != 0.0 ? mach_before : 0.0) << why;
                EXPECT_EQ(fms_fpln_active, StateAfter(state, accepted)) << why;
                EXPECT_EQ(gnlu_scratchpad.view(), accepted ? "" : c.left) << why;
            }
        }
    }
}

// Both halves are required, and the two follow different number rules: "240/12000.5" is accepted
// with its fraction, while "240.7/12000.5" is refused for the fraction in the speed. A speed of 49
// or an altitude of 999 is too low. A refusal leaves the typed text whole, slash included.
TEST_F(GnluVnav, SpeedRestrictionsOnClimbAndDescent) {
    struct Case {
        const char* typed;
        bool accepted;
        double speed, altitude;
    } cases[] = {
        {"250/10000", true, 250, 10000},
        {"240.7/12000.5", false, 0, 0},
        {"240/12000.5", true, 240, 12000.5},
        {"240/12000A", false, 0, 0},
        {"24A/12000", false, 0, 0},
        {"25/10000", false, 0, 0},
        {"250/999", false, 0, 0},
        {"250/", false, 0, 0},
        {"250/500", false, 0, 0},
        {"2500", false, 0, 0},
        {"049/10000", false, 0, 0},
        {"999999999999999999/10000", false, 0, 0},
    };
    for (int32_t subpage : {1, 3}) {
        double& speed = subpage == 1 ? ClbSpdRest : DescSpdRest;
        double& altitude = subpage == 1 ? ClbAltRest : DescAltRest;
        for (const Case& c : cases) {
            Start(subpage, 3);
            // Set after Start, which would reset them. 230 and 9000 differ from the 250 / 10000
            // that the pages show by default, so the first case, "250/10000", proves a write and
            // does not pass on values that were already there.
            speed = 230;
            altitude = 9000;
            Enter(c.typed, 3);
            const std::string why = std::string(c.typed) + " sub-page " + std::to_string(subpage);
            EXPECT_EQ(Refused(), !c.accepted) << why;
            EXPECT_EQ(speed, c.accepted ? c.speed : 230) << why;
            EXPECT_EQ(altitude, c.accepted ? c.altitude : 9000) << why;
            EXPECT_EQ(gnlu_scratchpad.view(), c.accepted ? "" : c.typed) << why;
            // No undo, no modification.
            EXPECT_EQ(fms_fpln_active, 3) << why;
        }
    }
    // The key with nothing typed is no entry: nothing refused, nothing changed.
    Start(1, 3);
    ClbSpdRest = 230;
    Enter("", 3);
    EXPECT_FALSE(Refused());
    EXPECT_EQ(ClbSpdRest, 230);
    Start(2, 3);
    Enter("250/10000", 3);
    EXPECT_EQ(gnlu_scratchpad.view(), "250/10000") << "the cruise page takes no restriction";
}

// The largest int32_t, 2147483647, is refused and the number just below it accepted. Unlike keys 1
// and 3, key 9 with an empty scratchpad counts as a refusal. A refused entry leaves 18000, and an
// accepted one leaves route state 3, so there is nothing here for ERASE to undo.
TEST_F(GnluVnav, TransitionAltitudeOnTheClimbPage) {
    struct Case {
        const char* typed;
        int32_t trans_alt;  // 0: refused
    } cases[] = {
        {"5000", 5000}, {"2147483646", 2147483646}, {"", 0},        {"0", 0},
        {"-100", 0},    {"2147483647", 0},          {k24Digits, 0},
    };
    for (const Case& c : cases) {
        Start(1, 3);
        Enter(c.typed, 9);
        EXPECT_EQ(Refused(), c.trans_alt == 0) << c.typed;
        EXPECT_EQ(TransAlt, c.trans_alt ? c.trans_alt : 18000) << c.typed;
        EXPECT_EQ(fms_fpln_active, 3);
    }
}

// ERASE gives back the values from before the change began, whole, however many entries changed
// them since: a value entered but never executed never becomes active.
TEST_F(GnluVnav, EraseAfterTwoEntriesGivesBackTheValuesFromBeforeTheChange) {
    Start(1, 3);
    Enter("280", 2);
    // The second entry must not refill the slot. The climb speed goes 250, 280, 300; if the slot
    // took 280 here, ERASE would bring back a speed that was never executed.
    Enter("300", 2);
    Enter("FL300", 1);
    Enter("350", 1);
    gnlu_vnav_subpage = 2;
    Enter("290/.76", 2);
    Enter("/.78", 2);
    // ERASE is pressed on the climb sub-page although the last entries were made on cruise, so the
    // checks below also prove that one press restores the values of both sub-pages.
    gnlu_vnav_subpage = 1;
    EXPECT_EQ(fms_fpln_active, 4);
    EXPECT_EQ(climb_ias, 300);
    EXPECT_EQ(cruise_alt, 35000);
    EXPECT_DOUBLE_EQ(cruise_mach, 0.78);
    auto shown = Draw();
    ExpectShown(shown, {5, 253, "< ERASE"}, "modified");
    // The press is a global that the following Draw acts on. Setting it alone changes nothing, so
    // the checks must come after that Draw.
    gnlu_lsk = 6;
    shown = Draw();
    EXPECT_EQ(fms_fpln_active, 3);
    EXPECT_EQ(climb_ias, 250);
    EXPECT_DOUBLE_EQ(climb_mach, 0.70);
    EXPECT_EQ(cruise_alt, 20000);
    EXPECT_EQ(cruise_ias, 270);
    EXPECT_DOUBLE_EQ(cruise_mach, 0.72);
    // No descent value was entered, so its slots are empty. ERASE has to skip an empty slot:
    // writing it back would turn 260 kt and Mach 0.74 into zeros.
    EXPECT_EQ(descent_ias, 260);
    EXPECT_DOUBLE_EQ(descent_mach, 0.74);
    // The slots are emptied by ERASE, so the next change starts with nothing kept and its first
    // entry saves the value of that moment.
    EXPECT_EQ(mod_climb_ias, 0.0);
    EXPECT_EQ(mod_cruise_alt, 0);
    ExpectNothingAt(Draw(), 5, 253, "active");

    // A change begun elsewhere (a route edit) keeps nothing itself: VNAV lowering the descent
    // speed to a restriction meanwhile is no entry of the pilot's, and ERASE gives back the value
    // the first entry replaced. A cruise altitude typed on the GNS-XLS meanwhile is immediate,
    // and ERASE keeps it.
    Start(3, 3);
    StepRouteState();
    // Both speeds drop to 200 after the change has begun but before the first entry. The slot
    // therefore has to take 200 when "280" is entered, not the 260 that stood when the route
    // became modified.
    descent_ias = cruise_ias = 200;
    Enter("280", 2);
    Enter("300", 2);
    // The altitude is written directly, before the first altitude entry of this change, so "350"
    // keeps 31000 in the slot and ERASE returns to 31000, not to 20000.
    cruise_alt = 31000;
    ReactivateActiveRoute();
    gnlu_vnav_subpage = 1;
    Enter("350", 1);
    EXPECT_EQ(cruise_alt, 35000);
    gnlu_lsk = 6;
    Draw();
    EXPECT_EQ(fms_fpln_active, 3);
    EXPECT_EQ(descent_ias, 200);
    // The cruise speed was lowered without an entry, so its slot is empty and ERASE must leave it
    // at 200.
    EXPECT_EQ(cruise_ias, 200);
    EXPECT_EQ(cruise_alt, 31000);

    // Outside a modification ERASE does nothing.
    Start(2, 2);
    // In state 2 the entry takes effect at once and keeps no old value, so the key 6 press that
    // follows must leave 300 in place.
    Enter("300", 2);
    gnlu_lsk = 6;
    Draw();
    EXPECT_EQ(cruise_ias, 300);
    EXPECT_EQ(fms_fpln_active, 2);
}

// ERASE after a speed alone or a Mach alone gives back that value and leaves the other as it was,
// on every sub-page: the pair shows as it stood before the entry.
TEST_F(GnluVnav, EraseOfOneValueLeavesTheOtherAlone) {
    struct Pair {
        int32_t* speed;
        double* mach;
        const char* before;  // SetUp's values as the row shows them
    };
    const Pair pairs[] = {{&climb_ias, &climb_mach, "250 / 0.70"},
                          {&cruise_ias, &cruise_mach, "270 / 0.72"},
                          {&descent_ias, &descent_mach, "260 / 0.74"}};
    struct Case {
        const char* typed;
        // A printf format whose one gap takes the value that was not typed: a two-digit Mach
        // fraction when a speed was entered, a whole speed when a Mach was. On climb they give
        // "280 / 0.70" and "250 / 0.64".
        const char* modified;  // the row of CLB, CRZ, DES while the entry waits
    } cases[] = {{"280", "280 / 0.%02d"}, {"/.64", "%d / 0.64"}};
    for (int32_t subpage = 1; subpage <= 3; ++subpage) {
        const Pair& p = pairs[subpage - 1];
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.typed) + " sub-page " + std::to_string(subpage));
            Start(subpage, 3);
            const int32_t speed = *p.speed;
            const double mach = *p.mach;
            Enter(c.typed, 2);
            char modified[16];
            if (c.typed[0] == '/') {
                std::snprintf(modified, sizeof modified, c.modified, speed);
            } else {
                // Adding 0.5 rounds to the nearest hundredth before the cast cuts the fraction
                // off, so a product a hair under a whole number still gives the right digits: 0.72
                // becomes 72.5, then 72.
                std::snprintf(modified, sizeof modified, c.modified,
                              static_cast<int32_t>(mach * 100.0 + 0.5));
            }
            ExpectShown(Draw(), {5, 88, modified}, "modified");
            gnlu_lsk = 6;
            Draw();
            EXPECT_EQ(fms_fpln_active, 3);
            EXPECT_EQ(*p.speed, speed);
            EXPECT_DOUBLE_EQ(*p.mach, mach);
            ExpectShown(Draw(), {5, 88, p.before}, "erased");
        }
    }
}

// The presses build on one another, from sub-page 1 back to 3, forward to 1, then on to 2, so
// their order matters. The first two cross the wrap in both directions.
TEST_F(GnluVnav, PageKeysWrapAroundTheThreeSubPages) {
    gnlu_prev_page_key = 1;
    auto shown = Draw();
    EXPECT_EQ(gnlu_vnav_subpage, 3);
    ExpectShown(shown, {5, 0, "     PATH  DES"}, "PREV on CLB");
    gnlu_next_page_key = 1;
    shown = Draw();
    EXPECT_EQ(gnlu_vnav_subpage, 1);
    ExpectShown(shown, {150, 0, "CLB"}, "NEXT on DES");
    gnlu_next_page_key = 1;
    ExpectShown(Draw(), {200, 0, "CRZ"}, "NEXT on CLB");
}

TEST_F(GnluVnav, ClimbPageRows) {
    // The constraint leg DELTA (lon 4) 93 NM ahead of lon 2.45, the top of climb beyond it.
    auto climbing = [] {
        toc = 0;
        lon = 2.45;
        toc_lat = 0.0;
        toc_lon = 5.0;
        bod_pos = 4;
        FlightPlan[4].alt = 15000.0;
    };
    // A case holds a label, a change to the clean state, the rows that must show with their
    // positions, and the positions that must stay blank. The cases that hide the constraint rows
    // start from climbing() and break one condition each, so a failure points at that condition.
    const std::vector<ScreenCase> cases = {
        {"cruise",
         [] {},
         {{150, 0, "CLB"},
          {340, 5, "1 / 3"},
          {0, 26, "  C R Z    A L T"},
          {5, 43, "FL200"},
          {5, 88, "250 / 0.70"},
          {5, 132, "250 / 10000"},
          {0, 240, "-----------------------------"}},
         {{200, 22}, {5, 253}}},
        {"at the transition altitude", [] { cruise_alt = 18000; }, {{5, 43, "18000"}}, {}},
        {"just above it", [] { cruise_alt = 18100; }, {{5, 43, "FL181"}}, {}},
        {"a route file's flight level number",
         [] {
             // Here route_cruise_alt alone is non-zero, and the row shows a plain 0. The next case
             // zeroes both values, and only then does the box prompt replace the number.
             cruise_alt = 0;
             route_cruise_alt = 350;
         },
         {{5, 43, "    0"}},
         {}},
        {"no cruise altitude: the box prompt",
         [] { cruise_alt = route_cruise_alt = 0; },
         {},
         {{5, 43}}},
        {"restriction at 1000 ft hidden", [] { ClbAltRest = 1000; }, {}, {{5, 132}}},
        {"the next constraint before the top of climb",
         [=] {
             climbing();
             utc_min = 11.0;
         },
         {{200, 22, "A T   DELTA"},
          {200, 33, "15000.00"},
          {200, 55, "T O    DELTA"},
          {150, 66, "1230.6Z/93 NM"}},
         {}},
        {"a rounded minute of 60 belongs to the next hour",
         [=] {
             climbing();
             // At 300 kt the 93 NM take 18.6 minutes, so the minute is 59.6 and rounds to 60. The
             // hour has to carry with it, or the row would read 1260.
             utc_min = 41.0;  // 41 + 18.6 minutes
         },
         {{150, 66, "1300.6Z/93 NM"}},
         {}},
        {"top of climb passed",
         [=] {
             climbing();
             toc = 1;
         },
         {},
         {{200, 22}, {150, 66}}},
        {"60 kt",
         [=] {
             climbing();
             gsp = 60.0;
         },
         {},
         {{200, 22}}},
        {"top of climb nearer than the constraint",
         [=] {
             climbing();
             // 0.55 degrees is 33 NM, less than the 93 NM to the constraint, so the climb ends
             // before the constraint is reached and its rows are left out.
             toc_lon = 3.0;
         },
         {},
         {{200, 22}}},
        {"no active leg",
         [=] {
             climbing();
             stpos = kNoActiveLeg;
         },
         {},
         {{200, 22}}},
    };
    RunScreenCases(cases, [] { gnlu_vnav_subpage = 1; });
    // Two dashed separators in Courier New.
    Start(1, 3);
    const auto shown = Draw();
    ASSERT_NE(Find(shown, "--------------"), nullptr);
    EXPECT_EQ(Find(shown, "--------------")->family, "Courier New");
}

// Without a cruise altitude the row is a box of five empty digit cells: the box's two sides and
// the four lines between the cells cross the row's middle at 20-unit steps.
TEST_F(GnluVnav, NoCruiseAltitudeShowsFiveEmptyDigitCells) {
    for (int32_t subpage : {1, 2}) {
        Start(subpage, 3);
        // Both have to be zero: with route_cruise_alt still set, the row shows a number and not
        // the empty cells.
        cruise_alt = route_cruise_alt = 0;
        EXPECT_EQ(InkRunsAlongRow(56, 130), (std::vector<int>{5, 25, 45, 65, 85, 105}))
            << "sub-page " << subpage;
    }
}

// The page is drawn again after each change to the same state, so later steps build on earlier
// ones. The top of descent is 60 NM off, 12 minutes at 300 kt, which gives 1212Z. Without ground
// speed no time can be worked out, so its digits turn to dashes while the distance stays.
TEST_F(GnluVnav, CruisePageRows) {
    Start(2, 3);
    toc = 1;
    init_tod = 0;
    dist_to_tod = 60.0;
    dist_to_dest = 150.0;
    descent_ias = 250;
    WD = 270.0;
    WS = 25.0;
    auto shown = Draw();
    for (const Expected& e : std::vector<Expected>{{200, 0, "CRZ"},
                                                   {340, 5, "2 / 3"},
                                                   {275, 26, "T O  T/D"},
                                                   {235, 43, "1212Z/60 NM"},
                                                   {5, 88, "270 / 0.72"},
                                                   {255, 132, "270\u00B0/ 25"},
                                                   {235, 160, "DEST  E T A / F U E L"},
                                                   {250, 175, "1237Z / 8.5"},
                                                   {0, 240, "-----------------------------"}}) {
        ExpectShown(shown, e, "cruise");
    }
    ExpectNothingAt(shown, 0, 160, "pause not offered");
    ExpectNothingAt(shown, 0, 205, "1x not offered");

    WS = 0.0;
    gsp = 0.0;
    SetFuel(1000.0, 10000.0);
    shown = Draw();
    ExpectShown(shown, {255, 132, "---\u00B0 / ---"}, "calm");
    ExpectShown(shown, {235, 43, "----Z/60 NM"}, "no ground speed");
    ExpectNothingAt(shown, 235, 160, "no ground speed: no destination row");
    // The fuel was lowered while the ground speed was zero and the destination row hidden, so the
    // negative figure can be checked only once the speed is back.
    gsp = 300.0;
    shown = Draw();
    ExpectShown(shown, {250, 175, "1237Z / -4.0"}, "the destination's fuel may be negative");

    init_tod = 1;
    ExpectNothingAt(Draw(), 275, 26, "past the top of descent");
}

// A key works only while its arm flag is set. Switching an aid on clears its done latch, so that
// it can act again; switching it off leaves the latch alone. Each pass runs the same steps for one
// aid, with its own flags, key and row.
TEST_F(GnluVnav, TopOfDescentAidsAreSwitchedOnlyWhenOffered) {
    struct Aid {
        int32_t key;
        int32_t* arm;
        int32_t* on;
        int32_t* done;
        float label_y;
    };
    const Aid aids[] = {
        {4, &ArmPauseAtTod, &PauseAtTod, &tod_pause_done, 160},
        {5, &Arm1xAtTod, &OneXAtTod, &tod_1x_done, 205},
    };
    for (const Aid& aid : aids) {
        Start(2, 3);
        *aid.arm = 0;
        *aid.on = 1;
        *aid.done = 1;
        gnlu_lsk = aid.key;
        auto shown = Draw();
        EXPECT_EQ(*aid.on, 1) << aid.key;
        ExpectNothingAt(shown, 0, aid.label_y, "not offered");
        ExpectNothingAt(shown, 5, aid.label_y + 15, "not offered");

        // A fresh start, because the check above left the aid on; from there the key would switch
        // it off. The latch is set beforehand so that its clearing can be seen.
        Start(2, 3);
        *aid.arm = 1;
        *aid.done = 1;
        gnlu_lsk = aid.key;
        Draw();
        EXPECT_EQ(*aid.on, 1) << aid.key;
        EXPECT_EQ(*aid.done, 0) << "switched on, it acts at the next top of descent";
        shown = Draw();
        ExpectShown(shown, {5, aid.label_y + 15, "ARMED"}, "armed");
        *aid.done = 1;
        gnlu_lsk = aid.key;
        Draw();
        EXPECT_EQ(*aid.on, 0) << aid.key;
        EXPECT_EQ(*aid.done, 1) << "switching off leaves the latch";
        EXPECT_EQ(fms_fpln_active, 3);
        shown = Draw();
        ExpectNothingAt(shown, 5, aid.label_y + 15, "off");
        // The label stays while the aid is still offered, even when it is off; only "ARMED", 15
        // units below, goes away.
        EXPECT_NE(Find(shown, aid.key == 4 ? "P A U S E @ T O D" : "1X @ T O D"), nullptr);
    }
}

TEST_F(GnluVnav, DescentPageRows) {
    Start(3, 4);
    bod_pos = kRouteLast;
    // A last leg without an altitude prints as -999 in both altitude rows, since the page shows
    // the missing value as a number and does not hide the row.
    FlightPlan[kRouteLast].alt = kNoValue;
    auto shown = Draw();
    for (const Expected& e : std::vector<Expected>{{5, 0, "     PATH  DES"},
                                                   {340, 5, "3 / 3"},
                                                   {0, 43, " -999"},
                                                   {300, 26, "A T  DEST  "},
                                                   {290, 43, " -999"},
                                                   {5, 88, "260 / 0.74"},
                                                   {5, 132, "250 / 10000"},
                                                   {5, 253, "<ERASE"}}) {
        ExpectShown(shown, e, "descent");
    }
    EXPECT_EQ(Find(shown, "--------------"), nullptr);

    Start(3, 3);
    // Without an active leg the "E / D" label stays, but both altitudes and the destination label
    // go. The same start also checks a restriction at 1000 ft, which is hidden as on the climb
    // page.
    stpos = kNoActiveLeg;
    DescAltRest = 1000.0;
    shown = Draw();
    ExpectShown(shown, {0, 26, "  E / D    A L T"}, "no active leg");
    ExpectNothingAt(shown, 0, 43, "no active leg");
    ExpectNothingAt(shown, 300, 26, "no active leg");
    ExpectNothingAt(shown, 5, 132, "restriction at 1000 ft");
    ExpectNothingAt(shown, 5, 253, "active, not modified");
}

// These ids must neither draw nor be turned into another page, so gnlu_page is checked to be
// unchanged after the Draw.
TEST_F(GnluVnav, PageIdsOfTheOldVnavPagesDrawNothing) {
    for (int32_t page : {34, 35, 36}) {
        gnlu_page = page;
        EXPECT_TRUE(Draw().empty()) << page;
        EXPECT_EQ(gnlu_page, page);
    }
}

}  // namespace
}  // namespace gnlutest
