#include "gauge_picture.h"

namespace simhost {

namespace {

constexpr uint32_t kTransparentBlack = 0xFF000000u;
constexpr int kMaxDepth = 512;  // panels chain their elements one after another
constexpr int kMaxListLength = 64;

// A drawn surface shows its colours whatever its alpha (the host shows the bitmap's colours);
// a static image or icon other than the first lets its black through.
enum class PasteMode { kOpaque, kBlackTransparent, kSurface };

void Paste(GaugePicture& picture, const uint32_t* pixels, int width, int height, int stride,
           int left, int top, PasteMode mode) {
    for (int y = 0; y < height; ++y) {
        const int py = top + y;
        if (py < 0 || py >= picture.height) continue;
        for (int x = 0; x < width; ++x) {
            const int px = left + x;
            if (px < 0 || px >= picture.width) continue;
            uint32_t colour = pixels[static_cast<size_t>(y) * stride + x];
            if (mode == PasteMode::kBlackTransparent && colour == kTransparentBlack) continue;
            if (mode == PasteMode::kSurface) colour |= 0xFF000000u;
            picture.pixels[static_cast<size_t>(py) * picture.width + px] = colour;
        }
    }
}

void PaintElement(Panel& panel, size_t instance, ElementHeader* element, bool first, int depth,
                  GaugePicture& picture) {
    if (depth > kMaxDepth) return;
    if ((element->image_flags & kImageHidden) == 0) {
        if (Surface* surface = panel.surfaces.FindElement(instance, element)) {
            SyncPixels(*surface);
            Paste(picture, surface->pixels, surface->width, surface->height, surface->stride,
                  element->position.x, element->position.y, PasteMode::kSurface);
        } else if (element->kind == kElementStaticImage || element->kind == kElementIcon) {
            if (const Bitmap* bitmap = panel.bitmaps.Find(element->resource_id)) {
                Paste(picture, bitmap->pixels.data(), bitmap->width, bitmap->height, bitmap->width,
                      element->position.x, element->position.y,
                      first ? PasteMode::kOpaque : PasteMode::kBlackTransparent);
            }
        }
    }
    if (!element->next_element) return;
    for (int i = 0; i < kMaxListLength && element->next_element[i]; ++i) {
        PaintElement(panel, instance, element->next_element[i], false, depth + 1, picture);
    }
}

}  // namespace

bool ComposeGaugePicture(Panel& panel, size_t instance, GaugePicture* picture) {
    if (instance >= panel.instances().size()) return false;
    GaugeHeader& header = panel.instances()[instance].header;
    if (!header.elements || !header.elements[0]) return false;
    const Bitmap* base = panel.bitmaps.Find(header.elements[0]->resource_id);
    if (!base) return false;
    picture->width = base->width;
    picture->height = base->height;
    picture->pixels.assign(static_cast<size_t>(base->width) * base->height, kTransparentBlack);
    for (int i = 0; i < kMaxListLength && header.elements[i]; ++i) {
        PaintElement(panel, instance, header.elements[i], i == 0, 0, *picture);
    }
    return true;
}

ElementHeader* NthElement(GaugeHeader& header, int n) {
    if (n < 0 || !header.elements) return nullptr;
    ElementHeader* element = header.elements[0];
    for (int i = 0; element && i < n; ++i) {
        element = element->next_element ? element->next_element[0] : nullptr;
    }
    return element;
}

}  // namespace simhost
