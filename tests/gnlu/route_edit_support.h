// Routes for the GNLU route-page tests: legs by ident, placed 0.2 degrees apart eastwards.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "navdb/flight_plan.h"
#include "navdb/waypoint_lookup.h"

namespace gnlutest {

inline FlightPlanLeg RouteLeg(const std::string& ident, double lat, double lon) {
    FlightPlanLeg leg;
    MakePlaceholderLeg(leg, ident.c_str());
    leg.lat = lat;
    leg.lon = lon;
    leg.type = ident == kDiscoIdent ? "" : "INT";
    return leg;
}

// ModFlightPlan as these idents, leg 0 first; the last is the destination.
inline void SetModRoute(const std::vector<std::string>& idents) {
    for (size_t i = 0; i < idents.size(); ++i) {
        ModFlightPlan[static_cast<int32_t>(i)] = RouteLeg(idents[i], 51.0, -1.0 + 0.2 * i);
    }
    mod_fpln_last = static_cast<int32_t>(idents.size()) - 1;
}

// The same route active and modifiable, with the active leg `active`.
inline void SetActiveRoute(const std::vector<std::string>& idents, int32_t active) {
    SetModRoute(idents);
    for (int32_t i = 0; i <= mod_fpln_last; ++i) FlightPlan[i] = ModFlightPlan[i];
    fpln_last = mod_fpln_last;
    stpos = active;
    fms_fpln_active = 3;
}

// A route of `last` legs after the origin: "F01".. and the destination "DEST".
inline std::vector<std::string> NumberedRoute(int32_t last) {
    std::vector<std::string> idents{"ORIG"};
    for (int32_t i = 1; i < last; ++i) {
        char ident[8];
        std::snprintf(ident, sizeof ident, "F%02d", i % 100);
        idents.emplace_back(ident);
    }
    idents.emplace_back("DEST");
    return idents;
}

inline std::vector<std::string> ModIdents() {
    std::vector<std::string> idents;
    for (int32_t i = 0; i <= mod_fpln_last; ++i)
        idents.emplace_back(ModFlightPlan[i].ident.c_str());
    return idents;
}

inline void SetCandidates(const std::vector<std::string>& idents) {
    for (size_t i = 0; i < idents.size(); ++i) {
        NavDbRecord& c = WptCandidates(static_cast<int32_t>(i) + 1);
        c = NavDbRecord();
        c.ident = idents[i];
        c.lat = 52.0 + 0.1 * i;
        c.lon = 1.0 + 0.1 * i;
        c.kind = "I";
    }
    wpt_candidate_count = static_cast<int32_t>(idents.size());
}

}  // namespace gnlutest
