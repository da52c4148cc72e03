// One EHSI map frame at 330 x 310 with the Cairo back end: the compass arc and its pointers, the
// range label, the VNAV path scale, a 60-leg route on the map and the data block, with all
// objects made and deleted inside the draw; at 40 NM and at 320 NM (the whole route on the map).
// The same with the three overlays on, over the world-size data with every close list full at
// the dense centre (the lists are built before the timing: their rebuilds are measured apart).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "displays/eadi.h"
#include "ehsi_bench_state.h"
#include "platform/gfx_record.h"
#include "surfaces.h"

namespace {

void Frame(benchmark::State& state, bool overlays) {
    simhost::UseSimhostFonts();
    simhost::SimHost host;
    ehsibench::MapState(host, static_cast<double>(state.range(0)));
    if (overlays) state.counters["close_points"] = ehsibench::MoveToDenseCentre();
    GdiplusConnect(&host);
    simhost::Surface surface;
    simhost::CreateSurface(330, 310, &surface);
    const int32_t size[2] = {330, 310};
    // The first frame as a picture (later ones differ in what flashes), to compare a change of
    // the drawing code against.
    if (const char* folder = std::getenv("ZV_BENCH_PNG_DIR")) {
        DrawEhsi(surface.device_context, size, 1, 1);
        simhost::SyncPixels(surface);
        simhost::SaveSurfacePng(surface, std::string(folder) + "/" +
                                             (overlays ? "overlays_" : "route_") +
                                             std::to_string(state.range(0)) + ".png");
    }
    for (auto _ : state) {
        gfx::ClearDrawnStrings();
        DrawEhsi(surface.device_context, size, 1, 1);
        simhost::SyncPixels(surface);
        benchmark::DoNotOptimize(surface.pixels[0]);
    }
    state.counters["strings_per_frame"] = gfx::DrawnStringCount();
    state.counters["live_objects"] = gfx::LiveObjectCount();
    simhost::DestroySurface(&surface);
    GdiplusDisconnect(&host);
    ehsibench::EndMapState();
}
void BM_EhsiMapFrame330x310(benchmark::State& state) { Frame(state, false); }
BENCHMARK(BM_EhsiMapFrame330x310)->Arg(40)->Arg(320)->Unit(benchmark::kMillisecond);
void BM_EhsiMapAllOverlays330x310(benchmark::State& state) { Frame(state, true); }
BENCHMARK(BM_EhsiMapAllOverlays330x310)->Arg(40)->Arg(320)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
