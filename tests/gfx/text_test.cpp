// Text through the drawing layer: the layout point is the top-left corner of the line (a margin
// of a sixth of the em, the baseline at the font's Windows ascent), missing families draw
// nothing, right-to-left formats end the text at the box's right edge, and the record of drawn
// strings.
#include <ft2build.h>
#include <gtest/gtest.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <cstring>
#include <vector>

#include "canvas.h"
#include "platform/gfx.h"
#include "platform/gfx_record.h"

using namespace gfx;
using gfxtest::Canvas;

namespace {

// The metrics of the face simhost's font configuration gives "Zarvelle146" bold, read from the
// font file itself.
struct FaceMetrics {
    double upem, win_ascent, win_descent, h_left_bearing, h_top, h_advance;
};

FaceMetrics ReadMetrics(const char* file) {
    FaceMetrics m{};
    FT_Library lib;
    FT_Init_FreeType(&lib);
    FT_Face face;
    if (FT_New_Face(lib, file, 0, &face) == 0) {
        m.upem = face->units_per_EM;
        auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        m.win_ascent = os2->usWinAscent;
        m.win_descent = os2->usWinDescent;
        FT_Load_Char(face, 'H', FT_LOAD_NO_SCALE);
        m.h_left_bearing = face->glyph->metrics.horiBearingX;
        m.h_top = face->glyph->metrics.horiBearingY;
        m.h_advance = face->glyph->metrics.horiAdvance;
        FT_Done_Face(face);
    }
    FT_Done_FreeType(lib);
    return m;
}

// The face simhost/fonts/fonts.conf gives the GNLU family "Zarvelle146_gnlu" (the EADI's
// "Zarvelle146" is the narrow face).
constexpr const char* kSansBold = "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf";

class GfxText : public ::testing::Test {
protected:
    void SetUp() override {
        gfxtest::UseSimhostFonts();
        ClearDrawnStrings();
        ClearFailedCalls();
    }

    struct Objects {
        FontFamily* family = nullptr;
        Font* font = nullptr;
        Brush* brush = nullptr;
        Graphics* g = nullptr;
        Objects(Canvas& c, const char16_t* name, float size) {
            g = CreateFromHdc(c.dc());
            SetSmoothingMode(g, kSmoothingModeAntiAlias);
            SetTextRenderingHint(g, kTextRenderingHintAntiAlias);
            CreateFontFamilyFromName(name, &family);
            CreateFont(family, size, kFontStyleBold, kUnitPixel, &font);
            CreateSolidFill(gfxtest::kWhite, &brush);
        }
        ~Objects() {
            if (font) DeleteFont(font);
            if (family) DeleteFontFamily(family);
            DeleteBrush(brush);
            DeleteGraphics(g);
        }
    };
};

// A bold "H" of 36 pixels at (20, 20): the first glyph's origin is 36 / 6 = 6 pixels to the
// right of x, and its baseline 36 x winAscent / em below y.
TEST_F(GfxText, LayoutPointIsTheTopLeftOfTheLine) {
    const FaceMetrics m = ReadMetrics(kSansBold);
    ASSERT_GT(m.upem, 0);
    Canvas c(120, 120);
    Objects o(c, u"Zarvelle146_gnlu", 36.0f);
    ASSERT_NE(o.font, nullptr);
    ASSERT_EQ(DrawString(o.g, u"H", -1, o.font, RectF{20, 20, 0, 0}, nullptr, o.brush), kOk);
    const double scale = 36.0 / m.upem;
    const double ink_left = 20 + 36.0 / 6 + m.h_left_bearing * scale;
    const double baseline = 20 + m.win_ascent * scale;
    const double ink_top = baseline - m.h_top * scale;
    gfxtest::InkBox box;
    ASSERT_TRUE(gfxtest::FindInk(c, 127, &box));
    // Pixel centres are integers: an edge at e covers the pixels whose centres are past it.
    EXPECT_NEAR(box.left, ink_left, 1.0);
    EXPECT_NEAR(box.bottom, baseline - 1, 1.0);
    EXPECT_NEAR(box.top, ink_top, 1.0);
}

TEST_F(GfxText, FontSizesScaleWithTheWorldTransform) {
    const FaceMetrics m = ReadMetrics(kSansBold);
    Canvas c(200, 200);
    Objects o(c, u"Zarvelle146_gnlu", 18.0f);
    ScaleWorldTransform(o.g, 2.0f, 2.0f);
    DrawString(o.g, u"H", -1, o.font, RectF{10, 10, 0, 0}, nullptr, o.brush);
    const double scale = 36.0 / m.upem;
    gfxtest::InkBox box;
    ASSERT_TRUE(gfxtest::FindInk(c, 127, &box));
    EXPECT_NEAR(box.left, 20 + 6 + m.h_left_bearing * scale, 1.0);
    EXPECT_NEAR(box.bottom, 20 + m.win_ascent * scale - 1, 1.0);
}

// A family that is not installed: no family, no font, the string is not drawn and its status is
// kept; shapes still draw.
TEST_F(GfxText, MissingFamilyDrawsNoTextAndKeepsTheStatus) {
    Canvas c(60, 60);
    Objects o(c, u"NoSuchFamilyXYZ", 20.0f);
    EXPECT_EQ(o.family, nullptr);
    EXPECT_EQ(o.font, nullptr);
    EXPECT_EQ(DrawString(o.g, u"HHH", -1, o.font, RectF{5, 5, 0, 0}, nullptr, o.brush),
              kInvalidParameter);
    EXPECT_EQ(o.g->last_status, kInvalidParameter);
    gfxtest::InkBox box;
    EXPECT_FALSE(gfxtest::FindInk(c, 0, &box));
    EXPECT_EQ(DrawnStringCount(), 0);
    FillRectangleI(o.g, o.brush, 0, 0, 10, 10);
    EXPECT_EQ(c.Green(5, 5), 255);
    ASSERT_EQ(KeptFailedCallCount(), 3);
    EXPECT_EQ(FailedCallAt(0)->status, kFontFamilyNotFound);
    EXPECT_STREQ(FailedCallAt(1)->call, "CreateFont");
    EXPECT_EQ(FailedCallAt(1)->status, kInvalidParameter);
}

TEST_F(GfxText, FamiliesAreFoundByExactNameIgnoringCase) {
    struct Case {
        const char16_t* name;
        bool found;
    } cases[] = {
        {u"Zarvelle146", true},
        {u"zarvelle146", true},
        {u"Zarvelle146_EICAS", true},
        {u"Zarvelle146_gnlu", true},
        {u"Glass Gauge", true},
        {u"Quartz", true},
        {u"Arial", true},
        {u"Courier New", true},
        {u"Zarvelle", false},
        {u"Verdana", false},
        {u"", false},
        {u"GlassGauge", false},
    };
    for (const Case& k : cases) {
        FontFamily* family = nullptr;
        const Status s = CreateFontFamilyFromName(k.name, &family);
        EXPECT_EQ(s == kOk, k.found);
        EXPECT_EQ(family != nullptr, k.found);
        if (!k.found) EXPECT_EQ(s, kFontFamilyNotFound);
        if (family) DeleteFontFamily(family);
    }
}

// The right-to-left format: with a zero-size box the text ends at x (less the margin); with
// far line alignment its line ends at the bottom of the box.
TEST_F(GfxText, RightToLeftEndsAtTheRightEdgeAndFarAlignsToTheBottom) {
    const FaceMetrics m = ReadMetrics(kSansBold);
    Canvas c(200, 120);
    Objects o(c, u"Zarvelle146_gnlu", 30.0f);
    StringFormat* format = nullptr;
    ASSERT_EQ(CreateStringFormat(kStringFormatFlagsDirectionRightToLeft, &format), kOk);
    DrawString(o.g, u"H", -1, o.font, RectF{150, 10, 0, 0}, format, o.brush);
    gfxtest::InkBox box;
    ASSERT_TRUE(gfxtest::FindInk(c, 127, &box, 0, 0, 199, 59));
    // The glyph's advance ends at 150 - 30 / 6; its ink ends a side bearing earlier.
    EXPECT_LE(box.right, 145);
    EXPECT_GE(box.right, 145 - 6);

    ASSERT_EQ(SetStringFormatLineAlign(format, kStringAlignmentFar), kOk);
    DrawString(o.g, u"H", -1, o.font, RectF{20, 60, 100, 50}, format, o.brush);
    DeleteStringFormat(format);
    gfxtest::InkBox far_box;
    ASSERT_TRUE(gfxtest::FindInk(c, 127, &far_box, 0, 60, 199, 119));
    // The line's bottom is at y 110; the baseline is the line's descent above it.
    const double line_bottom_to_baseline =
        30.0 * (std::max(m.win_ascent + m.win_descent, 0.0) - m.win_ascent) / m.upem;
    EXPECT_NEAR(far_box.bottom, 110 - line_bottom_to_baseline - 1, 1.5);
    EXPECT_LE(far_box.right, 120 - 5);
    EXPECT_GE(far_box.right, 120 - 5 - 6);
}

TEST_F(GfxText, NonZeroBoxesWrapAtBlanksAndClip) {
    Canvas c(200, 100);
    Objects o(c, u"Zarvelle146", 14.0f);
    // Box too narrow for both words on one line: the second word goes to a second line, which
    // the box's height cuts off.
    DrawString(o.g, u"WAYPOINT1 X", -1, o.font, RectF{10, 10, 100, 20}, nullptr, o.brush);
    gfxtest::InkBox box;
    ASSERT_TRUE(gfxtest::FindInk(c, 0, &box));
    EXPECT_GE(box.left, 10);
    EXPECT_LE(box.right, 109);
    EXPECT_GE(box.top, 10);
    EXPECT_LE(box.bottom, 29);
}

TEST_F(GfxText, RecordHoldsTextDevicePositionFamilySizeAndColour) {
    Canvas c(100, 100);
    Objects o(c, u"Quartz", 16.0f);
    ScaleWorldTransform(o.g, 2.0f, 2.0f);
    TranslateWorldTransform(o.g, 5.0f, 5.0f);
    char16_t text[16];
    AnsiToWide("005\xB0", text, 16);
    DrawString(o.g, text, -1, o.font, RectF{10, 20, 0, 0}, nullptr, o.brush);
    ASSERT_EQ(DrawnStringCount(), 1);
    const DrawnString* s = DrawnStringAt(0);
    EXPECT_STREQ(s->text, "005\xC2\xB0");
    EXPECT_FLOAT_EQ(s->device_x, 30.0f);
    EXPECT_FLOAT_EQ(s->device_y, 50.0f);
    EXPECT_STREQ(s->family, "Quartz");
    EXPECT_FLOAT_EQ(s->size, 16.0f);
    EXPECT_EQ(s->colour, gfxtest::kWhite);
    EXPECT_FALSE(s->right_to_left);
}

// The record keeps what a clip lets show of a string: a round clip hides a string in the corner
// of its extents (the EADI's sphere and a pitch label beyond it), a rectangle keeps its extents.
TEST_F(GfxText, RecordedClipIsWhatTheClipShapeLetsShow) {
    struct Case {
        const char* what;
        bool round;
        float x, y;  // the string's layout point
        bool shows;
        bool extents_kept;
    } cases[] = {
        {"round clip, string in its extents' corner", true, 12, 10, false, false},
        {"round clip, string at its centre", true, 44, 40, true, true},
        {"round clip, string across its edge", true, 14, 26, true, false},
        {"rectangle clip, string across its corner", false, 12, 10, true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ClearDrawnStrings();
        Canvas c(100, 100);
        Objects o(c, u"Zarvelle146", 14.0f);
        Path* path = nullptr;
        CreatePath(kFillModeAlternate, &path);
        if (k.round) {
            AddPathEllipseI(path, 20, 20, 60, 60);
        } else {
            AddPathRectangleI(path, 20, 20, 60, 60);
        }
        SetClipPath(o.g, path);
        DeletePath(path);
        DrawString(o.g, u"30", -1, o.font, RectF{k.x, k.y, 0, 0}, nullptr, o.brush);
        ASSERT_EQ(DrawnStringCount(), 1);
        const DrawnString* s = DrawnStringAt(0);
        const bool shows =
            std::fmin(s->ink_right, s->clip_right) > std::fmax(s->ink_left, s->clip_left) &&
            std::fmin(s->ink_bottom, s->clip_bottom) > std::fmax(s->ink_top, s->clip_top);
        EXPECT_EQ(shows, k.shows);
        // The extents reach at least the shape's own box (anti-aliasing may add a pixel).
        const bool extents =
            s->clip_left <= 20 && s->clip_top <= 20 && s->clip_right >= 80 && s->clip_bottom >= 80;
        EXPECT_EQ(extents, k.extents_kept);
        // What shows on the canvas agrees with the record.
        gfxtest::InkBox box;
        EXPECT_EQ(gfxtest::FindInk(c, 0, &box), k.shows);
    }
}

TEST(GfxAnsiToWide, CodePage1252) {
    char16_t out[8];
    EXPECT_EQ(AnsiToWide("05\xB0", out, 8), 3);
    EXPECT_EQ(out[2], 0x00B0);
    EXPECT_EQ(out[3], 0);
    AnsiToWide("\x80\x9F\xA0\xFF", out, 8);
    EXPECT_EQ(out[0], 0x20AC);
    EXPECT_EQ(out[1], 0x0178);
    EXPECT_EQ(out[2], 0x00A0);
    EXPECT_EQ(out[3], 0x00FF);
    // Bounded: capacity 3 keeps two characters and the zero.
    EXPECT_EQ(AnsiToWide("ABCDE", out, 3), 2);
    EXPECT_EQ(out[2], 0);
    EXPECT_EQ(AnsiToWide(nullptr, out, 3), 0);
    EXPECT_EQ(out[0], 0);
}

}  // namespace

namespace {

// Several strings in one call land pixel for pixel where DrawString puts each, under a scaling
// transform, and each is recorded as DrawString records it; empty strings draw nothing.
TEST_F(GfxText, DrawStringsPlacesEachStringAsDrawStringDoes) {
    const char16_t text[] = u"VOR1AB\u20ACXY";
    const int32_t lengths[] = {4, 0, 2, 1, 2};
    const PointF points[] = {{10, 10}, {50, 50}, {130.5f, 61.25f}, {40, 120}, {190, 150}};
    Canvas one(240, 200), batched(240, 200);
    std::vector<DrawnString> one_by_one;
    for (Canvas* c : {&one, &batched}) {
        for (int i = 0; i < DrawnStringCount(); ++i) one_by_one.push_back(*DrawnStringAt(i));
        ClearDrawnStrings();
        Objects o(*c, u"Zarvelle146", 14.0f);
        ASSERT_NE(o.font, nullptr);
        ScaleWorldTransform(o.g, 0.9f, 1.1f);
        if (c == &one) {
            const char16_t* s = text;
            for (int i = 0; i < 5; ++i) {
                if (lengths[i] > 0) {
                    ASSERT_EQ(DrawString(o.g, s, lengths[i], o.font,
                                         RectF{points[i].x, points[i].y, 0, 0}, nullptr, o.brush),
                              kOk);
                }
                s += lengths[i];
            }
        } else {
            ASSERT_EQ(DrawStrings(o.g, text, lengths, points, 5, o.font, o.brush), kOk);
        }
    }
    int differing = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 240; ++x) differing += one.At(x, y) != batched.At(x, y);
    }
    // Glyphs of one call are blended together: only where two overlap may a pixel differ.
    EXPECT_EQ(differing, 0);
    ASSERT_EQ(DrawnStringCount(), 4);
    EXPECT_STREQ(DrawnStringAt(0)->text, "VOR1");
    EXPECT_STREQ(DrawnStringAt(2)->text, "\xE2\x82\xAC");
    EXPECT_NEAR(DrawnStringAt(1)->device_x, 130.5f * 0.9f, 1e-3);
    EXPECT_NEAR(DrawnStringAt(1)->device_y, 61.25f * 1.1f, 1e-3);
    EXPECT_EQ(DrawnStringAt(3)->colour, gfxtest::kWhite);
    // The ink and the clip recorded as DrawString records them.
    ASSERT_EQ(one_by_one.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const DrawnString& a = one_by_one[i];
        const DrawnString& b = *DrawnStringAt(i);
        EXPECT_EQ(a.has_ink, b.has_ink);
        EXPECT_NEAR(a.ink_left, b.ink_left, 0.01);
        EXPECT_NEAR(a.ink_top, b.ink_top, 0.01);
        EXPECT_NEAR(a.ink_right, b.ink_right, 0.01);
        EXPECT_NEAR(a.ink_bottom, b.ink_bottom, 0.01);
        EXPECT_EQ(a.clipped, b.clipped);
        EXPECT_EQ(a.clip_right, b.clip_right);
        EXPECT_EQ(a.clip_bottom, b.clip_bottom);
        EXPECT_EQ(a.device_em, b.device_em);
    }
}

}  // namespace
