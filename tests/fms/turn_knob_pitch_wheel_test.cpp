// The turn knob's roll commands and the pitch wheel's steps, run after run.
#include "fms/turn_knob_pitch_wheel.h"

#include "autoflight_fixture.h"
#include "frame/key_events.h"

namespace zv_test {
namespace {

using TurnKnobTest = AutoflightTest;

// SteerBankKnob turns the knob position into a target bank and answers the error with a command of
// opposite sign: knob 4 at 3.0 degrees gives -4000, at -3.0 gives 4000. The prefix event comes
// first and is sent even when the command is 0, as at 0.005 degrees.
TEST_F(TurnKnobTest, RollCommandByKnobPositionAndBank) {
    struct Case {
        int32_t knob;
        double bank;
        int32_t command;
    };
    const Case cases[] = {
        {4, 3.0, -4000}, {4, 1.5, -500},   {4, -0.05, 500}, {4, -1.0, 2500},  {4, -3.0, 4000},
        {4, 0.005, 0},   {2, 15.5, -2500}, {2, 14.0, 500},  {2, 18.0, -4000}, {2, 17.2, -4000},
        {2, 12.0, 4000}, {2, 15.05, -500}, {1, 25.0, 0},    {7, -25.2, 2500}, {6, -14.0, -500},
        {5, -5.0, 0},    {3, 5.02, -500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "knob " << c.knob << " bank " << c.bank);
        roll_sw = c.knob;
        bank = c.bank;
        SteerBankKnob();
        EXPECT_EQ(Keys(), (KeyList{{kKeyBankKnobPrefix, 0}, {kKeyRollCommand, c.command}}));
    }
}

// Bank 14 is one degree short of the kept 15 in both checks, so the size of the command alone
// tells the layouts apart: 500 from position 0, 2500 from position 8.
TEST_F(TurnKnobTest, KnobOutsideItsPositionsKeepsTheTarget) {
    roll_sw = 2;
    bank = 15.0;
    SteerBankKnob();
    // Reading the events empties the list; without this the first run's pair would show up in the
    // next comparison.
    Keys();
    // Position 0 keeps 15 degrees and uses the layout of the positive targets.
    roll_sw = 0;
    bank = 14.0;
    SteerBankKnob();
    EXPECT_EQ(bank_target, 15.0);
    EXPECT_EQ(Keys(), (KeyList{{kKeyBankKnobPrefix, 0}, {kKeyRollCommand, 500}}));
    // Position 8 keeps it too, with the other layout.
    roll_sw = 8;
    SteerBankKnob();
    EXPECT_EQ(Keys(), (KeyList{{kKeyBankKnobPrefix, 0}, {kKeyRollCommand, 2500}}));
}

// The band around the target includes its edges: with target 2.0, pitches 3.0 and 1.0 send
// nothing, while 3.01 and 0.99 each send one step.
TEST_F(TurnKnobTest, PitchWheelStepsOutsideOneDegree) {
    struct Case {
        double pitch;
        KeyList keys;
    };
    pitch_target = 2.0;
    const Case cases[] = {
        {3.0, {}}, {3.01, {{kKeyPitchNoseUp, 0}}}, {1.0, {}}, {0.99, {{kKeyPitchNoseDown, 0}}},
        {2.0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pitch);
        pitch = c.pitch;
        SteerPitchWheel();
        EXPECT_EQ(Keys(), c.keys);
    }
}

}  // namespace
}  // namespace zv_test
