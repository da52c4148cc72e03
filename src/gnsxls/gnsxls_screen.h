// The GNS-XLS screen's shared state: page, power and self test, key latches and entry flags, line
// states and scratchpad.
#pragma once

#include <cstdint>

#include "frame/fixed_text.h"

extern int32_t gnsxls_page;
extern int32_t gnsxls_power_state;      // 0 off, 1 on
extern int32_t gnsxls_power_off_ticks;  // counting while switching off; 0 otherwise
extern int32_t gnsxls_self_test_ticks;  // counting during the self test; 0 otherwise
extern int32_t gnsxls_keys_enabled;
extern int32_t gnsxls_clear_on_key;
extern int32_t gnsxls_entry_pending;
extern FixedText<24> gnsxls_scratchpad;
extern double gnsxls_ref_lat, gnsxls_ref_lon;

inline constexpr int32_t kGnsXlsLineCount = 10;
inline constexpr int32_t kGnsXlsInitializationPage = 48;
// Line states 0..9 (left lines 0..4, right lines 5..9); any other index gives a scratch entry.
int32_t& GnsXlsLineState(int32_t line);

// Every value of this header back to its state at module load.
void ResetGnsXlsScreen();
