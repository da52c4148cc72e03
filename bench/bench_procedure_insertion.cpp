// The procedure insertions at their largest: 80 leg rows (the most a list holds) going into plans
// that already hold long procedures, so that every old leg is removed and every later leg moved.
// Each iteration first puts the plan back from a saved copy; RestoreOnly times that alone.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "fms/holds.h"
#include "fms/procedure_insertion.h"
#include "fms/route_state.h"
#include "navdb/flight_plan.h"
#include "navdb/terminal_procedures.h"

namespace {

constexpr int32_t kRows = kProcLegRowCapacity;

FlightPlanLeg Fix(const std::string& ident, const char* tag, int32_t i) {
    FlightPlanLeg leg;
    MakePlaceholderLeg(leg, ident.c_str());
    leg.lat = 40.0 + i * 0.01;
    leg.lon = 5.0 + i * 0.01;
    leg.type = "INT";
    leg.proc = tag;
    return leg;
}

// Origin, `sid` legs of an old SID, `en_route` fixes, `star` legs of an old STAR, `appr` legs of
// an old approach, destination.
std::vector<FlightPlanLeg> Plan(int32_t sid, int32_t en_route, int32_t star, int32_t appr) {
    std::vector<FlightPlanLeg> legs;
    FlightPlanLeg origin = Fix("ORIG", "", 0);
    origin.type = "APT";
    legs.push_back(origin);
    for (int32_t i = 0; i < sid; ++i) legs.push_back(Fix("D" + std::to_string(i), "SID", i));
    for (int32_t i = 0; i < en_route; ++i) legs.push_back(Fix("E" + std::to_string(i), "", i));
    for (int32_t i = 0; i < star; ++i) legs.push_back(Fix("A" + std::to_string(i), "STAR", i));
    for (int32_t i = 0; i < appr; ++i) legs.push_back(Fix("P" + std::to_string(i), "APPR", i));
    FlightPlanLeg dest = Fix("DEST", "", 0);
    dest.type = "APT";
    legs.push_back(dest);
    return legs;
}

void Restore(PlanId plan, const std::vector<FlightPlanLeg>& legs) {
    FlightPlanBuffer& buffer = PlanLegs(plan);
    for (size_t i = 0; i < legs.size(); ++i) buffer[static_cast<int32_t>(i)] = legs[i];
    PlanLast(plan) = static_cast<int32_t>(legs.size()) - 1;
}

void FillRows(CheckedArray<ProcLegRow, kProcLegRowCapacity + 1>& rows, int32_t& count,
              const char* prefix) {
    count = kRows;
    for (int32_t r = 1; r <= kRows; ++r) {
        rows[r] = ProcLegRow();
        rows[r].wpt = (prefix + std::to_string(r)).c_str();
        rows[r].alt_text = r % 3 == 0 ? "5000+" : "7000";
        rows[r].role = r == 1 ? "IAF" : "";
        rows[r].proc_tag = "PROC.TRANS";
        rows[r].lat = 45.0 + r * 0.01;
        rows[r].lon = 6.0;
    }
}

void Prepare() {
    ResetFlightPlans();
    ResetHolds();
    ResetRouteState();
    AirportProcData[1].ident = "ORIG";
    AirportProcData[2].ident = "DEST";
    FillRows(SidLegRows, sid_leg_row_count, "S");
    FillRows(StarLegRows, star_leg_row_count, "T");
    FillRows(AppLegRows, app_leg_row_count, "Q");
}

// A 80-leg SID replaced by another: 80 removals, then 80 insertions in front of 30 legs.
void BM_SidModReplacesALongSid(benchmark::State& state) {
    Prepare();
    const std::vector<FlightPlanLeg> legs = Plan(kRows, 30, 0, 0);
    mod_stpos = 1;
    for (auto _ : state) {
        Restore(PlanId::Mod, legs);
        InsertSidMod();
        benchmark::DoNotOptimize(mod_fpln_last);
    }
}
BENCHMARK(BM_SidModReplacesALongSid);

// A STAR of 80 rows inserted in front of a 60-leg approach of the active plan, every later leg
// moved at each row.
void BM_StarActiveInFrontOfAnApproach(benchmark::State& state) {
    Prepare();
    const std::vector<FlightPlanLeg> legs = Plan(0, 40, 0, 60);
    for (auto _ : state) {
        Restore(PlanId::Active, legs);
        stpos = 5;
        InsertStarActive();
        benchmark::DoNotOptimize(fpln_last);
    }
}
BENCHMARK(BM_StarActiveInFrontOfAnApproach);

// An approach of 80 rows in place of an old one, with the navaid look-up of every fix.
void BM_ApproachModReplacesAnApproach(benchmark::State& state) {
    Prepare();
    const std::vector<FlightPlanLeg> legs = Plan(0, 40, 20, 60);
    for (auto _ : state) {
        Restore(PlanId::Mod, legs);
        fms_fpln_active = kRouteEntering;
        InsertApproachMod(1);
        benchmark::DoNotOptimize(mod_fpln_last);
    }
}
BENCHMARK(BM_ApproachModReplacesAnApproach);

void BM_RestoreOnly(benchmark::State& state) {
    Prepare();
    const std::vector<FlightPlanLeg> legs = Plan(kRows, 30, 0, 0);
    for (auto _ : state) {
        Restore(PlanId::Mod, legs);
        benchmark::DoNotOptimize(mod_fpln_last);
    }
}
BENCHMARK(BM_RestoreOnly);

}  // namespace

BENCHMARK_MAIN();
