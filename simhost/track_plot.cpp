/*
 * Places text labels so that their boxes keep apart, and draws a flight with cairo on builds other
 * than Windows. The plot is fitted to the bounds of route and track, which give one projection
 * shared by every layer. Layers are painted from back to front: grid, route with its names, track,
 * marks with theirs, then title and key. Label sizes are measured with the font that later draws
 * them, and all labels are placed in one pass before the first is shown.
 */
#include "track_plot.h"

#include <algorithm>
#include <cmath>

#if !defined(_WIN32)
#include <cairo.h>
#endif

namespace simhost {

namespace {
// The comparisons are strict, so boxes that only share an edge do not overlap: one ending at x 40
// and another starting at 40 may stand side by side.
bool Overlap(const LabelBox& a, const LabelBox& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}
}  // namespace

// Labels are placed greedily in input order and never moved afterwards, so earlier entries get the
// better places. The result has one box per input at the same index, which the caller relies on to
// pair boxes with names.
std::vector<LabelBox> PlaceLabels(const std::vector<LabelBox>& at) {
    std::vector<LabelBox> placed;
    placed.reserve(at.size());
    for (const LabelBox& p : at) {
        const double w = p.width, h = p.height;
        LabelBox chosen{};
        bool found = false;
        // Right above first (where the names always went), then the other corners, farther out
        // step by step, then straight above and below.
        for (int ring = 1; ring <= 4 && !found; ++ring) {
            const double d = 6.0 * ring;
            // Offsets from the point to the box's top left corner, hence the extra width or height
            // on the left and upper places. With the point at 100,100 and a 40 x 13 label, ring
            // 1's first box starts at 106,81 and ends at y 94, 6 pixels above the point.
            const double places[][2] = {
                {d, -d - h},        {d, d}, {-d - w, -d - h}, {-d - w, d}, {-w / 2.0, -d - h - 2.0},
                {-w / 2.0, d + 2.0}};
            for (const auto& place : places) {
                const LabelBox box{p.x + place[0], p.y + place[1], w, h};
                // The fallback when all four rings are taken; a free place found later overwrites
                // it.
                if (ring == 1 && &place == &places[0]) chosen = box;
                bool free = true;
                for (const LabelBox& other : placed) free = free && !Overlap(box, other);
                if (free) {
                    chosen = box;
                    found = true;
                    break;
                }
            }
        }
        placed.push_back(chosen);
    }
    return placed;
}

#if defined(_WIN32)
bool WriteTrackPlot(const std::string&, const std::vector<PlotPoint>&,
                    const std::vector<TrackPoint>&, const std::vector<PlotPoint>&,
                    const std::string&) {
    return false;
}
#else
namespace {
constexpr int kSize = 900;
constexpr double kMargin = 60.0;

struct Projection {
    double lat0 = 0.0, lon0 = 0.0, coslat = 1.0, scale = 1.0;
    double x0 = 0.0, y0 = 0.0;
    void Apply(double lat, double lon, double* x, double* y) const {
        *x = x0 + (lon - lon0) * coslat * scale;
        *y = y0 - (lat - lat0) * scale;
    }
};
}  // namespace

bool WriteTrackPlot(const std::string& path, const std::vector<PlotPoint>& route,
                    const std::vector<TrackPoint>& track, const std::vector<PlotPoint>& marks,
                    const std::string& title) {
    // The bounds start inside out, so the first point sets all four, and with no route or track
    // point they stay that way and the test below returns before any cairo object exists. Marks do
    // not widen them.
    double min_lat = 90.0, max_lat = -90.0, min_lon = 180.0, max_lon = -180.0;
    auto extend = [&](double la, double lo) {
        min_lat = std::min(min_lat, la);
        max_lat = std::max(max_lat, la);
        min_lon = std::min(min_lon, lo);
        max_lon = std::max(max_lon, lo);
    };
    for (const auto& p : route) extend(p.lat, p.lon);
    for (const auto& p : track) extend(p.lat, p.lon);
    if (min_lat > max_lat) return false;

    Projection pr;
    pr.lat0 = (min_lat + max_lat) / 2.0;
    pr.lon0 = (min_lon + max_lon) / 2.0;
    // A degree of longitude shrinks with the cosine of the latitude: at 60 degrees north it is
    // drawn half as wide as a degree of latitude.
    pr.coslat = std::cos(pr.lat0 * 3.14159265358979 / 180.0);
    // The floor keeps the scale's division from zero when all points coincide.
    const double span_x = std::max((max_lon - min_lon) * pr.coslat, 1e-6);
    const double span_y = std::max(max_lat - min_lat, 1e-6);
    // Pixels per degree of latitude, set by the larger span: 2 degrees over the 780 pixels inside
    // the margins give 390, and a grid step of 65.
    pr.scale = (kSize - 2.0 * kMargin) / std::max(span_x, span_y);
    pr.x0 = kSize / 2.0;
    pr.y0 = kSize / 2.0;

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);

    // A grid line every 10 NM (1/6 degree of latitude), for scale.
    cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);
    cairo_set_line_width(cr, 1.0);
    const double grid = 10.0 / 60.0 * pr.scale;
    // Starting at the remainder puts a line through the centre: with a step of 65 the first is at
    // 60 and the seventh at 450.
    for (double g = std::fmod(pr.x0, grid); g < kSize; g += grid) {
        cairo_move_to(cr, g, 0);
        cairo_line_to(cr, g, kSize);
    }
    for (double g = std::fmod(pr.y0, grid); g < kSize; g += grid) {
        cairo_move_to(cr, 0, g);
        cairo_line_to(cr, kSize, g);
    }
    cairo_stroke(cr);

    double x = 0, y = 0;
    // The route.
    cairo_set_source_rgb(cr, 0.2, 0.4, 0.9);
    cairo_set_line_width(cr, 2.0);
    for (size_t i = 0; i < route.size(); ++i) {
        pr.Apply(route[i].lat, route[i].lon, &x, &y);
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_stroke(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 13.0);
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    // Every label's place at once, the route's waypoints first, then the marks: a label runs into
    // no other. A waypoint the route passes twice is named once.
    std::vector<LabelBox> wanted;
    std::vector<const PlotPoint*> labelled;
    // Appends to both lists together, so an index means the same label in each. The pointers refer
    // to the caller's route and marks, which outlive them.
    auto want = [&](const PlotPoint& p) {
        for (const PlotPoint* other : labelled) {
            if (other->label == p.label && std::fabs(other->lat - p.lat) < 1e-4 &&
                std::fabs(other->lon - p.lon) < 1e-4) {
                return;
            }
        }
        cairo_text_extents_t text;
        cairo_text_extents(cr, p.label.c_str(), &text);
        pr.Apply(p.lat, p.lon, &x, &y);
        wanted.push_back({x, y, text.x_advance, font.ascent + font.descent});
        labelled.push_back(&p);
    };
    for (const auto& p : route) want(p);
    // Entries below this index belong to the route, the rest to the marks; each group is shown in
    // its own layer's colour.
    const size_t route_labels = wanted.size();
    for (const auto& m : marks) want(m);
    const std::vector<LabelBox> places = PlaceLabels(wanted);
    for (const auto& p : route) {
        pr.Apply(p.lat, p.lon, &x, &y);
        cairo_arc(cr, x, y, 4.0, 0, 2 * 3.14159265358979);
        cairo_fill(cr);
    }
    for (size_t i = 0; i < route_labels; ++i) {
        // cairo places text by its baseline, so the ascent is added to the box's top.
        cairo_move_to(cr, places[i].x, places[i].y + font.ascent);
        cairo_show_text(cr, labelled[i]->label.c_str());
    }

    // The ground track.
    cairo_set_source_rgb(cr, 0.85, 0.1, 0.5);
    cairo_set_line_width(cr, 1.5);
    for (size_t i = 0; i < track.size(); ++i) {
        pr.Apply(track[i].lat, track[i].lon, &x, &y);
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_stroke(cr);

    // Marked points.
    cairo_set_source_rgb(cr, 0.1, 0.6, 0.2);
    for (const auto& m : marks) {
        pr.Apply(m.lat, m.lon, &x, &y);
        cairo_move_to(cr, x, y - 7);
        cairo_line_to(cr, x - 6, y + 5);
        cairo_line_to(cr, x + 6, y + 5);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    for (size_t i = route_labels; i < places.size(); ++i) {
        cairo_move_to(cr, places[i].x, places[i].y + font.ascent);
        cairo_show_text(cr, labelled[i]->label.c_str());
    }

    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_font_size(cr, 15.0);
    cairo_move_to(cr, 12, 22);
    cairo_show_text(cr, title.c_str());
    cairo_set_font_size(cr, 12.0);
    cairo_move_to(cr, 12, kSize - 12);
    cairo_show_text(cr, "blue: route   magenta: ground track   green: marks   grid: 10 NM");

    cairo_destroy(cr);
    // Writing needs the surface, so the result is kept before it is released.
    const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}
#endif

}  // namespace simhost
