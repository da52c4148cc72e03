// The RDMI and the clock. The elapsed time itself (`et_state`, `et_hours`, `et_min`, `et_sec`) is
// counted by the avionics update; the clock only shows it and moves its switch.
#pragma once

#include <cstdint>

#include "platform/gauge_api.h"

extern int32_t clock_show_et;  // 0 the time of day, 1 the elapsed time; toggled by its button

int32_t mouse_clock_mode(PixPoint* point, uint32_t mouse_flags);
// The elapsed-time switch reset (0) - stop (2) - run (1): a left click towards run, a right
// click towards reset, which zeroes the elapsed time.
int32_t mouse_clock_et(PixPoint* point, uint32_t mouse_flags);

void ResetClock();
