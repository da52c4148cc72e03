// The route uplink from the simulator's own GPS: its flight plan, read from the host's data block
// "FS2002 GPS DATA", becomes the modifiable plan.
#pragma once

#include <cstddef>
#include <cstdint>

// The host's block: its size, the waypoint count and the pointer to the waypoint records.
inline constexpr size_t kGpsBlockSizeOffset = 0;
inline constexpr size_t kGpsWaypointCountOffset = 168;
inline constexpr size_t kGpsWaypointPointerOffset = 172;
// The smallest block that holds the pointer (176 bytes for the 32-bit module).
inline constexpr size_t kGpsBlockMinSize = kGpsWaypointPointerOffset + sizeof(void*);
// One waypoint record and the fields read from it.
inline constexpr size_t kGpsWaypointSize = 64;
inline constexpr size_t kGpsLatOffset = 12;    // i32, degrees = value * 90 / 10,001,750
inline constexpr size_t kGpsLonOffset = 16;    // i64, degrees = value * 360 / 2^64
inline constexpr size_t kGpsAltOffset = 48;    // f64, metres
inline constexpr size_t kGpsIdentOffset = 56;  // 8 bytes, zero-ended when shorter
inline constexpr size_t kGpsIdentSize = 8;

inline constexpr const char* kGpsDataBlockName = "FS2002 GPS DATA";
inline constexpr const char* kNoActiveGpsRouteMsg = "NO ACTIVE GPS RTE";
inline constexpr const char* kRouteUplinkOkMsg = "RTE UPLINK OK";
// A GPS route of more waypoints than the plan holds: taken up to the plan's last leg.
inline constexpr const char* kRouteUplinkCutMsg = "RTE UPLINK CUT";

// Degrees of the record's position fields.
double GpsLatitude(int32_t value);
double GpsLongitude(int64_t value);

void RouteUplinkFromSimGps();
void ResolveUplinkLegTypes();
// Forgets the bound block, so that the next uplink binds it again (tests, a new host).
void ResetRouteUplink();
