// One frame of each engine and system display with the Cairo back end, at its element's size:
// the EICAS (which redraws on every frame by default) with every readout rolling, the rating
// window, the PAST's flight-deck-safety page, a brake bar, the VSI with five targets, the cabin
// pressure readout and the diagnostic page. Every object is made and deleted inside the draw.
#include <benchmark/benchmark.h>

#include <functional>

#include "cockpit/module_state.h"
#include "displays/system_displays.h"
#include "fms/avionics_update.h"
#include "frame/avionics_state.h"
#include "frame/cockpit_settings.h"
#include "frame/control_state.h"
#include "frame/gauge_declarations.h"
#include "frame/settings.h"
#include "platform/gfx_record.h"
#include "sim_host.h"
#include "surfaces.h"
#include "systems/cabin_altitude.h"
#include "systems/past_messages.h"

namespace {

void PoweredState(simhost::SimHost& host) {
    ResetModuleState();
    ImportTable.panel_services_entry.pointer = host.services();
    RestoreSettingDefaults();
    InitPastTexts();
    BATT = AC1 = AC2 = DC1 = DC2 = ESS_AC = ESS_DC = EMER_DC = 1;
    EMER_AC = 1;
    // Values whose drums roll in every column.
    const uint32_t n1[4] = {624, 643, 662, 681};
    for (int e = 0; e < 4; ++e) host.SetToken(n1[e], 89.97 + e * 0.001);
    for (uint32_t t : {625u, 644u, 663u, 682u}) host.SetToken(t, 99.98);
    for (uint32_t t : {567u, 577u, 587u, 597u}) host.SetToken(t, 1665.0);
    for (uint32_t t : {421u, 460u, 499u, 538u}) host.SetToken(t, 2999.0);
    host.SetToken(341, 15);
    trp_n1_mode = 1;
    trp_temp = 15;
    trp_n1_ref = 94.2;
    cabin_rate = -325;
    cabin_diff_press = 5.4;
    tcas_knob = 2;
    vsi_tcas_rng = 10;
    using Entry = simhost::SimHost::TrafficEntry;
    host.SetTrafficBlock(
        kTcasTrafficBlockName, 7,
        {Entry{500, 1, 3, 1, 2, 0}, Entry{-1200, -1, 2, 1, 4, 90}, Entry{800, 0, 1, 1, 5, 200},
         Entry{-300, 0, 0, 1, 3, 300}, Entry{1400, 1, 2, 1, 6, 45}});
}

void Frame(benchmark::State& state, int w, int h,
           const std::function<void(void*, const int32_t*)>& draw) {
    simhost::UseSimhostFonts();
    simhost::SimHost host;
    PoweredState(host);
    GdiplusConnect(&host);
    simhost::Surface surface;
    simhost::CreateSurface(w, h, &surface);
    const int32_t size[2] = {w, h};
    for (auto _ : state) {
        draw(surface.device_context, size);
        simhost::SyncPixels(surface);
        benchmark::DoNotOptimize(surface.pixels[0]);
    }
    // What one frame drew, so that a frame that draws nothing cannot pass for a fast one.
    gfx::ClearDrawnStrings();
    draw(surface.device_context, size);
    state.counters["strings"] = gfx::DrawnStringCount();
    state.counters["live_objects"] = gfx::LiveObjectCount();
    simhost::DestroySurface(&surface);
    GdiplusDisconnect(&host);
    ImportTable.panel_services_entry.pointer = nullptr;
}

void BM_Eicas254x462(benchmark::State& state) {
    Frame(state, 254, 462,
          [](void* dc, const int32_t* size) { DrawEicas(eicas_display, dc, size, 1, 1); });
}
void BM_TrpWindow(benchmark::State& state) {
    Frame(state, 53, 27, [](void* dc, const int32_t* size) { DrawTrp(trp_display, dc, size, 1); });
}
void BM_PastFlightDeckSafety(benchmark::State& state) {
    Frame(state, 148, 135, [](void* dc, const int32_t* size) {
        past_page = 5;
        DrawPast(past_display, dc, size, 1);
    });
}
void BM_BrakeTemp(benchmark::State& state) {
    Frame(state, 24, 153,
          [](void* dc, const int32_t* size) { DrawBrakeTemp(brake_temp_display, dc, size, 1, 1); });
}
void BM_VsiTcasFiveTargets(benchmark::State& state) {
    Frame(state, 76, 75,
          [](void* dc, const int32_t* size) { DrawVsiTcas(vsi_tcas_display, dc, size, 1); });
}
void BM_CabinPress(benchmark::State& state) {
    Frame(state, 191, 159,
          [](void* dc, const int32_t* size) { DrawCabinPress(quad_display, dc, size, 1); });
}
void BM_DiagnosticPage(benchmark::State& state) {
    Frame(state, 148, 185,
          [](void* dc, const int32_t* size) { DrawUtilPage(util_display, dc, size, 1); });
}
BENCHMARK(BM_Eicas254x462)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrpWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PastFlightDeckSafety)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrakeTemp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VsiTcasFiveTargets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CabinPress)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiagnosticPage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
