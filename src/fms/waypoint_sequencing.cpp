#include "fms/waypoint_sequencing.h"

// The sequencing that updates these arrives with the per-tick guidance.
double to_wpt_lat = 0.0, to_wpt_lon = 0.0;
double wpt_dist = 999.0;
double passage_dist = 1.0;
int32_t trk_angle_side = 0, xtk_side = 0;

int32_t takeoff_state = 0;
FixedText<7> takeoff_time, land_time;
