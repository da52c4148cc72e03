// The fuel file through the real file: any bytes as "zv146_fuel.cfg", read into tank loads.
#include <cstring>

#include "fms/fuel_file.h"
#include "fuzz_file_path.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path path = FuzzRoot("fuel_path") / "Zarvelle" / "zv146_fuel.cfg";
    WriteFuzzFile(path, data, size);
    FuelFileLoads loads;
    const FuelFileRead read = ReadFuelFile(path.string(), &loads);
    if (read == FuelFileRead::kNotOpened) std::abort();
    if (read == FuelFileRead::kMalformed &&
        (loads.has_left_main || loads.has_right_main || loads.has_center) &&
        std::memchr(data, 0, size) == nullptr) {
        std::abort();
    }
    return 0;
}
