#include "fms/key_event_values.h"

#include <cmath>

#include "frame/host_services.h"

bool TriggerKeyValue(uint32_t event_id, double value) {
    if (!std::isfinite(value)) return false;
    const double whole = std::trunc(value);
    if (whole < -2147483648.0 || whole > 2147483647.0) return false;
    trigger_key_event(event_id, static_cast<uint32_t>(static_cast<int32_t>(whole)));
    return true;
}
