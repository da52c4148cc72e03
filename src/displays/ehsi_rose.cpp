// The EHSI's full-rose mode: the compass rose turning with the heading, fixed index marks, the
// heading-select and track markers, the course pointer with its deviation bar and dots, the
// glideslope scale, the second course pointer, the bearing pointer and the aircraft symbol.
#include <cmath>
#include <cstdio>

#include "displays/ehsi_frame.h"
#include "fms/waypoint_sequencing.h"
#include "frame/avionics_state.h"
#include "frame/cockpit_settings.h"
#include "frame/control_state.h"
#include "frame/fsv.h"
#include "navdb/flight_plan.h"

namespace {

using ehsi::EhsiPaint;

using ehsi::CrossTrackUnits;

int32_t Deviation(double needle, double units = 40.0) { return ehsi::NeedleUnits(needle, units); }

// Design takes each mark's bearing less the heading, so with hdg at 30 the mark for 90 is drawn at
// 60. Ticks at multiples of 10 are 15 units long and those between are 10.
void DrawRose(EhsiPaint& p) {
    gfx::Pen* white = p.Pen(ehsi::kWhite, 2);
    gfx::Brush* number = p.Brush(ehsi::kWhite);
    char text[8];
    for (int a = 0; a < 360; a += 5) {
        // The result does not depend on the step, so a heading that is not finite ends the rose at
        // the first pass, before anything is drawn.
        if (!std::isfinite(a - hdg)) return;
        p.Design(a - hdg);
        p.Line(white, 0, a % 10 == 0 ? -85 : -90, 0, -100);
        if (a % 30 != 0) continue;
        const int v = a / 10;
        std::snprintf(text, sizeof text, v == 9 ? "09" : "%d", v);
        p.Text(13, number, v < 9 ? -6 : v == 27 ? -7 : -8, -80, text);
    }
}

// The course pointer in one colour: head, deviation bar (when shown) and tail.
void DrawCoursePointer(EhsiPaint& p, ehsi::Colour colour, bool bar, int32_t dev,
                       bool thick_tail = true) {
    gfx::Pen* thin = p.Pen(colour, 2);
    gfx::Pen* thick = thick_tail ? p.Pen(colour, 3) : thin;
    p.Fill(p.Brush(colour), {{0, -65}, {5, -55}, {-5, -55}});
    p.Line(thin, 0, -55, 0, -85);
    p.Line(thick, 0, -35, 0, -55);
    // The bar fills the gap from -35 to 35 between head and tail, moved sideways by dev. With bar
    // false the gap stays empty and dev is not used.
    if (bar) p.Line(thick, dev, -35, dev, 35);
    p.Line(thick, 0, 35, 0, 65);
    p.Line(thin, 0, 55, 0, 85);
}

void DrawGlideslopeScale(EhsiPaint& p) {
    if (fsv.nav1_has_glideslope() == 0 || !(fsv.nav1_gs_flag() > 0)) return;
    ehsi::DrawGlideslopeDots(p, 0);
    // Full scale here is 50 units, not the default 40. The box is 6 high and starts at y - 3, so
    // its middle marks the deviation. No Design call is made here, so it lands in the frame in
    // force after DrawGlideslopeDots.
    const int32_t y = Deviation(fsv.nav1_gs_needle(), 50.0);
    gfx::DrawRectangleI(p.g, p.Pen(ehsi::kMagenta, 2), 130, y - 3, 8, 6);
}

void DrawCourse(EhsiPaint& p) {
    if (ehsi_crs_mode == kEhsiCrsOff) return;
    if (ehsi_crs_mode == kEhsiCrsNav1) {
        DrawGlideslopeScale(p);
        // This test comes after the glideslope scale, which does not depend on the course and so
        // stays when the course or heading is not finite.
        if (!std::isfinite(nav1_crs - hdg)) return;
        p.Design(nav1_crs - hdg);
        const bool signal = fsv.nav1_signal_flag() > 0;
        // Without a signal the dots and the bar both go, while the head and tail still show the
        // selected course.
        if (signal) ehsi::DrawDeviationDots(p);
        const bool localizer = fsv.nav1_has_localizer() != 0;
        DrawCoursePointer(p, localizer ? ehsi::kMagenta : ehsi::kGreen, signal, Deviation(cdi));
        return;
    }
    // Any mode other than off and NAV1 follows the active leg, and draws nothing when there is
    // none.
    if (stpos == kNoActiveLeg || !std::isfinite(act_wpt_brg - hdg)) return;
    p.Design(act_wpt_brg - hdg);
    ehsi::DrawDeviationDots(p);
    DrawCoursePointer(p, ehsi::kWhite, true, CrossTrackUnits(), false);
}

void DrawSecondPointer(EhsiPaint& p) {
    double angle = 0.0;
    int32_t dev = 0;
    if (!ehsi::SecondPointerSource(&angle, &dev)) return;
    p.Design(angle);
    gfx::Pen* thin = p.Pen(ehsi::kCyan, 1);
    gfx::Pen* wide = p.Pen(ehsi::kCyan, 2);
    p.Line(wide, 0, -55, 0, -85);
    p.Polygon(thin, {{0, -55}, {5, -45}, {1, -45}, {1, -35}, {-1, -35}, {-1, -45}, {-5, -45}});
    // The bar is 2 wide around dev and runs from -35 to 25, where the fixed tail box begins.
    gfx::DrawRectangleI(p.g, thin, dev - 1, -35, 2, 60);
    gfx::DrawRectangleI(p.g, thin, -1, 25, 2, 30);
    p.Line(wide, 0, 55, 0, 85);
}

void DrawRoseBearingPointer(EhsiPaint& p) {
    double rotation = 0.0;
    if (!ehsi::BearingPointerAngle(&rotation)) return;
    p.Design(rotation);
    gfx::Pen* green = p.Pen(ehsi::kGreen, 1);
    p.Line(green, 0, -55, 0, -85);
    p.Polygon(green, {{0, -55}, {5, -50}, {-5, -50}, {0, -55}});
    p.Line(green, 0, -50, 0, -30);
    p.Line(green, 0, 30, 0, 45);
    p.Polygon(green, {{0, 45}, {5, 50}, {-5, 50}, {0, 45}});
    p.Line(green, 0, 50, 0, 85);
}

}  // namespace

void DrawEhsiRoseMode(const GaugeDisplay& display, GdipGraphicsHolder* g) {
    EhsiPaint p(display, g);
    // Both IRS values must be 1 for anything that depends on heading. The index marks, top
    // triangle and aircraft are drawn regardless.
    const bool aligned = irs1 == 1 && irs2 == 1;
    gfx::Pen* white = p.Pen(ehsi::kWhite, 2);
    if (aligned) DrawRose(p);
    // Starting at 45 leaves the top free for the triangle drawn below.
    for (int b = 45; b <= 315; b += 45) {
        p.Design(b);
        p.Line(white, 0, -102, 0, -115);
    }
    if (aligned) {
        if (std::isfinite(hdg_window_val - hdg)) {
            p.Design(hdg_window_val - hdg);
            p.Fill(p.Brush(ehsi::kCyan), {{0, -102},
                                          {4, -109},
                                          {8, -109},
                                          {8, -102},
                                          {-8, -102},
                                          {-8, -109},
                                          {-4, -109},
                                          {0, -102}});
        }
        if (std::isfinite(gnd_track - hdg)) {
            p.Design(gnd_track - hdg);
            p.Lines(p.Pen(ehsi::kGreen, 2), {{0, -100}, {3, -94}, {0, -88}, {-3, -94}, {0, -100}});
        }
        DrawCourse(p);
        DrawSecondPointer(p);
        DrawRoseBearingPointer(p);
    }
    // The pointers leave their own rotation behind, so the frame is set again before the fixed
    // symbols.
    p.Design();
    p.Lines(white, {{0, -103}, {6, -112}, {-6, -112}, {0, -103}});
    ehsi::DrawCrossAircraft(p);
}
