// Cost of the GNLU: one drawn frame of each page of the first pages at 796 x 604 pixels, full of
// text (Cairo included), a frame the refresh gate skips (and the drawing objects it makes: none),
// a connect with 499 route files of 60 legs in the route folder, whose list the connect rebuilds
// (warm file cache), and the DEPARTURES and ARRIVALS pages of the airport with the most
// procedures: their frames, and a frame whose key picks a procedure into a 100-leg route.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "big_airport_world.h"
#include "fms/fuel_figures.h"
#include "fms/procedure_insertion.h"
#include "fms/route_state.h"
#include "fms/stored_routes.h"
#include "fms/vertical_profile.h"
#include "fms/vnav_tracking.h"
#include "fms/waypoint_sequencing.h"
#include "frame/aircraft_identification.h"
#include "frame/avionics_state.h"
#include "frame/control_state.h"
#include "frame/display_support.h"
#include "frame/flash_counter.h"
#include "frame/gauge_declarations.h"
#include "frame/gnlu_state.h"
#include "frame/module_entry.h"
#include "frame/settings.h"
#include "gnlu/gnlu_dep_arr.h"
#include "gnlu/gnlu_keys.h"
#include "gnlu/gnlu_pages.h"
#include "gnlu/gnlu_screen.h"
#include "gnlu/stored_panel_list.h"
#include "navdb/airport_procedures.h"
#include "navdb/flight_plan.h"
#include "navdb/terminal_procedures.h"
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

// A 200-leg route in flight, every row of the page filled: PROGRESS 1 and 2, VNAV CLB (with the
// next constraint ahead of the top of climb), CRZ and DES, PERF INIT.
enum FlightPage { kProgress1, kProgress2, kVnavClimb, kVnavCruise, kVnavDescent, kPerfInit };

void BM_GnluFlightPage(benchmark::State& state) {
    Screen screen;
    for (int32_t i = 0; i <= kPlanMaxIndex; ++i) {
        MakePlaceholderLeg(FlightPlan[i], ("WP" + std::to_string(i)).c_str());
        FlightPlan[i].lat = 0.0;
        FlightPlan[i].lon = 0.1 * i;
        FlightPlan[i].alt = i % 10 == 0 ? 12000.0 : kNoValue;
    }
    fpln_last = kPlanMaxIndex;
    stpos = 100;
    bod_pos = 110;
    fms_fpln_active = kRouteModPending;
    lat = 0.0;
    lon = 9.95;
    gsp = 420.0;
    alt = 31000.0;
    utc_hour = 23.0;
    utc_min = 40.0;
    wpt_dist = 3.0;
    dist_to_dest = 1000.0;
    dist_to_tod = 900.0;
    dist_to_toc = 5.0;
    toc_lat = 0.0;
    toc_lon = 19.0;
    cruise_alt = 31000;
    WS = 40.0;
    HW = -12.0;
    XW = 30.0;
    init_tod = 0;
    ArmPauseAtTod = Arm1xAtTod = PauseAtTod = OneXAtTod = 1;
    passed_wpt_ident = "WP99";
    passed_wpt_time = "2331Z";
    passed_wpt_alt = 31000.0;
    passed_wpt_fuel = 9000.0;
    resv_fuel = 2000.0;
    crz_wind_spd = 50;
    screen.host.SetToken(306, 1.0);        // pounds per gallon
    screen.host.SetToken(289, 8388608.0);  // centre tank full
    screen.host.SetToken(290, 10000.0);    // of 10,000 gallons
    screen.host.SetToken(421, 3000.0);     // pounds per hour
    screen.host.SetExpression("(A:TOTAL WEIGHT,pounds)", {90000.0, 0, ""});
    const auto page = static_cast<FlightPage>(state.range(0));
    toc = page == kVnavClimb ? 0 : 1;
    int32_t strings = 0;
    for (auto _ : state) {
        switch (page) {
            case kProgress1:
            case kProgress2:
                gnlu_page = kGnluProgressPage;
                gnlu_progress_subpage = page == kProgress1 ? 1 : 2;
                break;
            case kVnavClimb:
            case kVnavCruise:
            case kVnavDescent:
                gnlu_page = kGnluVnavPage;
                gnlu_vnav_subpage = 1 + (page - kVnavClimb);
                break;
            case kPerfInit:
                gnlu_page = kGnluPerfInitPage;
                break;
        }
        screen.Frame();
        strings = gfx::DrawnStringCount();
    }
    state.counters["strings"] = strings;
    gnlu_page = kGnluIdentPage;
    ResetFlightPlans();
}
BENCHMARK(BM_GnluFlightPage)
    ->ArgName("progress1_progress2_clb_crz_des_perfinit")
    ->DenseRange(kProgress1, kPerfInit)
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

// The airport with the most procedures as origin and destination, 100 legs between them.
void LoadBigAirportRoute() {
    bigairport::TheWorld().Use();
    LoadAirportProcedures(bigairport::kAirport, 1);
    LoadAirportProcedures(bigairport::kAirport, 2);
    DepAptId = DestAptId = bigairport::kAirport;
    constexpr int32_t kLast = 100;
    for (int32_t i = 0; i <= kLast; ++i) {
        const bool airport = i == 0 || i == kLast;
        MakePlaceholderLeg(ModFlightPlan[i],
                           airport ? bigairport::kAirport : ("WP" + std::to_string(i)).c_str());
        ModFlightPlan[i].lat = -33.0 + 0.01 * i;
        ModFlightPlan[i].lon = -70.0;
    }
    mod_fpln_last = kLast;
    fms_fpln_active = 3;
}

// Sub-page and row of the last entry of a list of `count` entries (five rows a sub-page).
void ShowLastEntry(int32_t count, int32_t& subpage, int32_t& lsk, int32_t first_key) {
    subpage = (count + 4) / 5;
    lsk = first_key + (count - 1) % 5;
}

enum DepArrFrame { kDeparturesList, kDeparturesSidChosen, kArrivalsList, kArrivalsApproachChosen };

void BM_GnluDepArrFrame(benchmark::State& state) {
    Screen screen;
    LoadBigAirportRoute();
    const auto frame = static_cast<DepArrFrame>(state.range(0));
    if (frame == kDeparturesList || frame == kDeparturesSidChosen) {
        OpenGnluDeparturesPage();
        if (frame == kDeparturesSidChosen) {
            ShowLastEntry(AirportProcData[1].rwy_sid_count, gnlu_departures_subpage, gnlu_lsk, 1);
            screen.Frame();
        }
    } else {
        OpenGnluArrivalsPage();
        if (frame == kArrivalsApproachChosen) {
            gnlu_lsk = 7;
            screen.Frame();
        }
    }
    int32_t strings = 0;
    for (auto _ : state) {
        screen.Frame();
        strings = gfx::DrawnStringCount();
    }
    state.counters["strings"] = strings;
    gnlu_page = kGnluIdentPage;
    ResetFlightPlans();
}
BENCHMARK(BM_GnluDepArrFrame)
    ->ArgName("dep_sid_arr_appr")
    ->DenseRange(kDeparturesList, kArrivalsApproachChosen)
    ->Unit(benchmark::kMicrosecond);

enum DepArrPick { kPickSid, kPickSidTransition, kPickStar, kPickApproach };

// One frame whose line key picks the last SID, a transition of it, the last STAR or the last
// approach listed: the lists rebuilt, the leg rows built and inserted, the ROUTE rows rebuilt.
void BM_GnluDepArrPick(benchmark::State& state) {
    Screen screen;
    LoadBigAirportRoute();
    const auto pick = static_cast<DepArrPick>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        fms_fpln_active = 3;
        switch (pick) {
            case kPickSid:
            case kPickSidTransition:
                OpenGnluDeparturesPage();
                ShowLastEntry(AirportProcData[1].rwy_sid_count, gnlu_departures_subpage, gnlu_lsk,
                              1);
                if (pick == kPickSidTransition) {
                    screen.Frame();
                    gnlu_lsk = 2;
                }
                break;
            case kPickStar:
                OpenGnluArrivalsPage();
                ShowLastEntry(AirportProcData[2].rwy_star_count, gnlu_arrivals_subpage, gnlu_lsk,
                              1);
                break;
            case kPickApproach:
                StarId = kUnsetText;
                gnlu_star_sel_flag = 0;
                ListApproaches();
                OpenGnluArrivalsPage();
                ShowLastEntry(approach_list_count, gnlu_arrivals_subpage, gnlu_lsk, 7);
                break;
        }
        state.ResumeTiming();
        screen.Frame();
    }
    state.counters["mod_legs"] = mod_fpln_last;
    state.counters["approaches"] = approach_list_count;
    gnlu_page = kGnluIdentPage;
    ResetFlightPlans();
}
BENCHMARK(BM_GnluDepArrPick)
    ->ArgName("sid_trans_star_appr")
    ->DenseRange(kPickSid, kPickApproach)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
