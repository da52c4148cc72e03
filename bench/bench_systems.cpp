// Cost of the systems step per frame against the simulated host, in a powered cockpit (battery,
// both engine generators, the APU at speed, packs, the transfer unit): the once-a-second phase 0
// (fuel feed, doors, gear lamps, the autopilot helpers and a bus pass), a bus phase (sources and
// buses, bleed air, the named-variable sync, ambience) and a plain phase (meters, APU, hydraulics,
// counters). Every look-up, token read and key event goes through the host's services; the
// simulated host finds a named variable by a linear search, so those weigh more here than in the
// simulator. Heap allocations inside the timed frames are counted: there must be none.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "allocation_counter.h"
#include "cockpit/server_gauge.h"
#include "exchange_standin.h"
#include "frame/control_state.h"
#include "frame/flash_counter.h"
#include "frame/gauge_declarations.h"
#include "frame/module_entry.h"
#include "frame/named_variables.h"
#include "sim_host.h"
#include "systems/annunciators.h"
#include "systems/electrical_power.h"
#include "systems/past_messages.h"
#include "systems/systems_reset.h"
#include "systems/systems_step.h"

using bench_alloc::allocations;

namespace {

struct PoweredCockpit {
    PoweredCockpit() {
        ImportTable.panel_services_entry.pointer = host.services();
        RegisterNamedVariables();
        ResetSystemsState();
        startup_done = 1;
        // The simulator agrees with the switches: battery, masters, pitot heat, engines running.
        host.SetToken(364, 1);
        host.SetToken(363, 1);
        host.SetToken(13, 1);
        host.SetToken(60, 1);       // on the ground
        host.SetToken(323, 32767);  // parking brake
        for (uint32_t n2 : {625u, 644u, 663u, 682u}) host.SetToken(n2, 60.0);
        for (uint32_t n1 : {626u, 645u, 664u, 683u}) host.SetToken(n1, 30.0);
        for (uint32_t gen : {566u, 586u, 596u}) host.SetToken(gen, 1.0);
        for (uint32_t capacity : {290u, 292u, 298u}) host.SetToken(capacity, 1000.0);
        for (uint32_t level : {289u, 291u, 297u}) host.SetToken(level, 4194304.0);
        host.SetToken(306, 6.7);
        for (uint32_t gear : {332u, 333u, 334u}) host.SetToken(gear, 16384.0);
        apu_pwr_available = 1;
        elec_apu_gen_switch = 1;
        avionics_master_switch = 1;
        // Settle the buses and the pumps.
        for (int frame = 0; frame < 18 * 30; ++frame) Frame(frame % 18);
        host.ClearKeyEvents();
    }
    ~PoweredCockpit() {
        UnregisterNamedVariables();
        ResetSystemsState();
        startup_done = 0;
        ImportTable.panel_services_entry.pointer = nullptr;
    }
    static void Frame(int32_t phase) {
        global_flash_ctr = phase;
        UpdateAircraftSystems();
    }
    simhost::SimHost host;
};

void RunPhase(benchmark::State& state, int32_t phase) {
    PoweredCockpit cockpit;
    long frames = 0;
    const long before = allocations.load();
    for (auto _ : state) {
        PoweredCockpit::Frame(phase);
        // The host's record of key events keeps its storage when cleared.
        if ((++frames & 7) == 0) cockpit.host.ClearKeyEvents();
    }
    const long allocated = allocations.load() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(frames));
    if (allocated != 0) state.SkipWithError("heap allocations inside the systems step");
}

void BM_SystemsPhase0(benchmark::State& state) { RunPhase(state, 0); }
BENCHMARK(BM_SystemsPhase0);

void BM_SystemsBusPhase(benchmark::State& state) { RunPhase(state, 5); }
BENCHMARK(BM_SystemsBusPhase);

void BM_SystemsPlainPhase(benchmark::State& state) { RunPhase(state, 3); }
BENCHMARK(BM_SystemsPlainPhase);

// The same with the data-exchange module reachable: the view and sound state is read through it
// on every frame.
void BM_SystemsPlainPhaseWithExchange(benchmark::State& state) {
    simhost::ScenarioExchange().SetPresent(true);
    RunPhase(state, 3);
    simhost::ScenarioExchange().SetPresent(false);
}
BENCHMARK(BM_SystemsPlainPhaseWithExchange);

// One second of frames, all eighteen phases.
void BM_SystemsOneSecond(benchmark::State& state) {
    PoweredCockpit cockpit;
    const long before = allocations.load();
    for (auto _ : state) {
        for (int32_t phase = 0; phase < 18; ++phase) PoweredCockpit::Frame(phase);
        cockpit.host.ClearKeyEvents();
    }
    const long allocated = allocations.load() - before;
    if (allocated != 0) state.SkipWithError("heap allocations inside the systems step");
}
BENCHMARK(BM_SystemsOneSecond);

// The annunciator logic in the same cockpit, with the take-off configuration warning raised (a
// lever advanced with the brake set): a lamp pass writes every lamp its rule asks for, each
// write after a look-up of the name; a call off the lamp phases only counts the lamp tests.
void RunAnnunciators(benchmark::State& state, int32_t phase) {
    PoweredCockpit cockpit;
    InitPastTexts();
    cockpit.host.SetToken(128, 10000.0);
    global_flash_ctr = phase;
    const long before = allocations.load();
    for (auto _ : state) UpdateAnnunciators();
    const long allocated = allocations.load() - before;
    if (allocated != 0) state.SkipWithError("heap allocations inside the annunciator pass");
    if (phase == 0 && mws_annun_config != 1)
        state.SkipWithError("the configuration warning did not come on");
}

void BM_AnnunciatorLampPass(benchmark::State& state) { RunAnnunciators(state, 0); }
BENCHMARK(BM_AnnunciatorLampPass);

void BM_AnnunciatorOffPhase(benchmark::State& state) { RunAnnunciators(state, 3); }
BENCHMARK(BM_AnnunciatorOffPhase);

// The virtual-cockpit dispatcher: a poll looks up and reads every request variable (none
// pending), with the cabin-announcement sync; a call off the poll phases returns at once.
void RunDispatcher(benchmark::State& state, int32_t phase) {
    PoweredCockpit cockpit;
    global_flash_ctr = phase;
    const long before = allocations.load();
    for (auto _ : state) DispatchClickRequests();
    if (allocations.load() != before) state.SkipWithError("heap allocations in the dispatcher");
}

void BM_DispatcherPoll(benchmark::State& state) { RunDispatcher(state, 5); }
BENCHMARK(BM_DispatcherPoll);

void BM_DispatcherOffPhase(benchmark::State& state) { RunDispatcher(state, 6); }
BENCHMARK(BM_DispatcherOffPhase);

// Each warning-panel, glareshield and gear gauge's callback on the service it acts on, in the same
// cockpit with the warning raised: the images it sets, and the simulator values it reads at every
// call (through the host's services).
void RunGaugeCallback(benchmark::State& state, GaugeHeader& gauge, int32_t service_id) {
    PoweredCockpit cockpit;
    cockpit.host.SetToken(128, 10000.0);
    for (int32_t phase = 0; phase < 18; ++phase) PoweredCockpit::Frame(phase);
    UpdateAnnunciators();
    global_flash_ctr = 0;
    const long before = allocations.load();
    for (auto _ : state) gauge.callback(&gauge, service_id, 0);
    if (allocations.load() != before) state.SkipWithError("heap allocations in a gauge callback");
}

#define ZV_GAUGE_BENCHMARK(name, service)                   \
    void BM_GaugeCallback_##name(benchmark::State& state) { \
        RunGaugeCallback(state, name##_gauge, service);     \
    }                                                       \
    BENCHMARK(BM_GaugeCallback_##name);
ZV_GAUGE_BENCHMARK(ANNUNCIATOR, kServiceBeforeDraw)
ZV_GAUGE_BENCHMARK(CSP, kServiceBeforeUpdate)
ZV_GAUGE_BENCHMARK(ATTN, kServiceBeforeUpdate)
ZV_GAUGE_BENCHMARK(FLTANNUNS, kServiceBeforeUpdate)
ZV_GAUGE_BENCHMARK(FLTANNUNS_TEST, kServiceBeforeUpdate)
ZV_GAUGE_BENCHMARK(STALLIDENT, kServiceBeforeUpdate)
ZV_GAUGE_BENCHMARK(GEARLIGHTS, kServiceBeforeUpdate)
ZV_GAUGE_BENCHMARK(GEARLEVER, kServiceBeforeUpdate)
ZV_GAUGE_BENCHMARK(GLARESHIELD_ANNUNS, kServiceBeforeUpdate)
ZV_GAUGE_BENCHMARK(FGC_ADVISE, kServiceBeforeUpdate)
ZV_GAUGE_BENCHMARK(STATUS_ANNUNS, kServiceBeforeUpdate)
ZV_GAUGE_BENCHMARK(MA_LIGHT, kServiceBeforeDraw)
ZV_GAUGE_BENCHMARK(AT_LIGHT, kServiceBeforeDraw)
#undef ZV_GAUGE_BENCHMARK

// The lower overhead panel's image update on phase 0 (every switch, legend, rule lamp and the lit
// lettering; goal 20 us), the other panels' updates, and the costliest element callbacks (goal
// 1 us each) in the same powered cockpit.
void BM_OvhdLowerPhase0(benchmark::State& state) {
    RunGaugeCallback(state, OVHD_LOWER_gauge, kServiceBeforeDraw);
}
BENCHMARK(BM_OvhdLowerPhase0);
void BM_OvhdUpperPhase0(benchmark::State& state) {
    RunGaugeCallback(state, OVHD_UPPER_gauge, kServiceBeforeUpdate);
}
BENCHMARK(BM_OvhdUpperPhase0);
void BM_RadioPanel(benchmark::State& state) {
    RunGaugeCallback(state, RADIO_gauge, kServiceBeforeDraw);
}
BENCHMARK(BM_RadioPanel);
void BM_AudioPanel(benchmark::State& state) {
    RunGaugeCallback(state, AUDIO_gauge, kServiceBeforeDraw);
}
BENCHMARK(BM_AudioPanel);

// One element callback of a gauge's chain, by index.
void RunElementCallback(benchmark::State& state, GaugeHeader& gauge, int n) {
    PoweredCockpit cockpit;
    for (int32_t phase = 0; phase < 18; ++phase) PoweredCockpit::Frame(phase);
    ElementHeader* element = GetNthElement(gauge.elements[0], n);
    if (!element || !element->callback) {
        state.SkipWithError("no element callback");
        return;
    }
    const long before = allocations.load();
    for (auto _ : state) benchmark::DoNotOptimize(element->callback(element));
    if (allocations.load() != before) state.SkipWithError("heap allocations in a callback");
}
#define ZV_ELEMENT_BENCHMARK(name, gauge, n)          \
    void BM_Element_##name(benchmark::State& state) { \
        RunElementCallback(state, gauge##_gauge, n);  \
    }                                                 \
    BENCHMARK(BM_Element_##name);
ZV_ELEMENT_BENCHMARK(LowerFuelNeedle, OVHD_LOWER, 207)
ZV_ELEMENT_BENCHMARK(LowerCabinAltitudeText, OVHD_LOWER, 202)
ZV_ELEMENT_BENCHMARK(LowerCabinRateText, OVHD_LOWER, 204)
ZV_ELEMENT_BENCHMARK(UpperPressureNeedle, OVHD_UPPER, 82)
ZV_ELEMENT_BENCHMARK(RadioCom1Text, RADIO, 5)
ZV_ELEMENT_BENCHMARK(RadioAdf1Text, RADIO, 13)
ZV_ELEMENT_BENCHMARK(RadioTransponderText, RADIO, 15)
ZV_ELEMENT_BENCHMARK(Nav1WindowText, NAVRAD1_WINDOW, 1)
#undef ZV_ELEMENT_BENCHMARK

}  // namespace

BENCHMARK_MAIN();
