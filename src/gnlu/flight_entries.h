// Entry steps that the GNLU's pages share. Each reads the scratchpad; a refusal leaves the
// scratchpad and the value as they are.
#pragma once

#include <cstdint>

// The speeds the GNLU takes, knots.
inline constexpr int32_t kGnluSpeedMin = 50, kGnluSpeedMax = 500;

// "INVALID ENTRY" on the message line.
void RefuseGnluEntry();
// Whether a whole number read from the scratchpad sits at the 32-bit range's end, where an
// overlong entry stops: such an entry does not fit.
bool IsSaturatedReading(int32_t value);
// A cruise altitude may be typed as a flight level "FL350": the "FL" is dropped from the
// scratchpad, and stays dropped when the rest is refused.
void DropFlightLevelPrefix();
// The transition altitude in feet, above 0.
void EnterTransitionAltitude();
