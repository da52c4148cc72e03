// A stand-in for the drawing layer that draws nothing: it keeps the objects the displays make
// (so the live-object count means what it means with a real back end), the world transform and
// the strings drawn, and counts the shapes. Linked in place of the Cairo back end by the
// benchmark of the displays' own work, so that what is left is the module's share of a frame.
#include "record_gfx.h"

#include <cmath>
#include <cstring>

#include "platform/gfx.h"
#include "platform/gfx_record.h"

namespace gfx {

// Holds just the world transform. Shapes ignore it; Record uses it to turn a string's layout
// corner into device coordinates.
struct NativeGraphics {
    Matrix world;
};
struct Pen {
    Argb colour;
    float width;
    int32_t dash_style;
};
struct Brush {
    Argb colour;
};
// A tally of path operations and points, with the coordinates dropped. Drawing a path adds one to
// the shape count whatever this tally says.
struct Path {
    int32_t ops;
};
struct FontFamily {
    char name[64];
};
struct Font {
    char family[64];
    float size;
};
struct StringFormat {
    int32_t flags;
    int32_t line_align;
};

namespace {

// One allocation for the handle and its native part. The holder must stay the first member,
// because DeleteGraphics casts the Graphics pointer back to the block.
struct GraphicsBlock {
    Graphics holder;
    NativeGraphics native;
};

DrawnString drawn[kDrawnStringCapacity];
// Strings seen since the last clear, including those that found no free slot, so it can exceed
// kDrawnStringCapacity and is no safe index by itself.
int32_t drawn_count = 0;
uint32_t graphics_made = 0;
// This and the text call count run for the whole process; ClearDrawnStrings leaves them alone, so
// a per-frame figure is a difference of two readings.
int64_t shapes = 0;
int64_t text_calls = 0;

constexpr Matrix kIdentity{1, 0, 0, 1, 0, 0};

// Prepend: the new operation acts on points first.
void Prepend(Graphics* g, const Matrix& op) {
    const Matrix& m = g->native->world;
    // The right side is built in full before the assignment, so reading m, which refers to the
    // same matrix, still gives the old values. Translating by (10, 20) and then scaling by 2 gives
    // {2, 0, 0, 2, 10, 20}, which takes the point (3, 4) to (16, 28).
    g->native->world = {op.m11 * m.m11 + op.m12 * m.m21,      op.m11 * m.m12 + op.m12 * m.m22,
                        op.m21 * m.m11 + op.m22 * m.m21,      op.m21 * m.m12 + op.m22 * m.m22,
                        op.dx * m.m11 + op.dy * m.m21 + m.dx, op.dx * m.m12 + op.dy * m.m22 + m.dy};
}

// Copies the value to the heap and hands ownership to the caller, who gives it back through the
// matching delete function. With no out pointer nothing is allocated or counted.
template <typename T>
Status Make(T value, T** out) {
    if (!out) return kInvalidParameter;
    *out = new T(value);
    CountObjectCreated();
    return kOk;
}

// Counts a deletion just for a real object, so a null pointer can't upset the balance with Make.
template <typename T>
Status Delete(T* object) {
    if (!object) return kInvalidParameter;
    delete object;
    CountObjectDeleted();
    return kOk;
}

// One call is one shape, however many points it carries. Both the graphics and the pen or brush
// must be there, or nothing is counted.
Status Shape(Graphics* g, const void* tool) {
    if (!g || !tool) return kInvalidParameter;
    ++shapes;
    return kOk;
}

// Keeps at most 63 characters. strncpy writes no terminator when the source fills the space, hence
// the explicit one.
void CopyName(const char* from, char (&to)[64]) {
    std::strncpy(to, from, sizeof to - 1);
    to[sizeof to - 1] = '\0';
}

}  // namespace

Graphics* CreateFromHdc(void* device_context) {
    if (!device_context) return nullptr;
    auto* block = new GraphicsBlock{{nullptr, kOk}, {kIdentity}};
    // The holder can be linked only now, since the native part has no address until the block is
    // allocated.
    block->holder.native = &block->native;
    ++graphics_made;
    CountObjectCreated();
    return &block->holder;
}
void DeleteGraphics(Graphics* g) {
    if (!g) return;
    delete reinterpret_cast<GraphicsBlock*>(g);
    CountObjectDeleted();
}
// Clearing counts as no shape and leaves the recorded strings in place.
Status GraphicsClear(Graphics* g, Argb) { return g ? kOk : kInvalidParameter; }
Status SetSmoothingMode(Graphics* g, int32_t) { return g ? kOk : kInvalidParameter; }
Status SetTextRenderingHint(Graphics* g, int32_t) { return g ? kOk : kInvalidParameter; }
Status SetPixelOffsetMode(Graphics* g, int32_t) { return g ? kOk : kInvalidParameter; }

Status ResetWorldTransform(Graphics* g) {
    if (!g) return kInvalidParameter;
    g->native->world = kIdentity;
    return kOk;
}
Status ScaleWorldTransform(Graphics* g, float sx, float sy) {
    if (!g) return kInvalidParameter;
    Prepend(g, {sx, 0, 0, sy, 0, 0});
    return kOk;
}
Status TranslateWorldTransform(Graphics* g, float dx, float dy) {
    if (!g) return kInvalidParameter;
    Prepend(g, {1, 0, 0, 1, dx, dy});
    return kOk;
}
Status RotateWorldTransform(Graphics* g, float degrees) {
    if (!g) return kInvalidParameter;
    const double a = degrees * 3.14159265358979323846 / 180.0;
    const auto c = static_cast<float>(std::cos(a)), s = static_cast<float>(std::sin(a));
    // Turns the x axis towards the y axis: at 90 degrees c is 0 and s is 1, so the point (1, 0)
    // goes to (0, 1).
    Prepend(g, {c, s, -s, c, 0, 0});
    return kOk;
}
Status GetWorldTransform(Graphics* g, Matrix* out) {
    if (!g || !out) return kInvalidParameter;
    *out = g->native->world;
    return kOk;
}
// Replaces the transform instead of combining with it, so a matrix read by GetWorldTransform can
// be put back unchanged.
Status SetWorldTransform(Graphics* g, const Matrix& m) {
    if (!g) return kInvalidParameter;
    g->native->world = m;
    return kOk;
}

Status CreatePen1(Argb colour, float width, Pen** out) {
    return Make(Pen{colour, width, kDashStyleSolid}, out);
}
Status SetPenDashStyle(Pen* pen, int32_t dash_style) {
    if (!pen) return kInvalidParameter;
    pen->dash_style = dash_style;
    return kOk;
}
Status DeletePen(Pen* pen) { return Delete(pen); }
Status CreateSolidFill(Argb colour, Brush** out) { return Make(Brush{colour}, out); }
Status DeleteBrush(Brush* brush) { return Delete(brush); }

Status DrawLineI(Graphics* g, Pen* pen, int32_t, int32_t, int32_t, int32_t) {
    return Shape(g, pen);
}
Status DrawLinesI(Graphics* g, Pen* pen, const Point*, int32_t) { return Shape(g, pen); }
Status DrawPolygonI(Graphics* g, Pen* pen, const Point*, int32_t) { return Shape(g, pen); }
Status FillPolygonI(Graphics* g, Brush* brush, const Point*, int32_t) { return Shape(g, brush); }
Status DrawRectangleI(Graphics* g, Pen* pen, int32_t, int32_t, int32_t, int32_t) {
    return Shape(g, pen);
}
Status FillRectangleI(Graphics* g, Brush* brush, int32_t, int32_t, int32_t, int32_t) {
    return Shape(g, brush);
}
Status DrawEllipseI(Graphics* g, Pen* pen, int32_t, int32_t, int32_t, int32_t) {
    return Shape(g, pen);
}
Status FillEllipseI(Graphics* g, Brush* brush, int32_t, int32_t, int32_t, int32_t) {
    return Shape(g, brush);
}
Status DrawArcI(Graphics* g, Pen* pen, int32_t, int32_t, int32_t, int32_t, float, float) {
    return Shape(g, pen);
}

Status CreatePath(int32_t, Path** out) { return Make(Path{0}, out); }
Status StartPathFigure(Path* path) {
    if (!path) return kInvalidParameter;
    ++path->ops;
    return kOk;
}
// Each point counts as one operation, so four points add 4. An empty list is refused before the
// tally changes.
Status AddPathLinesI(Path* path, const Point* points, int32_t count) {
    if (!path || !points || count < 1) return kInvalidParameter;
    path->ops += count;
    return kOk;
}
Status AddPathEllipseI(Path* path, int32_t, int32_t, int32_t, int32_t) {
    return StartPathFigure(path);
}
Status DrawPath(Graphics* g, Pen* pen, Path* path) {
    return path ? Shape(g, pen) : kInvalidParameter;
}
Status AddPathLineI(Path* path, int32_t, int32_t, int32_t, int32_t) {
    if (!path) return kInvalidParameter;
    ++path->ops;
    return kOk;
}
// The zeros are harmless: AddPathLineI looks at the path pointer alone and ignores coordinates.
Status AddPathArcI(Path* path, int32_t, int32_t, int32_t, int32_t, float, float) {
    return AddPathLineI(path, 0, 0, 0, 0);
}
Status AddPathRectangleI(Path* path, int32_t, int32_t, int32_t, int32_t) {
    return AddPathLineI(path, 0, 0, 0, 0);
}
Status ClosePathFigure(Path* path) { return AddPathLineI(path, 0, 0, 0, 0); }
Status DeletePath(Path* path) { return Delete(path); }
// The clip isn't kept, so strings outside it are still recorded.
Status SetClipPath(Graphics* g, Path* path) { return g && path ? kOk : kInvalidParameter; }
Status ResetClip(Graphics* g) { return g ? kOk : kInvalidParameter; }

// Every family is there: the displays' texts are all recorded.
Status CreateFontFamilyFromName(const char16_t* name, FontFamily** out) {
    if (!name || !out) return kInvalidParameter;
    FontFamily family{};
    int32_t i = 0;
    // Stops at 63 characters to leave room for the terminator, and keeps the low byte of each
    // UTF-16 unit.
    for (; name[i] && i < 63; ++i) family.name[i] = static_cast<char>(name[i]);
    family.name[i] = '\0';
    return Make(family, out);
}
Status DeleteFontFamily(FontFamily* family) { return Delete(family); }
Status CreateFont(FontFamily* family, float size, int32_t, int32_t, Font** out) {
    if (!family || !out) return kInvalidParameter;
    Font font{};
    // The font takes its own copy of the name, so the family may be deleted while the font lives
    // on.
    CopyName(family->name, font.family);
    font.size = size;
    return Make(font, out);
}
Status DeleteFont(Font* font) { return Delete(font); }
Status CreateStringFormat(int32_t flags, StringFormat** out) {
    return Make(StringFormat{flags, kStringAlignmentNear}, out);
}
Status SetStringFormatLineAlign(StringFormat* format, int32_t alignment) {
    if (!format) return kInvalidParameter;
    format->line_align = alignment;
    return kOk;
}
Status DeleteStringFormat(StringFormat* format) { return Delete(format); }

namespace {
void Record(Graphics* g, const char16_t* text, int32_t length, Font* font, const RectF& layout,
            StringFormat* format, Brush* brush) {
    // Counted before the capacity test, so the total stays true when the table is full and the
    // text itself is dropped.
    const int32_t index = drawn_count++;
    if (index >= kDrawnStringCapacity) return;
    DrawnString& s = drawn[index];
    int32_t n = 0;
    // A negative length means the text ends at its zero; otherwise exactly that many units are
    // read. Either way at most 127 are kept.
    for (; (length < 0 ? text[n] != 0 : n < length) && n < 127; ++n) {
        s.text[n] = static_cast<char>(text[n]);
    }
    s.text[n] = '\0';
    const Matrix& m = g->native->world;
    // Transforms the layout's corner only; its width and height and the format's alignment don't
    // move the recorded position.
    s.device_x = layout.x * m.m11 + layout.y * m.m21 + m.dx;
    s.device_y = layout.x * m.m12 + layout.y * m.m22 + m.dy;
    CopyName(font->family, s.family);
    s.size = font->size;
    s.colour = brush->colour;
    s.right_to_left = format && (format->flags & kStringFormatFlagsDirectionRightToLeft);
}
}  // namespace

Status DrawString(Graphics* g, const char16_t* text, int32_t length, Font* font,
                  const RectF& layout, StringFormat* format, Brush* brush) {
    if (!g || !text || !font || !brush) return kInvalidParameter;
    ++text_calls;
    Record(g, text, length, font, layout, format, brush);
    return kOk;
}

// The strings lie end to end in one buffer without terminators. With "N12E3" and lengths 3, 0 and
// 2, "N12" is recorded at the first point, nothing at the second and "E3" at the third. The batch
// is one text call.
Status DrawStrings(Graphics* g, const char16_t* text, const int32_t* lengths, const PointF* points,
                   int32_t count, Font* font, Brush* brush) {
    if (!g || !text || !lengths || !points || count < 0 || !font || !brush) {
        return kInvalidParameter;
    }
    ++text_calls;
    for (int32_t i = 0; i < count; ++i) {
        if (lengths[i] > 0) {
            Record(g, text, lengths[i], font, RectF{points[i].x, points[i].y, 0, 0}, nullptr,
                   brush);
        }
        text += lengths[i];
    }
    return kOk;
}

int32_t AnsiToWide(const char* text, char16_t* out, int32_t capacity) {
    if (!out || capacity <= 0) return 0;
    int32_t n = 0;
    for (; text && text[n] && n + 1 < capacity; ++n) {
        // Going through unsigned char keeps bytes above 127 from being sign-extended: 0xB0 becomes
        // 0x00B0, not 0xFFB0.
        out[n] = static_cast<unsigned char>(text[n]);
    }
    out[n] = 0;
    return n;
}

int32_t DrawnStringCount() { return drawn_count; }
const DrawnString* DrawnStringAt(int32_t index) {
    // Both limits are needed, since the count can run past the table.
    return index >= 0 && index < drawn_count && index < kDrawnStringCapacity ? &drawn[index]
                                                                             : nullptr;
}
// Resets the count alone. The slots are reused, so a pointer from DrawnStringAt will later show a
// newer string.
void ClearDrawnStrings() { drawn_count = 0; }
uint32_t GraphicsMadeCount() { return graphics_made; }

}  // namespace gfx

int64_t RecordedShapeCount() { return gfx::shapes; }
int64_t RecordedTextCallCount() { return gfx::text_calls; }
