// The simulator's key events that the systems step sends, all with the value 0 unless named.
#pragma once

#include <cstdint>

#include "frame/host_services.h"

namespace systems_keys {
constexpr uint32_t kBatteryToggle = 0x102C1;       // toggles the battery state (token 364)
constexpr uint32_t kElectricalMasterOn = 0x102C2;  // switches token 363's state on
constexpr uint32_t kPitotHeatOn = 0x10218;
constexpr uint32_t kPitotHeatOff = 0x10219;
constexpr uint32_t kAvionicsMasterToggle = 0x102F5;
constexpr uint32_t kStarter[4] = {0x102FC, 0x102FD, 0x102FE, 0x102FF};  // engines 1..4
constexpr uint32_t kFuelOpen[4] = {0x101BF, 0x101C4, 0x101C9, 0x101CE};
constexpr uint32_t kFuelSelector[4] = {0x101AA, 0x103DB, 0x10408, 0x10410};  // value: selector
constexpr uint32_t kEngineAntiIce[4] = {0x103B8, 0x103B9, 0x103BA, 0x103BB};
constexpr uint32_t kFlightDeckEmergencyLights = 0x10208;
constexpr uint32_t kTakeoffPitchMode = 0x10110;
constexpr uint32_t kApproachHold = 0x1010E;
constexpr uint32_t kLocalizerHold = 0x1010D;
constexpr uint32_t kAltitudeSelect = 0x1024C;  // value: feet
constexpr uint32_t kSpoilersOn = 0x10210;
constexpr uint32_t kSpoilersOff = 0x10211;

// Sends one of them with the value 0.
inline void SendKey(uint32_t id) { trigger_key_event(id, 0); }
}  // namespace systems_keys
