/*
 * Puts the navigation data's global state back to empty lists, blank texts and zero numbers. Parts
 * that have a clear or reset function of their own go through it; the remaining lists, reference
 * fix fields, procedure choices and scratch values are assigned here directly.
 */
#include "navdb/navdb_reset.h"

#include "navdb/airport_procedures.h"
#include "navdb/airways.h"
#include "navdb/flight_plan.h"
#include "navdb/geometry.h"
#include "navdb/gnsxls_procedure_choices.h"
#include "navdb/navdb_loader.h"
#include "navdb/nearby_lists.h"
#include "navdb/ref_nav_fix.h"
#include "navdb/terminal_procedures.h"
#include "navdb/waypoint_lookup.h"

// Not reset: the magnetic model (read from data compiled in, the same at every load) and the
// scratch records handed out for numbers out of range.
void ResetNavdbState() {
    ClearNavTables();
    ResetNearbyLists();
    ResetWaypointLookup();
    ResetAirways();
    ResetAirportProcData();
    ResetFlightPlans();

    ApproachList.Reset();
    // The list and its count are separate variables, so both have to be put back.
    approach_list_count = 0;
    sid_leg_row_count = star_leg_row_count = app_leg_row_count = 0;
    RouteRunways.Reset();
    GnsRunways.Reset();
    route_runway_count = gns_runway_count = 0;
    dest_elev_text.clear();

    ref_nav_ident.clear();
    ref_nav_lat = ref_nav_lon = 0.0;
    ref_nav_kind.clear();
    ref_nav_freq.clear();
    ref_nav_elev.clear();

    sel_sid = sel_star = 0;
    // Six dashes are the value the procedure lists take as no choice made; ChoiceMade treats an
    // empty text the same way.
    gnsxls_sid = "------";
    gnsxls_sid_trans = "------";
    gnsxls_star = "------";
    gnsxls_star_trans.clear();
    gnsxls_arr_rwy.clear();
    gnsxls_appr_type = "------";
    gnsxls_appr_trans = "------";
    gnsxls_sid_wpts_shown = gnsxls_star_wpts_shown = gnsxls_appr_wpts_shown = 0;
    gnsxls_proc_line_code = 0;

    course_scratch = distance_scratch = tmp_dist = 0.0;
}
