/*
 * Turns BMP bytes into top-down, opaque 32-bit pixels and keeps the results by resource id. Open
 * sets where the images come from and forgets earlier results. Find answers from memory or, on the
 * first request for an id, fetches the bytes and hands them to DecodeBmp. Success and failure are
 * both remembered, so an id is not looked up again until the next Open.
 */
#include "bitmaps.h"

#include <cstring>
#include <fstream>
#include <iterator>

#if defined(_WIN32)
#include <windows.h>
#endif

namespace simhost {

namespace {
uint32_t Read32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t Read16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
}  // namespace

// Every check comes before the first write to out, so a false return leaves it as it was.
bool DecodeBmp(const unsigned char* data, size_t size, Bitmap* out) {
    size_t info = 0;
    size_t pixel_offset = 0;
    // Without the file header, info and pixel_offset stay 0; the zero offset later means that the
    // pixels follow the palette.
    if (size >= 14 && data[0] == 'B' && data[1] == 'M') {
        info = 14;
        pixel_offset = Read32(data + 10);
    }
    if (size < info + 40) return false;
    const unsigned char* h = data + info;
    const uint32_t header_size = Read32(h);
    const auto width = static_cast<int32_t>(Read32(h + 4));
    const auto signed_height = static_cast<int32_t>(Read32(h + 8));
    const uint16_t bits = Read16(h + 14);
    const uint32_t compression = Read32(h + 16);
    uint32_t colours = Read32(h + 32);
    if (header_size < 40 || header_size > size - info) return false;
    // These limits also keep the arithmetic in range: the height can be negated, and the largest
    // image, 16384 rows of 65536 bytes, is 1 GiB.
    if (width <= 0 || width > 16384 || signed_height == 0 || signed_height < -16384 ||
        signed_height > 16384 || compression != 0) {
        return false;
    }
    if (bits != 8 && bits != 24 && bits != 32) return false;
    const int height = signed_height < 0 ? -signed_height : signed_height;
    const size_t palette_at = info + header_size;
    // A zero count in an 8-bit image means the full palette of 256 entries.
    if (bits == 8 && colours == 0) colours = 256;
    if (bits != 8) colours = 0;
    if (colours > 256 || palette_at + 4 * static_cast<size_t>(colours) > size) return false;
    if (pixel_offset == 0) pixel_offset = palette_at + 4 * static_cast<size_t>(colours);
    // Rows are padded to a multiple of four bytes: 5 pixels of 24 bits take 15 bytes and are
    // stored in 16.
    const size_t row_size = ((static_cast<size_t>(width) * bits / 8) + 3) & ~static_cast<size_t>(3);
    // The offset is compared first so that the subtraction cannot wrap around.
    if (pixel_offset > size || row_size * height > size - pixel_offset) return false;

    out->width = width;
    out->height = height;
    out->pixels.assign(static_cast<size_t>(width) * height, 0xFF000000u);
    const unsigned char* palette = data + palette_at;
    for (int y = 0; y < height; ++y) {
        // A positive height means the bottom row is stored first: with height 3, output row 0
        // reads stored row 2.
        const int source_row = signed_height > 0 ? height - 1 - y : y;
        const unsigned char* row = data + pixel_offset + row_size * source_row;
        for (int x = 0; x < width; ++x) {
            uint32_t b = 0, g = 0, r = 0;
            if (bits == 8) {
                const unsigned index = row[x];
                // An index past the palette leaves the pixel black instead of reading beyond the
                // table.
                if (index < colours) {
                    b = palette[4 * index];
                    g = palette[4 * index + 1];
                    r = palette[4 * index + 2];
                }
            } else {
                const unsigned char* p = row + x * (bits / 8);
                b = p[0];
                g = p[1];
                r = p[2];
            }
            out->pixels[static_cast<size_t>(y) * width + x] =
                0xFF000000u | (r << 16) | (g << 8) | b;
        }
    }
    return true;
}

void ModuleBitmaps::Open(const std::string& module_path, void* library) {
    const size_t slash = module_path.find_last_of("/\\");
    folder_ = slash == std::string::npos ? std::string(".") : module_path.substr(0, slash);
    library_ = library;
    // This destroys the stored bitmaps, so pointers returned by Find before this call must no
    // longer be used.
    cache_.clear();
    missing_.clear();
}

const Bitmap* ModuleBitmaps::Find(uint32_t resource_id) {
    if (const auto it = cache_.find(resource_id); it != cache_.end()) return &it->second;
    if (missing_.count(resource_id)) return nullptr;
    Bitmap bitmap;
    bool ok = false;
#if defined(_WIN32)
    if (library_) {
        auto module = reinterpret_cast<HMODULE>(library_);
        HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(resource_id), MAKEINTRESOURCEA(2));
        HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
        const void* bytes = loaded ? LockResource(loaded) : nullptr;
        if (bytes) {
            ok = DecodeBmp(static_cast<const unsigned char*>(bytes), SizeofResource(module, found),
                           &bitmap);
        }
    }
#else
    std::ifstream file(folder_ + "/bitmaps/" + std::to_string(resource_id) + ".bmp",
                       std::ios::binary);
    if (file) {
        const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                               std::istreambuf_iterator<char>());
        ok = DecodeBmp(bytes.data(), bytes.size(), &bitmap);
    }
#endif
    if (!ok) {
        missing_[resource_id] = true;
        return nullptr;
    }
    // Map elements stay in place when others are added, so the pointer holds across later Find
    // calls.
    return &(cache_[resource_id] = std::move(bitmap));
}

}  // namespace simhost
