#include "systems/trp_controls.h"

// Stand-ins until the control actions are built: a click reaches them and changes nothing.
void click_trp_otr_knob_decr(int32_t) {}
void click_trp_otr_knob_incr(int32_t) {}
void click_trp_inr_knob_decr(int32_t) {}
void click_trp_inr_knob_incr(int32_t) {}
void click_trp_upper_button(int32_t) {}
void click_trp_to_button(int32_t) {}
void click_trp_mct_button(int32_t) {}
void click_trp_clb_button(int32_t) {}
