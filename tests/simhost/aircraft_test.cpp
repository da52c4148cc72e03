// The simulated aircraft: guidance is proven by flying it, so its turns, climbs, wind and the
// raw token units it writes must be right.
#include "aircraft.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "landing.h"
#include "scenario.h"

namespace {

ElementHeader no_element{};
ElementHeader* no_elements[] = {&no_element, nullptr};
GaugeHeader empty_gauge{800,     "EMPTY", no_elements, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr, nullptr,     0,       nullptr, nullptr};
LinkageRecord linkage{0x13, nullptr, nullptr, 0, 0, 0x900, {&empty_gauge, nullptr}};
ImportTableRecord imports{{0x0F, nullptr}, {0, nullptr}};

// Decoding as the module's simulator-variable readers do.
double Latitude(simhost::SimHost& h) { return h.Token(71) * 8.998425275459816e-06; }
double Longitude(simhost::SimHost& h) {
    const double raw = h.Token(72);
    const double lon = raw * 1.278976924368144e-12;
    return raw > 140737488355332.0 ? lon - 360.0 : lon;
}

double AngleDiff(double a, double b) {
    double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180.0 ? 360.0 - d : d;
}

class AircraftTest : public ::testing::Test {
protected:
    simhost::SimHost host;
    simhost::Panel panel{host, simhost::ModuleImage{&linkage, &imports, nullptr}};
    simhost::Aircraft aircraft{host, panel};

    void Fly(double seconds) { panel.RunSeconds(seconds); }
    void Start(double lat, double lon, double alt, double hdg, double ias) {
        aircraft.lat = lat;
        aircraft.lon = lon;
        aircraft.alt = alt;
        aircraft.hdg_true = hdg;
        aircraft.ias = ias;
        aircraft.hdg_bug = hdg;
        aircraft.sel_alt = alt;
        aircraft.Enable();
    }
};

TEST_F(AircraftTest, TokensCarryTheHostsRawUnits) {
    aircraft.ground_elevation = 1000.0;
    aircraft.vs = 1200.0;
    Start(51.5, -0.5, 11000.0, 90.0, 250.0);
    EXPECT_NEAR(Latitude(host), 51.5, 1e-9);
    EXPECT_NEAR(Longitude(host), -0.5, 1e-9);
    EXPECT_NEAR(host.Token(74), 11000.0, 1e-9);
    EXPECT_NEAR(host.Token(614) * 3.2808399, 10000.0, 1e-6);
    EXPECT_NEAR(host.Token(65) * 0.7689468503937007, 1200.0, 1e-6);
    EXPECT_NEAR(host.Token(551) * 0.5924837511331251, aircraft.gsp, 1e-6);
    EXPECT_NEAR(host.Token(61), 250.0, 1e-9);
    EXPECT_NEAR(host.Token(64) / 20480.0, aircraft.mach(), 1e-9);
    EXPECT_EQ(host.Token(60), 0.0);

    aircraft.lon = 120.25;
    aircraft.WriteTokens();
    EXPECT_NEAR(Longitude(host), 120.25, 1e-9);
}

// The simulator's load: written before the aircraft flies, in the host's units, and again when
// a quantity of it changes; the barber pole is the lower of Vmo and Mmo's indicated airspeed.
TEST_F(AircraftTest, TheLoadAndTheSpeedLimitsAreTheSimulatorsFromTheStart) {
    aircraft.WriteLoad();
    EXPECT_EQ(host.Token(63), 300.0 * 128.0);
    EXPECT_EQ(host.Token(8), 349.0);  // 15 December 2026, inside the test world's data cycle
    EXPECT_EQ(host.Token(9), 2026.0);
    EXPECT_EQ(host.Token(76), 29.92);  // the altimeter setting at standard
    EXPECT_NEAR(host.Token(75), 1013.2, 0.05);
    EXPECT_NEAR(host.Token(291) / 8388608.0 * host.Token(292) * host.Token(306), 4623.0, 1e-6);
    EXPECT_EQ(host.Token(289), 0.0);
    double total = 0.0;
    ASSERT_TRUE(aircraft.Get("weight", &total));
    EXPECT_NEAR(total, 52000.0 + 15000.0 + 9246.0, 1e-6);
    EXPECT_TRUE(aircraft.Set("fuel-centre", 100.0));
    EXPECT_EQ(host.Token(289), 8388608.0);
    EXPECT_TRUE(aircraft.Set("day", 349.0));
    EXPECT_EQ(host.Token(8), 349.0);

    Start(51.5, -0.5, 33000.0, 90.0, 250.0);
    // At FL330 Mach 0.73 is about 246 kt indicated: below Vmo, so it is the pole.
    EXPECT_NEAR(host.Token(63) / 128.0, 245.6, 0.5);
    aircraft.ias = 280.0;
    Fly(1.0);
    EXPECT_NEAR(aircraft.mach(), 0.83, 0.01);
    EXPECT_TRUE(aircraft.Set("vmo", 200.0));
    EXPECT_EQ(host.Token(63), 200.0 * 128.0);
}

TEST_F(AircraftTest, TurnsToTheBugAtStandardRateOnlyWithHeadingHold) {
    Start(0.0, 0.0, 10000.0, 0.0, 250.0);
    aircraft.OnKeyEvent(kKeyHeadingBugSet, 90);
    Fly(10.0);
    EXPECT_NEAR(aircraft.hdg_magnetic(), 0.0, 1e-9) << "no turn without the autopilot";

    aircraft.OnKeyEvent(kKeyApMasterToggle, 0);
    aircraft.OnKeyEvent(kKeyApHeadingHoldOn, 0);
    Fly(20.0);
    // Roll-in takes a second, then 3 degrees a second.
    EXPECT_NEAR(aircraft.hdg_magnetic(), 57.0, 2.0);
    Fly(30.0);
    EXPECT_NEAR(aircraft.hdg_magnetic(), 90.0, 0.2);
    EXPECT_NEAR(aircraft.turn_rate, 0.0, 0.1);
    EXPECT_EQ(aircraft.heading_bug_events, 1u);

    // The shorter way round: 90 to 350 is a left turn.
    aircraft.OnKeyEvent(kKeyHeadingBugSet, 350);
    Fly(5.0);
    EXPECT_LT(aircraft.turn_rate, 0.0);
    EXPECT_LT(aircraft.hdg_magnetic(), 90.0);
}

TEST_F(AircraftTest, CapturesTheSelectedAltitudeAtTheSelectedRate) {
    Start(0.0, 0.0, 5000.0, 0.0, 250.0);
    aircraft.OnKeyEvent(kKeyApMasterToggle, 0);
    aircraft.OnKeyEvent(kKeyApAltitudeHoldOn, 0);
    aircraft.OnKeyEvent(kKeyApVerticalSpeedSet, 2000);
    aircraft.OnKeyEvent(kKeyApAltitudeSet, 9000);
    Fly(60.0);
    EXPECT_NEAR(aircraft.vs, 2000.0, 1e-6);
    Fly(120.0);
    EXPECT_NEAR(aircraft.alt, 9000.0, 1.0);
    EXPECT_NEAR(aircraft.vs, 0.0, 5.0);

    // A negative vertical speed arrives as a 32-bit two's complement value.
    aircraft.OnKeyEvent(kKeyApVerticalSpeedSet, static_cast<uint32_t>(-1000));
    EXPECT_EQ(aircraft.sel_vs, -1000.0);
    aircraft.OnKeyEvent(kKeyApAltitudeSet, 8000);
    Fly(30.0);
    EXPECT_NEAR(aircraft.vs, -1000.0, 1e-6);
}

TEST_F(AircraftTest, HoldsTheSelectedAirspeed) {
    Start(0.0, 0.0, 10000.0, 0.0, 250.0);
    aircraft.OnKeyEvent(kKeyApMasterToggle, 0);
    aircraft.OnKeyEvent(kKeyApAirspeedSet, 280);
    Fly(5.0);
    EXPECT_EQ(aircraft.ias, 250.0) << "no change without the airspeed hold";
    aircraft.OnKeyEvent(kKeyApAirspeedHoldOn, 0);
    Fly(30.0);
    EXPECT_NEAR(aircraft.ias, 280.0, 1e-9);
    EXPECT_GT(aircraft.tas, 280.0 * 1.15);  // thinner air at 10,000 ft
}

TEST_F(AircraftTest, WindDriftsTheTrackAndChangesGroundSpeed) {
    Start(0.0, 0.0, 0.0, 0.0, 0.0);
    aircraft.alt = 20000.0;
    aircraft.ias = 250.0;
    aircraft.wind_from = 270.0;  // from the west: drift to the east
    aircraft.wind_speed = 40.0;
    aircraft.WriteTokens();
    Fly(600.0);
    const double drift = std::asin(40.0 / aircraft.tas) * 180.0 / 3.14159265358979;
    EXPECT_NEAR(aircraft.track_true, std::atan(40.0 / aircraft.tas) * 180.0 / 3.14159265358979,
                1e-6);
    EXPECT_GT(drift, 0.0);
    EXPECT_GT(aircraft.lon, 0.0);
    // Ten minutes north at the true airspeed: 1/6 of an hour, 60 NM to a degree.
    EXPECT_NEAR(aircraft.lat, aircraft.tas / 6.0 / 60.0, 1e-6);
    EXPECT_NEAR(AngleDiff(aircraft.track_true, 0.0), std::atan2(40.0, aircraft.tas) * 57.29578,
                1e-3);
}

TEST_F(AircraftTest, ScenarioCommandsSetAndCheckTheAircraft) {
    std::ostringstream out;
    simhost::ScenarioRunner runner(host, panel, out);
    std::istringstream script(
        "aircraft 10.0 20.0 15000 90 250\n"
        "wind 180 30\n"
        "aircraft-set ap 1\n"
        "aircraft-set hdg-hold 1\n"
        "aircraft-set hdg-bug 180\n"
        "seconds 60\n"
        "expect-aircraft hdg 180 0.5\n"
        "expect-aircraft wind-speed 30\n"
        "expect-aircraft alt 15000 0.001\n"
        "aircraft-set nonsense 1\n");
    EXPECT_FALSE(runner.Run(script, "aircraft", "."));
    EXPECT_EQ(runner.passed(), 3) << out.str();
    EXPECT_EQ(runner.failed(), 1) << out.str();
    EXPECT_NE(out.str().find("no quantity named nonsense"), std::string::npos) << out.str();
}

}  // namespace

namespace {

TEST_F(AircraftTest, ThrustAgainstDragAndClimbSetsTheAirspeed) {
    Start(0.0, 0.0, 10000.0, 0.0, 250.0);
    aircraft.OnKeyEvent(kKeyApMasterToggle, 0);
    // The lever that holds 250 kt in level flight: the speed stays.
    const double level_lever = (simhost::LevelFlightN1(250.0) - 22.0) / 75.0 * 16383.0;
    aircraft.SetRunningN1(simhost::LevelFlightN1(250.0));
    aircraft.OnKeyEvent(kKeyThrottleSet, static_cast<uint32_t>(level_lever));
    Fly(20.0);
    EXPECT_NEAR(aircraft.ias, 250.0, 0.5);
    EXPECT_NEAR(host.Token(624), aircraft.MeanN1(), 1e-9);
    EXPECT_NEAR(host.Token(128), aircraft.Lever(), 1e-9);
    // More thrust accelerates; a climb at the same thrust decelerates.
    for (int i = 0; i < 10; ++i) aircraft.OnKeyEvent(kKeyThrottleUp, 0);
    Fly(20.0);
    EXPECT_GT(aircraft.ias, 255.0);
    const double fast = aircraft.ias;
    aircraft.OnKeyEvent(kKeyApAltitudeHoldOn, 0);
    aircraft.OnKeyEvent(kKeyApAltitudeSet, 20000);
    aircraft.OnKeyEvent(kKeyApVerticalSpeedSet, 4000);
    Fly(30.0);
    EXPECT_LT(aircraft.ias, fast - 5.0);
    // Steps toward idle stop at 0.
    for (int i = 0; i < 200; ++i) aircraft.OnKeyEvent(kKeyThrottleDownFast, 0);
    EXPECT_EQ(aircraft.Lever(), 0.0);
}

TEST_F(AircraftTest, SpeedHoldMovesTheLeverItself) {
    Start(0.0, 0.0, 10000.0, 0.0, 250.0);
    aircraft.OnKeyEvent(kKeyApMasterToggle, 0);
    aircraft.OnKeyEvent(kKeyThrottleSet, 0);
    aircraft.OnKeyEvent(kKeyApAirspeedSet, 260);
    aircraft.OnKeyEvent(kKeyApAirspeedHoldOn, 0);
    Fly(30.0);
    EXPECT_NEAR(aircraft.ias, 260.0, 1e-9);
    EXPECT_NEAR(aircraft.MeanN1(), simhost::LevelFlightN1(260.0), 0.01);
}

}  // namespace

namespace {

// On the runway, heading 090 true, 200 ft above sea level.
class TakeoffTest : public AircraftTest {
protected:
    void LineUp() {
        aircraft.ground_elevation = 200.0;
        aircraft.rotate_speed = 120.0;
        aircraft.climb_speed = 135.0;
        Start(51.0, -1.0, 200.0, 90.0, 0.0);
    }
    // Frames of 1/18 s until `done` holds or `limit` seconds pass; the seconds taken.
    template <typename Done>
    double FlyUntil(Done done, double limit) {
        double t = 0.0;
        while (!done() && t < limit) {
            panel.Frame();
            t += 1.0 / 18.0;
        }
        return t;
    }
};

TEST_F(TakeoffTest, RollsOnTheRunwayHeadingRotatesAtTheRotationSpeedAndClimbsOut) {
    LineUp();
    aircraft.OnKeyEvent(kKeyThrottleSet, 16383);
    const double to_vr = FlyUntil([&] { return aircraft.ias >= 120.0; }, 120.0);
    EXPECT_GT(to_vr, 30.0);
    EXPECT_LT(to_vr, 70.0);
    // The roll: on the wheels, level, along the runway, the ground speed reaching the module.
    EXPECT_EQ(host.Token(60), 1.0);
    EXPECT_EQ(host.Token(77), 0.0);
    EXPECT_NEAR(aircraft.lat, 51.0, 1e-12);
    EXPECT_GT(aircraft.lon, -1.0 + 0.005);
    EXPECT_NEAR(host.Token(551) * 0.5924837511331251, aircraft.gsp, 1e-9);
    EXPECT_NEAR(aircraft.gsp, simhost::TrueAirspeed(aircraft.ias, 200.0), 1e-9);

    // The nose comes up at 3 degrees a second; the wheels leave at the take-off pitch.
    Fly(1.0);
    EXPECT_NEAR(-host.Token(77), 3.0, 0.2);
    EXPECT_EQ(host.Token(60), 1.0);
    const double to_liftoff = FlyUntil([&] { return host.Token(60) == 0.0; }, 10.0);
    EXPECT_NEAR(to_liftoff, 5.0 / 3.0, 0.2);
    EXPECT_TRUE(aircraft.climb_out);

    // By hand, the climb rate with no director's rate selected, at the climb speed; the radio
    // altitude and the pitch follow.
    Fly(20.0);
    EXPECT_NEAR(aircraft.vs, 2000.0, 1e-9);
    EXPECT_NEAR(aircraft.ias, 135.0, 1e-9);
    EXPECT_NEAR(host.Token(614) * 3.2808399, aircraft.alt - 200.0, 1e-6);
    EXPECT_GT(aircraft.alt, 800.0);
    EXPECT_NEAR(-host.Token(77), aircraft.FlightPathAngle() + 2.5, 0.05);
    EXPECT_NEAR(aircraft.hdg_true, 90.0, 1e-9);

    // The director's rate, when selected, and the selected altitude level the climb.
    aircraft.OnKeyEvent(kKeyApVerticalSpeedSet, 2600);
    aircraft.OnKeyEvent(kKeyApAltitudeSet, 2000);
    Fly(5.0);
    EXPECT_NEAR(aircraft.vs, 2600.0, 1e-9);
    Fly(60.0);
    EXPECT_NEAR(aircraft.alt, 2000.0, 1.0);

    // The autopilot engaged takes over: its own altitude target from here.
    aircraft.OnKeyEvent(kKeyApMaster, 0);
    aircraft.OnKeyEvent(kKeyApAltitudeHoldOn, 0);
    aircraft.OnKeyEvent(kKeyApAltitudeSet, 4000);
    Fly(1.0);
    EXPECT_FALSE(aircraft.climb_out);
    Fly(90.0);
    EXPECT_NEAR(aircraft.alt, 4000.0, 1.0);
}

TEST_F(TakeoffTest, TheParkingBrakeHoldsAndALandingRollNeverRotates) {
    LineUp();
    aircraft.OnKeyEvent(kKeyParkingBrakes, 0);
    aircraft.OnKeyEvent(kKeyThrottleSet, 16383);
    Fly(30.0);
    EXPECT_EQ(aircraft.ias, 0.0);
    EXPECT_EQ(host.Token(323), 32767.0);
    EXPECT_EQ(aircraft.gsp, 0.0);

    // A roll through the rotation speed slowing down stays on the wheels.
    aircraft.OnKeyEvent(kKeyParkingBrakes, 0);
    aircraft.OnKeyEvent(kKeyThrottleSet, 0);
    aircraft.ias = 140.0;
    Fly(60.0);
    EXPECT_EQ(host.Token(60), 1.0);
    EXPECT_EQ(aircraft.alt, 200.0);
    EXPECT_EQ(host.Token(77), 0.0);
    EXPECT_LT(aircraft.ias, 100.0);
    // And the brake stops it.
    aircraft.OnKeyEvent(kKeyParkingBrakes, 0);
    Fly(30.0);
    EXPECT_EQ(aircraft.ias, 0.0);
}

TEST_F(TakeoffTest, OnTheWheelsTheWindNeitherDriftsNorMovesTheAircraft) {
    LineUp();
    aircraft.wind_from = 0.0;  // straight across the runway
    aircraft.wind_speed = 30.0;
    Fly(5.0);
    EXPECT_EQ(aircraft.gsp, 0.0);
    EXPECT_EQ(host.Token(551), 0.0);
    aircraft.OnKeyEvent(kKeyThrottleSet, 16383);
    Fly(30.0);
    EXPECT_GT(aircraft.gsp, 30.0);
    EXPECT_NEAR(aircraft.lat, 51.0, 1e-12);
    EXPECT_NEAR(aircraft.track_true, 90.0, 1e-9);
}

TEST_F(TakeoffTest, PedestalTokensStayTheScenariosUntilAnEventReachesThem) {
    host.SetToken(907, 33.0);
    host.SetToken(328, 16384.0);
    host.SetToken(792, 1.0);
    host.SetToken(331, 1.0);
    host.SetToken(333, 16383.0);
    LineUp();
    Fly(2.0);
    EXPECT_EQ(host.Token(907), 33.0);
    EXPECT_EQ(host.Token(792), 1.0);

    // The flap lever from full: one detent per event, the flaps following at 2 degrees a second.
    aircraft.OnKeyEvent(kKeyFlapsUp, 0);
    EXPECT_EQ(host.Token(328), 12288.0);
    aircraft.OnKeyEvent(kKeyFlapsDecr, 0);
    aircraft.OnKeyEvent(kKeyFlapsDecr, 0);
    EXPECT_EQ(host.Token(328), 4096.0);
    Fly(2.0);
    EXPECT_NEAR(host.Token(907), 29.0, 0.01);
    Fly(10.0);
    EXPECT_NEAR(host.Token(907), 18.0, 1e-9);
    for (int i = 0; i < 6; ++i) aircraft.OnKeyEvent(kKeyFlapsDown, 0);
    EXPECT_EQ(host.Token(328), 16384.0);
    aircraft.OnKeyEvent(kKeyFlapsSet, 6144);
    EXPECT_NEAR(simhost::FlapAngleOfHandle(host.Token(328)), 21.0, 1e-9);

    // The director toggles from what the scenario set: off; its bars then follow the attitude.
    aircraft.OnKeyEvent(kKeyFlightDirectorToggle, 0);
    EXPECT_EQ(host.Token(792), 0.0);
    aircraft.OnKeyEvent(kKeyFlightDirectorToggle, 0);
    EXPECT_EQ(host.Token(792), 1.0);
    EXPECT_EQ(host.Token(793), host.Token(77));

    // The gear comes up in 8 seconds.
    aircraft.OnKeyEvent(kKeyGearUp, 0);
    EXPECT_EQ(host.Token(331), 0.0);
    Fly(4.0);
    EXPECT_NEAR(host.Token(332), 16383.0 / 2.0, 200.0);
    Fly(5.0);
    EXPECT_EQ(host.Token(334), 0.0);
}

}  // namespace

namespace {

// The approach listening beside an aircraft on a 30 degree intercept, 1,956 ft over the runway.
class ListeningApproachTest : public AircraftTest {
protected:
    simhost::IlsRunway runway = [] {
        simhost::IlsRunway r;
        r.threshold_lat = 51.0;
        r.threshold_lon = -1.0;
        r.elevation = 44.0;
        r.heading_true = 0.0;
        r.length = 7000.0;
        r.ils_ident = "IZV";
        r.ils_frequency = 110.30;
        return r;
    }();
    simhost::IlsApproach approach{host, panel, aircraft, runway};

    void SetUp() override {
        aircraft.ground_elevation = 348.0;  // still the departure's
        // 9 NM out, 1.5 NM right of the centre line.
        Start(51.0 - 9.0 / 60.0, -1.0 + 1.5 / (60.0 * std::cos(51.0 * 3.14159265358979 / 180)),
              2000.0, 330.0, 135.0);
        aircraft.ap_master = aircraft.hdg_hold = aircraft.alt_hold = true;
        approach.Listen();
    }
    void Tune(uint32_t bcd) { host.SetTokenInt(24, bcd); }
};

TEST_F(ListeningApproachTest, CapturesOnlyWhatNav1ReceivesAfterTheModuleArmsIt) {
    Tune(0x1030);
    Fly(1.0);
    EXPECT_EQ(host.Token(46), double{0xC0});
    EXPECT_EQ(host.Token(40), -127.0);  // right of the centre line: fly left
    EXPECT_EQ(aircraft.ground_elevation, 348.0);
    Fly(10.0);
    EXPECT_FALSE(approach.loc_captured) << "no approach hold yet";

    host.on_module_key_event(kKeyApApproachHoldOn, 0);
    EXPECT_TRUE(approach.approach_hold);
    EXPECT_EQ(aircraft.ground_elevation, 44.0);
    // Tuned away: the signals go once, and nothing is captured.
    Tune(0x1170);
    Fly(1.0);
    EXPECT_EQ(host.Token(46), 0.0);
    host.SetToken(40, 12.0);  // another station's needle is left alone
    Fly(10.0);
    EXPECT_EQ(host.Token(40), 12.0);
    EXPECT_FALSE(approach.loc_captured);
    EXPECT_NEAR(aircraft.hdg_magnetic(), 330.0, 1e-9);

    // Tuned back: the localiser, then the glideslope from below; the autopilot's pitch-wheel
    // steps up there leave the path alone.
    Tune(0x1030);
    Fly(60.0);
    EXPECT_TRUE(approach.loc_captured);
    EXPECT_FALSE(approach.gs_captured);
    for (int i = 0; i < 100 && !approach.gs_captured; ++i) Fly(1.0);
    ASSERT_TRUE(approach.gs_captured);
    EXPECT_FALSE(aircraft.alt_hold);
    for (int i = 0; i < 20; ++i) {
        host.on_module_key_event(kKeyPitchNoseDown, 0);
        Fly(1.0);
    }
    EXPECT_FALSE(approach.pitch_steering);
    EXPECT_NEAR(host.Token(41), 0.0, 10.0);  // 0.06 degree
    EXPECT_NEAR(approach.Cross(), 0.0, 100.0);
    // Switched off, the capture ends with the mode.
    host.on_module_key_event(kKeyApApproachOff, 0);
    Fly(0.1);
    EXPECT_FALSE(approach.loc_captured || approach.gs_captured || approach.approach_hold);
}

}  // namespace
