// One whole EADI frame at the design size, 330 x 310, with the Cairo back end: the sphere and
// ladder, the tape with both barber poles and every marker, the flight director, the deviation
// scales and every annunciation field, with all objects made and deleted inside the draw.
#include <benchmark/benchmark.h>

#include "cockpit/module_state.h"
#include "displays/eadi.h"
#include "fms/autoflight_state.h"
#include "fms/avionics_update.h"
#include "frame/avionics_state.h"
#include "frame/cockpit_settings.h"
#include "frame/control_state.h"
#include "frame/gauge_declarations.h"
#include "frame/settings.h"
#include "frame/speed_entries.h"
#include "sim_host.h"
#include "surfaces.h"

namespace {

void FlyingState(simhost::SimHost& host) {
    ResetModuleState();
    ImportTable.panel_services_entry.pointer = host.services();
    RestoreSettingDefaults();
    host.SetToken(63, 250 * 128.0);  // maximum speed
    host.SetToken(792, 1);           // flight director
    host.SetToken(49, 1);            // NAV 1 signal
    host.SetTokenInt(46, 0xC0);      // an ILS
    host.SetToken(615, 200);         // decision height
    host.SetToken(907, 30);          // flaps
    efis_pwr = 1;
    pfd_brt = 1.0;
    irs1 = irs2 = 1;
    ehsi_crs_mode = 1;
    DisplayLdgChkLst = 1;
    ldg_chklst_step = 6;
    pitch = -3;
    bank = 12;
    fd_bank = 20;
    fd_pitch = 5;
    ias = 160.4;
    ap_spdbug = 150;
    v1 = 150;
    trp_vr = 155;
    trp_v2 = 165;
    VS = 1200;
    RA = 900;
    cdi = 20;
    plane_mach = 0.45;
    ap_master = 1.0;
    app_mode = 1;
    autothrottle_active = 1.0;
    trp_n1_mode = 1;
}

void BM_EadiFrame330x310(benchmark::State& state) {
    simhost::UseSimhostFonts();
    simhost::SimHost host;
    FlyingState(host);
    GdiplusConnect(&host);
    simhost::Surface surface;
    simhost::CreateSurface(330, 310, &surface);
    const int32_t size[2] = {330, 310};
    for (auto _ : state) {
        DrawEadi(surface.device_context, size, 1, 1);
        simhost::SyncPixels(surface);
        benchmark::DoNotOptimize(surface.pixels[0]);
    }
    state.counters["live_objects"] = gfx::LiveObjectCount();
    simhost::DestroySurface(&surface);
    GdiplusDisconnect(&host);
    ImportTable.panel_services_entry.pointer = nullptr;
}
BENCHMARK(BM_EadiFrame330x310)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
