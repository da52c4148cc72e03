// The readers of typed numbers: each kind of field takes its whole form and range, or nothing.
#include "frame/typed_entries.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// What each reader makes of a text: a number, or kNo for a refusal.
constexpr double kNo = -99999.0;

struct Case {
    const char* text;
    // The int32_t results are kept as double too, which holds each of them exactly, so a row has
    // one type throughout. A frequency is in hundredths: "113.5" gives 11350.
    double whole, decimal, course, heading, weight, distance, frequency, squawk;
};

// The readers of one row, applied to its text. A refusal must leave the out value alone.
void Check(const Case& c) {
    // The quotes make an empty or blank text visible in a failure message.
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    const auto whole = [](bool (*reader)(const char*, int32_t&), const char* text) {
        // A marker that no row expects. A reader that stored 0 before refusing would be caught
        // below, and so would one that accepted the text without storing a number.
        int32_t v = -4242;
        const bool ok = reader(text, v);
        if (!ok) EXPECT_EQ(v, -4242);
        // kNo can stand for a refusal only while no row expects -99999 as a real number.
        return ok ? static_cast<double>(v) : kNo;
    };
    const auto real = [](bool (*reader)(const char*, double&), const char* text) {
        double v = -4242.0;
        const bool ok = reader(text, v);
        if (!ok) EXPECT_EQ(v, -4242.0);
        return ok ? v : kNo;
    };
    // A number too large for int32_t is refused, not limited: "99999999999" gives kNo here but is
    // a valid decimal.
    EXPECT_EQ(whole(ReadTypedWhole, c.text), c.whole);
    // Compared exactly: 360.7 must come out as the same double as the literal in the table.
    EXPECT_EQ(real(ReadTypedDecimal, c.text), c.decimal);
    EXPECT_EQ(whole(ReadTypedCourse, c.text), c.course);
    // Zero separates these two: "0" is a course but not a heading, while both take 360 and refuse
    // 361.
    EXPECT_EQ(whole(ReadTypedHeading, c.text), c.heading);
    EXPECT_EQ(real(ReadTypedWeight, c.text), c.weight);
    // Weight and distance both refuse "-5", but only weight takes "0".
    EXPECT_EQ(real(ReadTypedDistance, c.text), c.distance);
    EXPECT_EQ(whole(ReadTypedFrequency, c.text), c.frequency);
    // The digits are read as a decimal number, so "0000" is accepted as 0, while "770" is refused
    // for its length and "7800" for its 8.
    EXPECT_EQ(whole(ReadTypedSquawk, c.text), c.squawk);
}

TEST(TypedEntries, EachKindTakesItsFormAndRangeOnly) {
    // Values are matched to the members of Case by position. Two swapped columns still compile,
    // and a value left off the end of a row becomes 0, not kNo.
    const Case cases[] = {
        // text            whole decimal course heading weight distance freq  squawk
        {"ABC", kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo},
        {"", kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo},
        {"      ", kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo},
        {"0", 0, 0, 0, kNo, 0, kNo, kNo, kNo},
        {"-5", -5, -5, kNo, kNo, kNo, kNo, kNo, kNo},
        {"400", 400, 400, kNo, kNo, 400, 400, kNo, kNo},
        {"5.5", kNo, 5.5, kNo, kNo, 5.5, 5.5, kNo, kNo},
        {"5A", kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo},
        {"360", 360, 360, 360, 360, 360, 360, kNo, kNo},
        {"361", 361, 361, kNo, kNo, 361, 361, kNo, kNo},
        {"360.7", kNo, 360.7, kNo, kNo, 360.7, 360.7, kNo, kNo},
        {"090", 90, 90, 90, 90, 90, 90, kNo, kNo},
        {" 270  ", 270, 270, 270, 270, 270, 270, kNo, kNo},
        {"+5", 5, 5, 5, 5, 5, 5, kNo, kNo},
        {"5.", kNo, 5, kNo, kNo, 5, 5, kNo, kNo},
        {".5", kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo},
        {"1e3", kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo},
        {"5 5", kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo},
        {"0.0", kNo, 0, kNo, kNo, 0, kNo, kNo, kNo},
        {"99999999999", kNo, 99999999999.0, kNo, kNo, 99999999999.0, 99999999999.0, kNo, kNo},
        // Frequencies: the point after three digits, or five digits the point goes into.
        {"113.50", kNo, 113.5, kNo, kNo, 113.5, 113.5, 11350, kNo},
        {"113.5", kNo, 113.5, kNo, kNo, 113.5, 113.5, 11350, kNo},
        {"113.", kNo, 113, kNo, kNo, 113, 113, 11300, kNo},
        {"113.  ", kNo, 113, kNo, kNo, 113, 113, 11300, kNo},
        {"11350", 11350, 11350, kNo, kNo, 11350, 11350, 11350, kNo},
        {"113.505", kNo, 113.505, kNo, kNo, 113.505, 113.505, kNo, kNo},
        {"113505001", 113505001, 113505001, kNo, kNo, 113505001, 113505001, kNo, kNo},
        {"11.350", kNo, 11.35, kNo, kNo, 11.35, 11.35, kNo, kNo},
        {"213.50", kNo, 213.5, kNo, kNo, 213.5, 213.5, kNo, kNo},
        {"000.00", kNo, 0, kNo, kNo, 0, kNo, kNo, kNo},
        {"113.5A", kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo},
        {"11A.50", kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo},
        {"113", 113, 113, 113, 113, 113, 113, kNo, kNo},
        // Squawks: four digits 0 to 7.
        {"7700", 7700, 7700, kNo, kNo, 7700, 7700, kNo, 7700},
        {"0000", 0, 0, 0, kNo, 0, kNo, kNo, 0},
        {"7800", 7800, 7800, kNo, kNo, 7800, 7800, kNo, kNo},
        {"7A00", kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo},
        {"770", 770, 770, kNo, kNo, 770, 770, kNo, kNo},
        {"77000", 77000, 77000, kNo, kNo, 77000, 77000, kNo, kNo},
    };
    for (const Case& c : cases) Check(c);
}

// The decimal reader refuses ".5", whereas this one takes ".78"; a point with no digit after it is
// still refused.
TEST(TypedEntries, AMachMayLeaveOutItsLeadingZero) {
    const struct {
        const char* text;
        double mach;  // kNo: refused
    } cases[] = {{".78", 0.78}, {"0.78", 0.78}, {" .8 ", 0.8}, {"1", 1.0}, {".", kNo},
                 {".7A", kNo},  {"-.5", kNo},   {"..5", kNo},  {"", kNo},  {"M.78", kNo}};
    for (const auto& c : cases) {
        // The reader's return value is not looked at, so a refusal shows only as kNo left in
        // place. Setting it anew for each row keeps an earlier result from passing as this one's.
        double mach = kNo;
        ReadTypedMach(c.text, mach);
        EXPECT_EQ(mach, c.mach) << c.text;
    }
}

}  // namespace
