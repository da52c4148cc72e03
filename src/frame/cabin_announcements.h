// Cabin announcements: the phase the announcement logic is in.
// Written by fms.
#pragma once

#include <cstdint>

extern int32_t annuncement_mode;  // panel-state key "annuncement_mode"
