// Entries of the GNLU's initialisation pages: company route, flight number, the runway list
// positions and the flap settings.
#pragma once

#include <cstdint>

#include "frame/fixed_text.h"

extern FixedText<24> gnlu_coroute;  // company-route name
extern FixedText<24> fms_fltno;     // flight number
extern int32_t fms_dep_rwy_pos;     // list position of the departure runway, 0 none
extern int32_t fms_dest_rwy_pos;    // list position of the destination runway, 0 none
extern int32_t ldg_flaps;           // landing flap setting, degrees (24 or 33)
