// The sound device. It is optional: with no device nothing plays and nothing fails.
#pragma once

#include <string>
#include <vector>

#include "platform/window.h"

namespace platform {

struct SoundDevice;

// Creates the one device on the default playback device; null when there is none.
SoundDevice* CreateSoundDevice();
// Asks for the priority cooperative level on the window; the result is of no use to the module.
void SetSoundPriorityLevel(SoundDevice* device, WindowHandle window);
void ReleaseSoundDevice(SoundDevice* device);

// Linux only: a recording device stands in for the sound card. It is off unless switched on
// (by a test, or by the environment variable ZV_SOUND=record before the module initialises), and
// then records what the module asks of it.
void EnableRecordingSoundDevice(bool on);
const std::vector<std::string>& RecordedSoundCalls();
void ClearRecordedSoundCalls();

}  // namespace platform
