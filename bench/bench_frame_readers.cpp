// Cost of what runs on every frame or every draw: simulator-variable readers against the simulated
// host (one host call, eight for the fuel-flow total, twenty evaluations for the payload), the
// refresh gate, and one read of a settings file with every key.
#include <benchmark/benchmark.h>

#include <string>

#include "frame/display_support.h"
#include "frame/flash_counter.h"
#include "frame/fsv.h"
#include "frame/gauge_declarations.h"
#include "frame/module_entry.h"
#include "frame/settings.h"
#include "sim_host.h"

namespace {

struct HostFixture {
    HostFixture() {
        ImportTable.panel_services_entry.pointer = host.services();
        host.SetToken(74, 12000.0);
        host.SetToken(421, 600.0);
        for (int station = 1; station <= 20; ++station) {
            host.SetExpression("(A:Payload Station Weight:" + std::to_string(station) + ",pounds)",
                               {170.0, 0, ""});
        }
    }
    ~HostFixture() { ImportTable.panel_services_entry.pointer = nullptr; }
    simhost::SimHost host;
};

void BM_AltitudeReader(benchmark::State& state) {
    HostFixture fixture;
    for (auto _ : state) benchmark::DoNotOptimize(fsv.altitude());
}
BENCHMARK(BM_AltitudeReader);

void BM_FuelFlowTotal(benchmark::State& state) {
    HostFixture fixture;
    for (auto _ : state) benchmark::DoNotOptimize(fsv.fuel_flow_total());
}
BENCHMARK(BM_FuelFlowTotal);

void BM_PayloadWeight(benchmark::State& state) {
    HostFixture fixture;
    for (auto _ : state) benchmark::DoNotOptimize(fsv.payload_weight_lb());
}
BENCHMARK(BM_PayloadWeight);

void BM_IsRefreshFrame(benchmark::State& state) {
    int32_t rate = 1;
    for (auto _ : state) {
        global_flash_ctr = (global_flash_ctr + 1) % 18;
        rate = rate % 17 + 1;
        benchmark::DoNotOptimize(IsRefreshFrame(rate));
    }
    global_flash_ctr = 0;
}
BENCHMARK(BM_IsRefreshFrame);

void BM_ReadConfiguration(benchmark::State& state) {
    HostFixture fixture;
    const std::string root = std::string(ZV_SOURCE_DIR) + "/tests/fixtures/settings/full";
    CopyString(root.c_str(), sim_root_folder);
    for (auto _ : state) ReadConfiguration();
    RestoreSettingDefaults();
}
BENCHMARK(BM_ReadConfiguration);

}  // namespace

BENCHMARK_MAIN();
