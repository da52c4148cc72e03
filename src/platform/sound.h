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

// One playing sound. A slot that holds none is null; stopping or releasing null does nothing, so
// that a slot is emptied safely whatever it holds. Loading, playing and volume arrive with the
// sounds that use them.
struct SoundBuffer;
void StopSoundBuffer(SoundBuffer* buffer);
// Frees the buffer; the caller empties its slot.
void ReleaseSoundBuffer(SoundBuffer* buffer);

// Linux only: a recording device stands in for the sound card. It is off unless switched on
// (by a test, or by the environment variable ZV_SOUND=record before the module initialises), and
// then records what the module asks of it.
void EnableRecordingSoundDevice(bool on);
const std::vector<std::string>& RecordedSoundCalls();
void ClearRecordedSoundCalls();
// Linux only: a buffer of the recording device, named in its recorded calls ("stop NAME",
// "release NAME"); null on the real platform.
SoundBuffer* CreateRecordingSoundBuffer(const std::string& name);

}  // namespace platform
