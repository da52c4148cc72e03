// The whole module's frame during a flight, as the simulator sees it: the module loaded through its
// exports into simhost, every placed gauge updated and drawn (Cairo, each element at its bitmap's
// size) while a scenario flies. Each frame's time is the module's own: every gauge's before-update
// and update routine, then its before-draw and draw routine; simhost's work around them (the
// aircraft, surfaces, recorded strings) is counted apart. Lifecycle steps (the connect that loads
// the navigation database) and clicks are not frames and are listed on their own.
//
//   bench_whole_frame [--scenario=FILE] [--runs=N] [--slow-ms=MS] [--clock=cpu|wall]
//                     [--ignore-checks] [benchmark flags]
//
// The scenario defaults to the whole flight (tests/scenarios/whole_flight.scn). It is flown N
// times (3 by default), each in a process of its own with the module loaded afresh, and every
// frame, every gauge's update and draw in it, and every step keeps the fastest of its runs: on a
// machine shared with builds a single run's worst frame is whoever the scheduler interrupted.
// Times are the thread's CPU time unless --clock=wall. A scenario's floating-point traps are left
// off, as the simulator has none. After the benchmark's line it prints the frame's percentiles,
// every gauge's mean and worst update and draw, the host's share, the steps between frames, and
// each frame slower than --slow-ms (16 by default) with the scenario line it ran under and the
// gauges that took it.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "module_image.h"
#include "panel.h"
#include "scenario.h"
#include "sim_host.h"

namespace {

std::string g_scenario;
int g_runs = 3;
double g_slow_ms = 16.0;
bool g_wall_clock = false;
bool g_ignore_checks = false;
// What one reading of the clock costs, taken off each timed call.
double g_clock_cost = 0.0;

// The thread's CPU time: on a machine shared with builds the wall clock also counts the time the
// scheduler gives to others, which lands on whichever gauge was running.
double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double ClockCost(double (*clock)()) {
    constexpr int kReads = 20000;
    double best = 1.0;
    for (int round = 0; round < 5; ++round) {
        const double start = clock();
        for (int i = 0; i < kReads - 1; ++i) clock();
        best = std::min(best, (clock() - start) / kReads);
    }
    return best;
}

double Ms(double seconds) { return seconds * 1e3; }

struct Step {
    std::string name;
    std::string location;
    double seconds;
};

// One flight, frame by frame. A frame's gauge times are a row of `gauge_times` (update and draw
// of each placed gauge, in placement order) starting at `row_start[frame]`.
struct Flight {
    bool ok = false;
    int failed_checks = 0;
    std::string output;  // the scenario's own report
    double simulated_seconds = 0.0;
    std::vector<std::string> labels;    // "NAME", "NAME#2" ... each placed gauge once
    std::vector<uint16_t> gauge_label;  // into `labels`, one a gauge of each row
    std::vector<size_t> row_start;
    std::vector<float> gauge_times;
    std::vector<double> module_seconds;  // by frame
    std::vector<double> host_seconds;
    std::vector<double> sim_time;
    std::vector<uint32_t> location;  // by frame, into `locations`
    std::vector<std::string> locations;
    std::vector<Step> steps;

    size_t frames() const { return module_seconds.size(); }
    size_t RowSize(size_t frame) const {
        const size_t end = frame + 1 < row_start.size() ? row_start[frame + 1] : gauge_times.size();
        return (end - row_start[frame]) / 2;
    }
    // Same frames, same gauges, same steps: the runs can be laid over each other.
    bool SameShape(const Flight& other) const {
        if (row_start != other.row_start || gauge_times.size() != other.gauge_times.size() ||
            gauge_label != other.gauge_label || labels != other.labels ||
            steps.size() != other.steps.size())
            return false;
        for (size_t i = 0; i < steps.size(); ++i) {
            if (steps[i].name != other.steps[i].name) return false;
        }
        return true;
    }
    // Keeps the faster of this run and another for every frame, gauge and step.
    void KeepFastest(const Flight& other) {
        for (size_t i = 0; i < gauge_times.size(); ++i)
            gauge_times[i] = std::min(gauge_times[i], other.gauge_times[i]);
        for (size_t f = 0; f < frames(); ++f) {
            host_seconds[f] = std::min(host_seconds[f], other.host_seconds[f]);
            double sum = 0.0;
            for (size_t i = row_start[f]; i < row_start[f] + 2 * RowSize(f); ++i)
                sum += gauge_times[i];
            module_seconds[f] = sum;
        }
        for (size_t i = 0; i < steps.size(); ++i)
            steps[i].seconds = std::min(steps[i].seconds, other.steps[i].seconds);
    }
};

Flight Fly(const std::string& scenario) {
    Flight flight;
    simhost::ModuleImage image;
    std::string error;
    if (!simhost::LoadModule(ZV_MODULE_FILE, &image, &error)) {
        flight.output = error;
        return flight;
    }
    std::ifstream script(scenario);
    if (!script) {
        flight.output = "cannot read " + scenario;
        simhost::UnloadModule(&image);
        return flight;
    }
    // The scenario moves into its own root folder; the next run starts from here again.
    const std::filesystem::path start_folder = std::filesystem::current_path();
    {
        simhost::SimHost host;
        simhost::Panel panel(host, image);
        std::ostringstream out;
        simhost::ScenarioRunner runner(host, panel, out);
        runner.float_traps = false;
        // A second run in the script (a panel state loaded at start-up) maps the module afresh.
        runner.reload_module = [&image](simhost::ModuleImage* loaded, std::string* why) {
            simhost::UnloadModule(&image);
            if (!simhost::LoadModule(ZV_MODULE_FILE, &image, why)) return false;
            *loaded = image;
            return true;
        };
        panel.timing_clock = g_wall_clock ? WallSeconds : ThreadCpuSeconds;
        std::vector<std::string> placed;
        std::vector<uint16_t> placed_label;
        panel.timed_frame = [&](const simhost::Panel::FrameTimes& t) {
            // The gauges are labelled again only when the placed ones change (a second run of
            // the module in the same script places them afresh).
            const auto& instances = panel.instances();
            bool same = placed.size() == instances.size();
            for (size_t i = 0; same && i < instances.size(); ++i)
                same = placed[i] == instances[i].header.name;
            if (!same) {
                placed.clear();
                placed_label.clear();
                for (size_t i = 0; i < instances.size(); ++i) {
                    placed.push_back(instances[i].header.name);
                    int k = 0;
                    for (size_t j = 0; j <= i; ++j) k += placed[j] == placed[i];
                    const std::string label =
                        k > 1 ? placed[i] + "#" + std::to_string(k) : placed[i];
                    const auto found = std::find(flight.labels.begin(), flight.labels.end(), label);
                    placed_label.push_back(static_cast<uint16_t>(found - flight.labels.begin()));
                    if (found == flight.labels.end()) flight.labels.push_back(label);
                }
            }
            flight.gauge_label.insert(flight.gauge_label.end(), placed_label.begin(),
                                      placed_label.end());
            flight.row_start.push_back(flight.gauge_times.size());
            double module = 0.0;
            for (size_t i = 0; i < t.update_seconds.size(); ++i) {
                const double update = std::max(0.0, t.update_seconds[i] - g_clock_cost);
                const double draw = std::max(0.0, t.draw_seconds[i] - g_clock_cost);
                flight.gauge_times.push_back(static_cast<float>(update));
                flight.gauge_times.push_back(static_cast<float>(draw));
                module += update + draw;
            }
            flight.module_seconds.push_back(module);
            flight.host_seconds.push_back(t.host_seconds);
            flight.sim_time.push_back(panel.sim_time());
            if (flight.locations.empty() || flight.locations.back() != runner.location())
                flight.locations.push_back(runner.location());
            flight.location.push_back(static_cast<uint32_t>(flight.locations.size() - 1));
        };
        panel.timed_step = [&](const std::string& step, double seconds) {
            flight.steps.push_back({step, runner.location(), seconds});
        };
        flight.ok = runner.Run(script, std::filesystem::path(scenario).filename().string(),
                               std::filesystem::path(scenario).parent_path().string());
        flight.failed_checks = runner.failed();
        flight.simulated_seconds = panel.sim_time();
        flight.output = out.str();
    }
    simhost::UnloadModule(&image);
    std::error_code ignored;
    std::filesystem::current_path(start_folder, ignored);
    return flight;
}

// A flight crosses from the child process that flew it as plain bytes.
class Bytes {
public:
    template <typename T>
    void Put(const T& value) {
        const char* p = reinterpret_cast<const char*>(&value);
        data.insert(data.end(), p, p + sizeof value);
    }
    template <typename T>
    void Put(const std::vector<T>& values) {
        Put(values.size());
        for (const T& v : values) Put(v);
    }
    void Put(const std::string& text) {
        Put(text.size());
        data.insert(data.end(), text.begin(), text.end());
    }
    void Put(const Step& step) {
        Put(step.name);
        Put(step.location);
        Put(step.seconds);
    }

    template <typename T>
    bool Get(T* value) {
        if (data.size() - at < sizeof *value) return false;
        std::memcpy(value, data.data() + at, sizeof *value);
        at += sizeof *value;
        return true;
    }
    template <typename T>
    bool Get(std::vector<T>* values) {
        size_t n = 0;
        if (!Get(&n) || n > data.size()) return false;
        values->resize(n);
        for (T& v : *values) {
            if (!Get(&v)) return false;
        }
        return true;
    }
    bool Get(std::string* text) {
        size_t n = 0;
        if (!Get(&n) || data.size() - at < n) return false;
        text->assign(data.data() + at, n);
        at += n;
        return true;
    }
    bool Get(Step* step) { return Get(&step->name) && Get(&step->location) && Get(&step->seconds); }

    std::vector<char> data;
    size_t at = 0;
};

void Put(Bytes& b, const Flight& f) {
    b.Put(f.ok);
    b.Put(f.failed_checks);
    b.Put(f.output);
    b.Put(f.simulated_seconds);
    b.Put(f.labels);
    b.Put(f.gauge_label);
    b.Put(f.row_start);
    b.Put(f.gauge_times);
    b.Put(f.module_seconds);
    b.Put(f.host_seconds);
    b.Put(f.sim_time);
    b.Put(f.location);
    b.Put(f.locations);
    b.Put(f.steps);
}

bool Get(Bytes& b, Flight* f) {
    return b.Get(&f->ok) && b.Get(&f->failed_checks) && b.Get(&f->output) &&
           b.Get(&f->simulated_seconds) && b.Get(&f->labels) && b.Get(&f->gauge_label) &&
           b.Get(&f->row_start) && b.Get(&f->gauge_times) && b.Get(&f->module_seconds) &&
           b.Get(&f->host_seconds) && b.Get(&f->sim_time) && b.Get(&f->location) &&
           b.Get(&f->locations) && b.Get(&f->steps);
}

// Flies the scenario in a child process: the module, once loaded, stays in the process (its
// unique symbols keep it from unloading), so a second flight in one process would start from the
// first one's state and with the fonts and drawing caches already warm.
Flight FlyApart(const std::string& scenario) {
    Flight flight;
    char path[] = "/tmp/bench_whole_frame.XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) {
        flight.output = "no temporary file";
        return flight;
    }
    close(fd);
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        Bytes bytes;
        Put(bytes, Fly(scenario));
        std::ofstream out(path, std::ios::binary);
        out.write(bytes.data.data(), static_cast<std::streamsize>(bytes.data.size()));
        _exit(out.good() ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        flight.output = "the flight's process failed";
    } else {
        std::ifstream in(path, std::ios::binary);
        Bytes bytes;
        bytes.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (!Get(bytes, &flight)) {
            flight = Flight();
            flight.output = "the flight's record is cut short";
        }
    }
    std::remove(path);
    return flight;
}

// A flight that ran and whose checks held (or whose failed checks are to be ignored: a scenario
// in the making can still be timed).
bool Usable(const Flight& f) { return f.frames() > 0 && (f.ok || g_ignore_checks); }

Flight g_flight;  // the fastest of the runs
bool g_ran = false;
std::string g_note;

double Percentile(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0.0;
    const size_t i = static_cast<size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(i, sorted.size() - 1)];
}

double Sum(const std::vector<double>& v) {
    double sum = 0.0;
    for (double x : v) sum += x;
    return sum;
}

void BM_WholeFlight(benchmark::State& state) {
    for (auto _ : state) {
        g_ran = true;
        g_flight = FlyApart(g_scenario);
        for (int run = 1; run < g_runs && Usable(g_flight); ++run) {
            Flight again = FlyApart(g_scenario);
            if (!Usable(again)) {
                g_flight = std::move(again);
            } else if (!g_flight.SameShape(again)) {
                g_note = "runs differ in frames or gauges: figures of the first run only";
                break;
            } else {
                g_flight.KeepFastest(again);
            }
        }
        if (!Usable(g_flight)) {
            state.SkipWithError("the scenario failed (its report follows)");
            break;
        }
        state.SetIterationTime(Sum(g_flight.module_seconds));
    }
    if (!Usable(g_flight)) return;
    std::vector<double> sorted = g_flight.module_seconds;
    std::sort(sorted.begin(), sorted.end());
    size_t slow = 0;
    for (double s : sorted) slow += Ms(s) > g_slow_ms;
    state.counters["frames"] = static_cast<double>(sorted.size());
    state.counters["mean_ms"] = Ms(Sum(sorted) / static_cast<double>(sorted.size()));
    state.counters["p99_ms"] = Ms(Percentile(sorted, 0.99));
    state.counters["worst_ms"] = Ms(sorted.back());
    state.counters["slow"] = static_cast<double>(slow);
}
BENCHMARK(BM_WholeFlight)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

struct GaugeStats {
    std::string label;
    double update_sum = 0.0, update_worst = 0.0;
    double draw_sum = 0.0, draw_worst = 0.0;
    double worst_total = 0.0;  // update and draw of one frame
};

// The gauges that took the most of one frame, largest first.
std::string TopGauges(const Flight& r, size_t frame) {
    const size_t n = r.RowSize(frame);
    const float* row = &r.gauge_times[r.row_start[frame]];
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i) order[i] = i;
    auto total = [row](size_t i) { return row[2 * i] + row[2 * i + 1]; };
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return total(a) > total(b); });
    std::string text;
    for (size_t k = 0; k < n && k < 3; ++k) {
        const size_t i = order[k];
        char part[160];
        std::snprintf(part, sizeof part, "%s%s update %.2f draw %.2f", k ? "; " : "",
                      r.labels[r.gauge_label[r.row_start[frame] / 2 + i]].c_str(), Ms(row[2 * i]),
                      Ms(row[2 * i + 1]));
        text += part;
    }
    return text;
}

void PrintReport(const Flight& r) {
    if (!Usable(r)) {
        std::printf("%s%s\n", r.output.c_str(),
                    r.frames() == 0 ? "the scenario ran no frames" : "");
        return;
    }
    if (!r.ok)
        std::printf("\n%d checks of the scenario failed (--ignore-checks)\n", r.failed_checks);
    std::vector<double> sorted = r.module_seconds;
    std::sort(sorted.begin(), sorted.end());
    const double sum = Sum(sorted);
    const double frames = static_cast<double>(sorted.size());
    std::printf("\n%s: %zu frames, %.0f s simulated, the fastest of %d runs%s%s\n",
                g_scenario.c_str(), sorted.size(), r.simulated_seconds, g_runs,
                g_note.empty() ? "" : "; ", g_note.c_str());
    std::printf("%s time; a clock reading (%.3f us) taken off every gauge's update and draw\n",
                g_wall_clock ? "wall-clock" : "the thread's CPU", g_clock_cost * 1e6);
    std::printf(
        "module frame (ms): mean %.3f  p50 %.3f  p90 %.3f  p99 %.3f  p99.9 %.3f  worst %.3f\n",
        Ms(sum / frames), Ms(Percentile(sorted, 0.5)), Ms(Percentile(sorted, 0.9)),
        Ms(Percentile(sorted, 0.99)), Ms(Percentile(sorted, 0.999)), Ms(sorted.back()));
    std::printf("simhost's own work per frame (not the module's): mean %.3f ms\n",
                Ms(Sum(r.host_seconds) / frames));

    std::vector<GaugeStats> gauges(r.labels.size());
    for (size_t i = 0; i < gauges.size(); ++i) gauges[i].label = r.labels[i];
    for (size_t f = 0; f < r.frames(); ++f) {
        const float* row = &r.gauge_times[r.row_start[f]];
        for (size_t i = 0; i < r.RowSize(f); ++i) {
            GaugeStats& g = gauges[r.gauge_label[r.row_start[f] / 2 + i]];
            const double update = row[2 * i], draw = row[2 * i + 1];
            g.update_sum += update;
            g.draw_sum += draw;
            g.update_worst = std::max(g.update_worst, update);
            g.draw_worst = std::max(g.draw_worst, draw);
            g.worst_total = std::max(g.worst_total, update + draw);
        }
    }
    std::sort(gauges.begin(), gauges.end(), [](const GaugeStats& a, const GaugeStats& b) {
        return a.update_sum + a.draw_sum > b.update_sum + b.draw_sum;
    });
    std::printf("\n%-18s %10s %10s %10s %10s %10s %7s\n", "gauge (ms)", "upd mean", "upd worst",
                "draw mean", "draw worst", "worst", "share");
    double rest_mean = 0.0, rest_worst = 0.0;
    int rest = 0;
    for (const GaugeStats& g : gauges) {
        const double mean = (g.update_sum + g.draw_sum) / frames;
        // Gauges that never cost 0.1 ms go on one line.
        if (g.worst_total < 1e-4 && Ms(mean) < 0.01) {
            rest_mean += mean;
            rest_worst = std::max(rest_worst, g.worst_total);
            ++rest;
            continue;
        }
        std::printf("%-18s %10.4f %10.3f %10.4f %10.3f %10.3f %6.1f%%\n", g.label.c_str(),
                    Ms(g.update_sum / frames), Ms(g.update_worst), Ms(g.draw_sum / frames),
                    Ms(g.draw_worst), Ms(g.worst_total), 100.0 * mean * frames / sum);
    }
    if (rest) {
        std::printf("%-18s %10s %10s %10s %10s %10.3f %6.1f%%  (mean %.4f together)\n",
                    ("other " + std::to_string(rest)).c_str(), "", "", "", "", Ms(rest_worst),
                    100.0 * rest_mean * frames / sum, Ms(rest_mean));
    }

    std::printf("\nbetween frames (ms): ");
    double clicks = 0.0;
    const Step* worst_click = nullptr;
    int click_count = 0;
    for (const Step& s : r.steps) {
        if (s.name.rfind("click", 0) == 0) {
            clicks += s.seconds;
            ++click_count;
            if (!worst_click || s.seconds > worst_click->seconds) worst_click = &s;
            continue;
        }
        std::printf("%s %.1f; ", s.name.c_str(), Ms(s.seconds));
    }
    std::printf("\n%d clicks, mean %.3f ms", click_count,
                click_count ? Ms(clicks / click_count) : 0.0);
    if (worst_click) {
        std::printf(", worst %.3f ms (%s at %s)", Ms(worst_click->seconds),
                    worst_click->name.c_str(), worst_click->location.c_str());
    }
    std::printf("\n");
    for (const Step& s : r.steps) {
        if (s.name.rfind("click", 0) == 0 && Ms(s.seconds) > g_slow_ms)
            std::printf("  %s at %s: %.2f ms\n", s.name.c_str(), s.location.c_str(), Ms(s.seconds));
    }

    size_t slow = 0;
    for (double s : sorted) slow += Ms(s) > g_slow_ms;
    std::printf("\n%zu frames over %.1f ms\n", slow, g_slow_ms);
    size_t shown = 0;
    for (size_t f = 0; f < r.frames(); ++f) {
        if (Ms(r.module_seconds[f]) <= g_slow_ms) continue;
        if (++shown > 50) {
            std::printf("... and %zu more\n", slow - 50);
            break;
        }
        std::printf("frame %zu t=%.2f s %.2f ms at %s: %s\n", f + 1, r.sim_time[f],
                    Ms(r.module_seconds[f]), r.locations[r.location[f]].c_str(),
                    TopGauges(r, f).c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    g_scenario = ZV_SOURCE_DIR "/tests/scenarios/whole_flight.scn";
    // Our own flags out of the way of the benchmark library's.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--scenario=", 11) == 0) {
            g_scenario = std::filesystem::absolute(argv[i] + 11).string();
        } else if (std::strncmp(argv[i], "--runs=", 7) == 0) {
            g_runs = std::max(1, std::atoi(argv[i] + 7));
        } else if (std::strcmp(argv[i], "--clock=wall") == 0) {
            g_wall_clock = true;
        } else if (std::strcmp(argv[i], "--clock=cpu") == 0) {
            g_wall_clock = false;
        } else if (std::strcmp(argv[i], "--ignore-checks") == 0) {
            g_ignore_checks = true;
        } else if (std::strncmp(argv[i], "--slow-ms=", 10) == 0) {
            g_slow_ms = std::atof(argv[i] + 10);
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    g_clock_cost = ClockCost(g_wall_clock ? WallSeconds : ThreadCpuSeconds);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!g_ran) return 0;
    PrintReport(g_flight);
    return Usable(g_flight) ? 0 : 1;
}
