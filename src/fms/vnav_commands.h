// VNAV's commands to the simulator's autopilot: the vertical-speed command and the target speed
// in climb, cruise and descent.
#pragma once

#include <cstdint>

extern int32_t vnav_set_spd_flag;  // 0 asks set_vnav_spd to send the target speed again
extern double vnav_last_set_spd;   // knots last sent as the VNAV target speed
extern int32_t FCSRA;              // 1 while the climb speed restriction applies

void vnav_info();
void set_vnav_spd();
