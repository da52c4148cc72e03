// The GNLU's shared state that the route logic reads and writes: scratchpad and message line,
// pages and sub-pages, the route-entry selection flags and the FIX INFO entries.
// Written by fms (route edits, messages) and cockpit (panel states).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "frame/fixed_text.h"

extern FixedText<24> gnlu_scratchpad;
// The company-route name CO ROUTE shows, and the one of the active route, saved at activation,
// that ERASE gives back (a company route typed over the active route is pending until EXEC).
extern FixedText<24> gnlu_coroute, act_coroute;
// Long enough for every message the module writes ("LASTSAVEDPANELSTATE.PNL OK"); the page shows
// what fits.
extern FixedText<99> gnlu_scratchpad_msg;
// The message of an action on a file: its name, then the outcome (" Saved", ".PNL OK"). The
// bottom line shows as many characters as the scratchpad holds; a name too long to leave the
// outcome on the line is cut and ends in "~", so that the outcome always shows.
std::string FileOutcomeMessage(std::string_view name, std::string_view outcome);
// A text shown in a field of `cells` characters on either unit's screen: whole when it fits, else
// cut to one character less and ending in "~", so that the field never runs past the screen and
// the pilot sees that the text goes on.
std::string FitWithMark(std::string_view text, size_t cells);
// The GNLU's pages, the values of `gnlu_page`. Panel states store the number, so the values stay;
// an id not listed draws a black screen.
enum GnluPage : int32_t {
    kGnluNoPage = 0,                 // none yet: connecting opens IDENT
    kGnluStoredFlightPlansPage = 1,  // STORED FLIGHT PLANS: route files to load
    kGnluPerfInitPage = 3,           // PERF INIT
    kGnluRteLegsPage = 6,            // RTE LEGS: the legs of the route
    kGnluSelectWptPage = 9,          // SELECT WAYPOINT: candidates for an ident
    kGnluDeparturesPage = 10,        // DEPARTURES: runway, SID, transition
    kGnluArrivalsPage = 11,          // ARRIVALS: STAR, approach, transitions
    kGnluApproachRefPage = 12,       // APPROACH REF
    kGnluVnavPage = 15,              // VNAV: climb, cruise, descent
    kGnluRoutePage = 22,             // ROUTE: via and to of the route
    kGnluInitRefIndexPage = 23,      // INIT/REF INDEX
    kGnluDepArrIndexPage = 24,       // DEP/ARR INDEX
    kGnluIdentPage = 25,             // IDENT, shown at module load
    kGnluPosInitPage = 26,           // POS INIT
    kGnluTakeoffRefPage = 27,        // TAKEOFF REF
    kGnluRefNavDataPage = 28,        // REF NAV DATA
    kGnluProgressPage = 33,          // PROGRESS
    kGnluFixInfoPage = 37,           // FIX INFO
    kGnluRteHoldPage = 39,           // RTE HOLD: the holds of the route
    kGnluNavRadioPage = 50,          // NAV RADIO
    kGnluStoredPanelsPage = 51,      // STORED PANELS: panel states to load
};
extern int32_t gnlu_page;  // a GnluPage
extern int32_t gnlu_route_subpage, gnlu_departures_subpage, gnlu_arrivals_subpage;
extern int32_t gnlu_hold_subpage, gnlu_hold_subpage_count;
extern int32_t gnlu_hold_at_leg;  // the leg picked for HOLD AT, 0 none
extern int32_t edit_mod_plan;     // 1 while edits go to ModFlightPlan
// How far the choice of a SID or a STAR has gone, the values of `gnlu_sid_sel_flag` and
// `gnlu_star_sel_flag`; the other selection flags are 1 while their choice is made, else 0.
enum GnluProcedureChoice : int32_t {
    kGnluNoProcedureChosen = 0,       // none: the full list
    kGnluProcedureChosenHere = 1,     // on this visit of the page: it alone, with its transitions
    kGnluProcedureChosenEarlier = 2,  // on an earlier visit: the full list, the choice marked
};
extern int32_t gnlu_dep_rwy_sel_flag, gnlu_sid_sel_flag, gnlu_sid_trans_sel_flag,
    gnlu_dest_rwy_sel_flag, gnlu_star_sel_flag, gnlu_star_trans_sel_flag, gnlu_appr_sel_flag,
    gnlu_appr_trans_sel_flag;  // the SID and STAR ones a GnluProcedureChoice
extern int32_t appr_sel_lst_pos, appr_trans_sel_lst_pos;
extern int32_t direct_leg_inserted;

struct FixInfoEntry {
    FixedText<11> ident;
    double lat = 0.0;
    double lon = 0.0;
    FixedText<3> kind;
    FixedText<11> text;
    double radial[3] = {};
    double dist[3] = {};
};
// The two FIX INFO entries, numbered 1 and 2 (checked: any other number gives a scratch entry).
FixInfoEntry& FixInfo(int32_t n);

// Back to the state at module load.
void ResetGnluSharedState();
