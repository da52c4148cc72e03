// A Cairo image surface for the drawing-layer tests, with pixel read-back and ink measures.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <cstdlib>

#include "platform/gfx.h"

namespace gfxtest {

// Points fontconfig at simhost's own configuration (before the first font look-up).
inline void UseSimhostFonts() {
    setenv("FONTCONFIG_FILE", ZV_SOURCE_DIR "/simhost/fonts/fonts.conf", 1);
}

struct Canvas {
    cairo_surface_t* surface;
    int width;
    int height;

    Canvas(int w, int h, uint32_t fill = 0xFF000000u) : width(w), height(h) {
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        Fill(fill);
    }
    ~Canvas() { cairo_surface_destroy(surface); }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    void Fill(uint32_t argb) {
        cairo_surface_flush(surface);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) Row(y)[x] = argb;
        }
        cairo_surface_mark_dirty(surface);
    }
    uint32_t* Row(int y) {
        return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface) +
                                           y * cairo_image_surface_get_stride(surface));
    }
    uint32_t At(int x, int y) {
        cairo_surface_flush(surface);
        return Row(y)[x];
    }
    // Green channel 0..255, the channel the tests draw with (white or green on black); the other
    // two tell the colours apart.
    int Red(int x, int y) { return (At(x, y) >> 16) & 0xFF; }
    int Green(int x, int y) { return (At(x, y) >> 8) & 0xFF; }
    int Blue(int x, int y) { return At(x, y) & 0xFF; }
    void* dc() { return surface; }
};

// Coverage-weighted centre of the green ink of a row or a column (pixel-centre coordinates).
inline double ColumnCentroid(Canvas& c, int y) {
    double sum = 0, weight = 0;
    for (int x = 0; x < c.width; ++x) {
        sum += x * c.Green(x, y);
        weight += c.Green(x, y);
    }
    return weight > 0 ? sum / weight : -1;
}
inline double RowCentroid(Canvas& c, int x) {
    double sum = 0, weight = 0;
    for (int y = 0; y < c.height; ++y) {
        sum += y * c.Green(x, y);
        weight += c.Green(x, y);
    }
    return weight > 0 ? sum / weight : -1;
}

// Box of the pixels whose green channel exceeds a threshold; false when there are none.
struct InkBox {
    int left, top, right, bottom;  // inclusive
};
inline bool FindInk(Canvas& c, int threshold, InkBox* box, int x0 = 0, int y0 = 0, int x1 = -1,
                    int y1 = -1) {
    if (x1 < 0) x1 = c.width - 1;
    if (y1 < 0) y1 = c.height - 1;
    bool any = false;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            if (c.Green(x, y) <= threshold) continue;
            if (!any) *box = {x, y, x, y};
            any = true;
            if (x < box->left) box->left = x;
            if (x > box->right) box->right = x;
            if (y < box->top) box->top = y;
            if (y > box->bottom) box->bottom = y;
        }
    }
    return any;
}

constexpr gfx::Argb kWhite = 0xFFFFFFFFu;
constexpr gfx::Argb kGreen = 0xFF00FF00u;

}  // namespace gfxtest
