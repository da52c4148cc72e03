#include "fms/fuel_file.h"

// Fuel loading arrives with the fuel figures.
void LoadFuelFile() {}
