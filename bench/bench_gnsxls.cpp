// The GNS-XLS screen on Linux: one drawn INITIALIZATION frame at the screen element's own size,
// 292 x 217, with the armed IDENT and POS fields, font and brushes made and deleted inside the
// draw; and a frame that the refresh gate skips, which must make no object at all.
#include <benchmark/benchmark.h>

#include "fms/waypoint_sequencing.h"
#include "frame/display_support.h"
#include "frame/flash_counter.h"
#include "frame/gauge_table.h"
#include "frame/settings.h"
#include "gnsxls/gnsxls_frame.h"
#include "gnsxls/gnsxls_screen.h"
#include "platform/gfx.h"
#include "platform/gfx_record.h"
#include "sim_host.h"
#include "surfaces.h"

namespace {

struct Unit {
    simhost::SimHost host;
    simhost::Surface surface;
    int user = 0;

    Unit() {
        simhost::UseSimhostFonts();
        simhost::CreateSurface(292, 217, &surface);
        ImportTable.panel_services_entry.pointer = host.services();
        host.SetToken(8, 40);
        host.SetToken(9, 2012);
        host.SetToken(6, 12);
        host.SetToken(7, 5);
        GdiplusConnect(&user);
        gnsxls_power_state = 1;
        gnsxls_page = kGnsXlsInitializationPage;
        ref_airport = "EGLL";
        gnsxls_ref_lat = 51.4775;
        gnsxls_ref_lon = -0.461389;
        GnsXlsLineState(8) = 1;
    }
    ~Unit() {
        GdiplusDisconnect(&user);
        ImportTable.panel_services_entry.pointer = nullptr;
        simhost::DestroySurface(&surface);
        ResetGnsXlsScreen();
    }
};

void BM_InitializationFrame292x217(benchmark::State& state) {
    Unit unit;
    FmsRefreshRate = 0;  // every frame draws
    for (auto _ : state) {
        DrawGnsXls(GnsXlsDisplay(), unit.surface.device_context, 292, 217);
        simhost::SyncPixels(unit.surface);
        benchmark::DoNotOptimize(unit.surface.pixels[0]);
    }
}
BENCHMARK(BM_InitializationFrame292x217)->Unit(benchmark::kMicrosecond);

void BM_GatedFrame(benchmark::State& state) {
    Unit unit;
    FmsRefreshRate = 1;  // redraws on phase 0 only
    global_flash_ctr = 5;
    const int32_t live = gfx::LiveObjectCount();
    const uint32_t graphics = gfx::GraphicsMadeCount();
    for (auto _ : state) {
        DrawGnsXls(GnsXlsDisplay(), unit.surface.device_context, 292, 217);
    }
    state.counters["graphics_made"] = gfx::GraphicsMadeCount() - graphics;
    state.counters["objects_live"] = gfx::LiveObjectCount() - live;
    global_flash_ctr = 0;
    FmsRefreshRate = 12;
}
BENCHMARK(BM_GatedFrame)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
