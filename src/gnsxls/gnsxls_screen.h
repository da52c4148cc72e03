// The GNS-XLS screen's shared state: page, power and self test, key latches and entry flags, line
// states and scratchpad, and the sub-page and field state that the function keys prepare for the
// pages they open. Written by the keys (gnsxls_keys.cpp), the pages and the avionics update's
// power and self-test countdowns.
#pragma once

#include <cstdint>

#include "frame/fixed_text.h"

extern int32_t gnsxls_page;  // the page drawn next (page ids below)
// The unit's power, held in `gnsxls_power_state`.
enum GnsXlsPower : int32_t {
    kGnsXlsOff = 0,       // off
    kGnsXlsOn = 1,        // on
    kGnsXlsSelfTest = 2,  // running its self test after the POWER key
};
extern int32_t gnsxls_power_state;  // a GnsXlsPower
// What the self-test page shows, held in `gnsxls_test_phase`.
enum GnsXlsTestPhase : int32_t {
    kGnsXlsPhaseNone = 0,        // nothing
    kGnsXlsPhaseSelfTest = 1,    // the self test's splash
    kGnsXlsPhaseTurningOff = 3,  // "SYSTEM TURNING." OFF, while the unit is on or testing
};
extern int32_t gnsxls_test_phase;       // a GnsXlsTestPhase
extern int32_t gnsxls_power_off_ticks;  // counting while switching off; 0 otherwise
extern int32_t gnsxls_self_test_ticks;  // counting during the self test; 0 otherwise
extern int32_t gnsxls_return_page;      // where a called page goes back to (page ids below)
extern int32_t gnsxls_keys_enabled;     // 1 once INITIALIZATION was accepted: page keys act
extern int32_t gnsxls_first_connect_done;

// One-shot key latches. `gnsxls_lsk` holds the line key pressed, taken by the page that uses it
// or by ResetGnsXlsLineStates; the other four: 1 = pressed since the last drawn frame, cleared by
// ClearGnsXlsKeyLatches after every drawn frame.
// The line keys, the values of `gnsxls_lsk` (no key has 6). Panel states store the number.
enum GnsXlsLineKey : int32_t {
    kGnsXlsNoLineKey = 0,  // none pressed, or taken
    kGnsXlsL1 = 1,         // left line key 1, the top one
    kGnsXlsL2 = 2,         // left line key 2
    kGnsXlsL3 = 3,         // left line key 3
    kGnsXlsL4 = 4,         // left line key 4
    kGnsXlsL5 = 5,         // left line key 5, the bottom one
    kGnsXlsR1 = 7,         // right line key 1, the top one
    kGnsXlsR2 = 8,         // right line key 2
    kGnsXlsR3 = 9,         // right line key 3
    kGnsXlsR4 = 10,        // right line key 4
    kGnsXlsR5 = 11,        // right line key 5, the bottom one
};
extern int32_t gnsxls_lsk;  // a GnsXlsLineKey
extern int32_t gnsxls_enter_key;
extern int32_t gnsxls_prev_key;
extern int32_t gnsxls_next_key;
extern int32_t gnsxls_toggle_key;

// Entry state: 1 while a field is armed and typing is taken; 1 = the next typed key first
// replaces the (preloaded) scratchpad text.
extern int32_t gnsxls_entry_pending;
extern int32_t gnsxls_clear_on_key;
inline constexpr size_t kGnsXlsScratchpadCapacity = 24;
extern FixedText<kGnsXlsScratchpadCapacity> gnsxls_scratchpad;
// The INITIALIZATION page's reference position (north and east positive); latitude 0.0 = none.
extern double gnsxls_ref_lat, gnsxls_ref_lon;

// Sub-pages, counted from 1.
extern int32_t gnsxls_nav_subpage;  // 1..4
extern int32_t gnsxls_vnav_subpage, gnsxls_vnav_subpage_count;
extern int32_t gnsxls_plan_subpage;  // 1..6
// The TUNE page's sub-pages, held in `gnsxls_tune_subpage`; PREV and NEXT step through them.
enum GnsXlsTuneSubpage : int32_t {
    kGnsXlsTuneComm = 1,     // COMM
    kGnsXlsTuneNav = 2,      // NAV
    kGnsXlsTuneXpdrAdf = 3,  // XPDR and ADF, the last
};
extern int32_t gnsxls_tune_subpage;  // a GnsXlsTuneSubpage
extern int32_t gnsxls_direct_subpage, gnsxls_direct_subpage_count;
extern int32_t gnsxls_fpl_subpage, gnsxls_fpl_subpage_count;
extern int32_t gnsxls_fpl_list_subpage;  // its count lives with the stored-route list

// The active-plan view's right-hand column, held in `gnsxls_fpl_column` (committed) and
// `gnsxls_fpl_column_choice` (shown); the toggle key steps the choice through them in order.
enum GnsXlsFplColumn : int32_t {
    kGnsXlsColumnEte = 1,  // ETE, time to go
    kGnsXlsColumnEta = 2,  // ETA, clock time of arrival
    kGnsXlsColumnDis = 3,  // DIS, leg distance
    kGnsXlsColumnAlt = 4,  // ALT, the leg's altitude; the last
};
extern int32_t gnsxls_fpl_column, gnsxls_fpl_column_choice;  // each a GnsXlsFplColumn
extern int32_t gnsxls_fpl_delete_armed;  // 1: the FPL page offers "DELETE?" for the armed leg

// HEADING VECTOR page state the HDG and BACK keys prepare.
extern double gnsxls_hdg_entry;  // degrees; -1.0 none
// The HEADING VECTOR page's modes, held in `gnsxls_vector_mode` (offered) and
// `gnsxls_vector_mode_set` (last confirmed); the number indexes the mode names.
enum GnsXlsVectorMode : int32_t {
    kGnsXlsVectorCancel = 0,     // CANCEL: back to the route's steering
    kGnsXlsVectorHdgSelect = 1,  // HDG SELECT: fly the entered heading
    kGnsXlsVectorIntercept = 2,  // INTERCEPT: join a course into a route waypoint
};
extern int32_t gnsxls_vector_mode;            // a GnsXlsVectorMode
extern FixedText<1> gnsxls_vector_mode_mark;  // "" or "?"
extern int32_t gnsxls_no_intercept;
extern double gnsxls_intercept_dtk;  // degrees; -1.0 none
extern FixedText<7> gnsxls_intercept_wpt;
extern int32_t gnsxls_intercept_leg;

// NAVIGATION page state the NAV and BACK keys prepare.
extern int32_t gnsxls_nav_from_leg;
// What the NAVIGATION page's ETA/ALT line shows, held in `gnsxls_nav_eta_alt_mode`.
enum GnsXlsNavEtaAlt : int32_t {
    kGnsXlsNavShowsEta = 1,  // the TO fix's ETA
    kGnsXlsNavShowsAlt = 2,  // the TO leg's altitude constraint
};
extern int32_t gnsxls_nav_eta_alt_mode;  // a GnsXlsNavEtaAlt
// The LNAV line's offer, held in `gnsxls_nav_lnav_prompt`; ENTER takes it.
enum GnsXlsLnavPrompt : int32_t {
    kGnsXlsLnavNoPrompt = 0,  // none: the line shows the mode engaged
    kGnsXlsLnavAuto = 1,      // "AUTO?": engage LNAV
    kGnsXlsLnavMan = 2,       // "MAN?": disengage it
};
extern int32_t gnsxls_nav_lnav_prompt;  // a GnsXlsLnavPrompt
// The leg holding the fix of a direct-to DATABASE WPT made for the page (211 once it has).
// Like gnsxls_nav_from_leg it is kept between frames while the other computer may change the
// route: read it only through a check against the route or the overlays.
extern int32_t gnsxls_direct_fix_leg;

// PLAN page weights, pounds: from the simulator's empty and payload weights each time the unit
// is switched on, then as the pilot enters them; the constant is the value before the first.
inline constexpr double kGnsXlsInitialBasicOpWt = 14647.0;
extern double gnsxls_basic_op_wt;
extern double gnsxls_payload;

extern FixedText<3> gnsxls_flyover_entry;  // "NO" or "YES": the next inserted waypoint's fly-over
extern int32_t gnsxls_dbwpt_index;         // the DATABASE WPT page's candidate index

// Page ids, the values of `gnsxls_page` (panel states store the number) and `gnsxls_return_page`.
inline constexpr int32_t kGnsXlsSelfTestPage = 0;
// `gnsxls_return_page` with no caller to go back to (after power-on, an accepted INITIALIZATION
// and a new plan begun from the list). It shares the self-test page's number, which is safe as long
// as no page goes back with it: every page that goes back is opened with its caller set. Only a
// page restored from a panel state (which does not keep the return page) can still go back to page
// 0, which then shows nothing until a page key is pressed.
inline constexpr int32_t kGnsXlsNoReturnPage = 0;
inline constexpr int32_t kGnsXlsFplPage = 1;
inline constexpr int32_t kGnsXlsDirectPage = 7;
inline constexpr int32_t kGnsXlsDatabaseWptPage = 8;
inline constexpr int32_t kGnsXlsNavigationPage = 9;
inline constexpr int32_t kGnsXlsDeparturePage = 10;
inline constexpr int32_t kGnsXlsArrivalPage = 11;
inline constexpr int32_t kGnsXlsApproachPage = 12;
inline constexpr int32_t kGnsXlsAirwayPage = 13;
inline constexpr int32_t kGnsXlsSaveFplPage = 14;
inline constexpr int32_t kGnsXlsVnavPage = 15;
inline constexpr int32_t kGnsXlsVnavDataPage = 16;
inline constexpr int32_t kGnsXlsHoldPage = 18;  // set by HOLD; nothing is drawn
inline constexpr int32_t kGnsXlsPlanPage = 19;
inline constexpr int32_t kGnsXlsPilotWptPage = 20;
inline constexpr int32_t kGnsXlsOffsetWptPage = 21;
inline constexpr int32_t kGnsXlsInitializationPage = 48;
inline constexpr int32_t kGnsXlsAfisPage = 50;
inline constexpr int32_t kGnsXlsHeadingVectorPage = 51;
inline constexpr int32_t kGnsXlsTunePage = 52;

// Line states 0..9 (left lines 1..5 are 0..4, right lines 1..5 are 5..9); any other index gives a
// scratch entry. The line indexes by name (not the line keys' latch values: kGnsXlsL1 is 1).
inline constexpr int32_t kGnsXlsLineCount = 10;
inline constexpr int32_t kGnsXlsLeftLine1 = 0;
inline constexpr int32_t kGnsXlsLeftLine2 = 1;
inline constexpr int32_t kGnsXlsLeftLine3 = 2;
inline constexpr int32_t kGnsXlsLeftLine4 = 3;
inline constexpr int32_t kGnsXlsLeftLine5 = 4;
inline constexpr int32_t kGnsXlsRightLine1 = 5;
inline constexpr int32_t kGnsXlsRightLine2 = 6;
inline constexpr int32_t kGnsXlsRightLine3 = 7;
inline constexpr int32_t kGnsXlsRightLine4 = 8;
inline constexpr int32_t kGnsXlsRightLine5 = 9;
inline constexpr int32_t kGnsXlsNoLine = -1;  // none: its state is the scratch entry
// What a line state holds: which of the line's fields, rows or prompts its key armed. A line key
// steps its line on from nothing to the first and, where the line has one, to the second.
enum GnsXlsLineArm : int32_t {
    kGnsXlsNotArmed = 0,     // nothing on the line armed
    kGnsXlsFirstArmed = 1,   // the line's first (or only) field, row or prompt armed
    kGnsXlsSecondArmed = 2,  // its second one armed
};
int32_t& GnsXlsLineState(int32_t line);  // a GnsXlsLineArm
// The step a key makes on a line with two fields: nothing, first, second, nothing again.
inline int32_t GnsXlsNextLineArm(int32_t state) {
    return state == kGnsXlsNotArmed     ? kGnsXlsFirstArmed
           : state == kGnsXlsFirstArmed ? kGnsXlsSecondArmed
                                        : kGnsXlsNotArmed;
}
// The line state a line-key latch addresses: 1..5 give 0..4, 7..11 give 5..9 (others scratch).
int32_t& GnsXlsLineStateOfKey(int32_t lsk);

// Zeroes the ten line states, the procedure pages' pending row, both entry flags and the
// line-key latch; the scratchpad stays.
void ResetGnsXlsLineStates();
// The per-draw latch reset: ENTER, PRV, NXT and BACK to 0 (the line-key latch stays).
void ClearGnsXlsKeyLatches();

// The unit running on a page without its self test, as a restored panel state had it (the page
// keys wait while the page is INITIALIZATION, as after a self test). Switching it on instead
// would empty the route the state brought back.
void ResumeGnsXlsOnPage(int32_t page);
// The unit off, as a panel state saved with it off (or in its self test) has it: the ON key
// starts the self test.
void ResumeGnsXlsOff();

// Puts every global of the GNS-XLS screen back to its value at load.
void ResetGnsXlsScreen();
