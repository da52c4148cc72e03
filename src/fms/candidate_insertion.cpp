// Edits that take their fix from the waypoint candidates: a picked waypoint, an airway's exit.
#include "fms/airway_insertion.h"
#include "fms/route_editing.h"
#include "frame/gnlu_state.h"
#include "navdb/airways.h"
#include "navdb/waypoint_lookup.h"

void InsertModDisco(int32_t n) {
    const NavDbRecord& candidate = WptCandidates(1);
    FlightPlanLeg leg;
    leg.ident = candidate.ident.view();
    leg.lat = candidate.lat;
    leg.lon = candidate.lon;
    leg.type = candidate.kind.view();
    leg.freq = candidate.info.view();
    InsertModLegWithDisco(n, leg);
}

void PickWptCandidate(int32_t n) {
    if (n < 1 || n > wpt_candidate_count || n > kWptCandidateCapacity) return;
    const NavDbRecord chosen = WptCandidates(n);
    NavDbRecord& first = WptCandidates(1);
    first.ident = chosen.ident;
    first.lat = chosen.lat;
    first.lon = chosen.lon;
    first.kind = chosen.kind;
    first.info = chosen.info;
}

int32_t InsertAirwayFromCandidate(int32_t r) {
    const LegIdent wanted = RouteRow(r).to;
    if (wanted.empty()) return 0;
    const int32_t count =
        wpt_candidate_count < kWptCandidateCapacity ? wpt_candidate_count : kWptCandidateCapacity;
    for (int32_t k = 1; k <= count; ++k) {
        if (k == airway_entry_index) continue;
        if (!(WptCandidates(k).ident == wanted.view())) continue;
        edit_mod_plan = 1;
        airway_exit_index = k;
        DeleteRouteRow(r);
        InsertAirwayLegs();
        return 1;
    }
    return 0;
}
