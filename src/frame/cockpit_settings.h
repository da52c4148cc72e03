// Cockpit state that the settings file can set at start: the TCAS knob with its action, the
// inertial reference systems, generator 1 and the AC source, Lite mode, cabin announcements and
// the EHSI course source.
// Written by frame (the settings file), fms and cockpit.
#pragma once

#include <cstdint>

// The TCAS mode knob's positions, held in `tcas_knob`; panel states and settings store the number.
enum TcasKnob : int32_t {
    kTcasStandby = 0,  // the TCAS logic stands by
    kTcasOn = 1,       // the TCAS logic runs, no traffic on the VSI
    kTcasTraffic = 2,  // the TCAS logic runs and the VSI draws the traffic
};
extern int32_t tcas_knob;  // a TcasKnob
extern int32_t irs1;       // 1 = aligned
extern int32_t irs2;       // 1 = aligned
extern int32_t GEN1;       // generator 1 power state
// The best AC power source, held in `AC_PWR`; the better the source, the higher the number.
enum AcPowerSource : int32_t {
    kAcPwrNone = 0,      // no power
    kAcPwrBattery = 1,   // the battery only
    kAcPwrApu = 2,       // the APU generator
    kAcPwrExternal = 4,  // external power
    kAcPwrEngine = 5,    // an engine generator
};
extern int32_t AC_PWR;              // an AcPowerSource
extern int32_t lite_mode;           // 1 while the ready-for-flight preset is on
extern int32_t play_announcements;  // 1 plays the cabin announcements
// The EHSI's course source, held in `ehsi_crs_mode` (the CRS knob); panel states store the number.
enum EhsiCourse : int32_t {
    kEhsiCrsOff = 0,   // no course pointer
    kEhsiCrsNav1 = 1,  // NAV 1: VOR or localiser
    kEhsiCrsLnav = 3,  // the route's active leg
};
extern int32_t ehsi_crs_mode;  // an EhsiCourse

// The TCAS knob: 1 steps it down (not below 0), 2 up (not above 2), any other value leaves it;
// then publishes the knob's position and whether TCAS is on.
void click_tcas_knob(int32_t direction);
