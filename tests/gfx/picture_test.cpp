// The test picture through the Linux back end: what it draws where, what fails, and that it
// leaves no object alive.
#include <gtest/gtest.h>

#include <cstring>

#include "canvas.h"
#include "platform/gfx.h"
#include "platform/gfx_record.h"
#include "test_picture.h"

namespace {

TEST(GfxPicture, DrawsAtEverySizeWithOnlyTheMissingFamilyFailing) {
    gfxtest::UseSimhostFonts();
    for (const auto& size : picture::kSizes) {
        gfxtest::Canvas c(size[0], size[1], 0xFF3C4650u);
        gfx::ClearFailedCalls();
        gfx::ClearDrawnStrings();
        picture::DrawTestPicture(c.dc(), size[0], size[1]);
        EXPECT_EQ(gfx::LiveObjectCount(), 0);
        // The family that is not installed: its family, its font and its one string.
        ASSERT_EQ(gfx::KeptFailedCallCount(), 3) << size[0] << "x" << size[1];
        EXPECT_EQ(gfx::FailedCallAt(0)->status, gfx::kFontFamilyNotFound);
        EXPECT_STREQ(gfx::FailedCallAt(2)->call, "DrawString");
        bool degrees = false, missing = false;
        for (int32_t i = 0; i < gfx::DrawnStringCount(); ++i) {
            const gfx::DrawnString* s = gfx::DrawnStringAt(i);
            degrees = degrees || std::strcmp(s->text, "005\xC2\xB0") == 0;
            missing = missing || std::strcmp(s->text, "MISSING") == 0;
        }
        EXPECT_TRUE(degrees);
        EXPECT_FALSE(missing);
        // The octagon's clip leaves the corner of region A as it was.
        EXPECT_EQ(c.At(0, 0), 0xFF3C4650u);
    }
}

TEST(GfxPicture, HundredFramesLeaveNoObjectAlive) {
    gfxtest::UseSimhostFonts();
    gfxtest::Canvas c(330, 310);
    for (int i = 0; i < 100; ++i) picture::DrawTestPicture(c.dc(), 330, 310);
    EXPECT_EQ(gfx::LiveObjectCount(), 0);
}

}  // namespace
