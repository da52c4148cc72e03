// A gauge's clickable rectangles with the names the module gives them (a Linux module exports its
// control names), for clicking a control by name and for listing a panel's controls.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/control_names.h"
#include "platform/gauge_api.h"

namespace simhost {

struct GaugeControl {
    int x = 0, y = 0, width = 0, height = 0;  // gauge pixels
    uint32_t accepted_flags = 0;
    uint32_t cursor = 0;
    MouseFunction function = nullptr;
    std::string control;  // the module's name for it; empty when it names none
    std::string label;
    // Where a click reaches this rectangle (the first rectangle holding a point takes it, so a
    // rectangle partly under an earlier one is clicked where it shows); false when nowhere does.
    bool reachable = false;
    int click_x = 0, click_y = 0;
};

// Every rectangle of the gauge's table that has a mouse function, in the table's order, with its
// name from `names` (null: none named). The click point lies inside the gauge's picture
// (`picture_width` x `picture_height` from its top left; 0: no picture known) where the rectangle
// reaches into it: on the panel a click lands only where the gauge shows.
std::vector<GaugeControl> GaugeControls(const GaugeHeader& gauge, const ControlNameAccess* names,
                                        int picture_width = 0, int picture_height = 0);

// The way of a click on a named control: the rectangle of the half ("up": the half with the up
// arrow, "down": the down arrow) and the mouse flags.
struct ControlClick {
    const GaugeControl* target = nullptr;
    uint32_t flags = 0;
    std::string error;  // why there is none
};
// NAME is a control's label or its name in code; WORDS, in any order: up|down (which half of a
// knob), left|right|left-repeat (which button; the control's first accepted button without it).
ControlClick FindControlClick(const std::vector<GaugeControl>& controls, const std::string& gauge,
                              const std::string& name, const std::vector<std::string>& words);

// A control's label where the module gives none: its name without its kind, upper case.
std::string LabelOfControl(const std::string& control);

// The up/down word of a half by its cursor ("" for neither).
const char* HalfOfCursor(uint32_t cursor);

}  // namespace simhost
