#include "systems/cabin_altitude.h"

#include <algorithm>
#include <cmath>

#include "frame/avionics_state.h"
#include "frame/control_state.h"
#include "systems/systems_step.h"

double cabin_diff_press = 0.0;
double cabin_rate = 0.0;

namespace {
constexpr double kScheduleTopAlt = 35000.0;
constexpr double kScheduleTopCabin = 8000.0;
constexpr double kPsiPerFoot = 0.000276753;
constexpr double kRateGain = 2.625;  // ft/min per foot off the target
constexpr double kMaxClimb = 525.0;
constexpr double kMaxDescent = -325.0;
}  // namespace

double ClampCabinBaseAlt(double feet) {
    if (!std::isfinite(feet)) return kCabinBaseAltMin;
    return std::clamp(feet, kCabinBaseAltMin, kCabinBaseAltMax);
}

double CabinScheduleAltitude(double aircraft) {
    // The reference stays within the selector's range, so the slope's divisor is never near 0.
    const double base = ClampCabinBaseAlt(cabin_base_alt);
    if (!std::isfinite(aircraft)) aircraft = base;
    const double slope = (kScheduleTopCabin - base) / (kScheduleTopAlt - base);
    return base + slope * (aircraft - base);
}

void UpdateCabinAltitude() {
    cabin_base_alt = ClampCabinBaseAlt(cabin_base_alt);
    const double aircraft = std::isfinite(alt) ? alt : cabin_base_alt;
    const double target = CabinScheduleAltitude(aircraft);
    cabin_diff_press = (aircraft - target) * kPsiPerFoot;
    // A cabin altitude that is not a number (a damaged panel state) starts again on the target.
    if (!std::isfinite(cabin_alt)) cabin_alt = target;
    cabin_rate = std::clamp((target - cabin_alt) * kRateGain, kMaxDescent, kMaxClimb);
    cabin_alt += cabin_rate / 60.0;
}

void ResetCabinAltitude() {
    cabin_diff_press = 0.0;
    cabin_rate = 0.0;
}
