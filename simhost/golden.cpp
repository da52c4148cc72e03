/*
 * Checks a drawn picture against a stored PNG through Cairo, or writes that PNG afresh when the
 * environment asks for it. CompareGolden first packs the caller's rows into a tight array of
 * 0xRRGGBB words; the PNG reader yields the same layout, so one index addresses the same pixel in
 * both. A missing file, another size or a pixel out of tolerance all end in the same place, where
 * the drawn picture is saved and the reasons gathered in one text stream become the message. On
 * Windows two stubs stand in, and neither reads nor writes a file.
 */
#include "golden.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

#ifndef _WIN32
#include <cairo.h>
#include <sys/stat.h>
#endif

namespace simhost {

#ifdef _WIN32

bool GoldenCheckable() { return false; }

// False here means that nothing was compared, not that the pictures differ; GoldenCheckable tells
// a caller which it is.
bool CompareGolden(const uint32_t*, int, int, int, const std::string&, const std::string&, int,
                   std::string* message) {
    *message = "golden pictures are compared only where Cairo draws";
    return false;
}

#else

namespace {

// The folder goes first, so a dot in a folder's name cannot cut the result: "golden.d/pfd" gives
// "pfd". Just the last extension is dropped, so "a/pfd.v2.png" gives "pfd.v2".
std::string BaseName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// Opaque RGB pixels into a PNG file (compressed: the golden files are committed).
bool WriteRgbPng(const std::vector<uint32_t>& rgb, int width, int height, const std::string& path) {
    // Cairo reports failure through the surface's status, not a null pointer, and even a failed
    // surface has to be destroyed.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return false;
    }
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    // Cairo counts its stride in bytes and chooses it itself, so rows are found by it and not by
    // width * 4.
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) row[x] = rgb[static_cast<size_t>(y) * width + x];
    }
    // The pixels were written behind Cairo's back; it must be told before it reads the surface for
    // the PNG.
    cairo_surface_mark_dirty(s);
    const bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

// On failure the three outputs stay as they were. On success the rows are packed without padding
// and the unused top byte is cleared, so words compare directly with the drawn ones.
bool ReadRgbPng(const std::string& path, std::vector<uint32_t>* rgb, int* width, int* height) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    const bool ok = cairo_surface_status(s) == CAIRO_STATUS_SUCCESS;
    if (ok) {
        cairo_surface_flush(s);
        *width = cairo_image_surface_get_width(s);
        *height = cairo_image_surface_get_height(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        const int stride = cairo_image_surface_get_stride(s);
        rgb->resize(static_cast<size_t>(*width) * *height);
        for (int y = 0; y < *height; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
            for (int x = 0; x < *width; ++x) {
                (*rgb)[static_cast<size_t>(y) * *width + x] = row[x] & 0xFFFFFFu;
            }
        }
    }
    cairo_surface_destroy(s);
    return ok;
}

// The largest of the three channel differences, not their sum: 0x102030 against 0x142028 differs
// by 4, 0 and 8, which gives 8. The channels are made signed first, as an unsigned subtraction
// would wrap.
int ChannelDiff(uint32_t a, uint32_t b) {
    int d = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int ca = static_cast<int>((a >> shift) & 0xFF);
        const int cb = static_cast<int>((b >> shift) & 0xFF);
        d = std::max(d, std::abs(ca - cb));
    }
    return d;
}

std::string Hex(uint32_t v) {
    char text[16];
    std::snprintf(text, sizeof text, "%06X", v & 0xFFFFFFu);
    return text;
}

}  // namespace

bool GoldenCheckable() { return true; }

bool CompareGolden(const uint32_t* pixels, int width, int height, int stride,
                   const std::string& golden_path, const std::string& out_folder, int tolerance,
                   std::string* message) {
    // Here the stride counts pixels, unlike Cairo's, and may exceed the width; the padding is left
    // behind in this copy.
    std::vector<uint32_t> actual(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            actual[static_cast<size_t>(y) * width + x] =
                pixels[static_cast<size_t>(y) * stride + x] & 0xFFFFFFu;
        }
    }
    // The value must be exactly "1"; anything else, "0" and "true" included, compares as usual.
    const char* update = std::getenv("ZV_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        const bool ok = WriteRgbPng(actual, width, height, golden_path);
        *message =
            (ok ? "golden picture written: " : "cannot write the golden picture ") + golden_path;
        return ok;
    }
    std::vector<uint32_t> golden;
    int gw = 0, gh = 0;
    std::ostringstream s;
    if (!ReadRgbPng(golden_path, &golden, &gw, &gh)) {
        s << "no golden picture " << golden_path << " (ZV_UPDATE_GOLDEN=1 writes it)";
    } else if (gw != width || gh != height) {
        s << golden_path << " is " << gw << " x " << gh << ", the picture " << width << " x "
          << height;
    } else {
        std::vector<uint32_t> diff(actual.size());
        long count = 0;
        // The box starts inside out, so the first differing pixel sets all four sides.
        int left = width, top = height, right = -1, bottom = -1;
        std::string first;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const size_t i = static_cast<size_t>(y) * width + x;
                const uint32_t g = golden[i];
                // The golden picture at a quarter of its brightness, the differences red.
                diff[i] = (g >> 2) & 0x3F3F3Fu;
                // A difference equal to the tolerance still passes: with 24, a channel off by 24
                // matches and one off by 25 does not.
                if (ChannelDiff(g, actual[i]) <= tolerance) continue;
                diff[i] = 0xFF0000u;
                if (count < 5) {
                    first += " (" + std::to_string(x) + "," + std::to_string(y) + ") " + Hex(g) +
                             " -> " + Hex(actual[i]);
                }
                ++count;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        // A match returns before any folder or file is made.
        if (count == 0) {
            *message = "the picture matches " + golden_path;
            return true;
        }
        s << count << " pixels differ from " << golden_path << " by more than " << tolerance
          << ", within x " << left << ".." << right << ", y " << top << ".." << bottom
          << "; golden -> drawn:" << first;
        const std::string folder = (out_folder.empty() ? std::string(".") : out_folder) + "/golden";
        // The result is not looked at, since the folder may exist already. One level is made, so
        // out_folder itself must exist; otherwise the write fails and the message leaves the file
        // out.
        mkdir(folder.c_str(), 0777);
        const std::string stem = folder + "/" + BaseName(golden_path);
        if (WriteRgbPng(diff, width, height, stem + ".diff.png")) {
            s << "; see " << stem << ".diff.png";
        }
    }
    const std::string folder = (out_folder.empty() ? std::string(".") : out_folder) + "/golden";
    mkdir(folder.c_str(), 0777);
    const std::string actual_path = folder + "/" + BaseName(golden_path) + ".actual.png";
    if (WriteRgbPng(actual, width, height, actual_path)) s << " and " << actual_path;
    *message = s.str();
    return false;
}

#endif

}  // namespace simhost
