// Cost of the GNLU: one drawn frame of each page of the first pages at 796 x 604 pixels, full of
// text (Cairo included), a frame the refresh gate skips (and the drawing objects it makes: none),
// and a connect with 499 route files of 60 legs in the route folder, whose list the connect
// rebuilds (warm file cache).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fms/stored_routes.h"
#include "fms/waypoint_sequencing.h"
#include "frame/aircraft_identification.h"
#include "frame/avionics_state.h"
#include "frame/control_state.h"
#include "frame/display_support.h"
#include "frame/flash_counter.h"
#include "frame/gauge_table.h"
#include "frame/gnlu_state.h"
#include "frame/module_entry.h"
#include "frame/settings.h"
#include "gnlu/gnlu_keys.h"
#include "gnlu/gnlu_pages.h"
#include "gnlu/gnlu_screen.h"
#include "gnlu/stored_panel_list.h"
#include "platform/gfx.h"
#include "platform/gfx_record.h"
#include "sim_host.h"
#include "surfaces.h"

namespace {

constexpr int kWidth = 796;
constexpr int kHeight = 604;

struct Screen {
    Screen() {
        setenv("FONTCONFIG_FILE", ZV_SOURCE_DIR "/simhost/fonts/fonts.conf", 1);
        ImportTable.panel_services_entry.pointer = host.services();
        RestoreSettingDefaults();
        simhost::CreateSurface(kWidth, kHeight, &surface);
        GdiplusConnect(this);
        ESS_AC = 1;
        std::snprintf(aircraft_model, sizeof aircraft_model, "AVRO-RJ100");
        std::snprintf(engine_model, sizeof engine_model, "LF507-1F");
        std::snprintf(airac_cycle_text, sizeof airac_cycle_text, "AIRAC 1302");
        std::snprintf(airac_valid_text, sizeof airac_valid_text, "FEB07MAR06/13");
        ref_airport = "EGLL";
        lat = 51.4775;
        lon = -0.461389;
        gnlu_scratchpad = "ABCDEFGHIJKLMNOPQRSTUVWX";
        // Full lists: every row of the sub-page shown holds a name.
        stored_fpln_count = 12;
        for (int32_t n = 1; n <= 12; ++n) {
            StoredFlightPlans(n).name = ("EGLLLFPG" + std::to_string(n) + ".RTE").c_str();
        }
        panel_state_file_count = 12;
        for (int32_t n = 1; n <= 12; ++n) {
            panel_state_files[n] = ("SAVPNL_1303" + std::to_string(10 + n) + ".PNL").c_str();
        }
    }
    ~Screen() {
        GdiplusDisconnect(this);
        simhost::DestroySurface(&surface);
        ImportTable.panel_services_entry.pointer = nullptr;
        ESS_AC = 0;
    }
    void Frame() {
        global_flash_ctr = 0;
        gfx::ClearDrawnStrings();
        DrawGnlu(surface.device_context, kWidth, kHeight, 1);
    }
    simhost::SimHost host;
    simhost::Surface surface;
};

void BM_GnluPage(benchmark::State& state) {
    Screen screen;
    const int32_t page = static_cast<int32_t>(state.range(0));
    int32_t strings = 0;
    for (auto _ : state) {
        gnlu_page = page;
        screen.Frame();
        strings = gfx::DrawnStringCount();
    }
    state.counters["strings"] = strings;
    gnlu_page = kGnluIdentPage;
}
BENCHMARK(BM_GnluPage)
    ->ArgName("page")
    ->Arg(kGnluIdentPage)
    ->Arg(kGnluPosInitPage)
    ->Arg(kGnluInitRefIndexPage)
    ->Arg(kGnluTakeoffRefPage)
    ->Arg(kGnluStoredFlightPlansPage)
    ->Arg(kGnluStoredPanelsPage)
    ->Unit(benchmark::kMicrosecond);

// Phase 14 with the default rate: nothing is drawn and no object is made.
void BM_GnluSkippedFrame(benchmark::State& state) {
    Screen screen;
    const int32_t before = gfx::LiveObjectCount();
    int32_t made = 0;
    for (auto _ : state) {
        global_flash_ctr = 14;
        DrawGnlu(screen.surface.device_context, kWidth, kHeight, 1);
        made += gfx::LiveObjectCount() - before;
    }
    state.counters["objects_alive_after"] = made;
}
BENCHMARK(BM_GnluSkippedFrame);

// The connect of the GNLU gauge with 499 route files of 60 legs (the list is rebuilt on every
// connect); the files stay cached between iterations.
void BM_GnluConnectWith499Routes(benchmark::State& state) {
    simhost::SimHost host;
    ImportTable.panel_services_entry.pointer = host.services();
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("zv146_bench_gnlu_" + std::to_string(getpid()));
    const std::filesystem::path folder = root / "Zarvelle" / "flightplans";
    std::filesystem::create_directories(folder);
    std::string route = "[FlightPlan]\n";
    for (int leg = 0; leg < 60; ++leg) {
        char line[128];
        std::snprintf(
            line, sizeof line, "%-16s %-2.5f  %-3.5f  %-3s %-6s %-7s %-s\n",
            leg == 0 ? "EGLL" : (leg == 59 ? "LFPG" : ("WP" + std::to_string(leg)).c_str()),
            51.0 - 0.02 * leg, -0.5 + 0.05 * leg, leg == 0 || leg == 59 ? "APT" : "INT", "---", "",
            "");
        route += line;
    }
    for (int n = 1; n <= 499; ++n) {
        std::ofstream(folder / ("ROUTE" + std::to_string(n) + ".RTE"), std::ios::binary) << route;
    }
    CopyString(root.string().c_str(), sim_root_folder);
    for (auto _ : state) {
        GnluGaugeCallback(&GNLU_gauge, kServiceConnect, 0);
        GnluGaugeCallback(&GNLU_gauge, kServiceDisconnect, 0);
    }
    state.counters["listed"] = stored_fpln_count;
    sim_root_folder[0] = '\0';
    std::filesystem::remove_all(root);
    ImportTable.panel_services_entry.pointer = nullptr;
}
BENCHMARK(BM_GnluConnectWith499Routes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
