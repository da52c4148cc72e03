// The per-tick avionics update and the simulator values it caches for everyone else.
#pragma once

#include <cstdint>

#include "fms/flash_counter.h"

// The 0..35 companion of the flash phase; it advances once per simulator tick.
extern int32_t global_flash_2_ctr;

// Simulator values cached by the update.
extern double alt;        // feet
extern double gsp;        // ground speed, knots
extern double ias;        // smoothed indicated airspeed, knots
extern double hdg;        // degrees
extern double lat;        // degrees, north positive
extern double lon;        // degrees, east positive
extern double RA;         // radio height, feet
extern double mag_var;    // degrees
extern double ap_master;  // simulator autopilot master, 0 or 1

// Safe to call from every gauge: the work runs once per simulator tick.
void UpdateAvionics();
