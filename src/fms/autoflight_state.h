// Autoflight mode flags and the throttle lock shared by the guidance, the autothrottle, the
// flight-guidance buttons and the key-event interceptor.
#pragma once

#include <cstdint>

extern int32_t lnav;               // LNAV engaged
extern int32_t vnav;               // VNAV engaged
extern int32_t lnav_init_mode;     // 1 lets the heading window follow the bug while LNAV flies
extern int32_t flch;               // level change engaged
extern int32_t spd_hold_mode;      // autothrottle holds speed
extern int32_t speed_mode_select;  // 1 Mach, otherwise knots
extern int32_t zvgp_mode;
// Set by the heading-select action when it moves the simulator's heading bug itself, so that
// the bug's own event is not read back once.
extern int32_t hdg_bug_just_set;

extern int32_t throttle_unlocked;      // throttles unlocked from the autothrottle
extern int32_t throttle_locked;        // throttles locked to the autothrottle command
extern int32_t throttle_relock_timer;  // frames, counted down by the systems logic
