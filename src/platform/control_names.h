// Names for the gauges' mouse rectangles. The host's rectangle record carries no name, so each
// gauge's source names its rectangles' mouse functions beside its rectangle table, and the Linux
// module exports the names (ZvControlNameAccess) for a host that clicks a control by name or
// lists a panel's controls. The Windows module keeps no names and exports only its two records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/gauge_api.h"

// One rectangle's name, or one knob's whose halves have a mouse function each (the host tells the
// halves by their up and down arrows).
struct ControlNameEntry {
    MouseFunction function;
    const char* control;  // the control in code: its handler click_<control>, its variable
    const char* label;    // the lettering on the panel as a pilot reads it; null: the control's
                          // name without its kind, upper case ("APU GEN" of elec_apu_gen_switch)
};

struct ControlName {
    const char* gauge;  // the gauge's name in the gauge table
    ControlNameEntry entry;
};

// A parameter string a gauge compares its placement's parameters with, and what it picks.
struct GaugeParameter {
    const char* parameter;
    const char* meaning;
    int32_t selection;  // what a gauge that picks by number takes from it; 0 for the others
};

struct GaugeParameterName {
    const char* gauge;
    GaugeParameter parameter;
};

// The gauge was placed with exactly this parameter string.
inline bool PlacedWith(const GaugeHeader* gauge, const GaugeParameter& parameter) {
    return gauge && gauge->parameters && std::strcmp(gauge->parameters, parameter.parameter) == 0;
}

struct ControlNameAccess {
    int32_t (*count)();
    // Name `index`; false outside 0..count()-1.
    bool (*at)(int32_t index, ControlName* out);
    // The gauges' parameter strings, in the same way.
    int32_t (*parameter_count)();
    bool (*parameter_at)(int32_t index, GaugeParameterName* out);
};
inline constexpr const char* kControlNameAccessSymbol = "ZvControlNameAccess";

namespace platform {

// One source file's names, linked into the module's list when the module loads.
class ControlNameList {
public:
    ControlNameList(const char* gauge, const ControlNameEntry* names, size_t count);
    ControlNameList(const ControlNameList&) = delete;
    ControlNameList& operator=(const ControlNameList&) = delete;

    static int32_t Count();
    static bool At(int32_t index, ControlName* out);

private:
    const char* gauge_;
    const ControlNameEntry* names_;
    size_t count_;
    ControlNameList* next_;
};

// One gauge's parameter strings, linked into the module's list when the module loads.
class GaugeParameterList {
public:
    GaugeParameterList(const char* gauge, const GaugeParameter* parameters, size_t count);
    GaugeParameterList(const GaugeParameterList&) = delete;
    GaugeParameterList& operator=(const GaugeParameterList&) = delete;

    static int32_t Count();
    static bool At(int32_t index, GaugeParameterName* out);

private:
    const char* gauge_;
    const GaugeParameter* parameters_;
    size_t count_;
    GaugeParameterList* next_;
};

}  // namespace platform

// ZV_CONTROL_NAMES(GAUGE, {function, control, label}, ...): the names of a gauge's rectangles,
// written beside its rectangle table. `simhost --panels` (run by scripts/test) fails on a
// rectangle without a name and on a name that no rectangle of the gauge has.
#if defined(_WIN32)
#define ZV_CONTROL_NAMES(gauge, ...)
#else
#define ZV_CONTROL_NAMES(gauge, ...)                                \
    const ControlNameEntry gauge##_control_names[] = {__VA_ARGS__}; \
    const platform::ControlNameList gauge##_control_name_list(      \
        #gauge, gauge##_control_names,                              \
        sizeof gauge##_control_names / sizeof gauge##_control_names[0]);
#endif

// ZV_GAUGE_PARAMETERS(GAUGE, table): the parameter strings the gauge's code compares with, the
// same table the code reads them from.
#if defined(_WIN32)
#define ZV_GAUGE_PARAMETERS(gauge, table)
#else
#define ZV_GAUGE_PARAMETERS(gauge, table)                                    \
    const platform::GaugeParameterList gauge##_parameter_list(#gauge, table, \
                                                              sizeof table / sizeof table[0]);
#endif
