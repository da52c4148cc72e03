#include "cockpit/panel_state.h"

#include <cctype>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "cockpit/server_gauge.h"
#include "cockpit/switch_state.h"
#include "fms/autoflight_state.h"
#include "fms/autopilot_modes.h"
#include "fms/avionics_update.h"
#include "fms/fuel_figures.h"
#include "fms/holds.h"
#include "fms/key_event_values.h"
#include "fms/route_editing.h"
#include "fms/route_files.h"
#include "fms/route_state.h"
#include "fms/takeoff_speeds.h"
#include "fms/vertical_profile.h"
#include "fms/vnav_commands.h"
#include "fms/vnav_tracking.h"
#include "fms/waypoint_sequencing.h"
#include "frame/aircraft_identification.h"
#include "frame/avionics_state.h"
#include "frame/cabin_announcements.h"
#include "frame/cockpit_settings.h"
#include "frame/control_state.h"
#include "frame/disconnect_bar.h"
#include "frame/driver_state.h"
#include "frame/ehsi_state.h"
#include "frame/file_names.h"
#include "frame/fixed_text.h"
#include "frame/fsv.h"
#include "frame/gnlu_state.h"
#include "frame/gnsxls_state.h"
#include "frame/host_services.h"
#include "frame/key_events.h"
#include "frame/key_value_line.h"
#include "frame/module_entry.h"
#include "frame/named_variables.h"
#include "frame/settings.h"
#include "frame/speed_entries.h"
#include "frame/text_numbers.h"
#include "gnlu/gnlu_entries.h"
#include "gnlu/gnlu_pages.h"
#include "gnlu/stored_panel_list.h"
#include "gnsxls/gnsxls_route_pages.h"
#include "gnsxls/gnsxls_screen.h"
#include "gnsxls/gnsxls_vnav_pages.h"
#include "navdb/airport_procedures.h"
#include "navdb/flight_plan.h"
#include "navdb/geometry.h"
#include "navdb/terminal_procedures.h"
#include "platform/fs.h"
#include "systems/flight_guidance_buttons.h"
#include "systems/mechanical_systems.h"
#include "systems/sound_scheduler.h"

double crs_dir = -99.0;

namespace {
std::time_t SystemClock() { return std::time(nullptr); }
}  // namespace

std::time_t (*panel_state_clock)() = SystemClock;

namespace {

// The largest weights a file may put back, pounds: far beyond any tank or cabin.
constexpr double kPanelReserveMax = 2000000.0;
constexpr double kPanelWeightMax = 2000000.0;

constexpr uint32_t kFuelCutoffEvents[4] = {kKeyEngine1FuelCutoff, kKeyEngine2FuelCutoff,
                                           kKeyEngine3FuelCutoff, kKeyEngine4FuelCutoff};
constexpr uint32_t kFuelRestoreEvents[4] = {kKeyEngine1FuelRestore, kKeyEngine2FuelRestore,
                                            kKeyEngine3FuelRestore, kKeyEngine4FuelRestore};

// ---------------------------------------------------------------------------------------------
// The keys the reader puts back, each with the range it accepts and the value it falls back to.

enum class Kind : uint8_t {
    Int,       // decimal integer into an int32_t
    Num,       // decimal number into a double
    IntToNum,  // read as an integer, kept as a double
    NumToInt,  // read as a number, truncated into an int32_t
    Text,
};

// What a key does beyond setting its variable.
enum class Act : uint8_t {
    None,
    ApMaster,
    ApSpdBug,
    ApMachBug,
    Vnav,
    ApuSound,
    Thrott1,
    Thrott2,
    Thrott3,
    Thrott4,
    LdgChecklist,
};

struct TextTarget {
    char* text = nullptr;
    size_t capacity = 0;
};

struct ReadKey {
    const char* key;
    Kind kind;
    int32_t* i;
    double* d;
    TextTarget t;
    double lo, hi, dflt;
    Act act;
};

ReadKey Int(const char* key, int32_t& v, int32_t lo, int32_t hi, int32_t dflt,
            Act act = Act::None) {
    return {key, Kind::Int, &v, nullptr, {}, double(lo), double(hi), double(dflt), act};
}
ReadKey Num(const char* key, double& v, double lo, double hi, double dflt, Act act = Act::None) {
    return {key, Kind::Num, nullptr, &v, {}, lo, hi, dflt, act};
}
ReadKey IntToNum(const char* key, double& v, int32_t lo, int32_t hi, int32_t dflt) {
    return {key, Kind::IntToNum, nullptr, &v, {}, double(lo), double(hi), double(dflt), Act::None};
}
ReadKey NumToInt(const char* key, int32_t& v, int32_t lo, int32_t hi, int32_t dflt) {
    return {key, Kind::NumToInt, &v, nullptr, {}, double(lo), double(hi), double(dflt), Act::None};
}
template <size_t N>
ReadKey Text(const char* key, FixedText<N>& v) {
    return {key, Kind::Text, nullptr, nullptr, {v.text, N}, 0.0, 0.0, 0.0, Act::None};
}
// A key with an action only.
ReadKey Action(const char* key, Kind kind, double lo, double hi, double dflt, Act act) {
    return {key, kind, nullptr, nullptr, {}, lo, hi, dflt, act};
}

// Control positions: the load default of every control, and the range of those whose positions
// index a table or a set of images; the others are small switch positions.
struct ControlDefault {
    const char* name;
    int32_t value;
};
const ControlDefault kControlDefaults[] = {
#define ZV_CONTROL(name, default_value) {#name, default_value},
#include "frame/control_list.inc"
#undef ZV_CONTROL
};

int32_t ControlDefaultOf(const char* name) {
    for (const ControlDefault& c : kControlDefaults) {
        if (std::strcmp(c.name, name) == 0) return c.value;
    }
    return 0;
}

struct ControlRange {
    const char* name;
    int32_t lo, hi;
};
const ControlRange kControlRanges[] = {
    {"cabin_tmp_knob_pos", 1, 9}, {"fltdk_tmp_knob_pos", 1, 9},   {"volt_amp_knob_pos", 1, 8},
    {"elec_gen_knob_pos", 1, 8},  {"eng_start_switch_pos", 0, 4}, {"brake_fans_switch", 0, 3},
    {"trp_n1_mode", 1, 5},        {"flood_knob_switch", 0, 5},    {"eng1_thrott", 1, 2},
    {"eng2_thrott", 1, 2},        {"eng3_thrott", 1, 2},          {"eng4_thrott", 1, 2},
};
constexpr int32_t kSwitchPositionMax = 9;

ReadKey Control(const char* name, int32_t& v, Act act = Act::None) {
    int32_t lo = 0, hi = kSwitchPositionMax;
    for (const ControlRange& r : kControlRanges) {
        if (std::strcmp(r.name, name) == 0) {
            lo = r.lo;
            hi = r.hi;
        }
    }
    return Int(name, v, lo, hi, ControlDefaultOf(name), act);
}

// The controls of the five panel sections, in file order.
struct ControlKey {
    const char* name;
    int32_t* var;
};
#define ZV_KEY(name) \
    { #name, &name }
const ControlKey kUpperOverhead[] = {
    ZV_KEY(yaw_damper_switch),
    ZV_KEY(fgc_select_switch),
    ZV_KEY(ovhd_autopilot_master_switch),
    ZV_KEY(avionics_master_switch),
    ZV_KEY(gnd_ign_switch),
    ZV_KEY(brake_fans_switch),
    ZV_KEY(antiskid_switch),
    ZV_KEY(auto_splr_switch),
    ZV_KEY(yellow_lift_splr_switch),
    ZV_KEY(green_lift_splr_switch),
    ZV_KEY(eng2_pump_switch),
    ZV_KEY(dc_pump_switch),
    ZV_KEY(ac_pump_switch),
    ZV_KEY(ptu_switch),
    ZV_KEY(eng3_pump_switch),
    ZV_KEY(entry_light_switch),
    ZV_KEY(wing_lights_switch),
    ZV_KEY(logo_lights_switch),
    ZV_KEY(no_smoking_switch),
    ZV_KEY(cabin_emerg_switch),
    ZV_KEY(beacon_lights_switch),
    ZV_KEY(strobe_lights_switch),
    ZV_KEY(nav_lights_switch),
    ZV_KEY(flt_deck_warmcool_switch),
    ZV_KEY(flt_deck_fan_switch),
    ZV_KEY(cabin_fan_switch),
    ZV_KEY(cabin_warmcool_switch),
    ZV_KEY(fltdk_tmp_knob_pos),
    ZV_KEY(cabin_tmp_knob_pos),
};
const ControlKey kLowerOverhead[] = {
    ZV_KEY(fuel_ctr_tank_xfer_switch),
    ZV_KEY(fuel_xfeed_switch),
    ZV_KEY(fuel_l_stdby_pump_switch),
    ZV_KEY(fuel_l_common_feed_switch),
    ZV_KEY(fuel_r_common_feed_switch),
    ZV_KEY(fuel_r_stdby_pump_switch),
    ZV_KEY(fuel_l_outer_pump_feed_switch),
    ZV_KEY(fuel_l_inner_pump_feed_switch),
    ZV_KEY(fuel_r_outer_pump_feed_switch),
    ZV_KEY(fuel_r_inner_pump_feed_switch),
    ZV_KEY(dim_glareshield_knob),
    ZV_KEY(elec_batt_switch),
    ZV_KEY(elec_ext_ac_switch),
    ZV_KEY(elec_stby_inv_switch),
    ZV_KEY(elec_stby_gen_switch),
    ZV_KEY(elec_gen1_switch),
    ZV_KEY(elec_galley_switch),
    ZV_KEY(elec_apu_gen_switch),
    ZV_KEY(elec_gen4_switch),
    ZV_KEY(volt_amp_knob_pos),
    ZV_KEY(elec_gen_knob_pos),
    ZV_KEY(apu_start_switch),
    ZV_KEY(eng_start_pwr_switch),
    ZV_KEY(eng_start_master_switch),
    ZV_KEY(cont_ign_a_switch),
    ZV_KEY(cont_ign_b_switch),
    ZV_KEY(eng_srm_switch),
    ZV_KEY(eng1_anti_ice_switch),
    ZV_KEY(eng2_anti_ice_switch),
    ZV_KEY(eng3_anti_ice_switch),
    ZV_KEY(eng4_anti_ice_switch),
    ZV_KEY(eng_start_switch_pos),
    ZV_KEY(l_screen_heat_switch),
    ZV_KEY(r_screen_heat_switch),
    ZV_KEY(aux_heat_switch),
    ZV_KEY(l_pitot_heat_switch),
    ZV_KEY(r_pitot_heat_switch),
    ZV_KEY(outer_wing_anti_ice_switch),
    ZV_KEY(inner_wing_anti_ice_switch),
    ZV_KEY(tail_anti_ice_switch),
    ZV_KEY(cabin_air_switch),
    ZV_KEY(pack1_switch),
    ZV_KEY(pack2_switch),
    ZV_KEY(ram_air_switch),
    ZV_KEY(apu_air_switch),
    ZV_KEY(l_wing_air_switch),
    ZV_KEY(r_wing_air_switch),
    ZV_KEY(eng_air_1_switch),
    ZV_KEY(eng_air_2_switch),
    ZV_KEY(eng_air_3_switch),
    ZV_KEY(eng_air_4_switch),
    ZV_KEY(dim_panel_knob),
};
// [AUDIO] after the two IRS flags; "dme_knob" stands twice.
const ControlKey kAudio[] = {
    ZV_KEY(irs1_switch), ZV_KEY(irs2_switch),       ZV_KEY(vhf2_active),        ZV_KEY(mkr_knob),
    ZV_KEY(dme_knob),    ZV_KEY(dme_knob),          ZV_KEY(vor_knob),           ZV_KEY(adf1_switch),
    ZV_KEY(adf2_switch), ZV_KEY(flood_knob_switch), ZV_KEY(panel_insts_switch),
};
// [RADIO] after the TCAS knob: the ADF switches again.
const ControlKey kRadioConsole[] = {ZV_KEY(fwd_console_knob), ZV_KEY(aft_console_knob)};
const ControlKey kRadioAdf[] = {ZV_KEY(adf1_switch), ZV_KEY(adf2_switch)};
// Added after the first files: the ADF 1 knob (ADF 2's position is its switch's).
const ControlKey kRadioKnobs[] = {ZV_KEY(adf1_knob)};
const ControlKey kLighting[] = {
    ZV_KEY(taxi_landing_lights_switch), ZV_KEY(flt_deck_emerg_lts_switch),
    ZV_KEY(rwy_exit_lts_switch),        ZV_KEY(l_screen_wiper_switch),
    ZV_KEY(r_screen_wiper_switch),      ZV_KEY(fasten_seat_belts_switch),
};
const ControlKey kForwardButtons[] = {
    ZV_KEY(n1_set_button1_pos), ZV_KEY(n1_set_button2_pos), ZV_KEY(n1_set_button3_pos),
    ZV_KEY(n1_set_button4_pos), ZV_KEY(adfvor1_switch),     ZV_KEY(adfvor2_switch),
    ZV_KEY(trp_n1_mode),
};
#undef ZV_KEY

constexpr double kMaxAltitude = 60000.0;
constexpr double kMaxSpeed = 999.0;

// Every key the reader puts back. Built once; the order is irrelevant to the reader.
struct ReadTable {
    ReadKey keys[320];
    size_t count = 0;
    void Add(const ReadKey& k) {
        // A key past the room would be lost from every file without a word: the first load of
        // any test stops here instead, where a developer adds one too many.
        if (count >= sizeof keys / sizeof keys[0]) std::abort();
        keys[count++] = k;
    }
    template <size_t N>
    void AddControls(const ControlKey (&list)[N]) {
        for (const ControlKey& c : list) {
            bool known = false;
            for (size_t i = 0; i < count; ++i)
                known = known || std::strcmp(keys[i].key, c.name) == 0;
            if (!known) Add(Control(c.name, *c.var));
        }
    }
};

ReadTable BuildReadTable() {
    ReadTable t;
    // [FLTPLN]; stpos and bod_pos are checked again against the route read.
    t.Add(Int("toc", toc, 0, 1, 0));
    t.Add(Num("toc_lat", toc_lat, -90.0, 90.0, 0.0));
    t.Add(Num("toc_lon", toc_lon, -180.0, 180.0, 0.0));
    t.Add(Int("tod", tod, 0, 1, 0));
    t.Add(Int("init_toc", init_toc, 0, 1, 0));
    t.Add(Int("init_tod", init_tod, 0, 1, 0));
    t.Add(Num("tod_lat", tod_lat, -90.0, 90.0, 0.0));
    t.Add(Num("tod_lon", tod_lon, -180.0, 180.0, 0.0));
    t.Add(Num("tod_rod", tod_rod, 0.0, 10000.0, 0.0));
    t.Add(Int("toc_stpos", toc_stpos, -1, kPlanMaxIndex, 0));
    t.Add(Int("tod_stpos", tod_stpos, -1, kPlanMaxIndex, 0));
    t.Add(Int("fms_fpln_active", fms_fpln_active, 0, 4, 0));
    t.Add(Int("bod_pos", bod_pos, 0, kPlanMaxIndex, 0));
    t.Add(Int("stpos", stpos, kNoPlanLeg, kNoActiveLeg, kNoActiveLeg));
    t.Add(Num("cross_at_elev", cross_at_elev, -2000.0, kMaxAltitude, 0.0));
    // [EFIS]
    t.Add(Num("vsi_tcas_rng", vsi_tcas_rng, 0.0, 1000.0, 10.0));
    t.Add(Num("ehsi_rng", ehsi_rng, 10.0, 320.0, 40.0));
    t.Add(Int("ehsi_mode", ehsi_mode, kEhsiRose, kEhsiArc, kEhsiMap));
    t.Add(Int("ehsi_brg_ptr", ehsi_brg_ptr, kEhsiBrgOff, kEhsiBrgWpt, 0));
    t.Add(Int("ehsi_crs_mode", ehsi_crs_mode, kEhsiCrsOff, kEhsiCrsLnav, 0));
    t.Add(Int("ehsi_ptr2_src", ehsi_ptr2_src, kEhsiPtr2Off, kEhsiPtr2Lnav, kEhsiPtr2Off));
    t.Add(Int("ehsi_data_field", ehsi_data_field, kEhsiDataNone, kEhsiDataEta, kEhsiDataNone));
    t.Add(Int("ehsi_show_nav", ehsi_show_nav, 0, 1, 0));
    t.Add(Int("ehsi_show_arpt", ehsi_show_arpt, 0, 1, 0));
    t.Add(Int("ehsi_show_wpt", ehsi_show_wpt, 0, 1, 0));
    t.Add(Int("ehsi_plan_wpt", ehsi_plan_wpt, 0, kPlanMaxIndex, 0));
    // [FMS]
    t.Add(Int("cruise_alt", cruise_alt, 0, int32_t(kMaxAltitude), 0));
    t.Add(Int("init_cruise_alt", init_cruise_alt, 0, int32_t(kMaxAltitude), 0));
    t.Add(Int("fms_dep_rwy_pos", fms_dep_rwy_pos, 0, 22, 0));
    t.Add(Int("fms_dest_rwy_pos", fms_dest_rwy_pos, 0, 22, 0));
    t.Add(Int("gnlu_page", gnlu_page, kGnluNoPage, kGnluStoredPanelsPage, 0));
    t.Add(Int("gnsxls_page", gnsxls_page, 0, 99, 0));
    // Set through the unit's own start (CommitPanelStateRead).
    t.Add(Action("gnsxls_power_state", Kind::Int, kGnsXlsOff, kGnsXlsSelfTest, kGnsXlsOff,
                 Act::None));
    t.Add(Int("gnsxls_fpl_view", gnsxls_fpl_view, kGnsXlsActivePlanView, kGnsXlsCompanyRoutesView,
              kGnsXlsStoredPlansView));
    t.Add(Int("ldg_flaps", ldg_flaps, 0, 33, 33));
    t.Add(Int("lnav_init_mode", lnav_init_mode, 0, kSwitchPositionMax, 0));
    t.Add(Num("lnav_init_lat", lnav_init_lat, -90.0, 90.0, 0.0));
    t.Add(Num("lnav_init_lon", lnav_init_lon, -180.0, 180.0, 0.0));
    t.Add(Num("lnav_join_trk_lat", lnav_join_trk_lat, -90.0, 90.0, 0.0));
    t.Add(Num("lnav_join_trk_lon", lnav_join_trk_lon, -180.0, 180.0, 0.0));
    t.Add(Num("lnav_join_trk", lnav_join_trk, 0.0, 360.0, 0.0));
    t.Add(Int("to_flaps", to_flaps, 0, 33, 0));
    t.Add(Int("v1", v1, 0, 999, 0));
    t.Add(Int("vr", vr, 0, 999, 0));
    t.Add(Int("v2", v2, 0, 999, 0));
    t.Add(Int("vref", vref, 0, 999, 0));
    t.Add(Int("trp_v1", trp_v1, 0, 999, 0));
    t.Add(Int("cost_index", cost_index, -1, 9999, -1));
    t.Add(Int("climb_ias", climb_ias, 0, 999, 240));
    t.Add(Num("climb_mach", climb_mach, 0.0, 0.99, 0.62));
    t.Add(Int("cruise_ias", cruise_ias, 0, 999, 260));
    t.Add(Num("cruise_mach", cruise_mach, 0.0, 0.99, 0.70));
    t.Add(Int("descent_ias", descent_ias, 0, 999, 220));
    t.Add(Num("descent_mach", descent_mach, 0.0, 0.99, 0.60));
    t.Add(Text("ToId", ActWpt[0].ToId));
    t.Add(Num("to_lat", ActWpt[0].to_lat, -90.0, 90.0, 0.0));
    t.Add(Num("to_lon", ActWpt[0].to_lon, -180.0, 180.0, 0.0));
    t.Add(Text("FrId", ActWpt[0].FrId));
    t.Add(Num("fr_lat", ActWpt[0].fr_lat, -90.0, 90.0, 0.0));
    t.Add(Num("fr_lon", ActWpt[0].fr_lon, -180.0, 180.0, 0.0));
    t.Add(Text("TmpDepAptId", TmpDepAptId));
    t.Add(Text("DepAptId", DepAptId));
    t.Add(Text("TmpDestAptId", TmpDestAptId));
    t.Add(Text("DestAptId", DestAptId));
    t.Add(Text("gnlu_coroute", gnlu_coroute));
    t.Add(Text("TmpDepAptRwyId", TmpDepAptRwyId));
    t.Add(Text("DepAptRwyId", DepAptRwyId));
    t.Add(Text("SidTransId", SidTransId));
    t.Add(Text("SidId", SidId));
    t.Add(Int("gnlu_sid_sel_flag", gnlu_sid_sel_flag, kGnluNoProcedureChosen,
              kGnluProcedureChosenEarlier, kGnluNoProcedureChosen));
    t.Add(Text("StarId", StarId));
    t.Add(Text("StarTransId", StarTransId));
    t.Add(Int("gnlu_star_sel_flag", gnlu_star_sel_flag, kGnluNoProcedureChosen,
              kGnluProcedureChosenEarlier, kGnluNoProcedureChosen));
    t.Add(Int("gnlu_dest_rwy_sel_flag", gnlu_dest_rwy_sel_flag, 0, 1, 0));
    t.Add(Int("gnlu_appr_trans_sel_flag", gnlu_appr_trans_sel_flag, 0, 1, 0));
    t.Add(Int("appr_trans_sel_lst_pos", appr_trans_sel_lst_pos, 0, kPlanMaxIndex, 0));
    t.Add(Int("gnlu_appr_sel_flag", gnlu_appr_sel_flag, 0, 1, 0));
    t.Add(Int("appr_sel_lst_pos", appr_sel_lst_pos, 0, kApproachListCapacity, 0));
    t.Add(Text("arr_rwy_ident", arr_rwy_ident));
    t.Add(Text("fms_fltno", fms_fltno));
    t.Add(Text("gnlu_scratchpad", gnlu_scratchpad));
    t.Add(Text("gnlu_scratchpad_msg", gnlu_scratchpad_msg));
    t.Add(Num("resv_fuel", resv_fuel, 0.0, kPanelReserveMax, 0.0));
    t.Add(Int("crz_wind_dir", crz_wind_dir, 0, 360, 0));
    t.Add(Int("crz_wind_spd", crz_wind_spd, 0, 999, 0));
    t.Add(Int("TransAlt", TransAlt, 0, int32_t(kMaxAltitude), 18000));
    t.Add(Num("gnsxls_basic_op_wt", gnsxls_basic_op_wt, 0.0, kPanelWeightMax,
              kGnsXlsInitialBasicOpWt));
    t.Add(Num("gnsxls_payload", gnsxls_payload, 0.0, kPanelWeightMax, 0.0));
    t.Add(Num("gnsxls_default_fpa", gnsxls_default_fpa, 0.1, 6.0, 3.0));
    // Put in place after the route read (CommitPanelStateRead).
    t.Add(Action("steer_mode", Kind::Int, 0, 3, 0, Act::None));  // 2 INTERCEPT HDG, 3 HDG SELECT
    t.Add(Num("gnsxls_hdg_entry", gnsxls_hdg_entry, -1.0, 360.0, -1.0));
    t.Add(Int("takeoff_state", takeoff_state, kBeforeTakeoff, kLanded, kBeforeTakeoff));
    t.Add(Num("clock_hour", clock_hour, 0.0, 23.0, 0.0));
    t.Add(Num("clock_minute", clock_minute, 0.0, 59.0, 0.0));
    t.Add(Text("takeoff_time", takeoff_time));
    t.Add(Text("land_time", land_time));
    // [MCP]
    t.Add(Action("ap_master", Kind::Num, 0.0, 1.0, 0.0, Act::ApMaster));
    t.Add(Int("ap1", ap1, 0, 1, 0));
    t.Add(Int("ap2", ap2, 0, 1, 0));
    t.Add(Int("alt_hold_mode", alt_hold_mode, 0, kSwitchPositionMax, 0));
    t.Add(Num("ap_spdbug", ap_spdbug, 0.0, kMaxSpeed, 0.0, Act::ApSpdBug));
    t.Add(Num("ap_mach_bug", ap_mach_bug, 0.0, 0.99, 0.0, Act::ApMachBug));
    t.Add(Int("app_mode", app_mode, 0, kSwitchPositionMax, 0));
    t.Add(Int("gs_capture", gs_capture, 0, 1, 0));
    t.Add(Int("hdg_sel_mode", hdg_sel_mode, 0, kSwitchPositionMax, 0));
    t.Add(Int("thrust_hold", thrust_hold, 0, kSwitchPositionMax, 0));
    t.Add(Int("vs_hold_mode", vs_hold_mode, 0, kSwitchPositionMax, 0));
    t.Add(Int("autoland_mode", autoland_mode, kAutolandOff, kAutolandRollout, 0));
    t.Add(Int("vnav_armed", vnav_armed, 0, 1, 0));
    t.Add(IntToNum("alt_window_val", alt_window_val, -1000, int32_t(kMaxAltitude), 0));
    t.Add(Num("hdg_window_val", hdg_window_val, 0.0, 360.0, 0.0));
    t.Add(Int("flch", flch, 0, 1, 0));
    t.Add(Int("vnav", vnav, 0, 9, 0, Act::Vnav));
    t.Add(Int("lnav", lnav, 0, 1, 0));
    t.Add(Int("spd_hold_mode", spd_hold_mode, 0, 1, 0));
    t.Add(Num("crs_dir", crs_dir, -99.0, 360.0, -99.0));
    t.Add(NumToInt("annuncement_mode", annuncement_mode, kAnnounceIdle, kAnnounceDone, 0));
    t.Add(Int("speed_mode_select", speed_mode_select, 0, 1, 0));
    t.Add(Int("arm_spoiler_flag", arm_spoiler_flag, 0, 1, 0));
    t.Add(Int("autoland_spoiler_flag", autoland_spoiler_flag, 0, 1, 0));
    // Panels.
    t.AddControls(kUpperOverhead);
    t.AddControls(kLowerOverhead);
    t.Add(Int("irs1", irs1, 0, 1, 0));
    t.Add(Int("irs2", irs2, 0, 1, 0));
    t.AddControls(kAudio);
    t.AddControls(kRadioConsole);
    t.AddControls(kRadioKnobs);
    t.Add(Int("tcas_knob", tcas_knob, kTcasStandby, kTcasTraffic, kTcasOn));
    t.AddControls(kLighting);
    // [FORWARD]
    t.Add(Int("annun_s_app", annun_s_app, kSAppOff, kSAppConfigured, 0));
    t.AddControls(kForwardButtons);
    t.Add(Num("trp_n1_ref", trp_n1_ref, 0.0, 120.0, 0.0));
    t.Add(Num("trp_n1_ref1", trp_n1_ref1, 0.0, 120.0, 97.0));
    t.Add(Num("trp_n1_ref2", trp_n1_ref2, 0.0, 120.0, 97.0));
    t.Add(Num("trp_n1_ref3", trp_n1_ref3, 0.0, 120.0, 97.0));
    t.Add(Num("trp_n1_ref4", trp_n1_ref4, 0.0, 120.0, 97.0));
    t.Add(Int("trp_knob_pos", trp_knob_pos, 1, 5, 1));
    // [MISC]
    // What the APU's loop does is the module's own record of its sound buffer, not cockpit
    // state: the file says only whether the loop is to play (2, waiting for the simulator's
    // sound, is playing too), and the load makes it so.
    t.Add(Action("sound_playing_apu_running", Kind::Int, kApuLoopOff, kApuLoopWaiting, kApuLoopOff,
                 Act::ApuSound));
    t.Add(Control("eng1_thrott", eng1_thrott, Act::Thrott1));
    t.Add(Control("eng2_thrott", eng2_thrott, Act::Thrott2));
    t.Add(Control("eng3_thrott", eng3_thrott, Act::Thrott3));
    t.Add(Control("eng4_thrott", eng4_thrott, Act::Thrott4));
    t.Add(Num("pfd_brt_knob", pfd_brt_knob, 0.0, 1.0, 1.0));
    t.Add(Num("nd_brt_knob", nd_brt_knob, 0.0, 1.0, 1.0));
    t.Add(Num("apu_rpm", apu_rpm, 0.0, 110.0, 0.0));
    t.Add(Num("apu_egt", apu_egt, 0.0, 1000.0, 0.0));
    t.Add(Int("apu_egt_peaked", apu_egt_peaked, 0, 1, 0));
    // [ZVCP]
    t.Add(Int("lite_mode", lite_mode, 0, 1, 0));
    t.Add(Int("play_announcements", play_announcements, 0, 1, 1));
    t.Add(Int("FlightDirectorType", FlightDirectorType, 0, 1, 0));
    t.Add(Int("cargo_doors_anun", cargo_doors_anun, 0, 1, 0));
    t.Add(Int("l_entry_doors_anun", l_entry_doors_anun, 0, 1, 0));
    t.Add(Int("r_entry_doors_anun", r_entry_doors_anun, 0, 1, 0));
    t.Add(Int("to_callout_mode", to_callout_mode, kCalloutIdle, kCalloutDone, 0));
    // The progress of a hold ([FLTPLN]).
    t.Add(Int("hold_mode", hold_mode, 0, 1, 0));
    t.Add(Int("hold_state", hold_state, kHoldStateNone, kHoldStateDeleted, kHoldStateNone));
    t.Add(Int("hold_pt_idx", hold_pt_idx, 0, 4, 0));
    // The waypoint last passed ([FLTPLN]).
    t.Add(Text("passed_wpt_ident", passed_wpt_ident));
    t.Add(Num("passed_wpt_alt", passed_wpt_alt, -2000.0, kMaxAltitude, 0.0));
    t.Add(Text("passed_wpt_time", passed_wpt_time));
    t.Add(Num("passed_wpt_fuel", passed_wpt_fuel, 0.0, 1.0e6, 0.0));
    // Read, never written.
    t.Add(Int("ldg_checklist_mode", ldg_chklst_step, kChecklistIdle, kChecklistDone, 0));
    t.Add(Int("ldg_checklist", LdgCheckList, 0, 1, 0, Act::LdgChecklist));
    return t;
}

const ReadTable& Keys() {
    static const ReadTable table = BuildReadTable();
    return table;
}

// ---------------------------------------------------------------------------------------------
// The scratch state of one read.

struct PendingValue {
    bool seen = false;
    int32_t i = 0;
    double d = 0.0;
    char text[kKeyValueLineSize] = {};
};

struct PendingAction {
    Act act = Act::None;
    double value = 0.0;
};

constexpr size_t kMaxPendingActions = 256;

struct HoldShape {
    bool seen = false;
    int32_t turn_dir = 0, leg_kind = 0;
    double leg_time = 0.0, leg_dist = 0.0, inbd_crs = 0.0;
};

struct PanelStateRead {
    int32_t match_count = 0;
    bool aircraft_matched = false;
    bool position_matched = false;
    bool altitude_matched = false;
    bool heading_matched = false;
    double saved_lat = 0.0;
    double saved_lon = 0.0;
    int32_t applied_lines = 0;
    PendingValue values[sizeof(ReadTable::keys) / sizeof(ReadKey)];
    PendingAction actions[kMaxPendingActions];
    size_t action_count = 0;
    // The route read, legs 0..leg_last; each leg starts cleared.
    FlightPlanLeg legs[kPlanLegCount];
    int32_t leg_last = -1;
    // Whether the file is whole: every file the writer makes holds its last section and ends
    // with a line end, holds no NUL byte and at least one key the reader knows.
    bool nul_seen = false;
    bool last_section_seen = false;
    bool line_ended = false;
    int32_t known_keys = 0;
    // More route legs than a route holds: cut, the route would lose its destination unseen.
    bool too_many_legs = false;
    // The shape of the hold at each leg, where the file gives one.
    HoldShape hold_shapes[kPlanLegCount];
};

PanelStateRead panel_read;

char LowerChar(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
char UpperChar(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

bool EqualsNoCase(const char* a, const char* b) {
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        if (LowerChar(*a) != LowerChar(*b)) return false;
    }
    return *a == *b;
}

void CopyBounded(char* to, size_t capacity, const char* from) {
    size_t n = 0;
    for (; from[n] != '\0' && n < capacity; ++n) to[n] = from[n];
    to[n] = '\0';
}

// The check of the automatic load: the aircraft, its position within 2 nm, its altitude within
// 200 ft and its heading within 12 degrees. Each test counts once, so that all four must pass.
void CheckLine(const KeyValueLine& kv) {
    PanelStateRead& r = panel_read;
    if (KeyEquals(kv.key, "aircraft")) {
        if (!r.aircraft_matched && EqualsNoCase(kv.value, aircraft)) {
            r.aircraft_matched = true;
            ++r.match_count;
        }
    } else if (KeyEquals(kv.key, "lat")) {
        r.saved_lat = ReadLeadingNumber(kv.value);
    } else if (KeyEquals(kv.key, "lon")) {
        r.saved_lon = ReadLeadingNumber(kv.value);
    }
    if (!r.position_matched && r.saved_lat != 0.0 && r.saved_lon != 0.0 &&
        std::fabs(r.saved_lat) <= 90.0 && std::fabs(r.saved_lon) <= 180.0) {
        double distance = 0.0;
        CalcDistCourse(r.saved_lat, r.saved_lon, fsv.latitude(), fsv.longitude(), distance,
                       course_scratch);
        if (distance < 2.0) {
            r.position_matched = true;
            ++r.match_count;
        }
    }
    if (KeyEquals(kv.key, "alt")) {
        const double saved = ReadLeadingNumber(kv.value);
        if (!r.altitude_matched && std::fabs(saved - fsv.altitude()) < 200.0) {
            r.altitude_matched = true;
            ++r.match_count;
        }
    } else if (KeyEquals(kv.key, "hdg")) {
        const double saved = ReadLeadingNumber(kv.value);
        const double now = fsv.heading_magnetic();
        if (!r.heading_matched && std::fabs(saved) <= 720.0 && std::isfinite(now) &&
            HeadingDiff(saved, now) <= 12) {
            r.heading_matched = true;
            ++r.match_count;
        }
    }
}

bool InRange(double v, const ReadKey& k) { return std::isfinite(v) && v >= k.lo && v <= k.hi; }

void QueueAction(Act act, double value) {
    PanelStateRead& r = panel_read;
    if (act == Act::None || r.action_count >= kMaxPendingActions) return;
    r.actions[r.action_count++] = {act, value};
}

// The value a key read puts back, or null when the file does not hold the key.
const PendingValue* PendingOf(const char* key) {
    const ReadTable& table = Keys();
    for (size_t n = 0; n < table.count; ++n) {
        if (std::strcmp(table.keys[n].key, key) == 0) {
            return panel_read.values[n].seen ? &panel_read.values[n] : nullptr;
        }
    }
    return nullptr;
}

void ApplyLine(const KeyValueLine& kv) {
    const ReadTable& table = Keys();
    for (size_t n = 0; n < table.count; ++n) {
        const ReadKey& k = table.keys[n];
        if (!KeyEquals(kv.key, k.key)) continue;
        PendingValue& p = panel_read.values[n];
        double number = 0.0;
        switch (k.kind) {
            case Kind::Int:
            case Kind::IntToNum:
                number = ReadLeadingInteger(kv.value);
                break;
            case Kind::Num:
                number = ReadLeadingNumber(kv.value);
                break;
            case Kind::NumToInt:
                number = std::trunc(ReadLeadingNumber(kv.value));
                break;
            case Kind::Text:
                CopyBounded(p.text, sizeof p.text - 1, kv.value);
                p.seen = true;
                return;
        }
        if (!InRange(number, k)) number = k.dflt;
        p.seen = true;
        p.d = number;
        p.i = static_cast<int32_t>(number);
        QueueAction(k.act, number);
        return;
    }
}

// One field of an FPLN value: the text up to the next ",", bounded by the line.
const char* NextLegField(const char* from, char (&field)[kKeyValueLineSize], bool* present) {
    *present = from != nullptr;
    field[0] = '\0';
    if (!from) return nullptr;
    size_t n = 0;
    while (from[n] != '\0' && from[n] != ',' && n + 1 < kKeyValueLineSize) {
        field[n] = from[n];
        ++n;
    }
    field[n] = '\0';
    const char* comma = std::strchr(from + n, ',');
    return comma ? comma + 1 : nullptr;
}

double LegNumber(const char* text, double lo, double hi, double fallback) {
    const double v = ReadLeadingNumber(text);
    return std::isfinite(v) && v >= lo && v <= hi ? v : fallback;
}

// The fields of an FPLN line, in the order of the line: what each is called, how the writer gives
// it and how the reader takes it back, so that no field is written without being read. A field
// added after the first files goes at the end: the readers of those files ignore it, and their
// lines, which lack it, leave the leg's cleared value.
struct LegField {
    const char* key;
    void (*write)(char* out, size_t size, const FlightPlanLeg& leg);
    void (*read)(FlightPlanLeg& leg, const char* field);
};

// The line is split at every ",": a text field's own comma (an ident an uplink or a plan gave)
// is written "%2C", and a percent sign "%25", so that the reader takes the text back whole. A
// text with neither, as in every file written before, reads as it stands.
void PutEscapedText(char* out, size_t size, const char* text) {
    size_t n = 0;
    for (const char* c = text; *c != '\0' && n + 4 <= size; ++c) {
        if (*c == ',' || *c == '%') {
            std::snprintf(out + n, size - n, "%%%02X", static_cast<unsigned char>(*c));
            n += 3;
        } else {
            out[n++] = *c;
        }
    }
    if (size > 0) out[n < size ? n : size - 1] = '\0';
}

std::string UnescapedText(const char* field) {
    std::string text;
    for (const char* c = field; *c != '\0'; ++c) {
        if (c[0] == '%' && c[1] == '2' && (c[2] == 'C' || c[2] == 'c' || c[2] == '5')) {
            text += c[2] == '5' ? '%' : ',';
            c += 2;
        } else {
            text += *c;
        }
    }
    return text;
}

template <auto Member>
void PutText(char* out, size_t size, const FlightPlanLeg& leg) {
    PutEscapedText(out, size, (leg.*Member).c_str());
}
template <auto Member>
void TakeText(FlightPlanLeg& leg, const char* field) {
    leg.*Member = UnescapedText(field);
}
template <auto Member, int Decimals>
void PutNumber(char* out, size_t size, const FlightPlanLeg& leg) {
    std::snprintf(out, size, "%.*f", Decimals, leg.*Member);
}
// A number field's range and the value it takes outside it (by reference: not every compiler
// takes a double as a template argument).
struct LegRange {
    double lo, hi, fallback;
};
template <auto Member, const LegRange& Range>
void TakeNumber(FlightPlanLeg& leg, const char* field) {
    leg.*Member = LegNumber(field, Range.lo, Range.hi, Range.fallback);
}
template <auto Member>
void PutInteger(char* out, size_t size, const FlightPlanLeg& leg) {
    std::snprintf(out, size, "%d", leg.*Member);
}
// Read as a number and truncated: "1.0" is 1.
template <auto Member, int Hi>
void TakeInteger(FlightPlanLeg& leg, const char* field) {
    leg.*Member = static_cast<int32_t>(std::trunc(LegNumber(field, 0.0, Hi, 0.0)));
}

using Leg = FlightPlanLeg;
constexpr LegRange kLatRange{-90.0, 90.0, 0.0};
constexpr LegRange kLonRange{-180.0, 180.0, 0.0};
constexpr LegRange kAltRange{kNoValue, kMaxAltitude, kNoValue};
constexpr LegRange kIasRange{kNoValue, kMaxSpeed, kNoValue};
constexpr LegRange kCrsRange{kNoValue, 360.0, kCourseUnset};
constexpr LegField kLegFields[] = {
    {"ident", PutText<&Leg::ident>, TakeText<&Leg::ident>},
    {"lat", PutNumber<&Leg::lat, 6>, TakeNumber<&Leg::lat, kLatRange>},
    {"lon", PutNumber<&Leg::lon, 6>, TakeNumber<&Leg::lon, kLonRange>},
    {"type", PutText<&Leg::type>, TakeText<&Leg::type>},
    {"freq", PutText<&Leg::freq>, TakeText<&Leg::freq>},
    {"fix_role", PutText<&Leg::fix_role>, TakeText<&Leg::fix_role>},
    {"airway", PutText<&Leg::airway>, TakeText<&Leg::airway>},
    {"proc", PutText<&Leg::proc>, TakeText<&Leg::proc>},
    {"time", PutText<&Leg::time>, TakeText<&Leg::time>},
    {"alt", PutNumber<&Leg::alt, 0>, TakeNumber<&Leg::alt, kAltRange>},
    {"restr", PutInteger<&Leg::restr>, TakeInteger<&Leg::restr, 3>},
    {"ias", PutNumber<&Leg::ias, 0>, TakeNumber<&Leg::ias, kIasRange>},
    {"crs", PutNumber<&Leg::crs, 0>, TakeNumber<&Leg::crs, kCrsRange>},
    {"hold", PutInteger<&Leg::hold>, TakeInteger<&Leg::hold, kHoldCapacity>},
    {"alt_qual", PutInteger<&Leg::alt_qual>, TakeInteger<&Leg::alt_qual, 2>},
    // Added after the first files: the runway of a runway leg (an approach's RW04 is runway
    // "04"), which names the route's runway when the route is made active again.
    {"rwy", PutText<&Leg::rwy>, TakeText<&Leg::rwy>},
};

// An FPLN value: the fields of kLegFields, comma-separated. Fields after the last known are
// ignored. The leg starts cleared: nothing of it comes from the leg the route read replaces.
void ReadRouteLeg(const char* value) {
    PanelStateRead& r = panel_read;
    if (r.leg_last >= kPlanMaxIndex) {
        r.too_many_legs = true;
        return;
    }
    ++r.leg_last;
    FlightPlanLeg& leg = r.legs[r.leg_last];
    leg = FlightPlanLeg{};
    MakePlaceholderLeg(leg, "");
    char field[kKeyValueLineSize];
    const char* next = value;
    for (const LegField& f : kLegFields) {
        bool present = false;
        next = NextLegField(next, field, &present);
        if (!present) break;
        f.read(leg, field);
    }
    // A gap comes back a gap, whatever place and kind the line gave it.
    RestorePlaceholderLeg(leg);
}

// A hold's shape: "leg,turn_dir,leg_kind,leg_time,leg_dist,inbd_crs". A line with a value out of
// range, or fields missing, is passed over: that hold comes back as made.
void ReadHoldShape(const char* value) {
    char field[kKeyValueLineSize];
    double v[6] = {};
    const char* next = value;
    for (double& number : v) {
        bool present = false;
        next = NextLegField(next, field, &present);
        if (!present || field[0] == '\0') return;
        number = ReadLeadingNumber(field);
        if (!std::isfinite(number)) return;
    }
    const int32_t leg = static_cast<int32_t>(v[0]);
    const bool fits = v[0] == leg && leg >= 1 && leg <= kPlanMaxIndex && (v[1] == 1 || v[1] == 2) &&
                      (v[2] == 1 || v[2] == 2) && v[3] > 0.0 && v[3] <= 999.9 && v[4] >= 0.0 &&
                      v[4] <= 999.9 && (v[2] == 1 || v[4] > 0.0) && v[5] >= 0.0 && v[5] < 361.0;
    if (!fits) return;
    HoldShape& shape = panel_read.hold_shapes[leg];
    shape.seen = true;
    shape.turn_dir = static_cast<int32_t>(v[1]);
    shape.leg_kind = static_cast<int32_t>(v[2]);
    shape.leg_time = v[3];
    shape.leg_dist = v[4];
    shape.inbd_crs = v[5];
}

// The shortest route read that comes back as a route: an origin and a destination (a direct-to
// the destination leaves no more), as the module flies it.
constexpr int32_t kShortestRouteLast = 1;

// The active leg names a leg of the route that will be active (leg 0 after a direct-to the
// origin), or the lone fix of a direct-to: one read of two legs or more becomes the active
// route; with a shorter one there is none.
bool StposFits(int32_t value, int32_t route_last) {
    if (value == kNoActiveLeg) return true;
    return route_last >= kShortestRouteLast &&
           ((value >= 0 && value <= route_last) || value == kDirectToFixLeg);
}

// A direct-to a lone fix is flown with the route kept behind it. The file names the fix as the
// active leg's TO point; a file that names none brings the route back from its first leg, rather
// than no route at all.
void ResumeDirectToLoneFix() {
    if (stpos != kDirectToFixLeg) return;
    const ActiveWaypoint& to = ActWpt[0];
    if (to.ToId.empty()) {
        stpos = 1;
        return;
    }
    DirectToFix.ident = to.ToId;
    DirectToFix.lat = to.to_lat;
    DirectToFix.lon = to.to_lon;
}

// A plan saved while no route was active (an approach or a STAR the GNS-XLS put into an empty
// plan, a destination entered before its origin) comes back as it stood, in the active plan and
// in the modifiable route, still waiting for EXEC: activated here, it would become the route
// flown without one.
void RestorePlanNotActive(int32_t last) {
    for (int32_t i = 0; i <= last; ++i) FlightPlan[i] = ModFlightPlan[i];
    fpln_last = last;
    if (stpos != kNoPlanLeg && (stpos < 0 || stpos > last)) stpos = kNoActiveLeg;
}

// Puts the route read into the modifiable route and, when it has an active leg and three legs or
// more, loads its airports, makes its holds and activates it.
void CommitRoute(bool approach_saved) {
    PanelStateRead& r = panel_read;
    const int32_t last = r.leg_last;
    // The route read replaces a route file pending in the modifiable route.
    loaded_route_pending = 0;
    const bool not_active =
        fms_fpln_active < kRouteActive && stpos != kNoActiveLeg && last >= kShortestRouteLast;
    if (!not_active && !StposFits(stpos, last)) stpos = kNoActiveLeg;
    const int32_t bod_last = stpos != kNoActiveLeg ? last : 0;
    if (bod_pos < 0 || bod_pos > (bod_last > 0 ? bod_last : 0)) bod_pos = 0;

    // The hold numbers in the file are those of the session that saved it; the loaded legs get
    // holds of their own below.
    bool wants_hold[kPlanLegCount] = {};
    for (int32_t i = 0; i <= last; ++i) {
        wants_hold[i] = r.legs[i].hold > 0;
        r.legs[i].hold = 0;
        ModFlightPlan[i] = r.legs[i];
    }
    mod_fpln_last = last;
    if (not_active) {
        mod_bod_pos = bod_pos;
        RestorePlanNotActive(last);
        return;
    }
    // Legs of which fewer than two have a place (the rest gaps) are no route either: the
    // activation would refuse them and leave the file's active leg over no route.
    if (stpos == kNoActiveLeg || last < kShortestRouteLast || !HasRouteToFly(ModFlightPlan, last)) {
        // Nothing is activated, so a file that says a route is in use (one too short to fly, or
        // with no active leg) must not leave "active" over no route: the legs read wait in the
        // modifiable route as if entered there, for EXEC.
        stpos = kNoActiveLeg;
        if (fms_fpln_active >= kRouteActive) {
            fms_fpln_active = last >= 1 ? kRouteComplete : last == 0 ? kRouteEntering : kRouteNone;
        }
        return;
    }

    LoadAirportProcedures(ModFlightPlan[0].ident.c_str(), 1);
    LoadAirportProcedures(ModFlightPlan[last].ident.c_str(), 2);
    // The approach chosen is saved as its place in the approach list, which was that of the
    // STAR chosen: the list comes back as it was for the place to name the same approach.
    if (approach_saved && !(StarId == kUnsetText)) {
        SelectStarByName(StarId.view());
        ListStarApproaches();
    }
    for (int32_t i = 1; i < last; ++i) {
        if (wants_hold[i]) CreateHoldAtLeg(i, 0);
    }
    for (int32_t n = 1; n <= hold_count; ++n) {
        const HoldShape& shape = r.hold_shapes[HoldModIndex(n)];
        if (!shape.seen) continue;
        HoldPattern& hold = Hold(n);
        hold.turn_dir = shape.turn_dir;
        hold.leg_kind = shape.leg_kind;
        hold.leg_time = shape.leg_time;
        hold.leg_dist = shape.leg_dist;
        hold.inbd_crs = shape.inbd_crs;
    }
    // Activation takes the bottom of descent from the modifiable route: that of the route read,
    // not of whatever route was being edited before.
    mod_bod_pos = bod_pos;
    ResumeDirectToLoneFix();
    ActivateRoute();
}

void StoreValue(const ReadKey& k, const PendingValue& p) {
    switch (k.kind) {
        case Kind::Int:
        case Kind::NumToInt:
            if (k.i) *k.i = p.i;
            break;
        case Kind::Num:
        case Kind::IntToNum:
            if (k.d) *k.d = p.d;
            break;
        case Kind::Text:
            if (k.t.text) CopyBounded(k.t.text, k.t.capacity, p.text);
            break;
    }
}

void RunAction(const PendingAction& a) {
    switch (a.act) {
        case Act::None:
            break;
        case Act::ApMaster:
            // A state saved in flight and loaded on the ground: the autopilot stays off, as its
            // engage buttons would leave it.
            if (a.value == 1.0 && !AutopilotEngageHeight()) {
                ap1 = ap2 = 0;
            } else if (a.value == 1.0) {
                trigger_key_event(kKeyApMaster, 0);
                set_apdisc_bar(0);
                ap_master = 1.0;
            }
            break;
        case Act::ApSpdBug:
            trigger_key_event(kKeyApAirspeedSet,
                              static_cast<uint32_t>(static_cast<int32_t>(a.value)));
            break;
        case Act::ApMachBug:
            // The saved Mach itself, in hundredths as the file holds it: the knob's step event
            // would move the simulator's bug on from wherever it stood.
            TriggerKeyValue(kKeyApMachSet, std::round(a.value * 100.0));
            break;
        case Act::Vnav:
            // Whatever the saved mode, the VNAV target speed is worked out afresh.
            panel_vnav_activate = 1;
            vnav_set_spd_flag = 0;
            vnav_activate = 1;
            break;
        case Act::ApuSound:
            RestoreApuRunningSound(a.value != 0.0);
            break;
        case Act::Thrott1:
        case Act::Thrott2:
        case Act::Thrott3:
        case Act::Thrott4: {
            // The simulator's fuel valve follows the lever read, open as well as shut: a lever
            // drawn open over a shut valve would shut it at the crew's next click.
            const int engine = static_cast<int>(a.act) - static_cast<int>(Act::Thrott1);
            if (a.value == 2.0) trigger_key_event(kFuelCutoffEvents[engine], 0);
            if (a.value == 1.0) trigger_key_event(kFuelRestoreEvents[engine], 0);
            break;
        }
        case Act::LdgChecklist:
            WriteNamedVar(NamedVar::ldg_checklist, a.value);
            break;
    }
}

// The writer's last section: a file without it was cut short.
constexpr const char* kLastSection = "[DEBUG]";

bool IsLastSectionLine(const char* line) {
    const size_t n = std::strlen(kLastSection);
    if (std::strncmp(line, kLastSection, n) != 0) return false;
    for (const char* rest = line + n; *rest != '\0'; ++rest) {
        if (*rest != '\n' && *rest != '\r') return false;
    }
    return true;
}

// A key the reader puts back, or one of the snapshot's keys the automatic load compares.
bool IsKnownKey(const char* key) {
    for (const char* snapshot : {"FPLN", "HOLD", "aircraft", "lat", "lon", "alt", "hdg"}) {
        if (KeyEquals(key, snapshot)) return true;
    }
    const ReadTable& table = Keys();
    for (size_t n = 0; n < table.count; ++n) {
        if (KeyEquals(key, table.keys[n].key)) return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Writing.

struct Writer {
    FILE* f;
    bool ok = true;

    void Line(const char* format, ...) __attribute__((format(printf, 2, 3))) {
        va_list args;
        va_start(args, format);
        if (std::vfprintf(f, format, args) < 0) ok = false;
        va_end(args);
    }
    void Section(const char* name) { Line("\n[%s]\n", name); }
    void I(const char* key, int32_t v) { Line("%s=%d\n", key, v); }
    void D(const char* key, double v, int decimals) { Line("%s=%.*f\n", key, decimals, v); }
    void T(const char* key, const char* v) { Line("%s=%s\n", key, v); }
    template <size_t N>
    void Controls(const ControlKey (&list)[N]) {
        for (const ControlKey& c : list) I(c.name, *c.var);
    }
};

// The whole-number value the writer gives a double that the file keeps as an integer.
int32_t WholeNumber(double v) {
    if (!std::isfinite(v) || v >= 2147483647.0 || v <= -2147483648.0) return 0;
    return static_cast<int32_t>(v);
}

std::string Upper(std::string text) {
    for (char& c : text) c = UpperChar(c);
    return text;
}

std::string PanelFolderPath() { return std::string(sim_root_folder) + kPanelStateFolder; }

}  // namespace

// ---------------------------------------------------------------------------------------------

bool IsPanelStateBaseName(const char* name) {
    if (!name) return false;
    const size_t n = std::strlen(name);
    return n > 0 && n <= kPanelStateBaseNameMax && IsSafeFileName(std::string(name, n) + ".pnl");
}

bool IsPanelStateFileName(const char* name) {
    return name && std::strlen(name) > 4 && IsSafeFileName(name) && HasExtension(name, ".pnl");
}

void BeginPanelStateRead(int32_t match_count) {
    panel_read.match_count = match_count;
    panel_read.aircraft_matched = panel_read.position_matched = false;
    panel_read.altitude_matched = panel_read.heading_matched = false;
    panel_read.saved_lat = panel_read.saved_lon = 0.0;
    panel_read.applied_lines = 0;
    for (PendingValue& p : panel_read.values) p.seen = false;
    panel_read.action_count = 0;
    panel_read.leg_last = -1;
    panel_read.nul_seen = panel_read.last_section_seen = panel_read.line_ended = false;
    panel_read.known_keys = 0;
    panel_read.too_many_legs = false;
    for (HoldShape& shape : panel_read.hold_shapes) shape.seen = false;
}

void ReadPanelStateLine(const char* line) {
    TextLinePiece piece;
    piece.length = std::strlen(line);
    piece.ends_line = piece.length > 0 && line[piece.length - 1] == '\n';
    ReadPanelStateLine(line, piece);
}

void ReadPanelStateLine(const char* line, const TextLinePiece& piece) {
    PanelStateRead& r = panel_read;
    r.line_ended = piece.ends_line;
    if (piece.holds_nul) r.nul_seen = true;
    if (r.nul_seen) return;
    if (IsLastSectionLine(line)) r.last_section_seen = true;
    KeyValueLine kv;
    if (!SplitKeyValueLine(line, &kv)) return;
    if (IsKnownKey(kv.key)) ++r.known_keys;
    if (panel_read.match_count < 4) {
        CheckLine(kv);
        return;
    }
    ++panel_read.applied_lines;
    if (KeyEquals(kv.key, "FPLN")) {
        ReadRouteLeg(kv.value);
        return;
    }
    if (KeyEquals(kv.key, "HOLD")) {
        ReadHoldShape(kv.value);
        return;
    }
    ApplyLine(kv);
}

namespace {
// What the activation of the route read works out afresh, where the file names it as the flight
// had it: the profile's crossing altitude and top of descent, the PLAN map's centre, the take-off
// record, the heading vector the GNS-XLS flies.
void RestoreAfterRoute() {
    const ReadTable& table = Keys();
    for (const char* key : {"cross_at_elev", "tod_lat", "tod_lon", "takeoff_state", "clock_hour",
                            "clock_minute", "takeoff_time", "land_time"}) {
        for (size_t n = 0; n < table.count; ++n) {
            if (panel_read.values[n].seen && std::strcmp(table.keys[n].key, key) == 0)
                StoreValue(table.keys[n], panel_read.values[n]);
        }
    }
    // The legs flown keep the speeds they were flown at: the activation plans every leg again
    // from where the aircraft is now.
    if (fms_fpln_active >= kRouteActive && stpos >= 1 && stpos <= fpln_last) {
        for (int32_t i = 1; i < stpos && i <= panel_read.leg_last; ++i) {
            if (FlightPlan[i].ident == panel_read.legs[i].ident.view())
                FlightPlan[i].ias = panel_read.legs[i].ias;
        }
    }
    const PendingValue* centre = PendingOf("ehsi_plan_wpt");
    if (centre && centre->i <= fpln_last) ehsi_plan_wpt = centre->i;
    // The heading vector belongs to the route flown: a file without one leaves none.
    const PendingValue* steer = PendingOf("steer_mode");
    ActWpt[0].steer_mode = steer && stpos != kNoActiveLeg ? steer->i : 0;
}
}  // namespace

bool PanelStateReadWhole() { return PanelStateReadFault() == nullptr; }

const char* PanelStateReadFault() {
    const PanelStateRead& r = panel_read;
    if (r.nul_seen) return "a line holds a NUL byte";
    if (!r.last_section_seen || !r.line_ended) return "cut short";
    if (r.known_keys == 0) return "no key of a panel state";
    static_assert(kPlanLegCount == 201, "the refusal names the legs a route holds");
    if (r.too_many_legs) return "more than 201 route legs";
    return nullptr;
}

namespace {
// Which checks of the automatic load the snapshot failed, for the log.
std::string PanelStateMismatch() {
    const PanelStateRead& r = panel_read;
    if (r.match_count >= 4) return {};
    std::string checks;
    const std::pair<bool, const char*> tests[] = {
        {r.aircraft_matched, "another aircraft"},
        {r.position_matched, "position not within 2 nm"},
        {r.altitude_matched, "altitude not within 200 ft"},
        {r.heading_matched, "heading not within 12 degrees"},
    };
    for (const auto& [passed, failure] : tests) {
        if (passed) continue;
        if (!checks.empty()) checks += ", ";
        checks += failure;
    }
    return "it does not match the aircraft here (" + checks + ")";
}
}  // namespace

bool PanelStateReadAccepted() { return PanelStateReadWhole() && panel_read.match_count >= 4; }

void CommitPanelStateRead() {
    if (!PanelStateReadAccepted()) return;
    if (panel_read.applied_lines > 0 && startup_flag == 0) {
        climb_ias = ClimbIas;
        cruise_ias = CruiseIas;
        descent_ias = DescentIas;
        startup_flag = 1;
    }
    // A load starts from no route, as the module does at start-up: the routes, their holds and
    // the progress round a hold are the file's alone. Kept, the holds of the flight before would
    // be taken for erased ones at the activation below, and the hold being flown given up.
    // LNAV and VNAV are the file's too: the clearing must not first drop them as their buttons
    // would, sending the simulator mode events that the file's modes then contradict.
    lnav = 0;
    vnav = 0;
    ClearAllRoutes();
    hold_state = kHoldStateNone;
    const ReadTable& table = Keys();
    for (size_t n = 0; n < table.count; ++n) {
        if (panel_read.values[n].seen) StoreValue(table.keys[n], panel_read.values[n]);
    }
    for (size_t n = 0; n < panel_read.action_count; ++n) RunAction(panel_read.actions[n]);
    // A load never brings a change pending over the active route back (WriteFms), but earlier
    // builds saved one as it stood: such a state is the active route, and the change's airports
    // and runway are not taken over by the activation below.
    if (fms_fpln_active == kRouteModPending) fms_fpln_active = kRouteActive;
    // Over an active route a runway waiting for EXEC was the GNS-XLS's pick for a plan of its
    // list (earlier builds saved it): the activation below must not make it the route's.
    if (fms_fpln_active >= kRouteActive) TmpDepAptRwyId = kUnsetText;
    TmpDepAptId.clear();
    TmpDestAptId.clear();
    // The modifiable plan read is the route's, with its airports: the GNS-XLS's pages of that plan
    // name them beside the runway read for it (the file does not hold them apart).
    origin_ident = DepAptId;
    dest_ident = DestAptId;
    // The GNS-XLS shows a page only while it runs, and the page saved is never the self test's
    // unless the unit was off or testing: a state saved with it running brings it back running.
    // A unit off (or testing) says so itself since; its page may be any then.
    const PendingValue* page = PendingOf("gnsxls_page");
    const PendingValue* power = PendingOf("gnsxls_power_state");
    if (power && power->i != kGnsXlsOn) {
        ResumeGnsXlsOff();
    } else if (page && page->i != kGnsXlsSelfTestPage) {
        ResumeGnsXlsOnPage(page->i);
    }
    // The start of the descent is not in the file. Past the top of climb the flight measured its
    // descent from the top of descent; left at none, the whole route lay behind the descent's
    // start, and the activation below began the descent at the cruise level.
    if (init_toc == 1) {
        desc_start_lat = tod_lat;
        desc_start_lon = tod_lon;
    }
    CommitRoute(PendingOf("appr_sel_lst_pos") != nullptr);
    RestoreAfterRoute();
    // The VNAV page's sub-page is not in the file either: the flight's phase read gives it.
    ShowVnavSubpageOfPhase();
    // LNAV and VNAV the file names fly the route it names: with no route active they go, as their
    // buttons would let them, so that the annunciations show what is flown.
    if (fms_fpln_active < kRouteActive || stpos == kNoActiveLeg) {
        if (lnav != 0) EngageLnav();
        if (vnav != 0) ToggleVnav();
    }
    // A procedure page shows the route's airport and procedures, opened again for the route read
    // (the page the file names, or the one shown when it names none: the clearing above opened
    // that one for no route); so does the one DATABASE WPT was confirming an airport for.
    if (gnsxls_power_state == kGnsXlsOn) ReopenGnsXlsProcedurePageShown();
    // The progress read belongs to a hold of the route read: with no hold there is none to fly.
    if (hold_count < 1) {
        hold_mode = hold_pt_idx = 0;
        hold_state = kHoldStateNone;
    }
}

bool PanelStateInRange() {
    const ReadTable& table = Keys();
    for (size_t n = 0; n < table.count; ++n) {
        const ReadKey& k = table.keys[n];
        if (k.i && !InRange(*k.i, k)) return false;
        if (k.d && !InRange(*k.d, k)) return false;
    }
    return true;
}

namespace {
// The simulator's own state: a load restores none of it; the automatic load compares the
// aircraft, position, altitude and heading with the simulator's.
void WriteFlightSim(Writer& w) {
    w.Line("[FLTSIM]\n");
    w.T("aircraft", aircraft);
    w.D("alt", alt, 0);
    w.D("gsp", gsp, 0);
    w.Line("hdg=%03.0f\n", hdg);
    w.D("ias", ias, 0);
    w.D("lat", lat, 6);
    w.D("lon", lon, 6);
}

// One FPLN line: every field of a route leg, comma-separated, in the order of kLegFields.
void WriteRouteLeg(Writer& w, const FlightPlanLeg& leg) {
    w.Line("FPLN=");
    const char* separator = "";
    for (const LegField& f : kLegFields) {
        char field[kKeyValueLineSize];
        f.write(field, sizeof field, leg);
        w.Line("%s%s", separator, field);
        separator = ",";
    }
    w.Line("\n");
}

// The vertical profile's points, then the route's legs while one of them is active.
void WriteFlightPlan(Writer& w) {
    w.Section("FLTPLN");
    w.I("toc", toc);
    w.D("toc_lat", toc_lat, 6);
    w.D("toc_lon", toc_lon, 6);
    w.I("tod", tod);
    w.I("init_toc", init_toc);
    w.I("init_tod", init_tod);
    w.D("tod_lat", tod_lat, 6);
    w.D("tod_lon", tod_lon, 6);
    w.D("tod_rod", tod_rod, 0);
    w.I("toc_stpos", toc_stpos);
    w.I("tod_stpos", tod_stpos);
    // A change pending comes back dropped (WriteFms).
    w.I("fms_fpln_active",
        fms_fpln_active == kRouteModPending ? int32_t{kRouteActive} : fms_fpln_active);
    w.I("bod_pos", bod_pos);
    w.I("stpos", stpos);
    w.D("cross_at_elev", cross_at_elev, 0);
    // Added after the first files: where a hold being flown is in its pattern (the point flown
    // to), so that a restored aircraft goes on round it instead of entering it again.
    w.I("hold_mode", hold_mode);
    w.I("hold_state", hold_state);
    w.I("hold_pt_idx", hold_pt_idx);
    // Added after the first files: the waypoint last passed, for PROGRESS.
    w.T("passed_wpt_ident", passed_wpt_ident.c_str());
    w.D("passed_wpt_alt", passed_wpt_alt, 0);
    w.T("passed_wpt_time", passed_wpt_time.c_str());
    w.D("passed_wpt_fuel", passed_wpt_fuel, 1);
    if (stpos == kNoActiveLeg) return;
    for (int32_t i = 0; i <= fpln_last && i <= kPlanMaxIndex; ++i) WriteRouteLeg(w, FlightPlan[i]);
    // Added after the first files: each hold's shape, which the pilot may have changed, after the
    // legs (a file without them brings the holds back as made).
    for (int32_t i = 1; i <= fpln_last && i <= kPlanMaxIndex; ++i) {
        const HoldPattern* hold = FlightPlan[i].hold > 0 ? HoldAtActiveLeg(i) : nullptr;
        if (!hold) continue;
        w.Line("HOLD=%d,%d,%d,%.6f,%.6f,%.6f\n", i, hold->turn_dir, hold->leg_kind, hold->leg_time,
               hold->leg_dist, hold->inbd_crs);
    }
}

void WriteEfis(Writer& w) {
    w.Section("EFIS");
    w.D("vsi_tcas_rng", vsi_tcas_rng, 1);
    w.D("ehsi_rng", ehsi_rng, 1);
    w.I("ehsi_mode", ehsi_mode);
    w.I("ehsi_brg_ptr", ehsi_brg_ptr);
    w.I("ehsi_crs_mode", ehsi_crs_mode);
    // Added after the first files, which bring these back at their defaults.
    w.I("ehsi_ptr2_src", ehsi_ptr2_src);
    w.I("ehsi_data_field", ehsi_data_field);
    w.I("ehsi_show_nav", ehsi_show_nav);
    w.I("ehsi_show_arpt", ehsi_show_arpt);
    w.I("ehsi_show_wpt", ehsi_show_wpt);
    // Added after the first files: the leg at the centre of the PLAN map.
    w.I("ehsi_plan_wpt", ehsi_plan_wpt);
}

// A change pending on the navigation computers (MOD) is not in the file: the legs written are the
// active route's, and in place of the values the change replaced at once the file takes those an
// ERASE would put back. A state saved in MOD comes back as the active route with its own airports,
// procedures, speeds, cruise altitude and company route name, the change dropped; the loader's
// activation would otherwise make the pending airports and values active without EXEC. Over an
// active route the runway waiting for EXEC is the GNS-XLS's pick for a plan of its list, not
// the route's: it is not saved either.
struct SavedRouteValues {
    int32_t cruise_alt, climb_ias, cruise_ias, descent_ias;
    double climb_mach, cruise_mach, descent_mach;
    const char *tmp_dep, *tmp_dest, *tmp_dep_rwy, *dep_rwy, *sid_trans, *sid, *star, *star_trans,
        *arr_rwy;
    int32_t sid_flag, star_flag, dest_rwy_flag, appr_trans_flag, appr_flag, appr_trans_pos,
        appr_pos;
    const char* coroute;
};

int32_t KeptIas(double kept, int32_t ias) {
    return kept > 0.0 ? static_cast<int32_t>(std::trunc(kept)) : ias;
}
double KeptMach(double kept, double mach) { return kept > 0.0 ? kept : mach; }

SavedRouteValues RouteValuesToSave() {
    if (fms_fpln_active != kRouteModPending) {
        return {cruise_alt,
                climb_ias,
                cruise_ias,
                descent_ias,
                climb_mach,
                cruise_mach,
                descent_mach,
                TmpDepAptId.c_str(),
                TmpDestAptId.c_str(),
                fms_fpln_active >= kRouteActive ? kUnsetText : TmpDepAptRwyId.c_str(),
                DepAptRwyId.c_str(),
                SidTransId.c_str(),
                SidId.c_str(),
                StarId.c_str(),
                StarTransId.c_str(),
                arr_rwy_ident.c_str(),
                gnlu_sid_sel_flag,
                gnlu_star_sel_flag,
                gnlu_dest_rwy_sel_flag,
                gnlu_appr_trans_sel_flag,
                gnlu_appr_sel_flag,
                appr_trans_sel_lst_pos,
                appr_sel_lst_pos,
                gnlu_coroute.c_str()};
    }
    return {mod_cruise_alt_kept == 1 ? mod_cruise_alt : cruise_alt,
            KeptIas(mod_climb_ias, climb_ias),
            KeptIas(mod_cruise_ias, cruise_ias),
            KeptIas(mod_descent_ias, descent_ias),
            KeptMach(mod_climb_mach, climb_mach),
            KeptMach(mod_cruise_mach, cruise_mach),
            KeptMach(mod_descent_mach, descent_mach),
            "",
            "",
            kUnsetText,
            ActDepAptRwyId.c_str(),
            ActSidTransId.c_str(),
            ActSidId.c_str(),
            ActStarId.c_str(),
            ActStarTransId.c_str(),
            act_arr_rwy_ident.c_str(),
            0,
            0,
            0,
            0,
            0,
            act_appr_trans_sel_lst_pos,
            act_appr_sel_lst_pos,
            act_coroute.c_str()};
}

// The performance entries and pages, the active leg's ends, and the route's airports and
// procedures as entered and as selected. fms_dest_rwy_pos and appr_trans_sel_lst_pos come twice,
// as in every file already saved.
void WriteFms(Writer& w) {
    const SavedRouteValues r = RouteValuesToSave();
    w.Section("FMS");
    w.I("cruise_alt", r.cruise_alt);
    w.I("init_cruise_alt", init_cruise_alt);
    w.I("fms_dep_rwy_pos", fms_dep_rwy_pos);
    w.I("fms_dest_rwy_pos", fms_dest_rwy_pos);
    w.I("gnlu_page", gnlu_page);
    w.I("gnsxls_page", gnsxls_page);
    // Added after the first files: whether the GNS-XLS runs, and the view of its FPL page.
    w.I("gnsxls_power_state", gnsxls_power_state);
    w.I("gnsxls_fpl_view", gnsxls_fpl_view);
    w.I("ldg_flaps", ldg_flaps);
    w.I("lnav_init_mode", lnav_init_mode);
    w.D("lnav_init_lat", lnav_init_lat, 6);
    w.D("lnav_init_lon", lnav_init_lon, 6);
    w.D("lnav_join_trk_lat", lnav_join_trk_lat, 6);
    w.D("lnav_join_trk_lon", lnav_join_trk_lon, 6);
    w.D("lnav_join_trk", lnav_join_trk, 0);
    w.I("to_flaps", to_flaps);
    w.I("v1", v1);
    w.I("vr", vr);
    w.I("v2", v2);
    w.I("vref", vref);
    w.I("trp_v1", trp_v1);
    w.I("cost_index", cost_index);
    w.I("climb_ias", r.climb_ias);
    w.D("climb_mach", r.climb_mach, 2);
    w.I("cruise_ias", r.cruise_ias);
    w.D("cruise_mach", r.cruise_mach, 2);
    w.I("descent_ias", r.descent_ias);
    w.D("descent_mach", r.descent_mach, 2);
    if (stpos != kNoActiveLeg) {
        w.T("ToId", ActWpt[0].ToId.c_str());
        w.D("to_lat", ActWpt[0].to_lat, 6);
        w.D("to_lon", ActWpt[0].to_lon, 6);
        w.T("FrId", ActWpt[0].FrId.c_str());
        w.D("fr_lat", ActWpt[0].fr_lat, 6);
        w.D("fr_lon", ActWpt[0].fr_lon, 6);
    }
    w.T("TmpDepAptId", r.tmp_dep);
    w.T("DepAptId", DepAptId.c_str());
    w.T("TmpDestAptId", r.tmp_dest);
    w.T("DestAptId", DestAptId.c_str());
    w.T("gnlu_coroute", r.coroute);
    w.T("TmpDepAptRwyId", r.tmp_dep_rwy);
    w.T("DepAptRwyId", r.dep_rwy);
    w.T("SidTransId", r.sid_trans);
    w.T("SidId", r.sid);
    w.I("gnlu_sid_sel_flag", r.sid_flag);
    w.T("StarId", r.star);
    w.T("StarTransId", r.star_trans);
    w.I("gnlu_star_sel_flag", r.star_flag);
    w.I("gnlu_dest_rwy_sel_flag", r.dest_rwy_flag);
    w.I("gnlu_appr_trans_sel_flag", r.appr_trans_flag);
    w.I("appr_trans_sel_lst_pos", r.appr_trans_pos);
    w.I("gnlu_appr_sel_flag", r.appr_flag);
    w.I("appr_trans_sel_lst_pos", r.appr_trans_pos);
    // Added after the first files: without them the approach and arrival runway chosen are not
    // marked active again.
    w.I("appr_sel_lst_pos", r.appr_pos);
    w.T("arr_rwy_ident", r.arr_rwy);
    w.I("fms_dest_rwy_pos", fms_dest_rwy_pos);
    w.T("fms_fltno", fms_fltno.c_str());
    w.T("gnlu_scratchpad", gnlu_scratchpad.c_str());
    w.T("gnlu_scratchpad_msg", gnlu_scratchpad_msg.c_str());
    // Added after the first files: the two units' performance entries (PERF INIT's reserves,
    // cruise wind and transition altitude; the GNS-XLS's weights and descent angle). A file
    // without them leaves what the pilot has typed since.
    w.D("resv_fuel", resv_fuel, 1);
    w.I("crz_wind_dir", crz_wind_dir);
    w.I("crz_wind_spd", crz_wind_spd);
    w.I("TransAlt", TransAlt);
    w.D("gnsxls_basic_op_wt", gnsxls_basic_op_wt, 1);
    w.D("gnsxls_payload", gnsxls_payload, 1);
    w.D("gnsxls_default_fpa", gnsxls_default_fpa, 1);
    // Added after the first files: the GNS-XLS's heading vector on its NAV page (INTERCEPT HDG or
    // HDG SELECT, with the heading), and the take-off and landing of its PLAN page.
    w.I("steer_mode", stpos != kNoActiveLeg ? ActWpt[0].steer_mode : 0);
    w.D("gnsxls_hdg_entry", gnsxls_hdg_entry, 0);
    w.I("takeoff_state", takeoff_state);
    w.D("clock_hour", clock_hour, 0);
    w.D("clock_minute", clock_minute, 0);
    w.T("takeoff_time", takeoff_time.c_str());
    w.T("land_time", land_time.c_str());
}

// The autopilot and its mode panel.
void WriteMcp(Writer& w) {
    w.Section("MCP");
    w.D("ap_master", fsv.autopilot_active(), 0);
    w.I("ap1", ap1);
    w.I("ap2", ap2);
    w.I("alt_hold_mode", alt_hold_mode);
    w.I("alt_window_val", WholeNumber(alt_window_val));
    w.D("ap_spdbug", ap_spdbug, 0);
    w.D("ap_mach_bug", ap_mach_bug, 2);
    w.I("app_mode", app_mode);
    w.I("flch", flch);
    w.I("gs_capture", gs_capture);
    w.I("hdg_sel_mode", hdg_sel_mode);
    w.I("hdg_window_val", WholeNumber(hdg_window_val));
    w.I("lnav", lnav);
    w.I("thrust_hold", thrust_hold);
    w.I("vnav", vnav);
    w.I("vs_hold_mode", vs_hold_mode);
    w.I("spd_hold_mode", spd_hold_mode);
    w.D("crs_dir", crs_dir, 0);
    w.I("annuncement_mode", annuncement_mode);
    w.I("autoland_mode", autoland_mode);
    w.I("speed_mode_select", speed_mode_select);
    w.I("vnav_armed", vnav_armed);
    w.I("arm_spoiler_flag", arm_spoiler_flag);
    w.I("autoland_spoiler_flag", autoland_spoiler_flag);
    w.I("AutoCalcToVSpeeds", AutoCalcToVSpeeds);
}

// The switch panels: each section its list of controls, and irs1, irs2 and tcas_knob among them.
void WritePanels(Writer& w) {
    w.Section("UPPER OVERHEAD");
    w.Controls(kUpperOverhead);
    w.Section("LOWER OVERHEAD");
    w.Controls(kLowerOverhead);
    w.Section("AUDIO");
    w.I("irs1", irs1);
    w.I("irs2", irs2);
    w.Controls(kAudio);
    w.Section("RADIO");
    w.Controls(kRadioConsole);
    w.I("tcas_knob", tcas_knob);
    w.Controls(kRadioAdf);
    w.Controls(kRadioKnobs);
    w.Section("LIGHTING");
    w.Controls(kLighting);
}

void WriteForward(Writer& w) {
    w.Section("FORWARD");
    w.I("annun_s_app", annun_s_app);
    w.Controls(kForwardButtons);
    w.D("trp_n1_ref", trp_n1_ref, 1);
    w.D("trp_n1_ref1", trp_n1_ref1, 1);
    w.D("trp_n1_ref2", trp_n1_ref2, 1);
    w.D("trp_n1_ref3", trp_n1_ref3, 1);
    w.D("trp_n1_ref4", trp_n1_ref4, 1);
    // Added after the first files: the selector of the rating panel's window (V1, N1 ...).
    w.I("trp_knob_pos", trp_knob_pos);
}

void WriteMisc(Writer& w) {
    w.Section("MISC");
    w.I("sound_playing_apu_running", sound_playing_apu_running);
    w.I("eng1_thrott", eng1_thrott);
    w.I("eng2_thrott", eng2_thrott);
    w.I("eng3_thrott", eng3_thrott);
    w.I("eng4_thrott", eng4_thrott);
    w.D("pfd_brt_knob", pfd_brt_knob, 2);
    w.D("nd_brt_knob", nd_brt_knob, 2);
    // Added after the first files: the APU's run-up, so that a running APU comes back running
    // (a file without them brings the APU back at rest, to start again from its switch).
    w.D("apu_rpm", apu_rpm, 2);
    w.D("apu_egt", apu_egt, 1);
    w.I("apu_egt_peaked", apu_egt_peaked);
}

// The cockpit's own options.
void WriteZvcp(Writer& w) {
    w.Section("ZVCP");
    w.I("lite_mode", lite_mode);
    w.I("play_announcements", play_announcements);
    w.I("FlightDirectorType", FlightDirectorType);
    w.I("cargo_doors_anun", cargo_doors_anun);
    w.I("l_entry_doors_anun", l_entry_doors_anun);
    w.I("r_entry_doors_anun", r_entry_doors_anun);
    w.I("to_callout_mode", to_callout_mode);
}

// Written last: a file without this section was cut short.
void WriteLastSection(Writer& w) {
    w.Line("\n%s\n", kLastSection);
    w.I("throttle_locked", throttle_locked);
    w.D("dist_to_bod", dist_to_bod, 1);
    w.D("dist_from_tod_to_bod", dist_from_tod_to_bod, 1);
    w.D("cross_at_elev", cross_at_elev, 0);
    w.D("gnsxls_tod_alt", gnsxls_tod_alt, 0);
    w.D("ActWpt[0].fr_lat", ActWpt[0].fr_lat, 6);
    w.D("ActWpt[0].fr_lon", ActWpt[0].fr_lon, 6);
    w.T("ActWpt[0].FrId", ActWpt[0].FrId.c_str());
}

// The sections in file order.
constexpr void (*kSectionWriters[])(Writer&) = {
    WriteFlightSim, WriteFlightPlan, WriteEfis, WriteFms,  WriteMcp,
    WritePanels,    WriteForward,    WriteMisc, WriteZvcp, WriteLastSection,
};
}  // namespace

bool WritePanelState(FILE* file) {
    Writer w{file};
    for (const auto write : kSectionWriters) write(w);
    return w.ok && std::ferror(file) == 0;
}

namespace {

// Refused loads and failed saves are named in the log: the automatic ones show nothing on the
// screens, and a panel state named in the settings that does not load leaves the default cockpit.
void LogPanelStateFile(const std::string& name, const char* outcome, const char* why) {
    if (!log_file) return;
    std::fprintf(log_file, "Panel state file %s %s: %s\n", name.c_str(), outcome, why);
    std::fflush(log_file);
}

// Names the stored-panel list left out at its last look, named in the log when they change.
int32_t panel_files_left_out = 0;

}  // namespace

void SavePanelState(const char* name) {
    const char* requested = name ? name : "";
    const std::time_t now = panel_state_clock();
    const std::tm* utc = std::gmtime(&now);
    int year = 0, month = 0, day = 0;
    if (utc) {
        year = utc->tm_year + 1900;
        year -= year >= 2000 ? 2000 : 1900;
        month = utc->tm_mon + 1;
        day = utc->tm_mday;
    }

    char display[kPanelStateBaseNameMax + 1];
    if (std::strcmp(requested, "lastsaved") == 0) {
        CopyBounded(display, kPanelStateBaseNameMax, "LastSavedPanelState");
    } else if (requested[0] == '\0') {
        if (DepAptId == kUnsetText && DestAptId == kUnsetText) {
            std::snprintf(display, sizeof display, "SavPnl_%02d%02d%02d", year, month, day);
        } else {
            std::snprintf(display, sizeof display, "%s%s_%02d%02d%02d",
                          DepAptId.empty() ? kUnsetText : DepAptId.c_str(),
                          DestAptId.empty() ? kUnsetText : DestAptId.c_str(), year, month, day);
        }
    } else if (std::strlen(requested) <= kPanelStateBaseNameMax) {
        CopyBounded(display, kPanelStateBaseNameMax, requested);
    } else {
        display[0] = '\0';
    }
    if (!IsPanelStateBaseName(display)) {
        gnlu_scratchpad_msg = kInvalidEntryMsg;
        return;
    }

    const std::string path = Upper(PanelFolderPath() + display + ".pnl");
    // A scratch file of this save's own: another simulator saving the same name at once writes
    // its own, and neither moves the other's half-written file into place.
    const std::string temporary = SaveScratchPath(path, ".TMP");
    const std::string file_name = Upper(std::string(display) + ".pnl");
    if (temporary.size() > kPanelStatePathMax) {
        gnlu_scratchpad_msg = kPanelStateSaveFailMsg;
        LogPanelStateFile(file_name, "not saved", "its path is too long");
        return;
    }
    FILE* file = platform::OpenFile(temporary, "w");
    if (!file) {
        gnlu_scratchpad_msg = kPanelStateSaveFailMsg;
        LogPanelStateFile(file_name, "not saved", WhyFileNotCreated(PanelFolderPath()).c_str());
        return;
    }
    const bool written = WritePanelState(file);
    const bool closed = platform::CloseFileDurably(file);
    if (!written || !closed || !platform::MoveFileOver(temporary, path)) {
        platform::RemoveFile(temporary);
        gnlu_scratchpad_msg = kPanelStateSaveFailMsg;
        LogPanelStateFile(file_name, "not saved", "writing it failed");
        return;
    }
    gnlu_scratchpad_msg = FileOutcomeMessage(Upper(display), ".PNL OK").c_str();
}

int32_t LoadPanelState(const char* name) {
    const char* requested = name ? name : "";
    const bool automatic = requested[0] == '\0';
    // A load by name opens the name as given, extension and all (the stored-panel list gives
    // ".PNL" names, a setting must carry its extension).
    if (!automatic && !IsSafeFileName(requested)) {
        gnlu_scratchpad_msg = kInvalidEntryMsg;
        LogPanelStateFile(requested, "refused", "a name no panel state may carry");
        PublishSwitchState();
        return 0;
    }
    const std::string path = PanelFolderPath() + (automatic ? kLastSavedPanelFile : requested);
    FILE* file = path.size() <= kPanelStatePathMax ? platform::OpenFile(path, "r") : nullptr;
    if (!file) {
        // No last saved state is the first flight's ordinary case; a named one was asked for.
        if (!automatic) {
            gnlu_scratchpad_msg = kPanelStateLoadFailMsg;
            LogPanelStateFile(requested, "refused", "does not open");
        }
        PublishSwitchState();
        return 0;
    }
    BeginPanelStateRead(automatic ? 0 : 4);
    char line[kKeyValueLineSize];
    TextLinePiece piece;
    while (ReadKeyValueLine(file, line, &piece)) ReadPanelStateLine(line, piece);
    const bool read_error = std::ferror(file) != 0;
    std::fclose(file);

    int32_t result = 0;
    if (!read_error && PanelStateReadAccepted()) {
        CommitPanelStateRead();
        gnlu_scratchpad_msg = kPanelStateLoadedMsg;
        result = 1;
    } else {
        // A damaged file is refused whole, as one that does not open. The automatic load leaves
        // the default cockpit with nothing on the screens: the log says why.
        if (!automatic) gnlu_scratchpad_msg = kPanelStateLoadFailMsg;
        const char* fault = read_error ? "a read error" : PanelStateReadFault();
        const std::string why = fault ? std::string(fault) : PanelStateMismatch();
        LogPanelStateFile(automatic ? kLastSavedPanelFile : requested, "refused", why.c_str());
    }
    PublishSwitchState();
    return result;
}

void ListPanelStateFiles() {
    panel_state_file_count = 0;
    for (PanelStateFileName& entry : panel_state_files) entry.clear();
    std::string folder = PanelFolderPath();
    folder.pop_back();
    int32_t left_out = 0;
    for (const std::string& name : platform::ListDirectory(folder)) {
        // A save killed midway leaves its scratch file "NAME.PNL.~PID-N.TMP" ("NAME.PNL.TMP"
        // from earlier versions): no save of this simulator runs while the folder is listed, so
        // such a file is a leftover.
        if (const std::string_view base = ScratchFileTarget(name, ".TMP");
            !base.empty() && IsPanelStateFileName(std::string(base).c_str())) {
            platform::RemoveFile(folder + "\\" + name);
            continue;
        }
        // Only names the load accepts are offered.
        if (!IsPanelStateFileName(name.c_str())) continue;
        if (platform::IsDirectory(folder + "\\" + name)) continue;
        if (panel_state_file_count >= kPanelStateListCapacity) {
            ++left_out;
            continue;
        }
        ++panel_state_file_count;
        panel_state_files[panel_state_file_count] = Upper(name).c_str();
    }
    if (left_out > 0 && left_out != panel_files_left_out && log_file) {
        std::fprintf(log_file, "Stored panel list full at %d names: %d more not listed\n",
                     kPanelStateListCapacity, left_out);
        std::fflush(log_file);
    }
    panel_files_left_out = left_out;
}

void ResetPanelStateFiles() {
    panel_read = PanelStateRead{};
    panel_files_left_out = 0;
    crs_dir = -99.0;
    panel_state_clock = SystemClock;
}
