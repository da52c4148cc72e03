// The autothrottle: the lock byte, the thrust hold's steps toward the N1 reference, the descent
// speed hold's thrust table and the airspeed history.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "../log_capture.h"
#include "autoflight_fixture.h"
#include "fms/avionics_update.h"
#include "frame/flash_counter.h"
#include "frame/key_events.h"
#include "frame/settings.h"
#include "frame/tokens.h"

namespace zv_test {
namespace {

class AutothrottleTest : public AutoflightTest {
protected:
    void SetUp() override {
        AutoflightTest::SetUp();
        trp_n1_ref = 90.0;
        global_flash_ctr = 0;
        global_flash_2_ctr = 5;
    }
    void TearDown() override {
        global_flash_ctr = global_flash_2_ctr = 0;
        AutoflightTest::TearDown();
    }
    uint32_t LockByte() { return exchange().Get(kOffsetControlDisconnect, 1); }
};

TEST_F(AutothrottleTest, LockAndUnlockKeepTheFlightControlBits) {
    LockThrottles();
    EXPECT_EQ(LockByte(), 0x18u);
    EXPECT_EQ(throttle_locked, 1);
    EXPECT_EQ(throttle_relock_timer, 8);
    WriteControlDisconnectBits(kFlightControlBits, true);
    UnlockThrottles();
    EXPECT_EQ(LockByte(), 0x17u);
    EXPECT_EQ(throttle_locked, 0);
    EXPECT_EQ(throttle_relock_timer, 0);
}

TEST_F(AutothrottleTest, UnreachableExchangeLeavesTheLockState) {
    exchange().SetPresent(false);
    LockThrottles();
    EXPECT_EQ(throttle_locked, 0);
    throttle_locked = 1;
    UnlockThrottles();
    EXPECT_EQ(throttle_locked, 1);
}

TEST_F(AutothrottleTest, FarBelowTheReferenceRaisesThrustAtPhasesZeroAndEight) {
    host.SetToken(tok::kN1, 80.0);
    host.SetToken(tok::kEng1Lever, 10000.0);
    for (int32_t p : {0, 4, 8, 12}) {
        SCOPED_TRACE(p);
        global_flash_ctr = p;
        ThrustHold();
        EXPECT_NEAR(thr_hold_pos, 89 * 0.01 * 16383, 1e-9);
        const KeyList expected = (p == 0 || p == 8) ? KeyList{{kKeyThrottleUpFast, 0}} : KeyList{};
        EXPECT_EQ(Keys(), expected);
    }
    host.SetToken(tok::kEng1Lever, 14581.0);
    global_flash_ctr = 0;
    ThrustHold();
    EXPECT_TRUE(Keys().empty());
}

// With the flight data log on, the thrust hold is traced once a cycle of the phase counter, at
// its first phase, not on every frame.
TEST_F(AutothrottleTest, TheFlightDataLogTracesTheThrustHoldOnceACycle) {
    host.SetToken(tok::kN1, 80.0);
    LogFlightData = 1;
    zvtest::LogCapture log;
    for (int32_t p = 0; p < 16; ++p) {
        global_flash_ctr = p;
        ThrustHold();
    }
    const std::vector<std::string> lines = log.Take();
    LogFlightData = 0;
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "ThrustHold ------------------\n"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "thr_hold_pos = 14580.9\n"), 1);
}

TEST_F(AutothrottleTest, FineStepsOnlyOutsideTheBand) {
    struct Case {
        double n1;
        int32_t mode;
        KeyList keys;
    };
    host.SetToken(tok::kEng1Lever, 12000.4);
    const Case cases[] = {
        {89.97, 1, {}},
        {89.94, 1, {{kKeyThrottleUp, 0}}},
        {90.05, 1, {}},
        {90.31, 1, {{kKeyThrottleDown, 0}}},
        {90.15, 1, {{kKeyThrottleDown, 0}}},  // a quarter over: past the band's top edge
        {89.94, 0, {{kKeyThrottleSet, 12025}}},
        {90.31, 0, {{kKeyThrottleSet, 11950}}},
        {90.15, 0, {{kKeyThrottleSet, 11950}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.n1 << " mode " << c.mode);
        FullThrottleLockThrustMode = c.mode;
        host.SetToken(tok::kN1, c.n1);
        global_flash_ctr = 4;
        ThrustHold();
        EXPECT_TRUE(Keys().empty());
        global_flash_ctr = 0;
        ThrustHold();
        EXPECT_EQ(Keys(), c.keys);
        if (c.mode == 0 && !c.keys.empty()) EXPECT_EQ(throttle_locked, 0);
    }
}

TEST_F(AutothrottleTest, AnEngineOutDoesNotDriveTheOthersPastTheReference) {
    // One engine winding down, the others at the reference: the hold keeps the levers where they
    // are; the others over it: it takes thrust off from the fastest engine's lever.
    const uint32_t n1_tokens[4] = {TokenId(Token::n1_1), TokenId(Token::n1_2), TokenId(Token::n1_3),
                                   TokenId(Token::n1_4)};
    const uint32_t lever_tokens[4] = {
        TokenId(Token::eng1_throttle_lever_pos), TokenId(Token::eng2_throttle_lever_pos),
        TokenId(Token::eng3_throttle_lever_pos), TokenId(Token::eng4_throttle_lever_pos)};
    FullThrottleLockThrustMode = 0;
    for (int failed : {0, 3}) {
        SCOPED_TRACE(testing::Message() << "engine " << failed + 1 << " out");
        for (int e = 0; e < 4; ++e) {
            host.SetToken(n1_tokens[e], e == failed ? 12.0 : 90.05);
            host.SetToken(lever_tokens[e], e == failed ? 3000.0 : 12000.4);
        }
        global_flash_ctr = 0;
        ThrustHold();
        EXPECT_TRUE(Keys().empty());
        for (int e = 0; e < 4; ++e) {
            if (e != failed) host.SetToken(n1_tokens[e], 90.31);
        }
        ThrustHold();
        EXPECT_EQ(Keys(), (KeyList{{kKeyThrottleSet, 11950}}));
        EXPECT_NEAR(trp_diff, 0.41, 1e-9);
    }
}

class DescentHoldTest : public AutothrottleTest {
protected:
    void SetUp() override {
        AutothrottleTest::SetUp();
        alt = 20000.0;
        APALT = 10000.0;
        ias = 260.0;
        host.SetToken(tok::kEng1Lever, 5000.0);
        SettleIas(260.0);
    }
    // A history whose next update gives the mean change `a`: its newest and oldest entries lie
    // 14 a apart.
    void History(double newest, double a) {
        for (int i = 0; i < kIasHistorySize; ++i) ias_lst[i] = newest - a * i * 14.0 / 15.0;
    }
};

TEST_F(DescentHoldTest, NearTheLevelOffOnlyTheSimulatorsHoldEngages) {
    APALT = 19750.0;
    History(255.0, 0.0);
    ProcessVnavDescentSpdHold(1);
    EXPECT_EQ(Keys(), (KeyList{{kKeyApAirspeedHoldOn, 0}}));
    EXPECT_EQ(ias_lst[0], 255.0);  // untouched
    host.SetToken(tok::kApAirspeedHold, 1.0);
    ProcessVnavDescentSpdHold(1);
    EXPECT_TRUE(Keys().empty());
}

TEST_F(DescentHoldTest, ReleasesTheSimulatorsHoldsAndLocksOnItsPhase) {
    host.SetToken(tok::kApAirspeedHold, 1.0);
    host.SetToken(tok::kApMachHold, 1.0);
    host.SetToken(tok::kApSelectedAirspeed, 260.0);
    global_flash_ctr = 3;
    ProcessVnavDescentSpdHold(1);
    EXPECT_EQ(Keys(), (KeyList{{kKeyApAirspeedHoldOff, 0}, {kKeyApMachHoldOff, 0}}));
    EXPECT_EQ(throttle_locked, 0);
    global_flash_2_ctr = 0;
    ProcessVnavDescentSpdHold(1);
    EXPECT_EQ(throttle_locked, 1);
    EXPECT_EQ(LockByte(), 0x08u);
}

TEST_F(DescentHoldTest, ThrustStepsByErrorAndAcceleration) {
    struct Case {
        double selected;  // the autopilot's airspeed; ias is 260
        double a;         // mean change per run the history shows
        double spoiler;
        double lever;
        KeyList keys;
    };
    const Case cases[] = {
        {246, -0.2, 0, 5000, {{kKeyThrottleDown, 0}}},   // 14 fast, not slowing enough
        {246, -0.5, 0, 5000, {{kKeyThrottleUp, 0}}},     // 14 fast, slowing hard
        {246, -0.5, 2000, 5000, {}},                     // ... with a spoiler out
        {274, 0.2, 0, 5000, {{kKeyThrottleUp, 0}}},      // 14 slow
        {274, 0.5, 0, 5000, {{kKeyThrottleDown, 0}}},    // 14 slow, gaining fast
        {252, 0.0, 0, 5000, {{kKeyThrottleDown, 0}}},    // 8 fast
        {252, -0.1, 0, 5000, {{kKeyThrottleUp, 0}}},     // 8 fast, slowing
        {268, 0.0, 0, 5000, {{kKeyThrottleUp, 0}}},      // 8 slow
        {268, 0.1, 0, 5000, {{kKeyThrottleDown, 0}}},    // 8 slow, gaining
        {257, 0.0, 0, 5000, {{kKeyThrottleDown, 0}}},    // 3 fast
        {263, 0.0, 0, 5000, {{kKeyThrottleUp, 0}}},      // 3 slow
        {259, -0.02, 0, 5000, {{kKeyThrottleUp, 0}}},    // within 1.5
        {259, -0.008, 0, 5000, {{kKeyThrottleUp, 0}}},   // within 1.5, a little
        {259, 0.008, 0, 5000, {{kKeyThrottleDown, 0}}},  // within 1.5, a little up
        {259, 0.002, 0, 5000, {}},                       // steady
        {252, 0.0, 0, 0, {}},                            // no down step at idle
    };
    global_flash_2_ctr = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "selected " << c.selected << " a " << c.a);
        host.SetToken(tok::kApSelectedAirspeed, c.selected);
        host.SetToken(tok::kSpoilerLeft, c.spoiler);
        host.SetToken(tok::kEng1Lever, c.lever);
        History(260.0, c.a);
        global_flash_ctr = 8;
        ProcessVnavDescentSpdHold(1);
        EXPECT_NEAR(t_gsp_diff_avg, c.a, 1e-9);
        EXPECT_EQ(Keys(), c.keys);
        // Off its phases the history still moves, but no step is taken.
        global_flash_ctr = 9;
        ProcessVnavDescentSpdHold(1);
        EXPECT_TRUE(Keys().empty());
    }
}

TEST_F(DescentHoldTest, DoesNothingWhilePausedOrSlewing) {
    for (const auto& [paused, slewing] : {std::pair{1, 0}, std::pair{0, 1}}) {
        SCOPED_TRACE(paused ? "paused" : "slewing");
        sim_paused = paused;
        sim_slew_mode = slewing;
        History(250.0, 0.0);
        ProcessVnavDescentSpdHold(1);
        EXPECT_TRUE(Keys().empty());
        EXPECT_EQ(ias_lst[0], 250.0);
    }
    sim_paused = sim_slew_mode = 0;
}

TEST(IasHistory, MeanChangeIsTheNewestMinusTheOldestOverFourteen) {
    for (double& v : ias_lst) v = 0.0;
    // The pitch speed hold fills an empty history with the sample but for entry 15, which is
    // still empty in the first run after load.
    UpdateIasHistory(200.0, true);
    EXPECT_EQ(ias_lst[15], 200.0);
    EXPECT_NEAR(t_gsp_diff_avg, 200.0 / 14.0, 1e-12);
    UpdateIasHistory(200.0, true);
    EXPECT_NEAR(t_gsp_diff_avg, 0.0, 1e-12);
    for (int i = 0; i < kIasHistorySize; ++i) ias_lst[i] = 300.0 - i;
    UpdateIasHistory(301.0, false);
    EXPECT_NEAR(t_gsp_diff_avg, 15.0 / 14.0, 1e-12);
    EXPECT_EQ(ias_lst[0], 301.0);
    EXPECT_EQ(ias_lst[15], 286.0);
}

// On frames longer than a tick the mean change is still a change per tick, taken over about the
// last 15 ticks: a steady 0.3 kt a tick reads the same at any frame length, and a speed that
// settled more than 15 ticks ago does not count.
TEST(IasHistory, MeanChangeIsPerTickWhateverTheFrameLength) {
    const struct {
        const char* name;
        std::vector<double> ticks;  // run lengths, repeated
    } kCases[] = {{"one tick", {1}}, {"four ticks", {4}}, {"three or four", {3, 4, 4, 3, 4}}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        for (double& v : ias_lst) v = 0.0;
        double s = 200.0;
        // Settled on 200 kt for a long while, then accelerating for 20 ticks or more.
        for (int i = 0; i < 20; ++i) {
            run_ticks = c.ticks[i % c.ticks.size()];
            UpdateIasHistory(s, true);
        }
        double elapsed = 0.0;
        for (int i = 0; elapsed < 20.0; ++i) {
            run_ticks = c.ticks[i % c.ticks.size()];
            elapsed += run_ticks;
            s += 0.3 * run_ticks;
            UpdateIasHistory(s, true);
        }
        run_ticks = c.ticks[0];
        UpdateIasHistory(s + 0.3 * run_ticks, true);
        EXPECT_NEAR(t_gsp_diff_avg, 0.3 * 15.0 / 14.0, 1e-9);
    }
}

}  // namespace
}  // namespace zv_test
