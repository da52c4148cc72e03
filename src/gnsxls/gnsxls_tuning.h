// Radio tuning from the TUNE page's typed text: the simulator's radio-set key events with the
// number in BCD (decimal digits written as hexadecimal digits).
#pragma once

#include <cstdint>

#include "frame/key_events.h"

// Selectors: the radio a text is meant for.
inline constexpr int32_t kTuneCom1 = 1;         // kKeyCom1RadioSet, frequency digits
inline constexpr int32_t kTuneNav1 = 2;         // kKeyNav1RadioSet, frequency digits
inline constexpr int32_t kTuneNav2 = 3;         // kKeyNav2RadioSet, frequency digits
inline constexpr int32_t kTuneTransponder = 5;  // kKeyTransponderSet, the whole text as an integer
inline constexpr int32_t kTuneAdf1 = 6;         // kKeyAdfSet, the whole part as an integer

// Sends one key event for `text` by `selector`; nothing for another selector, for a number of 0,
// or for one whose BCD would need more than eight digits. At most 11 characters are read.
// Frequency digits: the text's fourth character splits the whole part (filled with "0" on the
// right to three digits) from the decimals (to two): "118.25" gives 0x11825, "12" 0x12000.
void TuneRadioFromEntry(const char* text, int32_t selector);
