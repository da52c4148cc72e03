// The systems indicator gauges: single-needle meters, the engine oil, flap, aileron and outside
// air temperature gauges and the pressurisation readout. A gauge placed more than once picks
// what it shows with its parameter string, read on every before-update into its own selection.
#pragma once

#include <cstdint>

#include "platform/gauge_api.h"

// The selections, 1 the first choice until the first update: 2 green hydraulics, cabin duct,
// TR 2; 1..3 generator 1, APU generator, generator 4; 1..4 the tank half and the engine.
extern int32_t hyd_press_sel, hyd_qty_sel, duct_temp_sel, fuel_gauge_tank, tr_amps_sel, ac_amps_sel,
    eng_oil_engine;

// Hydraulic contents, percent: fixed, nothing changes them.
inline constexpr double green_hyd_qty = 77.0;
inline constexpr double yellow_hyd_qty = 77.0;

// The meters' needle values, shared by the overhead panels' meters of the same quantities.
double ApuEgtNeedle(ElementHeader* element);
double ApuRpmNeedle(ElementHeader* element);
double CabinTempNeedle(ElementHeader* element);
double AcFreqNeedle(ElementHeader* element);
double AcVoltsNeedle(ElementHeader* element);
double DcVoltsNeedle(ElementHeader* element);

// The corner pair every meter but the generator-load one carries.
int32_t mouse_sysgauge_decr(PixPoint* point, uint32_t mouse_flags);
int32_t mouse_sysgauge_incr(PixPoint* point, uint32_t mouse_flags);

void ResetMeterGauges();
