// display_compare: compares the displays' pictures as the Linux module drew them (Cairo) with
// those the Windows module drew under Wine (GDI+), file by file of the same name. Wine's GDI+
// draws without anti-aliasing, so it is no pixel reference; what must agree is geometry:
// - every pixel of the other picture has a pixel of like colour within one pixel in the Linux
//   one, and every pixel inside a flat area of the Linux picture (a pixel and its neighbours all
//   of one colour: fills, the background, the middle of wide strokes) one in the other, so edges
//   agree within a pixel and unpainted areas stay untouched;
// - where both pictures are flat the colours agree.
// Text is drawn by two rasterisers from the same font files, so a share of its pixels (up to
// kAllowedPerMille of the picture) may stand apart. Prints the mean pixel difference as a figure.
//   display_compare LINUX_FOLDER OTHER_FOLDER NAME.png...
// Exit status 0 when every picture agrees.
#include <cstdio>
#include <string>

#include "picture_compare.h"
#include "tool_usage.h"

namespace {

using picture::ChannelDiff;
using picture::Flat;
using picture::Image;

constexpr int kLike = 64;                // colours this close are the same ink
constexpr int kFlatColourTolerance = 4;  // flat on both sides: the same colour
constexpr long kAllowedPerMille = 3;     // unmatched pixels allowed, per thousand

bool LikeNearby(const Image& img, int x, int y, uint32_t colour) {
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int px = x + dx, py = y + dy;
            if (px < 0 || py < 0 || px >= img.width || py >= img.height) continue;
            if (ChannelDiff(img.At(px, py), colour) <= kLike) return true;
        }
    }
    return false;
}

bool Load(const std::string& path, Image* img) {
    return picture::Load("display_compare", path, img);
}

}  // namespace

int main(int argc, char** argv) {
    constexpr const char* kUsage = "usage: display_compare LINUX_FOLDER OTHER_FOLDER NAME.png...\n";
    if (const auto stop = tool_usage::Check(argc, argv, kUsage)) return *stop;
    if (argc < 4) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    bool ok = true;
    for (int i = 3; i < argc; ++i) {
        const std::string name = argv[i];
        Image lin, other;
        if (!Load(std::string(argv[1]) + "/" + name, &lin) ||
            !Load(std::string(argv[2]) + "/" + name, &other)) {
            return 1;
        }
        if (lin.width != other.width || lin.height != other.height) {
            std::printf("%s: sizes differ\n", name.c_str());
            ok = false;
            continue;
        }
        long other_unmatched = 0, linux_unmatched = 0, colour_mismatch = 0;
        double sum = 0.0;
        for (int y = 0; y < lin.height; ++y) {
            for (int x = 0; x < lin.width; ++x) {
                const uint32_t l = lin.At(x, y), o = other.At(x, y);
                for (int shift = 0; shift <= 16; shift += 8) {
                    sum += std::abs(static_cast<int>((l >> shift) & 0xFF) -
                                    static_cast<int>((o >> shift) & 0xFF));
                }
                if (!LikeNearby(lin, x, y, o)) ++other_unmatched;
                const bool lin_flat = Flat(lin, x, y);
                if (lin_flat && !LikeNearby(other, x, y, l)) ++linux_unmatched;
                if (lin_flat && Flat(other, x, y) && ChannelDiff(l, o) > kFlatColourTolerance) {
                    ++colour_mismatch;
                }
            }
        }
        const long pixels = static_cast<long>(lin.width) * lin.height;
        const long allowed = pixels * kAllowedPerMille / 1000;
        const bool agree =
            other_unmatched <= allowed && linux_unmatched <= allowed && colour_mismatch <= allowed;
        std::printf(
            "%s: %s; mean difference %.2f per channel (0..255); unmatched within a pixel: %ld "
            "of the other's, %ld of Linux's flat pixels; flat colours apart: %ld (allowed %ld "
            "each)\n",
            name.c_str(), agree ? "agree" : "DIFFER", sum / (3.0 * pixels), other_unmatched,
            linux_unmatched, colour_mismatch, allowed);
        ok = ok && agree;
    }
    return ok ? 0 : 1;
}
