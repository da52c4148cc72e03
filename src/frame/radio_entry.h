// Typed radio frequencies and codes, read the one way both navigation computers tune the
// simulator's radios: the number's decimal digits are sent as hexadecimal digits (BCD), so a
// number of more than eight digits has no 32-bit code.
#pragma once

#include <cstddef>
#include <cstdint>

// The leading whole number of a text (blanks skipped, then decimal digits); 0 when the text has
// no digits or is null, -1 when the number needs more than eight digits.
int64_t ReadBcdNumber(const char* text);

// The number a typed frequency stands for: the text's fourth character, whatever it is, splits
// the whole part from the decimals (a text of three characters or fewer is all whole part); the
// first two blank-separated words are those parts, filled on the right with "0" to three and two
// digits and joined; the first `max_digits` characters of that are read by ReadBcdNumber.
// "113.50" and "113.5" read 11350, "11" 11000, "11350" 11300 (its fourth digit is the split).
int64_t ReadFrequencyEntry(const char* text, size_t max_digits);
