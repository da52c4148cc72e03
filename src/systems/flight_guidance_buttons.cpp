#include "systems/flight_guidance_buttons.h"

// The mode logic behind the buttons arrives with the autoflight panel.
void click_hdg_button(int32_t) {}
void click_alt_button(int32_t) {}
void click_app_button(int32_t) {}
