// The simulated host itself: later scenarios rely on its clock, mouse routing and key events.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "frame/tokens.h"
#include "panel.h"
#include "platform/gfx.h"
#include "platform/gfx_record.h"
#include "scenario.h"
#include "sim_host.h"

namespace {

std::vector<std::string> calls;

int32_t ParentFunction(PixPoint* p, uint32_t flags) {
    calls.push_back("parent " + std::to_string(p->x) + "," + std::to_string(p->y) + " " +
                    std::to_string(flags));
    return 0;
}
int32_t LeftChild(PixPoint* p, uint32_t) {
    calls.push_back("left " + std::to_string(p->x) + "," + std::to_string(p->y));
    return 0;
}
int32_t RightChild(PixPoint* p, uint32_t) {
    calls.push_back("right " + std::to_string(p->x) + "," + std::to_string(p->y));
    return 0;
}

std::vector<int32_t> services_seen;
void RecordingCallback(GaugeHeader*, int32_t service, uint32_t) {
    services_seen.push_back(service);
}

// A knob: a parent at (100,50) 72 x 28 whose left and right halves are children, and a second
// parent at (0,0) 20 x 20 that takes left and right clicks itself.
MouseRect knob_rects[] = {
    {kMouseRectParent, 100, 50, 72, 28, kCursorNone, 0, nullptr},
    {kMouseRectChild, 0, 0, 36, 28, kCursorDownArrow, 0x20200000, LeftChild},
    {kMouseRectChild, 37, 0, 36, 28, kCursorUpArrow, 0x20200000, RightChild},
    {kMouseRectParentEnd, 0, 0, 0, 0, 0, 0, nullptr},
    {kMouseRectParent, 0, 0, 20, 20, kCursorHand, 0xA0000000, ParentFunction},
    {kMouseRectEnd, 0, 0, 0, 0, 0, 0, nullptr},
};
ElementHeader knob_element{};
ElementHeader* knob_elements[] = {&knob_element, nullptr};
GaugeHeader knob_gauge{800,     "KNOB",     knob_elements,    nullptr, nullptr,
                       nullptr, nullptr,    nullptr,          nullptr, nullptr,
                       313,     knob_rects, RecordingCallback};
LinkageRecord fake_linkage{0x13, nullptr, nullptr, 0, 0, 0x900, {&knob_gauge, nullptr}};
ImportTableRecord fake_imports{{0x0F, nullptr}, {0, nullptr}};

class SimHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        calls.clear();
        services_seen.clear();
    }
    simhost::SimHost host;
    simhost::Panel panel{host, simhost::ModuleImage{&fake_linkage, &fake_imports, nullptr}};
};

TEST_F(SimHostTest, ClicksReachTheRectangleUnderThePointer) {
    panel.Load();
    EXPECT_EQ(fake_imports.panel_services_entry.pointer, host.services());
    ASSERT_TRUE(panel.Place("KNOB", "2"));
    EXPECT_STREQ(panel.Find("KNOB")->header.parameters, "2");
    struct Case {
        int x, y;
        uint32_t flags;
        bool taken;
        const char* call;
    } cases[] = {
        {105, 60, kMouseLeftSingle, true, "left 5,10"},
        {140, 51, kMouseLeftSingle, true, "right 3,1"},
        {136, 60, kMouseLeftSingle, false, nullptr},  // the gap between the halves
        {105, 60, kMouseRightSingle, false, nullptr},
        {105, 60, kMouseLeftSingle | kMouseDownRepeat, true, "left 5,10"},
        {3, 4, kMouseRightSingle, true, "parent 3,4 2147483648"},
        {25, 4, kMouseLeftSingle, false, nullptr},
        {99, 50, kMouseLeftSingle, false, nullptr},
    };
    for (const auto& c : cases) {
        calls.clear();
        EXPECT_EQ(panel.Click("KNOB", c.x, c.y, c.flags), c.taken) << c.x << "," << c.y;
        if (c.call) {
            ASSERT_EQ(calls.size(), 1u) << c.x << "," << c.y;
            EXPECT_EQ(calls[0], c.call);
        } else {
            EXPECT_TRUE(calls.empty()) << c.x << "," << c.y;
        }
    }
    EXPECT_FALSE(panel.Click("NO_SUCH_GAUGE", 1, 1, kMouseLeftSingle));
}

TEST_F(SimHostTest, LifecycleOrderAndClock) {
    panel.Load();
    panel.Place("KNOB");
    panel.Install();
    panel.Initialize();
    panel.Connect();
    for (int i = 0; i < 18; ++i) panel.Frame();
    panel.Disconnect();
    ASSERT_GE(services_seen.size(), 4u);
    EXPECT_EQ(services_seen[0], kServiceBeforeInstall);
    EXPECT_EQ(services_seen[1], kServiceBeforeInitialize);
    EXPECT_EQ(services_seen[2], kServiceConnect);
    EXPECT_EQ(services_seen[3], kServiceBeforeUpdate);
    EXPECT_EQ(services_seen[4], kServiceBeforeDraw);
    EXPECT_EQ(services_seen.back(), kServiceDisconnect);
    EXPECT_EQ(services_seen.size(), 3u + 2 * 18 + 1);
    EXPECT_NEAR(host.Token(simhost::kTokenSimTime), 1.0, 1e-9);
    EXPECT_EQ(host.Token(simhost::kTokenTick18), 18.0);
    panel.frame_seconds = 0.5;
    panel.RunSeconds(2.0);
    EXPECT_EQ(panel.frame_count(), 22u);
    EXPECT_EQ(host.Token(simhost::kTokenTick18), 54.0);
}

void EchoHandler(uint32_t id, uint32_t value, void*) {
    simhost::CurrentHost()->services()->trigger_key_event(id, value + 1);
}

TEST_F(SimHostTest, KeyEventsAreRecordedAndAnEchoLoopStops) {
    PanelServices* s = host.services();
    s->register_key_event_handler(EchoHandler, nullptr);
    host.SendKeyEvent(0x10001, 0);
    // The host's own event, then the handler's echoes until the nesting limit.
    ASSERT_FALSE(host.key_events().empty());
    EXPECT_FALSE(host.key_events()[0].from_module);
    EXPECT_LE(host.key_events().size(), 20u);
    s->unregister_key_event_handler(EchoHandler, nullptr);
    EXPECT_EQ(host.key_handler_count(), 0u);
}

TEST_F(SimHostTest, NamedVariablesAndExpressions) {
    PanelServices* s = host.services();
    const int32_t id = s->register_named_variable("gnd_ign_switch");
    EXPECT_EQ(s->check_named_variable("gnd_ign_switch"), id);
    EXPECT_EQ(s->check_named_variable("nope"), -1);
    s->set_named_variable_value(id, 2.0);
    EXPECT_EQ(host.Named("gnd_ign_switch"), 2.0);
    s->unregister_var_by_name("gnd_ign_switch");
    EXPECT_TRUE(host.RegisteredNames().empty());

    host.SetExpression("(A:TITLE,string)", {0, 0, "Avro RJ85"});
    double d = -1;
    const char* text = nullptr;
    EXPECT_EQ(s->execute_calculator_code("(A:TITLE,string)", &d, nullptr, &text), 1);
    EXPECT_STREQ(text, "Avro RJ85");
    EXPECT_EQ(s->execute_calculator_code("(A:UNKNOWN,bool)", &d, nullptr, nullptr), 0);

    TokenVar gps{};
    s->initialize_var_by_name(&gps, "FS2002 GPS DATA");
    EXPECT_EQ(gps.var_ptr, nullptr);
    host.SetDataBlock("FS2002 GPS DATA", std::vector<unsigned char>(64, 0));
    s->initialize_var_by_name(&gps, "FS2002 GPS DATA");
    EXPECT_NE(gps.var_ptr, nullptr);
}

// Two images of one module file: `unload` frees the first, and the next command that needs the
// module maps the file afresh, here as the second image.
std::vector<std::string> module_calls;
void FirstInit() { module_calls.push_back("init 1"); }
void FirstDeinit() { module_calls.push_back("deinit 1"); }
void SecondInit() { module_calls.push_back("init 2"); }
void SecondDeinit() { module_calls.push_back("deinit 2"); }
void SecondCallback(GaugeHeader*, int32_t service, uint32_t) {
    if (service == kServiceConnect) module_calls.push_back("connect 2");
}
ElementHeader second_element{};
ElementHeader* second_elements[] = {&second_element, nullptr};
GaugeHeader second_gauge{800,     "KNOB",     second_elements, nullptr, nullptr,
                         nullptr, nullptr,    nullptr,         nullptr, nullptr,
                         313,     knob_rects, SecondCallback};
LinkageRecord first_linkage{0x13, FirstInit, FirstDeinit, 0, 0, 0x900, {&knob_gauge, nullptr}};
LinkageRecord second_linkage{0x13, SecondInit, SecondDeinit, 0, 0, 0x900, {&second_gauge, nullptr}};
ImportTableRecord second_imports{{0x0F, nullptr}, {0, nullptr}};

TEST(ScenarioReload, UnloadThenStartRunsAFreshImageInTheSameSimulator) {
    module_calls.clear();
    simhost::SimHost host;
    simhost::Panel panel{host, simhost::ModuleImage{&first_linkage, &fake_imports, nullptr}};
    std::ostringstream out;
    simhost::ScenarioRunner runner(host, panel, out);
    int reloads = 0;
    runner.reload_module = [&](simhost::ModuleImage* image, std::string*) {
        ++reloads;
        *image = simhost::ModuleImage{&second_linkage, &second_imports, nullptr};
        return true;
    };
    std::istringstream script(
        "gauge KNOB\n"
        "start\n"
        "frames 4\n"
        "token 61 250\n"
        "unload\n"
        "expect-frames 4\n"  // checks alone do not bring the module back
        "gauge KNOB\n"
        "start\n"
        "frames 2\n"
        "expect-frames 6\n");
    EXPECT_TRUE(runner.Run(script, "t.scn", ".")) << out.str();
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(module_calls,
              (std::vector<std::string>{"init 1", "deinit 1", "init 2", "connect 2", "deinit 2"}));
    // The second image got the host's services; the simulator's state and clock ran on.
    EXPECT_EQ(second_imports.panel_services_entry.pointer, host.services());
    EXPECT_EQ(host.Token(61), 250.0);
    EXPECT_NEAR(host.Token(simhost::kTokenSimTime), 6.0 / 18.0, 1e-9);
    ASSERT_EQ(panel.instances().size(), 1u);
    EXPECT_EQ(panel.instances()[0].header.callback, SecondCallback);
}

TEST(ScenarioReload, AModuleThatCannotBeMappedAgainStopsTheScript) {
    module_calls.clear();
    simhost::SimHost host;
    simhost::Panel panel{host, simhost::ModuleImage{&first_linkage, &fake_imports, nullptr}};
    std::ostringstream out;
    simhost::ScenarioRunner runner(host, panel, out);
    runner.reload_module = [](simhost::ModuleImage*, std::string* why) {
        *why = "gone";
        return false;
    };
    std::istringstream script(
        "start\n"
        "unload\n"
        "start\n"
        "frames 2\n"
        "expect-frames 0\n");
    EXPECT_FALSE(runner.Run(script, "t.scn", "."));
    EXPECT_EQ(runner.failed(), 3) << out.str();
    EXPECT_NE(out.str().find("the module is loaded again: gone"), std::string::npos) << out.str();
    EXPECT_TRUE(panel.instances().empty());
    EXPECT_EQ(module_calls, (std::vector<std::string>{"init 1", "deinit 1"}));
}

TEST(ScenarioLines, WordsQuotesAndComments) {
    using V = std::vector<std::string>;
    EXPECT_EQ(simhost::SplitScenarioLine("  token 61 250.5  # ias"), (V{"token", "61", "250.5"}));
    EXPECT_EQ(simhost::SplitScenarioLine("expr \"(A:TITLE,string)\" text \"Avro RJ85 # x\""),
              (V{"expr", "(A:TITLE,string)", "text", "Avro RJ85 # x"}));
    EXPECT_EQ(simhost::SplitScenarioLine("expect-log \"\""), (V{"expect-log", ""}));
    EXPECT_TRUE(simhost::SplitScenarioLine("# only a comment").empty());
}

TEST_F(SimHostTest, ScenarioFailuresAreCounted) {
    std::ostringstream out;
    simhost::ScenarioRunner runner(host, panel, out);
    std::istringstream script(
        "gauge KNOB\n"
        "named zv_x 3\n"
        "expect-named zv_x 3\n"
        "expect-named zv_x 4\n"
        "expect-named zv_nothing 0\n"
        "print zv_nothing\n"
        "click KNOB 105 60\n"
        "frames 2\n"
        "expect-frames 2\n"
        "bogus-command\n");
    EXPECT_FALSE(runner.Run(script, "t.scn", "."));
    EXPECT_EQ(runner.passed(), 3);
    EXPECT_EQ(runner.failed(), 3);
    EXPECT_NE(out.str().find("unknown command 'bogus-command'"), std::string::npos);
    // A name no one registered or set reads 0, and says it is none rather than "got 0".
    EXPECT_NE(out.str().find("zv_nothing = 0 (no named variable zv_nothing"), std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("zv_nothing: no named variable of that name"), std::string::npos);
    EXPECT_NE(out.str().find("t.scn: 3 passed, 3 failed"), std::string::npos);
}

// Every command of simhost's tables has its row in docs/simhost.md.
TEST(ScenarioCommands, EveryCommandIsDocumented) {
    std::ifstream file(std::string(ZV_SOURCE_DIR) + "/docs/simhost.md");
    std::stringstream text;
    text << file.rdbuf();
    const std::string doc = text.str();
    ASSERT_FALSE(doc.empty());
    const std::vector<std::string> names = simhost::ScenarioRunner::CommandNames();
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        EXPECT_TRUE(doc.find("`" + name + " ") != std::string::npos ||
                    doc.find("`" + name + "`") != std::string::npos)
            << name;
    }
}

// A token by its name in frame/token_list.inc is the token of that id: `token n1_1 60` is
// `token 624 60`, for every name of the table and all three token commands.
TEST_F(SimHostTest, TokensByNameSetTheTokenOfTheirId) {
    const auto run = [&](const std::string& line) {
        std::ostringstream out;
        simhost::ScenarioRunner runner(host, panel, out);
        std::istringstream script(line + "\n");
        runner.RunLines(script, "t.scn", ".");
        EXPECT_EQ(runner.failed(), 0) << line << "\n" << out.str();
    };
    run("token n1_1 60");
    EXPECT_EQ(host.Token(624), 60.0);
    run("token 625 61");
    EXPECT_EQ(host.Token(625), 61.0);
    run("token n2_1 62");
    EXPECT_EQ(host.Token(625), 62.0);
    for (const TokenInfo& token : kTokens) {
        SCOPED_TRACE(token.name);
        run(std::string("token ") + token.name + " 12.5");
        EXPECT_EQ(host.Token(token.id), 12.5);
        run(std::string("token-int ") + token.name + " 0x1130");
        EXPECT_EQ(host.Token(token.id), 0x1130);
    }
}

// A line with too few or too many words, or a word that is not one the command takes, fails
// with the command's usage; a line that is right still runs after it.
TEST_F(SimHostTest, WrongArgumentsPrintTheUsageAndFail) {
    struct Case {
        const char* line;
        const char* usage;
    } cases[] = {
        {"token 61", "usage: token ID|NAME VALUE"},
        {"token 61 2 3", "usage: token ID|NAME VALUE"},
        {"token n1_9 60", "unknown token name 'n1_9'"},
        {"frames", "usage: frames N"},
        {"frames x", "not a number: x"},
        {"frame-ms random 10", "usage: frame-ms MS or frame-ms random MIN MAX [SEED]"},
        {"expect-element KNOB 0 visible", "usage: expect-element GAUGE N shown|hidden"},
        {"until 5 frames 2", "usage: until SECONDS EXPECT-LINE"},
        {"aircraft 51 -1 5000", "usage: aircraft LAT LON ALT HDG IAS"},
        {"root-temp now", "usage: root-temp"},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        simhost::ScenarioRunner runner(host, panel, out);
        std::istringstream script(std::string("gauge KNOB\n") + c.line + "\nexpect-frames 0\n");
        EXPECT_FALSE(runner.Run(script, "t.scn", ".")) << c.line;
        EXPECT_EQ(runner.failed(), 1) << c.line;
        EXPECT_EQ(runner.passed(), 1) << c.line;
        EXPECT_NE(out.str().find(std::string("t.scn:2: ") + c.usage), std::string::npos)
            << c.line << "\n"
            << out.str();
    }
}

// A program that goes on driving the panel after its set-up script (the soak) gets the panel as
// the script left it, and the end only when it asks for it.
TEST_F(SimHostTest, ScenarioInTwoHalvesLeavesThePanelRunningUntilTheEnd) {
    std::ostringstream out;
    simhost::ScenarioRunner runner(host, panel, out);
    std::istringstream script(
        "gauge KNOB\n"
        "aircraft 51.0 -1.0 5000 300 250\n"
        "frames 2\n"
        "expect-frames 2\n");
    runner.RunLines(script, "setup.scn", ".");
    EXPECT_EQ(runner.failed(), 0);
    ASSERT_NE(runner.aircraft(), nullptr);
    const auto disconnects = [] {
        return std::count(services_seen.begin(), services_seen.end(), kServiceDisconnect);
    };
    EXPECT_EQ(disconnects(), 0);
    const double lat = runner.aircraft()->lat;
    panel.Frame();
    EXPECT_EQ(panel.frame_count(), 3u);
    EXPECT_NE(runner.aircraft()->lat, lat);  // still flown by the panel's frames
    EXPECT_TRUE(runner.End());
    EXPECT_EQ(disconnects(), 1);
    EXPECT_NE(out.str().find("setup.scn: 1 passed, 0 failed"), std::string::npos);
}

// A drawing gauge named like the GNS-XLS: its ON key counts presses, and every second frame it
// draws "ON n" in yellow at (20, 30) and a green pixel block at (5, 5) into its screen element.
int presses = 0;
bool press_sends_key = false;  // ON also sends the key event 0x10001 with the count
int32_t OnKey(PixPoint*, uint32_t) {
    ++presses;
    if (press_sends_key) simhost::CurrentHost()->services()->trigger_key_event(0x10001, presses);
    return 0;
}
MouseRect drawing_rects[] = {
    {kMouseRectParent, 227, 8, 40, 20, kCursorHand, 0, nullptr},
    {kMouseRectChild, 0, 0, 40, 20, kCursorHand, kMouseLeftSingle, OnKey},
    {kMouseRectParentEnd, 0, 0, 0, 0, 0, 0, nullptr},
    {kMouseRectEnd, 0, 0, 0, 0, 0, 0, nullptr},
};
ElementHeader drawn_screen{
    kElementStaticImage, 256, {90, 57}, 0x24, nullptr, nullptr, nullptr, 0, 0, nullptr};
ElementHeader* drawn_children[] = {&drawn_screen, nullptr};
ElementHeader drawing_bezel{kElementStaticImage, 272,     {0, 0}, 0, nullptr,
                            drawn_children,      nullptr, 0,      0, nullptr};
ElementHeader* drawing_elements[] = {&drawing_bezel, nullptr};
int frames_seen = 0;
void DrawingCallback(GaugeHeader*, int32_t service, uint32_t) {
    if (service != kServiceBeforeDraw || !drawn_screen.device_context) return;
    if (++frames_seen % 2) return;  // a refresh gate: every second frame draws
    gfx::Graphics* g = gfx::CreateFromHdc(drawn_screen.device_context);
    gfx::GraphicsClear(g, 0xFF000000u);
    gfx::Brush* brush = nullptr;
    gfx::CreateSolidFill(0xFF00FF00u, &brush);
    gfx::FillRectangleI(g, brush, 5, 5, 4, 4);
    gfx::DeleteBrush(brush);
    gfx::CreateSolidFill(0xFFFFFF00u, &brush);
    gfx::FontFamily* family = nullptr;
    gfx::CreateFontFamilyFromName(u"DejaVu Sans Mono", &family);
    gfx::Font* font = nullptr;
    gfx::CreateFont(family, 16, 0, gfx::kUnitPixel, &font);
    const std::u16string text = u"ON " + std::u16string(1, u'0' + presses);
    const gfx::RectF at{20, 30, 0, 0};
    gfx::DrawString(g, text.c_str(), static_cast<int32_t>(text.size()), font, at, nullptr, brush);
    gfx::DeleteFont(font);
    gfx::DeleteFontFamily(family);
    gfx::DeleteBrush(brush);
    gfx::DeleteGraphics(g);
}
GaugeHeader drawing_gauge{800,     "GNSXLS",      drawing_elements, nullptr, nullptr,
                          nullptr, nullptr,       nullptr,          nullptr, nullptr,
                          312,     drawing_rects, DrawingCallback};
LinkageRecord drawing_linkage{0x13, nullptr, nullptr, 0, 0, 0x900, {&drawing_gauge, nullptr}};
const gfx::DrawnStringAccess in_process_record = {gfx::DrawnStringCount, gfx::DrawnStringAt,
                                                  gfx::ClearDrawnStrings, gfx::GraphicsMadeCount,
                                                  gfx::LiveObjectCount};

// A script run against the drawing gauge on a fresh panel, its scripts' paths relative to
// `folder`: whether every line held, the counts and what the runner said.
struct DrawingRun {
    bool ok;
    int passed, failed;
    std::string said;
};
DrawingRun RunWithDrawingGauge(const std::string& text, const std::string& folder = ".") {
    presses = 0;
    frames_seen = 0;
    simhost::SimHost host;
    simhost::ModuleImage image{&drawing_linkage, &fake_imports, nullptr};
    image.drawn_strings = &in_process_record;
    simhost::Panel panel{host, image};
    std::ostringstream out;
    simhost::ScenarioRunner runner(host, panel, out);
    std::istringstream script(text);
    const bool ok = runner.Run(script, "t.scn", folder);
    return {ok, runner.passed(), runner.failed(), out.str()};
}

// press, expect-text, expect-no-text, print-text, expect-pixel and resource-size against a
// gauge that draws every second frame: the text of its last drawn frame stays readable.
TEST(ScenarioScreenCommands, PressReadTextAndPixels) {
    const DrawingRun run = RunWithDrawingGauge(
        "gauge GNSXLS\n"
        "resource-size 256 292 217\n"
        "frames 2\n"
        "expect-text GNSXLS \"ON 0\" 20 30 0xFFFFFF00\n"
        "press GNSXLS ON\n"
        "frames 1\n"                           // gated: nothing drawn, old text kept
        "expect-text GNSXLS \"ON 0\" 21 29\n"  // within a pixel
        "frames 1\n"
        "expect-text GNSXLS \"ON 1\" 20 30\n"
        "expect-no-text GNSXLS \"ON 0\"\n"
        "expect-pixel GNSXLS 6 6 0xFF00FF00\n"
        "expect-pixel GNSXLS 100 100 0xFF000000\n"
        "print-text GNSXLS\n"
        "resource-size 256 584 434\n"
        "frames 2\n"
        "expect-pixel GNSXLS 583 433 0xFF000000\n"
        // Expected to fail: wrong place, wrong colour, unknown key, drawn text, pixel outside.
        "expect-text GNSXLS \"ON 1\" 40 60\n"
        "expect-text GNSXLS \"ON 1\" 20 30 0xFF00FF00\n"
        "press GNSXLS BRT\n"
        "expect-no-text GNSXLS \"ON 1\"\n"
        "expect-pixel GNSXLS 584 10 0xFF000000\n");
    EXPECT_FALSE(run.ok);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(run.passed, 8) << run.said;
    EXPECT_EQ(run.failed, 5) << run.said;
    EXPECT_NE(run.said.find("\"ON 1\" at 20,30 0xFFFFFF00"), std::string::npos) << run.said;
}

}  // namespace

namespace {

// golden-record against the same drawing gauge: a record that matches passes, one that differs
// fails naming the step and the line and leaves the whole record beside the build.
TEST(ScenarioGoldenRecord, ARunIsComparedStepByStepWithItsRecord) {
    const std::string folder = ::testing::TempDir() + "zv146_golden_record_test";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // A record that differs is written below the folder simhost runs in: here, the test's own.
    const std::filesystem::path started_in = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    {
        // Step 2 (the gated frame) drew nothing new; a constant screen is left out.
        std::ofstream(folder + "/run.txt") << "== 1 frames 2\n"
                                              "text GNSXLS\n"
                                              "20 30 0xFFFFFF00 \"ON 0\"\n"
                                              "shown GNSXLS 11\n"  // the bezel and the screen
                                              "== 2 frames 1\n"
                                              "== 3 frames 1\n"
                                              "text GNSXLS changed\n"
                                              "0: 20 30 0xFFFFFF00 \"ON 1\"\n"
                                              "== 4 until 1 expect-frames 5\n";
    }
    const auto run = [&](const std::string& presses_in_step_two, std::string* said) {
        const DrawingRun result = RunWithDrawingGauge(
            "gauge GNSXLS\n"
            "resource-size 256 292 217\n"
            "golden-record run.txt\n"
            "frames 2\n"
            "press GNSXLS ON\n"
            "frames 1\n" +
                presses_in_step_two +
                "frames 1\n"
                "until 1 expect-frames 5\n",
            folder);
        *said = result.said;
        return result.ok;
    };
    std::string said;
    EXPECT_TRUE(run("", &said)) << said;
    EXPECT_FALSE(run("press GNSXLS ON\n", &said));
    EXPECT_NE(said.find("line 8 after \"== 3 frames 1\": want \"0: 20 30 0xFFFFFF00 \"ON 1\"\", "
                        "got \"0: 20 30 0xFFFFFF00 \"ON 2\"\""),
              std::string::npos)
        << said;
    std::ifstream actual(folder + "/golden/run.actual.txt");
    std::stringstream text;
    text << actual.rdbuf();
    EXPECT_NE(text.str().find("\"ON 2\""), std::string::npos) << text.str();
    // No record to compare with is a failure, not a pass.
    std::filesystem::remove(folder + "/run.txt");
    EXPECT_FALSE(run("", &said));
    EXPECT_NE(said.find("no such file"), std::string::npos) << said;
    std::filesystem::current_path(started_in);
    std::filesystem::remove_all(folder);
}

// The key events the module sends after clear-keys are recorded as those before it.
TEST(ScenarioGoldenRecord, KeyEventsAfterClearKeysAreRecorded) {
    const std::string folder = ::testing::TempDir() + "zv146_golden_keys_test";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    ::setenv("ZV_UPDATE_GOLDEN", "1", 1);
    press_sends_key = true;
    const DrawingRun result = RunWithDrawingGauge(
        "gauge GNSXLS\n"
        "resource-size 256 292 217\n"
        "golden-record run.txt\n"
        "press GNSXLS ON\n"
        "frames 1\n"
        "press GNSXLS ON\n"
        "clear-keys\n"
        "press GNSXLS ON\n"
        "frames 1\n"
        "press GNSXLS ON\n"
        "frames 1\n",
        folder);
    ::unsetenv("ZV_UPDATE_GOLDEN");
    press_sends_key = false;
    EXPECT_TRUE(result.ok) << result.said;
    std::ifstream written(folder + "/run.txt");
    std::stringstream text;
    text << written.rdbuf();
    const std::string record = text.str();
    std::string keys;
    for (size_t at = record.find("key "); at != std::string::npos; at = record.find("key ", at)) {
        const size_t end = record.find('\n', at);
        keys += record.substr(at, end - at) + ";";
        at = end;
    }
    EXPECT_EQ(keys, "key 0x10001 1 x1;key 0x10001 2 x1;key 0x10001 3 x1;key 0x10001 4 x1;")
        << record;
    std::filesystem::remove_all(folder);
}

}  // namespace
