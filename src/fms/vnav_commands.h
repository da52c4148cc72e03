// VNAV's commands to the simulator's autopilot: the vertical-speed command and the target speed
// in climb, cruise and descent.
#pragma once

#include <cstdint>

// Vertical speed.
extern double vnav_req_fpm;             // ft/min needed to reach the crossing altitude; + descends
extern int32_t vnav_set_vs;             // ft/min last computed for the autopilot; - descends
extern int32_t vnav_prev_set_vs;        // ft/min last sent by the descent and cruise steps
constexpr double min_vnav_ias = 155.0;  // kt; slower, VNAV commands level flight

// Target speed.
extern double vnav_last_set_spd;     // kt last sent, -999 none
extern double vnav_last_set_mach;    // Mach last sent, -999 none
extern double l_cross_at_elev;       // feet the descent is heading for
extern double l_cross_at_range;      // NM to it; 999 while no descent is under way
extern int32_t drag_msg_time;        // s of simulation time of the last change of the drag message
extern int32_t FCSRA;                // 1 while the climb target is cut to the climb speed limit
extern int32_t vnav_set_spd_flag;    // 1 after a complete run; 0 asks for the targets again
extern int32_t panel_vnav_activate;  // VNAV activated by a panel-state load

inline constexpr const char* kDragRequired = "DRAG REQUIRED";

void vnav_info();
void set_vnav_spd();
void ResetVnavCommands();
