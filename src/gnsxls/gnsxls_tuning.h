// Radio tuning from the TUNE page's typed text: the simulator's radio-set key events with the
// number in BCD (decimal digits written as hexadecimal digits).
#pragma once

#include <cstdint>

#include "frame/key_events.h"

// Selectors: the radio a text is meant for.
inline constexpr int32_t kTuneCom1 = 1;         // kKeyCom1RadioSet, a frequency's five digits
inline constexpr int32_t kTuneNav1 = 2;         // kKeyNav1RadioSet, a frequency's five digits
inline constexpr int32_t kTuneNav2 = 3;         // kKeyNav2RadioSet, a frequency's five digits
inline constexpr int32_t kTuneTransponder = 5;  // kKeyTransponderSet, the code's four digits
inline constexpr int32_t kTuneAdf1 = 6;         // kKeyAdfSet, the whole kilohertz

// Sends one key event for `text` by `selector` and says so. False, with nothing sent, for another
// selector or a text that is not that radio's: a frequency as ReadTypedFrequency reads it
// ("118.25" gives 0x11825), a transponder code of four octal digits other than 0000, an ADF
// frequency in kilohertz of at most four whole digits and a tenth (" 350.5" gives 0x350).
bool TuneRadioFromEntry(const char* text, int32_t selector);
