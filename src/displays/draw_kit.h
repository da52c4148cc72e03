// The drawing objects of one draw of a small display, made on demand and deleted together when
// the draw ends, and the few calls every one of these displays makes.
#pragma once

#include <cstdint>

#include "frame/display_support.h"
#include "platform/gauge_api.h"
#include "platform/gfx.h"

class DrawKit {
public:
    explicit DrawKit(gfx::Graphics* g) : g_(g) {}
    ~DrawKit();
    DrawKit(const DrawKit&) = delete;
    DrawKit& operator=(const DrawKit&) = delete;

    gfx::Graphics* g() const { return g_; }
    // A bold pixel-unit font of the family; null (its texts undrawn) when the family is missing.
    gfx::Font* Font(const char16_t* family, float size);
    gfx::Brush* Brush(gfx::Argb colour);
    gfx::Pen* Pen(gfx::Argb colour, float width);
    // The value columns' format: right-to-left reading order, near line alignment.
    gfx::StringFormat* RightToLeft();

    // Single-byte text with its top-left corner at (x, y).
    void Text(gfx::Font* font, gfx::Brush* brush, double x, double y, const char* text);
    // Single-byte text laid out in a box with a format.
    void TextInBox(gfx::Font* font, gfx::Brush* brush, double x, double y, double width,
                   double height, gfx::StringFormat* format, const char* text);
    void Fill(gfx::Brush* brush, int32_t x, int32_t y, int32_t width, int32_t height);
    // The clip becomes the rectangle, in the current world transform.
    void ClipRect(int32_t x, int32_t y, int32_t width, int32_t height);
    void ResetClip();
    // Reset the world transform and scale it from a design space of `design_w` x `design_h` to
    // the element's pixel size.
    void DesignScale(int32_t width, int32_t height, double design_w, double design_h);

private:
    static constexpr int kCapacity = 24;
    gfx::Graphics* g_;
    gfx::FontFamily* families_[kCapacity] = {};
    gfx::Font* fonts_[kCapacity] = {};
    const char16_t* font_names_[kCapacity] = {};
    float font_sizes_[kCapacity] = {};
    int font_count_ = 0;
    gfx::Brush* brushes_[kCapacity] = {};
    gfx::Argb brush_colours_[kCapacity] = {};
    int brush_count_ = 0;
    gfx::Pen* pens_[kCapacity] = {};
    gfx::Argb pen_colours_[kCapacity] = {};
    float pen_widths_[kCapacity] = {};
    int pen_count_ = 0;
    gfx::StringFormat* rtl_ = nullptr;
};

// Opens a small display's draw: true (with the graphics made, smoothing set) when the display is
// drawn this frame. `rate` is the refresh setting that gates it, 0 for none.
gfx::Graphics* OpenSmallDisplay(struct GaugeDisplay& display, void* hdc, const int32_t* size,
                                int32_t rate, int32_t smoothing);

// An integer for a format's "%d" from a value that may be out of range or not finite.
int32_t SafeInt(double v);

// The services a small display's gauge shares with the others: 14 starts GDI+ (and fills the
// simulator folder first when `root_on_connect`), 15 stops it and releases the drawn element,
// and 2 and 4 fill the simulator folder when `root_on_install`. False for any other service.
bool DisplayGaugeLifecycle(int32_t service_id, GaugeHeader* own, ElementHeader* const* list,
                           bool root_on_install, bool root_on_connect);

// Shows or hides the list's n-th element (counted along the first children from the head).
void ShowElement(ElementHeader* head, int n, bool shown);

// Service 10's ending: `element` becomes the element drawn; when the host gave it a device
// context, `draw`(device context, {width, height}) draws into it; its picture is then marked for
// the host.
template <typename Draw>
void DrawIntoElement(ElementHeader* element, Draw draw) {
    draw_element = element;
    if (!element) return;
    if (element->device_context) {
        const int32_t size[2] = {element->width, element->height};
        draw(element->device_context, size);
    }
    element->image_flags &= ~kImageDirty;
}
