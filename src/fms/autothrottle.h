// The autothrottle and the pitch speed hold.
#pragma once

extern double target_ias;   // knots
extern double target_mach;  // above 0: follow the autopilot's Mach target

void ThrustHold();
void ProcessSpdHold();
