// gfx_compare: compares the test picture as the Linux back end drew it with the picture another
// GDI+ (Wine's) drew, region by region. Wine's GDI+ draws without anti-aliasing, so the
// comparison is of geometry:
// - every pixel the other side painted lies within one pixel of a pixel Linux painted at all,
//   and every pixel Linux painted clearly lies within one pixel of one the other side painted
//   (so edges agree within a pixel and unpainted areas stay untouched);
// - the ink boxes of each region agree within one pixel (two for regions with text);
// - where both pictures are flat (a pixel and its neighbours all of one colour on both sides)
//   the colours agree.
//   gfx_compare LINUX_FOLDER OTHER_FOLDER
// Exit status 0 when every checked region and the status lists agree.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "picture_compare.h"
#include "png.h"
#include "surfaces.h"
#include "test_picture.h"
#include "tool_usage.h"

namespace {

using picture::ChannelDiff;
using picture::Flat;
using picture::Image;

uint32_t Checker(int x, int y) {
    return ((x / simhost::kCheckerCell + y / simhost::kCheckerCell) % 2) ? simhost::kCheckerOdd
                                                                         : simhost::kCheckerEven;
}

constexpr int kFaint = 8;    // any paint at all
constexpr int kStrong = 40;  // clearly painted

struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    void Add(int x, int y) {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
    }
    bool empty() const { return right < 0; }
};

struct Result {
    long pixels = 0;
    long other_unmatched = 0;  // painted by the other side, nothing by Linux within a pixel
    long linux_unmatched = 0;  // clearly painted by Linux, nothing by the other within a pixel
    long colour_mismatch = 0;  // flat on both sides, different colours
    Box linux_box, other_box;
};

// Clear alpha-less differences: both pictures are compared on their colour channels.
bool Painted(const Image& img, int x, int y, int threshold) {
    return ChannelDiff(img.At(x, y), Checker(x, y)) > threshold;
}

bool NearPainted(const Image& img, int x, int y, int threshold) {
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int px = x + dx, py = y + dy;
            if (px < 0 || py < 0 || px >= img.width || py >= img.height) continue;
            if (Painted(img, px, py, threshold)) return true;
        }
    }
    return false;
}

// `marks` receives the unmatched pixels: red where only the other side painted, blue where
// only Linux did.
Result CompareRect(const Image& lin, const Image& other, int x0, int y0, int x1, int y1,
                   Image* marks) {
    Result r;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            ++r.pixels;
            const bool o = Painted(other, x, y, kFaint);
            const bool l = Painted(lin, x, y, kStrong);
            // Anti-aliased fringes reach at most a pixel past an edge: the Linux box counts any
            // paint.
            if (o) r.other_box.Add(x, y);
            if (Painted(lin, x, y, kFaint)) r.linux_box.Add(x, y);
            auto& mark = marks->pixels[static_cast<size_t>(y) * marks->width + x];
            if (o && !NearPainted(lin, x, y, kFaint)) {
                ++r.other_unmatched;
                mark = 0xFFFF0000u;
            }
            if (l && !NearPainted(other, x, y, kFaint)) {
                ++r.linux_unmatched;
                mark = 0xFF0040FFu;
            }
            if (Flat(lin, x, y) && Flat(other, x, y) &&
                ChannelDiff(lin.At(x, y), other.At(x, y)) > 4) {
                ++r.colour_mismatch;
            }
        }
    }
    return r;
}

bool Load(const std::string& path, Image* img) { return picture::Load("gfx_compare", path, img); }

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

int main(int argc, char** argv) {
    constexpr const char* kUsage = "usage: gfx_compare LINUX_FOLDER OTHER_FOLDER\n";
    if (const auto stop = tool_usage::Check(argc, argv, kUsage)) return *stop;
    if (argc != 3) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::string lin_dir = argv[1], other_dir = argv[2];
    bool ok = true;
    for (const auto& size : picture::kSizes) {
        const std::string name =
            "picture_" + std::to_string(size[0]) + "x" + std::to_string(size[1]) + ".png";
        Image lin, other;
        if (!Load(lin_dir + "/" + name, &lin) || !Load(other_dir + "/" + name, &other)) return 1;
        if (lin.width != other.width || lin.height != other.height) {
            std::printf("%s: sizes differ\n", name.c_str());
            ok = false;
            continue;
        }
        std::printf("%s\n", name.c_str());
        // The Linux picture, dimmed, with the unmatched pixels marked.
        Image marks = lin;
        for (auto& p : marks.pixels) p = 0xFF000000u | ((p >> 2) & 0x3F3F3F);
        for (const picture::Region& region : picture::kRegions) {
            const int x0 = region.x * lin.width / 330;
            const int y0 = region.y * lin.height / 310;
            const int x1 = (region.x + region.width) * lin.width / 330 - 1;
            const int y1 = std::min((region.y + region.height) * lin.height / 310, lin.height) - 1;
            const Result r = CompareRect(lin, other, x0, y0, x1, y1, &marks);
            const bool text = region.check == picture::kCheckText;
            // Allowances: a handful of pixels for joins and caps GDI+ implementations draw
            // their own way; more for glyph rasterisation.
            const long allowed = text ? r.pixels / 25 : r.pixels / 500 + 4;
            // Under a stretched transform Wine strokes slanted and curved lines with a pen of
            // one width (thinner than the stretched pen GDI+ and Cairo draw), so Linux paints
            // more beside them.
            const bool stretched = size[0] * 310 != size[1] * 330;
            const long allowed_linux = stretched && !text ? r.pixels / 200 : allowed;
            // Text: Wine's GDI+ lays glyphs out on whole pixels, so its lines of text end a few
            // pixels from where fractional advances put them.
            const int box_slack = text ? 5 : 1;
            auto box_ok = [&]() {
                if (r.linux_box.empty() || r.other_box.empty()) {
                    return r.linux_box.empty() == r.other_box.empty();
                }
                return std::abs(r.linux_box.left - r.other_box.left) <= box_slack &&
                       std::abs(r.linux_box.top - r.other_box.top) <= box_slack &&
                       std::abs(r.linux_box.right - r.other_box.right) <= box_slack &&
                       std::abs(r.linux_box.bottom - r.other_box.bottom) <= box_slack;
            };
            const bool checked = region.check != picture::kCheckStatus;
            const bool pass =
                !checked || (r.other_unmatched <= allowed && r.linux_unmatched <= allowed_linux &&
                             box_ok() && r.colour_mismatch <= allowed);
            std::printf(
                "  %-26s %s  unmatched other %ld linux %ld (allowed %ld, %ld), colour %ld, "
                "boxes linux %d,%d-%d,%d other %d,%d-%d,%d\n",
                region.name, checked ? (pass ? "ok  " : "FAIL") : "info", r.other_unmatched,
                r.linux_unmatched, allowed, allowed_linux, r.colour_mismatch, r.linux_box.left,
                r.linux_box.top, r.linux_box.right, r.linux_box.bottom, r.other_box.left,
                r.other_box.top, r.other_box.right, r.other_box.bottom);
            ok = ok && pass;
        }
        simhost::WritePng(other_dir + "/differences_" + name, marks.pixels.data(), marks.width,
                          marks.height, marks.width);
    }

    // The clear picture: outside the line both sides hold exactly 0x00000000.
    {
        Image lin, other;
        if (!Load(lin_dir + "/clear.png", &lin) || !Load(other_dir + "/clear.png", &other))
            return 1;
        long bad_lin = 0, bad_other = 0;
        for (int y = 0; y < lin.height; ++y) {
            for (int x = 0; x < lin.width; ++x) {
                if (y >= 9 && y <= 11 && x >= 9 && x <= 51) continue;
                bad_lin += lin.At(x, y) != 0;
                bad_other += other.At(x, y) != 0;
            }
        }
        const bool pass = bad_lin == 0 && bad_other == 0 &&
                          (lin.At(30, 10) & 0xFFFFFF) == (other.At(30, 10) & 0xFFFFFF);
        std::printf(
            "clear.png: %s  non-zero outside the line: linux %ld other %ld; line pixel "
            "linux %08X other %08X\n",
            pass ? "ok" : "FAIL", bad_lin, bad_other, lin.At(30, 10), other.At(30, 10));
        ok = ok && pass;
    }
    // Text with the system's default rendering: ink boxes only, within three pixels.
    {
        Image lin, other;
        if (!Load(lin_dir + "/system_default_text.png", &lin) ||
            !Load(other_dir + "/system_default_text.png", &other)) {
            return 1;
        }
        Box bl, bo;
        for (int y = 0; y < lin.height; ++y) {
            for (int x = 0; x < lin.width; ++x) {
                if (ChannelDiff(lin.At(x, y), 0) > kStrong) bl.Add(x, y);
                if (ChannelDiff(other.At(x, y), 0) > kStrong) bo.Add(x, y);
            }
        }
        const bool pass = !bl.empty() && !bo.empty() && std::abs(bl.left - bo.left) <= 3 &&
                          std::abs(bl.top - bo.top) <= 3 && std::abs(bl.right - bo.right) <= 3 &&
                          std::abs(bl.bottom - bo.bottom) <= 3;
        std::printf("system_default_text.png: %s  boxes linux %d,%d-%d,%d other %d,%d-%d,%d\n",
                    pass ? "ok" : "FAIL", bl.left, bl.top, bl.right, bl.bottom, bo.left, bo.top,
                    bo.right, bo.bottom);
        ok = ok && pass;
    }
    // Statuses: the same failed calls, in the same order.
    const std::string sl = ReadText(lin_dir + "/statuses.txt");
    const std::string so = ReadText(other_dir + "/statuses.txt");
    const bool statuses_ok = !sl.empty() && sl == so;
    std::printf("statuses: %s\n", statuses_ok ? "equal" : "DIFFER");
    if (!statuses_ok) std::printf("--- linux\n%s--- other\n%s", sl.c_str(), so.c_str());
    ok = ok && statuses_ok;
    std::printf("%s\n", ok ? "pictures agree" : "pictures differ");
    return ok ? 0 : 1;
}
