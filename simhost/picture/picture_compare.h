// What the comparisons of pictures drawn by two back ends share (gfx_compare, display_compare).
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "png.h"

namespace picture {

struct Image {
    std::vector<uint32_t> pixels;
    int width = 0;
    int height = 0;
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// The largest difference of the colour channels (alpha is not compared).
inline int ChannelDiff(uint32_t a, uint32_t b) {
    int d = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        d = std::max(d, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                 static_cast<int>((b >> shift) & 0xFF)));
    }
    return d;
}

// A pixel and its eight neighbours all of one colour.
inline bool Flat(const Image& img, int x, int y) {
    if (x < 1 || y < 1 || x + 1 >= img.width || y + 1 >= img.height) return false;
    const uint32_t c = img.At(x, y) & 0xFFFFFF;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if ((img.At(x + dx, y + dy) & 0xFFFFFF) != c) return false;
        }
    }
    return true;
}

inline bool Load(const char* program, const std::string& path, Image* img) {
    if (simhost::ReadPng(path, &img->pixels, &img->width, &img->height)) return true;
    std::fprintf(stderr, "%s: cannot read %s\n", program, path.c_str());
    return false;
}

}  // namespace picture
