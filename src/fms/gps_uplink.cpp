/*
 * Takes the waypoint list of the simulator's GPS into the modification plan as a new route. Each
 * waypoint becomes a leg with converted coordinates; the legs are then looked up in the navigation
 * database for their types, and the first and last leg select the airports and their procedures.
 * The type lookup must run before that selection, which acts only on legs of type "APT". Last, the
 * route either waits as a modification of the active one or moves the route state on, and the
 * ROUTE page is opened on it.
 */
#include "fms/gps_uplink.h"

#include <cmath>
#include <cstring>

#include "fms/avionics_update.h"
#include "fms/plan_edits.h"
#include "fms/route_files.h"
#include "fms/route_state.h"
#include "frame/gnlu_state.h"
#include "frame/host_services.h"
#include "navdb/airport_procedures.h"
#include "navdb/flight_plan.h"
#include "navdb/geometry.h"
#include "navdb/nav_records.h"

namespace {

// The host's block, bound once; null until the host offers it.
const unsigned char* gps_data_block = nullptr;

constexpr double kFeetPerMetre = 3.2808399;
constexpr double kSameFixRange = 5.0;  // nm

// Copies the bytes because a field need not be aligned for its type in the host's block. Nothing
// here checks the offset, so the caller has to know that the field exists.
template <typename T>
T ReadField(const unsigned char* base, size_t offset) {
    T value;
    std::memcpy(&value, base + offset, sizeof value);
    return value;
}

// Compares position only; the callers match the ident first. Idents repeat around the world, and
// the distance picks the one meant. Exactly 5 nm is already too far.
bool Within(const NavDbRecord& record, const FlightPlanLeg& leg) {
    double distance = 0.0;
    CalcDistCourse(leg.lat, leg.lon, record.lat, record.lon, distance, course_scratch);
    return distance < kSameFixRange;
}

// The first navaid in table order with the ident and in range decides. With none, the leg becomes
// a plain waypoint, and its frequency text is cleared so that it shows none.
void ResolveThroughNavaids(FlightPlanLeg& leg) {
    for (int32_t n = 1; n <= navaid_count; ++n) {
        const NavDbRecord& navaid = NavDbNavaids(n);
        if (!(navaid.ident == leg.ident.view()) || !Within(navaid, leg)) continue;
        const NavDbRecord* chosen = &navaid;
        if (navaid.kind == "V") {
            leg.type = "VOR";
        } else if (n + 1 <= navaid_count && NavDbNavaids(n + 1).ident == leg.ident.view() &&
                   NavDbNavaids(n + 1).kind == "V" && Within(NavDbNavaids(n + 1), leg)) {
            // An NDB and a VOR of one ident stand side by side: the VOR is the fix.
            chosen = &NavDbNavaids(n + 1);
            leg.type = "VOR";
        } else {
            leg.type = "NDB";
        }
        leg.freq = chosen->info.view();
        return;
    }
    leg.type = "WPT";
    leg.freq.clear();
}

void ResolveThroughIntersections(FlightPlanLeg& leg) {
    for (int32_t n = 1; n <= intersection_count; ++n) {
        const NavDbRecord& fix = NavDbIntersections(n);
        if (fix.ident == leg.ident.view() && Within(fix, leg)) {
            leg.type = "INT";
            leg.freq.clear();
            return;
        }
    }
    leg.type = "WPT";
    leg.freq.clear();
}

}  // namespace

// Linear, with 10001750 units to 90 degrees: 5000875 gives 45, and negative values give southern
// latitudes.
double GpsLatitude(int32_t value) { return value * 90.0 / 10001750.0; }

// The full 64-bit range is one turn: 2^62 gives 90 degrees and -2^62 gives -90. Clearing the low
// 16 bits moves the result by less than 2e-12 degrees.
double GpsLongitude(int64_t value) {
    const int64_t cleared = value & ~int64_t{0xFFFF};
    return static_cast<double>(cleared) * 360.0 / 18446744073709551616.0;
}

// The next uplink then asks the host for the block again.
void ResetRouteUplink() { gps_data_block = nullptr; }

void ResolveUplinkLegTypes() {
    const int32_t last = mod_fpln_last < kPlanMaxIndex ? mod_fpln_last : kPlanMaxIndex;
    if (last < 0) return;
    // Ends the search once both ends are found. When origin and destination are the same airport,
    // one record counts for both.
    int32_t matches = 0;
    for (int32_t n = 1; n <= airport_count && matches < 2; ++n) {
        const NavDbRecord& airport = NavDbAirports(n);
        if (airport.ident == ModFlightPlan[0].ident.view()) {
            ModFlightPlan[0].type = "APT";
            ++matches;
        }
        if (airport.ident == ModFlightPlan[last].ident.view()) {
            ModFlightPlan[last].type = "APT";
            ++matches;
        }
    }
    // Only the legs between the ends; an end that matched no airport keeps the empty type it was
    // given when filled.
    for (int32_t i = 1; i < last; ++i) {
        FlightPlanLeg& leg = ModFlightPlan[i];
        if (leg.ident.size() <= 5) {
            ResolveThroughNavaids(leg);
        } else {
            ResolveThroughIntersections(leg);
        }
    }
}

void RouteUplinkFromSimGps() {
    // Cleared ahead of all checks, so an uplink that ends early also leaves no cruise altitude.
    route_cruise_alt = 0;
    // The lookup is repeated on each call until the host offers the block, and the pointer is kept
    // from then on.
    if (!gps_data_block) {
        TokenVar binding{};
        initialize_var_by_name(&binding, kGpsDataBlockName);
        gps_data_block = static_cast<const unsigned char*>(binding.var_ptr);
    }
    if (!gps_data_block) return;
    const unsigned char* block = gps_data_block;
    // The block's own size is checked before any other field is read; a shorter one ends the
    // uplink without a message.
    if (ReadField<uint32_t>(block, kGpsBlockSizeOffset) < kGpsBlockMinSize) return;

    const uint32_t count = ReadField<uint32_t>(block, kGpsWaypointCountOffset);
    const unsigned char* records =
        ReadField<const unsigned char*>(block, kGpsWaypointPointerOffset);
    // A route needs an origin and a destination, hence at least two waypoints. The modification
    // plan is still untouched at this point.
    if (!records || count < 2) {
        gnlu_scratchpad_msg = kNoActiveGpsRouteMsg;
        return;
    }

    // At most legs 0..200, however many waypoints the host counts.
    const uint32_t taken = count < static_cast<uint32_t>(kPlanLegCount) ? count : kPlanLegCount;
    mod_fpln_last = -1;
    for (uint32_t i = 0; i < taken; ++i) {
        const unsigned char* record = records + static_cast<size_t>(i) * kGpsWaypointSize;
        const char* ident = reinterpret_cast<const char*>(record + kGpsIdentOffset);
        // An ident that fills its field may have no terminating NUL, so the length is bounded by
        // the field.
        const size_t ident_size = strnlen(ident, kGpsIdentSize);

        FlightPlanLeg& leg = ModFlightPlan[static_cast<int32_t>(i)];
        // MakePlaceholderLeg clears the runway, so the slot's value is saved here and put back
        // after it.
        const LegRunway rwy = leg.rwy;
        const double mach = leg.mach;
        MakePlaceholderLeg(leg, "");
        leg.rwy = rwy;
        leg.mach = mach;
        leg.ident = std::string_view(ident, ident_size);
        leg.lat = GpsLatitude(ReadField<int32_t>(record, kGpsLatOffset));
        leg.lon = GpsLongitude(ReadField<int64_t>(record, kGpsLonOffset));
        leg.alt = 0.0;
        leg.ias = 0.0;
        // Moves on with each filled leg, so the index never covers a slot that still holds an
        // older route's leg.
        mod_fpln_last = static_cast<int32_t>(i);

        // The highest waypoint becomes the cruise altitude: 3000 m is 9842.52 feet and is stored
        // as 9842.
        const double feet = ReadField<double>(record, kGpsAltOffset) * kFeetPerMetre;
        // Rejects infinities and values that are no number; the limit on the next line keeps the
        // cast to int32_t defined for huge ones.
        if (std::isfinite(feet) && feet > route_cruise_alt) {
            route_cruise_alt = feet < 2147483647.0 ? static_cast<int32_t>(feet) : 2147483647;
        }
    }

    ResolveUplinkLegTypes();
    // The new route may be shorter than the one before, which could leave mod_bod_pos behind its
    // end.
    KeepBodInPlan(PlanId::Mod);
    // Over an active route the uplinked route is its pending modification, as a route file is:
    // the active route, its airports and its leg stay until EXEC takes the new route over (from
    // its first leg), and ERASE gives them back.
    const bool over_active = fms_fpln_active == kRouteActive || fms_fpln_active == kRouteModPending;
    loaded_route_pending = over_active ? 1 : 0;
    gnsxls_plan_pending = 0;  // the uplinked route replaces any list plan the GNS-XLS showed

    if (mod_fpln_last >= 1) {
        const FlightPlanLeg& origin = ModFlightPlan[0];
        if (origin.type == "APT") {
            origin_ident = origin.ident.view();
            TmpDepAptId = origin.ident.view();
            // Over an active route this identifier still belongs to the route being flown, so only
            // the pending selections take the new airport.
            if (!over_active) DepAptId = origin.ident.view();
            SidId = kUnsetText;
            SidTransId = kUnsetText;
            DepAptRwyId = kUnsetText;
            LoadAirportProcedures(origin_ident.c_str(), 1);
            TmpSidId = kUnsetText;
            TmpSidTransId = kUnsetText;
            TmpDepAptRwyId = kUnsetText;
        }
        const FlightPlanLeg& dest = ModFlightPlan[mod_fpln_last];
        if (dest.type == "APT") {
            TmpDestAptId = dest.ident.view();
            dest_ident = dest.ident.view();
            if (!over_active) DestAptId = dest.ident.view();
            for (SelectionText* text : {&StarId, &StarTransId, &arr_rwy_ident, &TmpStarId,
                                        &TmpStarTransId, &TmpArrRwyId}) {
                *text = kUnsetText;
            }
            LoadAirportProcedures(dest_ident.c_str(), 2);
            // Comes after the arrival selections are cleared, so that the clearing cannot wipe
            // anything taken from the legs.
            TakeRouteApproachFromLegs(ModFlightPlan, mod_fpln_last);
        }
    }

    route_resv_fuel = 0.0;
    if (over_active) {
        // The route state is stepped only from kRouteNone or kRouteEntering; an active or modified
        // route takes this way instead.
        PendRouteInPlaceOfActive();
    } else if (fms_fpln_active == kRouteNone || fms_fpln_active == kRouteEntering) {
        StepRouteState();
    }

    // While a route is active, the from point stays that of the leg being flown.
    if (!over_active) {
        ActWpt[0].FrId = ModFlightPlan[0].ident;
        ActWpt[0].fr_lat = ModFlightPlan[0].lat;
        ActWpt[0].fr_lon = ModFlightPlan[0].lon;
    }

    // ROUTE opens on the uplinked route's own rows, not on those of the route shown before.
    BuildRouteViaToList();
    gnlu_page = kGnluRoutePage;
    gnlu_route_subpage = 1;
    // A cut route lacks its last waypoints (its destination with them): the pilot is told.
    gnlu_scratchpad_msg = count > taken ? kRouteUplinkCutMsg : kRouteUplinkOkMsg;
    tod_1x_done = 0;
    tod_pause_done = 0;
}
