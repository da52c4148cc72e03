/*
 * Makes the pixel surfaces that gauge elements draw on, fills and labels them, and saves them as
 * PNG. Surfaces are GDI bitmaps on Windows and cairo images elsewhere, behind the same functions;
 * the code below the platform split touches only the shared pixel memory. Such code calls
 * SyncPixels before using the pixels and PixelsChanged after writing them. ElementSurfaces walks a
 * gauge's element tree, keeps one entry per instance and element, and writes the surface's size
 * and handle back into the element's header.
 */
#include "surfaces.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "png.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <cairo-ft.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#endif

namespace simhost {

#if defined(_WIN32)

bool CreateSurface(int width, int height, Surface* s) {
    if (width <= 0 || height <= 0) return false;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc) return false;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap || !bits) {
        DeleteDC(dc);
        return false;
    }
    s->width = width;
    s->height = height;
    s->device_context = dc;
    s->pixels = static_cast<uint32_t*>(bits);
    // Rows of 32-bit pixels need no padding in a DIB, so the stride equals the width.
    s->stride = width;
    s->bitmap = bitmap;
    // The bitmap that came with the context is kept, because DestroySurface must select it back
    // before it can delete ours.
    s->previous_bitmap = SelectObject(dc, bitmap);
    return true;
}

// The order matters: GDI will not delete a bitmap that is still selected into a context. The reset
// at the end makes a second call do nothing.
void DestroySurface(Surface* s) {
    if (!s->device_context) return;
    HDC dc = static_cast<HDC>(s->device_context);
    SelectObject(dc, static_cast<HGDIOBJ>(s->previous_bitmap));
    DeleteObject(static_cast<HGDIOBJ>(s->bitmap));
    DeleteDC(dc);
    *s = Surface{};
}

// GDI batches its drawing calls, so they are flushed before the pixels are read or written
// directly. GDI draws straight into the same memory and needs no notice of changes.
void SyncPixels(Surface&) { GdiFlush(); }
void PixelsChanged(Surface&) {}
void UseSimhostFonts() {}

void DrawBoxText(Surface& s, const char* text, const char* family, int height, uint32_t foreground,
                 uint32_t background) {
    HDC dc = static_cast<HDC>(s.device_context);
    // Colours here carry red in the low byte, as COLORREF does, and the top byte must be zero.
    auto colorref = [](uint32_t c) { return static_cast<COLORREF>(c & 0xFFFFFFu); };
    HBRUSH brush = CreateSolidBrush(colorref(background));
    RECT box = {0, 0, s.width, s.height};
    FillRect(dc, &box, brush);
    DeleteObject(brush);
    // A negative height asks for the character height without internal leading: a box 20 high gets
    // a 16-pixel font, the same four fifths as the cairo branch.
    HFONT font = CreateFontA(-height * 4 / 5, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0,
                             0, family ? family : "");
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colorref(foreground));
    DrawTextA(dc, text, -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(dc, old);
    DeleteObject(font);
    for (int i = 0; i < s.width * s.height; ++i) s.pixels[i] |= 0xFF000000u;
}

// Measures on a temporary context with the same font request as DrawBoxText, so the size fits what
// that draws. Without a context the outputs are left untouched.
bool BoxTextSize(const char* text, const char* family, int height, double* width,
                 double* text_height) {
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc) return false;
    HFONT font = CreateFontA(-height * 4 / 5, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0,
                             0, family ? family : "");
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size = {};
    const BOOL ok = GetTextExtentPoint32A(dc, text, static_cast<int>(strlen(text)), &size);
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteDC(dc);
    *width = size.cx;
    *text_height = size.cy;
    return ok != 0;
}

#else

bool CreateSurface(int width, int height, Surface* s) {
    if (width <= 0 || height <= 0) return false;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // cairo returns an error object rather than null on failure, and that object is still handed
    // to destroy.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return false;
    }
    s->width = width;
    s->height = height;
    s->device_context = surface;
    s->pixels = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface));
    // cairo gives the stride in bytes and may pad rows, so it is converted to pixels and must be
    // used instead of the width when stepping between rows.
    s->stride = cairo_image_surface_get_stride(surface) / 4;
    return true;
}

// The pixels belong to the cairo surface and go with it, so copies of the pointer die here too.
void DestroySurface(Surface* s) {
    if (!s->device_context) return;
    cairo_surface_destroy(static_cast<cairo_surface_t*>(s->device_context));
    *s = Surface{};
}

void SyncPixels(Surface& s) {
    cairo_surface_flush(static_cast<cairo_surface_t*>(s.device_context));
}
// Tells cairo that the memory was changed behind its back, so that it drops anything it cached
// from the old pixels.
void PixelsChanged(Surface& s) {
    cairo_surface_mark_dirty(static_cast<cairo_surface_t*>(s.device_context));
}

// The last argument 0 keeps a FONTCONFIG_FILE already set in the environment. It has to run before
// fontconfig first loads its configuration, or the setting comes too late.
void UseSimhostFonts() { setenv("FONTCONFIG_FILE", ZV_SIMHOST_FONTS_CONF, 0); }

namespace {
// cairo's toy faces leave a fontconfig pattern behind when they resolve a family: the face is
// matched here as the module's drawing layer matches its own, one face a family for the run. No
// face at all: the text is not drawn (cairo's default would be a toy face again).
cairo_font_face_t* BoxFace(const char* family) {
    static std::map<std::string, cairo_font_face_t*> faces;
    // This is a reference into the map, so assigning it below fills the cache. A failed match
    // leaves null there and the next call tries again. The map keeps ownership: callers must not
    // destroy the face.
    cairo_font_face_t*& face = faces[family ? family : ""];
    if (face) return face;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return nullptr;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family ? family : ""));
    // Both substitutions must come before the match, which expects a pattern completed by the
    // configuration and the defaults.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return nullptr;
    // The face holds its own reference to the pattern, so the match can be released straight
    // after.
    face = cairo_ft_font_face_create_for_pattern(match);
    FcPatternDestroy(match);
    return face;
}
}  // namespace

void DrawBoxText(Surface& s, const char* text, const char* family, int height, uint32_t foreground,
                 uint32_t background) {
    // Red is in the low byte, as in the Windows branch, while the pixels themselves hold blue
    // there: 0x0000FF paints red and is stored as 0xFFFF0000.
    auto channel = [](uint32_t colour, int shift) { return ((colour >> shift) & 0xFF) / 255.0; };
    cairo_t* cr = cairo_create(static_cast<cairo_surface_t*>(s.device_context));
    cairo_set_source_rgb(cr, channel(background, 0), channel(background, 8),
                         channel(background, 16));
    cairo_paint(cr);
    cairo_font_face_t* face = BoxFace(family);
    // The background is already painted at this point, so a missing face leaves a plain box.
    if (!face) {
        cairo_destroy(cr);
        return;
    }
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, height * 0.8);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text, &extents);
    // Centres the ink rather than the text origin, hence the bearings. In a box 100 wide, ink 40
    // wide with a bearing of 2 starts from 28 and covers 30 to 70.
    cairo_move_to(cr, (s.width - extents.width) / 2 - extents.x_bearing,
                  (s.height - extents.height) / 2 - extents.y_bearing);
    cairo_set_source_rgb(cr, channel(foreground, 0), channel(foreground, 8),
                         channel(foreground, 16));
    cairo_show_text(cr, text);
    cairo_destroy(cr);
}

// The 1 by 1 surface is there only because a cairo context needs a target. The result is the
// extent of the ink, whereas the Windows branch returns advance width and line height, so the two
// differ for the same text.
bool BoxTextSize(const char* text, const char* family, int height, double* width,
                 double* text_height) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_font_face_t* face = BoxFace(family);
    if (!face) {
        cairo_surface_destroy(surface);
        return false;
    }
    cairo_t* cr = cairo_create(surface);
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, height * 0.8);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text, &extents);
    const bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    *width = extents.width;
    *text_height = extents.height;
    return ok;
}

#endif

// Colours go into the pixels unchanged, so they use the pixel layout with blue in the low byte,
// not the order DrawBoxText takes. With a cell of 8, pixel (9, 3) gives 1 + 0 and is odd, and (9,
// 9) gives 1 + 1 and is even.
void FillCheckerboard(Surface& s, uint32_t even, uint32_t odd, int cell) {
    SyncPixels(s);
    for (int y = 0; y < s.height; ++y) {
        for (int x = 0; x < s.width; ++x) {
            s.pixels[y * s.stride + x] = ((x / cell + y / cell) % 2) ? odd : even;
        }
    }
    PixelsChanged(s);
}

void FillBitmap(Surface& s, const Bitmap& bitmap) {
    if (bitmap.width <= 0 || bitmap.height <= 0) return;
    SyncPixels(s);
    for (int y = 0; y < s.height; ++y) {
        // Nearest-pixel scaling, rounded down: row 10 of a 40-row surface reads row 25 of a
        // 100-row bitmap. The result stays below the bitmap's height because y stays below the
        // surface's. The product is taken in 64 bits so that it cannot overflow.
        const int by = static_cast<int>(static_cast<int64_t>(y) * bitmap.height / s.height);
        for (int x = 0; x < s.width; ++x) {
            const int bx = static_cast<int>(static_cast<int64_t>(x) * bitmap.width / s.width);
            s.pixels[y * s.stride + x] = bitmap.pixels[static_cast<size_t>(by) * bitmap.width + bx];
        }
    }
    PixelsChanged(s);
}

bool SaveSurfacePng(Surface& s, const std::string& path) {
    if (!s.pixels) return false;
    SyncPixels(s);
    // The host shows a drawn bitmap's colours over black whatever their alpha (the pixels are
    // premultiplied, so they already are the colours over black): the picture is written
    // opaque, as a pilot sees it, not with the alpha a display's clear left.
    std::vector<uint32_t> opaque(static_cast<size_t>(s.width) * s.height);
    for (int y = 0; y < s.height; ++y) {
        for (int x = 0; x < s.width; ++x) {
            // The copy is packed, so it steps by width while the surface steps by its stride.
            opaque[static_cast<size_t>(y) * s.width + x] =
                s.pixels[static_cast<size_t>(y) * s.stride + x] | 0xFF000000u;
        }
    }
    return WritePng(path, opaque.data(), s.width, s.height, s.width);
}

// Hands over the surface's own pixels with their alpha, so the stride goes along in place of the
// width.
bool SaveSurfacePngAsDrawn(Surface& s, const std::string& path) {
    if (!s.pixels) return false;
    SyncPixels(s);
    return WritePng(path, s.pixels, s.width, s.height, s.stride);
}

// ---------------------------------------------------------------------------------------------

ElementSurfaces::ElementSurfaces() { UseSimhostFonts(); }

ElementSurfaces::~ElementSurfaces() { Clear(); }

// Headers filled by Prepare still hold the destroyed handles afterwards, so Prepare must run again
// before anything draws through them.
void ElementSurfaces::Clear() {
    for (auto& e : entries_) DestroySurface(&e.surface);
    entries_.clear();
}

// Takes effect at the next Prepare, where it overrides both the bitmap's size and the element's
// own.
void ElementSurfaces::SetResourceSize(uint32_t resource_id, int width, int height) {
    sizes_[resource_id] = {width, height};
}

// The list ends at a null pointer, and no more than 64 entries are read.
void ElementSurfaces::Prepare(size_t instance, GaugeHeader& header) {
    if (!header.elements) return;
    for (int i = 0; i < 64 && header.elements[i]; ++i)
        PrepareElement(instance, header.elements[i], 0);
}

void ElementSurfaces::PrepareElement(size_t instance, ElementHeader* element, int depth) {
    // Levels 0 to 8 are visited; the limit also ends the walk if elements link back to each other.
    if (depth > 8) return;
    // All the bits of the mask must be set, not just one of them.
    if ((element->image_flags & kDrawnElementFlags) == kDrawnElementFlags) {
        const Bitmap* bitmap = bitmaps_ ? bitmaps_->Find(element->resource_id) : nullptr;
        int width = bitmap ? bitmap->width : element->width;
        int height = bitmap ? bitmap->height : element->height;
        const auto size = sizes_.find(element->resource_id);
        if (size != sizes_.end()) {
            width = size->second.first;
            height = size->second.second;
        }
        Entry* entry = nullptr;
        for (auto& e : entries_) {
            // The instance is part of the key, so two instances sharing an element header get
            // separate surfaces. The element pointer is kept and SeesThrough reads through it, so
            // the header must outlive the entry.
            if (e.instance == instance && e.element == element) entry = &e;
        }
        // Only the surface is dropped on a change of size. The entry stays in its place, so the
        // numbering Find uses is not shuffled.
        if (entry && (entry->surface.width != width || entry->surface.height != height)) {
            DestroySurface(&entry->surface);
        }
        if (!entry && width > 0 && height > 0) {
            entries_.push_back({instance, element, Surface{}});
            entry = &entries_.back();
        }
        // Reached with a new entry or one whose surface was just dropped. A surface of unchanged
        // size is neither recreated nor refilled, so its drawing survives a repeated Prepare.
        if (entry && !entry->surface.device_context &&
            CreateSurface(width, height, &entry->surface)) {
            if (bitmap) {
                FillBitmap(entry->surface, *bitmap);
            } else {
                FillCheckerboard(entry->surface, kCheckerEven, kCheckerOdd, kCheckerCell);
            }
        }
        // The header always gets the real outcome, with zeros and null when there is no entry, so
        // it never keeps a handle destroyed above.
        element->width = entry ? entry->surface.width : 0;
        element->height = entry ? entry->surface.height : 0;
        element->device_context = entry ? entry->surface.device_context : nullptr;
    }
    // Children are visited even when this element has no surface of its own.
    if (element->next_element) {
        for (int i = 0; i < 64 && element->next_element[i]; ++i) {
            PrepareElement(instance, element->next_element[i], depth + 1);
        }
    }
}

Surface* ElementSurfaces::Find(size_t instance, int n) {
    for (auto& e : entries_) {
        // The count drops only for live surfaces of this instance, thanks to the order of the
        // tests. With entries for instances 0, 1, 0, asking for instance 0 and n = 1 gives the
        // third. Entries are in the order first prepared, parents before children.
        if (e.instance == instance && e.surface.device_context && n-- == 0) return &e.surface;
    }
    return nullptr;
}

// The first live surface alone decides, the same one Find returns for n = 0; with none the answer
// is false.
bool ElementSurfaces::SeesThrough(size_t instance) const {
    for (const auto& e : entries_) {
        if (e.instance == instance && e.surface.device_context) {
            return (e.element->image_flags & kImageTransparent) != 0;
        }
    }
    return false;
}

// Looks up by header rather than by position, and gives null if that pair has no live surface.
Surface* ElementSurfaces::FindElement(size_t instance, const ElementHeader* element) {
    for (auto& e : entries_) {
        if (e.instance == instance && e.element == element && e.surface.device_context) {
            return &e.surface;
        }
    }
    return nullptr;
}

}  // namespace simhost
