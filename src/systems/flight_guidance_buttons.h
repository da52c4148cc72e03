// The flight-guidance panel's mode buttons. Each handler takes the click's value; only the SPD
// and TOGA buttons read it (0, a panel click or the key-event interceptor's press, asks for the
// click sound; any other value is a press by the module itself and stays silent).
#pragma once

#include <cstdint>

// Whether the radio height lets an engage button engage the autopilot (any height in lite mode).
bool AutopilotEngageHeight();

void click_hdg_button(int32_t);
void click_nav1_button(int32_t);
// NAV2 and NAV3 both engage autopilot 2.
void click_nav2_button(int32_t);
void click_vs_button(int32_t);
void click_spd_button(int32_t value);
void click_toga_button(int32_t value);
void click_lvlch_button(int32_t);
void click_app_button(int32_t);
void click_vorloc_button(int32_t);
void click_alt_button(int32_t);
void click_lnav_button(int32_t);
void click_vnav_button(int32_t);
void click_zvgp_button(int32_t);
void click_fd_switch(int32_t);
void click_at_arm_button(int32_t);
void click_apdisc_bar(int32_t);
