// The navigation database at world size: loading against a plain reader of the same files, the
// memory its tables hold, ident lookups and nearby-list rebuilds.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "dense_centre_lists.h"
#include "fms/avionics_update.h"
#include "frame/module_entry.h"
#include "frame/text_numbers.h"
#include "navdb/geometry.h"
#include "navdb/nav_records.h"
#include "navdb/navdb_loader.h"
#include "navdb/nearby_lists.h"
#include "navdb/waypoint_lookup.h"
#include "world_navdata.h"

namespace {

// The world-size files, written once per run into a folder of their own: the clustered world and
// a uniform one. Only one is loaded at a time.
class World {
public:
    explicit World(worldgen::Spread spread) {
        root_ = std::filesystem::temp_directory_path() /
                ("zv146_world_" + std::string(spread == worldgen::Spread::kUniform ? "u_" : "") +
                 std::to_string(::getpid()));
        worldgen::WriteWorldNavdata(root_, worldgen::World::kPlain, spread);
    }
    ~World() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    std::filesystem::path folder() const { return root_ / "Zarvelle" / "Navdata"; }
    void Use() const { CopyString(root_.string().c_str(), sim_root_folder); }

private:
    std::filesystem::path root_;
};

World& TheWorld() {
    static World world(worldgen::Spread::kClustered);
    world.Use();
    return world;
}
World& TheUniformWorld() {
    static World world(worldgen::Spread::kUniform);
    world.Use();
    return world;
}

const World* loaded_world = nullptr;

void EnsureLoaded(const World& world = TheWorld()) {
    world.Use();
    if (loaded_world != &world) LoadNavDatabase();
    loaded_world = &world;
}

// The reference: read each line, split it into words and convert the number words; keep nothing.
double PlainRead(const std::filesystem::path& folder) {
    struct File {
        const char* name;
        int first_number, last_number;  // the words (from 0) that are numbers
    } files[] = {{"ints.txt", 2, 3}, {"awys.txt", 3, 4}, {"apts.txt", 3, 4}, {"navs.txt", 2, 3}};
    double sum = 0.0;
    char line[1699];
    for (const File& f : files) {
        FILE* file = std::fopen((folder / f.name).string().c_str(), "rb");
        if (!file) continue;
        while (std::fgets(line, sizeof(line), file)) {
            if (line[0] == ';') continue;
            char* words[6];
            int count = 0;
            char* p = line;
            while (count < 6) {
                while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') ++p;
                if (!*p) break;
                words[count++] = p;
                while (*p && *p != ' ' && *p != '\t' && *p != '\r' && *p != '\n') ++p;
                if (*p) *p++ = '\0';
            }
            for (int w = f.first_number; w <= f.last_number && w < count; ++w) {
                sum += ReadLeadingNumber(words[w]);
            }
        }
        std::fclose(file);
    }
    return sum;
}

// The reference that also keeps the texts, as a plain reader would: per record its text words
// joined in one string and its numbers, in a growing array per file.
struct KeptRecord {
    std::string texts;
    double numbers[2];
};
std::vector<KeptRecord> kept_records[4];

size_t PlainReadKeepingTexts(const std::filesystem::path& folder) {
    const char* names[] = {"ints.txt", "awys.txt", "apts.txt", "navs.txt"};
    const int first_number[] = {2, 3, 3, 2};
    size_t kept = 0;
    char line[1699];
    for (int f = 0; f < 4; ++f) {
        std::vector<KeptRecord>().swap(kept_records[f]);
        FILE* file = std::fopen((folder / names[f]).string().c_str(), "rb");
        if (!file) continue;
        while (std::fgets(line, sizeof(line), file)) {
            if (line[0] == ';') continue;
            KeptRecord& record = kept_records[f].emplace_back();
            int count = 0;
            char* p = line;
            while (count < 6) {
                while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') ++p;
                if (!*p) break;
                char* word = p;
                while (*p && *p != ' ' && *p != '\t' && *p != '\r' && *p != '\n') ++p;
                if (*p) *p++ = '\0';
                const int number = count - first_number[f];
                if (number == 0 || number == 1) {
                    record.numbers[number] = ReadLeadingNumber(word);
                } else {
                    if (!record.texts.empty()) record.texts += ' ';
                    record.texts += word;
                }
                ++count;
            }
        }
        std::fclose(file);
        kept += kept_records[f].size();
    }
    return kept;
}

void BM_PlainReader(benchmark::State& state) {
    const auto folder = TheWorld().folder();
    for (auto _ : state) benchmark::DoNotOptimize(PlainRead(folder));
}
BENCHMARK(BM_PlainReader)->Unit(benchmark::kMillisecond);

void BM_PlainReaderKeepingTexts(benchmark::State& state) {
    const auto folder = TheWorld().folder();
    for (auto _ : state) benchmark::DoNotOptimize(PlainReadKeepingTexts(folder));
}
BENCHMARK(BM_PlainReaderKeepingTexts)->Unit(benchmark::kMillisecond);

void BM_LoadNavDatabase(benchmark::State& state) {
    EnsureLoaded();
    for (auto _ : state) LoadNavDatabase();
    state.counters["navaids"] = navaid_count;
    state.counters["airports"] = airport_count;
    state.counters["intersections"] = intersection_count;
    state.counters["airway_fixes"] = airway_fix_count;
    state.counters["MB_held"] = static_cast<double>(NavDatabaseBytesHeld()) / 1e6;
}
BENCHMARK(BM_LoadNavDatabase)->Unit(benchmark::kMillisecond);

// Every table at its capacity (the full world), with all six nearby lists full: the memory of the
// navigation points, in bytes. bench/navdb_memory measures the same in a 32-bit process.
void BM_MemoryAtCapacity(benchmark::State& state) {
    const auto root =
        std::filesystem::temp_directory_path() / ("zv146_world_full_" + std::to_string(::getpid()));
    worldgen::WriteWorldNavdata(root, worldgen::World::kFull);
    const std::string previous = sim_root_folder;
    CopyString(root.string().c_str(), sim_root_folder);
    for (auto _ : state) LoadNavDatabase();
    BuildNearbyListsAtDenseCentre();
    state.counters["airway_fixes"] = airway_fix_count;
    state.counters["tables_and_indexes_MB"] = static_cast<double>(NavDatabaseBytesHeld()) / 1e6;
    state.counters["all_points_MB"] = static_cast<double>(NavPointsBytesHeld()) / 1e6;
    state.counters["all_points_MiB"] =
        static_cast<double>(NavPointsBytesHeld()) / (1024.0 * 1024.0);
    CopyString(previous.c_str(), sim_root_folder);
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    loaded_world = nullptr;
}
BENCHMARK(BM_MemoryAtCapacity)->Unit(benchmark::kMillisecond)->Iterations(1);

// The loader and both reference readers timed in turn in one loop, so that they share the
// machine's state; the fastest round of each counts. The ratios are the loader's time over each
// reader's.
void BM_LoadOverPlainReader(benchmark::State& state) {
    EnsureLoaded();
    const auto folder = TheWorld().folder();
    using Clock = std::chrono::steady_clock;
    double plain = 1e300, texts = 1e300, load = 1e300;
    auto ms = [](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count();
    };
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(PlainRead(folder));
        const auto t1 = Clock::now();
        LoadNavDatabase();
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(PlainReadKeepingTexts(folder));
        const auto t3 = Clock::now();
        plain = std::min(plain, ms(t1 - t0));
        load = std::min(load, ms(t2 - t1));
        texts = std::min(texts, ms(t3 - t2));
    }
    for (auto& records : kept_records) std::vector<KeptRecord>().swap(records);
    state.counters["plain_ms"] = plain;
    state.counters["plain_keeping_texts_ms"] = texts;
    state.counters["load_ms"] = load;
    state.counters["ratio"] = load / plain;
    state.counters["ratio_to_keeping_texts"] = load / texts;
}
BENCHMARK(BM_LoadOverPlainReader)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_IdentLookup(benchmark::State& state) {
    EnsureLoaded();
    ::lat = 50.0;
    ::lon = 8.0;
    // A navaid ident (three letters: several navaids and often an intersection share it), an
    // intersection ident, an airport ident and one that is nowhere.
    const std::string idents[] = {std::string(NavDbNavaids(1234).ident.view()),
                                  std::string(NavDbIntersections(98765).ident.view()),
                                  std::string(NavDbAirports(4321).ident.view()), "QQQQQQ"};
    const std::string& ident = idents[state.range(0)];
    int32_t found = 0;
    for (auto _ : state) {
        wpt_entry = ident.c_str();
        ResolveWaypointEntry(0);
        found = wpt_candidate_count;
    }
    state.SetLabel(ident + ": " + std::to_string(found) + " candidates");
}
BENCHMARK(BM_IdentLookup)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// The most common three-letter ident of the world: the longest candidate list to sort.
void BM_IdentLookupMostCandidates(benchmark::State& state) {
    EnsureLoaded();
    ::lat = 50.0;
    ::lon = 8.0;
    std::string best;
    int32_t most = 0;
    for (int32_t n = 1; n <= navaid_count; n += 7) {
        wpt_entry = NavDbNavaids(n).ident.c_str();
        ResolveWaypointEntry(0);
        if (wpt_candidate_count > most) {
            most = wpt_candidate_count;
            best = NavDbNavaids(n).ident.c_str();
        }
    }
    for (auto _ : state) {
        wpt_entry = best.c_str();
        ResolveWaypointEntry(0);
    }
    state.SetLabel(best + ": " + std::to_string(wpt_candidate_count) + " candidates");
}
BENCHMARK(BM_IdentLookupMostCandidates)->Unit(benchmark::kMicrosecond);

// Centres: the middle of the densest region (Europe), North America, open ocean.
constexpr double kCentres[][2] = {{50.0, 10.0}, {40.0, -95.0}, {-30.0, -140.0}};

void BM_BuildNear(benchmark::State& state, void (*build)(double, double), const int32_t* count) {
    EnsureLoaded();
    const double lat = kCentres[state.range(0)][0], lon = kCentres[state.range(0)][1];
    for (auto _ : state) build(lat, lon);
    state.counters["entries"] = *count;
}
BENCHMARK_CAPTURE(BM_BuildNear, airway_fixes, BuildNearAirwayFixes, &near_airway_fix_count)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BuildNear, airports, BuildNearAirports, &near_airport_count)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BuildNear, navaids, BuildNearNavaids, &near_navaid_count)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMicrosecond);

void BM_BuildClose(benchmark::State& state, void (*build_near)(double, double),
                   void (*build_close)(double, double), const int32_t* count) {
    EnsureLoaded();
    const double lat = kCentres[state.range(0)][0], lon = kCentres[state.range(0)][1];
    build_near(lat, lon);
    for (auto _ : state) build_close(lat + 0.5, lon + 0.5);
    state.counters["entries"] = *count;
}
BENCHMARK_CAPTURE(BM_BuildClose, airway_fixes, BuildNearAirwayFixes, BuildCloseAirwayFixes,
                  &close_airway_fix_count)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BuildClose, airports, BuildNearAirports, BuildCloseAirports,
                  &close_airport_count)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BuildClose, navaids, BuildNearNavaids, BuildCloseNavaids, &close_navaid_count)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMicrosecond);

// All six lists rebuilt around one centre, as a new position does, on the clustered world (at its
// densest, every near list full) and on the uniform one. Counters: each list's share, in µs.
void BM_AllSixNearbyLists(benchmark::State& state, World& (*world)()) {
    EnsureLoaded(world());
    const double lat = kCentres[state.range(0)][0], lon = kCentres[state.range(0)][1];
    using Clock = std::chrono::steady_clock;
    struct Step {
        const char* name;
        void (*build)(double, double);
        Clock::duration spent;
    } steps[] = {{"near_airports", BuildNearAirports, {}},
                 {"close_airports", BuildCloseAirports, {}},
                 {"near_airway_fixes", BuildNearAirwayFixes, {}},
                 {"close_airway_fixes", BuildCloseAirwayFixes, {}},
                 {"near_navaids", BuildNearNavaids, {}},
                 {"close_navaids", BuildCloseNavaids, {}}};
    for (auto _ : state) {
        for (Step& step : steps) {
            const auto t0 = Clock::now();
            step.build(lat, lon);
            step.spent += Clock::now() - t0;
        }
    }
    for (const Step& step : steps) {
        state.counters[std::string(step.name) + "_us"] =
            std::chrono::duration<double, std::micro>(step.spent).count() /
            static_cast<double>(state.iterations());
    }
    state.counters["entries"] = near_airport_count + close_airport_count + near_airway_fix_count +
                                close_airway_fix_count + near_navaid_count + close_navaid_count;
}
// The slowest centre of the clustered world's densest region (Europe, every 2 degrees): each
// centre's time is the fastest of three rebuilds of all six lists.
void BM_AllSixNearbyListsSlowestCentre(benchmark::State& state) {
    EnsureLoaded();
    using Clock = std::chrono::steady_clock;
    double worst = 0.0, worst_lat = 0.0, worst_lon = 0.0;
    for (auto _ : state) {
        for (double lat = 36.0; lat <= 62.0; lat += 2.0) {
            for (double lon = -10.0; lon <= 30.0; lon += 2.0) {
                double fastest = 1e300;
                for (int run = 0; run < 3; ++run) {
                    const auto t0 = Clock::now();
                    BuildNearAirports(lat, lon);
                    BuildCloseAirports(lat, lon);
                    BuildNearAirwayFixes(lat, lon);
                    BuildCloseAirwayFixes(lat, lon);
                    BuildNearNavaids(lat, lon);
                    BuildCloseNavaids(lat, lon);
                    fastest = std::min(
                        fastest,
                        std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
                }
                if (fastest > worst) {
                    worst = fastest;
                    worst_lat = lat;
                    worst_lon = lon;
                }
            }
        }
    }
    state.counters["slowest_us"] = worst;
    state.counters["at_lat"] = worst_lat;
    state.counters["at_lon"] = worst_lon;
}
BENCHMARK(BM_AllSixNearbyListsSlowestCentre)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_CAPTURE(BM_AllSixNearbyLists, clustered, TheWorld)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_AllSixNearbyLists, uniform, TheUniformWorld)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
