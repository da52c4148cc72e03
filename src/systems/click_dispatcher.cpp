#include "systems/systems_step.h"

// The virtual-cockpit requests are served once the control handlers exist.
void DispatchClickRequests() {}
