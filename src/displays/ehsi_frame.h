// The EHSI painters' common frame: the palette scaled by `nd_brt`, the design transform about the
// picture origin (or absolute), the fine grid of the map layers, and bold "Zarvelle146" text with
// its top-left corner at the given point.
//
// Each painter makes one EhsiPaint for its call: every pen, brush and font it creates lives
// until the painter returns.
#pragma once

#include <cstdint>

#include "displays/eadi.h"
#include "platform/gfx.h"

namespace ehsi {

enum Colour { kWhite, kAmber, kGreen, kCyan, kMagenta, kYellow, kColourCount };

// A palette colour at brightness b: each component truncated and kept to its low 8 bits.
gfx::Argb Scaled(double b, Colour c);
// The overlays' fixed colours, not scaled by the brightness.
inline constexpr gfx::Argb kFixedGreen = gfx::MakeArgb(255, 0, 250, 0);
inline constexpr gfx::Argb kFixedWhite = gfx::MakeArgb(255, 222, 230, 233);

// The bearing pointer's turn from the lubber line by `ehsi_brg_ptr` (VOR, ADF, any other source
// the TO waypoint); false while its source has nothing to show (no signal, no active leg, off).
bool BearingPointerAngle(double* rotation);
// The active leg's cross-track distance for the deviation bars, right positive, held to 5 NM
// either side; 0 with no active leg.
double CrossTrackForDeviation();

// A needle reading (-127..127) as units of a scale `units` long each side; a reading that is not
// a number shows at the centre.
int32_t NeedleUnits(double needle, double units);
// The route's cross-track distance as deviation units: 8 a nautical mile, 40 at full scale.
int32_t CrossTrackUnits();

// The second course pointer's turn from the lubber line and its bar's offset by
// `ehsi_ptr2_src` (3 the route, 2 VOR 2, others VOR 1); false while it has nothing to show.
bool SecondPointerSource(double* angle, int32_t* dev);

class EhsiPaint;
// The deviation dots at 20 and 40 units either side, in the current transform.
void DrawDeviationDots(EhsiPaint& p);
// The glideslope scale about the row `centre` (design units): its centre mark and its dots at
// a quarter and a half of full scale (25 and 50 units) above and below.
void DrawGlideslopeDots(EhsiPaint& p, int32_t centre);
// The fixed cross-shaped aircraft symbol of the rose and arc at the origin.
void DrawCrossAircraft(EhsiPaint& p);
// The half-range label at (-115, 5) about the origin.
void DrawRangeLabel(EhsiPaint& p);

class EhsiPaint {
public:
    EhsiPaint(const GaugeDisplay& display, GdipGraphicsHolder* g);
    ~EhsiPaint();
    EhsiPaint(const EhsiPaint&) = delete;
    EhsiPaint& operator=(const EhsiPaint&) = delete;

    GdipGraphicsHolder* g;
    double w, h;
    double kx, ky;  // fine units per design unit, across and down

    // Design units about the picture origin, turned clockwise by `degrees`.
    void Design(double degrees = 0.0);
    // Design units from the top-left corner, moved by (dx, dy) and turned by `degrees`.
    void Absolute(double dx = 0.0, double dy = 0.0, double degrees = 0.0);
    // The fine grid about the picture origin.
    void Fine();

    // A pen or brush of the scaled palette, or of a fixed colour, made on first use.
    gfx::Pen* Pen(Colour c, double width, bool dashed = false);
    gfx::Pen* FixedPen(gfx::Argb colour, double width, bool dashed = false);
    gfx::Brush* Brush(Colour c);
    gfx::Brush* FixedBrush(gfx::Argb colour);
    gfx::Font* Font(double size);

    void Line(gfx::Pen* pen, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
        gfx::DrawLineI(g, pen, x1, y1, x2, y2);
    }
    template <int N>
    void Lines(gfx::Pen* pen, const gfx::Point (&points)[N]) {
        gfx::DrawLinesI(g, pen, points, N);
    }
    template <int N>
    void Polygon(gfx::Pen* pen, const gfx::Point (&points)[N]) {
        gfx::DrawPolygonI(g, pen, points, N);
    }
    template <int N>
    void Fill(gfx::Brush* brush, const gfx::Point (&points)[N]) {
        gfx::FillPolygonI(g, brush, points, N);
    }
    void Text(double size, gfx::Brush* brush, double x, double y, const char* text);

private:
    static constexpr int kMaxPens = 24;
    static constexpr int kMaxBrushes = 16;
    static constexpr int kMaxFonts = 8;
    struct PenEntry {
        gfx::Argb colour;
        double width;
        bool dashed;
        gfx::Pen* pen;
    };
    struct BrushEntry {
        gfx::Argb colour;
        gfx::Brush* brush;
    };
    struct FontEntry {
        double size;
        gfx::Font* font;
    };
    double brightness_;
    PenEntry pens_[kMaxPens] = {};
    int pen_count_ = 0;
    BrushEntry brushes_[kMaxBrushes] = {};
    int brush_count_ = 0;
    gfx::FontFamily* family_ = nullptr;
    bool family_tried_ = false;
    FontEntry fonts_[kMaxFonts] = {};
    int font_count_ = 0;
};

}  // namespace ehsi
