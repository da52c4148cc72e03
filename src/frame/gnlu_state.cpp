/*
 * Holds the page and route-entry state that the GNLU's users share as plain globals, and builds
 * text cut to fit a field. FileOutcomeMessage shortens only the name, through FitWithMark, so the
 * outcome stays readable. The initial values here and the assignments in ResetGnluSharedState
 * describe the same state, so a changed default must be changed in both.
 */
#include "frame/gnlu_state.h"

#include <initializer_list>

FixedText<24> gnlu_scratchpad;
FixedText<24> gnlu_coroute, act_coroute;
FixedText<99> gnlu_scratchpad_msg;
int32_t gnlu_page = kGnluIdentPage;
int32_t gnlu_route_subpage = 1, gnlu_departures_subpage = 1, gnlu_arrivals_subpage = 1;
int32_t gnlu_hold_subpage = 1, gnlu_hold_subpage_count = 0;
int32_t gnlu_hold_at_leg = 0;
int32_t edit_mod_plan = 0;
int32_t gnlu_dep_rwy_sel_flag = 0, gnlu_sid_sel_flag = kGnluNoProcedureChosen,
        gnlu_sid_trans_sel_flag = 0, gnlu_dest_rwy_sel_flag = 0,
        gnlu_star_sel_flag = kGnluNoProcedureChosen, gnlu_star_trans_sel_flag = 0,
        gnlu_appr_sel_flag = 0, gnlu_appr_trans_sel_flag = 0;
int32_t appr_sel_lst_pos = 0, appr_trans_sel_lst_pos = 0;
int32_t direct_leg_inserted = 0;

namespace {
FixInfoEntry fix_info[3];
}

std::string FitWithMark(std::string_view text, size_t cells) {
    std::string fitted(text);
    // With 10 cells, a 12-character text keeps 9 characters and gains "~". Zero cells leaves the
    // text uncut, as there is no room even for the mark.
    if (fitted.size() > cells && cells > 0) {
        fitted.resize(cells - 1);
        fitted += '~';
    }
    return fitted;
}

std::string FileOutcomeMessage(std::string_view name, std::string_view outcome) {
    constexpr size_t kLine = decltype(gnlu_scratchpad)::kCapacity;
    // This also keeps the subtraction below at 1 or more, since the unsigned size would otherwise
    // wrap or reach FitWithMark as 0.
    if (outcome.size() >= kLine) return std::string(name) += outcome;
    return FitWithMark(name, kLine - outcome.size()) += outcome;
}

FixInfoEntry& FixInfo(int32_t n) {
    static FixInfoEntry scratch;
    // Index 0 of the array is never handed out. Other numbers share one scratch entry, blanked on
    // each such call, so nothing written there lasts.
    if (n == 1 || n == 2) return fix_info[n];
    scratch = FixInfoEntry{};
    return scratch;
}

void ResetGnluSharedState() {
    gnlu_scratchpad.clear();
    gnlu_coroute.clear();
    act_coroute.clear();
    gnlu_scratchpad_msg.clear();
    gnlu_page = kGnluIdentPage;
    gnlu_route_subpage = gnlu_departures_subpage = gnlu_arrivals_subpage = 1;
    gnlu_hold_subpage = 1;
    gnlu_hold_subpage_count = 0;
    gnlu_hold_at_leg = 0;
    edit_mod_plan = 0;
    // Zero equals kGnluNoProcedureChosen, so the SID and STAR flags can share this loop.
    for (int32_t* flag : {&gnlu_dep_rwy_sel_flag, &gnlu_sid_sel_flag, &gnlu_sid_trans_sel_flag,
                          &gnlu_dest_rwy_sel_flag, &gnlu_star_sel_flag, &gnlu_star_trans_sel_flag,
                          &gnlu_appr_sel_flag, &gnlu_appr_trans_sel_flag, &appr_sel_lst_pos,
                          &appr_trans_sel_lst_pos, &direct_leg_inserted}) {
        *flag = 0;
    }
    for (FixInfoEntry& entry : fix_info) entry = FixInfoEntry{};
}
