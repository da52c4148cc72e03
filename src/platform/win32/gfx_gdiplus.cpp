// The drawing layer on Windows: the GDI+ flat API, one call per operation. GDI+ is started and
// stopped by the module's start-up holder, not here.
#include <windows.h>
// windows.h first: gdiplus.h needs its types.
#include <gdiplus.h>

#include <cstring>
#include <cwchar>
#include <vector>

#include "platform/gfx.h"

namespace gfx {

namespace gp = Gdiplus;
namespace flat = Gdiplus::DllExports;

namespace {

// Reads the holder, so g must have been checked for null. The casts below dereference nothing: a
// null passes through them unchanged and GDI+ judges it.
gp::GpGraphics* G(const Graphics* g) { return reinterpret_cast<gp::GpGraphics*>(g->native); }
gp::GpPen* P(Pen* p) { return reinterpret_cast<gp::GpPen*>(p); }
gp::GpBrush* B(Brush* b) { return reinterpret_cast<gp::GpBrush*>(b); }
gp::GpPath* Pa(Path* p) { return reinterpret_cast<gp::GpPath*>(p); }
gp::GpFontFamily* Fa(FontFamily* f) { return reinterpret_cast<gp::GpFontFamily*>(f); }
gp::GpFont* Fo(Font* f) { return reinterpret_cast<gp::GpFont*>(f); }
gp::GpStringFormat* Sf(StringFormat* f) { return reinterpret_cast<gp::GpStringFormat*>(f); }
const gp::Point* Pts(const Point* p) { return reinterpret_cast<const gp::Point*>(p); }
const WCHAR* W(const char16_t* s) { return reinterpret_cast<const WCHAR*>(s); }

// Pts and W hand the caller's arrays to GDI+ without copying, so the elements must agree in
// layout. Only the size is checked here; the order of the fields has to match as well.
static_assert(sizeof(gp::Point) == sizeof(Point));
static_assert(sizeof(gp::RectF) == sizeof(RectF));
static_assert(sizeof(WCHAR) == sizeof(char16_t));

// Keeps a failed status in the holder and the log.
Status Keep(Graphics* g, const char* call, gp::GpStatus status) {
    // The numbers of Status must equal those of GpStatus, as the cast translates nothing. A
    // success leaves last_status alone, so an earlier failure stays readable after later calls
    // that went well.
    const auto s = static_cast<Status>(status);
    if (s != kOk && g) g->last_status = s;
    return RecordFailure(call, s);
}

Status Log(const char* call, gp::GpStatus status) {
    // For calls that have no Graphics: the failure is recorded and returned, but no holder's
    // last_status changes.
    return RecordFailure(call, static_cast<Status>(status));
}

// The calls through a holder; a null holder is an invalid parameter.
#define ZV_THROUGH(g, name, ...)                                      \
    do {                                                              \
        if (!(g)) return RecordFailure(#name, kInvalidParameter);     \
        return Keep((g), #name, flat::Gdip##name(G(g), __VA_ARGS__)); \
    } while (0)

template <typename T>
Status Created(const char* call, gp::GpStatus status, T* object) {
    // Counts an object only when GDI+ reports success and really gave one. Deleted applies the
    // same test, so a failed creation followed by a delete of null leaves the count balanced.
    if (status == gp::Ok && object) CountObjectCreated();
    return Log(call, status);
}

template <typename T>
Status Deleted(const char* call, gp::GpStatus status, T* object) {
    // The GDI+ delete has already run as an argument of this call. The pointer is only compared
    // with null here and must not be dereferenced.
    if (status == gp::Ok && object) CountObjectDeleted();
    return Log(call, status);
}

}  // namespace

// --- Graphics ---------------------------------------------------------------------------------

Graphics* CreateFromHdc(void* device_context) {
    if (!device_context) {
        RecordFailure("CreateFromHdc", kInvalidParameter);
        return nullptr;
    }
    gp::GpGraphics* native = nullptr;
    const gp::GpStatus status = flat::GdipCreateFromHDC(static_cast<HDC>(device_context), &native);
    // Success without an object is turned into GenericError, so that the record never shows a null
    // result beside an Ok status.
    if (status != gp::Ok || !native) {
        RecordFailure("CreateFromHdc",
                      static_cast<Status>(status != gp::Ok ? status : gp::GenericError));
        return nullptr;
    }
    // The holder comes from GDI+'s own allocator and no constructor runs, so its fields have to be
    // assigned by hand below. If the allocation fails, the native object is deleted first, or it
    // would leak.
    void* memory = flat::GdipAlloc(sizeof(Graphics));
    if (!memory) {
        flat::GdipDeleteGraphics(native);
        RecordFailure("CreateFromHdc", kOutOfMemory);
        return nullptr;
    }
    auto* g = static_cast<Graphics*>(memory);
    g->native = reinterpret_cast<NativeGraphics*>(native);
    g->last_status = kOk;
    CountObjectCreated();
    return g;
}

// The native object goes first because G reads it out of the holder, which GdipFree then releases.
// The device context stays the caller's and must outlive the Graphics drawn on it.
void DeleteGraphics(Graphics* g) {
    if (!g) return;
    flat::GdipDeleteGraphics(G(g));
    flat::GdipFree(g);
    CountObjectDeleted();
}

// ZV_THROUGH pastes the name onto Gdip for the call and also turns it into the text for the
// record, so a wrapper that uses it must give the exact name of the flat function.
Status GraphicsClear(Graphics* g, Argb colour) { ZV_THROUGH(g, GraphicsClear, colour); }

Status SetSmoothingMode(Graphics* g, int32_t mode) {
    // The number is cast as it is, so the caller's constants must have the values of the GDI+
    // enumeration. The same holds for the hint, the offset mode, the dash style and the other
    // enumerations cast in these wrappers.
    ZV_THROUGH(g, SetSmoothingMode, static_cast<gp::SmoothingMode>(mode));
}

Status SetTextRenderingHint(Graphics* g, int32_t hint) {
    ZV_THROUGH(g, SetTextRenderingHint, static_cast<gp::TextRenderingHint>(hint));
}

Status SetPixelOffsetMode(Graphics* g, int32_t mode) {
    ZV_THROUGH(g, SetPixelOffsetMode, static_cast<gp::PixelOffsetMode>(mode));
}

Status ResetWorldTransform(Graphics* g) {
    // Written out because the macro puts a comma after G(g) and so needs at least one further
    // argument, which this call does not have. ResetClip is written out for the same reason.
    if (!g) return RecordFailure("ResetWorldTransform", kInvalidParameter);
    return Keep(g, "ResetWorldTransform", flat::GdipResetWorldTransform(G(g)));
}

Status ScaleWorldTransform(Graphics* g, float sx, float sy) {
    // Prepending makes the newest operation act on the coordinates first. After a translation by
    // 10 and then a scale of 2, x = 3 becomes 3 * 2 + 10 = 16; appending would give (3 + 10) * 2 =
    // 26. Callers therefore set up the outer placement before the inner one.
    ZV_THROUGH(g, ScaleWorldTransform, sx, sy, gp::MatrixOrderPrepend);
}

Status TranslateWorldTransform(Graphics* g, float dx, float dy) {
    ZV_THROUGH(g, TranslateWorldTransform, dx, dy, gp::MatrixOrderPrepend);
}

Status RotateWorldTransform(Graphics* g, float degrees) {
    ZV_THROUGH(g, RotateWorldTransform, degrees, gp::MatrixOrderPrepend);
}

Status GetWorldTransform(Graphics* g, Matrix* out) {
    // Goes through Keep, which accepts a null holder, so that a null `out` still marks last_status
    // when there is a Graphics.
    if (!g || !out) return Keep(g, "GetWorldTransform", gp::InvalidParameter);
    // GDI+ hands a transform over only in a matrix object, so a temporary one is made. Each step
    // runs only if the one before succeeded, the matrix is deleted on either path, and *out is
    // written on full success only. The temporary is not counted as a created object.
    gp::GpMatrix* matrix = nullptr;
    gp::GpStatus status = flat::GdipCreateMatrix(&matrix);
    if (status == gp::Ok) status = flat::GdipGetWorldTransform(G(g), matrix);
    gp::REAL e[6] = {1, 0, 0, 1, 0, 0};
    if (status == gp::Ok) status = flat::GdipGetMatrixElements(matrix, e);
    if (matrix) flat::GdipDeleteMatrix(matrix);
    if (status == gp::Ok) *out = {e[0], e[1], e[2], e[3], e[4], e[5]};
    return Keep(g, "GetWorldTransform", status);
}

Status SetWorldTransform(Graphics* g, const Matrix& m) {
    if (!g) return RecordFailure("SetWorldTransform", kInvalidParameter);
    gp::GpMatrix* matrix = nullptr;
    // The elements go in the order GetWorldTransform reads them, so a saved transform can be put
    // back unchanged. It replaces the current transform and is not combined with it.
    gp::GpStatus status = flat::GdipCreateMatrix2(m.m11, m.m12, m.m21, m.m22, m.dx, m.dy, &matrix);
    if (status == gp::Ok) status = flat::GdipSetWorldTransform(G(g), matrix);
    if (matrix) flat::GdipDeleteMatrix(matrix);
    return Keep(g, "SetWorldTransform", status);
}

// --- Pens and brushes -------------------------------------------------------------------------

Status CreatePen1(Argb colour, float width, Pen** out) {
    if (!out) return RecordFailure("CreatePen1", kInvalidParameter);
    gp::GpPen* pen = nullptr;
    const gp::GpStatus status = flat::GdipCreatePen1(colour, width, gp::UnitWorld, &pen);
    *out = reinterpret_cast<Pen*>(pen);
    return Created("CreatePen1", status, pen);
}

Status SetPenDashStyle(Pen* pen, int32_t dash_style) {
    return Log("SetPenDashStyle",
               flat::GdipSetPenDashStyle(P(pen), static_cast<gp::DashStyle>(dash_style)));
}

Status DeletePen(Pen* pen) { return Deleted("DeletePen", flat::GdipDeletePen(P(pen)), pen); }

Status CreateSolidFill(Argb colour, Brush** out) {
    if (!out) return RecordFailure("CreateSolidFill", kInvalidParameter);
    // A solid fill is a kind of GpBrush, so the handle given out as Brush can later go through B
    // to the fill calls and to DeleteBrush.
    gp::GpSolidFill* brush = nullptr;
    const gp::GpStatus status = flat::GdipCreateSolidFill(colour, &brush);
    *out = reinterpret_cast<Brush*>(brush);
    return Created("CreateSolidFill", status, brush);
}

Status DeleteBrush(Brush* brush) {
    return Deleted("DeleteBrush", flat::GdipDeleteBrush(B(brush)), brush);
}

// --- Shapes -----------------------------------------------------------------------------------

Status DrawLineI(Graphics* g, Pen* pen, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    ZV_THROUGH(g, DrawLineI, P(pen), x1, y1, x2, y2);
}

Status DrawLinesI(Graphics* g, Pen* pen, const Point* points, int32_t count) {
    ZV_THROUGH(g, DrawLinesI, P(pen), Pts(points), count);
}

Status DrawPolygonI(Graphics* g, Pen* pen, const Point* points, int32_t count) {
    ZV_THROUGH(g, DrawPolygonI, P(pen), Pts(points), count);
}

Status FillPolygonI(Graphics* g, Brush* brush, const Point* points, int32_t count) {
    // Alternate mode fills by the even-odd rule: an area that the outline encloses twice stays
    // empty, such as the middle of a five-pointed star drawn in one stroke.
    ZV_THROUGH(g, FillPolygonI, B(brush), Pts(points), count, gp::FillModeAlternate);
}

Status DrawRectangleI(Graphics* g, Pen* pen, int32_t x, int32_t y, int32_t width, int32_t height) {
    ZV_THROUGH(g, DrawRectangleI, P(pen), x, y, width, height);
}

Status FillRectangleI(Graphics* g, Brush* brush, int32_t x, int32_t y, int32_t width,
                      int32_t height) {
    // A fill stops before the far edge while an outline is drawn on it. At x = 0 with width 10 and
    // no transform, the fill covers columns 0 to 9, and DrawRectangleI with a pen of width 1 also
    // touches column 10.
    ZV_THROUGH(g, FillRectangleI, B(brush), x, y, width, height);
}

Status DrawEllipseI(Graphics* g, Pen* pen, int32_t x, int32_t y, int32_t width, int32_t height) {
    ZV_THROUGH(g, DrawEllipseI, P(pen), x, y, width, height);
}

Status FillEllipseI(Graphics* g, Brush* brush, int32_t x, int32_t y, int32_t width,
                    int32_t height) {
    ZV_THROUGH(g, FillEllipseI, B(brush), x, y, width, height);
}

Status DrawArcI(Graphics* g, Pen* pen, int32_t x, int32_t y, int32_t width, int32_t height,
                float start_degrees, float sweep_degrees) {
    // The rectangle bounds the whole ellipse of which the arc is a part. Angles run clockwise from
    // the positive x axis, so a start of 270 and a sweep of 90 go from the top to the right-hand
    // side.
    ZV_THROUGH(g, DrawArcI, P(pen), x, y, width, height, start_degrees, sweep_degrees);
}

// --- Paths and clipping -----------------------------------------------------------------------

Status CreatePath(int32_t fill_mode, Path** out) {
    if (!out) return RecordFailure("CreatePath", kInvalidParameter);
    gp::GpPath* path = nullptr;
    const gp::GpStatus status = flat::GdipCreatePath(static_cast<gp::FillMode>(fill_mode), &path);
    *out = reinterpret_cast<Path*>(path);
    return Created("CreatePath", status, path);
}

Status StartPathFigure(Path* path) {
    // Begins a new figure without closing the last one. Without it, the next line or arc would be
    // joined to the previous end point by a straight segment.
    return Log("StartPathFigure", flat::GdipStartPathFigure(Pa(path)));
}

Status AddPathLinesI(Path* path, const Point* points, int32_t count) {
    // The points continue the open figure: if it already has an end point, GDI+ adds a segment
    // from there to the first of them.
    return Log("AddPathLinesI", flat::GdipAddPathLine2I(Pa(path), Pts(points), count));
}

Status AddPathEllipseI(Path* path, int32_t x, int32_t y, int32_t width, int32_t height) {
    return Log("AddPathEllipseI", flat::GdipAddPathEllipseI(Pa(path), x, y, width, height));
}

Status DrawPath(Graphics* g, Pen* pen, Path* path) { ZV_THROUGH(g, DrawPath, P(pen), Pa(path)); }

Status AddPathLineI(Path* path, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    return Log("AddPathLineI", flat::GdipAddPathLineI(Pa(path), x1, y1, x2, y2));
}

Status AddPathArcI(Path* path, int32_t x, int32_t y, int32_t width, int32_t height,
                   float start_degrees, float sweep_degrees) {
    return Log("AddPathArcI",
               flat::GdipAddPathArcI(Pa(path), x, y, width, height, start_degrees, sweep_degrees));
}

Status AddPathRectangleI(Path* path, int32_t x, int32_t y, int32_t width, int32_t height) {
    return Log("AddPathRectangleI", flat::GdipAddPathRectangleI(Pa(path), x, y, width, height));
}

Status ClosePathFigure(Path* path) {
    // Adds the segment back to the figure's first point; what is added afterwards starts a new
    // figure.
    return Log("ClosePathFigure", flat::GdipClosePathFigure(Pa(path)));
}

Status DeletePath(Path* path) {
    return Deleted("DeletePath", flat::GdipDeletePath(Pa(path)), path);
}

Status SetClipPath(Graphics* g, Path* path) {
    // The path replaces the clip and is not intersected with it, so nested clips do not add up,
    // and ResetClip returns to no clip at all rather than to the previous one.
    ZV_THROUGH(g, SetClipPath, Pa(path), gp::CombineModeReplace);
}

Status ResetClip(Graphics* g) {
    if (!g) return RecordFailure("ResetClip", kInvalidParameter);
    return Keep(g, "ResetClip", flat::GdipResetClip(G(g)));
}

// --- Text -------------------------------------------------------------------------------------

Status CreateFontFamilyFromName(const char16_t* name, FontFamily** out) {
    if (!out) return RecordFailure("CreateFontFamilyFromName", kInvalidParameter);
    gp::GpFontFamily* family = nullptr;
    // The null collection means the fonts installed in the system. An unknown name fails, and the
    // caller then gets null rather than a substitute family.
    const gp::GpStatus status = flat::GdipCreateFontFamilyFromName(W(name), nullptr, &family);
    *out = status == gp::Ok ? reinterpret_cast<FontFamily*>(family) : nullptr;
    return Created("CreateFontFamilyFromName", status, *out);
}

Status DeleteFontFamily(FontFamily* family) {
    return Deleted("DeleteFontFamily", flat::GdipDeleteFontFamily(Fa(family)), family);
}

Status CreateFont(FontFamily* family, float size, int32_t style, int32_t unit, Font** out) {
    if (!out) return RecordFailure("CreateFont", kInvalidParameter);
    gp::GpFont* font = nullptr;
    const gp::GpStatus status =
        flat::GdipCreateFont(Fa(family), size, style, static_cast<gp::Unit>(unit), &font);
    *out = status == gp::Ok ? reinterpret_cast<Font*>(font) : nullptr;
    return Created("CreateFont", status, *out);
}

Status DeleteFont(Font* font) {
    return Deleted("DeleteFont", flat::GdipDeleteFont(Fo(font)), font);
}

Status CreateStringFormat(int32_t flags, StringFormat** out) {
    if (!out) return RecordFailure("CreateStringFormat", kInvalidParameter);
    gp::GpStringFormat* format = nullptr;
    const gp::GpStatus status = flat::GdipCreateStringFormat(flags, LANG_NEUTRAL, &format);
    *out = reinterpret_cast<StringFormat*>(format);
    return Created("CreateStringFormat", status, format);
}

Status SetStringFormatLineAlign(StringFormat* format, int32_t alignment) {
    // Line alignment is the vertical one for horizontal text: 0 puts it at the top of the layout
    // rectangle, 1 in the middle, 2 at the bottom.
    return Log("SetStringFormatLineAlign",
               flat::GdipSetStringFormatLineAlign(Sf(format),
                                                  static_cast<gp::StringAlignment>(alignment)));
}

Status DeleteStringFormat(StringFormat* format) {
    return Deleted("DeleteStringFormat", flat::GdipDeleteStringFormat(Sf(format)), format);
}

Status DrawString(Graphics* g, const char16_t* text, int32_t length, Font* font,
                  const RectF& layout, StringFormat* format, Brush* brush) {
    // A layout of zero width and height sets no bounds: the text starts at x, y and is neither
    // wrapped nor cut. The fallback in DrawStrings relies on this.
    const gp::RectF rect(layout.x, layout.y, layout.width, layout.height);
    ZV_THROUGH(g, DrawString, W(text), length, Fo(font), &rect, Sf(format), B(brush));
}

namespace {

// A face's advance widths in ems for the characters the displays' texts can hold (the system's
// ANSI code page in UTF-16), read once from its outline at the em square so that they carry no
// hinting, which places a string's glyphs as GDI+ lays out text.
struct FaceAdvances {
    WCHAR face[LF_FACESIZE];
    LONG weight;
    BYTE italic;
    float low[256];  // U+0000 .. U+00FF
    // Parallel to `high`: high[i] is the advance of high_chars[i], and only the first high_count
    // entries are valid.
    WCHAR high_chars[32];
    float high[32];
    int high_count;
};
constexpr int kFaceAdvanceCapacity = 8;
// Filled from the front and never evicted, so a returned pointer stays good. Neither this table
// nor glyph_positions has a lock, so calls of DrawStrings must not overlap.
FaceAdvances face_advances[kFaceAdvanceCapacity];
int face_advance_count = 0;

const FaceAdvances* AdvancesFor(const LOGFONTW& font) {
    // Face, weight and italic make the key. The height is left out because advances in ems are the
    // same at every size, so one entry serves all sizes of a face.
    for (int i = 0; i < face_advance_count; ++i) {
        const FaceAdvances& f = face_advances[i];
        if (f.weight == font.lfWeight && f.italic == font.lfItalic &&
            std::wcsncmp(f.face, font.lfFaceName, LF_FACESIZE) == 0) {
            return &f;
        }
    }
    // With the table full, a further face gets null, and DrawStrings then lets GDI+ lay out its
    // text.
    if (face_advance_count >= kFaceAdvanceCapacity) return nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc) return nullptr;
    LOGFONTW probe = font;
    // A negative height asks for the em height rather than the cell height. 2048 is a common em
    // square of TrueType faces, so the second font below is often not needed. Escapement and
    // orientation are zeroed to measure level text.
    probe.lfHeight = -2048;
    probe.lfWidth = 0;
    probe.lfEscapement = probe.lfOrientation = 0;
    HFONT hfont = CreateFontIndirectW(&probe);
    HGDIOBJ old = hfont ? SelectObject(dc, hfont) : nullptr;
    OUTLINETEXTMETRICW metrics{};
    metrics.otmSize = sizeof metrics;
    UINT em = 0;
    // Fails for a face without outlines; em then stays 0 and no entry is made.
    if (hfont && GetOutlineTextMetricsW(dc, sizeof metrics, &metrics)) em = metrics.otmEMSquare;
    // At an em square of, say, 1000, the font is made again at height -1000, so that one design
    // unit is one pixel and the integer widths carry no rounding. The old font must leave the
    // device context before it is deleted.
    if (em > 0 && static_cast<LONG>(em) != -probe.lfHeight) {
        SelectObject(dc, old);
        DeleteObject(hfont);
        probe.lfHeight = -static_cast<LONG>(em);
        hfont = CreateFontIndirectW(&probe);
        old = hfont ? SelectObject(dc, hfont) : nullptr;
    }
    FaceAdvances* entry = nullptr;
    INT widths[256];
    if (em > 0 && hfont && GetCharWidth32W(dc, 0, 255, widths)) {
        // The slot is filled before face_advance_count is raised, so the lookup above cannot find
        // a half-written entry.
        entry = &face_advances[face_advance_count];
        std::wcsncpy(entry->face, font.lfFaceName, LF_FACESIZE);
        entry->weight = font.lfWeight;
        entry->italic = font.lfItalic;
        // For example, a width of 1139 at an em of 2048 gives 0.556 em.
        for (int c = 0; c < 256; ++c) entry->low[c] = static_cast<float>(widths[c]) / em;
        // The characters above U+00FF that single-byte text can turn into.
        entry->high_count = 0;
        for (int b = 0x80; b < 0x100; ++b) {
            const char byte = static_cast<char>(b);
            WCHAR wide = 0;
            INT width = 0;
            // In code page 1252 the byte 0x80 becomes U+20AC and is stored here, while 0xE9
            // becomes U+00E9 and is already in `low`. Characters beyond the 32 places are left
            // out, and Advance answers false for them.
            if (MultiByteToWideChar(CP_ACP, 0, &byte, 1, &wide, 1) == 1 && wide > 0xFF &&
                entry->high_count < 32 && GetCharWidth32W(dc, wide, wide, &width)) {
                entry->high_chars[entry->high_count] = wide;
                entry->high[entry->high_count] = static_cast<float>(width) / em;
                ++entry->high_count;
            }
        }
        ++face_advance_count;
    }
    if (hfont) {
        SelectObject(dc, old);
        DeleteObject(hfont);
    }
    DeleteDC(dc);
    // Null when a step failed. Nothing is remembered about the failure, so the next call for this
    // face tries again.
    return entry;
}

bool Advance(const FaceAdvances& f, WCHAR c, float* em) {
    // Characters below 256 index the table directly; the others are searched for. An unknown one
    // gets false instead of a guessed width, as a wrong advance would shift the rest of its
    // string.
    if (c < 256) {
        *em = f.low[c];
        return true;
    }
    for (int i = 0; i < f.high_count; ++i) {
        if (f.high_chars[i] == c) {
            *em = f.high[i];
            return true;
        }
    }
    return false;
}

// The glyph positions of one DrawStrings, kept for the next.
std::vector<gp::PointF> glyph_positions;

}  // namespace

Status DrawStrings(Graphics* g, const char16_t* text, const int32_t* lengths, const PointF* points,
                   int32_t count, Font* font, Brush* brush) {
    // `text` holds the strings back to back with no separators: lengths 3 and 2 split "ABCDE" into
    // "ABC" and "DE".
    if (!g || !text || !lengths || !points || count < 0 || !font || !brush) {
        return Keep(g, "DrawStrings", gp::InvalidParameter);
    }
    if (count == 0) return kOk;
    // The line's top-left corner as DrawString has it: a leading margin of a sixth of the em,
    // the baseline at the family's cell ascent.
    gp::REAL size = 0;
    INT style = 0;
    UINT16 ascent = 0, em_height = 0;
    gp::GpFontFamily* family = nullptr;
    LOGFONTW logfont{};
    // Each query runs only while the status is Ok, so the first failure is the one reported.
    gp::GpStatus status = flat::GdipGetFontSize(Fo(font), &size);
    if (status == gp::Ok) status = flat::GdipGetFontStyle(Fo(font), &style);
    if (status == gp::Ok) status = flat::GdipGetFamily(Fo(font), &family);
    if (status == gp::Ok) status = flat::GdipGetCellAscent(family, style, &ascent);
    if (status == gp::Ok) status = flat::GdipGetEmHeight(family, style, &em_height);
    // GdipGetFamily gave a reference of its own, which is released here before any return. It was
    // not counted as created, hence the direct call instead of DeleteFontFamily.
    if (family) flat::GdipDeleteFontFamily(family);
    if (status == gp::Ok) status = flat::GdipGetLogFontW(Fo(font), G(g), &logfont);
    // Guards the division by em_height below.
    if (status == gp::Ok && em_height == 0) status = gp::GenericError;
    if (status != gp::Ok) return Keep(g, "DrawStrings", status);
    const FaceAdvances* advances = AdvancesFor(logfont);
    int32_t total = 0;
    for (int32_t i = 0; i < count; ++i) {
        // Lengths are checked before anything is drawn. A length of -1, which GDI+ takes as
        // null-terminated in DrawString, is refused here because the start of the next string
        // depends on it.
        if (lengths[i] < 0) return Keep(g, "DrawStrings", gp::InvalidParameter);
        total += lengths[i];
    }
    glyph_positions.resize(static_cast<size_t>(total));
    const float margin = size / 6.0f;
    // Ascent and em height are in design units, so their ratio scales the size. With size 12,
    // ascent 1854 and em 2048 the baseline lies 10.86 below the point and the margin is 2: a
    // string at (100, 50) starts at (102, 60.86). A first glyph of 0.5 em puts the second at x =
    // 108.
    const float baseline = size * ascent / em_height;
    bool placed = advances != nullptr;
    const char16_t* c = text;
    for (int32_t i = 0; i < count && placed; ++i) {
        float x = points[i].x + margin;
        const float y = points[i].y + baseline;
        // `c` runs on through all the strings and is not reset for each, so c - text is the
        // glyph's index in the whole batch.
        for (int32_t k = 0; k < lengths[i]; ++k, ++c) {
            float em = 0;
            if (!Advance(*advances, static_cast<WCHAR>(*c), &em)) {
                placed = false;
                break;
            }
            glyph_positions[c - text] = gp::PointF(x, y);
            x += em * size;
        }
    }
    if (!placed) {
        // A character of no known advance: each string laid out by GDI+ itself.
        Status result = kOk;
        // No glyph has been drawn yet, so the whole batch is redone here without drawing anything
        // twice. The plain points are passed because DrawString adds the margin and the ascent
        // itself. One failure does not stop the rest; the last one is returned.
        const char16_t* string = text;
        for (int32_t i = 0; i < count; ++i) {
            if (lengths[i] > 0) {
                const RectF at{points[i].x, points[i].y, 0.0f, 0.0f};
                const Status s = DrawString(g, string, lengths[i], font, at, nullptr, brush);
                if (s != kOk) result = s;
            }
            string += lengths[i];
        }
        return result;
    }
    if (total == 0) return kOk;
    // One call draws every string. CmapLookup says that the values are characters; without it GDI+
    // would read them as glyph indices. Each position is the origin of its glyph on the baseline.
    return Keep(g, "DrawStrings",
                flat::GdipDrawDriverString(G(g), reinterpret_cast<const UINT16*>(text), total,
                                           Fo(font), B(brush), glyph_positions.data(),
                                           gp::DriverStringOptionsCmapLookup, nullptr));
}

// --- The system's ANSI code page --------------------------------------------------------------

int32_t AnsiToWide(const char* text, char16_t* out, int32_t capacity) {
    // `capacity` counts the terminator. The output is ended before any other check, so it is a
    // valid empty string even when there is no text.
    if (!out || capacity <= 0) return 0;
    out[0] = 0;
    if (!text || !text[0]) return 0;
    const size_t length = std::strlen(text);
    // Cuts the input so that one place stays free: with a capacity of 8, a text of 10 bytes has
    // its first 7 converted.
    const int bytes = static_cast<int>(
        length < static_cast<size_t>(capacity - 1) ? length : static_cast<size_t>(capacity - 1));
    const int n =
        MultiByteToWideChar(CP_ACP, 0, text, bytes, reinterpret_cast<WCHAR*>(out), capacity - 1);
    const int32_t written = n > 0 ? n : 0;
    // Given an explicit byte count, MultiByteToWideChar writes no terminator, so it is added here.
    // A failed conversion returns 0 and leaves an empty string.
    out[written] = 0;
    return written;
}

}  // namespace gfx
