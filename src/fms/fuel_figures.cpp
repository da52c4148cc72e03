#include "fms/fuel_figures.h"

double resv_fuel = 0.0;

// Tank loading arrives with the fuel figures; until then the tanks keep what they hold.
void LoadFuelTotal(double) {}

// The tank weights are not read yet: no fuel on board.
double CalcFuelOnBoard() { return 0.0; }
