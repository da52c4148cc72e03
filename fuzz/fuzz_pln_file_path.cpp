// The simulator-plan import through the real file: any bytes as a .PLN of the route folder,
// converted into the scratch route and loaded. A load either takes legs with sound positions,
// or changes nothing of the route being edited.
#include <cmath>

#include "fms/route_files.h"
#include "fms/route_state.h"
#include "fuzz_file_path.h"
#include "fuzz_route_load.h"
#include "navdb/flight_plan.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path& root = FuzzRoot("pln_path");
    WriteFuzzFile(root / "Zarvelle" / "flightplans" / "FUZZ.PLN", data, size);
    LoadRouteOrNothing("FUZZ.PLN");
    if (plan_index_faults != 0) std::abort();
    ResetFlightPlans();
    ResetRouteState();
    return 0;
}
