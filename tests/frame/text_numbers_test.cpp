/*
 * Runs one table of texts through both leading-number readers, so a row shows where the two agree
 * and where they part. Leading blanks are skipped, reading stops at the first character that
 * cannot continue the number, and a text that starts with no number gives zero. The null pointer
 * has a test of its own.
 */
#include "frame/text_numbers.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>

namespace {

struct NumberCase {
    const char* text;
    double number;
    // Not always the number cut to a whole: the exponent is left unread here, so "1e3" gives
    // 1000.0 but 1.
    int32_t integer;
};

// Values out of range stop at the nearest limit: 2147483648 reads as INT32_MAX, 1e400 as DBL_MAX.
const NumberCase kCases[] = {
    {"", 0.0, 0},
    {"abc", 0.0, 0},
    {"5000", 5000.0, 5000},
    {"   42", 42.0, 42},
    {"\t 7x", 7.0, 7},
    {"-12.75", -12.75, -12},
    {"+3.5", 3.5, 3},
    {"0.62", 0.62, 0},
    {".5", 0.5, 0},
    {"-.25", -0.25, 0},
    {"5.", 5.0, 5},
    {".", 0.0, 0},
    {"-", 0.0, 0},
    {"+-3", 0.0, 0},
    {"1e3", 1000.0, 1},
    {"2.5E-2kg", 0.025, 2},
    {"1e", 1.0, 1},
    {"1e+", 1.0, 1},
    {"7e-x", 7.0, 7},
    {"0x1A", 0.0, 0},
    {"inf", 0.0, 0},
    {"nan", 0.0, 0},
    {"12,34", 12.0, 12},
    {"N51.5", 0.0, 0},
    {"2147483647", 2147483647.0, INT32_MAX},
    {"2147483648", 2147483648.0, INT32_MAX},
    {"-2147483648", -2147483648.0, INT32_MIN},
    {"-99999999999999", -99999999999999.0, INT32_MIN},
    {"1e400", DBL_MAX, 1},
    {"-1e400", -DBL_MAX, -1},
    {"1e-400", 0.0, 1},
    {"0.000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "00000000000000000000000000000000000000000000000000000000000000000000000000000000000001",
     0.0, 0},
};

TEST(TextNumbers, LeadingNumberAndInteger) {
    for (const NumberCase& c : kCases) {
        SCOPED_TRACE(c.text);
        // Allows a few units in the last place, so fractions need not match bit for bit.
        EXPECT_DOUBLE_EQ(ReadLeadingNumber(c.text), c.number);
        EXPECT_EQ(ReadLeadingInteger(c.text), c.integer);
    }
}

TEST(TextNumbers, NullReadsAsZero) {
    EXPECT_EQ(ReadLeadingNumber(nullptr), 0.0);
    EXPECT_EQ(ReadLeadingInteger(nullptr), 0);
}

}  // namespace
