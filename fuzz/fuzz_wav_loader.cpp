// The sound-file loader on any bytes, read through an open file as from disk: whatever the
// header claims, a buffer never holds more than the file's own data and the load never reads
// or writes outside it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "frame/module_entry.h"
#include "platform/sound.h"
#include "systems/wav_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!direct_sound) {
        platform::EnableRecordingSoundDevice(true);
        direct_sound = platform::CreateSoundDevice();
    }
    platform::ClearRecordedSoundCalls();
    // fmemopen refuses an empty buffer; one spare byte that the file does not hold.
    std::vector<uint8_t> bytes(data, data + size);
    bytes.push_back(0);
    FILE* file = fmemopen(bytes.data(), size == 0 ? 1 : size, "rb");
    if (!file) return 0;
    platform::SoundBuffer* buffer = LoadWavBufferFromFile(file, "fuzz.wav");
    std::fclose(file);
    if (buffer) {
        const size_t held = platform::RecordingBufferBytes(buffer).size();
        if (size < kWavHeaderSize || held == 0 || held > size - kWavHeaderSize) __builtin_trap();
        platform::ReleaseSoundBuffer(buffer);
    }
    return 0;
}
