// The audio panel's selectors, the radio panel's ADF knobs and upper buttons, the IRS mode knobs,
// the RDMI needle selectors and the altimeter's alert bug and barometric setting. The panels'
// mouse functions call these with 1 for a left click and 2 for a right one (0 where they pass no
// button); the virtual-cockpit dispatcher calls them too. Only the alert bug reads its argument.
#pragma once

#include <cstdint>

// The altitude alert bug, ft: 0 to 99990 in steps of 10. Not kept with the panel state.
extern int32_t alert_altitude;

void click_radio_upper_left_button(int32_t);
void click_radio_upper_right_button(int32_t);
void click_adf1_knob(int32_t);
void click_adf2_knob(int32_t);
// The ADF audio switches share the radio knobs' named variables ("adf1_knob", "adf2_knob").
void click_adf1_switch(int32_t);
void click_adf2_switch(int32_t);
// VOR and DME selectors: 0 centre, 1 left, 2 right.
void click_vor_knob_left(int32_t);
void click_vor_knob_right(int32_t);
void click_dme_knob_left(int32_t);
void click_dme_knob_right(int32_t);
void click_mkr_knob(int32_t);
void click_vhf2_active(int32_t);
// Switching an IRS on starts its alignment count; switching it off loses the alignment.
void click_irs1_knob(int32_t);
void click_irs2_knob(int32_t);
void click_rdmi_needle_one(int32_t);
void click_rdmi_needle_two(int32_t);
// 1 lowers the alert altitude by 10 ft, 2 raises it; any other value does nothing.
void click_altimeter_bug(int32_t button);
// One hundredth of an inch of mercury from the simulator's setting, within 27.99 .. 32.01 inHg.
void click_zv_baro_decr(int32_t);
void click_zv_baro_incr(int32_t);

void ResetAudioRadioKnobs();
