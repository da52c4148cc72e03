// The brake temperature bars, which also run the brakes' heating and cooling and the test
// sequence while they are drawn, and the brake pressure needles.
#include <cmath>
#include <cstring>

#include "displays/draw_kit.h"
#include "displays/system_displays.h"
#include "fms/avionics_update.h"
#include "frame/avionics_state.h"
#include "frame/control_state.h"
#include "frame/display_support.h"
#include "frame/fsv.h"
#include "frame/gauge_declarations.h"
#include "frame/module_entry.h"
#include "platform/control_names.h"
#include "systems/brake_temperatures.h"
#include "systems/cockpit_sync.h"

// The side of the pressure gauge being updated: 1 left, 2 right. BrakePressGaugeCallback sets it
// from the placement's parameters, and the needle callbacks read it because they make no use of
// the element they are given.
int32_t brake_press_side = 1;

namespace {

// Brings a raw pedal reading to 0..1, so 16384 becomes about 0.5.
constexpr double kPedalScale = 3.051850947599719e-5;  // 1 / 32767
// The needles stop here however hard the pedal is pressed: a reading of 30000 is shown as 24575,
// about halfway between the last two points of the left needle's table.
constexpr double kHighestPressureReading = 24575.0;

// RightParameter looks the entries up by index, so a new entry that also means the right side must
// be added there as well.
constexpr GaugeParameter kBrakeParameters[] = {
    {"R", "the right brakes (without it, the left brakes)", 2},
    {"R_VC", "the right brakes in the virtual cockpit", 2},
};

// Either parameter selects the right side; with neither, the gauge shows the left.
bool RightParameter(const GaugeHeader* gauge) {
    return PlacedWith(gauge, kBrakeParameters[0]) || PlacedWith(gauge, kBrakeParameters[1]);
}

// One step of the model, or of the test while it runs, from the side's stored temperature.
double NextTemperature(int32_t side) {
    // A reference to the global itself, so the starting value set below is kept even before the
    // caller stores the result.
    double& stored = side == 2 ? brake_temp_r : brake_temp_l;
    const double air = fsv.outside_air_temp();
    const double pedal = (side == 2 ? fsv.right_brake_pos() : fsv.left_brake_pos()) * kPedalScale;
    // Without a readable outside temperature the model has nothing to heat from or cool to.
    if (!std::isfinite(air)) return stored;
    // The first step, or one after a bad value, starts the brakes at the outside air temperature.
    if (stored == kBrakeTempNotSet || !std::isfinite(stored)) stored = air;
    const double t = stored;
    double next;
    // Heating needs the aircraft on the ground, more than a tenth of pedal travel and a ground
    // speed above 2. The finite check keeps a bad reading out of the stored temperature, where it
    // would persist.
    if (fsv.on_ground() != 0 && pedal > 0.1 && gsp > 2.0 && std::isfinite(pedal * gsp)) {
        // Half pedal at a ground speed of 100 adds 0.5 * 100 * 0.016 = 0.8 degrees. This is per
        // call, not per second, so the rate follows how often the gauge is drawn.
        next = t + pedal * gsp * 0.016;
    } else {
        // Brakes no warmer than the air take its temperature at once; warmer ones lose a fixed
        // amount. The last cooling step may pass slightly below the air, and the next call brings
        // it back.
        next = air >= t ? air : t - brake_cool_rate;
    }
    // A running test replaces the model's result. The state is shared by both sides while each has
    // its own temperature, so the first side to reach a limit moves the test on for both.
    switch (brake_test_state) {
        case kBrakeTestRising:
            next = t + 10;
            // From 20 degrees a side takes 299 steps to reach 3010, the first value above the
            // limit.
            if (next > 3000) brake_test_state = kBrakeTestFalling;
            break;
        case kBrakeTestFalling:
            // A net fall of 21 a step: from 3010 it takes 141 steps to reach 49, which is replaced
            // by 0 as the next stage begins.
            next = t + 4 - 25;
            if (next < 50) {
                brake_test_state = kBrakeTestLow;
                next = 0;
            }
            break;
        case kBrakeTestLow:
            next = t + 4;
            // Counts 0, 4, ... 48; the next value, 52, is not kept but replaced by -300. The
            // temperature so stays below 50 and no green or amber segment lights in this stage.
            if (next > 48) {
                brake_test_state = kBrakeTestRecovering;
                next = -300;
            }
            break;
        case kBrakeTestRecovering:
            // Climbs from -300 until it passes the temperature saved for this side. With 20 saved,
            // the 81st step gives 24, and the saved 20 is put back.
            next = t + 4;
            if (side == 1 && next > brake_temp_saved_l) {
                // Only the other side is restored here; this side's value goes back through the
                // return value, which the caller stores over its global.
                brake_temp_r = brake_temp_saved_r;
                brake_test_state = kBrakeTestIdle;
                next = brake_temp_saved_l;
            } else if (side == 2 && next > brake_temp_saved_r) {
                brake_temp_l = brake_temp_saved_l;
                brake_temp_r = brake_temp_saved_r;
                brake_test_state = kBrakeTestIdle;
                next = brake_temp_saved_r;
            }
            break;
        default:
            break;
    }
    return next;
}

// A bar segment: its top edge in design units, the temperature it lights from and its colour when
// lit.
struct Segment {
    int32_t y;
    double lit_from;
    gfx::Argb lit;
};
constexpr gfx::Argb kGreen = 0xFFBED764u;
constexpr gfx::Argb kAmber = 0xFFF0AA1Eu;
constexpr gfx::Argb kRed = 0xFFFF3700u;
constexpr gfx::Argb kUnlit = 0xFF4A5454u;
// Listed from the bottom up. At 320 degrees the first six are lit, four green and two amber. The
// steps are 50 degrees, except the last, from 550 to 650.
constexpr Segment kSegments[] = {
    {122, 50, kGreen}, {114, 100, kGreen}, {105, 150, kGreen}, {97, 200, kGreen},
    {89, 250, kAmber}, {80, 300, kAmber},  {72, 350, kAmber},  {64, 400, kAmber},
    {56, 450, kAmber}, {48, 500, kAmber},  {39, 550, kAmber},  {31, 650, kAmber},
};
// These have no thresholds of their own: all three light together.
constexpr int32_t kRedSegments[] = {23, 14, 6};

}  // namespace

// Drawing also advances the temperature, so a second call for the same side in a frame would heat
// or cool it twice. Coordinates are on a 24 by 153 design, scaled to the display.
void RenderBrakeTemp(const GaugeDisplay& display, GdipGraphicsHolder* g, int32_t side) {
    DrawKit kit(g);
    kit.DesignScale(display.width, display.height, 24.0, 153.0);
    const double t = NextTemperature(side);
    (side == 2 ? brake_temp_r : brake_temp_l) = t;

    gfx::FillEllipseI(g, kit.Brush(t < 50 ? 0xFF6782FFu : 0xFF1C232Fu), 6, 132, 12, 12);
    for (const Segment& s : kSegments)
        kit.Fill(kit.Brush(t >= s.lit_from ? s.lit : kUnlit), 3, s.y, 18, 5);
    // Red normally starts at 750. In the test it also stays on through the falling and low stages
    // and while the recovery is below zero, 75 values from -300 to -4, although the temperature
    // alone would not light it.
    const bool red = t >= 750 || brake_test_state == kBrakeTestFalling ||
                     brake_test_state == kBrakeTestLow ||
                     (brake_test_state == kBrakeTestRecovering && t < 0);
    for (int32_t y : kRedSegments) kit.Fill(kit.Brush(red ? kRed : kUnlit), 3, y, 18, 5);
}

void DrawBrakeTemp(GaugeDisplay& display, void* hdc, const int32_t* size, int32_t, int32_t side) {
    gfx::Graphics* g = OpenSmallDisplay(display, hdc, size, 0, gfx::kSmoothingModeAntiAlias);
    if (!g) return;
    // Without ESS_AC the surface is cleared to fully transparent and RenderBrakeTemp is not
    // called, so the temperature and the test stand still as well.
    if (ESS_AC != 0) {
        gfx::SetTextRenderingHint(g, gfx::kTextRenderingHintAntiAlias);
        disp_origin_x = 133;
        disp_origin_y = 116;
        RenderBrakeTemp(display, g, side);
    } else {
        gfx::GraphicsClear(g, 0x00000000u);
    }
    gfx::DeleteGraphics(g);
}

namespace {

double PressureReading(double pedal, int32_t side) {
    if (EMER_AC == 0 || brake_press_side != 1 || side != 1) return 0.0;
    // Checked before the limit below, because a comparison with NaN is false and would let it
    // through to the needle.
    if (!std::isfinite(pedal)) return 0.0;
    return pedal > kHighestPressureReading ? kHighestPressureReading : pedal;
}

}  // namespace

double BrakePressLeftNeedle(ElementHeader*) { return PressureReading(fsv.left_brake_pos(), 1); }
double BrakePressRightNeedle(ElementHeader*) { return PressureReading(fsv.right_brake_pos(), 1); }

// ---------------------------------------------------------------------------------------------
// Gauges.

namespace {

ElementHeader brake_bar = {kElementStaticImage,
                           22800,
                           {0, 0},
                           kImageDrawnSurface,
                           &BRAKE_TEMP_gauge,
                           nullptr,
                           nullptr,
                           0,
                           0,
                           nullptr};

// Each point pairs a position on the dial with the reading that belongs there. The element below
// passes the number of points separately, so the 3 must change with the table.
constexpr NeedlePoint kLeftPressure[] = {{{26, 116}, 0}, {{8, 75}, 16384}, {{40, 25}, 32767}};
constexpr NeedlePoint kRightPressure[] = {{{112, 25}, 32767}, {{145, 75}, 16384}, {{126, 116}, 0}};
NeedleElement right_pressure = {{kElementNeedle,
                                 1808,
                                 {88, 70},
                                 0,
                                 &BRAKE_PRESS_gauge,
                                 nullptr,
                                 BrakePressRightNeedle,
                                 0,
                                 0,
                                 nullptr},
                                {0, 4},
                                kRightPressure,
                                3,
                                0.0};
// The chain runs from dial to left needle to right needle. It is declared backwards because each
// element needs the address of the one after it.
ElementHeader* left_pressure_next[] = {&right_pressure.header, nullptr};
NeedleElement left_pressure = {{kElementNeedle,
                                1808,
                                {70, 70},
                                0,
                                &BRAKE_PRESS_gauge,
                                left_pressure_next,
                                BrakePressLeftNeedle,
                                0,
                                0,
                                nullptr},
                               {0, 4},
                               kLeftPressure,
                               3,
                               0.0};
ElementHeader* pressure_dial_next[] = {&left_pressure.header, nullptr};
ElementHeader pressure_dial = {kElementStaticImage, 1792,    {0, 0}, 0, &BRAKE_PRESS_gauge,
                               pressure_dial_next,  nullptr, 0,      0, nullptr};

}  // namespace

ElementHeader* BRAKE_TEMP_element_list[] = {&brake_bar, nullptr};
MouseRect BRAKE_TEMP_mouse_rects[] = {{kMouseRectEnd, 0, 0, 0, 0, kCursorNone, 0, nullptr}};
ElementHeader* BRAKE_PRESS_element_list[] = {&pressure_dial, nullptr};
MouseRect BRAKE_PRESS_mouse_rects[] = {{kMouseRectEnd, 0, 0, 0, 0, kCursorNone, 0, nullptr}};

void BrakeTempGaugeCallback(GaugeHeader* gauge, int32_t service_id, uint32_t) {
    // The placement's own element list is used if it has one, otherwise the static list.
    ElementHeader* const* list =
        gauge && gauge->elements ? gauge->elements : BRAKE_TEMP_element_list;
    if (DisplayGaugeLifecycle(service_id, &BRAKE_TEMP_gauge, list, false, true)) return;
    // Refreshes the ground speed that the heating step uses before the drawing that follows.
    if (service_id == kServiceBeforeUpdate) UpdateAvionics();
    if (service_id != kServiceBeforeDraw) return;
    const int32_t side = RightParameter(gauge) ? 2 : 1;
    DrawIntoElement(list[0], [side](void* hdc, const int32_t* size) {
        DrawBrakeTemp(brake_temp_display, hdc, size, 1, side);
    });
}

void BrakePressGaugeCallback(GaugeHeader* gauge, int32_t service_id, uint32_t) {
    // Set at each update, so that with several placements the needles read the side of the one
    // updated last.
    if (service_id == kServiceBeforeUpdate) brake_press_side = RightParameter(gauge) ? 2 : 1;
}

void ResetBrakeDisplays() { brake_press_side = 1; }

ZV_GAUGE_PARAMETERS(BRAKE_TEMP, kBrakeParameters)
ZV_GAUGE_PARAMETERS(BRAKE_PRESS, kBrakeParameters)
