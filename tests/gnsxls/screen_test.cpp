// The GNS-XLS screen as the pilot sees it: what each state draws, where and in which colour,
// read back from the strings the drawing layer recorded.
#include <cstdint>
#include <string>
#include <vector>

#include "gnsxls/gnsxls_keys.h"
#include "gnsxls_test_support.h"

namespace gnsxlstest {
namespace {

using Screen = GnsXlsTest;

// Paired by index with the coordinates in the self-test case, so a line added or moved here needs
// the same change there.
constexpr const char* kSplashLines[] = {"GNS-XLS", "FLIGHT MGMT", "NAVIGATION SYSTEM",
                                        "TESTING UNITS", "STAND BY FOR INIT"};

TEST_F(Screen, SelfTestBlinksItsTitleOverASteadySplash) {
    PressGnsXlsPowerKey(nullptr, kMouseLeftSingle);
    EXPECT_EQ(gnsxls_power_state, 2);
    // The phase is set by hand, one draw per value, so both edges of each blink window are
    // checked.
    for (int32_t phase = 0; phase < 18; ++phase) {
        SCOPED_TRACE(phase);
        global_flash_ctr = phase;
        const auto shown = Draw();
        // The title shows in phases 0 to 4 and 9 to 12, so 5 and 13 are the first dark phases
        // after each window.
        const bool on = phase <= 4 || (phase >= 9 && phase <= 12);
        if (on) {
            ExpectAt(shown, "SELF TEST", 165, 0, kGnsXlsYellow);
        } else {
            EXPECT_EQ(Find(shown, "SELF TEST"), nullptr);
        }
        // Five splash lines, plus the title while it is lit. The exact count also catches any
        // extra string the position checks would not notice.
        ASSERT_EQ(shown.size(), on ? 6u : 5u);
        const int32_t at[5][2] = {{187, 80}, {163, 160}, {85, 200}, {120, 280}, {60, 320}};
        for (int i = 0; i < 5; ++i)
            ExpectAt(shown, kSplashLines[i], at[i][0], at[i][1], kGnsXlsGreen);
    }
}

// The press does not cut the power at once: the page goes to 0, the page left is kept in
// gnsxls_return_page, and the off count starts at 1.
TEST_F(Screen, OnWithTheUnitOnShowsTheTurningOffScreen) {
    gnsxls_power_state = 1;
    gnsxls_page = kGnsXlsAfisPage;
    PressGnsXlsPowerKey(nullptr, kMouseLeftSingle);
    EXPECT_EQ(gnsxls_page, 0);
    EXPECT_EQ(gnsxls_return_page, kGnsXlsAfisPage);
    EXPECT_EQ(gnsxls_power_off_ticks, 1);
    global_flash_ctr = 2;
    auto shown = Draw();
    ExpectAt(shown, "USE CAUTION", 135, 160, kGnsXlsYellow);
    ExpectAt(shown, "SYSTEM TURNING.", 100, 200, kGnsXlsYellow);
    int offs = 0;
    for (const Shown& s : shown) {
        if (s.text == "OFF" || s.text == "OFFOFF") {
            // Counts strings, not words, so an "OFFOFF" adds one to the total of ten.
            ++offs;
            EXPECT_EQ(s.colour, kGnsXlsRed);
        }
    }
    EXPECT_EQ(offs, 10);
    ExpectAt(shown, "OFFOFF", 190, 120, kGnsXlsRed);
    global_flash_ctr = 6;
    shown = Draw();
    EXPECT_EQ(shown.size(), 2u);  // the red frame blinks, the warning stays
    // Once off, page 0 shows nothing.
    gnsxls_power_state = 0;
    EXPECT_TRUE(Draw().empty());
}

// A second press while the state is 2 brings up the same warning through test phase 3. The state
// stays 2 and the off count stays 0, which separates this from switching off a running unit.
TEST_F(Screen, OnDuringTheSelfTestShowsTurningOffAndTheUnitStillComesOn) {
    PressGnsXlsPowerKey(nullptr, kMouseLeftSingle);
    PressGnsXlsPowerKey(nullptr, kMouseLeftSingle);
    EXPECT_EQ(gnsxls_power_state, 2);
    EXPECT_EQ(gnsxls_test_phase, 3);
    EXPECT_EQ(gnsxls_power_off_ticks, 0);
    EXPECT_NE(Find(Draw(), "USE CAUTION"), nullptr);
}

TEST_F(Screen, InitializationPageShowsDateTimeAndReference) {
    // Day 40 is 31 days of January plus 9, hence "09 FEB". The fraction has to be dropped:
    // rounding 40.7 up to 41 would show the 10th.
    host.SetToken(8, 40.7);  // day of the year
    host.SetToken(9, 2012);
    host.SetToken(6, 12);
    host.SetToken(7, 5);
    gnsxls_power_state = 1;
    gnsxls_page = kGnsXlsInitializationPage;
    ref_airport = "KPHX";
    // The fraction of a degree becomes minutes: 0.5 * 60 gives 30.00 and, below, 0.75 * 60 gives
    // 45.00. The negative longitude reads as W.
    gnsxls_ref_lat = 33.5;
    gnsxls_ref_lon = -111.75;
    const auto shown = Draw();
    ExpectAt(shown, "INITIALIZATION", 100, 0, kGnsXlsWhite);
    ExpectAt(shown, "DATE", 30, 80, kGnsXlsCyan);
    ExpectAt(shown, "09 FEB 12", 280, 80, kGnsXlsCyan);
    ExpectAt(shown, "GMT", 30, 120, kGnsXlsCyan);
    ExpectAt(shown, "12:05", 360, 120, kGnsXlsCyan);
    ExpectAt(shown, "IDENT", 90, 200, kGnsXlsGreen);
    ExpectAt(shown, "KPHX", 220, 200, kGnsXlsGreen);
    ExpectAt(shown, "POS", 100, 240, kGnsXlsGreen);
    ExpectAt(shown, "N 33 30.00", 200, 240, kGnsXlsGreen);
    ExpectAt(shown, "W111 45.00", 200, 280, kGnsXlsGreen);
    ExpectAt(shown, "17960-0709", 30, 360, kGnsXlsGreen);
    ExpectAt(shown, "SM02", 360, 360, kGnsXlsGreen);
    EXPECT_EQ(shown.size(), 12u);
}

TEST_F(Screen, PositionLinesKeepTheirLayout) {
    struct Case {
        double lat, lon;
        const char* lat_line;
        const char* lon_line;
    };
    // A negative latitude gives S and a negative longitude W. In the carry case 59.996 minutes
    // would round to 60.00, so 9 degrees must read 10 00.00 and 99 degrees 100 00.00.
    const Case cases[] = {
        {33.625, -111.5, "N 33 37.50", "W111 30.00"},
        {-33.5, 5.5, "S 33 30.00", "E 05 30.00"},
        {51.475, -5.0, "N 51 28.50", "W 05 00.00"},
        {0.5, -105.0, "N 00 30.00", "W105 00.00"},
        // Decimal minutes to two places, the rounding carried into the degrees (and into the
        // longitude's third digit).
        {51.148056, -0.190278, "N 51 08.88", "W 00 11.42"},
        {-(9 + 59.996 / 60.0), -(99 + 59.996 / 60.0), "S 10 00.00", "W100 00.00"},
        {0.0, 180.0, "N 00 00.00", "E180 00.00"},
    };
    for (const Case& c : cases) {
        // Each line is exactly ten characters, such as "W111 30.00", plus the terminator.
        char lat_line[11], lon_line[11];
        GnsXlsPositionLines(c.lat, c.lon, lat_line, lon_line);
        EXPECT_STREQ(lat_line, c.lat_line);
        EXPECT_STREQ(lon_line, c.lon_line);
    }
}

TEST_F(Screen, ArmedFieldsShowBlackOnTheHighlight) {
    gnsxls_power_state = 1;
    gnsxls_page = kGnsXlsInitializationPage;
    ref_airport = "EGLL";
    // Arms the field directly instead of pressing its line key: the line state, the pending entry
    // and the scratchpad have to agree for the highlight to show.
    GnsXlsLineState(7) = 1;
    gnsxls_entry_pending = 1;
    // Makes the first typed key replace the scratchpad, so typing E below leaves "E" and not
    // "EGLLE".
    gnsxls_clear_on_key = 1;
    gnsxls_scratchpad = "EGLL";
    auto shown = Draw();
    ExpectAt(shown, "EGLL", 220, 200, kGnsXlsBlack);
    // The highlight covers six cells from (220, 200): yellow right of the four letters.
    EXPECT_EQ(canvas->At(200, 124), kGnsXlsYellow);
    // At the default width of 292 for a 495-unit design, pixel 200 is design x 339 and pixel 206
    // is 349, so the two reads fall on either side of the highlight's right edge.
    EXPECT_EQ(canvas->At(206, 124), 0u);
    // After the first typed key the field shows the scratchpad.
    PressGnsXlsCharKey<'E'>(nullptr, kMouseLeftSingle);
    shown = Draw();
    // The single letter is padded with blanks to the field's six cells.
    ExpectAt(shown, "E     ", 220, 200, kGnsXlsBlack);
    EXPECT_EQ(Find(shown, "EGLL"), nullptr);
}

TEST_F(Screen, AfisPage) {
    gnsxls_power_state = 1;
    gnsxls_page = kGnsXlsAfisPage;
    gnsxls_lsk = 9;
    const auto shown = Draw();
    ASSERT_EQ(shown.size(), 2u);
    ExpectAt(shown, "AFIS", 195, 120, kGnsXlsGreen);
    ExpectAt(shown, "NOT INSTALLED", 140, 200, kGnsXlsGreen);
    EXPECT_EQ(gnsxls_lsk, 9);  // a line key the page does not use stays latched
}

TEST_F(Screen, TheWholePageScalesWithTheElement) {
    gnsxls_power_state = 1;
    gnsxls_page = kGnsXlsAfisPage;
    // 495 by 400 is the design size itself, and the second draw doubles both sides, so each string
    // must land at exactly twice its coordinates.
    const auto small = Draw(495, 400);
    const auto large = Draw(990, 800);
    // Stops the test on a mismatch, since the loop indexes both lists with one counter.
    ASSERT_EQ(small.size(), large.size());
    for (size_t i = 0; i < small.size(); ++i) {
        EXPECT_EQ(large[i].text, small[i].text);
        EXPECT_FLOAT_EQ(large[i].x, 2 * small[i].x);
        EXPECT_FLOAT_EQ(large[i].y, 2 * small[i].y);
    }
    EXPECT_EQ(GnsXlsDisplay().width, 990);
    EXPECT_EQ(GnsXlsDisplay().height, 800);
}

TEST_F(Screen, PagesWithoutAFunctionAndTheUnitOffDrawNothing) {
    for (const int32_t page : {2, 17, 18, 47, 49, 53, -1}) {
        gnsxls_power_state = 1;
        gnsxls_page = page;
        // Set again for every page because each draw uses the latches up, even when the page has
        // nothing to show.
        gnsxls_enter_key = gnsxls_prev_key = gnsxls_next_key = gnsxls_toggle_key = 1;
        EXPECT_TRUE(Draw().empty()) << page;
        EXPECT_EQ(gnsxls_enter_key + gnsxls_prev_key + gnsxls_next_key + gnsxls_toggle_key, 0);
    }
    gnsxls_power_state = 0;
    gnsxls_page = kGnsXlsAfisPage;  // a page restored while the unit is off
    EXPECT_TRUE(Draw().empty());
    // An empty list only proves that no text was drawn; the pixel shows that the background was
    // still cleared.
    EXPECT_EQ(canvas->At(100, 100), 0u);  // cleared to colour 0
}

TEST_F(Screen, SkippedFramesKeepTheLatchesAndMakeNoObject) {
    FmsRefreshRate = 1;  // redraws on phase 0 only
    gnsxls_power_state = 1;
    gnsxls_page = kGnsXlsAfisPage;
    global_flash_ctr = 3;
    PressGnsXlsEnterKey(nullptr, kMouseLeftSingle);
    // A repeated press leaves the latch at 1: it is a flag, not a count of presses.
    PressGnsXlsEnterKey(nullptr, kMouseLeftSingle);
    PressGnsXlsNextKey(nullptr, kMouseLeftSingle);
    const int32_t live = gfx::LiveObjectCount();
    // The live count alone would miss an object made and released within the skipped draw, so the
    // running total is compared as well.
    const uint32_t made = gfx::GraphicsMadeCount();
    EXPECT_TRUE(Draw().empty());
    EXPECT_EQ(gfx::GraphicsMadeCount(), made);
    EXPECT_EQ(gfx::LiveObjectCount(), live);
    EXPECT_EQ(gnsxls_enter_key, 1);
    EXPECT_EQ(gnsxls_next_key, 1);
    global_flash_ctr = 0;
    EXPECT_FALSE(Draw().empty());
    EXPECT_EQ(gnsxls_enter_key, 0);
    EXPECT_EQ(gnsxls_next_key, 0);
    EXPECT_EQ(gfx::LiveObjectCount(), live);  // everything made for the draw is gone
    // No device context: nothing drawn, latches kept, size kept.
    PressGnsXlsPrevKey(nullptr, kMouseLeftSingle);
    // The 100 by 100 passed here must not replace the stored width of 292 from the last real draw.
    DrawGnsXls(GnsXlsDisplay(), nullptr, 100, 100);
    EXPECT_EQ(gnsxls_prev_key, 1);
    EXPECT_EQ(GnsXlsDisplay().width, 292);
}

TEST_F(Screen, PagingWrapsAround) {
    int32_t subpage = 1;
    gnsxls_prev_key = 1;
    // The result tells whether a latch moved the page. Previous from 1 wraps to the last page, 4,
    // and next from 4 returns to 1; with neither latch set the call returns false and leaves the
    // page alone.
    EXPECT_TRUE(PageGnsXlsSubpage(subpage, 4));
    EXPECT_EQ(subpage, 4);
    gnsxls_prev_key = 0;
    gnsxls_next_key = 1;
    EXPECT_TRUE(PageGnsXlsSubpage(subpage, 4));
    EXPECT_EQ(subpage, 1);
    gnsxls_next_key = 0;
    EXPECT_FALSE(PageGnsXlsSubpage(subpage, 4));
    EXPECT_EQ(subpage, 1);
}

}  // namespace
}  // namespace gnsxlstest
