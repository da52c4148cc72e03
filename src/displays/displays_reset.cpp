#include "displays/displays_reset.h"

// The displays keep no state of their own yet: their gauges' records are copied by the host.
void ResetDisplaysState() {}
