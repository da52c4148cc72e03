// The thrust rating window with the rated N1 it computes, and the EICAS that shows it.
#include <cmath>
#include <cstdio>
#include <string>
#include <tuple>

#include "fms/avionics_update.h"
#include "fms/fuel_figures.h"
#include "frame/avionics_state.h"
#include "frame/module_entry.h"
#include "frame/tokens.h"
#include "platform/control_names.h"
#include "system_displays_fixture.h"
#include "systems/cockpit_timers.h"

namespace zv_test {
namespace {

// Sets cockpit globals and simulator tokens, draws the thrust rating window or the EICAS into a
// canvas, and compares the recorded strings, positions and pixels with worked figures. Inputs must
// be in place before the draw or gauge callback, since those read them and may write results such
// as the rated N1 back to globals. Window tests go through the fixture's Screen, while most EICAS
// tests use EicasScreen, which can also drop strings clipped out of sight. Needle functions are
// called directly and take their engine pair from shared state, which a gauge callback or the test
// must set first. Icon and needle visibility is read from the hidden flag of the gauge's elements.
struct RatingCase {
    const char* name;
    int32_t mode;
    double alt_ft, temp_c;
    bool engine_ice, wing_ice;
    double rated;
    const char* shown;
};

TEST_F(SystemDisplayTest, RatedN1ByModeAltitudeTemperatureAndAntiIce) {
    const RatingCase cases[] = {
        {"take-off max, ISA sea level", 1, 0, 15, false, false, 94.22495, "94.2"},
        {"take-off max, cold", 1, 0, -30, false, false, 86.6501, "86.7"},
        {"cold, engine anti-ice", 1, 0, -30, true, false, 84.1501, "84.2"},
        {"cold, engine and wing anti-ice", 1, 0, -30, true, true, 82.1501, "82.2"},
        {"MCT high and cold reaches the cap", 3, 20000, -25, false, false, 97.0, "97.0"},
        {"MCT on a hot day: the temperature limit", 3, 0, 40, false, false, 91.6432, "91.6"},
        {"MCT low and mild: the altitude and temperature band", 3, 2000, 10, false, false, 93.6227,
         "93.6"},
        {"climb normal", 5, 0, 15, false, false, 86.91435, "86.9"},
        {"climb max is normal plus 1.9", 4, 0, 15, false, false, 88.81435, "88.8"},
        {"climb max capped where normal is", 4, 20000, -25, false, false, 97.0, "97.0"},
        {"take-off reduced", 2, 0, 15, false, false, 91.375, "91.4"},
        {"take-off reduced high and hot: the temperature limit", 2, 5000, 30, false, false, 91.2661,
         "91.3"},
    };
    for (const RatingCase& c : cases) {
        SCOPED_TRACE(c.name);
        trp_n1_mode = c.mode;
        alt = c.alt_ft;
        trp_temp = c.temp_c;
        eng3_anti_ice_switch = c.engine_ice ? 1 : 0;
        tail_anti_ice_switch = c.wing_ice ? 1 : 0;
        // Knob position 1 puts the rated N1 in the window; the other positions show the
        // temperature or a speed, and the text check below would then compare the wrong figure.
        trp_knob_pos = 1;
        const auto screen = Screen(
            53, 27, [](void* dc, const int32_t* size) { DrawTrp(trp_display, dc, size, 1); });
        // Drawing is what computes the rating and stores it in trp_n1_ref. The stored value is
        // checked unrounded, since the window text would hide small errors: 94.22495 shows as
        // 94.2.
        EXPECT_NEAR(trp_n1_ref, c.rated, 1e-9);
        // An assertion rather than an expectation, because the next lines index the first string
        // and an empty list would be read out of bounds.
        ASSERT_EQ(screen.size(), 1u);
        EXPECT_EQ(screen[0].text, c.shown);
        EXPECT_EQ(screen[0].colour, 0xFFDEE6E9u);
        // The canvas was local to Screen and is gone by now, so a count above zero means the draw
        // left a graphics object behind.
        EXPECT_EQ(gfx::LiveObjectCount(), 0);
    }
}

// With no usable temperature, or a mode outside 1 to 5, the window shows dashes and the last
// rating must survive. Modes 0 and 6 are the nearest values on either side of the range.
TEST_F(SystemDisplayTest, NoRatingWithoutTemperatureOrOutsideTheModes) {
    struct Case {
        const char* name;
        int32_t mode;
        double temp;
        int32_t knob;
        const char* shown;
    };
    const Case cases[] = {
        {"temperature not set, N1", 1, -999, 1, "---"},
        {"temperature not set, TEMP", 1, -999, 2, "---"},
        {"temperature not finite", 1, NAN, 1, "---"},
        {"mode 0", 0, 15, 1, "---"},
        {"mode 6", 6, 15, 1, "---"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Seeded again for each row, so a draw that overwrote the rating in one case cannot affect
        // the next. The later comparison is exact because the value must not have been touched at
        // all.
        trp_n1_ref = 91.5;
        trp_n1_mode = c.mode;
        trp_temp = c.temp;
        trp_knob_pos = c.knob;
        const auto screen = Screen(
            53, 27, [](void* dc, const int32_t* size) { DrawTrp(trp_display, dc, size, 1); });
        EXPECT_EQ(trp_n1_ref, 91.5);
        ASSERT_EQ(screen.size(), 1u);
        EXPECT_EQ(screen[0].text, c.shown);
    }
}

// Positions 2 to 5 select temperature, V1, VR and V2. Numbers are padded to three digits, so 7
// reads 007, and a speed of 0 counts as not set and reads as dashes. Position 6 draws no string.
TEST_F(SystemDisplayTest, WindowTextFollowsTheOuterKnob) {
    trp_n1_mode = 1;
    trp_temp = 7;
    trp_v1 = 0;
    trp_vr = 128;
    trp_v2 = 5;
    const struct {
        int32_t knob;
        const char* shown;
    } cases[] = {{2, "007"}, {3, "---"}, {4, "128"}, {5, "005"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.knob);
        trp_knob_pos = c.knob;
        const auto screen = Screen(
            53, 27, [](void* dc, const int32_t* size) { DrawTrp(trp_display, dc, size, 1); });
        ASSERT_EQ(screen.size(), 1u);
        EXPECT_EQ(screen[0].text, c.shown);
    }
    trp_knob_pos = 6;
    EXPECT_TRUE(Screen(53, 27, [](void* dc, const int32_t* size) {
                    DrawTrp(trp_display, dc, size, 1);
                }).empty());
}

TEST_F(SystemDisplayTest, WithoutDc2TheWindowIsDarkTheLightsOutAndTheRatingKept) {
    trp_n1_mode = 3;
    trp_state = 1;
    trp_knob_pos = 2;
    trp_temp = 15;
    trp_n1_ref = 88.0;
    GaugeHeader gauge = TRP_gauge;
    gauge.parameters = "";
    ElementHeader* head = TRP_element_list[0];
    auto element = [&](int n) { return GetNthElement(head, n); };
    // Reads the flag on the gauge's own element list, which the callback changes. The list is
    // shared, so the flags keep their state from one callback to the next.
    auto hidden = [&](int n) { return (element(n)->image_flags & kImageHidden) != 0; };

    // The flash counter is still 0 from SetUp, a value at which the callback refreshes visibility.
    TrpGaugeCallback(&gauge, kServiceBeforeDraw, 0);
    EXPECT_FALSE(hidden(2));  // knob at TEMP
    EXPECT_TRUE(hidden(3));
    EXPECT_FALSE(hidden(6));  // engaged 1
    EXPECT_TRUE(hidden(7));
    EXPECT_FALSE(hidden(10));  // MCT lit
    EXPECT_TRUE(hidden(8));
    trp_state = 2;  // the upper button's other light
    global_flash_ctr = 0;
    TrpGaugeCallback(&gauge, kServiceBeforeDraw, 0);
    EXPECT_TRUE(hidden(6));
    EXPECT_FALSE(hidden(7));

    DC2 = 0;
    global_flash_ctr = 4;  // not a visibility phase: the lights stay until phase 8
    TrpGaugeCallback(&gauge, kServiceBeforeDraw, 0);
    EXPECT_FALSE(hidden(10));
    global_flash_ctr = 8;
    TrpGaugeCallback(&gauge, kServiceBeforeDraw, 0);
    // Elements 6 to 12 are the button lights, and all of them must go out, including 7 and 10,
    // which were lit a moment ago.
    for (int n = 6; n <= 12; ++n) EXPECT_TRUE(hidden(n)) << n;
    EXPECT_FALSE(hidden(2));  // the knob's icons need no power

    // The canvas gets a colour of its own, so that the zero pixel checked below proves the
    // unpowered draw wiped the window rather than leaving it alone.
    gfxtest::Canvas canvas(53, 27, 0xFF123456u);
    const auto screen =
        Screen(canvas, [](void* dc, const int32_t* size) { DrawTrp(trp_display, dc, size, 1); });
    EXPECT_TRUE(screen.empty());
    EXPECT_EQ(canvas.At(20, 13), 0x00000000u);
    // Mode 3 and a valid temperature are still set, so an unpowered draw that went on computing
    // would replace the 88.0.
    EXPECT_EQ(trp_n1_ref, 88.0);
}

// ---------------------------------------------------------------------------------------------
// EICAS.

// With visible_only, the strings whose ink shows within the clip set before them.
std::vector<Shown> EicasScreen(SystemDisplayTest* t, int32_t screen, bool visible_only = false) {
    // A new canvas for each call, so nothing carries over between pictures. A test about what one
    // draw leaves for the next has to keep its own canvas and call DrawEicas itself.
    gfxtest::Canvas canvas(254, 462);
    gfx::ClearDrawnStrings();
    const int32_t size[2] = {254, 462};
    DrawEicas(eicas_display, canvas.dc(), size, 1, screen);
    std::vector<Shown> shown;
    for (int32_t i = 0; i < gfx::DrawnStringCount(); ++i) {
        const gfx::DrawnString* s = gfx::DrawnStringAt(i);
        // Ink wholly outside the clip set before it never shows: a drum digit drawn outside
        // its window is not on the screen.
        const bool hidden = visible_only && s->has_ink &&
                            (s->ink_right <= s->clip_left || s->ink_left >= s->clip_right ||
                             s->ink_bottom <= s->clip_top || s->ink_top >= s->clip_bottom);
        // A string without ink, such as a single space, is kept even with visible_only, so a
        // blanked readout can still be found by its position. The text is copied, so the result
        // outlives the next clearing of the record.
        if (!hidden) shown.push_back({s->text, s->device_x, s->device_y, s->colour});
    }
    (void)t;
    return shown;
}

// The EGT tokens are fed in Rankine while the gauge shows Celsius: 652 becomes 1173.6 + 491.69 =
// 1665.29. The offset has to agree with the one the gauge takes off, because the needle tests
// expect the Celsius figure back to within 1e-9.
double Rankine(double celsius) { return celsius * 1.8 + 491.69; }

// Neighbouring digits on a drum are 14 pixels apart and move down as the value grows. At 89.50 the
// 5 rests at y 108 with the 6 above it at 94. At 89.97 the tenths drum is 0.7 of the way from 9 to
// 0, so the 9 sits at 108 + 9.8, about 118, and the units and tens roll along with it because all
// of them are about to carry.
TEST_F(SystemDisplayTest, ReadoutsRollLikeADrumCounter) {
    struct Case {
        const char* name;
        double n1;
        // (x, y, text) expected; "<none>" where nothing may be drawn.
        std::vector<std::tuple<float, float, std::string>> expected;
    };
    // Digits that stand still are drawn as one string at x 53; rolling ones are drawn singly at x
    // 70, 61 and 51, which leaves the fixed string blank. Held at 999.99, the drums are 0.9
    // through a step: 108 + 12.6 is about 121.
    const Case cases[] = {
        {"89.50: fixed digits, tenths drum",
         89.50,
         {{53, 108, " 89"}, {83, 108, "5"}, {83, 94, "6"}, {76, 110, "."}, {70, 108, "<none>"}}},
        {"89.97: tenths, units and tens roll",
         89.97,
         {{83, 118, "9"}, {70, 118, "9"}, {61, 118, "8"}, {53, 108, " "}}},
        {"999.996 held at 999.99, every digit rolls",
         999.996,
         {{83, 121, "9"}, {70, 121, "9"}, {61, 121, "9"}, {51, 121, "9"}, {51, 108, "<none>"}}},
        {"1234 held at 999.99", 1234.0, {{51, 121, "9"}, {83, 121, "9"}}},
        {"9.996 rounds to ten: one leading blank", 9.996, {{53, 108, " 10"}, {83, 108, "0"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.SetToken(tok::kN1[0], c.n1);
        const auto screen = EicasScreen(this, 1);
        // Positions match to within half a pixel, so the expected whole numbers stand for
        // fractional ones such as 117.8.
        for (const auto& [x, y, text] : c.expected) {
            EXPECT_EQ(TextAt(screen, x, y), text) << "at " << x << ", " << y;
        }
    }
    // The tenths drum and the fixed digits each show within their own window.
    host.SetToken(tok::kN1[0], 89.50);
    const auto visible = EicasScreen(this, 1, true);
    EXPECT_EQ(TextAt(visible, 83, 108), "5");
    EXPECT_EQ(TextAt(visible, 53, 108), " 89");
}

// The picture is drawn over the last one: a readout or text box that goes blank must leave no
// digit or point of the value before it.
TEST_F(SystemDisplayTest, ABlankedReadoutLeavesNothingOfTheLastValue) {
    // One canvas is kept for both draws, so whatever the second draw fails to paint over remains
    // visible.
    gfxtest::Canvas canvas(254, 462);
    const int32_t size[2] = {254, 462};
    host.SetToken(tok::kN1[0], 89.50);
    host.SetToken(tok::kN1[1], 89.50);
    trp_n1_ref = 90.0;
    host.SetToken(TokenId(Token::fuel_weight_per_gallon), 1);
    host.SetToken(TokenId(Token::fuel_left_main_level), kTankFull);
    host.SetToken(TokenId(Token::fuel_left_main_capacity), 1111);
    host.SetToken(TokenId(Token::fuel_center_level), kTankFull);
    host.SetToken(TokenId(Token::fuel_center_capacity), 2222);
    const struct {
        const char* what;
        int left, top, right, bottom;
    } boxes[] = {
        {"N1 readout", 58, 110, 88, 124},
        {"vibration, first engine", 80, 22, 104, 36},
        {"vibration, second engine", 150, 22, 174, 36},
        {"N1 SET, first engine", 46, 48, 96, 62},
        {"N1 SET, second engine", 160, 48, 210, 62},
        {"left tank", 65, 418, 107, 432},
        {"centre tank", 147, 418, 189, 432},
    };
    // Counts the pixels in a box that are not opaque black, the colour of an empty display. The
    // right and bottom edges lie outside the box.
    const auto lit = [&](const auto& b) {
        int n = 0;
        for (int y = b.top; y < b.bottom; ++y) {
            for (int x = b.left; x < b.right; ++x) n += canvas.At(x, y) != 0xFF000000u;
        }
        return n;
    };
    DrawEicas(eicas_display, canvas.dc(), size, 1, 1);
    // Checked first, because a box placed where nothing is ever drawn would pass the blank check
    // below without testing anything.
    for (const auto& b : boxes) ASSERT_GT(lit(b), 0) << b.what << ": powered, it draws in its box";
    // The three buses go together so that all seven boxes blank in a single draw, whichever bus
    // feeds each of them.
    ESS_AC = ESS_DC = EMER_DC = 0;
    DrawEicas(eicas_display, canvas.dc(), size, 1, 1);
    for (const auto& b : boxes) EXPECT_EQ(lit(b), 0) << b.what;
}

// A tenths drum that rolls changes the picture only inside its own window (10 by 24 pixels
// beside the fixed digits): none of its other digits shows above or below it.
TEST_F(SystemDisplayTest, ARollingTenthsDrumShowsOnlyInItsWindow) {
    const int32_t size[2] = {254, 462};
    // The two pictures differ only in N1, 89.50 against 89.40. The fixed digits stay at 89 and the
    // vibration figure made from N1 stays at .1, so every changed pixel has to come from the
    // tenths drum.
    gfxtest::Canvas before(254, 462);
    gfxtest::Canvas after(254, 462);
    host.SetToken(tok::kN1[0], 89.50);
    DrawEicas(eicas_display, before.dc(), size, 1, 1);
    host.SetToken(tok::kN1[0], 89.40);
    DrawEicas(eicas_display, after.dc(), size, 1, 1);
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < 462; ++y) {
        for (int x = 0; x < 254; ++x) {
            if (before.At(x, y) == after.At(x, y)) continue;
            const bool in_window = x >= 85 && x < 95 && y >= 103 && y < 127;
            (in_window ? inside : outside)++;
        }
    }
    // Without this, two identical pictures would satisfy the check on the outside count.
    EXPECT_GT(inside, 0) << "the tenths digit changes";
    EXPECT_EQ(outside, 0);
}

// EGT uses the drum for its units, so 652 splits into a fixed 65 and a rolling 2. The last check
// looks where the other readouts put their decimal point.
TEST_F(SystemDisplayTest, EgtShowsTensWithARollingUnitAndNoPoint) {
    host.SetToken(tok::kEgt1, Rankine(652));
    const auto screen = EicasScreen(this, 1);
    EXPECT_EQ(TextAt(screen, 57, 202), " 65");
    EXPECT_EQ(TextAt(screen, 83, 202), "2");
    EXPECT_EQ(TextAt(screen, 76, 204), "<none>");
}

TEST_F(SystemDisplayTest, SmallFuelFlowShowsTheWeightUnit) {
    // A flow this small replaces the digits with the weight unit: the point becomes a space and
    // the drum is not drawn.
    host.SetToken(tok::kFuelFlow1, 50);
    for (const char* unit : {"LBS", "KGS"}) {
        SCOPED_TRACE(unit);
        std::snprintf(WeightUnit, sizeof WeightUnit, "%s", unit);
        const auto screen = EicasScreen(this, 1);
        EXPECT_EQ(TextAt(screen, 57, 362), unit);
        EXPECT_EQ(TextAt(screen, 76, 364), " ");
        EXPECT_EQ(TextAt(screen, 83, 362), "<none>");  // no drum
    }
    // While the fuel-used view runs, the totals show as digits.
    fuel_used[0] = 12345;
    // A running timer switches the fuel flow readout to the totals, shown in hundreds: 12345
    // becomes 123.45, which gives the fixed digits 123, the point and a rolling tenth. Three
    // digits start at x 55, two pixels left of the padded two-digit text.
    fuel_used_timer = 180;
    std::snprintf(WeightUnit, sizeof WeightUnit, "LBS");
    const auto used = EicasScreen(this, 1);
    EXPECT_EQ(TextAt(used, 55, 362), "123");
    EXPECT_EQ(TextAt(used, 76, 364), ".");
    // The flow is still 50 and the view timer is back at 0, so with power the unit would appear
    // here; without essential DC a space takes its place.
    ESS_DC = 0;
    fuel_used_timer = 0;
    EXPECT_EQ(TextAt(EicasScreen(this, 1), 57, 362), " ");
}

// A tank quantity that is no number shows blank, not the N1 SET text drawn just before it.
TEST_F(SystemDisplayTest, ATankQuantityThatIsNoNumberShowsBlank) {
    // Engines 2 and 4 are the second engine of their screens, so on both screens M81.1 is the last
    // N1 SET text drawn before the tanks and the one a stale buffer would repeat.
    n1_set_button2_pos = n1_set_button4_pos = 1;
    trp_n1_ref2 = trp_n1_ref4 = 81.1;
    host.SetToken(TokenId(Token::fuel_weight_per_gallon), 1);
    host.SetToken(TokenId(Token::fuel_center_level), kTankFull);
    host.SetToken(TokenId(Token::fuel_center_capacity), 2222);
    // The two bad quantities arise differently: the left one from a level that is not a number,
    // the right one from an infinite capacity. The centre tank stays valid to show that its
    // neighbour does not disturb it.
    host.SetToken(TokenId(Token::fuel_left_main_level), std::nan(""));
    host.SetToken(TokenId(Token::fuel_right_main_level), kTankFull);
    host.SetToken(TokenId(Token::fuel_right_main_capacity), INFINITY);
    std::snprintf(WeightUnit, sizeof WeightUnit, "LBS");
    const auto first = EicasScreen(this, 1);
    EXPECT_EQ(TextAt(first, 164, 46), "M81.1");
    EXPECT_EQ(TextAt(first, 65, 418), " ");
    EXPECT_EQ(TextAt(first, 147, 418), "2222");
    EXPECT_EQ(TextAt(EicasScreen(this, 2), 147, 418), " ");
}

// Vibration is N1 over a divisor particular to the engine, cut to a whole number of tenths and not
// rounded: 85 / 50 is 1.7 and shows .1, while 85 / 40 is 2.125 and shows .2. An N1 SET text starts
// with M when that engine's knob is pulled and shows its own figure; otherwise it shows the common
// rating.
TEST_F(SystemDisplayTest, TopReadoutsVibrationAndN1Set) {
    for (int e = 0; e < 4; ++e) host.SetToken(tok::kN1[e], 85);
    trp_n1_ref = 94.22495;
    trp_n1_ref2 = 90;
    n1_set_button2_pos = 1;
    auto one = EicasScreen(this, 1);
    EXPECT_EQ(TextAt(one, 83, 20), ".1");   // 85 / 50
    EXPECT_EQ(TextAt(one, 153, 20), ".1");  // 85 / 56
    EXPECT_EQ(TextAt(one, 50, 46), " 94.2");
    EXPECT_EQ(TextAt(one, 164, 46), "M90.0");
    auto two = EicasScreen(this, 2);
    EXPECT_EQ(TextAt(two, 83, 20), ".2");  // 85 / 40
    EXPECT_EQ(TextAt(two, 164, 46), " 94.2");

    // A negative rating is not just hidden: the draw writes 0 back to trp_n1_ref, which other
    // displays and needles also read.
    trp_n1_ref = -12.5;
    auto zeroed = EicasScreen(this, 1);
    EXPECT_EQ(trp_n1_ref, 0.0);
    EXPECT_EQ(TextAt(zeroed, 50, 46), " 0.0");
    ESS_DC = 0;
    ESS_AC = 0;
    auto dark = EicasScreen(this, 1);
    // Either an empty string or no string at all counts as dark here; the vibration text, by
    // contrast, must not be drawn.
    EXPECT_TRUE(TextAt(dark, 50, 46) == "" || TextAt(dark, 50, 46) == "<none>");
    EXPECT_EQ(TextAt(dark, 83, 20), "<none>");
}

// The parameter has to match exactly. Anything unknown, empty or null falls back to engines 1 and
// 2, even a 2 followed by a space.
TEST_F(SystemDisplayTest, EicasInstancesPickTheirEnginePair) {
    const struct {
        const char* parameters;
        int32_t screen;
    } cases[] = {{"1", 1}, {"2", 2}, {"1_VC", 1}, {"2_VC", 2}, {"VC", 1}, {"", 1}, {"2 ", 1}};
    for (const auto& c : cases) EXPECT_EQ(EicasScreenFor(c.parameters), c.screen) << c.parameters;
    EXPECT_EQ(EicasScreenFor(nullptr), 1);

    host.SetToken(tok::kN1[0], 41);
    host.SetToken(tok::kN1[2], 43);
    // A copy of the header, so that changing the parameters leaves the real gauge as it was.
    GaugeHeader gauge = EICAS_gauge;
    gauge.parameters = "2_VC";
    // The callback selects the pair that the needle functions then read, on the kill service as
    // well as on generate. Several instances share that selection, so each has to set it again
    // before its needles are read.
    EicasGaugeCallback(&gauge, kServiceGenerate, 0);
    EXPECT_EQ(EicasN1Needle1(nullptr), 43);
    gauge.parameters = "1";
    EicasGaugeCallback(&gauge, kServiceKill, 0);
    EXPECT_EQ(EicasN1Needle1(nullptr), 41);
}

// The panels page and the demo's captions describe each parameter string by the gauge's own
// table: each description must name the pair the instance then shows, and the words after
// "(without it" the pair of an instance placed without a parameter.
TEST_F(SystemDisplayTest, EicasParametersNameTheEnginesTheyShow) {
    // The engines get 41 to 44, so the first needle alone identifies the pair: 41 for engines 1
    // and 2, 43 for engines 3 and 4.
    for (int e = 0; e < 4; ++e) host.SetToken(tok::kN1[e], 41 + e);
    const auto names = [](const std::string& words, double first_engine_n1) {
        const bool one = words.find("engines 1 and 2") != std::string::npos;
        const bool three = words.find("engines 3 and 4") != std::string::npos;
        // Exactly one pair may be named; words that mention both or neither fail.
        return one != three && (one ? first_engine_n1 == 41 : first_engine_n1 == 43);
    };
    GaugeHeader gauge = EICAS_gauge;
    gauge.parameters = "";
    EicasGaugeCallback(&gauge, kServiceGenerate, 0);
    const double unplaced = EicasN1Needle1(nullptr);
    int described = 0;
    int defaults = 0;
    for (int32_t i = 0; i < platform::GaugeParameterList::Count(); ++i) {
        GaugeParameterName p{};
        ASSERT_TRUE(platform::GaugeParameterList::At(i, &p));
        if (std::string(p.gauge) != "EICAS") continue;
        ++described;
        gauge.parameters = p.parameter.parameter;
        EicasGaugeCallback(&gauge, kServiceGenerate, 0);
        const std::string meaning = p.parameter.meaning;
        const size_t without = meaning.find("(without it");
        // When the description has no such part, the substring runs to the end and the whole text
        // is checked against the needle.
        EXPECT_TRUE(names(meaning.substr(0, without), EicasN1Needle1(nullptr)))
            << p.parameter.parameter << ": \"" << meaning << "\" shows N1 "
            << EicasN1Needle1(nullptr);
        EXPECT_EQ(EicasN1Needle2(nullptr), EicasN1Needle1(nullptr) + 1) << p.parameter.parameter;
        if (without == std::string::npos) continue;
        ++defaults;
        EXPECT_TRUE(names(meaning.substr(without), unplaced)) << meaning;
    }
    // The counts keep the loop from passing on an empty or shortened table, so adding a parameter
    // means changing them.
    EXPECT_EQ(described, 5);  // 1, 2, and the virtual cockpit's 1_VC, 2_VC and VC
    EXPECT_EQ(defaults, 1);
}

// Every engine gets its own figures, so that a readout or needle fed from the other engine of
// its pair, or from the other pair, shows a wrong text.
TEST_F(SystemDisplayTest, EveryReadoutAndNeedleShowsItsOwnEngine) {
    struct Engine {
        double n1, egt_c, n2, flow_lb, used_lb, n1_set;
        bool knob_pulled;
        // Expected: vibration, N1 SET, and each readout's fixed digits and tenths drum.
        const char *vibration, *n1_set_text, *n1_head, *n1_drum, *egt_head, *egt_drum, *n2_head,
            *n2_drum, *flow_head, *flow_drum, *used_head, *used_drum;
    };
    // One knob is pulled on each screen, the first engine's on one and the second's on the other,
    // so both sources of the N1 SET text are seen on each screen. Flow and fuel used are shown in
    // hundreds: 2140 gives 21 and a drum at 4.
    const Engine engines[4] = {
        {52.3, 612, 71.5, 2140, 1230, 81.1, true, ".1", "M81.1", " 52", "3", " 61", "2", " 71", "5",
         " 21", "4", " 12", "3"},
        {45.6, 587, 73.2, 2360, 1450, 82.2, false, ".0", " 90.0", " 45", "6", " 58", "7", " 73",
         "2", " 23", "6", " 14", "5"},
        {88.1, 634, 76.8, 2530, 1670, 83.3, false, ".2", " 90.0", " 88", "1", " 63", "4", " 76",
         "8", " 25", "3", " 16", "7"},
        {40.4, 558, 78.3, 2770, 1810, 84.4, true, ".0", "M84.4", " 40", "4", " 55", "8", " 78", "3",
         " 27", "7", " 18", "1"},
    };
    const Token n1[4] = {Token::n1_1, Token::n1_2, Token::n1_3, Token::n1_4};
    const Token n2[4] = {Token::n2_1, Token::n2_2, Token::n2_3, Token::n2_4};
    const Token egt[4] = {Token::egt_1, Token::egt_2, Token::egt_3, Token::egt_4};
    const Token flow[4] = {Token::fuel_flow_1, Token::fuel_flow_2, Token::fuel_flow_3,
                           Token::fuel_flow_4};
    int32_t* knob[4] = {&n1_set_button1_pos, &n1_set_button2_pos, &n1_set_button3_pos,
                        &n1_set_button4_pos};
    double* own_set[4] = {&trp_n1_ref1, &trp_n1_ref2, &trp_n1_ref3, &trp_n1_ref4};
    for (int e = 0; e < 4; ++e) {
        host.SetToken(TokenId(n1[e]), engines[e].n1);
        host.SetToken(TokenId(n2[e]), engines[e].n2);
        host.SetToken(TokenId(egt[e]), Rankine(engines[e].egt_c));
        host.SetToken(TokenId(flow[e]), engines[e].flow_lb);
        fuel_used[e] = engines[e].used_lb;
        *knob[e] = engines[e].knob_pulled ? 1 : 0;
        *own_set[e] = engines[e].n1_set;
    }
    trp_n1_ref = 90;
    // Full tanks of different sizes at one pound a gallon: each quantity is its tank's capacity.
    host.SetToken(TokenId(Token::fuel_weight_per_gallon), 1);
    for (Token level :
         {Token::fuel_left_main_level, Token::fuel_center_level, Token::fuel_right_main_level})
        host.SetToken(TokenId(level), kTankFull);
    host.SetToken(TokenId(Token::fuel_left_main_capacity), 1111);
    host.SetToken(TokenId(Token::fuel_center_capacity), 2222);
    host.SetToken(TokenId(Token::fuel_right_main_capacity), 3333);
    std::snprintf(WeightUnit, sizeof WeightUnit, "LBS");

    const struct {
        int32_t screen;
        int first, second;
        const char *left_quantity, *right_quantity;
    } screens[] = {{1, 0, 1, "1111", "2222"}, {2, 2, 3, " ", "3333"}};
    // Screen 1 shows the left and centre tanks. Screen 2 shows only the right one and leaves its
    // first quantity blank.
    for (const auto& s : screens) {
        SCOPED_TRACE(s.screen);
        const Engine& a = engines[s.first];
        const Engine& b = engines[s.second];
        // The previous pass ended with the fuel-used view running, which would put totals where
        // the flows are expected.
        fuel_used_timer = 0;
        const auto shown = EicasScreen(this, s.screen);
        EXPECT_EQ(TextAt(shown, 83, 20), a.vibration);
        EXPECT_EQ(TextAt(shown, 153, 20), b.vibration);
        EXPECT_EQ(TextAt(shown, 50, 46), a.n1_set_text);
        EXPECT_EQ(TextAt(shown, 164, 46), b.n1_set_text);
        EXPECT_EQ(TextAt(shown, 65, 418), s.left_quantity);
        EXPECT_EQ(TextAt(shown, 147, 418), s.right_quantity);
        const struct {
            float x, y;
            const char* text;
        } readouts[] = {
            {53, 108, a.n1_head},    {83, 108, a.n1_drum},   {153, 108, b.n1_head},
            {183, 108, b.n1_drum},   {57, 202, a.egt_head},  {83, 202, a.egt_drum},
            {157, 202, b.egt_head},  {183, 202, b.egt_drum}, {53, 282, a.n2_head},
            {83, 282, a.n2_drum},    {153, 282, b.n2_head},  {183, 282, b.n2_drum},
            {57, 362, a.flow_head},  {83, 362, a.flow_drum}, {157, 362, b.flow_head},
            {183, 362, b.flow_drum},
        };
        for (const auto& r : readouts)
            EXPECT_EQ(TextAt(shown, r.x, r.y), r.text) << r.x << ", " << r.y;

        fuel_used_timer = 180;
        const auto used = EicasScreen(this, s.screen);
        EXPECT_EQ(TextAt(used, 57, 362), a.used_head);
        EXPECT_EQ(TextAt(used, 83, 362), a.used_drum);
        EXPECT_EQ(TextAt(used, 157, 362), b.used_head);
        EXPECT_EQ(TextAt(used, 183, 362), b.used_drum);

        // DrawEicas is told its pair as an argument, but the needle functions read this global, so
        // it has to be set before they are called.
        eicas_screen = s.screen;
        EXPECT_NEAR(EicasN1Needle1(nullptr), a.n1, 1e-9);
        EXPECT_NEAR(EicasN1Needle2(nullptr), b.n1, 1e-9);
        EXPECT_NEAR(EicasN1BugNeedle1(nullptr), a.knob_pulled ? a.n1_set : 90, 1e-9);
        EXPECT_NEAR(EicasN1BugNeedle2(nullptr), b.knob_pulled ? b.n1_set : 90, 1e-9);
        EXPECT_NEAR(EicasEgtNeedle1(nullptr), a.egt_c, 1e-9);
        EXPECT_NEAR(EicasEgtNeedle2(nullptr), b.egt_c, 1e-9);
        EXPECT_NEAR(EicasN2Needle1(nullptr), a.n2, 1e-9);
        EXPECT_NEAR(EicasN2Needle2(nullptr), b.n2, 1e-9);
        // The flow needles read in hundreds like the digits, so 2140 becomes 21.4. This holds for
        // pounds; with kilograms selected the value is also converted.
        EXPECT_NEAR(EicasFuelFlowNeedle1(nullptr), a.flow_lb * 0.01, 1e-9);
        EXPECT_NEAR(EicasFuelFlowNeedle2(nullptr), b.flow_lb * 0.01, 1e-9);
    }
}

// Elements 2 to 5 are the N1 needles and bugs, 6 to 9 those of EGT and N2, and 10 and 11 fuel
// flow. Losing essential DC hides only the first group, losing emergency DC hides all of them, and
// the fuel-used view hides only the flow needles.
TEST_F(SystemDisplayTest, NeedleVisibilityFollowsTheBusesOnFourPhases) {
    GaugeHeader gauge = EICAS_gauge;
    gauge.parameters = "1";
    ElementHeader* head = EICAS_element_list[0];
    auto hidden = [&](int n) { return (GetNthElement(head, n)->image_flags & kImageHidden) != 0; };
    struct Case {
        const char* name;
        int32_t ess_dc, emer_dc;
        double timer;
        bool n1_shown, egt_n2_shown, flow_shown;
    };
    const Case cases[] = {
        {"all powered", 1, 1, 0, true, true, true},
        {"fuel-used view", 1, 1, 180, true, true, false},
        {"no essential DC", 0, 1, 0, false, true, true},
        {"no emergency DC hides every needle", 1, 0, 0, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ESS_DC = c.ess_dc;
        EMER_DC = c.emer_dc;
        fuel_used_timer = c.timer;
        // Visibility is refreshed only at certain counter values, so both callbacks run before the
        // flags are checked. The flags also outlast each case, and stale ones would otherwise be
        // read.
        for (int32_t phase : {3, 15}) {
            global_flash_ctr = phase;
            EicasGaugeCallback(&gauge, kServiceBeforeDraw, 0);
        }
        for (int n = 2; n <= 5; ++n) EXPECT_EQ(hidden(n), !c.n1_shown) << n;
        for (int n = 6; n <= 9; ++n) EXPECT_EQ(hidden(n), !c.egt_n2_shown) << n;
        for (int n = 10; n <= 11; ++n) EXPECT_EQ(hidden(n), !c.flow_shown) << n;
        EXPECT_FALSE(hidden(1));
    }
    // The last case hid every needle: a new flight starts with them all shown.
    ResetEicasState();
    for (int n = 2; n <= 11; ++n) EXPECT_FALSE(hidden(n)) << n;
}

TEST_F(SystemDisplayTest, FuelUsedButtonsAndNeedleValues) {
    EXPECT_EQ(ShowFuelUsed(nullptr, kMouseLeftSingle), 0);
    EXPECT_EQ(fuel_used_timer, 180);
    fuel_used[0] = fuel_used[3] = 500;
    EXPECT_EQ(ResetFuelUsed(nullptr, kMouseLeftSingle), 0);
    for (double used : fuel_used) EXPECT_EQ(used, 0.0);

    eicas_screen = 1;
    std::snprintf(WeightUnit, sizeof WeightUnit, "LBS");
    host.SetToken(tok::kFuelFlow2, 2000);
    host.SetToken(tok::kEgt2, Rankine(500));
    EXPECT_NEAR(EicasFuelFlowNeedle2(nullptr), 20.0, 1e-9);
    EXPECT_NEAR(EicasEgtNeedle2(nullptr), 500.0, 1e-9);
    std::snprintf(WeightUnit, sizeof WeightUnit, "KGS");
    EXPECT_NEAR(EicasFuelFlowNeedle2(nullptr), 20.0 * 0.45359237, 1e-9);
    trp_n1_ref = 92;
    trp_n1_ref1 = 80;
    // The bug follows the common rating of 92 until the knob is pulled, and then the engine's own
    // 80.
    EXPECT_EQ(EicasN1BugNeedle1(nullptr), 92);
    n1_set_button1_pos = 1;
    EXPECT_EQ(EicasN1BugNeedle1(nullptr), 80);
    // Outside a known pair a needle holds what it showed.
    eicas_screen = 7;
    // Needle functions keep their last result between calls, so an unknown pair returns the 80
    // from the call above rather than zero.
    EXPECT_EQ(EicasN1BugNeedle1(nullptr), 80);
}

// At this refresh rate a draw with the counter at 3 is skipped and one at 0 goes through. A test
// that moves the counter has to bring it back to a drawing value before it expects strings.
TEST_F(SystemDisplayTest, EicasRefreshGateAndTheVirtualCockpitInstance) {
    PedRefreshRate = 1;
    global_flash_ctr = 3;
    EXPECT_TRUE(EicasScreen(this, 1).empty());
    global_flash_ctr = 0;
    EXPECT_FALSE(EicasScreen(this, 1).empty());
    EXPECT_EQ(gfx::LiveObjectCount(), 0);
}

}  // namespace
}  // namespace zv_test
