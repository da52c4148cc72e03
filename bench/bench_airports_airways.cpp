// Airport loads and airway reads on the world-size files: each re-reads its file from the start,
// so the cost is that of the file up to the airport or airway asked for (the last one here, the
// worst case). Also the memory of the airport slots with a large airport in both.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "fms/airway_insertion.h"
#include "frame/gnlu_state.h"
#include "frame/gnsxls_state.h"
#include "frame/module_entry.h"
#include "navdb/airport_procedures.h"
#include "navdb/airways.h"
#include "navdb/flight_plan.h"
#include "navdb/waypoint_lookup.h"
#include "world_navdata.h"

namespace {

constexpr const char* kLargeAirport = "ZZLA";

// The world-size files, with a large airport (twenty runway columns) as the last airport line.
class World {
public:
    World() {
        root_ = std::filesystem::temp_directory_path() /
                ("zv146_world_apt_awy_" + std::to_string(::getpid()));
        worldgen::WriteWorldNavdata(root_);
        std::string line = std::string(kLargeAirport) + " LARGE_AIRPORT 13 40.64 -73.78";
        for (int i = 1; i <= 20; ++i) {
            char column[96];
            std::snprintf(column, sizeof(column),
                          " %02dL_12000_40.6%02d_-73.7%02d_%d_ILS_110.%02d_0", i, i, i,
                          i * 17 % 360, i);
            line += column;
        }
        std::ofstream(folder() / "apts.txt", std::ios::app) << line << "\n";
        // The last airway of the file: its ident and its first and last fixes.
        std::ifstream awys(folder() / "awys.txt");
        std::string text, airway, seq, fix;
        while (std::getline(awys, text)) {
            char a[32], f[32];
            if (std::sscanf(text.c_str(), "%31s %*s %31s", a, f) != 2) continue;
            if (airway != a) {
                airway = a;
                first_fix_ = f;
            }
            last_fix_ = f;
        }
        last_airway_ = airway;
        CopyString(root_.string().c_str(), sim_root_folder);
    }
    ~World() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    std::filesystem::path folder() const { return root_ / "Zarvelle" / "Navdata"; }

    std::string last_airway_, first_fix_, last_fix_;

private:
    std::filesystem::path root_;
};

World& TheWorld() {
    static World world;
    return world;
}

void BM_LoadAirportProcedures(benchmark::State& state) {
    TheWorld();
    for (auto _ : state) LoadAirportProcedures(kLargeAirport, 2);
    if (AirportProcData[2].runway_count != 20) state.SkipWithError("airport not loaded");
    state.counters["runways"] = AirportProcData[2].runway_count;
}
BENCHMARK(BM_LoadAirportProcedures)->Unit(benchmark::kMillisecond);

void BM_InitPlanOriginRunways(benchmark::State& state) {
    TheWorld();
    FlightPlan[0].ident = kLargeAirport;
    FlightPlan[0].type = "APT";
    for (auto _ : state) InitPlanOriginRunways(kLargeAirport, 0);
    if (route_runway_count != 20) state.SkipWithError("airport not loaded");
}
BENCHMARK(BM_InitPlanOriginRunways)->Unit(benchmark::kMillisecond);

// The read that an airway insertion starts with: the last airway of the file, joined at its
// first fix and left at its last.
void BM_LoadAirwayCandidates(benchmark::State& state) {
    const World& world = TheWorld();
    const std::string entry = "#" + world.last_airway_ + "+" + world.last_fix_;
    for (auto _ : state) LoadAirwayCandidatesAt(entry, world.first_fix_);
    if (airway_entry_index < 1 || airway_exit_index <= airway_entry_index) {
        state.SkipWithError("airway not found");
    }
    state.counters["fixes"] = wpt_candidate_count;
}
BENCHMARK(BM_LoadAirwayCandidates)->Unit(benchmark::kMillisecond);

// A whole airway insertion as the pages make it: the airway read with the route's current fix,
// then its fixes inserted into the modifiable plan (origin, the first fix, destination).
void BM_AirwayInsertion(benchmark::State& state) {
    const World& world = TheWorld();
    const std::string entry = "#" + world.last_airway_ + "+" + world.last_fix_;
    gnsxls_fpl_view = 2;
    int32_t inserted = 0;
    for (auto _ : state) {
        ModFlightPlan[0].ident = "EGLL";
        ModFlightPlan[1].ident = world.first_fix_;
        ModFlightPlan[2].ident = "LFPG";
        mod_fpln_last = 2;
        mod_stpos = 1;
        LoadAirwayCandidatesOf(PlanId::Mod, entry);
        edit_mod_plan = 1;
        if (!InsertAirwayLegs()) state.SkipWithError("insertion refused");
        edit_mod_plan = 0;
        inserted = mod_fpln_last - 2;
    }
    state.counters["fixes_inserted"] = inserted;
}
BENCHMARK(BM_AirwayInsertion)->Unit(benchmark::kMillisecond);

void BM_LoadRunwayListFixedColumns(benchmark::State& state) {
    TheWorld();
    for (auto _ : state) LoadRunwayListFixedColumns(kLargeAirport);
}
BENCHMARK(BM_LoadRunwayListFixedColumns)->Unit(benchmark::kMillisecond);

// Fills a slot's procedures as a large airport's files would.
void FillProcedures(ProcedureArray& procedures, int32_t& count, int32_t how_many, int32_t legs) {
    count = how_many;
    for (int32_t p = 1; p <= how_many; ++p) {
        Procedure& procedure = procedures[p];
        procedure.name = "PROC" + std::to_string(p);
        procedure.leg_count = legs;
        for (int32_t l = 1; l <= legs; ++l) procedure.legs[l].wpt = "FIX" + std::to_string(l);
    }
}

// Both slots hold a large airport: 20 runways each, 120 SIDs of 30 legs in the origin, 120 STARs
// of 30 legs and 80 approaches of 20 legs in the destination. The counters give the bytes held and
// what the slots would hold were every capacity reserved.
void BM_AirportSlotsMemory(benchmark::State& state) {
    TheWorld();
    ResetAirportProcData();
    for (auto _ : state) {
        LoadAirportProcedures(kLargeAirport, 1);
        LoadAirportProcedures(kLargeAirport, 2);
        AirportProcBlock& origin = AirportProcData[1];
        AirportProcBlock& dest = AirportProcData[2];
        FillProcedures(origin.sids, origin.sid_count, 120, 30);
        FillProcedures(dest.stars, dest.star_count, 120, 30);
        FillProcedures(dest.approaches, dest.app_count, 80, 20);
        dest.app_type_count = 10;
        for (int32_t t = 1; t <= 10; ++t) dest.app_types[t].header_text = "ILS";
        origin.Trim();
        dest.Trim();
    }
    const double held = static_cast<double>(AirportProcBytesHeld());
    const double reserved_slot =
        sizeof(AirportProcBlock) +
        3.0 * (kProcedureCapacity + 1) *
            (sizeof(Procedure) + (kProcLegCapacity + 1) * sizeof(ProcLeg)) +
        (kAppTypeCapacity + 1) * sizeof(Procedure);
    state.counters["held_kB"] = held / 1e3;
    state.counters["reserved_MB"] = 3.0 * reserved_slot / 1e6;
    state.counters["leg_bytes"] = sizeof(ProcLeg);
}
BENCHMARK(BM_AirportSlotsMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
