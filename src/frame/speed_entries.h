// The working climb, cruise and descent speeds (the performance entries the pilot can change in
// flight) and the true-airspeed estimate used with them.
// Written by frame (the settings file), fms and cockpit (panel states).
#pragma once

#include <cstdint>

extern int32_t climb_ias;    // knots
extern int32_t cruise_ias;   // knots
extern int32_t descent_ias;  // knots
extern double climb_mach;
extern double cruise_mach;
extern double descent_mach;

// Takeoff and landing speeds as entered or looked up, knots; 0 while not set.
extern int32_t v1;
extern int32_t vr;
extern int32_t v2;
extern int32_t vref;
extern int32_t cost_index;  // -1 while not entered

// The takeoff and landing speeds and the cost index back to not set, as at module load.
void ResetSpeedEntries();

// The true airspeed estimated from an indicated airspeed (knots) at an altitude (feet): 1.9 % more
// per 1000 ft.
double EstimateTas(double ias, double altitude);
