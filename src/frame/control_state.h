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
// The brake cooling fans' switch, held in `brake_fans_switch`; position 2 is never used.
enum BrakeFans : int32_t {
    kBrakeFansOff = 0,   // fans off: the brakes cool at the slower rate
    kBrakeFansOn = 1,    // fans on, in the air as on the ground
    kBrakeFansAuto = 3,  // fans on the ground only (the default)
};
// The thrust rating chosen on the thrust rating panel, held in `trp_n1_mode`.
enum ThrustRating : int32_t {
    kRatingToMax = 1,   // "TO MAX": full take-off thrust
    kRatingToRedu = 2,  // "TO REDU": reduced take-off thrust
    kRatingMct = 3,     // "MCT": maximum continuous thrust
    kRatingClbMax = 4,  // "CLB MAX": maximum climb thrust
    kRatingClbNrm = 5,  // "CLB NRM": normal climb thrust
};
// The engine start selector, held in `eng_start_switch_pos`: none, or the engine to start.
enum EngineStartSelector : int32_t {
    kStartSelectorNone = 0,     // no engine selected (the knob's middle)
    kStartSelectorEngine1 = 1,  // engine 1
    kStartSelectorEngine2 = 2,  // engine 2
    kStartSelectorEngine3 = 3,  // engine 3
    kStartSelectorEngine4 = 4,  // engine 4
};

extern int32_t apdisc_bar;  // autopilot disconnect bar
// The S-APP (steep approach) lamp, held in `annun_s_app`.
enum SteepApproachLamp : int32_t {
    kSAppOff = 0,         // steep approach not selected, or no power
    kSAppSelected = 1,    // selected, the aircraft not yet configured for it
    kSAppConfigured = 2,  // selected, airborne with flaps 30 or more and the gear down
};
extern int32_t annun_s_app;  // a SteepApproachLamp
// The thrust rating panel's outer knob, held in `trp_knob_pos`: what its window shows and what
// the inner knob sets.
enum TrpKnob : int32_t {
    kTrpKnobN1 = 1,    // the rated N1 (shown only)
    kTrpKnobTemp = 2,  // the temperature
    kTrpKnobV1 = 3,    // V1
    kTrpKnobVr = 4,    // VR
    kTrpKnobV2 = 5,    // V2
};
extern int32_t trp_knob_pos;  // a TrpKnob

// EFIS control panel.
// The EHSI's picture, held in `ehsi_mode`; panel states store the number.
enum EhsiMode : int32_t {
    kEhsiRose = 1,  // full compass rose
    kEhsiMap = 2,   // route map ahead, heading up
    kEhsiPlan = 3,  // route plan, north up, centred on a leg
    kEhsiArc = 4,   // compass arc ahead
};
extern int32_t ehsi_mode;  // an EhsiMode
extern double ehsi_rng;    // nautical miles: 10, 20, 40, 80, 160 or 320
// The bearing pointer's source, held in `ehsi_brg_ptr`; the knob has no position 3.
enum EhsiBearing : int32_t {
    kEhsiBrgOff = 0,  // no bearing pointer
    kEhsiBrgVor = 1,  // VOR 1
    kEhsiBrgAdf = 2,  // ADF 1
    kEhsiBrgWpt = 4,  // the active leg's TO waypoint
};
extern int32_t ehsi_brg_ptr;  // an EhsiBearing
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

// The ground spoilers' automatic deployment, held in `arm_spoiler_flag` (a panel state is read
// back only as 0 or 1).
enum GroundSpoilerState : int32_t {
    kSpoilersDisarmed = 0,  // not armed: not yet above 1000 ft, or stowed after a landing
    kSpoilersArmed = 1,     // armed above 1000 ft, to deploy on touchdown
    kSpoilersDeployed = 2,  // deployed on the landing roll
};
extern int32_t arm_spoiler_flag;       // a GroundSpoilerState
extern int32_t autoland_spoiler_flag;  // spoilers deployed by autoland
extern int32_t cargo_doors_anun, l_entry_doors_anun, r_entry_doors_anun;
// The takeoff callouts, held in `to_callout_mode`: each value names the call due next, in the
// order of the takeoff roll and climb-out.
enum TakeoffCalloutStep : int32_t {
    kCalloutIdle = 0,          // no takeoff under way
    kCallout80Kts = 1,         // the roll has begun: "80 knots" next
    kCalloutV1 = 2,            // V1 next
    kCalloutRotate = 3,        // V1 passed: "rotate" next
    kCalloutPositiveRate = 4,  // "positive rate, gear up" next
    kCalloutV2 = 5,            // V2 next
    kCalloutFlapsUp = 6,       // "flaps up" next
    kCalloutDone = 7,          // every call made
};
extern int32_t to_callout_mode;  // a TakeoffCalloutStep
// The landing checklist, held in `ldg_chklst_step` (panel-state key "ldg_checklist_mode"):
// 1..10 name the line due next, challenge and response in turn; the EADI memo shows 1..10.
enum LandingChecklistStep : int32_t {
    kChecklistIdle = 0,          // not started (not on final, or climbed above 2000 ft)
    kChecklistCall = 1,          // "landing checklist"
    kChecklistGearCheck = 2,     // "gear?"
    kChecklistGearDown = 3,      // "down and 3 green", once the gear is locked down
    kChecklistFlapsCheck = 4,    // "flaps?"
    kChecklistFlapsSet = 5,      // "flaps 24" or "flaps 33", once they are set
    kChecklistAntiIceCheck = 6,  // "anti-ice?"
    kChecklistAntiIceOff = 7,    // "off", once it is off
    kChecklistLightsCheck = 8,   // "landing lights?"
    kChecklistLightsOn = 9,      // "on", once they are on
    kChecklistComplete = 10,     // "landing checklist complete"
    kChecklistCalled = 11,       // every line called; the memo waits to be put away
    kChecklistDone = 12,         // put away, or on the ground; idle again above 2000 ft
};
extern int32_t ldg_chklst_step;  // a LandingChecklistStep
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
