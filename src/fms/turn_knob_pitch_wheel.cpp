#include "fms/turn_knob_pitch_wheel.h"

#include "fms/autoflight_keys.h"
#include "frame/avionics_state.h"

int32_t roll_sw = 4;
double bank_target = 0.0;
double pitch_target = 0.0;

namespace {

constexpr double kKnobBank[7] = {25.0, 15.0, 5.0, 0.0, -5.0, -15.0, -25.0};

// The roll command toward the target t from the bank b. Within 0.01 degree of the target the
// command is 0, so the roll stops there.
int32_t RollCommand(double b, double t) {
    if (roll_sw < 4) {
        if (b > t + 2.0) return -4000;
        if (b < t - 2.0) return 4000;
        if (b > t + 0.1) return -2500;
        if (b > t + 0.01) return -500;
        if (b < t - 0.01) return 500;
    } else {
        if (b < t - 2.0) return 4000;
        if (b > t + 2.0) return -4000;
        if (b < t - 0.1) return 2500;
        if (b < t - 0.01) return 500;
        if (b > t + 0.01) return -500;
    }
    return 0;
}

}  // namespace

void SteerBankKnob() {
    SendKey(kKeyBankKnobPrefix);
    if (roll_sw >= 1 && roll_sw <= 7) bank_target = kKnobBank[roll_sw - 1];
    SendKeyInt(kKeyRollCommand, RollCommand(bank, bank_target));
}

void SteerPitchWheel() {
    // `pitch` is the host's raw pitch, negative nose-up: above the target the nose is too low.
    if (pitch > pitch_target + 1.0) {
        SendKey(kKeyPitchNoseUp);
    } else if (pitch < pitch_target - 1.0) {
        SendKey(kKeyPitchNoseDown);
    }
}

void ResetTurnKnobPitchWheel() {
    roll_sw = 4;
    bank_target = 0.0;
    pitch_target = 0.0;
}
