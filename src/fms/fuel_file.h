// The fuel file "\Zarvelle\zv146_fuel.cfg" in the user's application-data folder: tank loads in
// pounds by tank name ("LeftMain", "RightMain", "Center").
#pragma once

#include <cstdint>
#include <string>

// The loads a fuel file gives, pounds; a tank the file does not name is not loaded.
struct FuelFileLoads {
    bool has_left_main = false;
    bool has_right_main = false;
    bool has_center = false;
    int32_t left_main = 0;
    int32_t right_main = 0;
    int32_t center = 0;
};

// Takes one line of the fuel file into `loads` (a tank named twice keeps its last value); false
// for a comment line, a key that names no tank, or a load that is no number of pounds ("full",
// empty, "1.2e4", "500 lb"), which the log names and which leaves the tank as the file had it
// before. A decimal gives its whole part, as the integer settings do.
bool ReadFuelFileLine(const char* line, FuelFileLoads* loads);

// Reads a fuel file into `loads`. A file holding a NUL byte is malformed: nothing of it counts.
// A UTF-8 byte-order mark before the first line is skipped; a line longer than 298 characters is
// one line (a comment to its end, a load refused with a log line).
enum class FuelFileRead { kRead, kNotOpened, kMalformed };
FuelFileRead ReadFuelFile(const std::string& path, FuelFileLoads* loads);

// Reads the fuel file and loads its tanks into the simulator; reports in the GNLU message line.
// A malformed file loads nothing and reports the failure.
void LoadFuelFile();
