/*
 * Holds the state that the unit's pages, keys and timers share as plain globals, with helpers that
 * address or reset it in groups. Line states are the exception: they are private to this code and
 * handed out by reference, so that a bad index never reaches the table. The resume functions set
 * only the power, test, counter and key-enable state, and in one case the page, and leave entries
 * and sub-pages as they are.
 */
#include "gnsxls/gnsxls_screen.h"

#include "navdb/gnsxls_procedure_choices.h"

int32_t gnsxls_page = kGnsXlsSelfTestPage;
int32_t gnsxls_power_state = kGnsXlsOff;
int32_t gnsxls_test_phase = kGnsXlsPhaseNone;
int32_t gnsxls_power_off_ticks = 0;
int32_t gnsxls_self_test_ticks = 0;
int32_t gnsxls_return_page = kGnsXlsNoReturnPage;
int32_t gnsxls_keys_enabled = 0;
int32_t gnsxls_first_connect_done = 0;

int32_t gnsxls_lsk = kGnsXlsNoLineKey;
int32_t gnsxls_enter_key = 0;
int32_t gnsxls_prev_key = 0;
int32_t gnsxls_next_key = 0;
int32_t gnsxls_toggle_key = 0;

int32_t gnsxls_entry_pending = 0;
int32_t gnsxls_clear_on_key = 1;
FixedText<kGnsXlsScratchpadCapacity> gnsxls_scratchpad;
double gnsxls_ref_lat = 0.0, gnsxls_ref_lon = 0.0;

int32_t gnsxls_nav_subpage = 1;
int32_t gnsxls_vnav_subpage = 1, gnsxls_vnav_subpage_count = 1;
int32_t gnsxls_plan_subpage = 1;
int32_t gnsxls_tune_subpage = kGnsXlsTuneComm;
int32_t gnsxls_direct_subpage = 0, gnsxls_direct_subpage_count = 0;
int32_t gnsxls_fpl_subpage = 1, gnsxls_fpl_subpage_count = 1;
int32_t gnsxls_fpl_list_subpage = 0;

int32_t gnsxls_fpl_column = kGnsXlsColumnEte, gnsxls_fpl_column_choice = kGnsXlsColumnEte;
int32_t gnsxls_fpl_delete_armed = 0;

// 0.0 is a heading in its own right, so "none" needs a value outside the range of degrees.
double gnsxls_hdg_entry = -1.0;
int32_t gnsxls_vector_mode = kGnsXlsVectorCancel;
FixedText<1> gnsxls_vector_mode_mark;
int32_t gnsxls_no_intercept = 0;
double gnsxls_intercept_dtk = -1.0;
FixedText<7> gnsxls_intercept_wpt = "------";
int32_t gnsxls_intercept_leg = 0;

int32_t gnsxls_nav_from_leg = 0;
int32_t gnsxls_nav_eta_alt_mode = kGnsXlsNavShowsEta;
int32_t gnsxls_nav_lnav_prompt = kGnsXlsLnavNoPrompt;
int32_t gnsxls_direct_fix_leg = 1;

double gnsxls_basic_op_wt = kGnsXlsInitialBasicOpWt;
double gnsxls_payload = 0.0;

FixedText<3> gnsxls_flyover_entry = "NO";
int32_t gnsxls_dbwpt_index = 1;

namespace {
int32_t line_states[kGnsXlsLineCount] = {};
// Shared by all indexes outside the table, so that a caller can read or write the result without a
// check of its own.
int32_t line_state_scratch = kGnsXlsNotArmed;
}  // namespace

int32_t& GnsXlsLineState(int32_t line) {
    if (line >= 0 && line < kGnsXlsLineCount) return line_states[line];
    // Set back on each request, so a value written through an earlier bad index is not read later
    // as an armed line.
    line_state_scratch = kGnsXlsNotArmed;
    return line_state_scratch;
}

int32_t& GnsXlsLineStateOfKey(int32_t lsk) {
    // Subtracting the side's first key and adding its first line gives the index: key 9, the third
    // on the right, gives 9 - 7 + 5 = 7. Keys 0 and 6 match neither range and end at the scratch
    // entry.
    if (lsk >= kGnsXlsL1 && lsk <= kGnsXlsL5)
        return GnsXlsLineState(lsk - kGnsXlsL1 + kGnsXlsLeftLine1);
    if (lsk >= kGnsXlsR1 && lsk <= kGnsXlsR5)
        return GnsXlsLineState(lsk - kGnsXlsR1 + kGnsXlsRightLine1);
    return GnsXlsLineState(kGnsXlsNoLine);
}

// Call this before arming a field, not after: it would wipe the new line state and the pending
// flag, and the scratchpad editor takes no keys while that flag is 0. A caller that needs to know
// what was armed must read it first. Clearing the line-key latch keeps one press from acting again
// on the next draw.
void ResetGnsXlsLineStates() {
    for (int32_t& state : line_states) state = kGnsXlsNotArmed;
    gnsxls_proc_line_code = 0;
    gnsxls_entry_pending = 0;
    gnsxls_clear_on_key = 0;
    gnsxls_lsk = kGnsXlsNoLineKey;
}

// Pages test these latches while they draw, so clearing them before the draw would lose the press.
void ClearGnsXlsKeyLatches() {
    gnsxls_enter_key = 0;
    gnsxls_prev_key = 0;
    gnsxls_next_key = 0;
    gnsxls_toggle_key = 0;
}

void ResumeGnsXlsOnPage(int32_t page) {
    gnsxls_page = page;
    gnsxls_power_state = kGnsXlsOn;
    gnsxls_test_phase = kGnsXlsPhaseNone;
    // Both counters must stop here. One left above 0 would go on counting and later switch the
    // unit off or move it to the INITIALIZATION page.
    gnsxls_self_test_ticks = gnsxls_power_off_ticks = 0;
    gnsxls_keys_enabled = page == kGnsXlsInitializationPage ? 0 : 1;
}

// The page is left as it was. Zeroing the counters also ends a self test or switch-off under way,
// which would otherwise still run to its end.
void ResumeGnsXlsOff() {
    gnsxls_power_state = kGnsXlsOff;
    gnsxls_test_phase = kGnsXlsPhaseNone;
    gnsxls_self_test_ticks = gnsxls_power_off_ticks = 0;
    gnsxls_keys_enabled = 0;
}

// The values repeat the initializers above by hand, so a new global or a changed starting value
// has to be entered in both places.
void ResetGnsXlsScreen() {
    gnsxls_page = kGnsXlsSelfTestPage;
    gnsxls_power_state = kGnsXlsOff;
    gnsxls_test_phase = kGnsXlsPhaseNone;
    gnsxls_power_off_ticks = gnsxls_self_test_ticks = 0;
    gnsxls_return_page = kGnsXlsNoReturnPage;
    gnsxls_keys_enabled = gnsxls_first_connect_done = 0;
    gnsxls_lsk = kGnsXlsNoLineKey;
    ClearGnsXlsKeyLatches();
    // Unlike ResetGnsXlsLineStates, this leaves gnsxls_proc_line_code alone, and the clear flag
    // ends at 1 instead of 0.
    for (int32_t& state : line_states) state = kGnsXlsNotArmed;
    gnsxls_entry_pending = 0;
    gnsxls_clear_on_key = 1;
    gnsxls_scratchpad = "";
    gnsxls_ref_lat = gnsxls_ref_lon = 0.0;
    gnsxls_nav_subpage = gnsxls_vnav_subpage = gnsxls_vnav_subpage_count = 1;
    gnsxls_plan_subpage = 1;
    gnsxls_tune_subpage = kGnsXlsTuneComm;
    gnsxls_direct_subpage = gnsxls_direct_subpage_count = 0;
    gnsxls_fpl_subpage = gnsxls_fpl_subpage_count = 1;
    gnsxls_fpl_list_subpage = 0;
    gnsxls_fpl_column = gnsxls_fpl_column_choice = kGnsXlsColumnEte;
    gnsxls_fpl_delete_armed = 0;
    gnsxls_hdg_entry = -1.0;
    gnsxls_vector_mode = kGnsXlsVectorCancel;
    gnsxls_vector_mode_mark = "";
    gnsxls_no_intercept = 0;
    gnsxls_intercept_dtk = -1.0;
    gnsxls_intercept_wpt = "------";
    gnsxls_intercept_leg = 0;
    gnsxls_nav_from_leg = 0;
    gnsxls_nav_eta_alt_mode = kGnsXlsNavShowsEta;
    gnsxls_nav_lnav_prompt = kGnsXlsLnavNoPrompt;
    gnsxls_direct_fix_leg = 1;
    gnsxls_basic_op_wt = kGnsXlsInitialBasicOpWt;
    gnsxls_payload = 0.0;
    gnsxls_flyover_entry = "NO";
    gnsxls_dbwpt_index = 1;
}
