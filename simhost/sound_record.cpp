/*
 * Turns recorded sound calls into a text log and recorded samples into a WAVE file. The log is
 * built by replaying the calls in order, remembering each buffer's latest channel and volume until
 * a play or loop call prints them. The mix can first be averaged down to a lower rate, and is then
 * written with a header built byte by byte.
 */
#include "sound_record.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>

namespace simhost {

namespace {

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

void Put(std::ostream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

bool WriteSoundLog(const std::vector<Panel::SoundCall>& calls, std::ostream& out) {
    std::map<std::string, std::string> volume;   // by buffer name
    std::map<std::string, std::string> channel;  // by buffer name
    const std::regex buffer_call(R"(buffer (.*) \d+ch \d+Hz \d+bit \d+B(?: on (\S+))?)");
    for (const Panel::SoundCall& c : calls) {
        std::smatch m;
        if (std::regex_match(c.call, m, buffer_call)) {
            channel[m[1].str()] = m[2].matched ? m[2].str() : "-";
            continue;
        }
        if (StartsWith(c.call, "volume ")) {
            // The size test comes first because size() - 8 is unsigned and would wrap on a shorter
            // string.
            if (c.call.size() > 8 && c.call.compare(c.call.size() - 8, 8, " refused") == 0)
                continue;
            // Splitting at the last space keeps names with spaces whole: "volume gear up.wav -300"
            // gives "gear up.wav" and "-300".
            const size_t cut = c.call.rfind(' ');
            volume[c.call.substr(7, cut - 7)] = c.call.substr(cut + 1);
        } else if (StartsWith(c.call, "play ") || StartsWith(c.call, "loop ")) {
            const std::string name = c.call.substr(5);
            const auto v = volume.find(name);
            const auto ch = channel.find(name);
            out << "frame " << c.frame << "  " << (ch == channel.end() ? "-" : ch->second) << "  "
                << name << "  volume " << (v == volume.end() ? "0" : v->second) << "  "
                << (StartsWith(c.call, "loop ") ? "looped" : "once") << "\n";
        }
    }
    return out.good();
}

std::vector<int16_t> DownsampleMix(const std::vector<int16_t>& mix, uint32_t rate,
                                   uint32_t new_rate) {
    if (rate == 0 || new_rate == 0 || new_rate >= rate) return mix;
    const uint64_t count = static_cast<uint64_t>(mix.size()) * new_rate / rate;
    std::vector<int16_t> out(static_cast<size_t>(count));
    for (uint64_t i = 0; i < count; ++i) {
        // One window ends where the next begins, so no sample counts twice. From 22050 to 8000 the
        // windows are 0-2, 2-5 and 5-8, ends excluded.
        const uint64_t begin = i * rate / new_rate;
        const uint64_t end = std::min<uint64_t>((i + 1) * rate / new_rate, mix.size());
        int64_t sum = 0;
        for (uint64_t k = begin; k < end; ++k) sum += mix[k];
        out[i] = static_cast<int16_t>(end > begin ? sum / static_cast<int64_t>(end - begin) : 0);
    }
    return out;
}

bool WriteSoundMix(const std::vector<int16_t>& mix, uint32_t rate, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    const uint32_t data = static_cast<uint32_t>(mix.size() * 2);
    out.write("RIFF", 4);
    // 36 is the header after its first 8 bytes: 100 samples give 200 data bytes and 236 here.
    Put(out, 36 + data, 4);
    out.write("WAVEfmt ", 8);
    Put(out, 16, 4);
    Put(out, 1, 2);  // PCM
    Put(out, 1, 2);  // mono
    Put(out, rate, 4);
    Put(out, rate * 2, 4);
    Put(out, 2, 2);
    Put(out, 16, 2);
    out.write("data", 4);
    Put(out, data, 4);
    for (int16_t sample : mix) Put(out, static_cast<uint16_t>(sample), 2);
    return out.good();
}

}  // namespace simhost
