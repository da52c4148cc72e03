// The pressurisation model, once a second: the cabin follows a schedule from the reference
// altitude (aircraft at the reference) to 8000 ft (aircraft at 35000 ft), at a limited rate.
#pragma once

extern double cabin_diff_press;  // psi
extern double cabin_rate;        // ft/min, -325..525

// The pressurisation selector's range, which the schedule's reference never leaves.
constexpr double kCabinBaseAltMin = 0.0;
constexpr double kCabinBaseAltMax = 8000.0;
double ClampCabinBaseAlt(double feet);
// The cabin altitude the schedule gives for an aircraft altitude (the reference where it is not
// a number).
double CabinScheduleAltitude(double aircraft);

void ResetCabinAltitude();
