// The mechanical systems of the systems step: the APU run-up, the yellow and green hydraulics
// with the power transfer unit, the flight-deck and cabin temperatures, the engine starts, bleed
// air and packs, the engine auto-start's fuel, the ambience loops and the GPU and APU volumes.
#pragma once

#include <cstdint>

extern double apu_rpm;          // percent
extern double apu_egt;          // degrees Celsius
extern int32_t apu_egt_peaked;  // 1 once the start's temperature peak is passed

// Temperature zones, degrees Celsius (targets set by the temperature knobs).
extern double fltdk_temp_target, fltdk_temp, fltdk_duct_temp;
extern double cabin_temp_target, cabin_temp, cabin_duct_temp;

// Engine starts: 0 idle, 1 starter engaged, 2 starter released.
extern int32_t eng1_start_state, eng2_start_state, eng3_start_state, eng4_start_state;

// Bleed air and packs, four times a second.
extern int32_t AIR1, AIR2, AIR3, AIR4, APU_AIR, PACK1, PACK2;

// 1 while the simulator's own engine auto-start runs: the key-event handler sets it when it sees
// the auto-start event, the auto-start fuel clears it once all four engines are running.
extern int32_t eng_autostart_active;

extern int32_t flightdeck_snd_delay;  // frames until the flight-deck loop starts
extern int32_t gpu_sound_volume;      // 40 with the cockpit closed, else 80
extern int32_t apu_sound_volume;

// Every frame.
void UpdateApu();
void UpdateHydraulics();
void UpdateTemperatureZones();
void UpdateEngineStarts();
// Once a second.
void UpdateSoundVolumes();
// Four times a second, in the pass's order.
void UpdateBleedAirAndPacks();
void UpdateAutoStartFuel();
void UpdateAmbienceLoops();

void ResetMechanicalSystems();
