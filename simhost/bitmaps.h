// The module's bitmap resources as the simulated host shows them: read from the module's own
// resources on Windows and, on Linux, from the generated files beside the module
// ("bitmaps/<id>.bmp").
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace simhost {

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0xAARRGGBB, top row first
};

// Decodes an uncompressed BMP of 8, 24 or 32 bits per pixel, with its file header ("BM") or
// without it (as a bitmap resource is stored). False for anything else or a truncated image.
bool DecodeBmp(const unsigned char* data, size_t size, Bitmap* out);

class ModuleBitmaps {
public:
    // The module file (its folder, on Linux) and its loaded library (Windows).
    void Open(const std::string& module_path, void* library);
    // The image of a resource id; null when the module has none.
    const Bitmap* Find(uint32_t resource_id);

private:
    std::string folder_;
    void* library_ = nullptr;
    std::map<uint32_t, Bitmap> cache_;
    std::map<uint32_t, bool> missing_;
};

}  // namespace simhost
