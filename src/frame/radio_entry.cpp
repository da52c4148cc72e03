/*
 * Turns typed radio text into a number: ReadFrequencyEntry pads and joins the typed parts into one
 * digit string, and ReadBcdNumber parses it and enforces the eight-digit bound.
 */
#include "frame/radio_entry.h"

#include <cctype>
#include <string>
#include <string_view>

namespace {

// The largest number whose BCD fits in 32 bits.
constexpr uint64_t kMaxBcdNumber = 99999999;

// The next blank-separated word from `p` on; `p` moves past it.
std::string_view NextWord(std::string_view text, size_t& p) {
    while (p < text.size() && text[p] == ' ') ++p;
    const size_t start = p;
    while (p < text.size() && text[p] != ' ') ++p;
    return text.substr(start, p - start);
}

}  // namespace

int64_t ReadBcdNumber(const char* text) {
    if (!text) return 0;
    while (*text == ' ') ++text;
    uint64_t value = 0;
    for (; std::isdigit(static_cast<unsigned char>(*text)); ++text) {
        value = value * 10 + static_cast<uint64_t>(*text - '0');
        // Tested after each digit, so value stays below 1000000000 and a long entry cannot
        // overflow it.
        if (value > kMaxBcdNumber) return -1;
    }
    return static_cast<int64_t>(value);
}

int64_t ReadFrequencyEntry(const char* text, size_t max_digits) {
    std::string work = text ? text : "";
    // "11350" becomes "113 0", giving "113" and "0"; the padding below makes that "11300".
    if (work.size() > 3) work[3] = ' ';
    size_t p = 0;
    std::string whole(NextWord(work, p));
    std::string decimals(NextWord(work, p));
    if (whole.size() < 3) whole.resize(3, '0');
    if (decimals.size() < 2) decimals.resize(2, '0');
    // With max_digits 4, "113.50" is read as 1135.
    const std::string joined = (whole + decimals).substr(0, max_digits);
    return ReadBcdNumber(joined.c_str());
}
