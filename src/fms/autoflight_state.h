// Autoflight mode flags, the LNAV arming record, the throttle lock and the speed-hold state shared
// by the guidance, the autothrottle, the flight-guidance buttons, the key-event interceptor, the
// EADI, the lamps and the panel-state file. All 0 at load unless stated.
#pragma once

#include <cstdint>

// Lateral modes: heading hold, heading select and LNAV exclude one another.
extern int32_t lnav;            // LNAV engaged (lnav_init_mode 0) or armed (lnav_init_mode 1)
extern int32_t lnav_init_mode;  // 1 while LNAV is armed and flies lnav_join_trk to the join point
extern int32_t hdg_sel_mode;    // fly the heading window
extern int32_t hdg_hold_mode;   // fly the heading held at engagement
extern int32_t vorloc_mode;
extern int32_t app_mode;
extern int32_t LocCap;      // localizer captured
extern int32_t gs_capture;  // glideslope captured
extern int32_t zvgp_mode;

// Vertical modes: VS hold, altitude hold, level change and VNAV exclude one another.
extern int32_t vnav;
extern int32_t vnav_armed;
extern int32_t vnav_activate;  // VNAV activation request, read by the VNAV target speed
extern int32_t flch;           // level change
extern int32_t alt_hold_mode;
extern int32_t vs_hold_mode;
// Pitch mode that holds the path while the autothrottle holds the speed: 0 none, 1 vertical
// speed, 2 altitude hold, 3 approach.
extern int32_t vert_mode;

// Speed modes: speed hold and thrust hold exclude one another.
extern int32_t spd_hold_mode;
extern int32_t thrust_hold;
extern int32_t speed_mode_select;  // speed window unit: 1 Mach, 0 IAS
extern int32_t lvlch_lit;          // LVL CH lamp kept lit after a level change ended

extern int32_t ap1, ap2;       // autopilot channels engaged on the flight-guidance panel
extern int32_t autoland_mode;  // autoland state
extern int32_t to_vs_set;      // the takeoff vertical speed has been sent
// 1 from the moment a command sends the heading bug until the key-event interceptor sees that
// event, so that the interceptor does not read the bug back into the heading window.
extern int32_t hdg_bug_just_set;

// LNAV arming record (degrees, NM).
extern double lnav_init_lat, lnav_init_lon;          // where LNAV was armed
extern double lnav_join_trk_lat, lnav_join_trk_lon;  // the join point
extern double lnav_join_trk;                         // track flown to the join point
extern double lnav_join_dist;                        // NM from the arming position to it

// Throttle lock of the autothrottle.
extern int32_t throttle_unlocked;      // the autothrottle released the lock to set a lever
extern int32_t throttle_locked;        // 1 while the autothrottle holds the throttle axes
extern int32_t throttle_relock_timer;  // 8 when locked, counted down by the systems logic

// Speed-hold state shared by the mode commands, the VNAV speed and the holds.
extern int32_t spd_hold_cycle;  // run counter of the pitch speed hold, 0..17
extern int32_t spd_hold_cmd;    // code of the branch the pitch speed hold last took
extern double ap_vs_cmd;        // ft/min, the vertical speed the pitch speed hold last computed

// Back to the state at load (tests, a fresh panel).
void ResetAutoflightState();
