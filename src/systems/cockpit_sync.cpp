/*
 * Copies simulator readings into the cockpit's control values and keeps a few settings equal to
 * named variables. The door and gear readings are worked out afresh on each call and keep no
 * history. The settings work by comparison: when a variable differs from its setting, the setting
 * is flipped, and flipping "panel_mode" on runs the whole preset. The preset sets most switches
 * through Publish, so the control value and its named variable change together, and sends key
 * events separately where the simulator has to be told.
 */
#include "systems/cockpit_sync.h"

#include "fms/autoflight_state.h"
#include "fms/autopilot_modes.h"
#include "fms/autothrottle.h"
#include "fms/takeoff_speeds.h"
#include "frame/control_state.h"
#include "frame/fsv.h"
#include "frame/host_services.h"
#include "frame/key_events.h"
#include "frame/named_variables.h"
#include "frame/settings.h"

namespace {
// Indexed by engine, 0 to 3, in step with the anti_ice table in EnterLiteMode; both must keep the
// same order.
constexpr uint32_t kEngineAntiIce[4] = {kKeyEngine1AntiIceToggle, kKeyEngine2AntiIceToggle,
                                        kKeyEngine3AntiIceToggle, kKeyEngine4AntiIceToggle};
}  // namespace

int32_t left_gear_lamp = 0, nose_gear_lamp = 0, right_gear_lamp = 0;
double brake_cool_rate = kBrakeCoolRateGround;

namespace {

constexpr double kGearDown = 16000.0;

// The integer result of the first expression that reads nonzero; 0 when none does (or the host
// cannot evaluate them).
int32_t FirstOpen(const char* const* codes, int count) {
    // The first nonzero reading wins and later expressions are not evaluated, so list order is
    // priority. `value` starts at 0 for each expression, so nothing carries over from the one
    // before.
    for (int i = 0; i < count; ++i) {
        int32_t value = 0;
        if (execute_calculator_code(codes[i], nullptr, &value, nullptr) != 0 && value != 0) {
            return value;
        }
    }
    return 0;
}

int32_t GearLamp(double position) {
    // Without emergency DC the lamps are dark whatever the gear does. The negated test also sends
    // a NaN position to 0. With power, 12000 gives 1 and 16000 gives 2.
    if (EMER_DC == 0 || !(position > 0.0)) return 0;
    return position >= kGearDown ? 2 : 1;
}

// Changes the control and its variable only; it sends no key event to the simulator.
void Publish(NamedVar var, int32_t& control, int32_t value) {
    control = value;
    WriteNamedVar(var, value);
}

}  // namespace

void UpdateDoorStates() {
    static const char* const kLeft[] = {"(A:EXIT OPEN:0,bool)", "(A:EXIT OPEN:1,bool)",
                                        "(A:EXIT OPEN:3,bool)"};
    static const char* const kRight[] = {"(L:ServiceDoorR1,bool)", "(L:ServiceDoorR2,bool)",
                                         "(L:ServiceDoorR4,bool)"};
    static const char* const kCargo[] = {"(A:EXIT OPEN:2, percent)", "(L:MainCargo,enum)"};
    l_entry_doors_anun = FirstOpen(kLeft, 3);
    r_entry_doors_anun = FirstOpen(kRight, 3);
    // The cargo value is not just 0 or 1: with exit 2 at 40 percent it is 40, and "MainCargo" is
    // consulted only while that exit reads 0.
    cargo_doors_anun = FirstOpen(kCargo, 2);
}

void UpdateBrakeCooling() {
    // With the fans switch in another position the rate is left as it stands.
    if (brake_fans_switch == kBrakeFansAuto) {
        brake_cool_rate = fsv.on_ground() != 0 ? kBrakeCoolRateGround : kBrakeCoolRateAir;
    }
}

void UpdateGearLamps() {
    left_gear_lamp = GearLamp(fsv.gear_left_pos());
    nose_gear_lamp = GearLamp(fsv.gear_nose_pos());
    right_gear_lamp = GearLamp(fsv.gear_right_pos());
    WriteNamedVar(NamedVar::annun_left_gear, left_gear_lamp);
    WriteNamedVar(NamedVar::annun_nose_gear, nose_gear_lamp);
    WriteNamedVar(NamedVar::annun_right_gear, right_gear_lamp);
}

// The flips rely on each variable holding 0 or 1, so that a mismatch can only mean the other
// value.
void SyncCockpitNamedVariables() {
    if (ReadNamedVar(NamedVar::fd_style) != FlightDirectorType) {
        if (FlightDirectorType == 0) {
            FlightDirectorType = 1;
        } else if (FlightDirectorType == 1) {
            FlightDirectorType = 0;
        }
    }
    if (ReadNamedVar(NamedVar::panel_mode) != lite_mode) {
        if (lite_mode == 0) {
            EnterLiteMode();
        } else if (lite_mode == 1) {
            // Leaving Lite mode clears the flag only; the switches the preset moved stay where
            // they are.
            lite_mode = 0;
        }
    }
    if (ReadNamedVar(NamedVar::ldg_checklist) != LdgCheckList) {
        if (LdgCheckList == 0) {
            LdgCheckList = 1;
        } else {
            LdgCheckList = 0;
            // Switching the checklist off also drops its progress, so it is idle when switched on
            // again.
            ldg_chklst_step = kChecklistIdle;
        }
    }
}

void UpdateRunwayExitLights() {
    // On the older simulator generation the taxi lights drive this switch; otherwise it keeps its
    // own value and is only published.
    if (simver == kSimOlderGeneration) rwy_exit_lts_switch = fsv.taxi_lights() != 0.0 ? 1 : 0;
    WriteNamedVar(NamedVar::rwy_exit_lts_switch, rwy_exit_lts_switch);
}

void EnterLiteMode() {
    lite_mode = 1;
    flch = 0;
    hdg_sel_mode = 0;
    UnlockThrottles();
    // ToggleVnav is called only while VNAV is on, since a toggle would otherwise switch it on.
    if (vnav == 1) ToggleVnav();

    // The aligned state is set directly along with the knob, rather than through the knob's click
    // handler, which would start an alignment count.
    irs1 = 1;
    Publish(NamedVar::irs1_knob, irs1_switch, 1);
    LookupTakeoffSpeeds(to_flaps, 0);
    irs2 = 1;
    Publish(NamedVar::irs2_knob, irs2_switch, 1);

    Publish(NamedVar::elec_gen1_switch, elec_gen1_switch, 1);
    Publish(NamedVar::elec_gen4_switch, elec_gen4_switch, 1);
    Publish(NamedVar::yaw_damper_switch, yaw_damper_switch, 1);
    Publish(NamedVar::autopilot_master_switch, ovhd_autopilot_master_switch, 1);
    Publish(NamedVar::avionics_master_switch, avionics_master_switch, 1);
    // Sent only while the simulator reports its avionics master off.
    if (fsv.avionics_master_on() == 0) trigger_key_event(kKeyAvionicsMasterSet, 0);

    struct AntiIce {
        int32_t* control;
        NamedVar var;
    };
    const AntiIce anti_ice[4] = {{&eng1_anti_ice_switch, NamedVar::eng_eng1_anti_ice_switch},
                                 {&eng2_anti_ice_switch, NamedVar::eng_eng2_anti_ice_switch},
                                 {&eng3_anti_ice_switch, NamedVar::eng_eng3_anti_ice_switch},
                                 {&eng4_anti_ice_switch, NamedVar::eng_eng4_anti_ice_switch}};
    for (int engine = 0; engine < 4; ++engine) {
        trigger_key_event(kEngineAntiIce[engine], 0);
        Publish(anti_ice[engine].var, *anti_ice[engine].control, 0);
    }

    Publish(NamedVar::aux_heat_switch, aux_heat_switch, 1);
    Publish(NamedVar::l_pitot_heat_switch, l_pitot_heat_switch, 1);
    Publish(NamedVar::r_pitot_heat_switch, r_pitot_heat_switch, 1);
    trigger_key_event(kKeyPitotHeatOn, 0);
    Publish(NamedVar::antiskid_switch, antiskid_switch, 1);
    Publish(NamedVar::elec_batt_switch, elec_batt_switch, 1);
    Publish(NamedVar::fuel_l_outer_pump_feed_switch, fuel_l_outer_pump_feed_switch, 1);
    Publish(NamedVar::fuel_l_inner_pump_feed_switch, fuel_l_inner_pump_feed_switch, 1);
    Publish(NamedVar::fuel_r_inner_pump_feed_switch, fuel_r_inner_pump_feed_switch, 1);
    Publish(NamedVar::fuel_r_outer_pump_feed_switch, fuel_r_outer_pump_feed_switch, 1);
    Publish(NamedVar::eng2_pump_switch, eng2_pump_switch, 1);
    Publish(NamedVar::eng3_pump_switch, eng3_pump_switch, 1);
    Publish(NamedVar::yellow_lift_splr_switch, yellow_lift_splr_switch, 1);
    Publish(NamedVar::green_lift_splr_switch, green_lift_splr_switch, 1);
    trigger_key_event(kKeyPanelLightsOn, 0);
    Publish(NamedVar::flt_deck_emerg_lts_switch, flt_deck_emerg_lts_switch, 1);
    Publish(NamedVar::l_screen_heat_switch, l_screen_heat_switch, 1);
    Publish(NamedVar::r_screen_heat_switch, r_screen_heat_switch, 1);
    Publish(NamedVar::fuel_l_common_feed_switch, fuel_l_common_feed_switch, 1);
    Publish(NamedVar::fuel_r_common_feed_switch, fuel_r_common_feed_switch, 1);
    Publish(NamedVar::fuel_xfeed_switch, fuel_xfeed_switch, 1);
    Publish(NamedVar::fuel_ctr_tank_xfer_switch, fuel_ctr_tank_xfer_switch, 1);
    Publish(NamedVar::auto_splr_switch, auto_splr_switch, 1);
}

// Restores this module's own values without publishing them; switches set by the preset are not
// touched.
void ResetCockpitSync() {
    left_gear_lamp = nose_gear_lamp = right_gear_lamp = 0;
    brake_cool_rate = kBrakeCoolRateGround;
}
