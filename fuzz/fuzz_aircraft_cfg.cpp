// The Aircraft.cfg section reader on arbitrary text: the first line is the title looked for, the
// rest is read as the file, 499 characters a line.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "frame/aircraft_identification.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const size_t first = text.find('\n');
    char title[kAircraftTitleSize + 1] = {};
    std::strncpy(title, text.substr(0, first).c_str(), kAircraftTitleSize);
    NormaliseAircraftCfgLine(title);
    static AircraftCfgSection section;
    std::memset(&section, 0, sizeof section);
    bool in_section = false;
    size_t pos = first == std::string::npos ? text.size() : first + 1;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        end = end == std::string::npos ? text.size() : end + 1;
        if (end - pos > kAircraftCfgValueSize) end = pos + kAircraftCfgValueSize;
        char line[kAircraftCfgValueSize + 1];
        std::memcpy(line, text.data() + pos, end - pos);
        line[end - pos] = '\0';
        NormaliseAircraftCfgLine(line);
        if (ReadAircraftCfgLine(line, title, &section, &in_section)) break;
        pos = end;
    }
    return 0;
}
