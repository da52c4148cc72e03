// The electrical model of the systems step: the power sources, the buses and the `AC_PWR`
// summary (the flags are with the control state), the meters, the generator loads, the battery
// and pitot-heat sync with the simulator and the ground power unit's disconnection.
#pragma once

#include <cstdint>

extern int32_t ac_bus_tie;         // closed (1); nothing opens it
extern int32_t dc_bus_tie;         // closed (1); nothing opens it
extern int32_t ext_power_avail;    // 1 while a ground power unit is connected
extern int32_t apu_pwr_available;  // 1 while the APU runs at speed (the annunciator logic's)

// Meters, moved by fixed steps every frame.
extern double batt_amps;                           // -12..12 A
extern double tr1_amps, tr2_amps;                  // 0..30 A; tr2 is tr1's copy
extern double dc_volts;                            // 0..30 V
extern double ac_volts;                            // 90..115 V
extern double ac_freq;                             // 300..400 Hz
extern double apu_gen_load, gen1_load, gen4_load;  // A: 0, 40 or 80 (gen1 starts at 125)

// Every frame, in this order within the step.
void UpdateElectricalMeters();
// After start-up, every frame: the EADI and EHSI power and their brightness ramp.
void UpdateEfisPower();

// Once a second.
void CheckElectricalMaster();  // kKeyElectricalMasterOn while the simulator's second master
                               // disagrees
void ClearRouteOnPowerLoss();  // the routes go with the last source (once, as it goes)

// The flight guidance computer runs on DC bus 1 (its yaw damper's lamp lights without it): the
// autopilot engages, and LNAV and VNAV steer, only while it has power.
bool FgcPowered();
// Once a second, on a bus pass after start-up: without that power the simulator's autopilot is
// disengaged and LNAV and VNAV dropped, so that nothing steers the aircraft from a dark computer.
void DropGuidanceWithoutPower();

// Four times a second, in this order within the pass.
void EvaluateAcPowerSummary();  // `AC_PWR` from the previous pass's sources
void SyncBatteryAndPitotHeat();
void EvaluateSourcesAndBuses();
void UpdateGeneratorLoads();
void DisconnectGroundPower();  // leaving the ground or releasing the brake pulls the plug

void ResetElectricalPower();
