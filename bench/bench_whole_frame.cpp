// The whole module's frame during a flight, as the simulator sees it: the module loaded through its
// exports into simhost, every placed gauge updated and drawn (Cairo, each element at its bitmap's
// size) while a scenario flies. Each frame's time is the module's own: every gauge's before-update
// and update routine, then its before-draw and draw routine; simhost's work around them (the
// aircraft, surfaces, recorded strings) is counted apart. Lifecycle steps (the connect that loads
// the navigation database) and clicks are not frames and are listed on their own.
//
//   bench_whole_frame [--scenario=FILE] [--slow-ms=MS] [benchmark flags]
//
// The scenario defaults to the whole flight (tests/scenarios/whole_flight.scn), or the climb-out
// of bench/frame_flight.scn where that does not exist yet. After the benchmark's line it prints
// the frame's percentiles, every gauge's mean and worst update and draw, the host's share, the
// steps between frames, and each frame slower than --slow-ms (16 by default) with the scenario
// line it ran under and the gauges that took its time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "module_image.h"
#include "panel.h"
#include "scenario.h"
#include "sim_host.h"

namespace {

std::string g_scenario;
double g_slow_ms = 16.0;

struct GaugeStats {
    std::string label;
    double update_sum = 0.0, update_worst = 0.0;
    double draw_sum = 0.0, draw_worst = 0.0;
    double worst_total = 0.0;  // update and draw of one frame
};

struct SlowFrame {
    uint64_t frame;
    double sim_time;
    double module_seconds;
    std::string location;
    std::string gauges;  // the gauges that took most of it
};

struct Step {
    std::string name;
    std::string location;
    double seconds;
};

struct FlightResult {
    bool ok = false;
    std::string output;                 // the scenario's own report
    std::vector<double> frame_seconds;  // the module's time of every frame
    double host_seconds = 0.0;
    std::vector<GaugeStats> gauges;
    std::vector<SlowFrame> slow;
    std::vector<Step> steps;
    double simulated_seconds = 0.0;
};

FlightResult g_last;
bool g_ran = false;

double Ms(double seconds) { return seconds * 1e3; }

// The gauges that took the most of one frame, largest first.
std::string TopGauges(const std::vector<GaugeStats>& gauges, const simhost::Panel::FrameTimes& t) {
    std::vector<size_t> order(t.update_seconds.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    auto total = [&t](size_t i) { return t.update_seconds[i] + t.draw_seconds[i]; };
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return total(a) > total(b); });
    std::string text;
    for (size_t n = 0; n < order.size() && n < 3; ++n) {
        const size_t i = order[n];
        char part[128];
        std::snprintf(part, sizeof part, "%s%s update %.2f draw %.2f", n ? "; " : "",
                      gauges[i].label.c_str(), Ms(t.update_seconds[i]), Ms(t.draw_seconds[i]));
        text += part;
    }
    return text;
}

FlightResult Fly(const std::string& scenario) {
    FlightResult result;
    simhost::ModuleImage image;
    std::string error;
    if (!simhost::LoadModule(ZV_MODULE_FILE, &image, &error)) {
        result.output = error;
        return result;
    }
    std::ifstream script(scenario);
    if (!script) {
        result.output = "cannot read " + scenario;
        simhost::UnloadModule(&image);
        return result;
    }
    // The scenario moves into its own root folder; the next run starts from here again.
    const std::filesystem::path start_folder = std::filesystem::current_path();
    {
        simhost::SimHost host;
        simhost::Panel panel(host, image);
        std::ostringstream out;
        simhost::ScenarioRunner runner(host, panel, out);
        panel.timed_frame = [&](const simhost::Panel::FrameTimes& t) {
            if (result.gauges.size() < t.update_seconds.size()) {
                std::vector<int> seen;
                for (size_t i = result.gauges.size(); i < t.update_seconds.size(); ++i) {
                    const std::string name = panel.instances()[i].header.name;
                    int k = 0;
                    for (size_t j = 0; j < i; ++j) k += name == panel.instances()[j].header.name;
                    GaugeStats stats;
                    stats.label = k ? name + "#" + std::to_string(k + 1) : name;
                    result.gauges.push_back(stats);
                }
            }
            double module = 0.0;
            for (size_t i = 0; i < t.update_seconds.size(); ++i) {
                GaugeStats& g = result.gauges[i];
                const double u = t.update_seconds[i], d = t.draw_seconds[i];
                g.update_sum += u;
                g.draw_sum += d;
                g.update_worst = std::max(g.update_worst, u);
                g.draw_worst = std::max(g.draw_worst, d);
                g.worst_total = std::max(g.worst_total, u + d);
                module += u + d;
            }
            result.frame_seconds.push_back(module);
            result.host_seconds += t.host_seconds;
            if (Ms(module) > g_slow_ms) {
                result.slow.push_back({panel.frame_count(), panel.sim_time(), module,
                                       runner.location(), TopGauges(result.gauges, t)});
            }
        };
        panel.timed_step = [&](const std::string& step, double seconds) {
            result.steps.push_back({step, runner.location(), seconds});
        };
        result.ok = runner.Run(script, std::filesystem::path(scenario).filename().string(),
                               std::filesystem::path(scenario).parent_path().string());
        result.simulated_seconds = panel.sim_time();
        result.output = out.str();
    }
    simhost::UnloadModule(&image);
    std::error_code ignored;
    std::filesystem::current_path(start_folder, ignored);
    return result;
}

double Percentile(std::vector<double> sorted, double p) {
    if (sorted.empty()) return 0.0;
    const size_t i = static_cast<size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(i, sorted.size() - 1)];
}

void BM_WholeFlight(benchmark::State& state) {
    for (auto _ : state) {
        g_ran = true;
        g_last = Fly(g_scenario);
        if (!g_last.ok || g_last.frame_seconds.empty()) {
            state.SkipWithError("the scenario failed (its report follows)");
            break;
        }
        double sum = 0.0;
        for (double s : g_last.frame_seconds) sum += s;
        state.SetIterationTime(sum);
    }
    if (!g_last.ok || g_last.frame_seconds.empty()) return;
    std::vector<double> sorted = g_last.frame_seconds;
    std::sort(sorted.begin(), sorted.end());
    double sum = 0.0;
    for (double s : sorted) sum += s;
    state.counters["frames"] = static_cast<double>(sorted.size());
    state.counters["mean_ms"] = Ms(sum / static_cast<double>(sorted.size()));
    state.counters["p99_ms"] = Ms(Percentile(sorted, 0.99));
    state.counters["worst_ms"] = Ms(sorted.back());
    state.counters["slow"] = static_cast<double>(g_last.slow.size());
}
BENCHMARK(BM_WholeFlight)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void PrintReport(const FlightResult& r) {
    if (!r.ok) {
        std::printf("%s\n", r.output.c_str());
        return;
    }
    std::vector<double> sorted = r.frame_seconds;
    std::sort(sorted.begin(), sorted.end());
    double sum = 0.0;
    for (double s : sorted) sum += s;
    const double frames = static_cast<double>(sorted.size());
    std::printf("\n%s: %zu frames, %.0f s simulated\n", g_scenario.c_str(), sorted.size(),
                r.simulated_seconds);
    std::printf(
        "module frame (ms): mean %.3f  p50 %.3f  p90 %.3f  p99 %.3f  p99.9 %.3f  worst %.3f\n",
        Ms(sum / frames), Ms(Percentile(sorted, 0.5)), Ms(Percentile(sorted, 0.9)),
        Ms(Percentile(sorted, 0.99)), Ms(Percentile(sorted, 0.999)), Ms(sorted.back()));
    std::printf("simhost's own work per frame (not the module's): mean %.3f ms\n",
                Ms(r.host_seconds / frames));

    std::vector<const GaugeStats*> order;
    for (const GaugeStats& g : r.gauges) order.push_back(&g);
    std::sort(order.begin(), order.end(), [](const GaugeStats* a, const GaugeStats* b) {
        return a->update_sum + a->draw_sum > b->update_sum + b->draw_sum;
    });
    std::printf("\n%-18s %10s %10s %10s %10s %10s %7s\n", "gauge (ms)", "upd mean", "upd worst",
                "draw mean", "draw worst", "worst", "share");
    double rest_mean = 0.0, rest_worst = 0.0;
    int rest = 0;
    for (const GaugeStats* g : order) {
        const double mean = (g->update_sum + g->draw_sum) / frames;
        // Gauges that never cost 0.1 ms go on one line.
        if (g->worst_total < 1e-4 && Ms(mean) < 0.01) {
            rest_mean += mean;
            rest_worst = std::max(rest_worst, g->worst_total);
            ++rest;
            continue;
        }
        std::printf("%-18s %10.4f %10.3f %10.4f %10.3f %10.3f %6.1f%%\n", g->label.c_str(),
                    Ms(g->update_sum / frames), Ms(g->update_worst), Ms(g->draw_sum / frames),
                    Ms(g->draw_worst), Ms(g->worst_total), 100.0 * mean * frames / sum);
    }
    if (rest) {
        std::printf("%-18s %10s %10s %10s %10s %10.3f %6.1f%%  (mean %.4f together)\n",
                    ("other " + std::to_string(rest)).c_str(), "", "", "", "", Ms(rest_worst),
                    100.0 * rest_mean * frames / sum, Ms(rest_mean));
    }

    std::printf("\nbetween frames (ms): ");
    double clicks = 0.0, worst_click = 0.0;
    std::string worst_click_at;
    int click_count = 0;
    for (const Step& s : r.steps) {
        if (s.name.rfind("click", 0) == 0) {
            clicks += s.seconds;
            ++click_count;
            if (s.seconds > worst_click) {
                worst_click = s.seconds;
                worst_click_at = s.name + " at " + s.location;
            }
            continue;
        }
        std::printf("%s %.1f; ", s.name.c_str(), Ms(s.seconds));
    }
    std::printf("\n%d clicks, mean %.3f ms, worst %.3f ms (%s)\n", click_count,
                click_count ? Ms(clicks / click_count) : 0.0, Ms(worst_click),
                worst_click_at.c_str());

    std::printf("\n%zu frames over %.0f ms\n", r.slow.size(), g_slow_ms);
    size_t shown = 0;
    for (const SlowFrame& f : r.slow) {
        if (++shown > 50) {
            std::printf("... and %zu more\n", r.slow.size() - 50);
            break;
        }
        std::printf("frame %llu t=%.2f s %.2f ms at %s: %s\n",
                    static_cast<unsigned long long>(f.frame), f.sim_time, Ms(f.module_seconds),
                    f.location.c_str(), f.gauges.c_str());
    }
}

std::string DefaultScenario() {
    const std::string flight = ZV_SOURCE_DIR "/tests/scenarios/whole_flight.scn";
    if (std::filesystem::exists(flight)) return flight;
    return ZV_SOURCE_DIR "/bench/frame_flight.scn";
}

}  // namespace

int main(int argc, char** argv) {
    g_scenario = DefaultScenario();
    // Our own flags out of the way of the benchmark library's.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--scenario=", 11) == 0) {
            g_scenario = std::filesystem::absolute(argv[i] + 11).string();
        } else if (std::strncmp(argv[i], "--slow-ms=", 10) == 0) {
            g_slow_ms = std::atof(argv[i] + 10);
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!g_ran) return 0;
    PrintReport(g_last);
    return g_last.ok ? 0 : 1;
}
