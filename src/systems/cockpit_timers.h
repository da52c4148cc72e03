// The cockpit's one-shot frame counters: started by control actions and by the annunciator, sound
// and avionics logic, counted down by 1 per frame to 0 by the systems step, some with an action
// when they run out. 0 is idle.
#pragma once

#include <cstdint>

extern int32_t eng_srm_timer;  // start-relight switch spring return (18)
// Valve and pump transit lamps (20).
extern int32_t hyd_eng2_vlv_timer, hyd_eng3_vlv_timer, hyd_ptu_vlv_timer;
extern int32_t ice_l_out_vlv_timer, ice_r_out_vlv_timer, ice_l_in_vlv_timer, ice_r_in_vlv_timer;
extern int32_t ice_tail_vlv1_timer, ice_tail_vlv2_timer;
extern int32_t air_eng1_vlv_timer, air_eng2_vlv_timer, air_eng3_vlv_timer, air_eng4_vlv_timer;
extern int32_t recirc_vlv_timer, pack1_vlv_timer, pack2_vlv_timer, ram_air_vlv_timer;
extern int32_t fuel_l_out_pump_timer, fuel_l_in_pump_timer, fuel_r_in_pump_timer,
    fuel_r_out_pump_timer;
extern int32_t fuel_l_stdby_timer, fuel_l_feed_vlv_timer, fuel_r_feed_vlv_timer, fuel_r_stdby_timer,
    fuel_xfeed_timer, apu_air_vlv_timer;
extern int32_t gpws_grndprox_lamp_timer, gpws_pull_up_lamp_timer;  // (36)
extern int32_t ldg_chklst_done_timer;                              // (54): then step 12
extern int32_t sign_chime_countdown;                               // (9): then the chime
extern int32_t xpdr_ident_timer;                                   // (108): then "859id" 0
extern int32_t dh_display_timer;                                   // (54)
extern int32_t mws_fuel1_lo_delay, mws_fuel2_lo_delay, mws_fuel3_lo_delay, mws_fuel4_lo_delay;
extern int32_t cabin_base_alt_display_timer;  // (40)
extern double fuel_used_timer;                // (180)
extern int32_t elec_ext_ac_timer;             // (18): the switch back to its centre
extern int32_t flt_deck_warmcool_timer, cabin_warmcool_timer;  // (20)

// The fuel-low warnings that the delays light, and the yellow attention getter's acknowledgement.
extern int32_t mws_fuel1_lo, mws_fuel2_lo, mws_fuel3_lo, mws_fuel4_lo;
extern int32_t attngettr_yellow_ack;

// The start-relight switch's return, first in the step.
void StepStartRelightReturn();
// Every other counter in its order; the throttle relock on phase 0.
void StepCockpitTimers(int32_t phase);

void ResetCockpitTimers();
