#include "gauge_picture.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "surfaces.h"

namespace simhost {

namespace {

constexpr uint32_t kTransparentBlack = 0xFF000000u;
constexpr int kMaxDepth = 512;  // panels chain their elements one after another
constexpr int kMaxListLength = 64;

// A drawn surface shows its colours whatever its alpha (the host shows the bitmap's colours),
// and its black too unless its element asks for transparency; a static image or icon other than
// the first lets its black through.
enum class PasteMode { kOpaque, kBlackTransparent, kSurface, kSurfaceTransparent };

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
            if (mode == PasteMode::kSurfaceTransparent && (colour & 0x00FFFFFFu) == 0) continue;
            if (mode == PasteMode::kSurface || mode == PasteMode::kSurfaceTransparent) {
                colour |= 0xFF000000u;
            }
            picture.pixels[static_cast<size_t>(py) * picture.width + px] = colour;
        }
    }
}

// A bitmap turned by `radians` (clockwise on screen) about its point (pivot_x, pivot_y), placed
// with that point at (at_x, at_y); black stays transparent, as for any image after the first.
void PasteTurned(GaugePicture& picture, const Bitmap& bitmap, double pivot_x, double pivot_y,
                 double at_x, double at_y, double radians) {
    const double c = std::cos(radians), s = std::sin(radians);
    const double reach = std::hypot(std::max(pivot_x, bitmap.width - pivot_x),
                                    std::max(pivot_y, bitmap.height - pivot_y)) +
                         1.0;
    const int left = static_cast<int>(std::floor(at_x - reach));
    const int top = static_cast<int>(std::floor(at_y - reach));
    const int right = static_cast<int>(std::ceil(at_x + reach));
    const int bottom = static_cast<int>(std::ceil(at_y + reach));
    for (int py = std::max(top, 0); py <= bottom && py < picture.height; ++py) {
        for (int px = std::max(left, 0); px <= right && px < picture.width; ++px) {
            // Back from the picture into the bitmap.
            const double dx = px + 0.5 - at_x, dy = py + 0.5 - at_y;
            const double bx = c * dx + s * dy + pivot_x, by = -s * dx + c * dy + pivot_y;
            if (bx < 0 || by < 0 || bx >= bitmap.width || by >= bitmap.height) continue;
            const uint32_t colour =
                bitmap.pixels[static_cast<size_t>(by) * bitmap.width + static_cast<size_t>(bx)];
            if (colour == kTransparentBlack) continue;
            picture.pixels[static_cast<size_t>(py) * picture.width + px] = colour;
        }
    }
}

// The angle (radians, clockwise from the bitmap's own direction) at which a needle shows
// `value`: by its dial table, between the two points around the value, as the host turns it.
double NeedleRadians(const NeedleElement& needle, double value) {
    if (!needle.table || needle.table_size == 0) return value * std::numbers::pi / 180.0;
    const PixPoint at = needle.header.position;
    auto angle_of = [&](const NeedlePoint& p) {
        return std::atan2(static_cast<double>(p.point.y - at.y),
                          static_cast<double>(p.point.x - at.x));
    };
    std::vector<NeedlePoint> points(needle.table, needle.table + needle.table_size);
    std::sort(points.begin(), points.end(),
              [](const NeedlePoint& a, const NeedlePoint& b) { return a.value < b.value; });
    // Screen angles along the dial, unwrapped so that each step is the short way round.
    std::vector<double> angles;
    for (const NeedlePoint& p : points) {
        double a = angle_of(p);
        if (!angles.empty()) {
            while (a - angles.back() > std::numbers::pi) a -= 2 * std::numbers::pi;
            while (a - angles.back() < -std::numbers::pi) a += 2 * std::numbers::pi;
        }
        angles.push_back(a);
    }
    double screen = angles.front();
    if (!std::isfinite(value) || value <= points.front().value) {
        screen = angles.front();
    } else if (value >= points.back().value) {
        screen = angles.back();
    } else {
        for (size_t i = 1; i < points.size(); ++i) {
            if (value > points[i].value) continue;
            const double span = points[i].value - points[i - 1].value;
            const double t = span > 0 ? (value - points[i - 1].value) / span : 0.0;
            screen = angles[i - 1] + t * (angles[i] - angles[i - 1]);
            break;
        }
    }
    return screen;
}

// One of an element's values (0 its callback, 1 callback_y, 2 callback_angle): as taken after
// the instance's update when the gauge is placed more than once, else from the callback now.
double CallValue(Panel& panel, size_t instance, ElementHeader* element, int slot,
                 ElementValueCallback callback) {
    const Panel::ElementValues* taken = panel.TakenValues(instance, element);
    const double value = taken      ? taken->values[static_cast<size_t>(slot)]
                         : callback ? callback(element)
                                    : 0.0;
    return std::isfinite(value) ? value : 0.0;
}

void PaintNeedle(Panel& panel, size_t instance, ElementHeader* element, GaugePicture& picture) {
    const Bitmap* bitmap = panel.bitmaps.Find(element->resource_id);
    if (!bitmap) return;
    auto* needle = reinterpret_cast<NeedleElement*>(element);
    const double value = CallValue(panel, instance, element, 0, element->callback);
    // The needle points along its bitmap's longer side, away from the pivot.
    const bool upright = bitmap->height > bitmap->width;
    const double own = upright ? std::numbers::pi / 2 : 0.0;
    const double screen =
        needle->table ? NeedleRadians(*needle, value) : own + NeedleRadians(*needle, value);
    PasteTurned(picture, *bitmap, needle->pivot.x + 0.5, needle->pivot.y + 0.5, element->position.x,
                element->position.y, screen - own);
}

void PaintSprite(Panel& panel, size_t instance, ElementHeader* element, GaugePicture& picture) {
    const Bitmap* bitmap = panel.bitmaps.Find(element->resource_id);
    if (!bitmap) return;
    auto* sprite = reinterpret_cast<SpriteElement*>(element);
    const double x = CallValue(panel, instance, element, 0, element->callback) * sprite->scale_x;
    const double y = CallValue(panel, instance, element, 1, sprite->callback_y) * sprite->scale_y;
    const double degrees =
        CallValue(panel, instance, element, 2, sprite->callback_angle) * sprite->scale_angle;
    PasteTurned(picture, *bitmap, bitmap->width / 2.0, bitmap->height / 2.0,
                element->position.x + bitmap->width / 2.0 + x,
                element->position.y + bitmap->height / 2.0 + y, degrees * std::numbers::pi / 180.0);
}

void PaintImageAt(Panel& panel, ElementHeader* element, uint32_t resource_id, int x, int y,
                  GaugePicture& picture) {
    if (const Bitmap* bitmap = panel.bitmaps.Find(resource_id)) {
        Paste(picture, bitmap->pixels.data(), bitmap->width, bitmap->height, bitmap->width, x, y,
              PasteMode::kBlackTransparent);
    }
    (void)element;
}

// The windows of this module's drum strips. The simulator shows a moving image through the
// window of its mask bitmap; the module's images carry no masks, so the host knows each strip's
// window here: one digit cell of the strip, at the element's place.
struct MovingWindow {
    uint32_t resource_id;
    int width;
    int height;
};
constexpr MovingWindow kMovingWindows[] = {
    {560, 35, 33},  // the main altimeter's tens drum: six cells of twenty feet
    {528, 21, 33},  // its hundreds, thousands and ten-thousands drums: eleven cells
    {368, 25, 33},  {400, 25, 30}, {592, 10, 20},  // the setting windows' digits, both altimeters
    {1296, 10, 20},                                // the standby altimeter's drums
    {656, 10, 23},
};

// A moving image slides over its value range: the range's ends put the strip's first and last
// window-sized part in the window, and nothing outside the window shows. A strip the table
// does not know moves one pixel a unit of value, unclipped.
void PaintMovingImage(Panel& panel, size_t instance, ElementHeader* element,
                      GaugePicture& picture) {
    const Bitmap* bitmap = panel.bitmaps.Find(element->resource_id);
    if (!bitmap) return;
    auto* moving = reinterpret_cast<MovingImageElement*>(element);
    const double lo = std::min(moving->min_value, moving->max_value);
    const double hi = std::max(moving->min_value, moving->max_value);
    const double shift =
        std::clamp(CallValue(panel, instance, element, 0, element->callback), lo, hi) - lo;
    const MovingWindow* window = nullptr;
    for (const MovingWindow& w : kMovingWindows) {
        if (w.resource_id == element->resource_id) window = &w;
    }
    const int x = element->position.x, y = element->position.y;
    if (!window || hi <= lo) {
        const int offset = static_cast<int>(std::lround(shift));
        Paste(picture, bitmap->pixels.data(), bitmap->width, bitmap->height, bitmap->width,
              x + (moving->vertical ? 0 : offset), y + (moving->vertical ? offset : 0),
              PasteMode::kBlackTransparent);
        return;
    }
    const int travel =
        moving->vertical ? bitmap->height - window->height : bitmap->width - window->width;
    const int offset = static_cast<int>(std::lround(shift / (hi - lo) * travel));
    const int from_x = moving->vertical ? 0 : offset, from_y = moving->vertical ? offset : 0;
    const int width = std::min(window->width, bitmap->width - from_x);
    const int height = std::min(window->height, bitmap->height - from_y);
    if (width <= 0 || height <= 0) return;
    // The drum is seen through its window whole, black included.
    Paste(picture, bitmap->pixels.data() + static_cast<size_t>(from_y) * bitmap->width + from_x,
          width, height, bitmap->width, x, y, PasteMode::kOpaque);
}

void PaintString(Panel& panel, size_t instance, ElementHeader* element, GaugePicture& picture) {
    auto* string = reinterpret_cast<StringElement*>(element);
    const Panel::ElementValues* taken = panel.TakenValues(instance, element);
    if (!taken && element->callback) element->callback(element);
    if (string->box_width <= 0 || string->box_height <= 0) return;
    Surface box;
    if (!CreateSurface(string->box_width, string->box_height, &box)) return;
    const char* text = taken ? taken->text.c_str() : string->text ? string->text : "";
    DrawBoxText(box, text, string->font_family, string->box_height, string->fg_colour,
                string->bg_colour);
    SyncPixels(box);
    Paste(picture, box.pixels, box.width, box.height, box.stride, element->position.x,
          element->position.y, PasteMode::kSurface);
    DestroySurface(&box);
}

void PaintElement(Panel& panel, size_t instance, ElementHeader* element, bool first, int depth,
                  GaugePicture& picture) {
    if (depth > kMaxDepth) return;
    if ((element->image_flags & kImageHidden) == 0) {
        if (Surface* surface = panel.surfaces.FindElement(instance, element)) {
            SyncPixels(*surface);
            Paste(picture, surface->pixels, surface->width, surface->height, surface->stride,
                  element->position.x, element->position.y,
                  (element->image_flags & kImageTransparent) != 0 && !first
                      ? PasteMode::kSurfaceTransparent
                      : PasteMode::kSurface);
        } else if (element->kind == kElementStaticImage || element->kind == kElementIcon) {
            uint32_t id = element->resource_id;
            // An icon of several images shows the one its value picks.
            auto* icon = reinterpret_cast<IconElement*>(element);
            if (element->kind == kElementIcon && icon->icon_count > 1 && element->callback) {
                const double pick =
                    CallValue(panel, instance, element, 0, element->callback) * icon->scale +
                    icon->offset;
                id += static_cast<uint32_t>(
                    std::clamp(pick, 0.0, static_cast<double>(icon->icon_count - 1)));
            }
            if (const Bitmap* bitmap = panel.bitmaps.Find(id)) {
                Paste(picture, bitmap->pixels.data(), bitmap->width, bitmap->height, bitmap->width,
                      element->position.x, element->position.y,
                      first ? PasteMode::kOpaque : PasteMode::kBlackTransparent);
            }
        } else if (element->kind == kElementNeedle) {
            PaintNeedle(panel, instance, element, picture);
        } else if (element->kind == kElementSprite) {
            PaintSprite(panel, instance, element, picture);
        } else if (element->kind == kElementSlider) {
            auto* slider = reinterpret_cast<SliderElement*>(element);
            const double x =
                CallValue(panel, instance, element, 0, element->callback) * slider->scale_x;
            const double y =
                CallValue(panel, instance, element, 1, slider->callback_y) * slider->scale_y;
            PaintImageAt(panel, element, element->resource_id,
                         element->position.x + static_cast<int>(std::lround(x)),
                         element->position.y + static_cast<int>(std::lround(y)), picture);
        } else if (element->kind == kElementMovingImage) {
            PaintMovingImage(panel, instance, element, picture);
        } else if (element->kind == kElementString) {
            PaintString(panel, instance, element, picture);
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
