// Numbers in the module's text files (settings, panel states, navigation data): leading blanks
// are skipped and the longest leading part that forms a decimal number is taken; a text without
// one reads as 0. Every reader of a text format goes through these two, so all formats agree.
#pragma once

#include <cstdint>

// The leading decimal number: [sign] digits [. digits] [e|E [sign] digits], or a fraction
// without integer digits (".5"). Hexadecimal, "inf" and "nan" are not numbers here. A magnitude
// beyond the range of a double reads as that sign's largest finite double. Null reads as 0.
double ReadLeadingNumber(const char* text);

// Whether the text (after leading blanks) starts with what ReadLeadingNumber reads as a number,
// rather than reading 0 for want of one.
bool StartsWithNumber(const char* text);

// Whether the whole text, blanks before and after aside, is one number of ReadLeadingNumber's
// form: "998.7" and "1e5" are, "999abc", "" and "5 5" are not.
bool IsWholeNumber(const char* text);
// Whether the whole text, blanks aside, is one whole number, [sign] digits: "1e5" and "998.7"
// are not.
bool IsWholeInteger(const char* text);

// Whether the whole text, blanks aside, is [sign] digits [. digits]: a whole number, or one
// written with a decimal ("250.0"), whose whole part ReadLeadingInteger reads. "1e5", ".5" and
// "250.0kt" are not.
bool IsPlainDecimal(const char* text);

// The leading whole number: [sign] digits, as far as they go ("12.9" is 12); beyond the 32-bit
// range it stops at the range's end. Null or a text without digits reads as 0.
int32_t ReadLeadingInteger(const char* text);
