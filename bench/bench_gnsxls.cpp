// The GNS-XLS screen on Linux: one drawn INITIALIZATION frame at the screen element's own size,
// 292 x 217, with the armed IDENT and POS fields, font and brushes made and deleted inside the
// draw; a frame that the refresh gate skips, which must make no object at all; the last sub-page
// of a full active plan with its ETE column; NAVIGATION sub-page 1 in flight; DIR CLOSEST ARP in
// the densest region of the world-size data, with the nearby lists kept and with them rebuilt in
// every frame; the VNAV leg list of a 200-leg route on its last sub-page, and its sub-page 1.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "big_airport_world.h"
#include "cockpit/module_state.h"
#include "fms/avionics_update.h"
#include "fms/route_state.h"
#include "fms/vertical_profile.h"
#include "fms/vnav_tracking.h"
#include "fms/waypoint_sequencing.h"
#include "frame/avionics_state.h"
#include "frame/display_support.h"
#include "frame/flash_counter.h"
#include "frame/gauge_declarations.h"
#include "frame/gnlu_state.h"
#include "frame/module_entry.h"
#include "frame/settings.h"
#include "gnsxls/gnsxls_frame.h"
#include "gnsxls/gnsxls_route_pages.h"
#include "gnsxls/gnsxls_screen.h"
#include "navdb/airport_file.h"
#include "navdb/airport_procedures.h"
#include "navdb/airways.h"
#include "navdb/flight_plan.h"
#include "navdb/nav_records.h"
#include "navdb/navdb_loader.h"
#include "navdb/nearby_lists.h"
#include "navdb/waypoint_lookup.h"
#include "platform/gfx.h"
#include "platform/gfx_record.h"
#include "sim_host.h"
#include "surfaces.h"
#include "world_navdata.h"

namespace {

struct Unit {
    simhost::SimHost host;
    simhost::Surface surface;
    int user = 0;

    Unit() {
        simhost::UseSimhostFonts();
        simhost::CreateSurface(292, 217, &surface);
        ImportTable.panel_services_entry.pointer = host.services();
        host.SetToken(8, 40);
        host.SetToken(9, 2012);
        host.SetToken(6, 12);
        host.SetToken(7, 5);
        GdiplusConnect(&user);
        gnsxls_power_state = kGnsXlsOn;
        gnsxls_page = kGnsXlsInitializationPage;
        ref_airport = "EGLL";
        gnsxls_ref_lat = 51.4775;
        gnsxls_ref_lon = -0.461389;
        GnsXlsLineState(kGnsXlsRightLine4) = kGnsXlsFirstArmed;
    }
    ~Unit() {
        GdiplusDisconnect(&user);
        ImportTable.panel_services_entry.pointer = nullptr;
        simhost::DestroySurface(&surface);
        ResetGnsXlsScreen();
    }
};

void BM_InitializationFrame292x217(benchmark::State& state) {
    Unit unit;
    FmsRefreshRate = 0;  // every frame draws
    for (auto _ : state) {
        DrawGnsXls(GnsXlsDisplay(), unit.surface.device_context, 292, 217);
        simhost::SyncPixels(unit.surface);
        benchmark::DoNotOptimize(unit.surface.pixels[0]);
    }
}
BENCHMARK(BM_InitializationFrame292x217)->Unit(benchmark::kMicrosecond);

void BM_GatedFrame(benchmark::State& state) {
    Unit unit;
    FmsRefreshRate = 1;  // redraws on phase 0 only
    global_flash_ctr = 5;
    const int32_t live = gfx::LiveObjectCount();
    const uint32_t graphics = gfx::GraphicsMadeCount();
    for (auto _ : state) {
        DrawGnsXls(GnsXlsDisplay(), unit.surface.device_context, 292, 217);
    }
    state.counters["graphics_made"] = gfx::GraphicsMadeCount() - graphics;
    state.counters["objects_live"] = gfx::LiveObjectCount() - live;
    global_flash_ctr = 0;
    FmsRefreshRate = 12;
}
BENCHMARK(BM_GatedFrame)->Unit(benchmark::kNanosecond);

void BM_ActivePlan200LegsLastSubpageEte(benchmark::State& state) {
    Unit unit;
    FmsRefreshRate = 0;
    gnsxls_page = kGnsXlsFplPage;
    gnsxls_fpl_view = 1;
    gnsxls_fpl_column = gnsxls_fpl_column_choice = 1;
    for (int32_t i = 0; i <= kPlanMaxIndex; ++i) {
        MakePlaceholderLeg(FlightPlan[i], "WPT");
        FlightPlan[i].lat = 40.0 + i * 0.1;
        FlightPlan[i].lon = -100.0 + i * 0.05;
    }
    fpln_last = kPlanMaxIndex;
    stpos = 1;
    gsp = 300.0;
    lat = 39.9;
    lon = -100.0;
    DrawGnsXls(GnsXlsDisplay(), unit.surface.device_context, 292, 217);
    gnsxls_fpl_subpage = gnsxls_fpl_subpage_count;  // the walk from the aircraft is longest
    for (auto _ : state) {
        DrawGnsXls(GnsXlsDisplay(), unit.surface.device_context, 292, 217);
        simhost::SyncPixels(unit.surface);
        benchmark::DoNotOptimize(unit.surface.pixels[0]);
    }
    ResetModuleState();
}
BENCHMARK(BM_ActivePlan200LegsLastSubpageEte)->Unit(benchmark::kMicrosecond);

// NAVIGATION sub-page 1 of a full route in flight, with every line drawn: the next waypoint's
// time and course (two great-circle solutions per frame), the wind and the LNAV prompt armed.
void BM_NavigationSubpage1Frame(benchmark::State& state) {
    Unit unit;
    FmsRefreshRate = 0;
    gnsxls_page = kGnsXlsNavigationPage;
    gnsxls_nav_subpage = 1;
    for (int32_t i = 0; i <= kPlanMaxIndex; ++i) {
        MakePlaceholderLeg(FlightPlan[i], "WPT");
        FlightPlan[i].lat = 40.0 + i * 0.1;
        FlightPlan[i].lon = -100.0 + i * 0.05;
    }
    fpln_last = kPlanMaxIndex;
    stpos = 100;
    ActWpt[0].FrId = "WPT";
    ActWpt[0].ToId = "WPT";
    ActWpt[0].crs = 17.0;
    gsp = 300.0;
    tas = 280.0;
    WS = 25.0;
    WD = 270.0;
    wpt_dist = 3.2;
    wpt_ete_hours = wpt_ete_minutes = 0.0;
    lat = 49.85;
    lon = -95.0;
    GnsXlsLineState(kGnsXlsRightLine5) = kGnsXlsFirstArmed;
    gnsxls_nav_lnav_prompt = 1;
    for (auto _ : state) {
        DrawGnsXls(GnsXlsDisplay(), unit.surface.device_context, 292, 217);
        simhost::SyncPixels(unit.surface);
        benchmark::DoNotOptimize(unit.surface.pixels[0]);
    }
    ResetModuleState();
}
BENCHMARK(BM_NavigationSubpage1Frame)->Unit(benchmark::kMicrosecond);

// The world-size data, written once for the closest-airport frames.
struct FullWorld {
    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 ("zv146_gnsxls_world_" + std::to_string(::getpid()));
    FullWorld() {
        worldgen::WriteWorldNavdata(root, worldgen::World::kFull);
        CopyString(root.string().c_str(), sim_root_folder);
        LoadNavDatabase();
    }
    ~FullWorld() {
        sim_root_folder[0] = '\0';
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
};

// `rebuild`: the aircraft alternates between two points 300 NM apart, so that every frame builds
// both airport lists anew (the worst frame); otherwise it stays at the dense centre.
void DirClosestArpFrames(benchmark::State& state, bool rebuild) {
    FullWorld world;
    Unit unit;
    FmsRefreshRate = 0;
    gnsxls_page = kGnsXlsDirectPage;
    gnsxls_direct_subpage = gnsxls_direct_subpage_count = 2;
    fpln_last = -1;
    stpos = kNoActiveLeg;
    lat = worldgen::kDenseCentre.lat;
    lon = worldgen::kDenseCentre.lon;
    DrawGnsXls(GnsXlsDisplay(), unit.surface.device_context, 292, 217);
    int frame = 0;
    for (auto _ : state) {
        if (rebuild) lat = worldgen::kDenseCentre.lat + (++frame % 2 == 0 ? 0.0 : 5.0);
        DrawGnsXls(GnsXlsDisplay(), unit.surface.device_context, 292, 217);
        simhost::SyncPixels(unit.surface);
        benchmark::DoNotOptimize(unit.surface.pixels[0]);
    }
    state.counters["airports"] = airport_count;
    state.counters["close_airports"] = close_airport_count;
    ResetModuleState();
}
void BM_DirClosestArpDenseCentre(benchmark::State& state) { DirClosestArpFrames(state, false); }
BENCHMARK(BM_DirClosestArpDenseCentre)->Unit(benchmark::kMicrosecond);
void BM_DirClosestArpListsRebuilt(benchmark::State& state) { DirClosestArpFrames(state, true); }
BENCHMARK(BM_DirClosestArpListsRebuilt)->Unit(benchmark::kMicrosecond);

// The world-size data with the airport of most procedures last in the airport file (the lookup
// reads the whole file), its procedures behind 2,000 other airports' sections, and one airway of
// 200 fixes at the end of the airway file.
struct ProcedureWorld {
    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 ("zv146_gnsxls_procs_" + std::to_string(::getpid()));
    ProcedureWorld() {
        worldgen::WriteWorldNavdata(root);
        const std::filesystem::path folder = root / "Zarvelle" / "Navdata";
        std::ofstream(folder / "apts.txt", std::ios::app) << bigairport::AirportLine();
        bigairport::WriteProcedureFiles(folder);
        std::ofstream airways(folder / "awys.txt", std::ios::app);
        for (int k = 1; k <= kLongAirwayFixes; ++k) {
            airways << "Q999 " << k << " QF" << k << " " << 40.0 + k * 0.05 << " -100.000000\n";
        }
        airways.close();
        CopyString(root.string().c_str(), sim_root_folder);
        LoadNavDatabase();
    }
    ~ProcedureWorld() {
        sim_root_folder[0] = '\0';
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    static constexpr int kLongAirwayFixes = 200;
};

// The airport typed on DEPARTURE or ARRIVAL and confirmed: ENTER on the typed ident (the airport
// looked up, the slot loaded, DATABASE WPT shown), then ENTER on DATABASE WPT (the slot loaded
// again and the first list built), as the pilot's one action of two presses.
void AirportEnter(benchmark::State& state, int32_t page) {
    ProcedureWorld world;
    Unit unit;
    FmsRefreshRate = 0;
    const auto press_enter = [&] {
        gnsxls_enter_key = 1;
        DrawGnsXls(GnsXlsDisplay(), unit.surface.device_context, 292, 217);
    };
    for (auto _ : state) {
        state.PauseTiming();
        ResetGnsXlsLineStates();
        TmpDepAptId = TmpDestAptId = kUnsetText;
        gnsxls_page = page;
        GnsXlsLineState(kGnsXlsRightLine1) = kGnsXlsFirstArmed;
        gnsxls_entry_pending = 1;
        gnsxls_scratchpad = bigairport::kAirport;
        state.ResumeTiming();
        press_enter();
        press_enter();
    }
    const AirportProcBlock& slot = AirportProcData[page == kGnsXlsDeparturePage ? 1 : 2];
    if (gnsxls_page != page || slot.runway_count != 2 ||
        (page == kGnsXlsDeparturePage ? slot.sid_count : slot.star_count) != 200) {
        state.SkipWithError("the airport was not confirmed");
    }
    state.counters["procedures"] =
        page == kGnsXlsDeparturePage ? slot.sid_count : slot.star_count + slot.app_count;
    ResetModuleState();
}
void BM_DepartureAirportEnter(benchmark::State& state) {
    AirportEnter(state, kGnsXlsDeparturePage);
}
BENCHMARK(BM_DepartureAirportEnter)->Unit(benchmark::kMillisecond)->Iterations(10);
void BM_ArrivalAirportEnter(benchmark::State& state) { AirportEnter(state, kGnsXlsArrivalPage); }
BENCHMARK(BM_ArrivalAirportEnter)->Unit(benchmark::kMillisecond)->Iterations(10);

// What the typed ENTER adds before the load: the airport's line looked up in the world's file.
void BM_AirportLookupLastLine(benchmark::State& state) {
    ProcedureWorld world;
    for (auto _ : state) {
        AirportFileReader reader(kAirportProcLineLimit);
        std::string_view rest;
        benchmark::DoNotOptimize(reader.Open() && reader.FindAirport(bigairport::kAirport, rest));
    }
}
BENCHMARK(BM_AirportLookupLastLine)->Unit(benchmark::kMillisecond);

// The FPL entry "#Q999" behind a route fix of it: the airway's fixes read from the world's
// airway file into the candidates, the AIRWAY page shown.
void BM_AirwayEntryOnFpl(benchmark::State& state) {
    ProcedureWorld world;
    Unit unit;
    FmsRefreshRate = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ResetGnsXlsLineStates();
        gnsxls_page = kGnsXlsFplPage;
        gnsxls_fpl_view = 1;
        MakePlaceholderLeg(FlightPlan[0], "ORIG");
        MakePlaceholderLeg(FlightPlan[1], "QF1");
        MakePlaceholderLeg(FlightPlan[2], "DEST");
        fpln_last = 2;
        PickGnsXlsRow(PlanId::Active, 1);
        gnsxls_scratchpad = "#Q999";
        gnsxls_entry_pending = 1;
        state.ResumeTiming();
        gnsxls_enter_key = 1;
        DrawGnsXls(GnsXlsDisplay(), unit.surface.device_context, 292, 217);
    }
    if (gnsxls_page != kGnsXlsAirwayPage || wpt_candidate_count != 200) {
        state.SkipWithError("the airway was not loaded");
    }
    ResetModuleState();
}
BENCHMARK(BM_AirwayEntryOnFpl)->Unit(benchmark::kMillisecond)->Iterations(10);

// ENTER on AIRWAY with the airway's 199th fix picked: its fixes go in after the route's fix until
// the active plan holds 200 legs (last index 199), and the FPL page is armed on the leg after.
void BM_AirwayEnterFillsPlan(benchmark::State& state) {
    ProcedureWorld world;
    Unit unit;
    FmsRefreshRate = 0;
    LoadAirwayCandidatesOf(PlanId::Active, "#Q999");
    int32_t last = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ResetGnsXlsLineStates();
        gnsxls_page = kGnsXlsAirwayPage;
        gnsxls_fpl_view = 1;
        edit_mod_plan = 0;
        for (int32_t i = 0; i <= kPlanMaxIndex; ++i) FlightPlan[i] = FlightPlanLeg();
        MakePlaceholderLeg(FlightPlan[0], "ORIG");
        MakePlaceholderLeg(FlightPlan[1], "QF1");
        MakePlaceholderLeg(FlightPlan[2], "DEST");
        fpln_last = 2;
        PickGnsXlsRow(PlanId::Active, 1);
        airway_entry_index = 1;
        airway_exit_index = ProcedureWorld::kLongAirwayFixes - 1;
        state.ResumeTiming();
        gnsxls_enter_key = 1;
        DrawGnsXls(GnsXlsDisplay(), unit.surface.device_context, 292, 217);
        last = fpln_last;
    }
    if (gnsxls_page != kGnsXlsFplPage || last != kPlanMaxIndex - 1) {
        state.SkipWithError("the plan was not filled");
    }
    state.counters["plan_last"] = last;
    ResetModuleState();
}
BENCHMARK(BM_AirwayEnterFillsPlan)->Unit(benchmark::kMicrosecond);
// The VNAV leg list of a 200-leg route, rebuilt in every frame with both marks: its last
// sub-page (the whole route walked to reach it) and sub-page 1.
void VnavFrames(benchmark::State& state, bool last_subpage) {
    Unit unit;
    FmsRefreshRate = 0;
    gnsxls_page = kGnsXlsVnavPage;
    for (int32_t i = 0; i <= kPlanMaxIndex; ++i) {
        MakePlaceholderLeg(FlightPlan[i], "WPT");
        FlightPlan[i].lat = 40.0 + i * 0.1;
        FlightPlan[i].lon = -100.0 + i * 0.05;
        FlightPlan[i].alt = 20000.0;
    }
    fpln_last = kPlanMaxIndex;
    stpos = 1;
    bod_pos = kPlanMaxIndex;
    cruise_alt = 35000;
    toc_leg = 20;
    tod_leg = 180;
    toc_lat = 42.0;
    toc_lon = -99.0;
    gsp = 300.0;
    VS = 1500.0;
    alt = 20000.0;
    cross_at_nm = 60.0;
    lat = 39.9;
    lon = -100.0;
    DrawGnsXls(GnsXlsDisplay(), unit.surface.device_context, 292, 217);
    gnsxls_vnav_subpage = last_subpage ? gnsxls_vnav_subpage_count : 1;
    for (auto _ : state) {
        DrawGnsXls(GnsXlsDisplay(), unit.surface.device_context, 292, 217);
        simhost::SyncPixels(unit.surface);
        benchmark::DoNotOptimize(unit.surface.pixels[0]);
    }
    state.counters["subpages"] = gnsxls_vnav_subpage_count;
    ResetModuleState();
}
void BM_VnavLegList200LegsLastSubpage(benchmark::State& state) { VnavFrames(state, true); }
BENCHMARK(BM_VnavLegList200LegsLastSubpage)->Unit(benchmark::kMicrosecond);
void BM_VnavSubpage1Route200Legs(benchmark::State& state) { VnavFrames(state, false); }
BENCHMARK(BM_VnavSubpage1Route200Legs)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
