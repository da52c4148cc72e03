// The per-tick update's tracking of the simulator: the thrust-hold hand-over, the takeoff and
// landing times, the autothrottle arm, the autopilot, the flight director's takeoff modes and
// the return to normal rate at the top of descent.
#include <set>
#include <string>
#include <vector>

#include "fms/autoflight_state.h"
#include "frame/cockpit_settings.h"
#include "frame/data_exchange.h"
#include "frame/key_events.h"
#include "frame/settings.h"
#include "guidance_fixture.h"

namespace guidance_test {
namespace {

namespace tok {
constexpr uint32_t kTick = 1, kZuluHour = 6, kZuluMinute = 7, kOnGround = 60, kApActive = 103,
                   kAtArm = 123, kSimRate = 336, kFuelFlow1 = 421, kGroundSpeed = 551,
                   kRadioAlt = 614, kFlightDirector = 792;
}  // namespace tok

class AvionicsTrackingTest : public GuidanceTest {
protected:
    void SetUp() override {
        GuidanceTest::SetUp();
        ResetAutoflightState();
        lite_mode = 0;
        trp_state = 0;
        OneXAtTod = 0;
        host.SetToken(tok::kOnGround, 0.0);
        RadioAltitude(5000.0);
    }
    void TearDown() override {
        startup_done = 0;
        ResetAutoflightState();
        ResetAvionicsUpdate();
        trp_state = 0;
        OneXAtTod = 0;
        GuidanceTest::TearDown();
    }
    double tick = 0.0;
    // One host frame, in which the simulator's tick moved on by `ticks`.
    void Tick(double ticks = 1.0) {
        tick += ticks;
        host.SetToken(tok::kTick, tick);
        UpdateAvionics();
    }
    // Ticks until the phase counter reads `phase` after the tick (that tick's work done).
    void TickToPhase(int32_t phase) {
        do {
            Tick();
        } while (global_flash_ctr != phase);
    }
    void RadioAltitude(double feet) { host.SetToken(tok::kRadioAlt, (feet + 5.0) / 3.2808399); }
    void GroundSpeed(double knots) { host.SetToken(tok::kGroundSpeed, knots / 0.5924837511331251); }
    size_t Sent(uint32_t id) const { return Keys(id).size(); }
};

// Above 400 ft the thrust hold hands the speed to the speed hold as soon as a vertical mode holds
// the path; the mode that did it is kept in vert_mode. The crew's TOGA keeps its thrust whatever
// the vertical mode.
TEST_F(AvionicsTrackingTest, TheThrustHoldHandsOverToTheSpeedHoldAbove400Ft) {
    struct Case {
        const char* what;
        double radio_alt;
        int32_t alt_hold, vs_hold, app, toga;
        int32_t vert_mode, spd_hold_mode, thrust_hold;
    } cases[] = {
        {"altitude hold", 1000.0, 1, 0, 0, 0, 2, 1, 0},
        {"vertical speed", 1000.0, 0, 1, 0, 0, 1, 1, 0},
        {"approach", 1000.0, 0, 0, 1, 0, 3, 1, 0},
        {"altitude hold wins", 1000.0, 1, 1, 1, 0, 2, 1, 0},
        {"no vertical mode", 1000.0, 0, 0, 0, 0, 0, 0, 1},
        {"below 400 ft", 399.0, 1, 0, 0, 0, 0, 0, 1},
        {"just above 400 ft", 401.0, 1, 0, 0, 0, 2, 1, 0},
        {"TOGA, altitude hold", 1000.0, 1, 0, 0, 1, 0, 0, 1},
        {"TOGA, vertical speed", 1000.0, 0, 1, 0, 1, 0, 0, 1},
        {"TOGA, approach", 1000.0, 0, 0, 1, 1, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        RadioAltitude(c.radio_alt);
        thrust_hold = 1;
        toga_thrust_hold = c.toga;
        alt_hold_mode = c.alt_hold;
        vs_hold_mode = c.vs_hold;
        app_mode = c.app;
        Tick();
        EXPECT_EQ(vert_mode, c.vert_mode);
        EXPECT_EQ(spd_hold_mode, c.spd_hold_mode);
        EXPECT_EQ(thrust_hold, c.thrust_hold);
    }
}

// A second of ticks in VS with the autopilot on: the once-a-second step that presses SPD for a
// thrust hold in a pitch mode leaves the TOGA's alone, and a thrust hold that ends takes the
// TOGA's mark with it.
TEST_F(AvionicsTrackingTest, TheTogaThrustHoldStaysThroughTheAutopilotStep) {
    host.SetToken(tok::kApActive, 1.0);
    ap_master = 1.0;
    ap1 = 1;
    autothrottle_active = 1.0;
    host.SetToken(tok::kAtArm, 1.0);
    thrust_hold = toga_thrust_hold = 1;
    vs_hold_mode = 1;
    vert_mode = kVertSpeed;
    TickToPhase(0);
    TickToPhase(0);
    EXPECT_EQ(thrust_hold, 1);
    EXPECT_EQ(spd_hold_mode, 0);
    thrust_hold = 0;
    Tick();
    EXPECT_EQ(toga_thrust_hold, 0);
}

// Takeoff above 80 kt, landing on the ground below 50 kt, each stamped with the zulu time once,
// and only on phase 0.
TEST_F(AvionicsTrackingTest, TakeoffAndLandingTimesAreStampedOnPhaseZero) {
    host.SetToken(tok::kZuluHour, 9.0);
    host.SetToken(tok::kZuluMinute, 5.0);
    land_time = "01:01";
    flight_time = "00:10";
    GroundSpeed(80.0);
    TickToPhase(0);
    EXPECT_EQ(takeoff_state, 0);  // 80 kt is not above 80
    GroundSpeed(81.0);
    TickToPhase(1);
    EXPECT_EQ(takeoff_state, 0);  // not on phase 0
    TickToPhase(0);
    EXPECT_EQ(takeoff_state, 1);
    EXPECT_STREQ(takeoff_time.c_str(), "09:05");
    EXPECT_EQ(clock_hour, 9.0);
    EXPECT_EQ(clock_minute, 5.0);
    EXPECT_STREQ(land_time.c_str(), "");
    EXPECT_STREQ(flight_time.c_str(), "");

    host.SetToken(tok::kZuluHour, 10.0);
    host.SetToken(tok::kZuluMinute, 17.0);
    GroundSpeed(40.0);
    TickToPhase(0);
    EXPECT_EQ(takeoff_state, 1);  // slow, but still in the air
    host.SetToken(tok::kOnGround, 1.0);
    GroundSpeed(50.0);
    TickToPhase(0);
    EXPECT_EQ(takeoff_state, 1);  // 50 kt is not below 50
    GroundSpeed(49.0);
    TickToPhase(0);
    EXPECT_EQ(takeoff_state, 2);
    EXPECT_STREQ(land_time.c_str(), "10:17");
    EXPECT_STREQ(takeoff_time.c_str(), "09:05");
    // Landed stays landed, however fast it taxis.
    GroundSpeed(100.0);
    TickToPhase(0);
    EXPECT_EQ(takeoff_state, 2);
}

// The simulator's autothrottle arm dropping out ends the speed or thrust hold, warns, and turns the
// thrust rating panel to 2; coming back with the autothrottle off turns it to 0.
TEST_F(AvionicsTrackingTest, TheAutothrottleArmIsTracked) {
    struct Case {
        const char* what;
        int32_t spd_hold, thrust;
        int32_t spd_hold_after, thrust_after;
    } cases[] = {
        {"speed hold", 1, 0, 0, 0},
        {"thrust hold", 0, 1, 0, 0},
        {"both: the speed hold goes", 1, 1, 0, 1},
        {"neither", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        host.SetToken(tok::kAtArm, 1.0);
        trp_state = 1;
        TickToPhase(0);
        EXPECT_EQ(autothrottle_active, 1.0);
        EXPECT_EQ(trp_state, 0);  // came on with the autothrottle off
        trp_state = 1;
        spd_hold_mode = c.spd_hold;
        thrust_hold = c.thrust;
        RadioAltitude(0.0);  // no hand-over between the holds
        host.SetToken(tok::kAtArm, 0.0);
        TickToPhase(1);
        EXPECT_EQ(autothrottle_active, 1.0);  // only on phase 0
        TickToPhase(0);
        EXPECT_EQ(autothrottle_active, 0.0);
        EXPECT_EQ(spd_hold_mode, c.spd_hold_after);
        EXPECT_EQ(thrust_hold, c.thrust_after);
        EXPECT_EQ(at_disc_warn_ticks, 18);
        EXPECT_EQ(trp_state, 2);
        // Unchanged, nothing more happens.
        at_disc_warn_ticks = 0;
        TickToPhase(0);
        EXPECT_EQ(at_disc_warn_ticks, 0);
        EXPECT_EQ(trp_state, 2);
    }
}

// A host drawing 5 frames a second moves the tick on by 3 or 4 a frame. The phase cycle then
// lasts 18 frames (3.6 s), but the arm must still be seen within about a second: the pilot arms
// the autothrottle and presses TOGA, which does nothing until the arm is seen.
TEST_F(AvionicsTrackingTest, LongFramesSeeTheAutothrottleArmWithinASecond) {
    TickToPhase(1);
    host.SetToken(tok::kAtArm, 1.0);
    double seconds = 0.0;
    while (autothrottle_active != 1.0 && seconds < 5.0) {
        Tick(seconds == 0.0 ? 3.0 : 4.0);
        seconds += 0.2;
    }
    EXPECT_EQ(autothrottle_active, 1.0);
    EXPECT_LE(seconds, 1.2);
    EXPECT_NE(global_flash_ctr, 0);  // seen between two phase 0s, not by reaching one
}

// At one tick a frame the once-a-second steps still keep to phase 0 and to nothing else.
TEST_F(AvionicsTrackingTest, OneTickAFrameSeesTheArmOnPhaseZeroOnly) {
    TickToPhase(1);
    host.SetToken(tok::kAtArm, 1.0);
    do {
        Tick();
        if (global_flash_ctr != 0) EXPECT_EQ(autothrottle_active, 0.0) << global_flash_ctr;
    } while (global_flash_ctr != 0);
    EXPECT_EQ(autothrottle_active, 1.0);
}

// The fuel used counts the ticks that passed, however many fell into one frame; a gap longer than
// a second (a pause, a stall) counts as one tick.
TEST_F(AvionicsTrackingTest, FuelUsedCountsEveryTickOfALongFrame) {
    const double pph = 3600.0;  // one pound a second
    host.SetToken(tok::kFuelFlow1, pph);
    struct Case {
        double ticks_a_frame;
        int frames;
        double pounds;
    } cases[] = {{1.0, 36, 2.0}, {4.0, 9, 2.0}, {3.0, 12, 2.0}, {90.0, 2, 2.0 / 18.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticks_a_frame);
        Tick();  // the first tick after a reset starts the count
        fuel_used[0] = 0.0;
        for (int k = 0; k < c.frames; ++k) Tick(c.ticks_a_frame);
        EXPECT_NEAR(fuel_used[0], c.pounds, 1e-9);
    }
}

// With the simulator's autopilot on while neither autopilot channel is engaged the module takes
// it off again; an autopilot that drops out resets the modes and warns.
// The simulator's autopilot on at connect with no channel restored: the first pass after the
// start-up switches it off as the cockpit has it, without a disconnect (no lamp, no mode reset).
// A later pass tracks it as before.
TEST_F(AvionicsTrackingTest, TheStartUpSwitchesAnUnheldAutopilotOffQuietly) {
    host.SetToken(tok::kApActive, 1.0);
    startup_done = 1;
    lnav = 1;
    TickToPhase(0);
    EXPECT_EQ(Sent(kKeyApMasterToggle), 1u);
    EXPECT_EQ(ap_master, 0.0);
    host.SetToken(tok::kApActive, 0.0);
    TickToPhase(0);
    TickToPhase(0);
    EXPECT_EQ(ap_disc_warn_ticks, 0);
    EXPECT_EQ(lnav, 1);
    EXPECT_EQ(Sent(kKeyApMasterToggle), 1u);

    // Once only: on again later with no channel, it is taken off and the drop warns as ever.
    host.SetToken(tok::kApActive, 1.0);
    TickToPhase(0);
    EXPECT_EQ(ap_master, 1.0);
    TickToPhase(0);
    EXPECT_EQ(Sent(kKeyApMasterToggle), 2u);
    host.SetToken(tok::kApActive, 0.0);
    TickToPhase(0);
    EXPECT_EQ(ap_disc_warn_ticks, 18);
}

TEST_F(AvionicsTrackingTest, TheAutopilotIsTracked) {
    // Before the start-up has loaded the saved channels: left alone.
    host.SetToken(tok::kApActive, 1.0);
    TickToPhase(0);
    TickToPhase(0);
    EXPECT_EQ(Sent(kKeyApMasterToggle), 0u);
    EXPECT_EQ(ap_master, 0.0);
    startup_done = 1;

    // Engaged by a channel: kept.
    ap1 = 1;
    TickToPhase(0);
    EXPECT_EQ(ap_master, 1.0);
    TickToPhase(0);
    EXPECT_EQ(Sent(kKeyApMasterToggle), 0u);
    EXPECT_EQ(ap_master, 1.0);

    // No channel: disconnected, the autoland ended and VNAV armed again.
    TickToPhase(17);
    ap1 = 0;
    vnav = 1;
    autoland_mode = 2;
    Tick();
    EXPECT_EQ(Sent(kKeyApMasterToggle), 1u);
    EXPECT_EQ(autoland_mode, 0);
    EXPECT_EQ(vnav_armed, 1);
    EXPECT_EQ(ap_disc_warn_ticks, 0);  // the simulator still reports it on

    // It drops out: the modes are reset (the director off, so heading select goes too).
    host.ClearKeyEvents();
    ap1 = 1;
    lnav = vnav = app_mode = vorloc_mode = 1;
    hdg_sel_mode = 1;
    host.SetToken(tok::kApActive, 0.0);
    TickToPhase(0);
    EXPECT_EQ(Sent(kKeyApMasterToggle), 0u);
    EXPECT_EQ(lnav + vnav + app_mode + vorloc_mode + ap1 + hdg_sel_mode, 0);
    EXPECT_EQ(ap_disc_warn_ticks, 18);
    EXPECT_EQ(ap_master, 0.0);
    ap_disc_warn_ticks = 0;
    TickToPhase(0);
    EXPECT_EQ(ap_disc_warn_ticks, 0);  // once

    // Switched off by the disconnect bar between two passes (both channels dropped, the simulator
    // already off, the reading kept from the last pass still on): not toggled on again.
    host.SetToken(tok::kApActive, 1.0);
    ap1 = 1;
    TickToPhase(0);
    ASSERT_EQ(ap_master, 1.0);
    host.ClearKeyEvents();
    ap1 = 0;
    vnav = 1;
    host.SetToken(tok::kApActive, 0.0);
    TickToPhase(0);
    EXPECT_EQ(Sent(kKeyApMasterToggle), 0u);
    EXPECT_EQ(ap_master, 0.0);
    EXPECT_EQ(vnav_armed, 1);
    EXPECT_EQ(ap_disc_warn_ticks, 18);
    ap_disc_warn_ticks = 0;
    TickToPhase(0);
    EXPECT_EQ(Sent(kKeyApMasterToggle), 0u);

    // In lite mode no channel is needed.
    lite_mode = 1;
    host.SetToken(tok::kApActive, 1.0);
    TickToPhase(0);
    TickToPhase(0);
    EXPECT_EQ(Sent(kKeyApMasterToggle), 0u);
    EXPECT_EQ(ap_master, 1.0);
    lite_mode = 0;
}

// The flight director switched on on the ground arms both takeoff modes and the takeoff rate;
// off on the ground it ends them with 0x10118; in the air the first mode of an axis ends its one.
TEST_F(AvionicsTrackingTest, TheFlightDirectorsTakeoffModes) {
    host.SetToken(tok::kOnGround, 1.0);
    RadioAltitude(0.0);
    to_vs_set = 1;
    host.SetToken(tok::kFlightDirector, 1.0);
    Tick();
    EXPECT_EQ(fd_to_roll_mode, 1);
    EXPECT_EQ(fd_to_pitch_mode, 1);
    EXPECT_EQ(to_vs_set, 0);
    EXPECT_EQ(Sent(kKeyApAltitudeHoldOn), 1u);
    Tick();
    EXPECT_EQ(Sent(kKeyApAltitudeHoldOn), 1u);  // on the change only

    host.SetToken(tok::kFlightDirector, 0.0);
    Tick();
    EXPECT_EQ(fd_to_roll_mode + fd_to_pitch_mode, 0);
    EXPECT_EQ(Sent(kKeyApAltitudeHoldOff), 1u);

    // On again, then airborne: lateral and vertical modes end their own takeoff mode.
    host.SetToken(tok::kFlightDirector, 1.0);
    Tick();
    host.SetToken(tok::kOnGround, 0.0);
    RadioAltitude(200.0);
    Tick();
    EXPECT_EQ(fd_to_roll_mode, 1);  // no mode engaged yet: the takeoff modes go on
    EXPECT_EQ(fd_to_pitch_mode, 1);
    RadioAltitude(9.0);
    lnav = 1;
    Tick();
    EXPECT_EQ(fd_to_roll_mode, 1);  // not yet above 10 ft
    RadioAltitude(200.0);
    Tick();
    EXPECT_EQ(fd_to_roll_mode, 0);
    EXPECT_EQ(fd_to_pitch_mode, 1);
    vs_hold_mode = 1;
    Tick();
    EXPECT_EQ(fd_to_pitch_mode, 0);

    // Off in the air: no 0x10118.
    host.ClearKeyEvents();
    fd_to_pitch_mode = 1;
    host.SetToken(tok::kFlightDirector, 0.0);
    Tick();
    EXPECT_EQ(fd_to_pitch_mode, 0);
    EXPECT_EQ(Sent(kKeyApAltitudeHoldOff), 0u);

    // Lite mode arms nothing.
    host.ClearKeyEvents();
    lite_mode = 1;
    host.SetToken(tok::kOnGround, 1.0);
    host.SetToken(tok::kFlightDirector, 1.0);
    Tick();
    EXPECT_EQ(fd_to_roll_mode + fd_to_pitch_mode, 0);
    EXPECT_EQ(Sent(kKeyApAltitudeHoldOn), 0u);
    lite_mode = 0;
}

// With 1xAtTod set the top of descent asks for normal rate on phases 0 and 8 until the
// simulator runs at 1x, then never again.
TEST_F(AvionicsTrackingTest, NormalRateAtTheTopOfDescent) {
    OneXAtTod = 1;
    host.SetToken(tok::kSimRate, 4.0);
    TickToPhase(0);
    EXPECT_EQ(Sent(kKeySimRateNormal), 0u);  // not at the top of descent yet
    tod = 1;
    std::set<int32_t> phases;
    for (int i = 0; i < 36; ++i) {
        const size_t before = Sent(kKeySimRateNormal);
        Tick();
        if (Sent(kKeySimRateNormal) > before) phases.insert(global_flash_ctr);
    }
    EXPECT_EQ(phases, (std::set<int32_t>{0, 8}));
    EXPECT_EQ(tod_1x_done, 0);
    host.SetToken(tok::kSimRate, 1.0);
    host.ClearKeyEvents();
    TickToPhase(0);
    EXPECT_EQ(tod_1x_done, 1);
    host.SetToken(tok::kSimRate, 4.0);
    for (int i = 0; i < 36; ++i) Tick();
    EXPECT_EQ(Sent(kKeySimRateNormal), 0u);
    // Without the setting nothing is asked.
    SetUp();
    tod = 1;
    host.SetToken(tok::kSimRate, 4.0);
    for (int i = 0; i < 36; ++i) Tick();
    EXPECT_EQ(Sent(kKeySimRateNormal), 0u);
}

}  // namespace
}  // namespace guidance_test
