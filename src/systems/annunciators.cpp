/*
 * Turns switches, buses, engine speeds, fuel weights and valve timers into the lamp states the
 * gauges draw, and publishes them as named variables. The two lamp-test countdowns advance on
 * every call of the update, but the lamp rules run only at three values of the flash counter. A
 * pass samples engine speeds and main fuel once and hands them to one function per group of
 * systems. Some of these also note in a Commanded record which lamps are lit merely by a start or
 * a moving valve, and that record goes to the master warning. Some rules read lamps set by others,
 * so the order of calls matters.
 */
#include "systems/annunciators.h"

#include "fms/autoflight_state.h"
#include "fms/avionics_update.h"
#include "fms/fuel_figures.h"
#include "frame/avionics_state.h"
#include "frame/cockpit_settings.h"
#include "frame/control_state.h"
#include "frame/data_exchange.h"
#include "frame/flash_counter.h"
#include "frame/fsv.h"
#include "frame/host_services.h"
#include "frame/named_variables.h"
#include "systems/cockpit_timers.h"
#include "systems/electrical_power.h"
#include "systems/flight_phase.h"
#include "systems/fuel_feed.h"
#include "systems/lamp_rules.h"
#include "systems/mechanical_systems.h"
#include "systems/past_messages.h"
#include "systems/sound_scheduler.h"
#include "systems/systems_step.h"

// The list is included with this macro to define one global per lamp, its starting value looked up
// by the lamp's own name. ResetAnnunciators includes the same list, so a lamp added there is both
// defined and reset.
#define ZV_LAMP(name) int32_t name = lamps::InitialState(#name);
#include "systems/lamp_list.inc"
#undef ZV_LAMP

// Copy of the anti-skid lamp's state, refreshed by UpdateHydraulicLamps.
int32_t antiskid_inop_upper = 0;
// Follows the left tank's transfer lamp; UpdateFuelLamps copies it over.
int32_t fuel_xfer_r_tank_lamp = 0;
// Each test is a flag and the number of frames left. The flag is cleared only by its countdown or
// by a reset.
int32_t lamp_test_main = 0, lamp_test_main_timer = 0;
int32_t lamp_test_ovhd = 0, lamp_test_ovhd_timer = 0;
int32_t attngettr_yellow = 0, attngettr_red = 0;
int32_t attngettr_red_ack = 0;
int32_t oil1_lo_ack = 0, oil2_lo_ack = 0, oil3_lo_ack = 0, oil4_lo_ack = 0;
int32_t config_warn_ack = 0;
int32_t caution_faults_lit = 0;
// 1 while selected; UpdateCentrePanelLamps turns it into the three-valued annun_s_app.
int32_t s_app_selected = 0;

namespace {

using namespace lamps;

// Ties one engine's inputs to its two anti-ice lamps and the names they are published under, so a
// single loop can serve all four engines.
struct Engine {
    // Above 0 counts as a start under way, but each rule adds its own engine speed limit.
    int32_t* start_state;
    double (FsVars::*corrected_n2)();
    int32_t* anti_ice_switch;
    int32_t* intake_lamp;
    NamedVar intake_var;
    int32_t* valve_lamp;
    NamedVar valve_var;
};
// The position is the engine number less one and must match n2[k] and commanded.intake[k].
const Engine kEngines[] = {
    {&eng1_start_state, &FsVars::corrected_n2_1, &eng1_anti_ice_switch, &annun_ice_intake1_lo,
     NamedVar::annun_ice_intake1_lo, &annun_ice_eng1_vlv, NamedVar::annun_ice_eng1_vlv},
    {&eng2_start_state, &FsVars::corrected_n2_2, &eng2_anti_ice_switch, &annun_ice_intake2_lo,
     NamedVar::annun_ice_intake2_lo, &annun_ice_eng2_vlv, NamedVar::annun_ice_eng2_vlv},
    {&eng3_start_state, &FsVars::corrected_n2_3, &eng3_anti_ice_switch, &annun_ice_intake3_lo,
     NamedVar::annun_ice_intake3_lo, &annun_ice_eng3_vlv, NamedVar::annun_ice_eng3_vlv},
    {&eng4_start_state, &FsVars::corrected_n2_4, &eng4_anti_ice_switch, &annun_ice_intake4_lo,
     NamedVar::annun_ice_intake4_lo, &annun_ice_eng4_vlv, NamedVar::annun_ice_eng4_vlv},
};

// Engine ignition and starting.
void UpdateIgnitionLamps(const double (&n2)[4]) {
    // One engine is enough. With start_state above 0 a speed of 20 counts as starting, and at 35
    // it no longer does.
    bool starting = false;
    for (int k = 0; k < 4; ++k) starting |= *kEngines[k].start_state > 0 && Below(n2[k], 35.0);
    if (starting) {
        switch (gnd_ign_switch) {
            case 0:
                annun_eng_ign_a = 0, annun_eng_ign_b = 1;
                break;
            case 1:
                annun_eng_ign_a = 1, annun_eng_ign_b = 0;
                break;
            case 2:
                annun_eng_ign_a = 1, annun_eng_ign_b = 1;
                break;
            // Another switch position keeps the lamps as they are; their values are still written
            // below.
            default:
                break;
        }
    } else {
        // Leaves early when both lamps are already out, so the zeros are published once, on the
        // pass in which the start ends, and not on every pass after it.
        if (annun_eng_ign_a == 0 && annun_eng_ign_b == 0) return;
        annun_eng_ign_a = annun_eng_ign_b = 0;
    }
    Write(NamedVar::annun_eng_ign_a, annun_eng_ign_a);
    Write(NamedVar::annun_eng_ign_b, annun_eng_ign_b);
}

// Bus lamps, all written every pass.
void UpdateBusLamps() {
    struct Bus {
        int32_t* lamp;
        const int32_t* bus;
        NamedVar var;
    };
    const Bus buses[] = {
        {&annun_dc_bus1_off, &DC1, NamedVar::annun_dc_bus1_off},
        {&annun_dc_bus2_off, &DC2, NamedVar::annun_dc_bus2_off},
        {&annun_ac_bus1_off, &AC1, NamedVar::annun_ac_bus1_off},
        {&annun_ac_bus2_off, &AC2, NamedVar::annun_ac_bus2_off},
        {&annun_ess_dc_off, &ESS_DC, NamedVar::annun_ess_dc_off},
        {&annun_ess_ac_off, &ESS_AC, NamedVar::annun_ess_ac_off},
    };
    for (const Bus& b : buses) {
        // A bus at 0 lights its lamp only while there is power to light it; losing power puts it
        // out. A bus value other than 0 or 1 leaves a powered lamp unchanged.
        if (*b.bus == 0 && Powered())
            *b.lamp = 1;
        else if (*b.bus == 1 || !Powered())
            *b.lamp = 0;
        Write(b.var, *b.lamp);
    }
    // Depends on BATT rather than Powered(). When BATT is not 1 neither branch runs and the lamp
    // keeps its last state.
    if (EMER_AC == 0 && BATT == 1)
        annun_emerg_ac_off = 1;
    else if (EMER_AC == 1 && BATT == 1)
        annun_emerg_ac_off = 0;
    Write(NamedVar::annun_emerg_ac_off, annun_emerg_ac_off);
}

void UpdateHydraulicLamps(const double (&n2)[4]) {
    // The first condition lights the lamp and the second puts it out. A pressure of exactly 1750
    // belongs to the second.
    Latch(annun_yellow_hyd_lo_press, Powered() && Below(yellow_hyd_pr, 1750.0),
          !Powered() || AtLeast(yellow_hyd_pr, 1750.0), NamedVar::annun_yellow_hyd_lo_press);
    // The standby generator lights this lamp at any green pressure. While there is power, it goes
    // out only when the pressure is back and the generator is off.
    Latch(annun_green_hyd_lo_press, (Powered() && Below(green_hyd_pr, 1750.0)) || STBY_GEN == 1,
          !Powered() || (AtLeast(green_hyd_pr, 1750.0) && STBY_GEN == 0),
          NamedVar::annun_green_hyd_lo_press);
    // Lit while the valve's timer is running, as are the other timer lamps in this pass.
    EveryPass(annun_hyd_eng2_vlv, hyd_eng2_vlv_timer > 0, NamedVar::annun_hyd_eng2_vlv);
    EveryPass(annun_hyd_eng3_vlv, hyd_eng3_vlv_timer > 0, NamedVar::annun_hyd_eng3_vlv);
    // Yellow depends on engine 2 and green on engine 3. Both use the plain n2 reading, not the
    // corrected speeds passed in.
    EveryPass(annun_yellow_hyd_air_lo, Powered() && Below(fsv.n2_2(), 40.0),
              NamedVar::annun_yellow_hyd_air_lo);
    EveryPass(annun_green_hyd_air_lo, Powered() && Below(fsv.n2_3(), 40.0),
              NamedVar::annun_green_hyd_air_lo);
    EveryPass(annun_hyd_ptu_vlv, hyd_ptu_vlv_timer > 0, NamedVar::annun_hyd_ptu_vlv);
    EveryPass(annun_elec_stby_gen, Powered() && STBY_GEN == 1, NamedVar::annun_elec_stby_gen);
    // The limit is 45 here, against 35 for ignition and 40 for the intake lamps, so as a starting
    // engine speeds up the ignition lamps go out first and the starter lamp last.
    bool starter = false;
    for (int k = 0; k < 4; ++k) starter |= *kEngines[k].start_state > 0 && Below(n2[k], 45.0);
    EveryPass(annun_eng_starter, Powered() && starter, NamedVar::annun_eng_starter);
    EveryPass(annun_ice_qfeel, Powered() && ESS_AC == 0, NamedVar::annun_ice_qfeel);
    EveryPass(annun_ice_auxpilot, Powered() && (aux_heat_switch == 0 || EMER_DC == 0),
              NamedVar::annun_ice_auxpilot);
    // Switch position 2 lights the lamp whatever DC2 does; position 1 lights it only when DC2 is
    // dead.
    const bool antiskid = Powered() && (antiskid_switch == 2 || (antiskid_switch == 1 && DC2 == 0));
    EveryPass(annun_antiskid_inop, antiskid, NamedVar::annun_antiskid_inop);
    antiskid_inop_upper = antiskid ? 1 : 0;
}

void UpdateIntakeLamps(const double (&n2)[4], Commanded& commanded) {
    // Worked out before the loops because both the intake and the valve lamps need it.
    bool starting[4];
    for (int k = 0; k < 4; ++k) starting[k] = *kEngines[k].start_state > 0 && Below(n2[k], 40.0);
    for (int k = 0; k < 4; ++k) {
        const Engine& e = kEngines[k];
        // Only counts with anti-ice selected: an engine below 53 with the switch off is not low.
        const bool low = *e.anti_ice_switch == 1 && Below(n2[k], 53.0);
        WhileLit(*e.intake_lamp, low || starting[k], e.intake_var);
        // Marks a lamp that is lit by the start alone. At a speed of 30 during a start, the switch
        // off gives lit and commanded; the switch at 1 makes `low` true, so the lamp is lit but
        // not commanded.
        commanded.intake[k] = starting[k] && !low;
    }
    for (int k = 0; k < 4; ++k) {
        const Engine& e = kEngines[k];
        // No speed limit applies to the switch: the valve lamp stays lit as long as anti-ice is
        // selected.
        WhileLit(*e.valve_lamp, *e.anti_ice_switch == 1 || starting[k], e.valve_var);
    }
    EveryPass(annun_ice_l_out_vlv, ice_l_out_vlv_timer > 0, NamedVar::annun_ice_l_out_vlv);
    EveryPass(annun_ice_r_out_vlv, ice_r_out_vlv_timer > 0, NamedVar::annun_ice_r_out_vlv);
    EveryPass(annun_ice_l_in_vlv, ice_l_in_vlv_timer > 0, NamedVar::annun_ice_l_in_vlv);
    EveryPass(annun_ice_r_in_vlv, ice_r_in_vlv_timer > 0, NamedVar::annun_ice_r_in_vlv);
    EveryPass(annun_ice_tail_vlv1, ice_tail_vlv1_timer > 0, NamedVar::annun_ice_tail_vlv1);
    EveryPass(annun_ice_tail_vlv2, ice_tail_vlv2_timer > 0, NamedVar::annun_ice_tail_vlv2);
    EveryPass(annun_ram_air_vlv, ram_air_vlv_timer > 0, NamedVar::annun_ram_air_vlv);
}

void UpdateGeneratorAndFeedLamps(double left, double right) {
    // Off line is what the buses see, whatever the cause: the switch, or an engine run down below
    // the generator's speed (a stopped engine's generator is off line too).
    const auto offline = [](int32_t on_line, int32_t gen_switch) {
        // Switch positions 0 and 2 count as off line even while the generator's own state still
        // reads 1.
        return on_line != 1 || gen_switch == 0 || gen_switch == 2;
    };
    // The second condition is the exact opposite of the first, so the lamp always follows the
    // present state and remembers nothing.
    Latch(annun_gen1_offline, Powered() && offline(GEN1, elec_gen1_switch),
          !Powered() || !offline(GEN1, elec_gen1_switch), NamedVar::annun_gen1_offline);
    Latch(annun_gen4_offline, Powered() && offline(GEN4, elec_gen4_switch),
          !Powered() || !offline(GEN4, elec_gen4_switch), NamedVar::annun_gen4_offline);
    // A weight of 1199 lights the low lamp and 1200 puts it out.
    Latch(annun_fuel_l_feed_lo, Powered() && Below(left, 1200.0),
          !Powered() || AtLeast(left, 1200.0), NamedVar::annun_fuel_l_feed_lo);
    Latch(annun_fuel_r_feed_lo, Powered() && Below(right, 1200.0),
          !Powered() || AtLeast(right, 1200.0), NamedVar::annun_fuel_r_feed_lo);
    // The limit works the other way round here: 8120 or more lights the lamp, anything less puts
    // it out.
    Latch(annun_fuel_l_aux, Powered() && AtLeast(left, 8120.0), !Powered() || Below(left, 8120.0),
          NamedVar::annun_fuel_l_aux);
    Latch(annun_fuel_r_aux, Powered() && AtLeast(right, 8120.0), !Powered() || Below(right, 8120.0),
          NamedVar::annun_fuel_r_aux);
}

void UpdateApuLamps() {
    const bool starting = apu_start_switch == 1;
    // Needs the start switch at 1. At a speed of exactly 0 only the left inner pump being off can
    // light it; between 0 and 20 it lights with the pump on as well.
    EveryPass(annun_apu_fuel_lopress,
              starting && ((Above(apu_rpm, 0.0) && Below(apu_rpm, 20.0)) ||
                           fuel_l_inner_pump_feed_switch == 0),
              NamedVar::annun_apu_fuel_lopress);
    EveryPass(annun_apu_fuel_valve, starting && Above(apu_rpm, 0.0) && Below(apu_rpm, 1.0),
              NamedVar::annun_apu_fuel_valve);
    // Set before the start power lamp because the next rule reads it in the same pass.
    EveryPass(apu_pwr_available, Above(apu_rpm, 99.5), NamedVar::annun_apu_pwr_available);
    // Three separate causes: external AC with the start master on, the APU itself starting between
    // 0.5 and 55, or the start master on with APU power available.
    EveryPass(annun_start_pwr_on,
              (EXT_AC == 1 && eng_start_master_switch == 1) ||
                  (starting && Above(apu_rpm, 0.5) && Below(apu_rpm, 55.0)) ||
                  (eng_start_master_switch == 1 && apu_pwr_available == 1),
              NamedVar::annun_start_pwr_on);
}

void UpdateFuelLamps(double left, double right, double centre, Commanded& commanded) {
    EveryPass(annun_fuel_xfeed, fuel_xfeed_timer > 0, NamedVar::annun_fuel_xfeed);
    // This lamp has no cause but its timer, so being lit always means a commanded movement.
    commanded.fuel_xfeed = annun_fuel_xfeed == 1;
    EveryPass(annun_fuel_l_feed_vlv, fuel_l_feed_vlv_timer > 0, NamedVar::annun_fuel_l_feed_vlv);
    EveryPass(annun_fuel_r_feed_vlv, fuel_r_feed_vlv_timer > 0, NamedVar::annun_fuel_r_feed_vlv);
    struct Pump {
        int32_t* lamp;
        const int32_t* sw;
        double weight;
        const int32_t* timer;
        NamedVar var;
    };
    // Left outer, left inner, right inner, right outer. This order is also the index into
    // commanded.fuel_pump.
    const Pump pumps[] = {
        {&annun_fuel_l_out_lo, &fuel_l_outer_pump_feed_switch, left, &fuel_l_out_pump_timer,
         NamedVar::annun_fuel_l_out_lo},
        {&annun_fuel_l_in_lo, &fuel_l_inner_pump_feed_switch, left, &fuel_l_in_pump_timer,
         NamedVar::annun_fuel_l_in_lo},
        {&annun_fuel_r_in_lo, &fuel_r_inner_pump_feed_switch, right, &fuel_r_in_pump_timer,
         NamedVar::annun_fuel_r_in_lo},
        {&annun_fuel_r_out_lo, &fuel_r_outer_pump_feed_switch, right, &fuel_r_out_pump_timer,
         NamedVar::annun_fuel_r_out_lo},
    };
    for (int k = 0; k < 4; ++k) {
        const Pump& p = pumps[k];
        // A running pump with an empty main tank counts as dry only if the centre tank cannot
        // help, being either empty or with its transfer switch at 2.
        const bool dry =
            *p.sw == 1 && p.weight == 0.0 && (fuel_ctr_tank_xfer_switch == 2 || centre == 0.0);
        // A pump switched off lights its lamp only when both AC buses are live and its tank holds
        // fuel.
        const bool off = AC1 == 1 && AC2 == 1 && Above(p.weight, 0.0) && *p.sw == 0;
        EveryPass(*p.lamp, dry || off || *p.timer > 0, p.var);
        // The timer alone makes it commanded. If the pump is also dry or switched off, that cause
        // wins and the flag is false.
        commanded.fuel_pump[k] = *p.timer > 0 && !dry && !off;
    }
    // Each side's lamp needs the other side's standby switch at 0, so with both switches at 1
    // neither lights.
    const bool l_alone = fuel_r_stdby_pump_switch == 0;
    const bool r_alone = fuel_l_stdby_pump_switch == 0;
    EveryPass(annun_fuel_l_stdby,
              l_alone && (fuel_l_stdby_pump_switch == 1 || fuel_l_stdby_timer > 0),
              NamedVar::annun_fuel_l_stdby);
    EveryPass(annun_fuel_r_stdby,
              r_alone && (fuel_r_stdby_pump_switch == 1 || fuel_r_stdby_timer > 0),
              NamedVar::annun_fuel_r_stdby);
    // Lit with the switch not at 1 leaves the timer as the only cause.
    commanded.fuel_stdby[0] = annun_fuel_l_stdby == 1 && fuel_l_stdby_pump_switch != 1;
    commanded.fuel_stdby[1] = annun_fuel_r_stdby == 1 && fuel_r_stdby_pump_switch != 1;
    EveryPass(annun_fuel_xfer_l_tank,
              fuel_feed_state == kFuelFeedAllTanks || fuel_feed_state == kFuelFeedCentre ||
                  fuel_feed_state == kFuelFeedCentreEmpty,
              NamedVar::annun_fuel_xfer_l_tank);
    fuel_xfer_r_tank_lamp = annun_fuel_xfer_l_tank;
}

void UpdateAirLamps(Commanded& commanded) {
    // Without APU air both packs are needed: PACK1 on and PACK2 off already makes a fault while
    // cabin_air_switch is 1.
    const bool recirc_fault =
        cabin_air_switch == 1 &&
        (DC1 == 0 || STBY_GEN == 1 || (APU_AIR == 0 && (PACK1 == 0 || PACK2 == 0)));
    EveryPass(annun_recirc_vlv, Powered() && (recirc_vlv_timer > 0 || recirc_fault),
              NamedVar::annun_recirc_vlv);
    // A fault takes precedence over the timer, so a lamp lit for both reasons is not reported as
    // commanded.
    commanded.recirc = annun_recirc_vlv == 1 && !recirc_fault;
    EveryPass(annun_pack1_vlv, pack1_vlv_timer > 0, NamedVar::annun_pack1_vlv);
    EveryPass(annun_pack2_vlv, pack2_vlv_timer > 0, NamedVar::annun_pack2_vlv);
    // The pack lamps have no cause but their timers, so the lamp state itself is the commanded
    // flag.
    commanded.pack1 = annun_pack1_vlv == 1;
    commanded.pack2 = annun_pack2_vlv == 1;
    EveryPass(annun_air_eng1_vlv, Powered() && air_eng1_vlv_timer > 0,
              NamedVar::annun_air_eng1_vlv);
    EveryPass(annun_air_eng2_vlv, Powered() && air_eng2_vlv_timer > 0,
              NamedVar::annun_air_eng2_vlv);
    EveryPass(annun_air_eng3_vlv, Powered() && air_eng3_vlv_timer > 0,
              NamedVar::annun_air_eng3_vlv);
    EveryPass(annun_air_eng4_vlv, Powered() && air_eng4_vlv_timer > 0,
              NamedVar::annun_air_eng4_vlv);
    EveryPass(annun_ice_l_vane, Powered() && (aux_heat_switch == 0 || ESS_AC == 0),
              NamedVar::annun_ice_l_vane);
    // Shares its heat switch with the right pitot lamp but depends on ESS_AC, where the pitot
    // depends on AC2. A loss of AC2 alone lights only the pitot lamp.
    EveryPass(annun_ice_r_vane, Powered() && (r_pitot_heat_switch == 0 || ESS_AC == 0),
              NamedVar::annun_ice_r_vane);
    EveryPass(annun_ice_l_pitot, Powered() && (l_pitot_heat_switch == 0 || ESS_AC == 0),
              NamedVar::annun_ice_l_pitot);
    EveryPass(annun_ice_r_pitot, Powered() && (r_pitot_heat_switch == 0 || AC2 == 0),
              NamedVar::annun_ice_r_pitot);
    // Lit only when the battery is the source and every generator and external AC is off; one of
    // them coming on puts it out.
    EveryPass(annun_elect_batt_nocharge,
              AC_PWR == kAcPwrBattery && STBY_GEN == 0 && APU_GEN == 0 && GEN1 == 0 && GEN4 == 0 &&
                  EXT_AC == 0,
              NamedVar::annun_elect_batt_nocharge);
}

// Both sides must be beyond the limit, so one raised spoiler is not enough. Used with 1000 for the
// airbrake lamp and 12000 for the lift spoilers.
bool BothSpoilersAbove(double limit) {
    return Above(fsv.spoiler_left_pos(), limit) && Above(fsv.spoiler_right_pos(), limit);
}

// Glareshield, flight annunciators, M/A and A/T lights and the values the virtual cockpit reads
// under lamp names.
void UpdateFlightDeckLamps() {
    const bool emer_dc = EMER_DC != 0;
    const bool on_ground = fsv.on_ground() != 0;
    EveryPass(annun_glareshield_pull_up, gpws_pull_up_lamp_timer > 0,
              NamedVar::annun_glareshield_pull_up);
    // The spoiler lamps are the previous pass's: they are evaluated later in the pass.
    EveryPass(annun_glareshield_lifsplr,
              on_ground && Above(gsp, 33.0) && Below(gsp, 90.0) && above_1000_flag == 1 &&
                  annun_flt_splr_y == 0 && annun_flt_splr_g == 0,
              NamedVar::annun_glareshield_lifsplr);
    EveryPass(annun_glareshield_grndprox, gpws_grndprox_lamp_timer > 0,
              NamedVar::annun_glareshield_grndprox);
    // Covers the flare mode and every mode numbered above it.
    EveryPass(annun_glareshield_flare, autoland_mode >= kAutolandFlare,
              NamedVar::annun_glareshield_flare);
    EveryPass(annun_flt_ap, emer_dc && ap_disc_warn_ticks > 0, NamedVar::annun_flt_ap);
    EveryPass(annun_flt_at, emer_dc && at_disc_warn_ticks > 0, NamedVar::annun_flt_at);
    EveryPass(annun_flt_airbrk, emer_dc && BothSpoilersAbove(1000.0), NamedVar::annun_flt_airbrk);
    EveryPass(annun_flt_yd, EMER_DC == 1 && (yaw_damper_switch == 0 || DC1 == 0),
              NamedVar::annun_flt_yd);
    EveryPass(annun_flt_cat3, autoland_mode >= kAutolandApproach, NamedVar::annun_flt_cat3);
    // Published under a second name from the same state, so the two always agree.
    Write(NamedVar::annun_flt_autoland, annun_flt_cat3);
    // This value and the next two are passed on as they are, without a lamp rule.
    Write(NamedVar::annun_ext_ac_pwr_avail, ext_power_avail);
    Write(NamedVar::annun_irs1_nav_off, irs1);
    Write(NamedVar::annun_irs2_nav_off, irs2);
    EveryPass(at_light, Powered() && NotZero(fsv.ap_autothrottle_arm()), NamedVar::at_light);
    EveryPass(ma_light, Powered() && fsv.flight_director_active() != 0, NamedVar::ma_light);
}

// Centre status panel, lift-spoiler and approach lamps.
void UpdateCentrePanelLamps() {
    const bool emer_dc = EMER_DC != 0;
    const bool on_ground = fsv.on_ground() != 0;
    // No power condition here or in the other csp rules: the panel's gauge darkens them itself
    // when EMER_DC is 0.
    EveryPass(csp_annun_autosplr, auto_splr_switch == 0, NamedVar::csp_annun_autosplr);
    EveryPass(
        csp_annun_fuel_feed_open,
        fuel_l_common_feed_switch == 0 || fuel_r_common_feed_switch == 0 || fuel_xfeed_switch == 0,
        NamedVar::csp_annun_fuel_feed_open);
    // Relies on UpdateFuelLamps having run earlier in the same pass.
    EveryPass(csp_annun_fuel_xfer, annun_fuel_xfer_l_tank == 1, NamedVar::csp_annun_fuel_xfer);
    EveryPass(csp_annun_scrnheat_off, l_screen_heat_switch == 0 && r_screen_heat_switch == 0,
              NamedVar::csp_annun_scrnheat_off);
    EveryPass(
        csp_annun_air_sel_on_gnd,
        on_ground && (eng_air_1_switch == 1 || eng_air_2_switch == 1 || eng_air_3_switch == 1),
        NamedVar::csp_annun_air_sel_on_gnd);
    // Automatic counts as on when on the ground and off in the air. Any other switch value matches
    // neither branch and leaves the lamp and its variable untouched.
    if (brake_fans_switch == kBrakeFansOn || (brake_fans_switch == kBrakeFansAuto && on_ground))
        EveryPass(csp_annun_brk_fans_sel_on_gnd, true, NamedVar::csp_annun_brk_fans_sel_on_gnd);
    else if (brake_fans_switch == kBrakeFansOff || brake_fans_switch == kBrakeFansAuto)
        EveryPass(csp_annun_brk_fans_sel_on_gnd, false, NamedVar::csp_annun_brk_fans_sel_on_gnd);
    // Continuous ignition selected on either system.
    EveryPass(csp_annun_eng_ign_on, cont_ign_a_switch == 1 || cont_ign_b_switch == 1,
              NamedVar::csp_annun_eng_ign_on);
    EveryPass(csp_annun_eng_ign_a_ice_on,
              eng1_anti_ice_switch == 1 || eng2_anti_ice_switch == 1 || eng3_anti_ice_switch == 1 ||
                  eng4_anti_ice_switch == 1,
              NamedVar::csp_annun_eng_ign_a_ice_on);
    EveryPass(csp_annun_wingtail_a_ice_on,
              inner_wing_anti_ice_switch == 1 || tail_anti_ice_switch == 1 ||
                  outer_wing_anti_ice_switch == 1,
              NamedVar::csp_annun_wingtail_a_ice_on);
    // Shared by the yellow and green lamps, which then differ only in their own switch and
    // hydraulic pressure.
    const bool deployed = BothSpoilersAbove(12000.0);
    EveryPass(annun_flt_splr_y,
              emer_dc && on_ground && yellow_lift_splr_switch == 1 && Above(yellow_hyd_pr, 200.0) &&
                  deployed,
              NamedVar::annun_flt_splr_y);
    EveryPass(annun_flt_splr_g,
              emer_dc && on_ground && green_lift_splr_switch == 1 && Above(green_hyd_pr, 200.0) &&
                  deployed,
              NamedVar::annun_flt_splr_g);
    if (emer_dc) {
        // Configured needs flaps at 30 or more, the left gear beyond 16000 and the aircraft
        // airborne. Flaps at 33 with the gear down therefore read as configured in flight and as
        // merely selected on the ground.
        if (s_app_selected != 1)
            annun_s_app = kSAppOff;
        else if (AtLeast(fsv.flap_angle(), 30.0) && Above(fsv.gear_left_pos(), 16000.0) &&
                 !on_ground)
            annun_s_app = kSAppConfigured;
        else
            annun_s_app = kSAppSelected;
        // Any selection other than 24 shows as 33.
        annun_landflapp = land_flap_sel == 24 ? 24 : 33;
    } else {
        // Without emergency DC both readings go blank, whatever is selected.
        annun_s_app = kSAppOff;
        annun_landflapp = 0;
    }
    Write(NamedVar::annun_s_app, annun_s_app);
    Write(NamedVar::annun_landflapp, annun_landflapp);
}

// One lamp test's countdown; the flag and its variable go to 0 on the frame it runs out.
void StepLampTest(int32_t& timer, int32_t& flag, NamedVar var) {
    // An idle test stops here, so its flag and variable are not rewritten on every frame.
    if (timer <= 0) return;
    // From a count of 3, two calls only count down and the third clears the flag.
    if (--timer > 0) return;
    flag = 0;
    Write(var, 0);
}

}  // namespace

// Must be called once per frame, because the lamp tests are timed in calls.
void UpdateAnnunciators() {
    StepLampTest(lamp_test_ovhd_timer, lamp_test_ovhd, NamedVar::annun_ovhd_test);
    StepLampTest(lamp_test_main_timer, lamp_test_main, NamedVar::annun_main_test);
    // Placed after the countdowns so that they are not slowed. The lamp rules below run only when
    // the counter is at 0, 6 or 12.
    if (global_flash_ctr != 0 && global_flash_ctr != 6 && global_flash_ctr != 12) return;

    // Sampled once so that all the groups judge the same engine speeds within a pass.
    const double n2[4] = {fsv.corrected_n2_1(), fsv.corrected_n2_2(), fsv.corrected_n2_3(),
                          fsv.corrected_n2_4()};
    const double left = LeftMainFuelWeight();
    const double right = RightMainFuelWeight();
    // Filled in by the intake, fuel and air functions, so those must run before
    // UpdateMasterWarning takes it.
    Commanded commanded;
    UpdateIgnitionLamps(n2);
    UpdateBusLamps();
    UpdateHydraulicLamps(n2);
    UpdateIntakeLamps(n2, commanded);
    UpdateGeneratorAndFeedLamps(left, right);
    UpdateApuLamps();
    UpdateFuelLamps(left, right, CenterFuelWeight(), commanded);
    UpdateAirLamps(commanded);
    UpdateFlightDeckLamps();
    UpdateMasterWarning(left, right, commanded);
    UpdateCentrePanelLamps();
}

// Another click during a test starts the full countdown again. The argument is not used.
void click_annun_main_test(int32_t) {
    lamp_test_main = 1;
    lamp_test_main_timer = kLampTestFrames;
    Write(NamedVar::annun_main_test, 1);
}

// Works like the main test with its own flag and timer. The attention getters' gauge shows both
// lamps while this flag is 1.
void click_annun_ovhd_test(int32_t) {
    lamp_test_ovhd = 1;
    lamp_test_ovhd_timer = kLampTestFrames;
    Write(NamedVar::annun_ovhd_test, 1);
}

// Puts each lamp in the list back to its starting value, then the copies, tests and
// acknowledgements that are not in it. No named variable is written here; published values change
// when a later pass or click writes them.
void ResetAnnunciators() {
#define ZV_LAMP(name) name = lamps::InitialState(#name);
#include "systems/lamp_list.inc"
#undef ZV_LAMP
    antiskid_inop_upper = fuel_xfer_r_tank_lamp = 0;
    // Flags and timers are cleared together, so no countdown is left running without its test.
    lamp_test_main = lamp_test_main_timer = lamp_test_ovhd = lamp_test_ovhd_timer = 0;
    attngettr_yellow = attngettr_red = attngettr_red_ack = 0;
    oil1_lo_ack = oil2_lo_ack = oil3_lo_ack = oil4_lo_ack = config_warn_ack = 0;
    caution_faults_lit = 0;
    s_app_selected = 0;
}
