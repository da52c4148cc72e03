// The EHSI's data block as the drawing layer recorded it: texts, places and colours for the
// course sources, pointer sources, message alert and data fields, in every mode.
#include <cmath>
#include <functional>

#include "ehsi_fixture.h"
#include "fms/waypoint_sequencing.h"
#include "frame/gnlu_state.h"
#include "navdb/flight_plan.h"

namespace zv_test {
namespace {

// Checks the strings of the EHSI's data block against a table of cases and then against the block
// drawn by itself. In the first test every case starts from reset state, lets its setter change
// globals or host tokens, draws one frame, and compares the recorded strings with those it expects
// and those it forbids. The second test records a direct call to the block's drawing function and
// holds the full frames of modes 0 and 5 to the same strings in the same order. Both read the
// drawing layer's record, not pixels.
constexpr gfx::Argb kEhsiGreen = gfx::MakeArgb(255, 0, 250, 0);

// Text is compared whole, padding included, so " 20" does not match "20". The place may be off by
// less than 0.6 in x and y, and a colour of 0 would accept whatever was drawn.
struct Expected {
    const char* text;
    double x, y;
    gfx::Argb colour;
};

// Strings drawn but listed in neither vector do not fail a case, so `absent` has to name whatever
// must not appear.
struct BlockCase {
    const char* what;
    // The host is passed in because some inputs, such as the Zulu time and the NAV 1 flags, are
    // its tokens and not globals.
    std::function<void(simhost::SimHost&)> set;
    std::vector<Expected> shown;
    std::vector<const char*> absent;
};

TEST_F(EhsiTest, DataBlockTexts) {
    const BlockCase cases[] = {
        {"message alert",
         [](simhost::SimHost&) { gnlu_scratchpad_msg = "INVALID ENTRY"; },
         {{"MSG", 60, 35, kYellow}},
         {}},
        {"no message", [](simhost::SimHost&) { gnlu_scratchpad_msg = ""; }, {}, {"MSG"}},
        {"NAV 1 without distance",
         [](simhost::SimHost&) {
             ehsi_crs_mode = 1;
             // A distance of zero shows as dashes, not as "0.0".
             dme1_dist = 0.0;
         },
         {{"DME1", 20, 20, kEhsiGreen},
          {"----", 20, 35, kEhsiGreen},
          {"VOR1", 280, 20, kEhsiGreen}},
         {"LNAV1", "DIST"}},
        {"NAV 1 on a localiser",
         [](simhost::SimHost& host) {
             ehsi_crs_mode = 1;
             dme1_dist = 12.345;
             // With these flags the source reads LOC1 and the DME texts turn from green to
             // magenta.
             host.SetTokenInt(tok::kNav1Flags, 0xC0);
         },
         {{"DME1", 20, 20, kMagenta}, {"12.3", 20, 35, kMagenta}, {"LOC1", 280, 20, kMagenta}},
         {"TO", "FROM"}},
        {"flight plan source",
         [](simhost::SimHost&) {
             ehsi_crs_mode = 3;
             stpos = 1;
             wpt_dist = 12.34;
         },
         {{"DIST", 20, 20, kWhite}, {"12.3", 20, 35, kWhite}, {"LNAV1", 274, 20, kWhite}},
         {"DME1"}},
        {"flight plan source without an active leg",
         [](simhost::SimHost&) {
             ehsi_crs_mode = 3;
             stpos = kNoActiveLeg;
             // A plausible number is left in place to show that the dashes come from the missing
             // leg, not from the distance.
             wpt_dist = 999.0;
         },
         {{"DIST", 20, 20, kWhite}, {"----", 20, 35, kWhite}},
         {"999.0"}},
        {"no course source",
         [](simhost::SimHost&) { ehsi_crs_mode = 0; },
         {},
         {"DME1", "DIST", "LNAV1", "VOR1"}},
        {"heading window",
         [](simhost::SimHost&) { hdg_window_val = 5.0; },
         {{"005\xC2\xB0", 20, 50, kEhsiCyan}},
         {}},
        {"station ahead: TO",
         [](simhost::SimHost& host) {
             ehsi_crs_mode = 1;
             // The signal token is set in just the three cases that expect TO or FROM.
             host.SetToken(tok::kNav1Signal, 1);
             host.SetTokenInt(tok::kNav1Flags, 0);  // a VOR
             hdg = 90;
             vor1_brg = 10;
             nav1_crs = 90;
         },
         {{"TO", 260, 20, kWhite}},
         {"FROM"}},
        {"station behind: FROM",
         [](simhost::SimHost& host) {
             ehsi_crs_mode = 1;
             host.SetToken(tok::kNav1Signal, 1);
             host.SetTokenInt(tok::kNav1Flags, 0);  // a VOR
             hdg = 90;
             vor1_brg = 10;
             // Differs from the case before only in the course, turned by 180 degrees, which flips
             // TO to FROM.
             nav1_crs = 270;
         },
         {{"FROM", 250, 20, kWhite}},
         {"TO"}},
        {"across north: a station at 010 on course 350 is ahead",
         [](simhost::SimHost& host) {
             ehsi_crs_mode = 1;
             host.SetToken(tok::kNav1Signal, 1);
             host.SetTokenInt(tok::kNav1Flags, 0);  // a VOR
             hdg = 0;
             vor1_brg = 10;
             // The plain difference 10 - 350 is -340; it has to wrap to 20 degrees for the station
             // to count as ahead.
             nav1_crs = 350;
         },
         {{"TO", 260, 20, kWhite}},
         {"FROM"}},
        {"second pointer",
         [](simhost::SimHost&) { ehsi_ptr2_src = 3; },
         {{"LNAV1", 280, 35, kEhsiCyan}},
         {}},
        {"bearing pointer ADF",
         [](simhost::SimHost&) { ehsi_brg_ptr = 2; },
         {{"ADF", 35, 250, kEhsiGreen}},
         {}},
        {"bearing pointer value 3 names no source",
         [](simhost::SimHost&) { ehsi_brg_ptr = 3; },
         {},
         {"VOR", "ADF", "WPT"}},
        {"plan's north arrow",
         [](simhost::SimHost&) { ehsi_mode = 3; },
         {{"N", 295, 160, kWhite}},
         {}},
        {"ground speed",
         [](simhost::SimHost&) {
             ehsi_data_field = 1;
             gsp = 250.4;
         },
         {{"GSPD", 270, 243, kWhite}, {"250", 280, 258, kWhite}},
         {}},
        {"wind",
         [](simhost::SimHost&) {
             ehsi_data_field = 2;
             WD = 270;
             WS = 20;
         },
         {{"WND", 270, 243, kWhite}, {" 20", 280, 258, kWhite}},
         {}},
        {"calm",
         [](simhost::SimHost&) { ehsi_data_field = 2, WS = 0.5; },
         {{"---", 280, 258, kWhite}},
         {}},
        {"one knot is a wind",
         [](simhost::SimHost&) { ehsi_data_field = 2, WS = 1.0; },
         {{"  1", 280, 258, kWhite}},
         {}},
        {"distance without a route",
         [](simhost::SimHost&) {
             ehsi_data_field = 3;
             stpos = kNoActiveLeg;
         },
         {{"DIST", 270, 243, kWhite}, {"---", 280, 258, kWhite}},
         {}},
        {"ETA past midnight",
         [](simhost::SimHost& host) {
             ehsi_data_field = 4;
             stpos = 1;
             gsp = 240;
             wpt_dist = 100;  // 25 minutes
             host.SetToken(tok::kZuluHour, 23);
             // 50 + 25 is 75 minutes, which carries into hour 24; that must wrap to 00, giving
             // 0015.
             host.SetToken(tok::kZuluMinute, 50);
         },
         {{"ETA", 270, 243, kWhite}, {"0015", 280, 258, kWhite}},
         {}},
        {"ETA over an hour",
         [](simhost::SimHost& host) {
             ehsi_data_field = 4;
             stpos = 1;
             gsp = 240;
             wpt_dist = 380;  // 95 minutes
             host.SetToken(tok::kZuluHour, 10);
             // 40 + 95 is 135 minutes, so two hours carry and 15 minutes remain: 1215.
             host.SetToken(tok::kZuluMinute, 40);
         },
         {{"1215", 280, 258, kWhite}},
         {}},
        {"ETA on the hour",
         [](simhost::SimHost& host) {
             ehsi_data_field = 4;
             stpos = 1;
             gsp = 240;
             wpt_dist = 40;  // 10 minutes
             host.SetToken(tok::kZuluHour, 10);
             // Exactly 60 minutes must carry, giving 1100 and not 1060.
             host.SetToken(tok::kZuluMinute, 50);
         },
         {{"1100", 280, 258, kWhite}},
         {}},
        {"ETA at 30 kt",
         [](simhost::SimHost&) { ehsi_data_field = 4, stpos = 1, gsp = 30; },
         {{"---", 280, 258, kWhite}},
         {}},
        {"data field 5 draws nothing",
         [](simhost::SimHost&) { ehsi_data_field = 5; },
         {},
         {"GSPD", "WND", "DIST", "ETA", "---"}},
    };
    for (const BlockCase& c : cases) {
        SCOPED_TRACE(c.what);
        ResetForCase();
        ehsi_mode = 1;
        // Runs after the reset and the default mode, so a setter can override both, as the north
        // arrow case does with mode 3.
        c.set(host);
        const auto screen = EhsiScreen();
        for (const Expected& e : c.shown) {
            EXPECT_TRUE(Has(screen, e.text, e.x, e.y, e.colour)) << e.text;
        }
        for (const char* text : c.absent) EXPECT_EQ(Find(screen, text), nullptr) << text;
    }
}

// Modes without a picture of their own still show the block, drawn about the rose's origin.
TEST_F(EhsiTest, ModesWithoutAPictureDrawOnlyTheDataBlock) {
    // The ground speed field and a heading give the block something to draw; these values stay set
    // for all the frames below.
    ehsi_data_field = 1;
    hdg_window_val = 123;
    const auto block = Record([](gfxtest::Canvas& c) {
        GaugeDisplay display;
        display.width = c.width;
        display.height = c.height;
        // Calling the block directly bypasses DrawEhsi, so the test makes the graphics object
        // itself and must delete it after drawing.
        GdipGraphicsHolder* g = gfx::CreateFromHdc(c.dc());
        DrawEhsiDataBlock(display, g);
        gfx::DeleteGraphics(g);
    });
    // An empty reference would let two blank screens pass as equal, so the test stops here.
    ASSERT_FALSE(block.empty());
    for (int32_t mode : {0, 5}) {
        SCOPED_TRACE(mode);
        ehsi_mode = mode;
        // Spoiled before each frame so that the check for 155 below shows this frame set the
        // origin, not an earlier one.
        disp_origin_y = 0;
        const auto screen = EhsiScreen();
        // Stops on a mismatch, since the loop indexes both lists by the block's size.
        ASSERT_EQ(screen.size(), block.size());
        for (size_t i = 0; i < block.size(); ++i) {
            EXPECT_EQ(screen[i].text, block[i].text);
            // Exact equality, as both recordings should come from the same drawing at the same
            // scale; colours are not compared.
            EXPECT_EQ(screen[i].x, block[i].x);
            EXPECT_EQ(screen[i].y, block[i].y);
        }
        // The rose's origin is the middle of the 330 by 310 canvas.
        EXPECT_EQ(disp_origin_x, 165);
        EXPECT_EQ(disp_origin_y, 155);
    }
    // The map mode draws its own picture besides.
    ehsi_mode = 2;
    EXPECT_GT(EhsiScreen().size(), block.size());
}

}  // namespace
}  // namespace zv_test
