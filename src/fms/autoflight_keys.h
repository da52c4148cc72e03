// The ways the autoflight commands send the simulator's key events (frame/key_events.h).
#pragma once

#include <cstdint>

#include "fms/key_event_values.h"
#include "frame/host_services.h"
#include "frame/key_events.h"

// A switch event: value 0.
inline void SendKey(uint32_t event_id) { trigger_key_event(event_id, 0); }
// An event whose value is a whole number.
inline void SendKeyInt(uint32_t event_id, int32_t value) {
    trigger_key_event(event_id, static_cast<uint32_t>(value));
}
// An event whose value is computed as a double: truncated toward zero, and not sent at all when
// the value is not a finite number in the 32-bit range.
inline bool SendKeyValue(uint32_t event_id, double value) {
    return TriggerKeyValue(event_id, value);
}
