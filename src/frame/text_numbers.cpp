/*
 * Finds how far a number reaches before converting it, so the conversion only sees text of the
 * accepted form. Each public function turns null away, skips blanks and a sign, then walks the
 * digits. The two readers fall back to 0, while the tests only tell whether the form fits; the
 * whole-text tests also demand that nothing but blanks follows. No state is kept and the locale
 * plays no part.
 */
#include "frame/text_numbers.h"

#include <cfloat>
#include <charconv>
#include <cstddef>
#include <cstdint>

namespace {
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

const char* SkipBlanks(const char* p) {
    while (IsBlank(*p)) ++p;
    return p;
}

// The end of the number's digits, point and exponent that start at `start` (after its sign);
// `start` itself when there is no number.
const char* NumberEnd(const char* start) {
    const char* q = start;
    size_t digits = 0;
    while (IsDigit(*q)) ++q, ++digits;
    if (*q == '.') {
        const char* f = q + 1;
        size_t fraction_digits = 0;
        while (IsDigit(*f)) ++f, ++fraction_digits;
        // A lone "." is not part of the number; "5." is.
        if (digits + fraction_digits > 0) {
            q = f;
            digits += fraction_digits;
        }
    }
    // Tested before the exponent, so "e5" with no digits in front is no number.
    if (digits == 0) return start;
    if (*q == 'e' || *q == 'E') {
        const char* e = q + 1;
        if (*e == '+' || *e == '-') ++e;
        // An exponent counts only with a digit in it: "5e+" ends after the 5, and "e+" stays
        // behind as trailing text.
        if (IsDigit(*e)) {
            while (IsDigit(*e)) ++e;
            q = e;
        }
    }
    return q;
}

const char* SkipSign(const char* p) { return *p == '+' || *p == '-' ? p + 1 : p; }

}  // namespace

double ReadLeadingNumber(const char* text) {
    if (!text) return 0.0;
    const char* p = SkipBlanks(text);
    const bool negative = *p == '-';
    const char* start = SkipSign(p);
    const char* q = NumberEnd(start);
    if (q == start) return 0.0;
    double value = 0.0;
    // from_chars accepts no leading plus, so the sign was skipped above and is applied at the
    // return.
    const auto result = std::from_chars(start, q, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone both on overflow and on underflow: tell them apart by
        // the decimal exponent of the first significant digit.
        long exponent = 0;
        bool seen_point = false, seen_significant = false;
        // The walk covers the mantissa only. "1234" gives 3, one for each integer digit after the
        // first significant one; "0.00123" gives -3, one for each zero after the point and one for
        // the 1.
        const char* m = start;
        for (; m < q && *m != 'e' && *m != 'E'; ++m) {
            if (*m == '.') {
                seen_point = true;
            } else if (*m != '0' || seen_significant) {
                if (!seen_significant && seen_point) --exponent;
                if (!seen_point && seen_significant) ++exponent;
                seen_significant = true;
            } else if (seen_point) {
                --exponent;
            }
        }
        // The loop stopped on the "e", so the written exponent starts one further on.
        // "0.00123e-400" gives -3 - 400 = -403, which is negative and reads as 0.
        if (m < q) exponent += ReadLeadingInteger(m + 1);
        value = exponent < 0 ? 0.0 : DBL_MAX;
    }
    return negative ? -value : value;
}

bool IsWholeNumber(const char* text) {
    if (!text) return false;
    const char* start = SkipSign(SkipBlanks(text));
    const char* end = NumberEnd(start);
    return end != start && *SkipBlanks(end) == '\0';
}

bool IsWholeInteger(const char* text) {
    if (!text) return false;
    const char* start = SkipSign(SkipBlanks(text));
    const char* end = start;
    while (IsDigit(*end)) ++end;
    return end != start && *SkipBlanks(end) == '\0';
}

bool IsPlainDecimal(const char* text) {
    if (!text) return false;
    const char* start = SkipSign(SkipBlanks(text));
    const char* end = start;
    while (IsDigit(*end)) ++end;
    // Digits must stand before the point, so ".5" is refused here, while "5." passes.
    if (end == start) return false;
    if (*end == '.') {
        ++end;
        while (IsDigit(*end)) ++end;
    }
    return *SkipBlanks(end) == '\0';
}

bool StartsWithNumber(const char* text) {
    if (!text) return false;
    const char* p = SkipBlanks(text);
    if (*p == '+' || *p == '-') ++p;
    if (*p == '.') ++p;
    return IsDigit(*p);
}

int32_t ReadLeadingInteger(const char* text) {
    if (!text) return 0;
    const char* p = SkipBlanks(text);
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    int64_t value = 0;
    // The negative range reaches one further, to 2147483648, which only fits in 64 bits.
    const int64_t limit = negative ? -static_cast<int64_t>(INT32_MIN) : INT32_MAX;
    for (; IsDigit(*p); ++p) {
        value = value * 10 + (*p - '0');
        // Checked after each digit, so the value never grows past ten times the limit plus 9 and
        // cannot overflow 64 bits.
        if (value > limit) {
            value = limit;  // further digits only make it larger
            break;
        }
    }
    return static_cast<int32_t>(negative ? -value : value);
}
