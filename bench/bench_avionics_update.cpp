// The per-tick avionics update with an active route of 60, 120 and 200 legs (the plan's
// capacity), LNAV and VNAV engaged, the aircraft moving along the route. The host's services are a
// flat token array here, so the figures are the module's own work. Heap allocations inside the
// timed ticks are counted: there must be none.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "allocation_counter.h"
#include "fms/autopilot_modes.h"
#include "fms/avionics_update.h"
#include "fms/vertical_profile.h"
#include "fms/vnav_tracking.h"
#include "fms/waypoint_sequencing.h"
#include "frame/gauge_declarations.h"
#include "navdb/flight_plan.h"
#include "navdb/geometry.h"
#include "platform/gauge_api.h"

using bench_alloc::allocations;

namespace {

// A host that answers token look-ups from an array and counts key events.
double tokens[1024];
long key_events = 0;

void LookupVar(TokenVar* var) {
    std::memset(&var->value, 0, sizeof var->value);
    if (var->id < 1024) var->value.d = tokens[var->id];
}
int32_t TriggerKeyEvent(uint32_t, uint32_t) {
    ++key_events;
    return 1;
}
int32_t ExecuteCalculatorCode(const char*, double* d, int32_t* i, const char** t) {
    if (d) *d = 0.0;
    if (i) *i = 0;
    if (t) *t = "";
    return 0;
}

PanelServices services{};

constexpr double kLatUnit = 8.998425275459816e-06;
constexpr double kLonUnit = 1.278976924368144e-12;

void SetPosition(double la, double lo) {
    tokens[71] = la / kLatUnit;
    tokens[72] = (lo < 0 ? lo + 360.0 : lo) / kLonUnit;
}

// `scale` 1: legs of about 12 NM; 0.1: of about 1.2 NM, the climb and the descent over dozens.
void SetUp(int legs, double scale = 1.0) {
    services.lookup_var = LookupVar;
    services.trigger_key_event = TriggerKeyEvent;
    services.execute_calculator_code = ExecuteCalculatorCode;
    ImportTable.panel_services_entry.pointer = &services;
    ResetFlightPlans();
    ResetAvionicsUpdate();

    // A zig-zag route eastwards, an at-altitude restriction eight legs before the destination (a
    // bottom of descent short of it).
    for (int i = 0; i <= legs; ++i) {
        FlightPlanLeg& leg = FlightPlan[i];
        MakePlaceholderLeg(leg, i == 0 ? "ORIG" : i == legs ? "DEST" : "WPT");
        leg.lat = 45.0 + (i % 2 == 0 ? 0.0 : 0.1 * scale);
        leg.lon = 5.0 + 0.25 * scale * i;
        leg.alt = i == 0 || i == legs ? 0.0 : kNoValue;
        if (i == legs - 8) {
            leg.alt = 9000.0;
            leg.restr = 1;
        }
    }
    fpln_last = legs;
    cruise_alt = init_cruise_alt = 31000;
    bod_pos = legs;
    stpos = 1;
    fms_fpln_active = kRouteActive;
    ActWpt[0].fr_lat = FlightPlan[0].lat;
    ActWpt[0].fr_lon = FlightPlan[0].lon;
    ActWpt[0].to_lat = FlightPlan[1].lat;
    ActWpt[0].to_lon = FlightPlan[1].lon;
    lat = FlightPlan[0].lat;
    lon = FlightPlan[0].lon;
    alt = 3000.0;
    CalcVnavProfile(cruise_alt, 1);
    CalcTocPosition(0);
    CalcTodPosition(0);
    CalcBodAndCrossAlt();
    FindTocTodLegs();
    lnav = 1;
    vnav = 1;
    ap1 = 1;

    tokens[61] = 280.0;                 // IAS
    tokens[74] = 20000.0;               // altitude
    tokens[614] = 20000.0 / 3.2808399;  // radio altitude, metres
    tokens[551] = 420.0 * 1.68781;      // ground speed, ft/s
    tokens[81] = tokens[86] = 90.0;     // heading
    tokens[103] = tokens[106] = 1.0;    // autopilot, heading hold
    tokens[336] = 1.0;                  // simulation rate
}

// The next tick's clock, and the aircraft a tick further towards the TO point at 420 kt.
void NextTick(double& tick, double& la, double& lo) {
    tick += 1.0;
    tokens[1] = tick;
    double d = 0, crs = 0;
    CalcDistCourse(la, lo, FlightPlan[stpos].lat, FlightPlan[stpos].lon, d, crs);
    CalcPointAtCourseDist(la, lo, crs, 420.0 / 3600.0 / 18.0, la, lo);
    SetPosition(la, lo);
}

void BM_AvionicsUpdatePerTick(benchmark::State& state) {
    const int legs = static_cast<int>(state.range(0));
    SetUp(legs);
    // The aircraft moves along the first legs of the route, 420 kt ground speed.
    double tick = 0.0;
    double la = FlightPlan[0].lat, lo = FlightPlan[0].lon;
    auto one_tick = [&] {
        NextTick(tick, la, lo);
        UpdateAvionics();
    };
    for (int i = 0; i < 18 * 60; ++i) one_tick();  // a minute to settle

    const long before = allocations.load();
    long ticks = 0;
    for (auto _ : state) {
        one_tick();
        ++ticks;
        if (stpos >= legs - 2) {
            state.PauseTiming();
            SetUp(legs);
            la = FlightPlan[0].lat;
            lo = FlightPlan[0].lon;
            state.ResumeTiming();
        }
    }
    const long allocated = allocations.load() - before;
    state.counters["allocs_per_tick"] =
        benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(ticks));
    state.counters["legs_sequenced"] = static_cast<double>(stpos);
    if (allocated != 0) state.SkipWithError("heap allocations inside the avionics update");
}
BENCHMARK(BM_AvionicsUpdatePerTick)->Arg(60)->Arg(120)->Arg(200);

// The heaviest ticks: a guidance run (sequencing check, steering, VNAV tracking) every time.
void BM_AvionicsUpdateGuidanceTick(benchmark::State& state) {
    SetUp(static_cast<int>(state.range(0)));
    double tick = 0.0;
    SetPosition(FlightPlan[0].lat, FlightPlan[0].lon + 0.05);
    for (auto _ : state) {
        tick += 1.0;
        tokens[1] = tick;
        global_flash_2_ctr = 35;  // the counters wrap this tick: phase 0, a guidance run
        UpdateAvionics();
    }
}
BENCHMARK(BM_AvionicsUpdateGuidanceTick)->Arg(60)->Arg(120)->Arg(200);

// A whole flight along the route, every tick timed on its own: the climb from 3,000 ft at
// 2,500 ft/min to the cruise level, the cruise, and from the top of descent down at 2,500 ft/min
// to 1,500 ft, until the last legs. Each iteration flies the same flight; a tick's time is the
// fastest of its runs (the machine's other work only ever adds), and the worst of those is the
// figure the pilot feels. The mean is over every tick of every flight.
void BM_AvionicsFlight(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const int legs = static_cast<int>(state.range(0));
    const double scale = state.range(1) == 1 ? 1.0 : 0.1;
    std::vector<double> fastest;  // by tick of the flight
    fastest.reserve(1 << 20);
    double total_us = 0.0;
    long ticks = 0, allocated = 0, passages = 0;
    bool descended = false;
    for (auto _ : state) {
        SetUp(legs, scale);
        double tick = 0.0, altitude = 3000.0;
        double la = FlightPlan[0].lat, lo = FlightPlan[0].lon;
        size_t n = 0;
        const long before = allocations.load();
        while (stpos < legs - 1 && n < fastest.capacity()) {
            NextTick(tick, la, lo);
            const double rate = 2500.0 / 60.0 / 18.0;
            if (tod == 1) {
                altitude = std::max(1500.0, altitude - rate);
                descended = true;
            } else {
                altitude = std::min(static_cast<double>(cruise_alt), altitude + rate);
            }
            tokens[74] = altitude;
            tokens[614] = altitude / 3.2808399;
            const int32_t leg_before = stpos;
            const auto t0 = Clock::now();
            UpdateAvionics();
            const auto t1 = Clock::now();
            if (stpos != leg_before) ++passages;
            const double us = std::chrono::duration<double, std::micro>(t1 - t0).count();
            if (n == fastest.size()) fastest.push_back(us);  // within the reserved storage
            fastest[n] = std::min(fastest[n], us);
            ++n;
            total_us += us;
            ++ticks;
        }
        allocated += allocations.load() - before;
    }
    state.counters["worst_tick_us"] = *std::max_element(fastest.begin(), fastest.end());
    state.counters["mean_tick_us"] = total_us / static_cast<double>(ticks);
    state.counters["ticks"] = static_cast<double>(ticks) / static_cast<double>(state.iterations());
    state.counters["passages"] =
        static_cast<double>(passages) / static_cast<double>(state.iterations());
    if (!descended) state.SkipWithError("the flight never reached its top of descent");
    if (allocated != 0) state.SkipWithError("heap allocations inside the avionics update");
}
// Arguments: legs, and 1 for legs of 12 NM, 0 for legs of 1.2 NM.
BENCHMARK(BM_AvionicsFlight)
    ->Args({60, 1})
    ->Args({120, 1})
    ->Args({200, 1})
    ->Args({120, 0})
    ->Args({200, 0})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
