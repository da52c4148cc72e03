// PNG files of 32-bit pictures: the writer compresses the pixels with zlib (where a build has no
// zlib, it stores them uncompressed), and the reader reads back what the writer wrote (and
// nothing else).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace simhost {

// Pixels as 0xAARRGGBB words, row after row; saved as RGBA with the channels as they stand.
bool WritePng(const std::string& path, const uint32_t* pixels, int width, int height,
              int stride_pixels);

// Reads a PNG that WritePng wrote; false for anything else.
bool ReadPng(const std::string& path, std::vector<uint32_t>* pixels, int* width, int* height);

}  // namespace simhost
