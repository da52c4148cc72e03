// Two procedure pages shown at once on two airports that both have the most procedures a slot
// holds: the GNLU's DEPARTURES on the route's origin and the GNS-XLS's DEPARTURE on another
// airport. In every frame each page asks for its own airport in the origin slot and builds its
// lists again from it. One iteration is one frame of both pages' slot work (no drawing); a second
// benchmark, for comparison, is the same frame with both pages on one airport.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "big_airport_world.h"
#include "frame/module_entry.h"
#include "navdb/airport_procedures.h"
#include "navdb/terminal_procedures.h"

namespace {

constexpr const char* kOther = "ZTWO";

// The big airport's world with a second airport of the same size, after it in every file.
void UseTwoAirportWorld() {
    bigairport::TheWorld().Use();
    static const bool written = [] {
        const std::filesystem::path folder =
            std::filesystem::path(sim_root_folder) / "Zarvelle" / "Navdata";
        std::ofstream(folder / "apts.txt", std::ios::app)
            << kOther << " OTHER_AIRPORT 300 -34.9 -71.5 09_12000_-34.9_-71.6_90"
            << " 27L_12000_-34.9_-71.4_270\n";
        std::ofstream(folder / "sids.txt", std::ios::app) << "[" << kOther << "]\n"
                                                          << bigairport::SidSection();
        return true;
    }();
    (void)written;
    ResetAirportProcData();
}

// The lists each page builds after its airport is back in the slot: the GNLU's SID and runway
// lists, the GNS-XLS's SID list.
void GnluPageFrame(const char* airport) {
    HoldAirportInSlot(airport, 1);
    ListRunwaySids("------", "------");
    ListSidRunways("------");
}
void GnsXlsPageFrame(const char* airport) {
    HoldAirportInSlot(airport, 1);
    ListRunwaySids("------", "------");
}

void BM_TwoDeparturePagesTwoAirports(benchmark::State& state) {
    UseTwoAirportWorld();
    for (auto _ : state) {
        GnluPageFrame(bigairport::kAirport);
        GnsXlsPageFrame(kOther);
    }
    if (AirportProcData[1].sid_count != 200) state.SkipWithError("SIDs not loaded");
    state.counters["bytes_held"] = static_cast<double>(AirportProcBytesHeld());
    ResetAirportProcData();
}
BENCHMARK(BM_TwoDeparturePagesTwoAirports)->Unit(benchmark::kMicrosecond);

void BM_TwoDeparturePagesOneAirport(benchmark::State& state) {
    UseTwoAirportWorld();
    for (auto _ : state) {
        GnluPageFrame(bigairport::kAirport);
        GnsXlsPageFrame(bigairport::kAirport);
    }
    if (AirportProcData[1].sid_count != 200) state.SkipWithError("SIDs not loaded");
    state.counters["bytes_held"] = static_cast<double>(AirportProcBytesHeld());
    ResetAirportProcData();
}
BENCHMARK(BM_TwoDeparturePagesOneAirport)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
