// The EADI and EHSI draw entries and their CRT background.
#include "displays/eadi.h"
#include "fms/avionics_update.h"
#include "frame/control_state.h"
#include "frame/settings.h"

// Starting values, repeated in ResetEadiState(); keep the two in step.
int32_t disp_origin_x = 165;
int32_t disp_origin_y = 155;

bool EfisPowered() { return efis_pwr != 0; }

namespace {

constexpr gfx::Argb kBlack = gfx::MakeArgb(255, 0, 0, 0);

// The CRT outline through the design points, closed.
constexpr gfx::Point kCrtOutline[] = {{13, 14},   {164, 2},   {314, 14}, {328, 155},
                                      {314, 296}, {164, 308}, {13, 296}, {2, 155}};

// The size stored by BeginDraw, or false for an element with no area (the renderer divides by
// the size).
bool HasArea(const GaugeDisplay& display) { return display.width > 0 && display.height > 0; }

// Steps 1 to 4 of both entries: the gates, the graphics object and the background. Returns the
// graphics object to draw the picture with, or null when this frame draws nothing more.
GdipGraphicsHolder* OpenDraw(GaugeDisplay& display, void* hdc, const int32_t* size, int32_t rate,
                             int32_t bezel) {
    // The checks run from cheap to costly, and the graphics object comes last, so an early return
    // leaves nothing to delete. From here on the caller owns the object and must delete it.
    if (!size) return nullptr;
    if (!display.BeginDraw(hdc, size[0], size[1], rate)) return nullptr;
    // Has to follow BeginDraw, which stores the size that is tested here.
    if (!HasArea(display)) return nullptr;
    GdipGraphicsHolder* g = gfx::CreateFromHdc(hdc);
    if (!g) return nullptr;
    gfx::SetSmoothingMode(g, gfx::kSmoothingModeAntiAlias);
    gfx::SetTextRenderingHint(g, gfx::kTextRenderingHintAntiAlias);
    // Painted before the callers look at power and brightness, so a dark display still shows its
    // face.
    DrawCrtBackground(display, g, bezel);
    return g;
}

}  // namespace

void DrawCrtBackground(const GaugeDisplay& display, GdipGraphicsHolder* g, int32_t bezel) {
    // Starts from a clean transform, then maps 330 x 310 design units to the element: at 660 x 620
    // pixels each unit covers 2 x 2 pixels.
    gfx::ResetWorldTransform(g);
    gfx::ScaleWorldTransform(g, static_cast<float>(display.width) / 330.0f,
                             static_cast<float>(display.height) / 310.0f);
    gfx::Brush* black = nullptr;
    gfx::Brush* face = nullptr;
    gfx::CreateSolidFill(kBlack, &black);
    gfx::CreateSolidFill(
        bezel == 2 ? gfx::MakeArgb(255, 21, 21, 21) : gfx::MakeArgb(255, 16, 16, 16), &face);
    if (CRTDisplay == 1) {
        gfx::Path* outline = nullptr;
        gfx::CreatePath(gfx::kFillModeAlternate, &outline);
        constexpr int kCorners = sizeof(kCrtOutline) / sizeof(kCrtOutline[0]);
        for (int i = 0; i < kCorners; ++i) {
            const gfx::Point& a = kCrtOutline[i];
            // The modulo joins the last corner back to the first: after point 7 comes point 0.
            const gfx::Point& b = kCrtOutline[(i + 1) % kCorners];
            gfx::AddPathLineI(outline, a.x, a.y, b.x, b.y);
        }
        gfx::ClosePathFigure(outline);
        // The face is a plain rectangle cut to shape by the clip. The clip must be reset
        // afterwards, or everything painted later would be confined to the octagon as well.
        gfx::SetClipPath(g, outline);
        gfx::FillRectangleI(g, face, 0, 0, 330, 310);
        gfx::ResetClip(g);
        gfx::DeletePath(outline);
    } else {
        gfx::FillRectangleI(g, black, 0, 0, 330, 310);
    }
    gfx::DeleteBrush(black);
    gfx::DeleteBrush(face);
}

void DrawDisplayBackground(const GaugeDisplay& display, GdipGraphicsHolder* g, int32_t bezel) {
    DrawCrtBackground(display, g, bezel);
}

void DrawEadi(void* hdc, const int32_t* size, int32_t variant, int32_t bezel) {
    GdipGraphicsHolder* g = OpenDraw(eadi_display, hdc, size, EadiRefreshRate, bezel);
    if (!g) return;
    // Variant 2, missing power or zero brightness leaves just the background painted by OpenDraw.
    if (EfisPowered() && variant != 2 && pfd_brt != 0.0) {
        // Set on every draw because the EHSI shares these globals and may have left 240 in the
        // vertical one.
        disp_origin_x = 165;
        disp_origin_y = 155;
        RenderEadi(eadi_display, g, bezel, variant);
    }
    // Reached with or without a picture, so the object from OpenDraw is released on both paths.
    gfx::DeleteGraphics(g);
}

// Follows the same path as DrawEadi, with the EHSI's own refresh rate and brightness, and picks
// the painter by mode.
void DrawEhsi(void* hdc, const int32_t* size, int32_t variant, int32_t bezel) {
    GdipGraphicsHolder* g = OpenDraw(ehsi_display, hdc, size, EhsiRefreshRate, bezel);
    if (!g) return;
    if (EfisPowered() && variant != 2 && nd_brt != 0.0) {
        disp_origin_x = 165;
        // The range test relies on map, plan and arc being neighbours in the enum, with kEhsiMap
        // first and kEhsiArc last. Their origin sits 85 units lower than the rose's 155.
        disp_origin_y = ehsi_mode >= kEhsiMap && ehsi_mode <= kEhsiArc ? 240 : 155;
        switch (ehsi_mode) {
            case kEhsiRose:
                DrawEhsiRoseMode(ehsi_display, g);
                break;
            case kEhsiMap:
                DrawEhsiMapMode(ehsi_display, g);
                break;
            case kEhsiPlan:
                DrawEhsiPlanMode(ehsi_display, g);
                break;
            case kEhsiArc:
                DrawEhsiArcMode(ehsi_display, g);
                break;
            default:
                // An unknown mode draws no mode picture but still gets the data block below.
                break;
        }
        DrawEhsiDataBlock(ehsi_display, g);
    }
    gfx::DeleteGraphics(g);
}
