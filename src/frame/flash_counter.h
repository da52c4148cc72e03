// The frame-phase counter: 0..17, one step per simulator tick, so one cycle lasts one second.
// Blinking texts and the display refresh gate read it; the avionics update advances it.
// Written by fms (the avionics update).
#pragma once

#include <cstdint>

extern int32_t global_flash_ctr;
