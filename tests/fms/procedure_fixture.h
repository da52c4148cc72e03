// Plans and procedure rows written as short texts, for the insertion and removal tests.
#pragma once

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "fms/procedure_insertion.h"
#include "frame/gnsxls_state.h"
#include "navdb/gnsxls_procedure_choices.h"
#include "navdb/terminal_procedures.h"
#include "route_fixture.h"

namespace proc_test {

using Legs = std::vector<std::string>;

// A fix's position follows from its name, so that two legs of one ident stand at one place.
inline double FixLat(const std::string& ident) {
    // The hash stays below 997, so latitudes run from 40.00 to 49.96. "A" (65) gives 40.65; "S1"
    // gives (83 * 31 + 49) mod 997 = 628, hence 46.28.
    double h = 0.0;
    for (char c : ident) h = std::fmod(h * 31.0 + static_cast<unsigned char>(c), 997.0);
    return 40.0 + h / 100.0;
}
// Longitude hangs on latitude alone: "A" at 40.65 lies at -4.065.
inline double FixLon(const std::string& ident) { return -FixLat(ident) / 10.0; }

inline constexpr double kOriginElev = 310.0;
inline constexpr double kDestElev = 160.0;

// Plan legs from "IDENT" or "IDENT:TAG"; the first and the last of the list are airports.
inline void SetPlan(PlanId plan, std::initializer_list<const char*> entries) {
    FlightPlanBuffer& legs = PlanLegs(plan);
    int32_t i = 0;
    const int32_t last = static_cast<int32_t>(entries.size()) - 1;
    for (const char* entry : entries) {
        const std::string text(entry);
        const size_t colon = text.find(':');
        // Without a colon, find returns npos and substr takes the whole text as the ident.
        const std::string ident = text.substr(0, colon);
        const bool airport = i == 0 || i == last;
        legs[i] = route_test::Leg(ident, FixLat(ident), FixLon(ident), airport ? "APT" : "INT");
        if (colon != std::string::npos) legs[i].proc = text.substr(colon + 1).c_str();
        ++i;
    }
    // Legs beyond the new last index keep their old contents, and an empty list gives -1, the
    // empty plan.
    PlanLast(plan) = last;
}

// "IDENT" for a leg without tag, else "IDENT:TAG".
inline Legs PlanText(PlanId plan) {
    Legs out;
    const FlightPlanBuffer& legs = PlanLegs(plan);
    // The last index is inclusive, so -1 yields an empty list.
    for (int32_t i = 0; i <= PlanLast(plan); ++i) {
        std::string text = legs[i].ident.c_str();
        if (!legs[i].proc.empty()) text += std::string(":") + legs[i].proc.c_str();
        out.push_back(text);
    }
    return out;
}

// A row written as {"S3"} has neither altitude nor role.
struct RowEntry {
    const char* ident;
    const char* alt = "";
    const char* role = "";
};

inline void SetRows(CheckedArray<ProcLegRow, kProcLegRowCapacity + 1>& rows, int32_t& count,
                    const char* via, std::initializer_list<RowEntry> entries) {
    count = 0;
    for (const RowEntry& entry : entries) {
        // Rows count from 1 and slot 0 stays unused, hence the extra element in the array's size.
        ProcLegRow& row = rows[++count];
        // Clears what an earlier call or test left in the row, such as a flyover flag set by hand.
        row = ProcLegRow();
        row.wpt = entry.ident;
        row.alt_text = entry.alt;
        row.role = entry.role;
        // The first SID or STAR row carries no procedure name, while approach rows all do: S1, S2
        // get "" and "DEP1A", but P1, P2 both get "ILS". The array's address tells the approach
        // apart.
        row.proc_tag = count == 1 && &rows != &AppLegRows ? "" : via;
        row.lat = FixLat(entry.ident);
        row.lon = FixLon(entry.ident);
    }
}
inline void SidRows(std::initializer_list<RowEntry> entries) {
    SetRows(SidLegRows, sid_leg_row_count, "DEP1A", entries);
}
inline void StarRows(std::initializer_list<RowEntry> entries) {
    SetRows(StarLegRows, star_leg_row_count, "ARR1B", entries);
}
inline void ApproachRows(std::initializer_list<RowEntry> entries) {
    SetRows(AppLegRows, app_leg_row_count, "ILS", entries);
}

// Inserts into the plan the test names: the active plan or the modifiable one.
inline void InsertSid(PlanId plan) { plan == PlanId::Active ? InsertSidActive() : InsertSidMod(); }
inline void InsertStar(PlanId plan) {
    plan == PlanId::Active ? InsertStarActive() : InsertStarMod();
}

inline const char* PlanName(PlanId plan) { return plan == PlanId::Active ? "active" : "mod"; }

class ProcedureTest : public route_test::RouteTest {
protected:
    void SetUp() override {
        RouteTest::SetUp();
        // Slot 1 holds the origin and slot 2 the destination.
        AirportProcBlock& origin = AirportProcData[1];
        origin.ident = "ORIG";
        origin.apt_lat = FixLat("ORIG");
        origin.apt_lon = FixLon("ORIG");
        origin.apt_elev = kOriginElev;
        AirportProcBlock& dest = AirportProcData[2];
        dest.ident = "DEST";
        dest.apt_lat = FixLat("DEST");
        dest.apt_lon = FixLon("DEST");
        dest.apt_elev = kDestElev;
        // Same elevation as kDestElev, as text, so both sources give the destination leg 160.
        dest_elev_text = "160";
        sid_leg_row_count = star_leg_row_count = app_leg_row_count = 0;
        // Approach legs join this to the row's name, giving the airway "ILS27L".
        gnsxls_arr_rwy = "27L";
        gnsxls_fpl_view = 1;
        // Listings start open so that a test can see a completed insertion set them to 0.
        gnsxls_sid_wpts_shown = gnsxls_star_wpts_shown = gnsxls_appr_wpts_shown = 1;
        cross_at_elev = 0.0;
    }
    void TearDown() override {
        // Undoes this fixture's own data before the base class tears down.
        ResetAirportProcData();
        dest_elev_text.clear();
        RouteTest::TearDown();
    }
};

}  // namespace proc_test
