// The EHSI's map scale and the painters the mode pictures share: the route, the map overlays and
// the data block (the draw entries and the mode painters are in displays/eadi.h).
#pragma once

#include "displays/eadi.h"
#include "displays/map_scale.h"

// Design units of the full range (the compass radius); the map painters recompute
// map_px_per_nm from it and the selected range before use.
extern double ehsi_range_radius;

// The active route on the fine grid (kx, ky fine units per design unit) about a reference
// position: white legs and idents, the TO waypoint's ident in magenta, "DCT" where a direct-to
// starts. Heading-up about the true heading, north-up in the plan mode.
void DrawEhsiRoute(const GaugeDisplay& display, GdipGraphicsHolder* g, double kx, double ky,
                   double ref_lat, double ref_lon);

// One outline symbol anchored at (x, y) by its top vertex, scaled by a across (also the pen's
// width) and b down; `code` plays no part. Kind 20 is the route waypoint's star, in white, or
// by style 3 green, 4 magenta, 1 blue, 5 yellow.
void DrawMapSymbol(GdipGraphicsHolder* g, double x, double y, int32_t kind, int32_t code, double a,
                   double b, int32_t style);

void ResetEhsiState();
