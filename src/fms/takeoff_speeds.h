// Takeoff and landing speeds from the built-in weight tables, and the small speed formulas the
// displays and the takeoff vertical-speed command use.
#pragma once

#include <cstdint>

extern int32_t to_flaps;  // takeoff flap setting, degrees

// One row of the takeoff tables: a weight (kg) and its V1, VR, V2 and flaps-up speed (kt).
struct TakeoffSpeedRow {
    double weight_kg;
    int32_t v1;
    int32_t vr;
    int32_t v2;
    int32_t flaps_up;
};
// One row of the VREF tables: a weight (kg) and VREF (kt).
struct VrefRow {
    double weight_kg;
    double vref;
};

constexpr int32_t kSpeedTableRows = 19;  // 28,000 kg to 46,000 kg in steps of 1,000 kg
constexpr double kKgToLb = 2.20462262;
constexpr double kLbToKg = 0.45359237;

// The tables: for takeoff flap settings other than 30, a middle table (kept, no setting selects
// it), flaps 30; VREF for landing flaps 33 and 24.
extern TakeoffSpeedRow TakeoffSpeedsOtherFlaps[kSpeedTableRows];
extern TakeoffSpeedRow TakeoffSpeedsMiddle[kSpeedTableRows];
extern TakeoffSpeedRow TakeoffSpeedsFlaps30[kSpeedTableRows];
extern VrefRow VrefFlaps33[kSpeedTableRows];
extern VrefRow VrefFlaps24[kSpeedTableRows];

// Fills the tables (again) and takes the zero-fuel weight from the simulator.
void LoadSpeedTables();
// The flap setting and the tables as at module load (the tables are filled at load).
void ResetSpeedTables();
// Looks the takeoff speeds up for a flap setting at the present total weight: `keep_set` 1 keeps
// the speeds the pilot set (v1, vr, trp_vr, trp_v2) and refreshes v2 alone.
void LookupTakeoffSpeeds(int32_t flap_setting, int32_t keep_set);
// VREF for the landing flap selection at the present total weight.
void LookupVref();
// The lowest speed for the present flap angle and weight, knots.
int32_t CalcMinSpeedForFlaps();
// The rate of climb to command after takeoff (ft/min, a multiple of 100), traced to the log.
int32_t LogTakeoffData();
