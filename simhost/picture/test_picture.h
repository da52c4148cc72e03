// The drawing layer's test picture: every kind of drawing the displays do, in nine regions of
// the 330 x 310 design space, drawn only through gfx.h. Both back ends draw it; the pictures are
// compared region by region.
#pragma once

namespace picture {

enum RegionCheck {
    kCheckShapes,  // geometry: edges and ink within one pixel, unpainted areas untouched
    kCheckText,    // geometry with the looser allowance text rasterisers need
    kCheckStatus,  // layout differs between GDI+ implementations; statuses only
};

struct Region {
    const char* name;
    int x, y, width, height;  // design units
    RegionCheck check;
};

constexpr Region kRegions[] = {
    {"A clip and CRT", 0, 0, 110, 103, kCheckShapes},
    {"B lines and pens", 110, 0, 110, 103, kCheckShapes},
    {"C arcs and ellipses", 220, 0, 110, 103, kCheckShapes},
    {"D fills", 0, 103, 110, 103, kCheckText},
    {"E transforms", 110, 103, 110, 103, kCheckText},
    {"F clip and text", 220, 103, 110, 103, kCheckText},
    {"G text basics", 0, 206, 110, 104, kCheckText},
    {"H right to left", 110, 206, 110, 104, kCheckStatus},
    {"I anisotropy and colours", 220, 206, 110, 104, kCheckText},
};
constexpr int kRegionCount = sizeof kRegions / sizeof kRegions[0];

// The element sizes the picture is drawn at: native, twice, half (pens under one pixel) and
// stretched vertically.
constexpr int kSizes[][2] = {{330, 310}, {660, 620}, {165, 155}, {330, 620}};
constexpr int kSizeCount = 4;

// The whole picture over whatever the surface holds.
void DrawTestPicture(void* device_context, int width, int height);
// Clear to 0x00000000, then one line: the bytes a clear leaves.
void DrawClearPicture(void* device_context, int width, int height);
// Text with no rendering hint set (the system default), as the GNS-XLS draws it.
void DrawSystemDefaultTextPicture(void* device_context, int width, int height);

}  // namespace picture
