// Scenario scripts split into files, flown with frames of random length and with floating-point
// exceptions trapped: the whole flight is made of these, so a fault here hides faults there.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "float_trap.h"
#include "panel.h"
#include "scenario.h"
#include "sim_host.h"

namespace {

namespace fs = std::filesystem;

// A gauge whose update routine (from its third call on), mouse function and key handler each do
// the arithmetic set for them (none, divide, invalid, overflow), and keep its result.
enum class Fault { kNone, kDivide, kInvalid, kOverflow };
Fault update_fault = Fault::kNone, mouse_fault = Fault::kNone, key_fault = Fault::kNone;
volatile double operand = 0.0;
double result = 0.0;
int updates = 0;

void DoFault(Fault fault) {
    switch (fault) {
        case Fault::kNone:
            result = 1.0;
            break;
        case Fault::kDivide:
            result = 1.0 / operand;
            break;
        case Fault::kInvalid:
            result = operand / operand;
            break;
        case Fault::kOverflow:
            result = (operand + 1e300) * 1e300;
            break;
    }
}
void Update() {
    if (++updates > 2) DoFault(update_fault);
}
int32_t Mouse(PixPoint*, uint32_t) {
    DoFault(mouse_fault);
    return 0;
}
void KeyHandler(uint32_t, uint32_t, void*) { DoFault(key_fault); }

MouseRect rects[] = {
    {kMouseRectParent, 0, 0, 20, 20, kCursorHand, kMouseLeftSingle, Mouse},
    {kMouseRectEnd, 0, 0, 0, 0, 0, 0, nullptr},
};
ElementHeader element{};
ElementHeader* elements[] = {&element, nullptr};
GaugeHeader gauge{800,     "SUMS",  elements, nullptr, nullptr, nullptr, Update,
                  nullptr, nullptr, nullptr,  313,     rects,   nullptr};
LinkageRecord linkage{0x13, nullptr, nullptr, 0, 0, 0x900, {&gauge, nullptr}};
ImportTableRecord imports{{0x0F, nullptr}, {0, nullptr}};

class ScenarioScript : public ::testing::Test {
protected:
    void SetUp() override {
        update_fault = mouse_fault = key_fault = Fault::kNone;
        operand = 0.0;
        result = 0.0;
        updates = 0;
        simhost::FloatTrap::Reset();
        folder = fs::temp_directory_path() /
                 ("zv146_script_test_" + std::to_string(std::random_device{}()));
        fs::create_directories(folder);
    }
    void TearDown() override {
        std::error_code error;
        fs::current_path(fs::temp_directory_path(), error);
        fs::remove_all(folder, error);
        simhost::FloatTrap::Reset();
    }
    void Write(const std::string& relative, const std::string& text) {
        fs::create_directories((folder / relative).parent_path());
        std::ofstream(folder / relative) << text;
    }
    // Runs a script's text as FOLDER/main.scn on a fresh panel.
    bool Run(const std::string& text) {
        Write("main.scn", text);
        std::ifstream script(folder / "main.scn");
        simhost::SimHost host;
        simhost::Panel panel{host, simhost::ModuleImage{&linkage, &imports, nullptr}};
        panel.before_frame = [this](double seconds) { frame_lengths.push_back(seconds); };
        simhost::ScenarioRunner runner(host, panel, out);
        host.services()->register_key_event_handler(KeyHandler, nullptr);
        const bool ok = runner.Run(script, "main.scn", folder.string());
        passed = runner.passed();
        failed = runner.failed();
        not_checkable = runner.not_checkable();
        end_time = panel.sim_time();
        return ok;
    }

    fs::path folder;
    std::ostringstream out;
    std::vector<double> frame_lengths;
    int passed = 0, failed = 0, not_checkable = 0;
    double end_time = 0.0;
};

TEST_F(ScenarioScript, IncludedScriptsRunInPlaceAndFailuresNameTheirFileAndLine) {
    // main.scn -> parts/a.scn -> parts/deeper/b.scn; b sets a root folder relative to itself.
    Write("parts/deeper/world/zv146.log", "ready\n");
    Write("parts/deeper/b.scn",
          "root world\n"
          "expect-log ready\n"
          "expect-frames 99  # wrong on purpose\n");
    Write("parts/a.scn",
          "# a comment line\n"
          "frames 2\n"
          "include deeper/b.scn\n"
          "frames 1\n");
    EXPECT_FALSE(
        Run("gauge SUMS\n"
            "include parts/a.scn\n"
            "expect-frames 3\n"));
    EXPECT_EQ(passed, 2) << out.str();
    EXPECT_EQ(failed, 1) << out.str();
    EXPECT_NE(out.str().find("FAIL parts/deeper/b.scn:3, included from parts/a.scn:3, included "
                             "from main.scn:2: frames run: 99 (got 2)"),
              std::string::npos)
        << out.str();
}

TEST_F(ScenarioScript, AnIncludeThatCannotBeReadOrNeverEndsFails) {
    Write("loop.scn", "frames 1\ninclude loop.scn\n");
    EXPECT_FALSE(
        Run("gauge SUMS\n"
            "include missing.scn\n"
            "include loop.scn\n"
            "frames 1\n"));
    EXPECT_EQ(failed, 2) << out.str();
    EXPECT_NE(out.str().find("main.scn:2: include missing.scn: cannot read"), std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("includes deep"), std::string::npos) << out.str();
    // The loop ran its frames 16 times over before it was stopped, and the script went on.
    EXPECT_EQ(updates, 16 + 1) << out.str();
}

// A picture that could not be written says why, never "saved".
TEST_F(ScenarioScript, APictureNotSavedSaysWhy) {
    EXPECT_FALSE(
        Run("gauge SUMS\n"
            "frames 1\n"
            "save-png OTHER other.png\n"
            "save-gauge-png OTHER other.png\n"
            "save-gauge-png SUMS " +
            (folder / "nowhere" / "sums.png").string() + "\n"));
    EXPECT_EQ(failed, 3) << out.str();
    for (const std::string& why : std::vector<std::string>{
             "picture of OTHER not saved as other.png: no such gauge is placed",
             "picture of the whole OTHER not saved as other.png: no such gauge is placed",
             "picture of the whole SUMS not saved as " +
                 (folder / "nowhere" / "sums.png").string() + ": the folder " +
                 (folder / "nowhere").string() + " does not exist"}) {
        EXPECT_NE(out.str().find(why), std::string::npos) << why << "\n" << out.str();
    }
}

TEST_F(ScenarioScript, RandomFrameLengthsStayInTheirRangeAndRepeatForASeed) {
    EXPECT_TRUE(Run("frame-ms random 12 200 4242\nframes 400\nframe-ms 50\nframes 2\n"));
    ASSERT_EQ(frame_lengths.size(), 402u);
    const std::vector<double> first(frame_lengths.begin(), frame_lengths.end() - 2);
    double low = 1, high = 0, sum = 0;
    for (double s : first) {
        low = std::min(low, s);
        high = std::max(high, s);
        sum += s;
    }
    EXPECT_GE(low, 0.012);
    EXPECT_LT(high, 0.200);
    // Spread over the range, not stuck near one end.
    EXPECT_LT(low, 0.020);
    EXPECT_GT(high, 0.190);
    EXPECT_NEAR(sum / first.size(), 0.106, 0.01);
    EXPECT_DOUBLE_EQ(frame_lengths[400], 0.05);
    EXPECT_DOUBLE_EQ(frame_lengths[401], 0.05);
    EXPECT_NE(out.str().find("main.scn:1: frame lengths at random in 12..200 ms, seed 4242"),
              std::string::npos)
        << out.str();
    const double end = end_time;

    // The same seed flies the same frames; a run without one prints the seed it drew, and that
    // seed flies it again.
    frame_lengths.clear();
    EXPECT_TRUE(Run("frame-ms random 12 200 4242\nframes 400\nframe-ms 50\nframes 2\n"));
    EXPECT_EQ(end_time, end);
    frame_lengths.clear();
    out.str("");
    EXPECT_TRUE(Run("frame-ms random 30 40\nseconds 5\n"));
    const std::vector<double> unseeded = frame_lengths;
    const size_t at = out.str().find("seed ");
    ASSERT_NE(at, std::string::npos) << out.str();
    const std::string seed = out.str().substr(at + 5, out.str().find('\n', at) - at - 5);
    frame_lengths.clear();
    EXPECT_TRUE(Run("frame-ms random 30 40 " + seed + "\nseconds 5\n"));
    EXPECT_EQ(frame_lengths, unseeded);
}

TEST_F(ScenarioScript, BadFrameLengthsFail) {
    for (const char* line :
         {"frame-ms 0", "frame-ms random 0 10", "frame-ms random 20 10",
          "frame-ms random 12 200 -1", "frame-ms random 12 200 1.5", "frame-ms random 12"}) {
        out.str("");
        EXPECT_FALSE(Run(std::string(line) + "\n")) << line;
        EXPECT_EQ(failed, 1) << line << "\n" << out.str();
    }
}

// Each fault trapped in each kind of module call, reported with the gauge and the routine, and
// the script stopped there.
TEST_F(ScenarioScript, ATrapFailsTheScenarioNamingGaugeAndRoutine) {
    struct Case {
        Fault* where;
        Fault fault;
        const char* action;
        const char* report;
    } cases[] = {
        {&update_fault, Fault::kDivide, "frames 1", "division by zero in SUMS update routine"},
        {&mouse_fault, Fault::kInvalid, "click SUMS 5 5",
         "invalid operation in SUMS mouse function"},
        {&key_fault, Fault::kOverflow, "key 0x11000 0",
         "overflow in key-event handler (event 0X11000)"},
    };
    for (const auto& c : cases) {
        out.str("");
        updates = 0;
        update_fault = mouse_fault = key_fault = Fault::kNone;
        *c.where = c.fault;
        EXPECT_FALSE(Run(std::string("gauge SUMS\nfp-trap on\nframes 2\n") + c.action +
                         "\nframes 5\nno-such-command\n"))
            << c.action;
        EXPECT_EQ(failed, 1) << out.str();
        EXPECT_NE(out.str().find(std::string("FAIL main.scn:4: floating-point exception "
                                             "trapped: ") +
                                 c.report),
                  std::string::npos)
            << out.str();
        // Nothing ran after the trap, in the module or in the script.
        EXPECT_EQ(out.str().find("no-such-command"), std::string::npos) << out.str();
        EXPECT_EQ(updates, c.where == &update_fault ? 3 : 2) << out.str();
    }
}

TEST_F(ScenarioScript, WithoutTrapsTheSameArithmeticRunsOn) {
    update_fault = Fault::kDivide;
    EXPECT_TRUE(Run("gauge SUMS\nfp-trap on\nfp-trap off\nframes 3\nexpect-frames 3\n"))
        << out.str();
    EXPECT_TRUE(std::isinf(result));
    // Traps are off once a runner is done, whatever its script left.
    EXPECT_FALSE(simhost::FloatTrap::enabled());
}

}  // namespace

namespace {

// The Windows module records no drawn strings and no sounds: such expectations are counted apart,
// and the rest of the script is still checked.
TEST_F(ScenarioScript, WhatThisModuleCannotShowIsCountedNotFailed) {
    const std::string mix = (folder / "mix.wav").string();
    EXPECT_FALSE(
        Run("sound-device record\n"
            "gauge SUMS\n"
            "frames 2\n"
            "expect-text SUMS \"HDG\" 10 10\n"
            "expect-no-text SUMS \"HDG\"\n"
            "expect-sound \"play\"\n"
            "until 5 expect-sound \"play\"\n"  // nothing can end it: no frames
            "save-sound-mix " +
            mix +
            "\n"
            "expect-frames 2\n"
            "expect-frames 3\n"));
    EXPECT_EQ(passed, 1) << out.str();
    EXPECT_EQ(failed, 1) << out.str();
    EXPECT_EQ(not_checkable, 6) << out.str();
    EXPECT_NE(out.str().find("main.scn: 1 passed, 1 failed, 6 not checkable here"),
              std::string::npos)
        << out.str();
    EXPECT_FALSE(fs::exists(mix));
}

}  // namespace
