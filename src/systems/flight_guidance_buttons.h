// The flight-guidance panel's mode buttons. The argument is 1 or 2 from a panel click, 0 when the
// key-event interceptor turns a simulator autopilot key into a press.
#pragma once

#include <cstdint>

// click_spd_button: the speed-mode hand-over the avionics update also calls.
#include "fms/autopilot_modes.h"

void click_hdg_button(int32_t button);
void click_alt_button(int32_t button);
void click_app_button(int32_t button);
