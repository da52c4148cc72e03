#include "fms/autopilot_modes.h"

int32_t vnav_armed = 0;
int32_t thrust_hold = 0;
int32_t alt_hold_mode = 0;
int32_t vs_hold_mode = 0;
int32_t hdg_sel_mode = 0;
int32_t hdg_hold_mode = 0;
int32_t vorloc_mode = 0;
int32_t app_mode = 0;
int32_t vert_mode = 0;
int32_t autoland_mode = 0;
int32_t LocCap = 0;
int32_t gs_capture = 0;
int32_t ap1 = 0, ap2 = 0;
int32_t to_vs_set = 0;

double lnav_join_trk = 0.0;
double lnav_join_trk_lat = 0.0, lnav_join_trk_lon = 0.0;
double lnav_init_lat = 0.0, lnav_init_lon = 0.0;
double lnav_join_dist = 0.0;

// The mode commands are not built yet; the avionics update already calls them in their places.
void ToggleSpdHold() {}
void ToggleThrustHold() {}
void ToggleHdgHold() {}
void ToggleHdgSel() {}
void ToggleAltHold(int32_t) {}
void ResetApModes() {}
