// A clean route world for each test: empty plans and holds, the aircraft parked at a known
// position, and a simulated host for the simulator reads and the key events.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "fms/autoflight_state.h"
#include "fms/avionics_update.h"
#include "fms/holds.h"
#include "fms/route_editing.h"
#include "fms/route_files.h"
#include "fms/route_state.h"
#include "fms/vertical_profile.h"
#include "frame/gauge_declarations.h"
#include "frame/gnlu_state.h"
#include "frame/speed_entries.h"
#include "navdb/flight_plan.h"
#include "platform/gauge_api.h"
#include "sim_host.h"

namespace route_test {

constexpr uint32_t kOnGroundToken = 60;

// A leg at a position, with the fields an editor writes.
inline FlightPlanLeg Leg(const std::string& ident, double lat, double lon,
                         const char* type = "INT") {
    FlightPlanLeg leg;
    MakePlaceholderLeg(leg, ident.c_str());
    leg.lat = lat;
    leg.lon = lon;
    leg.type = type;
    return leg;
}

// Legs 0..last of ModFlightPlan: the origin "EGLL", fixes "F01".. eastwards, the destination
// "LFPG"; every fix 0.2 degrees east of the one before.
inline void FillModPlan(int32_t last) {
    for (int32_t i = 0; i <= last; ++i) {
        char ident[12];
        std::snprintf(ident, sizeof ident, "F%02d", i);
        const bool airport = i == 0 || i == last;
        ModFlightPlan[i] = Leg(i == 0 ? "EGLL" : (i == last ? "LFPG" : ident), 51.0, -1.0 + 0.2 * i,
                               airport ? "APT" : "INT");
    }
    mod_fpln_last = last;
}

inline std::vector<std::string> ModIdents() {
    std::vector<std::string> idents;
    for (int32_t i = 0; i <= mod_fpln_last; ++i)
        idents.emplace_back(ModFlightPlan[i].ident.c_str());
    return idents;
}

inline std::vector<std::string> ActiveIdents() {
    std::vector<std::string> idents;
    for (int32_t i = 0; i <= fpln_last; ++i) idents.emplace_back(FlightPlan[i].ident.c_str());
    return idents;
}

// Field-by-field equality of two legs, `time` and `mach` aside.
inline bool SameLeg(const FlightPlanLeg& a, const FlightPlanLeg& b) {
    return a.ident == b.ident && a.lat == b.lat && a.lon == b.lon && a.type == b.type &&
           a.airway == b.airway && a.proc == b.proc && a.rwy == b.rwy && a.fix_role == b.fix_role &&
           a.alt == b.alt && a.ias == b.ias && a.crs == b.crs && a.flyover == b.flyover &&
           a.restr == b.restr && a.alt_qual == b.alt_qual && a.hold == b.hold && a.freq == b.freq;
}

class RouteTest : public ::testing::Test {
protected:
    void SetUp() override {
        ImportTable.panel_services_entry.pointer = host.services();
        ResetFlightPlans();
        ResetHolds();
        ResetRouteState();
        gnlu_scratchpad.clear();
        gnlu_scratchpad_msg.clear();
        gnlu_page = 0;
        gnlu_hold_subpage = 1;
        gnlu_hold_subpage_count = 0;
        lnav = 0;
        vnav = 0;
        cruise_alt = 0;
        route_fuel = 0.0;
        lat = 51.0;
        lon = -1.5;
        gsp = 0.0;
        hdg = 90.0;
        mag_var = 0.0;
        climb_ias = 240;
        climb_mach = 0.62;
        SetOnGround(false);
    }
    void TearDown() override {
        EXPECT_EQ(plan_index_faults, 0);
        ImportTable.panel_services_entry.pointer = nullptr;
    }
    void SetOnGround(bool on_ground) { host.SetToken(kOnGroundToken, on_ground ? 1.0 : 0.0); }

    // A route of legs 0..last entered, completed and executed: route state 3, leg 1 active.
    void ActiveRoute(int32_t last) {
        FillModPlan(last);
        fms_fpln_active = 2;
        ActivateRoute();
    }

    simhost::SimHost host;
};

}  // namespace route_test
