#include "text_fit.h"

#include <cmath>
#include <cstring>
#include <sstream>

#include "surfaces.h"

namespace simhost {

namespace {

// Faces whose widths the layouts were made with, in em: a string that would run past the edge
// even at these widths is placed there by its layout (docs/text-overflow.md).
struct LayoutMetric {
    const char* family;
    double advance;
};
constexpr LayoutMetric kLayoutMetrics[] = {
    {"Glass Gauge", 21.0 / 33.0},
};

// Rows whose layout puts their line box's foot below the screen, by gauge and the row's top as
// a part of the screen's height: a descender there (a "Q", a "g") is cut by the layout's own
// position. Only the bottom edge is let pass; the row's texts must still fit every other edge.
struct PlacedLowRow {
    const char* gauge;
    double row_top;
};
constexpr PlacedLowRow kPlacedLowRows[] = {
    // The GNLU's bottom line (scratchpad and message line): 22 px text at 280 of 302 rows.
    {"GNLU", 280.0 / 302.0},
};

bool OnPlacedLowRow(const std::string& gauge, const gfx::DrawnString& s) {
    for (const PlacedLowRow& row : kPlacedLowRows) {
        if (gauge == row.gauge &&
            s.device_y >= row.row_top * s.surface_height - kTextFitTolerance) {
            return true;
        }
    }
    return false;
}

// Gauges whose pages place texts left of the screen by their own positions: the GNLU's PERF INIT
// page starts its left column's values at x -5.
constexpr const char* kPlacedLeft[] = {"GNLU"};

bool PlacedPastTheEdge(const std::string& gauge, const gfx::DrawnString& s) {
    for (const char* placed : kPlacedLeft) {
        if (gauge == placed && s.device_x < 0.0f) return true;
    }
    for (const LayoutMetric& m : kLayoutMetrics) {
        if (std::strcmp(s.family, m.family) != 0) continue;
        size_t characters = 0;
        for (const char* c = s.text; *c; ++c) {
            if ((static_cast<unsigned char>(*c) & 0xC0) != 0x80) ++characters;
        }
        const double right = s.device_x + s.device_em / 6.0 + characters * m.advance * s.device_em;
        return right > s.surface_width + kTextFitTolerance;
    }
    return false;
}

std::string Quoted(const char* text) { return std::string("\"") + text + "\""; }

// Past an edge by more than the tolerance: how far, and which edge, in words.
std::string PastEdges(double left, double top, double right, double bottom, double box_left,
                      double box_top, double box_right, double box_bottom) {
    std::ostringstream out;
    const double t = kTextFitTolerance;
    auto edge = [&](double by, const char* name) {
        if (by > t) out << (out.tellp() > 0 ? ", " : "") << name << " by " << by << " px";
    };
    edge(box_left - left, "left");
    edge(box_top - top, "top");
    edge(right - box_right, "right");
    edge(bottom - box_bottom, "bottom");
    return out.str();
}

constexpr int kMaxDepth = 512;
constexpr int kMaxListLength = 64;

void StringElementOverflows(const std::string& gauge, ElementHeader* element, int depth,
                            std::vector<std::string>* out) {
    if (depth > kMaxDepth) return;
    if ((element->image_flags & kImageHidden) == 0 && element->kind == kElementString) {
        auto* string = reinterpret_cast<StringElement*>(element);
        if (element->callback) element->callback(element);
        const char* text = string->text ? string->text : "";
        double width = 0, height = 0;
        if (text[0] &&
            BoxTextSize(text, string->font_family, string->box_height, &width, &height)) {
            // The host centres the text's ink in the box.
            const double left = (string->box_width - width) / 2.0;
            const double top = (string->box_height - height) / 2.0;
            const std::string past = PastEdges(left, top, left + width, top + height, 0, 0,
                                               string->box_width, string->box_height);
            if (!past.empty()) {
                std::ostringstream line;
                line << gauge << ": string element " << Quoted(text) << " at "
                     << element->position.x << "," << element->position.y << " in "
                     << (string->font_family ? string->font_family : "") << " runs past its "
                     << string->box_width << " x " << string->box_height << " box: " << past;
                out->push_back(line.str());
            }
        }
    }
    if (!element->next_element) return;
    for (int i = 0; i < kMaxListLength && element->next_element[i]; ++i) {
        StringElementOverflows(gauge, element->next_element[i], depth + 1, out);
    }
}

}  // namespace

std::string DrawnStringOverflow(const std::string& gauge, const gfx::DrawnString& s) {
    if (!s.has_ink || PlacedPastTheEdge(gauge, s)) return "";
    // What a clip set before the string hides was never meant to show (a pitch ladder's labels
    // beyond its window, a drum's digits beyond its window), and a string wholly off the
    // element shows nothing: only ink that shows and is cut by an edge runs past it.
    // A clip's edge on the element's own edge (a screen clipped to itself) hides nothing the
    // element would show: the ink is measured against the element there.
    const double t = kTextFitTolerance;
    const double left = s.clip_left > t ? std::fmax(s.ink_left, s.clip_left) : s.ink_left;
    const double top = s.clip_top > t ? std::fmax(s.ink_top, s.clip_top) : s.ink_top;
    const double right =
        s.clip_right < s.surface_width - t ? std::fmin(s.ink_right, s.clip_right) : s.ink_right;
    double bottom = s.clip_bottom < s.surface_height - t ? std::fmin(s.ink_bottom, s.clip_bottom)
                                                         : s.ink_bottom;
    if (OnPlacedLowRow(gauge, s)) bottom = std::fmin(bottom, s.surface_height);
    if (right <= left || bottom <= top) return "";
    if (right <= t || bottom <= t || left >= s.surface_width - t || top >= s.surface_height - t) {
        return "";
    }
    std::string past = PastEdges(left, top, right, bottom, 0, 0, s.surface_width, s.surface_height);
    const char* what = "its element (cut off at the picture's edge)";
    if (past.empty() && s.clipped) {
        past =
            PastEdges(left, top, right, bottom, s.box_left, s.box_top, s.box_right, s.box_bottom);
        what = "its layout box (cut off)";
    }
    if (past.empty()) return "";
    std::ostringstream line;
    line << gauge << ": " << Quoted(s.text) << " at " << s.device_x << "," << s.device_y << " in "
         << s.family << " runs past " << what << ": " << past;
    return line.str();
}

std::vector<std::string> TextOverflows(Panel& panel, size_t instance) {
    std::vector<std::string> out;
    if (instance >= panel.instances().size()) return out;
    GaugeInstance& gauge = panel.instances()[instance];
    const std::string name = gauge.header.name ? gauge.header.name : "";
    if (const std::vector<gfx::DrawnString>* drawn = panel.DrawnTextAt(instance)) {
        for (const gfx::DrawnString& s : *drawn) {
            std::string line = DrawnStringOverflow(name, s);
            if (!line.empty()) out.push_back(line);
        }
    }
    if (gauge.header.elements) {
        for (int i = 0; i < kMaxListLength && gauge.header.elements[i]; ++i) {
            StringElementOverflows(name, gauge.header.elements[i], 0, &out);
        }
    }
    return out;
}

}  // namespace simhost
