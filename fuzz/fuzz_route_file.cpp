// The route-file reader on any text: the file in the reader's pieces; a file is either read into
// legs that fit the plan with sound positions, or refused.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fms/route_files.h"
#include "navdb/flight_plan.h"

namespace {
FlightPlanBuffer fuzz_legs;

void ReadInPieces(std::string_view text) {
    RouteFileContents contents;
    BeginRouteRead(contents, fuzz_legs);
    ReadRouteText(contents, text);
    if (contents.last < -1 || contents.last > kPlanMaxIndex) std::abort();
    if (contents.malformed) {
        if (contents.fault == nullptr || contents.fault[0] == '\0') std::abort();  // unnamed
        return;
    }
    if (contents.last < 1) std::abort();  // a route without a destination is refused
    if (contents.marked && !contents.end_seen) std::abort();  // a marked file ends with its end
    // A file that names its legs holds that many.
    if (contents.legs_named >= 0 && contents.legs_named != contents.last + 1) std::abort();
    for (int32_t i = 0; i <= contents.last; ++i) {
        const FlightPlanLeg& leg = fuzz_legs[i];
        if (!(std::fabs(leg.lat) <= 90.0) || !(std::fabs(leg.lon) <= 180.0)) std::abort();
        if (leg.ident.size() > LegIdent::kCapacity || leg.type.size() > LegType::kCapacity) {
            std::abort();
        }
    }
    if (!std::isfinite(contents.fuel) || !std::isfinite(contents.resv_fuel)) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ReadInPieces(text);
    if (plan_index_faults != 0) std::abort();
    return 0;
}
