// The route readers through the real file: any bytes as a route file of the route folder, loaded
// and previewed. A load either takes legs that fit the plan with sound positions, or changes
// nothing of the route being edited.
#include <cmath>

#include "fms/route_files.h"
#include "fms/route_state.h"
#include "fuzz_file_path.h"
#include "fuzz_route_load.h"
#include "navdb/flight_plan.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path& root = FuzzRoot("route_path");
    WriteFuzzFile(root / "Zarvelle" / "flightplans" / "FUZZ.RTE", data, size);
    if (LoadRouteOrNothing("FUZZ.RTE") && !(std::isfinite(route_fuel) && route_fuel >= 0.0)) {
        std::abort();
    }
    LoadRoutePreview("FUZZ.RTE");
    if (preview_fpln_last < -1 || preview_fpln_last > kPlanMaxIndex) std::abort();
    if (plan_index_faults != 0) std::abort();
    ResetFlightPlans();
    ResetRouteState();
    return 0;
}
