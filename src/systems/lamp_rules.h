// The writing rules and the host-value comparisons shared by the steps of the annunciator pass.
// For the pass's own files only.
#pragma once

#include <cmath>
#include <cstdint>
#include <string_view>

#include "frame/cockpit_settings.h"
#include "frame/named_variables.h"

namespace lamps {

// Every state starts dark except the yellow hydraulic air lamp, lit until the first pass.
constexpr int32_t InitialState(std::string_view name) {
    return name == "annun_yellow_hyd_air_lo" ? 1 : 0;
}

// Comparisons on host values: a value that is not a finite number satisfies none of them.
inline bool Below(double value, double limit) { return std::isfinite(value) && value < limit; }
inline bool Above(double value, double limit) { return std::isfinite(value) && value > limit; }
inline bool AtLeast(double value, double limit) { return std::isfinite(value) && value >= limit; }
inline bool NotZero(double value) { return std::isfinite(value) && value != 0.0; }

inline bool Powered() { return AC_PWR >= kAcPwrBattery; }

inline void Write(NamedVar var, int32_t state) { WriteNamedVar(var, static_cast<double>(state)); }

// Written on every pass.
inline void EveryPass(int32_t& lamp, bool lit, NamedVar var) {
    lamp = lit ? 1 : 0;
    Write(var, lamp);
}
// Written every pass while lit and once on the pass it goes dark.
inline void WhileLit(int32_t& lamp, bool lit, NamedVar var) {
    const int32_t was = lamp;
    lamp = lit ? 1 : 0;
    if (lamp != 0 || was != 0) Write(var, lamp);
}
// Lights on its set condition, goes dark on its clear condition, else holds; written on change.
inline void Latch(int32_t& lamp, bool set, bool clear, NamedVar var) {
    const int32_t was = lamp;
    if (lamp == 0 && set)
        lamp = 1;
    else if (lamp != 0 && clear)
        lamp = 0;
    if (lamp != was) Write(var, lamp);
}

// The lamps of this pass that only what the crew commanded lights: a valve or pump moving
// through its transit after its switch, an engine's intake during its start. The warning panel
// shows them as it shows any lamp, but none of them is a new fault to announce.
struct Commanded {
    bool fuel_xfeed = false;
    bool fuel_pump[4] = {};   // left outer, left inner, right inner, right outer
    bool fuel_stdby[2] = {};  // left, right
    bool recirc = false, pack1 = false, pack2 = false;
    bool intake[4] = {};
};

// The master-warning steps of the pass, after the system lamps whose states they read.
void UpdateMasterWarning(double left_tank, double right_tank, const Commanded& commanded);

}  // namespace lamps
