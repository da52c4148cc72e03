// EHSI state that other subsystems set.
#pragma once

#include <cstdint>

extern int32_t ehsi_plan_wpt;  // the leg at the centre of the PLAN mode map
