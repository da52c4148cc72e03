// The per-tick avionics update: its once-per-tick gate, phase counters, timers and cache.
#include <cmath>
#include <limits>
#include <numbers>

#include "fms/route_state.h"
#include "frame/cockpit_settings.h"
#include "frame/control_state.h"
#include "frame/key_events.h"
#include "frame/settings.h"
#include "gnsxls/gnsxls_screen.h"
#include "guidance_fixture.h"

namespace guidance_test {
namespace {

class AvionicsUpdateTest : public GuidanceTest {
protected:
    double tick = 0.0;
    // One simulator tick, with `calls` callers in it.
    void Tick(int calls = 1) {
        tick += 1.0;
        host.SetToken(1, tick);
        for (int i = 0; i < calls; ++i) UpdateAvionics();
    }
    // Ticks until the phase counter reads `phase` after the tick.
    void TickToPhase(int32_t phase) {
        do {
            Tick();
        } while (global_flash_ctr != phase);
    }
};

TEST_F(AvionicsUpdateTest, WorksOncePerTickHoweverManyCallersButFiltersAirspeedOnEveryCall) {
    host.SetToken(61, 100.0);
    Tick(1);
    EXPECT_NEAR(ias, 30.0, 1e-9);
    EXPECT_EQ(global_flash_ctr, 1);
    EXPECT_EQ(global_flash_2_ctr, 1);
    UpdateAvionics();  // same tick
    EXPECT_NEAR(ias, 51.0, 1e-9);
    EXPECT_EQ(global_flash_ctr, 1);
    EXPECT_EQ(global_flash_2_ctr, 1);
    Tick(3);
    EXPECT_EQ(global_flash_ctr, 2);
}

TEST_F(AvionicsUpdateTest, PhaseCountersRunOnceASecondAndTwoSecondsInStep) {
    for (int i = 0; i < 17; ++i) Tick();
    EXPECT_EQ(global_flash_ctr, 17);
    Tick();
    EXPECT_EQ(global_flash_ctr, 0);
    EXPECT_EQ(global_flash_2_ctr, 18);
    global_flash_2_ctr = 35;
    global_flash_ctr = 5;  // a keypad handler moved it
    Tick();
    EXPECT_EQ(global_flash_2_ctr, 0);
    EXPECT_EQ(global_flash_ctr, 1);
}

TEST_F(AvionicsUpdateTest, SwitchingTheGnsXlsOffErasesBothRoutesAfter35Ticks) {
    StraightRoute(3);
    ModFlightPlan[0] = FlightPlan[0];
    mod_fpln_last = 0;
    gnsxls_power_state = 1;
    gnsxls_keys_enabled = 1;
    gnsxls_power_off_ticks = 1;
    for (int i = 0; i < 34; ++i) Tick();
    EXPECT_EQ(gnsxls_power_off_ticks, 35);
    EXPECT_EQ(fpln_last, 3);
    Tick();
    EXPECT_EQ(gnsxls_power_off_ticks, 0);
    EXPECT_EQ(gnsxls_power_state, 0);
    EXPECT_EQ(gnsxls_keys_enabled, 0);
    EXPECT_EQ(fpln_last, -1);
    EXPECT_EQ(mod_fpln_last, -1);
    EXPECT_EQ(stpos, kNoActiveLeg);
}

TEST_F(AvionicsUpdateTest, TheSelfTestEndsOnTheInitializationPage) {
    gnsxls_power_state = 0;
    gnsxls_self_test_ticks = 1;
    for (int i = 0; i < 139; ++i) Tick();
    EXPECT_EQ(gnsxls_power_state, 0);
    Tick();
    EXPECT_EQ(gnsxls_self_test_ticks, 0);
    EXPECT_EQ(gnsxls_power_state, 1);
    EXPECT_EQ(gnsxls_page, kGnsXlsInitializationPage);
    EXPECT_EQ(GnsXlsLineState(7), 1);
    EXPECT_EQ(gnsxls_entry_pending, 1);
    EXPECT_EQ(gnsxls_clear_on_key, 1);
}

TEST_F(AvionicsUpdateTest, WindTrueAirspeedAndTrack) {
    host.SetToken(86, 0.0);   // true heading
    host.SetToken(81, 10.0);  // magnetic heading
    host.SetToken(82, -10.0);
    host.SetToken(343, 40.0);
    host.SetToken(344, 90.0);  // from the east
    host.SetToken(551, 20.0 / 0.5924837511331251);
    Tick();
    EXPECT_EQ(tas, 0.0);
    EXPECT_EQ(gnd_track, hdg);
    host.SetToken(551, 26.0 / 0.5924837511331251);  // just above the taxiing speeds
    Tick();
    // A crosswind above the ground speed leaves nothing of it along the heading: only the
    // headwind (none here) is airspeed.
    EXPECT_NEAR(tas, 0.0, 1e-9);
    host.SetToken(551, 300.0 / 0.5924837511331251);
    TickToPhase(0);  // magnetic variation is read at phase 0, after the wind
    Tick();
    EXPECT_NEAR(HW, 0.0, 1e-9);
    EXPECT_NEAR(XW, 40.0, 1e-9);
    // The wind triangle: 300 kt over the ground with 40 kt across is 297.3 kt through the air,
    // the track 7.7 degrees left of the heading (not GS plus headwind, nor the small-angle 8).
    const double along = std::sqrt(300.0 * 300.0 - 40.0 * 40.0);
    EXPECT_NEAR(tas, along, 1e-9);
    EXPECT_NEAR(gnd_track, 10.0 - std::atan2(40.0, along) * 180.0 / std::numbers::pi, 1e-9);
    EXPECT_NEAR(WD, 100.0, 1e-9);
}

TEST_F(AvionicsUpdateTest, BankDeadbandAndMachHoldSpeedBug) {
    struct Case {
        double raw;
        double stored;
    };
    for (const Case c : {Case{0.03, 0.0}, Case{-0.03, 0.0}, Case{-0.035, -0.035},
                         Case{0.035, 0.035}, Case{12.0, 12.0}}) {
        host.SetToken(79, c.raw);
        host.SetToken(80, c.raw);
        Tick();
        EXPECT_EQ(bank, c.stored) << c.raw;
    }
    // Mach hold at Mach 0.5 and 250 kt, Mach bug 0.6: the speed bug reads 300 kt.
    for (int i = 0; i < 40; ++i) {
        host.SetToken(61, 250.0);
        Tick();
    }
    host.SetToken(117, 1.0);
    host.SetToken(118, 0.6);
    host.SetToken(64, 0.5 * 20480.0);
    Tick();
    EXPECT_NEAR(plane_mach, 0.5, 1e-12);
    EXPECT_NEAR(ap_spdbug, ias / 0.5 * 0.6, 1e-9);
    EXPECT_NEAR(ap_spdbug, 300.0, 1e-3);
}

TEST_F(AvionicsUpdateTest, TheElapsedTimerCountsSimulatorSecondsOnly) {
    et_state = 1;
    host.SetToken(5, 10.0);
    for (int i = 0; i < 36; ++i) Tick();
    // The clock second changed once (from 0 to 10): one count, however many phases passed.
    EXPECT_EQ(et_sec, 1);
    for (int s = 11; s < 11 + 59; ++s) {
        host.SetToken(5, static_cast<double>(s % 60));
        for (int i = 0; i < 18; ++i) Tick();
    }
    EXPECT_EQ(et_sec, 0);
    EXPECT_EQ(et_min, 1);
}

TEST_F(AvionicsUpdateTest, TheBrightnessRampStopsOnTheKnobs) {
    pfd_brt_knob = 0.655;  // not a whole number of steps of 0.01
    nd_brt_knob = 0.3;
    pfd_brt = 0.0;
    nd_brt = 0.9;  // above its knob: comes down to it
    brt_ramp = 1;
    for (int i = 0; i < 100 && brt_ramp == 1; ++i) Tick();
    EXPECT_EQ(brt_ramp, 0);
    EXPECT_EQ(pfd_brt, 0.655);
    EXPECT_EQ(nd_brt, 0.3);
}

TEST_F(AvionicsUpdateTest, PauseAtTheTopOfDescentOnce) {
    const int32_t saved = PauseAtTod;
    PauseAtTod = 1;
    init_tod = 1;
    Tick();
    Tick();
    EXPECT_EQ(Keys(kKeyPauseToggle).size(), 1u);
    EXPECT_EQ(PauseAtTod, 0);
    EXPECT_EQ(tod_pause_done, 1);
    PauseAtTod = saved;
}

TEST_F(AvionicsUpdateTest, IrsAlignmentCountsDownOnlyWhileStanding) {
    irs_l_cnt[0] = 3;
    irs_l_cnt[1] = 3;
    irs1 = irs2 = 0;
    host.SetToken(551, 1.0 / 0.5924837511331251);
    Tick(5);
    Tick();
    Tick();
    EXPECT_EQ(irs1, 1);
    EXPECT_EQ(irs_l_cnt[0], 0);
    irs_l_cnt[1] = 3;
    irs2 = 0;
    host.SetToken(551, 30.0 / 0.5924837511331251);
    for (int i = 0; i < 5; ++i) Tick();
    EXPECT_EQ(irs_l_cnt[1], 3);
    EXPECT_EQ(irs2, 0);
}

TEST_F(AvionicsUpdateTest, TheGuidanceRunsOnPhasesZeroEightAndTwelve) {
    StraightRoute(3);
    lnav = 1;
    host.SetToken(71, 0.5 / 8.998425275459816e-06);
    host.SetToken(614, 5000.0 / 3.2808399);
    host.SetToken(551, 300.0 / 0.5924837511331251);
    std::vector<int32_t> runs;
    for (int i = 0; i < 18; ++i) {
        wpt_dist = 999.0;
        Tick();
        if (wpt_dist != 999.0) runs.push_back(global_flash_ctr);
    }
    EXPECT_EQ(runs, (std::vector<int32_t>{8, 12, 0}));
}

TEST_F(AvionicsUpdateTest, TimesEnRouteAreWholeHoursAndMinutesBelowSixty) {
    struct Case {
        double distance, ground_speed;
        double hours, minutes;
    };
    // 59.7 minutes rounds to the hour before the split: never minutes 60.
    const Case cases[] = {{25.0, 300.0, 0.0, 5.0},   {25.0, 40.0, 0.0, 0.0},
                          {25.0, 50.0, 0.0, 0.0},    {99.5, 100.0, 1.0, 0.0},
                          {450.0, 300.0, 1.0, 30.0}, {-1.0, 300.0, 0.0, 0.0}};
    stpos = 1;
    for (const Case& c : cases) {
        wpt_dist = dist_to_dest = c.distance;
        gsp = c.ground_speed;
        wpt_ete_hours = wpt_ete_minutes = dest_ete_hours = dest_ete_minutes = 7.0;
        UpdateTimesEnRoute();
        EXPECT_EQ(wpt_ete_hours, c.hours) << c.distance << " NM at " << c.ground_speed;
        EXPECT_EQ(wpt_ete_minutes, c.minutes) << c.distance << " NM at " << c.ground_speed;
        EXPECT_EQ(dest_ete_hours, c.hours) << c.distance << " NM at " << c.ground_speed;
        EXPECT_EQ(dest_ete_minutes, c.minutes) << c.distance << " NM at " << c.ground_speed;
    }
}

TEST_F(AvionicsUpdateTest, NoActiveLegOrNoNumberGivesNoTimeToTheWaypoint) {
    gsp = 300.0;
    wpt_dist = 25.0;
    dist_to_dest = std::numeric_limits<double>::quiet_NaN();
    stpos = kNoActiveLeg;
    UpdateTimesEnRoute();
    EXPECT_EQ(wpt_ete_minutes, 0.0);
    EXPECT_EQ(dest_ete_minutes, 0.0);
    gsp = std::numeric_limits<double>::infinity();
    stpos = 1;
    UpdateTimesEnRoute();
    EXPECT_EQ(wpt_ete_hours, 0.0);
    EXPECT_EQ(wpt_ete_minutes, 0.0);
}

TEST_F(AvionicsUpdateTest, EveryTickCountsTheTimesDownAlongTheRoute) {
    // Half-way up the first 60 NM leg of a 180 NM route at 300 kt: 6 and 30 minutes to go.
    StraightRoute(3);
    host.SetToken(71, 0.5 / 8.998425275459816e-06);
    host.SetToken(614, 5000.0 / 3.2808399);
    host.SetToken(551, 300.0 / 0.5924837511331251);
    TickToPhase(0);
    EXPECT_EQ(wpt_ete_hours, 0.0);
    EXPECT_EQ(wpt_ete_minutes, 6.0);
    EXPECT_EQ(dest_ete_hours, 0.0);
    EXPECT_EQ(dest_ete_minutes, 30.0);
    host.SetToken(71, 1.5 / 8.998425275459816e-06);
    TickToPhase(0);
    EXPECT_EQ(wpt_ete_minutes, 6.0);  // now to W2
    EXPECT_EQ(stpos, 2);
    EXPECT_EQ(dest_ete_minutes, 18.0);
}

}  // namespace
}  // namespace guidance_test
