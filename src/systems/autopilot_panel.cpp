#include "systems/autopilot_panel.h"

// Not built yet; the avionics update already calls it in its place.
void set_apdisc_bar(int32_t) {}
