// The simulator's state as the per-tick avionics update caches it for every subsystem.
#pragma once

extern double alt;        // feet
extern double gsp;        // ground speed, knots
extern double ias;        // smoothed indicated airspeed, knots
extern double hdg;        // aircraft heading, degrees (a true course minus mag_var)
extern double lat;        // present position, degrees, north positive
extern double lon;        // present position, degrees, east positive
extern double RA;         // radio height, feet
extern double mag_var;    // magnetic variation at the aircraft, degrees
extern double ap_master;  // the simulator's autopilot master, 0 or 1
