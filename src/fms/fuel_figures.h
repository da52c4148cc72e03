// Fuel figures and fuel loading.
#pragma once

extern double resv_fuel;  // reserve fuel, pounds
// Loads a total fuel quantity (pounds) into the simulator's tanks.
void LoadFuelTotal(double pounds);
// Fuel on board, pounds (the seven tanks); lowers resv_fuel to it when the reserve is above.
double CalcFuelOnBoard();
