// simhost's element surfaces: a drawn element gets a surface of its bitmap's size holding the
// element's image, keeps what was drawn into it, and saves as a PNG that reads back the same.
#include "surfaces.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/gfx.h"
#include "png.h"

namespace {

TEST(SimhostSurfaces, DrawnElementGetsItsSurfaceAndKeepsItsPicture) {
    GaugeHeader gauge = {};
    ElementHeader drawn = {
        kElementStaticImage, 2320, {0, 0}, 0x24, &gauge, nullptr, nullptr, 0, 0, nullptr};
    ElementHeader* children[] = {&drawn, nullptr};
    ElementHeader head = {
        kElementStaticImage, 2320, {0, 0}, 0, &gauge, children, nullptr, 0, 0, nullptr};
    ElementHeader* list[] = {&head, nullptr};
    gauge.elements = list;

    simhost::ElementSurfaces surfaces;
    surfaces.Prepare(0, gauge);
    EXPECT_EQ(head.device_context, nullptr);  // not an element drawn into
    ASSERT_NE(drawn.device_context, nullptr);
    EXPECT_EQ(drawn.width, 330);
    EXPECT_EQ(drawn.height, 310);
    simhost::Surface* s = surfaces.Find(0);
    ASSERT_NE(s, nullptr);
    simhost::SyncPixels(*s);
    EXPECT_EQ(s->pixels[0], simhost::kCheckerEven);
    EXPECT_EQ(s->pixels[simhost::kCheckerCell], simhost::kCheckerOdd);

    gfx::Graphics* g = gfx::CreateFromHdc(drawn.device_context);
    gfx::Brush* brush = nullptr;
    gfx::CreateSolidFill(0xFF102030u, &brush);
    gfx::FillRectangleI(g, brush, 10, 10, 20, 20);
    gfx::DeleteBrush(brush);
    gfx::DeleteGraphics(g);
    surfaces.Prepare(0, gauge);  // the next frame: same surface, picture kept
    EXPECT_EQ(surfaces.Find(0), s);
    simhost::SyncPixels(*s);
    EXPECT_EQ(s->pixels[20 * s->stride + 20], 0xFF102030u);

    const std::string path = testing::TempDir() + "zv146_surface_test.png";
    ASSERT_TRUE(simhost::SaveSurfacePng(*s, path));
    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
    ASSERT_TRUE(simhost::ReadPng(path, &pixels, &w, &h));
    EXPECT_EQ(w, 330);
    EXPECT_EQ(h, 310);
    EXPECT_EQ(pixels[20 * 330 + 20], 0xFF102030u);
    EXPECT_EQ(pixels[0], simhost::kCheckerEven);
    std::remove(path.c_str());
}

TEST(SimhostSurfaces, ElementsOfUnknownSizeGetNoSurface) {
    GaugeHeader gauge = {};
    ElementHeader drawn = {
        kElementStaticImage, 9999, {0, 0}, 0x24, &gauge, nullptr, nullptr, 0, 0, nullptr};
    ElementHeader* list[] = {&drawn, nullptr};
    gauge.elements = list;
    simhost::ElementSurfaces surfaces;
    surfaces.Prepare(0, gauge);
    EXPECT_EQ(drawn.device_context, nullptr);
    surfaces.SetResourceSize(9999, 24, 153);
    surfaces.Prepare(0, gauge);
    EXPECT_NE(drawn.device_context, nullptr);
    EXPECT_EQ(drawn.height, 153);
}

TEST(SimhostPng, ReadsOnlyWhatItWrote) {
    const uint32_t pixels[6] = {0x00000000u, 0xFF000001u, 0x80FF8040u,
                                0xFFFFFFFFu, 0x12345678u, 0xFF00FF00u};
    const std::string path = testing::TempDir() + "zv146_png_test.png";
    ASSERT_TRUE(simhost::WritePng(path, pixels, 3, 2, 3));
    std::vector<uint32_t> back;
    int w = 0, h = 0;
    ASSERT_TRUE(simhost::ReadPng(path, &back, &w, &h));
    ASSERT_EQ(back.size(), 6u);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(back[i], pixels[i]);
    // A truncated file is refused.
    FILE* f = std::fopen(path.c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    std::fseek(f, 0, SEEK_END);
    const long size = std::ftell(f);
    std::fclose(f);
    ASSERT_EQ(truncate(path.c_str(), size - 20), 0);
    EXPECT_FALSE(simhost::ReadPng(path, &back, &w, &h));
    std::remove(path.c_str());
}

}  // namespace
