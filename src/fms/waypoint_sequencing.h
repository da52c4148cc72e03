// Waypoint sequencing and leg steering: the values other parts of the route logic read.
#pragma once

#include <cstdint>

#include "frame/fixed_text.h"

extern double to_wpt_lat, to_wpt_lon;  // the TO point being flown to
extern double wpt_dist;                // distance to go, NM; -1 passes the TO point at once
extern double passage_dist;            // distance within which a waypoint counts as passed, NM
extern int32_t trk_angle_side, xtk_side;

// Takeoff and landing record: 0 before takeoff, 1 airborne, 2 landed; zulu times "hh:mm".
extern int32_t takeoff_state;
extern FixedText<7> takeoff_time, land_time;
