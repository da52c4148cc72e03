// The PAST tablet, the brake displays, the VSI's traffic picture, the cabin pressure readout and
// the diagnostic page.
#include <cmath>
#include <cstring>
#include <limits>
#include <tuple>

#include "fms/autoflight_state.h"
#include "fms/turn_knob_pitch_wheel.h"
#include "frame/avionics_state.h"
#include "frame/cockpit_settings.h"
#include "frame/flash_counter.h"
#include "navdb/geometry.h"
#include "system_displays_fixture.h"
#include "systems/brake_temperatures.h"
#include "systems/cabin_altitude.h"
#include "systems/cockpit_sync.h"
#include "systems/electrical_power.h"
#include "systems/past_messages.h"

namespace zv_test {
namespace {

constexpr gfx::Argb kPastYellow = 0xFFFFFF00u;
constexpr gfx::Argb kPastGreen = 0xFF00FA00u;
constexpr gfx::Argb kPastRed = 0xFFFA0000u;

class PastTest : public SystemDisplayTest {
protected:
    void SetUp() override {
        SystemDisplayTest::SetUp();
        InitPastTexts();
    }
    std::vector<Shown> Draw() {
        return Screen(148, 135,
                      [](void* dc, const int32_t* size) { DrawPast(past_display, dc, size, 1); });
    }
    // A key as the pilot presses it, then the next drawn frame.
    std::vector<Shown> Press(int32_t (*key)(PixPoint*, uint32_t)) {
        PixPoint point{1, 1};
        key(&point, kMouseLeftSingle);
        return Draw();
    }
};

TEST_F(PastTest, ChecklistScrollsByOneRowPastTheEighth) {
    Press(mouse_past_down);  // INDEX: cursor to MESSAGE
    Press(mouse_past_down);
    Press(mouse_past_down);  // CHECKLIST
    Press(mouse_past_enter);
    EXPECT_EQ(past_page, 4);
    for (int i = 0; i < 7; ++i) Press(mouse_past_down);
    EXPECT_EQ(past_cursor, 8);
    EXPECT_EQ(past_list_top, 1);
    Press(mouse_past_down);
    EXPECT_EQ(past_cursor, 9);
    EXPECT_EQ(past_list_top, 2);
    const auto screen = Draw();
    EXPECT_EQ(TextAt(screen, 0, 22), "-BEFORE START");
    EXPECT_EQ(At(screen, 0, 22 + 14 * 7)->colour, kPastYellow);  // row 9 at the bottom
    EXPECT_EQ(TextAt(screen, 0, 22 + 14 * 8), "<none>");         // eight rows at most
    for (int i = 0; i < 7; ++i) Press(mouse_past_up);
    EXPECT_EQ(past_cursor, 2);
    EXPECT_EQ(past_list_top, 2);
    Press(mouse_past_up);
    EXPECT_EQ(past_cursor, 1);
    EXPECT_EQ(past_list_top, 1);
    // Down stops at the last row.
    for (int i = 0; i < 20; ++i) Press(mouse_past_down);
    EXPECT_EQ(past_cursor, 13);
    EXPECT_EQ(past_list_top, 6);
}

// ENTER on the CHECKLIST opens a page only for FLIGHT DECK SAFETY; any other phase leaves the
// list where it is, its first row chosen again.
TEST_F(PastTest, ChecklistEnterOpensOnlyFlightDeckSafety) {
    const struct {
        int32_t row, top;
        int32_t page;
        const char* title;
    } cases[] = {
        {1, 1, 5, "-FLIGHT DECK SAFETY-"},
        {2, 1, 4, "-CHECKLIST-"},   // BEFORE START
        {13, 6, 4, "-CHECKLIST-"},  // LEAVING AIRCRAFT, the list scrolled
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        past_page = 4;
        past_cursor = c.row;
        past_list_top = c.top;
        Press(mouse_past_enter);
        EXPECT_EQ(past_page, c.page);
        EXPECT_EQ(past_cursor, 1);
        EXPECT_EQ(past_list_top, 1);
        const auto screen = Draw();
        ASSERT_NE(Find(screen, c.title), nullptr);
        EXPECT_EQ(Find(screen, c.title)->x, c.page == 5 ? 0 : 25);
    }
}

TEST_F(PastTest, IndexActsAtOnceAndOtherKeysWaitForTheDraw) {
    past_page = 3;
    past_cursor = 4;
    past_list_top = 2;
    PixPoint point{0, 0};
    mouse_past_back(&point, kMouseLeftSingle);
    EXPECT_EQ(past_page, 3);  // latched only
    EXPECT_EQ(past_back_key, 1);
    mouse_past_index(&point, kMouseLeftSingle);
    EXPECT_EQ(past_page, 0);
    EXPECT_EQ(past_cursor, 1);
    EXPECT_EQ(past_list_top, 1);
    const auto screen = Draw();
    EXPECT_EQ(past_back_key, 0);  // cleared after the draw
    EXPECT_EQ(TextAt(screen, 45, 0), "-INDEX-");
    EXPECT_EQ(Find(screen, "-CONFIG")->colour, kPastYellow);
    EXPECT_EQ(Find(screen, "-MESSAGE")->colour, kPastGreen);
}

TEST_F(PastTest, MessageDetailAndBackAlsoAfterTheMessageIsCleared) {
    PostPastMessage(1);
    PostPastMessage(5);
    past_page = 2;
    auto list = Draw();
    EXPECT_EQ(TextAt(list, 0, 22), "-CONFIG-001");
    EXPECT_EQ(TextAt(list, 0, 36), "-CONFIG-005");
    Press(mouse_past_down);
    Press(mouse_past_enter);
    EXPECT_EQ(past_page, 6);
    auto detail = Draw();
    EXPECT_EQ(TextAt(detail, 0, 22), "CONFIG-005");
    EXPECT_EQ(TextAt(detail, 0, 37), "Parking Brake On");
    EXPECT_EQ(At(detail, 0, 37)->colour, kPastYellow);
    Press(mouse_past_back);
    EXPECT_EQ(past_page, 2);

    // Cleared while shown: the record at the cursor is past the count now.
    Press(mouse_past_enter);
    ClearPastMessage(5);
    const auto after = Draw();
    EXPECT_EQ(TextAt(after, 0, 37), "<none>");
    EXPECT_EQ(past_page, 2);

    // An empty list: ENTER opens the detail, which goes back on the next draw.
    ClearPastMessage(1);
    past_cursor = 1;
    Press(mouse_past_enter);
    EXPECT_EQ(past_page, 6);
    Draw();
    EXPECT_EQ(past_page, 2);
}

TEST_F(PastTest, RefreshRatesStartFromTheSettingsAndEachRowSetsItsOwn) {
    EadiRefreshRate = 0;  // every frame: shown as 18
    EhsiRefreshRate = 3;
    FmsRefreshRate = 12;
    PedRefreshRate = 5;
    past_page = 3;
    // Opening the page changes no setting; it shows them.
    Draw();
    auto screen = Draw();
    EXPECT_EQ(EadiRefreshRate, 0);
    EXPECT_EQ(EhsiRefreshRate, 3);
    EXPECT_EQ(FmsRefreshRate, 12);
    EXPECT_EQ(PedRefreshRate, 5);
    const Shown* rate = At(screen, 130, 22);
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(rate->text, "18");
    rate = At(screen, 130, 36);
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(rate->text, "3");

    for (int i = 0; i < 25; ++i) Press(mouse_past_left);
    EXPECT_EQ(EadiRefreshRate, 1);
    for (int i = 0; i < 25; ++i) Press(mouse_past_right);
    EXPECT_EQ(EadiRefreshRate, 18);
    EXPECT_EQ(EhsiRefreshRate, 3);

    Press(mouse_past_down);
    Press(mouse_past_down);  // EICAS
    Press(mouse_past_left);
    EXPECT_EQ(PedRefreshRate, 4);
    Press(mouse_past_down);  // TCAS
    Press(mouse_past_left);
    EXPECT_EQ(PedRefreshRate, 4);
    EXPECT_EQ(tcas_refresh_rate, 17);
    Press(mouse_past_down);  // GNSXLS
    for (int i = 0; i < 6; ++i) Press(mouse_past_left);
    EXPECT_EQ(FmsRefreshRate, 6);
    // The GNLU's row shows the rate the two computers share.
    screen = Draw();
    EXPECT_EQ(At(screen, 130, 22 + 14 * 5)->text, "6");
    EXPECT_EQ(EadiRefreshRate, 18);
    EXPECT_EQ(EhsiRefreshRate, 3);
}

TEST_F(PastTest, FlightDeckSafetyRowsShowTheSwitches) {
    past_page = 5;
    elec_batt_switch = 1;
    elec_gen1_switch = 0;
    elec_gen4_switch = 1;
    ext_power_avail = 0;
    apu_start_switch = 0;
    APU_GEN = 0;
    elec_ext_ac_switch = 0;
    yellow_lift_splr_switch = 1;
    green_lift_splr_switch = 0;
    pack1_switch = 0;
    pack2_switch = 1;  // one pack still running
    ram_air_switch = 0;
    const struct {
        const char* item;
        const char* required;
        bool done;
    } cases[] = {
        {"BATT SWITCH", "ON", true},
        {"GENS 1/4", "OFF/RESET", false},
        {"APU    (if Req)", "START", false},
        {"EXT AC (if Req)", "ON", true},
    };
    const auto screen = Draw();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const Shown* name = Find(screen, c.item);
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->colour, c.done ? kPastGreen : kPastRed);
        const Shown* required = At(screen, 85, name->y);
        ASSERT_NE(required, nullptr);
        EXPECT_EQ(required->text, c.required);
    }
    // Page 5 shows eight rows: LIFT SPLRS, PACK 1/2 and RAM AIR are further down.
    for (int i = 0; i < 14; ++i) Press(mouse_past_down);
    const auto lower = Draw();
    ASSERT_NE(Find(lower, "LIFT SPLRS YEL/GRN"), nullptr);
    EXPECT_EQ(Find(lower, "LIFT SPLRS YEL/GRN")->colour, kPastRed);
    // Packs off means both off (a pack runs at 1); the ram air valve is shut at 0.
    ASSERT_NE(Find(lower, "PACK 1/2"), nullptr);
    EXPECT_EQ(Find(lower, "PACK 1/2")->colour, kPastRed);
    ASSERT_NE(Find(lower, "RAM AIR"), nullptr);
    EXPECT_EQ(Find(lower, "RAM AIR")->colour, kPastGreen);
    pack2_switch = 0;
    ram_air_switch = 1;
    const auto packs_off = Draw();
    EXPECT_EQ(Find(packs_off, "PACK 1/2")->colour, kPastGreen);
    EXPECT_EQ(Find(packs_off, "RAM AIR")->colour, kPastRed);
    Press(mouse_past_back);
    EXPECT_EQ(past_page, 4);
}

// ---------------------------------------------------------------------------------------------
// Brakes.

class BrakeTest : public SystemDisplayTest {
protected:
    void SetUp() override {
        SystemDisplayTest::SetUp();
        host.SetToken(tok::kOutsideAir, 12);
        brake_cool_rate = 0.5;
    }
    void DrawSide(int32_t side) {
        gfxtest::Canvas canvas(24, 153);
        const int32_t size[2] = {24, 153};
        DrawBrakeTemp(brake_temp_display, canvas.dc(), size, 1, side);
    }
};

TEST_F(BrakeTest, HeatingAndCoolingOverDraws) {
    DrawSide(1);
    EXPECT_EQ(brake_temp_l, 12);
    EXPECT_EQ(brake_temp_r, kBrakeTempNotSet);  // only the side drawn

    struct Case {
        const char* name;
        int32_t on_ground;
        double pedal;
        double ground_speed;
        double start;
        double after;
    };
    const Case cases[] = {
        {"half pedal at 100 kt", 1, 16383.5, 100, 40, 40.8},
        {"exactly 2 kt does not heat", 1, 32767, 2.0, 40, 39.5},
        {"a tenth of travel does not heat", 1, 3276, 100, 40, 39.5},
        {"light braking heats", 1, 4915, 100, 40, 40.0 + 4915 * 3.051850947599719e-5 * 1.6},
        {"airborne cools", 0, 32767, 100, 40, 39.5},
        {"cooling stops at the outside air", 1, 0, 0, 12.2, 12},
        {"below the outside air warms to it", 1, 0, 0, 5, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.SetToken(tok::kOnGround, c.on_ground);
        host.SetToken(tok::kLeftBrake, c.pedal);
        gsp = c.ground_speed;
        brake_temp_l = c.start;
        DrawSide(1);
        if (std::string(c.name) == "cooling stops at the outside air") {
            EXPECT_NEAR(brake_temp_l, 11.7, 1e-9);
            DrawSide(1);
        }
        EXPECT_NEAR(brake_temp_l, c.after, 1e-9);
    }
    ESS_AC = 0;
    brake_temp_l = 300;
    DrawSide(1);
    EXPECT_EQ(brake_temp_l, 300);  // the model runs only while the bar is drawn
}

// Each step of the test at its own rate, as the left bar draws it: up by 10 a draw past 3,000,
// down by 21 a draw below 50 (then 0), up by 4 past 48 (then -300), up by 4 past the saved
// temperature; the right bar ends its last step the same way.
TEST_F(BrakeTest, TestStepsTakeTheirDraws) {
    for (int32_t side : {1, 2}) {
        SCOPED_TRACE(side);
        brake_temp_saved_l = 80;
        brake_temp_saved_r = 95;
        brake_temp_l = brake_temp_r = 50;
        brake_test_state = 1;
        std::vector<int> draws_in_step;
        for (int32_t step = 1; step <= 4; ++step) {
            int draws = 0;
            while (brake_test_state == step && draws < 1000) {
                DrawSide(side);
                ++draws;
            }
            draws_in_step.push_back(draws);
        }
        EXPECT_EQ(brake_test_state, 0);
        EXPECT_EQ(draws_in_step, (std::vector<int>{296, 141, 13, side == 1 ? 96 : 99}));
        EXPECT_EQ(brake_temp_l, 80);
        EXPECT_EQ(brake_temp_r, 95);
    }
}

TEST_F(SystemDisplayTest, BrakesCoolFromLoadOnWithoutTheFansSwitchTouched) {
    // The module as loaded: the fans switch never clicked, the rate at its start value.
    host.SetToken(tok::kOutsideAir, 12);
    host.SetToken(tok::kOnGround, 1);
    brake_temp_l = 40;
    gfxtest::Canvas canvas(24, 153);
    const int32_t size[2] = {24, 153};
    DrawBrakeTemp(brake_temp_display, canvas.dc(), size, 1, 1);
    EXPECT_NEAR(brake_temp_l, 40 - 0.046, 1e-12);
}

TEST_F(BrakeTest, TestSequenceRunsAndRestoresBothSides) {
    brake_temp_saved_l = 80;
    brake_temp_saved_r = 95;
    brake_temp_l = brake_temp_r = 50;
    brake_test_state = 1;
    int draws = 0;
    int peak_state_two = 0;
    while (brake_test_state == 1 && draws < 1000) {
        DrawSide(1);
        ++draws;
    }
    EXPECT_EQ(brake_test_state, 2);
    EXPECT_GT(brake_temp_l, 3000);
    EXPECT_EQ(draws, 296);  // 50 + 10 k > 3000
    while (brake_test_state == 2 && draws < 2000) {
        DrawSide(1);
        ++draws;
        ++peak_state_two;
    }
    EXPECT_EQ(brake_test_state, 3);
    EXPECT_EQ(brake_temp_l, 0);
    while (brake_test_state == 3 && draws < 3000) {
        DrawSide(1);
        ++draws;
    }
    EXPECT_EQ(brake_test_state, 4);
    EXPECT_EQ(brake_temp_l, -300);
    while (brake_test_state == 4 && draws < 4000) {
        DrawSide(1);
        ++draws;
    }
    EXPECT_EQ(brake_test_state, 0);
    EXPECT_EQ(brake_temp_l, 80);
    EXPECT_EQ(brake_temp_r, 95);
    EXPECT_GT(peak_state_two, 100);
}

TEST_F(BrakeTest, SegmentsLightByTemperatureAndTest) {
    host.SetToken(tok::kOnGround, 1);
    struct Case {
        double t;
        int32_t state;
        uint32_t dot, first, amber_top, red;
    };
    const uint32_t blue = 0xFF6782FFu, dark_dot = 0xFF1C232Fu, green = 0xFFBED764u,
                   grey = 0xFF4A5454u, amber = 0xFFF0AA1Eu, red = 0xFFFF3700u;
    const Case cases[] = {
        {20, 0, blue, grey, grey, grey},
        {120, 0, dark_dot, green, grey, grey},
        {700, 0, dark_dot, green, amber, grey},
        {800, 0, dark_dot, green, amber, red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        brake_temp_l = c.t;
        brake_cool_rate = 0;
        host.SetToken(tok::kOutsideAir, -50);
        gfxtest::Canvas canvas(24, 153);
        const int32_t size[2] = {24, 153};
        DrawBrakeTemp(brake_temp_display, canvas.dc(), size, 1, 1);
        EXPECT_EQ(canvas.At(12, 138), c.dot);
        EXPECT_EQ(canvas.At(12, 124), c.first);
        EXPECT_EQ(canvas.At(12, 33), c.amber_top);
        EXPECT_EQ(canvas.At(12, 8), c.red);
    }
}

TEST_F(BrakeTest, PressureNeedlesLimitedAndPowered) {
    host.SetToken(tok::kLeftBrake, 30000);
    host.SetToken(tok::kRightBrake, 1200);
    brake_press_side = 1;
    EXPECT_EQ(BrakePressLeftNeedle(nullptr), 24575);
    EXPECT_EQ(BrakePressRightNeedle(nullptr), 1200);
    GaugeHeader gauge = BRAKE_PRESS_gauge;
    gauge.parameters = "R_VC";
    BrakePressGaugeCallback(&gauge, kServiceBeforeUpdate, 0);
    EXPECT_EQ(brake_press_side, 2);
    EXPECT_EQ(BrakePressLeftNeedle(nullptr), 0);
    gauge.parameters = "L";
    BrakePressGaugeCallback(&gauge, kServiceBeforeUpdate, 0);
    EMER_AC = 0;
    EXPECT_EQ(BrakePressLeftNeedle(nullptr), 0);
}

// ---------------------------------------------------------------------------------------------
// VSI traffic.

class VsiTest : public SystemDisplayTest {
protected:
    std::vector<Shown> Draw() {
        return Screen(74, 74, [](void* dc, const int32_t* size) {
            DrawVsiTcas(vsi_tcas_display, dc, size, 1);
        });
    }
    using Entry = simhost::SimHost::TrafficEntry;
    void HandOver(uint32_t tick, const std::vector<Entry>& entries) {
        host.SetTrafficBlock(kTcasTrafficBlockName, tick, entries);
    }
    uint32_t BlockStamp() {
        const auto* block = host.DataBlock(kTcasTrafficBlockName);
        uint32_t v = 0;
        std::memcpy(&v, block->data(), 4);
        return v;
    }
};

TEST_F(VsiTest, RangeBoxDotsAndOwnAircraft) {
    struct Case {
        double range;
        const char* shown;
        bool dots;
    };
    const Case cases[] = {{10, "10", true}, {5, " 5", true}, {40, "40", false}, {0, " 0", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range);
        vsi_tcas_rng = c.range;
        map_px_per_nm = 7;
        gfxtest::Canvas canvas(74, 74);
        const auto screen = Screen(canvas, [](void* dc, const int32_t* size) {
            DrawVsiTcas(vsi_tcas_display, dc, size, 1);
        });
        EXPECT_EQ(TextAt(screen, 61, 0), c.shown);
        EXPECT_EQ(TextAt(screen, 64, 10), "NM");
        // The dot straight ahead of the aircraft.
        const int dot_y = c.range == 5 ? 27 : 39;
        EXPECT_EQ(canvas.Green(38, dot_y) > 100, c.dots);
        // The own aircraft about (37, 50): wings, body and tail.
        EXPECT_GT(canvas.Green(34, 50), 100);
        EXPECT_GT(canvas.Green(37, 52), 100);
        EXPECT_GT(canvas.Green(36, 54), 100);
        EXPECT_EQ(map_px_per_nm, c.range > 0 ? 50 / c.range : 7);
    }
}

// The picture redraws at the rate the tablet's TCAS row sets: at 1 on phase 0 alone, at 18 on
// every phase.
TEST_F(VsiTest, RedrawsAtTheRateItsRowSets) {
    vsi_tcas_rng = 10;
    const struct {
        int32_t rate, phase;
        bool drawn;
    } cases[] = {{1, 0, true}, {1, 5, false}, {18, 5, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " at phase " << c.phase);
        tcas_refresh_rate = c.rate;
        global_flash_ctr = c.phase;
        EXPECT_EQ(!Draw().empty(), c.drawn);
    }
}

TEST_F(VsiTest, TrafficByHandoverWithinTheVerticalWindow) {
    vsi_tcas_rng = 10;  // 5 units a mile
    tcas_knob = 2;
    true_hdg = 0;
    HandOver(40, {
                     {900, 0, 0, 1, 9, 0},      // oldest: the sixth back, not taken
                     {500, 1, 3, 1, 2, 0},      // +5 red, 10 units ahead
                     {-1200, -1, 2, 1, 4, 90},  // -12 yellow, 20 units right
                     {14000, 0, 1, 1, 1, 180},  // +140 drawn
                     {14050, 0, 0, 1, 1, 180},  // +140.5 not drawn
                     {300, 0, 0, 0, 3, 0},      // newest, not in use: skipped
                 });
    auto screen = Draw();
    EXPECT_EQ(tcas_target_count, 4);
    EXPECT_EQ(TcasTargets[1].rel_alt, 140.5);  // newest in use first
    EXPECT_EQ(TcasTargets[4].threat, 'R');
    EXPECT_EQ(TcasTargets[3].trend, 'v');
    EXPECT_EQ(BlockStamp(), 0u);  // taken
    const Shown* above = Find(screen, "+5");
    ASSERT_NE(above, nullptr);
    EXPECT_EQ(above->x, 37 - 4);
    EXPECT_EQ(above->y, 50 - 10 - 3);
    EXPECT_EQ(above->colour, gfx::MakeArgb(255, 241, 1, 1));
    const Shown* below = Find(screen, "-12");
    ASSERT_NE(below, nullptr);
    EXPECT_NEAR(below->x, 37 + 20 - 4, 1);  // a float bearing truncates either side
    EXPECT_EQ(below->colour, gfx::MakeArgb(255, 255, 255, 0));
    EXPECT_EQ(Find(screen, "+140")->colour, gfx::MakeArgb(255, 0, 230, 233));
    EXPECT_EQ(Find(screen, "+141"), nullptr);
    EXPECT_EQ(Find(screen, "+9"), nullptr);

    // The same handover tick again: the list stays, even with other contents.
    HandOver(40, {{700, 0, 0, 1, 1, 0}});
    screen = Draw();
    EXPECT_EQ(tcas_target_count, 4);
    EXPECT_EQ(Find(screen, "+7"), nullptr);
    EXPECT_EQ(BlockStamp(), 40u);
    // A new one replaces it; an empty block empties it.
    HandOver(41, {{700, 0, 0, 1, 1, 0}});
    EXPECT_NE(Find(Draw(), "+7"), nullptr);
    HandOver(42, {});
    Draw();
    EXPECT_EQ(tcas_target_count, 0);
}

// The outside module gives bearings from the nose; the list holds them true, and the picture
// puts them back on the nose whatever the heading.
TEST_F(VsiTest, TrafficStaysOnItsBearingFromTheNose) {
    vsi_tcas_rng = 10;  // 5 units a mile
    tcas_knob = 2;
    true_hdg = 300;
    HandOver(60, {
                     {500, 0, 0, 1, 2, 0},     // +5 ahead: true 300
                     {-1200, 0, 0, 1, 4, 90},  // -12 on the right wing: true 030
                 });
    const auto screen = Draw();
    ASSERT_EQ(tcas_target_count, 2);
    EXPECT_NEAR(TcasTargets[1].bearing, 30.0, 1e-3);
    EXPECT_NEAR(TcasTargets[2].bearing, 300.0, 1e-3);
    const Shown* ahead = Find(screen, "+5");
    ASSERT_NE(ahead, nullptr);
    EXPECT_NEAR(ahead->x, 37 - 4, 1);
    EXPECT_NEAR(ahead->y, 50 - 10 - 3, 1);
    const Shown* right = Find(screen, "-12");
    ASSERT_NE(right, nullptr);
    EXPECT_NEAR(right->x, 37 + 20 - 4, 1);
    EXPECT_NEAR(right->y, 50 - 3, 1);
}

TEST_F(VsiTest, AnHourOfTicksStillMatchesTheList) {
    vsi_tcas_rng = 10;
    tcas_knob = 2;
    HandOver(70000, {{500, 0, 0, 1, 1, 0}});
    Draw();
    EXPECT_EQ(tcas_list_stamp, 70000);
    tcas_target_count = 0;  // a rebuild would bring it back
    HandOver(70000, {{500, 0, 0, 1, 1, 0}});
    Draw();
    EXPECT_EQ(tcas_target_count, 0);
}

// A bearing that is no number places nothing (it would land on the own aircraft); the target
// beside it with a sound bearing is still drawn.
TEST_F(VsiTest, NoTrafficWithABearingThatIsNoNumber) {
    vsi_tcas_rng = 10;
    tcas_knob = 2;
    true_hdg = 0;
    uint32_t tick = 50;
    for (const double bearing :
         {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
          std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(bearing);
        HandOver(++tick, {{500, 0, 0, 1, 2, bearing}, {700, 0, 0, 1, 2, 90}});
        const auto screen = Draw();
        EXPECT_EQ(tcas_target_count, 2);
        EXPECT_EQ(Find(screen, "+5"), nullptr);
        EXPECT_NE(Find(screen, "+7"), nullptr);
    }
}

TEST_F(VsiTest, NoTrafficWithoutTheKnobARangeOrPower) {
    tcas_knob = 2;
    HandOver(5, {{500, 0, 0, 1, 1, 0}});
    vsi_tcas_rng = 0;
    EXPECT_EQ(Find(Draw(), "+5"), nullptr);
    vsi_tcas_rng = 10;
    tcas_knob = 1;
    auto screen = Draw();
    EXPECT_EQ(Find(screen, "+5"), nullptr);
    EXPECT_NE(Find(screen, "NM"), nullptr);
    tcas_knob = 2;
    ESS_AC = 0;
    gfxtest::Canvas canvas(74, 74, 0xFF123456u);
    EXPECT_TRUE(Screen(canvas, [](void* dc, const int32_t* size) {
                    DrawVsiTcas(vsi_tcas_display, dc, size, 1);
                }).empty());
    EXPECT_EQ(canvas.At(37, 50), 0x00000000u);
}

// ---------------------------------------------------------------------------------------------
// Cabin pressure and the diagnostic page.

TEST_F(SystemDisplayTest, CabinPressureReadout) {
    struct Case {
        double diff;
        const char* shown;
        int arrow;  // 1 up, -1 down, 0 none
    };
    // A value the cabin model cannot give shows no digits and no arrow.
    const Case cases[] = {
        {-0.34, "0.3", -1}, {0.0, "0.0", 1}, {7.46, "7.5", 1}, {NAN, "<none>", 0}};
    cabin_rate = -325;
    cabin_alt = 6000;
    cabin_base_alt = 150;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.diff);
        cabin_diff_press = c.diff;
        gfxtest::Canvas canvas(191, 159);
        const auto screen = Screen(canvas, [](void* dc, const int32_t* size) {
            DrawCabinPress(quad_display, dc, size, 1);
        });
        EXPECT_EQ(TextAt(screen, 103, 50), c.shown);
        EXPECT_EQ(TextAt(screen, 90, 15), "-325");
        EXPECT_EQ(TextAt(screen, 87, 85), "6000");
        EXPECT_EQ(TextAt(screen, 87, 120), "150");
        // Every window's label and unit, each at its own place.
        const std::tuple<float, float, const char*> labels[] = {
            {15, 30, "RATE"}, {146, 24, "FPM"}, {40, 55, "P"},   {146, 58, "PSI"},
            {20, 85, "CAB"},  {20, 98, "ALT"},  {146, 93, "FT"}, {20, 118, "LDG"},
            {20, 131, "ALT"}, {146, 126, "FT"}};
        for (const auto& [x, y, label] : labels) {
            EXPECT_EQ(TextAt(screen, x, y), label) << x << "," << y;
        }
        // The arrow's tip: above the middle of the box for up, below it for down.
        const bool ink_high = canvas.At(32, 56) != 0xFF4F3321u;
        const bool ink_low = canvas.At(32, 67) != 0xFF4F3321u;
        EXPECT_EQ(ink_high, c.arrow > 0);
        EXPECT_EQ(ink_low, c.arrow < 0);
    }
    ESS_AC = 0;
    gfxtest::Canvas canvas(191, 159);
    EXPECT_TRUE(Screen(canvas, [](void* dc, const int32_t* size) {
                    DrawCabinPress(quad_display, dc, size, 1);
                }).empty());
    // Unpowered, every window of the panel still covers its segments: a pixel inside each one
    // (the labels' windows, then the rate, differential pressure, cabin and landing altitudes).
    const int32_t windows[][2] = {{35, 37},  {160, 31},  {37, 62},  {156, 64},
                                  {35, 97},  {156, 100}, {35, 131}, {156, 132},
                                  {119, 30}, {126, 63},  {116, 98}, {116, 133}};
    for (const auto& w : windows) {
        EXPECT_EQ(canvas.At(w[0], w[1]), 0xFF4F3321u) << w[0] << "," << w[1];
    }
}

// Every glass display draws its texts smoothed: left to the system's default, Windows draws
// them as the desktop is set, often jagged.
TEST_F(SystemDisplayTest, EachDisplayDrawsItsTextsSmoothed) {
    using DrawFn = void (*)(void*, const int32_t*);
    const struct {
        const char* name;
        int w, h;
        DrawFn draw;
    } displays[] = {
        {"EICAS", 254, 462,
         [](void* dc, const int32_t* size) { DrawEicas(eicas_display, dc, size, 1, 1); }},
        {"TRP", 200, 100, [](void* dc, const int32_t* size) { DrawTrp(trp_display, dc, size, 1); }},
        {"cabin pressure", 200, 170,
         [](void* dc, const int32_t* size) { DrawCabinPress(quad_display, dc, size, 1); }},
        {"diagnostic page", 330, 310,
         [](void* dc, const int32_t* size) { DrawUtilPage(util_display, dc, size, 1); }},
        {"PAST", 400, 300,
         [](void* dc, const int32_t* size) { DrawPast(past_display, dc, size, 1); }},
        {"VSI", 152, 150,
         [](void* dc, const int32_t* size) { DrawVsiTcas(vsi_tcas_display, dc, size, 1); }},
    };
    for (const auto& d : displays) {
        SCOPED_TRACE(d.name);
        gfxtest::Canvas canvas(d.w, d.h);
        gfx::ClearDrawnStrings();
        const int32_t size[2] = {d.w, d.h};
        d.draw(canvas.dc(), size);
        ASSERT_GT(gfx::DrawnStringCount(), 0);
        for (int32_t i = 0; i < gfx::DrawnStringCount(); ++i) {
            EXPECT_EQ(gfx::DrawnStringAt(i)->text_hint, gfx::kTextRenderingHintAntiAlias)
                << gfx::DrawnStringAt(i)->text;
        }
    }
}

TEST_F(SystemDisplayTest, DiagnosticPageListsStateAlsoUnpowered) {
    roll_sw = 4;
    vnav = 1;
    pfd_brt_knob = 0.5;
    for (int powered : {1, 0}) {
        SCOPED_TRACE(powered);
        BATT = ESS_AC = ESS_DC = EMER_DC = DC2 = powered;
        const auto screen = Screen(330, 310, [](void* dc, const int32_t* size) {
            DrawUtilPage(util_display, dc, size, 1);
        });
        EXPECT_EQ(TextAt(screen, 170, 225), "roll_sw=4");
        EXPECT_EQ(TextAt(screen, 170, 120), "vnav_mode=1");
        EXPECT_EQ(TextAt(screen, 170, 270), "pfd_brt_knob=0.50");
        EXPECT_EQ(TextAt(screen, 170, 90), "BATT=0.0");
        EXPECT_EQ(TextAt(screen, 0, 0), powered ? "BATT=1" : "BATT=0");
        EXPECT_EQ(TextAt(screen, 0, 135), powered ? "ESS_AC=1" : "ESS_AC=0");
        EXPECT_EQ(screen.size(), 40u);
    }
    PixPoint point{5, 5};
    EXPECT_EQ(UTIL_mouse_rects[0].mouse_function(&point, kMouseLeftSingle), 0);
}

// Each glass display starts the drawing library on its own connect and lets it go on its
// disconnect, with the element it last drew into: a display alone in a window still draws, and
// no other gauge marks a picture the host has freed.
TEST(DisplayGauges, EachConnectsTheDrawingLibraryAndReleasesItsElement) {
    struct Gauge {
        const char* name;
        void (*callback)(GaugeHeader*, int32_t, uint32_t);
        ElementHeader** list;
    };
    const Gauge gauges[] = {
        {"EADI", EadiGaugeCallback, EADI_element_list},
        {"EHSI", EhsiGaugeCallback, EHSI_element_list},
        {"QUAD", QuadGaugeCallback, QUAD_element_list},
        {"BRAKE_TEMP", BrakeTempGaugeCallback, BRAKE_TEMP_element_list},
        {"TRP", TrpGaugeCallback, TRP_element_list},
        {"UTIL", UtilGaugeCallback, UTIL_element_list},
        {"PAST", PastGaugeCallback, PAST_element_list},
        {"VSI_TCAS", VsiTcasGaugeCallback, VSI_TCAS_element_list},
        {"EICAS", EicasGaugeCallback, EICAS_element_list},
    };
    ASSERT_EQ(GdiplusUserCount(), 0);
    for (const Gauge& g : gauges) {
        SCOPED_TRACE(g.name);
        g.callback(nullptr, kServiceConnect, 0);
        EXPECT_TRUE(GdiplusRunning());
        draw_element = g.list[0];
        g.callback(nullptr, kServiceDisconnect, 0);
        EXPECT_FALSE(GdiplusRunning());
        EXPECT_EQ(GdiplusUserCount(), 0);
        EXPECT_EQ(draw_element, nullptr);
    }
    ResetDrawElement();
}

// A display draws once a frame, on the call before the host's drawing: each of the frame's other
// calls drawing it again would cost the frame its picture's time over.
TEST(DisplayGauges, EachDrawsOnlyBeforeTheHostDraws) {
    const struct {
        const char* name;
        void (*callback)(GaugeHeader*, int32_t, uint32_t);
    } gauges[] = {
        {"QUAD", QuadGaugeCallback},   {"BRAKE_TEMP", BrakeTempGaugeCallback},
        {"TRP", TrpGaugeCallback},     {"UTIL", UtilGaugeCallback},
        {"PAST", PastGaugeCallback},   {"VSI_TCAS", VsiTcasGaugeCallback},
        {"EICAS", EicasGaugeCallback},
    };
    for (const auto& g : gauges) {
        SCOPED_TRACE(g.name);
        g.callback(nullptr, kServiceConnect, 0);
        for (int32_t service : {kServiceUpdate, kServiceBeforeUpdate, kServiceGenerate,
                                kServiceBeforeGenerate, kServiceDraw}) {
            SCOPED_TRACE(service);
            draw_element = nullptr;
            g.callback(nullptr, service, 0);
            EXPECT_EQ(draw_element, nullptr);
        }
        g.callback(nullptr, kServiceBeforeDraw, 0);
        EXPECT_NE(draw_element, nullptr);
        g.callback(nullptr, kServiceDisconnect, 0);
    }
    ResetDrawElement();
}

}  // namespace
}  // namespace zv_test
