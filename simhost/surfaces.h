// Drawing surfaces of the simulated host: the device contexts it hands to gauge elements that
// are drawn into (an image surface on Linux, a DIB section in a memory device context on
// Windows), and saving them as PNG.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bitmaps.h"
#include "platform/gauge_api.h"

namespace simhost {

struct Surface {
    int width = 0;
    int height = 0;
    void* device_context = nullptr;  // what an element's device_context holds
    uint32_t* pixels = nullptr;      // 0xAARRGGBB words, top row first
    int stride = 0;                  // pixels per row
    void* bitmap = nullptr;          // Windows: the DIB section
    void* previous_bitmap = nullptr;
};

bool CreateSurface(int width, int height, Surface* surface);
void DestroySurface(Surface* surface);
// Call before reading the pixels (finishes pending drawing) and after writing them directly.
void SyncPixels(Surface& surface);
void PixelsChanged(Surface& surface);
// Copies a bitmap into a surface, scaled to the surface's size (nearest pixel).
void FillBitmap(Surface& surface, const Bitmap& bitmap);
// The stand-in for an element's bitmap that the module does not have: squares of `cell` pixels
// in two colours.
void FillCheckerboard(Surface& surface, uint32_t even, uint32_t odd, int cell);
// Written opaque: the colours over black, as the host shows a drawn element.
bool SaveSurfacePng(Surface& surface, const std::string& path);
// Written as drawn, alpha and all: the drawing layer's test pictures, whose clear must leave
// every pixel 0.
bool SaveSurfacePngAsDrawn(Surface& surface, const std::string& path);

constexpr uint32_t kCheckerEven = 0xFF3C4650u;
constexpr uint32_t kCheckerOdd = 0xFF505A64u;
constexpr int kCheckerCell = 8;

// Image flags of an element drawn into (a bright image in a DIB section).
constexpr uint32_t kDrawnElementFlags = 0x24;
// The image flag by which an element's black lets the elements below it show.
constexpr uint32_t kImageTransparent = 0x1;

// Points fontconfig at simhost's own font configuration, which maps the module's display
// families to installed fonts (Linux; under Wine the registry does this). Leaves a
// configuration chosen by the environment alone.
void UseSimhostFonts();
// Fills the surface with `background` and writes `text` centred on one line in the font family,
// `height` pixels high; colours as a string element carries them (red in the low byte).
void DrawBoxText(Surface& surface, const char* text, const char* family, int height,
                 uint32_t foreground, uint32_t background);
// The size in pixels of the ink DrawBoxText draws `text` with; false when it cannot be measured.
bool BoxTextSize(const char* text, const char* family, int height, double* width,
                 double* text_height);

// The surfaces of drawn elements, one per placed gauge instance and element. A surface is made
// when its element is first prepared, holding the element's image, and keeps what was drawn
// into it from frame to frame, as the element's picture does.
class ElementSurfaces {
public:
    ElementSurfaces();
    ~ElementSurfaces();
    ElementSurfaces(const ElementSurfaces&) = delete;
    ElementSurfaces& operator=(const ElementSurfaces&) = delete;

    // The module's images: a drawn element starts as its bitmap, at the bitmap's size.
    void SetBitmaps(ModuleBitmaps* bitmaps) { bitmaps_ = bitmaps; }
    // Pixel size of the bitmap resource of a drawn element, in place of the bitmap's own size (a
    // host that stretches the element); the element's surface is made again at that size.
    void SetResourceSize(uint32_t resource_id, int width, int height);
    // Before a gauge instance's pre-draw: each of its drawn elements gets its surface, size and
    // device context.
    void Prepare(size_t instance, GaugeHeader& header);
    // The surface of the n-th drawn element of an instance (in element-list order); null when
    // there is none yet.
    Surface* Find(size_t instance, int n = 0);
    // The surface of that element of an instance; null when it has none.
    Surface* FindElement(size_t instance, const ElementHeader* element);
    // The instance's first drawn element lets the images below it show through its black: its
    // picture alone is not what the host shows.
    bool SeesThrough(size_t instance) const;
    // Every surface goes (the module that owned the elements was unloaded); sizes stay.
    void Clear();

private:
    struct Entry {
        size_t instance;
        const ElementHeader* element;
        Surface surface;
    };
    std::vector<Entry> entries_;
    std::map<uint32_t, std::pair<int, int>> sizes_;
    ModuleBitmaps* bitmaps_ = nullptr;

    void PrepareElement(size_t instance, ElementHeader* element, int depth);
};

}  // namespace simhost
