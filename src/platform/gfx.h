// The drawing layer of the glass displays: the GDI+ calls the displays make, with GDI+'s
// meaning, and nothing more. Windows draws with GDI+ itself (win32/gfx_gdiplus.cpp); Linux draws
// with Cairo on an image surface and reproduces GDI+ where the two differ
// (posix/gfx_cairo.cpp).
//
// Conventions, as in GDI+:
// - A graphics object is made from a gauge element's device context for one draw and deleted
//   before the draw returns. Every call through it that fails stores its status in
//   `last_status`; nothing stops drawing on a failure.
// - World transforms compose in prepend order: the newest operation applies to points first.
//   Rotation angles are degrees, positive clockwise on the screen (y grows downwards).
// - Arc angles are degrees from the +x axis, clockwise on the screen.
// - Pen widths and font sizes are world units, so they scale with the transform.
// - Integer drawing calls take integers that the caller truncated (`Trunc`), so both back ends
//   get the same integers.
// - Pens, brushes, paths, families, fonts and formats are made and deleted inside one draw.
#pragma once

#include <cstdint>

// windows.h makes CreateFont a macro; this layer's function keeps its name. (Files that include
// windows.h include it before this header.)
#ifdef CreateFont
#undef CreateFont
#endif

namespace gfx {

// GDI+ status values.
enum Status : int32_t {
    kOk = 0,
    kGenericError = 1,
    kInvalidParameter = 2,
    kOutOfMemory = 3,
    kObjectBusy = 4,
    kInsufficientBuffer = 5,
    kNotImplemented = 6,
    kWin32Error = 7,
    kWrongState = 8,
    kAborted = 9,
    kFileNotFound = 10,
    kValueOverflow = 11,
    kAccessDenied = 12,
    kUnknownImageFormat = 13,
    kFontFamilyNotFound = 14,
    kFontStyleNotFound = 15,
    kNotTrueTypeFont = 16,
    kUnsupportedGdiplusVersion = 17,
    kGdiplusNotInitialized = 18,
    kPropertyNotFound = 19,
    kPropertyNotSupported = 20,
};

// Smoothing modes (GDI+ values; the displays use 2 and 4).
constexpr int32_t kSmoothingModeDefault = 0;
constexpr int32_t kSmoothingModeHighSpeed = 1;
constexpr int32_t kSmoothingModeHighQuality = 2;
constexpr int32_t kSmoothingModeNone = 3;
constexpr int32_t kSmoothingModeAntiAlias = 4;

// Text rendering hints (the displays use 0, never set, and 4).
constexpr int32_t kTextRenderingHintSystemDefault = 0;
constexpr int32_t kTextRenderingHintAntiAlias = 4;

// Pixel offset modes. With None (the default) pixel centres have integer coordinates; with Half
// a pixel covers the unit square from its integer corner.
constexpr int32_t kPixelOffsetModeDefault = 0;
constexpr int32_t kPixelOffsetModeNone = 3;
constexpr int32_t kPixelOffsetModeHalf = 4;

constexpr int32_t kDashStyleSolid = 0;
constexpr int32_t kDashStyleDash = 1;

constexpr int32_t kFillModeAlternate = 0;

constexpr int32_t kFontStyleRegular = 0;
constexpr int32_t kFontStyleBold = 1;
constexpr int32_t kUnitWorld = 0;
constexpr int32_t kUnitPixel = 2;

// String formats: the reading-order flag and the line alignments.
constexpr int32_t kStringFormatFlagsDirectionRightToLeft = 0x0001;
constexpr int32_t kStringAlignmentNear = 0;
constexpr int32_t kStringAlignmentCenter = 1;
constexpr int32_t kStringAlignmentFar = 2;

// 0xAARRGGBB.
using Argb = uint32_t;

constexpr Argb MakeArgb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
    return ((a & 0xFF) << 24) | ((r & 0xFF) << 16) | ((g & 0xFF) << 8) | (b & 0xFF);
}

struct Point {
    int32_t x;
    int32_t y;
};

struct PointF {
    float x;
    float y;
};

struct RectF {
    float x;
    float y;
    float width;
    float height;
};

// A world transform: x' = m11 x + m21 y + dx, y' = m12 x + m22 y + dy.
struct Matrix {
    float m11;
    float m12;
    float m21;
    float m22;
    float dx;
    float dy;
};

// Truncation toward zero for the integer drawing calls. Values beyond the 32-bit range saturate
// and NaN gives 0, so a runaway coordinate cannot turn into undefined behaviour.
inline int32_t Trunc(double v) {
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int32_t>(v);
}

// Objects of the back end; opaque to callers.
struct NativeGraphics;
struct Pen;
struct Brush;
struct Path;
struct FontFamily;
struct Font;
struct StringFormat;

// The per-draw graphics holder: the back end's handle and the last status that was not Ok.
struct Graphics {
    NativeGraphics* native;
    int32_t last_status;
};

// Graphics. CreateFromHdc returns null when the device context is null or unusable.
Graphics* CreateFromHdc(void* device_context);
void DeleteGraphics(Graphics* g);
Status GraphicsClear(Graphics* g, Argb colour);
Status SetSmoothingMode(Graphics* g, int32_t mode);
Status SetTextRenderingHint(Graphics* g, int32_t hint);
Status SetPixelOffsetMode(Graphics* g, int32_t mode);

// World transform, all in prepend order.
Status ResetWorldTransform(Graphics* g);
Status ScaleWorldTransform(Graphics* g, float sx, float sy);
Status TranslateWorldTransform(Graphics* g, float dx, float dy);
Status RotateWorldTransform(Graphics* g, float degrees);
Status GetWorldTransform(Graphics* g, Matrix* out);
Status SetWorldTransform(Graphics* g, const Matrix& m);

// Pens (width in world units) and solid brushes.
Status CreatePen1(Argb colour, float width, Pen** out);
Status SetPenDashStyle(Pen* pen, int32_t dash_style);
Status DeletePen(Pen* pen);
Status CreateSolidFill(Argb colour, Brush** out);
Status DeleteBrush(Brush* brush);

// Shapes, integer coordinates. Polygons fill with the alternate rule.
Status DrawLineI(Graphics* g, Pen* pen, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
Status DrawLinesI(Graphics* g, Pen* pen, const Point* points, int32_t count);
Status DrawPolygonI(Graphics* g, Pen* pen, const Point* points, int32_t count);
Status FillPolygonI(Graphics* g, Brush* brush, const Point* points, int32_t count);
Status DrawRectangleI(Graphics* g, Pen* pen, int32_t x, int32_t y, int32_t width, int32_t height);
Status FillRectangleI(Graphics* g, Brush* brush, int32_t x, int32_t y, int32_t width,
                      int32_t height);
Status DrawEllipseI(Graphics* g, Pen* pen, int32_t x, int32_t y, int32_t width, int32_t height);
Status FillEllipseI(Graphics* g, Brush* brush, int32_t x, int32_t y, int32_t width, int32_t height);
Status DrawArcI(Graphics* g, Pen* pen, int32_t x, int32_t y, int32_t width, int32_t height,
                float start_degrees, float sweep_degrees);

// Paths, used as clip shapes and to stroke many figures of one pen in one call. Within one
// figure each added segment is joined to the previous end point by a straight line;
// StartPathFigure ends the figure open, and an ellipse is a closed figure of its own.
Status CreatePath(int32_t fill_mode, Path** out);
Status StartPathFigure(Path* path);
Status AddPathLineI(Path* path, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
Status AddPathLinesI(Path* path, const Point* points, int32_t count);
Status AddPathEllipseI(Path* path, int32_t x, int32_t y, int32_t width, int32_t height);
Status AddPathArcI(Path* path, int32_t x, int32_t y, int32_t width, int32_t height,
                   float start_degrees, float sweep_degrees);
Status AddPathRectangleI(Path* path, int32_t x, int32_t y, int32_t width, int32_t height);
Status ClosePathFigure(Path* path);
Status DeletePath(Path* path);
// Strokes every figure of the path with the pen, as the figures' own drawing calls would.
Status DrawPath(Graphics* g, Pen* pen, Path* path);

// Clipping: the path, taken with the current world transform, replaces the clip. The clip stays
// where it was put on the device when the transform changes later.
Status SetClipPath(Graphics* g, Path* path);
Status ResetClip(Graphics* g);

// Text. A family that is not installed gives kFontFamilyNotFound and no family; a font made
// from no family gives kInvalidParameter and no font, and its strings are not drawn.
Status CreateFontFamilyFromName(const char16_t* name, FontFamily** out);
Status DeleteFontFamily(FontFamily* family);
Status CreateFont(FontFamily* family, float size, int32_t style, int32_t unit, Font** out);
Status DeleteFont(Font* font);
// Language neutral, as the displays make them.
Status CreateStringFormat(int32_t flags, StringFormat** out);
Status SetStringFormatLineAlign(StringFormat* format, int32_t alignment);
Status DeleteStringFormat(StringFormat* format);
// `length` -1: up to the terminating zero. A layout rectangle of zero size places the text's
// top-left corner at (x, y) and neither wraps nor clips; `format` may be null.
Status DrawString(Graphics* g, const char16_t* text, int32_t length, Font* font,
                  const RectF& layout, StringFormat* format, Brush* brush);

// Several strings of one font and brush in one call: each is placed as DrawString places a
// string with a layout rectangle of zero size at its point and no format, with the glyphs at the
// font's own advances. `text` holds the strings one after another and `lengths` their lengths
// (an empty string draws nothing). Windows lays them out itself and draws them with one
// GdipDrawDriverString.
Status DrawStrings(Graphics* g, const char16_t* text, const int32_t* lengths, const PointF* points,
                   int32_t count, Font* font, Brush* brush);

// Single-byte display text to UTF-16 with the system's ANSI code page (code page 1252 on Linux).
// Writes at most capacity - 1 characters and a terminating zero; returns the characters written
// before the zero.
int32_t AnsiToWide(const char* text, char16_t* out, int32_t capacity);

// ---------------------------------------------------------------------------------------------
// Bookkeeping, the same in both back ends (gfx_log.cpp).

// Objects of any kind (graphics, pens, brushes, paths, families, fonts, formats) alive now.
int32_t LiveObjectCount();

// Every call that returned a status other than Ok, oldest first; the log keeps the last
// kFailedCallCapacity entries and counts all of them.
struct FailedCall {
    const char* call;  // the call's name, e.g. "CreateFontFamilyFromName"
    Status status;
};
constexpr int32_t kFailedCallCapacity = 256;
int32_t FailedCallCount();                      // all failures since the last clear
const FailedCall* FailedCallAt(int32_t index);  // index among the kept entries; null outside
int32_t KeptFailedCallCount();
void ClearFailedCalls();

// For the back ends.
void CountObjectCreated();
void CountObjectDeleted();
Status RecordFailure(const char* call, Status status);

}  // namespace gfx
