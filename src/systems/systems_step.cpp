#include "systems/systems_step.h"

// The systems logic arrives with the aircraft systems; until then a frame changes nothing.
void UpdateAircraftSystems() {}
