// The autoflight modes: the mode flags that the guidance, the autothrottle, the flight-guidance
// buttons, the EADI and the lamps read, and the mode commands that engage and disengage them.
#pragma once

#include <cstdint>

#include "fms/autoflight_state.h"

extern int32_t vnav_armed;
extern int32_t thrust_hold;
extern int32_t alt_hold_mode;
extern int32_t vs_hold_mode;
extern int32_t hdg_sel_mode;
extern int32_t hdg_hold_mode;
extern int32_t vorloc_mode;
extern int32_t app_mode;
extern int32_t vert_mode;
extern int32_t autoland_mode;
extern int32_t LocCap;      // localizer captured
extern int32_t gs_capture;  // glideslope captured
extern int32_t ap1, ap2;    // autopilot channels engaged on the flight-guidance panel
extern int32_t to_vs_set;   // the takeoff vertical speed has been set

// LNAV joining the route (lnav_init_mode 1 until the join track meets the leg).
extern double lnav_join_trk;                         // degrees magnetic
extern double lnav_join_trk_lat, lnav_join_trk_lon;  // join point
extern double lnav_init_lat, lnav_init_lon;          // start of the join track
extern double lnav_join_dist;  // NM from the arming position to the join point

void ToggleSpdHold();
void ToggleThrustHold();
void ToggleHdgHold();
void ToggleHdgSel();
void ToggleAltHold(int32_t altitude);
void ResetApModes();
