// Every drawing object is made and deleted within one draw: after any number of frames the
// count of live objects is back at zero.
#include <gtest/gtest.h>

#include "canvas.h"
#include "platform/gfx.h"

using namespace gfx;

namespace {

// One frame that makes and deletes an object of every kind and draws with each.
void DrawOneFrame(void* dc) {
    Graphics* g = CreateFromHdc(dc);
    SetSmoothingMode(g, kSmoothingModeAntiAlias);
    SetTextRenderingHint(g, kTextRenderingHintAntiAlias);
    Pen* pen = nullptr;
    Brush* brush = nullptr;
    Path* path = nullptr;
    FontFamily* family = nullptr;
    FontFamily* missing = nullptr;
    Font* font = nullptr;
    Font* no_font = nullptr;
    StringFormat* format = nullptr;
    CreatePen1(0xFFDEE6E9u, 2.0f, &pen);
    SetPenDashStyle(pen, kDashStyleDash);
    CreateSolidFill(0xFF101010u, &brush);
    CreatePath(kFillModeAlternate, &path);
    AddPathRectangleI(path, 1, 1, 6, 6);
    SetClipPath(g, path);
    FillRectangleI(g, brush, 0, 0, 8, 8);
    ResetClip(g);
    DrawLineI(g, pen, 0, 0, 8, 8);
    CreateFontFamilyFromName(u"Zarvelle146", &family);
    CreateFontFamilyFromName(u"NoSuchFamilyXYZ", &missing);
    CreateFont(family, 6.0f, kFontStyleBold, kUnitPixel, &font);
    CreateFont(missing, 6.0f, kFontStyleBold, kUnitPixel, &no_font);
    CreateStringFormat(kStringFormatFlagsDirectionRightToLeft, &format);
    DrawString(g, u"1", -1, font, RectF{0, 0, 0, 0}, format, brush);
    DeleteStringFormat(format);
    DeleteFont(font);
    DeleteFontFamily(family);
    DeletePath(path);
    DeleteBrush(brush);
    DeletePen(pen);
    DeleteGraphics(g);
}

TEST(GfxObjects, LiveCountReturnsToZeroAfter100000Frames) {
    gfxtest::UseSimhostFonts();
    gfxtest::Canvas c(8, 8);
    const int32_t before = LiveObjectCount();
    for (int i = 0; i < 100000; ++i) DrawOneFrame(c.dc());
    EXPECT_EQ(LiveObjectCount(), before);
    EXPECT_EQ(before, 0);
}

TEST(GfxObjects, EachCreateCountsUntilItsDelete) {
    gfxtest::Canvas c(8, 8);
    Pen* pen = nullptr;
    Graphics* g = CreateFromHdc(c.dc());
    CreatePen1(0xFFFFFFFFu, 1.0f, &pen);
    EXPECT_EQ(LiveObjectCount(), 2);
    DeletePen(pen);
    DeleteGraphics(g);
    EXPECT_EQ(LiveObjectCount(), 0);
}

}  // namespace
