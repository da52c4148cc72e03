// `until` runs frames until an expectation holds, so that a long flight checks what happens
// when it happens rather than at a guessed time; `expect-near` checks the aircraft's place.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "aircraft.h"
#include "scenario.h"

namespace {

ElementHeader no_element{};
ElementHeader* no_elements[] = {&no_element, nullptr};
GaugeHeader empty_gauge{800,     "EMPTY", no_elements, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr, nullptr,     0,       nullptr, nullptr};
LinkageRecord linkage{0x13, nullptr, nullptr, 0, 0, 0x900, {&empty_gauge, nullptr}};
ImportTableRecord imports{{0x0F, nullptr}, {0, nullptr}};

struct Outcome {
    int passed = 0;
    int failed = 0;
    std::string out;
};

Outcome RunScript(const std::string& text) {
    simhost::SimHost host;
    simhost::Panel panel{host, simhost::ModuleImage{&linkage, &imports, nullptr}};
    std::ostringstream out;
    simhost::ScenarioRunner runner(host, panel, out);
    std::istringstream script(text);
    runner.Run(script, "until", ".");
    return {runner.passed(), runner.failed(), out.str()};
}

// Climbing at 1,500 ft/min from 1,000 ft towards 6,000 ft.
const char* const kClimb =
    "aircraft 0.0 0.0 1000 90 250\n"
    "aircraft-set ap 1\n"
    "aircraft-set alt-hold 1\n"
    "aircraft-set sel-alt 6000\n"
    "aircraft-set sel-vs 1500\n";

TEST(ScenarioUntil, StopsAtTheFrameTheExpectationHolds) {
    const Outcome r = RunScript(std::string(kClimb) +
                                "until 600 expect-aircraft alt 4000 25\n"
                                // 1,500 ft/min is 1.4 ft a frame: the first frame inside the band.
                                "expect-aircraft alt 3976 1.4\n"
                                "expect-aircraft vs 1500 0.001\n");
    EXPECT_EQ(r.failed, 0) << r.out;
    EXPECT_EQ(r.passed, 3) << r.out;
}

TEST(ScenarioUntil, FailsWithTheLastValueWhenTimeRunsOut) {
    const Outcome r = RunScript(std::string(kClimb) +
                                "until 60 expect-aircraft alt 9000 10\n"
                                "expect-frames 1080\n");
    EXPECT_EQ(r.failed, 1) << r.out;
    EXPECT_EQ(r.passed, 1) << r.out;
    EXPECT_NE(r.out.find("within 60 s: aircraft alt = 9000"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("after 60 s"), std::string::npos) << r.out;
}

TEST(ScenarioUntil, AlreadyTrueRunsNoFrame) {
    const Outcome r = RunScript(std::string(kClimb) +
                                "until 60 expect-aircraft alt 1000 1\n"
                                "expect-frames 0\n");
    EXPECT_EQ(r.failed, 0) << r.out;
    EXPECT_EQ(r.passed, 2) << r.out;
}

TEST(ScenarioUntil, RefusesWhatIsNotAnExpectation) {
    for (const char* line : {"until 60 seconds 5\n", "until ten expect-frames 1\n", "until 60\n"}) {
        SCOPED_TRACE(line);
        const Outcome r = RunScript(std::string(kClimb) + line + "expect-frames 0\n");
        EXPECT_EQ(r.failed, 1) << r.out;
        EXPECT_EQ(r.passed, 1) << r.out;
    }
}

TEST(ScenarioUntil, NearAPlaceAlongTheTrack) {
    // Due east on the equator at 250 kt (no wind, TAS at 1,000 ft about 254 kt): 10 NM takes
    // a little under two and a half minutes.
    const Outcome r = RunScript(
        "aircraft 0.0 0.0 1000 90 250\n"
        "expect-near 0.0 0.1667 5\n"
        "until 300 expect-near 0.0 0.1667 0.2\n"
        "expect-aircraft lon 0.1667 0.004\n");
    EXPECT_EQ(r.failed, 1) << r.out;  // the first check: 10 NM away at the start
    EXPECT_EQ(r.passed, 2) << r.out;
    EXPECT_NE(r.out.find("within 5 NM of 0.0 0.1667 (got 10.0"), std::string::npos) << r.out;
}

}  // namespace
