// Cost of one identification attempt over a simulator with many aircraft folders (the attempt
// opens every Aircraft.cfg until the loaded title is found), and of one per-frame exchange with
// the data-exchange stand-in.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "exchange_standin.h"
#include "frame/aircraft_identification.h"
#include "frame/data_exchange.h"
#include "frame/module_entry.h"
#include "frame/settings.h"

namespace {

namespace fs = std::filesystem;

// The roots made by this run, removed when it ends: a second run at the same time has its own.
struct Roots {
    std::vector<fs::path> made;
    ~Roots() {
        std::error_code ignored;
        for (const fs::path& root : made) fs::remove_all(root, ignored);
    }
} roots;

// A root with `folders` aircraft, each Aircraft.cfg with four sections; no title matches.
std::string MakeRoot(int folders) {
    const fs::path root =
        fs::temp_directory_path() /
        ("zv_bench_root_" + std::to_string(::getpid()) + "_" + std::to_string(folders));
    const fs::path airplanes = root / "SimObjects" / "Airplanes";
    if (fs::exists(airplanes / ("Plane" + std::to_string(folders - 1)))) return root.string();
    fs::create_directories(airplanes);
    roots.made.push_back(root);
    for (int i = 0; i < folders; ++i) {
        const fs::path folder = airplanes / ("Plane" + std::to_string(i));
        fs::create_directories(folder);
        FILE* f = std::fopen((folder / "Aircraft.cfg").c_str(), "w");
        std::fputs("[General]\natc_type=Generic\neditable=1\n", f);
        for (int s = 0; s < 4; ++s) {
            std::fprintf(f,
                         "\n[fltsim.%d]\ntitle = Plane %d Livery %d\nsim=plane%d\nmodel=\n"
                         "panel=\nsound=\ntexture=%d\natc_parking_codes=\natc_airline=\n",
                         s, i, s, i, s);
        }
        std::fclose(f);
    }
    return root.string();
}

void BM_IdentifyAircraftVariant(benchmark::State& state) {
    CopyString(MakeRoot(static_cast<int>(state.range(0))).c_str(), sim_root_folder);
    simver = 10;
    for (auto _ : state) {
        ResetAircraftIdentification();
        CopyString("a title that matches nowhere", aircraft);
        benchmark::DoNotOptimize(IdentifyAircraftVariant());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    sim_root_folder[0] = '\0';
}
BENCHMARK(BM_IdentifyAircraftVariant)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_UpdateFview(benchmark::State& state) {
    simhost::ExchangeStandIn stand_in;
    stand_in.SetPresent(true);
    stand_in.Set(0x0B24, 2, 1);
    for (auto _ : state) benchmark::DoNotOptimize(UpdateFview());
    stand_in.SetPresent(false);
}
BENCHMARK(BM_UpdateFview)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
