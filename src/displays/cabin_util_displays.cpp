// The cabin pressure controller's readout and the diagnostic page.
#include <cmath>
#include <cstdio>

#include "displays/draw_kit.h"
#include "displays/system_displays.h"
#include "fms/autoflight_state.h"
#include "fms/autothrottle.h"
#include "fms/avionics_update.h"
#include "fms/turn_knob_pitch_wheel.h"
#include "fms/vertical_profile.h"
#include "frame/cockpit_settings.h"
#include "frame/control_state.h"
#include "frame/data_exchange.h"
#include "frame/display_support.h"
#include "frame/gauge_declarations.h"
#include "frame/module_entry.h"
#include "frame/settings.h"
#include "platform/control_names.h"
#include "systems/cabin_altitude.h"
#include "systems/mechanical_systems.h"

namespace {

constexpr gfx::Argb kCoverBrown = 0xFF4F3321u;
// Also colours the outline of the pressure arrow, so that it matches the text.
constexpr gfx::Argb kSegmentText = 0xFFCD9481u;

// "%.0f" or "%.1f" of a value from the cabin model; a value that is not finite shows nothing.
void Format(char (&text)[32], const char* format, double v) {
    // The buffer is shared by all readouts of the page, so it is emptied first; otherwise a value
    // that is not finite would repeat the previous number.
    text[0] = '\0';
    if (std::isfinite(v)) std::snprintf(text, sizeof text, format, v);
}

}  // namespace

// Each field is a cover box followed by its text. The box paints over what stood there, since
// neither this function nor DrawCabinPress clears the surface, so a new field needs a box large
// enough for its longest text. Coordinates are on a 191 by 159 design.
void RenderCabinPress(const GaugeDisplay& display, GdipGraphicsHolder* g) {
    DrawKit kit(g);
    kit.DesignScale(display.width, display.height, 191.0, 159.0);
    gfx::Font* label = kit.Font(u"Arial", 12.0f);
    gfx::Font* value = kit.Font(u"Quartz", 25.0f);
    gfx::Brush* cover = kit.Brush(kCoverBrown);
    gfx::Brush* ink = kit.Brush(kSegmentText);
    // Without ESS_AC the boxes are still painted and only text and arrow are left out, which
    // blanks the readout instead of freezing the last values.
    const bool on = ESS_AC != 0;
    char text[32];
    auto box = [&](int32_t x, int32_t y, int32_t w, int32_t h) { kit.Fill(cover, x, y, w, h); };
    auto say = [&](gfx::Font* font, double x, double y, const char* t) {
        if (on) kit.Text(font, ink, x, y, t);
    };

    box(15, 31, 40, 12);
    say(label, 15, 30, "RATE");
    box(93, 18, 53, 25);
    Format(text, "%.0f", cabin_rate);
    say(value, 90, 15, text);
    box(148, 24, 25, 15);
    say(label, 146, 24, "FPM");

    box(25, 52, 25, 20);
    // The finite check matters for the arrow too: NaN fails the comparison with zero and would
    // draw the arrow pointing down.
    if (on && std::isfinite(cabin_diff_press)) {
        // Four points for a triangle: the first is repeated to close the outline. y grows
        // downwards, so the tip at 55 lies above the base at 60.
        const gfx::Point up[] = {{32, 55}, {36, 60}, {28, 60}, {32, 55}};
        const gfx::Point down[] = {{32, 68}, {36, 63}, {28, 63}, {32, 68}};
        gfx::DrawPolygonI(g, kit.Pen(kSegmentText, 1.0f), cabin_diff_press >= 0 ? up : down, 4);
    }
    say(label, 40, 55, "P");
    box(105, 53, 43, 20);
    // The number carries no sign; the arrow alone shows it. A difference of -0.3 appears as a down
    // arrow and 0.3, and zero takes the up arrow.
    Format(text, "%.1f", std::fabs(cabin_diff_press));
    say(value, 103, 50, text);
    box(146, 58, 22, 13);
    say(label, 146, 58, "PSI");

    box(20, 83, 30, 28);
    say(label, 20, 85, "CAB");
    say(label, 20, 98, "ALT");
    box(146, 90, 20, 20);
    say(label, 146, 93, "FT");
    box(90, 88, 53, 20);
    Format(text, "%.0f", cabin_alt);
    say(value, 87, 85, text);

    box(20, 117, 30, 28);
    say(label, 20, 118, "LDG");
    say(label, 20, 131, "ALT");
    box(90, 123, 53, 20);
    // The landing altitude shown is the reference of the cabin schedule, which the start-up sets
    // to the altitude cut down to whole hundreds and then limited to 0..8000 ft.
    Format(text, "%.0f", cabin_base_alt);
    say(value, 87, 120, text);
    box(146, 126, 20, 13);
    say(label, 146, 126, "FT");
}

void DrawCabinPress(GaugeDisplay& display, void* hdc, const int32_t* size, int32_t) {
    gfx::Graphics* g = OpenSmallDisplay(display, hdc, size, 0, gfx::kSmoothingModeAntiAlias);
    if (!g) return;
    gfx::SetTextRenderingHint(g, gfx::kTextRenderingHintAntiAlias);
    // Called with or without power, because RenderCabinPress has to paint its boxes in both cases.
    RenderCabinPress(display, g);
    gfx::DeleteGraphics(g);
}

// Prints two columns of internal values as name=value on a 330 by 310 design. The values are read
// anew at each call, and no bus has to be powered, so the page can show the buses at zero.
void RenderUtilPage(const GaugeDisplay& display, GdipGraphicsHolder* g) {
    DrawKit kit(g);
    kit.DesignScale(display.width, display.height, 330.0, 310.0);
    gfx::Font* font = kit.Font(u"Arial", 14.0f);
    gfx::Brush* yellow = kit.Brush(0xFFFFFF00u);
    gfx::Pen* pen = kit.Pen(0xFFFFFF00u, 2.0f);
    // The rules separate groups of rows. Left row k starts at 15 * k, so 74 lies just above row 5
    // (AC1) and 194 just above row 13 (STBY_INV); the rule on the right lies above PACK1 at 75.
    // Moving rows means moving the rules.
    gfx::DrawLineI(g, pen, 0, 74, 100, 74);
    gfx::DrawLineI(g, pen, 0, 194, 100, 194);
    gfx::DrawLineI(g, pen, 150, 74, 200, 74);

    // One printed value with its format. Only one of i and d is meaningful, as is_double tells.
    struct Line {
        const char* format;
        int32_t i;
        double d;
        bool is_double;
    };
    auto I = [](const char* f, int32_t v) { return Line{f, v, 0.0, false}; };
    auto D = [](const char* f, double v) { return Line{f, 0, v, true}; };
    // The position in this array sets the height on the page, and the drawing loop below counts
    // exactly 20 entries.
    const Line left[] = {
        I("BATT=%d", BATT),
        I("APU_GEN=%d", APU_GEN),
        I("GEN1=%d", GEN1),
        I("GEN4=%d", GEN4),
        I("EXT_AC=%d", EXT_AC),
        I("AC1=%d", AC1),
        I("AC2=%d", AC2),
        I("DC1=%d", DC1),
        I("DC2=%d", DC2),
        I("ESS_AC=%d", ESS_AC),
        I("ESS_DC=%d", ESS_DC),
        I("EMER_AC=%d", EMER_AC),
        I("EMER_DC=%d", EMER_DC),
        I("STBY_INV=%d", STBY_INV),
        I("AC_PWR=%d", AC_PWR),
        I("STBY_GEN=%d", STBY_GEN),
        I("toc_reached=%d", toc),
        I("tod_reached=%d", tod),
        D("cross_at_elev=%.0f", cross_at_elev),
        D("target_ias=%.0f", target_ias),
    };
    // Here each row carries its own height, because the spacing is not quite even: 90 is followed
    // by 106 and then 120.
    struct Right {
        int32_t y;
        Line line;
    };
    const Right right[] = {
        {0, I("AIR1=%d", AIR1)},
        {15, I("AIR2=%d", AIR2)},
        {30, I("AIR3=%d", AIR3)},
        {45, I("AIR4=%d", AIR4)},
        {60, I("APU_AIR=%d", APU_AIR)},
        {75, I("PACK1=%d", PACK1)},
        {90, D("BATT=%.1f", 0.0)},
        {106, D("green_hyd_pr=%.0f", green_hyd_pr)},
        {120, I("vnav_mode=%d", vnav)},
        {135, I("vnav_armed=%d", vnav_armed)},
        {150, I("to_callout_mode=%d", to_callout_mode)},
        {165, I("flch=%d", flch)},
        {180, I("irs_l_cnt=%d", irs_l_cnt[0])},
        {195, I("gr_inhib=%d", gr_inhib)},
        {210, I("fl_c_inhib=%d", fl_c_inhib)},
        {225, I("roll_sw=%d", roll_sw)},
        {240, D("pfd_brt=%.2f", pfd_brt)},
        {255, D("nd_brt=%.2f", nd_brt)},
        {270, D("pfd_brt_knob=%.2f", pfd_brt_knob)},
        {285, D("SDMinRwyDist=%.2f", SDMinRwyDist)},
    };
    auto say = [&](double x, double y, const Line& line) {
        char text[64];
        // The value must be passed with the type its format expects; a double handed to %d is
        // undefined behaviour.
        if (line.is_double) {
            // snprintf cuts the text at the buffer's size, so even a huge double, which %.0f would
            // print with hundreds of digits, cannot overrun the 64 characters.
            std::snprintf(text, sizeof text, line.format, line.d);
        } else {
            std::snprintf(text, sizeof text, line.format, line.i);
        }
        kit.Text(font, yellow, x, y, text);
    };
    // The 20 is not tied to the array: with fewer entries this would read past its end, and with
    // more the extra ones would not appear. The last row starts at 285, so a further row at 300
    // would hardly fit the height of 310.
    for (int k = 0; k < 20; ++k) say(0, 15 * k, left[k]);
    for (const Right& r : right) say(170, r.y, r.line);
}

void DrawUtilPage(GaugeDisplay& display, void* hdc, const int32_t* size, int32_t) {
    gfx::Graphics* g = OpenSmallDisplay(display, hdc, size, 0, gfx::kSmoothingModeHighQuality);
    if (!g) return;
    // The page has no cover boxes, so the old text is removed by clearing the whole surface to
    // transparent before drawing.
    gfx::GraphicsClear(g, 0x00000000u);
    gfx::SetTextRenderingHint(g, gfx::kTextRenderingHintAntiAlias);
    disp_origin_x = 92;
    disp_origin_y = 74;
    RenderUtilPage(display, g);
    gfx::DeleteGraphics(g);
}

// ---------------------------------------------------------------------------------------------
// Gauges.

namespace {

// The surface is the face's child, hence element 1 when the callback counts from the face as 0.
// Putting another element before it would send the drawing to the wrong one.
ElementHeader quad_surface = {kElementStaticImage,
                              1904,
                              {0, 0},
                              kImageDrawnSurface,
                              &QUAD_gauge,
                              nullptr,
                              nullptr,
                              0,
                              0,
                              nullptr};
ElementHeader* quad_next[] = {&quad_surface, nullptr};
ElementHeader quad_face = {kElementStaticImage, 1904,    {0, 0}, 0, &QUAD_gauge,
                           quad_next,           nullptr, 0,      0, nullptr};

// Sits 20 across and 38 down from the corner of the face; the coordinates in RenderUtilPage count
// from the screen's own corner, not the face's.
ElementHeader util_screen = {kElementStaticImage,
                             1620,
                             {20, 38},
                             kImageDrawnSurface,
                             &UTIL_gauge,
                             nullptr,
                             nullptr,
                             0,
                             0,
                             nullptr};
ElementHeader* util_next[] = {&util_screen, nullptr};
ElementHeader util_face = {kElementStaticImage, 1622,    {0, 0}, 0, &UTIL_gauge,
                           util_next,           nullptr, 0,      0, nullptr};

}  // namespace

ElementHeader* QUAD_element_list[] = {&quad_face, nullptr};
MouseRect QUAD_mouse_rects[] = {{kMouseRectEnd, 0, 0, 0, 0, kCursorNone, 0, nullptr}};
ElementHeader* UTIL_element_list[] = {&util_face, nullptr};
// The parent rectangle has to be closed by its own end row before the row that ends the table.
MouseRect UTIL_mouse_rects[] = {
    {kMouseRectParent, 130, 130, 100, 100, kCursorHand, kMouseLeftSingle, IgnoreGnluKey},
    {kMouseRectParentEnd, 0, 0, 0, 0, kCursorNone, 0, nullptr},
    {kMouseRectEnd, 0, 0, 0, 0, kCursorNone, 0, nullptr},
};
// Names the same handler as the clickable rectangle above; keep the two in step when either
// changes.
ZV_CONTROL_NAMES(UTIL, {IgnoreGnluKey, "util_screen", "SCREEN"})

void QuadGaugeCallback(GaugeHeader* gauge, int32_t service_id, uint32_t) {
    ElementHeader* const* list = gauge && gauge->elements ? gauge->elements : QUAD_element_list;
    // A true result means the service has been dealt with, and nothing more is done for it.
    if (DisplayGaugeLifecycle(service_id, &QUAD_gauge, list, false, true)) return;
    // Runs in the update service, so the values are fresh before the draw service reads them.
    if (service_id == kServiceBeforeUpdate) UpdateAvionics();
    if (service_id != kServiceBeforeDraw) return;
    DrawIntoElement(GetNthElement(list[0], 1), [](void* hdc, const int32_t* size) {
        DrawCabinPress(quad_display, hdc, size, 1);
    });
}

// Works like QuadGaugeCallback, except that the avionics update is made in the draw service.
void UtilGaugeCallback(GaugeHeader* gauge, int32_t service_id, uint32_t) {
    ElementHeader* const* list = gauge && gauge->elements ? gauge->elements : UTIL_element_list;
    if (DisplayGaugeLifecycle(service_id, &UTIL_gauge, list, true, false)) return;
    if (service_id != kServiceBeforeDraw) return;
    // Has to come before the drawing, so that the page prints the values as they stand after the
    // update.
    UpdateAvionics();
    DrawIntoElement(GetNthElement(list[0], 1), [](void* hdc, const int32_t* size) {
        DrawUtilPage(util_display, hdc, size, 1);
    });
}
