// The main and standby altimeters: counter drums, setting windows, pointers, the standby airspeed
// tape and the altitude alerter. The drums are recomputed at every draw, in list order, so that
// each drum's carry uses the value the drum below it has just shown.
#pragma once

#include <cstdint>

#include "platform/gauge_api.h"

// The altitude alerter's state, held in `alt_alert_state`; written by the alerter only.
enum AltAlertState : int32_t {
    kAltAlertArmed = 0,     // waiting to come within 900 ft of the selected altitude
    kAltAlertAlerting = 1,  // within 900 ft: the alert sounded, the lamp lit
    kAltAlertCaptured = 2,  // within 300 ft; armed again beyond 1000 ft
};
extern int32_t alt_alert_state;  // an AltAlertState
// Feet 0..99990; written by the alert knob's handler, shown by the alert index.
extern int32_t alert_altitude;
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

// The knobs' mouse functions: barometric setting and alert bug.
int32_t mouse_zv_baro(PixPoint* point, uint32_t mouse_flags);
int32_t mouse_altimeter_bug(PixPoint* point, uint32_t mouse_flags);

void ResetAltimeters();
