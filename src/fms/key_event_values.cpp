/*
 * Sends a computed value as a key event, dropping any value that TruncateToInt32 rejects.
 */
#include "fms/key_event_values.h"

#include "fms/quiet_math.h"
#include "frame/host_services.h"

bool TriggerKeyValue(uint32_t event_id, double value) {
    int32_t whole = 0;
    if (!TruncateToInt32(value, whole)) return false;
    // A negative value keeps its bit pattern in the cast, so -700 travels as 4294966596.
    trigger_key_event(event_id, static_cast<uint32_t>(whole));
    return true;
}
