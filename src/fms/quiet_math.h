// Quotients whose divisor can be 0 in flight (no ground speed, level flight, no Mach reading),
// worked out without raising a floating-point exception, so that the guidance runs the same with
// the exceptions trapped: the infinity or the missing number that IEEE division would give.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// a / b; for b = 0 an infinity with the sign of a, or no number when a is 0 too. Operands that
// are already not finite divide as they would (inf / inf gives no number).
inline double QuietDivide(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return std::numeric_limits<double>::quiet_NaN();
    if (std::isinf(a) && std::isinf(b)) return std::numeric_limits<double>::quiet_NaN();
    if (b == 0.0) {
        if (a == 0.0) return std::numeric_limits<double>::quiet_NaN();
        const bool negative = std::signbit(a) != std::signbit(b);
        return negative ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();
    }
    return a / b;
}

// a * b; an infinity times 0 gives no number, as IEEE multiplication would.
inline double QuietMultiply(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return std::numeric_limits<double>::quiet_NaN();
    if ((std::isinf(a) && b == 0.0) || (std::isinf(b) && a == 0.0)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return a * b;
}

// The value truncated toward zero into `out` when it is a finite number whose whole part a
// signed 32-bit integer holds; false (and `out` untouched) otherwise, where a plain conversion
// would be undefined.
inline bool TruncateToInt32(double value, int32_t& out) {
    if (!std::isfinite(value)) return false;
    const double whole = std::trunc(value);
    if (whole < -2147483648.0 || whole > 2147483647.0) return false;
    out = static_cast<int32_t>(whole);
    return true;
}
