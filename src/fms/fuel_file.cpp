#include "fms/fuel_file.h"

#include <cstdio>
#include <string>

#include "fms/fuel_figures.h"
#include "frame/data_exchange.h"
#include "frame/fsv.h"
#include "frame/gnlu_state.h"
#include "frame/key_value_line.h"
#include "frame/text_numbers.h"
#include "platform/fs.h"

bool ReadFuelFileLine(const char* line, FuelFileLoads* loads) {
    KeyValueLine fields;
    if (!SplitKeyValueLine(line, &fields)) return false;
    const int32_t pounds = ReadLeadingInteger(fields.value);
    if (KeyEquals(fields.key, "LeftMain")) {
        loads->left_main = pounds;
        loads->has_left_main = true;
    } else if (KeyEquals(fields.key, "RightMain")) {
        loads->right_main = pounds;
        loads->has_right_main = true;
    } else if (KeyEquals(fields.key, "Center")) {
        loads->center = pounds;
        loads->has_center = true;
    } else {
        return false;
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

void LoadFuelFile() {
    const std::string folder = platform::AppDataFolder();
    if (folder.empty()) return;
    FILE* file = platform::OpenFile(folder + "\\Zarvelle\\zv146_fuel.cfg", "r");
    if (!file) return;
    FuelFileLoads loads;
    char line[kKeyValueLineSize];
    while (ReadKeyValueLine(file, line)) ReadFuelFileLine(line, &loads);
    std::fclose(file);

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
