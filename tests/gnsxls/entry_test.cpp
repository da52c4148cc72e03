// The scratchpad editor, radio tuning and the calendar date.
#include <cstdint>
#include <string>
#include <vector>

#include "fms/calendar_date.h"
#include "gnsxls/gnsxls_scratchpad.h"
#include "gnsxls/gnsxls_tuning.h"
#include "gnsxls_test_support.h"

namespace gnsxlstest {
namespace {

using Scratchpad = GnsXlsTest;

// One typing run: the screen it happens on, the text and clear flag it starts from, the keys
// pressed in turn and the field expected after each. keys and shown must have the same length,
// because the test indexes both with one counter. The page, the tune sub-page and the armed ADF
// line together select the field format, so cases that differ in just one of them show what that
// one decides.
struct TypingCase {
    const char* what;
    int32_t page;
    int32_t tune_subpage;
    int32_t adf_armed;  // right line 3 in state 2
    const char* start;
    int32_t clear_on_key;
    std::vector<std::string> keys;
    std::vector<std::string> shown;  // the scratchpad after each key, blanks as '_'
};

// Makes padding visible, so a failure message shows whether a field has the right width: "AB"
// followed by four blanks reads as "AB____".
std::string Blanks(const char* text) {
    std::string s = text;
    for (char& c : s) c = c == ' ' ? '_' : c;
    return s;
}

// Ordinary fields hold six characters and the file name ten, and further keys are dropped. An
// entry with both # and + grows with one blank at its end until it holds twelve. Tuning puts the
// point in by itself, while the ADF field fills from the right: 3, 5, 0, 0 gives 350.0, and a
// delete shifts it back to 35.0. Dashes or stars give way to the first key even when the clear
// flag is 0.
TEST_F(Scratchpad, TypingShowsTheFieldAfterEachKey) {
    const TypingCase cases[] = {
        {"ordinary field",
         48,
         1,
         0,
         "EGLL",
         1,
         {"A", "B", "C", "D", "E", "F", "G"},
         {"A_____", "AB____", "ABC___", "ABCD__", "ABCDE_", "ABCDEF", "ABCDEF"}},
        {"placeholder", 9, 1, 0, "------", 0, {"K"}, {"K_____"}},
        {"stars", 9, 1, 0, "******", 0, {"K"}, {"K_____"}},
        {"file name",
         14,
         1,
         0,
         "",
         1,
         {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K"},
         {"A_________", "AB________", "ABC_______", "ABCD______", "ABCDE_____", "ABCDEF____",
          "ABCDEFG___", "ABCDEFGH__", "ABCDEFGHI_", "ABCDEFGHIJ", "ABCDEFGHIJ"}},
        {"widening waypoint entry",
         1,
         1,
         0,
         "#A+B",
         0,
         {"C", "D", "E", "F", "G", "H", "I", "J", "K"},
         {"#A+BC_", "#A+BCD_", "#A+BCDE_", "#A+BCDEF_", "#A+BCDEFG_", "#A+BCDEFGH_", "#A+BCDEFGHI_",
          "#A+BCDEFGHIJ", "#A+BCDEFGHIJ"}},
        {"hash without plus", 1, 1, 0, "", 1, {"#", "J"}, {"#_____", "#J____"}},
        {"tune frequency",
         52,
         1,
         0,
         "------",
         1,
         {"1", "2", "3", "9", "5", "6"},
         {"1__.__", "12_.__", "123.__", "123.9_", "123.95", "123.95"}},
        {"tune nav frequency",
         52,
         2,
         0,
         "",
         1,
         {"1", "1", "6", "8"},
         {"1__.__", "11_.__", "116.__", "116.8_"}},
        {"adf",
         52,
         3,
         1,
         "350.0",
         1,
         {"3", "5", "0", "0", "*1"},
         {"____.3", "___3.5", "__35.0", "_350.0", "__35.0"}},
        {"tune format off the tune page",
         9,
         1,
         0,
         "",
         1,
         {"1", "2", "3", "4"},
         {"1_____", "12____", "123___", "1234__"}},
        {"sub-page 3 without the adf line", 52, 3, 0, "", 1, {"3", "5"}, {"3_____", "35____"}},
        {"delete", 9, 1, 0, "AB", 0, {"*1", "*1", "*1"}, {"A_____", "______", "______"}},
    };
    for (const TypingCase& c : cases) {
        SCOPED_TRACE(c.what);
        ResetGnsXlsScreen();
        gnsxls_page = c.page;
        gnsxls_tune_subpage = c.tune_subpage;
        // State 2 on this line turns on the right-to-left ADF format. With 0, the same page and
        // sub-page take the digits as ordinary text, as the "sub-page 3 without the adf line" case
        // expects.
        GnsXlsLineState(7) = c.adf_armed ? 2 : 0;
        gnsxls_scratchpad = c.start;
        gnsxls_clear_on_key = c.clear_on_key;
        gnsxls_entry_pending = 1;
        // The scratchpad is not reset between keys, so each expected text depends on the keys
        // before it, and a wrong first key makes the later ones fail too.
        for (size_t i = 0; i < c.keys.size(); ++i) {
            EditGnsXlsScratchpad(c.keys[i].c_str(), 0);
            EXPECT_EQ(Blanks(gnsxls_scratchpad.c_str()), c.shown[i]) << "key " << i;
        }
        // Typing and deleting leave the entry open, even when the field has been emptied;
        // otherwise the keys after a delete would be ignored.
        EXPECT_EQ(gnsxls_entry_pending, 1);
    }
}

// A key, a pad-only call and a delete must each leave both the text and the clear flag alone. The
// hold leg is the exception: it is dropped before or regardless of the pending check, so it ends
// at 0 even though nothing was typed.
TEST_F(Scratchpad, NothingChangesWithoutAnEntryPending) {
    gnsxls_scratchpad = "EGLL";
    gnsxls_clear_on_key = 1;
    gnlu_hold_at_leg = 4;
    EditGnsXlsScratchpad("A", 0);
    EditGnsXlsScratchpad("", 1);
    EditGnsXlsScratchpad(kGnsXlsDeleteKey, 0);
    EXPECT_STREQ(gnsxls_scratchpad.c_str(), "EGLL");
    EXPECT_EQ(gnsxls_clear_on_key, 1);
    EXPECT_EQ(gnlu_hold_at_leg, 0);  // every call drops a GNLU HOLD AT leg
}

// An empty key with the second argument set pads "EGKK" to six characters but does not count as
// typing, so the clear flag survives it. The first real key then replaces the whole ident and uses
// the flag up.
TEST_F(Scratchpad, PadOnlyFillsAPreloadedIdentAndTheNextKeyReplacesIt) {
    gnsxls_scratchpad = "EGKK";
    gnsxls_entry_pending = 1;
    gnsxls_clear_on_key = 1;
    EditGnsXlsScratchpad("", 1);
    EXPECT_EQ(Blanks(gnsxls_scratchpad.c_str()), "EGKK__");
    EXPECT_EQ(gnsxls_clear_on_key, 1);
    EditGnsXlsScratchpad("E", 0);
    EXPECT_EQ(Blanks(gnsxls_scratchpad.c_str()), "E_____");
    EXPECT_EQ(gnsxls_clear_on_key, 0);
}

// --- Radio tuning ------------------------------------------------------------------------------

using Tuning = GnsXlsTest;

// The text, the radio it is meant for and the events expected as pairs of id and value. An empty
// list means the entry must be refused.
struct TuneCase {
    const char* text;
    int32_t selector;
    std::vector<std::pair<uint32_t, uint32_t>> sent;
};

// In BCD each decimal digit takes four bits, so the value reads the same in hex: "118.25" loses
// its point and becomes 0x11825. Blanks after the point count as zeros, so "121.5 " sends 0x12150.
// The ADF sends whole units only, 350.5 as 0x350, and refuses a whole part of zero. Over-long text
// and unknown selectors send nothing.
TEST_F(Tuning, EntriesSendTheirRadioInBcd) {
    const TuneCase cases[] = {
        {"118.25", kTuneCom1, {{0x100AB, 0x11825}}},
        {"121.5 ", kTuneCom1, {{0x100AB, 0x12150}}},
        {"121.50", kTuneCom1, {{0x100AB, 0x12150}}},
        {"121.  ", kTuneCom1, {{0x100AB, 0x12100}}},
        // Two digits are no frequency.
        {"12 .  ", kTuneCom1, {}},
        {"116.80", kTuneNav1, {{0x100AC, 0x11680}}},
        {"113.90", kTuneNav2, {{0x100AD, 0x11390}}},
        {"7700  ", kTuneTransponder, {{0x100B3, 0x7700}}},
        {"1234", kTuneTransponder, {{0x100B3, 0x1234}}},
        {"0000", kTuneTransponder, {}},
        // A transponder code is four digits 0 to 7.
        {"1289", kTuneTransponder, {}},
        {"7A00", kTuneTransponder, {}},
        {"770", kTuneTransponder, {}},
        {"------", kTuneCom1, {}},
        {" 350.5", kTuneAdf1, {{0x100B2, 0x350}}},
        {"1750.5", kTuneAdf1, {{0x100B2, 0x1750}}},
        {"   0.5", kTuneAdf1, {}},
        {"  3A.5", kTuneAdf1, {}},
        {"118.25", 4, {}},
        {"118.25", 0, {}},
        {"123456789", kTuneTransponder, {}},
        {"99999999", kTuneTransponder, {}},
        {"1234567890123456", kTuneTransponder, {}},
        {"", kTuneCom1, {}},
        {"1", kTuneCom1, {}},
        {"ABC.  ", kTuneNav1, {}},
        {"400.  ", kTuneNav1, {}},
    };
    for (const TuneCase& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\" selector " + std::to_string(c.selector));
        // The host collects events across calls, so without this the events of the previous case
        // would be counted again.
        host.ClearKeyEvents();
        const bool sent_one = TuneRadioFromEntry(c.text, c.selector);
        std::vector<std::pair<uint32_t, uint32_t>> sent;
        for (const auto& e : host.key_events()) sent.emplace_back(e.id, e.value);
        EXPECT_EQ(sent, c.sent);
        // The return value has to agree with what was sent: true with an event, false without one.
        EXPECT_EQ(sent_one, !c.sent.empty());
    }
    host.ClearKeyEvents();
    EXPECT_FALSE(TuneRadioFromEntry(nullptr, kTuneCom1));
    EXPECT_TRUE(host.key_events().empty());
}

// --- Calendar date -----------------------------------------------------------------------------

using CalendarDate = GnsXlsTest;

// Day 60 separates the year lengths: January and February have 59 days in a common year, so it is
// 1 March, but 29 February in a leap year. 1900 and 2100 are common years although they divide by
// 4, while 2000 is a leap year because it divides by 400. Day 182 of 2012 is 152 days to the end
// of May plus 30, so 30 June.
TEST_F(CalendarDate, DayOfTheYearGivesDayAndMonth) {
    struct Case {
        int32_t year, day, want_day;
        const char* want_month;
    };
    const Case cases[] = {
        {2013, 40, 9, "FEB"},   {2012, 40, 9, "FEB"},   {2013, 1, 1, "JAN"},
        {2013, 31, 31, "JAN"},  {2012, 59, 28, "FEB"},  {2013, 59, 28, "FEB"},
        {2000, 60, 29, "FEB"},  {2012, 60, 29, "FEB"},  {2028, 60, 29, "FEB"},
        {2013, 60, 1, "MAR"},   {2100, 60, 1, "MAR"},   {1900, 60, 1, "MAR"},
        {2012, 366, 31, "DEC"}, {2013, 365, 31, "DEC"}, {2012, 182, 30, "JUN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + " day " + std::to_string(c.day));
        host.SetToken(9, c.year);
        // Values that no valid day gives, so a call that writes nothing cannot pass on the result
        // of the case before.
        date_day = -1;
        date_month = "";
        ComputeCalendarDate(c.day);
        EXPECT_EQ(date_day, c.want_day);
        EXPECT_STREQ(date_month.c_str(), c.want_month);
        EXPECT_EQ(date_year, c.year);
    }
}

// Day 40 first sets 9 FEB, which the out-of-range days must leave standing. Day 366 is out of
// range here because 2013 has 365 days, though it is valid in 2012. The year is zeroed before each
// call to prove that it is still written.
TEST_F(CalendarDate, ADayOutsideTheYearChangesOnlyTheYear) {
    host.SetToken(9, 2012);
    ComputeCalendarDate(40);
    for (const int32_t day : {0, -5, 366, 400, 2147483647}) {
        host.SetToken(9, 2013);
        date_year = 0;
        ComputeCalendarDate(day);
        EXPECT_EQ(date_day, 9) << day;
        EXPECT_STREQ(date_month.c_str(), "FEB") << day;
        EXPECT_EQ(date_year, 2013) << day;
    }
}

}  // namespace
}  // namespace gnsxlstest
