#include "systems/systems_step.h"

// The lamp logic arrives with the aircraft systems.
void UpdateAnnunciators() {}
