/*
 * Models a sound device in memory: buffers hold their bytes, most calls leave a text line in a
 * shared log, and playback moves only when AdvanceRecordingSoundClock is told that time has
 * passed. Without recording, CreateSoundDevice gives null, CreateSoundBuffer then gives null too,
 * and the later calls ignore a null buffer, so callers run silently. Buffers join live_buffers on
 * creation and leave it on release; the clock walks that list to move positions and, once a mix
 * rate is set, to add samples to mix.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/gauge_api.h"
#include "platform/sound.h"

namespace platform {

struct SoundDevice {
    int priority_level = 0;
};

struct SoundBuffer {
    std::string name;
    WaveFormat format;
    std::vector<uint8_t> bytes;
    int32_t volume = 0;
    bool playing = false;
    bool looped = false;
    double frame_position = 0.0;  // sample frames played since the last rewind
};

namespace {
bool recording_enabled = false;
std::vector<std::string> recorded_calls;
// Every buffer alive, so that time passes for each.
std::vector<SoundBuffer*> live_buffers;
bool lock_refused = false;
// Zero leaves locks unsplit; otherwise the most bytes the first part of a lock may hold.
uint32_t lock_split = 0;
// Zero turns mixing off, though the clock still moves positions and ends sounds.
uint32_t mix_rate = 0;
std::vector<int16_t> mix;

bool RecordingWanted() {
    if (recording_enabled) return true;
    const char* setting = std::getenv("ZV_SOUND");
    return setting && std::strcmp(setting, "record") == 0;
}

std::string Describe(const WaveFormat& f, uint32_t bytes) {
    return std::to_string(f.channels) + "ch " + std::to_string(f.samples_per_second) + "Hz " +
           std::to_string(f.bits_per_sample) + "bit " + std::to_string(bytes) + "B";
}

// What DirectSound refuses of a PCM format.
bool Playable(const WaveFormat& f, uint32_t bytes) {
    if (f.channels == 0 || f.samples_per_second == 0 || f.block_align == 0 || bytes == 0) {
        return false;
    }
    return f.bits_per_sample == 8 || f.bits_per_sample == 16;
}

// Whole frames only; a trailing partial frame is dropped. The caller must rule out a zero
// block_align, which would divide by zero.
size_t FrameCount(const SoundBuffer& b) { return b.bytes.size() / b.format.block_align; }

// One frame as a mono sample of the 16-bit range.
double MonoSample(const SoundBuffer& b, size_t frame) {
    const size_t base = frame * b.format.block_align;
    const size_t width = b.format.bits_per_sample / 8;
    double sum = 0.0;
    for (uint16_t c = 0; c < b.format.channels; ++c) {
        const size_t at = base + c * width;
        if (at + width > b.bytes.size()) break;
        // 8-bit samples are unsigned around 128, so 128 becomes 0, 0 becomes -32768 and 255
        // becomes 32512. 16-bit samples are signed, low byte first.
        if (width == 1) {
            sum += (static_cast<int>(b.bytes[at]) - 128) * 256.0;
        } else {
            sum += static_cast<int16_t>(b.bytes[at] | (b.bytes[at + 1] << 8));
        }
    }
    return sum / b.format.channels;
}

void MixInto(const SoundBuffer& b, size_t start, size_t count) {
    const size_t frames = FrameCount(b);
    if (frames == 0) return;
    // Volume is in hundredths of a decibel: 0 gives a gain of 1, -2000 gives 0.1.
    const double gain = std::pow(10.0, b.volume / 2000.0);
    // Source frames per mixed sample: a 22050 Hz buffer in a 44100 Hz mix steps by 0.5, so each
    // frame is used twice. The fraction is cut off, not interpolated.
    const double step = static_cast<double>(b.format.samples_per_second) / mix_rate;
    for (size_t i = 0; i < count; ++i) {
        size_t frame = static_cast<size_t>(b.frame_position + i * step);
        if (frame >= frames) {
            if (!b.looped) break;
            frame %= frames;
        }
        const double v = mix[start + i] + gain * MonoSample(b, frame);
        // Clamped at each addition so that loud sums do not wrap round: 30000 plus 10000 is stored
        // as 32767.
        mix[start + i] = static_cast<int16_t>(std::clamp(v, -32768.0, 32767.0));
    }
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

// A refused format is logged and gives null. The channel appears only in the log line and does not
// affect playback.
SoundBuffer* CreateSoundBuffer(SoundDevice* device, const WaveFormat& format, uint32_t bytes,
                               const std::string& name, const std::string& channel) {
    if (!device) return nullptr;
    if (!Playable(format, bytes)) {
        recorded_calls.push_back("refused " + name + " " + Describe(format, bytes));
        return nullptr;
    }
    recorded_calls.push_back("buffer " + name + " " + Describe(format, bytes) +
                             (channel.empty() ? "" : " on " + channel));
    auto* buffer = new SoundBuffer{name, format, std::vector<uint8_t>(bytes, 0)};
    live_buffers.push_back(buffer);
    return buffer;
}

// Hands out pointers straight into the buffer's bytes. With 100 bytes, offset 80 and 50 wanted,
// the first part is 20 bytes at 80 and the second 30 bytes at 0. With a split of 8, the first is 8
// bytes at 80 and the second starts at 88, capped at the 12 left before the end. On failure the
// lock stays empty.
bool LockSoundBuffer(SoundBuffer* buffer, uint32_t offset, uint32_t bytes, SoundLock* lock) {
    *lock = SoundLock{};
    if (!buffer || lock_refused || bytes == 0 || offset >= buffer->bytes.size()) return false;
    const uint32_t size = static_cast<uint32_t>(buffer->bytes.size());
    // No more than one full turn of the ring, so that the two parts cannot overlap.
    bytes = std::min(bytes, size);
    // Past the end the lock wraps to the start, as the device's ring does.
    uint32_t first = std::min(bytes, size - offset);
    if (lock_split > 0 && lock_split < first) first = lock_split;
    lock->first = buffer->bytes.data() + offset;
    lock->first_bytes = first;
    if (first < bytes) {
        const uint32_t second_offset = (offset + first) % size;
        lock->second = buffer->bytes.data() + second_offset;
        lock->second_bytes = std::min(bytes - first, size - second_offset);
    }
    return true;
}

// Nothing to copy back, since writes through the lock already landed in the buffer.
void UnlockSoundBuffer(SoundBuffer*, const SoundLock&) {}

bool SetSoundBufferVolume(SoundBuffer* buffer, int32_t hundredths_db) {
    if (!buffer) return false;
    // An out-of-range volume is logged as refused and the old one stays in force.
    if (hundredths_db < kSoundVolumeMin || hundredths_db > kSoundVolumeMax) {
        recorded_calls.push_back("volume " + buffer->name + " " + std::to_string(hundredths_db) +
                                 " refused");
        return false;
    }
    buffer->volume = hundredths_db;
    recorded_calls.push_back("volume " + buffer->name + " " + std::to_string(hundredths_db));
    return true;
}

void RewindSoundBuffer(SoundBuffer* buffer) {
    if (!buffer) return;
    buffer->frame_position = 0.0;
    recorded_calls.push_back("rewind " + buffer->name);
}

// Does not rewind: a one-shot that ran to its end needs RewindSoundBuffer first, or the next clock
// step adds nothing from it and stops it again.
void PlaySoundBuffer(SoundBuffer* buffer, bool looped) {
    if (!buffer) return;
    buffer->playing = true;
    buffer->looped = looped;
    recorded_calls.push_back((looped ? "loop " : "play ") + buffer->name);
}

void StopSoundBuffer(SoundBuffer* buffer) {
    if (!buffer) return;
    buffer->playing = false;
    recorded_calls.push_back("stop " + buffer->name);
}

void ReleaseSoundBuffer(SoundBuffer* buffer) {
    if (!buffer) return;
    recorded_calls.push_back("release " + buffer->name);
    // Must leave the list before the delete, or the next clock step would read freed memory.
    live_buffers.erase(std::remove(live_buffers.begin(), live_buffers.end(), buffer),
                       live_buffers.end());
    delete buffer;
}

bool GetSoundBufferStatus(SoundBuffer* buffer, uint32_t* status) {
    if (!buffer) return false;
    *status =
        buffer->playing ? (kSoundStatusPlaying | (buffer->looped ? kSoundStatusLooping : 0)) : 0;
    return true;
}

// Needs no device and writes no log line, but the clock still sees the buffer.
SoundBuffer* CreateRecordingSoundBuffer(const std::string& name) {
    auto* buffer = new SoundBuffer{name, WaveFormat{}, {}};
    live_buffers.push_back(buffer);
    return buffer;
}

void AdvanceRecordingSoundClock(double seconds) {
    // Written as a negation so that NaN is turned away along with zero and negative times.
    if (!(seconds > 0.0)) return;
    size_t start = mix.size();
    size_t count = 0;
    if (mix_rate > 0) {
        count = static_cast<size_t>(std::lround(seconds * mix_rate));
        // New samples start as silence, and each playing buffer is then added on top.
        mix.resize(start + count, 0);
    }
    for (SoundBuffer* b : live_buffers) {
        // A zero block_align has no frame count, so such a buffer keeps playing until it is
        // stopped.
        if (!b->playing || b->format.block_align == 0) continue;
        // Mixing comes before the position moves, because MixInto starts reading at
        // frame_position.
        if (count > 0) MixInto(*b, start, count);
        const double frames = static_cast<double>(FrameCount(*b));
        b->frame_position += seconds * b->format.samples_per_second;
        if (b->frame_position >= frames) {
            if (b->looped && frames > 0) {
                // Keeps the overshoot so that loops stay in time: position 2300 in 1000 frames
                // becomes 300.
                b->frame_position = std::fmod(b->frame_position, frames);
            } else {
                b->playing = false;
            }
        }
    }
}

void SetRecordingLockRefused(bool refused) { lock_refused = refused; }
void SetRecordingLockSplit(uint32_t first_bytes) { lock_split = first_bytes; }

std::vector<uint8_t> RecordingBufferBytes(SoundBuffer* buffer) {
    return buffer ? buffer->bytes : std::vector<uint8_t>{};
}

void SetRecordingMixRate(uint32_t rate) {
    mix_rate = rate;
    // Samples made at the old rate would not fit the new one, so the mix starts afresh.
    mix.clear();
}
const std::vector<int16_t>& RecordingMix() { return mix; }

void EnableRecordingSoundDevice(bool on) { recording_enabled = on; }
const std::vector<std::string>& RecordedSoundCalls() { return recorded_calls; }
void ClearRecordedSoundCalls() { recorded_calls.clear(); }

namespace {
int32_t CallCount() { return static_cast<int32_t>(recorded_calls.size()); }
// Null for an index outside the log. The text stays valid only until the log next changes.
const char* CallAt(int32_t i) {
    return i >= 0 && i < CallCount() ? recorded_calls[static_cast<size_t>(i)].c_str() : nullptr;
}
int32_t MixSize() { return static_cast<int32_t>(mix.size()); }
// Fetch again after the clock advances or the rate is set, as either may move or clear the
// samples.
const int16_t* MixData() { return mix.data(); }
}  // namespace

}  // namespace platform

ZV_EXPORT const platform::SoundRecordAccess ZvSoundRecordAccess;
// Filled by position, so the order here must match the members of SoundRecordAccess.
const platform::SoundRecordAccess ZvSoundRecordAccess = {platform::EnableRecordingSoundDevice,
                                                         platform::CallCount,
                                                         platform::CallAt,
                                                         platform::ClearRecordedSoundCalls,
                                                         platform::AdvanceRecordingSoundClock,
                                                         platform::SetRecordingMixRate,
                                                         platform::MixSize,
                                                         platform::MixData};
