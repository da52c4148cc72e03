// The simulator's key events that the autoflight commands send, and the two ways they send them.
#pragma once

#include <cstdint>

#include "fms/key_event_values.h"
#include "frame/host_services.h"

namespace autoflight_keys {
constexpr uint32_t kThrottleLever = 0x100A1;    // raw lever position 0..16383
constexpr uint32_t kThrustUpFast = 0x10049;     // thrust up while N1 is far below the reference
constexpr uint32_t kThrustUp = 0x10040;         // thrust up a step
constexpr uint32_t kThrustDown = 0x1044A;       // thrust down a step
constexpr uint32_t kThrustIdleStep = 0x10051;   // thrust toward idle
constexpr uint32_t kThrustIdleSmall = 0x10044;  // thrust toward idle, last steps
constexpr uint32_t kRollCommand = 0x1009F;      // roll command, signed
constexpr uint32_t kBankKnobPrefix = 0x10119;   // sent first on every turn-knob run
constexpr uint32_t kPitchDown = 0x10417;
constexpr uint32_t kPitchUp = 0x10418;
constexpr uint32_t kHeadingModeOn = 0x1010F;
constexpr uint32_t kHeadingModeOff = 0x10117;
constexpr uint32_t kHeadingBug = 0x101FA;
constexpr uint32_t kVerticalModeOn = 0x10110;
constexpr uint32_t kAltitudeHoldOff = 0x10118;
constexpr uint32_t kApVerticalSpeed = 0x101F4;  // KEY_AP_VS_VAR_SET_ENGLISH, ft/min
constexpr uint32_t kApAltitude = 0x1024C;       // feet
constexpr uint32_t kApAirspeed = 0x101F5;       // knots
constexpr uint32_t kApMach = 0x101F6;           // Mach x 100
constexpr uint32_t kAirspeedHoldOn = 0x1022D;
constexpr uint32_t kAirspeedHoldOff = 0x1022E;  // KEY_AP_AIRSPEED_OFF
constexpr uint32_t kMachHoldOn = 0x10230;
constexpr uint32_t kMachHoldOff = 0x10231;
constexpr uint32_t kVorLocOff = 0x10115;
constexpr uint32_t kApproachOff = 0x10116;
constexpr uint32_t kZvgpOn = 0x10113;
constexpr uint32_t kZvgpOff = 0x1011B;
constexpr uint32_t kZvgpAlternate = 0x10347;
}  // namespace autoflight_keys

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
