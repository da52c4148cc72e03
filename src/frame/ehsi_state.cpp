/*
 * Defines the shared PLAN map leg index, which starts at 0.
 */
#include "frame/ehsi_state.h"

int32_t ehsi_plan_wpt = 0;
