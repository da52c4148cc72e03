#include "gnsxls/gnsxls_screen.h"

int32_t gnsxls_page = 0;
int32_t gnsxls_power_state = 0;
int32_t gnsxls_power_off_ticks = 0;
int32_t gnsxls_self_test_ticks = 0;
int32_t gnsxls_keys_enabled = 0;
int32_t gnsxls_clear_on_key = 0;
int32_t gnsxls_entry_pending = 0;
FixedText<24> gnsxls_scratchpad;
double gnsxls_ref_lat = 0.0, gnsxls_ref_lon = 0.0;

namespace {
int32_t line_states[kGnsXlsLineCount] = {};
int32_t line_state_scratch = 0;
}  // namespace

int32_t& GnsXlsLineState(int32_t line) {
    if (line >= 0 && line < kGnsXlsLineCount) return line_states[line];
    line_state_scratch = 0;
    return line_state_scratch;
}

void ResetGnsXlsScreen() {
    gnsxls_page = 0;
    gnsxls_power_state = gnsxls_power_off_ticks = gnsxls_self_test_ticks = 0;
    gnsxls_keys_enabled = gnsxls_clear_on_key = gnsxls_entry_pending = 0;
    gnsxls_scratchpad.clear();
    gnsxls_ref_lat = gnsxls_ref_lon = 0.0;
    for (int32_t& state : line_states) state = 0;
    line_state_scratch = 0;
}
