// Radio tuning from the TUNE page's typed text: the simulator's radio-set key events with the
// number in BCD (decimal digits written as hexadecimal digits).
#pragma once

#include <cstdint>

// Selectors: the radio a text is meant for.
inline constexpr int32_t kTuneCom1 = 1;         // 0x100AB, frequency digits
inline constexpr int32_t kTuneNav1 = 2;         // 0x100AC, frequency digits
inline constexpr int32_t kTuneNav2 = 3;         // 0x100AD, frequency digits
inline constexpr int32_t kTuneTransponder = 5;  // 0x100B3, the whole text as an integer
inline constexpr int32_t kTuneAdf1 = 6;         // 0x100B2, the whole part as an integer

inline constexpr uint32_t kKeyCom1RadioSet = 0x100AB;
inline constexpr uint32_t kKeyNav1RadioSet = 0x100AC;
inline constexpr uint32_t kKeyNav2RadioSet = 0x100AD;
inline constexpr uint32_t kKeyAdfSet = 0x100B2;
inline constexpr uint32_t kKeyXpndrSet = 0x100B3;

// Sends one key event for `text` by `selector`; nothing for another selector, for a number of 0,
// or for one whose BCD would need more than eight digits. At most 11 characters are read.
// Frequency digits: the text's fourth character splits the whole part (filled with "0" on the
// right to three digits) from the decimals (to two): "118.25" gives 0x11825, "12" 0x12000.
void TuneRadioFromEntry(const char* text, int32_t selector);
