// The drawing layer on Linux: the whole test picture at the displays' design size, 330 x 310,
// with every pen, brush, path, family, font and format made and deleted inside the draw, as the
// displays do.
#include <benchmark/benchmark.h>

#include "surfaces.h"
#include "test_picture.h"

namespace {

void BM_TestPicture330x310(benchmark::State& state) {
    simhost::UseSimhostFonts();
    simhost::Surface surface;
    simhost::CreateSurface(330, 310, &surface);
    simhost::FillCheckerboard(surface, simhost::kCheckerEven, simhost::kCheckerOdd,
                              simhost::kCheckerCell);
    for (auto _ : state) {
        picture::DrawTestPicture(surface.device_context, 330, 310);
        simhost::SyncPixels(surface);
        benchmark::DoNotOptimize(surface.pixels[0]);
    }
    simhost::DestroySurface(&surface);
}
BENCHMARK(BM_TestPicture330x310)->Unit(benchmark::kMillisecond);

void BM_TestPicture660x620(benchmark::State& state) {
    simhost::UseSimhostFonts();
    simhost::Surface surface;
    simhost::CreateSurface(660, 620, &surface);
    for (auto _ : state) {
        picture::DrawTestPicture(surface.device_context, 660, 620);
        simhost::SyncPixels(surface);
        benchmark::DoNotOptimize(surface.pixels[0]);
    }
    simhost::DestroySurface(&surface);
}
BENCHMARK(BM_TestPicture660x620)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
