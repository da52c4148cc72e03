// The simulator's state as the per-tick avionics update caches it for every subsystem: read once
// per simulator tick (some values only at some phases of the tick counter). Written by fms (defined
// in fms/avionics_update.cpp) and cockpit (a panel-state load sets ap_master); declared here
// because the navigation data's look-ups read the present position.
#pragma once

#include <cstdint>

// Every tick.
extern double gsp;         // ground speed, kt
extern double ias;         // smoothed indicated airspeed, kt
extern double alt;         // feet
extern double lat, lon;    // present position, degrees, north and east positive
extern double true_hdg;    // degrees true
extern double hdg;         // degrees magnetic
extern double pitch;       // degrees, negative nose-up
extern double pitch_rate;  // change of pitch since the previous tick
extern double bank;        // degrees; a value within 0.035 of level reads 0
extern double fd_pitch, fd_bank;
extern double ap_spdbug, prev_ap_spdbug;  // autopilot airspeed target, kt
extern double VS;                         // ft/min
extern double APALT;                      // autopilot selected altitude, feet
extern double plane_mach;
extern double ap_vs_sel;  // autopilot selected vertical speed, ft/min
extern double ap_mach_bug;
extern double ap_mach_hold;
extern double RA;  // radio altitude, feet
extern double nav1_crs, cdi, nav2_crs, cdi2;
extern double vor1_brg;
extern double WS;         // wind speed, kt
extern double WD;         // wind direction, degrees magnetic
extern double HW, XW;     // head and cross wind components, kt
extern double tas;        // kt; 0 at 25 kt ground speed or less
extern double gnd_track;  // degrees magnetic

// Read at some phases only.
extern double adf1_sig, adf1_brg;
extern double dme1_dist;
extern double clock_sec, clock_sec_prev;
extern int32_t ap_hdg_hold;
extern double ap_spd_hold_on;
extern double ap_alt_lock;
extern double sim_rate_mult;
extern double avionics_master;
extern double mag_var;
extern double utc_hour, utc_min;

extern double ap_master;  // the simulator's autopilot as last seen, 1.0 / 0.0
