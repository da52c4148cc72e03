// Loading both airport slots for an airport with many procedures: the origin's SIDs and the
// destination's STARs and approaches, each file holding 2,000 other airports' sections before
// the one asked for (the reader passes them line by line). Counters give the procedures and legs
// loaded and the bytes the slots hold afterwards.
#include <benchmark/benchmark.h>

#include "big_airport_world.h"
#include "navdb/airport_procedures.h"
#include "navdb/flight_plan.h"
#include "navdb/terminal_procedures.h"

namespace {

using bigairport::kAirport;
using bigairport::TheWorld;

int32_t Legs(const ProcedureArray& procedures, int32_t count) {
    int32_t legs = 0;
    for (int32_t i = 1; i <= count; ++i) legs += procedures[i].leg_count;
    return legs;
}

void BM_LoadOriginAndDestinationProcedures(benchmark::State& state) {
    TheWorld();
    ResetAirportProcData();
    for (auto _ : state) {
        LoadAirportProcedures(kAirport, 1);
        LoadAirportProcedures(kAirport, 2);
    }
    const AirportProcBlock& origin = AirportProcData[1];
    const AirportProcBlock& dest = AirportProcData[2];
    if (origin.sid_count != 200 || dest.star_count != 200 || dest.app_count != 200) {
        state.SkipWithError("procedures not loaded");
    }
    state.counters["sid_legs"] = Legs(origin.sids, origin.sid_count);
    state.counters["star_legs"] = Legs(dest.stars, dest.star_count);
    state.counters["app_legs"] = Legs(dest.approaches, dest.app_count);
    state.counters["bytes_held"] = static_cast<double>(AirportProcBytesHeld());
}
BENCHMARK(BM_LoadOriginAndDestinationProcedures)->Unit(benchmark::kMillisecond);

// The lists a departure and an arrival page build after each choice.
void BM_SelectionLists(benchmark::State& state) {
    TheWorld();
    LoadAirportProcedures(kAirport, 1);
    LoadAirportProcedures(kAirport, 2);
    for (auto _ : state) {
        ListRunwaySids("------", "------");
        ListSidTransitions("------", "09", 0);
        SelectSidByName("S200");
        SidId = "S200";
        gnsxls_sid_trans = "T3";
        gnsxls_dep_rwy = "09";
        ListSidLegRows();
        ListRunwayStars("------", "------");
        ListStarTransitions("------", "------", 1);
        SelectStarByName("A200");
        ListStarLegRows();
        ListApproachRunways("------", "------");
        ListApproachTransitions("------", "------");
        gnsxls_appr_type = "ILS";
        gnsxls_arr_rwy = "09";
        ListRunwayApproaches();
        ListApproachLegRows();
    }
}
BENCHMARK(BM_SelectionLists)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
