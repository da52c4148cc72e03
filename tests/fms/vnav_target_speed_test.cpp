// The VNAV target speed in climb, cruise and descent: restrictions, the speed limits below their
// altitudes, Mach switching, the hand-over to the speed holds and the "DRAG REQUIRED" message.
#include "autoflight_fixture.h"
#include "fms/avionics_update.h"
#include "fms/vertical_profile.h"
#include "fms/vnav_tracking.h"
#include "fms/waypoint_sequencing.h"
#include "frame/gnlu_state.h"
#include "frame/key_events.h"
#include "frame/speed_entries.h"
#include "frame/speed_trend.h"
#include "navdb/flight_plan.h"
#include "trapped_float.h"

namespace zv_test {
namespace {

// Runs set_vnav_spd on a four-leg route along the equator and checks the key events it sends and
// the targets it leaves in shared globals. The flags toc and tod choose the phase: both 0 for
// climb, toc alone for cruise, both 1 for descent. Several tests run it repeatedly, because what
// one run remembers decides what the next one sends. Reading the events empties their list, so
// each check sees only what was sent since the last read.
class TargetSpeedTest : public AutoflightTest {
protected:
    // The base class runs first so that the values below have the last word. They describe a climb
    // at 8000 ft towards WPT1, and each test changes only what its case needs.
    void SetUp() override {
        AutoflightTest::SetUp();
        for (int i = 0; i <= 3; ++i) {
            FlightPlan[i] = FlightPlanLeg();
            FlightPlan[i].ident = i == 0 ? "ORIG" : i == 1 ? "WPT1" : i == 2 ? "WPT2" : "DEST";
            FlightPlan[i].lat = 0.0;
            FlightPlan[i].lon = i * 1.0;
            FlightPlan[i].alt = 5000.0 * i;
            FlightPlan[i].ias = 250.0;
        }
        fpln_last = 3;
        stpos = 1;
        bod_pos = 3;
        fms_fpln_active = 3;
        vnav = 1;
        vnav_activate = 1;
        toc = tod = init_toc = init_tod = 0;
        lat = 0.0;
        // Halfway along a leg of one degree of longitude, about 60 NM on the equator, which agrees
        // with the 30 NM in wpt_dist.
        lon = 0.5;
        wpt_dist = 30.0;
        dist_to_toc = 50.0;
        climb_ias = 280;
        cruise_ias = 290;
        descent_ias = 250;
        climb_mach = 0.74;
        cruise_mach = 0.76;
        descent_mach = 0.72;
        cross_at_elev = 31000.0;
        cruise_alt = 31000;
        alt = 8000.0;
        ias = 250.0;
        // 360 knots is 6 NM a minute, the figure behind the descent ranges worked out below.
        gsp = 360.0;
        APALT = 31000.0;
        ap_spd_hold_on = 0.0;
        ap_mach_hold = 0.0;
        gnlu_scratchpad_msg = "";
    }
    // The plan is global and outlives the fixture, so its last index goes back to -1, leaving no
    // legs in range for whatever runs next.
    void TearDown() override {
        fpln_last = -1;
        stpos = 999;
        AutoflightTest::TearDown();
    }
    // Only the speed events: the pitch and descent holds send their own.
    KeyList SpeedKeys() {
        KeyList out;
        // Keys() hands over everything and empties the list, so events filtered out here are gone
        // too. The order of the speed events is kept, and tests depend on it.
        for (const auto& k : Keys()) {
            if (k.first == kKeyApAirspeedSet || k.first == kKeyApMachSet ||
                k.first == kKeyApAirspeedHoldOn || k.first == kKeyApAirspeedHoldOff ||
                k.first == kKeyApMachHoldOn || k.first == kKeyApMachHoldOff) {
                out.push_back(k);
            }
        }
        return out;
    }
};

TEST_F(TargetSpeedTest, ClimbRestrictionIsCutToTheSpeedLimitBelowItsAltitude) {
    FlightPlan[1].restr = 2;
    FlightPlan[1].ias = 280.0;
    set_vnav_spd();
    EXPECT_EQ(FCSRA, 1);
    EXPECT_EQ(vnav_last_set_spd, 250.0);
    EXPECT_EQ(SpeedKeys().front(), (std::pair<uint32_t, int32_t>{kKeyApAirspeedSet, 250}));
    EXPECT_EQ(vnav_set_spd_flag, 1);

    // Cleared by hand to show that the second run does not raise it again: at 9975 ft the limit no
    // longer applies and the full 280 is flown.
    FCSRA = 0;
    alt = 9975.0;
    set_vnav_spd();
    EXPECT_EQ(FCSRA, 0);
    EXPECT_EQ(vnav_last_set_spd, 280.0);
}

// A route filling the plan: its last leg is a leg like any other.
TEST_F(TargetSpeedTest, ARestrictionOnTheLastLegOfAFullPlanIsFlown) {
    // kPlanMaxIndex is an index, not a count, hence the inclusive bound. With stpos on that last
    // entry there is no leg after it to look at.
    for (int32_t i = 0; i <= kPlanMaxIndex; ++i) {
        FlightPlan[i] = FlightPlanLeg();
        FlightPlan[i].lat = 0.0;
        FlightPlan[i].lon = i * 0.01;
    }
    fpln_last = bod_pos = stpos = kPlanMaxIndex;
    FlightPlan[stpos].restr = 2;
    FlightPlan[stpos].ias = 270.0;
    alt = 12000.0;
    set_vnav_spd();
    EXPECT_EQ(vnav_last_set_spd, 270.0);
}

// Every leg carries 250 knots but no restriction, so above the limit the speed comes from
// climb_ias, not from the leg.
TEST_F(TargetSpeedTest, ClimbWithoutRestrictionsFliesTheLimitThenTheClimbSpeed) {
    set_vnav_spd();
    EXPECT_EQ(vnav_last_set_spd, 250.0);
    EXPECT_EQ(FCSRA, 1);
    alt = 12000.0;
    set_vnav_spd();
    EXPECT_EQ(vnav_last_set_spd, 280.0);
    // The pitch speed hold takes the target while the crossing altitude is far above.
    EXPECT_EQ(target_ias, 280.0);
    EXPECT_EQ(target_mach, 0.0);
}

TEST_F(TargetSpeedTest, ClimbMachIsSentOnceUntilVnavIsEngagedAgain) {
    alt = 31000.0 - 1000.0;
    cross_at_elev = 35000.0;
    alt = 31000.0;
    set_vnav_spd();
    // Mach goes out in hundredths: 0.74 is sent as 74. The second run stays silent because
    // vnav_last_set_mach already holds the value.
    EXPECT_EQ(SpeedKeys(), (KeyList{{kKeyApMachSet, 74}}));
    EXPECT_EQ(target_mach, 0.74);
    set_vnav_spd();
    EXPECT_TRUE(SpeedKeys().empty());
    vnav_last_set_mach = -999.0;  // as engaging VNAV leaves it
    set_vnav_spd();
    EXPECT_EQ(SpeedKeys(), (KeyList{{kKeyApMachSet, 74}}));
}

TEST_F(TargetSpeedTest, NearTheCrossingAltitudeTheSimulatorsHoldTakesOver) {
    alt = 20000.0;
    cross_at_elev = 20500.0;  // 500 ft below: the pitch speed hold runs
    set_vnav_spd();
    // Unlike the climb Mach, the climb airspeed is sent on each of these runs, even though it
    // stays at 280.
    EXPECT_EQ(SpeedKeys(), (KeyList{{kKeyApAirspeedSet, 280}}));
    cross_at_elev = 20300.0;  // 300 ft below: the simulator's airspeed hold
    set_vnav_spd();
    EXPECT_EQ(
        SpeedKeys(),
        (KeyList{{kKeyApAirspeedSet, 280}, {kKeyApMachHoldOff, 0}, {kKeyApAirspeedHoldOn, 0}}));
    // With the hold reported as on, the run must not switch it on again; only the speed itself is
    // repeated.
    ap_spd_hold_on = 1.0;
    set_vnav_spd();
    EXPECT_EQ(SpeedKeys(), (KeyList{{kKeyApAirspeedSet, 280}}));
}

TEST_F(TargetSpeedTest, CruiseHoldsTheCruiseSpeedOrMach) {
    toc = 1;
    init_toc = 1;
    alt = 25000.0;
    set_vnav_spd();
    // In cruise the other hold is released first, then the wanted one engaged, then its value set.
    // The climb above sends the value before the holds.
    EXPECT_EQ(
        SpeedKeys(),
        (KeyList{{kKeyApMachHoldOff, 0}, {kKeyApAirspeedHoldOn, 0}, {kKeyApAirspeedSet, 290}}));
    alt = 31000.0;
    set_vnav_spd();
    EXPECT_EQ(SpeedKeys(),
              (KeyList{{kKeyApAirspeedHoldOff, 0}, {kKeyApMachHoldOn, 0}, {kKeyApMachSet, 76}}));
}

// A missing speed on the last leg is filled with the lower of descent_ias and 250: 220 stays 220,
// 280 becomes 250. The result is written into the plan, so the leg has to be blanked again before
// the second run.
TEST_F(TargetSpeedTest, LastLegWithoutSpeedGetsTheDescentLimit) {
    descent_ias = 220;
    stpos = 3;
    FlightPlan[3].ias = -999.0;
    FlightPlan[3].alt = -999.0;
    set_vnav_spd();
    EXPECT_EQ(FlightPlan[3].ias, 220.0);
    descent_ias = 280;
    FlightPlan[3].ias = -999.0;
    set_vnav_spd();
    EXPECT_EQ(FlightPlan[3].ias, 250.0);
}

TEST_F(TargetSpeedTest, LegWithoutAltitudeLeavesTheTargetsButCompletesTheRun) {
    FlightPlan[1].alt = -999.0;
    set_vnav_spd();
    // All events are checked here, not just the speed ones: without an altitude on the leg the run
    // sends nothing whatever, yet still sets its completion flag.
    EXPECT_TRUE(Keys().empty());
    EXPECT_EQ(vnav_set_spd_flag, 1);
    EXPECT_EQ(vnav_last_set_spd, -999.0);
}

TEST_F(TargetSpeedTest, FarFromTheWaypointTheTargetsAreSentOnce) {
    vnav_activate = 0;
    wpt_dist = 40.0;
    alt = 12000.0;
    set_vnav_spd();
    EXPECT_FALSE(Keys().empty());
    set_vnav_spd();
    EXPECT_TRUE(Keys().empty());
    // Coming closer, from 40 to 34 NM, makes the run send again although the flag from the first
    // run is still set.
    wpt_dist = 34.0;
    set_vnav_spd();
    EXPECT_FALSE(Keys().empty());
}

// A waypoint passed in the climb or the descent may bring a restriction of its own: the targets
// are worked out and sent again. In cruise the speed stays as sent.
TEST_F(TargetSpeedTest, AWaypointPassedOutsideCruiseSendsTheTargetsAgain) {
    const struct {
        const char* phase;
        int32_t toc, tod;
        double alt;
        bool sent_again;
    } cases[] = {
        {"climb", 0, 0, 12000.0, true},
        {"cruise", 1, 0, 31000.0, false},
        {"descent", 1, 1, 20000.0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phase);
        toc = c.toc;
        tod = c.tod;
        alt = c.alt;
        vnav_activate = 0;
        // The previous case left the flag set, which at 40 NM would keep this phase's first run
        // silent.
        vnav_set_spd_flag = 0;  // the first run of the phase
        wpt_dist = 40.0;
        set_vnav_spd();
        ASSERT_FALSE(Keys().empty());
        VnavPassageStep();
        // Kept at 40 NM so that only the passage, and not a nearby waypoint, can cause a second
        // sending.
        wpt_dist = 40.0;
        set_vnav_spd();
        EXPECT_EQ(!Keys().empty(), c.sent_again);
    }
}

TEST_F(TargetSpeedTest, DescentAboveThirtyThousandFeetFliesMach) {
    toc = tod = init_tod = 1;
    alt = 35000.0;
    cross_at_elev = 11000.0;
    cross_at_nm = 100.0;
    VS = -2000.0;
    set_vnav_spd();
    EXPECT_EQ(SpeedKeys(),
              (KeyList{{kKeyApMachSet, 72}, {kKeyApAirspeedHoldOff, 0}, {kKeyApMachHoldOn, 0}}));
    alt = 29000.0;
    set_vnav_spd();
    // Kept in a variable because a second read would come back empty.
    KeyList keys = SpeedKeys();
    ASSERT_FALSE(keys.empty());
    EXPECT_EQ(keys.front(), (std::pair<uint32_t, int32_t>{kKeyApAirspeedSet, 250}));
}

TEST_F(TargetSpeedTest, DescentRestrictionAheadLowersTheDescentAndCruiseSpeeds) {
    toc = tod = init_tod = 1;
    alt = 15000.0;
    cross_at_elev = 11000.0;
    cross_at_nm = 8.0;
    VS = -2000.0;
    FlightPlan[1].restr = 3;
    FlightPlan[1].ias = 210.0;
    set_vnav_spd();
    EXPECT_EQ(SpeedKeys().front(), (std::pair<uint32_t, int32_t>{kKeyApAirspeedSet, 210}));
    // A descent restriction is stored as well as sent: 210 replaces both the 250 in descent_ias
    // and the 290 in cruise_ias, so later runs start from it.
    EXPECT_EQ(descent_ias, 210);
    EXPECT_EQ(cruise_ias, 210);
}

TEST_F(TargetSpeedTest, DescentBelowTheLimitAltitudeFliesTheLimit) {
    toc = tod = init_tod = 1;
    descent_ias = 280;
    alt = 9000.0;
    cross_at_elev = 3000.0;
    cross_at_nm = 30.0;
    VS = -1500.0;
    set_vnav_spd();
    EXPECT_EQ(SpeedKeys().front(), (std::pair<uint32_t, int32_t>{kKeyApAirspeedSet, 250}));
    // The limit cuts only the speed that is sent; the 280 chosen for the descent survives, unlike
    // with a restriction.
    EXPECT_EQ(descent_ias, 280);
}

TEST_F(TargetSpeedTest, DragRequiredShowsAMinuteAndClearsAMinute) {
    toc = tod = init_tod = 1;
    alt = 20000.0;
    cross_at_elev = 19000.0;
    VS = -1000.0;  // 1000 ft at 1000 ft/min and 6 NM a minute: 6 NM to go
    cross_at_nm = 6.0;
    // 30 knots above the last set speed with no deceleration is what calls for the message.
    ias = 280.0;
    ias_trend = 0.0;
    vnav_last_set_spd = 250.0;
    host.SetToken(tok::kSimTime, 100.0);
    set_vnav_spd();
    EXPECT_STREQ(gnlu_scratchpad_msg.c_str(), "DRAG REQUIRED");
    EXPECT_EQ(drag_msg_time, 100);
    host.SetToken(tok::kSimTime, 150.0);
    set_vnav_spd();
    EXPECT_STREQ(gnlu_scratchpad_msg.c_str(), "DRAG REQUIRED");
    // 61 seconds after the message was stamped at 100 it goes, although the airspeed is still 30
    // knots too high; at 150 it was only 50 seconds old.
    host.SetToken(tok::kSimTime, 161.0);
    vnav_last_set_spd = 250.0;
    set_vnav_spd();
    EXPECT_STREQ(gnlu_scratchpad_msg.c_str(), "");
    // Decelerating fast enough: no message.
    host.SetToken(tok::kSimTime, 300.0);
    ias_trend = -0.05;
    vnav_last_set_spd = 250.0;
    set_vnav_spd();
    EXPECT_STREQ(gnlu_scratchpad_msg.c_str(), "");
}

TEST_F(TargetSpeedTest, DragMessageIsOffWithItsSetting) {
    FmcDispDragReqMsg = 0;
    toc = tod = init_tod = 1;
    alt = 20000.0;
    cross_at_elev = 19000.0;
    VS = -1000.0;
    ias = 280.0;
    vnav_last_set_spd = 250.0;
    host.SetToken(tok::kSimTime, 100.0);
    set_vnav_spd();
    EXPECT_STREQ(gnlu_scratchpad_msg.c_str(), "");
}

TEST_F(TargetSpeedTest, LevelDescentHasAnInfiniteRange) {
    toc = tod = init_tod = 1;
    alt = 20000.0;
    cross_at_elev = 19000.0;
    VS = 0.4;  // truncates to 0: the range is infinite and fails every comparison
    cross_at_nm = 6.0;
    ias = 280.0;
    vnav_last_set_spd = 250.0;
    host.SetToken(tok::kSimTime, 100.0);
    {
        // Where glibc provides the trap, a division by zero ends the program here, so the infinite
        // range has to be produced without dividing. Elsewhere only the message check remains. The
        // inner scope restores the earlier trap state before that check.
        TrappedFloat trapped;
        set_vnav_spd();
        // With no ground speed either, a plain division would be zero by zero, an invalid
        // operation that is trapped as well.
        gsp = 0.0;
        set_vnav_spd();
    }
    EXPECT_STREQ(gnlu_scratchpad_msg.c_str(), "");
}

}  // namespace
}  // namespace zv_test
