// The EADI's draw entry: which frames draw nothing, the face only or the whole picture.
#include "eadi_fixture.h"

namespace zv_test {
namespace {

// Draws whole frames into a canvas prefilled with kUnpainted and tells from single pixels how far
// the drawing got: an untouched pixel means nothing was drawn there, the face colour means it
// stopped at the background. The tests of the face's shade, outline and scaling switch the power
// off, so that no picture covers the pixels they read. The last test draws the EHSI instead and
// also checks the drawing origin it leaves in the shared globals.
enum class Drawn { kNothing, kFace, kPicture };

// Each case departs from the first in one condition, so a failure points at a single gate.
struct GateCase {
    const char* name;
    bool device_context;
    int32_t refresh_rate;  // with global_flash_ctr 5
    int32_t power;
    int32_t variant;
    double brightness;
    int32_t width, height;
    Drawn expected;
};

TEST_F(EadiTest, GatesDrawNothingTheFaceOrThePicture) {
    const GateCase cases[] = {
        {"powered", true, 18, 1, 1, 1.0, 330, 310, Drawn::kPicture},
        {"dim", true, 18, 1, 1, 0.05, 330, 310, Drawn::kPicture},
        {"no device context", false, 18, 1, 1, 1.0, 330, 310, Drawn::kNothing},
        {"phase skipped", true, 1, 1, 1, 1.0, 330, 310, Drawn::kNothing},
        {"unpowered", true, 18, 0, 1, 1.0, 330, 310, Drawn::kFace},
        {"background only", true, 18, 1, 2, 1.0, 330, 310, Drawn::kFace},
        {"brightness 0", true, 18, 1, 1, 0.0, 330, 310, Drawn::kFace},
        {"no area", true, 18, 1, 1, 1.0, 0, 0, Drawn::kNothing},
    };
    for (const GateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Nothing resets the module between cases, so every variable the table varies is written
        // again in each round.
        EadiRefreshRate = c.refresh_rate;
        global_flash_ctr = 5;
        efis_pwr = c.power;
        pfd_brt = c.brightness;
        gfxtest::Canvas canvas(330, 310, kUnpainted);
        // The size comes from the case while the canvas stays 330 x 310, so the case without an
        // area still has a pixel to read.
        const int32_t size[2] = {c.width, c.height};
        DrawEadi(c.device_context ? canvas.dc() : nullptr, size, c.variant, 1);
        // A point of the sky, inside the sphere.
        const uint32_t sky = canvas.At(200, 120);
        switch (c.expected) {
            case Drawn::kNothing:
                EXPECT_EQ(sky, kUnpainted);
                break;
            case Drawn::kFace:
                EXPECT_EQ(sky, kFace);
                break;
            case Drawn::kPicture:
                // Only difference is asked for, so one check serves both full and dimmed sky.
                EXPECT_NE(sky, kFace);
                EXPECT_NE(sky, kUnpainted);
                break;
        }
        // Each frame, including those that end early, must have released its drawing objects.
        EXPECT_EQ(gfx::LiveObjectCount(), 0);
    }
}

TEST_F(EadiTest, FaceShadeFollowsTheBezelAndCornersTheCrtSetting) {
    efis_pwr = 0;
    for (int32_t crt : {1, 0}) {
        for (int32_t bezel : {1, 2}) {
            SCOPED_TRACE(testing::Message() << "CRTDisplay " << crt << " bezel " << bezel);
            CRTDisplay = crt;
            gfxtest::Canvas canvas(330, 310, kUnpainted);
            Draw(canvas, 1, bezel);
            const uint32_t face = bezel == 2 ? gfx::MakeArgb(255, 21, 21, 21) : kFace;
            const uint32_t black = gfx::MakeArgb(255, 0, 0, 0);
            // With CRTDisplay 1 the face has cut corners that keep the canvas colour; with 0 the
            // sampled points are black, whichever bezel is given.
            EXPECT_EQ(canvas.At(165, 155), crt == 1 ? face : black);
            for (auto [x, y] : {std::pair{2, 2}, {327, 2}, {2, 307}, {327, 307}}) {
                EXPECT_EQ(canvas.At(x, y), crt == 1 ? kUnpainted : black);
            }
        }
    }
}

TEST_F(EadiTest, DoubleSizeScalesTheDesignSpaceByTwo) {
    efis_pwr = 0;
    gfxtest::Canvas canvas(660, 620, kUnpainted);
    Draw(canvas);
    EXPECT_EQ(canvas.At(20, 20), kUnpainted);  // design (10, 10): outside the outline
    EXPECT_EQ(canvas.At(40, 40), kFace);       // design (20, 20): inside
    EXPECT_EQ(canvas.At(2, 310), kUnpainted);  // design (1, 155)
    EXPECT_EQ(canvas.At(10, 310), kFace);      // design (5, 155)
    // The display record keeps the device size, not the 330 x 310 design size.
    EXPECT_EQ(eadi_display.width, 660);
    EXPECT_EQ(eadi_display.height, 620);
}

TEST_F(EadiTest, EhsiDrawsItsFaceAndKeepsItsOrigin) {
    for (int32_t mode : {0, 1, 2, 3, 4, 5}) {
        SCOPED_TRACE(mode);
        ehsi_mode = mode;
        // The fixture sets only the EADI's brightness, pfd_brt, so the EHSI's is set here.
        nd_brt = 1.0;
        gfxtest::Canvas canvas(330, 310, kUnpainted);
        const int32_t size[2] = {330, 310};
        DrawEhsi(canvas.dc(), size, 1, 1);
        EXPECT_EQ(canvas.At(165, 290), kFace);  // below every mode's picture
        EXPECT_EQ(disp_origin_x, 165);
        // The plan draws its chart about (165, 155) and leaves the origin there.
        EXPECT_EQ(disp_origin_y, mode == 2 || mode == 4 ? 240 : 155);
    }
}

}  // namespace
}  // namespace zv_test
