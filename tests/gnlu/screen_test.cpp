// The GNLU's draw entry: its refresh and power gates, the latches it keeps or clears, the design
// space, and the screen conventions as the pages show them.
#include <string>

#include "frame/aircraft_identification.h"
#include "frame/settings.h"
#include "gnlu_fixture.h"

namespace gnlutest {
namespace {

using GnluScreenTest = GnluTest;

// A frame over phase, refresh rate, power and the always-on setting: the screen is drawn or
// black, and a latch is acted on (cleared) only on a drawn, powered frame.
TEST_F(GnluScreenTest, RefreshAndPowerGatesDecideDrawingAndLatches) {
    // Four inputs of one frame and whether it is drawn. The rows show that the two gates are
    // separate: at rate 12 phases 0 and 15 draw while 2 and 14 do not, and the always-on setting
    // stands in for ESS_AC at phase 0 but cannot make phase 14 draw. Rates 18 and 0 let phase 14
    // through.
    struct Case {
        int32_t phase;
        int32_t rate;
        int32_t ess_ac;
        int32_t always_on;
        bool drawn;
    } cases[] = {
        {0, 12, 1, 0, true},  {14, 12, 1, 0, false}, {15, 12, 1, 0, true}, {2, 12, 1, 0, false},
        {14, 18, 1, 0, true}, {14, 0, 1, 0, true},   {0, 12, 0, 0, false}, {0, 12, 0, 1, true},
        {0, 12, 1, 1, true},  {14, 12, 0, 1, false}, {0, 1, 1, 0, true},   {1, 1, 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "phase " << c.phase << " rate " << c.rate << " ESS_AC "
                                        << c.ess_ac << " always on " << c.always_on);
        // All four inputs are set again in each pass, and both latches too, so no row depends on
        // what the row before it left behind.
        global_flash_ctr = c.phase;
        FmsRefreshRate = c.rate;
        ESS_AC = c.ess_ac;
        FmsAlwaysOn = c.always_on;
        gnlu_lsk = 9;  // no action on IDENT
        gnlu_next_page_key = 1;
        const auto shown = Draw();
        EXPECT_EQ(!shown.empty(), c.drawn);
        // Key 9 changes nothing on IDENT, so the latch itself tells whether the frame took it: 0
        // after a drawn frame, still 9 after a skipped or unpowered one.
        EXPECT_EQ(gnlu_lsk, c.drawn ? 0 : 9);
        EXPECT_EQ(gnlu_next_page_key, c.drawn ? 0 : 1);
    }
}

// A key sets the phase to 14, which the default rate skips: the latch waits for phase 15.
TEST_F(GnluScreenTest, AKeyActsOnTheNextDrawnPhase) {
    PressGnluLineKey<6>(nullptr, kMouseLeftSingle);
    EXPECT_EQ(global_flash_ctr, 14);
    Draw();
    EXPECT_EQ(gnlu_lsk, 6);
    EXPECT_EQ(gnlu_page, kGnluIdentPage);
    global_flash_ctr = 15;
    Draw();
    EXPECT_EQ(gnlu_lsk, 0);
    EXPECT_EQ(gnlu_page, kGnluInitRefIndexPage);
}

// A press made without power is not lost: the latch outlives the black frames and is acted on by
// the first powered one.
TEST_F(GnluScreenTest, AnUnpoweredScreenKeepsTheKeyUntilPowerReturns) {
    ESS_AC = 0;
    PressGnluLineKey<6>(nullptr, kMouseLeftSingle);
    // The press left the phase at 14, which the default rate skips. Back at 0 the refresh gate is
    // open, so the black frames below come from the missing power alone.
    global_flash_ctr = 0;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Draw().empty());
    EXPECT_EQ(gnlu_page, kGnluIdentPage);
    ESS_AC = 1;
    Draw();
    EXPECT_EQ(gnlu_page, kGnluInitRefIndexPage);
    EXPECT_EQ(gnlu_lsk, 0);
}

// The third argument is the draw mode. Left key 6 would open the index from IDENT, so an unchanged
// page and latch show that mode 0 returns before any key is handled.
TEST_F(GnluScreenTest, DrawModeZeroBlanksAndKeepsTheLatches) {
    gnlu_lsk = 6;
    EXPECT_TRUE(Draw(398, 302, 0).empty());
    EXPECT_EQ(gnlu_lsk, 6);
    EXPECT_EQ(gnlu_page, kGnluIdentPage);
}

// Here a black screen does not mean a waiting key: unlike the unpowered frame, an unknown page id
// still uses up the latch. The scratchpad holds text so that an empty result also proves the
// bottom line is left out.
TEST_F(GnluScreenTest, APageIdWithoutAPageIsBlackAndClearsTheLatches) {
    for (int32_t page : {0, 2, 52, -1}) {
        gnlu_page = page;
        gnlu_lsk = 6;
        gnlu_scratchpad = "ABC";
        EXPECT_TRUE(Draw().empty()) << page;
        EXPECT_EQ(gnlu_lsk, 0);
    }
}

TEST_F(GnluScreenTest, ASkippedFrameMakesNoObjectAndKeepsTheSize) {
    Draw(796, 604);
    global_flash_ctr = 14;
    gfxtest::Canvas canvas(398, 302);
    gfx::ClearDrawnStrings();
    // Counted once the canvas exists, so that only objects made by DrawGnlu itself can change the
    // number.
    const int32_t before = gfx::LiveObjectCount();
    DrawGnlu(canvas.dc(), 398, 302, 1);
    EXPECT_EQ(gfx::LiveObjectCount(), before);
    EXPECT_EQ(gfx::DrawnStringCount(), 0);
    // The size is taken over only by a frame that draws: the 398 x 302 of the skipped call leaves
    // the 796 x 604 of the first one standing.
    EXPECT_EQ(gnlu_display.width, 796);
    EXPECT_EQ(gnlu_display.height, 604);
    DrawGnlu(nullptr, 398, 302, 1);  // no device context: nothing at all
    EXPECT_EQ(gfx::LiveObjectCount(), before);
}

TEST_F(GnluScreenTest, EveryObjectOfAFrameIsDeletedBeforeItReturns) {
    for (int32_t page : {kGnluIdentPage, kGnluInitRefIndexPage, kGnluTakeoffRefPage,
                         kGnluStoredFlightPlansPage, kGnluStoredPanelsPage,
                         kGnluRoutePage /* the entry boxes of a route with no airports */}) {
        gnlu_page = page;
        const int32_t before = gfx::LiveObjectCount();
        // The page must really have drawn something, or an unchanged object count would prove
        // nothing.
        EXPECT_FALSE(Draw().empty());
        EXPECT_EQ(gfx::LiveObjectCount(), before) << page;
    }
}

// Twice the design size doubles every position and size on the device.
TEST_F(GnluScreenTest, TheDesignSpaceScalesToTheElement) {
    const auto design = Draw(398, 302);
    gfx::ClearDrawnStrings();
    gfxtest::Canvas canvas(796, 604);
    DrawGnlu(canvas.dc(), 796, 604, 1);
    // The loop pairs the strings by index, so both frames must give the same number in the same
    // order.
    ASSERT_EQ(gfx::DrawnStringCount(), static_cast<int32_t>(design.size()));
    for (size_t i = 0; i < design.size(); ++i) {
        const gfx::DrawnString* s = gfx::DrawnStringAt(static_cast<int32_t>(i));
        EXPECT_EQ(s->text, design[i].text);
        // For example, the title IDENT at x 80 lands on device x 160, while its size is still
        // recorded as 22.
        EXPECT_FLOAT_EQ(s->device_x, 2.0f * design[i].x);
        EXPECT_FLOAT_EQ(s->device_y, 2.0f * design[i].y);
        EXPECT_FLOAT_EQ(s->size, design[i].size);  // world units, scaled by the transform
    }
    EXPECT_EQ(gnlu_display.width, 796);
    EXPECT_EQ(gnlu_display.height, 604);
}

TEST_F(GnluScreenTest, TheBottomLineShowsTheMessageBeforeTheScratchpadCutToTheLine) {
    gnlu_scratchpad = "KEPEX";
    EXPECT_EQ(At(Draw(), 0, 280), "KEPEX");
    // The message has 26 letters and the line takes 24, so Y and Z fall off. The scratchpad still
    // holds KEPEX but gives way to the message.
    gnlu_scratchpad_msg = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const auto shown = Draw();
    EXPECT_EQ(At(shown, 0, 280), "ABCDEFGHIJKLMNOPQRSTUVWX");
    const Shown* line = Find(shown, "ABCDEFGHIJKLMNOPQRSTUVWX");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->family, "Zarvelle146_gnlu");
    EXPECT_FLOAT_EQ(line->size, 22.0f);
    EXPECT_EQ(line->colour, kGnluTextColour);
    gnlu_scratchpad_msg = "";
    gnlu_scratchpad = "";
    EXPECT_EQ(At(Draw(), 0, 280), "");
}

TEST_F(GnluScreenTest, AFontFamilyThatIsNotInstalledLeavesItsTextsUndrawn) {
    std::u16string absent = u"Not A Font";
    absent.copy(gnlu_font_family, absent.size());
    // copy() writes no terminator. Without this one the tail of the longer name would stay, and
    // "Zarvelle146_gnlu" would become "Not A Font6_gnlu".
    gnlu_font_family[absent.size()] = u'\0';
    // Emptied so that entry 0 below is the first failure of this very frame.
    gfx::ClearFailedCalls();
    EXPECT_TRUE(Draw().empty());  // IDENT draws in the display font alone
    ASSERT_GE(gfx::KeptFailedCallCount(), 1);
    EXPECT_EQ(gfx::FailedCallAt(0)->status, gfx::kFontFamilyNotFound);
    // POS INIT still draws its dashes in "Courier New".
    gnlu_page = kGnluPosInitPage;
    const auto shown = Draw();
    EXPECT_EQ(shown.size(), 3u);
    for (const Shown& s : shown) EXPECT_EQ(s.family, "Courier New") << s.text;
}

TEST_F(GnluScreenTest, IdentNamesTheAircraftTheDataCycleAndTheUnit) {
    std::snprintf(aircraft_model, sizeof aircraft_model, "AVRO-RJ85");
    std::snprintf(engine_model, sizeof engine_model, "LF507-1F");
    std::snprintf(airac_cycle_text, sizeof airac_cycle_text, "AIRAC 1302");
    std::snprintf(airac_valid_text, sizeof airac_valid_text, "FEB07MAR06/13");
    gnlu_scratchpad = "EGLL";
    const auto shown = Draw();
    // The rows stand in drawing order, because the loop below compares by index. Small labels are
    // 13 units high and data 22; the two bottom prompts are one string, spaced apart by its
    // blanks.
    struct Row {
        float x, y;
        const char* text;
        float size;
    } rows[] = {
        {80, 0, "IDENT", 22},
        {300, 3, "1 / 1", 13},
        {10, 26, "  A I R C R A F T", 13},
        {270, 26, "E N G I N E S", 13},
        {0, 43, "AVRO-RJ85", 22},
        {280, 43, "LF507-1F", 22},
        {10, 73, "  N A V    D A T A", 13},
        {270, 73, "A C T I V E", 13},
        {0, 88, "AIRAC 1302", 22},
        {215, 88, "FEB07MAR06/13", 22},
        {5, 155, "  H W  C O N F I G", 13},
        {250, 155, "S U P P    D A T A", 13},
        {0, 170, "822-1411-001", 22},
        {220, 170, "ZV146 Ver-SP2", 22},
        {5, 195, "  S W  C O N F I G", 13},
        {0, 210, "831-5711-003", 22},
        {0, 253, "<INDEX                               POS INIT>", 22},
        {0, 280, "EGLL", 22},
    };
    ASSERT_EQ(shown.size(), std::size(rows));
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].text, rows[i].text);
        EXPECT_FLOAT_EQ(shown[i].x, rows[i].x) << rows[i].text;
        EXPECT_FLOAT_EQ(shown[i].y, rows[i].y) << rows[i].text;
        EXPECT_FLOAT_EQ(shown[i].size, rows[i].size) << rows[i].text;
        EXPECT_EQ(shown[i].colour, kGnluTextColour);
        EXPECT_EQ(shown[i].family, "Zarvelle146_gnlu");
    }
}

// Empty aircraft and engine names stay empty, but the cycle texts become blanks: 9 for the cycle
// and 13 for its validity, the width of "FEB07MAR06/13".
TEST_F(GnluScreenTest, IdentWithoutAnIdentifiedAircraftPadsTheCycleTexts) {
    aircraft_model[0] = engine_model[0] = '\0';
    airac_cycle_text[0] = airac_valid_text[0] = '\0';
    const auto shown = Draw();
    EXPECT_EQ(At(shown, 0, 43), "");
    EXPECT_EQ(At(shown, 280, 43), "");
    EXPECT_EQ(At(shown, 0, 88), std::string(9, ' '));
    EXPECT_EQ(At(shown, 215, 88), std::string(13, ' '));
}

TEST_F(GnluScreenTest, IdentKeysOpenTheIndexAndPosInit) {
    gnlu_lsk = 6;
    Draw();
    EXPECT_EQ(gnlu_page, kGnluInitRefIndexPage);

    gnlu_page = kGnluIdentPage;
    gnlu_lsk = 12;
    Draw();
    EXPECT_EQ(gnlu_page, kGnluPosInitPage);
    for (int32_t key = 1; key <= 11; ++key) {
        if (key == 6) continue;
        // IDENT is set again for each key, so a key that leaves the page fails its own pass only.
        gnlu_page = kGnluIdentPage;
        gnlu_lsk = key;
        Draw();
        EXPECT_EQ(gnlu_page, kGnluIdentPage) << key;
    }
}

// The scratchpad text and key 6 are there to be ignored: one string in all means no bottom line,
// and the page stays. The frame is drawn at double size, yet x reads 80, since Draw gives
// positions in design units.
TEST_F(GnluScreenTest, TakeoffRefShowsOnlyItsGreenArialTitle) {
    gnlu_page = kGnluTakeoffRefPage;
    gnlu_scratchpad = "ABC";
    gnlu_lsk = 6;
    const auto shown = Draw(796, 604);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "TAKEOFF  REF");
    EXPECT_FLOAT_EQ(shown[0].x, 80);
    EXPECT_FLOAT_EQ(shown[0].y, 0);
    EXPECT_EQ(shown[0].family, "Arial");
    EXPECT_FLOAT_EQ(shown[0].size, 22);
    EXPECT_EQ(shown[0].colour, kGnluGreen);
    EXPECT_EQ(gnlu_page, kGnluTakeoffRefPage);
}

TEST_F(GnluScreenTest, TheIndexListsItsPromptsWithoutLabels) {
    gnlu_page = kGnluInitRefIndexPage;
    const auto shown = Draw();
    struct Row {
        float x, y;
        const char* text;
    } rows[] = {
        {63, 0, "INIT/REF  INDEX"},  {0, 43, "<IDENT"},
        {260, 43, "NAV DATA>"},      {0, 85, "<POS"},
        {215, 85, "FLIGHT PLANS>"},  {0, 128, "<PERF"},
        {210, 128, "LOAD ATC RTE>"}, {265, 175, "LOAD PNL>"},
        {0, 210, "<APPROACH"},       {265, 210, "SAVE PNL>"},
        {0, 253, "<LOAD FUEL"},      {265, 253, "SAVE FPL>"},
    };
    ASSERT_EQ(shown.size(), std::size(rows));  // an empty bottom line draws nothing
    // Prompts are looked up by position, so their order is free; the equal count above rules out
    // extra strings.
    for (const Row& row : rows) EXPECT_EQ(At(shown, row.x, row.y), row.text);
    for (const Shown& s : shown) EXPECT_FLOAT_EQ(s.size, 22.0f) << s.text;
}

}  // namespace
}  // namespace gnlutest
