// Autoland, stage by stage: arming and the flare height, the flare's pitch steps, the retard,
// the rollout and the disconnect, with the key events each sends.
#include <gtest/gtest.h>

#include "autoland_fixture.h"
#include "frame/key_events.h"

namespace {

using autoland_test::AutolandTest;
using EventList = std::vector<std::pair<uint32_t, uint32_t>>;

// Event values are unsigned 32-bit, so a negative one arrives modulo 2^32: -1000 becomes
// 4294966296.
uint32_t Raw(int32_t value) { return static_cast<uint32_t>(value); }

// The limit is strict: at exactly 1500 ft the stage stays 1 and the flare height stays 55, and
// only the tick at 1400 ft arms.
TEST_F(AutolandTest, ArmingBelow1500FeetSetsTheFlareHeightFromTheWeight) {
    Weight(95000.0);
    autoland_mode = 1;
    thr_retard = 1;
    RA = 1500.0;
    Autoland();
    EXPECT_EQ(autoland_mode, 1);
    EXPECT_EQ(thr_retard, 0);  // cleared while armed
    EXPECT_DOUBLE_EQ(app_flare_radio_height, 55.0);

    RA = 1400.0;
    Autoland();
    EXPECT_EQ(autoland_mode, 2);
    EXPECT_EQ(ALCMD, 1);
    // The figure fits 0.67 ft per 1,000 lb: 95 x 0.67 = 63.65.
    EXPECT_NEAR(app_flare_radio_height, 63.65, 1e-9);
    EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(AutolandTest, FlareBeginsBelowTheFlareHeight) {
    autoland_mode = 2;
    // Set by hand because starting in stage 2 skips the arming tick that derives it from the
    // weight.
    app_flare_radio_height = 60.3;
    RA = 60.3;
    Autoland();
    EXPECT_EQ(autoland_mode, 2);
    RA = 60.0;
    Autoland();
    EXPECT_EQ(autoland_mode, 3);
    EXPECT_EQ(ALCMD, 2);
    EXPECT_TRUE(TakeEvents().empty());  // the first pitch step comes with the next tick
}

TEST_F(AutolandTest, FlarePitchStepsKeepThePitchBandAndTheSinkRate) {
    // Negative pitch is nose up. The band runs from -1.8 to -1.2 and the accepted VS from -700 to
    // -400, edges included. Pitch outside the band is judged first: -1.9 gets nose down even at VS
    // -900. A nose already rising at -0.03 turns a nose-up step into nose down, while -0.025 does
    // not.
    struct Case {
        double pitch, rate, vs;
        uint32_t event;  // 0 none
        int32_t pcmd, alcmd;
    } cases[] = {
        {-2.0, 0.0, -500.0, kKeyPitchNoseDown, 1, 4},  // above the band
        {-1.9, -0.1, -900.0, kKeyPitchNoseDown, 1, 4},
        {-1.0, -0.03, -500.0, kKeyPitchNoseDown, 1, 4},  // below it, the nose already rising
        {-1.0, -0.025, -500.0, kKeyPitchNoseUp, 2, 5},
        {-1.0, 0.0, -800.0, kKeyPitchNoseUp, 2, 5},
        {-1.5, 0.0, -300.0, kKeyPitchNoseDown, 3, 6},  // in the band, sinking too slowly
        {-1.5, -0.03, -800.0, kKeyPitchNoseDown, 3, 6},
        {-1.5, 0.0, -800.0, kKeyPitchNoseUp, 4, 7},  // sinking too fast
        {-1.5, 0.0, -500.0, 0, 0, 0},                // nothing to do
        {-1.8, 0.0, -400.0, 0, 0, 0},                // the edges belong to the band
        {-1.2, 0.0, -700.0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "pitch " << c.pitch << " rate " << c.rate << " VS " << c.vs);
        autoland_mode = 3;
        // Zeroed so that a value from the previous row cannot pass for this one's. PCMD is left
        // alone on purpose of the check: the first row without a step follows one that ends with
        // PCMD 4, so its expected 0 shows that Autoland() clears it.
        ALCMD = 0;
        // Above the 30 ft retard height, so only pitch steps can appear among the events.
        RA = 45.0;
        pitch = c.pitch;
        pitch_rate = c.rate;
        VS = c.vs;
        Autoland();
        EXPECT_EQ(PCMD, c.pcmd);
        EXPECT_EQ(ALCMD, c.alcmd);
        EXPECT_EQ(TakeEvents(), (c.event ? EventList{{c.event, 0}} : EventList{}));
        EXPECT_EQ(autoland_mode, 3);
    }
}

TEST_F(AutolandTest, RetardOnceBelowTheIdleHeight) {
    autoland_mode = 3;
    // Pitch and sink rate both lie inside their bands, so no pitch step mixes with the retard's
    // events.
    pitch = -1.5;
    VS = -500.0;
    spd_hold_mode = 1;
    thrust_hold = 1;
    RA = 30.0;
    Autoland();
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_EQ(spd_hold_mode, 1);

    RA = 29.0;
    Autoland();
    EXPECT_EQ(TakeEvents(), (EventList{{kKeyApAirspeedHoldOff, 0}, {kKeyThrottleToIdle, 0}}));
    EXPECT_EQ(spd_hold_mode, 0);
    EXPECT_EQ(thrust_hold, 0);
    EXPECT_EQ(ALCMD, 8);
    // Lower heights must not repeat the retard. The loop stops at 6 because 5 ft already starts
    // the rollout.
    for (double ra : {20.0, 10.0, 6.0}) {
        RA = ra;
        Autoland();
        EXPECT_TRUE(TakeEvents().empty()) << ra;
    }
}

TEST_F(AutolandTest, PitchStepComesBeforeTheRetardAndTouchdownStartsTheRollout) {
    autoland_mode = 3;
    // Far enough above the band that the step comes whatever VS an earlier test left behind.
    pitch = -2.5;
    RA = 5.0;
    Autoland();
    EXPECT_EQ(
        TakeEvents(),
        (EventList{{kKeyPitchNoseDown, 0}, {kKeyApAirspeedHoldOff, 0}, {kKeyThrottleToIdle, 0}}));
    EXPECT_EQ(autoland_mode, 4);
    // One tick passes through the pitch step, the retard and the touchdown, each writing ALCMD (4,
    // 8, then 9), so only the last value remains. PCMD still holds the pitch step's 1.
    EXPECT_EQ(ALCMD, 9);
    EXPECT_EQ(PCMD, 1);
}

TEST_F(AutolandTest, RolloutOnTheGroundBelowTheDisconnectSpeed) {
    autoland_mode = 4;
    app_mode = vorloc_mode = gs_capture = LocCap = 1;
    host.SetToken(autoland_test::kOnGroundToken, 1.0);
    host.SetToken(autoland_test::kAutothrottleArmToken, 1.0);
    pitch = 0.0;
    gsp = 48.0;
    ias = 55.0;
    Autoland();
    // The order matters, as the lists are compared element by element. The vertical speed and trim
    // events depend on the on-ground token, and the last toggle on the autothrottle arm token; the
    // next test sets neither token and gets neither group.
    EXPECT_EQ(TakeEvents(), (EventList{{kKeyPitchNoseDown, 0},
                                       {kKeyApVerticalSpeedSet, Raw(-1000)},
                                       {kKeyElevatorTrimSet, Raw(-12000)},
                                       {kKeyApGroundSlow, 0},
                                       {kKeyApMasterToggle, 0},
                                       {kKeyApApproachOff, 0},
                                       {kKeyAutothrottleArmToggle, 0}}));
    EXPECT_EQ(PCMD, 5);
    EXPECT_EQ(ALCMD, 14);
    EXPECT_EQ(autoland_mode, 0);
    // Each flag was set to 1 above, so one left uncleared would make the sum nonzero.
    EXPECT_EQ(app_mode + vorloc_mode + gs_capture + LocCap, 0);
}

TEST_F(AutolandTest, DisconnectWithoutAutothrottleSendsTwoEvents) {
    autoland_mode = 5;  // anything above 3 is the rollout
    pitch = 1.0;        // nose down already: no pitch step
    // Ground speed is well above the disconnect speed, yet 59 kt of airspeed is enough: ias
    // decides, not gsp.
    gsp = 70.0;
    ias = 59.0;
    ap_master = 0.0;
    Autoland();
    EXPECT_EQ(TakeEvents(), (EventList{{kKeyApMasterToggle, 0}, {kKeyApApproachOff, 0}}));
    EXPECT_EQ(autoland_mode, 0);
}

TEST_F(AutolandTest, RolloutAboveTheDisconnectSpeedKeepsTheAutopilot) {
    autoland_mode = 4;
    // Set here so that ias sits exactly on the limit: 60 is not below 60, so the autopilot stays
    // on although gsp is only 55.
    AutoLandApDiscSpd = 60;
    host.SetToken(autoland_test::kOnGroundToken, 1.0);
    pitch = 0.6;
    gsp = 55.0;
    ias = 60.0;
    Autoland();
    EXPECT_EQ(TakeEvents(), (EventList{{kKeyApVerticalSpeedSet, Raw(-1000)},
                                       {kKeyElevatorTrimSet, Raw(-12000)}}));
    EXPECT_EQ(autoland_mode, 4);
    EXPECT_EQ(PCMD, 0);
}

TEST_F(AutolandTest, TracesTheRetardAndTheGroundVerticalSpeedOnlyWhileLogging) {
    autoland_mode = 3;
    pitch = -1.5;
    VS = -500.0;
    // Already below the retard height, so the first tick retards at once, with logging off, and
    // must write nothing.
    RA = 20.0;
    log_file = std::tmpfile();
    LogFlightData = 0;
    Autoland();
    EXPECT_EQ(LogText(), "");

    OpenLog();
    // The silent tick has already done the retard, and this flag would hold back a second one;
    // clearing it lets the retard run again, now with the log on.
    thr_retard = 0;
    Autoland();
    // rfind from position 0 tests only how the text starts, since the flight data log may write
    // more after the trace.
    EXPECT_EQ(LogText().rfind("KEY_AP_AIRSPEED_OFF: #3\n", 0), 0u) << LogText();

    // Without this the retard trace would still stand first and the prefix check below would fail.
    ClearLog();
    autoland_mode = 4;
    host.SetToken(autoland_test::kOnGroundToken, 1.0);
    // Nose down already and well above the disconnect speed, so the tick neither steps the pitch
    // nor disconnects.
    pitch = 1.0;
    ias = 100.0;
    gsp = 100.0;
    Autoland();
    // No line break of its own: the flight-state line follows on the same line.
    EXPECT_EQ(LogText().rfind("#9 KEY_AP_VS_VAR_SET_ENGLISH - -1000", 0), 0u) << LogText();
}

}  // namespace
