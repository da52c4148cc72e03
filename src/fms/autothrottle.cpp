#include "fms/autothrottle.h"

double target_ias = 0.0;
double target_mach = 0.0;

// Not built yet; the avionics update already calls them in their places.
void ThrustHold() {}
void ProcessSpdHold() {}
