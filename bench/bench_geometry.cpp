// Cost of the geometry helpers that run per record in the nearby-list and lookup scans, and of
// the magnetic variation.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "navdb/geomag.h"
#include "navdb/geometry.h"

namespace {

struct Point {
    double lat, lon;
};

// The fixed seed makes the three benchmarks work on the same points, and repeated runs of one
// build comparable. Latitudes stay within 85 degrees of the equator, which keeps the poles out.
std::vector<Point> RandomPoints(size_t n) {
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<> lat(-85.0, 85.0), lon(-180.0, 180.0);
    std::vector<Point> points(n);
    // Braces evaluate left to right, so latitude always takes its draw before longitude and the
    // sequence stays reproducible.
    for (Point& p : points) p = {lat(rng), lon(rng)};
    return points;
}

void BM_CalcDistCourse(benchmark::State& state) {
    const std::vector<Point> points = RandomPoints(4096);
    size_t i = 0;
    double distance = 0.0, course = 0.0;
    for (auto _ : state) {
        // The mask wraps the index only because 4096 is a power of two: 4095 is followed by 0.
        // Change both numbers together.
        const Point& p = points[i & 4095];
        CalcDistCourse(51.47, -0.46, p.lat, p.lon, distance, course);
        benchmark::DoNotOptimize(distance);
        benchmark::DoNotOptimize(course);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CalcDistCourse);

void BM_CalcPointAtCourseDist(benchmark::State& state) {
    const std::vector<Point> points = RandomPoints(4096);
    size_t i = 0;
    double lat = 0.0, lon = 0.0;
    for (auto _ : state) {
        const Point& p = points[i & 4095];
        // Shifting the longitude gives a varied course from 0 up to 360 without another draw: -180
        // becomes 0, 90 becomes 270.
        CalcPointAtCourseDist(p.lat, p.lon, (p.lon + 180.0), 250.0, lat, lon);
        benchmark::DoNotOptimize(lat);
        benchmark::DoNotOptimize(lon);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CalcPointAtCourseDist);

// One call per procedure file loaded: it parses the coefficient lines and evaluates the model.
void BM_CalcMagVar(benchmark::State& state) {
    // Loaded once ahead of the loop, so this call is not timed.
    LoadWmmCoefficients();
    const std::vector<Point> points = RandomPoints(4096);
    size_t i = 0;
    for (auto _ : state) {
        const Point& p = points[i & 4095];
        // The casts drop the fraction towards zero: 51.47 becomes 51, -0.46 becomes 0.
        benchmark::DoNotOptimize(CalcMagVar(static_cast<int>(p.lat), static_cast<int>(p.lon)));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CalcMagVar);

}  // namespace

BENCHMARK_MAIN();
