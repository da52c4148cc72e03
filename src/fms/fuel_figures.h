// Fuel figures from the simulator's tanks, and loading fuel into the tanks through the
// data-exchange module.
#pragma once

#include <cstdint>

extern double resv_fuel;  // reserve fuel, pounds

// Tank levels are fractions of the tank's capacity scaled by 2^23.
constexpr double kTankFull = 8388608.0;
// Data-exchange offsets of the tank levels (4 bytes each, the same scale).
constexpr uint32_t kOffsetLeftMainLevel = 0x0B7C;
constexpr uint32_t kOffsetRightMainLevel = 0x0B94;
constexpr uint32_t kOffsetCenterLevel = 0x0B74;

// The messages of a load, in the GNLU message line.
constexpr const char* kFuelLoadFailedMsg = "FUEL LOAD FAILED";

// Fuel on board, pounds (the seven tanks); lowers resv_fuel to it when the reserve is above.
double CalcFuelOnBoard();
// The weight of one tank, pounds.
double LeftMainFuelWeight();
double RightMainFuelWeight();
double CenterFuelWeight();

// The level (2^23 = full) that puts `pounds` into a tank of `capacity_pounds`, clamped to empty
// and full; -1 for a tank with no capacity (it cannot be loaded).
int32_t TankLevelForLoad(double pounds, double capacity_pounds);
// What such a load leaves in the tank: the load clamped to empty and full, 0 for no capacity.
// The loaded messages show this, not what was asked for.
double PoundsTaken(double pounds, double capacity_pounds);

// Loads a total quantity (pounds) into the tanks: the two mains alike, the rest into the centre.
void LoadFuelTotal(double total);

// Puts the "... of Fuel Loaded" message for `pounds` into the GNLU message line, in the unit of
// the setting WeightUnit.
void ShowFuelLoadedMessage(double pounds);
