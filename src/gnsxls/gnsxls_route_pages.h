// The GNS-XLS pages that edit and fly the route: the FPL page (the stored-plan list, one stored
// plan, the active plan), DIRECT, DATABASE WPT, PILOT ENTERED WPT, OFFSET WPT and SAVE ACTIVE FPL,
// with the state they keep between frames and the one insertion at the FPL cursor they share.
#pragma once

#include <cstdint>

#include "frame/fixed_text.h"
#include "frame/gnsxls_state.h"
#include "gnsxls/gnsxls_screen.h"
#include "navdb/flight_plan.h"

// FPL page: one stored plan loaded from the list into ModFlightPlan.
extern int32_t gnsxls_stored_fpl_subpage, gnsxls_stored_fpl_subpage_count;
extern int32_t gnsxls_stored_fpl_number;  // its entry in StoredFlightPlans
// 1 while the list shows that the entry chosen last did not load.
extern int32_t gnsxls_fpl_list_refused;

// The procedure pages as the FPL page's prompts open them.
extern int32_t gnsxls_dep_subpage, gnsxls_arr_subpage, gnsxls_appr_subpage;
// Their sub-page counts as the last draw computed them.
extern int32_t gnsxls_dep_subpage_count, gnsxls_arr_subpage_count, gnsxls_appr_subpage_count;
extern int32_t gnsxls_apt_not_found;  // 1 while "AIRPORT NOT FOUND" is shown
// The airport DEPARTURE works on, and the one ARRIVAL and APPROACH work on ("------" none). They
// are the pages' own: looking at another airport's procedures changes neither the route's
// airports nor the airports the GNLU holds for its pending change (only a procedure inserted
// into the active plan names its airport there).
extern SelectionText gnsxls_dep_apt, gnsxls_arr_apt;
// Each tick: the procedure slots hold the route's airports again unless DEPARTURE, ARRIVAL or
// APPROACH (or DATABASE WPT confirming their airport) shows the procedures of another. Those pages
// load the airport they name back into its slot before they list or insert.
void HoldGnsXlsAirportSlots();
// Whether DEPARTURE, ARRIVAL or APPROACH names an airport (the route's, or one typed there).
bool GnsXlsProcedureAirportNamed();
// With the routes cleared: the pages' airports and choices go, and a procedure page shown (or
// DATABASE WPT confirming its airport) opens again as for a route without airports, so that no
// SELECT brings an airport of the old route back. A row chosen on FPL, DIRECT or AIRWAY (its
// scratchpad, armed prompts, a delete) goes too, and FPL starts again on its first sub-page.
void ForgetGnsXlsProcedurePages();
// The stored plan the GNS-XLS had pending over the active route given up by the other unit: a
// procedure page open on that plan (or DATABASE WPT confirming its airport) works on a plan gone,
// and its SELECT would put the let-go plan's procedure into the route. It forgets the plan and
// opens again on the route, as for cleared routes.
void LetGoOfGnsXlsPlanPages();

// DIRECT: what the last drawn frame showed, held in `gnsxls_direct_mode` (ENTER acts on it), and
// the nine nearest airports, record 1 the farthest.
enum GnsXlsDirectMode : int32_t {
    kGnsXlsDirectLegList = 1,   // the route's legs
    kGnsXlsDirectAirports = 2,  // the closest airports, the last sub-page
};
extern int32_t gnsxls_direct_mode;  // a GnsXlsDirectMode
struct DirectClosestAirport {
    LegIdent ident;
    double lat = 0.0;
    double lon = 0.0;
    double distance = 9999.0;  // nm
    double bearing = 9999.0;   // magnetic degrees
};
inline constexpr int32_t kDirectClosestAirportCount = 9;
DirectClosestAirport& DirectClosestAirports(int32_t n);  // 1..9 (others: a scratch record)
// The GNS-XLS's pick: the row its FPL or DIRECT list selected, the one ENTER and the pages that
// insert at the FPL cursor act on. It is an index into the plan the list shows (FlightPlan, or
// ModFlightPlan for a stored plan; 211 the lone direct-to fix), held by this unit alone: no GNLU
// key, no refused entry and no leg passed moves it. With the index the leg it held when picked is
// noted, so that a pick whose row no longer holds that leg (the route under it changed) acts on
// nothing: the page shows INVALID where the pick stood until a line key picks again.
inline constexpr int32_t kGnsXlsNoPick = 208;  // no row picked
extern int32_t gnsxls_pick;
// Picks row `row` of `plan` (211: the direct-to fix), noting the leg the row holds now.
void PickGnsXlsRow(PlanId plan, int32_t row);
// Whether the pick is a row that still holds the leg it held when picked.
bool GnsXlsPickHolds();
// Whether the active leg has moved on since the pick: the active flight plan's rows, which start
// at the active leg, have scrolled under it.
bool GnsXlsPickScrolled();
// A pick that no longer holds, or that its page no longer shows in its place (`in_place` false),
// goes, saying so (INVALID in its place, any delete disarmed); true when the pick holds or there
// is none.
bool KeepGnsXlsPick(bool in_place = true);

// DATABASE WPT: the DIRECTION a direct-to was confirmed with ("DEFAULT", "LEFT", "RIGHT").
extern FixedText<7> gnsxls_direct_turn;

// PILOT ENTERED WPT: the name, the two coordinates being typed ("----------" not begun) and
// which one takes digits, held in `pilot_wpt_step`.
extern FixedText<kGnsXlsScratchpadCapacity> gnsxls_pilot_name;
extern FixedText<10> gnsxls_pilot_lat_text, gnsxls_pilot_lon_text;
enum GnsXlsPilotStep : int32_t {
    kGnsXlsPilotNoCoordinate = 0,  // none
    kGnsXlsPilotLatitude = 1,      // the latitude
    kGnsXlsPilotLongitude = 2,     // the longitude
};
extern int32_t pilot_wpt_step;  // a GnsXlsPilotStep

// OFFSET WPT: the reference fix (candidate gnsxls_offset_index), the radial "ddd.d" and the
// distance "dddd.d" confirmed and being typed, and the point last computed.
extern LegIdent gnsxls_offset_ref;
extern int32_t gnsxls_offset_index;
extern FixedText<5> gnsxls_offset_rad, gnsxls_offset_rad_entry;
extern FixedText<6> gnsxls_offset_dis, gnsxls_offset_dis_entry;
extern int32_t gnsxls_offset_first_key;
extern double gnsxls_offset_lat, gnsxls_offset_lon;
extern FixedText<10> gnsxls_offset_lat_text, gnsxls_offset_lon_text;
// 1 while the point shown was computed from the radial and distance confirmed for the reference
// shown; only such a point is inserted.
extern int32_t gnsxls_offset_point_valid;

// SAVE ACTIVE FPL: the name shown and saved under (".RTE" is added), whether the pilot gave it
// (1: confirmed on its line; 0: the name the page proposed, which never replaces a stored route)
// and why the last save failed.
extern FixedText<kGnsXlsScratchpadCapacity> gnsxls_save_name;
extern int32_t gnsxls_save_name_given;
enum GnsXlsSaveRefusal : int32_t {
    kGnsXlsSaveDone = 0,
    kGnsXlsSaveInvalid = 1,    // no name, a name no file can have, or the write failed
    kGnsXlsSaveNameTaken = 2,  // the proposed name is a stored route's
};
extern int32_t gnsxls_save_refused;

// What the pages show when they refuse an entry.
inline constexpr const char* kGnsXlsInvalidText = "INVALID";
// A refused entry's answer: INVALID in the scratchpad, which the page shows where the entry stood
// (the next typed key replaces it).
void ShowGnsXlsRefusal();
// The lock in front of every GNS-XLS edit of a route, its one predicate: while a change the pilot
// made on the GNLU waits, the GNS-XLS edits neither the active route (that change's EXEC would
// undo the edit) nor the modifiable one (it is that change). True when the edit is refused; the
// refusal is then shown as ShowGnsXlsRefusal shows it.
bool GnsXlsRouteEditRefused();

// The row of a plan's end placeholder: the one after its last leg, or row 0 while a new route's
// only leg is that placeholder (the route holds no leg yet, and one placeholder row shows).
int32_t GnsXlsPlanEndRow(PlanId plan);

// The page that inserts a waypoint at the FPL cursor: the differences between them are in the
// insertion.
enum class GnsXlsWaypointSource { Database, Pilot, Offset };
// Puts a new waypoint in front of leg `gnsxls_pick` of the plan the FPL page shows (FlightPlan in
// view 1). False, with nothing changed, when the cursor is outside 0..last + 1, the plan is full
// (its last index 200) or (DATABASE WPT) the view shows no plan.
bool InsertGnsXlsWaypoint(GnsXlsWaypointSource source, const char* ident, double lat, double lon,
                          const char* type, const char* freq);
// Looks the entry up in the navigation data and, when it matches, opens DATABASE WPT on its
// first candidate, to come back to `return_page`. False when nothing matched.
bool OpenGnsXlsDatabaseWpt(const char* entry, int32_t return_page);
// Where the FPL page shows leg `leg` of the plan of its view (view 1 the active plan, with its
// FROM and TO rows; view 2 a stored plan): the sub-page and the row 1..6. False when no sub-page
// lists the leg (a leg before the FROM leg).
bool GnsXlsFplRowOfLeg(int32_t leg, int32_t& subpage, int32_t& row);
// Arms the line that selects row 1..6 of an FPL sub-page (left 1 state 1, left 2 states 1 and 2,
// left 3 states 1 and 2, left 4 state 1).
void ArmGnsXlsFplRow(int32_t row);
// Opens DEPARTURE, ARRIVAL or APPROACH (`page`) for the active route, as from its flight plan;
// any other page is left alone.
void OpenGnsXlsProcedurePage(int32_t page);
// Opens again for the active route the procedure page shown, or the one DATABASE WPT confirms an
// airport for: after the routes were cleared or read, the airport typed there is gone, and the
// page must not list the procedures its slot holds under no airport's name.
void ReopenGnsXlsProcedurePageShown();

// AIRWAY: the number of sub-pages of 16 fixes the last draw showed, and whether the last ENTER
// was refused.
extern int32_t gnsxls_airway_subpage_count;
extern int32_t gnsxls_airway_refused;

// HEADING VECTOR: the mode last confirmed, the intercept point and what became of it, held in
// `gnsxls_intercept_ready`.
extern int32_t gnsxls_vector_mode_set;  // a GnsXlsVectorMode
extern double gnsxls_intercept_lat, gnsxls_intercept_lon;
enum GnsXlsInterceptReady : int32_t {
    kGnsXlsInterceptApplied = -1,  // flown: ENTER handed it to the steering
    kGnsXlsInterceptNone = 0,      // none computed, or its leg left the route
    kGnsXlsInterceptWaiting = 1,   // computed; "OK? ENTER" waits to fly it
};
extern int32_t gnsxls_intercept_ready;  // a GnsXlsInterceptReady
// The waypoint an intercept joins: leg gnsxls_intercept_leg of the active plan, or the lone
// direct-to fix while it is the active leg (211). False when that leg is no longer there.
bool GnsXlsInterceptWaypoint(RoutePoint& waypoint);

// The ident of leg `leg` of the active route (0..fpln_last) or of a direct-to overlay (210 the
// start, 211 the fix); null for an index that names neither. Pages keep leg indices between
// frames while the other computer edits the route: they read them through this.
const char* GnsXlsLegIdent(int32_t leg);
// The same leg's ident and position; false, leaving `point` alone, for none.
bool GnsXlsLegPoint(int32_t leg, RoutePoint& point);

// After an active-plan change: the vertical profile again, when a cruise altitude is set.
void RecomputeGnsXlsProfile();

// Every global above back to its value at load.
void ResetGnsXlsRoutePages();
// The same for DEPARTURE, ARRIVAL and APPROACH.
void ResetGnsXlsProcedurePages();
