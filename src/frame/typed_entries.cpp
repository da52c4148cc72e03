/*
 * Turns the text of an entry field into a checked number in layers: first the form test, then the
 * conversion, then the range of the field's kind. The out parameter is assigned only after the
 * last test, so a false return leaves the caller's number as it was. Mach numbers, frequencies and
 * squawks look at the trimmed characters first, because a leading point or the exact length
 * matters there.
 */
#include "frame/typed_entries.h"

#include <climits>
#include <cmath>
#include <string>
#include <string_view>

#include "frame/text_numbers.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The text without the blanks around it.
std::string_view Trimmed(const char* text) {
    // Null becomes an empty text, which the callers then treat like an empty field.
    std::string_view t = text ? text : "";
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    return t;
}

bool AllDigits(std::string_view t) {
    for (char c : t) {
        if (!IsDigit(c)) return false;
    }
    // An empty text does not count as digits, so a caller that allows one has to test for it
    // separately.
    return !t.empty();
}

// Checks nothing itself: callers pass digits only, at most four of them. An empty text gives 0,
// which is how "113." gets its decimals.
int32_t DigitsValue(std::string_view t) {
    int32_t value = 0;
    for (char c : t) value = value * 10 + (c - '0');
    return value;
}

bool ReadTypedWholeIn(const char* text, int32_t low, int32_t high, int32_t& value) {
    int32_t v = 0;
    if (!ReadTypedWhole(text, v) || v < low || v > high) return false;
    value = v;
    return true;
}

}  // namespace

bool ReadTypedWhole(const char* text, int32_t& value) {
    if (!IsWholeInteger(text)) return false;
    // Typing exactly 2147483647 is refused too, as it cannot be told from a longer number that
    // stopped there.
    const int32_t v = ReadLeadingInteger(text);
    // The reading stops at the range's end: such a text is longer than any field's number.
    if (v == INT32_MAX || v == INT32_MIN) return false;
    value = v;
    return true;
}

bool ReadTypedDecimal(const char* text, double& value) {
    if (!IsPlainDecimal(text)) return false;
    const double v = ReadLeadingNumber(text);
    if (!std::isfinite(v)) return false;
    value = v;
    return true;
}

bool ReadTypedCourse(const char* text, int32_t& degrees) {
    return ReadTypedWholeIn(text, 0, 360, degrees);
}

bool ReadTypedHeading(const char* text, int32_t& degrees) {
    return ReadTypedWholeIn(text, 1, 360, degrees);
}

bool ReadTypedWeight(const char* text, double& weight) {
    double v = 0.0;
    if (!ReadTypedDecimal(text, v) || v < 0.0) return false;
    weight = v;
    return true;
}

bool ReadTypedDistance(const char* text, double& distance) {
    double v = 0.0;
    if (!ReadTypedDecimal(text, v) || !(v > 0.0)) return false;
    distance = v;
    return true;
}

bool ReadTypedMach(const char* text, double& mach) {
    const std::string_view t = Trimmed(text);
    // Only a point in first place gets the added 0. A signed "-.78" goes on unchanged and is
    // refused for having no digit before its point.
    if (t.empty() || t.front() != '.') return ReadTypedDecimal(text, mach);
    // Otherwise it would turn into "0." and be taken as Mach 0.
    if (t.size() == 1) return false;  // a point alone
    std::string with_zero(1, '0');
    with_zero.append(t.data(), t.size());
    return ReadTypedDecimal(with_zero.c_str(), mach);
}

bool ReadTypedFrequency(const char* text, int32_t& digits) {
    const std::string_view t = Trimmed(text);
    std::string_view whole = t, decimals;
    if (const size_t point = t.find('.'); point != std::string_view::npos) {
        whole = t.substr(0, point);
        decimals = t.substr(point + 1);
        if (whole.size() != 3 || decimals.size() > 2 || (!decimals.empty() && !AllDigits(decimals)))
            return false;
    } else if (t.size() == 5) {
        whole = t.substr(0, 3);
        decimals = t.substr(3);
        if (!AllDigits(decimals)) return false;
    } else {
        return false;
    }
    // With exactly three digits, a leading 1 is what keeps the whole part within 100 to 199.
    if (!AllDigits(whole) || whole[0] != '1') return false;
    int32_t hundredths = DigitsValue(decimals);
    // A single decimal means tenths: "113.5" gives 5 * 10 = 50 and so 11350, while "113.05" keeps
    // its 5 and gives 11305.
    if (decimals.size() == 1) hundredths *= 10;
    digits = DigitsValue(whole) * 100 + hundredths;
    return true;
}

bool ReadTypedSquawk(const char* text, int32_t& code) {
    const std::string_view t = Trimmed(text);
    if (t.size() != 4) return false;
    for (char c : t) {
        if (c < '0' || c > '7') return false;
    }
    // Leading zeros are lost in the number: "0012" becomes 12.
    code = DigitsValue(t);
    return true;
}
