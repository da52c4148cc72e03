// The main and standby altimeters: counter drums, setting windows, pointers, the standby airspeed
// tape and the altitude alerter. The drums are recomputed at every draw, in list order, so that
// each drum's carry uses the value the drum below it has just shown.
#pragma once

#include <cstdint>

#include "systems/audio_radio_knobs.h"  // alert_altitude, which the alert index shows

extern int32_t alt_alert_state;  // 0 armed, 1 alerting, 2 captured; written by the alerter only
// Drum readings 0..10, each written by its drum and read by the drum above for its carry.
extern double alt_drum_tens, alt_drum_hundreds, alt_drum_thousands, alt_drum_tenthousands;
extern double stby_drum_tens, stby_drum_hundreds, stby_drum_thousands, stby_drum_tenthousands;

// The drums of an altitude in feet (a value that is not a number reads as 0).
double TensDrum(double feet);
double HundredsDrum(double feet, double tens_drum);
double ThousandsDrum(double feet, double hundreds_drum);
double TenThousandsDrum(double feet, double thousands_drum);

// The digits of the setting windows, place 0 the lowest (units of hectopascals, hundredths of an
// inch of mercury).
int32_t HectopascalDigit(double hpa, int place);
int32_t InchesDigit(double inhg, int place);

// The standby airspeed tape's position for an airspeed in knots.
double StandbyTapePosition(double knots);

void ResetAltimeters();
