/*
 * Flattens a gauge's rectangle table, gives the clickable rectangles their names and works out
 * where a click really reaches each one. GaugeControls gets absolute places from Entries and tries
 * points through Taker, which decides between overlapping rectangles. FindControlClick then
 * searches that finished list by name and words, and yields either a target with mouse flags or an
 * error text.
 */
#include "controls.h"

#include <algorithm>
#include <cctype>

namespace simhost {

namespace {

struct Rect {
    int x, y, width, height;
    // The right and bottom edges are outside: x 10 with width 5 holds 10 to 14. A zero width or
    // height holds nothing.
    bool Holds(int px, int py) const {
        return px >= x && py >= y && px < x + width && py < y + height;
    }
};

// The rectangles as the host reads the table: a parent's children are relative to it, and a
// child takes a click only inside its parent.
struct Entry {
    const MouseRect* rect;
    Rect place;   // gauge pixels
    Rect parent;  // the parent's place (itself for a parent)
};

// The table must finish with a kMouseRectEnd element, since nothing else stops the walk. A child
// at (5, 5) under a parent at (100, 20) is placed at (105, 25); a child with no open parent is
// dropped. The entries point into the table, so it must outlive them.
std::vector<Entry> Entries(const GaugeHeader& gauge) {
    std::vector<Entry> entries;
    if (!gauge.mouse_rects) return entries;
    const MouseRect* parent = nullptr;
    for (const MouseRect* r = gauge.mouse_rects; r->kind != kMouseRectEnd; ++r) {
        if (r->kind == kMouseRectParent) {
            parent = r;
            const Rect place{r->x, r->y, r->width, r->height};
            entries.push_back({r, place, place});
        } else if (r->kind == kMouseRectChild && parent) {
            const Rect up{parent->x, parent->y, parent->width, parent->height};
            entries.push_back({r, {parent->x + r->x, parent->y + r->y, r->width, r->height}, up});
        } else if (r->kind == kMouseRectParentEnd) {
            parent = nullptr;
        }
    }
    return entries;
}

// The rectangle a click at (x, y) with `flags` reaches, as the simulated panel decides it: the
// first child that holds it, else its parent if that takes clicks.
const MouseRect* Taker(const std::vector<Entry>& entries, int x, int y, uint32_t flags) {
    const MouseRect* parent_hit = nullptr;
    const MouseRect* parent = nullptr;
    for (const Entry& e : entries) {
        // All the requested flags must be accepted, not just one of them.
        const bool accepts = e.rect->mouse_function && (e.rect->accepted_flags & flags) == flags;
        if (e.rect->kind == kMouseRectParent) {
            // Reaching the next parent means no child of the hit parent took the click, so that
            // parent wins over everything later in the table.
            if (parent_hit) return parent_hit;
            // A parent that misses the point is set to null, which rules out its children too. One
            // that holds the point but does not accept the click still lets its children take it.
            parent = e.place.Holds(x, y) ? e.rect : nullptr;
            if (parent && accepts) parent_hit = e.rect;
        } else if (parent && e.parent.Holds(x, y) && e.place.Holds(x, y) && accepts) {
            return e.rect;
        }
    }
    return parent_hit;
}

// Prefers left, then right. With neither, the whole accepted mask is returned, which the rectangle
// itself still passes in Taker.
uint32_t FirstButton(uint32_t accepted) {
    if (accepted & kMouseLeftSingle) return kMouseLeftSingle;
    if (accepted & kMouseRightSingle) return kMouseRightSingle;
    return accepted;
}

}  // namespace

std::string LabelOfControl(const std::string& control) {
    std::string name = control;
    for (const char* kind : {"_switch", "_knob", "_button", "_lever"}) {
        const std::string k = kind;
        // The size test keeps a name that is nothing but a suffix from becoming empty. One suffix
        // at most is removed: "fuel_pump_switch" becomes "FUEL PUMP".
        if (name.size() > k.size() && name.compare(name.size() - k.size(), k.size(), k) == 0) {
            name.erase(name.size() - k.size());
            break;
        }
    }
    for (char& ch : name)
        ch = ch == '_' ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return name;
}

const char* HalfOfCursor(uint32_t cursor) {
    if (cursor == kCursorUpArrow) return "up";
    if (cursor == kCursorDownArrow) return "down";
    return "";
}

std::vector<GaugeControl> GaugeControls(const GaugeHeader& gauge, const ControlNameAccess* names,
                                        int picture_width, int picture_height) {
    std::vector<GaugeControl> controls;
    const std::vector<Entry> entries = Entries(gauge);
    for (const Entry& e : entries) {
        // Such rectangles get no control but stay in entries, because a parent without a function
        // still decides whether its children can be reached.
        if (!e.rect->mouse_function) continue;
        GaugeControl c;
        c.x = e.place.x;
        c.y = e.place.y;
        c.width = e.place.width;
        c.height = e.place.height;
        c.accepted_flags = e.rect->accepted_flags;
        c.cursor = e.rect->cursor;
        c.function = e.rect->mouse_function;
        const int32_t count = names ? names->count() : 0;
        for (int32_t i = 0; i < count; ++i) {
            // A name belongs to a rectangle when both the function and the gauge name agree, so a
            // function shared between gauges gets the name given for this one. The first match
            // wins.
            ControlName n{};
            if (!names->at(i, &n) || n.entry.function != c.function || !gauge.name || !n.gauge)
                continue;
            if (std::string(n.gauge) != gauge.name) continue;
            c.control = n.entry.control ? n.entry.control : "";
            c.label = n.entry.label ? n.entry.label : LabelOfControl(c.control);
            break;
        }
        // The part inside the picture, then the whole rectangle: in each the centre first, then
        // every other point, row by row.
        const uint32_t flags = FirstButton(c.accepted_flags);
        // Taker must return this very rectangle, so points covered by an earlier one are passed
        // over. The upper bounds are exclusive, and an empty area finds nothing.
        auto find_point = [&](int x0, int y0, int x1, int y1) {
            const int cx = x0 + (x1 - x0) / 2, cy = y0 + (y1 - y0) / 2;
            if (x0 < x1 && y0 < y1 && Taker(entries, cx, cy, flags) == e.rect) {
                c.reachable = true;
                c.click_x = cx;
                c.click_y = cy;
            }
            // The inner break leaves only the row; the test of reachable ends the outer loop.
            for (int y = y0; !c.reachable && y < y1; ++y) {
                for (int x = x0; x < x1; ++x) {
                    if (Taker(entries, x, y, flags) != e.rect) continue;
                    c.reachable = true;
                    c.click_x = x;
                    c.click_y = y;
                    break;
                }
            }
        };
        if (picture_width > 0 && picture_height > 0) {
            // Clips to the picture: x -10 with width 30 in a picture 100 wide searches 0 to 19.
            find_point(std::max(c.x, 0), std::max(c.y, 0), std::min(c.x + c.width, picture_width),
                       std::min(c.y + c.height, picture_height));
        }
        // Also runs when the picture is known but gave no point, so the click point can then lie
        // outside it.
        if (!c.reachable) find_point(c.x, c.y, c.x + c.width, c.y + c.height);
        controls.push_back(c);
    }
    return controls;
}

// The returned target points into controls, so that vector must stay alive and unchanged while the
// click is used.
ControlClick FindControlClick(const std::vector<GaugeControl>& controls, const std::string& gauge,
                              const std::string& name, const std::vector<std::string>& words) {
    ControlClick click;
    std::string half;
    uint32_t flags = 0;
    for (const std::string& w : words) {
        // A later word of the same sort replaces an earlier one: "up down" means down.
        if (w == "up" || w == "down") {
            half = w;
        } else if (w == "left") {
            flags = kMouseLeftSingle;
        } else if (w == "right") {
            flags = kMouseRightSingle;
        } else if (w == "left-repeat") {
            flags = kMouseLeftSingle | kMouseDownRepeat;
        } else {
            click.error = "click " + gauge + " \"" + name + "\": unknown word " + w +
                          " (up, down, left, right, left-repeat)";
            return click;
        }
    }
    std::vector<const GaugeControl*> found;
    for (const GaugeControl& c : controls) {
        // Unnamed controls are skipped first, so an empty name cannot select one.
        if (c.control.empty() || (name != c.label && name != c.control)) continue;
        if (!half.empty() && half != HalfOfCursor(c.cursor)) continue;
        found.push_back(&c);
    }
    // The same rectangle twice in the table is one control (the first takes the clicks).
    while (found.size() > 1 && found[1]->function == found[0]->function)
        found.erase(found.begin() + 1);
    // More than one match left here means the name covers different functions, and the caller has
    // to choose a half. The error lists what could have been asked for.
    if (found.size() != 1) {
        std::string list;
        std::vector<std::string> seen;
        for (const GaugeControl& c : controls) {
            if (c.control.empty()) continue;
            std::string item = "\"" + c.label + "\" (" + c.control + ")";
            const char* h = HalfOfCursor(c.cursor);
            if (*h) item += std::string(" ") + h;
            // Rectangles that would read the same in the list are shown once.
            if (std::find(seen.begin(), seen.end(), item) != seen.end()) continue;
            seen.push_back(item);
            list += (list.empty() ? "" : ", ") + item;
        }
        click.error =
            "click " + gauge + ": " +
            (found.empty() ? "no control \"" + name + "\"" + (half.empty() ? "" : " " + half)
                           : "\"" + name + "\" has halves: say up or down") +
            "; its controls: " + (list.empty() ? "none named" : list);
        return click;
    }
    const GaugeControl& c = *found[0];
    if (flags == 0) flags = FirstButton(c.accepted_flags);
    // Matters for a button named in words: "left-repeat" needs both of its bits, so a control
    // accepting only the single left click refuses it. The default button always passes.
    if ((c.accepted_flags & flags) != flags) {
        click.error = "click " + gauge + " \"" + name + "\": the control takes no such click";
        return click;
    }
    if (!c.reachable) {
        click.error = "click " + gauge + " \"" + name + "\": no point of it takes a click";
        return click;
    }
    click.target = &c;
    click.flags = flags;
    return click;
}

}  // namespace simhost
