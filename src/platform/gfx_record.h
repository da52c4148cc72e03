// Linux drawing back end only: what it drew, so that tests can read a screen as text.
#pragma once

#include <cstdint>

#include "platform/gfx.h"

namespace gfx {

// One string drawn: its text (UTF-8), the device position of its layout point, the family,
// the size in world units, the colour and whether it was laid out right to left. Its ink and its
// layout box are in the surface's own pixels (pixel i covers i to i + 1), so that a host can tell
// a text that runs off its element (the surface's size) or out of a clipping layout box.
struct DrawnString {
    char text[128];
    float device_x;
    float device_y;
    char family[64];
    float size;
    Argb colour;
    bool right_to_left;
    bool has_ink;  // false for blanks only
    bool clipped;  // the layout box clips the text
    float ink_left, ink_top, ink_right, ink_bottom;
    float box_left, box_top, box_right, box_bottom;  // the layout box, when it clips
    // The bounds of the clip set before the string (the surface when none): what lies outside
    // was never meant to show.
    float clip_left, clip_top, clip_right, clip_bottom;
    int32_t surface_width, surface_height;
    float device_em;    // the font's size in device pixels along the line
    int32_t text_hint;  // the text rendering hint of the graphics it was drawn with
};

constexpr int32_t kDrawnStringCapacity = 4096;
// Strings drawn since the last clear (at most kDrawnStringCapacity are kept; later ones are
// counted but dropped).
int32_t DrawnStringCount();
const DrawnString* DrawnStringAt(int32_t index);
void ClearDrawnStrings();
// Graphics objects made for a device context since the module loaded (wraps around): a host
// tells by it whether a gauge drew at all in a frame.
uint32_t GraphicsMadeCount();

// The record as the Linux module exports it, so that a host that loaded the module (which
// holds its own copy of this layer) can read what each gauge drew, and how many of the module's
// drawing objects are alive (a long run watches it for leaks). The Windows module records
// nothing and exports only its two gauge-format records.
struct DrawnStringAccess {
    int32_t (*count)();
    const DrawnString* (*at)(int32_t index);
    void (*clear)();
    uint32_t (*graphics_made)();
    int32_t (*live_objects)();
};
inline constexpr const char* kDrawnStringAccessSymbol = "ZvDrawnStringAccess";

}  // namespace gfx
