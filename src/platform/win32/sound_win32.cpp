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

// The real device records nothing.
void EnableRecordingSoundDevice(bool) {}
const std::vector<std::string>& RecordedSoundCalls() {
    static const std::vector<std::string> none;
    return none;
}
void ClearRecordedSoundCalls() {}

}  // namespace platform
