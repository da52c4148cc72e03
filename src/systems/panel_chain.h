// Panels whose element lists mix icons with needles, strings and sprites, built from one table of
// elements in list order (the instruments build theirs record by record, instrument_elements.h).
// The needles, strings and sprites among them take their value callbacks and dial tables from
// tables of their own, addressed by element index.
//
// String texts: every string element owns a buffer of kTextCapacity bytes, sized for the longest
// text a panel's formats can give (a cabin altitude of 10000 ft or a psi of 10.0 outgrow their
// boxes but are still written whole); `WriteText` never writes past it.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "systems/instrument_elements.h"
#include "systems/panel_pattern.h"

namespace panel {

// Text drawn centred horizontally and vertically on one line.
constexpr uint32_t kTextCentredOneLine = kTextCentre | kTextVCentre | kTextSingleLine;
constexpr int32_t kFontWeightNormal = 400;
constexpr uint32_t kDefaultCharSet = 1;
constexpr size_t kTextCapacity = 24;

// The overhead panels' toggle switch, one image for each position, shared by both panels.
constexpr uint32_t kSwitchDown = 14160;
constexpr uint32_t kSwitchMid = 14144;
constexpr uint32_t kSwitchOn = 14176;

constexpr ElementSpec NeedleAt(uint32_t image, int32_t x, int32_t y) {
    return {kElementNeedle, image, x, y, kNeedleFlags};
}
constexpr ElementSpec StringAt(int32_t x, int32_t y, uint32_t flags = kStringFlags) {
    return {kElementString, kNoBitmap, x, y, flags};
}
constexpr ElementSpec SpriteAt(uint32_t image, int32_t x, int32_t y) {
    return {kElementSprite, image, x, y, kSpriteFlags};
}

struct NeedleSpec {
    int element;
    PixPoint pivot;
    std::span<const NeedlePoint> dial;
    ElementValueCallback value;
};

struct StringStyle {
    const char* font;
    uint32_t foreground;
    uint32_t background;
    uint32_t highlight;
};
struct StringSpec {
    int element;
    int32_t box_width;
    int32_t box_height;
    uint32_t chars;
    const StringStyle* style;
    ElementValueCallback text;
};

struct SpriteSpec {
    int element;
    ElementValueCallback angle;
};

// Every kind a panel builds shares the element header as its first member.
union AnyElement {
    ElementHeader header;
    IconElement icon;
    NeedleElement needle;
    StringElement string;
    SpriteElement sprite;
};

template <size_t N>
class PanelChain final : public ElementChainBase {
public:
    PanelChain(GaugeHeader* gauge, const ElementSpec (&specs)[N],
               std::span<const NeedleSpec> needles = {}, std::span<const StringSpec> strings = {},
               std::span<const SpriteSpec> sprites = {})
        : specs_(specs) {
        std::memset(elements, 0, sizeof(elements));
        std::memset(texts_, 0, sizeof(texts_));
        for (size_t i = 0; i < N; ++i) {
            ElementHeader& h = elements[i].header;
            h.kind = specs[i].kind;
            h.resource_id = specs[i].resource_id;
            h.position = {specs[i].x, specs[i].y};
            h.image_flags = specs[i].flags;
            h.gauge = gauge;
            links_[i][0] = i + 1 < N ? &elements[i + 1].header : nullptr;
            links_[i][1] = nullptr;
            h.next_element = i + 1 < N ? links_[i] : nullptr;
            if (h.kind == kElementIcon || h.kind == kElementStaticImage) {
                elements[i].icon.icon_count = 1;
                elements[i].icon.scale = 1.0;
            }
        }
        for (const NeedleSpec& n : needles) {
            if (!Holds(n.element, kElementNeedle)) continue;
            NeedleElement& e = elements[n.element].needle;
            e.header.callback = n.value;
            e.pivot = n.pivot;
            e.table = n.dial.data();
            e.table_size = static_cast<uint32_t>(n.dial.size());
        }
        for (const StringSpec& s : strings) {
            if (!Holds(s.element, kElementString)) continue;
            StringElement& e = elements[s.element].string;
            e.header.callback = s.text;
            e.box_width = s.box_width;
            e.box_height = s.box_height;
            e.char_count = s.chars;
            e.fg_colour = s.style->foreground;
            e.bg_colour = s.style->background;
            e.highlight_colour = s.style->highlight;
            e.font_family = s.style->font;
            e.font_size = s.box_height;
            e.font_weight = kFontWeightNormal;
            e.char_set = kDefaultCharSet;
            e.text_flags = kTextCentredOneLine;
            e.text = texts_[s.element];
        }
        for (const SpriteSpec& s : sprites) {
            if (!Holds(s.element, kElementSprite)) continue;
            SpriteElement& e = elements[s.element].sprite;
            e.scale_x = e.scale_y = e.scale_angle = 1.0;
            e.callback_angle = s.angle;
        }
    }

    ElementHeader* head() { return &elements[0].header; }
    AnyElement elements[N];

private:
    bool Holds(int n, uint32_t kind) const {
        return n >= 0 && static_cast<size_t>(n) < N && specs_[n].kind == kind;
    }
    void Reset() override {
        for (size_t i = 0; i < N; ++i) {
            elements[i].header.image_flags = specs_[i].flags;
            texts_[i][0] = '\0';
        }
    }
    const ElementSpec* specs_;
    ElementHeader* links_[N][2];
    char texts_[N][kTextCapacity];
};

// Formats into a string element's buffer, cut at its capacity; an element that is not a string
// of a mixed chain (no buffer) is left alone. Returns 0.0, which the host does not use.
double WriteText(ElementHeader* element, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
// The empty text: a window whose bus is unpowered shows blank.
double ClearText(ElementHeader* element);

// What an update does to one element: keep what it has, show it or hide it.
enum Visibility : int8_t { kKeep = 0, kShow = 1, kHide = 2 };
// Applies `wanted` to elements 0..count-1 in one walk along the chain.
void ApplyVisibility(ElementHeader* head, const Visibility* wanted, int count);
constexpr Visibility ShowIf(bool shown) { return shown ? kShow : kHide; }

}  // namespace panel
