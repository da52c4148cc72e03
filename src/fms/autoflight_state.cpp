/*
 * Holds the autoflight modes as plain globals that other code reads and writes directly. Nothing
 * here enforces which modes exclude one another, so code that sets one flag must clear its rivals
 * itself. The reset function restores the same values as the initialisers.
 */
#include "fms/autoflight_state.h"

int32_t lnav = 0;
int32_t lnav_init_mode = 0;
int32_t hdg_sel_mode = 0;
int32_t hdg_hold_mode = 0;
int32_t vorloc_mode = 0;
int32_t app_mode = 0;
int32_t LocCap = 0;
int32_t gs_capture = 0;
int32_t zvgp_mode = 0;

int32_t vnav = 0;
int32_t vnav_armed = 0;
int32_t vnav_activate = 0;
int32_t flch = 0;
int32_t alt_hold_mode = 0;
int32_t vs_hold_mode = 0;
int32_t vert_mode = kVertNone;

int32_t spd_hold_mode = 0;
int32_t thrust_hold = 0;
int32_t toga_thrust_hold = 0;
int32_t speed_mode_select = kSpeedIas;
int32_t lvlch_lit = 0;

int32_t ap1 = 0, ap2 = 0;
int32_t autoland_mode = kAutolandOff;
int32_t to_vs_set = 0;
int32_t hdg_bug_just_set = 0;

double lnav_init_lat = 0.0, lnav_init_lon = 0.0;
double lnav_join_trk_lat = 0.0, lnav_join_trk_lon = 0.0;
double lnav_join_trk = 0.0;
double lnav_join_dist = 0.0;

int32_t throttle_unlocked = 0;
int32_t throttle_locked = 0;
int32_t throttle_relock_timer = 0;

int32_t spd_hold_cycle = 0;
int32_t spd_hold_cmd = 0;
double ap_vs_cmd = 0.0;

// Changes only these variables and sends no key events, so the simulator's autopilot keeps
// whatever it was doing. A variable added above needs its line here too, or it survives a reset.
void ResetAutoflightState() {
    lnav = lnav_init_mode = hdg_sel_mode = hdg_hold_mode = 0;
    vorloc_mode = app_mode = LocCap = gs_capture = zvgp_mode = 0;
    vnav = vnav_armed = vnav_activate = flch = alt_hold_mode = vs_hold_mode = 0;
    vert_mode = kVertNone;
    spd_hold_mode = thrust_hold = toga_thrust_hold = lvlch_lit = 0;
    speed_mode_select = kSpeedIas;
    ap1 = ap2 = to_vs_set = hdg_bug_just_set = 0;
    autoland_mode = kAutolandOff;
    lnav_init_lat = lnav_init_lon = lnav_join_trk_lat = lnav_join_trk_lon = 0.0;
    lnav_join_trk = lnav_join_dist = 0.0;
    throttle_unlocked = throttle_locked = throttle_relock_timer = 0;
    spd_hold_cycle = spd_hold_cmd = 0;
    ap_vs_cmd = 0.0;
}
