// The modelled main-gear brake temperatures and their test. The brake temperature display runs
// the model while it is drawn; the test button starts the test. Written by: displays (the model
// and the test's steps), systems (the test button).
#pragma once

#include <cstdint>

constexpr double kBrakeTempNotSet = -999.0;

extern double brake_temp_l, brake_temp_r;  // degrees Celsius; -999 until the first draw
// 0 idle, 1 rising, 2 falling, 3 low, 4 recovering.
extern int32_t brake_test_state;
// The temperatures the test started from, given back when it ends.
extern double brake_temp_saved_l, brake_temp_saved_r;

void ResetBrakeTemperatures();
