// The pitch speed hold: the vertical-speed law, its limits, the target's floor and ceilings, the
// hand-over near the target altitude, and what is sent when the Mach conversion has no number.
#include <algorithm>
#include <cmath>

#include "autoflight_fixture.h"
#include "fms/autopilot_modes.h"
#include "fms/avionics_update.h"
#include "frame/control_state.h"
#include "frame/flash_counter.h"
#include "frame/key_events.h"
#include "trapped_float.h"

namespace zv_test {
namespace {

class PitchHoldTest : public AutoflightTest {
protected:
    void SetUp() override {
        AutoflightTest::SetUp();
        alt = 10000.0;
        APALT = 20000.0;
        VS = 2000.0;
        ias = 245.0;
        target_ias = 250.0;
        autothrottle_active = 0.0;
        ap_master = 1.0;
        global_flash_ctr = 3;
        host.SetToken(tok::kApAltitudeHold, 1.0);
        Steady(245.0, 0.0);
    }
    void TearDown() override {
        global_flash_ctr = 0;
        AutoflightTest::TearDown();
    }
    // The airspeed settled on s, with a history whose next update gives the mean change a.
    void Steady(double s, double a) {
        SettleIas(s);
        for (int i = 0; i < kIasHistorySize; ++i) ias_lst[i] = s - a * i * 14.0 / 15.0;
    }
    std::vector<int32_t> VsSent() {
        std::vector<int32_t> out;
        for (const auto& k : Keys()) {
            if (k.first == kKeyApVerticalSpeedSet) out.push_back(k.second);
        }
        return out;
    }
};

TEST_F(PitchHoldTest, CloseToTheTargetAltitudePausedOrSlewingNothingHappens) {
    const struct {
        const char* name;
        double apalt;
        int32_t paused, slewing;
    } cases[] = {{"80 ft from the target", 10080.0, 0, 0},
                 {"paused", 20000.0, 1, 0},
                 {"slewing", 20000.0, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        APALT = c.apalt;
        sim_paused = c.paused;
        sim_slew_mode = c.slewing;
        const double newest = ias_lst[0];
        ProcessSpdHold();
        EXPECT_TRUE(Keys().empty());
        EXPECT_EQ(ias_lst[0], newest);
        EXPECT_EQ(spd_hold_cycle, 0);
    }
    sim_paused = sim_slew_mode = 0;
}

TEST_F(PitchHoldTest, MediumBandSlowClimbTrimsTheRateAndLimitsItNearTheAltitude) {
    Steady(245.0, 0.02);
    ProcessSpdHold();
    EXPECT_EQ(spd_hold_cmd, 4);
    EXPECT_DOUBLE_EQ(ap_vs_cmd, 1862.5);
    EXPECT_EQ(VsSent(), (std::vector<int32_t>{1862}));

    APALT = alt + 600.0;
    Steady(245.0, 0.02);
    ProcessSpdHold();
    EXPECT_EQ(VsSent(), (std::vector<int32_t>{1800}));
}

// Near the target altitude the rate is held to 1,800 ft/min: inside 700 ft climbing, inside 500 ft
// descending (where the hand-over's 700 ft/min follows at once), and not before.
TEST_F(PitchHoldTest, TheRateIsLimitedOnlyCloseToTheTarget) {
    const struct {
        double gap;  // target above (+) or below (-) the aircraft, ft
        double a;
        std::vector<int32_t> sent;
    } cases[] = {{750.0, 0.02, {1862}},
                 {650.0, 0.02, {1800}},
                 {-520.0, -0.01, {-2699}},
                 {-480.0, -0.01, {-1800, -700}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "gap " << c.gap);
        APALT = alt + c.gap;
        VS = c.gap > 0.0 ? 2000.0 : -2000.0;
        Steady(245.0, c.a);
        ProcessSpdHold();
        EXPECT_EQ(VsSent(), c.sent);
    }
}

TEST_F(PitchHoldTest, FineLawByBandSpeedAndAcceleration) {
    struct Case {
        double apalt;
        double s;
        double a;
        double flaps;
        int32_t code;
        double command;
    };
    // Target 250 (fast above 250.5); V 2000 climbing, -2000 descending.
    const Case cases[] = {
        {20000, 262, 0.0, 0, 31, 2200},                    // climbing, coarse, fast
        {20000, 262, -0.35, 0, 33, 2000},                  //   holding its deceleration
        {20000, 262, -0.5, 0, 32, 2000 - 100 - 625},       //   slowing hard
        {20000, 238, -0.1, 0, 34, 2000 - 300 - 225},       // climbing, coarse, slow
        {20000, 238, 0.1, 0, 34, 2000 - 100 - 125},        //   gaining slowly
        {20000, 238, 0.35, 0, 36, 2000},                   //   gaining
        {20000, 238, 0.5, 0, 35, 2000 + 100 + 625},        //   gaining fast
        {20000, 255, 0.0, 0, 1, 2200},                     // climbing, medium, fast
        {20000, 255, -0.1, 0, 3, 2000},                    //
        {20000, 255, -0.2, 0, 2, 2000 - 100 - 375},        //
        {20000, 245, 0.1, 0, 6, 2000},                     // climbing, medium, slow
        {20000, 245, 0.2, 0, 5, 2000 + 100 + 375},         //
        {20000, 250.6, -0.02, 0, 7, 2000 - 300 - 50},      // climbing, fine
        {20000, 250.6, 0.0, 0, 9, 2000},                   //
        {20000, 250.6, 0.02, 0, 8, 2000 + 100 + 37.5},     //
        {5000, 262, 0.0, 0, 311, -2000 + 300},             // descending, coarse, fast
        {5000, 262, -0.35, 0, 313, -2000},                 //   holding its deceleration
        {5000, 262, -0.5, 0, 312, -2000 - 300 - 937.5},    //   slowing hard
        {5000, 238, 0.0, 0, 314, -2000 - 300},             // descending, coarse, slow
        {5000, 238, 0.35, 0, 316, -2000},                  //   gaining
        {5000, 238, 0.5, 0, 315, -2000 + 300 + 937.5},     //   gaining fast
        {5000, 255, 0.0, 0, 11, -2000 + 100},              // descending, medium, fast
        {5000, 255, -0.1, 0, 13, -2000},                   //
        {5000, 255, -0.2, 0, 12, -2000 - 100 - 375},       //
        {5000, 245, -0.01, 0, 14, -2000 - 600 - 100},      // descending, medium, slow
        {5000, 245, 0.04, 0, 14, -2000 - 100 - 75},        //
        {5000, 245, 0.1, 0, 16, -2000},                    //
        {5000, 245, 0.2, 0, 15, -2000 + 100 + 375},        //
        {5000, 250.6, -0.03, 0, 17, -2000 - 100 - 56.25},  // descending, fine
        {5000, 250.6, 0.01, 0, 19, -2000},                 //
        {5000, 250.6, 0.03, 0, 18, -2000 + 100 + 56.25},   //
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "s " << c.s << " a " << c.a << " apalt " << c.apalt);
        APALT = c.apalt;
        VS = c.apalt > alt ? 2000.0 : -2000.0;
        host.SetToken(tok::kFlapAngle, c.flaps);
        Steady(c.s, c.a);
        ProcessSpdHold();
        EXPECT_EQ(spd_hold_cmd, c.code);
        EXPECT_NEAR(ap_vs_cmd, c.command, 1e-6);
        Keys();
    }
}

TEST_F(PitchHoldTest, GrossCorrectionsDependOnTheFlaps) {
    struct Case {
        double apalt;
        double s;
        double a;
        double flaps;
        int32_t code;
        double command;
    };
    // V 2000 climbing, -2000 descending.
    const Case cases[] = {
        {20000, 270, 2.0, 0, 399, 3200},               // far off and gaining fast: +1200
        {20000, 270, 2.0, 20, 31, 2000 + 200 + 3750},  // with flaps the gross threshold is 3.2
        {20000, 245, 1.0, 0, 401, 3000},               // near and gaining: +1000
        {20000, 245, 1.0, 20, 5, 2000 + 100 + 1875},
        {5000, 270, -2.0, 0, 400, -2000 - 1200},  // descending, far off and slowing fast
        {5000, 245, -1.0, 0, 402, -2000 - 1000},  // descending, near and slowing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "s " << c.s << " a " << c.a << " flaps " << c.flaps
                                        << " apalt " << c.apalt);
        APALT = c.apalt;
        VS = c.apalt > alt ? 2000.0 : -2000.0;
        host.SetToken(tok::kFlapAngle, c.flaps);
        Steady(c.s, c.a);
        ProcessSpdHold();
        EXPECT_EQ(spd_hold_cmd, c.code);
        EXPECT_NEAR(ap_vs_cmd, std::fmin(c.command, 8500.0), 1e-6);
        Keys();
    }
}

TEST_F(PitchHoldTest, DescendingAClimbCommandIsSentThenForgotten) {
    APALT = 5000.0;
    VS = 0.0;
    Steady(255.0, 0.16);  // not climbing, medium, fast: 0 + 100 + 300 = 400
    ProcessSpdHold();
    EXPECT_EQ(VsSent(), (std::vector<int32_t>{400}));
    EXPECT_EQ(ap_vs_cmd, 0.0);
    EXPECT_EQ(spd_hold_cmd, 601);
}

TEST_F(PitchHoldTest, TargetFloorAndCeilings) {
    target_ias = 140.0;
    ProcessSpdHold();
    EXPECT_EQ(target_ias, 160.0);
    target_ias = 340.0;
    ProcessSpdHold();
    EXPECT_EQ(target_ias, 320.0);
    alt = 30000.0;
    APALT = 35000.0;
    target_ias = 310.0;
    ProcessSpdHold();
    EXPECT_EQ(target_ias, 300.0);
    EXPECT_TRUE(std::none_of(host.key_events().begin(), host.key_events().end(),
                             [](const auto& e) { return e.id == kKeyApAirspeedSet; }));
}

TEST_F(PitchHoldTest, MachTargetIsConvertedAndSent) {
    target_mach = 0.7;
    ias = 280.0;
    plane_mach = 0.8;
    ap_mach_bug = 0.78;
    ProcessSpdHold();
    EXPECT_NEAR(target_ias, 273.0, 1e-9);
    KeyList keys = Keys();
    ASSERT_FALSE(keys.empty());
    EXPECT_EQ(keys.front(), (std::pair<uint32_t, int32_t>{kKeyApAirspeedSet, 273}));
}

TEST_F(PitchHoldTest, MachTargetWithoutAMachReadingSendsOnlyFiniteSpeeds) {
    target_mach = 0.7;
    ap_mach_bug = 0.78;
    plane_mach = 0.0;
    ias = 280.0;  // an infinite conversion: the ceiling is sent in its place
    {
        TrappedFloat trapped;
        ProcessSpdHold();
    }
    EXPECT_EQ(target_ias, 320.0);
    KeyList keys = Keys();
    ASSERT_FALSE(keys.empty());
    EXPECT_EQ(keys.front(), (std::pair<uint32_t, int32_t>{kKeyApAirspeedSet, 320}));

    ias = 0.0;  // no number at all: the previous target stays and no speed is sent
    target_ias = 250.0;
    {
        TrappedFloat trapped;
        ProcessSpdHold();
    }
    EXPECT_EQ(target_ias, 250.0);
    for (const auto& k : Keys()) EXPECT_NE(k.first, kKeyApAirspeedSet);
    EXPECT_TRUE(std::isfinite(ap_vs_cmd));
}

TEST_F(PitchHoldTest, LevelChangeEndsNearTheWindowAltitude) {
    struct Case {
        double window_off;
        bool alt_hold;
    };
    for (const Case& c : {Case{20.0, true}, Case{0.0, false}, Case{40.0, false}}) {
        SCOPED_TRACE(c.window_off);
        ResetAutoflightState();
        flch = 1;
        spd_hold_mode = 1;
        RA = 5000.0;
        APALT = alt + 400.0;
        alt_window_val = alt + c.window_off;
        ProcessSpdHold();
        EXPECT_EQ(flch, 0);
        EXPECT_EQ(spd_hold_mode, 1);
        EXPECT_EQ(alt_hold_mode, c.alt_hold ? 1 : 0);
        EXPECT_EQ(vs_hold_mode, c.alt_hold ? 0 : 1);
        EXPECT_EQ(lvlch_lit, c.alt_hold ? 0 : 1);  // the lamp stays lit unless the altitude is held
        Keys();
    }
}

TEST_F(PitchHoldTest, NearTheAltitudeTheSimulatorsSpeedHoldTakesOver) {
    APALT = alt + 400.0;
    Steady(245.0, 0.6);  // the law asks for a climb above 700
    host.SetToken(tok::kFlapAngle, 20.0);
    ProcessSpdHold();
    KeyList keys = Keys();
    ASSERT_GE(keys.size(), 3u);
    EXPECT_EQ(keys[keys.size() - 2], (std::pair<uint32_t, int32_t>{kKeyApVerticalSpeedSet, 700}));
    EXPECT_EQ(keys.back(), (std::pair<uint32_t, int32_t>{kKeyApAirspeedHoldOn, 0}));
    EXPECT_EQ(VS, 700.0);
    // Farther away, the simulator's altitude hold is switched on when it is off.
    APALT = alt + 5000.0;
    host.SetToken(tok::kApAltitudeHold, 0.0);
    ProcessSpdHold();
    EXPECT_EQ(Keys().back(), (std::pair<uint32_t, int32_t>{kKeyApAltitudeHoldOn, 0}));
}

TEST_F(PitchHoldTest, ThrustStepsOnPhaseEightWithTheAutothrottleEngaged) {
    autothrottle_active = 1.0;
    trp_n1_ref = 90.0;
    host.SetToken(tok::kN1, 80.0);
    global_flash_ctr = 8;
    ProcessSpdHold();
    KeyList keys = Keys();
    EXPECT_NE(
        std::find(keys.begin(), keys.end(), std::pair<uint32_t, int32_t>{kKeyThrottleUpFast, 0}),
        keys.end());
    EXPECT_EQ(throttle_locked, 1);
    // The simulator's speed holds are switched off only when one is on.
    const auto count = [](const KeyList& list, uint32_t id) {
        return std::count_if(list.begin(), list.end(),
                             [id](const auto& k) { return k.first == id; });
    };
    EXPECT_EQ(count(keys, kKeyApAirspeedHoldOff), 0);
    host.SetToken(tok::kApAirspeedHold, 1.0);
    ProcessSpdHold();
    keys = Keys();
    EXPECT_EQ(count(keys, kKeyApAirspeedHoldOff), 1);
    EXPECT_EQ(count(keys, kKeyApMachHoldOff), 1);
    host.SetToken(tok::kApAirspeedHold, 0.0);
    // Descending: the thrust goes toward idle.
    APALT = 5000.0;
    VS = -1000.0;
    host.SetToken(tok::kEng1Lever, 3000.0);
    ProcessSpdHold();
    keys = Keys();
    EXPECT_NE(
        std::find(keys.begin(), keys.end(), std::pair<uint32_t, int32_t>{kKeyThrottleDownFast, 0}),
        keys.end());
    // On another phase, or with the levers at idle, the thrust is left alone.
    for (const auto& [phase, lever] : {std::pair{12, 3000.0}, std::pair{8, 0.0}}) {
        SCOPED_TRACE(phase);
        global_flash_ctr = phase;
        host.SetToken(tok::kEng1Lever, lever);
        Keys();  // forget the keys before this case
        ProcessSpdHold();
        for (const auto& key : Keys()) {
            EXPECT_NE(key.first, kKeyThrottleDownFast);
            EXPECT_NE(key.first, kKeyThrottleToIdle);
        }
    }
}

// Climbing with the autothrottle engaged, the levers step only when the N1 leaves its band: more
// than 0.05 below the reference or more than 0.1 above it.
TEST_F(PitchHoldTest, ClimbThrustStepsOnlyOutsideItsBand) {
    autothrottle_active = 1.0;
    trp_n1_ref = 90.0;
    host.SetToken(tok::kEng1Lever, 12000.4);
    const struct {
        double n1;
        int32_t mode;
        KeyList keys;
    } cases[] = {
        {89.97, 1, {}},
        {89.94, 1, {{kKeyThrottleUp, 0}}},
        {90.05, 1, {}},
        {90.15, 1, {{kKeyThrottleDown, 0}}},
        {89.94, 0, {{kKeyThrottleSet, 12025}}},
        {90.15, 0, {{kKeyThrottleSet, 11950}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.n1 << " mode " << c.mode);
        FullThrottleLockThrustMode = c.mode;
        host.SetToken(tok::kN1, c.n1);
        global_flash_ctr = 8;
        ProcessSpdHold();
        KeyList throttle;
        for (const auto& k : Keys()) {
            if (k.first != kKeyApVerticalSpeedSet) throttle.push_back(k);
        }
        EXPECT_EQ(throttle, c.keys);
    }
    FullThrottleLockThrustMode = 0;
}

TEST_F(PitchHoldTest, CycleWrapsAfterSeventeen) {
    spd_hold_cycle = 21;
    ProcessSpdHold();
    EXPECT_EQ(spd_hold_cycle, 0);
    spd_hold_cycle = 16;
    ProcessSpdHold();
    EXPECT_EQ(spd_hold_cycle, 17);
}

}  // namespace
}  // namespace zv_test
