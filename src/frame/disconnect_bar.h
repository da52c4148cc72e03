// The autopilot-disconnect bar.
#pragma once

#include <cstdint>

// Stores the AP-disconnect-bar state and publishes it.
void set_apdisc_bar(int32_t state);
