// The GNLU's shared state that the route logic reads and writes: scratchpad and message line,
// pages and sub-pages, the route-entry selection flags and the FIX INFO entries.
// Written by fms (route edits, messages) and cockpit (panel states).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "frame/fixed_text.h"

extern FixedText<24> gnlu_scratchpad;
// Long enough for every message the module writes ("LASTSAVEDPANELSTATE.PNL OK"); the page shows
// what fits.
extern FixedText<99> gnlu_scratchpad_msg;
// The message of an action on a file: its name, then the outcome (" Saved", ".PNL OK"). The
// bottom line shows as many characters as the scratchpad holds; a name too long to leave the
// outcome on the line is cut and ends in "~", so that the outcome always shows.
std::string FileOutcomeMessage(std::string_view name, std::string_view outcome);
extern int32_t
    gnlu_page;  // 1 STORED FPL, 6 RTE LEGS, 10 DEPARTURES, 11 ARRIVALS, 22 ROUTE, 39 HOLD
extern int32_t gnlu_route_subpage, gnlu_departures_subpage, gnlu_arrivals_subpage;
extern int32_t gnlu_hold_subpage, gnlu_hold_subpage_count;
extern int32_t gnlu_hold_at_leg;  // the leg picked for HOLD AT, 0 none
extern int32_t edit_mod_plan;     // 1 while edits go to ModFlightPlan
extern int32_t gnlu_dep_rwy_sel_flag, gnlu_sid_sel_flag, gnlu_sid_trans_sel_flag,
    gnlu_dest_rwy_sel_flag, gnlu_star_sel_flag, gnlu_star_trans_sel_flag, gnlu_appr_sel_flag,
    gnlu_appr_trans_sel_flag;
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
