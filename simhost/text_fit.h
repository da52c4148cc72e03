// The check that every text a gauge shows stays inside what holds it: a string the module drew
// inside its element's surface (and inside its layout box where that box clips), and a string
// element's text inside its box as the host draws it; and clear of the gauge's other drawn
// texts. Texts that their layout itself places past an edge or against another pass
// (docs/text-overflow.md).
#pragma once

#include <string>
#include <vector>

#include "panel.h"

namespace simhost {

// How far ink may reach past an edge, in pixels: anti-aliasing's half pixel.
constexpr double kTextFitTolerance = 0.5;

// One line for each text of the placed gauge `instance` that runs past its box in the gauge's
// last drawn frame (its drawn strings) and in its element list now (its string elements, whose
// callbacks are called as the host calls them to draw), and for each two drawn strings that
// touch; empty when every text fits.
std::vector<std::string> TextOverflows(Panel& panel, size_t instance);

// How far apart two texts' ink must be, in pixels, not to read as one: a whole clear pixel
// between them wherever the edges fall within their pixels (anti-aliasing fills the pixel an
// edge crosses).
constexpr double kTextGap = 2.0;

// Two drawn strings of one gauge whose ink (what shows of it) touches or overlaps, `later`
// drawn after `earlier`; an empty string when a clear pixel parts them (or their layout puts
// one over the other).
std::string DrawnStringsTouch(const std::string& gauge, const gfx::DrawnString& earlier,
                              const gfx::DrawnString& later);

// A drawn string's overflow, or an empty string when it fits (or its layout puts it there).
std::string DrawnStringOverflow(const std::string& gauge, const gfx::DrawnString& s);

}  // namespace simhost
