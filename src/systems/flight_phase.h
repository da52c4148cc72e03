// The flight-phase rules of the systems step: they keep the cockpit's autoflight state and the
// simulator's autopilot in step, arm and deploy the ground spoilers, and keep the flags that the
// takeoff callouts, the landing checklist and the EADI read.
#pragma once

#include <cstdint>

extern int32_t ground_latch;     // 1 from touching the ground until 2000 ft radio altitude
extern int32_t alt_alert_band;   // the altitude alert: 1 from 50..250 ft off the selected altitude
extern int32_t above_1000_flag;  // 1 once above 1000 ft radio, 0 again on the ground below 20 kt

// Once a second, each at its place in the step.
void SteerAutopilotKnobs();   // the turn knob and pitch wheel, then `zvgp_mode`
void UpdateTakeoffHelpers();  // V2 follow-up, ground latch, throttle axes, altitude alert, FD pitch
void UpdateApproachCapture();  // approach and localizer holds, localizer and glideslope capture
void SyncAltitudeWindow();
// Phases 0, 7 and 14.
void UpdateTakeoffCalloutMode();
void UpdateLandingChecklistStep();
// Four times a second.
void UpdateAutoSpoilers();
void UpdateAbove1000Flag();
void SecondApproachCapture();
// In the frame counters' block: once a second the throttle lock is renewed while the autothrottle
// holds it.
void StepThrottleRelock(int32_t phase);

void ResetFlightPhase();
