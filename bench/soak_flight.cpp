// soak_flight: hours of flight through the module's exports, watching for anything that grows.
//
// The module is loaded as the simulator loads it; a scenario script (bench/soak_flight.scn by
// default) sets up the cockpit and the flight, then this program runs frames at 18 Hz, every
// gauge updating and offered its draw each frame (their refresh gates decide whether they draw),
// and samples the process at the start and after every interval: resident memory, heap in use,
// the module's live drawing objects and the open files. The verdict compares the later half of
// the run with the earlier: its highest memory figures within a small slack of the earlier
// half's highest, its last objects and files exactly equal to the first interval's.
//
// usage: soak_flight [--module PATH] [--script FILE] [--hours H] [--interval-minutes M]
#include <dirent.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "aircraft.h"
#include "module_image.h"
#include "panel.h"
#include "scenario.h"
#include "sim_host.h"
#include "tool_usage.h"

namespace {

constexpr double kFrameRate = 18.0;
constexpr uint32_t kHeadingBugEvent = 0x101FA;
// Allocator bookkeeping and the host's own buffers settle within the first interval; beyond
// these a figure counts as growth.
constexpr int64_t kHeapSlackBytes = 64 * 1024;
constexpr int64_t kRssSlackBytes = 1024 * 1024;

struct Sample {
    double hours = 0.0;
    double wall_seconds = 0.0;  // spent on this interval's frames
    int64_t rss = 0;            // bytes
    int64_t heap = 0;           // bytes in use
    int32_t live_objects = -1;  // the module's drawing objects; -1 when it does not say
    int32_t open_files = 0;
    uint64_t draws = 0;        // graphics the gauges made in the interval (one per drawn frame)
    uint64_t bug_events = 0;   // heading-bug events the module sent (its steering)
    uint64_t sound_calls = 0;  // calls on the recording sound device
    double lat = 0.0, lon = 0.0, alt = 0.0, hdg = 0.0;
};

int64_t ResidentBytes() {
    long pages_total = 0, pages_resident = 0;
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return -1;
    const int read = std::fscanf(statm, "%ld %ld", &pages_total, &pages_resident);
    std::fclose(statm);
    return read == 2 ? int64_t{pages_resident} * sysconf(_SC_PAGESIZE) : -1;
}

int64_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<int64_t>(info.uordblks + info.hblkhd);
}

int32_t OpenFiles() {
    DIR* dir = opendir("/proc/self/fd");
    if (!dir) return -1;
    int32_t count = 0;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] != '.') ++count;
    }
    closedir(dir);
    return count - 1;  // the listing's own descriptor
}

void PrintHeader() {
    std::printf("%7s %8s %10s %10s %6s %5s %8s %6s %6s %9s %9s %6s %4s\n", "hour", "wall s",
                "RSS KiB", "heap KiB", "objs", "fds", "draws", "bugs", "sounds", "lat", "lon",
                "alt", "hdg");
}

void PrintRow(const Sample& s) {
    std::printf("%7.2f %8.1f %10" PRId64 " %10" PRId64 " %6d %5d %8" PRIu64 " %6" PRIu64
                " %6" PRIu64 " %9.4f %9.4f %6.0f %4.0f\n",
                s.hours, s.wall_seconds, s.rss / 1024, s.heap / 1024, s.live_objects, s.open_files,
                s.draws, s.bug_events, s.sound_calls, s.lat, s.lon, s.alt, s.hdg);
    std::fflush(stdout);
}

std::string Folder(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

std::string Absolute(const std::string& path) {
    char* real = realpath(path.c_str(), nullptr);
    if (!real) return path;
    std::string result = real;
    std::free(real);
    return result;
}

constexpr const char* kUsage =
    "usage: soak_flight [--module PATH] [--script FILE] [--hours H] [--interval-minutes M]\n";

int Usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string module_path = ZV_MODULE_FILE;
    std::string script_path = ZV_SOURCE_DIR "/bench/soak_flight.scn";
    double hours = 10.0;
    double interval_minutes = 60.0;
    if (const auto stop = tool_usage::Check(
            argc, argv, kUsage, {"--module", "--script", "--hours", "--interval-minutes"}))
        return *stop;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return Usage();
        if (arg == "--module") {
            module_path = argv[++i];
        } else if (arg == "--script") {
            script_path = argv[++i];
        } else if (arg == "--hours") {
            hours = std::atof(argv[++i]);
        } else if (arg == "--interval-minutes") {
            interval_minutes = std::atof(argv[++i]);
        } else {
            return Usage();
        }
    }
    if (!(hours > 0.0) || !(interval_minutes > 0.0)) return Usage();
    module_path = Absolute(module_path);
    script_path = Absolute(script_path);
    std::ifstream script(script_path);
    if (!script) {
        std::fprintf(stderr, "soak_flight: cannot read %s\n", script_path.c_str());
        return 2;
    }

    simhost::ModuleImage image;
    std::string error;
    if (!simhost::LoadModule(module_path, &image, &error)) {
        std::fprintf(stderr, "soak_flight: %s\n", error.c_str());
        return 2;
    }
    const gfx::DrawnStringAccess* drawing = image.drawn_strings;
    const uint64_t interval_frames =
        static_cast<uint64_t>(std::llround(interval_minutes * 60.0 * kFrameRate));
    const uint64_t total_frames = static_cast<uint64_t>(std::llround(hours * 3600.0 * kFrameRate));

    std::vector<Sample> samples;
    bool setup_ok = false;
    int32_t objects_after_unload = -1;
    const auto soak_start = std::chrono::steady_clock::now();
    {
        simhost::SimHost host;
        simhost::Panel panel(host, image);
        simhost::ScenarioRunner runner(host, panel, std::cout);
        runner.RunLines(script, script_path.substr(script_path.find_last_of('/') + 1),
                        Folder(script_path));
        simhost::Aircraft* aircraft = runner.aircraft();
        // The recording device keeps a mix of everything played for a scenario's sound file,
        // 44 KB a simulated second: the device goes on hearing every call, the mix stops.
        if (image.sound_record) image.sound_record->set_mix_rate(0);
        setup_ok = runner.failed() == 0 && aircraft->enabled();
        if (!setup_ok) {
            std::fprintf(stderr, "soak_flight: the set-up script failed (or set no aircraft)\n");
        } else {
            std::printf("soak: %" PRIu64 " frames at %.0f Hz, a sample every %" PRIu64
                        " frames, every placed gauge offered update and draw each frame\n",
                        total_frames, kFrameRate, interval_frames);
            PrintHeader();
            Sample s;
            auto take = [&](double at_hours) {
                s.hours = at_hours;
                s.rss = ResidentBytes();
                s.heap = HeapInUse();
                s.live_objects = drawing && drawing->live_objects ? drawing->live_objects() : -1;
                s.open_files = OpenFiles();
                s.lat = aircraft->lat;
                s.lon = aircraft->lon;
                s.alt = aircraft->alt;
                s.hdg = aircraft->hdg_true;
                samples.push_back(s);
                PrintRow(s);
                s = Sample{};
            };
            take(0.0);
            uint32_t graphics_made = drawing ? drawing->graphics_made() : 0;
            auto interval_start = std::chrono::steady_clock::now();
            for (uint64_t frame = 1; frame <= total_frames; ++frame) {
                panel.Frame();
                // The host's own records of what the module did would grow for ever: count them
                // and let them go every frame.
                for (const simhost::KeyEventRecord& event : host.key_events()) {
                    if (event.from_module && event.id == kHeadingBugEvent) ++s.bug_events;
                }
                host.ClearKeyEvents();
                s.sound_calls += panel.sound_calls().size();
                panel.ClearSoundCalls();
                aircraft->track.clear();
                if (frame % interval_frames == 0 || frame == total_frames) {
                    const auto now = std::chrono::steady_clock::now();
                    s.wall_seconds = std::chrono::duration<double>(now - interval_start).count();
                    if (drawing) {
                        const uint32_t made = drawing->graphics_made();
                        s.draws = made - graphics_made;  // the counter wraps
                        graphics_made = made;
                    }
                    take(static_cast<double>(frame) / (3600.0 * kFrameRate));
                    interval_start = std::chrono::steady_clock::now();
                }
            }
        }
        runner.End();
        objects_after_unload = drawing && drawing->live_objects ? drawing->live_objects() : -1;
    }
    simhost::UnloadModule(&image);
    if (!setup_ok) return 2;

    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - soak_start).count();
    std::printf("wall time %.0f s for %" PRIu64 " frames (%.3f ms a frame)\n", wall, total_frames,
                1000.0 * wall / static_cast<double>(total_frames));
    std::printf("drawing objects alive after the module's shutdown: %d\n", objects_after_unload);
    if (samples.size() < 3) {
        std::printf("verdict: too short to judge (fewer than two intervals)\n");
        return 0;
    }
    // The start-up's allocations (the navigation database, fonts, sounds) are made within the
    // first interval, but the heap settles only as the flight meets each of its phases and the
    // allocator's free lists fill: one sample is no baseline. The highest figures of the later
    // half against those of the earlier half (from the first interval on): memory that leaks
    // sets new highs all along, memory that settled does not.
    const Sample& first = samples[1];
    const Sample& last = samples.back();
    const size_t later = 1 + (samples.size() - 1) / 2;  // the later half's first sample
    int64_t heap_before = 0, rss_before = 0, heap_after = 0, rss_after = 0;
    for (size_t i = 1; i < samples.size(); ++i) {
        int64_t& heap = i < later ? heap_before : heap_after;
        int64_t& rss = i < later ? rss_before : rss_after;
        heap = std::max(heap, samples[i].heap);
        rss = std::max(rss, samples[i].rss);
    }
    const int64_t heap_growth = heap_after - heap_before;
    const int64_t rss_growth = rss_after - rss_before;
    const bool flat = heap_growth <= kHeapSlackBytes && rss_growth <= kRssSlackBytes &&
                      last.live_objects == first.live_objects &&
                      last.open_files == first.open_files && objects_after_unload <= 0;
    std::printf("highest from hour %.2f to %.2f against hour %.2f to %.2f: heap %+" PRId64
                " B, RSS %+" PRId64 " KiB; drawing objects %+d, open files %+d\n",
                samples[later].hours, last.hours, first.hours, samples[later - 1].hours,
                heap_growth, rss_growth / 1024, last.live_objects - first.live_objects,
                last.open_files - first.open_files);
    std::printf("verdict: %s\n", flat ? "flat" : "GROWS");
    return flat ? 0 : 1;
}
