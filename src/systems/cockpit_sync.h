// The systems step's readings of the simulator into cockpit values (doors, gear lamps, brake
// cooling), the settings kept in step with the virtual cockpit's named variables, the runway
// exit lights, and the ready-for-flight preset that the "panel_mode" variable runs.
#pragma once

#include <cstdint>

extern int32_t left_gear_lamp, nose_gear_lamp, right_gear_lamp;  // 0 off, 1 in transit, 2 down
extern double brake_cool_rate;  // degrees Celsius per brake-temperature draw
// The cooling rates with the brake fans' help on the ground and in the air; the ground rate is
// also the rate from load on.
constexpr double kBrakeCoolRateGround = 0.046, kBrakeCoolRateAir = 0.031;

// Once a second.
void UpdateDoorStates();
void UpdateBrakeCooling();
void UpdateGearLamps();
// Four times a second: "fd_style", "panel_mode" and "ldg_checklist" (after start-up only), then
// the runway exit lights.
void SyncCockpitNamedVariables();
void UpdateRunwayExitLights();

// The ready-for-flight preset: Lite mode on, both IRS aligned, the overhead in flight positions,
// each switch published and the simulator told what the switches would tell it.
void EnterLiteMode();

void ResetCockpitSync();
