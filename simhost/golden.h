// Golden pictures: a drawn picture compared pixel by pixel with a committed PNG file, for the
// scenario command `expect-png` and the display tests. The pictures depend on the fonts, so both
// draw with simhost's own font configuration (simhost/fonts/fonts.conf).
//
// With ZV_UPDATE_GOLDEN=1 in the environment the golden file is written afresh instead (an
// intended change of a picture); otherwise a picture that differs is written beside the build as
// OUT_FOLDER/golden/NAME.actual.png with NAME.diff.png (the golden picture dimmed, the pixels
// that differ in red) and the message names the pixels that differ.
#pragma once

#include <cstdint>
#include <string>

namespace simhost {

// The largest difference of a colour channel (0..255) that still counts as the same pixel: the
// anti-aliased edges of one picture drawn by two builds of the same code.
constexpr int kGoldenTolerance = 24;

// False when the golden pictures cannot be compared here (a build without Cairo's PNG files).
bool GoldenCheckable();

// Compares `pixels` (0xAARRGGBB words, alpha not compared, `stride` pixels a row) with the PNG
// file `golden_path`. True when every pixel is within `tolerance`, or the golden file was
// written on purpose; `message` says what was compared and, on a difference, where.
bool CompareGolden(const uint32_t* pixels, int width, int height, int stride,
                   const std::string& golden_path, const std::string& out_folder, int tolerance,
                   std::string* message);

}  // namespace simhost
