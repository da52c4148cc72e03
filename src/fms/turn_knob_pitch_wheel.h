// The autopilot turn knob and pitch wheel: while the simulator's autopilot is engaged, a stepped
// roll command holds the bank of the knob position and pitch steps hold the pitch wheel's
// attitude, once a second.
#pragma once

#include <cstdint>

extern int32_t roll_sw;      // knob position 1..7, 4 wings level (initially 4)
extern double bank_target;   // degrees, the bank of the last valid knob position
extern double pitch_target;  // degrees, the pitch wheel's attitude

void SteerBankKnob();
void SteerPitchWheel();
void ResetTurnKnobPitchWheel();
