// Fuel figures and fuel loading.
#pragma once

extern double resv_fuel;  // reserve fuel, pounds
// Loads a total fuel quantity (pounds) into the simulator's tanks.
void LoadFuelTotal(double pounds);
