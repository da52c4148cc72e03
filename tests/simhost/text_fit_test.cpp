// The text-fit check's rule for two texts of one gauge: ink without a whole clear pixel between
// it reads as one text, unless the layout itself puts the pair there.
#include "text_fit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/gfx_record.h"

namespace {

// A string drawn at (x, y) on a 330 x 310 surface with the given ink box and no clip.
gfx::DrawnString Drawn(const char* text, float x, float y, float left, float top, float right,
                       float bottom) {
    gfx::DrawnString s{};
    std::strncpy(s.text, text, sizeof s.text - 1);
    std::strncpy(s.family, "Zarvelle146", sizeof s.family - 1);
    s.device_x = x;
    s.device_y = y;
    s.size = 14;
    s.device_em = 14;
    s.has_ink = true;
    s.ink_left = left;
    s.ink_top = top;
    s.ink_right = right;
    s.ink_bottom = bottom;
    s.surface_width = 330;
    s.surface_height = 310;
    s.clip_left = 0;
    s.clip_top = 0;
    s.clip_right = 330;
    s.clip_bottom = 310;
    return s;
}

TEST(TextFit, TextsWithoutAClearPixelBetweenThemTouch) {
    const gfx::DrawnString ap = Drawn("AP", 225, 30, 227, 32, 244, 42);
    const struct {
        float gap;  // from the end of "AP"'s ink to the start of the next text's
        bool touches;
    } cases[] = {{-3.0f, true}, {0.0f, true},  {1.0f, true},
                 {1.97f, true}, {2.0f, false}, {2.5f, false}};
    for (const auto& c : cases) {
        const gfx::DrawnString alt = Drawn("ALT", 245, 30, 244 + c.gap, 32, 270, 42);
        const std::string line = simhost::DrawnStringsTouch("EADI", ap, alt);
        EXPECT_EQ(!line.empty(), c.touches) << "gap " << c.gap << ": " << line;
    }
    // Lines apart: a clear pixel's height between them.
    const gfx::DrawnString below = Drawn("LNV1", 245, 45, 240, 44.5f, 270, 54);
    EXPECT_EQ(simhost::DrawnStringsTouch("EADI", ap, below), "");
    const gfx::DrawnString close = Drawn("LNV1", 245, 45, 240, 43.5f, 270, 54);
    EXPECT_NE(simhost::DrawnStringsTouch("EADI", ap, close), "");
}

TEST(TextFit, OnlyInkThatShowsCounts) {
    const gfx::DrawnString tape = Drawn("240", 25, 164, 27, 166, 45, 176);
    // A digit whose ink a clip set before it cuts off above the tape's label.
    gfx::DrawnString digit = Drawn("7", 30, 150, 30, 150, 38, 170);
    EXPECT_NE(simhost::DrawnStringsTouch("EHSI", tape, digit), "");
    digit.clip_bottom = 160;
    EXPECT_EQ(simhost::DrawnStringsTouch("EHSI", tape, digit), "");
    gfx::DrawnString blank = Drawn(" ", 25, 164, 27, 166, 45, 176);
    blank.has_ink = false;
    EXPECT_EQ(simhost::DrawnStringsTouch("EHSI", tape, blank), "");
}

TEST(TextFit, PairsTheLayoutPutsTogetherPass) {
    // The EADI speed drum's digit over the tape's label under its window, and the same digit
    // elsewhere on the EADI.
    const gfx::DrawnString label = Drawn("100", 25, 151, 27, 152, 45, 162);
    EXPECT_EQ(simhost::DrawnStringsTouch("EADI", label, Drawn("0", 41, 150, 42, 150, 50, 162)), "");
    EXPECT_NE(simhost::DrawnStringsTouch("EADI", label, Drawn("10", 41, 150, 42, 150, 50, 162)),
              "");
    const gfx::DrawnString far_label = Drawn("10", 200, 151, 201, 152, 215, 162);
    EXPECT_NE(
        simhost::DrawnStringsTouch("EADI", far_label, Drawn("0", 210, 150, 210, 150, 218, 162)),
        "");
    // Two place names on the EHSI map; a place name against another EHSI text.
    const gfx::DrawnString sam = Drawn("SAM", 118, 186, 120, 188, 140, 198);
    EXPECT_EQ(simhost::DrawnStringsTouch("EHSI", sam, Drawn("EGHI", 119, 189, 121, 190, 145, 200)),
              "");
    EXPECT_NE(
        simhost::DrawnStringsTouch("EHSI", sam, Drawn("GS 250", 119, 189, 121, 190, 145, 200)), "");
    // A named pair passes on its own gauge only.
    const gfx::DrawnString title = Drawn("FUEL STATUS", 53, 21, 55, 23, 190, 40);
    const gfx::DrawnString kg = Drawn("KG", 177, 21, 180, 23, 200, 40);
    EXPECT_EQ(simhost::DrawnStringsTouch("GNSXLS", title, kg), "");
    EXPECT_NE(simhost::DrawnStringsTouch("GNLU", title, kg), "");
}

}  // namespace
