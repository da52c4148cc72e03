// Entries of the GNLU's initialisation pages: company route, flight number, the runway list
// positions and the flap settings.
#pragma once

#include <cstdint>

#include "frame/fixed_text.h"
#include "frame/gnlu_state.h"          // the company-route name, gnlu_coroute
#include "navdb/airport_procedures.h"  // the runway list positions

extern FixedText<24> fms_fltno;  // flight number
extern int32_t ldg_flaps;        // landing flap setting, degrees (24 or 33)
