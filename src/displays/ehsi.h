// The EHSI's map scale and the painters the mode pictures share: the route, the map overlays and
// the data block (the draw entries and the mode painters are in displays/eadi.h).
#pragma once

#include <vector>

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

// The departure and destination runways' extended centrelines (dashed, fixed white) within
// 100 NM of the reference position, and the destination runway's ident when the setting asks.
void DrawExtendedRunwayCentrelines(const GaugeDisplay& display, GdipGraphicsHolder* g, double kx,
                                   double ky, double ref_lat, double ref_lon, double heading);

// One outline symbol anchored at (x, y) by one of its vertices, scaled by a across (also the
// pen's width) and b down; `code` plays no part. Kinds: 20 the route waypoint's star, 3 the fix
// triangle, 4 the navaid, 1 the active waypoint (which sets the half-pixel offset for the rest
// of the frame); any other kind draws nothing. The colour comes from the kind and `style`.
void DrawMapSymbol(GdipGraphicsHolder* g, double x, double y, int32_t kind, int32_t code, double a,
                   double b, int32_t style);

// The map overlays of the close lists' points within 2 x range + 50 NM of the aircraft, on the
// fine grid (fx, fy), heading up about ref_hdg; each rebuilds its wide list after 200 NM and its
// close list after 50 NM from where they were built.
void DrawMapNavaids(GdipGraphicsHolder* g, double lat, double lon, double px_per_nm, double fx,
                    double fy, double range, double ref_hdg, int32_t show_vor, int32_t show_other);
void DrawMapWaypoints(GdipGraphicsHolder* g, double lat, double lon, double px_per_nm, double fx,
                      double fy, double range, double ref_hdg);
void DrawMapAirports(GdipGraphicsHolder* g, double lat, double lon, double px_per_nm, double fx,
                     double fy, double range, double ref_hdg);

// Where a label of the map stands, in the drawing units of the fine grid.
struct MapLabelBox {
    double left, top, right, bottom;
};

// A label's box from its size, with room to spare: the map faces' capitals are at most 0.7 of
// the size wide, and a line is 1.2 of it high.
inline double MapLabelWidth(int32_t chars, double size) { return chars * 0.7 * size; }
inline double MapLabelHeight(double size) { return 1.2 * size; }

// Whether `box` comes within 2 units of any of `boxes`, so near that their ink may run together.
inline bool MeetsAny(const MapLabelBox& box, const std::vector<MapLabelBox>& boxes) {
    for (const MapLabelBox& b : boxes) {
        if (box.left < b.right + 2 && b.left < box.right + 2 && box.top < b.bottom + 2 &&
            b.top < box.bottom + 2) {
            return true;
        }
    }
    return false;
}

// The top of climb (until it is reached) and the top of descent (until it is reached) as green
// circles labelled "T/C" and "T/D", while a cruise altitude is set; `zero` plays no part. A label
// that would meet one of `taken` (the route's waypoint labels) stands left of its circle instead.
void DrawVnavMarks(GdipGraphicsHolder* g, int32_t radius, double range, double zero, double fx,
                   double fy, double lat, double lon, double ref_hdg,
                   const std::vector<MapLabelBox>& taken = {});
// Hold 1 as a magenta racetrack at its fix, inbound course up (heading-relative on the map,
// north-up in the plan); radius, range and style play no part. The caller's transform is kept.
void DrawMapHold(GdipGraphicsHolder* g, double lat, double lon, int32_t radius, double range,
                 double fx, double fy, double ref_hdg, int32_t style);

// The GNLU's FIX INFO fixes on the map, heading up about the aircraft: each with its symbol and
// ring, a dashed circle at each entered distance and a dashed line along each entered radial.
void DrawFixInfoOverlay(const GaugeDisplay& display, GdipGraphicsHolder* g);
// The arc straight ahead where the descent at the present vertical speed and ground speed
// reaches the selected altitude; the caller draws it only while descending faster than
// 200 ft/min.
void DrawAltitudeRangeArc(const GaugeDisplay& display, GdipGraphicsHolder* g);

void ResetEhsiState();
