// Element records of the instrument gauges: needles, moving images, sliders, sprites and strings
// beside the icons of the panel pattern, and one chain that links records of mixed kinds. The
// records are plain aggregates the host reads; a gauge defines each as a static object and links
// them in list order with `MixedChain`, which also puts every element's flags back at a reset.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "systems/panel_pattern.h"

// An inline namespace of their own: the panels' table-built chain (systems/panel_chain.h) shares
// the names `MixedChain` and `Rgb`, and two different definitions of one template would let the
// linker keep either.
namespace panel {
inline namespace instruments {

// Image flags of the instrument elements.
constexpr uint32_t kFaceFlags = 0x4001u;    // faces and bezels
constexpr uint32_t kGlassFlags = 0x2001u;   // glass over drums and spheres
constexpr uint32_t kMovingFlags = 0x4002u;  // drums, tapes and the negative flag
constexpr uint32_t kNeedleFlags = 0x4003u;  // needles
constexpr uint32_t kStringFlags = 0x6u;     // text boxes
constexpr uint32_t kSpriteFlags = 0x4083u;  // spheres and turning needles
constexpr uint32_t kHiddenIconFlags = 0x40000003u;

// String text placement, as the host's text-drawing flags.
constexpr uint32_t kTextCentre = 0x1u;
constexpr uint32_t kTextRight = 0x2u;
constexpr uint32_t kTextVCentre = 0x4u;
constexpr uint32_t kTextSingleLine = 0x20u;

constexpr ElementHeader MakeHeader(uint32_t kind, uint32_t image, int32_t x, int32_t y,
                                   uint32_t flags, GaugeHeader* gauge,
                                   ElementValueCallback value = nullptr) {
    return {kind, image, {x, y}, flags, gauge, nullptr, value, 0, 0, nullptr};
}

template <size_t N>
constexpr NeedleElement MakeNeedle(ElementHeader header, PixPoint pivot,
                                   const NeedlePoint (&table)[N]) {
    return {header, pivot, table, static_cast<uint32_t>(N), 0.0};
}
constexpr NeedleElement MakeTurningNeedle(ElementHeader header, PixPoint pivot,
                                          double max_degrees_per_tick) {
    return {header, pivot, nullptr, 0, max_degrees_per_tick};
}
constexpr MovingImageElement MakeMoving(ElementHeader header, double min_value, double max_value,
                                        bool vertical) {
    return {header, min_value, max_value, vertical ? 1u : 0u};
}
// A slider moved along y by `y_value` (or along x by the header's callback) times the scale.
constexpr SliderElement MakeSlider(ElementHeader header, double scale_x, double scale_y,
                                   ElementValueCallback y_value) {
    return {header, scale_x, scale_y, y_value};
}
constexpr SpriteElement MakeSprite(ElementHeader header, double scale_y, double scale_angle,
                                   ElementValueCallback y_value, ElementValueCallback angle_value) {
    return {header, 1.0, scale_y, scale_angle, y_value, angle_value};
}

// The look of a string element: its box, colours and font.
struct TextStyle {
    int32_t box_width;
    int32_t box_height;
    uint32_t fg_colour;  // 0x00RRGGBB
    uint32_t bg_colour;
    uint32_t highlight_colour;
    int32_t font_size;
    uint32_t text_flags;
};
// Colours as the host takes them: red in the low byte.
constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return r | (g << 8) | (b << 16); }

// A string whose text buffer is `buffer`, sized for the longest text its format can give, so
// that every text reaches the host whole.
template <size_t N>
constexpr StringElement MakeString(GaugeHeader* gauge, int32_t x, int32_t y,
                                   ElementValueCallback text_callback, const TextStyle& style,
                                   char (&buffer)[N]) {
    return {MakeHeader(kElementString, kNoBitmap, x, y, kStringFlags, gauge, text_callback),
            style.box_width,
            style.box_height,
            static_cast<uint32_t>(N - 1),
            style.fg_colour,
            style.bg_colour,
            style.highlight_colour,
            "Quartz",
            style.font_size,
            400,
            0,
            style.text_flags,
            buffer};
}

// Links the elements in list order and remembers their flags at load.
template <size_t N>
class MixedChain final : public ElementChainBase {
public:
    explicit MixedChain(ElementHeader* const (&elements)[N]) : MixedChain(&elements[0], 0) {}
    explicit MixedChain(const std::array<ElementHeader*, N>& elements)
        : MixedChain(elements.data(), 0) {}
    ElementHeader* head() const { return elements_[0]; }

private:
    MixedChain(ElementHeader* const* elements, int) {
        for (size_t i = 0; i < N; ++i) {
            elements_[i] = elements[i];
            load_flags_[i] = elements[i]->image_flags;
            links_[i][0] = i + 1 < N ? elements[i + 1] : nullptr;
            links_[i][1] = nullptr;
            elements[i]->next_element = i + 1 < N ? links_[i] : nullptr;
        }
    }
    void Reset() override {
        for (size_t i = 0; i < N; ++i) elements_[i]->image_flags = load_flags_[i];
    }
    ElementHeader* elements_[N];
    uint32_t load_flags_[N];
    ElementHeader* links_[N][2];
};

}  // namespace instruments
}  // namespace panel
