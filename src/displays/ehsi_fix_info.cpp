// Two overlays of the EHSI map in one fixed green: the GNLU's FIX INFO fixes with their distance
// circles and radials, and the arc where the autopilot's descent reaches the selected altitude.
#include <cmath>
#include <cstdio>

#include "displays/ehsi.h"
#include "displays/ehsi_frame.h"
#include "fms/avionics_update.h"
#include "frame/avionics_state.h"
#include "frame/control_state.h"
#include "frame/gnlu_state.h"
#include "frame/settings.h"
#include "navdb/geometry.h"

namespace {

using ehsi::EhsiPaint;

// Design units beyond any element: a figure this far out is not drawn.
constexpr double kFarOff = 1e6;

// NaN and infinity fail here along with oversized values, so the truncations to int that follow
// stay in range.
bool Drawable(double v) { return std::isfinite(v) && std::fabs(v) < kFarOff; }

// The labels' font: the GNLU's family at 8 units, made once per call.
class FixLabelFont {
public:
    // If the family cannot be made, font_ stays null and Draw leaves the labels out, while the
    // circles and radials still appear.
    FixLabelFont() {
        gfx::CreateFontFamilyFromName(gnlu_font_family, &family_);
        if (family_) {
            gfx::CreateFont(family_, 8.0f, gfx::kFontStyleBold, gfx::kUnitPixel, &font_);
        }
    }
    ~FixLabelFont() {
        if (font_) gfx::DeleteFont(font_);
        if (family_) gfx::DeleteFontFamily(family_);
    }
    FixLabelFont(const FixLabelFont&) = delete;
    FixLabelFont& operator=(const FixLabelFont&) = delete;

    void Draw(GdipGraphicsHolder* g, gfx::Brush* brush, double x, double y, const char* text) {
        if (!font_ || !Drawable(x) || !Drawable(y)) return;
        char16_t wide[16];
        gfx::AnsiToWide(text, wide, 16);
        gfx::DrawString(g, wide, -1, font_,
                        gfx::RectF{static_cast<float>(x), static_cast<float>(y), 0.0f, 0.0f},
                        nullptr, brush);
    }

private:
    gfx::FontFamily* family_ = nullptr;
    gfx::Font* font_ = nullptr;
};

// Borrowed for one DrawFixInfoOverlay call: the pens and the brush belong to `p`, so nothing is
// deleted through this struct.
struct FixInfoTools {
    EhsiPaint& p;
    gfx::Pen* ring;
    gfx::Pen* dashed;
    gfx::Brush* green;
    FixLabelFont& font;
};

void DrawDistanceCircle(FixInfoTools& t, int x, int y, double distance) {
    const double radius = distance * map_px_per_nm;
    if (!Drawable(2.0 * radius)) return;
    const int r = gfx::Trunc(radius);
    gfx::DrawEllipseI(t.p.g, t.dashed, x - r, y - r, gfx::Trunc(2.0 * radius),
                      gfx::Trunc(2.0 * radius));
    char text[16];
    const int n = std::snprintf(text, sizeof text, "%03.1f", distance);
    double lx = 0.0, ly = 0.0;
    // The label takes the first side that passes its test: below, right, above, else left. For 10
    // NM at 5 units a mile about (0, -100), r is 50 and the bottom is at -50, so "10.0" (n = 4)
    // starts at (-8, -49).
    if (y + r <= -10) {
        lx = x - 2.0 * n, ly = y + r + 1;
    } else if (x + r < 110) {
        lx = x + r + 3, ly = y - 7;
    } else if (y - r > -200) {
        lx = x - 2.0 * n, ly = y - r - 9;
    } else {
        lx = x - r - 4.5 * n, ly = y - 7;
    }
    t.font.Draw(t.p.g, t.green, lx, ly, text);
}

void DrawRadial(FixInfoTools& t, int x, int y, double radial, double fix_distance) {
    // Adding a turn and taking one off brings -90 to 270; 360 becomes 0, and whatever is still
    // outside the circle is refused below.
    double a = (radial == 360.0 ? 0.0 : radial) + 360.0;
    if (a >= 360.0) a -= 360.0;
    if (!std::isfinite(a) || a < 0.0 || a >= 360.0 || !std::isfinite(hdg)) return;
    int side = 0, angle = 0;
    TurnDirectionAngle(hdg, a, side, angle);
    const double length = 360.0 * map_px_per_nm;
    double label = 25.0;
    // With a 40 NM range at 5 units a mile, a fix 60 NM away has its label (40 + 20 / 2) * 5 = 250
    // units along the radial instead of 25.
    if (fix_distance > ehsi_rng) {
        label = (ehsi_rng + (fix_distance - ehsi_rng) / 2.0) * map_px_per_nm;
        if (label < 25.0) label = 25.0;
    }
    if (!Drawable(length) || !Drawable(label)) return;
    t.p.Design();
    gfx::TranslateWorldTransform(t.p.g, static_cast<float>(x), static_cast<float>(y));
    char text[8];
    std::snprintf(text, sizeof text, "%03.0f", a);
    // Both branches lay the line along a - hdg and differ in which way the text runs along it. At
    // a - hdg = 90 the second one turns by 0, so its label reads upright.
    if (side == 1) {
        gfx::RotateWorldTransform(t.p.g, static_cast<float>(a - hdg + 90.0));
        t.p.Line(t.dashed, 0, 0, gfx::Trunc(-length), 0);
        t.font.Draw(t.p.g, t.green, -label - 10.0, 0.0, text);
    } else {
        gfx::RotateWorldTransform(t.p.g, static_cast<float>(a - hdg - 90.0));
        t.p.Line(t.dashed, 0, 0, gfx::Trunc(length), 0);
        t.font.Draw(t.p.g, t.green, label, 0.0, text);
    }
}

void DrawFixInfoEntry(FixInfoTools& t, const FixInfoEntry& fix, int entry) {
    // A radial leaves the transform moved and turned, so each entry starts again from the plain
    // design frame.
    t.p.Design();
    double d = 0.0, c = 0.0;
    CalcDistCourse(lat, lon, fix.lat, fix.lon, d, c);
    if (!(d <= 380.0)) return;
    int x = 0, y = 0;
    RelBearingToScreenInt(true_hdg, c, 0, 0, d * map_px_per_nm, x, y);
    if (fix.kind == "V" || fix.kind == "N") {
        DrawMapSymbol(t.p.g, x - 2, y - 4, 1, -99, 1.0, 1.0, 1);
    } else {
        DrawMapSymbol(t.p.g, x, y - 3, 3, -99, 1.0, 1.0, 1);
    }
    gfx::DrawEllipseI(t.p.g, t.ring, x - 8, y - 8, 16, 16);
    if (fix.dist[entry] > 0.0) DrawDistanceCircle(t, x, y, fix.dist[entry]);
    // A radial of 0 counts as not entered, so north has to come as 360.
    if (fix.radial[entry] != 0.0) DrawRadial(t, x, y, fix.radial[entry], d);
}

}  // namespace

void DrawFixInfoOverlay(const GaugeDisplay& display, GdipGraphicsHolder* g) {
    if (!(ehsi_rng > 0.0)) return;
    map_px_per_nm = ehsi_range_radius / ehsi_rng;
    EhsiPaint p(display, g);
    FixLabelFont font;
    FixInfoTools t{p, p.FixedPen(ehsi::kFixedGreen, 1), p.FixedPen(ehsi::kFixedGreen, 1, true),
                   p.FixedBrush(ehsi::kFixedGreen), font};
    for (int n = 1; n <= 2; ++n) {
        const FixInfoEntry& fix = FixInfo(n);
        if (fix.ident.empty()) continue;
        for (int entry = 0; entry < 3; ++entry) DrawFixInfoEntry(t, fix, entry);
    }
}

void DrawAltitudeRangeArc(const GaugeDisplay& display, GdipGraphicsHolder* g) {
    if (!(ehsi_rng > 0.0)) return;
    map_px_per_nm = ehsi_range_radius / ehsi_rng;
    // VS is negative in a descent, which makes the result negative, that is, up the picture. From
    // 10000 to 4000 ft at -1500 ft/min is -4 minutes; at 300 kt that is -20 NM, or -100 units at 5
    // units a mile.
    const double ahead = (alt - APALT) / VS * (gsp / 60.0) * map_px_per_nm;
    if (!Drawable(ahead)) return;
    EhsiPaint p(display, g);
    p.Design();
    // The 60 degree sweep from 240 is centred on 270, the top of the circle, so the arc's highest
    // point lies at (0, ahead).
    gfx::DrawArcI(g, p.FixedPen(ehsi::kFixedGreen, 2), -100, gfx::Trunc(ahead), 200, 200, 240.0f,
                  60.0f);
}
