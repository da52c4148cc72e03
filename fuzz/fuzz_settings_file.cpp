// The settings file through the real file: any bytes as "ZV146.cfg". Every numeric setting ends
// within its range, whatever the file says.
#include <cmath>

#include "frame/settings.h"
#include "fuzz_file_path.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path& root = FuzzRoot("settings_path");
    WriteFuzzFile(root / "Zarvelle" / "ZV146.cfg", data, size);
    RestoreSettingDefaults();
    ReadConfiguration();
    const struct {
        double value, lo, hi;
    } checks[] = {
        {double(ClimbIas), 0, 999},   {double(CruiseIas), 0, 999},
        {double(DescentIas), 0, 999}, {climb_fpa, 0.5, 10.0},
        {descent_fpa, 0.5, 10.0},     {ClimbMach, 0.0, 0.99},
        {double(TransAlt), 0, 60000}, {ClbAltRest, 0, 60000},
        {ClbSpdRest, 0, 999},         {double(DefaultVerticalSpeed), -9900, 9900},
    };
    for (const auto& c : checks) {
        if (!(c.value >= c.lo && c.value <= c.hi)) std::abort();
    }
    if (!std::isfinite(climb_tas_est) || !std::isfinite(descent_tas_est)) std::abort();
    WriteRefusedSettings(nullptr);
    return 0;
}
