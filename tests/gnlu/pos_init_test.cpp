// POS INIT: the last position in the page's own texts, the REF AIRPORT, the UTC time with tenths
// of a minute and the date, recomputed on every drawn frame.
#include <string>

#include "fms/calendar_date.h"
#include "gnlu_fixture.h"

namespace gnlutest {
namespace {

constexpr uint32_t kZuluHourToken = 6, kZuluMinuteToken = 7, kZuluDayToken = 8, kZuluYearToken = 9;

// The fixture selects POS INIT before the tests run. The tests then set the aircraft position, the
// simulator's clock tokens, the scratchpad or a line key, call Draw, and check the texts of that
// frame or the page it selected.
class GnluPosInit : public GnluTest {
protected:
    void SetUp() override {
        GnluTest::SetUp();
        gnlu_page = kGnluPosInitPage;
    }
    void SetClock(double hour, double minute, double seconds, double day, double year) {
        host.SetToken(kZuluHourToken, hour);
        host.SetToken(kZuluMinuteToken, minute);
        host.SetToken(kZuluDayToken, day);
        host.SetToken(kZuluYearToken, year);
        // The seconds go straight into clock_sec; the other four parts of the clock are simulator
        // tokens.
        clock_sec = seconds;
    }
};

// The sign becomes the hemisphere letter, and degrees and minutes are taken from the magnitude:
// -111.91 gives W111 and 0.91 x 60 = 54.6. At -0.190278 the degrees are 000, so the W is all that
// tells west from east. Minutes are rounded to the tenth: 0.148056 x 60 = 8.88 shows as 08.9.
TEST_F(GnluPosInit, PositionsShowDegreesAndDecimalMinutes) {
    struct Case {
        double lat, lon;
        const char* lat_text;
        const char* lon_text;
    } cases[] = {
        {5.125, 0.5, "N05\u00B007.5", "E000\u00B030.0"},
        {51.0, -100.0, "N51\u00B000.0", "W100\u00B000.0"},
        {51.0, -99.5, "N51\u00B000.0", "W099\u00B030.0"},
        {33.62, -111.91, "N33\u00B037.2", "W111\u00B054.6"},
        {-33.875, 151.18, "S33\u00B052.5", "E151\u00B010.8"},
        {51.148056, -0.190278, "N51\u00B008.9", "W000\u00B011.4"},
    };
    for (const Case& c : cases) {
        lat = c.lat;
        lon = c.lon;
        const auto shown = Draw();
        EXPECT_EQ(At(shown, 130, 43), c.lat_text) << c.lat;
        EXPECT_EQ(At(shown, 270, 43), c.lon_text) << c.lon;
    }
}

// Tenths of a minute are cut, not rounded: 59 s is 0.98 min and shows .9, so the minute need not
// carry. The date comes from the day of the year: day 64 of 2013 is 64 - 31 - 28 = 5 March. Day 60
// is 29 February in 2016 but 1 March in 2100, which is no leap year. The year is shown less 2000,
// hence 100.
TEST_F(GnluPosInit, TheClockShowsTenthsOfAMinuteAndTheDate) {
    struct Case {
        double hour, minute, seconds, day, year;
        const char* time;
        const char* date;
    } cases[] = {
        {0, 0, 59, 64, 2013, "0000.9z", "MAR  05/13"},
        {14, 5, 42, 64, 2013, "1405.7z", "MAR  05/13"},
        {23, 59, 0, 366, 2016, "2359.0z", "DEC  31/16"},
        {12, 0, 0, 60, 2016, "1200.0z", "FEB  29/16"},
        {12, 0, 0, 60, 2100, "1200.0z", "MAR  01/100"},
    };
    for (const Case& c : cases) {
        SetClock(c.hour, c.minute, c.seconds, c.day, c.year);
        const auto shown = Draw();
        EXPECT_EQ(At(shown, 5, 220), c.time);
        EXPECT_EQ(At(shown, 255, 220), c.date) << c.day << " " << c.year;
    }
}

TEST_F(GnluPosInit, TheScreenInPlaceWithDashesInCourierNew) {
    SetClock(14, 5, 42, 64, 2013);
    gnlu_scratchpad = "KEPEX";
    auto shown = Draw();
    struct Row {
        float x, y;
        const char* text;
        const char* family;
        float size;
    } rows[] = {
        {320, 5, "1 / 1", "Zarvelle146_gnlu", 13},
        {130, 0, "POS  INIT", "Zarvelle146_gnlu", 22},
        {280, 26, "L A S T   P O S", "Zarvelle146_gnlu", 13},
        {12, 73, "R E F    A I R P O R T", "Zarvelle146_gnlu", 13},
        {5, 88, "----", "Courier New", 22},
        {12, 114, "G A T E", "Zarvelle146_gnlu", 13},
        {5, 128, "-----", "Courier New", 22},
        {245, 160, "S E T   I R S   P O S", "Zarvelle146_gnlu", 13},
        {12, 205, "U T C", "Zarvelle146_gnlu", 13},
        {260, 205, "M O N  D Y / Y R", "Zarvelle146_gnlu", 13},
        {5, 240, "----------------------------", "Courier New", 22},
        {5, 253, "<INDEX", "Zarvelle146_gnlu", 22},
        {290, 253, "ROUTE>", "Zarvelle146_gnlu", 22},
        {0, 280, "KEPEX", "Zarvelle146_gnlu", 22},
    };
    for (const Row& row : rows) {
        const Shown* s = Find(shown, row.text);
        // The assertion ends the test when a text is missing, since the checks below dereference
        // the pointer.
        ASSERT_NE(s, nullptr) << row.text;
        EXPECT_FLOAT_EQ(s->x, row.x) << row.text;
        EXPECT_FLOAT_EQ(s->y, row.y) << row.text;
        EXPECT_EQ(s->family, row.family) << row.text;
        EXPECT_FLOAT_EQ(s->size, row.size) << row.text;
        EXPECT_EQ(s->colour, kGnluTextColour) << row.text;
    }
    // The count catches any extra text. The four not in the table are latitude, longitude, time
    // and date.
    EXPECT_EQ(shown.size(), std::size(rows) + 4);  // the position, the time and the date

    // With an airport set, its ident takes the place of the four dashes and the font changes from
    // Courier New to the page's own.
    ref_airport = "EGLL";
    shown = Draw();
    const Shown* airport = Find(shown, "EGLL");
    ASSERT_NE(airport, nullptr);
    EXPECT_EQ(airport->family, "Zarvelle146_gnlu");
    EXPECT_EQ(At(shown, 5, 88), "EGLL");
}

TEST_F(GnluPosInit, KeysReturnToTheIndexOrOpenRoute) {
    gnlu_lsk = 6;
    Draw();
    EXPECT_EQ(gnlu_page, kGnluInitRefIndexPage);
    gnlu_page = kGnluPosInitPage;
    gnlu_lsk = 12;
    Draw();
    EXPECT_EQ(gnlu_page, kGnluRoutePage);
    // The page is set again because L6 and the ROUTE key have each left it.
    gnlu_page = kGnluPosInitPage;
    gnlu_scratchpad = "EGKK";
    for (int32_t key : {1, 2, 5, 7, 11}) {
        gnlu_lsk = key;
        Draw();
        EXPECT_EQ(gnlu_page, kGnluPosInitPage) << key;
        EXPECT_EQ(gnlu_scratchpad.view(), "EGKK");  // no entry is accepted here
    }
}

}  // namespace
}  // namespace gnlutest
