/*
 * Defines the shared control, display and power values with their load defaults, and puts them
 * back to those defaults on request. The controls in control_list.inc are expanded twice, once as
 * definitions and once as assignments, so one list entry serves both. The values outside the list
 * are written out in both places, and a default changed in one must be changed in the other.
 */
#include "frame/control_state.h"

// Each expansion needs its own macro body, so the name is undefined again after the include.
#define ZV_CONTROL(name, default_value) int32_t name = default_value;
#include "frame/control_list.inc"
#undef ZV_CONTROL

int32_t apdisc_bar = 0;
int32_t annun_s_app = kSAppOff;
int32_t trp_knob_pos = kTrpKnobN1;

int32_t ehsi_mode = kEhsiMap;
double ehsi_rng = 40.0;
int32_t ehsi_brg_ptr = kEhsiBrgOff;
int32_t ehsi_ptr2_src = kEhsiPtr2Off;
int32_t ehsi_data_field = kEhsiDataNone;
int32_t ehsi_show_arpt = 0, ehsi_show_wpt = 0, ehsi_show_nav = 0;
double vsi_tcas_rng = 10.0;

double hdg_window_val = 0.0;
double alt_window_val = 0.0;

double pfd_brt_knob = 1.0;
double nd_brt_knob = 1.0;

double cabin_alt = 0.0;
double cabin_base_alt = 0.0;

int32_t trp_vr = 0;
int32_t trp_v2 = 0;
int32_t land_flap_sel = 33;
double vdi = 0.0;

double trp_temp = -999.0;

int32_t trp_v1 = 0;
double trp_n1_ref1 = 97.0, trp_n1_ref2 = 97.0, trp_n1_ref3 = 97.0, trp_n1_ref4 = 97.0;

int32_t arm_spoiler_flag = kSpoilersDisarmed;
int32_t autoland_spoiler_flag = 0;
int32_t cargo_doors_anun = 0, l_entry_doors_anun = 0, r_entry_doors_anun = 0;
int32_t to_callout_mode = kCalloutIdle;
int32_t ldg_chklst_step = kChecklistIdle;

int32_t BATT = 0, GEN4 = 0, APU_GEN = 0, EXT_AC = 0, STBY_GEN = 0, STBY_INV = 0;
int32_t AC1 = 0, AC2 = 0, DC1 = 0, DC2 = 0, ESS_AC = 0, ESS_DC = 0, EMER_DC = 0;
int32_t efis_pwr = 0;

// Assigns the variables only: `apdisc_bar` is set directly, not through set_apdisc_bar, so nothing
// is published from here.
void ResetControlState() {
// No type in this body: with `int32_t` each entry would declare a local and leave the global
// unchanged.
#define ZV_CONTROL(name, default_value) name = default_value;
#include "frame/control_list.inc"
#undef ZV_CONTROL
    apdisc_bar = 0;
    annun_s_app = kSAppOff;
    trp_knob_pos = kTrpKnobN1;
    ehsi_mode = kEhsiMap;
    ehsi_rng = 40.0;
    ehsi_brg_ptr = kEhsiBrgOff;
    ehsi_ptr2_src = kEhsiPtr2Off;
    ehsi_data_field = kEhsiDataNone;
    ehsi_show_arpt = ehsi_show_wpt = ehsi_show_nav = 0;
    vsi_tcas_rng = 10.0;
    hdg_window_val = alt_window_val = 0.0;
    pfd_brt_knob = nd_brt_knob = 1.0;
    cabin_alt = cabin_base_alt = 0.0;
    trp_vr = trp_v2 = 0;
    land_flap_sel = 33;
    vdi = 0.0;
    trp_temp = -999.0;
    trp_v1 = 0;
    trp_n1_ref1 = trp_n1_ref2 = trp_n1_ref3 = trp_n1_ref4 = 97.0;
    arm_spoiler_flag = kSpoilersDisarmed;
    autoland_spoiler_flag = 0;
    cargo_doors_anun = l_entry_doors_anun = r_entry_doors_anun = 0;
    to_callout_mode = kCalloutIdle;
    ldg_chklst_step = kChecklistIdle;
    BATT = GEN4 = APU_GEN = EXT_AC = STBY_GEN = STBY_INV = 0;
    AC1 = AC2 = DC1 = DC2 = ESS_AC = ESS_DC = EMER_DC = 0;
    efis_pwr = 0;
}
