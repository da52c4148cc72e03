// The modelled main-gear brake temperatures and their test. The brake temperature display runs
// the model while it is drawn; the test button starts the test. Written by: displays (the model
// and the test's steps), systems (the test button).
#pragma once

#include <cstdint>

constexpr double kBrakeTempNotSet = -999.0;

extern double brake_temp_l, brake_temp_r;  // degrees Celsius; -999 until the first draw
// The brake temperature test's step, held in `brake_test_state`.
enum BrakeTestState : int32_t {
    kBrakeTestIdle = 0,        // no test
    kBrakeTestRising = 1,      // the readings run up past 3000
    kBrakeTestFalling = 2,     // then down below 50
    kBrakeTestLow = 3,         // then up from 0 to 48
    kBrakeTestRecovering = 4,  // then up from -300 to the temperatures the test began with
};
extern int32_t brake_test_state;  // a BrakeTestState
// The temperatures the test started from, given back when it ends.
extern double brake_temp_saved_l, brake_temp_saved_r;

void ResetBrakeTemperatures();
