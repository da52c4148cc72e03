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

namespace {

// The ident of row `at` of the modifiable plan once `removed` legs from `first` on are gone.
std::string_view RowIdentAfterRemoval(int32_t at, int32_t first, int32_t removed) {
    const int32_t last = mod_fpln_last - removed;
    if (at < 0 || at > last + 1) return {};
    if (at == last + 1) return kEndOfRouteIdent;
    return ModFlightPlan[at < first ? at : at + removed].ident.view();
}

}  // namespace

int32_t InsertAirwayFromCandidate(int32_t r) {
    const LegIdent wanted = RouteRow(r).to;
    if (wanted.empty()) return 0;
    const int32_t count =
        wpt_candidate_count < kWptCandidateCapacity ? wpt_candidate_count : kWptCandidateCapacity;
    for (int32_t k = 1; k <= count; ++k) {
        if (k == airway_entry_index) continue;
        if (!(WptCandidates(k).ident == wanted.view())) continue;
        // Asked about the plan as it will be without the row: a refused insertion must not
        // cost the pilot the row.
        int32_t first = 0;
        int32_t end = 0;
        const int32_t removed = RouteRowLegs(r, first, end) ? end - first + 1 : 0;
        if (AirwayInsertionLeg(true, airway_entry_index, k, mod_stpos, mod_fpln_last - removed,
                               RowIdentAfterRemoval(mod_stpos, first, removed)) < 0) {
            return kAirwayInsertionRefused;
        }
        edit_mod_plan = 1;
        airway_exit_index = k;
        DeleteRouteRow(r);
        InsertAirwayLegs();
        return 1;
    }
    return 0;
}
