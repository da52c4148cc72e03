// Panel-state loads through the real file: the first byte chooses the automatic load or a load
// by name, the rest is the file. A refused load changes nothing the writer writes; whatever
// loads leaves every restored value, index and hold link in its range.
#include <cstring>
#include <string>

#include "cockpit/panel_state.h"
#include "frame/gnlu_state.h"
#include "fuzz_file_path.h"
#include "fuzz_restored_state.h"

namespace {
std::string WrittenState() {
    FILE* file = std::tmpfile();
    if (!file || !WritePanelState(file)) std::abort();
    std::rewind(file);
    std::string text;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, file)) {
        if (std::strncmp(buffer, "gnlu_scratchpad_msg=", 20) != 0) text += buffer;
    }
    std::fclose(file);
    return text;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::filesystem::path& root = FuzzRoot("panel_path");
    const bool automatic = (data[0] & 1) == 0;
    WriteFuzzFile(root / "Zarvelle" / "PanelStates" / "ZV146" /
                      (automatic ? kLastSavedPanelFile : "FUZZ.PNL"),
                  data + 1, size - 1);
    const std::string before = WrittenState();
    if (LoadPanelState(automatic ? "" : "FUZZ.PNL") == 0 && WrittenState() != before) {
        std::abort();
    }
    if (!RestoredStateInRange()) std::abort();
    ResetFlightPlans();
    ResetHolds();
    ResetRouteState();
    return 0;
}
