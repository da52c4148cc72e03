#include "systems/wav_loader.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "frame/driver_state.h"
#include "frame/module_entry.h"
#include "platform/fs.h"

namespace {

constexpr uint16_t kPcmFormatTag = 1;

// The sample bytes a file's header gives and those the file holds.
struct WavCut {
    uint32_t given = 0;
    uint32_t held = 0;
};

// The refused files the log has named: a sound is loaded at every play, and a file is named
// once. Bounded: the module plays a fixed set of file names.
constexpr size_t kRefusedFilesLogged = 256;
std::vector<std::string> refused_files_logged;

// Names a file in the log with what is wrong with it ("refused: ..." or "cut short: ..."), once.
void LogSoundFileOnce(const std::string& path, const std::string& what) {
    if (!log_file || refused_files_logged.size() >= kRefusedFilesLogged) return;
    if (std::find(refused_files_logged.begin(), refused_files_logged.end(), path) !=
        refused_files_logged.end()) {
        return;
    }
    refused_files_logged.push_back(path);
    std::fprintf(log_file, "Sound file %s %s\n", path.c_str(), what.c_str());
    std::fflush(log_file);
}

uint32_t Read32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint16_t Read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

bool TagAt(const uint8_t* bytes, size_t offset, const char (&tag)[5]) {
    return std::memcmp(bytes + offset, tag, 4) == 0;
}

// The bytes from the file's present position to its end; 0 when it cannot be told.
uint32_t BytesLeft(FILE* file) {
    const long here = std::ftell(file);
    if (here < 0 || std::fseek(file, 0, SEEK_END) != 0) return 0;
    const long end = std::ftell(file);
    std::fseek(file, here, SEEK_SET);
    if (end < here) return 0;
    const unsigned long left = static_cast<unsigned long>(end - here);
    return left > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(left);
}

std::string FileNameOf(const std::string& path) {
    const size_t cut = path.find_last_of("\\/");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

// The buffer for the file's header, read into `header_area`; null with the fault otherwise.
platform::SoundBuffer* BufferForHeader(FILE* file, uint8_t (&header_area)[kWavHeaderSize],
                                       uint32_t available, const std::string& name,
                                       const std::string& channel, const char*& fault) {
    if (std::fseek(file, 0, SEEK_SET) != 0 ||
        std::fread(header_area, 1, kWavHeaderSize, file) != kWavHeaderSize) {
        fault = "shorter than a WAVE header";
        return nullptr;
    }
    fault = WavHeaderFault(header_area);
    if (fault) return nullptr;
    WavHeader header;
    ReadWavHeader(header_area, &header);
    if (header.format.block_align == 0 || header.format.bytes_per_second == 0) {
        fault = "no whole samples in its channels, rate and sample size";
        return nullptr;
    }
    const uint32_t bytes = std::min(header.data_size, available);
    platform::SoundBuffer* buffer =
        platform::CreateSoundBuffer(direct_sound, header.format, bytes, name, channel);
    if (!buffer) fault = "the sound device refused its format or size";
    return buffer;
}

// `cut`: the file holds fewer sample bytes than its header gives (set when a buffer is made;
// the buffer then holds what the file has).
platform::SoundBuffer* LoadFromFile(FILE* file, const std::string& name, const std::string& channel,
                                    const char*& fault, WavCut* cut = nullptr) {
    fault = nullptr;
    if (std::fseek(file, static_cast<long>(kWavHeaderSize), SEEK_SET) != 0) {
        fault = "shorter than a WAVE header";
        return nullptr;
    }
    const uint32_t available = BytesLeft(file);
    uint8_t header_area[kWavHeaderSize];
    platform::SoundBuffer* buffer =
        BufferForHeader(file, header_area, available, name, channel, fault);
    if (!buffer) return nullptr;
    WavHeader header;
    ReadWavHeader(header_area, &header);
    const uint32_t bytes = std::min(header.data_size, available);
    // A buffer without its samples would play whatever the device left in it.
    if (std::fseek(file, static_cast<long>(kWavHeaderSize), SEEK_SET) != 0 ||
        FillWavBuffer(buffer, 0, file, bytes) == 0) {
        platform::ReleaseSoundBuffer(buffer);
        fault = "the sound device took none of its samples";
        return nullptr;
    }
    if (cut) *cut = {header.data_size, bytes};
    return buffer;
}

}  // namespace

const char* WavHeaderFault(const uint8_t (&bytes)[kWavHeaderSize]) {
    if (!TagAt(bytes, 0, "RIFF") || !TagAt(bytes, 8, "WAVE")) return "not a RIFF WAVE file";
    if (!TagAt(bytes, 12, "fmt ") || !TagAt(bytes, 36, "data")) {
        return "not the plain 44-byte header (a longer fmt chunk, or a chunk such as LIST "
               "before the data)";
    }
    // Compressed or float samples under a plain header would play as noise.
    if (Read16(bytes + 20) != kPcmFormatTag) return "format tag not PCM (1)";
    return nullptr;
}

bool ReadWavHeader(const uint8_t (&bytes)[kWavHeaderSize], WavHeader* header) {
    if (WavHeaderFault(bytes)) return false;
    platform::WaveFormat& f = header->format;
    f.channels = Read16(bytes + 22);
    f.samples_per_second = Read32(bytes + 24);
    f.bits_per_sample = Read16(bytes + 34);
    // In 32 bits: a file's own extreme fields must not wrap into a small plausible format.
    const uint32_t align = static_cast<uint32_t>(f.bits_per_sample / 8) * f.channels;
    const uint64_t rate = static_cast<uint64_t>(align) * f.samples_per_second;
    f.block_align = align > UINT16_MAX ? 0 : static_cast<uint16_t>(align);
    f.bytes_per_second = rate > UINT32_MAX ? 0 : static_cast<uint32_t>(rate);
    header->data_size = Read32(bytes + 40);
    return true;
}

platform::SoundBuffer* CreateWavBuffer(FILE* file, uint8_t (&header_area)[kWavHeaderSize],
                                       uint32_t available, const std::string& name,
                                       const std::string& channel, const char** why) {
    const char* fault = nullptr;
    platform::SoundBuffer* buffer =
        BufferForHeader(file, header_area, available, name, channel, fault);
    if (why) *why = fault;
    return buffer;
}

int32_t FillWavBuffer(platform::SoundBuffer* buffer, uint32_t offset, FILE* file, uint32_t bytes) {
    if (bytes == 0) return 0;
    platform::SoundLock lock;
    if (!platform::LockSoundBuffer(buffer, offset, bytes, &lock)) return 0;
    const size_t first = std::fread(lock.first, 1, lock.first_bytes, file);
    if (first == lock.first_bytes && lock.second && lock.second_bytes > 0) {
        std::fread(lock.second, 1, lock.second_bytes, file);
    }
    platform::UnlockSoundBuffer(buffer, lock);
    return 1;
}

platform::SoundBuffer* LoadWavBufferFromFile(FILE* file, const std::string& name,
                                             const std::string& channel) {
    const char* ignored = nullptr;
    return LoadFromFile(file, name, channel, ignored);
}

platform::SoundBuffer* LoadWavBuffer(const std::string& path, const std::string& channel) {
    if (!direct_sound) return nullptr;
    FILE* file = platform::OpenFile(path, "rb");
    if (!file) {
        // A sound file missing from the installation plays nothing: the log names it.
        LogSoundFileOnce(path, "does not open: nothing plays");
        return nullptr;
    }
    const char* fault = nullptr;
    WavCut cut;
    platform::SoundBuffer* buffer = LoadFromFile(file, FileNameOf(path), channel, fault, &cut);
    std::fclose(file);
    // A converted sound that plays as silence must leave its reason somewhere.
    if (!buffer && fault) LogSoundFileOnce(path, std::string("refused: ") + fault);
    // A file cut in a copy plays as far as it goes; the log says it is not the whole sound.
    if (buffer && cut.held < cut.given) {
        LogSoundFileOnce(path, "cut short: its header gives " + std::to_string(cut.given) +
                                   " bytes of samples, the file holds " + std::to_string(cut.held) +
                                   "; played as far as it goes");
    }
    return buffer;
}

void ResetWavLoader() { refused_files_logged.clear(); }
