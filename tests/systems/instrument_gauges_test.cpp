// The instrument gauges' element callbacks and gauge callbacks, read the way the host reads
// them: through each gauge's own element list.
#include <cmath>
#include <limits>
#include <string>

#include "fms/avionics_update.h"
#include "frame/avionics_state.h"
#include "frame/control_state.h"
#include "frame/gauge_declarations.h"
#include "frame/module_entry.h"
#include "instrument_test_support.h"
#include "systems/altimeter_gauges.h"
#include "systems/audio_radio_knobs.h"
#include "systems/rdmi_clock_gauges.h"
#include "systems/sound_scheduler.h"

namespace zvtest {
namespace {

namespace tok {
constexpr uint32_t kAltitude = 74, kHpa = 75, kInhg = 76, kPitch = 77, kBank = 79,
                   kBankSimver9 = 80;
constexpr uint32_t kIas = 61;
constexpr uint32_t kGsNeedle = 41, kAdf1Radial = 39, kVor1Bearing = 550, kDme1 = 31;
constexpr uint32_t kZuluHour = 6, kZuluMinute = 7, kClockSecond = 5;
}  // namespace tok

// Fixture for both altimeters with both supplies on. The main instrument depends on ESS_AC and the
// standby on EMER_DC, so a test can take away one supply and see which instrument goes dead.
class AltimeterTest : public InstrumentTest {
protected:
    void SetUp() override {
        InstrumentTest::SetUp();
        ESS_AC = EMER_DC = 1;
    }
    // The four drums of the main altimeter, drawn in list order.
    struct Drums {
        double tens, hundreds, thousands, tenthousands;
    };
    // Reads the drums through the callbacks of elements 1 to 4. Braces evaluate their values from
    // left to right, so the callbacks run in list order, as they would when the host draws the
    // gauge.
    Drums MainDrums(double feet) {
        host.SetToken(tok::kAltitude, feet);
        return {Value(ALTIMETER_gauge, 1), Value(ALTIMETER_gauge, 2), Value(ALTIMETER_gauge, 3),
                Value(ALTIMETER_gauge, 4)};
    }
    // The alerter's view: one service-10 call on a phase where it runs.
    void AlerterAt(double feet) {
        host.SetToken(tok::kAltitude, feet);
        global_flash_ctr = 3;
        AltimeterGaugeCallback(&ALTIMETER_gauge, kServiceBeforeDraw, 0);
    }
};

// A drum starts to roll when the one below passes from 9 to 0, that is in the last 10 ft before a
// full hundred. At 9950 the tens read 5 and the rest stand still; at 9995 the tens read 9.5 and
// the half is carried through all the drums, so even the ten thousands read 0.5. The sign is
// dropped, and too high an altitude stops at 9 on each drum.
TEST_F(AltimeterTest, DrumsRollTogetherLikeACounter) {
    struct Case {
        double feet;
        Drums drums;
    } cases[] = {
        {9950.0, {5.0, 9.0, 9.0, 0.0}},
        {9995.0, {9.5, 9.5, 9.5, 0.5}},
        {-150.0, {5.0, 1.0, 0.0, 0.0}},
        // Whole hundreds read whole: a quotient's fraction would give 1.999... here.
        {1200.0, {0.0, 2.0, 1.0, 0.0}},
        {10200.0, {0.0, 2.0, 0.0, 1.0}},
        {37000.0, {0.0, 0.0, 7.0, 3.0}},
        {150000.0, {9.0, 9.0, 9.0, 9.0}},
        {std::numeric_limits<double>::quiet_NaN(), {0.0, 0.0, 0.0, 0.0}},
    };
    for (const Case& c : cases) {
        const Drums d = MainDrums(c.feet);
        EXPECT_NEAR(d.tens, c.drums.tens, 1e-9) << c.feet;
        EXPECT_NEAR(d.hundreds, c.drums.hundreds, 1e-9) << c.feet;
        EXPECT_NEAR(d.thousands, c.drums.thousands, 1e-9) << c.feet;
        EXPECT_NEAR(d.tenthousands, c.drums.tenthousands, 1e-9) << c.feet;
    }
}

// The drums show no sign, so below zero a separate element has to be shown. The pointer and the
// bug both go round once per 1000 ft: 2350 gives 350, and 12340 gives 340.
TEST_F(AltimeterTest, NegativeFlagAndPointer) {
    host.SetToken(tok::kAltitude, -150.0);
    AlerterAt(-150.0);
    EXPECT_TRUE(Shown(ALTIMETER_gauge, 5));
    AlerterAt(2350.0);
    EXPECT_FALSE(Shown(ALTIMETER_gauge, 5));
    EXPECT_DOUBLE_EQ(Value(ALTIMETER_gauge, 15), 350.0);
    alert_altitude = 12340;
    EXPECT_DOUBLE_EQ(Value(ALTIMETER_gauge, 16), 340.0);
}

// Each click moves the index by 10 ft, left down and right up. The first click finds it at 0 and
// leaves it there. Two right clicks make 20, and the held repeat after them adds nothing.
TEST_F(AltimeterTest, AlertBugKnobMovesTheIndex) {
    PixPoint p{1, 1};
    mouse_altimeter_bug(&p, kMouseLeftSingle);
    EXPECT_EQ(alert_altitude, 0);
    mouse_altimeter_bug(&p, kMouseRightSingle);
    mouse_altimeter_bug(&p, kMouseRightSingle);
    mouse_altimeter_bug(&p, kMouseRightSingle | kMouseDownRepeat);
    EXPECT_EQ(alert_altitude, 20);
    EXPECT_DOUBLE_EQ(Value(ALTIMETER_gauge, 16), 20.0);
    mouse_altimeter_bug(&p, kMouseLeftSingle);
    EXPECT_EQ(alert_altitude, 10);
}

// Hectopascals are cut to whole numbers, so 1013.25 reads 1013. Inches are rounded to hundredths,
// so 29.996 carries through all the places to 30.00 while 29.9249 stays at 29.92. A negative or
// infinite setting shows zeros.
TEST_F(AltimeterTest, SettingWindowsOnBothInstruments) {
    struct Case {
        double hpa, inhg;
        int hpa_digits[4], inhg_digits[4];  // highest place first
    } cases[] = {
        {1013.25, 29.92, {1, 0, 1, 3}, {2, 9, 9, 2}},
        // Whole tens and tenths read whole (1020 and 29.90 are not 1010 and 29.80).
        {1020.0, 29.90, {1, 0, 2, 0}, {2, 9, 9, 0}},
        {1200.0, 30.10, {1, 2, 0, 0}, {3, 0, 1, 0}},
        {997.0, 29.996, {0, 9, 9, 7}, {3, 0, 0, 0}},
        {1013.25, 29.9249, {1, 0, 1, 3}, {2, 9, 9, 2}},  // short of the half hundredth: down
        {std::numeric_limits<double>::infinity(), -29.92, {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        host.SetToken(tok::kHpa, c.hpa);
        host.SetToken(tok::kInhg, c.inhg);
        for (int place = 0; place < 4; ++place) {
            // Main: hPa at 6..9 and inHg at 10..13, lowest place first; standby 3..6, 7..10.
            EXPECT_EQ(Value(ALTIMETER_gauge, 6 + place), c.hpa_digits[3 - place]) << c.hpa;
            EXPECT_EQ(Value(ALTIMETER_gauge, 10 + place), c.inhg_digits[3 - place]) << c.inhg;
            EXPECT_EQ(Value(STBY_ALTIMETER_gauge, 3 + place), c.hpa_digits[3 - place]) << c.hpa;
            EXPECT_EQ(Value(STBY_ALTIMETER_gauge, 7 + place), c.inhg_digits[3 - place]) << c.inhg;
        }
    }
}

// Losing one supply must not touch the other instrument. At 9995 ft the main drums stand at 0
// while the standby shows 9.5 and 0.5 and its pointer reads 995. Element 10 of the standby is the
// highest place of 29.92, so it reads 2.
TEST_F(AltimeterTest, WithoutEssentialAcTheMainShowsZerosAndTheStandbyWorks) {
    ESS_AC = 0;
    host.SetToken(tok::kHpa, 1013.25);
    host.SetToken(tok::kInhg, 29.92);
    const Drums d = MainDrums(9995.0);
    EXPECT_EQ(d.tens + d.hundreds + d.thousands + d.tenthousands, 0.0);
    EXPECT_EQ(alt_drum_tens + alt_drum_hundreds + alt_drum_thousands + alt_drum_tenthousands, 0.0);
    for (int n = 6; n <= 13; ++n) EXPECT_EQ(Value(ALTIMETER_gauge, n), 0.0) << n;
    EXPECT_EQ(Value(ALTIMETER_gauge, 15), 0.0);
    AlerterAt(9995.0);
    EXPECT_TRUE(Shown(ALTIMETER_gauge, 19));
    EXPECT_TRUE(Shown(ALTIMETER_gauge, 17));

    EXPECT_NEAR(Value(STBY_ALTIMETER_gauge, 1), 9.5, 1e-9);
    EXPECT_NEAR(Value(STBY_ALTIMETER_gauge, 2), 0.5, 1e-9);
    EXPECT_NEAR(stby_drum_tens, 9.5, 1e-9);
    EXPECT_EQ(Value(STBY_ALTIMETER_gauge, 10), 2.0);
    EXPECT_NEAR(Value(STBY_ALTIMETER_gauge, 13), 995.0, 1e-9);

    // The images are switched by the gauge callback, so it has to run once more after the power
    // returns before element 19 goes out. The values read after EMER_DC is cut come from the
    // element callbacks and need no such call.
    ESS_AC = 1;
    AlerterAt(9995.0);
    EXPECT_FALSE(Shown(ALTIMETER_gauge, 19));
    EMER_DC = 0;
    EXPECT_EQ(Value(STBY_ALTIMETER_gauge, 1), 0.0);
    EXPECT_EQ(Value(STBY_ALTIMETER_gauge, 13), 0.0);
}

// The tape is not linear: the 30 knots from 30 to 60 move it by 3.6, but the 40 knots from 60 to
// 100 by 37.6. It rests at 0 at 20 knots and stands at 247.125 from 365 knots upwards.
TEST_F(AltimeterTest, StandbyTape) {
    struct Case {
        double knots, position;
    } cases[] = {{20.0, 0.0},    {30.0, 3.6},    {60.0, 7.2},      {100.0, 44.8},
                 {200.0, 137.5}, {250.0, 192.5}, {365.0, 247.125}, {400.0, 247.125}};
    for (const Case& c : cases) EXPECT_NEAR(StandbyTapePosition(c.knots), c.position, 1e-9);
    // Through the element: the smoothed airspeed settles on the sample.
    host.SetToken(tok::kIas, 400.0);
    double tape = 0.0;
    // Each reading moves the smoothed airspeed one step towards the sample, so a single call would
    // not show the final position. A hundred calls bring it within the tolerance of the end stop.
    for (int i = 0; i < 100; ++i) tape = Value(STBY_ALTIMETER_gauge, 11);
    EXPECT_NEAR(tape, 247.125, 1e-6);
    EMER_DC = 0;
    EXPECT_EQ(Value(STBY_ALTIMETER_gauge, 11), 0.0);
}

// The digit drums roll up and down; only the standby airspeed tape runs across.
TEST_F(AltimeterTest, DrumsRollVerticallyAndTheTapeAcross) {
    for (GaugeHeader* gauge : {&ALTIMETER_gauge, &STBY_ALTIMETER_gauge}) {
        std::string across;
        int drums = 0;
        // The walk ends when there is no element with the next number. Elements other than moving
        // images are passed over, since the direction of travel is checked for moving images
        // alone.
        for (int n = 0; ElementHeader* e = GetNthElement(panel::Head(gauge), n); ++n) {
            if (e->kind != kElementMovingImage) continue;
            ++drums;
            if (reinterpret_cast<MovingImageElement*>(e)->vertical == 0)
                across += std::to_string(e->resource_id) + " ";
        }
        EXPECT_EQ(across, gauge == &ALTIMETER_gauge ? "" : "1344 ");
        // Guards the check above: if the walk found no moving images, the list of crosswise ones
        // would be empty and the main altimeter would pass for the wrong reason.
        EXPECT_GT(drums, 8);
    }
}

// The window's altitude counts; the simulator's autopilot altitude (still the field's after
// take-off) does not.
TEST_F(AltimeterTest, AlerterClimbingToTenThousandFeet) {
    alt_window_val = 10000.0;
    APALT = 200.0;
    RA = 2500.0;
    int tones = 0;
    // The request is cleared before each step, so a tone is counted on the step that asks for it
    // and a request left standing is not counted twice.
    auto climb_to = [&](double feet) {
        sound_effect_request = SND_NONE;
        AlerterAt(feet);
        tones += sound_effect_request == SND_ALT_ALERT ? 1 : 0;
    };
    for (double feet = 8000.0; feet < 9100.0; feet += 50.0) climb_to(feet);
    EXPECT_EQ(tones, 0);
    EXPECT_FALSE(Shown(ALTIMETER_gauge, 18));
    climb_to(9100.0);
    EXPECT_EQ(tones, 1);
    EXPECT_TRUE(Shown(ALTIMETER_gauge, 18));
    for (double feet = 9150.0; feet <= 9700.0; feet += 50.0) climb_to(feet);
    EXPECT_TRUE(Shown(ALTIMETER_gauge, 18));
    climb_to(9750.0);
    EXPECT_FALSE(Shown(ALTIMETER_gauge, 18));
    EXPECT_EQ(alt_alert_state, 2);
    // Down below 9,000 ft re-arms; coming back sounds again.
    climb_to(9000.0);
    EXPECT_EQ(alt_alert_state, 2);
    climb_to(8950.0);
    EXPECT_EQ(alt_alert_state, 0);
    climb_to(9200.0);
    EXPECT_EQ(tones, 2);
    EXPECT_EQ(alt_alert_state, 1);
    // Captured, re-armed below, then a window set just 300 ft above: the band includes its edge.
    climb_to(9800.0);
    climb_to(8950.0);
    EXPECT_EQ(alt_alert_state, 0);
    // The aircraft stays at 8950 ft and the window moves instead, which must alert just as a climb
    // into the band does.
    alt_window_val = 9250.0;
    climb_to(8950.0);
    EXPECT_EQ(tones, 3);
    EXPECT_EQ(alt_alert_state, 1);
}

// At a radio height of 200 ft the alerter rests, and at 201 it runs. It also needs the right
// moment: counter 4 does nothing, and counter 15 works in the call before drawing but not in the
// one before updating. That same draw call copies the altitude into alt.
TEST_F(AltimeterTest, AlerterRestsNearTheGroundAndOffItsPhases) {
    alt_window_val = 3000.0;
    RA = 200.0;
    AlerterAt(2500.0);
    EXPECT_EQ(alt_alert_state, 0);
    RA = 201.0;
    host.SetToken(tok::kAltitude, 2500.0);
    global_flash_ctr = 4;
    AltimeterGaugeCallback(&ALTIMETER_gauge, kServiceBeforeDraw, 0);
    global_flash_ctr = 15;
    AltimeterGaugeCallback(&ALTIMETER_gauge, kServiceBeforeUpdate, 0);
    EXPECT_EQ(alt_alert_state, 0);
    AltimeterGaugeCallback(&ALTIMETER_gauge, kServiceBeforeDraw, 0);
    EXPECT_EQ(alt_alert_state, 1);
    EXPECT_DOUBLE_EQ(alt, 2500.0);
    // Landing in the alerting state: it stays there.
    RA = 50.0;
    AlerterAt(3000.0);
    EXPECT_EQ(alt_alert_state, 1);
}

// --- Attitude ---------------------------------------------------------------------------------

class AttitudeTest : public InstrumentTest {};

// The spheres need EMER_DC and stand at 0 without it, while the bank pointers turn with the
// aircraft either way. Both take signs of their own: a pitch of -8 moves the sphere by 8, and a
// bank of 30 turns the pointer by -30.
TEST_F(AttitudeTest, WithoutEmergencyDcTheSpheresStandLevelAndTheBankPointersFollow) {
    host.SetToken(tok::kPitch, -8.0);
    host.SetToken(tok::kBank, 30.0);
    // The bank can come from either of two tokens, so both get the same value and the result does
    // not depend on which one a gauge reads.
    host.SetToken(tok::kBankSimver9, 30.0);
    struct Sphere {
        GaugeHeader* gauge;
        // A pointer of -1 marks a gauge without a separate bank pointer, and the loop below skips
        // that check for it.
        int sphere, pointer;
    } spheres[] = {
        {&STBY_ATTITUDE_gauge, 1, -1}, {&AVRO_STBY_ATTITUDE_gauge, 1, 3}, {&ATTITUDE_gauge, 1, 4}};
    for (int powered : {0, 1}) {
        EMER_DC = powered;
        for (const Sphere& s : spheres) {
            EXPECT_EQ(SpriteY(*s.gauge, s.sphere), powered ? 8.0 : 0.0);
            EXPECT_EQ(SpriteAngle(*s.gauge, s.sphere), powered ? 30.0 : 0.0);
            if (s.pointer > 0) EXPECT_EQ(Value(*s.gauge, s.pointer), -30.0);
        }
    }
}

// The face follows the power on certain counter phases. At 3 the power is already gone but the
// face is not yet shown; at 8 it appears, and at 0 it goes away again once the power is back.
TEST_F(AttitudeTest, PowerOffFaceOnItsPhases) {
    EMER_DC = 0;
    global_flash_ctr = 3;
    AvroStbyAttitudeGaugeCallback(&AVRO_STBY_ATTITUDE_gauge, kServiceBeforeDraw, 0);
    EXPECT_FALSE(Shown(AVRO_STBY_ATTITUDE_gauge, 5));
    global_flash_ctr = 8;
    AvroStbyAttitudeGaugeCallback(&AVRO_STBY_ATTITUDE_gauge, kServiceBeforeDraw, 0);
    EXPECT_TRUE(Shown(AVRO_STBY_ATTITUDE_gauge, 5));
    EMER_DC = 1;
    global_flash_ctr = 0;
    AvroStbyAttitudeGaugeCallback(&AVRO_STBY_ATTITUDE_gauge, kServiceBeforeDraw, 0);
    EXPECT_FALSE(Shown(AVRO_STBY_ATTITUDE_gauge, 5));
}

TEST_F(AttitudeTest, DirectorBarsAndPointers) {
    struct Case {
        double pitch, fd_pitch, pitch_bar;
    } pitch_cases[] = {{5, 5, 0.0},  {3, -2, 2.6}, {-3, 2, -2.6}, {-3, -5, 5.2},
                       {0, 0, -0.0}, {4, 0, 10.4}, {-4, 0, -10.4}};
    for (const Case& c : pitch_cases) {
        pitch = c.pitch;
        fd_pitch = c.fd_pitch;
        EXPECT_NEAR(SliderY(ATTITUDE_gauge, 2), c.pitch_bar, 1e-9) << c.pitch << " " << c.fd_pitch;
    }
    bank = 10.0;
    fd_bank = 35.0;
    // The bank bar moves 2.6 per degree and stops at 52, which is 20 degrees. 35 against 10 is 25
    // degrees and would give 65, so it is held at 52; 0 against 10 gives -26.
    EXPECT_NEAR(SliderX(ATTITUDE_gauge, 3), 52.0, 1e-9);
    fd_bank = 0.0;
    EXPECT_NEAR(SliderX(ATTITUDE_gauge, 3), -26.0, 1e-9);
    ias = 150.0;
    ap_spdbug = 230.0;
    EXPECT_DOUBLE_EQ(SliderY(ATTITUDE_gauge, 6), 180.0);
    // A speed bug that is not a number puts the pointer at its centre and must not be passed on to
    // the drawing as a position.
    ap_spdbug = std::numeric_limits<double>::quiet_NaN();
    EXPECT_DOUBLE_EQ(SliderY(ATTITUDE_gauge, 6), 0.0);
    cdi = 127.0;
    EXPECT_DOUBLE_EQ(SliderX(ATTITUDE_gauge, 7), 25.0);
    host.SetToken(tok::kGsNeedle, 65.0);
    EXPECT_DOUBLE_EQ(SliderY(ATTITUDE_gauge, 8), -127.0);
}

// --- RDMI and clock ---------------------------------------------------------------------------

class RdmiClockTest : public InstrumentTest {};

// Needle 4 follows the VOR bearing until the switch selects the ADF, whose 45 degrees then come
// out as 405, a full turn more. Distances have one decimal, so 999.96 rounds up to 1000.0. Zero,
// negative and undefined distances show dashes.
TEST_F(RdmiClockTest, NeedlesAndDistances) {
    host.SetToken(tok::kAdf1Radial, 45.0);
    host.SetToken(tok::kVor1Bearing, 120.0);
    EMER_AC = 1;
    EXPECT_EQ(Value(RDMI_gauge, 4), 120.0);
    adfvor1_switch = 1;
    EXPECT_EQ(Value(RDMI_gauge, 4), 405.0);
    EXPECT_EQ(Value(RDMI_gauge, 7), 1.0);
    struct Case {
        double distance;
        const char* text;
    } cases[] = {{0.0, "----"},
                 {12.34, "12.3"},
                 {-3.0, "----"},
                 {999.96, "1000.0"},
                 {std::numeric_limits<double>::quiet_NaN(), "----"}};
    for (const Case& c : cases) {
        host.SetToken(tok::kDme1, c.distance);
        EXPECT_EQ(Text(RDMI_gauge, 5), c.text) << c.distance;
    }
    // An enormous distance would need hundreds of digits if written out. The text has to stay
    // below 16 characters whatever the receiver reports.
    host.SetToken(tok::kDme1, 1e300);
    EXPECT_LT(Text(RDMI_gauge, 5).size(), 16u);

    EMER_AC = 0;
    host.SetToken(tok::kDme1, 12.34);
    EXPECT_EQ(Text(RDMI_gauge, 5), "");
    EXPECT_EQ(Value(RDMI_gauge, 4), 0.0);
    global_flash_ctr = 0;
    RdmiGaugeCallback(&RDMI_gauge, kServiceBeforeDraw, 0);
    EXPECT_TRUE(Shown(RDMI_gauge, 9));
    EXPECT_EQ(Value(RDMI_gauge, 7), 1.0);  // the source flags still move
}

// The left button leads from reset to stop and then changes between stop and run. The right button
// stops a running timer and keeps its time, and from stop it goes to reset and clears the time. At
// reset it does nothing more.
TEST_F(RdmiClockTest, ElapsedTimeSwitch) {
    auto click = [](uint32_t flags) {
        PixPoint p{1, 1};
        mouse_clock_et(&p, flags);
    };
    // The callback runs first because it is what switches the images. All visible images are
    // joined into one text, so two shown at once would read as stoprun and fail the comparison.
    auto shown_switch = [this]() {
        ClockGaugeCallback(&CLOCK_gauge, kServiceBeforeUpdate, 0);
        return std::string(Shown(CLOCK_gauge, 10) ? "reset" : "") +
               (Shown(CLOCK_gauge, 9) ? "stop" : "") + (Shown(CLOCK_gauge, 8) ? "run" : "");
    };
    EXPECT_EQ(shown_switch(), "reset");
    click(kMouseLeftSingle);
    EXPECT_EQ(shown_switch(), "stop");
    click(kMouseLeftSingle);
    EXPECT_EQ(shown_switch(), "run");
    click(kMouseLeftSingle);
    EXPECT_EQ(et_state, 1);
    // The held repeat counts as a click here. It sets the timer running again, which is why the
    // following right click ends at stop with the time kept, and not at reset.
    click(kMouseLeftSingle | kMouseDownRepeat);
    et_hours = 3;
    et_min = 7;
    et_sec = 9;
    click(kMouseRightSingle);
    EXPECT_EQ(shown_switch(), "stop");
    EXPECT_EQ(et_min, 7);
    click(kMouseRightSingle);
    EXPECT_EQ(shown_switch(), "reset");
    EXPECT_EQ(et_hours + et_min + et_sec, 0);
    click(kMouseRightSingle);
    EXPECT_EQ(et_state, 0);
    // A state the switch does not know leaves its images as they were.
    et_state = 7;
    EXPECT_EQ(shown_switch(), "reset");
    EXPECT_TRUE(Shown(CLOCK_gauge, 3) && Shown(CLOCK_gauge, 5));
    EXPECT_FALSE(Shown(CLOCK_gauge, 4) || Shown(CLOCK_gauge, 6) || Shown(CLOCK_gauge, 7));
}

// The time is cut to whole numbers, so 5.9 minutes read 05, and an hour that is not a number reads
// 00. The right button on the mode area shows the elapsed time and the left one returns to the
// clock.
TEST_F(RdmiClockTest, ClockTexts) {
    host.SetToken(tok::kZuluHour, 9.0);
    host.SetToken(tok::kZuluMinute, 5.9);
    host.SetToken(tok::kClockSecond, 7.0);
    EXPECT_EQ(Text(CLOCK_gauge, 1), "09:05");
    EXPECT_EQ(Text(CLOCK_gauge, 2), "07");
    PixPoint p{0, 0};
    mouse_clock_mode(&p, kMouseRightSingle);
    et_hours = 100;
    et_min = 0;
    et_sec = 42;
    EXPECT_EQ(Text(CLOCK_gauge, 1), "100:00");
    EXPECT_EQ(Text(CLOCK_gauge, 2), "42");
    // The smallest integers give the longest text this format can produce, 23 characters plus the
    // terminator. It must come out whole, so the text buffer cannot be made smaller than that.
    et_hours = std::numeric_limits<int32_t>::min();
    et_min = std::numeric_limits<int32_t>::min();
    EXPECT_EQ(Text(CLOCK_gauge, 1), "-2147483648:-2147483648");
    mouse_clock_mode(&p, kMouseLeftSingle);
    host.SetToken(tok::kZuluHour, std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(Text(CLOCK_gauge, 1), "00:05");
}

// The audio panel shows every switch and knob where its state says, and the IRS caps until the
// alignment is done.
TEST_F(InstrumentTest, TheAudioPanelShowsEachSwitchWhereItStands) {
    // Each row names a state, a value and the element that this value shows. The two knobs with
    // three positions appear twice, with a different element for 1 and for 2. The state goes back
    // to 0 at the end of a row, so the next one starts from rest.
    const struct {
        int32_t* state;
        int32_t value;
        int element;
    } cases[] = {{&irs1_switch, 1, 4}, {&irs2_switch, 1, 5}, {&vhf2_active, 1, 6},
                 {&mkr_knob, 1, 7},    {&dme_knob, 1, 8},    {&dme_knob, 2, 9},
                 {&vor_knob, 1, 10},   {&vor_knob, 2, 11},   {&adf1_switch, 1, 12},
                 {&adf2_switch, 1, 13}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "element " << c.element);
        *c.state = c.value;
        AudioGaugeCallback(&AUDIO_gauge, kServiceBeforeDraw, 0);
        EXPECT_TRUE(Shown(AUDIO_gauge, c.element));
        *c.state = 0;
        AudioGaugeCallback(&AUDIO_gauge, kServiceBeforeDraw, 0);
        EXPECT_FALSE(Shown(AUDIO_gauge, c.element));
    }
    // The two units are set opposite to each other, so a cap that watched the wrong unit would
    // fail. A cap is shown while its unit's flag is 0.
    for (int32_t aligned : {0, 1}) {
        irs1 = aligned;
        irs2 = 1 - aligned;
        AudioGaugeCallback(&AUDIO_gauge, kServiceBeforeDraw, 0);
        EXPECT_EQ(Shown(AUDIO_gauge, 2), aligned == 0);
        EXPECT_EQ(Shown(AUDIO_gauge, 3), aligned == 1);
    }
}

}  // namespace
}  // namespace zvtest
