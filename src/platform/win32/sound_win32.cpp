/*
 * Plays PCM sound through DirectSound 8 behind two owning structs, one for the device and one for
 * a buffer. The device comes first and buffers are made from it. Samples go in between a lock and
 * its unlock, and the buffer can then be played, stopped and polled. The recording functions at
 * the end are inert here.
 */
#include <dsound.h>
#include <windows.h>

#include "platform/sound.h"

namespace platform {

struct SoundDevice {
    IDirectSound8* device;
};

SoundDevice* CreateSoundDevice() {
    IDirectSound8* device = nullptr;
    // The null first argument selects the default playback device. A null result counts as failure
    // too, so an existing SoundDevice holds a real interface.
    if (FAILED(DirectSoundCreate8(nullptr, &device, nullptr)) || !device) return nullptr;
    return new SoundDevice{device};
}

void SetSoundPriorityLevel(SoundDevice* device, WindowHandle window) {
    if (device) device->device->SetCooperativeLevel(static_cast<HWND>(window), DSSCL_PRIORITY);
}

void ReleaseSoundDevice(SoundDevice* device) {
    if (!device) return;
    device->device->Release();
    delete device;
}

struct SoundBuffer {
    IDirectSoundBuffer8* buffer;
};

SoundBuffer* CreateSoundBuffer(SoundDevice* device, const WaveFormat& format, uint32_t bytes,
                               const std::string&, const std::string&) {
    if (!device || !device->device) return nullptr;
    WAVEFORMATEX wave{};
    wave.wFormatTag = WAVE_FORMAT_PCM;
    wave.nChannels = format.channels;
    wave.nSamplesPerSec = format.samples_per_second;
    wave.wBitsPerSample = format.bits_per_sample;
    wave.nBlockAlign = format.block_align;
    wave.nAvgBytesPerSec = format.bytes_per_second;
    wave.cbSize = 0;
    DSBUFFERDESC description{};
    description.dwSize = sizeof description;
    // Without this flag DirectSound refuses SetVolume, and SetSoundBufferVolume would return
    // false.
    description.dwFlags = DSBCAPS_CTRLVOLUME;
    description.dwBufferBytes = bytes;
    description.dwReserved = 0;
    description.lpwfxFormat = &wave;
    description.guid3DAlgorithm = GUID_NULL;
    IDirectSoundBuffer* first = nullptr;
    if (FAILED(device->device->CreateSoundBuffer(&description, &first, nullptr)) || !first) {
        return nullptr;
    }
    IDirectSoundBuffer8* buffer = nullptr;
    // CreateSoundBuffer hands out the older interface. The query adds a reference of its own, so
    // releasing `first` afterwards leaves exactly one, which ReleaseSoundBuffer gives up.
    const HRESULT asked =
        first->QueryInterface(IID_IDirectSoundBuffer8, reinterpret_cast<void**>(&buffer));
    // The version-8 reference is the only one kept.
    first->Release();
    if (FAILED(asked) || !buffer) return nullptr;
    return new SoundBuffer{buffer};
}

// Locks part of the circular buffer. A range running past the end comes back in two pieces: 300
// bytes at offset 900 of a 1000-byte buffer give 100 at `first` and 200 at `second`. `lock` must
// not be null, and it is left cleared on failure.
bool LockSoundBuffer(SoundBuffer* buffer, uint32_t offset, uint32_t bytes, SoundLock* lock) {
    *lock = SoundLock{};
    if (!buffer || !buffer->buffer || bytes == 0) return false;
    DWORD first_bytes = 0;
    DWORD second_bytes = 0;
    if (FAILED(buffer->buffer->Lock(offset, bytes, &lock->first, &first_bytes, &lock->second,
                                    &second_bytes, 0))) {
        *lock = SoundLock{};
        return false;
    }
    lock->first_bytes = first_bytes;
    lock->second_bytes = lock->second ? second_bytes : 0;
    return true;
}

void UnlockSoundBuffer(SoundBuffer* buffer, const SoundLock& lock) {
    if (buffer && buffer->buffer) {
        // DirectSound needs the same pointers that Lock returned, so the caller keeps the
        // SoundLock unchanged until here.
        buffer->buffer->Unlock(lock.first, lock.first_bytes, lock.second, lock.second_bytes);
    }
}

bool SetSoundBufferVolume(SoundBuffer* buffer, int32_t hundredths_db) {
    if (!buffer || !buffer->buffer) return false;
    // An out-of-range value is refused rather than clamped, so the old volume stays.
    if (hundredths_db < kSoundVolumeMin || hundredths_db > kSoundVolumeMax) return false;
    return SUCCEEDED(buffer->buffer->SetVolume(hundredths_db));
}

void RewindSoundBuffer(SoundBuffer* buffer) {
    if (buffer && buffer->buffer) buffer->buffer->SetCurrentPosition(0);
}

void PlaySoundBuffer(SoundBuffer* buffer, bool looped) {
    // Play starts at the current position, so a sound stopped midway resumes there unless
    // RewindSoundBuffer comes first.
    if (buffer && buffer->buffer) buffer->buffer->Play(0, 0, looped ? DSBPLAY_LOOPING : 0);
}

void StopSoundBuffer(SoundBuffer* buffer) {
    if (buffer && buffer->buffer) buffer->buffer->Stop();
}

void ReleaseSoundBuffer(SoundBuffer* buffer) {
    if (!buffer) return;
    if (buffer->buffer) buffer->buffer->Release();
    delete buffer;
}

bool GetSoundBufferStatus(SoundBuffer* buffer, uint32_t* status) {
    if (!buffer || !buffer->buffer) return false;
    DWORD value = 0;
    // On failure the caller's `*status` keeps its old value.
    if (FAILED(buffer->buffer->GetStatus(&value))) return false;
    *status = value;
    return true;
}

// The real device records nothing.
void EnableRecordingSoundDevice(bool) {}
const std::vector<std::string>& RecordedSoundCalls() {
    static const std::vector<std::string> none;
    return none;
}
void ClearRecordedSoundCalls() {}
SoundBuffer* CreateRecordingSoundBuffer(const std::string&) { return nullptr; }
void AdvanceRecordingSoundClock(double) {}
void SetRecordingLockRefused(bool) {}
void SetRecordingLockSplit(uint32_t) {}
std::vector<uint8_t> RecordingBufferBytes(SoundBuffer*) { return {}; }
void SetRecordingMixRate(uint32_t) {}
const std::vector<int16_t>& RecordingMix() {
    static const std::vector<int16_t> none;
    return none;
}

}  // namespace platform
