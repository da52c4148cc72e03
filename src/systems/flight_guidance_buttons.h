// The flight-guidance panel's mode buttons. The argument is 1 or 2 from a panel click, 0 when the
// key-event interceptor turns a simulator autopilot key into a press.
#pragma once

#include <cstdint>

void click_hdg_button(int32_t button);
void click_alt_button(int32_t button);
void click_app_button(int32_t button);
void click_spd_button(int32_t button);
