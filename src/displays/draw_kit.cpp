/*
 * Holds the shared drawing helpers of the small displays. A draw opens its graphics through
 * OpenSmallDisplay, which refuses a frame that is not due or has no area, and then asks a DrawKit
 * for fonts, brushes and pens. The kit creates each object on first request, hands the same one
 * out again for an equal request and deletes them all in its destructor, so pointers taken from it
 * must not outlive it. The remaining functions cover the gauge services and element visibility
 * that these displays have in common.
 */
#include "displays/draw_kit.h"

#include <cmath>

#include "frame/display_support.h"
#include "frame/module_entry.h"

DrawKit::~DrawKit() {
    // Each font goes before the family it was made from. Both are tested because Font() stores an
    // entry even when creation failed; brushes and pens are stored only when they exist and need
    // no test.
    for (int i = 0; i < font_count_; ++i) {
        if (fonts_[i]) gfx::DeleteFont(fonts_[i]);
        if (families_[i]) gfx::DeleteFontFamily(families_[i]);
    }
    for (int i = 0; i < brush_count_; ++i) gfx::DeleteBrush(brushes_[i]);
    for (int i = 0; i < pen_count_; ++i) gfx::DeletePen(pens_[i]);
    if (rtl_) gfx::DeleteStringFormat(rtl_);
}

// The family is compared by address, not by its characters, so the caller should pass the same
// literal each time and the string must live as long as the kit. Sizes must match exactly.
gfx::Font* DrawKit::Font(const char16_t* family, float size) {
    for (int i = 0; i < font_count_; ++i) {
        if (font_names_[i] == family && font_sizes_[i] == size) return fonts_[i];
    }
    // A full cache gives null instead of an object that nobody would delete.
    if (font_count_ == kCapacity) return nullptr;
    gfx::FontFamily* f = nullptr;
    gfx::Font* font = nullptr;
    gfx::CreateFontFamilyFromName(family, &f);
    gfx::CreateFont(f, size, gfx::kFontStyleBold, gfx::kUnitPixel, &font);
    // Stored even when null, so a missing family is looked up once per draw and not again for each
    // text.
    families_[font_count_] = f;
    fonts_[font_count_] = font;
    font_names_[font_count_] = family;
    font_sizes_[font_count_] = size;
    ++font_count_;
    return font;
}

gfx::Brush* DrawKit::Brush(gfx::Argb colour) {
    for (int i = 0; i < brush_count_; ++i) {
        if (brush_colours_[i] == colour) return brushes_[i];
    }
    if (brush_count_ == kCapacity) return nullptr;
    gfx::Brush* brush = nullptr;
    gfx::CreateSolidFill(colour, &brush);
    // A failed brush takes no slot, so the next request for that colour tries again. Pen() does
    // the same.
    if (!brush) return nullptr;
    brushes_[brush_count_] = brush;
    brush_colours_[brush_count_] = colour;
    ++brush_count_;
    return brush;
}

gfx::Pen* DrawKit::Pen(gfx::Argb colour, float width) {
    for (int i = 0; i < pen_count_; ++i) {
        if (pen_colours_[i] == colour && pen_widths_[i] == width) return pens_[i];
    }
    if (pen_count_ == kCapacity) return nullptr;
    gfx::Pen* pen = nullptr;
    gfx::CreatePen1(colour, width, &pen);
    if (!pen) return nullptr;
    pens_[pen_count_] = pen;
    pen_colours_[pen_count_] = colour;
    pen_widths_[pen_count_] = width;
    ++pen_count_;
    return pen;
}

gfx::StringFormat* DrawKit::RightToLeft() {
    // Made on first use; after a failure rtl_ stays null and the next call tries again.
    if (!rtl_) {
        gfx::CreateStringFormat(gfx::kStringFormatFlagsDirectionRightToLeft, &rtl_);
        if (rtl_) gfx::SetStringFormatLineAlign(rtl_, gfx::kStringAlignmentNear);
    }
    return rtl_;
}

void DrawKit::Text(gfx::Font* font, gfx::Brush* brush, double x, double y, const char* text) {
    // A layout box of width and height 0 sets no limits, so the text neither wraps nor gets cut.
    TextInBox(font, brush, x, y, 0.0, 0.0, nullptr, text);
}

void DrawKit::TextInBox(gfx::Font* font, gfx::Brush* brush, double x, double y, double width,
                        double height, gfx::StringFormat* format, const char* text) {
    // The conversion is told the buffer's size of 128 characters, so texts should be shorter than
    // that.
    char16_t wide[128];
    gfx::AnsiToWide(text, wide, 128);
    const gfx::RectF layout{static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                            static_cast<float>(height)};
    gfx::DrawString(g_, wide, -1, font, layout, format, brush);
}

void DrawKit::Fill(gfx::Brush* brush, int32_t x, int32_t y, int32_t width, int32_t height) {
    gfx::FillRectangleI(g_, brush, x, y, width, height);
}

void DrawKit::ClipRect(int32_t x, int32_t y, int32_t width, int32_t height) {
    gfx::Path* path = nullptr;
    gfx::CreatePath(gfx::kFillModeAlternate, &path);
    gfx::AddPathRectangleI(path, x, y, width, height);
    // The graphics object keeps its own copy of the clip, so the path can be deleted straight
    // away.
    gfx::SetClipPath(g_, path);
    gfx::DeletePath(path);
}

void DrawKit::ResetClip() { gfx::ResetClip(g_); }

void DrawKit::DesignScale(int32_t width, int32_t height, double design_w, double design_h) {
    // Without the reset, a second call in the same draw would multiply its scale onto the first. A
    // 660 pixel wide element with a design width of 330 gets a factor of 2.
    gfx::ResetWorldTransform(g_);
    gfx::ScaleWorldTransform(g_, static_cast<float>(width / design_w),
                             static_cast<float>(height / design_h));
}

gfx::Graphics* OpenSmallDisplay(GaugeDisplay& display, void* hdc, const int32_t* size, int32_t rate,
                                int32_t smoothing) {
    // The order counts: size is read by BeginDraw, and the graphics object is made last so that no
    // early return has to delete it. The caller deletes the one it receives.
    if (!size) return nullptr;
    if (!display.BeginDraw(hdc, size[0], size[1], rate)) return nullptr;
    // A picture scaled to an element without area would divide by nothing it could show.
    if (display.width <= 0 || display.height <= 0) return nullptr;
    gfx::Graphics* g = gfx::CreateFromHdc(hdc);
    if (!g) return nullptr;
    gfx::SetSmoothingMode(g, smoothing);
    return g;
}

int32_t SafeInt(double v) {
    // NaN and the infinities become 0, as converting them to an integer has no defined result.
    if (!std::isfinite(v)) return 0;
    return gfx::Trunc(v);
}

bool DisplayGaugeLifecycle(int32_t service_id, GaugeHeader* own, ElementHeader* const* list,
                           bool root_on_install, bool root_on_connect) {
    switch (service_id) {
        case kServiceBeforeInstall:
        case kServiceBeforeInitialize:
            // False tells the caller that the service was not handled here.
            if (!root_on_install) return false;
            FillRootFolder();
            return true;
        case kServiceConnect:
            // The folder is filled before GDI+ starts.
            if (root_on_connect) FillRootFolder();
            GdiplusConnect(own);
            return true;
        case kServiceDisconnect:
            GdiplusDisconnect(own);
            ReleaseDrawElement(list);
            return true;
        default:
            return false;
    }
}

void ShowElement(ElementHeader* head, int n, bool shown) {
    if (shown) {
        ClearElementImageFlags(head, n, kImageHidden);
    } else {
        SetElementImageFlags(head, n, kImageHidden);
    }
}
