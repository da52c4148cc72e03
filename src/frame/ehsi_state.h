// EHSI state that other subsystems set.
// Written by fms.
#pragma once

#include <cstdint>

extern int32_t ehsi_plan_wpt;  // the leg at the centre of the PLAN mode map
