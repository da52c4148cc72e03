#include "panels_doc.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <ostream>
#include <set>
#include <sstream>

#include "bitmaps.h"
#include "controls.h"
#include "keypads.h"

namespace simhost {

namespace {

std::string Clicks(uint32_t flags) {
    std::string out;
    auto add = [&](const char* word) { out += (out.empty() ? "" : ", ") + std::string(word); };
    if (flags & kMouseLeftSingle) add("left");
    if (flags & kMouseRightSingle) add("right");
    if (flags & kMouseDownRepeat) add("held");
    const uint32_t other = flags & ~(kMouseLeftSingle | kMouseRightSingle | kMouseDownRepeat);
    if (other) {
        std::ostringstream s;
        s << "0x" << std::hex << std::uppercase << other;
        add(s.str().c_str());
    }
    return out;
}

// A keypad's legend for a rectangle of the module's table: its key of the same place.
const char* KeypadLegend(const std::string& gauge, const GaugeControl& c) {
    size_t count = 0;
    const Keypad* pads = Keypads(&count);
    for (size_t p = 0; p < count; ++p) {
        if (gauge != pads[p].gauge) continue;
        for (size_t k = 0; k < pads[p].key_count; ++k) {
            const KeyLegend& key = pads[p].keys[k];
            if (key.x == c.x && key.y == c.y && key.width == c.width && key.height == c.height)
                return key.legend;
        }
    }
    return nullptr;
}

}  // namespace

std::vector<std::string> WritePanelsDoc(const ModuleImage& module, std::ostream& out) {
    std::vector<std::string> problems;
    ModuleBitmaps bitmaps;
    bitmaps.Open(module.path, module.library);
    out << "# The panels: every gauge and its controls\n\n"
           "Written by `simhost --panels docs/panels.md` from the module's own tables (the gauge\n"
           "table, each gauge's mouse rectangles and the names the module gives them, the keypad\n"
           "legends of `simhost/keypads.cpp`); `scripts/test` writes it afresh and fails when it\n"
           "differs. Do not edit it by hand.\n\n"
           "A gauge's size is its picture's (the first element's image) in pixels at the size the\n"
           "module draws it; its parameters are the strings its code compares the placement's\n"
           "parameter string with (`gauge NAME PARAMS` in a scenario). Each control is a\n"
           "rectangle in gauge pixels (x, y, width, height), the clicks it takes (left, right;\n"
           "held: it repeats while the button is held), the half of a knob by its arrow (up,\n"
           "down), and the point a scenario's `click` uses.\n"
           "`click GAUGE \"LABEL\" [up|down] [left|right|left-repeat]` works it by its label or "
           "its\n"
           "name in code; `press` works a keypad's key by its legend.\n\n";
    std::set<const GaugeHeader*> seen;
    for (int i = 0; module.linkage && module.linkage->gauges[i]; ++i) {
        const GaugeHeader& gauge = *module.linkage->gauges[i];
        if (!seen.insert(&gauge).second) continue;
        const std::string name = gauge.name ? gauge.name : "";
        out << "## " << name << "\n\n";
        const ElementHeader* head = gauge.elements ? gauge.elements[0] : nullptr;
        const Bitmap* picture =
            head && head->resource_id ? bitmaps.Find(head->resource_id) : nullptr;
        if (picture) {
            out << "Size " << picture->width << " x " << picture->height << ".";
        } else {
            out << "No picture of its own.";
        }
        std::string parameters;
        const int32_t parameter_count =
            module.control_names ? module.control_names->parameter_count() : 0;
        for (int32_t p = 0; p < parameter_count; ++p) {
            GaugeParameterName n{};
            if (!module.control_names->parameter_at(p, &n) || !n.gauge || name != n.gauge) continue;
            parameters += std::string(parameters.empty() ? "" : "; ") + "`" +
                          n.parameter.parameter + "` " + n.parameter.meaning;
        }
        out << " Parameters: " << (parameters.empty() ? "none" : parameters) << ".";
        const std::vector<GaugeControl> controls =
            picture ? GaugeControls(gauge, module.control_names, picture->width, picture->height)
                    : GaugeControls(gauge, module.control_names);
        if (controls.empty()) {
            out << " No controls.\n\n";
            continue;
        }
        out << "\n\n| control | name in code | rectangle | clicks | half | click at |\n"
               "|---|---|---|---|---|---|\n";
        std::set<std::string> legends;
        for (const GaugeControl& c : controls) {
            std::string label = c.label, code = c.control;
            const char* legend = KeypadLegend(name, c);
            if (legend) legends.insert(legend);
            if (code.empty()) {
                if (legend) {
                    label = legend;
                    code = "(key)";
                } else {
                    problems.push_back(name + ": the rectangle " + std::to_string(c.x) + "," +
                                       std::to_string(c.y) + " has no name");
                }
            }
            out << "| " << (label.empty() ? "?" : label) << " | " << code << " | " << c.x << ", "
                << c.y << ", " << c.width << ", " << c.height << " | " << Clicks(c.accepted_flags)
                << " | " << HalfOfCursor(c.cursor) << " | ";
            if (c.reachable) {
                out << c.click_x << ", " << c.click_y;
            } else {
                out << "covered";
            }
            out << " |\n";
        }
        out << "\n";
        size_t count = 0;
        const Keypad* pads = Keypads(&count);
        for (size_t p = 0; p < count; ++p) {
            if (name != pads[p].gauge) continue;
            for (size_t k = 0; k < pads[p].key_count; ++k) {
                if (!legends.count(pads[p].keys[k].legend))
                    problems.push_back(name + ": the key \"" + pads[p].keys[k].legend +
                                       "\" matches no rectangle of the module's table");
            }
        }
    }
    // A name whose function no rectangle of its gauge has names nothing any more.
    const int32_t count = module.control_names ? module.control_names->count() : 0;
    for (int32_t i = 0; i < count; ++i) {
        ControlName n{};
        if (!module.control_names->at(i, &n)) continue;
        bool found = false;
        for (int g = 0; !found && module.linkage && module.linkage->gauges[g]; ++g) {
            const GaugeHeader& gauge = *module.linkage->gauges[g];
            if (!gauge.name || !n.gauge || std::string(gauge.name) != n.gauge) continue;
            for (const GaugeControl& c : GaugeControls(gauge, nullptr))
                found = found || c.function == n.entry.function;
        }
        if (!found)
            problems.push_back(std::string(n.gauge ? n.gauge : "?") + ": the name " +
                               (n.entry.control ? n.entry.control : "?") +
                               " names no rectangle of the gauge");
    }
    return problems;
}

namespace {

// The pop-up windows a click on a gauge opens by ident, and the parameter string of the instance
// such a window holds (README's table of pop-up idents).
struct PopupWindow {
    const char* gauge;
    const char* parameters;
    int ident;
};
constexpr PopupWindow kPopupWindows[] = {
    {"GNLU", "", 5004},  {"EADI", "WN", 5006},      {"EHSI", "WN", 5007},
    {"EICAS", "", 5008}, {"ANNUNCIATOR", "", 5009}, {"VSI_TCAS", "", 5020},
};

}  // namespace

void WritePanelCfg(const ModuleImage& module, std::ostream& out) {
    ModuleBitmaps bitmaps;
    bitmaps.Open(module.path, module.library);
    struct Placed {
        std::string name;
        int width, height;
    };
    std::vector<Placed> gauges;
    std::set<const GaugeHeader*> seen;
    for (int i = 0; module.linkage && module.linkage->gauges[i]; ++i) {
        const GaugeHeader& gauge = *module.linkage->gauges[i];
        if (!seen.insert(&gauge).second || !gauge.name) continue;
        const ElementHeader* head = gauge.elements ? gauge.elements[0] : nullptr;
        const Bitmap* picture =
            head && head->resource_id ? bitmaps.Find(head->resource_id) : nullptr;
        gauges.push_back({gauge.name, picture ? picture->width : 1, picture ? picture->height : 1});
    }
    auto find = [&](const std::string& name) -> const Placed* {
        for (const Placed& g : gauges) {
            if (g.name == name) return &g;
        }
        return nullptr;
    };
    struct Window {
        std::string title;
        int ident;
        bool visible;
        std::vector<std::string> lines;  // gaugeNN lines
        int width, height;
    };
    std::vector<Window> windows;
    // The main window: the driver gauge once, the captain's EADI and EHSI side by side.
    const Placed* eadi = find("EADI");
    const Placed* ehsi = find("EHSI");
    if (eadi && ehsi && find("SERVER")) {
        windows.push_back({"Main Panel",
                           0,
                           true,
                           {"ZVBae146!SERVER, 0, 0, 1, 1",
                            "ZVBae146!EADI, 0, 0, " + std::to_string(eadi->width) + ", " +
                                std::to_string(eadi->height),
                            "ZVBae146!EHSI, " + std::to_string(eadi->width) + ", 0, " +
                                std::to_string(ehsi->width) + ", " + std::to_string(ehsi->height)},
                           eadi->width + ehsi->width,
                           std::max(eadi->height, ehsi->height)});
    }
    int next_ident = 10000;
    for (const Placed& g : gauges) {
        if (g.name == "SERVER" || (windows.size() == 1 && (g.name == "EADI" || g.name == "EHSI")))
            continue;
        int ident = 0;
        for (const PopupWindow& p : kPopupWindows) {
            if (g.name == p.gauge && !*p.parameters) ident = p.ident;
        }
        const std::string size = std::to_string(g.width) + ", " + std::to_string(g.height);
        windows.push_back({g.name,
                           ident ? ident : next_ident++,
                           false,
                           {"ZVBae146!" + g.name + ", 0, 0, " + size},
                           g.width,
                           g.height});
    }
    // The pop-up copies of a display placed with a parameter string of their own.
    for (const PopupWindow& p : kPopupWindows) {
        const Placed* g = find(p.gauge);
        if (!g || !*p.parameters) continue;
        windows.push_back({std::string(p.gauge) + " " + p.parameters,
                           p.ident,
                           false,
                           {"ZVBae146!" + g->name + ", 0, 0, " + std::to_string(g->width) + ", " +
                            std::to_string(g->height) + ", " + p.parameters},
                           g->width,
                           g->height});
    }

    out << "// An example panel configuration for ZVBae146.gau: every gauge of the module's gauge\n"
           "// table in a window of its own at its picture's size, the driver gauge (SERVER) once\n"
           "// beside the captain's EADI and EHSI in the main window, and the pop-up windows the\n"
           "// gauges open by ident. Written by `simhost --panel-cfg docs/panel.cfg` from the\n"
           "// module's own tables; scripts/check-panels writes it afresh and fails when it\n"
           "// differs. Lay the windows out as the aircraft's panel wants them: each window's\n"
           "// size_mm is its gauges' width and height together, and a gauge line is\n"
           "// gaugeNN=ZVBae146!NAME, X, Y, WIDTH, HEIGHT[, PARAMETERS] (docs/panels.md).\n\n"
           "[Window Titles]\n";
    char number[24];
    for (size_t w = 0; w < windows.size(); ++w) {
        std::snprintf(number, sizeof number, "%02zu", w);
        out << "Window" << number << "=" << windows[w].title << "\n";
    }
    for (size_t w = 0; w < windows.size(); ++w) {
        const Window& window = windows[w];
        std::snprintf(number, sizeof number, "%02zu", w);
        out << "\n[Window" << number << "]\n"
            << "size_mm=" << window.width << "," << window.height << "\n"
            << "position=" << (window.visible ? 7 : 0) << "\n"
            << "visible=" << (window.visible ? 1 : 0) << "\n"
            << "ident=" << (window.ident ? std::to_string(window.ident) : "MAIN_PANEL") << "\n";
        for (size_t g = 0; g < window.lines.size(); ++g) {
            std::snprintf(number, sizeof number, "%02zu", g);
            out << "gauge" << number << "=" << window.lines[g] << "\n";
        }
    }
}

}  // namespace simhost
