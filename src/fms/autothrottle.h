// The autothrottle: the throttle lock through the data-exchange module, the thrust hold at the
// thrust rating panel's N1 reference, the VNAV descent speed hold and the airspeed history whose
// mean change drives both speed holds; and the pitch speed hold, which flies the speed with the
// autopilot's vertical speed while the thrust is held.
#pragma once

#include <cstdint>

constexpr int kIasHistorySize = 16;

extern double thr_hold_pos;  // raw lever units 0..16383, the lever position last aimed for
extern double trp_diff;      // % N1: ThrustN1() - (trp_n1_ref - 0.1) of the last thrust step
extern double ias_lst[kIasHistorySize];  // airspeed history, kt, entry 0 the newest
extern double t_gsp_diff_avg;            // mean change of the airspeed per tick, kt
extern double spd_diff;                  // kt, the size of the last speed error
extern double target_ias;                // kt, the airspeed target of the speed holds
extern double target_mach;               // above 0: follow the autopilot's Mach target

// Takes the throttle axes from the pilot's hardware, or gives them back. A data-exchange module
// that cannot be reached leaves the lock state as it was.
void LockThrottles();
void UnlockThrottles();

// The engine the thrust loops hold at the thrust rating panel's reference: the one turning fastest.
// An engine that stops or fails loses N1; holding it up to the reference would drive the others
// past the rating, while holding the fastest keeps every engine at or below it. Its N1 and its
// lever position (the levers move together, save the one of an engine whose fuel is cut).
int ThrustLeadEngine();
double ThrustN1();
double ThrustLeverPos();

// Once per tick while THRUST HOLD is on.
void ThrustHold();
// The VNAV descent speed hold; spdtype 1 (knots) is the only kind.
void ProcessVnavDescentSpdHold(int32_t spdtype);
// The pitch speed hold.
void ProcessSpdHold();

// Shifts the sample s (taken in a run of run_ticks ticks) into the history and recomputes
// t_gsp_diff_avg over about the last 15 ticks; with replace_zeros, empty
// entries 0..14 take the sample first. Returns the sum of the neighbour differences.
double UpdateIasHistory(double s, bool replace_zeros);

void ResetAutothrottle();
