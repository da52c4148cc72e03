// The fuel file's line reader on any bytes, split into lines as the file reader splits them, and
// the tank level computed from what it read against a few capacities.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fms/fuel_figures.h"
#include "fms/fuel_file.h"
#include "frame/key_value_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    FuelFileLoads loads;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        if (end - start > kKeyValueLineSize - 1) end = start + kKeyValueLineSize - 1;
        const std::string line = text.substr(start, end - start);
        ReadFuelFileLine(line.c_str(), &loads);
        start = end;
    }
    for (double capacity : {0.0, -1.0, 1.0, 6700.0, 1e300}) {
        for (int32_t load : {loads.left_main, loads.right_main, loads.center}) {
            const int32_t level = TankLevelForLoad(load, capacity);
            if (level < -1 || level > static_cast<int32_t>(kTankFull)) __builtin_trap();
            if (capacity <= 0.0 && level != -1) __builtin_trap();
        }
    }
    return 0;
}
