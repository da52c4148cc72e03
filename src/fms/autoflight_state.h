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
// The pitch mode that holds the path while the autothrottle holds the speed, held in
// `vert_mode`; panel states and peers store the number.
enum VertMode : int32_t {
    kVertNone = 0,          // no such mode
    kVertSpeed = 1,         // vertical speed hold
    kVertAltitudeHold = 2,  // altitude hold
    kVertApproach = 3,      // the approach's glideslope
};
extern int32_t vert_mode;  // a VertMode

// Speed modes: speed hold and thrust hold exclude one another.
extern int32_t spd_hold_mode;
extern int32_t thrust_hold;
// 1 while the thrust hold is the one the crew's TOGA engaged: a go-around's thrust, which no pitch
// mode hands back to the speed hold (only a thrust hold engaged another way is handed back).
extern int32_t toga_thrust_hold;
// The speed window's unit, held in `speed_mode_select`.
enum SpeedUnit : int32_t {
    kSpeedIas = 0,   // knots indicated
    kSpeedMach = 1,  // Mach number
};
extern int32_t speed_mode_select;  // a SpeedUnit
extern int32_t lvlch_lit;          // LVL CH lamp kept lit after a level change ended

extern int32_t ap1, ap2;  // autopilot channels engaged on the flight-guidance panel
// The autoland's stage, held in `autoland_mode`; the stages follow one another in this order
// (">= kAutolandApproach" is "the autoland flies the landing").
enum AutolandMode : int32_t {
    kAutolandOff = 0,       // no autoland
    kAutolandArmed = 1,     // armed with the approach, above 1500 ft radio height
    kAutolandApproach = 2,  // below 1500 ft: the flare armed, its height set by the weight
    kAutolandFlare = 3,     // flaring; the thrust retarded near the ground
    kAutolandRollout = 4,   // on the runway, down to the disconnect speed
};
extern int32_t autoland_mode;  // an AutolandMode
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
