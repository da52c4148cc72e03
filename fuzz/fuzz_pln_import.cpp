// The flight-plan converter on any text: whatever it accepts, the route reader reads back as
// sound legs, one per waypoint written, or refuses whole when they are more than a route holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fms/pln_import.h"
#include "fms/route_files.h"
#include "navdb/flight_plan.h"

namespace {
FlightPlanBuffer fuzz_legs;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    PlnConverter converter;
    std::string out = "[FlightPlan]\n";
    // Whole lines, as the reader puts them together from its reads.
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        end = end == std::string_view::npos ? text.size() : end + 1;
        converter.FeedLine(text.substr(start, end - start), out);
        start = end;
    }
    if (!converter.ok()) return 0;

    RouteFileContents contents;
    BeginRouteRead(contents, fuzz_legs);
    int32_t lines = 0;
    start = 0;
    while (start < out.size()) {
        const size_t end = out.find('\n', start);
        if (end == std::string::npos) std::abort();  // every line the converter writes ends
        if (end - start > kRouteLinePiece) std::abort();
        ReadRouteLine(contents, std::string_view(out).substr(start, end - start + 1));
        ++lines;
        start = end + 1;
    }
    // More waypoints than a route holds: the reader refuses the route whole.
    if (contents.too_long != (lines - 2 > kPlanMaxIndex)) std::abort();
    if (contents.malformed != contents.too_long) std::abort();
    if (!contents.too_long && contents.last != lines - 2) std::abort();
    if (plan_index_faults != 0) std::abort();
    return 0;
}
