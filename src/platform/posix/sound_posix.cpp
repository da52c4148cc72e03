#include <cstdlib>
#include <cstring>

#include "platform/sound.h"

namespace platform {

struct SoundDevice {
    int priority_level = 0;
};

struct SoundBuffer {
    std::string name;
};

namespace {
bool recording_enabled = false;
std::vector<std::string> recorded_calls;

bool RecordingWanted() {
    if (recording_enabled) return true;
    const char* setting = std::getenv("ZV_SOUND");
    return setting && std::strcmp(setting, "record") == 0;
}
}  // namespace

SoundDevice* CreateSoundDevice() {
    if (!RecordingWanted()) return nullptr;
    recorded_calls.emplace_back("create");
    return new SoundDevice();
}

void SetSoundPriorityLevel(SoundDevice* device, WindowHandle) {
    if (!device) return;
    device->priority_level = 2;
    recorded_calls.emplace_back("priority");
}

void ReleaseSoundDevice(SoundDevice* device) {
    if (!device) return;
    recorded_calls.emplace_back("release");
    delete device;
}

void StopSoundBuffer(SoundBuffer* buffer) {
    if (buffer) recorded_calls.push_back("stop " + buffer->name);
}

void ReleaseSoundBuffer(SoundBuffer* buffer) {
    if (!buffer) return;
    recorded_calls.push_back("release " + buffer->name);
    delete buffer;
}

SoundBuffer* CreateRecordingSoundBuffer(const std::string& name) { return new SoundBuffer{name}; }

void EnableRecordingSoundDevice(bool on) { recording_enabled = on; }
const std::vector<std::string>& RecordedSoundCalls() { return recorded_calls; }
void ClearRecordedSoundCalls() { recorded_calls.clear(); }

}  // namespace platform
