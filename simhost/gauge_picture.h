// The whole picture of a placed gauge, as the simulator would show it: the gauge's visible
// static images at their places, each over the one before in element-list order, with its drawn
// surfaces over them (opaque: the host shows a drawn bitmap's colours). Black pixels of a static
// image other than the first are transparent, as the host's static images are. Needles turn about
// their pivot to the angle their dial table gives the value; sliders and moving images shift by
// their values; sprites turn about their centre; strings fill their box with their background and
// show their text centred in their font (the host's "Quartz" is a monospaced face). The element
// callbacks are called when the picture is made; a gauge placed more than once shows instead what
// its callbacks gave right after that instance's update, as the simulator takes them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "panel.h"

namespace simhost {

struct GaugePicture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0xAARRGGBB, top row first
};

// False when the gauge's first element has no image to give the picture its size.
bool ComposeGaugePicture(Panel& panel, size_t instance, GaugePicture* picture);

// The n-th element of a gauge as the module's element helpers count them (0 the first; each
// step follows the element's first child); null when the list is shorter.
ElementHeader* NthElement(GaugeHeader& header, int n);

}  // namespace simhost
