// The systems meters, the pressurisation readout and the throttle quadrant, read through their
// element lists and clicked through their mouse functions.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "fms/avionics_update.h"
#include "frame/data_exchange.h"
#include "frame/key_events.h"
#include "instrument_test_support.h"
#include "platform/control_names.h"
#include "systems/cabin_altitude.h"
#include "systems/cockpit_timers.h"
#include "systems/electrical_power.h"
#include "systems/mechanical_systems.h"
#include "systems/meter_gauges.h"
#include "systems/sound_scheduler.h"
#include "systems/throttle_gauge.h"

namespace zvtest {
namespace {

// Sets the simulator tokens, named variables and global cockpit state that the meters and the
// throttle quadrant depend on, then checks what their elements report. A before-update service
// call fixes a gauge's parameter selection and its images' visibility, so those checks call Update
// first. Needle, slider and text callbacks are called directly and follow the current state at
// once. Mouse functions get a point and flags, and the key events they send are read back from the
// host. State carries over from one check to the next within a test, so the order of assignments
// matters.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class MeterTest : public InstrumentTest {
protected:
    // The gauge as a panel places it: its own header with a parameter string.
    static void Update(GaugeHeader& gauge, const char* parameters) {
        // The selection made by the callback has to outlive this local copy, because callers read
        // it afterwards through the original gauge. Working on a copy leaves the shared header's
        // parameter pointer untouched, so one case's string does not stay behind for the next.
        GaugeHeader placed = gauge;
        placed.parameters = parameters;
        placed.callback(&placed, kServiceBeforeUpdate, 0);
    }
};

TEST_F(MeterTest, OnlyExactlyTwoPicksTheSecondSystem) {
    green_hyd_pr = 3000.0;
    yellow_hyd_pr = 1000.0;
    EXPECT_EQ(Value(HYD_PRESS_gauge, 1), 1000.0);  // before the first update
    // The parameter is compared whole, not parsed: " 2" and "2 " keep the default, as do null,
    // empty and unknown strings. The two pressures differ, so 3000 can only be green and 1000 only
    // yellow.
    struct Case {
        const char* parameters;
        double pressure;
    } cases[] = {{nullptr, 1000.0}, {"", 1000.0},  {"1", 1000.0}, {" 2", 1000.0},
                 {"2 ", 1000.0},    {"2", 3000.0}, {"3", 1000.0}};
    for (const Case& c : cases) {
        Update(HYD_PRESS_gauge, c.parameters);
        EXPECT_EQ(Value(HYD_PRESS_gauge, 1), c.pressure) << (c.parameters ? c.parameters : "none");
    }
    // Other services leave the selection alone.
    Update(HYD_PRESS_gauge, "2");
    // With "2" selected, a draw call carrying "1" must leave green showing. If the callback took
    // its parameter on this service too, the needle would go back to 1000.
    GaugeHeader placed = HYD_PRESS_gauge;
    placed.parameters = "1";
    HydPressGaugeCallback(&placed, kServiceBeforeDraw, 0);
    EXPECT_EQ(Value(HYD_PRESS_gauge, 1), 3000.0);
    Update(HYD_QTY_gauge, "2");
    EXPECT_EQ(Value(HYD_QTY_gauge, 1), 77.0);
}

TEST_F(MeterTest, SelectionsOfTheOtherMeters) {
    cabin_duct_temp = 24.0;
    fltdk_duct_temp = 18.0;
    tr1_amps = 20.0;
    tr2_amps = 25.0;
    gen1_load = 125.0;
    apu_gen_load = 40.0;
    gen4_load = 80.0;
    // No two sources hold the same number, so a reading identifies the source picked. AC_AMPS
    // takes "2" for the APU and "3" for generator 4, and the unknown "4" falls back to generator
    // 1.
    struct Case {
        GaugeHeader* gauge;
        const char* parameters;
        double value;
    } cases[] = {
        {&DUCT_TEMP_gauge, "2", 24.0},   {&DUCT_TEMP_gauge, "1", 18.0}, {&TR_AMPS_gauge, "2", 25.0},
        {&TR_AMPS_gauge, nullptr, 20.0}, {&AC_AMPS_gauge, "3", 80.0},   {&AC_AMPS_gauge, "2", 40.0},
        {&AC_AMPS_gauge, "4", 125.0},
    };
    for (const Case& c : cases) {
        Update(*c.gauge, c.parameters);
        EXPECT_EQ(Value(*c.gauge, 1), c.value) << c.gauge->name << " " << c.value;
    }
}

// The panels page describes each parameter string by the gauge's own table: the description must
// name the generator whose load the needle then shows, and no other.
TEST_F(MeterTest, AcAmpsParametersNameTheGeneratorTheyRead) {
    gen1_load = 125.0;
    apu_gen_load = 40.0;
    gen4_load = 80.0;
    const struct {
        double load;
        const char* name;
    } generators[] = {{125.0, "generator 1"}, {40.0, "APU"}, {80.0, "generator 4"}};
    int described = 0;
    for (int32_t i = 0; i < platform::GaugeParameterList::Count(); ++i) {
        GaugeParameterName p{};
        ASSERT_TRUE(platform::GaugeParameterList::At(i, &p));
        if (std::string(p.gauge) != "AC_AMPS") continue;
        ++described;
        Update(AC_AMPS_gauge, p.parameter.parameter);
        const double shown = Value(AC_AMPS_gauge, 1);
        // Only what the placement picks: the words after "(without it" are the default's.
        const std::string meaning = p.parameter.meaning;
        // When the phrase is absent, find returns npos and substr keeps the whole text, so a
        // description without a default clause is still checked.
        const std::string picked = meaning.substr(0, meaning.find("(without it"));
        for (const auto& g : generators) {
            // The comparison works in both directions: when the needle shows 40, the text must
            // contain "APU" and neither "generator 1" nor "generator 4".
            EXPECT_EQ(picked.find(g.name) != std::string::npos, g.load == shown)
                << p.parameter.parameter << ": \"" << meaning << "\" shows " << shown;
        }
    }
    // Without this count the loop would also pass on a table with no AC_AMPS rows. A newly
    // described parameter means raising it.
    EXPECT_EQ(described, 2);
}

TEST_F(MeterTest, FuelReadsHalfAMainTankInKilograms) {
    Tanks(host, 0.0, 2000.0, 800.0);
    EMER_DC = 1;
    // Selections "3" and "4" read the 800 lb tank: half is 400 lb, and 400 times 0.45359237 gives
    // 181.436948 kg. A null parameter reads the same as "1".
    struct Case {
        const char* parameters;
        double kilograms;
    } cases[] = {{"1", 272.155422},     {"2", 272.155422}, {"5", 272.155422},
                 {nullptr, 272.155422}, {"3", 181.436948}, {"4", 181.436948}};
    for (const Case& c : cases) {
        Update(FUEL_gauge, c.parameters);
        EXPECT_NEAR(Value(FUEL_gauge, 1), c.kilograms, 1e-6);
    }
    EMER_DC = 0;
    EXPECT_EQ(Value(FUEL_gauge, 1), 0.0);
}

TEST_F(MeterTest, PowerGatesOfTheNeedles) {
    host.SetToken(562, 60.0 / 0.006944444444444444);  // engine 1 oil pressure, 60 psi
    // 95 C lies 171 Fahrenheit-sized degrees above freezing, so the token becomes 491.69 + 171 =
    // 662.69 on an absolute scale.
    host.SetToken(561, 491.69 + 95.0 * 1.8);          // engine 1 oil temperature, 95 C
    host.SetToken(907, 13.0);                         // flap angle
    host.SetToken(341, -20.0);                        // outside air
    cabin_temp = 22.0;
    struct Case {
        GaugeHeader* gauge;
        int element;
        // Points at the global bus flag itself, so the loop can switch the supply of the needle
        // under test.
        int32_t* bus;
        double powered;
    } cases[] = {
        {&ENG_OIL_gauge, 1, &ESS_DC, 12288.0},
        {&ENG_OIL_gauge, 2, &ESS_DC, 60.0},
        {&ENG_OIL_gauge, 3, &ESS_DC, (95.0 - 32.0) * 5.0 / 9.0 / 3.0},  // the dial's own scale
        {&FLAPS_gauge, 1, &ESS_AC, 13.0},
        {&OAT_gauge, 1, &ESS_AC, -20.0},
        {&CABIN_TEMP_gauge, 1, &AC1, 22.0},
    };
    for (const Case& c : cases) {
        *c.bus = 1;
        EXPECT_NEAR(Value(*c.gauge, c.element), c.powered, 1e-9) << c.gauge->name;
        *c.bus = 0;
        EXPECT_EQ(Value(*c.gauge, c.element), 0.0) << c.gauge->name;
    }
    // The loop left this bus at 0, and with it off the engine 3 readings below would be 0 too.
    ESS_DC = 1;
    Update(ENG_OIL_gauge, "3");
    EXPECT_EQ(Value(ENG_OIL_gauge, 1), 10649.6);
    // Only engine 1's pressure token was set, so a reading of 60 here would mean the selection had
    // not reached this element.
    EXPECT_EQ(Value(ENG_OIL_gauge, 2), 0.0);  // engine 3 has no pressure yet
}

// One signed token feeds both gauges: 0.2 shows on the right with 0 on the left, while -0.1 shows
// on the left as a positive 0.1 with 0 on the right. NaN must not reach the left needle, which
// reads 0.
TEST_F(MeterTest, AileronsShowOnlyTheirUpwardSide) {
    host.SetToken(784, 0.2);
    EXPECT_EQ(Value(L_AILERON_gauge, 1), 0.0);
    EXPECT_EQ(Value(R_AILERON_gauge, 1), 0.2);
    host.SetToken(784, -0.1);
    EXPECT_EQ(Value(L_AILERON_gauge, 1), 0.1);
    EXPECT_EQ(Value(R_AILERON_gauge, 1), 0.0);
    host.SetToken(784, kNaN);
    EXPECT_EQ(Value(L_AILERON_gauge, 1), 0.0);
}

TEST_F(MeterTest, PressurisationTexts) {
    EMER_DC = 1;
    // Feet are cut, not rounded (999.9 gives 999), and below 1000 they are padded to three digits
    // behind a space (12 gives " 012"). From 1000 up the number stands alone. NaN reads as zero.
    struct AltCase {
        double feet;
        const char* text;
    } alt_cases[] = {{850.0, " 850"},    {12.0, " 012"},    {999.9, " 999"}, {8000.0, "8000"},
                     {10000.0, "10000"}, {-100.0, " -100"}, {kNaN, " 000"}};
    for (const AltCase& c : alt_cases) {
        cabin_alt = c.feet;
        EXPECT_EQ(Text(PRESZTN_gauge, 3), c.text) << c.feet;
    }
    // The same number goes through both formats. The rate drops its fraction, puts a space where a
    // minus would stand, and holds 1e300 to 99999. The differential is rounded to one decimal and
    // held between 0.0 and 999.9, so -325 gives 0.0 and 7.46 gives 7.5.
    struct ValueCase {
        double value;
        const char *rate, *diff;
    } value_cases[] = {{-325.0, "-325", "0.0"}, {525.0, " 525", "525.0"},   {7.46, " 7", "7.5"},
                       {10.0, " 10", "10.0"},   {1e300, " 99999", "999.9"}, {kNaN, " 0", "0.0"}};
    for (const ValueCase& c : value_cases) {
        cabin_rate = c.value;
        cabin_diff_press = c.value;
        EXPECT_EQ(Text(PRESZTN_gauge, 1), c.rate) << c.value;
        EXPECT_EQ(Text(PRESZTN_gauge, 2), c.diff) << c.value;
    }
    EXPECT_EQ(Text(PRESZTN_gauge, 4), "");
    cabin_base_alt = 35000.0;
    // With this timer set, element 3 shows the reference altitude instead of the cabin's and
    // element 4 shows its label. cabin_alt is still NaN from the first loop, so 35000 cannot have
    // come from it.
    cabin_base_alt_display_timer = 40;
    EXPECT_EQ(Text(PRESZTN_gauge, 3), "35000");
    EXPECT_EQ(Text(PRESZTN_gauge, 4), "LA");
    EMER_DC = 0;
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(Text(PRESZTN_gauge, n), "") << n;
}

TEST_F(MeterTest, CornerRectanglesSendTheirEventsOnEveryRepeat) {
    PixPoint p{0, 0};
    mouse_sysgauge_decr(&p, kMouseLeftSingle);
    mouse_sysgauge_decr(&p, kMouseLeftSingle | kMouseDownRepeat);
    mouse_sysgauge_incr(&p, kMouseLeftSingle);
    // The whole list is compared, so a click that sends its event twice fails as surely as one
    // that sends nothing.
    EXPECT_EQ(SentKeys(), (std::vector<uint32_t>{0x10165, 0x10165, 0x10164}));
}

// --- Throttle quadrant ------------------------------------------------------------------------

class ThrottleTest : public InstrumentTest {
protected:
    // Needed after a token changes and before Shown or ShownOf is asked, since this service call
    // sets the image visibility.
    void Update() { ThrottleGaugeCallback(&THROTTLE_gauge, kServiceBeforeUpdate, 0); }
    std::vector<int> ShownOf(int first, int last) {
        std::vector<int> shown;
        for (int n = first; n <= last; ++n)
            if (Shown(THROTTLE_gauge, n)) shown.push_back(n);
        return shown;
    }
    // Needs at least one event already sent, as back() on an empty list is undefined.
    uint32_t LastValue() const { return host.key_events().back().value; }
};

TEST_F(ThrottleTest, LeverClicksAndDrags) {
    PixPoint top{5, 0}, bottom{5, 160};
    mouse_throttle_lever1(&top, kMouseLeftSingle);
    EXPECT_EQ(host.key_events().back().id, 0x1011Cu);
    EXPECT_EQ(LastValue(), 15882u);
    mouse_throttle_lever4(&bottom, 0x20800000u);
    EXPECT_EQ(host.key_events().back().id, 0x1011Fu);
    EXPECT_EQ(LastValue(), 2507u);
    // The handle grows with y over a travel of 500: 250 gives 16383 * 250 / 500 = 8191.5, cut to
    // 8191. Points beyond either end are held to 0 and 16383.
    struct Case {
        int y;
        uint32_t handle;
    } cases[] = {{0, 0}, {250, 8191}, {500, 16383}, {800, 16383}, {-40, 0}};
    for (const Case& c : cases) {
        PixPoint p{10, c.y};
        mouse_throttle_left_lever(&p, 0x20800000u);
        EXPECT_EQ(host.key_events().back().id, 0x100FAu);
        EXPECT_EQ(LastValue(), c.handle) << c.y;
    }
}

// The first click shuts the open lever, which parks the slider at -85 although token 163 still
// holds 16384. The second click opens it and the slider returns to the token's position.
TEST_F(ThrottleTest, FuelLeverShutsAndOpensWithItsEvents) {
    host.SetToken(163, 16384.0);
    EXPECT_NEAR(SliderY(THROTTLE_gauge, 21), 184.0, 1e-9);
    PixPoint p{1, 1};
    mouse_eng2_thrott(&p, kMouseRightSingle);
    EXPECT_EQ(eng2_thrott, 2);
    EXPECT_EQ(SliderY(THROTTLE_gauge, 21), -85.0);
    // Cleared between the clicks so that the sound checked below can only come from the second
    // one.
    sound_effect_request = SND_NONE;
    mouse_eng2_thrott(&p, kMouseRightSingle);
    EXPECT_EQ(eng2_thrott, 1);
    // The pilot's hand clicks the lever into idle (the interceptor finds it open already).
    EXPECT_EQ(sound_effect_request, SND_THRUST_LEVER_IDLE);
    EXPECT_NEAR(SliderY(THROTTLE_gauge, 21), 184.0, 1e-9);
    EXPECT_EQ(SentKeys(), (std::vector<uint32_t>{0x101C8, 0x101C4}));
}

TEST_F(ThrottleTest, LeverImagesFollowTheSimulator) {
    // Values sit on both sides of a change: 3276 is still image 3 and 3277 is image 4, 13104 is
    // still 6 and 13105 is 7. NaN hides the whole group.
    struct Case {
        double spoiler;
        int icon;  // -1 none
    } cases[] = {{0, 3},     {3276, 3},  {3277, 4},  {6553, 4}, {9828, 5},
                 {13104, 6}, {13105, 7}, {16383, 7}, {kNaN, -1}};
    for (const Case& c : cases) {
        host.SetToken(325, c.spoiler);
        Update();
        EXPECT_EQ(ShownOf(2, 7), c.icon < 0 ? std::vector<int>{} : std::vector<int>{c.icon})
            << c.spoiler;
    }
    // The spoiler token is still NaN here, and these four elements must stay visible regardless.
    EXPECT_EQ(ShownOf(20, 23), (std::vector<int>{20, 21, 22, 23}));
    host.SetToken(328, 8192.0);
    Update();
    EXPECT_EQ(ShownOf(8, 12), std::vector<int>{10});
    host.SetToken(328, 5000.0);
    Update();
    EXPECT_EQ(ShownOf(8, 12), std::vector<int>{10});
    host.SetToken(328, 16384.0);
    Update();
    EXPECT_EQ(ShownOf(8, 12), std::vector<int>{12});
    host.SetToken(323, 16000.0);
    Update();
    EXPECT_EQ(ShownOf(13, 14), std::vector<int>{14});
    host.SetToken(323, 0.0);
    Update();
    EXPECT_EQ(ShownOf(13, 14), std::vector<int>{13});
}

TEST_F(ThrottleTest, LitLegendsNeedEmergencyDc) {
    host.SetNamed("zv_fwdconsole_lit_text", 1.0);
    EMER_DC = 1;
    Update();
    EXPECT_TRUE(Shown(THROTTLE_gauge, 1));
    // The named variable stays at 1, so only the lost bus can hide the legend.
    EMER_DC = 0;
    Update();
    EXPECT_FALSE(Shown(THROTTLE_gauge, 1));
}

TEST_F(ThrottleTest, TrimIndicators) {
    host.SetToken(783, 0.043);
    EXPECT_NEAR(SliderY(THROTTLE_gauge, 15), -7.5, 1e-9);
    host.SetToken(787, -0.1);
    host.SetToken(785, 0.05);
    // Elements 16 and 18 share token 787, and 17 and 19 share token 785. Exact comparison shows
    // that the values pass through without scaling or a change of sign.
    EXPECT_EQ(Value(THROTTLE_gauge, 16), -0.1);
    EXPECT_EQ(Value(THROTTLE_gauge, 18), -0.1);
    EXPECT_EQ(Value(THROTTLE_gauge, 17), 0.05);
    EXPECT_EQ(Value(THROTTLE_gauge, 19), 0.05);
}

}  // namespace
}  // namespace zvtest
