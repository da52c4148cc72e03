// Linux drawing back end only: what it drew, so that tests can read a screen as text.
#pragma once

#include <cstdint>

#include "platform/gfx.h"

namespace gfx {

// One string drawn: its text (UTF-8), the device position of its layout point, the family,
// the size in world units, the colour and whether it was laid out right to left.
struct DrawnString {
    char text[128];
    float device_x;
    float device_y;
    char family[64];
    float size;
    Argb colour;
    bool right_to_left;
};

constexpr int32_t kDrawnStringCapacity = 4096;
// Strings drawn since the last clear (at most kDrawnStringCapacity are kept; later ones are
// counted but dropped).
int32_t DrawnStringCount();
const DrawnString* DrawnStringAt(int32_t index);
void ClearDrawnStrings();

}  // namespace gfx
