// The settings reader's line handling: any bytes, split into lines as the file reader splits them,
// through the key=value rule, every setting's conversion and the navigation data cycle line.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "frame/key_value_line.h"
#include "frame/settings.h"
#include "frame/text_numbers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        if (end - start > kKeyValueLineSize - 1) end = start + kKeyValueLineSize - 1;
        const std::string line = text.substr(start, end - start);
        ApplySettingsLine(line.c_str());
        ApplyAiracLine(line.c_str());
        ReadLeadingNumber(line.c_str());
        ReadLeadingInteger(line.c_str());
        start = end;
    }
    if (std::strlen(DisplayFont) >= kDisplayFontSize) __builtin_trap();
    if (simver < 9 || simver > 10) __builtin_trap();
    RestoreSettingDefaults();
    return 0;
}
