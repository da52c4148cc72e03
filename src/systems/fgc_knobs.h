// The flight-guidance panel's knobs and the speed unit toggle. The knob handlers take the click:
// 1 the small step, 2 the large step, any other value no step. None of them asks for a sound.
#pragma once

#include <cstdint>

void click_alt_knob_decr(int32_t step);
void click_alt_knob_incr(int32_t step);
void click_spd_knob_decr(int32_t step);
void click_spd_knob_incr(int32_t step);
void click_hdg_knob_decr(int32_t step);
void click_hdg_knob_incr(int32_t step);
void click_crs1_knob_decr(int32_t step);
void click_crs1_knob_incr(int32_t step);
void click_crs2_knob_decr(int32_t step);
void click_crs2_knob_incr(int32_t step);
// The vertical-speed wheel moves the simulator's selection one of its own steps per call.
void click_vs_knob_decr();
void click_vs_knob_incr();
void click_ias_mach_toggle();

// The number windows' texts, blank without emergency DC power. The buffer holds the longest text
// any value can give ("-2147483648" and its terminator); a longer Mach text is cut short.
enum class FgcWindow { kAlt, kVs, kSpd, kHdg, kCrs1, kCrs2 };
constexpr int kFgcWindowTextSize = 12;
void FgcWindowText(FgcWindow window, char (&text)[kFgcWindowTextSize]);

// Where the vertical-speed wheel's moving strip stands: the selected vertical speed in hundreds of
// ft/min within the strip's travel, still while VNAV flies.
double VsWheelPosition();
