// The thrust rating panel's knob and button handlers, which the TRP gauge's mouse rectangles call
// with argument 0. They belong with the other control actions; until those are built they do
// nothing.
#pragma once

#include <cstdint>

void click_trp_otr_knob_decr(int32_t argument);
void click_trp_otr_knob_incr(int32_t argument);
void click_trp_inr_knob_decr(int32_t argument);
void click_trp_inr_knob_incr(int32_t argument);
void click_trp_upper_button(int32_t argument);
void click_trp_to_button(int32_t argument);
void click_trp_mct_button(int32_t argument);
void click_trp_clb_button(int32_t argument);
