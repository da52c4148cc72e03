// The flight-phase rules of the systems step: spoilers, the approach captures, the altitude
// alert, the takeoff callout mode, the landing checklist and the throttle relock.
#include "systems/flight_phase.h"

#include <cmath>

#include "exchange_standin.h"
#include "fms/autothrottle.h"
#include "fms/vnav_tracking.h"
#include "frame/data_exchange.h"
#include "frame/speed_entries.h"
#include "frame/speed_trend.h"
#include "systems_fixture.h"

namespace zvtest {
namespace {

constexpr uint32_t kSpoilerLeft = 326, kSpoilerRight = 327;
constexpr uint32_t kLever1 = 128, kLever2 = 163;
constexpr uint32_t kFlapAngle = 907;

// The flag runs from 0, at rest, to 1, armed, and 2, deployed. Deploying sends 0x10210, and
// retracting sends 0x10211 and returns the flag to 0; arming sends nothing. The limits themselves
// do not count: 1001 ft arms and 1000 does not, 51 knots deploys and 50 does not.
TEST_F(SystemsTest, AutoSpoilers) {
    struct {
        const char* name;
        // Each row starts directly in one of the three states and makes one call, so it tests a
        // single transition without having to fly the earlier ones first.
        int32_t flag_before;
        bool on_ground;
        double ra, gsp_kt, spoilers, levers;
        int32_t antiskid;
        int32_t flag_after;
        std::vector<uint32_t> keys;
    } cases[] = {
        {"arm above 1000 ft", 0, false, 1001, 250, 0, 0, 1, 1, {}},
        {"no arming at 1000 ft", 0, false, 1000, 250, 0, 0, 1, 0, {}},
        {"deploy on the ground above 50 kt, levers idle", 1, true, 0, 51, 0, 0, 1, 2, {0x10210}},
        {"not at 50 kt", 1, true, 0, 50, 0, 0, 1, 1, {}},
        {"not with anti-skid at 2", 1, true, 0, 120, 0, 0, 2, 1, {}},
        {"not with a lever forward", 1, true, 0, 120, 0, 1000, 1, 1, {}},
        {"retract with levers beyond 6000", 2, true, 0, 120, 16383, 6001, 1, 0, {0x10211}},
        {"retract on the ground below 15 kt", 2, true, 0, 14, 16383, 0, 1, 0, {0x10211}},
        {"retract in the air above 15 ft", 2, false, 16, 140, 16383, 0, 1, 0, {0x10211}},
        {"deployed on the roll stays", 2, true, 0, 100, 16383, 0, 1, 2, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetAll();
        host.ClearKeyEvents();
        auto_splr_switch = 1;
        antiskid_switch = c.antiskid;
        arm_spoiler_flag = c.flag_before;
        host.SetToken(tokens::kOnGround, c.on_ground ? 1 : 0);
        RA = c.ra;
        gsp = c.gsp_kt;
        // Both spoilers, and below them both levers, get the same value. The table therefore says
        // nothing about the case where the left and right sides differ.
        host.SetToken(kSpoilerLeft, c.spoilers);
        host.SetToken(kSpoilerRight, c.spoilers);
        host.SetToken(kLever1, c.levers);
        host.SetToken(kLever2, c.levers);
        UpdateAutoSpoilers();
        EXPECT_EQ(arm_spoiler_flag, c.flag_after);
        EXPECT_EQ(SentKeys(), c.keys);
    }
    // With the switch off nothing happens.
    ResetAll();
    // 5000 ft is well above the arming height, so the flag would go to 1 here if the switch were
    // on.
    auto_splr_switch = 0;
    RA = 5000;
    UpdateAutoSpoilers();
    EXPECT_EQ(arm_spoiler_flag, 0);
}

// Capture and loss have different limits, which keeps a needle near the edge from switching the
// mode back and forth. The localizer is captured at 55 and held up to 60, and the glideslope is
// captured at 30 and held up to 35, on either side. So -60 still holds the localizer and -61 loses
// it.
TEST_F(SystemsTest, LocalizerAndGlideslopeCaptureAndLoss) {
    host.SetTokenInt(46, 0xC0);  // localizer and glideslope tuned
    host.SetToken(112, 1);       // the simulator's approach hold is on
    app_mode = 1;
    // Flown down on VNAV and a vertical speed: the glideslope replaces both, and the height hold.
    vnav = 1;
    vs_hold_mode = 1;
    alt_hold_mode = 1;
    struct {
        double cdi_value, vdi_value;
        int32_t loc, gs;
    } steps[] = {
        {56, 40, 0, 0},  {55, 40, 1, 0}, {60, 31, 1, 0}, {-60, 30, 1, 1},
        {-61, 35, 0, 1}, {0, -35, 1, 1}, {0, 36, 1, 0},
    };
    // The steps run on one state without a reset, so their order matters. A cdi of 60 would not
    // capture afresh, for instance, but it holds what the step before it captured. In the fifth
    // step the localizer is lost while the glideslope stays.
    for (const auto& s : steps) {
        SCOPED_TRACE(testing::Message() << "cdi " << s.cdi_value << " vdi " << s.vdi_value);
        cdi = s.cdi_value;
        vdi = s.vdi_value;
        UpdateApproachCapture();
        EXPECT_EQ(LocCap, s.loc);
        EXPECT_EQ(gs_capture, s.gs);
    }
    // The last step has just lost the glideslope, yet the pitch mode stays at 3, and the modes
    // that the capture switched off do not come back.
    EXPECT_EQ(vert_mode, 3);
    EXPECT_EQ(vnav, 0);
    EXPECT_EQ(vs_hold_mode, 0);
    EXPECT_EQ(alt_hold_mode, 0);
}

// This capture is tighter on the localizer, taking it at 45 and not at 46, and takes the
// glideslope at 30. Deflections of 127, far beyond the loss limits of the first capture, then
// leave both captured.
TEST_F(SystemsTest, SecondCaptureHasNoLossTests) {
    app_mode = 1;
    host.SetTokenInt(46, 0xC0);
    cdi = 46;
    SecondApproachCapture();
    EXPECT_EQ(LocCap, 0);
    cdi = -45;
    vdi = 30;
    SecondApproachCapture();
    EXPECT_EQ(LocCap, 1);
    EXPECT_EQ(gs_capture, 1);
    EXPECT_EQ(vert_mode, 0);  // the pitch mode is the first capture's
    cdi = 127;
    vdi = 127;
    SecondApproachCapture();
    EXPECT_EQ(LocCap, 1);
    EXPECT_EQ(gs_capture, 1);
}

// The hold tokens stay at 0 throughout, as if the simulator never took the request. Each update
// then sends the event of a mode that is on, and with both modes off nothing is sent. The counts
// run over the whole test, which is why the second approach request makes 2.
TEST_F(SystemsTest, ApproachHoldsAreSentAgainWhileOff) {
    app_mode = 1;
    vorloc_mode = 1;
    host.SetToken(112, 0);  // the simulator's approach and localizer holds are off
    UpdateApproachCapture();
    EXPECT_EQ(CountKeys(0x1010E), 1);
    EXPECT_EQ(CountKeys(0x1010D), 1);
    app_mode = vorloc_mode = 0;
    UpdateApproachCapture();
    EXPECT_EQ(CountKeys(0x1010E), 1);
    // The approach mode alone asks again for the approach hold, not for the localizer's.
    app_mode = 1;
    UpdateApproachCapture();
    EXPECT_EQ(CountKeys(0x1010E), 2);
    EXPECT_EQ(CountKeys(0x1010D), 1);
}

// The band is entered 200 ft from the set altitude but not at 260 ft, and left at 49 ft. Far
// outside, at 5000 ft, a band that is already on stays on. At a radio height of 500 ft or less
// nothing changes: it is neither entered nor left.
TEST_F(SystemsTest, AltitudeAlertBand) {
    struct {
        double ra, apalt, altitude;
        int32_t before, after;
    } cases[] = {
        {600, 10000, 9800, 0, 1},  {600, 10000, 9740, 0, 0}, {600, 10000, 9951, 0, 0},
        {600, 10000, 9951, 1, 0},  {600, 10000, 5000, 1, 1}, {500, 10000, 9800, 0, 0},
        {400, 10000, 10000, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ra << " " << c.altitude << " from " << c.before);
        RA = c.ra;
        APALT = c.apalt;
        alt = c.altitude;
        alt_alert_band = c.before;
        UpdateTakeoffHelpers();
        EXPECT_EQ(alt_alert_band, c.after);
    }
}

// Both flags remember a phase of the flight. The latch is set on the ground and released above
// 2000 ft, so at exactly 2000 it still holds. The other flag is set in the air and survives the
// touchdown until the ground speed is below 20.
TEST_F(SystemsTest, GroundLatchAndTheThousandFootFlag) {
    host.SetToken(tokens::kOnGround, 1);
    UpdateTakeoffHelpers();
    EXPECT_EQ(ground_latch, 1);
    host.SetToken(tokens::kOnGround, 0);
    RA = 2000;
    UpdateTakeoffHelpers();
    EXPECT_EQ(ground_latch, 1);
    RA = 2001;
    UpdateTakeoffHelpers();
    EXPECT_EQ(ground_latch, 0);

    UpdateAbove1000Flag();
    EXPECT_EQ(above_1000_flag, 1);
    host.SetToken(tokens::kOnGround, 1);
    RA = 0;
    gsp = 20;
    UpdateAbove1000Flag();
    EXPECT_EQ(above_1000_flag, 1);
    gsp = 19;
    UpdateAbove1000Flag();
    EXPECT_EQ(above_1000_flag, 0);
}

// The bug's fraction is cut off and not rounded, so 135.7 gives 135.
TEST_F(SystemsTest, V2FollowsTheSpeedBugOnTheGround) {
    host.SetToken(tokens::kOnGround, 1);
    trp_v1 = 120;
    ap_spdbug = 135.7;
    UpdateTakeoffHelpers();
    EXPECT_EQ(v2, 135);
    ap_spdbug = std::nan("");
    UpdateTakeoffHelpers();
    EXPECT_EQ(v2, 135);  // a bug that is not a number changes nothing
}

// The first row meets each condition and the others break one at a time: flaps of at least 18, no
// slew, speed above 40 and a trend above 0.04. A row that fails therefore points at its own
// condition.
TEST_F(SystemsTest, TakeoffCalloutMode) {
    struct {
        const char* name;
        int32_t slew;
        double flaps, speed, trend;
        int32_t mode;
    } cases[] = {
        {"rolling with flaps 18", 0, 18, 41, 0.05, 1},
        {"flaps at 17.9", 0, 17.9, 41, 0.05, 0},
        {"in slew", 1, 18, 41, 0.05, 0},
        {"not accelerating", 0, 18, 41, 0.04, 0},
        {"too slow", 0, 18, 40, 0.05, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetAll();
        vr = 125;
        RA = 0;
        sim_slew_mode = c.slew;
        host.SetToken(kFlapAngle, c.flaps);
        ias = c.speed;
        ias_trend = c.trend;
        UpdateTakeoffCalloutMode();
        EXPECT_EQ(to_callout_mode, c.mode);
    }
    // The way back is tested from a mode already advanced to 3: slow again at 34 and no longer
    // accelerating, it must fall to 0 so that the callouts can start afresh.
    ias_trend = 0;
    to_callout_mode = 3;
    ias = 34;
    UpdateTakeoffCalloutMode();
    EXPECT_EQ(to_callout_mode, 0);
}

// Runway 09 of the destination at (51.0, -1.0), heading 90 magnetic, no variation.
void DestinationRunway() {
    AirportProcBlock& slot = AirportProcData[2];
    slot.runway_count = 1;
    slot.runways[1].lat = 51.0;
    slot.runways[1].lon = -1.0;
    slot.runways[1].heading = 90.0;
    fms_dest_rwy_pos = 1;
}

// A degree of longitude at 51 north is about 37.8 NM, so 0.106 degrees west of the runway is 4 NM
// and 0.159 is 6 NM. Being due west, the aircraft sees the runway on its own heading of 90. The
// angle is cut to whole degrees before it is compared, so 15.5 passes as 15 and 16.5 fails as 16.
TEST_F(SystemsTest, LandingChecklistStartsNearTheRunwayOnly) {
    struct {
        const char* name;
        double lon_deg, lat_deg, ra;
        int32_t runway_pos;
        int32_t step;
        // Rows that leave this out get the checklist switched on; the last row alone turns it off.
        int32_t setting = 1;
    } cases[] = {
        {"4 NM out on the centreline", -1.106, 51.0, 1400, 1, 1},
        {"6 NM out", -1.159, 51.0, 1400, 1, 0},
        {"at 1500 ft", -1.106, 51.0, 1500, 1, 0},
        {"20 degrees off", -1.0975, 50.9655, 1400, 1, 0},
        {"15.5 degrees off: whole degrees, still 15", -1.10201, 51.01785, 1400, 1, 1},
        {"16.5 degrees off", -1.1015, 51.01897, 1400, 1, 0},
        {"runway number beyond the list", -1.106, 51.0, 1400, 2, 0},
        {"no runway chosen", -1.106, 51.0, 1400, 0, 0},
        {"the checklist switched off in the settings", -1.106, 51.0, 1400, 1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetAll();
        DestinationRunway();
        // This has to come after DestinationRunway, which chooses runway 1. Position 2 lies beyond
        // the runway count and must not start the checklist from an empty entry.
        fms_dest_rwy_pos = c.runway_pos;
        LdgCheckList = c.setting;
        host.SetToken(tokens::kOnGround, 0);
        // The distance to the destination is 5 in each row. The 4 NM and 6 NM rows differ in
        // longitude alone, so the limit is applied to the distance worked out from the position.
        dist_to_dest = 5.0;
        lat = c.lat_deg;
        lon = c.lon_deg;
        mag_var = 0.0;
        RA = c.ra;
        UpdateLandingChecklistStep();
        EXPECT_EQ(ldg_chklst_step, c.step);
    }
    // On the ground the step is 12; above 2000 ft it returns to 0.
    LdgCheckList = 1;
    host.SetToken(tokens::kOnGround, 1);
    UpdateLandingChecklistStep();
    EXPECT_EQ(ldg_chklst_step, 12);
    host.SetToken(tokens::kOnGround, 0);
    RA = 2001;
    UpdateLandingChecklistStep();
    EXPECT_EQ(ldg_chklst_step, 0);
}

// The throttles and the flight controls share one byte of disconnect bits. A relock has to add its
// own bits and keep those already set, otherwise the simulator's flight controls would be
// connected again in passing.
TEST_F(SystemsTest, ThrottleRelockLeavesTheFlightControlsDisconnected) {
    simhost::ExchangeStandIn& exchange = simhost::ScenarioExchange();
    ASSERT_TRUE(exchange.SetPresent(true));
    // The byte starts at 0, so the bits found at the end were all written during the test.
    exchange.Set(kOffsetControlDisconnect, 1, 0);
    ASSERT_TRUE(WriteControlDisconnectBits(kFlightControlBits, true));
    thrust_hold = 1;
    throttle_relock_timer = 1;
    StepThrottleRelock(1);
    EXPECT_EQ(throttle_relock_timer, 1);  // only on phase 0
    StepThrottleRelock(0);
    EXPECT_EQ(throttle_locked, 1);
    EXPECT_EQ(exchange.Get(kOffsetControlDisconnect, 1) & kFlightControlBits, kFlightControlBits);
    EXPECT_NE(exchange.Get(kOffsetControlDisconnect, 1) & kThrottleLockBits, 0u);
    // VNAV holds the throttles only with the autopilot flying; without a mode that holds them the
    // timer just stops.
    const struct {
        int32_t thrust_hold, vnav;
        double ap_master;
        bool relocks;
    } cases[] = {{0, 1, 1.0, true}, {0, 1, 0.0, false}, {0, 0, 1.0, false}, {0, 0, 0.0, false}};
    // The first relock came from thrust_hold; here that is off, and VNAV together with the
    // autopilot must do the same alone. One call on phase 0 settles it: the timer goes from 5 to 8
    // after a relock and otherwise to 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.vnav << " " << c.ap_master);
        thrust_hold = c.thrust_hold;
        vnav = c.vnav;
        ap_master = c.ap_master;
        throttle_relock_timer = 5;
        StepThrottleRelock(0);
        EXPECT_EQ(throttle_relock_timer, c.relocks ? 8 : 0);  // a relock starts the count again
    }
    // The exchange object is reached by reference through a function and outlives this test. It is
    // switched off again so that later tests do not find an exchange present.
    exchange.SetPresent(false);
}

}  // namespace
}  // namespace zvtest
