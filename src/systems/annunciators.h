// The annunciator lamps: one 32-bit state per lamp (1 lit, 0 dark), which the 2D gauges read, each
// published as a named variable that the virtual cockpit reads. `UpdateAnnunciators` (systems
// step header) is their only writer apart from the lamp-test and attention-getter buttons below.
//
// Schedule: the lamp-test timers count down on every call; the lamps change only on the passes run
// on phases 0, 6 and 12 of `global_flash_ctr`, so a lamp may lag its condition by up to 6 ticks.
//
// Publishing (every write looks the name up first): each group writes its lamps on one of four
// rules, and tests count writes to prove them:
// - every pass;
// - on change: only on the pass on which the state changes;
// - while lit: every pass while lit, and once on the pass on which it goes dark;
// - on lighting (master-warning cautions): once on the pass on which it lights; nothing while it
//   stays lit; every pass while dark.
// Every master-warning caution whose fault lights clears `attngettr_yellow_ack`, whichever rule
// writes it: a caution the crew have not seen announces itself. A lamp lit only by what the crew
// commanded (a valve or pump in its transit after its switch, an engine's intake during its
// start) lights its caution on the panel but is no fault: no chime, no attention getter.
// A host value that is not a finite number lights no lamp and posts no message.
#pragma once

#include <cstdint>

#define ZV_LAMP(name) extern int32_t name;
#include "systems/lamp_list.inc"
#undef ZV_LAMP

// Published under other names, or not at all (`apu_pwr_available` is with the electrics and is
// published as "annun_apu_pwr_available"; the fuel-low lamps are with the cockpit timers).
extern int32_t antiskid_inop_upper;    // the upper panel's second ANTI-SKID INOP, unpublished
extern int32_t fuel_xfer_r_tank_lamp;  // equal to `annun_fuel_xfer_l_tank`, unpublished

// Lamp tests: 1 while running, with the frames left.
extern int32_t lamp_test_main, lamp_test_main_timer;
extern int32_t lamp_test_ovhd, lamp_test_ovhd_timer;
constexpr int32_t kLampTestFrames = 36;

// Attention getters: steady states (the ATTN gauge reads them; the named variables flash), the
// crew's acknowledgements and one acknowledgement per red source.
extern int32_t attngettr_yellow, attngettr_red;
extern int32_t attngettr_red_ack;  // `attngettr_yellow_ack` is with the cockpit timers
extern int32_t oil1_lo_ack, oil2_lo_ack, oil3_lo_ack, oil4_lo_ack;
extern int32_t config_warn_ack;
// The cautions whose faults were lit on the last pass, one bit each: a fault that lights is new.
extern int32_t caution_faults_lit;

// The steep-approach selection of the landing-flap panel (its control action writes it): 1
// selected.
extern int32_t s_app_selected;

// The buttons: a lamp test starts (flag 1, 36 frames, published, no sound); an acknowledgement
// silences its attention getter.
void click_annun_main_test(int32_t arg);
void click_annun_ovhd_test(int32_t arg);
void click_attngettr_yellow_button(int32_t arg);
void click_attngettr_red_button(int32_t arg);

void ResetAnnunciators();
