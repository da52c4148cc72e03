// The virtual cockpit's clicks: its model writes a control's request variable
// ("<control>_clicked"), and the dispatcher calls the control's handler as a panel click would,
// then writes the request back to 0.
#include <cmath>
#include <iterator>

#include "frame/avionics_state.h"
#include "frame/cockpit_settings.h"
#include "frame/data_exchange.h"
#include "frame/flash_counter.h"
#include "frame/fsv.h"
#include "frame/host_services.h"
#include "systems/annunciators.h"
#include "systems/audio_radio_knobs.h"
#include "systems/control_actions.h"
#include "systems/electrical_power.h"
#include "systems/fgc_knobs.h"
#include "systems/flight_guidance_buttons.h"
#include "systems/sound_scheduler.h"
#include "systems/systems_step.h"

extern FsVars fsv;

namespace {

using Handler = void (*)(int32_t);

// How Serve turns the number in a request variable into a handler call. The same number can act
// differently by rule: 1.9 reaches a kTruncated handler as 1 but counts as 2 under kOneElseTwo,
// which compares with exactly 1. A new rule needs its own case in Serve, which has no default
// branch: without one the click would be cleared and nothing called.
enum class Rule {
    kTruncated,    // the value toward zero
    kFixed,        // `argument`, whatever the value
    kOneElseTwo,   // 1 when the value is exactly 1, else 2
    kPair,         // exactly 1: `first`, else `second`, each with `argument`
    kN1Set,        // exactly 1: `first` (1); exactly 2: `second` (1); else `second` (2)
    kGroundPower,  // no handler: connect or disconnect the ground power unit
};

// One row of the table. `second` is called only under kPair and kN1Set, and `argument` is read
// only under kFixed and kPair; under the other rules they are filler. The ground power row holds
// null for both handlers, so its rule must not reach a handler call.
struct Request {
    const char* name;
    Rule rule;
    Handler first;
    Handler second;
    int32_t argument;
};

constexpr Request Truncated(const char* name, Handler h) {
    return {name, Rule::kTruncated, h, h, 0};
}
// For controls where the click value makes no difference: the handler gets the row's constant, so
// it cannot tell a left click from a right one.
constexpr Request Fixed(const char* name, Handler h, int32_t argument = 0) {
    return {name, Rule::kFixed, h, h, argument};
}
// Narrows the request to 1 or 2, so 2, 3 and -1 all arrive as 2. This matters for
// click_altimeter_bug, which does nothing on other numbers.
constexpr Request OneElseTwo(const char* name, Handler h) {
    return {name, Rule::kOneElseTwo, h, h, 0};
}
// The order of the handlers carries the meaning, and rows differ in which direction comes first:
// "zv_baro_clicked" steps down on 1, while "ehsi_mode_clicked" steps up on 1. Swapping a row to
// make it look like its neighbours reverses that control.
constexpr Request Pair(const char* name, Handler on_one, Handler otherwise, int32_t argument = 0) {
    return {name, Rule::kPair, on_one, otherwise, argument};
}

// The wheel takes no click value.
void VsWheelDown(int32_t) { click_vs_knob_decr(); }
// The two wrappers give the wheel functions the signature the table stores; the argument they drop
// is the row's default 0.
void VsWheelUp(int32_t) { click_vs_knob_incr(); }

// The requests in the order they are served. The temperature knobs are polled under the names the
// module registers for them.
constexpr Request kRequests[] = {
    Truncated("elec_batt_switch_clicked", click_elec_batt_switch),
    Fixed("main_test_button_clicked", click_annun_main_test),
    Fixed("ovhd_test_button_clicked", click_annun_ovhd_test),
    Truncated("gnd_ign_switch_clicked", click_gnd_ign_switch),
    Truncated("dc_pump_switch_clicked", click_dc_pump_switch),
    Truncated("ac_pump_switch_clicked", click_ac_pump_switch),
    Truncated("ptu_switch_clicked", click_ptu_switch),
    Truncated("eng2_pump_switch_clicked", click_eng2_pump_switch),
    Truncated("eng3_pump_switch_clicked", click_eng3_pump_switch),
    Truncated("elec_ext_ac_switch_clicked", click_elec_ext_ac_switch),
    Truncated("elec_stby_inv_switch_clicked", click_elec_stby_inv_switch),
    Truncated("elec_stby_gen_switch_clicked", click_elec_stby_gen_switch),
    Truncated("elec_gen1_switch_clicked", click_elec_gen1_switch),
    Truncated("elec_galley_switch_clicked", click_elec_galley_switch),
    Truncated("elec_apu_gen_switch_clicked", click_elec_apu_gen_switch),
    Truncated("elec_gen4_switch_clicked", click_elec_gen4_switch),
    Truncated("apu_start_switch_clicked", click_apu_start_switch),
    Truncated("eng1_anti_ice_switch_clicked", click_eng1_anti_ice_switch),
    Truncated("eng2_anti_ice_switch_clicked", click_eng2_anti_ice_switch),
    Truncated("eng3_anti_ice_switch_clicked", click_eng3_anti_ice_switch),
    Truncated("eng4_anti_ice_switch_clicked", click_eng4_anti_ice_switch),
    Truncated("l_screen_heat_switch_clicked", click_l_screen_heat_switch),
    Truncated("r_screen_heat_switch_clicked", click_r_screen_heat_switch),
    Truncated("aux_heat_switch_clicked", click_aux_heat_switch),
    Truncated("l_pitot_heat_switch_clicked", click_l_pitot_heat_switch),
    Truncated("r_pitot_heat_switch_clicked", click_r_pitot_heat_switch),
    Truncated("eng_air_1_switch_clicked", click_eng_air_1_switch),
    Truncated("eng_air_2_switch_clicked", click_eng_air_2_switch),
    Truncated("eng_air_3_switch_clicked", click_eng_air_3_switch),
    Truncated("eng_air_4_switch_clicked", click_eng_air_4_switch),
    Truncated("apu_air_switch_clicked", click_apu_air_switch),
    Truncated("l_wing_air_switch_clicked", click_l_wing_air_switch),
    Truncated("r_wing_air_switch_clicked", click_r_wing_air_switch),
    Truncated("cabin_air_switch_clicked", click_cabin_air_switch),
    Truncated("pack1_switch_clicked", click_pack1_switch),
    Truncated("pack2_switch_clicked", click_pack2_switch),
    Truncated("ram_air_switch_clicked", click_ram_air_switch),
    Truncated("outer_wing_anti_ice_switch_clicked", click_outer_wing_anti_ice_switch),
    Truncated("inner_wing_anti_ice_switch_clicked", click_inner_wing_anti_ice_switch),
    Truncated("tail_anti_ice_switch_clicked", click_tail_anti_ice_switch),
    Truncated("fuel_ctr_tank_xfer_switch_clicked", click_fuel_ctr_tank_xfer_switch),
    Truncated("fuel_xfeed_switch_clicked", click_fuel_xfeed_switch),
    Truncated("fuel_l_stdby_pump_switch_clicked", click_fuel_l_stdby_pump_switch),
    Truncated("fuel_l_common_feed_switch_clicked", click_fuel_l_common_feed_switch),
    Truncated("fuel_r_common_feed_switch_clicked", click_fuel_r_common_feed_switch),
    Truncated("fuel_r_stdby_pump_switch_clicked", click_fuel_r_stdby_pump_switch),
    Truncated("fuel_l_outer_pump_feed_switch_clicked", click_fuel_l_outer_pump_feed_switch),
    Truncated("fuel_l_inner_pump_feed_switch_clicked", click_fuel_l_inner_pump_feed_switch),
    Truncated("fuel_r_inner_pump_feed_switch_clicked", click_fuel_r_inner_pump_feed_switch),
    Truncated("fuel_r_outer_pump_feed_switch_clicked", click_fuel_r_outer_pump_feed_switch),
    Truncated("elec_gen_knob_clicked", click_elec_gen_knob),
    Truncated("elec_volt_amp_knob_clicked", click_elec_volt_amp_knob),
    Truncated("eng_start_master_switch_clicked", click_eng_start_master_switch),
    Truncated("eng_start_switch_clicked", click_eng_start_switch),
    Truncated("eng_srm_switch_clicked", click_eng_srm_switch),
    Truncated("yaw_damper_switch_clicked", click_yaw_damper_switch),
    Truncated("antiskid_switch_clicked", click_antiskid_switch),
    Truncated("cabin_tmp_knob_pos_clicked", click_cabin_tmp_knob),
    Truncated("fltdk_tmp_knob_pos_clicked", click_fltdk_tmp_knob),
    Truncated("flt_deck_warmcool_switch_clicked", click_flt_deck_warmcool_switch),
    Truncated("cabin_warmcool_switch_clicked", click_cabin_warmcool_switch),
    Truncated("flt_deck_fan_switch_clicked", click_flt_deck_fan_switch),
    Truncated("cabin_fan_switch_clicked", click_cabin_fan_switch),
    Truncated("yellow_lift_splr_switch_clicked", click_yellow_lift_splr_switch),
    Truncated("green_lift_splr_switch_clicked", click_green_lift_splr_switch),
    Truncated("auto_splr_switch_clicked", click_auto_splr_switch),
    Truncated("entry_light_switch_clicked", click_entry_light_switch),
    Truncated("wing_lights_switch_clicked", click_wing_lights_switch),
    Truncated("logo_lights_switch_clicked", click_logo_lights_switch),
    Truncated("no_smoking_switch_clicked", click_no_smoking_switch),
    Truncated("cabin_emerg_switch_clicked", click_cabin_emerg_switch),
    Truncated("beacon_lights_switch_clicked", click_beacon_lights_switch),
    Truncated("strobe_lights_switch_clicked", click_strobe_lights_switch),
    Truncated("nav_lights_switch_clicked", click_nav_lights_switch),
    Pair("zv_dh_clicked", click_zv_dh_decr, click_zv_dh_incr),
    OneElseTwo("zv_pfd_brt_clicked", click_zv_pfd_brt),
    OneElseTwo("zv_nd_brt_clicked", click_zv_nd_brt),
    Pair("zv_baro_clicked", click_zv_baro_decr, click_zv_baro_incr),
    Fixed("zv_light_rwyturnoff_clicked", click_zv_light_rwyturnoff),
    Fixed("transponder_ident_clicked", click_transponder_ident),
    Truncated("l_screen_wiper_switch_clicked", click_l_screen_wiper_switch),
    Truncated("r_screen_wiper_switch_clicked", click_r_screen_wiper_switch),
    Truncated("fgc_select_switch_clicked", click_fgc_select_switch),
    Truncated("autopilot_master_switch_clicked", click_autopilot_master_switch),
    Truncated("avionics_master_switch_clicked", click_avionics_master_switch),
    Truncated("brake_fans_switch_clicked", click_brake_fans_switch),
    Truncated("cont_ign_a_switch_clicked", click_cont_ign_a_switch),
    Truncated("cont_ign_b_switch_clicked", click_cont_ign_b_switch),
    Truncated("flt_deck_emerg_lts_switch_clicked", click_flt_deck_emerg_lts_switch),
    Truncated("taxi_landing_lights_switch_clicked", click_taxi_landing_lights_switch),
    Truncated("fasten_seat_belts_switch_clicked", click_fasten_seat_belts_switch),
    Fixed("annun_landflapp_clicked", click_annun_landflapp),
    Fixed("annun_s_app_clicked", click_annun_s_app),
    Pair("trp_otr_knob_clicked", click_trp_otr_knob_decr, click_trp_otr_knob_incr),
    Pair("trp_inr_knob_clicked", click_trp_inr_knob_decr, click_trp_inr_knob_incr),
    {"n1set1_clicked", Rule::kN1Set, click_n1_set_button1_decr, click_n1_set_button1_incr, 0},
    {"n1set2_clicked", Rule::kN1Set, click_n1_set_button2_decr, click_n1_set_button2_incr, 0},
    {"n1set3_clicked", Rule::kN1Set, click_n1_set_button3_decr, click_n1_set_button3_incr, 0},
    {"n1set4_clicked", Rule::kN1Set, click_n1_set_button4_decr, click_n1_set_button4_incr, 0},
    Pair("ehsi_mode_clicked", click_ehsi_mode_incr, click_ehsi_mode_decr),
    Pair("ehsi_rng_clicked", click_ehsi_rng_decr, click_ehsi_rng_incr),
    Pair("ehsi_brg_ptr_clicked", click_ehsi_brg_ptr_incr, click_ehsi_brg_ptr_decr),
    Pair("ehsi_crs_mode_clicked", click_ehsi_crs_mode_incr, click_ehsi_crs_mode_decr),
    Truncated("tcas_knob_clicked", click_tcas_knob),
    {"ext_power_avail_clicked", Rule::kGroundPower, nullptr, nullptr, 0},
    Fixed("adf1_knob_clicked", click_adf1_knob),
    Fixed("adf2_knob_clicked", click_adf2_knob),
    Fixed("irs1_knob_clicked", click_irs1_knob),
    Fixed("irs2_knob_clicked", click_irs2_knob),
    Fixed("attngettr_yellow_button_clicked", click_attngettr_yellow_button),
    Fixed("attngettr_red_button_clicked", click_attngettr_red_button),
    Fixed("brake_test_button_clicked", click_brake_test_button),
    Fixed("apdisc_bar_clicked", click_apdisc_bar),
    Fixed("rdmi_needle_one_clicked", click_rdmi_needle_one),
    Fixed("rdmi_needle_two_clicked", click_rdmi_needle_two),
    OneElseTwo("altimeter_bug_clicked", click_altimeter_bug),
    Pair("vor_knob_clicked", click_vor_knob_left, click_vor_knob_right),
    Pair("dme_knob_clicked", click_dme_knob_left, click_dme_knob_right),
    Fixed("mkr_knob_clicked", click_mkr_knob),
    Fixed("zv_fwdconsole_lit_text_clicked", click_zv_fwdconsole_lit_text),
    Fixed("zv_aftconsole_lit_text_clicked", click_zv_aftconsole_lit_text),
    Fixed("zv_lit_text_clicked", click_zv_lit_text),
    OneElseTwo("zv_flood_clicked", click_zv_flood),
    Fixed("zv_oh_lit_text_clicked", click_zv_oh_lit_text),
    Fixed("zv_gs_lit_text_clicked", click_zv_gs_lit_text),
    Fixed("vhf2_active_clicked", click_vhf2_active),
    Truncated("ldg_alt_knob_clicked", click_ldg_alt_knob),
    Pair("crs1_knob_clicked", click_crs1_knob_decr, click_crs1_knob_incr, 1),
    Pair("crs2_knob_clicked", click_crs2_knob_decr, click_crs2_knob_incr, 1),
    Pair("spd_knob_clicked", click_spd_knob_decr, click_spd_knob_incr, 1),
    Pair("hdg_knob_clicked", click_hdg_knob_decr, click_hdg_knob_incr, 1),
    Pair("alt_knob_clicked", click_alt_knob_decr, click_alt_knob_incr, 1),
    Pair("vs_knob_clicked", VsWheelDown, VsWheelUp),
    Fixed("tcas_rng_incr_clicked", click_tcas_rng_incr),
    Fixed("tcas_rng_decr_clicked", click_tcas_rng_decr),
};
// Guards the index below. Entry 126, counting from 0, is "ldg_alt_knob_clicked". A row added or
// removed ahead of it moves the sync point, and the changed count stops the build until both
// numbers are looked at. Reordering rows leaves the count alone and is not caught.
static_assert(std::size(kRequests) == 135);
// The cabin-announcement setting is kept in step right after this entry.
constexpr int kAnnouncementSyncAfter = 126;

// A toggle: the request's value plays no part, only whether the unit is connected now. Connecting
// has conditions, disconnecting has none.
void ServeGroundPower() {
    if (ext_power_avail == 0) {
        // All three must hold at the moment of the click. A brake position of exactly 32000 or a
        // gsp of exactly 2.0 refuses it, and since the dispatcher clears the request either way, a
        // refused click is not tried again later.
        if (fsv.parking_brake_pos() > 32000.0 && fsv.on_ground() != 0 && gsp < 2.0) {
            ext_power_avail = 1;
            gpu_start_request = 1;
        }
    } else {
        ext_power_avail = 0;
        RequestGpuStopSound();
    }
}

// Expects a value that is neither 0 nor NaN; DispatchClickRequests filters out both. The request
// variable is not touched here, so clearing it stays in one place, after the handler returns.
void Serve(const Request& r, double value) {
    switch (r.rule) {
        case Rule::kTruncated:
            r.first(TruncateToInt(value));
            break;
        case Rule::kFixed:
            r.first(r.argument);
            break;
        case Rule::kOneElseTwo:
            r.first(value == 1.0 ? 1 : 2);
            break;
        // For example, "hdg_knob_clicked" at 1 calls click_hdg_knob_decr(1) and at 2 calls
        // click_hdg_knob_incr(1): the click picks the function, and the 1 passed comes from the
        // table row.
        case Rule::kPair:
            (value == 1.0 ? r.first : r.second)(r.argument);
            break;
        // For "n1set1_clicked", 1 calls click_n1_set_button1_decr(1), 2 calls
        // click_n1_set_button1_incr(1), and another value such as 3 calls
        // click_n1_set_button1_incr(2).
        case Rule::kN1Set:
            if (value == 1.0)
                r.first(1);
            else
                r.second(value == 2.0 ? 1 : 2);
            break;
        case Rule::kGroundPower:
            ServeGroundPower();
            break;
    }
}

// Unlike a click request, this variable holds a lasting setting, so a valid value is read and left
// in place. It flows one way here, from the variable to play_announcements.
void SyncCabinAnnouncements() {
    const int32_t id = check_named_variable("zv_cabin_announcements");
    const double value = get_named_variable_value(id);
    // Not a number from the model: put a defined value back and keep the setting.
    if (std::isnan(value)) {
        set_named_variable_value(id, 0.0);
        return;
    }
    // The comparison is made before truncation. With the setting at 0 and the variable at 0.5 they
    // differ, the setting becomes 0 again, and the same happens on the next pass, as the variable
    // is not rewritten.
    if (value != static_cast<double>(play_announcements)) play_announcements = TruncateToInt(value);
}

}  // namespace

// Serves pending clicks on four values of the flash counter and returns at once on the others.
// Between passes a request variable holds a single number, so a second click written before the
// next pass replaces the first and only one action results.
void DispatchClickRequests() {
    if (global_flash_ctr != 0 && global_flash_ctr != 5 && global_flash_ctr != 10 &&
        global_flash_ctr != 15)
        return;
    // Table order decides who goes first when several requests are pending, and a later handler
    // sees the state an earlier one left: a click on the battery switch is handled before one on
    // the APU start switch.
    for (int i = 0; i < static_cast<int>(std::size(kRequests)); ++i) {
        const Request& r = kRequests[i];
        const int32_t id = check_named_variable(r.name);
        const double value = get_named_variable_value(id);
        // 0 means no click. NaN compares unequal to 0, so it enters this branch too, which is how
        // it gets cleared.
        if (value != 0.0) {
            // A value that is not a number is no click: it is only cleared.
            if (!std::isnan(value)) Serve(r, value);
            // Clearing makes one click give one call; left nonzero, the request would run its
            // handler again on the next served pass. It comes after the handler, so anything the
            // handler writes to this same variable is overwritten.
            set_named_variable_value(id, 0.0);
        }
        // Before start-up has published the setting, the variable holds no choice of the pilot:
        // its unset 0 would turn the announcements off.
        if (i == kAnnouncementSyncAfter && startup_done == 1) SyncCabinAnnouncements();
    }
}
