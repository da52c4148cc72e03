// Panel-state loads through the real file: the first byte chooses the automatic load or a load
// by name, the rest is the file. A refused load changes nothing the writer writes; whatever
// loads leaves every restored value, index and hold link in its range.
#include <cstring>
#include <string>

#include "cockpit/panel_state.h"
#include "fms/holds.h"
#include "fms/route_state.h"
#include "frame/gnlu_state.h"
#include "fuzz_file_path.h"
#include "navdb/flight_plan.h"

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
    if (!PanelStateInRange()) std::abort();
    if (mod_fpln_last < -1 || mod_fpln_last > kPlanMaxIndex) std::abort();
    if (fpln_last < -1 || fpln_last > kPlanMaxIndex) std::abort();
    // Leg 0 is flown after a direct-to the origin; the lone direct-to fix is no leg of the plan,
    // and -1 marks a plan begun from the stored list.
    const bool leg_named = stpos >= 0 && stpos <= fpln_last;
    if (stpos != kNoActiveLeg && stpos != kDirectToFixLeg && stpos != kNoPlanLeg && !leg_named)
        std::abort();
    if (hold_count < 0 || hold_count > kHoldCapacity) std::abort();
    if (plan_index_faults != 0) std::abort();
    ResetFlightPlans();
    ResetHolds();
    ResetRouteState();
    return 0;
}
