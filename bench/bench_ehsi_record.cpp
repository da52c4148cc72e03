// The module's own work in one EHSI map frame, without rendering: the frames of bench_ehsi drawn
// through a drawing layer that only keeps objects, transforms and strings (record_gfx.cpp, linked
// in place of the Cairo back end). What is left is the painters' work: projection, culling,
// formatting, and the calls into the drawing layer.
#include <benchmark/benchmark.h>

#include "displays/eadi.h"
#include "ehsi_bench_state.h"
#include "platform/gfx_record.h"
#include "record_gfx.h"

namespace {

void Frame(benchmark::State& state, bool overlays) {
    simhost::SimHost host;
    ehsibench::MapState(host, static_cast<double>(state.range(0)));
    if (overlays) state.counters["close_points"] = ehsibench::MoveToDenseCentre();
    GdiplusConnect(&host);
    int device = 0;  // any device context: nothing is drawn into it
    const int32_t size[2] = {330, 310};
    int64_t shapes = 0, text_calls = 0;
    for (auto _ : state) {
        gfx::ClearDrawnStrings();
        const int64_t shapes_before = RecordedShapeCount();
        const int64_t texts_before = RecordedTextCallCount();
        DrawEhsi(&device, size, 1, 1);
        shapes = RecordedShapeCount() - shapes_before;
        text_calls = RecordedTextCallCount() - texts_before;
    }
    // The drawing calls: shapes and text calls (a call of several strings counts once).
    state.counters["shapes_per_frame"] = static_cast<double>(shapes);
    state.counters["text_calls_per_frame"] = static_cast<double>(text_calls);
    state.counters["draw_calls_per_frame"] = static_cast<double>(shapes + text_calls);
    state.counters["strings_per_frame"] = gfx::DrawnStringCount();
    state.counters["live_objects"] = gfx::LiveObjectCount();
    GdiplusDisconnect(&host);
    ehsibench::EndMapState();
}
void BM_EhsiMapFrameRecordOnly(benchmark::State& state) { Frame(state, false); }
BENCHMARK(BM_EhsiMapFrameRecordOnly)->Arg(40)->Arg(320)->Unit(benchmark::kMillisecond);
void BM_EhsiMapAllOverlaysRecordOnly(benchmark::State& state) { Frame(state, true); }
BENCHMARK(BM_EhsiMapAllOverlaysRecordOnly)->Arg(40)->Arg(320)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
