// The VNAV vertical-speed command: the descent rate to the crossing point, the climb and cruise
// steps, the selected altitude, and what is sent when the rate has no finite value.
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "autoflight_fixture.h"
#include "cockpit/server_gauge.h"
#include "fms/avionics_update.h"
#include "fms/vertical_profile.h"
#include "fms/vnav_tracking.h"
#include "frame/control_state.h"
#include "frame/key_events.h"
#include "navdb/flight_plan.h"
#include "trapped_float.h"

namespace zv_test {
namespace {

class VnavVsTest : public AutoflightTest {
protected:
    void SetUp() override {
        AutoflightTest::SetUp();
        vnav = 1;
        vnav_armed = 0;
        startup_flag = 0;
        toc = 1;
        tod = 1;
        init_tod = 1;
        alt = 20000.0;
        cross_at_elev = 10000.0;
        alt_window_val = 5000.0;
        APALT = 10000.0;
        host.SetToken(tok::kApSelectedAltitude, 10000.0);
        gsp = 360.0;  // 6 NM a minute
        ias = 280.0;
        RA = 20000.0;
        ap_master = 1.0;
    }
    // A required rate of r ft/min: the crossing point that far ahead.
    void RequireRate(double r) { cross_at_nm = (alt - cross_at_elev) / r * 6.0; }
};

TEST_F(VnavVsTest, DescentRateIsCutToWholeHundredsAndLimited) {
    struct Case {
        double required;
        int32_t sent;
    };
    const Case cases[] = {{1290.0, -1200}, {3475.0, -3000}, {2999.0, -2900}, {1290.0, -1200}};
    vnav_prev_set_vs = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.required);
        RequireRate(c.required);
        vnav_prev_set_vs = 1;
        vnav_info();
        EXPECT_NEAR(vnav_req_fpm, c.required, 1e-6);
        EXPECT_EQ(vnav_set_vs, c.sent);
        EXPECT_EQ(Keys(), (KeyList{{kKeyApVerticalSpeedSet, c.sent}}));
        EXPECT_EQ(vnav_prev_set_vs, c.sent);
    }
    // The same rate again is not sent again.
    vnav_info();
    EXPECT_TRUE(Keys().empty());
}

TEST_F(VnavVsTest, SlowAircraftLevelsOffOnceAndTheFirstZeroIsNeverSent) {
    RequireRate(2000.0);
    ias = 150.0;
    vnav_info();
    EXPECT_EQ(vnav_set_vs, 0);
    EXPECT_TRUE(Keys().empty());  // vnav_prev_set_vs starts at 0
    ias = 280.0;
    vnav_info();
    EXPECT_EQ(Keys(), (KeyList{{kKeyApVerticalSpeedSet, -2000}}));
    ias = 150.0;
    vnav_info();
    EXPECT_EQ(Keys(), (KeyList{{kKeyApVerticalSpeedSet, 0}}));
}

TEST_F(VnavVsTest, NothingIsSentNearOrBelowTheAutopilotAltitude) {
    RequireRate(2000.0);
    APALT = alt - 100.0;
    vnav_info();
    EXPECT_TRUE(Keys().empty());
    EXPECT_EQ(vnav_prev_set_vs, 0);
    APALT = alt - 101.0;
    vnav_info();
    EXPECT_EQ(Keys(), (KeyList{{kKeyApVerticalSpeedSet, -2000}}));
}

TEST_F(VnavVsTest, SelectedAltitudeIsTheHigherInDescentAndTheLowerInClimb) {
    cross_at_elev = 23000.0;
    alt_window_val = 19000.0;
    alt = 25000.0;
    RequireRate(1000.0);
    vnav_prev_set_vs = -1000;
    vnav_info();
    EXPECT_EQ(Keys(), (KeyList{{kKeyApAltitudeSet, 23000}}));
    toc = 0;
    alt = 15000.0;
    vnav_info();
    EXPECT_EQ(Keys(), (KeyList{{kKeyApAltitudeSet, 19000}}));
    host.SetToken(tok::kApSelectedAltitude, 19000.0);
    vnav_info();
    EXPECT_TRUE(Keys().empty());
}

// With no distance to go the rate has no finite value: VNAV levels off instead of diving at the
// limit, whatever the real distance to the crossing point.
TEST_F(VnavVsTest, WithNoDistanceToGoTheCommandIsLevelFlight) {
    struct Case {
        const char* what;
        double nm, above, autopilot_alt;
        int32_t previous;
        KeyList keys;
    } cases[] = {
        {"infinite rate after a descent",
         0.0,
         10000.0,
         10000.0,
         -2000,
         {{kKeyApVerticalSpeedSet, 0}}},
        {"infinite rate, first command", 0.0, 10000.0, 10000.0, 0, {}},
        {"0/0 at the crossing altitude", 0.0, 0.0, 5000.0, -2000, {{kKeyApVerticalSpeedSet, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cross_at_nm = c.nm;
        alt = cross_at_elev + c.above;
        APALT = c.autopilot_alt;
        vnav_prev_set_vs = c.previous;
        vnav_info();
        EXPECT_FALSE(std::isfinite(vnav_req_fpm));
        EXPECT_EQ(vnav_set_vs, 0);
        EXPECT_EQ(Keys(), c.keys);
    }
    // A finite rate far beyond 32 bits is a steep descent: the limit.
    alt = 20000.0;
    APALT = 10000.0;
    cross_at_nm = 1e-300;
    vnav_prev_set_vs = 0;
    vnav_info();
    EXPECT_EQ(Keys(), (KeyList{{kKeyApVerticalSpeedSet, -3000}}));
    // No ground speed: the minutes are infinite and the rate 0.
    cross_at_nm = 30.0;
    gsp = 0.0;
    vnav_prev_set_vs = -1000;
    vnav_info();
    EXPECT_EQ(Keys(), (KeyList{{kKeyApVerticalSpeedSet, 0}}));
}

// On a direct-to the avionics update finds no leg to the bottom of descent, so the distance to
// the crossing point is 0 on every tick: the descent holds its level rather than diving.
TEST_F(VnavVsTest, AVnavDescentOnADirectToHoldsTheLevelInsteadOfDiving) {
    ResetFlightPlans();
    ResetVerticalProfile();
    ResetVnavTracking();
    toc = tod = init_tod = 1;
    cross_at_elev = 10000.0;
    const double legs[][2] = {{51.0, 0.0}, {51.0, 1.0}, {51.0, 2.0}, {51.0, 3.0}};
    for (int32_t i = 0; i < 4; ++i) {
        FlightPlan[i].ident = i == 0 ? "ORIG" : "FIX" + std::to_string(i);
        FlightPlan[i].lat = legs[i][0];
        FlightPlan[i].lon = legs[i][1];
        FlightPlan[i].alt = 10000.0;
    }
    fpln_last = 3;
    bod_pos = 3;
    stpos = kDirectToFixLeg;
    DirectToFix.ident = "FIX3";
    DirectToFix.lat = 51.0;
    DirectToFix.lon = 3.0;
    lat = 51.0;
    lon = 0.5;
    cruise_alt = 20000;
    init_cruise_alt = 20000;
    cross_at_nm = 55.0;
    vnav_prev_set_vs = -1500;
    for (int tick = 0; tick < 3; ++tick) {
        CalcBodAndCrossAlt();
        EXPECT_EQ(cross_at_nm, 0.0);
        vnav_info();
        EXPECT_EQ(vnav_set_vs, 0);
    }
    EXPECT_EQ(Keys(), (KeyList{{kKeyApVerticalSpeedSet, 0}}));
    ResetFlightPlans();
    ResetVerticalProfile();
    ResetVnavTracking();
}

// The trace of the rate shows it before the limit, as whole hundreds cut toward zero.
TEST_F(VnavVsTest, TraceShowsTheRateBeforeTheLimit) {
    log_file = std::tmpfile();
    ASSERT_NE(log_file, nullptr);
    LogFlightData = 1;
    RequireRate(3475.0);
    vnav_prev_set_vs = 0;
    vnav_info();
    std::fflush(log_file);
    std::rewind(log_file);
    std::string text;
    char buffer[512];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, log_file)) > 0;)
        text.append(buffer, n);
    std::fclose(log_file);
    log_file = nullptr;
    LogFlightData = 0;
    EXPECT_NE(text.find("#2 vnav_info() vnav_req_fpm=3475, vnav_set_vs=3400\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("#3 vnav_info() vnav_req_fpm=3475, vnav_set_vs=-3000,"), std::string::npos)
        << text;
}

TEST_F(VnavVsTest, NoGroundSpeedOrNoDistanceRaisesNoFloatingPointException) {
    TrappedFloat trapped;
    for (double nm : {0.0, 30.0}) {
        for (double speed : {0.0, 360.0}) {
            for (double above : {0.0, 5000.0}) {
                cross_at_nm = nm;
                gsp = speed;
                alt = cross_at_elev + above;
                vnav = 0;
                vnav_info();
                vnav = 1;
                vnav_info();
            }
        }
    }
    SUCCEED();
}

TEST_F(VnavVsTest, CruiseStepsBeforeAndAfterTheFirstTopOfDescent) {
    tod = 0;
    init_tod = 0;
    cruise_alt = 20000;
    alt = 20300.0;
    alt_window_val = 19000.0;
    vnav_info();
    vnav_info();
    EXPECT_EQ(Keys(), (KeyList{{kKeyApVerticalSpeedSet, -1800}, {kKeyApVerticalSpeedSet, -1800}}));
    alt_window_val = 20250.0;
    vnav_info();
    EXPECT_TRUE(Keys().empty());

    init_tod = 1;
    alt = 20100.0;
    APALT = 25000.0;
    cross_at_elev = 15000.0;
    alt_window_val = 12000.0;
    host.SetToken(tok::kApSelectedAltitude, 25000.0);
    vnav_info();
    // The autopilot altitude comes down first; the rate waits until the aircraft is above it.
    EXPECT_EQ(Keys(), (KeyList{{kKeyApAltitudeSet, 15000}}));
    APALT = 15000.0;
    vnav_info();
    EXPECT_EQ(Keys(), (KeyList{{kKeyApVerticalSpeedSet, -1800}}));
    vnav_info();
    EXPECT_TRUE(Keys().empty());
}

TEST_F(VnavVsTest, ArmedVnavActivatesInTheAirWithTheAutopilot) {
    vnav_armed = 1;
    toc = 0;
    RA = 5.0;
    vnav_info();
    EXPECT_EQ(vnav_armed, 1);
    RA = 50.0;
    vnav_info();
    EXPECT_EQ(vnav_armed, 0);
    EXPECT_EQ(vnav_activate, 1);
}

TEST_F(VnavVsTest, VnavOffOnlyComputesTheRequiredRate) {
    vnav = 0;
    RequireRate(1500.0);
    vnav_info();
    EXPECT_NEAR(vnav_req_fpm, 1500.0, 1e-6);
    EXPECT_TRUE(Keys().empty());
}

}  // namespace
}  // namespace zv_test
