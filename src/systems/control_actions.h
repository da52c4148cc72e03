// Control actions: one handler per clickable control, `click_<control>(button)`, whoever calls
// it (a panel's mouse function or the virtual-cockpit dispatcher). A handler steps the control's
// position, carries out what the change does at once (key events, timers, requests), publishes
// the position into the control's named variable and asks for its click sound, in that order.
//
// The button: 1 a single left click, 2 a single right click; the dispatcher may pass any value,
// and every stepping rule says what any value does.
#pragma once

#include <cstdint>

namespace controls {

// Toggle: 1 from 0, else 0 (a stray 2 from a panel state becomes 0); the button is not read.
constexpr int32_t Toggle(int32_t position, int32_t) { return position == 0 ? 1 : 0; }
// Three positions 0, 1, 2: left cycles up, right down, any other value as the table of the
// handlers' pattern (0 gives 1, 1 and 2 give 0); a position outside 0..2 stays.
constexpr int32_t ThreePosition(int32_t position, int32_t button) {
    if (position < 0 || position > 2) return position;
    if (button == 1) return (position + 1) % 3;
    if (button == 2) return (position + 2) % 3;
    return position == 0 ? 1 : 0;
}
// Eight positions 1..8: button 1 up, any other down, both wrapping; outside 1..8 it stays.
constexpr int32_t EightPosition(int32_t position, int32_t button) {
    if (position < 1 || position > 8) return position;
    if (button == 1) return position == 8 ? 1 : position + 1;
    return position == 1 ? 8 : position - 1;
}

// Writes a position into the control's named variable, looked up by name.
void Publish(const char* name, int32_t position);

}  // namespace controls

// The overhead switches that only step, publish and click.
#define ZV_OVERHEAD(control, position, rule, sound, timer_a, timer_b, always) \
    void click_##control(int32_t button);
#include "systems/overhead_control_list.inc"
#undef ZV_OVERHEAD

// The overhead switches with logic of their own.
void click_flt_deck_warmcool_switch(int32_t button);
void click_cabin_warmcool_switch(int32_t button);
void click_elec_ext_ac_switch(int32_t button);
void click_eng_start_switch(int32_t button);
void click_eng_srm_switch(int32_t button);
void click_apu_start_switch(int32_t button);
void click_eng1_anti_ice_switch(int32_t button);
void click_eng2_anti_ice_switch(int32_t button);
void click_eng3_anti_ice_switch(int32_t button);
void click_eng4_anti_ice_switch(int32_t button);
void click_aux_heat_switch(int32_t button);
void click_l_pitot_heat_switch(int32_t button);
void click_r_pitot_heat_switch(int32_t button);
void click_outer_wing_anti_ice_switch(int32_t button);
void click_tail_anti_ice_switch(int32_t button);
void click_brake_fans_switch(int32_t button);

// Thrust rating panel: the knobs and buttons (the panel's window draws what they set).
void click_trp_otr_knob_decr(int32_t);
void click_trp_otr_knob_incr(int32_t);
void click_trp_inr_knob_decr(int32_t);
void click_trp_inr_knob_incr(int32_t);
void click_trp_upper_button(int32_t);
void click_trp_to_button(int32_t);
void click_trp_mct_button(int32_t);
void click_trp_clb_button(int32_t);

// The N1 SET knobs: a right click (2) engages or releases the knob, a left click (1) moves the
// engaged knob's N1 reference by 1 %.
void click_n1_set_button1_incr(int32_t button);
void click_n1_set_button1_decr(int32_t button);
void click_n1_set_button2_incr(int32_t button);
void click_n1_set_button2_decr(int32_t button);
void click_n1_set_button3_incr(int32_t button);
void click_n1_set_button3_decr(int32_t button);
void click_n1_set_button4_incr(int32_t button);
void click_n1_set_button4_decr(int32_t button);

// Landing flap 24/33 and the steep approach.
void click_annun_landflapp(int32_t);
void click_annun_s_app(int32_t);

// The transponder IDENT and the TCAS picture's range (the mode knob is with the settings).
void click_transponder_ident(int32_t);
void click_tcas_rng_incr(int32_t);
void click_tcas_rng_decr(int32_t);
