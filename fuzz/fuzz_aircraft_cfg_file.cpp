// Aircraft.cfg through the real file: any bytes as the file, scanned for a fixed title.
#include <cstring>

#include "frame/aircraft_identification.h"
#include "fuzz_file_path.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path path = FuzzRoot("aircraft_cfg_path") / "Aircraft.cfg";
    WriteFuzzFile(path, data, size);
    static AircraftCfgSection section;
    std::memset(&section, 0, sizeof section);
    ScanAircraftCfgFile(path.string().c_str(), "zarvelle avro rj85", &section);
    return 0;
}
