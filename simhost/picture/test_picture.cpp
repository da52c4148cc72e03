/*
 * Draws one large picture, region by region, and two small ones through the gfx calls.
 * DrawTestPicture has Open fill a Kit with a Graphics, pens, brushes and fonts, hands it to the
 * region functions in turn and lets Close release it. The regions share that Graphics and so its
 * transform, clip and modes: each begins from a fresh transform through Design or Fine, and a
 * region that sets a clip resets it before it returns. The half-pixel mode is left switched on, so
 * its region has to come last. Design measures in units of a 330 x 310 space, while Fine uses a
 * much denser grid on which whole-number points can still express fractions of a pixel.
 */
#include "test_picture.h"

#include <cstdio>
#include <initializer_list>

#include "platform/gfx.h"

namespace picture {
namespace {

using namespace gfx;

constexpr Argb Rgb(uint32_t r, uint32_t g, uint32_t b) { return MakeArgb(255, r, g, b); }

constexpr Argb kFace = Rgb(16, 16, 16);
constexpr Argb kWhite = Rgb(222, 230, 233);
constexpr Argb kAmber = Rgb(233, 183, 62);
constexpr Argb kGreen = Rgb(0, 250, 0);
constexpr Argb kCyan = Rgb(2, 167, 235);
constexpr Argb kMagenta = Rgb(255, 19, 213);
constexpr Argb kYellow = Rgb(255, 255, 0);
constexpr Argb kRed = Rgb(241, 1, 1);
constexpr Argb kSky = Rgb(0, 120, 220);
constexpr Argb kGround = Rgb(140, 90, 30);
constexpr Argb kPink = Rgb(255, 120, 200);
constexpr Argb kGrey = Rgb(128, 128, 128);

// Everything one draw makes, made at its start and deleted at its end.
struct Kit {
    Graphics* g = nullptr;
    double w = 0, h = 0;
    double k = 0, sx = 0, sy = 0;  // the fine frame: K = 16 (w + h), K / 330, K / 310
    Pen *p1 = nullptr, *p2 = nullptr, *p3 = nullptr, *white1 = nullptr, *grey = nullptr;
    // The widths of fine, fine_red and route are in fine units, so these pens belong in a Fine
    // frame. At 330 x 310 fine is about 46.5 units wide, which in a Design frame would be a band
    // over 46 pixels thick.
    Pen *dash1 = nullptr, *dash2 = nullptr, *fine = nullptr, *fine_red = nullptr;
    Pen *route = nullptr, *half = nullptr, *cyan_dash = nullptr;
    Brush *face = nullptr, *black = nullptr, *near_black = nullptr, *sky = nullptr;
    Brush *ground = nullptr, *yellow = nullptr, *white = nullptr, *green = nullptr;
    Brush *cyan = nullptr, *pink = nullptr, *magenta = nullptr;
    FontFamily *zarvelle = nullptr, *quartz = nullptr, *missing = nullptr;
    FontFamily* glass = nullptr;
    // z_fine and z_route are likewise sized in fine units; the other fonts are sized for a Design
    // frame.
    Font *z9 = nullptr, *z14 = nullptr, *z22 = nullptr, *z33 = nullptr, *z_fine = nullptr;
    Font *z_route = nullptr, *q14 = nullptr, *missing14 = nullptr;
    Font* glass33 = nullptr;
    StringFormat *rtl_near = nullptr, *rtl_far = nullptr;
};

// The width counts in units of the frame the pen is used in, as the transform scales strokes too.
// The caller owns the pen and must delete it, or the live object count at the end of the run is
// not zero.
Pen* MakePen(Argb colour, double width, bool dashed = false) {
    Pen* pen = nullptr;
    CreatePen1(colour, static_cast<float>(width), &pen);
    if (dashed) SetPenDashStyle(pen, kDashStyleDash);
    return pen;
}

Brush* MakeBrush(Argb colour) {
    Brush* brush = nullptr;
    CreateSolidFill(colour, &brush);
    return brush;
}

FontFamily* MakeFamily(const char* name) {
    char16_t wide[64];
    AnsiToWide(name, wide, 64);
    FontFamily* family = nullptr;
    CreateFontFamilyFromName(wide, &family);
    return family;
}

// The size is in world units despite kUnitPixel, since the world transform scales the glyphs: 14
// in a Design frame twice the base size gives text 28 pixels high.
Font* MakeFont(FontFamily* family, double size) {
    Font* font = nullptr;
    CreateFont(family, static_cast<float>(size), kFontStyleBold, kUnitPixel, &font);
    return font;
}

// Goes on making the pens, brushes and fonts even if no Graphics could be created, so the caller
// has to test k.g and call Close in either case.
void Open(Kit& k, void* dc, int width, int height) {
    k.g = CreateFromHdc(dc);
    k.w = width;
    k.h = height;
    // For a 330 x 310 element K is 16 * 640 = 10240, sx about 31.03 and sy about 33.03, so one
    // fine unit is roughly a thirtieth of a pixel.
    k.k = 16.0 * (k.w + k.h);
    k.sx = k.k / 330.0;
    k.sy = k.k / 310.0;
    k.p1 = MakePen(kWhite, 1);
    k.p2 = MakePen(kGreen, 2);
    k.p3 = MakePen(kCyan, 3);
    k.white1 = MakePen(kWhite, 1);
    k.grey = MakePen(kGrey, 1);
    k.dash1 = MakePen(kWhite, 1, true);
    k.dash2 = MakePen(kCyan, 2, true);
    k.fine = MakePen(kWhite, 1.5 * k.sx);
    k.fine_red = MakePen(kRed, 2 * k.sy);
    k.route = MakePen(kWhite, 2 * k.sy);
    k.half = MakePen(kAmber, 0.5);
    k.cyan_dash = MakePen(kCyan, 2, true);
    k.face = MakeBrush(kFace);
    k.black = MakeBrush(Rgb(0, 0, 0));
    // One step of blue away from the pure black above. RegionFills puts the two side by side, so a
    // back end that treats exact black specially shows a difference.
    k.near_black = MakeBrush(0xFF000001u);
    k.sky = MakeBrush(kSky);
    k.ground = MakeBrush(kGround);
    k.yellow = MakeBrush(kYellow);
    k.white = MakeBrush(kWhite);
    k.green = MakeBrush(kGreen);
    k.cyan = MakeBrush(kCyan);
    k.pink = MakeBrush(kPink);
    k.magenta = MakeBrush(kMagenta);
    k.zarvelle = MakeFamily("Zarvelle146");
    k.quartz = MakeFamily("Quartz");
    // The name is expected to match no family. The font made from it below is then used in
    // RegionTextBasics like any other.
    k.missing = MakeFamily("NoSuchFamilyXYZ");
    k.glass = MakeFamily("Glass Gauge");
    k.z9 = MakeFont(k.zarvelle, 9);
    k.z14 = MakeFont(k.zarvelle, 14);
    k.z22 = MakeFont(k.zarvelle, 22);
    k.z33 = MakeFont(k.zarvelle, 33);
    k.z_fine = MakeFont(k.zarvelle, 10 * k.sy);
    k.z_route = MakeFont(k.zarvelle, 14 * k.sy);
    k.q14 = MakeFont(k.quartz, 14);
    k.missing14 = MakeFont(k.missing, 14);
    k.glass33 = MakeFont(k.glass, 33);
    // With the right-to-left flag the near side of a line is its right end, so text finishes at
    // the right edge of its box. The line alignment works vertically: near puts the text at the
    // top of the box, far at the bottom.
    CreateStringFormat(kStringFormatFlagsDirectionRightToLeft, &k.rtl_near);
    SetStringFormatLineAlign(k.rtl_near, kStringAlignmentNear);
    CreateStringFormat(kStringFormatFlagsDirectionRightToLeft, &k.rtl_far);
    SetStringFormatLineAlign(k.rtl_far, kStringAlignmentFar);
}

// Takes the pointer by reference to null it after deletion, so a second release does nothing.
// Objects that were never made are skipped.
template <typename T, typename F>
void Release(T*& object, F deleter) {
    if (object) deleter(object);
    object = nullptr;
}

// A new member of Kit must be added to the list of its type here, or it stays alive after the
// draw. Fonts are deleted before the families they were made from.
void Close(Kit& k) {
    for (Pen** p : {&k.p1, &k.p2, &k.p3, &k.white1, &k.grey, &k.dash1, &k.dash2, &k.fine,
                    &k.fine_red, &k.route, &k.half, &k.cyan_dash}) {
        Release(*p, DeletePen);
    }
    for (Brush** b : {&k.face, &k.black, &k.near_black, &k.sky, &k.ground, &k.yellow, &k.white,
                      &k.green, &k.cyan, &k.pink, &k.magenta}) {
        Release(*b, DeleteBrush);
    }
    for (Font** f :
         {&k.z9, &k.z14, &k.z22, &k.z33, &k.z_fine, &k.z_route, &k.q14, &k.missing14, &k.glass33}) {
        Release(*f, DeleteFont);
    }
    for (FontFamily** f : {&k.zarvelle, &k.quartz, &k.missing, &k.glass}) {
        Release(*f, DeleteFontFamily);
    }
    Release(k.rtl_near, DeleteStringFormat);
    Release(k.rtl_far, DeleteStringFormat);
    DeleteGraphics(k.g);
    k.g = nullptr;
}

// Design frame: the 330 x 310 space scaled to the element, origin at (x, y).
void Design(Kit& k, double x, double y) {
    // The reset is needed because the calls below multiply into the current transform. The one
    // made last acts first on a point, so x and y are in design units: on a 660 x 310 element,
    // Design(k, 110, 103) sends (10, 8) to ((10 + 110) * 2, 8 + 103) = (240, 111).
    ResetWorldTransform(k.g);
    ScaleWorldTransform(k.g, static_cast<float>(k.w / 330.0), static_cast<float>(k.h / 310.0));
    TranslateWorldTransform(k.g, static_cast<float>(x), static_cast<float>(y));
}

// Fine frame with its origin at design point (x, y).
void Fine(Kit& k, double x, double y) {
    // The factors cancel, as x * K / 330 * w / K equals x * w / 330, so the origin lands on the
    // same pixel as in Design. Lengths drawn afterwards must be multiplied by sx or sy.
    ResetWorldTransform(k.g);
    ScaleWorldTransform(k.g, static_cast<float>(k.w / k.k), static_cast<float>(k.h / k.k));
    TranslateWorldTransform(k.g, static_cast<float>(x * k.sx), static_cast<float>(y * k.sy));
}

// Converts a design offset to whole fine units, truncating toward zero. At 330 x 310, (-60, 4)
// becomes (-1861, 132), an error of less than one fine unit. The result is relative to the origin
// given to Fine.
Point FinePoint(const Kit& k, double x, double y) { return {Trunc(x * k.sx), Trunc(y * k.sy)}; }

// Position and box are in units of the current frame. A box of zero width and height sets no
// limit, so the text neither wraps nor is cut and x, y is just its anchor. The length of -1 means
// the string runs to its terminator.
void Text(Kit& k, Font* font, Brush* brush, const char* ansi, double x, double y,
          StringFormat* format = nullptr, double box_w = 0, double box_h = 0) {
    char16_t wide[64];
    AnsiToWide(ansi, wide, 64);
    DrawString(k.g, wide, -1, font,
               RectF{static_cast<float>(x), static_cast<float>(y), static_cast<float>(box_w),
                     static_cast<float>(box_h)},
               format, brush);
}

void RegionClipAndCrt(Kit& k) {
    // The CRT octagon at about a third of its size, as the clip of the face fill.
    Design(k, 0, 0);
    ScaleWorldTransform(k.g, 0.32f, 0.32f);
    static const Point octagon[8] = {{13, 14},   {164, 2},   {314, 14}, {328, 155},
                                     {314, 296}, {164, 308}, {13, 296}, {2, 155}};
    Path* path = nullptr;
    CreatePath(kFillModeAlternate, &path);
    // Edge i joins corner i to the next one; the modulo takes edge 7 from (2, 155) back to (13,
    // 14).
    for (int i = 0; i < 8; ++i) {
        const Point a = octagon[i], b = octagon[(i + 1) % 8];
        AddPathLineI(path, a.x, a.y, b.x, b.y);
    }
    ClosePathFigure(path);
    // The clip is fixed with the transform in force at this call. The rectangle filled next covers
    // the whole 330 x 310 space, so only the clip gives the face its octagonal shape.
    SetClipPath(k.g, path);
    FillRectangleI(k.g, k.face, 0, 0, 330, 310);
    ResetClip(k.g);
    DeletePath(path);

    // The attitude sphere outline as a clip, at 0.4 of its size, then sky and ground in a
    // fine frame banked by 30 degrees, and the horizon.
    Design(k, 55, 51);
    ScaleWorldTransform(k.g, 0.4f, 0.4f);
    CreatePath(kFillModeAlternate, &path);
    // From 217 degrees over 106, this circle of radius 110 runs across the top from about (-88,
    // -66) to (88, -66), where the right-hand side takes over.
    AddPathArcI(path, -110, -110, 220, 220, 217, 106);
    AddPathLineI(path, 88, -67, 88, 67);
    AddPathArcI(path, -110, -110, 220, 220, 37, 106);
    // The lower arc ends at about (-88, 66) but this side starts at the top, so the outline runs
    // up, down and up again along x = -88. The retraced stretch encloses next to nothing.
    AddPathLineI(path, -88, -67, -88, 67);
    ClosePathFigure(path);
    SetClipPath(k.g, path);
    DeletePath(path);
    // Replacing the transform leaves the clip alone, so the sphere outline stays upright while the
    // sky and ground inside it are banked.
    Fine(k, 55, 51);
    RotateWorldTransform(k.g, 30.0f);
    // The clip reaches at most 110 * 0.4 = 44 units from the centre and the two polygons together
    // reach 60 each way, so no corner stays unpainted at 30 degrees. They meet at y = 4, just
    // below the centre.
    const Point sky[5] = {FinePoint(k, -60, -60), FinePoint(k, 60, -60), FinePoint(k, 60, 4),
                          FinePoint(k, -60, 4), FinePoint(k, -60, -60)};
    const Point ground[5] = {FinePoint(k, -60, 4), FinePoint(k, 60, 4), FinePoint(k, 60, 60),
                             FinePoint(k, -60, 60), FinePoint(k, -60, 4)};
    FillPolygonI(k.g, k.sky, sky, 5);
    FillPolygonI(k.g, k.ground, ground, 5);
    const Point a = FinePoint(k, -60, 4), b = FinePoint(k, 60, 4);
    DrawLineI(k.g, k.fine, a.x, a.y, b.x, b.y);
    ResetClip(k.g);
}

void RegionLinesAndPens(Kit& k) {
    Design(k, 110, 0);
    DrawLineI(k.g, k.p1, 10, 8, 50, 8);
    DrawLineI(k.g, k.p2, 10, 15, 50, 15);
    DrawLineI(k.g, k.p3, 10, 23, 50, 23);
    DrawLineI(k.g, k.p1, 58, 4, 58, 30);
    DrawLineI(k.g, k.p2, 64, 4, 64, 30);
    DrawLineI(k.g, k.p3, 71, 4, 71, 30);
    DrawLineI(k.g, k.p1, 78, 4, 92, 30);
    DrawLineI(k.g, k.p2, 86, 4, 100, 30);
    DrawLineI(k.g, k.dash1, 10, 36, 100, 36);
    DrawLineI(k.g, k.dash2, 10, 42, 100, 42);
    // A fine-frame line with a pen of 1.5 design units.
    Fine(k, 110, 0);
    const Point a = FinePoint(k, 10, 49), b = FinePoint(k, 100, 47);
    DrawLineI(k.g, k.fine, a.x, a.y, b.x, b.y);
    // Dashed, rotated by 37 degrees.
    Design(k, 110, 0);
    // Translating before rotating makes the line turn about (60, 55) of this region. With y
    // pointing down, 37 degrees is clockwise and the far end comes to about (96, 82).
    TranslateWorldTransform(k.g, 60.0f, 55.0f);
    RotateWorldTransform(k.g, 37.0f);
    DrawLineI(k.g, k.dash2, 0, 0, 45, 0);
    // The own-aircraft symbol: reversals and a repeated point.
    Design(k, 110, 0);
    TranslateWorldTransform(k.g, 22.0f, 70.0f);
    // (2, 13) twice in a row is a segment of no length, and (1, 16), (2, 13), (1, 16) turns
    // straight back on itself. Both test how joins are drawn, so the points must not be tidied up.
    static const Point aircraft[30] = {{0, -12}, {2, -8},  {2, -3},  {12, 3},  {12, 5},  {5, 3},
                                       {2, 3},   {2, -3},  {2, 13},  {2, 13},  {5, 16},  {5, 18},
                                       {1, 16},  {2, 13},  {1, 16},  {0, 17},  {-1, 16}, {-2, 13},
                                       {-1, 16}, {-5, 18}, {-5, 16}, {-2, 13}, {-2, -3}, {-2, 3},
                                       {-5, 3},  {-12, 5}, {-12, 3}, {-2, -3}, {-2, -8}, {0, -12}};
    Pen* amber = MakePen(kAmber, 1);
    DrawLinesI(k.g, amber, aircraft, 30);
    DeletePen(amber);
    // A "closed" polyline triangle beside the same triangle as a polygon.
    Design(k, 110, 0);
    // As a polyline it has two separate ends meeting at (45, 62), while the polygon has a true
    // join at (70, 62), so the two tips may look different.
    static const Point open_triangle[4] = {{45, 62}, {55, 82}, {35, 82}, {45, 62}};
    static const Point triangle[3] = {{70, 62}, {80, 82}, {60, 82}};
    DrawLinesI(k.g, k.p2, open_triangle, 4);
    DrawPolygonI(k.g, k.p2, triangle, 3);
    // A chevron with a repeated point, on the fine frame.
    Fine(k, 110 + 95, 98);
    const Point chevron[8] = {FinePoint(k, 0, 0),    FinePoint(k, -12, -12), FinePoint(k, -9, -12),
                              FinePoint(k, 0, -3),   FinePoint(k, 0, -3),    FinePoint(k, 9, -12),
                              FinePoint(k, 12, -12), FinePoint(k, 0, 0)};
    DrawLinesI(k.g, k.fine_red, chevron, 8);
}

void RegionArcs(Kit& k) {
    Design(k, 220, 0);
    // Angles run clockwise from the right because y points down. Starting at 360 and sweeping 360
    // must give the full circle, while 180 for 180 gives the upper half.
    DrawArcI(k.g, k.p1, 5, 5, 40, 40, 360, 360);
    DrawArcI(k.g, k.p2, 50, 5, 40, 40, 180, 180);
    DrawArcI(k.g, k.p1, 50, 20, 40, 40, 240, 60);
    // Sweeping 340 degrees from 190 ends at 170, leaving a gap of 20 degrees on the left.
    DrawArcI(k.g, k.p2, 5, 50, 40, 40, 190, 340);
    DrawEllipseI(k.g, k.dash1, 50, 50, 30, 30);
    // Hold turns on an ellipse of 0.75 L x 0.25 L.
    DrawArcI(k.g, k.p2, 50, 84, 30, 10, 180, 180);
    DrawArcI(k.g, k.p2, 50, 88, 30, 10, 0, 180);
    DrawEllipseI(k.g, k.p1, 90, 50, 5, 5);
    DrawEllipseI(k.g, k.p1, 90, 58, 6, 6);
    DrawEllipseI(k.g, k.p1, 90, 67, 7, 7);
    // The last two arguments are the size of the box, not a radius, so these dots shrink to a
    // single unit across.
    FillEllipseI(k.g, k.green, 100, 50, 6, 6);
    FillEllipseI(k.g, k.green, 100, 59, 4, 4);
    FillEllipseI(k.g, k.green, 100, 66, 2, 2);
    FillEllipseI(k.g, k.green, 100, 71, 1, 1);
}

void RegionFills(Kit& k) {
    Design(k, 0, 103);
    FillRectangleI(k.g, k.green, 5, 5, 20, 12);
    // The V-bar: a self-overlapping polygon, alternate fill, outlined.
    Design(k, 0, 103);
    TranslateWorldTransform(k.g, 60.0f, 8.0f);
    ScaleWorldTransform(k.g, 0.6f, 0.6f);
    // The edge from (60, 20) to (70, 10) is walked twice, and its mirror image likewise. Crossing
    // it flips the parity twice, so the triangles on both sides of it stay filled.
    static const Point vbar[13] = {{0, 0},    {60, 20},  {70, 10},  {70, 20},  {60, 20},
                                   {70, 10},  {0, 0},    {-60, 20}, {-70, 10}, {-70, 20},
                                   {-60, 20}, {-70, 10}, {0, 0}};
    FillPolygonI(k.g, k.pink, vbar, 13);
    DrawLinesI(k.g, k.white1, vbar, 13);
    // The heading-select marker.
    Design(k, 0, 103);
    TranslateWorldTransform(k.g, 20.0f, 45.0f);
    ScaleWorldTransform(k.g, 1.5f, 1.5f);
    static const Point marker[8] = {{0, 0},   {5, -7},   {10, -7}, {10, 0},
                                    {-10, 0}, {-10, -7}, {-5, -7}, {0, 0}};
    FillPolygonI(k.g, k.cyan, marker, 8);
    // A GNS-XLS field highlight of three 21 x 35 cells, with black text on it.
    Design(k, 0, 103);
    TranslateWorldTransform(k.g, 45.0f, 35.0f);
    ScaleWorldTransform(k.g, 0.5f, 0.5f);
    static const Point highlight[5] = {{0, 0}, {63, 0}, {63, 35}, {0, 35}, {0, 0}};
    FillPolygonI(k.g, k.yellow, highlight, 5);
    Text(k, k.glass33, k.black, "ABC", 0, 0);
    // Near-black beside black.
    Design(k, 0, 103);
    FillRectangleI(k.g, k.near_black, 5, 78, 20, 18);
    FillRectangleI(k.g, k.black, 30, 78, 20, 18);
}

void RegionTransforms(Kit& k) {
    // Roll-scale marks, each drawn in its own rotated frame.
    for (int a = -45; a <= 45; a += 15) {
        Design(k, 110 + 55, 103 + 50);
        RotateWorldTransform(k.g, static_cast<float>(a));
        DrawLineI(k.g, k.p1, 0, -42, 0, -35);
        // True at -45, 0 and 45 only. The remainder keeps the sign of a negative angle, as in -30
        // % 45 = -30, but only zero matters here.
        if (a % 45 == 0) {
            static const Point tri[4] = {{0, -34}, {-3, -29}, {3, -29}, {0, -34}};
            DrawLinesI(k.g, k.p1, tri, 4);
        }
    }
    // Compass numbers in rotated frames.
    static const struct {
        float angle;
        const char* text;
    } numbers[] = {{30.0f, "09"}, {60.0f, "12"}, {-90.0f, "27"}};
    for (const auto& n : numbers) {
        Design(k, 110 + 55, 103 + 50);
        RotateWorldTransform(k.g, n.angle);
        Text(k, k.z9, k.white, n.text, -6, -30);
    }
    // The hold's pattern: translate and rotate, draw, restore the caller's transform; the next
    // mark lands unrotated.
    Design(k, 110, 103);
    TranslateWorldTransform(k.g, 10.0f, 80.0f);
    Matrix saved;
    GetWorldTransform(k.g, &saved);
    TranslateWorldTransform(k.g, 10.0f, 0.0f);
    RotateWorldTransform(k.g, 45.0f);
    DrawLineI(k.g, k.p2, 0, 0, 15, 0);
    // Had the matrix not been put back, the next line would start from (20, 80) and slant at 45
    // degrees; restored, it lies level 12 units below (10, 80).
    SetWorldTransform(k.g, saved);
    DrawLineI(k.g, k.p1, 0, 12, 25, 12);
    // Reference line and rectangle before the half-pixel mode (drawn again after it, at the end
    // of the picture).
    Design(k, 110, 103);
    DrawLineI(k.g, k.p1, 50, 85, 100, 85);
    DrawRectangleI(k.g, k.p1, 50, 70, 20, 10);
}

// Has to run after every other region, because the mode is not set back and would shift whatever
// is drawn later.
void RegionHalfPixel(Kit& k) {
    // A kind-1 map symbol sets the half-pixel mode and leaves it for the rest of the frame.
    SetPixelOffsetMode(k.g, kPixelOffsetModeHalf);
    Design(k, 110, 103);
    DrawLineI(k.g, k.p1, 50, 92, 100, 92);
    DrawRectangleI(k.g, k.p1, 78, 70, 20, 10);
}

void RegionClipAndText(Kit& k) {
    // A drum window: black box, clip, five digits rolling through it.
    Design(k, 220, 103);
    FillRectangleI(k.g, k.black, 8, 8, 22, 44);
    Path* path = nullptr;
    CreatePath(kFillModeAlternate, &path);
    AddPathRectangleI(path, 8, 15, 22, 30);
    SetClipPath(k.g, path);
    DeletePath(path);
    static const char* digits[5] = {"7", "8", "9", "0", "1"};
    // The digits start at y = -10, 4, 18, 32 and 46, while the window spans 15 to 45. The middle
    // one sits inside it and the last begins below it.
    for (int i = 0; i < 5; ++i) Text(k, k.q14, k.white, digits[i], 10, 21 + (i - 2) * 14 - 3);
    ResetClip(k.g);
    // A clip set, then the transform changed: the clip stays where it was put.
    Design(k, 220, 103);
    CreatePath(kFillModeAlternate, &path);
    AddPathRectangleI(path, 40, 8, 60, 30);
    SetClipPath(k.g, path);
    DeletePath(path);
    // Doubling the scale turns the rectangle below into 50 to 130 across and 20 to 60 down. The
    // clip still spans 40 to 100 and 8 to 38, so green shows only from 50 to 100 and from 20 to
    // 38.
    ScaleWorldTransform(k.g, 2.0f, 2.0f);
    FillRectangleI(k.g, k.green, 25, 10, 40, 20);
    FillEllipseI(k.g, k.magenta, 15, 0, 14, 14);
    ResetClip(k.g);
    // Text crossing a clip edge.
    Design(k, 220, 103);
    CreatePath(kFillModeAlternate, &path);
    AddPathLineI(path, 40, 50, 95, 50);
    // This line starts where the first did not end; the figure joins them along x = 95 and closing
    // it adds the side at x = 40.
    AddPathLineI(path, 95, 80, 40, 80);
    ClosePathFigure(path);
    SetClipPath(k.g, path);
    DeletePath(path);
    Text(k, k.z14, k.white, "CLIPPED", 25, 45);
    DrawEllipseI(k.g, k.p2, 80, 70, 25, 25);
    ResetClip(k.g);
}

void RegionTextBasics(Kit& k) {
    Design(k, 0, 206);
    // The grey lines cross at (5, 5), the anchor of the first text, and so show any padding
    // between the anchor and the glyph.
    DrawLineI(k.g, k.grey, 0, 5, 110, 5);
    DrawLineI(k.g, k.grey, 5, 0, 5, 100);
    Text(k, k.z22, k.white, "H", 5, 5);
    Text(k, k.z14, k.white, "Hg", 32, 5);
    Text(k, k.z9, k.white, "M.780", 60, 5);
    char degrees[16];
    // Gives 005 followed by the byte 0xB0, the degree sign in Windows-1252, so this string also
    // takes AnsiToWide beyond plain ASCII.
    std::snprintf(degrees, sizeof degrees, "%03.0f\xB0", 5.0);
    Text(k, k.z14, k.white, degrees, 5, 33);
    Text(k, k.z14, k.white, "  A B  ", 45, 33);
    Text(k, k.z33, k.white, "8", 80, 28);
    // A font of 10 design units on the fine frame.
    Fine(k, 0, 206);
    // The anchor is scaled by hand because Text expects units of the current frame.
    Text(k, k.z_fine, k.white, "FINE", 5 * k.sx, 58 * k.sy);
    // A family that does not exist draws nothing.
    Design(k, 0, 206);
    Text(k, k.missing14, k.white, "MISSING", 50, 58);
}

void RegionRightToLeft(Kit& k) {
    Design(k, 110, 206);
    DrawLineI(k.g, k.grey, 85, 0, 85, 16);
    Text(k, k.z9, k.white, "12", 85, 3, k.rtl_near);
    static const char* fields[5] = {"12.3", "-1.2", "R  12", "   0", "KSEA "};
    DrawLineI(k.g, k.grey, 70, 16, 70, 88);
    for (int i = 0; i < 5; ++i) {
        // Each box is 60 wide from x = 10, so its right edge lies on the grey line at 70. The
        // blanks inside the fields are deliberate input: they show whether a back end counts them
        // when aligning.
        Text(k, k.z9, k.white, fields[i], 10, 18 + 14 * i, k.rtl_far, 60, 14);
    }
    Text(k, k.z9, k.white, "18", 80, 20, k.rtl_near, 15, 12);
    // Eleven characters in 32 units leave less than 3 each at a font size of 9, so this shows how
    // text too long for its box is broken or cut.
    Text(k, k.z9, k.white, "WAYPOINT1 X", 74, 50, k.rtl_far, 32, 30);
}

void RegionAnisotropy(Kit& k) {
    // A route-like polyline on the fine grid with its label.
    Fine(k, 220 + 55, 206 + 45);
    const Point route[4] = {FinePoint(k, -45, 30), FinePoint(k, -10, -20), FinePoint(k, 20, 10),
                            FinePoint(k, 48, -35)};
    DrawLinesI(k.g, k.route, route, 4);
    Text(k, k.z_route, k.magenta, "ABCDE", Trunc(-8 * k.sx), Trunc(-40 * k.sy));
    // Palette colours scaled by brightness, each component truncated.
    static const Argb palette[3] = {kWhite, kAmber, kCyan};
    static const double brightness[3] = {1.0, 0.5, 0.05};
    Design(k, 220, 206);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const Argb c = palette[i];
            const double b = brightness[j];
            // Truncation shows at half brightness: kAmber (233, 183, 62) becomes (116, 91, 31),
            // where rounding would give 117 and 92. Each brush lives for one swatch, with colours
            // across and brightness down.
            Brush* brush = MakeBrush(MakeArgb(255, Trunc(b * ((c >> 16) & 0xFF)) & 0xFF,
                                              Trunc(b * ((c >> 8) & 0xFF)) & 0xFF,
                                              Trunc(b * (c & 0xFF)) & 0xFF));
            FillRectangleI(k.g, brush, 5 + 12 * i, 60 + 10 * j, 10, 8);
            DeleteBrush(brush);
        }
    }
    // Pens of half a unit.
    DrawLineI(k.g, k.half, 45, 70, 105, 70);
    DrawLineI(k.g, k.half, 45, 80, 105, 95);
}

}  // namespace

void DrawTestPicture(void* device_context, int width, int height) {
    Kit k;
    Open(k, device_context, width, height);
    if (!k.g) {
        Close(k);
        return;
    }
    // These two modes are set once for the whole picture, since Design and Fine reset only the
    // transform.
    SetSmoothingMode(k.g, kSmoothingModeAntiAlias);
    SetTextRenderingHint(k.g, kTextRenderingHintAntiAlias);
    RegionClipAndCrt(k);
    RegionLinesAndPens(k);
    RegionArcs(k);
    RegionFills(k);
    RegionTransforms(k);
    RegionClipAndText(k);
    RegionTextBasics(k);
    RegionRightToLeft(k);
    RegionAnisotropy(k);
    RegionHalfPixel(k);
    Close(k);
}

// Draws in plain pixels, with no transform. gfx_compare ignores x 9 to 51 and y 9 to 11 and
// expects zero elsewhere, so moving the line means changing that window as well.
void DrawClearPicture(void* device_context, int, int) {
    Graphics* g = CreateFromHdc(device_context);
    if (!g) return;
    // Clearing overwrites instead of blending, so the checkerboard already on the surface is
    // replaced by fully transparent pixels.
    GraphicsClear(g, 0x00000000u);
    SetSmoothingMode(g, kSmoothingModeAntiAlias);
    Pen* pen = MakePen(kWhite, 1);
    DrawLineI(g, pen, 10, 10, 50, 10);
    DeletePen(pen);
    DeleteGraphics(g);
}

// Sets no text rendering hint, so the text comes out in the default mode. At 292 x 217 the scale
// is about 0.59 by 0.54, which makes the font of 33 about 18 pixels high.
void DrawSystemDefaultTextPicture(void* device_context, int width, int height) {
    Graphics* g = CreateFromHdc(device_context);
    if (!g) return;
    GraphicsClear(g, 0x00000000u);
    SetSmoothingMode(g, kSmoothingModeHighQuality);
    ResetWorldTransform(g);
    ScaleWorldTransform(g, static_cast<float>(width) / 495.0f, static_cast<float>(height) / 400.0f);
    FontFamily* family = MakeFamily("Glass Gauge");
    Font* font = MakeFont(family, 33);
    Brush* brush = MakeBrush(Rgb(0, 255, 0));
    char16_t text[32];
    AnsiToWide("KSEA 123", text, 32);
    DrawString(g, text, -1, font, RectF{21, 35, 0, 0}, nullptr, brush);
    AnsiToWide("ENTER?", text, 32);
    DrawString(g, text, -1, font, RectF{21, 105, 0, 0}, nullptr, brush);
    DeleteBrush(brush);
    if (font) DeleteFont(font);
    if (family) DeleteFontFamily(family);
    DeleteGraphics(g);
}

}  // namespace picture
