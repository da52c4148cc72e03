// The drawing layer's geometry against the displays' own numbers: transforms in prepend order,
// GDI+ pixel centres and the half-pixel mode, clips, dashes and arc angles.
#include <gtest/gtest.h>

#include <cmath>

#include "canvas.h"
#include "platform/gfx.h"

using namespace gfx;
using gfxtest::Canvas;

namespace {

struct Frame {
    Graphics* g;
    Pen* pen = nullptr;
    Brush* brush = nullptr;
    explicit Frame(Canvas& c, float pen_width = 1.0f, Argb colour = gfxtest::kGreen) {
        g = CreateFromHdc(c.dc());
        SetSmoothingMode(g, kSmoothingModeAntiAlias);
        CreatePen1(colour, pen_width, &pen);
        CreateSolidFill(colour, &brush);
    }
    ~Frame() {
        DeletePen(pen);
        DeleteBrush(brush);
        DeleteGraphics(g);
    }
};

TEST(GfxTransform, PrependOrderAppliesTheNewestOperationFirst) {
    Canvas c(10, 10);
    Frame f(c);
    // The design frame of a 660 x 620 element with the origin at (165, 155).
    ResetWorldTransform(f.g);
    ScaleWorldTransform(f.g, 660.0f / 330.0f, 620.0f / 310.0f);
    TranslateWorldTransform(f.g, 165.0f, 155.0f);
    Matrix m;
    ASSERT_EQ(GetWorldTransform(f.g, &m), kOk);
    EXPECT_FLOAT_EQ(m.m11, 2.0f);
    EXPECT_FLOAT_EQ(m.m22, 2.0f);
    EXPECT_FLOAT_EQ(m.dx, 330.0f);
    EXPECT_FLOAT_EQ(m.dy, 310.0f);
    // A clockwise quarter turn in the local frame: local +x becomes screen +y.
    RotateWorldTransform(f.g, 90.0f);
    ASSERT_EQ(GetWorldTransform(f.g, &m), kOk);
    EXPECT_NEAR(m.m11, 0.0f, 1e-6);
    EXPECT_NEAR(m.m12, 2.0f, 1e-6);
    EXPECT_NEAR(m.m21, -2.0f, 1e-6);
    EXPECT_FLOAT_EQ(m.dx, 330.0f);
}

// The fine-grid example: a 660 x 620 element, K = 20,480; a route point 10 design units right of
// the origin (165, 240) is at fine x trunc(10 kx) = 620 and lands at pixel x 349.98.
TEST(GfxTransform, FineGridPointLandsAtPixel349_98) {
    Canvas c(660, 620);
    const double w = 660, h = 620, k = 16 * (w + h);
    ASSERT_EQ(k, 20480);
    const double kx = k / 330, ky = k / 310;
    const int32_t fine_x = Trunc(10 * kx);
    ASSERT_EQ(fine_x, 620);
    // A pen one device pixel wide, on the fine grid.
    Frame f(c, static_cast<float>(k / w));
    ResetWorldTransform(f.g);
    ScaleWorldTransform(f.g, static_cast<float>(w / k), static_cast<float>(h / k));
    TranslateWorldTransform(f.g, static_cast<float>(165 * kx), static_cast<float>(240 * ky));
    DrawLineI(f.g, f.pen, fine_x, Trunc(-100 * ky), fine_x, Trunc(100 * ky));
    // The origin (165, 240) is at device (330, 480).
    EXPECT_NEAR(gfxtest::ColumnCentroid(c, 480), 349.98, 0.01);
    EXPECT_GT(c.Green(350, 480), 240);
    EXPECT_LT(c.Green(349, 480), 10);
    EXPECT_EQ(f.g->last_status, kOk);
}

TEST(GfxTransform, TickRotatedBy90DegreesAboutTheOriginPointsRight) {
    Canvas c(330, 310);
    Frame f(c, 2.0f);
    ResetWorldTransform(f.g);
    ScaleWorldTransform(f.g, 1.0f, 1.0f);
    TranslateWorldTransform(f.g, 165.0f, 155.0f);
    RotateWorldTransform(f.g, 90.0f);
    // A tick drawn pointing up, 90 to 100 units from the centre.
    DrawLineI(f.g, f.pen, 0, -100, 0, -90);
    // Rotated clockwise by 90 degrees it lies along y 155 from x 255 to 265 (2 units wide).
    gfxtest::InkBox box;
    ASSERT_TRUE(gfxtest::FindInk(c, 200, &box));
    EXPECT_EQ(box.left, 256);
    EXPECT_EQ(box.right, 264);
    EXPECT_EQ(box.top, 155);
    EXPECT_EQ(box.bottom, 155);
    // Anti-aliasing quantises vertical coverage more coarsely than horizontal coverage.
    EXPECT_NEAR(gfxtest::RowCentroid(c, 260), 155.0, 0.05);
    EXPECT_NEAR(c.Green(255, 155), 128, 10);  // flat caps end on pixel centres
    EXPECT_NEAR(c.Green(260, 154), 128, 10);  // half of the pen on each side of row 155
}

TEST(GfxTransform, RotationAboutATranslatedPoint) {
    Canvas c(200, 200);
    Frame f(c, 1.0f);
    TranslateWorldTransform(f.g, 120.0f, 80.0f);
    RotateWorldTransform(f.g, 90.0f);
    DrawLineI(f.g, f.pen, 0, 0, 0, -50);
    gfxtest::InkBox box;
    ASSERT_TRUE(gfxtest::FindInk(c, 100, &box));
    EXPECT_EQ(box.left, 120);
    EXPECT_EQ(box.right, 170);
    EXPECT_EQ(box.top, 80);
    EXPECT_EQ(box.bottom, 80);
}

TEST(GfxTransform, RestoredTransformDrawsUnrotated) {
    Canvas c(100, 100);
    Frame f(c, 1.0f);
    TranslateWorldTransform(f.g, 50.0f, 50.0f);
    Matrix saved;
    GetWorldTransform(f.g, &saved);
    TranslateWorldTransform(f.g, 10.0f, 0.0f);
    RotateWorldTransform(f.g, 33.0f);
    SetWorldTransform(f.g, saved);
    DrawLineI(f.g, f.pen, -20, 0, 20, 0);
    gfxtest::InkBox box;
    ASSERT_TRUE(gfxtest::FindInk(c, 200, &box));
    EXPECT_EQ(box.top, 50);
    EXPECT_EQ(box.bottom, 50);
    EXPECT_EQ(box.left, 31);
    EXPECT_EQ(box.right, 69);
}

// With the default pixel offset a pixel's centre has integer coordinates, so a 1-unit line at
// y = 10 fills row 10 and a fill edge at x = 10 half-covers column 10. After the half-pixel mode
// (the map symbol of the active waypoint sets it) the same calls move by half a pixel.
TEST(GfxPixelOffset, DefaultCentresAndTheHalfPixelModeAfterwards) {
    Canvas c(40, 40);
    Frame f(c, 1.0f);
    DrawLineI(f.g, f.pen, 0, 10, 40, 10);
    EXPECT_EQ(c.Green(20, 10), 255);
    EXPECT_EQ(c.Green(20, 9), 0);
    EXPECT_EQ(c.Green(20, 11), 0);
    FillRectangleI(f.g, f.brush, 10, 20, 10, 10);
    EXPECT_NEAR(c.Green(10, 25), 128, 10);
    EXPECT_NEAR(c.Green(20, 25), 128, 10);
    EXPECT_EQ(c.Green(15, 25), 255);
    EXPECT_EQ(c.Green(9, 25), 0);

    c.Fill(0xFF000000u);
    ASSERT_EQ(SetPixelOffsetMode(f.g, kPixelOffsetModeHalf), kOk);
    DrawLineI(f.g, f.pen, 0, 10, 40, 10);
    EXPECT_NEAR(c.Green(20, 9), 128, 10);
    EXPECT_NEAR(c.Green(20, 10), 128, 10);
    FillRectangleI(f.g, f.brush, 10, 20, 10, 10);
    EXPECT_EQ(c.Green(10, 25), 255);
    EXPECT_EQ(c.Green(19, 25), 255);
    EXPECT_EQ(c.Green(20, 25), 0);
    EXPECT_EQ(c.Green(9, 25), 0);
}

// A rectangle of straight lines with a fractional right edge at x 20.4 (scale 1.2): whole pixels
// whose centres lie inside are columns 0..20, rows 0..9.
void ClipToFractionalRectangle(Frame& f) {
    Path* path = nullptr;
    ASSERT_EQ(CreatePath(kFillModeAlternate, &path), kOk);
    AddPathLineI(path, 0, 0, 17, 0);
    AddPathLineI(path, 17, 10, 0, 10);
    ClosePathFigure(path);
    ScaleWorldTransform(f.g, 1.2f, 1.0f);
    ASSERT_EQ(SetClipPath(f.g, path), kOk);
    DeletePath(path);
}

TEST(GfxClip, HardEdgesAndTheClipStaysPutWhenTheTransformChanges) {
    Canvas c(60, 60);
    Frame f(c);
    ClipToFractionalRectangle(f);
    ResetWorldTransform(f.g);
    ScaleWorldTransform(f.g, 3.0f, 3.0f);
    FillRectangleI(f.g, f.brush, -5, -5, 30, 30);
    // Whole pixels whose centres lie inside: columns 0..20, rows 0..9; none partly painted.
    for (int x = 0; x < 30; ++x) {
        for (int y = 0; y < 15; ++y) {
            const int v = c.Green(x, y);
            const bool inside = x <= 20 && y <= 9;
            EXPECT_EQ(v, inside ? 255 : 0) << x << "," << y;
        }
    }
    ResetClip(f.g);
    FillRectangleI(f.g, f.brush, 0, 0, 20, 20);
    EXPECT_EQ(c.Green(40, 40), 255);
}

// A clip that many draws go through (the map's overlays make thousands) keeps its whole-pixel
// edges, stays put as the transform changes between the draws, and shows every draw once the
// clip ends, however many draws there were.
TEST(GfxClip, ManyDrawsUnderOneClipKeepItsEdges) {
    for (int draws : {1, 60, 400}) {
        SCOPED_TRACE(draws);
        Canvas c(60, 60);
        Frame f(c);
        ClipToFractionalRectangle(f);
        // Each draw paints one column of 3 x 3 pixel cells; the last ones cover what is left.
        for (int i = 0; i < draws; ++i) {
            ResetWorldTransform(f.g);
            ScaleWorldTransform(f.g, 3.0f, 3.0f);
            FillRectangleI(f.g, f.brush, i % 12, -5, 1, 30);
        }
        FillRectangleI(f.g, f.brush, -5, -5, 30, 30);
        ResetClip(f.g);
        for (int x = 0; x < 30; ++x) {
            for (int y = 0; y < 15; ++y) {
                const bool inside = x <= 20 && y <= 9;
                ASSERT_EQ(c.Green(x, y), inside ? 255 : 0) << x << "," << y;
            }
        }
        // With the clip gone, draws reach the whole surface again.
        ResetWorldTransform(f.g);
        FillRectangleI(f.g, f.brush, 40, 40, 5, 5);
        EXPECT_EQ(c.Green(42, 42), 255);
    }
}

TEST(GfxClip, PathSegmentsJoinIntoOneFigureWithAlternateFill) {
    Canvas c(100, 100);
    Frame f(c);
    Path* path = nullptr;
    CreatePath(kFillModeAlternate, &path);
    // The CRT octagon, scaled down by 4: eight lines, closed.
    const Point pts[8] = {{13, 14},   {164, 2},   {314, 14}, {328, 155},
                          {314, 296}, {164, 308}, {13, 296}, {2, 155}};
    for (int i = 0; i < 8; ++i) {
        const Point a = pts[i], b = pts[(i + 1) % 8];
        AddPathLineI(path, a.x, a.y, b.x, b.y);
    }
    ClosePathFigure(path);
    ScaleWorldTransform(f.g, 0.25f, 0.25f);
    SetClipPath(f.g, path);
    DeletePath(path);
    FillRectangleI(f.g, f.brush, 0, 0, 330, 310);
    EXPECT_EQ(c.Green(41, 38), 255);  // the centre
    EXPECT_EQ(c.Green(0, 0), 0);      // corners keep what was there
    EXPECT_EQ(c.Green(81, 76), 0);
    EXPECT_EQ(c.Green(1, 38), 255);  // (2,155)/4 = (0.5, 38.75): pixel 1 is inside
    EXPECT_EQ(c.Green(0, 38), 0);
}

TEST(GfxPen, DashIsThreeWidthsOnAndOneOff) {
    Canvas c(60, 20);
    Frame f(c, 2.0f);
    SetPenDashStyle(f.pen, kDashStyleDash);
    DrawLineI(f.g, f.pen, 0, 10, 48, 10);
    // On 0..6, off 6..8, on 8..14, off 14..16 ... (pixel centres are integers).
    for (int period = 0; period < 6; ++period) {
        const int x0 = period * 8;
        EXPECT_EQ(c.Green(x0 + 3, 10), 255) << x0;
        EXPECT_EQ(c.Green(x0 + 7, 10), 0) << x0;
    }
    EXPECT_NEAR(c.Green(6, 10), 128, 10);
}

TEST(GfxPen, WidthIsInWorldUnitsAndScalesWithTheTransform) {
    Canvas c(60, 60);
    Frame f(c, 2.0f);
    ScaleWorldTransform(f.g, 1.0f, 3.0f);
    DrawLineI(f.g, f.pen, 0, 10, 60, 10);  // y 30 on the device, 6 pixels wide
    gfxtest::InkBox box;
    ASSERT_TRUE(gfxtest::FindInk(c, 200, &box));
    EXPECT_EQ(box.top, 28);
    EXPECT_EQ(box.bottom, 32);
    EXPECT_NEAR(c.Green(30, 27), 128, 10);
    EXPECT_NEAR(c.Green(30, 33), 128, 10);
}

struct ArcCase {
    float start, sweep;
    int left, top, right, bottom;
};

// Degrees from the +x axis, clockwise on the screen; a sweep of 360 (even from 360) is the whole
// ellipse.
TEST(GfxArc, AnglesAreClockwiseFromThreeOClock) {
    const ArcCase cases[] = {
        {0, 90, 70, 70, 120, 120},     // the lower-right quarter
        {180, 180, 20, 20, 120, 70},   // the upper half
        {360, 360, 20, 20, 120, 120},  // the whole circle
        {90, -90, 70, 70, 120, 120},   // negative sweeps go anticlockwise
    };
    for (const ArcCase& k : cases) {
        Canvas c(140, 140);
        Frame f(c, 1.0f);
        DrawArcI(f.g, f.pen, 20, 20, 100, 100, k.start, k.sweep);
        gfxtest::InkBox box;
        ASSERT_TRUE(gfxtest::FindInk(c, 100, &box));
        EXPECT_NEAR(box.left, k.left, 1) << k.start << " " << k.sweep;
        EXPECT_NEAR(box.top, k.top, 1) << k.start << " " << k.sweep;
        EXPECT_NEAR(box.right, k.right, 1) << k.start << " " << k.sweep;
        EXPECT_NEAR(box.bottom, k.bottom, 1) << k.start << " " << k.sweep;
    }
}

// On an ellipse the angles are polar angles of the point: 45 degrees on a 200 x 100 ellipse ends
// where the 45-degree ray from the centre meets it, not at the parametric 45 degrees.
TEST(GfxArc, EllipseAnglesArePolar) {
    Canvas c(240, 140);
    Frame f(c, 1.0f);
    DrawArcI(f.g, f.pen, 20, 20, 200, 100, 0, 45);
    // Ray at 45 degrees from (120, 70): x = y = r with r^2 (1/100^2 + 1/50^2) = 1.
    const double r = 1.0 / std::sqrt(1.0 / 10000 + 1.0 / 2500);
    gfxtest::InkBox box;
    ASSERT_TRUE(gfxtest::FindInk(c, 100, &box));
    EXPECT_NEAR(box.left, 120 + r, 1.5);
    EXPECT_NEAR(box.bottom, 70 + r, 1.5);
}

TEST(GfxShapes, EllipsesTakeTheirBoundingBoxByTopLeftCorner) {
    Canvas c(40, 40);
    Frame f(c, 1.0f);
    FillEllipseI(f.g, f.brush, 10, 10, 6, 6);
    // Centre (13, 13), radius 3: pixel centres 11..15 are well inside on the axes.
    EXPECT_EQ(c.Green(13, 13), 255);
    EXPECT_GT(c.Green(11, 13), 200);
    EXPECT_EQ(c.Green(8, 13), 0);
    EXPECT_EQ(c.Green(17, 13), 0);
    EXPECT_NEAR(c.Green(10, 13), 128, 20);  // the edge passes through the pixel centre
}

TEST(GfxShapes, AlternateFillLeavesSelfOverlapsEmpty) {
    Canvas c(40, 40);
    Frame f(c);
    // Two overlapping squares in one polygon: the overlap is filled twice, so it stays empty.
    const Point pts[] = {{0, 0},   {20, 0},  {20, 20}, {10, 20}, {10, 10},
                         {30, 10}, {30, 30}, {10, 30}, {10, 20}, {0, 20}};
    FillPolygonI(f.g, f.brush, pts, 10);
    EXPECT_EQ(c.Green(5, 5), 255);
    EXPECT_EQ(c.Green(25, 25), 255);
    EXPECT_EQ(c.Green(15, 15), 0);
}

TEST(GfxShapes, ClearWritesTheColourBytesExactly) {
    Canvas c(8, 8, 0xFF808080u);
    Frame f(c);
    ASSERT_EQ(GraphicsClear(f.g, 0x00000000u), kOk);
    EXPECT_EQ(c.At(3, 3), 0x00000000u);
    // Near-black stays apart from black.
    Brush* near_black = nullptr;
    CreateSolidFill(0xFF000001u, &near_black);
    SetSmoothingMode(f.g, kSmoothingModeNone);
    FillRectangleI(f.g, near_black, 0, 0, 4, 8);
    DeleteBrush(near_black);
    EXPECT_EQ(c.At(2, 2), 0xFF000001u);
    EXPECT_EQ(c.At(6, 2), 0x00000000u);
}

TEST(GfxShapes, BadArgumentsKeepTheirStatusAndDrawingGoesOn) {
    Canvas c(20, 20);
    Frame f(c);
    ClearFailedCalls();
    EXPECT_EQ(DrawLineI(f.g, nullptr, 0, 0, 10, 10), kInvalidParameter);
    EXPECT_EQ(f.g->last_status, kInvalidParameter);
    const Point one[] = {{1, 1}};
    EXPECT_EQ(DrawLinesI(f.g, f.pen, one, 1), kInvalidParameter);
    FillRectangleI(f.g, f.brush, 0, 0, 5, 5);
    EXPECT_EQ(c.Green(2, 2), 255);
    EXPECT_EQ(f.g->last_status, kInvalidParameter);  // a later success leaves it
    ASSERT_EQ(FailedCallCount(), 2);
    EXPECT_STREQ(FailedCallAt(0)->call, "DrawLineI");
    EXPECT_STREQ(FailedCallAt(1)->call, "DrawLinesI");
    EXPECT_EQ(CreateFromHdc(nullptr), nullptr);
}

TEST(GfxShapes, SingularTransformDrawsNothingAndKeepsTheGraphicsUsable) {
    Canvas c(20, 20);
    Frame f(c);
    ScaleWorldTransform(f.g, 0.0f, 1.0f);
    EXPECT_EQ(FillRectangleI(f.g, f.brush, 0, 0, 20, 20), kOk);
    EXPECT_EQ(c.Green(10, 10), 0);
    ResetWorldTransform(f.g);
    FillRectangleI(f.g, f.brush, 0, 0, 20, 20);
    EXPECT_EQ(c.Green(10, 10), 255);
}

TEST(GfxTrunc, TowardZeroAndSaturating) {
    EXPECT_EQ(Trunc(2.9), 2);
    EXPECT_EQ(Trunc(-2.9), -2);
    EXPECT_EQ(Trunc(1e12), 2147483647);
    EXPECT_EQ(Trunc(-1e12), -2147483647 - 1);
    EXPECT_EQ(Trunc(std::nan("")), 0);
}

}  // namespace

namespace {

// A path of figures stroked in one call draws what each figure's own call draws: a few figures
// are stroked as one path, many are stamped shape by shape (then a figure may sit up to an
// eighth of a pixel off, which anti-aliasing shows only faintly; where strokes touch, one path's
// edges blend otherwise). Open figures stay open, and an ellipse is a closed figure of its own.
TEST(GfxPath, DrawPathDrawsWhatTheFiguresOwnCallsDraw) {
    for (int figures : {3, 400}) {
        SCOPED_TRACE(figures);
        Canvas each(200, 160), path(200, 160);
        for (Canvas* c : {&each, &path}) {
            Frame f(*c, 33.0f);
            // Fine units of 1/32 pixel, as the map overlays draw.
            ScaleWorldTransform(f.g, 1.0f / 32, 1.0f / 32);
            Path* p = nullptr;
            CreatePath(kFillModeAlternate, &p);
            for (int i = 0; i < figures; ++i) {
                const int32_t x = 300 + (i * 977) % 5800, y = 300 + (i * 613) % 4300;
                const Point triangle[] = {{x, y}, {x + 93, y + 165}, {x - 94, y + 165}, {x, y}};
                const Point open[] = {{x + 200, y}, {x + 290, y - 99}, {x + 355, y}};
                if (c == &each) {
                    DrawLinesI(f.g, f.pen, triangle, 4);
                    DrawEllipseI(f.g, f.pen, x - 93, y + 200, 155, 165);
                    DrawLinesI(f.g, f.pen, open, 3);
                } else {
                    StartPathFigure(p);
                    AddPathLinesI(p, triangle, 4);
                    AddPathEllipseI(p, x - 93, y + 200, 155, 165);
                    AddPathLinesI(p, open, 3);
                }
            }
            if (c == &path) ASSERT_EQ(DrawPath(f.g, f.pen, p), kOk);
            DeletePath(p);
        }
        int apart = 0, inked = 0;
        for (int y = 0; y < 160; ++y) {
            for (int x = 0; x < 200; ++x) {
                const int a = each.Green(x, y), b = path.Green(x, y);
                inked += b > 0;
                apart += std::abs(a - b) > 64;
            }
        }
        EXPECT_GT(inked, figures * 10);
        EXPECT_LE(apart * 100, inked) << apart << " of " << inked;
    }
}

}  // namespace
