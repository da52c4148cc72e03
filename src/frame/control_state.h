// The cockpit's own state: control positions, the EFIS and guidance-panel selections and the
// other values that the handlers, the systems logic, the publisher and the panel-state file share.
// Written by frame (the disconnect bar), fms (autoflight, the avionics update) and cockpit (key
// events, panel states, the driver gauge).
#pragma once

#include <cstdint>

#include "frame/cockpit_settings.h"

// One 32-bit position per control, holding its default from load until a click, a panel state or
// the ready-for-flight preset moves it.
#define ZV_CONTROL(name, default_value) extern int32_t name;
#include "frame/control_list.inc"
#undef ZV_CONTROL

extern int32_t apdisc_bar;    // autopilot disconnect bar
extern int32_t annun_s_app;   // S-APP lamp: 0, 1 or 2
extern int32_t trp_knob_pos;  // thrust rating panel outer knob, 1..5

// EFIS control panel.
// The EHSI's picture, held in `ehsi_mode`; panel states store the number.
enum EhsiMode : int32_t {
    kEhsiRose = 1,  // full compass rose
    kEhsiMap = 2,   // route map ahead, heading up
    kEhsiPlan = 3,  // route plan, north up, centred on a leg
    kEhsiArc = 4,   // compass arc ahead
};
extern int32_t ehsi_mode;     // an EhsiMode
extern double ehsi_rng;       // nautical miles: 10, 20, 40, 80, 160 or 320
extern int32_t ehsi_brg_ptr;  // bearing-pointer source
// The second course pointer's source, held in `ehsi_ptr2_src`.
enum EhsiPointer2 : int32_t {
    kEhsiPtr2Off = 0,   // no second pointer
    kEhsiPtr2Vor1 = 1,  // VOR 1
    kEhsiPtr2Vor2 = 2,  // VOR 2
    kEhsiPtr2Lnav = 3,  // LNAV 1: the active leg
};
extern int32_t ehsi_ptr2_src;  // an EhsiPointer2
// The EHSI's data field, held in `ehsi_data_field`.
enum EhsiDataField : int32_t {
    kEhsiDataNone = 0,         // nothing shown
    kEhsiDataGroundSpeed = 1,  // "GSPD"
    kEhsiDataWind = 2,         // "WND": speed and an arrow
    kEhsiDataDistance = 3,     // "DIST" to the active waypoint
    kEhsiDataEta = 4,          // "ETA" at the active waypoint
};
extern int32_t ehsi_data_field;  // an EhsiDataField
// 1 while the map overlays of nearby airports, airway fixes and navaids are on.
extern int32_t ehsi_show_arpt, ehsi_show_wpt, ehsi_show_nav;
extern double vsi_tcas_rng;  // nautical miles

// Flight-guidance panel windows.
extern double hdg_window_val;  // degrees
extern double alt_window_val;  // feet

// Display brightness knobs, 0..1.
extern double pfd_brt_knob;
extern double nd_brt_knob;

// Cabin pressurisation.
extern double cabin_alt;       // feet
extern double cabin_base_alt;  // feet, the schedule's reference

// Thrust rating panel: V1 set on the panel (knots, 0 not set) and each engine's N1 reference.
extern int32_t trp_v1;
extern double trp_n1_ref1, trp_n1_ref2, trp_n1_ref3, trp_n1_ref4;  // percent

extern int32_t arm_spoiler_flag;       // spoilers armed
extern int32_t autoland_spoiler_flag;  // spoilers deployed by autoland
extern int32_t cargo_doors_anun, l_entry_doors_anun, r_entry_doors_anun;
extern int32_t to_callout_mode;  // takeoff callout sequence state
extern int32_t ldg_chklst_step;  // landing checklist step
extern int32_t trp_vr;           // VR as set on the thrust rating panel, knots
extern int32_t trp_v2;           // V2 there: the flaps-up speed, knots
extern int32_t land_flap_sel;    // landing flap selection, degrees: 24 or 33
extern double vdi;  // glideslope deviation, -127..127, cached by the avionics update every tick

extern double trp_temp;  // TRP temperature, degrees Celsius; -999 while not set

// Power sources and buses, 0 unpowered, 1 powered. The systems step evaluates them four times a
// second and they hold between passes; `GEN1` and `AC_PWR` are with the settings, `EMER_AC` with
// the avionics update that reads it.
extern int32_t BATT, GEN4, APU_GEN, EXT_AC, STBY_GEN, STBY_INV;
extern int32_t AC1, AC2, DC1, DC2, ESS_AC, ESS_DC, EMER_DC;
// 1 while the EADI and EHSI have power (essential AC and the avionics master).
extern int32_t efis_pwr;

// Every value of this header back to its state at module load.
void ResetControlState();
