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

// Texts that their layout itself puts over or against earlier ones (docs/text-overflow.md): a
// gauge and what marks the pair, each mark that is given.
enum class Mark { kAny, kOneDigit, kNumber, kIdents, kPlaceName };
struct PlacedOverlap {
    const char* gauge;
    const char* over;   // the later text, or null for any
    const char* under;  // the earlier text, or null for any
    // One digit, a number or a place name (the text not given); place names (both).
    Mark mark;
    // Where the later text's layout point lies, in the gauge's design units (none when 0 wide).
    double design_width, design_height, left, top, right, bottom;
};
constexpr PlacedOverlap kPlacedOverlaps[] = {
    // The EADI's speed readout: its window is painted over the speed tape, then its drum's
    // digits, which roll above and below the window's middle, over the tape's labels there.
    {"EADI", nullptr, nullptr, Mark::kOneDigit, 330, 310, 20, 120, 47, 185},
    // The EADI's V1 value, drawn with the annunciations over the speed tape's foot, where a
    // twenty-knot label passes under it.
    {"EADI", nullptr, nullptr, Mark::kAny, 330, 310, 24, 251, 26, 253},
    // The EHSI map names each navaid, fix and airport beside its symbol, and the route's
    // waypoints again: names of places close together, or of one place twice, meet.
    {"EHSI", nullptr, nullptr, Mark::kIdents, 0, 0, 0, 0, 0, 0},
    // The EICAS readouts' decimal point, set 6 units after the units digit's drum at 16: the
    // point and the digits beside it read as one number, as they should.
    {"EICAS", ".", nullptr, Mark::kOneDigit, 0, 0, 0, 0, 0, 0},
    {"EICAS", nullptr, ".", Mark::kOneDigit, 0, 0, 0, 0, 0, 0},
    // The diagnostic page's lines are 15 units apart (106 to 120 once) in Arial 14: a line's
    // descenders come within 2 pixels of the next line's capitals.
    {"UTIL", nullptr, nullptr, Mark::kAny, 0, 0, 0, 0, 0, 0},
    // The VSI's range label: "NM" in Arial 5 set 10 units below the range in Arial 10.
    {"VSI_TCAS", "NM", nullptr, Mark::kAny, 0, 0, 0, 0, 0, 0},
    // The GNS-XLS pages, laid out for 21 units a character, meet even in the narrower stand-in:
    // PLAN 1's title row "KG" at x 177 after "FUEL STATUS" at 53, and TUNE's selection mark ">"
    // at 277 beside the frequency at 221.
    {"GNSXLS", "KG", "FUEL STATUS", Mark::kAny, 0, 0, 0, 0, 0, 0},
    {"GNSXLS", ">", nullptr, Mark::kAny, 0, 0, 0, 0, 0, 0},
    // The EADI's annunciation row sits on the speed tape's window: a twenty-knot label rolling
    // out of the window's top (the take-off roll's "140") passes just under "A/T".
    {"EADI", "A/T", nullptr, Mark::kNumber, 0, 0, 0, 0, 0, 0},
    // The EHSI's plan-mode north arrow is drawn over the map: a place name near the map's right
    // edge, cut there by the bezel, passes under its "N".
    {"EHSI", "N", nullptr, Mark::kPlaceName, 0, 0, 0, 0, 0, 0},
};

bool IsIdent(const char* text) {
    size_t n = 0;
    for (; text[n]; ++n) {
        const char c = text[n];
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    }
    return n >= 2 && n <= 5;
}

bool IsDigits(const char* text) {
    if (!text[0]) return false;
    for (size_t n = 0; text[n]; ++n) {
        if (text[n] < '0' || text[n] > '9') return false;
    }
    return true;
}

bool PlacedOver(const std::string& gauge, const gfx::DrawnString& under,
                const gfx::DrawnString& over) {
    for (const PlacedOverlap& p : kPlacedOverlaps) {
        if (gauge != p.gauge || (p.over && std::strcmp(p.over, over.text) != 0) ||
            (p.under && std::strcmp(p.under, under.text) != 0)) {
            continue;
        }
        // The later text, or the earlier one where the later is given.
        const char* other = (p.over ? under : over).text;
        if (p.mark == Mark::kOneDigit && !(IsDigits(other) && other[1] == '\0')) continue;
        if (p.mark == Mark::kNumber && !IsDigits(other)) continue;
        if (p.mark == Mark::kPlaceName && !IsIdent(other)) continue;
        if (p.mark == Mark::kIdents && !(IsIdent(over.text) && IsIdent(under.text))) continue;
        if (p.design_width > 0) {
            if (over.surface_width <= 0 || over.surface_height <= 0) continue;
            const double x = over.device_x * p.design_width / over.surface_width;
            const double y = over.device_y * p.design_height / over.surface_height;
            if (x < p.left || x > p.right || y < p.top || y > p.bottom) continue;
        }
        return true;
    }
    return false;
}

// What shows of a string's ink: inside the clip set before it and inside its element.
struct InkBox {
    double left, top, right, bottom;
};

bool ShownInk(const gfx::DrawnString& s, InkBox* box) {
    if (!s.has_ink) return false;
    box->left = std::fmax(std::fmax(s.ink_left, s.clip_left), 0.0);
    box->top = std::fmax(std::fmax(s.ink_top, s.clip_top), 0.0);
    box->right = std::fmin(std::fmin(s.ink_right, s.clip_right), s.surface_width);
    box->bottom = std::fmin(std::fmin(s.ink_bottom, s.clip_bottom), s.surface_height);
    if (s.clipped) {
        box->left = std::fmax(box->left, s.box_left);
        box->top = std::fmax(box->top, s.box_top);
        box->right = std::fmin(box->right, s.box_right);
        box->bottom = std::fmin(box->bottom, s.box_bottom);
    }
    return box->right > box->left && box->bottom > box->top;
}

}  // namespace

std::string DrawnStringsTouch(const std::string& gauge, const gfx::DrawnString& earlier,
                              const gfx::DrawnString& later) {
    InkBox a{}, b{};
    if (!ShownInk(earlier, &a) || !ShownInk(later, &b)) return "";
    // Ink boxes without a clear pixel between them read as one text.
    const double gap_x = std::fmax(a.left, b.left) - std::fmin(a.right, b.right);
    const double gap_y = std::fmax(a.top, b.top) - std::fmin(a.bottom, b.bottom);
    if (gap_x >= kTextGap || gap_y >= kTextGap) return "";
    if (PlacedOver(gauge, earlier, later)) return "";
    std::ostringstream line;
    line << gauge << ": " << Quoted(later.text) << " at " << later.device_x << "," << later.device_y
         << " " << (gap_x < 0 && gap_y < 0 ? "overlaps" : "touches") << " " << Quoted(earlier.text)
         << " at " << earlier.device_x << "," << earlier.device_y << " (ink "
         << std::fmax(gap_x, gap_y) << " px apart)";
    return line.str();
}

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
        for (size_t j = 0; j < drawn->size(); ++j) {
            for (size_t i = 0; i < j; ++i) {
                std::string line = DrawnStringsTouch(name, (*drawn)[i], (*drawn)[j]);
                if (!line.empty()) out.push_back(line);
            }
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
