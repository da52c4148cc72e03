#include "fms/fuel_file.h"

#include <cstdio>
#include <string>

#include "fms/fuel_figures.h"
#include "frame/data_exchange.h"
#include "frame/driver_state.h"
#include "frame/fsv.h"
#include "frame/gnlu_state.h"
#include "frame/key_value_line.h"
#include "frame/text_numbers.h"
#include "platform/fs.h"

namespace {
// A line of the fuel file that names a tank but no load it can mean: named in the log, as the
// settings name theirs, and the tank keeps what it held.
void LogRefusedFuelLine(const KeyValueLine& fields, const char* why) {
    if (!log_file) return;
    std::fprintf(log_file, "Fuel file %s=%s refused: %s\n", fields.key, fields.value, why);
    std::fflush(log_file);
}
}  // namespace

bool ReadFuelFileLine(const char* line, FuelFileLoads* loads) {
    KeyValueLine fields;
    if (!SplitKeyValueLine(line, &fields)) return false;
    const bool tank = KeyEquals(fields.key, "LeftMain") || KeyEquals(fields.key, "RightMain") ||
                      KeyEquals(fields.key, "Center");
    if (!tank) return false;
    // Pounds as the integer settings take them: a decimal gives its whole part; "full", an empty
    // value or "1.2e4" read in part would load another quantity.
    if (!IsPlainDecimal(fields.value)) {
        LogRefusedFuelLine(fields,
                           StartsWithNumber(fields.value) ? "not a whole number" : "not a number");
        return false;
    }
    const int32_t pounds = ReadLeadingInteger(fields.value);
    if (KeyEquals(fields.key, "LeftMain")) {
        loads->left_main = pounds;
        loads->has_left_main = true;
    } else if (KeyEquals(fields.key, "RightMain")) {
        loads->right_main = pounds;
        loads->has_right_main = true;
    } else {
        loads->center = pounds;
        loads->has_center = true;
    }
    return true;
}

namespace {
// One tank to load: whether the file names it, its load and its capacity in pounds.
struct TankLoad {
    bool named;
    double pounds;
    double capacity_pounds;
    uint32_t offset;
    int32_t level = -1;
};
}  // namespace

FuelFileRead ReadFuelFile(const std::string& path, FuelFileLoads* loads) {
    FILE* file = platform::OpenFile(path, "r");
    if (!file) return FuelFileRead::kNotOpened;
    SkipByteOrderMark(file);
    char line[kKeyValueLineSize];
    WholeLineRead read;
    bool nul_seen = false;
    while (ReadWholeKeyValueLine(file, line, &read)) {
        // A NUL byte would cut a load short ("LeftMain=5" of "5\0" "000"): the file is refused.
        nul_seen = nul_seen || read.piece.holds_nul;
        if (nul_seen) continue;
        // A line is one line: a long comment's tail names no tank, and a load too long to hold
        // whole is no load.
        if (read.too_long) {
            KeyValueLine fields;
            if (SplitKeyValueLine(line, &fields)) {
                LogRefusedFuelLine(fields, "a line longer than 298 characters");
            }
            continue;
        }
        ReadFuelFileLine(line, loads);
    }
    std::fclose(file);
    return nul_seen ? FuelFileRead::kMalformed : FuelFileRead::kRead;
}

void LoadFuelFile() {
    const std::string folder = platform::AppDataFolder();
    if (folder.empty()) return;
    FuelFileLoads loads;
    const FuelFileRead read = ReadFuelFile(folder + "\\Zarvelle\\zv146_fuel.cfg", &loads);
    if (read == FuelFileRead::kNotOpened) return;
    if (read == FuelFileRead::kMalformed) {
        gnlu_scratchpad_msg = kFuelLoadFailedMsg;
        return;
    }

    const bool open = ExchangeOpen() != 0;
    const double per_gallon = fsv.fuel_weight_per_gallon();
    TankLoad tanks[3] = {
        {loads.has_left_main, static_cast<double>(loads.left_main),
         fsv.fuel_left_main_capacity() * per_gallon, kOffsetLeftMainLevel},
        {loads.has_right_main, static_cast<double>(loads.right_main),
         fsv.fuel_right_main_capacity() * per_gallon, kOffsetRightMainLevel},
        {loads.has_center, static_cast<double>(loads.center),
         fsv.fuel_center_capacity() * per_gallon, kOffsetCenterLevel},
    };
    bool written = false;
    double loaded = 0.0;
    if (open) {
        bool queued = true;
        for (TankLoad& tank : tanks) {
            if (!tank.named) continue;
            tank.level = TankLevelForLoad(tank.pounds, tank.capacity_pounds);
            if (tank.level < 0) continue;
            queued = ExchangeWrite(tank.offset, 4, &tank.level) && queued;
            // What the tank takes, not what was asked: an empty or a full tank stops there.
            loaded += PoundsTaken(tank.pounds, tank.capacity_pounds);
            written = true;
        }
        written = ExchangeProcess() && queued && written;
        ExchangeClose();
    }
    if (written) {
        ShowFuelLoadedMessage(loaded);
    } else {
        gnlu_scratchpad_msg = kFuelLoadFailedMsg;
    }
}
