// The drawing layer on Linux: Cairo on the element's image surface, with fontconfig and FreeType
// for text. Where Cairo and GDI+ differ, this file does what GDI+ does:
// - pixel centres: with GDI+'s default pixel offset mode a pixel's centre has integer
//   coordinates, so a device offset of half a pixel sits under every world transform until the
//   Half mode is set;
// - clips have hard pixel edges (the clip is rasterised without anti-aliasing);
// - a string's layout point is the top-left corner of its line: a leading margin of a sixth of
//   the em before the first glyph, and the baseline at the font's Windows ascent below it;
// - dashes are three pen widths on, one off;
// - a family that is not installed is not found (fontconfig would substitute another);
// - arcs take GDI+ angles (degrees, clockwise, polar angles on ellipses).
#include <cairo-ft.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/gfx.h"
#include "platform/gfx_record.h"

namespace gfx {

struct NativeGraphics {
    cairo_t* cr;
    cairo_matrix_t world;
    int32_t smoothing_mode;
    int32_t text_hint;
    int32_t pixel_offset_mode;
    // The path clip in device space while one is set, and the draws made under it: after a few,
    // the rest go into a group bounded by the clip's box and reach the surface through the clip
    // in one step (Cairo clips every draw against a path clip's outline again).
    cairo_path_t* clip_path;
    cairo_fill_rule_t clip_rule;
    int32_t clipped_draws;
    bool grouped;
};

struct Pen {
    Argb colour;
    float width;
    int32_t dash_style;
};

struct Brush {
    Argb colour;
};

namespace {
// kOpPoint: one point of a run of connected lines (AddPathLinesI); kOpStart ends the figure open.
enum PathOpKind : uint8_t {
    kOpLine,
    kOpArc,
    kOpRectangle,
    kOpClose,
    kOpPoint,
    kOpEllipse,
    kOpStart
};
struct PathOp {
    PathOpKind kind;
    int32_t a, b, c, d;
    float start, sweep;
};
// A bound on one path's operations, far above the densest map's overlay.
constexpr size_t kPathCapacity = size_t{1} << 22;
}  // namespace

struct Path {
    int32_t fill_mode;
    std::vector<PathOp> ops;
};

namespace {
// Deleted paths with their operations' storage, handed to the next ones made: a map frame makes
// a few paths, the overlays' of thousands of figures, on every frame. Owned here, so that they go
// with the module when the host unloads it.
constexpr int32_t kSparePaths = 4;
std::unique_ptr<Path> spare_paths[kSparePaths];
}  // namespace

namespace {
constexpr int32_t kNameSize = 64;

// One resolved face: a family (as asked for) in one weight, with the metrics GDI+ lays text out
// by. Fontconfig matching is slow, and the displays make their fonts on every draw, so the back
// end keeps what it resolved, as GDI+ keeps its font data.
struct FaceEntry {
    char family[kNameSize];
    bool bold;
    cairo_font_face_t* face;
    double ascent;        // cell ascent, em units (the Windows ascent)
    double line_spacing;  // em units
};
constexpr int32_t kFaceCapacity = 32;
FaceEntry faces[kFaceCapacity];
int32_t face_count = 0;

struct FamilyEntry {
    char family[kNameSize];
    bool installed;
};
constexpr int32_t kFamilyCapacity = 64;
FamilyEntry families[kFamilyCapacity];
int32_t family_count = 0;
}  // namespace

struct FontFamily {
    char name[kNameSize];
};

struct Font {
    char family[kNameSize];
    float size;
    const FaceEntry* face;
};

struct StringFormat {
    int32_t flags;
    int32_t line_align;
};

namespace {

// Drawn strings.
DrawnString drawn_strings[kDrawnStringCapacity];
int32_t drawn_string_count = 0;
uint32_t graphics_made_count = 0;

Status Fail(Graphics* g, const char* call, Status status) {
    if (status != kOk && g) g->last_status = status;
    return RecordFailure(call, status);
}

bool Finite(double v) { return std::isfinite(v); }

// Installs world transform + the GDI+ pixel-centre offset as Cairo's matrix. False when the
// world transform cannot be drawn with (singular or not finite): nothing is drawn then.
bool ApplyTransform(NativeGraphics* n) {
    cairo_matrix_t m = n->world;
    if (!Finite(m.xx) || !Finite(m.yx) || !Finite(m.xy) || !Finite(m.yy) || !Finite(m.x0) ||
        !Finite(m.y0)) {
        return false;
    }
    const double det = m.xx * m.yy - m.xy * m.yx;
    if (std::fabs(det) < 1e-12) return false;
    const bool half = n->pixel_offset_mode == kPixelOffsetModeHalf || n->pixel_offset_mode == 2;
    if (!half) {
        m.x0 += 0.5;
        m.y0 += 0.5;
    }
    cairo_set_matrix(n->cr, &m);
    cairo_set_antialias(n->cr, (n->smoothing_mode == kSmoothingModeAntiAlias ||
                                n->smoothing_mode == kSmoothingModeHighQuality)
                                   ? CAIRO_ANTIALIAS_GRAY
                                   : CAIRO_ANTIALIAS_NONE);
    return true;
}

// Draws under one path clip before the rest of them go into a group: a group costs about as much
// as a few dozen clipped draws, and most clips hold only a few.
constexpr int32_t kDirectClippedDraws = 48;

void ClipToPath(NativeGraphics* n) {
    cairo_t* cr = n->cr;
    cairo_identity_matrix(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, n->clip_path);
    cairo_set_fill_rule(cr, n->clip_rule);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_clip(cr);
}

// Hard-edged clip pixels are either drawn or not, so a group painted through the clip leaves
// what the same draws made through it directly (to within the rounding of overlapping edges).
void EndClipGroup(NativeGraphics* n) {
    if (!n->grouped) return;
    cairo_t* cr = n->cr;
    n->grouped = false;
    cairo_identity_matrix(cr);
    cairo_pop_group_to_source(cr);
    cairo_reset_clip(cr);
    ClipToPath(n);
    cairo_paint(cr);
}

// `draws`: how many separate draws the call stands for (a path of many figures is as many).
void CountClippedDraw(NativeGraphics* n, int32_t draws = 1) {
    if (!n->clip_path || n->grouped) return;
    n->clipped_draws += draws;
    if (n->clipped_draws <= kDirectClippedDraws) return;
    cairo_t* cr = n->cr;
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    cairo_identity_matrix(cr);
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    x1 = std::floor(x1);
    y1 = std::floor(y1);
    if (!(x2 > x1) || !(y2 > y1)) return;
    cairo_reset_clip(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, x1, y1, std::ceil(x2) - x1, std::ceil(y2) - y1);
    cairo_clip(cr);
    cairo_push_group(cr);
    n->grouped = true;
}

void ForgetClipPath(NativeGraphics* n) {
    EndClipGroup(n);
    if (n->clip_path) cairo_path_destroy(n->clip_path);
    n->clip_path = nullptr;
    n->clipped_draws = 0;
}

// What every drawing call does first: false when nothing can be drawn.
bool PrepareDraw(NativeGraphics* n) {
    CountClippedDraw(n);
    return ApplyTransform(n);
}

void SetSource(cairo_t* cr, Argb c) {
    cairo_set_source_rgba(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0,
                          (c & 0xFF) / 255.0, ((c >> 24) & 0xFF) / 255.0);
}

void StrokeWith(NativeGraphics* n, const Pen* pen) {
    cairo_t* cr = n->cr;
    SetSource(cr, pen->colour);
    double width = std::fabs(pen->width);
    if (width == 0.0) {
        // A pen of width 0 draws one device pixel wide.
        cairo_identity_matrix(cr);
        width = 1.0;
    }
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_set_miter_limit(cr, 10.0);
    if (pen->dash_style == kDashStyleDash) {
        const double dashes[2] = {3.0 * width, width};
        cairo_set_dash(cr, dashes, 2, 0.0);
    } else {
        cairo_set_dash(cr, nullptr, 0, 0.0);
    }
    cairo_stroke(cr);
}

void FillWith(NativeGraphics* n, const Brush* brush, int32_t fill_mode) {
    cairo_set_fill_rule(n->cr, fill_mode == kFillModeAlternate ? CAIRO_FILL_RULE_EVEN_ODD
                                                               : CAIRO_FILL_RULE_WINDING);
    SetSource(n->cr, brush->colour);
    cairo_fill(n->cr);
}

constexpr double kPi = 3.14159265358979323846;

// GDI+ measures arc angles on an ellipse as polar angles of the point; Cairo's unit circle under
// a scale takes the parametric angle. Returns radians, kept near the polar angle so that sweeps
// keep their direction.
double ParametricAngle(double degrees, double rx, double ry) {
    const double a = degrees * kPi / 180.0;
    if (rx == ry) return a;
    const double t = std::atan2(rx * std::sin(a), ry * std::cos(a));
    return t + 2.0 * kPi * std::round((a - t) / (2.0 * kPi));
}

// Adds an arc of the ellipse in the box to the current path (with a line from the current
// point, if any). False for a box without area.
bool AddArc(cairo_t* cr, double x, double y, double w, double h, double start, double sweep) {
    if (!(w > 0.0) || !(h > 0.0) || !Finite(start) || !Finite(sweep)) return false;
    const double rx = w / 2.0, ry = h / 2.0;
    double t0, t1;
    if (std::fabs(sweep) >= 360.0) {
        t0 = ParametricAngle(start, rx, ry);
        t1 = t0 + (sweep > 0 ? 2.0 * kPi : -2.0 * kPi);
    } else {
        t0 = ParametricAngle(start, rx, ry);
        t1 = ParametricAngle(start + sweep, rx, ry);
    }
    cairo_save(cr);
    cairo_translate(cr, x + rx, y + ry);
    cairo_scale(cr, rx, ry);
    if (sweep >= 0) {
        cairo_arc(cr, 0.0, 0.0, 1.0, t0, t1);
    } else {
        cairo_arc_negative(cr, 0.0, 0.0, 1.0, t0, t1);
    }
    cairo_restore(cr);
    return true;
}

void AddPolyline(cairo_t* cr, const Point* p, int32_t count, bool closed) {
    cairo_new_path(cr);
    cairo_move_to(cr, p[0].x, p[0].y);
    for (int32_t i = 1; i < count; ++i) cairo_line_to(cr, p[i].x, p[i].y);
    if (closed) cairo_close_path(cr);
}

// Replays a path the way GDI+ builds figures.
void ReplayOps(cairo_t* cr, const PathOp* ops, size_t count) {
    bool open = false;
    // A point joins the open figure by a line, or starts a figure.
    auto point = [&](int32_t x, int32_t y) {
        if (open) {
            cairo_line_to(cr, x, y);
        } else {
            cairo_new_sub_path(cr);
            cairo_move_to(cr, x, y);
            open = true;
        }
    };
    for (size_t i = 0; i < count; ++i) {
        const PathOp& op = ops[i];
        switch (op.kind) {
            case kOpPoint:
                point(op.a, op.b);
                break;
            case kOpEllipse:
                cairo_new_sub_path(cr);
                if (AddArc(cr, op.a, op.b, op.c, op.d, 0.0, 360.0)) {
                    cairo_close_path(cr);
                } else {
                    // A flat ellipse is its axis, there and back, as DrawEllipseI draws it.
                    cairo_move_to(cr, op.a, op.b);
                    cairo_line_to(cr, op.a + op.c, op.b + op.d);
                }
                open = false;
                break;
            case kOpStart:
                open = false;
                break;
            case kOpLine:
                point(op.a, op.b);
                cairo_line_to(cr, op.c, op.d);
                break;
            case kOpArc:
                if (!open) cairo_new_sub_path(cr);
                if (AddArc(cr, op.a, op.b, op.c, op.d, op.start, op.sweep)) open = true;
                break;
            case kOpRectangle:
                cairo_new_sub_path(cr);
                cairo_rectangle(cr, op.a, op.b, op.c, op.d);
                open = false;
                break;
            case kOpClose:
                if (open) cairo_close_path(cr);
                open = false;
                break;
        }
    }
}

void ReplayPath(cairo_t* cr, const Path* path) {
    cairo_new_path(cr);
    ReplayOps(cr, path->ops.data(), path->ops.size());
}

// A drawn path's figures, kept between draws; a figure of more operations than a stamp's key
// holds is stroked as a path.
constexpr int32_t kMaxKeyOps = 24;
struct FigureSpan {
    uint32_t first, count;
};
std::vector<FigureSpan> figure_spans;

// The path's figures as op ranges, each replayable on its own; false when the path holds
// operations that join figures (lines, arcs, rectangles and closes, as clips use them).
bool SplitFigures(const Path* path) {
    figure_spans.clear();
    bool in_run = false;
    const std::vector<PathOp>& ops = path->ops;
    for (uint32_t i = 0; i < ops.size(); ++i) {
        switch (ops[i].kind) {
            case kOpStart:
                in_run = false;
                break;
            case kOpEllipse:
                figure_spans.push_back({i, 1});
                in_run = false;
                break;
            case kOpPoint:
                if (!in_run) figure_spans.push_back({i, 0});
                if (++figure_spans.back().count > static_cast<uint32_t>(kMaxKeyOps)) return false;
                in_run = true;
                break;
            default:
                return false;
        }
    }
    return true;
}

// --- Fonts ------------------------------------------------------------------------------------

void CopyName(const char* source, char (&destination)[kNameSize]) {
    size_t i = 0;
    for (; source[i] && i + 1 < kNameSize; ++i) destination[i] = source[i];
    destination[i] = '\0';
}

// UTF-16 to UTF-8; unpaired surrogates become U+FFFD. Returns the bytes written (terminated).
size_t Utf16ToUtf8(const char16_t* text, int32_t length, char* out, size_t capacity,
                   uint32_t* codepoints = nullptr, int32_t* codepoint_count = nullptr,
                   int32_t codepoint_capacity = 0) {
    size_t n = 0;
    int32_t cps = 0;
    for (int32_t i = 0; i < length; ++i) {
        uint32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        char bytes[4];
        size_t k;
        if (c < 0x80) {
            bytes[0] = static_cast<char>(c);
            k = 1;
        } else if (c < 0x800) {
            bytes[0] = static_cast<char>(0xC0 | (c >> 6));
            bytes[1] = static_cast<char>(0x80 | (c & 0x3F));
            k = 2;
        } else if (c < 0x10000) {
            bytes[0] = static_cast<char>(0xE0 | (c >> 12));
            bytes[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            bytes[2] = static_cast<char>(0x80 | (c & 0x3F));
            k = 3;
        } else {
            bytes[0] = static_cast<char>(0xF0 | (c >> 18));
            bytes[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            bytes[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            bytes[3] = static_cast<char>(0x80 | (c & 0x3F));
            k = 4;
        }
        if (n + k + 1 > capacity) break;
        if (codepoints) {
            if (cps >= codepoint_capacity) break;
            codepoints[cps++] = c;
        }
        std::memcpy(out + n, bytes, k);
        n += k;
    }
    if (capacity > 0) out[n] = '\0';
    if (codepoint_count) *codepoint_count = cps;
    return n;
}

bool FamilyMatches(FcPattern* font, const char* family) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(family)) == 0) return true;
    }
    return false;
}

FcPattern* MatchFont(const char* family, bool bold) {
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return nullptr;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    return match;
}

// GDI+ finds only installed families; fontconfig always answers with some font, so the answer
// counts only when it carries the family asked for.
bool FamilyInstalled(const char* family) {
    for (int32_t i = 0; i < family_count; ++i) {
        if (FcStrCmpIgnoreCase(reinterpret_cast<const FcChar8*>(families[i].family),
                               reinterpret_cast<const FcChar8*>(family)) == 0) {
            return families[i].installed;
        }
    }
    FcPattern* match = MatchFont(family, false);
    const bool installed = match && FamilyMatches(match, family);
    if (match) FcPatternDestroy(match);
    if (family_count < kFamilyCapacity) {
        CopyName(family, families[family_count].family);
        families[family_count].installed = installed;
        ++family_count;
    }
    return installed;
}

void ReadMetrics(cairo_font_face_t* face, FaceEntry* entry) {
    entry->ascent = 0.9;
    entry->line_spacing = 1.15;
    cairo_matrix_t size, ctm;
    cairo_matrix_init_scale(&size, 64.0, 64.0);
    cairo_matrix_init_identity(&ctm);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_scaled_font_t* scaled = cairo_scaled_font_create(face, &size, &ctm, options);
    cairo_font_options_destroy(options);
    FT_Face ft = cairo_ft_scaled_font_lock_face(scaled);
    if (ft && ft->units_per_EM > 0) {
        const double em = ft->units_per_EM;
        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
        double ascent = ft->ascender, descent = -ft->descender;
        if (os2 && os2->usWinAscent > 0) {
            ascent = os2->usWinAscent;
            descent = os2->usWinDescent;
        }
        const double hhea_spacing = ft->height;
        entry->ascent = ascent / em;
        entry->line_spacing = std::fmax(ascent + descent, hhea_spacing) / em;
    }
    if (ft) cairo_ft_scaled_font_unlock_face(scaled);
    cairo_scaled_font_destroy(scaled);
}

const FaceEntry* ResolveFace(const char* family, bool bold) {
    for (int32_t i = 0; i < face_count; ++i) {
        if (faces[i].bold == bold &&
            FcStrCmpIgnoreCase(reinterpret_cast<const FcChar8*>(faces[i].family),
                               reinterpret_cast<const FcChar8*>(family)) == 0) {
            return &faces[i];
        }
    }
    if (face_count >= kFaceCapacity) return nullptr;
    FcPattern* match = MatchFont(family, bold);
    if (!match) return nullptr;
    int weight = FC_WEIGHT_REGULAR;
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    // A family without a bold face is emboldened, as GDI+ does.
    FcPatternDel(match, FC_EMBOLDEN);
    FcPatternAddBool(match, FC_EMBOLDEN, bold && weight < FC_WEIGHT_DEMIBOLD ? FcTrue : FcFalse);
    cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(match);
    FcPatternDestroy(match);
    if (!face || cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS) {
        if (face) cairo_font_face_destroy(face);
        return nullptr;
    }
    FaceEntry& entry = faces[face_count];
    CopyName(family, entry.family);
    entry.bold = bold;
    entry.face = face;
    ReadMetrics(face, &entry);
    ++face_count;
    return &entry;
}

// A box in user space as the surface's pixels see it: the bounds of its four corners under the
// drawing matrix (world transform and pixel offset).
struct DeviceBox {
    bool set = false;
    double left = 0, top = 0, right = 0, bottom = 0;
    void Add(cairo_t* cr, double x0, double y0, double x1, double y1) {
        const double xs[2] = {x0, x1}, ys[2] = {y0, y1};
        for (double x : xs) {
            for (double y : ys) {
                double dx = x, dy = y;
                cairo_user_to_device(cr, &dx, &dy);
                Include(dx, dy);
            }
        }
    }
    // A point in the surface's pixels.
    void Include(double x, double y) {
        if (!set) {
            left = right = x;
            top = bottom = y;
            set = true;
        }
        left = std::fmin(left, x);
        right = std::fmax(right, x);
        top = std::fmin(top, y);
        bottom = std::fmax(bottom, y);
    }
};

// A clip of another shape than a rectangle (the EADI's sphere) hides more of a string than its
// extents say. The shown box is narrowed to the pixels of the ink box that the clip lets show
// (tested at their centres; nothing shows when none does). An edge moves only when the clip
// hides more than a pixel beyond it, so a rectangular clip keeps its own extents.
void NarrowToClip(cairo_t* cr, const DeviceBox& ink, DeviceBox* shown) {
    if (!ink.set || !shown->set) return;
    const double left = std::fmax(ink.left, shown->left),
                 right = std::fmin(ink.right, shown->right);
    const double top = std::fmax(ink.top, shown->top),
                 bottom = std::fmin(ink.bottom, shown->bottom);
    if (!(right > left && bottom > top) || right - left > 4096 || bottom - top > 4096) return;
    const int x0 = static_cast<int>(std::floor(left)), x1 = static_cast<int>(std::ceil(right));
    const int y0 = static_cast<int>(std::floor(top)), y1 = static_cast<int>(std::ceil(bottom));
    cairo_save(cr);
    cairo_identity_matrix(cr);
    auto in = [cr](int x, int y) { return cairo_in_clip(cr, x + 0.5, y + 0.5) != 0; };
    if (in(x0, y0) && in(x1 - 1, y0) && in(x0, y1 - 1) && in(x1 - 1, y1 - 1)) {
        cairo_restore(cr);
        return;
    }
    DeviceBox inside;  // the pixels' top-left corners
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (in(x, y)) inside.Include(x, y);
        }
    }
    cairo_restore(cr);
    if (!inside.set) {
        shown->right = shown->left;
        shown->bottom = shown->top;
        return;
    }
    if (inside.left - left > 1.0) shown->left = inside.left;
    if (inside.top - top > 1.0) shown->top = inside.top;
    if (right - (inside.right + 1) > 1.0) shown->right = inside.right + 1;
    if (bottom - (inside.bottom + 1) > 1.0) shown->bottom = inside.bottom + 1;
}

void RecordString(const NativeGraphics* n, const char* utf8, const Font* font, const RectF& layout,
                  Argb colour, bool rtl, const DeviceBox& ink, const DeviceBox& box,
                  const DeviceBox& clip) {
    const int32_t index = drawn_string_count;
    if (drawn_string_count < 2147483647) ++drawn_string_count;
    if (index >= kDrawnStringCapacity) return;
    DrawnString& s = drawn_strings[index];
    s.has_ink = ink.set;
    s.ink_left = static_cast<float>(ink.left);
    s.ink_top = static_cast<float>(ink.top);
    s.ink_right = static_cast<float>(ink.right);
    s.ink_bottom = static_cast<float>(ink.bottom);
    s.clipped = box.set;
    s.box_left = static_cast<float>(box.left);
    s.box_top = static_cast<float>(box.top);
    s.box_right = static_cast<float>(box.right);
    s.box_bottom = static_cast<float>(box.bottom);
    s.device_em = static_cast<float>(font->size * std::hypot(n->world.xx, n->world.yx));
    s.text_hint = n->text_hint;
    s.clip_left = static_cast<float>(clip.left);
    s.clip_top = static_cast<float>(clip.top);
    s.clip_right = static_cast<float>(clip.right);
    s.clip_bottom = static_cast<float>(clip.bottom);
    cairo_surface_t* target = cairo_get_target(n->cr);
    s.surface_width = cairo_image_surface_get_width(target);
    s.surface_height = cairo_image_surface_get_height(target);
    size_t len = std::strlen(utf8);
    if (len > sizeof s.text - 1) {
        len = sizeof s.text - 1;
        while (len > 0 && (static_cast<unsigned char>(utf8[len]) & 0xC0) == 0x80) --len;
    }
    std::memcpy(s.text, utf8, len);
    s.text[len] = '\0';
    double x = layout.x, y = layout.y;
    cairo_matrix_transform_point(&n->world, &x, &y);
    s.device_x = static_cast<float>(x);
    s.device_y = static_cast<float>(y);
    CopyName(font->family, s.family);
    s.size = font->size;
    s.colour = colour;
    s.right_to_left = rtl;
}

constexpr int32_t kMaxTextLength = 512;
constexpr int32_t kMaxLines = 64;

// Sets the font for drawing text under the transform in place; returns its scaled font.
cairo_scaled_font_t* UseFont(NativeGraphics* n, const Font* font) {
    cairo_t* cr = n->cr;
    cairo_set_font_face(cr, font->face->face);
    cairo_set_font_size(cr, font->size);
    cairo_font_options_t* options = cairo_font_options_create();
    const bool mono = n->text_hint == 1 || n->text_hint == 2;
    cairo_font_options_set_antialias(options, mono ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    return cairo_get_scaled_font(cr);
}

// A character's glyph and advance in one scaled font, as text_to_glyphs places it in a string.
struct GlyphAdvance {
    unsigned long index;
    double advance;
    bool known;
    cairo_text_extents_t ink;  // from the glyph's origin
};

bool LookUpGlyph(cairo_scaled_font_t* scaled, const char* utf8, size_t bytes, GlyphAdvance* out) {
    cairo_glyph_t one;
    cairo_glyph_t* glyphs = &one;
    int glyph_count = 1;
    if (cairo_scaled_font_text_to_glyphs(scaled, 0.0, 0.0, utf8, static_cast<int>(bytes), &glyphs,
                                         &glyph_count, nullptr, nullptr,
                                         nullptr) != CAIRO_STATUS_SUCCESS) {
        return false;
    }
    const bool ok = glyph_count == 1;
    if (ok) {
        cairo_text_extents_t extents;
        cairo_scaled_font_glyph_extents(scaled, glyphs, 1, &extents);
        *out = {glyphs[0].index, extents.x_advance, true, extents};
    }
    if (glyphs != &one) cairo_glyph_free(glyphs);
    return ok;
}

// The glyphs of the strings drawn by one DrawStrings, kept for the next.
std::vector<cairo_glyph_t> batch_glyphs;

}  // namespace

// --- Graphics ---------------------------------------------------------------------------------

namespace {
struct GraphicsBlock {
    Graphics holder;
    NativeGraphics native;
};
}  // namespace

Graphics* CreateFromHdc(void* device_context) {
    if (!device_context) {
        RecordFailure("CreateFromHdc", kInvalidParameter);
        return nullptr;
    }
    auto* surface = static_cast<cairo_surface_t*>(device_context);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        RecordFailure("CreateFromHdc", kInvalidParameter);
        return nullptr;
    }
    cairo_t* cr = cairo_create(surface);
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
        cairo_destroy(cr);
        RecordFailure("CreateFromHdc", kOutOfMemory);
        return nullptr;
    }
    auto* block = new GraphicsBlock;
    block->holder = {&block->native, kOk};
    block->native.cr = cr;
    cairo_matrix_init_identity(&block->native.world);
    ++graphics_made_count;
    block->native.smoothing_mode = kSmoothingModeNone;
    block->native.text_hint = kTextRenderingHintSystemDefault;
    block->native.pixel_offset_mode = kPixelOffsetModeDefault;
    block->native.clip_path = nullptr;
    block->native.clip_rule = CAIRO_FILL_RULE_EVEN_ODD;
    block->native.clipped_draws = 0;
    block->native.grouped = false;
    CountObjectCreated();
    return &block->holder;
}

void DeleteGraphics(Graphics* g) {
    if (!g) return;
    auto* block = reinterpret_cast<GraphicsBlock*>(g);
    ForgetClipPath(&block->native);
    cairo_surface_flush(cairo_get_target(block->native.cr));
    cairo_destroy(block->native.cr);
    delete block;
    CountObjectDeleted();
}

Status GraphicsClear(Graphics* g, Argb colour) {
    if (!g) return RecordFailure("GraphicsClear", kInvalidParameter);
    EndClipGroup(g->native);
    g->native->clipped_draws = 0;
    cairo_t* cr = g->native->cr;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    SetSource(cr, colour);
    cairo_paint(cr);
    cairo_restore(cr);
    return kOk;
}

Status SetSmoothingMode(Graphics* g, int32_t mode) {
    if (!g || mode < 0 || mode > kSmoothingModeAntiAlias) {
        return Fail(g, "SetSmoothingMode", kInvalidParameter);
    }
    g->native->smoothing_mode = mode;
    return kOk;
}

Status SetTextRenderingHint(Graphics* g, int32_t hint) {
    if (!g || hint < 0 || hint > 5) return Fail(g, "SetTextRenderingHint", kInvalidParameter);
    g->native->text_hint = hint;
    return kOk;
}

Status SetPixelOffsetMode(Graphics* g, int32_t mode) {
    if (!g || mode < 0 || mode > kPixelOffsetModeHalf) {
        return Fail(g, "SetPixelOffsetMode", kInvalidParameter);
    }
    g->native->pixel_offset_mode = mode;
    return kOk;
}

Status ResetWorldTransform(Graphics* g) {
    if (!g) return RecordFailure("ResetWorldTransform", kInvalidParameter);
    cairo_matrix_init_identity(&g->native->world);
    return kOk;
}

namespace {
// Prepend: the new operation acts on points first.
void Prepend(NativeGraphics* n, const cairo_matrix_t& op) {
    cairo_matrix_t result;
    cairo_matrix_multiply(&result, &op, &n->world);
    n->world = result;
}
}  // namespace

Status ScaleWorldTransform(Graphics* g, float sx, float sy) {
    if (!g) return RecordFailure("ScaleWorldTransform", kInvalidParameter);
    cairo_matrix_t op;
    cairo_matrix_init_scale(&op, sx, sy);
    Prepend(g->native, op);
    return kOk;
}

Status TranslateWorldTransform(Graphics* g, float dx, float dy) {
    if (!g) return RecordFailure("TranslateWorldTransform", kInvalidParameter);
    cairo_matrix_t op;
    cairo_matrix_init_translate(&op, dx, dy);
    Prepend(g->native, op);
    return kOk;
}

Status RotateWorldTransform(Graphics* g, float degrees) {
    if (!g) return RecordFailure("RotateWorldTransform", kInvalidParameter);
    cairo_matrix_t op;
    cairo_matrix_init_rotate(&op, static_cast<double>(degrees) * kPi / 180.0);
    Prepend(g->native, op);
    return kOk;
}

Status GetWorldTransform(Graphics* g, Matrix* out) {
    if (!g || !out) return Fail(g, "GetWorldTransform", kInvalidParameter);
    const cairo_matrix_t& m = g->native->world;
    *out = {static_cast<float>(m.xx), static_cast<float>(m.yx), static_cast<float>(m.xy),
            static_cast<float>(m.yy), static_cast<float>(m.x0), static_cast<float>(m.y0)};
    return kOk;
}

Status SetWorldTransform(Graphics* g, const Matrix& m) {
    if (!g) return RecordFailure("SetWorldTransform", kInvalidParameter);
    cairo_matrix_init(&g->native->world, m.m11, m.m12, m.m21, m.m22, m.dx, m.dy);
    return kOk;
}

// --- Pens and brushes -------------------------------------------------------------------------

Status CreatePen1(Argb colour, float width, Pen** out) {
    if (!out) return RecordFailure("CreatePen1", kInvalidParameter);
    *out = new Pen{colour, width, kDashStyleSolid};
    CountObjectCreated();
    return kOk;
}

Status SetPenDashStyle(Pen* pen, int32_t dash_style) {
    if (!pen || dash_style < 0 || dash_style > 5) {
        return RecordFailure("SetPenDashStyle", kInvalidParameter);
    }
    // Only the solid and dash styles are drawn as such; the others fall back to dashes.
    pen->dash_style = dash_style == kDashStyleSolid ? kDashStyleSolid : kDashStyleDash;
    return kOk;
}

Status DeletePen(Pen* pen) {
    if (!pen) return RecordFailure("DeletePen", kInvalidParameter);
    delete pen;
    CountObjectDeleted();
    return kOk;
}

Status CreateSolidFill(Argb colour, Brush** out) {
    if (!out) return RecordFailure("CreateSolidFill", kInvalidParameter);
    *out = new Brush{colour};
    CountObjectCreated();
    return kOk;
}

Status DeleteBrush(Brush* brush) {
    if (!brush) return RecordFailure("DeleteBrush", kInvalidParameter);
    delete brush;
    CountObjectDeleted();
    return kOk;
}

// --- Shapes -----------------------------------------------------------------------------------

Status DrawLineI(Graphics* g, Pen* pen, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (!g || !pen) return Fail(g, "DrawLineI", kInvalidParameter);
    if (!PrepareDraw(g->native)) return kOk;
    cairo_t* cr = g->native->cr;
    cairo_new_path(cr);
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    StrokeWith(g->native, pen);
    return kOk;
}

Status DrawLinesI(Graphics* g, Pen* pen, const Point* points, int32_t count) {
    if (!g || !pen || !points || count < 2) return Fail(g, "DrawLinesI", kInvalidParameter);
    if (!PrepareDraw(g->native)) return kOk;
    AddPolyline(g->native->cr, points, count, false);
    StrokeWith(g->native, pen);
    return kOk;
}

Status DrawPolygonI(Graphics* g, Pen* pen, const Point* points, int32_t count) {
    if (!g || !pen || !points || count <= 0) return Fail(g, "DrawPolygonI", kInvalidParameter);
    if (!PrepareDraw(g->native)) return kOk;
    AddPolyline(g->native->cr, points, count, true);
    StrokeWith(g->native, pen);
    return kOk;
}

Status FillPolygonI(Graphics* g, Brush* brush, const Point* points, int32_t count) {
    if (!g || !brush || !points || count <= 0) return Fail(g, "FillPolygonI", kInvalidParameter);
    if (count < 3 || !PrepareDraw(g->native)) return kOk;
    AddPolyline(g->native->cr, points, count, true);
    FillWith(g->native, brush, kFillModeAlternate);
    return kOk;
}

Status DrawRectangleI(Graphics* g, Pen* pen, int32_t x, int32_t y, int32_t width, int32_t height) {
    if (!g || !pen) return Fail(g, "DrawRectangleI", kInvalidParameter);
    if (!PrepareDraw(g->native)) return kOk;
    cairo_new_path(g->native->cr);
    cairo_rectangle(g->native->cr, x, y, width, height);
    StrokeWith(g->native, pen);
    return kOk;
}

Status FillRectangleI(Graphics* g, Brush* brush, int32_t x, int32_t y, int32_t width,
                      int32_t height) {
    if (!g || !brush) return Fail(g, "FillRectangleI", kInvalidParameter);
    if (!PrepareDraw(g->native)) return kOk;
    cairo_new_path(g->native->cr);
    cairo_rectangle(g->native->cr, x, y, width, height);
    FillWith(g->native, brush, kFillModeAlternate);
    return kOk;
}

Status DrawEllipseI(Graphics* g, Pen* pen, int32_t x, int32_t y, int32_t width, int32_t height) {
    if (!g || !pen) return Fail(g, "DrawEllipseI", kInvalidParameter);
    if (!PrepareDraw(g->native)) return kOk;
    cairo_t* cr = g->native->cr;
    cairo_new_path(cr);
    if (width > 0 && height > 0) {
        AddArc(cr, x, y, width, height, 0.0, 360.0);
        cairo_close_path(cr);
    } else {
        // A flat ellipse is its axis, drawn there and back.
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + width, y + height);
    }
    StrokeWith(g->native, pen);
    return kOk;
}

Status FillEllipseI(Graphics* g, Brush* brush, int32_t x, int32_t y, int32_t width,
                    int32_t height) {
    if (!g || !brush) return Fail(g, "FillEllipseI", kInvalidParameter);
    if (!PrepareDraw(g->native)) return kOk;
    cairo_t* cr = g->native->cr;
    cairo_new_path(cr);
    if (!AddArc(cr, x, y, width, height, 0.0, 360.0)) return kOk;
    cairo_close_path(cr);
    FillWith(g->native, brush, kFillModeAlternate);
    return kOk;
}

Status DrawArcI(Graphics* g, Pen* pen, int32_t x, int32_t y, int32_t width, int32_t height,
                float start_degrees, float sweep_degrees) {
    if (!g || !pen) return Fail(g, "DrawArcI", kInvalidParameter);
    if (sweep_degrees == 0.0f || !PrepareDraw(g->native)) return kOk;
    cairo_t* cr = g->native->cr;
    cairo_new_path(cr);
    if (!AddArc(cr, x, y, width, height, start_degrees, sweep_degrees)) return kOk;
    StrokeWith(g->native, pen);
    return kOk;
}

// --- Paths and clipping -----------------------------------------------------------------------

Status CreatePath(int32_t fill_mode, Path** out) {
    if (!out || fill_mode < 0 || fill_mode > 1)
        return RecordFailure("CreatePath", kInvalidParameter);
    Path* path = nullptr;
    for (std::unique_ptr<Path>& spare : spare_paths) {
        if (spare && !path) path = spare.release();
    }
    if (!path) path = new Path;
    path->fill_mode = fill_mode;
    path->ops.clear();
    *out = path;
    CountObjectCreated();
    return kOk;
}

namespace {
Status AddOp(Path* path, const char* call, const PathOp& op) {
    if (!path) return RecordFailure(call, kInvalidParameter);
    if (path->ops.size() >= kPathCapacity) return RecordFailure(call, kOutOfMemory);
    path->ops.push_back(op);
    return kOk;
}
}  // namespace

Status StartPathFigure(Path* path) {
    return AddOp(path, "StartPathFigure", {kOpStart, 0, 0, 0, 0, 0.0f, 0.0f});
}

Status AddPathLinesI(Path* path, const Point* points, int32_t count) {
    if (!path || !points || count < 1) return RecordFailure("AddPathLinesI", kInvalidParameter);
    if (path->ops.size() + static_cast<size_t>(count) > kPathCapacity) {
        return RecordFailure("AddPathLinesI", kOutOfMemory);
    }
    for (int32_t i = 0; i < count; ++i) {
        path->ops.push_back({kOpPoint, points[i].x, points[i].y, 0, 0, 0.0f, 0.0f});
    }
    return kOk;
}

Status AddPathEllipseI(Path* path, int32_t x, int32_t y, int32_t width, int32_t height) {
    return AddOp(path, "AddPathEllipseI", {kOpEllipse, x, y, width, height, 0.0f, 0.0f});
}

Status AddPathLineI(Path* path, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    return AddOp(path, "AddPathLineI", {kOpLine, x1, y1, x2, y2, 0.0f, 0.0f});
}

Status AddPathArcI(Path* path, int32_t x, int32_t y, int32_t width, int32_t height,
                   float start_degrees, float sweep_degrees) {
    return AddOp(path, "AddPathArcI", {kOpArc, x, y, width, height, start_degrees, sweep_degrees});
}

Status AddPathRectangleI(Path* path, int32_t x, int32_t y, int32_t width, int32_t height) {
    return AddOp(path, "AddPathRectangleI", {kOpRectangle, x, y, width, height, 0.0f, 0.0f});
}

Status ClosePathFigure(Path* path) {
    return AddOp(path, "ClosePathFigure", {kOpClose, 0, 0, 0, 0, 0.0f, 0.0f});
}

Status DeletePath(Path* path) {
    if (!path) return RecordFailure("DeletePath", kInvalidParameter);
    for (std::unique_ptr<Path>& spare : spare_paths) {
        if (!spare && path) {
            spare.reset(path);
            path = nullptr;
        }
    }
    delete path;
    CountObjectDeleted();
    return kOk;
}

namespace {

// Stamps: Cairo strokes a small figure in a few microseconds, most of it set-up, and a dense
// map's overlay has thousands of them, mostly of a few shapes. A figure of a many-figure path is
// stroked once into a coverage mask for its shape and its place within the pixel (in quarters),
// and the mask is blended at each figure of that shape and place, in the figures' order. Masks
// are kept while the pen's width, the transform's scale and rotation and the anti-aliasing stay;
// a frame's new masks are few once the map has been drawn.
constexpr int32_t kPhases = 8;
constexpr int32_t kStampCapacity = 16384;

struct StampKey {
    int32_t ops;
    int32_t phase_x, phase_y;
    int32_t v[kMaxKeyOps * 3];  // kind and offsets from the figure's first point
    bool operator==(const StampKey& o) const {
        return ops == o.ops && phase_x == o.phase_x && phase_y == o.phase_y &&
               std::memcmp(v, o.v, sizeof(int32_t) * 3 * ops) == 0;
    }
};

struct Stamp {
    StampKey key;
    uint64_t hash;
    bool used;
    int32_t left, top;  // the mask's top-left pixel from the figure's first point's pixel
    int32_t width, height;
    std::vector<uint8_t> coverage;
};

struct StampContext {
    double width, xx, yx, xy, yy;
    cairo_antialias_t antialias;
    bool operator==(const StampContext& o) const {
        return width == o.width && xx == o.xx && yx == o.yx && xy == o.xy && yy == o.yy &&
               antialias == o.antialias;
    }
};

std::vector<Stamp> stamps;
int32_t stamp_count = 0;
StampContext stamp_context{};

uint64_t HashKey(const StampKey& k) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&](int32_t v) {
        h ^= static_cast<uint32_t>(v);
        h *= 1099511628211ull;
    };
    mix(k.ops);
    mix(k.phase_x);
    mix(k.phase_y);
    for (int32_t i = 0; i < k.ops * 3; ++i) mix(k.v[i]);
    return h;
}

// Strokes the figure's ops into a coverage mask under the matrix `m` moved so that the first
// point lands at its quarter-pixel place.
void RenderStamp(Stamp* st, const PathOp* ops, uint32_t count, const cairo_matrix_t& m,
                 double device_x, double device_y, const Pen* pen, cairo_antialias_t antialias) {
    // The ink's reach: the figure's points and the pen's miters (limit 10: five widths out).
    double min_x = 0, min_y = 0, max_x = 0, max_y = 0;
    const PathOp& first = ops[0];
    for (uint32_t i = 0; i < count; ++i) {
        const PathOp& op = ops[i];
        const int32_t corners = op.kind == kOpEllipse ? 4 : 1;
        for (int32_t c = 0; c < corners; ++c) {
            const double ux = op.a - first.a + ((c & 1) ? op.c : 0);
            const double uy = op.b - first.b + ((c & 2) ? op.d : 0);
            const double dx = m.xx * ux + m.xy * uy, dy = m.yx * ux + m.yy * uy;
            min_x = std::fmin(min_x, dx);
            max_x = std::fmax(max_x, dx);
            min_y = std::fmin(min_y, dy);
            max_y = std::fmax(max_y, dy);
        }
    }
    const double pen_reach =
        5.0 * pen->width * std::sqrt(std::fmax(std::fabs(m.xx * m.yy - m.xy * m.yx), 0.0)) + 2.0;
    const double phase_x = static_cast<double>(st->key.phase_x) / kPhases;
    const double phase_y = static_cast<double>(st->key.phase_y) / kPhases;
    const int32_t left = static_cast<int32_t>(std::floor(min_x - pen_reach));
    const int32_t top = static_cast<int32_t>(std::floor(min_y - pen_reach));
    const int32_t width = static_cast<int32_t>(std::ceil(max_x + pen_reach + 1.0)) - left;
    const int32_t height = static_cast<int32_t>(std::ceil(max_y + pen_reach + 1.0)) - top;
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
    cairo_t* cr = cairo_create(mask);
    cairo_matrix_t moved = m;
    moved.x0 += phase_x - left - device_x;
    moved.y0 += phase_y - top - device_y;
    cairo_set_matrix(cr, &moved);
    cairo_set_antialias(cr, antialias);
    ReplayOps(cr, ops, count);
    cairo_set_line_width(cr, std::fabs(pen->width));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_set_miter_limit(cr, 10.0);
    cairo_stroke(cr);
    cairo_destroy(cr);
    cairo_surface_flush(mask);
    const uint8_t* data = cairo_image_surface_get_data(mask);
    const int32_t stride = cairo_image_surface_get_stride(mask);
    // Only the inked box is kept: the reach above is generous.
    int32_t x1 = width, y1 = height, x2 = 0, y2 = 0;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            if (data[y * stride + x] == 0) continue;
            x1 = std::min(x1, x);
            x2 = std::max(x2, x + 1);
            y1 = std::min(y1, y);
            y2 = std::max(y2, y + 1);
        }
    }
    if (x2 <= x1) x1 = x2 = y1 = y2 = 0;
    st->left = left + x1;
    st->top = top + y1;
    st->width = x2 - x1;
    st->height = y2 - y1;
    st->coverage.resize(static_cast<size_t>(st->width) * st->height);
    for (int32_t y = 0; y < st->height; ++y) {
        std::memcpy(&st->coverage[static_cast<size_t>(y) * st->width],
                    data + (y1 + y) * stride + x1, st->width);
    }
    cairo_surface_destroy(mask);
}

const Stamp* FindStamp(const PathOp* ops, uint32_t count, const cairo_matrix_t& m, double device_x,
                       double device_y, int32_t phase_x, int32_t phase_y, const Pen* pen,
                       cairo_antialias_t antialias) {
    StampKey key;
    key.ops = static_cast<int32_t>(count);
    key.phase_x = phase_x;
    key.phase_y = phase_y;
    for (uint32_t i = 0; i < count; ++i) {
        key.v[i * 3] = ops[i].kind == kOpEllipse ? ops[i].c * 2 + 1 : 0;
        key.v[i * 3 + 1] = ops[i].a - ops[0].a;
        key.v[i * 3 + 2] = ops[i].kind == kOpEllipse ? ops[i].d : ops[i].b - ops[0].b;
    }
    const uint64_t hash = HashKey(key);
    if (stamps.empty()) stamps.resize(kStampCapacity * 2);
    size_t slot = hash % stamps.size();
    while (stamps[slot].used) {
        if (stamps[slot].hash == hash && stamps[slot].key == key) return &stamps[slot];
        slot = (slot + 1) % stamps.size();
    }
    if (stamp_count >= kStampCapacity) return nullptr;
    Stamp& st = stamps[slot];
    st.key = key;
    st.hash = hash;
    st.used = true;
    ++stamp_count;
    RenderStamp(&st, ops, count, m, device_x, device_y, pen, antialias);
    return &st;
}

void ForgetStamps() {
    for (Stamp& st : stamps) st.used = false;
    stamp_count = 0;
}

// Blends a stamp of the pen's colour into a 32-bit image at (x, y) within the box.
void BlendStamp(const Stamp& st, Argb colour, uint8_t* data, int32_t stride, int32_t x, int32_t y,
                int32_t box_x1, int32_t box_y1, int32_t box_x2, int32_t box_y2) {
    const int32_t x1 = std::max(x, box_x1), y1 = std::max(y, box_y1);
    const int32_t x2 = std::min(x + st.width, box_x2), y2 = std::min(y + st.height, box_y2);
    const uint32_t alpha = colour >> 24;
    const uint32_t red = (colour >> 16) & 0xFF, green = (colour >> 8) & 0xFF, blue = colour & 0xFF;
    for (int32_t py = y1; py < y2; ++py) {
        const uint8_t* cov = &st.coverage[static_cast<size_t>(py - y) * st.width + (x1 - x)];
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(py) * stride);
        for (int32_t px = x1; px < x2; ++px, ++cov) {
            if (*cov == 0) continue;
            const uint32_t a = (alpha * *cov + 127) / 255;  // the source's alpha here
            const uint32_t keep = 255 - a;
            const uint32_t d = row[px];
            auto channel = [&](uint32_t value, uint32_t shift) {
                const uint32_t src = (value * a + 127) / 255;
                return (src + (((d >> shift) & 0xFF) * keep + 127) / 255) << shift;
            };
            const uint32_t out_alpha = a + (((d >> 24) & 0xFF) * keep + 127) / 255;
            row[px] = (out_alpha << 24) | channel(red, 16) | channel(green, 8) | channel(blue, 0);
        }
    }
}

// Draws the figures with stamps; false when this draw cannot (nothing is drawn then).
bool StampFigures(NativeGraphics* n, const Pen* pen, const Path* path) {
    cairo_t* cr = n->cr;
    if (pen->dash_style != kDashStyleSolid || !(std::fabs(pen->width) > 0.0)) return false;
    cairo_surface_t* target = cairo_get_group_target(cr);
    if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE) return false;
    const cairo_format_t format = cairo_image_surface_get_format(target);
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) return false;
    // The clip, in device pixels, must be whole rectangles.
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    cairo_identity_matrix(cr);
    cairo_rectangle_list_t* clip = cairo_copy_clip_rectangle_list(cr);
    cairo_set_matrix(cr, &m);
    if (clip->status != CAIRO_STATUS_SUCCESS) {
        cairo_rectangle_list_destroy(clip);
        return false;
    }
    double offset_x = 0, offset_y = 0;
    cairo_surface_get_device_offset(target, &offset_x, &offset_y);
    const int32_t surface_w = cairo_image_surface_get_width(target);
    const int32_t surface_h = cairo_image_surface_get_height(target);
    const StampContext context{pen->width, m.xx, m.yx, m.xy, m.yy, cairo_get_antialias(cr)};
    if (!(context == stamp_context)) {
        ForgetStamps();
        stamp_context = context;
    }
    cairo_surface_flush(target);
    uint8_t* data = cairo_image_surface_get_data(target);
    const int32_t stride = cairo_image_surface_get_stride(target);
    for (const FigureSpan& f : figure_spans) {
        const PathOp* ops = path->ops.data() + f.first;
        double dx = ops[0].a, dy = ops[0].b;
        cairo_matrix_transform_point(&m, &dx, &dy);
        const double qx = std::floor(dx * kPhases + 0.5), qy = std::floor(dy * kPhases + 0.5);
        if (!(std::fabs(qx) < 1e8) || !(std::fabs(qy) < 1e8)) continue;
        const auto whole_x = static_cast<int32_t>(std::floor(qx / kPhases));
        const auto whole_y = static_cast<int32_t>(std::floor(qy / kPhases));
        const auto phase_x = static_cast<int32_t>(qx - whole_x * static_cast<double>(kPhases));
        const auto phase_y = static_cast<int32_t>(qy - whole_y * static_cast<double>(kPhases));
        const Stamp* st =
            FindStamp(ops, f.count, m, dx, dy, phase_x, phase_y, pen, context.antialias);
        if (!st) {
            // Full: the next frames start again with the stamps they use.
            ForgetStamps();
            st = FindStamp(ops, f.count, m, dx, dy, phase_x, phase_y, pen, context.antialias);
        }
        const int32_t x = whole_x + st->left + static_cast<int32_t>(offset_x);
        const int32_t y = whole_y + st->top + static_cast<int32_t>(offset_y);
        for (int32_t r = 0; r < clip->num_rectangles; ++r) {
            const cairo_rectangle_t& c = clip->rectangles[r];
            const auto x1 = static_cast<int32_t>(std::ceil(c.x + offset_x - 1e-9));
            const auto y1 = static_cast<int32_t>(std::ceil(c.y + offset_y - 1e-9));
            const auto x2 = static_cast<int32_t>(std::floor(c.x + c.width + offset_x + 1e-9));
            const auto y2 = static_cast<int32_t>(std::floor(c.y + c.height + offset_y + 1e-9));
            BlendStamp(*st, pen->colour, data, stride, x, y, std::max(x1, 0), std::max(y1, 0),
                       std::min(x2, surface_w), std::min(y2, surface_h));
        }
    }
    cairo_surface_mark_dirty(target);
    cairo_rectangle_list_destroy(clip);
    return true;
}

}  // namespace

Status DrawPath(Graphics* g, Pen* pen, Path* path) {
    if (!g || !pen || !path) return Fail(g, "DrawPath", kInvalidParameter);
    if (path->ops.empty()) return kOk;
    // Cairo intersects a stroke with a path clip's outline edge by edge, which for thousands of
    // overlapping figures costs far more than their drawing: they go into the clip's group.
    int32_t figures = 0;
    for (const PathOp& op : path->ops) {
        figures += op.kind == kOpStart || op.kind == kOpEllipse || op.kind == kOpRectangle;
    }
    NativeGraphics* n = g->native;
    CountClippedDraw(n, figures > 1 ? figures - 1 : 0);
    if (!PrepareDraw(n)) return kOk;
    if (!SplitFigures(path)) {
        ReplayPath(n->cr, path);
        StrokeWith(n, pen);
        return kOk;
    }
    if (figures > kDirectClippedDraws && StampFigures(n, pen, path)) return kOk;
    // Figure by figure, as their own calls draw them: where two touch, their anti-aliased edges
    // blend as they did (one stroke of both would cover the pixel as their union).
    for (const FigureSpan& f : figure_spans) {
        ApplyTransform(n);
        cairo_new_path(n->cr);
        ReplayOps(n->cr, path->ops.data() + f.first, f.count);
        StrokeWith(n, pen);
    }
    return kOk;
}

Status SetClipPath(Graphics* g, Path* path) {
    if (!g || !path) return Fail(g, "SetClipPath", kInvalidParameter);
    NativeGraphics* n = g->native;
    cairo_t* cr = n->cr;
    ForgetClipPath(n);
    cairo_reset_clip(cr);
    if (!ApplyTransform(n)) {
        // Nothing can be inside a clip taken with a singular transform.
        cairo_new_path(cr);
        cairo_rectangle(cr, 0, 0, 0, 0);
        cairo_identity_matrix(cr);
        cairo_clip(cr);
        return kOk;
    }
    ReplayPath(cr, path);
    // The outline in device space, which stays where it is when the transform changes.
    cairo_identity_matrix(cr);
    n->clip_path = cairo_copy_path(cr);
    if (n->clip_path->status != CAIRO_STATUS_SUCCESS) {
        cairo_path_destroy(n->clip_path);
        n->clip_path = nullptr;
    }
    cairo_set_fill_rule(cr, path->fill_mode == kFillModeAlternate ? CAIRO_FILL_RULE_EVEN_ODD
                                                                  : CAIRO_FILL_RULE_WINDING);
    n->clip_rule = cairo_get_fill_rule(cr);
    // GDI+ clips by region: whole pixels, whose centres lie inside the path.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_clip(cr);
    return kOk;
}

Status ResetClip(Graphics* g) {
    if (!g) return RecordFailure("ResetClip", kInvalidParameter);
    ForgetClipPath(g->native);
    cairo_reset_clip(g->native->cr);
    return kOk;
}

// --- Text -------------------------------------------------------------------------------------

Status CreateFontFamilyFromName(const char16_t* name, FontFamily** out) {
    if (!name || !out) return RecordFailure("CreateFontFamilyFromName", kInvalidParameter);
    *out = nullptr;
    int32_t length = 0;
    while (name[length] && length < kNameSize) ++length;
    char utf8[kNameSize * 3];
    Utf16ToUtf8(name, length, utf8, sizeof utf8);
    if (utf8[0] == '\0' || std::strlen(utf8) >= kNameSize || !FamilyInstalled(utf8)) {
        return RecordFailure("CreateFontFamilyFromName", kFontFamilyNotFound);
    }
    auto* family = new FontFamily;
    CopyName(utf8, family->name);
    *out = family;
    CountObjectCreated();
    return kOk;
}

Status DeleteFontFamily(FontFamily* family) {
    if (!family) return RecordFailure("DeleteFontFamily", kInvalidParameter);
    delete family;
    CountObjectDeleted();
    return kOk;
}

Status CreateFont(FontFamily* family, float size, int32_t style, int32_t unit, Font** out) {
    if (!out) return RecordFailure("CreateFont", kInvalidParameter);
    *out = nullptr;
    if (!family || !(size > 0.0f) || !std::isfinite(size) ||
        (unit != kUnitPixel && unit != kUnitWorld)) {
        return RecordFailure("CreateFont", kInvalidParameter);
    }
    const FaceEntry* face = ResolveFace(family->name, (style & kFontStyleBold) != 0);
    if (!face) return RecordFailure("CreateFont", kFontStyleNotFound);
    auto* font = new Font;
    CopyName(family->name, font->family);
    font->size = size;
    font->face = face;
    *out = font;
    CountObjectCreated();
    return kOk;
}

Status DeleteFont(Font* font) {
    if (!font) return RecordFailure("DeleteFont", kInvalidParameter);
    delete font;
    CountObjectDeleted();
    return kOk;
}

Status CreateStringFormat(int32_t flags, StringFormat** out) {
    if (!out) return RecordFailure("CreateStringFormat", kInvalidParameter);
    *out = new StringFormat{flags, kStringAlignmentNear};
    CountObjectCreated();
    return kOk;
}

Status SetStringFormatLineAlign(StringFormat* format, int32_t alignment) {
    if (!format || alignment < kStringAlignmentNear || alignment > kStringAlignmentFar) {
        return RecordFailure("SetStringFormatLineAlign", kInvalidParameter);
    }
    format->line_align = alignment;
    return kOk;
}

Status DeleteStringFormat(StringFormat* format) {
    if (!format) return RecordFailure("DeleteStringFormat", kInvalidParameter);
    delete format;
    CountObjectDeleted();
    return kOk;
}

Status DrawString(Graphics* g, const char16_t* text, int32_t length, Font* font,
                  const RectF& layout, StringFormat* format, Brush* brush) {
    if (!g || !text || !font || !brush || length < -1) {
        return Fail(g, "DrawString", kInvalidParameter);
    }
    if (length == -1) {
        length = 0;
        while (text[length]) ++length;
    }
    if (length == 0 || !PrepareDraw(g->native)) return kOk;
    if (length > kMaxTextLength) length = kMaxTextLength;

    char utf8[kMaxTextLength * 4 + 1];
    uint32_t codepoints[kMaxTextLength];
    int32_t cp_count = 0;
    const size_t bytes =
        Utf16ToUtf8(text, length, utf8, sizeof utf8, codepoints, &cp_count, kMaxTextLength);
    cairo_t* cr = g->native->cr;
    NativeGraphics* n = g->native;
    const double size = font->size;
    cairo_scaled_font_t* scaled = UseFont(n, font);
    cairo_glyph_t* glyphs = nullptr;
    int glyph_count = 0;
    if (cairo_scaled_font_text_to_glyphs(scaled, 0.0, 0.0, utf8, static_cast<int>(bytes), &glyphs,
                                         &glyph_count, nullptr, nullptr,
                                         nullptr) != CAIRO_STATUS_SUCCESS) {
        return Fail(g, "DrawString", kGenericError);
    }
    // One glyph per character (no shaping); the pen position after glyph i is the next glyph's
    // x, and after the last one the total advance.
    const int32_t count = glyph_count < cp_count ? glyph_count : cp_count;
    cairo_text_extents_t total;
    cairo_scaled_font_glyph_extents(scaled, glyphs, glyph_count, &total);
    auto pen_after = [&](int32_t i) {
        return i + 1 < glyph_count ? glyphs[i + 1].x : total.x_advance;
    };
    auto pen_before = [&](int32_t i) { return i < glyph_count ? glyphs[i].x : total.x_advance; };

    const bool rtl = format && (format->flags & kStringFormatFlagsDirectionRightToLeft);
    const int32_t line_align = format ? format->line_align : kStringAlignmentNear;
    const double margin = size / 6.0;
    const bool wrap = layout.width > 0.0f;
    const bool clip = layout.width > 0.0f && layout.height > 0.0f;
    const double available = layout.width - 2.0 * margin;

    // Lines as [first, end) character ranges; a line breaks after its last blank that fits,
    // or inside a word wider than the line.
    int32_t line_first[kMaxLines], line_end[kMaxLines];
    int32_t lines = 0;
    int32_t first = 0;
    while (first < count && lines < kMaxLines) {
        int32_t end = count;
        if (wrap) {
            int32_t last_break = -1;
            for (int32_t i = first; i < count; ++i) {
                if (codepoints[i] == ' ') last_break = i;
                const bool fits = pen_after(i) - pen_before(first) <= available + 1e-6;
                if (!fits && codepoints[i] != ' ') {
                    end = last_break > first ? last_break : (i > first ? i : i + 1);
                    break;
                }
            }
        }
        line_first[lines] = first;
        line_end[lines] = end;
        ++lines;
        first = end;
        if (wrap) {
            while (first < count && codepoints[first] == ' ') ++first;
        }
    }

    const FaceEntry* face = font->face;
    const double ascent = size * face->ascent;
    const double line_height = size * face->line_spacing;
    double top = layout.y;
    if (line_align == kStringAlignmentCenter) {
        top = layout.y + (layout.height - lines * line_height) / 2.0;
    } else if (line_align == kStringAlignmentFar) {
        top = layout.y + layout.height - lines * line_height;
    }

    DeviceBox ink, box, shown;
    cairo_save(cr);
    {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        cairo_identity_matrix(cr);
        cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
        shown.Add(cr, x1, y1, x2, y2);
        ApplyTransform(n);
    }
    if (clip) {
        box.Add(cr, layout.x, layout.y, layout.x + layout.width, layout.y + layout.height);
        cairo_new_path(cr);
        cairo_rectangle(cr, layout.x, layout.y, layout.width, layout.height);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        cairo_clip(cr);
    }
    SetSource(cr, brush->colour);
    for (int32_t l = 0; l < lines; ++l) {
        int32_t a = line_first[l], b = line_end[l];
        // Trailing blanks are not measured.
        int32_t measured_end = b;
        while (measured_end > a && codepoints[measured_end - 1] == ' ') --measured_end;
        if (measured_end == a) continue;
        const double start = pen_before(a);
        const double width = pen_after(measured_end - 1) - start;
        double x;
        if (rtl) {
            x = layout.x + layout.width - margin - width;
        } else {
            x = layout.x + margin;
        }
        const double baseline = top + l * line_height + ascent;
        for (int32_t i = a; i < measured_end; ++i) {
            glyphs[i].x = glyphs[i].x - start + x;
            glyphs[i].y = baseline;
        }
        cairo_show_glyphs(cr, glyphs + a, measured_end - a);
        cairo_text_extents_t line_ink;
        cairo_scaled_font_glyph_extents(scaled, glyphs + a, measured_end - a, &line_ink);
        if (line_ink.width > 0.0 && line_ink.height > 0.0) {
            // Extents count from the first glyph's origin.
            const double left = glyphs[a].x + line_ink.x_bearing;
            const double top_ink = baseline + line_ink.y_bearing;
            ink.Add(cr, left, top_ink, left + line_ink.width, top_ink + line_ink.height);
        }
    }
    cairo_restore(cr);
    cairo_glyph_free(glyphs);
    NarrowToClip(cr, ink, &shown);
    RecordString(n, utf8, font, layout, brush->colour, rtl, ink, box, shown);
    return kOk;
}

Status DrawStrings(Graphics* g, const char16_t* text, const int32_t* lengths, const PointF* points,
                   int32_t count, Font* font, Brush* brush) {
    if (!g || !text || !lengths || !points || !font || !brush || count < 0) {
        return Fail(g, "DrawStrings", kInvalidParameter);
    }
    if (count == 0 || !PrepareDraw(g->native)) return kOk;
    NativeGraphics* n = g->native;
    cairo_t* cr = n->cr;
    // The clip as the strings' record gives it, in the surface's pixels.
    DeviceBox clip_shown;
    {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        cairo_identity_matrix(cr);
        cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
        clip_shown.Add(cr, x1, y1, x2, y2);
        ApplyTransform(n);
    }
    cairo_scaled_font_t* scaled = UseFont(n, font);
    const double size = font->size;
    const double margin = size / 6.0;
    const double ascent = size * font->face->ascent;
    // The single-byte characters' glyphs, looked up once per call; others each time they come.
    GlyphAdvance low[256] = {};
    batch_glyphs.clear();
    Status status = kOk;
    const char16_t* next = text;
    for (int32_t s = 0; s < count; ++s) {
        const char16_t* string = next;
        int32_t length = lengths[s];
        if (length < 0) return Fail(g, "DrawStrings", kInvalidParameter);
        next += length;
        if (length == 0) continue;
        if (length > kMaxTextLength) length = kMaxTextLength;
        char utf8[kMaxTextLength * 4 + 1];
        uint32_t codepoints[kMaxTextLength];
        int32_t cp_count = 0;
        Utf16ToUtf8(string, length, utf8, sizeof utf8, codepoints, &cp_count, kMaxTextLength);
        // Trailing blanks are not drawn, as DrawString leaves them.
        int32_t shown = cp_count;
        while (shown > 0 && codepoints[shown - 1] == ' ') --shown;
        const double x = points[s].x + margin;
        const double baseline = points[s].y + ascent;
        double pen = 0.0;
        size_t offset = 0;
        // The ink as the union of the glyphs' boxes, in user space.
        bool inked = false;
        double ink_left = 0, ink_top = 0, ink_right = 0, ink_bottom = 0;
        for (int32_t i = 0; i < shown; ++i) {
            const uint32_t c = codepoints[i];
            const size_t bytes = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
            GlyphAdvance other{};
            GlyphAdvance* glyph = c < 256 ? &low[c] : &other;
            if (!glyph->known && !LookUpGlyph(scaled, utf8 + offset, bytes, glyph)) {
                status = kGenericError;
                break;
            }
            offset += bytes;
            batch_glyphs.push_back({glyph->index, pen + x, baseline});
            const cairo_text_extents_t& e = glyph->ink;
            if (e.width > 0.0 && e.height > 0.0) {
                const double left = pen + x + e.x_bearing, top = baseline + e.y_bearing;
                ink_left = inked ? std::fmin(ink_left, left) : left;
                ink_top = inked ? std::fmin(ink_top, top) : top;
                ink_right = inked ? std::fmax(ink_right, left + e.width) : left + e.width;
                ink_bottom = inked ? std::fmax(ink_bottom, top + e.height) : top + e.height;
                inked = true;
            }
            pen += glyph->advance;
        }
        DeviceBox ink;
        if (inked) ink.Add(cr, ink_left, ink_top, ink_right, ink_bottom);
        RecordString(n, utf8, font, RectF{points[s].x, points[s].y, 0.0f, 0.0f}, brush->colour,
                     false, ink, DeviceBox{}, clip_shown);
    }
    if (!batch_glyphs.empty()) {
        SetSource(cr, brush->colour);
        cairo_show_glyphs(cr, batch_glyphs.data(), static_cast<int>(batch_glyphs.size()));
    }
    return status == kOk ? kOk : Fail(g, "DrawStrings", status);
}

// --- Code page 1252 ---------------------------------------------------------------------------

int32_t AnsiToWide(const char* text, char16_t* out, int32_t capacity) {
    static const char16_t kHigh[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    if (!out || capacity <= 0) return 0;
    int32_t n = 0;
    if (text) {
        for (; text[n] && n + 1 < capacity; ++n) {
            const auto c = static_cast<unsigned char>(text[n]);
            out[n] = (c >= 0x80 && c < 0xA0) ? kHigh[c - 0x80] : static_cast<char16_t>(c);
        }
    }
    out[n] = 0;
    return n;
}

// --- Record -----------------------------------------------------------------------------------

int32_t DrawnStringCount() { return drawn_string_count; }

const DrawnString* DrawnStringAt(int32_t index) {
    const int32_t kept =
        drawn_string_count < kDrawnStringCapacity ? drawn_string_count : kDrawnStringCapacity;
    return index >= 0 && index < kept ? &drawn_strings[index] : nullptr;
}

void ClearDrawnStrings() { drawn_string_count = 0; }

uint32_t GraphicsMadeCount() { return graphics_made_count; }

}  // namespace gfx
