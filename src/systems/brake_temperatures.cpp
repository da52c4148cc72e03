/*
 * Holds the modelled brake temperatures and the test's step, and puts them back to their load-time
 * values on reset.
 */
#include "systems/brake_temperatures.h"

double brake_temp_l = kBrakeTempNotSet;
double brake_temp_r = kBrakeTempNotSet;
int32_t brake_test_state = kBrakeTestIdle;
double brake_temp_saved_l = 0.0;
double brake_temp_saved_r = 0.0;

void ResetBrakeTemperatures() {
    brake_temp_l = brake_temp_r = kBrakeTempNotSet;
    brake_test_state = kBrakeTestIdle;
    brake_temp_saved_l = brake_temp_saved_r = 0.0;
}
