/*
 * Counts down the cockpit's delayed actions. A counter above 0 loses one on each step, and where
 * an action is tied to it, that action runs once, on the step that reaches 0. StepCockpitTimers
 * walks the counters in a fixed order with the throttle relock in the middle, while the
 * start-relight switch has its own function so that it can be called separately. A reset zeroes
 * the counters directly, so pending actions are dropped rather than run.
 */
#include "systems/cockpit_timers.h"

#include "fms/avionics_update.h"
#include "frame/control_state.h"
#include "frame/named_variables.h"
#include "systems/flight_phase.h"
#include "systems/mechanical_systems.h"
#include "systems/sound_scheduler.h"

int32_t eng_srm_timer = 0;
int32_t hyd_eng2_vlv_timer = 0, hyd_eng3_vlv_timer = 0, hyd_ptu_vlv_timer = 0;
int32_t ice_l_out_vlv_timer = 0, ice_r_out_vlv_timer = 0, ice_l_in_vlv_timer = 0,
        ice_r_in_vlv_timer = 0;
int32_t ice_tail_vlv1_timer = 0, ice_tail_vlv2_timer = 0;
int32_t air_eng1_vlv_timer = 0, air_eng2_vlv_timer = 0, air_eng3_vlv_timer = 0,
        air_eng4_vlv_timer = 0;
int32_t recirc_vlv_timer = 0, pack1_vlv_timer = 0, pack2_vlv_timer = 0, ram_air_vlv_timer = 0;
int32_t fuel_l_out_pump_timer = 0, fuel_l_in_pump_timer = 0, fuel_r_in_pump_timer = 0,
        fuel_r_out_pump_timer = 0;
int32_t fuel_l_stdby_timer = 0, fuel_l_feed_vlv_timer = 0, fuel_r_feed_vlv_timer = 0,
        fuel_r_stdby_timer = 0, fuel_xfeed_timer = 0, apu_air_vlv_timer = 0;
int32_t gpws_grndprox_lamp_timer = 0, gpws_pull_up_lamp_timer = 0;
int32_t ldg_chklst_done_timer = 0;
int32_t sign_chime_countdown = 0;
int32_t xpdr_ident_timer = 0;
int32_t dh_display_timer = 0;
int32_t mws_fuel1_lo_delay = 0, mws_fuel2_lo_delay = 0, mws_fuel3_lo_delay = 0,
        mws_fuel4_lo_delay = 0;
int32_t cabin_base_alt_display_timer = 0;
double fuel_used_timer = 0.0;
int32_t elec_ext_ac_timer = 0;
int32_t flt_deck_warmcool_timer = 0, cabin_warmcool_timer = 0;

int32_t mws_fuel1_lo = 0, mws_fuel2_lo = 0, mws_fuel3_lo = 0, mws_fuel4_lo = 0;
int32_t attngettr_yellow_ack = 0;

namespace {

// The centre position is 2, not 0; the switches below that return by themselves come back to it.
constexpr int32_t kSwitchCentre = 2;

// One frame off a counter; true on the frame that brings it to 0.
bool CountDown(int32_t& timer) {
    // A counter at 0 or below is idle: it is left alone and reports false, so an action cannot
    // fire twice. Set to 3, it reads 2, 1, 0 and returns true on the third call.
    if (timer <= 0) return false;
    return --timer == 0;
}

// The counters without an action of their own, in the table's order up to the throttle relock
// and after it.
int32_t* const kPlainBeforeRelock[] = {
    &ap_disc_warn_ticks,   &at_disc_warn_ticks,   &hyd_eng2_vlv_timer,    &hyd_eng3_vlv_timer,
    &hyd_ptu_vlv_timer,    &ice_l_out_vlv_timer,  &ice_r_out_vlv_timer,   &ice_l_in_vlv_timer,
    &ice_r_in_vlv_timer,   &ice_tail_vlv1_timer,  &ice_tail_vlv2_timer,   &air_eng1_vlv_timer,
    &air_eng2_vlv_timer,   &air_eng3_vlv_timer,   &air_eng4_vlv_timer,    &recirc_vlv_timer,
    &pack1_vlv_timer,      &pack2_vlv_timer,      &ram_air_vlv_timer,     &fuel_l_out_pump_timer,
    &fuel_l_in_pump_timer, &fuel_r_in_pump_timer, &fuel_r_out_pump_timer,
};
// The step and the reset both walk these two arrays, so a plain counter added to one of them is
// counted and cleared without further code.
int32_t* const kPlainAfterRelock[] = {
    &fuel_l_stdby_timer,       &fuel_l_feed_vlv_timer,   &fuel_r_feed_vlv_timer,
    &fuel_r_stdby_timer,       &fuel_xfeed_timer,        &apu_air_vlv_timer,
    &gpws_grndprox_lamp_timer, &gpws_pull_up_lamp_timer,
};

// Ties each delay to the lamp it lights and the variable that shows it, so one loop serves all
// four.
struct FuelLowWarning {
    int32_t* delay;
    int32_t* lamp;
    NamedVar var;
};
const FuelLowWarning kFuelLowWarnings[] = {
    {&mws_fuel1_lo_delay, &mws_fuel1_lo, NamedVar::mws_annun_fuel1_lo},
    {&mws_fuel2_lo_delay, &mws_fuel2_lo, NamedVar::mws_annun_fuel2_lo},
    {&mws_fuel3_lo_delay, &mws_fuel3_lo, NamedVar::mws_annun_fuel3_lo},
    {&mws_fuel4_lo_delay, &mws_fuel4_lo, NamedVar::mws_annun_fuel4_lo},
};

}  // namespace

void StepStartRelightReturn() {
    if (!CountDown(eng_srm_timer)) return;
    eng_srm_switch = kSwitchCentre;
    WriteNamedVar(NamedVar::eng_srm_switch, eng_srm_switch);
    sound_effect_request = SND_SWITCH;
}

void StepCockpitTimers(int32_t phase) {
    for (int32_t* timer : kPlainBeforeRelock) CountDown(*timer);
    // The only use of `phase` here. The relock sits between the two lists, so it sees the first
    // list's counters already stepped and the second's not yet.
    StepThrottleRelock(phase);
    for (int32_t* timer : kPlainAfterRelock) CountDown(*timer);
    if (CountDown(ldg_chklst_done_timer)) ldg_chklst_step = kChecklistDone;
    if (CountDown(sign_chime_countdown)) PostChime(kChimeSign);
    if (CountDown(xpdr_ident_timer)) WriteNamedVar(NamedVar::v859id, 0.0);
    CountDown(dh_display_timer);
    if (CountDown(flightdeck_snd_delay)) play_flightdeck_sound();
    for (const FuelLowWarning& warning : kFuelLowWarnings) {
        if (!CountDown(*warning.delay)) continue;
        *warning.lamp = 1;
        WriteNamedVar(warning.var, 1.0);
        // A newly lit lamp withdraws the earlier acknowledgement, even if that was given for
        // another lamp.
        attngettr_yellow_ack = 0;
    }
    CountDown(cabin_base_alt_display_timer);
    // This one is a double and may hold a fraction, so the last step is cut off at 0: 2.5 goes to
    // 1.5, 0.5, then 0 instead of -0.5.
    if (fuel_used_timer > 0.0)
        fuel_used_timer = fuel_used_timer > 1.0 ? fuel_used_timer - 1.0 : 0.0;
    // The switch returns only if it is still at 0 when the time is up; if it has been moved since,
    // it stays. CountDown must come first in the condition, or the count would stand still while
    // the switch is elsewhere.
    if (CountDown(elec_ext_ac_timer) && elec_ext_ac_switch == 0) elec_ext_ac_switch = kSwitchCentre;
    if (CountDown(flt_deck_warmcool_timer)) {
        flt_deck_warmcool_switch = kSwitchCentre;
        WriteNamedVar(NamedVar::flt_deck_warmcool_switch, flt_deck_warmcool_switch);
    }
    if (CountDown(cabin_warmcool_timer)) {
        cabin_warmcool_switch = kSwitchCentre;
        WriteNamedVar(NamedVar::cabin_warmcool_switch, cabin_warmcool_switch);
    }
}

void ResetCockpitTimers() {
    eng_srm_timer = 0;
    for (int32_t* timer : kPlainBeforeRelock) *timer = 0;
    for (int32_t* timer : kPlainAfterRelock) *timer = 0;
    ldg_chklst_done_timer = sign_chime_countdown = xpdr_ident_timer = dh_display_timer = 0;
    // The lamps are cleared with their delays, but only in memory: their named variables are not
    // written here.
    for (const FuelLowWarning& warning : kFuelLowWarnings) *warning.delay = *warning.lamp = 0;
    cabin_base_alt_display_timer = 0;
    fuel_used_timer = 0.0;
    elec_ext_ac_timer = flt_deck_warmcool_timer = cabin_warmcool_timer = 0;
    attngettr_yellow_ack = 0;
}
