// Cost of the driver gauge's work against the simulated host: one update call after start-up,
// the switch publisher's pass (some 120 look-ups and writes), the interceptor's all-lights event,
// and a registration and unregistration pass of the 390 names. The simulated host finds a name by
// a linear search, so the look-ups weigh more here than in the simulator.
#include <benchmark/benchmark.h>

#include "cockpit/key_event_interceptor.h"
#include "cockpit/server_gauge.h"
#include "cockpit/switch_state.h"
#include "frame/gauge_declarations.h"
#include "frame/key_events.h"
#include "frame/named_variables.h"
#include "sim_host.h"

namespace {

struct HostFixture {
    HostFixture() {
        ImportTable.panel_services_entry.pointer = host.services();
        RegisterNamedVariables();
    }
    ~HostFixture() {
        UnregisterNamedVariables();
        ImportTable.panel_services_entry.pointer = nullptr;
    }
    simhost::SimHost host;
};

void BM_DriverGaugeUpdateAfterStartup(benchmark::State& state) {
    HostFixture fixture;
    startup_done = 1;
    for (auto _ : state) ServerGaugeCallback(nullptr, kServiceBeforeUpdate, 0);
    startup_done = 0;
}
BENCHMARK(BM_DriverGaugeUpdateAfterStartup);

void BM_PublishSwitchState(benchmark::State& state) {
    HostFixture fixture;
    for (auto _ : state) PublishSwitchState();
}
BENCHMARK(BM_PublishSwitchState);

void BM_AllLightsKeyEvent(benchmark::State& state) {
    HostFixture fixture;
    for (auto _ : state) KeyEventInterceptor(kKeyAllLightsToggle, 0, nullptr);
}
BENCHMARK(BM_AllLightsKeyEvent);

void BM_RegisterAndUnregisterAll(benchmark::State& state) {
    HostFixture fixture;
    for (auto _ : state) {
        UnregisterNamedVariables();
        RegisterNamedVariables();
    }
}
BENCHMARK(BM_RegisterAndUnregisterAll);

}  // namespace

BENCHMARK_MAIN();
