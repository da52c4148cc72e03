// Autoland: the flare height from the weight, the flare's pitch steps, the retard, the rollout
// and the disconnect, flown through the simulator autopilot's key events.
#pragma once

#include <cstdint>

extern int32_t PCMD;        // pitch step of this tick: 0 none, 1..5
extern int32_t ALCMD;       // last autoland action code
extern int32_t thr_retard;  // 1 once the thrust was retarded in this landing

// Once per tick while the autopilot is engaged and autoland_mode is above 0.
void Autoland();
// Back to the state at module load (a fresh module, for tests).
void ResetAutoland();
