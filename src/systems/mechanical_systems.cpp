/*
 * Steps the aircraft's slower systems: APU speed and temperature, hydraulic pressure, cabin
 * temperatures, engine starts, bleed air, packs and the ambience loops. Each update function reads
 * switches and simulator values and moves shared globals by fixed amounts per call, with no
 * elapsed time, so the rates depend on how often it is called. Some of them act outwards too: the
 * engine functions send key events to the simulator, and the APU and ambience functions drive the
 * sounds through requests and playing flags. ResetMechanicalSystems puts the state back to its
 * starting values.
 */
#include "systems/mechanical_systems.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "fms/autoflight_keys.h"
#include "fms/avionics_update.h"
#include "frame/control_state.h"
#include "frame/data_exchange.h"
#include "frame/driver_state.h"
#include "frame/fsv.h"
#include "frame/host_services.h"
#include "frame/named_variables.h"
#include "frame/settings.h"
#include "systems/electrical_power.h"
#include "systems/sound_scheduler.h"

namespace {
// Indexed by engine number minus one, like kFuelOpen below.
constexpr uint32_t kStarter[4] = {kKeyEngine1StarterToggle, kKeyEngine2StarterToggle,
                                  kKeyEngine3StarterToggle, kKeyEngine4StarterToggle};
constexpr uint32_t kFuelOpen[4] = {kKeyEngine1FuelRestore, kKeyEngine2FuelRestore,
                                   kKeyEngine3FuelRestore, kKeyEngine4FuelRestore};
}  // namespace

double apu_rpm = 0.0;
double apu_egt = 0.0;
// 0 while the temperature climbs towards 580, 1 once it has been there and settles back towards
// 400. Without it the climb would begin again as soon as the temperature fell below the peak.
int32_t apu_egt_peaked = 0;

// Target, zone and duct start equal, so StepZone changes nothing until a target is moved.
constexpr double kInitialZoneTemp = 22.7;
double fltdk_temp_target = kInitialZoneTemp, fltdk_temp = kInitialZoneTemp,
       fltdk_duct_temp = kInitialZoneTemp;
double cabin_temp_target = kInitialZoneTemp, cabin_temp = kInitialZoneTemp,
       cabin_duct_temp = kInitialZoneTemp;

// 0 is no start in progress, 1 is cranking up to the starter cut-out, and 2 is the run-up from
// there to N2 50.
int32_t eng1_start_state = 0, eng2_start_state = 0, eng3_start_state = 0, eng4_start_state = 0;
int32_t AIR1 = 0, AIR2 = 0, AIR3 = 0, AIR4 = 0, APU_AIR = 0, PACK1 = 0, PACK2 = 0;
int32_t eng_autostart_active = 0;
int32_t flightdeck_snd_delay = 0;
// A level of 40 or 80 that the sound code combines with the volume setting, not the attenuation
// given to a buffer.
int32_t gpu_sound_volume = 80;
int32_t apu_sound_volume = 80;

namespace {

constexpr double kApuPeakEgt = 580.0;
constexpr double kApuEgtFloor = 400.0;
constexpr double kPumpN2 = 40.0;  // an engine-driven pump delivers from here
// Pressure change per call. The limits are tested before the step is added, so a pressure ends
// slightly above them: from 0 the AC pump stops at 3168 and an engine pump at 3256.
constexpr double kHydStep = 88.0;
constexpr double kPtuStep = 36.0;
constexpr double kYellowPumpMax = 3200.0;
constexpr double kAcPumpMax = 3100.0;
constexpr double kGreenPumpMax = 3200.0;
constexpr double kPtuYellowMin = 2500.0;
constexpr double kPtuDriveYellow = 3100.0;
constexpr double kPtuHigh = 2700.0;
constexpr double kPtuLow = 2600.0;
constexpr double kStarterCutout = 25.0;  // corrected N2 where the starter lets go
constexpr double kStartDone = 50.0;
constexpr double kEng4FuelN2 = 20.0;
constexpr int32_t kFlightdeckSoundDelay = 10;  // frames after the AC-power-on effect

// The tag tells which step of the green system changed the pressure: 1 pump, 2 and 3 losses, 4 and
// 5 transfer unit.
void LogGreen(int tag) {
    if (LogFlightData == 1 && log_file) {
        std::fprintf(log_file, "#%d green_hyd_press_val = %.0f\n", tag, green_hyd_pr);
    }
}

double N2(int engine) {
    switch (engine) {
        case 1:
            return FiniteOrZero(fsv.n2_1());
        case 2:
            return FiniteOrZero(fsv.n2_2());
        case 3:
            return FiniteOrZero(fsv.n2_3());
        default:
            return FiniteOrZero(fsv.n2_4());
    }
}

double CorrectedN1(int engine) {
    switch (engine) {
        case 1:
            return FiniteOrZero(fsv.corrected_n1_1());
        case 2:
            return FiniteOrZero(fsv.corrected_n1_2());
        case 3:
            return FiniteOrZero(fsv.corrected_n1_3());
        default:
            return FiniteOrZero(fsv.corrected_n1_4());
    }
}

double CorrectedN2(int engine) {
    switch (engine) {
        case 1:
            return FiniteOrZero(fsv.corrected_n2_1());
        case 2:
            return FiniteOrZero(fsv.corrected_n2_2());
        case 3:
            return FiniteOrZero(fsv.corrected_n2_3());
        default:
            return FiniteOrZero(fsv.corrected_n2_4());
    }
}

// The engine number must be 1 to 4; it is used as an index without a check.
int32_t* StartState(int engine) {
    static int32_t* const states[4] = {&eng1_start_state, &eng2_start_state, &eng3_start_state,
                                       &eng4_start_state};
    return states[engine - 1];
}

int32_t* FuelLever(int engine) {
    static int32_t* const levers[4] = {&eng1_thrott, &eng2_thrott, &eng3_thrott, &eng4_thrott};
    return levers[engine - 1];
}

void StepZone(double target, double& temp, double& duct) {
    // A NaN target would differ from every temperature and compare as not above it, so the zone
    // would cool without end. Such a target leaves both values as they are.
    if (!std::isfinite(target)) return;
    if (target != temp) {
        // The duct runs ahead of the zone: it moves 0.1 per call against 0.005. From 22.7 to a
        // target of 24 the zone needs about 260 calls, by which time the duct has reached its stop
        // near 45.
        if (temp < target) {
            temp += 0.005;
            if (duct < 45.0) duct += 0.1;
        } else {
            temp -= 0.005;
            if (duct > 16.0) duct -= 0.1;
        }
        // Landing exactly on the target is what lets the equality test above succeed; otherwise
        // the zone would hunt around it.
        if (std::fabs(target - temp) <= 0.005) temp = target;
    } else if (duct != temp) {
        duct += duct < temp ? 0.1 : -0.1;
        // Half a step is enough of a margin, since steps of 0.1 must pass within 0.05 of the zone
        // temperature.
        if (std::fabs(duct - temp) <= 0.05) duct = temp;
    }
}

// The green system's power transfer unit: it drives green from yellow while engine 2 runs or
// yellow is up, holding green between 2600 and 2700.
void RegulateGreen(bool green_pump_running) {
    if (!(N2(2) >= kPumpN2 || yellow_hyd_pr >= kPtuDriveYellow) || green_pump_running) return;
    // The band of 100 is wider than one step of 36, so a correction cannot jump across it. From 0
    // the pressure climbs in 73 calls to 2628 and rests there.
    if (green_hyd_pr > kPtuHigh) {
        green_hyd_pr -= kPtuStep;
        LogGreen(4);
    } else if (green_hyd_pr < kPtuLow) {
        green_hyd_pr += kPtuStep;
        LogGreen(5);
    }
}

bool PackSideOn(int pack_switch, int engine_a, int engine_b, int32_t air_a, int32_t air_b,
                double start_n2) {
    // Any one drive and any one open air switch will do; they need not belong to the same engine.
    const bool driven =
        apu_pwr_available == 1 || N2(engine_a) >= start_n2 || N2(engine_b) >= start_n2;
    return driven && pack_switch == 1 && (air_a == 1 || air_b == 1 || apu_air_switch == 1);
}

// Not the opposite of PackSideOn: with N2 between 25 and 40 and no APU power neither holds, so a
// playing sound goes on and a silent one stays silent.
bool PackSideOff(int pack_switch, int engine_a, int engine_b, int32_t air_a, int32_t air_b) {
    const bool undriven = apu_pwr_available == 0 && N2(engine_a) < 25.0 && N2(engine_b) < 25.0;
    return undriven || pack_switch == 0 || (air_a == 0 && air_b == 0 && apu_air_switch == 0);
}

}  // namespace

void UpdateApu() {
    if (apu_start_switch == 0) {
        // Its sounds go with it, however the switch went off (a click, a panel state).
        RequestApuStopSound();
        apu_egt_peaked = 0;
        // Running down takes ten calls from full speed, and both values stop at 0.
        apu_egt = std::max(apu_egt - 100.0, 0.0);
        apu_rpm = std::max(apu_rpm - 10.0, 0.0);
        return;
    }
    // Without at least battery power the APU's values freeze where they are.
    if (apu_start_switch != 1 || AC_PWR < kAcPwrBattery) return;
    // There is work left while the speed is short of 100, the temperature is still climbing, or it
    // has peaked and is above 400. After that the values rest.
    const bool running = apu_rpm < 100.0 || (apu_egt <= kApuPeakEgt && apu_egt_peaked == 0) ||
                         (apu_egt > kApuEgtFloor && apu_egt_peaked == 1);
    if (!running) return;
    // An APU that starts without a click on its switch (on from load) is heard starting too.
    if (apu_rpm == 0.0) RequestApuStartSound();
    // The run-up has four rates: a slow first 1, a quick climb to 22, then two slower stretches to
    // 50 and 100, about 490 calls altogether.
    if (apu_rpm < 1.0) {
        apu_rpm += 0.05;
    } else if (apu_rpm < 22.0) {
        apu_rpm += 1.0;
    } else if (apu_rpm < 50.0) {
        apu_rpm += 0.25;
    } else if (apu_rpm < 100.0) {
        apu_rpm += 0.15;
    }
    // Steps of 3 from 0 reach 582 after 194 calls and set the peak flag; steps of 0.65 then take
    // about 280 calls down to 400.
    if (apu_egt_peaked == 0) {
        if (apu_egt < kApuPeakEgt) apu_egt += 3.0;
        if (apu_egt >= kApuPeakEgt) apu_egt_peaked = 1;
    } else if (apu_egt > kApuEgtFloor) {
        apu_egt -= 0.65;
    }
}

void UpdateHydraulics() {
    // Yellow: the engine 2 pump or the AC pump.
    const double n2_2 = N2(2);
    // Switch positions 0 and 1 both run the AC pump when AC1 is live; position 2 is off.
    const bool ac_pump_on = AC1 == 1 && (ac_pump_switch == 0 || ac_pump_switch == 1);
    if ((n2_2 >= kPumpN2 && eng2_pump_switch == 1 && yellow_hyd_pr < kYellowPumpMax) ||
        (ac_pump_on && yellow_hyd_pr < kAcPumpMax)) {
        yellow_hyd_pr += kHydStep;
    }
    const bool eng2_pump_off = n2_2 < kPumpN2 || eng2_pump_switch == 0;
    const bool ac_pump_off = AC1 == 0 || ac_pump_switch == 2;
    // Pressure falls only when both sources are off. One that is on but already at its limit holds
    // the pressure.
    if (eng2_pump_off && ac_pump_off && yellow_hyd_pr > 0.0) {
        yellow_hyd_pr = std::max(yellow_hyd_pr - kHydStep, 0.0);
    }

    // Green: the engine 3 pump, its decay, and the power transfer unit.
    const double n2_3 = N2(3);
    const bool green_pump_running = n2_3 >= kPumpN2 && eng3_pump_switch != 0;
    if (n2_3 >= kPumpN2 && eng3_pump_switch == 1 && green_hyd_pr < kGreenPumpMax) {
        green_hyd_pr += kHydStep;
        LogGreen(1);
    }
    // With neither its pump nor the transfer unit driving it, green loses its pressure (the
    // transfer unit drives only from a yellow system with pressure and a pump behind it).
    const bool ptu_drives = ptu_switch == 1 && yellow_hyd_pr >= kPtuYellowMin &&
                            (n2_2 >= kPumpN2 || yellow_hyd_pr >= kPtuDriveYellow);
    if (!green_pump_running && !ptu_drives && green_hyd_pr > 0.0) {
        green_hyd_pr = std::max(green_hyd_pr - kHydStep, 0.0);
        LogGreen(2);
    }
    // With the transfer unit on and enough yellow pressure, the decay test below is skipped.
    if (ptu_switch == 1 && yellow_hyd_pr >= kPtuYellowMin) {
        RegulateGreen(green_pump_running);
        return;
    }
    if (ptu_switch != 0 && ptu_switch != 1) return;
    // The decay test.
    const bool gen3_on = FiniteOrZero(fsv.generator_on_3()) != 0.0;
    if ((!gen3_on || eng3_pump_switch == 0) && green_hyd_pr > 0.0) {
        // This loss comes on top of the one above: with the engine 3 pump and the transfer unit
        // switched off, 3000 falls by 88 and 36 to 2876 in one call.
        if (green_hyd_pr > 30.0 && eng3_pump_switch == 0) {
            green_hyd_pr = std::max(green_hyd_pr - kPtuStep, 0.0);
            LogGreen(3);
        }
        return;
    }
    // The transfer unit regulates green only from a yellow system that can drive it.
    if (ptu_drives) RegulateGreen(green_pump_running);
}

void UpdateTemperatureZones() {
    StepZone(fltdk_temp_target, fltdk_temp, fltdk_duct_temp);
    StepZone(cabin_temp_target, cabin_temp, cabin_duct_temp);
}

void UpdateEngineStarts() {
    for (int engine = 4; engine >= 1; --engine) {
        int32_t& state = *StartState(engine);
        const double n2 = CorrectedN2(engine);
        if (state == 1) {
            if (n2 >= kStarterCutout) {
                // The newer simulator generation gets one starter key at the cut-out, while the
                // older gets one on every pass below it. Moving to state 2 first makes sure
                // neither is sent again during the run-up.
                state = 2;
                if (simver == kSimNewerGeneration) SendKey(kStarter[engine - 1]);
            } else {
                if (engine == 4 && n2 >= kEng4FuelN2 && FiniteOrZero(fsv.read_token_898()) == 0.0) {
                    SendKey(kKeyEngine4FuelRestore);
                }
                if (simver == kSimOlderGeneration) SendKey(kStarter[engine - 1]);
            }
        } else if (state == 2 && n2 >= kStartDone) {
            state = 0;
        }
    }
}

// Changes the levels only; a later play call turns them into an attenuation.
void UpdateSoundVolumes() {
    const double fo_window = ReadNamedVar(NamedVar::zv_fo_window);
    const double cpt_window = ReadNamedVar(NamedVar::zv_cpt_window);
    if (fo_window == 0.0 && cpt_window == 0.0 && view_type <= 2) {
        gpu_sound_volume = apu_sound_volume = 40;
    } else if (fo_window > 0.0 || cpt_window > 0.0 || view_type > 2) {
        gpu_sound_volume = apu_sound_volume = 80;
    }
}

// The air flags must be set before the packs, which read them. Engines 1 and 2 feed pack 1,
// engines 3 and 4 pack 2, and the APU both. N1 must exceed 28, so exactly 28 gives no air.
void UpdateBleedAirAndPacks() {
    AIR1 = CorrectedN1(1) > 28.0 && eng_air_1_switch == 1 ? 1 : 0;
    AIR2 = CorrectedN1(2) > 28.0 && eng_air_2_switch == 1 ? 1 : 0;
    AIR3 = CorrectedN1(3) > 28.0 && eng_air_3_switch == 1 ? 1 : 0;
    AIR4 = CorrectedN1(4) > 28.0 && eng_air_4_switch == 1 ? 1 : 0;
    APU_AIR = apu_pwr_available == 1 && apu_air_switch == 1 ? 1 : 0;
    PACK1 = pack1_switch == 1 && (AIR1 == 1 || AIR2 == 1 || APU_AIR == 1) ? 1 : 0;
    PACK2 = pack2_switch == 1 && (AIR3 == 1 || AIR4 == 1 || APU_AIR == 1) ? 1 : 0;
}

void UpdateAutoStartFuel() {
    if (eng_autostart_active != 1) return;
    bool all_running = true;
    for (int engine = 1; engine <= 4; ++engine) {
        const double n2 = CorrectedN2(engine);
        int32_t& lever = *FuelLever(engine);
        // Moving the lever from 2 to 1 along with the key keeps the key from being sent again
        // while N2 is still between 21 and 25.
        if (n2 >= 21.0 && n2 < 25.0 && lever == 2) {
            SendKey(kFuelOpen[engine - 1]);
            lever = 1;
        }
        // Written as a negated test so that a NaN also counts as not running. The automatic start
        // ends when all four engines are above 30 on the same pass.
        if (!(n2 > 30.0)) all_running = false;
    }
    if (all_running) eng_autostart_active = 0;
}

void UpdateAmbienceLoops() {
    const bool audible = sound_suppressed == 0;
    if (AC1 == 1 && flightdeck_snd_playing == 0 && audible && PlayCockpitSounds == 1 &&
        PlayCoolingSounds == 1 && flightdeck_snd_delay == 0) {
        // A requested restart goes straight to the loop. Otherwise the AC-power-on effect is asked
        // for, and the delay keeps this block from asking again until it is back at 0.
        if (ambience_restart_request == 1) {
            play_flightdeck_sound();
        } else {
            sound_effect_request = SND_AC_POWER_ON;
            flightdeck_snd_delay = kFlightdeckSoundDelay;
        }
    }
    if (flightdeck_snd_playing == 1 && (AC1 == 0 || !audible)) StopFlightdeckSound();

    // The packs start at N2 40 and stop below 25.
    const bool side1_on = PackSideOn(pack1_switch, 1, 2, eng_air_1_switch, eng_air_2_switch, 40.0);
    const bool side2_on = PackSideOn(pack2_switch, 3, 4, eng_air_3_switch, eng_air_4_switch, 40.0);
    // One side is enough to start the packs sound, but both must be off to end it, so closing one
    // pack leaves it playing.
    if (AC1 == 1 && audible && (side1_on || side2_on) && PlayCockpitSounds == 1 &&
        packs_snd_playing == 0) {
        play_packs_sound();
    }
    if (packs_snd_playing == 1) {
        const bool both_off = PackSideOff(pack1_switch, 1, 2, eng_air_1_switch, eng_air_2_switch) &&
                              PackSideOff(pack2_switch, 3, 4, eng_air_3_switch, eng_air_4_switch);
        if (AC1 == 0 || !audible || both_off) StopPacksSound();
    }
}

// Sets values only: no key is sent and no sound is stopped here.
void ResetMechanicalSystems() {
    apu_rpm = apu_egt = 0.0;
    apu_egt_peaked = 0;
    fltdk_temp_target = fltdk_temp = fltdk_duct_temp = kInitialZoneTemp;
    cabin_temp_target = cabin_temp = cabin_duct_temp = kInitialZoneTemp;
    eng1_start_state = eng2_start_state = eng3_start_state = eng4_start_state = 0;
    AIR1 = AIR2 = AIR3 = AIR4 = APU_AIR = PACK1 = PACK2 = 0;
    eng_autostart_active = 0;
    flightdeck_snd_delay = 0;
    gpu_sound_volume = apu_sound_volume = 80;
    green_hyd_pr = yellow_hyd_pr = 0.0;
}
