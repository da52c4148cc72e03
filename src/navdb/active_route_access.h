// The active route as the Linux module exports it, so that a host that loaded the module can draw
// the route beside the track it flew. The Windows module exports only its two gauge-format records.
#pragma once

#include <cstdint>

struct ActiveRouteLeg {
    char ident[12];  // NUL-terminated
    double lat;
    double lon;
};

struct ActiveRouteAccess {
    // Legs of the active route (0 when there is none).
    int32_t (*count)();
    // Leg `index` (0 the origin); false outside 0..count()-1.
    bool (*leg)(int32_t index, ActiveRouteLeg* out);
};
inline constexpr const char* kActiveRouteAccessSymbol = "ZvActiveRouteAccess";
