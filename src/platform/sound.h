// The sound device. It is optional: with no device nothing plays and nothing fails.
#pragma once

#include <cstdint>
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

// One sound's samples, with volume control only. A slot that holds none is null; every call
// below on null does nothing (or answers "refused"), so that a slot is emptied safely whatever
// it holds.
struct SoundBuffer;

// PCM samples as the device takes them; the block align and the byte rate are the caller's.
struct WaveFormat {
    uint16_t channels = 0;
    uint32_t samples_per_second = 0;
    uint16_t bits_per_sample = 0;
    uint16_t block_align = 0;
    uint32_t bytes_per_second = 0;
};

// A new buffer of `bytes` for the format; null when there is no device or it refuses (no
// channels, no rate, block align 0, no bytes, or a format it cannot play). `name` (the file) and
// `channel` (the slot it is for, may be empty) only label the buffer in the recording device's
// calls.
SoundBuffer* CreateSoundBuffer(SoundDevice* device, const WaveFormat& format, uint32_t bytes,
                               const std::string& name, const std::string& channel = "");

// The writable regions of a lock: the second is used only when the lock wraps past the end.
struct SoundLock {
    void* first = nullptr;
    uint32_t first_bytes = 0;
    void* second = nullptr;
    uint32_t second_bytes = 0;
};
// False when the device refuses the lock (then nothing is to be unlocked).
bool LockSoundBuffer(SoundBuffer* buffer, uint32_t offset, uint32_t bytes, SoundLock* lock);
void UnlockSoundBuffer(SoundBuffer* buffer, const SoundLock& lock);

// Attenuation in hundredths of a decibel: -10000 (silent) .. 0 (full). The device refuses any
// other value (false) and the buffer keeps its volume.
inline constexpr int32_t kSoundVolumeMin = -10000;
inline constexpr int32_t kSoundVolumeMax = 0;
bool SetSoundBufferVolume(SoundBuffer* buffer, int32_t hundredths_db);
void RewindSoundBuffer(SoundBuffer* buffer);
void PlaySoundBuffer(SoundBuffer* buffer, bool looped);
void StopSoundBuffer(SoundBuffer* buffer);
// Frees the buffer; the caller empties its slot.
void ReleaseSoundBuffer(SoundBuffer* buffer);

// The status bits as the device reports them: a looping buffer that plays reports both.
inline constexpr uint32_t kSoundStatusPlaying = 0x1;
inline constexpr uint32_t kSoundStatusLooping = 0x4;
// False when the status cannot be read (no buffer).
bool GetSoundBufferStatus(SoundBuffer* buffer, uint32_t* status);

// Linux only: a recording device stands in for the sound card. It is off unless switched on
// (by a test, or by the environment variable ZV_SOUND=record before the module initialises), and
// then records what the module asks of it, one line a call: "create", "priority", "release" for
// the device; for a buffer "buffer NAME 2ch 22050Hz 16bit 4096B on CHANNEL" (or "refused NAME
// ..."),
// "volume NAME -600" (or "volume NAME 6000 refused"), "rewind NAME", "play NAME", "loop NAME",
// "stop NAME", "release NAME".
void EnableRecordingSoundDevice(bool on);
const std::vector<std::string>& RecordedSoundCalls();
void ClearRecordedSoundCalls();
// Linux only: a buffer of the recording device without samples, named in its recorded calls;
// null on the real platform.
SoundBuffer* CreateRecordingSoundBuffer(const std::string& name);
// Linux only: time passes for the recording device's buffers. A buffer played once stops when
// its samples have played; while mixing is on, what plays is added to the mix.
void AdvanceRecordingSoundClock(double seconds);
// Linux only, for tests of the loader: the next locks are refused, or split into two regions
// after `first_bytes` bytes (0: one region).
void SetRecordingLockRefused(bool refused);
void SetRecordingLockSplit(uint32_t first_bytes);
// Linux only: the samples of a recording buffer as they were written (empty for none).
std::vector<uint8_t> RecordingBufferBytes(SoundBuffer* buffer);
// Linux only: mixing what plays into one mono 16-bit track at `rate` samples a second (0: off);
// switching it on starts an empty mix.
void SetRecordingMixRate(uint32_t rate);
const std::vector<int16_t>& RecordingMix();

// The recording device exported for a host that loaded the module (which holds its own copy of
// this layer): it switches the device on before the module starts, reads the calls, lets time
// pass and takes the mix. The Windows module exports none of it.
struct SoundRecordAccess {
    void (*enable)(bool on);
    int32_t (*count)();
    const char* (*at)(int32_t index);
    void (*clear)();
    void (*advance)(double seconds);
    void (*set_mix_rate)(uint32_t rate);
    int32_t (*mix_size)();
    const int16_t* (*mix_data)();
};
inline constexpr const char* kSoundRecordAccessSymbol = "ZvSoundRecordAccess";

}  // namespace platform
