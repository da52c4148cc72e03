#include <dsound.h>
#include <windows.h>

#include "platform/sound.h"

namespace platform {

struct SoundDevice {
    IDirectSound8* device;
};

SoundDevice* CreateSoundDevice() {
    IDirectSound8* device = nullptr;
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

void StopSoundBuffer(SoundBuffer* buffer) {
    if (buffer && buffer->buffer) buffer->buffer->Stop();
}

void ReleaseSoundBuffer(SoundBuffer* buffer) {
    if (!buffer) return;
    if (buffer->buffer) buffer->buffer->Release();
    delete buffer;
}

// The real device records nothing.
void EnableRecordingSoundDevice(bool) {}
const std::vector<std::string>& RecordedSoundCalls() {
    static const std::vector<std::string> none;
    return none;
}
void ClearRecordedSoundCalls() {}
SoundBuffer* CreateRecordingSoundBuffer(const std::string&) { return nullptr; }

}  // namespace platform
