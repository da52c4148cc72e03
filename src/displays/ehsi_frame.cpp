/*
 * Turns the avionics state into pointer angles and bar offsets, and supplies the transforms,
 * drawing objects and small symbols that the mode pictures are built from. The source functions
 * return false when there is nothing to show, so a painter asks them first and then hands the
 * angle to Design. Design, Absolute and Fine each reset the world transform, so they replace one
 * another instead of adding up. Pens, brushes and fonts are looked up in small tables, created on
 * a miss, and released together when the EhsiPaint goes.
 */
#include "displays/ehsi_frame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "fms/avionics_update.h"
#include "fms/waypoint_sequencing.h"
#include "frame/avionics_state.h"
#include "frame/control_state.h"
#include "frame/fsv.h"
#include "navdb/flight_plan.h"

namespace ehsi {

gfx::Argb Scaled(double b, Colour c) {
    // The rows are indexed by the Colour enumerators and must keep their order.
    static constexpr int32_t kRgb[kColourCount][3] = {
        {222, 230, 233}, {233, 183, 62}, {0, 250, 0}, {2, 167, 235}, {255, 19, 213}, {255, 255, 0},
    };
    // At b = 0.5 a component of 233 gives 116. Above 1 a component can wrap instead of saturating:
    // 250 * 1.5 = 375 becomes 119.
    auto component = [b](int32_t v) { return static_cast<uint32_t>(gfx::Trunc(b * v)) & 0xFF; };
    return gfx::MakeArgb(255, component(kRgb[c][0]), component(kRgb[c][1]), component(kRgb[c][2]));
}

bool BearingPointerAngle(double* rotation) {
    switch (ehsi_brg_ptr) {
        case kEhsiBrgOff:
            return false;
        case kEhsiBrgVor: {
            if (fsv.nav1_signal_flag() <= 0) return false;
            double b = vor1_brg + hdg;
            // The result may differ from vor1_brg by a full turn, which draws the same: 30 at
            // heading 350 gives 380, then 20, then -330.
            if (b >= 360.0) b -= 360.0;
            *rotation = b - hdg;
            break;
        }
        case kEhsiBrgAdf:
            if (!(adf1_sig > 1.0)) return false;
            *rotation = adf1_brg + 360.0;
            break;
        default:
            if (stpos == kNoActiveLeg) return false;
            *rotation = act_wpt_brg - hdg;
            break;
    }
    return std::isfinite(*rotation);
}

double CrossTrackForDeviation() {
    if (stpos == kNoActiveLeg) return 0.0;
    int32_t trk_side = 0, side = 0, turn_side = 0;
    double trk_err = 0.0, dist = 0.0, turn_err = 0.0;
    CalcActiveLegSteering(trk_side, trk_err, side, dist, turn_side, turn_err, 7);
    // -99 is taken as no result; without this test it would be clamped to a full-scale deviation.
    if (dist == -99.0 || !std::isfinite(dist)) return 0.0;
    return std::clamp(side == 1 ? -dist : dist, -5.0, 5.0);
}

int32_t NeedleUnits(double needle, double units) {
    if (!std::isfinite(needle)) return 0;
    // The clamp keeps the product within int range before truncation. A needle of 64 on a 40-unit
    // scale gives 20.16, so 20, the inner deviation dot.
    return gfx::Trunc(std::fmax(std::fmin(needle, 1e6), -1e6) * units / 127.0);
}

int32_t CrossTrackUnits() {
    // Each mile is a fifth of full scale, so 2.6 NM gives 20.8, cut to 20, and the 5 NM limit ends
    // at the outer dot.
    return gfx::Trunc(CrossTrackForDeviation() * 0.2 * 127.0 * 40.0 / 127.0);
}

// The outputs count only when this returns true: some may already be written when a non-finite
// angle is refused at the end.
bool SecondPointerSource(double* angle, int32_t* dev) {
    switch (ehsi_ptr2_src) {
        case kEhsiPtr2Off:
            return false;
        case kEhsiPtr2Lnav:
            if (stpos == kNoActiveLeg) return false;
            *angle = act_wpt_brg - hdg;
            *dev = CrossTrackUnits();
            break;
        case kEhsiPtr2Vor2:
            if (!(fsv.nav2_signal_flag() > 0)) return false;
            *angle = nav2_crs - hdg;
            *dev = NeedleUnits(cdi2, 40.0);
            break;
        default:
            if (!(fsv.nav1_signal_flag() > 0)) return false;
            *angle = nav1_crs - hdg;
            *dev = NeedleUnits(cdi, 40.0);
            break;
    }
    return std::isfinite(*angle);
}

void DrawDeviationDots(EhsiPaint& p) {
    gfx::Pen* white = p.Pen(kWhite, 2);
    // Each x is a left edge 3 units before the dot's centre, so -23 stands for -20. The caller
    // must already have turned the frame to the course.
    for (int x : {-23, -43, 17, 37}) gfx::DrawEllipseI(p.g, white, x, -3, 6, 6);
}

void DrawGlideslopeDots(EhsiPaint& p, int32_t centre) {
    p.Design();
    p.Line(p.Pen(kWhite, 2), 130, centre, 140, centre);
    // Circles of 7 units whose centres fall on the marks: drawn at half scale, where the half
    // units are whole, with a pen as wide as the other pens of 2.
    gfx::ScaleWorldTransform(p.g, 0.5f, 0.5f);
    gfx::Pen* white = p.Pen(kWhite, 4);
    for (int32_t d : {-50, -25, 25, 50}) {
        // With centre -65 and d -25 the circle spans -187 to -173 in half units, so its middle is
        // -180, exactly row -90.
        gfx::DrawEllipseI(p.g, white, 2 * 130, 2 * (centre + d) - 7, 14, 14);
    }
    // Takes the half scale off again, so the caller goes on in design units.
    p.Design();
}

void DrawCrossAircraft(EhsiPaint& p) {
    p.Design();
    gfx::Pen* amber = p.Pen(kAmber, 2);
    p.Line(amber, 0, -8, 0, 15);
    p.Line(amber, -10, 0, 10, 0);
    p.Line(amber, -3, 15, 3, 15);
}

void DrawRangeLabel(EhsiPaint& p) {
    p.Design();
    if (!std::isfinite(ehsi_rng) || std::fabs(ehsi_rng) >= 1e6) return;
    char text[16];
    // Truncated, not rounded: a range of 5 reads 2.
    std::snprintf(text, sizeof text, "%3d", gfx::Trunc(ehsi_rng * 0.5));
    p.Text(14, p.Brush(kWhite), -115, 5, text);
}

// kx and ky are computed from w and h, which must therefore stay declared before them. The
// brightness is read once, so it holds for the whole painter call.
EhsiPaint::EhsiPaint(const GaugeDisplay& display, GdipGraphicsHolder* graphics)
    : g(graphics),
      w(display.width),
      h(display.height),
      kx(16.0 * (w + h) / 330.0),
      ky(16.0 * (w + h) / 310.0),
      brightness_(nd_brt) {}

EhsiPaint::~EhsiPaint() {
    for (int i = 0; i < font_count_; ++i) {
        // Only the font table can hold nulls; pens and brushes are stored only once created.
        if (fonts_[i].font) gfx::DeleteFont(fonts_[i].font);
    }
    if (family_) gfx::DeleteFontFamily(family_);
    for (int i = 0; i < pen_count_; ++i) gfx::DeletePen(pens_[i].pen);
    for (int i = 0; i < brush_count_; ++i) gfx::DeleteBrush(brushes_[i].brush);
}

void EhsiPaint::Design(double degrees) {
    gfx::ResetWorldTransform(g);
    gfx::ScaleWorldTransform(g, static_cast<float>(w / 330.0), static_cast<float>(h / 310.0));
    // The origin is read on each call, so a painter that moves it, as the plan mode does, must
    // call this again. The turn is about that origin.
    gfx::TranslateWorldTransform(g, static_cast<float>(disp_origin_x),
                                 static_cast<float>(disp_origin_y));
    if (degrees != 0.0) gfx::RotateWorldTransform(g, static_cast<float>(degrees));
}

void EhsiPaint::Absolute(double dx, double dy, double degrees) {
    gfx::ResetWorldTransform(g);
    gfx::ScaleWorldTransform(g, static_cast<float>(w / 330.0), static_cast<float>(h / 310.0));
    if (dx != 0.0 || dy != 0.0) {
        gfx::TranslateWorldTransform(g, static_cast<float>(dx), static_cast<float>(dy));
    }
    if (degrees != 0.0) gfx::RotateWorldTransform(g, static_cast<float>(degrees));
}

void EhsiPaint::Fine() {
    const double k = 16.0 * (w + h);
    gfx::ResetWorldTransform(g);
    gfx::ScaleWorldTransform(g, static_cast<float>(w / k), static_cast<float>(h / k));
    // The shift happens in fine units here, hence the origin's scaling by kx and ky.
    gfx::TranslateWorldTransform(g, static_cast<float>(disp_origin_x * kx),
                                 static_cast<float>(disp_origin_y * ky));
}

gfx::Pen* EhsiPaint::FixedPen(gfx::Argb colour, double width, bool dashed) {
    for (int i = 0; i < pen_count_; ++i) {
        const PenEntry& e = pens_[i];
        // The key is the final colour, so a palette green at full brightness shares its pen with
        // the fixed green. Callers must not delete what they get.
        if (e.colour == colour && e.width == width && e.dashed == dashed) return e.pen;
    }
    // The painters ask for fewer kinds than the table holds; a null pen would only fail its
    // drawing calls.
    if (pen_count_ == kMaxPens) return nullptr;
    gfx::Pen* pen = nullptr;
    gfx::CreatePen1(colour, static_cast<float>(width), &pen);
    if (dashed && pen) gfx::SetPenDashStyle(pen, gfx::kDashStyleDash);
    if (pen) pens_[pen_count_++] = {colour, width, dashed, pen};
    return pen;
}

gfx::Pen* EhsiPaint::Pen(Colour c, double width, bool dashed) {
    return FixedPen(Scaled(brightness_, c), width, dashed);
}

gfx::Brush* EhsiPaint::FixedBrush(gfx::Argb colour) {
    for (int i = 0; i < brush_count_; ++i) {
        if (brushes_[i].colour == colour) return brushes_[i].brush;
    }
    if (brush_count_ == kMaxBrushes) return nullptr;
    gfx::Brush* brush = nullptr;
    gfx::CreateSolidFill(colour, &brush);
    if (brush) brushes_[brush_count_++] = {colour, brush};
    return brush;
}

gfx::Brush* EhsiPaint::Brush(Colour c) { return FixedBrush(Scaled(brightness_, c)); }

// The size is in units of the current transform: 14 in the design frame corresponds to 14 * ky on
// the fine grid.
gfx::Font* EhsiPaint::Font(double size) {
    for (int i = 0; i < font_count_; ++i) {
        if (fonts_[i].size == size) return fonts_[i].font;
    }
    // The flag tells a family that failed from one not yet asked for, since both leave family_
    // null.
    if (!family_tried_) {
        family_tried_ = true;
        gfx::CreateFontFamilyFromName(u"Zarvelle146", &family_);
    }
    if (font_count_ == kMaxFonts) return nullptr;
    gfx::Font* font = nullptr;
    if (family_) {
        gfx::CreateFont(family_, static_cast<float>(size), gfx::kFontStyleBold, gfx::kUnitPixel,
                        &font);
    }
    // A missing family is remembered as a null font of that size, so it is asked for once.
    fonts_[font_count_++] = {size, font};
    return font;
}

void EhsiPaint::Text(double size, gfx::Brush* brush, double x, double y, const char* text) {
    gfx::Font* font = Font(size);
    // Without a font the text is left out and the rest of the picture goes on.
    if (!font) return;
    char16_t wide[64];
    gfx::AnsiToWide(text, wide, 64);
    gfx::DrawString(g, wide, -1, font,
                    gfx::RectF{static_cast<float>(x), static_cast<float>(y), 0.0f, 0.0f}, nullptr,
                    brush);
}

}  // namespace ehsi
