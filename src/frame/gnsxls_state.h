// The GNS-XLS's shared state that the route logic reads and writes.
// Written by fms.
#pragma once

#include <cstdint>

#include "frame/fixed_text.h"

extern FixedText<7> gnsxls_dep_rwy;  // departure runway chosen on the DEPARTURE page, "------"
extern int32_t gnsxls_fpl_view;      // 1 the active plan, 2 the stored-plan list, 3 a stored plan
