// Sound files for the tests and benchmarks, written by themselves: tones in the canonical 44-byte
// WAVE layout, and a simulator root folder that holds them where the module looks for them.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace zvtest {

struct ToneSpec {
    uint16_t channels = 1;
    uint32_t rate = 8000;
    uint16_t bits = 16;
    uint32_t frames = 800;  // 0.1 s at 8000 Hz
    double frequency = 440.0;
};

inline void Put16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}
inline void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// A canonical file: header fields as a careful writer fills them, then the tone's samples.
inline std::vector<uint8_t> MakeToneWav(const ToneSpec& s) {
    const uint32_t align = s.bits / 8 * s.channels;
    const uint32_t data = align * s.frames;
    std::vector<uint8_t> b(44 + data, 0);
    std::copy_n("RIFF", 4, b.begin());
    Put32(b, 4, 36 + data);
    std::copy_n("WAVEfmt ", 8, b.begin() + 8);
    Put32(b, 16, 16);
    Put16(b, 20, 1);
    Put16(b, 22, s.channels);
    Put32(b, 24, s.rate);
    Put32(b, 28, s.rate * align);
    Put16(b, 32, align);
    Put16(b, 34, s.bits);
    std::copy_n("data", 4, b.begin() + 36);
    Put32(b, 40, data);
    for (uint32_t f = 0; f < s.frames; ++f) {
        const double v = std::sin(2.0 * M_PI * s.frequency * f / s.rate) * 0.5;
        for (uint16_t c = 0; c < s.channels; ++c) {
            const size_t at = 44 + f * align + c * (s.bits / 8);
            if (s.bits == 8) {
                b[at] = static_cast<uint8_t>(128 + std::lround(v * 127));
            } else if (s.bits == 16) {
                Put16(b, at, static_cast<uint16_t>(static_cast<int16_t>(std::lround(v * 32767))));
            }
        }
    }
    return b;
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// A simulator root folder of its own, removed with the object.
class SoundRoot {
public:
    SoundRoot() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zv-sound-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~SoundRoot() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    SoundRoot(const SoundRoot&) = delete;
    SoundRoot& operator=(const SoundRoot&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path Sounds() const { return path_ / "Zarvelle" / "Sounds" / "ZV146"; }
    // A short tone under the name in the sound folder (or a folder below it).
    void Add(const std::string& name, const ToneSpec& spec = {}) {
        WriteBytes(Sounds() / name, MakeToneWav(spec));
    }
    void AddBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
        WriteBytes(Sounds() / name, bytes);
    }

private:
    std::filesystem::path path_;
};

}  // namespace zvtest
