// Key events whose value the guidance computes as a double.
#pragma once

#include <cstdint>

// Sends the event with the value truncated toward zero, as the simulator takes it, but only when
// the value is a finite number that fits a signed 32-bit value: a failed computation never turns
// into an arbitrary command. Returns whether the event was sent.
bool TriggerKeyValue(uint32_t event_id, double value);
