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

    simhost::ModuleBitmaps bitmaps;
    bitmaps.Open(ZV_MODULE_FILE, nullptr);
    simhost::ElementSurfaces surfaces;
    surfaces.SetBitmaps(&bitmaps);
    surfaces.Prepare(0, gauge);
    EXPECT_EQ(head.device_context, nullptr);  // not an element drawn into
    ASSERT_NE(drawn.device_context, nullptr);
    EXPECT_EQ(drawn.width, 330);
    EXPECT_EQ(drawn.height, 310);
    simhost::Surface* s = surfaces.Find(0);
    ASSERT_NE(s, nullptr);
    const simhost::Bitmap* image = bitmaps.Find(2320);
    ASSERT_NE(image, nullptr);
    simhost::SyncPixels(*s);
    EXPECT_EQ(s->pixels[0], image->pixels[0]);  // the element starts as its bitmap
    EXPECT_EQ(s->pixels[309 * s->stride + 329], image->pixels[309 * 330 + 329]);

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
    EXPECT_EQ(pixels[0], image->pixels[0]);
    std::remove(path.c_str());
}

// The module's bitmaps as the generator drew them: their sizes, 8 bits per pixel, and a decoder
// that refuses what it cannot read whole.
TEST(SimhostBitmaps, GeneratedImagesDecodeAtTheirSizes) {
    simhost::ModuleBitmaps bitmaps;
    bitmaps.Open(ZV_MODULE_FILE, nullptr);
    struct Case {
        uint32_t id;
        int width, height;
    };
    for (const Case c : {Case{256, 292, 217}, Case{272, 550, 434}, Case{2320, 330, 310}}) {
        const simhost::Bitmap* image = bitmaps.Find(c.id);
        ASSERT_NE(image, nullptr) << c.id;
        EXPECT_EQ(image->width, c.width) << c.id;
        EXPECT_EQ(image->height, c.height) << c.id;
    }
    EXPECT_EQ(bitmaps.Find(9999), nullptr);
    // The GNS-XLS bezel's screen window is black where the screen element sits.
    const simhost::Bitmap* bezel = bitmaps.Find(272);
    EXPECT_EQ(bezel->pixels[100 * 550 + 200], 0xFF000000u);

    std::FILE* f = std::fopen(
        (std::string(ZV_MODULE_FILE).substr(0, std::string(ZV_MODULE_FILE).find_last_of('/')) +
         "/bitmaps/256.bmp")
            .c_str(),
        "rb");
    ASSERT_NE(f, nullptr);
    std::vector<unsigned char> bytes(200000);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
    std::fclose(f);
    EXPECT_EQ(bytes[28], 8);  // bits per pixel
    simhost::Bitmap decoded;
    EXPECT_TRUE(simhost::DecodeBmp(bytes.data(), bytes.size(), &decoded));
    EXPECT_FALSE(simhost::DecodeBmp(bytes.data(), bytes.size() - 1, &decoded));
    EXPECT_FALSE(simhost::DecodeBmp(bytes.data(), 20, &decoded));
    // Without its file header, as a bitmap resource is stored.
    EXPECT_TRUE(simhost::DecodeBmp(bytes.data() + 14, bytes.size() - 14, &decoded));
    EXPECT_EQ(decoded.width, 292);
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

namespace {

long FileSize(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return -1;
    std::fseek(f, 0, SEEK_END);
    const long size = std::ftell(f);
    std::fclose(f);
    return size;
}

}  // namespace

// A display's picture is mostly flat colour: its file is compressed, a small part of the raw
// pixels (the demo's hundreds of pictures once took 250 MB stored uncompressed), and reads back
// pixel for pixel, a picture with detail as well as a flat one.
TEST(SimhostPng, PicturesAreCompressedAndReadBackWhole) {
    constexpr int kWidth = 400, kHeight = 256;
    struct Case {
        const char* what;
        uint32_t (*pixel)(int x, int y);
        long largest;  // bytes
    };
    const Case cases[] = {
        {"flat black with a white line",
         [](int x, int y) { return y == 100 || x == 7 ? 0xFFFFFFFFu : 0xFF000000u; }, 4000},
        {"bands of colour",
         [](int x, int y) {
             return 0xFF000000u | static_cast<uint32_t>((x / 40) * 0x101010 + y / 32);
         },
         20000},
    };
    const long raw = static_cast<long>(kHeight) * (1 + 4 * kWidth);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x)
                pixels[static_cast<size_t>(y) * kWidth + x] = c.pixel(x, y);
        }
        const std::string path = testing::TempDir() + "zv146_png_compressed.png";
        ASSERT_TRUE(simhost::WritePng(path, pixels.data(), kWidth, kHeight, kWidth));
        const long size = FileSize(path);
        EXPECT_GT(size, 0);
        EXPECT_LT(size, c.largest) << "the raw pixels are " << raw << " bytes";
        std::vector<uint32_t> back;
        int w = 0, h = 0;
        ASSERT_TRUE(simhost::ReadPng(path, &back, &w, &h));
        EXPECT_EQ(w, kWidth);
        EXPECT_EQ(h, kHeight);
        EXPECT_TRUE(back == pixels);
        std::remove(path.c_str());
    }
}
