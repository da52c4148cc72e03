/*
 * Copies the cockpit's switch, knob and mode values into named variables by walking two constant
 * tables, then sets five light switches from the simulator's own light readings. The tables hold
 * the addresses of the source variables, so each pass sends the values that stand at the moment of
 * the call. The list is cut in two so that the beacon event can be sent straight after the
 * beacon's own row. The light readings come last because they overwrite both the switch variable
 * and the named variable that a table row has just written.
 */
#include "cockpit/switch_state.h"

#include <cstddef>
#include <cstdint>

#include "frame/control_state.h"
#include "frame/display_support.h"
#include "frame/fsv.h"
#include "frame/host_services.h"
#include "frame/key_events.h"
#include "frame/named_variables.h"
#include "frame/settings.h"

namespace {
// Exactly one of the two pointers is set. Publish tests position first and otherwise reads through
// value without a check, so a row with both null would crash; build rows with Pos or Val, not by
// hand.
struct PublishRow {
    NamedVar var;
    const int32_t* position;  // the source, unless it is a double
    const double* value;
};

// Takes the source by reference so that its address can be kept. Pass only a real int32_t
// variable: a double would be converted into a temporary, and the row would keep the address of
// something already gone.
constexpr PublishRow Pos(NamedVar var, const int32_t& source) { return {var, &source, nullptr}; }
// The counterpart for a source that is a double; the heading display's range, ehsi_rng, is the one
// row that needs it.
constexpr PublishRow Val(NamedVar var, const double& source) { return {var, nullptr, &source}; }

using V = NamedVar;

// Row order matters: the beacon comes into line right after its own row.
const PublishRow kRowsToBeacon[] = {
    Pos(V::ac_pump_switch, ac_pump_switch),
    Pos(V::apdisc_bar, apdisc_bar),
    Pos(V::autopilot_master_switch, ovhd_autopilot_master_switch),
    Pos(V::avionics_master_switch, avionics_master_switch),
    Pos(V::apu_start_switch, apu_start_switch),
    Pos(V::aux_heat_switch, aux_heat_switch),
    Pos(V::apu_air_switch, apu_air_switch),
    Pos(V::antiskid_switch, antiskid_switch),
    Pos(V::auto_splr_switch, auto_splr_switch),
    Pos(V::annun_s_app, annun_s_app),
    Pos(V::adf1_knob, adf1_knob),
    // The variable of the second ADF follows the audio panel's switch, not the radio knob.
    Pos(V::adf2_knob, adf2_switch),
    Pos(V::beacon_lights_switch, beacon_lights_switch),
};

// The rows for the nav, logo, strobe and wing lights are provisional: ReadBackLight rewrites their
// variables before the pass ends.
const PublishRow kRowsAfterBeacon[] = {
    Pos(V::fd_style, FlightDirectorType),
    Pos(V::brake_fans_switch, brake_fans_switch),
    Pos(V::cabin_emerg_switch, cabin_emerg_switch),
    Pos(V::cabin_tmp_knob_pos, cabin_tmp_knob_pos),
    Pos(V::cabin_warmcool_switch, cabin_warmcool_switch),
    Pos(V::cabin_fan_switch, cabin_fan_switch),
    Pos(V::cabin_air_switch, cabin_air_switch),
    Pos(V::cont_ign_a_switch, cont_ign_a_switch),
    Pos(V::dc_pump_switch, dc_pump_switch),
    Pos(V::eng2_pump_switch, eng2_pump_switch),
    Pos(V::entry_light_switch, entry_light_switch),
    Pos(V::elec_batt_switch, elec_batt_switch),
    Pos(V::elec_volt_amp_knob, volt_amp_knob_pos),
    Pos(V::elec_gen_knob, elec_gen_knob_pos),
    Pos(V::elec_ext_ac_switch, elec_ext_ac_switch),
    Pos(V::elec_stby_inv_switch, elec_stby_inv_switch),
    Pos(V::elec_stby_gen_switch, elec_stby_gen_switch),
    Pos(V::elec_gen1_switch, elec_gen1_switch),
    Pos(V::elec_galley_switch, elec_galley_switch),
    Pos(V::elec_apu_gen_switch, elec_apu_gen_switch),
    Pos(V::elec_gen4_switch, elec_gen4_switch),
    Pos(V::eng3_pump_switch, eng3_pump_switch),
    Pos(V::eng_eng1_anti_ice_switch, eng1_anti_ice_switch),
    Pos(V::eng_eng2_anti_ice_switch, eng2_anti_ice_switch),
    Pos(V::eng_eng3_anti_ice_switch, eng3_anti_ice_switch),
    Pos(V::eng_eng4_anti_ice_switch, eng4_anti_ice_switch),
    Pos(V::eng_air_1_switch, eng_air_1_switch),
    Pos(V::eng_air_2_switch, eng_air_2_switch),
    Pos(V::eng_air_3_switch, eng_air_3_switch),
    Pos(V::eng_air_4_switch, eng_air_4_switch),
    Pos(V::eng_start_master_switch, eng_start_master_switch),
    Pos(V::eng_start_switch, eng_start_switch_pos),
    Pos(V::eng_srm_switch, eng_srm_switch),
    Pos(V::ehsi_mode, ehsi_mode),
    Val(V::ehsi_rng, ehsi_rng),
    Pos(V::ehsi_brg_ptr, ehsi_brg_ptr),
    Pos(V::ehsi_crs_mode, ehsi_crs_mode),
    Pos(V::fuel_l_stdby_pump_switch, fuel_l_stdby_pump_switch),
    Pos(V::fuel_r_stdby_pump_switch, fuel_r_stdby_pump_switch),
    Pos(V::fuel_l_common_feed_switch, fuel_l_common_feed_switch),
    Pos(V::fuel_r_common_feed_switch, fuel_r_common_feed_switch),
    Pos(V::fuel_xfeed_switch, fuel_xfeed_switch),
    Pos(V::fuel_ctr_tank_xfer_switch, fuel_ctr_tank_xfer_switch),
    Pos(V::fltdk_tmp_knob_pos, fltdk_tmp_knob_pos),
    Pos(V::flt_deck_warmcool_switch, flt_deck_warmcool_switch),
    Pos(V::flt_deck_fan_switch, flt_deck_fan_switch),
    Pos(V::fuel_l_outer_pump_feed_switch, fuel_l_outer_pump_feed_switch),
    Pos(V::fuel_l_inner_pump_feed_switch, fuel_l_inner_pump_feed_switch),
    Pos(V::fuel_r_inner_pump_feed_switch, fuel_r_inner_pump_feed_switch),
    Pos(V::fuel_r_outer_pump_feed_switch, fuel_r_outer_pump_feed_switch),
    Pos(V::flt_deck_emerg_lts_switch, flt_deck_emerg_lts_switch),
    Pos(V::fasten_seat_belts_switch, fasten_seat_belts_switch),
    Pos(V::fgc_select_switch, fgc_select_switch),
    Pos(V::gnd_ign_switch, gnd_ign_switch),
    Pos(V::green_lift_splr_switch, green_lift_splr_switch),
    Pos(V::irs1_knob, irs1_switch),
    Pos(V::irs2_knob, irs2_switch),
    Pos(V::inner_wing_anti_ice_switch, inner_wing_anti_ice_switch),
    Pos(V::logo_lights_switch, logo_lights_switch),
    Pos(V::l_screen_heat_switch, l_screen_heat_switch),
    Pos(V::l_pitot_heat_switch, l_pitot_heat_switch),
    Pos(V::l_wing_air_switch, l_wing_air_switch),
    Pos(V::l_screen_wiper_switch, l_screen_wiper_switch),
    Pos(V::nav_lights_switch, nav_lights_switch),
    Pos(V::no_smoking_switch, no_smoking_switch),
    Pos(V::n1_set_button1, n1_set_button1_pos),
    Pos(V::n1_set_button2, n1_set_button2_pos),
    Pos(V::n1_set_button3, n1_set_button3_pos),
    Pos(V::n1_set_button4, n1_set_button4_pos),
    Pos(V::outer_wing_anti_ice_switch, outer_wing_anti_ice_switch),
    Pos(V::ptu_switch, ptu_switch),
    Pos(V::pack1_switch, pack1_switch),
    Pos(V::pack2_switch, pack2_switch),
    Pos(V::zv_flood, flood_knob_switch),
    Pos(V::zv_lit_text, panel_insts_switch),
    Pos(V::zv_fwdconsole_lit_text, fwd_console_knob),
    Pos(V::zv_aftconsole_lit_text, aft_console_knob),
    Pos(V::zv_gs_lit_text, dim_glareshield_knob),
    Pos(V::zv_oh_lit_text, dim_panel_knob),
    Pos(V::ram_air_switch, ram_air_switch),
    Pos(V::r_screen_heat_switch, r_screen_heat_switch),
    Pos(V::r_pitot_heat_switch, r_pitot_heat_switch),
    Pos(V::r_wing_air_switch, r_wing_air_switch),
    Pos(V::r_screen_wiper_switch, r_screen_wiper_switch),
    Pos(V::rdmi_needle_one, adfvor1_switch),
    Pos(V::rdmi_needle_two, adfvor2_switch),
    Pos(V::strobe_lights_switch, strobe_lights_switch),
    Pos(V::tail_anti_ice_switch, tail_anti_ice_switch),
    Pos(V::taxi_landing_lights_switch, taxi_landing_lights_switch),
    Pos(V::tcas_knob, tcas_knob),
    Pos(V::trp_knob_pos, trp_knob_pos),
    Pos(V::vor_knob, vor_knob),
    Pos(V::dme_knob, dme_knob),
    Pos(V::mkr_knob, mkr_knob),
    Pos(V::wing_lights_switch, wing_lights_switch),
    Pos(V::yaw_damper_switch, yaw_damper_switch),
    Pos(V::yellow_lift_splr_switch, yellow_lift_splr_switch),
    Pos(V::zv_cabin_announcements, play_announcements),
};

// 13 rows up to the beacon and 98 after it. Adding or dropping a row stops the build until the
// total here is changed too, so a row cannot be lost unnoticed.
static_assert(sizeof kRowsToBeacon / sizeof kRowsToBeacon[0] +
                  sizeof kRowsAfterBeacon / sizeof kRowsAfterBeacon[0] ==
              111);

// The array is taken by reference so that its length N is deduced; the tables need no end marker
// and the two can differ in length.
template <size_t N>
void Publish(const PublishRow (&rows)[N]) {
    for (const PublishRow& row : rows) {
        // Named variables hold doubles; an int32_t position converts to one exactly.
        WriteNamedVar(row.var, row.position ? static_cast<double>(*row.position) : *row.value);
    }
}

// The switch follows the simulator's light, whatever the defaults or a panel state said.
void ReadBackLight(double reading, int32_t& light_switch, NamedVar var) {
    // Any reading other than zero counts as on, so the switch ends up as exactly 0 or 1 whatever
    // it held before.
    light_switch = reading != 0.0 ? 1 : 0;
    // The table pass stored the earlier position in this variable, so it has to be written again
    // along with the switch.
    WriteNamedVar(var, light_switch);
}
}  // namespace

// The order is fixed: the first table, the beacon event, the second table, then the light
// readings. Were the readings taken first, the beacon switch would already agree with the light
// and a requested beacon position would never be sent.
void PublishSwitchState() {
    Publish(kRowsToBeacon);
    const bool beacon_on = fsv.beacon_lights() != 0.0;
    // The event toggles the light rather than setting it, so it goes out only when switch and
    // light disagree. With the switch at 1 and the light off, true differs from false and the
    // event is sent; with both on, nothing is sent. A switch value other than 1 counts as off.
    if ((beacon_lights_switch == 1) != beacon_on) trigger_key_event(kKeyBeaconLightsToggle, 0);
    Publish(kRowsAfterBeacon);
    // The sync compares the variable with the mode: a mode the settings or the panel state turned
    // on must stand in it, or the next sync would take the variable's 0 for a switch-off.
    WriteNamedVar(NamedVar::panel_mode, lite_mode);

    // For these lights, other than the beacon, no event is sent in this pass: a position that
    // differs from the simulator's light is given up in favour of the light.
    ReadBackLight(fsv.nav_lights(), nav_lights_switch, NamedVar::nav_lights_switch);
    // The beacon is read afresh here, after the event above, so the switch takes the reading of
    // this moment and not the one compared earlier.
    ReadBackLight(fsv.beacon_lights(), beacon_lights_switch, NamedVar::beacon_lights_switch);
    ReadBackLight(fsv.strobe_lights(), strobe_lights_switch, NamedVar::strobe_lights_switch);
    ReadBackLight(fsv.wing_lights(), wing_lights_switch, NamedVar::wing_lights_switch);
    ReadBackLight(fsv.logo_lights(), logo_lights_switch, NamedVar::logo_lights_switch);
}
