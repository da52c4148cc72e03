// ROUTE: origin, destination, company route, runway and flight number on the first sub-page, the
// route's VIA/TO rows on the others, activation and ERASE of a pending modification.
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "fms/airway_insertion.h"
#include "fms/autoflight_state.h"
#include "fms/plan_edits.h"
#include "fms/route_editing.h"
#include "fms/route_files.h"
#include "fms/route_state.h"
#include "fms/stored_routes.h"
#include "fms/vertical_profile.h"
#include "fms/waypoint_sequencing.h"
#include "frame/avionics_state.h"
#include "frame/fsv.h"
#include "frame/gnlu_state.h"
#include "frame/gnsxls_state.h"
#include "frame/text_numbers.h"
#include "gnlu/gnlu_entries.h"
#include "gnlu/gnlu_keys.h"
#include "gnlu/gnlu_pages.h"
#include "gnlu/gnlu_route_edits.h"
#include "gnlu/gnlu_route_pages.h"
#include "gnlu/gnlu_screen.h"
#include "navdb/airport_procedures.h"
#include "navdb/airways.h"
#include "navdb/flight_plan.h"
#include "navdb/geometry.h"
#include "navdb/waypoint_lookup.h"

namespace {

// The airway look-up takes "#NAME". Built by appending: GCC 12's -Wrestrict reports a false overlap
// in `"#" + std::string(...)` at -O3 for the 32-bit target.
std::string AirwayEntry(std::string_view name) {
    std::string entry(1, '#');
    entry.append(name);
    return entry;
}

constexpr const char* kNotInDatabase = "NOT IN DATABASE";
constexpr const char* kInvalidDelete = "INVALID DELETE";
constexpr const char* kDisconLabel = "- -   R O U T E    D I S C O N T I N U I T Y  -";
// One row for each of the line keys 1 to 5 on a side. The 8 in the page's row arithmetic depends
// on this value: sub-page 2 starts 2 * 5 - 8 = 2 rows after the active row.
constexpr int32_t kRowsPerSubpage = 5;

// Such a row ends in a marker and not in a fix, so it has no ident to show under TO.
bool IsPlaceholder(const LegIdent& to) { return to == kThenIdent || to == kDiscoIdent; }

void Invalid() { gnlu_scratchpad_msg = kGnluInvalidEntryMsg; }

// An airport leg from a loaded slot: its elevation read from the airport line's text.
void WriteAirportLeg(FlightPlanLeg& leg, int32_t slot) {
    const AirportProcBlock& airport = AirportProcData[slot];
    leg.ident = airport.ident;
    leg.lat = airport.apt_lat;
    leg.lon = airport.apt_lon;
    leg.type = "APT";
    leg.freq.clear();
    // apt_elev_text is one text for both airport slots, so the airport written here must be the
    // one loaded last. Both entry functions load their airport first for this reason.
    leg.alt = ReadLeadingNumber(apt_elev_text.c_str());
}

// Slot 2 holds the destination's procedures and slot 1 the origin's. Speed and course are blanked
// because the leg may be one already in use, whose values would otherwise stay.
void WriteDestinationLeg(FlightPlanLeg& leg) {
    WriteAirportLeg(leg, 2);
    leg.ias = kNoValue;
    leg.crs = kNoValue;
}

// The row holding the active leg, 0 none.
int32_t ActiveRow() {
    if (route_row_count < 1) return 0;
    // Without a usable active leg the search starts from leg 1, so a route that is still being
    // entered also gets a row.
    const bool leg_active = stpos >= 1 && stpos <= mod_fpln_last && stpos <= kPlanMaxIndex;
    const int32_t leg = leg_active ? stpos : 1;
    const LegAirway& airway = ModFlightPlan[leg].airway;
    for (int32_t r = 1; r <= route_row_count && r < kRouteRowCount; ++r) {
        const RouteViaToRow& row = RouteRow(r);
        // A leg flown direct has an empty airway, while its row shows kDirectIdent, so the two
        // must be matched by hand.
        const bool same_via =
            row.via == airway.view() || (row.via == kDirectIdent && airway.empty());
        // The same airway can stand in two rows, so the name alone is not enough. With rows at
        // legs 3 and 8 and leg 5 active, the first is passed over and the second is returned.
        if (same_via && row.leg >= leg) return r;
    }
    return 0;
}

// --- sub-page 1 keys ---

void EnterOrigin() {
    // The airport is loaded before anything else is touched, so an unknown ident leaves the route
    // and the scratchpad as they were.
    if (!LoadAirportProcedures(gnlu_scratchpad.view(), 1)) {
        gnlu_scratchpad_msg = kNotInDatabase;
        return;
    }
    if (fms_fpln_active >= kRouteActive && fsv.on_ground() == 0) {
        // In flight the route being flown is not emptied: the new origin is a change of it,
        // pending until EXEC as a new destination is, and ERASE gives the route back whole.
        if (fms_fpln_active == kRouteActive) CopyFlightPlanToMod();
        // Leg 0 alone is rewritten, and the legs after it stay in the modified route.
        WriteAirportLeg(ModFlightPlan[0], 1);
        TmpDepAptId = gnlu_scratchpad.view();
        // The departure of the old origin is not the new one's (ERASE gives it back).
        for (SelectionText* text :
             {&SidId, &SidTransId, &DepAptRwyId, &TmpSidId, &TmpSidTransId, &TmpDepAptRwyId}) {
            *text = kUnsetText;
        }
        // A modification that was pending already is not stepped again; the step is for the change
        // from active to modified.
        if (fms_fpln_active == kRouteActive) StepRouteState();
        BuildRouteViaToList();
        gnlu_scratchpad.clear();
        return;
    }
    // On the ground, or with no active route, a new origin starts a new plan. It is built in
    // FlightPlan and then copied, so both plans agree before the rows are made from them.
    ClearFlightPlan();
    ClearModFlightPlan();
    WriteAirportLeg(FlightPlan[0], 1);
    // Leg 1 lay past the plan's end, where the GNS-XLS marks its new plan's end row or an
    // earlier route left a leg: it joins the route as the empty destination.
    ClearLeg(FlightPlan[1], "");
    // Index 1 is the last leg: the origin at 0 and the empty destination at 1. DestinationSlot
    // relies on leg 0 being kept for the origin.
    fpln_last = 1;
    mod_fpln_last = 1;
    mod_stpos = 1;
    stpos = kNoActiveLeg;
    cruise_alt = 0;
    CopyFlightPlanToMod();
    BuildRouteViaToList();
    DepAptId = gnlu_scratchpad.view();
    TmpDepAptId = DepAptId.view();
    if (fms_fpln_active == kRouteActive) StepRouteState();
    gnlu_scratchpad.clear();
    for (SelectionText* text :
         {&DepAptRwyId, &DestAptId, &arr_rwy_ident, &StarId, &SidId, &SidTransId, &StarTransId}) {
        *text = kUnsetText;
    }
    // This comes after the step above, so the route ends up as none whatever the step did.
    // DrawGnluRoutePage moves it to kRouteEntering once origin, destination and runway are all set
    // again.
    fms_fpln_active = kRouteNone;
    for (int32_t* flag : {&gnlu_sid_sel_flag, &gnlu_sid_trans_sel_flag, &gnlu_dep_rwy_sel_flag,
                          &gnlu_star_sel_flag, &gnlu_star_trans_sel_flag, &gnlu_dest_rwy_sel_flag,
                          &gnlu_appr_sel_flag, &gnlu_appr_trans_sel_flag}) {
        *flag = 0;
    }
    // The runway positions named runways of the old airports.
    fms_dep_rwy_pos = fms_dest_rwy_pos = 0;
}

// What the message line says when no route comes of a company route entry: a route file the
// entry names that is refused is no missing route, which NOT IN DATABASE would say; its log line
// holds the whole reason.
const char* RefusedRouteMessage(const char* fault) {
    // A null fault means that no refused file goes by that name, so the plain message is right for
    // it.
    if (!fault || std::strcmp(fault, kRouteNotOpenFault) == 0) return kNotInDatabase;
    if (std::strcmp(fault, kRouteLegCountFault) == 0) return "RTE FILE LEG COUNT WRONG";
    return "RTE FILE REFUSED";
}

// Two passes search the stored routes, which count from 1 so that 0 can mean not found. The first
// takes the first route whose name begins with the entry; the second reads the entry as two
// four-letter airports, so KJFKKLAX finds a route from KJFK to KLAX under any name. The entry must
// not be empty, as an empty one would match the first stored route; the key handler sees to that.
void EnterCompanyRoute() {
    const std::string_view entry = gnlu_scratchpad.view();
    int32_t found = 0;
    for (int32_t i = 1; i <= stored_fpln_count && !found; ++i) {
        if (StoredFlightPlans(i).name.view().substr(0, entry.size()) == entry) found = i;
    }
    const std::string_view origin = entry.substr(0, 4);
    const std::string_view dest = entry.size() > 4 ? entry.substr(4, 4) : std::string_view();
    for (int32_t i = 1; i <= stored_fpln_count && !found; ++i) {
        if (StoredFlightPlans(i).origin == origin && StoredFlightPlans(i).dest == dest) found = i;
    }
    if (!found) {
        gnlu_scratchpad_msg = RefusedRouteMessage(RefusedRouteFileFault(entry));
        return;
    }
    // A listed file that no longer reads is no route: nothing changes.
    if (!LoadRouteFile(StoredFlightPlans(found).name.c_str())) {
        gnlu_scratchpad_msg =
            RefusedRouteMessage(RouteFileFault(StoredFlightPlans(found).name.c_str()));
        return;
    }
    // This keeps the text as typed, which may be just the beginning of the stored name.
    gnlu_coroute = entry;
    if (mod_fpln_last > 1) BuildRouteViaToList();
    // A route loaded over an active one waits as a modification; otherwise it counts as being
    // entered and still has to be activated.
    fms_fpln_active = fms_fpln_active < kRouteActive ? kRouteEntering : kRouteModPending;
    gnlu_scratchpad.clear();
}

// Runways are looked up in slot 1, the origin's, and must match in full. The list counts from 1,
// so 0 stands for not found.
void EnterRunway() {
    const AirportProcBlock& origin = AirportProcData[1];
    int32_t found = 0;
    for (int32_t i = 1; i <= origin.runway_count && !found; ++i) {
        if (origin.runways[i].ident == gnlu_scratchpad.view()) found = i;
    }
    if (!found) {
        gnlu_scratchpad_msg = kNotInDatabase;
        return;
    }
    // The first runway for this origin is written directly, since there is no earlier choice to
    // replace. A later one goes through ChooseDepartureRunway, and on an active route it is noted
    // as temporary and the route marked modified first.
    if (DepAptRwyId == kUnsetText) {
        DepAptRwyId = origin.runways[found].ident.view();
        gnlu_dep_rwy_sel_flag = 1;
        fms_dep_rwy_pos = found;
        TmpDepAptRwyId = kUnsetText;
    } else {
        if (fms_fpln_active == kRouteActive) {
            TmpDepAptRwyId = gnlu_scratchpad.view();
            StepRouteState();
        }
        ChooseDepartureRunway(gnlu_scratchpad.view());
    }
    gnlu_scratchpad.clear();
}

// The leg a destination is written to: the plan's last, or a new one after it when the plan ends
// at a fix (the fix is kept); at least leg 1, never over the origin.
int32_t DestinationSlot(FlightPlanBuffer& legs, int32_t& last) {
    // The caller's last index changes along with the plan. An empty plan gives leg 1; a plan that
    // ends at a fix on leg 6 gets a cleared leg 7; otherwise the last leg itself is reused, as it
    // also is when the plan is full.
    if (last < 1) {
        last = 1;
    } else if (PlanEndsAtFix(legs, last) && last < kPlanMaxIndex) {
        ++last;
        ClearLeg(legs[last], "");
    }
    return last;
}

// The destination leg of a modified route.
FlightPlanLeg& ModDestinationLeg() {
    return ModFlightPlan[DestinationSlot(ModFlightPlan, mod_fpln_last)];
}

// While a route is being entered its legs are built on the modified plan (ROUTE rows, RTE LEGS),
// which EXEC makes the route: the plan the destination joins is that one, not an older copy.
void TakeRouteBeingEntered() {
    if (fms_fpln_active != kRouteEntering && fms_fpln_active != kRouteComplete) return;
    const int32_t last = mod_fpln_last < kPlanMaxIndex ? mod_fpln_last : kPlanMaxIndex;
    if (last < 0) return;
    // The origin at index 0 is copied too, and fpln_last follows the copy so that DestinationSlot
    // looks at the right end of the plan.
    for (int32_t i = 0; i <= last; ++i) CopyLegFields(FlightPlan[i], ModFlightPlan[i]);
    fpln_last = last;
}

// The route state picks one of three ways. Before activation the destination goes into FlightPlan
// and is copied to the modified plan; on an active route a fresh copy is modified; on a pending
// modification the destination leg is written into what is already there. All three then drop the
// old arrival choices below.
void EnterDestination() {
    if (!LoadAirportProcedures(gnlu_scratchpad.view(), 2)) {
        gnlu_scratchpad_msg = kNotInDatabase;
        return;
    }
    if (fms_fpln_active <= kRouteComplete) {
        TakeRouteBeingEntered();
        // Without an origin the plan counts as empty, so the destination goes to leg 1 and leg 0
        // stays free for an origin typed later.
        if (FlightPlan[0].ident.empty()) fpln_last = 0;
        const int32_t d = DestinationSlot(FlightPlan, fpln_last);
        if (stpos == kNoActiveLeg) stpos = 1;
        bod_pos = d;
        WriteDestinationLeg(FlightPlan[d]);
        if (lnav_init_mode == 1) lnav_init_mode = 0;
        RoutePoint to;
        // The destination just written may itself be the point being flown to, so the position,
        // distance and bearing of that point are worked out again.
        if (ActiveToPoint(to)) {
            to_wpt_lat = to.lat;
            to_wpt_lon = to.lon;
            CalcDistCourse(lat, lon, to_wpt_lat, to_wpt_lon, wpt_dist, act_wpt_brg);
        }
        CopyFlightPlanToMod();
        DestAptId = gnlu_scratchpad.view();
        arr_rwy_ident = kUnsetText;
        StarId = kUnsetText;
        // No route is flown: nothing keeps the old destination's approach for an ERASE to give
        // back, and none of it is a choice at the new one.
        ApprTypeId = ApprTransId = kUnsetText;
    } else if (fms_fpln_active == kRouteActive) {
        CopyFlightPlanToMod();
        // The loop runs from the end because a deletion moves the later legs up: going forward,
        // the leg after a deleted one would be skipped. The 1 asks for plain removal, so that no
        // discontinuity is left where each STAR leg was.
        for (int32_t i = mod_fpln_last - 1; i >= 1; --i) {
            if (ModFlightPlan[i].proc == "STAR") DeleteGnluRouteEntry(i, 1);
        }
        TmpDestAptId = gnlu_scratchpad.view();
        WriteDestinationLeg(ModDestinationLeg());
        // A deletion may have marked the modification already.
        if (fms_fpln_active == kRouteActive) StepRouteState();
    } else {
        WriteDestinationLeg(ModDestinationLeg());
        TmpDestAptId = gnlu_scratchpad.view();
    }
    gnlu_scratchpad.clear();
    // The arrival chosen was the old destination's: its STAR, transition and runway name none
    // of the new one's (ERASE gives them back with the old destination). Nor do those the
    // GNS-XLS chose for the plan this entry rewrites.
    StarId = StarTransId = arr_rwy_ident = kUnsetText;
    for (SelectionText* text :
         {&TmpStarId, &TmpStarTransId, &TmpArrRwyId, &TmpApprTypeId, &TmpApprTransId}) {
        *text = kUnsetText;
    }
    gnlu_dest_rwy_sel_flag = gnlu_appr_sel_flag = gnlu_appr_trans_sel_flag = 0;
    appr_sel_lst_pos = appr_trans_sel_lst_pos = 0;
    gnlu_star_trans_sel_flag = 0;
    fms_dest_rwy_pos = 0;
}

// --- VIA and TO rows ---

bool IsKeyRow(int32_t r) { return r >= 1 && r <= route_row_count + 1 && r < kRouteRowCount; }

}  // namespace

// Row 0 is what ActiveRow gives when it finds none. TO keys accept it so that a first fix can be
// typed into a route without rows; VIA keys do not.
bool IsRouteToRow(int32_t r) { return r == 0 || IsKeyRow(r); }

namespace {

// Run this after the legs are final, since the rows are built from them. Refused edits return
// before reaching it.
void AfterRowEdit() {
    BuildRouteViaToList();
    StepRouteStateForEdit();
    gnlu_scratchpad.clear();
}

// A pending DELETE is handled first, then the scratchpad is read as an airway name. The airway
// joins at the last fix of the row before, and its candidates are loaded for that leg. If the exit
// is not yet known the row gets a "THEN" placeholder, which ToKey later replaces through ThenExit.
void ViaKey(int32_t r, bool refuses_row_one, bool resets_into) {
    if (gnlu_scratchpad_msg == kGnluDeleteMsg) {
        if (IsKeyRow(r) && DeleteRouteRow(r) != 0) {
            gnlu_scratchpad_msg.clear();
            BuildRouteViaToList();
        } else {
            gnlu_scratchpad_msg = kInvalidDelete;
        }
        return;
    }
    if (gnlu_scratchpad.empty()) return;
    if ((refuses_row_one && r <= 1) || !IsKeyRow(r) || mod_fpln_last < 1) {
        Invalid();
        return;
    }
    // mod_stpos carries the joining leg to the airway functions, so it must be set before the
    // candidates are loaded. Leg 0 is refused: an airway cannot join at the origin.
    mod_stpos = FindRouteRowLeg(r - 1);
    if (mod_stpos <= 0) {
        Invalid();
        return;
    }
    LoadAirwayCandidatesOf(PlanId::Mod, AirwayEntry(gnlu_scratchpad.view()));
    if (wpt_candidate_count < 1 || airway_entry_index < 1) {
        Invalid();
        return;
    }
    const int32_t inserted = InsertAirwayFromCandidate(r);
    if (inserted == kAirwayInsertionRefused) {
        Invalid();
        return;
    }
    // A result of 0 is not a refusal: the row still needs its exit fix, and the placeholder holds
    // the place for it.
    if (inserted == 0) {
        const int32_t before = mod_fpln_last;
        InsertModThen(FindRouteRowLeg(r));
        // InsertModThen is not asked for a result, so an unchanged leg count is the sign that
        // nothing was inserted.
        if (mod_fpln_last == before) {
            Invalid();
            return;
        }
    }
    AfterRowEdit();
    if (resets_into) edit_mod_plan = 0;
}

// The airway fixes from candidate airway_entry_index to airway_exit_index after leg `after`.
bool InsertAirwayRun(int32_t after) {
    // InsertAirwayLegs takes no arguments and gets its input through shared variables. The flag is
    // cleared on failure as well, so that it does not reach a later edit.
    mod_stpos = after;
    edit_mod_plan = 1;
    const bool done = InsertAirwayLegs();
    edit_mod_plan = 0;
    return done;
}

// The exit fix of the airway of a "THEN" row: the fixes go between the joining fix and the
// placeholder, which then goes.
void ThenExit(int32_t after) {
    // No airway is loaded here. The exit is looked up in the candidate list as it stands, with the
    // airway_entry_index set when the VIA was entered, and an exit equal to the joining fix would
    // give no stretch to fly.
    airway_exit_index = FindCandidateIndex(gnlu_scratchpad.c_str());
    if (airway_exit_index == 0 || airway_exit_index == airway_entry_index) {
        Invalid();
        gnlu_scratchpad.clear();
        return;
    }
    if (!InsertAirwayRun(after)) {
        Invalid();
        return;
    }
    // The placeholder goes only once the fixes are in, so a refused insertion leaves the "THEN"
    // row ready for another exit.
    RemoveModThen();
    AfterRowEdit();
}

// A new exit for an airway row: the row's legs give way to the airway from the joining fix to
// the new exit.
void NewAirwayExit(int32_t r) {
    const RouteViaToRow row = RouteRow(r);
    const int32_t joining = FindRouteRowLeg(r - 1);
    mod_stpos = joining;
    LoadAirwayCandidatesOf(PlanId::Mod, AirwayEntry(row.via.view()));
    airway_exit_index = FindCandidateIndex(gnlu_scratchpad.c_str());
    // Everything is checked before the plan is touched: the airway must load, both ends must be on
    // it and differ, and the joining leg must lie before the end of the route.
    if (wpt_candidate_count < 1 || airway_entry_index < 1 || airway_exit_index < 1 ||
        airway_exit_index == airway_entry_index || joining < 0 || joining >= mod_fpln_last) {
        Invalid();
        return;
    }
    int32_t first = 0;
    int32_t end = 0;
    // The insertion is tried on paper first, with the plan as short as it will be once the row is
    // gone. If the row holds legs 4 to 6 of a route ending at 10, three legs go and the test uses
    // 7. A refusal here still leaves the old row whole.
    const int32_t removed = RouteRowLegs(r, first, end) ? end - first + 1 : 0;
    // The row's legs must all lie after the joining leg, so that deleting them does not move it
    // and its index can still be used for the insertion below.
    if (first <= joining ||
        AirwayInsertionLeg(true, airway_entry_index, airway_exit_index, joining,
                           mod_fpln_last - removed, ModFlightPlan[joining].ident.view()) < 0) {
        Invalid();
        return;
    }
    DeleteRouteRow(r);
    InsertAirwayRun(joining);
    AfterRowEdit();
}

// The fix goes in at once when the ident is unique. When several points share it, the choice is
// left to the select page.
void NewFix(int32_t r) {
    wpt_entry = gnlu_scratchpad.view();
    ResolveWaypointEntry(0);
    if (wpt_candidate_count < 1) {
        gnlu_scratchpad_msg = kNotInDatabase;
    } else if (wpt_candidate_count == 1) {
        const int32_t before = mod_fpln_last;
        InsertModDisco(FindRouteRowLeg(r));
        // An unchanged leg count means that the fix was not inserted, and the entry is kept in the
        // scratchpad.
        if (mod_fpln_last == before) {
            Invalid();
            return;
        }
        BuildRouteViaToList();
        gnlu_scratchpad.clear();
    } else {
        // The value stored is a row number of this page and not a leg index, whatever the
        // variable's name suggests.
        gnlu_select_wpt_leg = r;
        gnlu_return_page = kGnluRoutePage;
        gnlu_page = kGnluSelectWptPage;
        gnlu_scratchpad.clear();
    }
}

// The first leg from `from` on whose ident is `ident`, -1 none.
int32_t FindLeg(int32_t from, std::string_view ident) {
    for (int32_t i = from < 0 ? 0 : from; i <= mod_fpln_last && i <= kPlanMaxIndex; ++i) {
        if (ModFlightPlan[i].ident == ident) return i;
    }
    return -1;
}

// The variant matters for a "THEN" row, where it picks the leg the airway fixes go after:
// kAfterOwn takes the row's own leg, the other two the leg of the row before. Airway rows and
// plain fixes are handled alike for all three.
enum class ToVariant { kAfterPrevious, kAfterOwn, kRowAfter };

// The cases are tried in order: DELETE is refused, an empty scratchpad picks up the row's fix, and
// a fix already further down the route is joined directly. After that a "THEN" row takes the entry
// as its exit, an airway row as its new exit, and any other row as a new fix.
void ToKey(int32_t r, ToVariant variant) {
    if (gnlu_scratchpad_msg == kGnluDeleteMsg) {
        gnlu_scratchpad_msg = kInvalidDelete;
        return;
    }
    if (gnlu_scratchpad.empty()) {
        if (r >= 1 && r <= route_row_count) gnlu_scratchpad = RouteRow(r).to.view();
        return;
    }
    // No place to insert in an empty route, nor on a row the route does not have.
    if (!IsRouteToRow(r) || mod_fpln_last < 1) {
        Invalid();
        return;
    }
    const RouteViaToRow row = RouteRow(r);
    const std::string_view entry = gnlu_scratchpad.view();
    // Typing the fix the row already ends at would change nothing, so it counts as an invalid
    // entry.
    if (row.to == entry) {
        Invalid();
        return;
    }
    // If a later row ends at the typed fix, the fix is not inserted a second time: DirectToMod
    // gets the leg of this row's fix and the leg of the typed one. With no such leg in the plan,
    // the entry is handled as a new one.
    for (int32_t j = r; j <= route_row_count && j < kRouteRowCount; ++j) {
        if (!(RouteRow(j).to == entry)) continue;
        const int32_t a = FindLeg(r, entry);
        if (a < 0) break;
        const int32_t b = FindLeg(r, row.to.view());
        if (b >= 0) DirectToMod(b, a);
        return;
    }
    if (variant != ToVariant::kRowAfter) {
        if (row.to == kThenIdent) {
            ThenExit(FindRouteRowLeg(variant == ToVariant::kAfterPrevious ? r - 1 : r));
            return;
        }
        if (row.proc == "AWY") {
            NewAirwayExit(r);
            return;
        }
    } else if (row.to == kThenIdent || row.proc == "AWY") {
        if (row.to == kThenIdent) {
            ThenExit(FindRouteRowLeg(r - 1));
        } else {
            NewAirwayExit(r);
        }
        return;
    }
    NewFix(r);
}

// L6 acts on a pending modification alone, matching the "<ERASE" prompt. R6 steps a route being
// entered towards activation and otherwise opens the performance page.
void RowSixKeys(bool first_subpage) {
    if (gnlu_lsk == kGnluL6 && fms_fpln_active == kRouteModPending) CloseRouteModification();
    if (gnlu_lsk != kGnluR6) return;
    if (!first_subpage && gnlu_scratchpad_msg == kGnluDeleteMsg) {
        gnlu_scratchpad_msg = kInvalidDelete;
    } else if (fms_fpln_active == kRouteEntering) {
        StepRouteState();
    } else {
        gnlu_page = kGnluPerfInitPage;
    }
}

// L4 and R4 work on the active row r, L5 and R5 on the row after it, as drawn by DrawFirstSubpage.
// The entry fields need a filled scratchpad, while the VIA and TO keys are called without that
// test because they also answer to DELETE, and TO to an empty scratchpad.
void FirstSubpageKeys(int32_t r) {
    const bool entry = !gnlu_scratchpad.empty();
    switch (gnlu_lsk) {
        case kGnluL1:
            if (entry) EnterOrigin();
            break;
        case kGnluL2:
            if (entry) EnterCompanyRoute();
            break;
        case kGnluL3:
            // Runways are searched in the origin's slot, so an origin has to be set first.
            if (entry && !(DepAptId == kUnsetText)) EnterRunway();
            break;
        case kGnluL4:
            ViaKey(r, true, false);
            break;
        case kGnluL5:
            ViaKey(r + 1, false, true);
            break;
        case kGnluR1:
            if (entry) EnterDestination();
            break;
        case kGnluR2:
            if (entry) {
                fms_fltno = gnlu_scratchpad.view();
                gnlu_scratchpad.clear();
            }
            break;
        case kGnluR4:
            ToKey(r, ToVariant::kAfterPrevious);
            break;
        case kGnluR5:
            ToKey(r + 1, ToVariant::kRowAfter);
            break;
        default:
            RowSixKeys(true);
            break;
    }
}

void RowsSubpageKeys(int32_t r0) {
    const int32_t key = gnlu_lsk;
    if (key >= kGnluL1 && key <= kGnluL5) {
        // The row comes from the distance between key codes, which therefore must run on without
        // gaps from 1 to 5 on each side. With r0 at 6, L3 gives row 8.
        ViaKey(r0 + key - kGnluL1, key == kGnluL1, true);
    } else if (key >= kGnluR1 && key <= kGnluR5) {
        ToKey(r0 + key - kGnluR1, key == kGnluR1 ? ToVariant::kAfterOwn : ToVariant::kRowAfter);
    } else {
        RowSixKeys(false);
    }
}

// --- drawing ---

void DrawEntryBoxesAt(GnluScreen& screen, int32_t x, int32_t y) {
    DrawGnluEntryBoxes(screen, x, y, 5);
}

void DrawOriginField(GnluScreen& screen) {
    char text[40];
    if (fms_fpln_active == kRouteModPending && !TmpDepAptId.empty()) {
        // Padding to five characters also sets the width of the bar, so a four-letter ident is
        // highlighted over five cells.
        std::snprintf(text, sizeof text, "%-5s", TmpDepAptId.c_str());
        DrawGnluFieldHighlight(2, 42, screen.graphics(), static_cast<int32_t>(std::strlen(text)));
        screen.Text(0, 43, GnluFont::kLarge, text, kGnluBlack);
    } else if (DepAptId == kUnsetText) {
        DrawEntryBoxesAt(screen, 5, 48);
    } else {
        std::snprintf(text, sizeof text, "%-5s", DepAptId.c_str());
        screen.Text(0, 43, GnluFont::kLarge, text);
    }
}

void DrawDestinationField(GnluScreen& screen) {
    char text[40];
    // The boxes are tested for before the pending destination: while DestAptId is unset, the field
    // asks for an entry.
    if (DestAptId.empty() || DestAptId == kUnsetText) {
        DrawEntryBoxesAt(screen, 290, 48);
    } else if (fms_fpln_active == kRouteModPending && !TmpDestAptId.empty()) {
        std::snprintf(text, sizeof text, "%s", TmpDestAptId.c_str());
        DrawGnluFieldHighlight(305, 42, screen.graphics(), static_cast<int32_t>(std::strlen(text)));
        screen.Text(305, 43, GnluFont::kLarge, text, kGnluBlack);
    } else {
        std::snprintf(text, sizeof text, "%5s", DestAptId.c_str());
        screen.Text(305, 43, GnluFont::kLarge, text);
    }
}

void DrawRunwayField(GnluScreen& screen) {
    if (DepAptRwyId == kUnsetText) {
        screen.Text(5, 132, GnluFont::kDash, "-----");
    } else if (fms_fpln_active == kRouteModPending && !(TmpDepAptRwyId == kUnsetText)) {
        DrawGnluFieldHighlight(0, 131, screen.graphics(),
                               static_cast<int32_t>(TmpDepAptRwyId.size()));
        screen.Text(5, 132, GnluFont::kLarge, TmpDepAptRwyId.c_str(), kGnluBlack);
    } else {
        screen.Text(5, 132, GnluFont::kLarge, DepAptRwyId.c_str());
    }
}

void DrawPadded(GnluScreen& screen, float x, float y, const char* format, const char* text,
                gfx::Argb colour = kGnluTextColour) {
    char line[48];
    std::snprintf(line, sizeof line, format, text);
    screen.Text(x, y, GnluFont::kLarge, line, colour);
}

void DrawRightTo(GnluScreen& screen, float y, const char* format, const char* text) {
    char line[48];
    std::snprintf(line, sizeof line, format, text);
    screen.RightText(383, y, GnluFont::kLarge, line);
}

// Shows the active row r and the one after it. The caller passes r as worked out after the keys,
// so the rows match what a key has just changed.
void DrawFirstSubpage(GnluScreen& screen, int32_t r) {
    screen.Text(0, 26, GnluFont::kSmall, "  O R I G I N");
    screen.Text(315, 26, GnluFont::kSmall, "D E S T");
    DrawOriginField(screen);
    DrawDestinationField(screen);
    screen.Text(0, 73, GnluFont::kSmall, "  C O   R O U T E");
    screen.Text(290, 73, GnluFont::kSmall, "F L T  N O.");
    screen.Text(0, 88, GnluFont::kLarge, gnlu_coroute.c_str());
    screen.Text(290, 88, GnluFont::kLarge,
                FitWithMark(fms_fltno.view(), kGnluFlightNumberChars).c_str());
    if (!(DepAptId == kUnsetText)) {
        screen.Text(0, 118, GnluFont::kSmall, "  R U N W A Y");
        DrawRunwayField(screen);
    }
    screen.Text(5, 155, GnluFont::kSmall, "  V I A");
    screen.Text(350, 155, GnluFont::kSmall, "T O");
    const bool active_route =
        fms_fpln_active == kRouteActive || fms_fpln_active == kRouteModPending;
    if (r == 0) {
        screen.Text(5, 170, GnluFont::kDash, "------");
        screen.Text(300, 170, GnluFont::kDash, "-----");
    } else {
        DrawPadded(screen, 5, 170, "%-5s", RouteRow(r).via.c_str(),
                   active_route ? kGnluMagenta : kGnluTextColour);
        DrawRightTo(screen, 170, "%-5s", RouteRow(r).to.c_str());
    }
    if (route_row_count >= 2) {
        if (r == 0 || route_row_count <= r) {
            screen.Text(5, 210, GnluFont::kDash, "------");
            screen.Text(300, 210, GnluFont::kDash, "-----");
        } else if (IsPlaceholder(RouteRow(r + 1).to)) {
            const RouteViaToRow& next = RouteRow(r + 1);
            DrawPadded(screen, 0, 210, "%s",
                       next.to == kDiscoIdent ? "- - - - - -" : next.via.c_str());
            screen.Text(180, 199, GnluFont::kSmall, "THEN");
            DrawEntryBoxesAt(screen, 290, 215);
        } else if (IsPlaceholder(RouteRow(r).to)) {
            screen.Text(0, 199, GnluFont::kSmall, kDisconLabel);
            screen.Text(0, 210, GnluFont::kDash, "------");
        } else {
            DrawPadded(screen, 5, 210, "%-5s", RouteRow(r + 1).via.c_str());
            DrawRightTo(screen, 210, "%-5s", RouteRow(r + 1).to.c_str());
        }
    }
    screen.Text(5, 240, GnluFont::kDash, "--------------------------");
}

void DrawRowsSubpage(GnluScreen& screen, int32_t r0) {
    screen.Text(0, 26, GnluFont::kSmall, "  V I A");
    screen.Text(350, 26, GnluFont::kSmall, "T O");
    int32_t drawn = 0;
    // A start row below 1 or past the last row draws nothing and falls through to the dashes. Rows
    // are 44 apart, at y 43, 87, 131, 175 and 219.
    for (int32_t j = r0; j >= 1 && j <= route_row_count && drawn < kRowsPerSubpage; ++j, ++drawn) {
        const float y = 43.0f + 44.0f * static_cast<float>(drawn);
        const RouteViaToRow& row = RouteRow(j);
        if (IsPlaceholder(row.to)) {
            DrawPadded(screen, 0, y, "%s", row.to == kDiscoIdent ? "- - - - - -" : row.via.c_str());
            screen.Text(180, y - 11, GnluFont::kSmall, "THEN");
            DrawEntryBoxesAt(screen, 290, static_cast<int32_t>(y) + 5);
        } else if (IsPlaceholder(RouteRow(j - 1).to)) {
            screen.Text(0, y - 11, GnluFont::kSmall, kDisconLabel);
            screen.Text(0, y, GnluFont::kDash, "------");
            DrawRightTo(screen, y, "%s", row.to.c_str());
        } else {
            DrawPadded(screen, 0, y, "%s", row.via.c_str());
            DrawRightTo(screen, y, "%s", row.to.c_str());
        }
    }
    // The dashes mark the first free line, which is where the row after the last one can be typed.
    if (drawn < kRowsPerSubpage) {
        const float y = 43.0f + 44.0f * static_cast<float>(drawn);
        screen.Text(0, y, GnluFont::kDash, "------");
        screen.Text(310, y, GnluFont::kDash, "-----");
    }
    screen.Text(5, 240, GnluFont::kDash, "-----------------------------");
}

}  // namespace

void RefreshGnluRouteRows() {
    // The modified plan is refreshed only from an active route. With a modification pending, the
    // copy would wipe out the pilot's edits.
    if (fms_fpln_active == kRouteActive) CopyFlightPlanToMod();
    BuildRouteViaToList();
}

// Each call takes the page keys first, then the route state, then the line keys, and draws the
// rows last. The title is drawn before the line keys run, so a state change made by one of them
// shows in the title at the next draw, while the prompts at the bottom show it at once.
void DrawGnluRoutePage(gfx::Graphics* g) {
    GnluScreen screen(g);
    // Sub-page 1 holds the entries and the others five rows each: 1 row gives 1 sub-page, 2 to 5
    // rows give 2, and 6 rows give 3.
    gnlu_route_subpage_count =
        route_row_count < 2 ? 1 : 2 + (route_row_count - 1) / kRowsPerSubpage;
    if (gnlu_rte_key == 1) {
        RefreshGnluRouteRows();
        // The refresh may have changed the number of rows, and the paging below must wrap at the
        // new count.
        gnlu_route_subpage_count =
            route_row_count < 2 ? 1 : 2 + (route_row_count - 1) / kRowsPerSubpage;
    }
    if (gnlu_prev_page_key == 1) {
        --gnlu_route_subpage;
        if (gnlu_route_subpage < 1) gnlu_route_subpage = gnlu_route_subpage_count;
    } else if (gnlu_next_page_key == 1) {
        ++gnlu_route_subpage;
        if (gnlu_route_subpage > gnlu_route_subpage_count) gnlu_route_subpage = 1;
    }
    if (gnlu_route_subpage < 1) gnlu_route_subpage = 1;
    // Once all three are set the route counts as being entered, which brings up the "ACTIVATE>"
    // prompt.
    if (fms_fpln_active == kRouteNone && !(DepAptId == kUnsetText) && !(DestAptId == kUnsetText) &&
        !(DepAptRwyId == kUnsetText)) {
        fms_fpln_active = kRouteEntering;
    }
    if (fms_fpln_active == kRouteActive) screen.Text(26, 0, GnluFont::kLarge, "ACT");
    if (fms_fpln_active == kRouteModPending) screen.Text(26, 0, GnluFont::kLarge, "MOD");
    screen.Text(92, 0, GnluFont::kLarge, "RTE");
    screen.Textf(310, 5, GnluFont::kSmall, "%2d / %-2d", gnlu_route_subpage,
                 gnlu_route_subpage_count);

    const int32_t r = ActiveRow();
    if (gnlu_route_subpage == 1) {
        FirstSubpageKeys(r);
        // The keys may have changed the rows: the page shows them as they now are.
        DrawFirstSubpage(screen, ActiveRow());
    } else {
        // Sub-page 1 already shows rows r and r + 1, so sub-page 2 goes on from r + 2. With row 1
        // active it starts at 1 + 10 - 8 = 3, and sub-page 3 starts at 8.
        const int32_t r0 = r + kRowsPerSubpage * gnlu_route_subpage - 8;
        RowsSubpageKeys(r0);
        // The start row is worked out anew, since a key may have moved the active row. The keys
        // above had to use the old one, which matches the rows the pilot was looking at.
        DrawRowsSubpage(screen, ActiveRow() + kRowsPerSubpage * gnlu_route_subpage - 8);
    }
    if (fms_fpln_active == kRouteModPending) screen.Text(0, 253, GnluFont::kLarge, "<ERASE");
    if (fms_fpln_active == kRouteEntering) screen.Text(260, 253, GnluFont::kLarge, "ACTIVATE>");
    if (fms_fpln_active >= kRouteComplete) screen.Text(250, 253, GnluFont::kLarge, "PERF INIT>");
    screen.BottomLine();
}
