// Settings read from the settings file; each keeps its key's name.
#pragma once

#include <cstdint>

// Simulator generation, 9 or 10.
extern int32_t simver;
