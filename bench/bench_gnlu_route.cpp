// Cost of a route entry on the GNLU's route pages, with the world-size navigation data and a
// route of 190 legs: one drawn frame (796 x 604) that acts on a fix typed on RTE LEGS (the
// lookup, the insertion, the rows and the drawing), on an airway typed in a ROUTE VIA field (the
// last airway of the file, the worst case of its read, inserted from the joining fix to its
// last), and on an ORIGIN and a DEST entry (the last airport of the file, with twenty runways).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fms/plan_edits.h"
#include "fms/route_state.h"
#include "frame/avionics_state.h"
#include "frame/control_state.h"
#include "frame/display_support.h"
#include "frame/flash_counter.h"
#include "frame/gauge_declarations.h"
#include "frame/gnlu_state.h"
#include "frame/module_entry.h"
#include "frame/settings.h"
#include "gnlu/gnlu_keys.h"
#include "gnlu/gnlu_pages.h"
#include "gnlu/gnlu_screen.h"
#include "navdb/flight_plan.h"
#include "navdb/navdb_loader.h"
#include "navdb/waypoint_lookup.h"
#include "platform/gfx_record.h"
#include "sim_host.h"
#include "surfaces.h"
#include "world_navdata.h"

namespace {

constexpr int kWidth = 796;
constexpr int kHeight = 604;
constexpr int32_t kRouteLast = 190;
constexpr const char* kLastAirport = "ZZLA";

// The world-size files with a large airport as the last airport line, loaded once.
class World {
public:
    World() {
        setenv("FONTCONFIG_FILE", ZV_SOURCE_DIR "/simhost/fonts/fonts.conf", 1);
        root_ = std::filesystem::temp_directory_path() /
                ("zv146_bench_gnlu_route_" + std::to_string(::getpid()));
        worldgen::WriteWorldNavdata(root_);
        const std::filesystem::path folder = root_ / "Zarvelle" / "Navdata";
        std::string line = std::string(kLastAirport) + " LARGE_AIRPORT 13 40.64 -73.78";
        for (int i = 1; i <= 20; ++i) {
            char column[96];
            std::snprintf(column, sizeof column, " %02dL_12000_40.6%02d_-73.7%02d_%d", i, i, i,
                          i * 17 % 360);
            line += column;
        }
        std::ofstream(folder / "apts.txt", std::ios::app) << line << "\n";
        // The last airway of the file with its first fix, and the last intersection's ident.
        std::ifstream awys(folder / "awys.txt");
        std::string text;
        while (std::getline(awys, text)) {
            char a[32], f[32];
            if (std::sscanf(text.c_str(), "%31s %*s %31s", a, f) != 2) continue;
            if (last_airway != a) {
                last_airway = a;
                first_fix = f;
            }
            last_fix = f;
        }
        std::ifstream ints(folder / "ints.txt");
        while (std::getline(ints, text)) {
            char f[32];
            if (text.empty() || text[0] == ';' || std::sscanf(text.c_str(), "%31s", f) != 1) {
                continue;
            }
            fix = f;
        }
        CopyString(root_.string().c_str(), sim_root_folder);
        LoadNavDatabase();
    }
    ~World() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    std::string last_airway, first_fix, last_fix, fix;

private:
    std::filesystem::path root_;
};

World& TheWorld() {
    static World world;
    return world;
}

struct Screen {
    Screen() {
        ImportTable.panel_services_entry.pointer = host.services();
        RestoreSettingDefaults();
        simhost::CreateSurface(kWidth, kHeight, &surface);
        GdiplusConnect(this);
        ESS_AC = 1;
    }
    ~Screen() {
        GdiplusDisconnect(this);
        simhost::DestroySurface(&surface);
        ImportTable.panel_services_entry.pointer = nullptr;
        ESS_AC = 0;
    }
    // One drawn frame of `page` acting on line key `lsk` with `entry` in the scratchpad.
    void Frame(int32_t page, int32_t lsk, const std::string& entry) {
        gnlu_page = page;
        gnlu_scratchpad = entry.c_str();
        gnlu_scratchpad_msg.clear();
        gnlu_lsk = lsk;
        global_flash_ctr = 0;
        gfx::ClearDrawnStrings();
        DrawGnlu(surface.device_context, kWidth, kHeight, 1);
    }
    simhost::SimHost host;
    simhost::Surface surface;
};

// An active route of kRouteLast legs, the active leg 1; `joining` and `exit` as legs 1 and 2
// when given.
void SetRoute(const std::string& joining = "", const std::string& exit = "") {
    for (int32_t i = 0; i <= kRouteLast; ++i) {
        char ident[12];
        std::snprintf(ident, sizeof ident, "R%03d", i);
        FlightPlanLeg& leg = FlightPlan[i];
        MakePlaceholderLeg(leg, i == 0 ? "EGLL" : (i == kRouteLast ? "LFPG" : ident));
        leg.lat = 51.0 - 0.01 * i;
        leg.lon = -0.5 + 0.02 * i;
        leg.type = "INT";
    }
    if (!joining.empty()) FlightPlan[1].ident = joining.c_str();
    if (!exit.empty()) FlightPlan[2].ident = exit.c_str();
    fpln_last = kRouteLast;
    stpos = 1;
    fms_fpln_active = 3;
    CopyFlightPlanToMod();
    BuildRouteViaToList();
}

void BM_GnluFixEntryFrame(benchmark::State& state) {
    World& world = TheWorld();
    Screen screen;
    int32_t inserted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SetRoute();
        state.ResumeTiming();
        screen.Frame(kGnluRteLegsPage, 3, world.fix);
        inserted = mod_fpln_last - kRouteLast;
    }
    if (inserted < 1 && gnlu_page != kGnluSelectWptPage) state.SkipWithError("fix not inserted");
    state.counters["legs_added"] = inserted;
    state.counters["candidates"] = wpt_candidate_count;
}
BENCHMARK(BM_GnluFixEntryFrame)->Unit(benchmark::kMillisecond);

void BM_GnluAirwayEntryFrame(benchmark::State& state) {
    World& world = TheWorld();
    Screen screen;
    int32_t added = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SetRoute(world.first_fix, world.last_fix);
        gnlu_route_subpage = 1;
        state.ResumeTiming();
        // The VIA of row 2, whose TO is the airway's last fix: the airway goes in at once.
        screen.Frame(kGnluRoutePage, 5, world.last_airway);
        added = mod_fpln_last - kRouteLast;
    }
    if (added < 1) state.SkipWithError("airway not inserted");
    state.counters["legs_added"] = added;
}
BENCHMARK(BM_GnluAirwayEntryFrame)->Unit(benchmark::kMillisecond);

void BM_GnluOriginEntryFrame(benchmark::State& state) {
    TheWorld();
    Screen screen;
    for (auto _ : state) {
        state.PauseTiming();
        SetRoute();
        gnlu_route_subpage = 1;
        state.ResumeTiming();
        screen.Frame(kGnluRoutePage, 1, kLastAirport);
    }
    if (!(DepAptId == kLastAirport)) state.SkipWithError("origin not taken");
}
BENCHMARK(BM_GnluOriginEntryFrame)->Unit(benchmark::kMillisecond);

void BM_GnluDestEntryFrame(benchmark::State& state) {
    TheWorld();
    Screen screen;
    for (auto _ : state) {
        state.PauseTiming();
        SetRoute();
        gnlu_route_subpage = 1;
        state.ResumeTiming();
        screen.Frame(kGnluRoutePage, 7, kLastAirport);
    }
    if (!(TmpDestAptId == kLastAirport)) state.SkipWithError("destination not taken");
}
BENCHMARK(BM_GnluDestEntryFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
