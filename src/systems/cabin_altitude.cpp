#include "systems/systems_step.h"

// The pressurisation model arrives with the aircraft systems.
void UpdateCabinAltitude() {}
