#include "systems/electrical_power.h"

#include <algorithm>
#include <cstdio>

#include "fms/autoflight_keys.h"
#include "fms/autoflight_state.h"
#include "fms/autopilot_modes.h"
#include "fms/avionics_update.h"
#include "fms/plan_edits.h"
#include "fms/route_state.h"
#include "frame/control_state.h"
#include "frame/data_exchange.h"
#include "frame/driver_state.h"
#include "frame/fsv.h"
#include "frame/host_services.h"
#include "frame/settings.h"
#include "navdb/flight_plan.h"
#include "systems/sound_scheduler.h"

int32_t ac_bus_tie = 1;
int32_t dc_bus_tie = 1;
int32_t ext_power_avail = 0;
int32_t apu_pwr_available = 0;

double batt_amps = 0.0;
double tr1_amps = 0.0, tr2_amps = 0.0;
double dc_volts = 0.0;
double ac_volts = 90.0;
double ac_freq = 300.0;
double apu_gen_load = 0.0, gen1_load = 125.0, gen4_load = 0.0;

namespace {

// Whether the last pass of the route clearing saw a source (the module starts as if it had).
bool source_at_last_clear_pass = true;

constexpr double kGenOnN2 = 40.0;   // an engine generator comes on line here
constexpr double kGenOffN2 = 25.0;  // and drops below this
constexpr double kStbyGenOnPsi = 3000.0;
constexpr double kStbyGenHoldPsi = 3100.0;
constexpr double kParkingBrakeSet = 10000.0;

bool BatteryOnInSim() { return FiniteOrZero(fsv.read_token_364()) != 0.0; }

// A meter's needle: `step` toward the top while its source is live, back toward the bottom while
// it is not; never past either end.
double StepMeter(double value, bool live, double step, double bottom, double top) {
    if (live) return value < top ? std::min(value + step, top) : value;
    return value > bottom ? std::max(value - step, bottom) : value;
}

bool DcSourceLive(int32_t knob) {
    switch (knob) {
        case 1:
            return AC_PWR >= kAcPwrBattery;
        case 3:
        case 4:
            return AC_PWR > kAcPwrBattery;
        case 5:
            return ext_power_avail == 1;
        case 6:
            return STBY_GEN == 1;
        default:
            return false;
    }
}

bool GenSwitchOn(int32_t position) { return position == 1 || position == 2; }

bool AcSourceLive(int32_t knob) {
    switch (knob) {
        case 1:
            return apu_pwr_available == 1 && GenSwitchOn(elec_apu_gen_switch);
        case 2:
            return FiniteOrZero(fsv.generator_on_1()) != 0.0 && GenSwitchOn(elec_gen1_switch);
        case 4:
            return BatteryOnInSim() && STBY_INV == 1;
        case 5:
            return ext_power_avail == 1;
        case 6:
            return STBY_GEN == 1;
        case 8:
            return FiniteOrZero(fsv.generator_on_4()) != 0.0 && GenSwitchOn(elec_gen4_switch);
        default:
            return false;
    }
}

// An engine generator: on line at N2 40 with its switch on, off line below 25 or with the switch
// off; at the switch's third position it keeps its state.
void EvaluateEngineGenerator(int32_t& gen, int32_t gen_switch, double n2) {
    if (gen == 0 && gen_switch == 1 && n2 >= kGenOnN2) gen = 1;
    if (gen == 1 && (gen_switch == 0 || n2 < kGenOffN2)) gen = 0;
}

void LogStandbyGenerator(const char* tag) {
    if (LogFlightData == 1 && log_file)
        std::fprintf(log_file, "%s stby_gen_pwr = %d\n", tag, STBY_GEN);
}

}  // namespace

void UpdateElectricalMeters() {
    const bool charging = APU_GEN == 1 || GEN1 == 1 || GEN4 == 1 || EXT_AC == 1 || STBY_GEN == 1;
    if (elec_batt_switch == 1) {
        batt_amps = StepMeter(batt_amps, charging, 0.25, -12.0, 12.0);
    } else if (elec_batt_switch == 0) {
        if (batt_amps > 0.0) batt_amps = std::max(batt_amps - 0.25, 0.0);
        if (batt_amps < 0.0) batt_amps = std::min(batt_amps + 0.25, 0.0);
    }

    // With AC power the needle alternates between 29.75 and 30, as the meter does.
    if ((AC1 == 1 || AC2 == 1) && tr1_amps < 30.0) {
        tr1_amps += 0.25;
    } else if (tr1_amps > 0.0) {
        tr1_amps = std::max(tr1_amps - 0.25, 0.0);
    }
    tr2_amps = tr1_amps;

    // The DC needle climbs in steps of 6 while below 28, so it settles at 30.
    if (DcSourceLive(volt_amp_knob_pos)) {
        if (dc_volts < 28.0) dc_volts += 6.0;
    } else if (dc_volts > 0.0) {
        dc_volts = std::max(dc_volts - 6.0, 0.0);
    }
    const bool ac_live = AcSourceLive(elec_gen_knob_pos);
    ac_volts = StepMeter(ac_volts, ac_live, 5.75, 90.0, 115.0);
    ac_freq = StepMeter(ac_freq, ac_live, 16.0, 300.0, 400.0);
}

void UpdateEfisPower() {
    const bool powered = ESS_AC == 1 && avionics_master_switch == 1;
    if (powered && efis_pwr == 0) {
        efis_pwr = 1;
        brt_ramp = 1;
    } else if (!powered && efis_pwr == 1) {
        efis_pwr = 0;
        brt_ramp = 0;
        pfd_brt = 0.0;
        nd_brt = 0.0;
    }
}

void CheckElectricalMaster() {
    if (FiniteOrZero(fsv.read_token_363()) == 0.0 && (BatteryOnInSim() || AC_PWR > kAcPwrBattery)) {
        SendKey(kKeyElectricalMasterOn);
    }
}

void ClearRouteOnPowerLoss() {
    // Once, in the pass the last source goes: a unit kept on by the FmsAlwaysOn setting keeps
    // what is typed into it afterwards.
    const bool lost = source_at_last_clear_pass && AC_PWR < kAcPwrBattery;
    source_at_last_clear_pass = AC_PWR >= kAcPwrBattery;
    if (!lost) return;
    // Any route goes, not only one being flown: a route entered but not yet active, one with no
    // active leg, or the airports and procedures named with no leg yet, is lost with the memory
    // as well (the power's return must not show an old origin again). The change pending over it
    // goes with it: a later EXEC must not bring it back.
    if (AnythingOfARouteKept()) ClearAllRoutes();
}

bool FgcPowered() { return DC1 == 1; }

void DropGuidanceWithoutPower() {
    if (FgcPowered()) return;
    // The autothrottle and the simulator's speed holds go with the computer (fresh readings, so
    // each is switched once): the avionics update sees the arm go and drops the speed modes.
    if (fsv.ap_autothrottle_arm() != 0.0) SendKey(kKeyAutothrottleArmToggle);
    if (fsv.ap_airspeed_hold_on() != 0.0) SendKey(kKeyApAirspeedHoldOff);
    if (fsv.ap_mach_hold_on() != 0.0) SendKey(kKeyApMachHoldOff);
    // A fresh reading: a second toggle would engage it again. The avionics update sees it drop,
    // drops the modes and sounds the disconnect as for any other.
    if (fsv.autopilot_active() != 0.0) {
        SendKey(kKeyApMasterToggle);
        return;
    }
    // The flight director alone: nothing steers by LNAV or VNAV any more.
    if (lnav == 1 || vnav == 1) ResetApModes();
}

void EvaluateAcPowerSummary() {
    int32_t summary = BATT == 1 ? kAcPwrBattery : kAcPwrNone;
    if (APU_GEN == 1) summary = kAcPwrApu;
    if (EXT_AC == 1) summary = kAcPwrExternal;
    if (GEN1 == 1 || GEN4 == 1) summary = kAcPwrEngine;
    AC_PWR = summary;
}

void SyncBatteryAndPitotHeat() {
    const bool battery = BatteryOnInSim();
    if ((battery && elec_batt_switch == 0) || (!battery && elec_batt_switch == 1)) {
        SendKey(kKeyBatteryToggle);
    }
    const bool pitot_heat = fsv.pitot_heat() != 0;
    if (ESS_DC == 0 && pitot_heat) SendKey(kKeyPitotHeatOff);
    if (aux_heat_switch == 1 && !pitot_heat && ESS_DC == 1) SendKey(kKeyPitotHeatOn);
}

void EvaluateSourcesAndBuses() {
    BATT = BatteryOnInSim() ? 1 : 0;

    if (EXT_AC == 0 && elec_ext_ac_switch == 1 && ext_power_avail == 1) EXT_AC = 1;
    if (EXT_AC == 1 && (elec_ext_ac_switch == 0 || ext_power_avail == 0)) EXT_AC = 0;

    EvaluateEngineGenerator(GEN1, elec_gen1_switch, FiniteOrZero(fsv.n2_1()));

    if (APU_GEN == 0 && apu_pwr_available == 1 && elec_apu_gen_switch == 1) APU_GEN = 1;
    if (APU_GEN == 1 && (apu_pwr_available == 0 || elec_apu_gen_switch != 1)) APU_GEN = 0;

    // AC bus 1 is evaluated before generator 4, so GEN4 feeds it through the tie a pass later.
    AC1 = (GEN1 == 1 || APU_GEN == 1 || EXT_AC == 1 || (GEN4 == 1 && ac_bus_tie == 1)) ? 1 : 0;
    EvaluateEngineGenerator(GEN4, elec_gen4_switch, FiniteOrZero(fsv.n2_4()));
    AC2 = (GEN4 == 1 || APU_GEN == 1 || EXT_AC == 1 || (GEN1 == 1 && ac_bus_tie == 1)) ? 1 : 0;
    DC1 = (AC1 == 1 || (AC2 == 1 && dc_bus_tie == 1)) ? 1 : 0;
    DC2 = (AC2 == 1 || (AC1 == 1 && dc_bus_tie == 1)) ? 1 : 0;
    ESS_AC = (AC1 == 1 || (AC2 == 1 && ac_bus_tie == 1) || STBY_GEN == 1) ? 1 : 0;
    ESS_DC = (DC1 == 1 || (DC2 == 1 && dc_bus_tie == 1) || STBY_GEN == 1) ? 1 : 0;
    EMER_AC = (AC1 == 1 || (BATT == 1 && STBY_INV == 1) || STBY_GEN == 1) ? 1 : 0;
    EMER_DC = (BATT == 1 || DC1 == 1) ? 1 : 0;

    // The standby sources come last: the buses see them from the next pass.
    const bool main_source = GEN1 == 1 || EXT_AC == 1 || GEN4 == 1 || APU_GEN == 1;
    const double green = FiniteOrZero(green_hyd_pr);
    if (STBY_GEN == 0 && elec_stby_gen_switch == 1 && !main_source && green >= kStbyGenOnPsi) {
        STBY_GEN = 1;
        LogStandbyGenerator("#10");
    }
    if (STBY_GEN == 1 && (green < kStbyGenHoldPsi || main_source || elec_stby_gen_switch == 0)) {
        STBY_GEN = 0;
        LogStandbyGenerator("#11");
    }

    if (STBY_INV == 0 && elec_stby_inv_switch == 1 && BATT == 1 && STBY_GEN == 0 && !main_source) {
        STBY_INV = 1;
    }
    if (STBY_INV == 1 &&
        (AC_PWR < kAcPwrBattery || elec_stby_inv_switch == 0 || STBY_GEN == 1 || main_source)) {
        STBY_INV = 0;
    }
}

void UpdateGeneratorLoads() {
    if (GEN1 == 1 && GEN4 == 1) {
        gen1_load = gen4_load = 40.0;
        apu_gen_load = 0.0;
    } else if (GEN1 == 1 && APU_GEN == 1) {
        gen1_load = apu_gen_load = 40.0;
        gen4_load = 0.0;
    } else if (GEN1 == 1) {
        apu_gen_load = gen4_load = 0.0;
        if (elec_gen1_switch == 1 && FiniteOrZero(fsv.generator_on_1()) != 0.0) gen1_load = 80.0;
    } else if (GEN4 == 1 && APU_GEN == 1) {
        gen4_load = apu_gen_load = 40.0;
        gen1_load = 0.0;
    } else if (GEN4 == 1) {
        gen4_load = 80.0;
        gen1_load = apu_gen_load = 0.0;
    } else if (APU_GEN == 1) {
        apu_gen_load = 80.0;
        gen1_load = gen4_load = 0.0;
    } else {
        gen1_load = gen4_load = apu_gen_load = 0.0;
    }
}

void DisconnectGroundPower() {
    if (ext_power_avail != 1) return;
    if (fsv.on_ground() != 0 && FiniteOrZero(fsv.parking_brake_pos()) >= kParkingBrakeSet) return;
    ext_power_avail = 0;
    SilenceGpu();
}

void ResetElectricalPower() {
    BATT = GEN1 = GEN4 = APU_GEN = EXT_AC = STBY_GEN = STBY_INV = 0;
    AC1 = AC2 = DC1 = DC2 = ESS_AC = ESS_DC = EMER_AC = EMER_DC = 0;
    AC_PWR = kAcPwrNone;
    efis_pwr = 0;
    ac_bus_tie = dc_bus_tie = 1;
    ext_power_avail = apu_pwr_available = 0;
    batt_amps = tr1_amps = tr2_amps = dc_volts = 0.0;
    ac_volts = 90.0;
    ac_freq = 300.0;
    apu_gen_load = gen4_load = 0.0;
    gen1_load = 125.0;
    source_at_last_clear_pass = true;
}
