// Page 1, FPL: the stored flight plan list, one stored plan, the company-route page and the
// active plan with its ETE/ETA/DIS/ALT column, the line keys that select a leg row, and what
// ENTER does with a prompt, a typed entry or a delete.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "fms/fuel_figures.h"
#include "fms/plan_edits.h"
#include "fms/procedure_insertion.h"
#include "fms/route_editing.h"
#include "fms/route_files.h"
#include "fms/route_state.h"
#include "fms/route_time_format.h"
#include "fms/stored_routes.h"
#include "fms/vertical_profile.h"
#include "frame/avionics_state.h"
#include "frame/fsv.h"
#include "frame/gnlu_state.h"
#include "frame/gnsxls_candidates.h"
#include "frame/gnsxls_state.h"
#include "frame/settings.h"
#include "frame/speed_entries.h"
#include "gnsxls/gnsxls_frame.h"
#include "gnsxls/gnsxls_route_pages.h"
#include "gnsxls/gnsxls_scratchpad.h"
#include "gnsxls/gnsxls_screen.h"
#include "navdb/airport_procedures.h"
#include "navdb/airways.h"
#include "navdb/flight_plan.h"
#include "navdb/geometry.h"
#include "navdb/gnsxls_procedure_choices.h"
#include "navdb/terminal_procedures.h"
#include "navdb/waypoint_lookup.h"

namespace {

constexpr int32_t kRowsPerSubpage = 6;
constexpr int32_t kListEntriesPerSubpage = 8;
constexpr int32_t kMarkerY[5] = {30, 98, 178, 265, 340};

int32_t& State(int32_t line) { return GnsXlsLineState(line); }

bool IsUnset(const SelectionText& text) { return text == kUnsetText; }

bool IsIndentedTag(const LegProc& proc) {
    for (const char* tag :
         {"SID", "SIDSTAR", "STAR", "APPR", "SIDAPPR", "STARAPPR", "SIDSTARAPPR"}) {
        if (proc == tag) return true;
    }
    return false;
}

bool ActiveLegShown() { return stpos != kNoActiveLeg && stpos >= 1; }

int32_t CeilDiv(int32_t n, int32_t d) { return n <= 0 ? 0 : (n + d - 1) / d; }

// The plan the view's rows address: ModFlightPlan on a stored plan, FlightPlan otherwise.
PlanId ViewPlan() {
    return gnsxls_fpl_view == kGnsXlsStoredPlansView ? PlanId::Mod : PlanId::Active;
}

// The leg row whose line state selects the row drawn at y (40..240), per the row-to-line map.
bool RowSelected(int32_t y) {
    switch (y) {
        case 40:
            return State(kGnsXlsLeftLine1) == kGnsXlsFirstArmed;
        case 80:
            return State(kGnsXlsLeftLine2) == kGnsXlsFirstArmed;
        case 120:
            return State(kGnsXlsLeftLine2) == kGnsXlsSecondArmed;
        case 160:
            return State(kGnsXlsLeftLine3) == kGnsXlsFirstArmed;
        case 200:
            return State(kGnsXlsLeftLine3) == kGnsXlsSecondArmed;
        case 240:
            return State(kGnsXlsLeftLine4) == kGnsXlsFirstArmed;
        default:
            return false;
    }
}

void TrimTrailingBlanks() {
    std::string text(gnsxls_scratchpad.view());
    while (!text.empty() && text.back() == ' ') text.pop_back();
    gnsxls_scratchpad = text.c_str();
}

// A prompt: plain white, or with "?" on the highlight while its line asks it.
void Prompt(GnsXlsPageFrame& frame, int32_t x, int32_t y, const char* text, bool asked,
            bool question = true) {
    if (!asked) {
        frame.Text(x, y, kGnsXlsWhite, "%s", text);
        return;
    }
    char shown[16];
    std::snprintf(shown, sizeof shown, "%s%s", text, question ? "?" : "");
    // A refused prompt answers in its place.
    if (gnsxls_scratchpad == kGnsXlsInvalidText) {
        std::snprintf(shown, sizeof shown, "%s", kGnsXlsInvalidText);
    }
    DrawGnsXlsFieldHighlight(x, y, frame.graphics(), static_cast<int32_t>(std::strlen(shown)));
    frame.Text(x, y, kGnsXlsBlack, "%s", shown);
}

struct PageFrameState {
    int32_t first_row = 0;  // the plan index of the page's first leg row
    bool left_key_pressed = false;
    bool enter = false;
    bool line_key_pressed = false;
    char markers[5] = {};  // ">" beside right lines 1..5
};

// --- Row index and sub-pages -------------------------------------------------------------------

int32_t FirstRow() {
    switch (gnsxls_fpl_view) {
        case kGnsXlsActivePlanView: {
            const int32_t sub = gnsxls_fpl_subpage;
            if (fpln_last < 1) return 0;
            if (stpos == kNoActiveLeg || stpos < 1) {
                int32_t f = sub == 1 ? 0 : kRowsPerSubpage * (sub - 1);
                if (stpos != kNoActiveLeg && (f < 0 || stpos > fpln_last)) f = 0;
                return f;
            }
            if (stpos == kDirectToFixLeg) {
                const int32_t f = sub == 1 ? 0 : kRowsPerSubpage * (sub - 1) - 3;
                return f < 0 ? 0 : f;
            }
            const int32_t f = kRowsPerSubpage * (sub - 1) + stpos - 1;
            return f < 0 || stpos > fpln_last ? 0 : f;
        }
        case kGnsXlsStoredPlansView:
            return gnsxls_stored_fpl_subpage == 1
                       ? 0
                       : kRowsPerSubpage * (gnsxls_stored_fpl_subpage - 1);
        default:
            return 0;
    }
}

int32_t ActiveSubpageCount() {
    if (fpln_last < 1) return 1;
    int32_t rows = 0;
    if (stpos == kNoActiveLeg || stpos < 1) {
        rows = fpln_last + 2;
    } else if (stpos == kDirectToFixLeg) {
        rows = fpln_last + 5;
    } else {
        rows = fpln_last - stpos + 3;
    }
    const int32_t count = CeilDiv(rows, kRowsPerSubpage);
    return count < 1 ? 1 : count;
}

// --- Line keys --------------------------------------------------------------------------------

// Arms the entry on row k of the view (row index F + k - 1) when that row exists.
void ChooseRow(const PageFrameState& page, int32_t k) {
    const int32_t row = page.first_row + k - 1;
    const PlanId plan = ViewPlan();
    if (row >= 0 && row <= PlanLast(plan) + 1 && FlightPlanBuffer::IsIndex(row)) {
        PickGnsXlsRow(plan, row);
        gnsxls_scratchpad = PlanRowIdent(plan, row);
    } else {
        // A row the plan does not reach picks nothing: ENTER there acts on no leg of an
        // earlier pick.
        gnsxls_pick = kGnsXlsNoPick;
    }
    gnsxls_entry_pending = 1;
    gnsxls_clear_on_key = 1;
}

bool RowExists(const PageFrameState& page, int32_t k) {
    const int32_t row = page.first_row + k - 1;
    return row >= 0 && row <= PlanLast(ViewPlan()) + 1 && FlightPlanBuffer::IsIndex(row);
}

void HandleLineKey(const PageFrameState& page) {
    const int32_t key = gnsxls_lsk;
    gnsxls_fpl_delete_armed = 0;
    int32_t old = GnsXlsLineStateOfKey(key);
    ResetGnsXlsLineStates();
    const bool direct_case =
        (gnsxls_fpl_view == kGnsXlsActivePlanView || gnsxls_fpl_view == kGnsXlsCompanyRoutesView) &&
        gnsxls_fpl_subpage <= 1 && stpos == kDirectToFixLeg;
    const bool fix_active = stpos == kDirectToFixLeg;
    auto set = [&](int32_t state) { GnsXlsLineStateOfKey(key) = state; };
    switch (key) {
        case kGnsXlsL1:
            if (old == kGnsXlsNotArmed && !direct_case) {
                ChooseRow(page, 1);
                set(kGnsXlsFirstArmed);
            }
            break;
        case kGnsXlsL2:
            if (old == kGnsXlsNotArmed) {
                if (fix_active) {
                    set(kGnsXlsSecondArmed);
                    gnsxls_entry_pending = 1;
                    gnsxls_clear_on_key = 1;
                } else {
                    ChooseRow(page, 2);
                    set(kGnsXlsFirstArmed);
                }
            } else if (old == kGnsXlsFirstArmed && !fix_active) {
                ChooseRow(page, 3);
                set(kGnsXlsSecondArmed);
            }
            break;
        case kGnsXlsL3:
            if (old == kGnsXlsNotArmed) {
                ChooseRow(page, direct_case ? 1 : 4);
                set(kGnsXlsFirstArmed);
            } else if (old == kGnsXlsFirstArmed) {
                ChooseRow(page, direct_case ? 2 : 5);
                set(kGnsXlsSecondArmed);
            }
            break;
        case kGnsXlsL4:
            if (old == kGnsXlsNotArmed) {
                const int32_t k =
                    gnsxls_fpl_view == kGnsXlsStoredPlansView ? 6 : (direct_case ? 3 : 6);
                if (gnsxls_fpl_view == kGnsXlsStoredPlansView || RowExists(page, k)) {
                    ChooseRow(page, k);
                    set(kGnsXlsFirstArmed);
                } else {
                    set(kGnsXlsSecondArmed);
                }
            } else if (old == kGnsXlsFirstArmed) {
                set(kGnsXlsSecondArmed);
            }
            break;
        case kGnsXlsR4:
            // The active view offers only the second prompt, SAVE FPL.
            set(old == kGnsXlsNotArmed && gnsxls_fpl_view == kGnsXlsActivePlanView
                    ? kGnsXlsSecondArmed
                    : GnsXlsNextLineArm(old));
            break;
        case kGnsXlsR5:
            set(GnsXlsNextLineArm(old));
            if (old != kGnsXlsSecondArmed && gnsxls_fpl_view == kGnsXlsActivePlanView)
                gnsxls_fpl_column_choice = gnsxls_fpl_column;
            break;
        default:  // left 5, right 1 to 3
            if (key == kGnsXlsL5 || (key >= kGnsXlsR1 && key <= kGnsXlsR3)) {
                set(GnsXlsNextLineArm(old));
            }
            break;
    }
}

// --- ENTER (prompts, entries, deletes) --------------------------------------------------------

bool ActiveView() { return gnsxls_fpl_view == kGnsXlsActivePlanView; }

void OpenDeparture() {
    gnsxls_page = kGnsXlsDeparturePage;
    gnsxls_apt_not_found = 0;
    ResetGnsXlsLineStates();
    // The waypoints a visit before showed are no part of this one: a list opened below would be
    // drawn over them, and they may be another airport's.
    gnsxls_sid_wpts_shown = 0;
    const bool active = ActiveView();
    gnsxls_sid = active ? SidId : TmpSidId;
    gnsxls_sid_trans = active ? SidTransId : TmpSidTransId;
    gnsxls_dep_rwy = (active ? DepAptRwyId : TmpDepAptRwyId).c_str();
    gnsxls_dep_apt = active ? DepAptId : origin_ident;
    HoldAirportInSlot(gnsxls_dep_apt.view(), 1);
    gnsxls_scratchpad = gnsxls_dep_apt.c_str();
    gnsxls_dep_subpage = 1;
    if (IsUnset(gnsxls_dep_apt)) {
        State(kGnsXlsRightLine1) = kGnsXlsFirstArmed;
        gnsxls_entry_pending = 1;
        gnsxls_clear_on_key = 1;
    } else if (IsUnset(gnsxls_sid)) {
        ListRunwaySids(gnsxls_dep_rwy.view(), gnsxls_sid_trans.view());
        if (AirportProcData[1].rwy_sid_count >= 1) {
            State(kGnsXlsRightLine2) = kGnsXlsFirstArmed;
            State(kGnsXlsLeftLine3) = kGnsXlsFirstArmed;
            gnsxls_proc_line_code = 1;
        }
    } else if (IsUnset(gnsxls_sid_trans)) {
        gnsxls_lsk = kGnsXlsR2;
    } else if (gnsxls_dep_rwy == kUnsetText) {
        gnsxls_lsk = kGnsXlsR1;
    } else {
        ListSidLegRows();
        gnsxls_sid_wpts_shown = 1;
        State(kGnsXlsLeftLine5) = kGnsXlsFirstArmed;
    }
}

void OpenArrival() {
    ResetGnsXlsLineStates();
    gnsxls_page = kGnsXlsArrivalPage;
    gnsxls_apt_not_found = 0;
    gnsxls_arr_subpage = 1;
    gnsxls_star_wpts_shown = 0;
    const bool active = ActiveView();
    gnsxls_arr_rwy = (active ? arr_rwy_ident : TmpArrRwyId).c_str();
    gnsxls_star = active ? StarId : TmpStarId;
    gnsxls_star_trans = active ? StarTransId : TmpStarTransId;
    gnsxls_arr_apt = active ? DestAptId : dest_ident;
    HoldAirportInSlot(gnsxls_arr_apt.view(), 2);
    gnsxls_scratchpad = gnsxls_arr_apt.c_str();
    if (IsUnset(gnsxls_arr_apt)) {
        State(kGnsXlsRightLine1) = kGnsXlsFirstArmed;
        gnsxls_entry_pending = 1;
        gnsxls_clear_on_key = 1;
    } else if (IsUnset(gnsxls_star)) {
        ResetGnsXlsLineStates();
        ListRunwayStars(gnsxls_arr_rwy.view(), gnsxls_star_trans.view());
        ListStarTransitions(gnsxls_star.view(), gnsxls_arr_rwy.view(), 0);
        if (AirportProcData[2].rwy_star_count > 0) {
            State(kGnsXlsRightLine2) = kGnsXlsFirstArmed;
            State(kGnsXlsLeftLine3) = kGnsXlsFirstArmed;
            gnsxls_proc_line_code = 1;
        }
    } else if (IsUnset(gnsxls_star_trans)) {
        State(kGnsXlsRightLine2) = kGnsXlsFirstArmed;
        gnsxls_lsk = kGnsXlsR2;
    } else if (gnsxls_arr_rwy == kUnsetText) {
        State(kGnsXlsRightLine1) = kGnsXlsFirstArmed;
        gnsxls_lsk = kGnsXlsR1;
    } else {
        ListStarLegRows();
        State(kGnsXlsLeftLine5) = kGnsXlsFirstArmed;
        gnsxls_star_wpts_shown = 1;
    }
}

void OpenApproach() {
    gnsxls_page = kGnsXlsApproachPage;
    gnsxls_appr_subpage = 1;
    gnsxls_appr_wpts_shown = 0;
    ResetGnsXlsLineStates();
    const bool active = ActiveView();
    gnsxls_appr_type = active ? ApprTypeId : TmpApprTypeId;
    gnsxls_appr_trans = active ? ApprTransId : TmpApprTransId;
    gnsxls_arr_apt = active ? DestAptId : dest_ident;
    HoldAirportInSlot(gnsxls_arr_apt.view(), 2);
    // The runway is the view's own route's, as ARRIVAL takes it, and a runway of the airport
    // shown: with none shown (the view's route erased while a plan keeps its choices), it would be
    // a runway of no airport on the page.
    gnsxls_arr_rwy =
        IsUnset(gnsxls_arr_apt) ? kUnsetText : (active ? arr_rwy_ident : TmpArrRwyId).c_str();
    gnsxls_return_page = kGnsXlsFplPage;
    if (IsUnset(gnsxls_arr_apt)) {
        gnsxls_scratchpad = gnsxls_arr_apt.c_str();
        State(kGnsXlsRightLine1) = kGnsXlsFirstArmed;
        gnsxls_entry_pending = 1;
        gnsxls_clear_on_key = 1;
    } else if (gnsxls_arr_rwy == kUnsetText) {
        ListApproachRunways(gnsxls_appr_type.view(), gnsxls_appr_trans.view());
        State(kGnsXlsRightLine1) = kGnsXlsSecondArmed;
        State(kGnsXlsLeftLine3) = kGnsXlsFirstArmed;
        gnsxls_proc_line_code = 1;
    } else if (IsUnset(gnsxls_appr_type)) {
        ListApproachTransitions(gnsxls_arr_rwy.view(), gnsxls_appr_trans.view());
        State(kGnsXlsRightLine2) = kGnsXlsFirstArmed;
        State(kGnsXlsLeftLine3) = kGnsXlsFirstArmed;
        gnsxls_proc_line_code = 1;
    } else if (IsUnset(gnsxls_appr_trans)) {
        ListRunwayApproaches();
        State(kGnsXlsRightLine2) = kGnsXlsFirstArmed;
        State(kGnsXlsLeftLine3) = kGnsXlsFirstArmed;
        gnsxls_proc_line_code = 1;
    } else {
        ListApproachLegRows();
        gnsxls_appr_wpts_shown = 1;
    }
}

bool SavePromptAsked() {
    return State(kGnsXlsRightLine4) == kGnsXlsSecondArmed && fpln_last > 1 &&
           FlightPlan[0].type == "APT" && FlightPlan[fpln_last].type == "APT";
}

void OpenSavePage() {
    const char* origin = IsUnset(DepAptId) ? FlightPlan[0].ident.c_str() : DepAptId.c_str();
    const char* dest = IsUnset(DestAptId) ? FlightPlan[fpln_last].ident.c_str() : DestAptId.c_str();
    char name[64];
    std::snprintf(name, sizeof name, "%s%s_D41", origin, dest);
    gnsxls_save_name = name;
    gnsxls_save_name_given = 0;
    gnsxls_scratchpad = gnsxls_save_name.c_str();
    gnsxls_save_refused = kGnsXlsSaveDone;
    ResetGnsXlsLineStates();
    gnsxls_entry_pending = 0;
    gnsxls_page = kGnsXlsSaveFplPage;
}

// A joined procedure tag loses one procedure's part: `parts` maps each tag to what is left.
struct TagChange {
    const char* from;
    const char* to;
};
template <size_t N>
void ChangeTags(PlanId plan, const TagChange (&changes)[N]) {
    FlightPlanBuffer& legs = PlanLegs(plan);
    const int32_t last = PlanLast(plan) < kPlanMaxIndex ? PlanLast(plan) : kPlanMaxIndex;
    for (int32_t i = 1; i <= last; ++i) {
        for (const TagChange& change : changes) {
            if (legs[i].proc == change.from) {
                legs[i].proc = change.to;
                break;
            }
        }
    }
}

bool TagIsOneOf(const LegProc& tag, std::initializer_list<const char*> tags) {
    for (const char* t : tags) {
        if (tag == t) return true;
    }
    return false;
}

// A refused edit: the selection stays and shows the refusal, the delete no longer armed.
void RefuseEdit() {
    gnsxls_fpl_delete_armed = 0;
    gnsxls_entry_pending = 1;
}

// A plan keeps its last leg: its airports and procedures hang on it, and ERASE? is what clears a
// plan whole. A delete of that leg, or of a row that holds no leg, is refused where DELETE? stood:
// an ENTER that took nothing and said nothing would leave the pilot thinking the leg gone, or the
// key unpressed.
bool LegDeletable(int32_t d, int32_t last) { return d >= 0 && d <= last && last >= 1; }

void DeleteActiveLeg(int32_t d) {
    // The route being flown stays a route: a delete that would leave it without two places to fly
    // between is refused too (the route would be active with no leg the other unit could show),
    // and so is one of the first row while the leg after it is flown: that leg would move into
    // the origin's row, which is no leg guidance flies to.
    const bool flown = fms_fpln_active >= kRouteActive;
    if (!LegDeletable(d, fpln_last) || (flown && !HasRouteToFly(FlightPlan, fpln_last, d)) ||
        (flown && d == 0 && stpos == 1)) {
        ShowGnsXlsRefusal();
        RefuseEdit();
        return;
    }
    if (TagIsOneOf(FlightPlan[d].proc, {"SID", "SIDSTAR", "SIDSTARAPPR"})) {
        ChangeTags(
            PlanId::Active,
            {{"SID", ""}, {"SIDSTAR", "STAR"}, {"SIDAPPR", "APPR"}, {"SIDSTARAPPR", "STARAPPR"}});
    }
    if (TagIsOneOf(FlightPlan[d].proc, {"STAR", "SIDSTAR", "SIDSTARAPPR"})) {
        ChangeTags(PlanId::Active, {{"STAR", ""}, {"SIDSTAR", "SID"}, {"SIDSTARAPPR", "SIDAPPR"}});
    }
    if (TagIsOneOf(FlightPlan[d].proc, {"APPR", "SIDAPPR", "STARAPPR", "SIDSTARAPPR"})) {
        ChangeTags(
            PlanId::Active,
            {{"APPR", ""}, {"SIDAPPR", "SID"}, {"STARAPPR", "STAR"}, {"SIDSTARAPPR", "SIDSTAR"}});
    }
    // The fix the leg flown starts at, deleted: no fix of the route is flown from any more.
    const bool from_fix = flown && StposIsLeg() && d == stpos - 1;
    RemovePlanLeg(PlanId::Active, d, /*move_stpos=*/true);
    MarkPlanEnd(PlanId::Active);
    if (from_fix) {
        // The leg is flown on from where the aircraft is, and both units name it so (FR DIRECT),
        // not after a fix the route no longer has.
        DirectToActive(1);
    }
    // The row stays picked, with the leg now in it; the leg flown from had the FR line, and the
    // one now in its row shows on the TO line.
    PickGnsXlsRow(PlanId::Active, d);
    if (from_fix) {
        int32_t subpage = 1, row = 0;
        State(kGnsXlsLeftLine1) = kGnsXlsNotArmed;
        if (GnsXlsFplRowOfLeg(d, subpage, row)) ArmGnsXlsFplRow(row);
    }
    gnsxls_scratchpad = PlanRowIdent(PlanId::Active, d);
    gnsxls_fpl_delete_armed = 0;
    // The origin deleted, an airport that follows it is the route's origin now, as an airport
    // left last is its destination.
    if (d == 0 && fpln_last > 0 && FlightPlan[0].type == "APT" &&
        !IsLegOfAirport(FlightPlan[0], DepAptId.view())) {
        DepAptId = FlightPlan[0].ident.c_str();
        LoadAirportProcedures(DepAptId.view(), 1);
        ForgetRouteAirportNames(1);
    }
    if (fpln_last > 0 && FlightPlan[fpln_last].type == "APT" &&
        !IsLegOfAirport(FlightPlan[fpln_last], DestAptId.view())) {
        DestAptId = FlightPlan[fpln_last].ident.c_str();
        LoadAirportProcedures(DestAptId.view(), 2);
        ForgetRouteAirportNames(2);
    }
}

void DeleteModLeg(int32_t d) {
    if (!LegDeletable(d, mod_fpln_last)) {
        ShowGnsXlsRefusal();
        RefuseEdit();
        return;
    }
    for (const char* tag : {"SID", "STAR", "APPR"}) {
        if (ModFlightPlan[d].proc == tag) {
            const TagChange change[] = {{tag, ""}};
            ChangeTags(PlanId::Mod, change);
        }
    }
    RemovePlanLeg(PlanId::Mod, d);
    MarkPlanEnd(PlanId::Mod);
    PickGnsXlsRow(PlanId::Mod, d);
    gnsxls_scratchpad = PlanRowIdent(PlanId::Mod, d);
    gnsxls_fpl_delete_armed = 0;
    if (mod_fpln_last > 0 && ModFlightPlan[mod_fpln_last].type == "APT" &&
        !(ModFlightPlan[mod_fpln_last].ident == dest_ident.view())) {
        dest_ident = ModFlightPlan[mod_fpln_last].ident.c_str();
        LoadAirportProcedures(dest_ident.view(), 2);
        for (SelectionText* text :
             {&TmpStarId, &TmpStarTransId, &TmpApprTypeId, &TmpApprTransId, &TmpArrRwyId}) {
            *text = kUnsetText;
        }
    }
}

void OpenOffsetPage(const char* ref) {
    gnsxls_return_page = kGnsXlsFplPage;
    gnsxls_page = kGnsXlsOffsetWptPage;
    gnsxls_offset_ref = ref;
    gnsxls_offset_index = 1;
    gnsxls_offset_rad = "-----";
    gnsxls_offset_dis = "------";
    gnsxls_offset_lat_text = "----------";
    gnsxls_offset_lon_text = "----------";
    if (ActiveView()) {
        gnsxls_offset_rad_entry = "-----";
        gnsxls_offset_dis_entry = "------";
    }
    gnsxls_offset_point_valid = 0;
}

void HandOnEntry() {
    TrimTrailingBlanks();
    const std::string entry(gnsxls_scratchpad.view());
    if (!entry.empty() && entry[0] == '#' && (!ActiveView() || gnsxls_pick > 0)) {
        LoadAirwayCandidatesOf(ViewPlan(), entry, gnsxls_pick);
        PickGnsXlsRow(ViewPlan(), gnsxls_pick);
        gnsxls_page = kGnsXlsAirwayPage;
        gnsxls_return_page = kGnsXlsFplPage;
        // The page starts afresh: no refusal of an earlier airway, and its line keys pick from
        // their first row whatever row the FPL page's key had chosen.
        gnsxls_airway_refused = 0;
        ResetGnsXlsLineStates();
        return;
    }
    if (!entry.empty() && entry.back() == '*' && entry != kEndOfRouteIdent) {
        std::string ref = entry.substr(0, entry.size() - 1);
        if (ref.empty()) ref = "TMPXX";
        wpt_entry = ref.c_str();
        ResolveWaypointEntry(0);
        if (wpt_candidate_count > 0) OpenOffsetPage(ref.c_str());
        return;
    }
    if (OpenGnsXlsDatabaseWpt(entry.c_str(), kGnsXlsFplPage)) return;
    gnsxls_pilot_name = entry.empty() ? "TMP00" : entry.c_str();
    gnsxls_return_page = kGnsXlsFplPage;
    gnsxls_page = kGnsXlsPilotWptPage;
    gnsxls_entry_pending = 1;
    gnsxls_clear_on_key = 1;
    gnsxls_pilot_lat_text = "----------";
    gnsxls_pilot_lon_text = "----------";
    State(kGnsXlsRightLine3) = kGnsXlsFirstArmed;
    entry_lat = 0.0;
    entry_lon = 0.0;
}

// Before ENTER: the armed row must still show the leg picked there. A leg passed scrolls the
// active view under the pick, and the other unit's EXEC or a load may put another leg in its
// row; the pick then goes and the row says so, rather than ENTER acting on a leg the pilot no
// longer sees there.
void KeepPickOfArmedRow() {
    const bool rows =
        ActiveView() || (gnsxls_fpl_view == kGnsXlsStoredPlansView && edit_mod_plan == 1);
    if (!rows || gnsxls_entry_pending != 1 || gnsxls_pick == kGnsXlsNoPick) return;
    bool row_armed = false;
    for (int32_t y = 40; y <= 240; y += 40) row_armed = row_armed || RowSelected(y);
    if (row_armed) KeepGnsXlsPick(!(ActiveView() && GnsXlsPickScrolled()));
}

// An entry or a delete that ENTER may not make, refused with INVALID on the armed row: while the
// GNLU holds a change; when no leg is picked or the row no longer holds the leg picked (ENTER
// acts on the leg the pilot saw picked, or on none); a typed waypoint over the leg being flown
// (only an airway may join it), and a delete of that leg.
bool EntryRefused() {
    if (GnsXlsRouteEditRefused()) {
        RefuseEdit();
        return true;
    }
    const bool over_flown_leg =
        ActiveView() && gnsxls_pick == stpos && gnsxls_scratchpad.view().substr(0, 1) != "#";
    if (GnsXlsPickHolds() && !over_flown_leg) return false;
    ShowGnsXlsRefusal();
    RefuseEdit();
    return true;
}

// ENTER of the frame.
void HandleEnter() {
    // The procedure pages insert, so they do not open while the route is locked; the prompt line
    // shows the refusal.
    const bool prompt = State(kGnsXlsLeftLine4) == kGnsXlsSecondArmed ||
                        State(kGnsXlsLeftLine5) == kGnsXlsFirstArmed ||
                        State(kGnsXlsLeftLine5) == kGnsXlsSecondArmed;
    if (prompt && GnsXlsRouteEditRefused()) return;
    if (State(kGnsXlsLeftLine4) == kGnsXlsSecondArmed) {
        OpenDeparture();
        return;
    }
    if (State(kGnsXlsLeftLine5) == kGnsXlsFirstArmed) {
        OpenArrival();
        return;
    }
    if (State(kGnsXlsLeftLine5) == kGnsXlsSecondArmed) {
        OpenApproach();
        return;
    }
    if (gnsxls_fpl_view == kGnsXlsActivePlanView) {
        if (gnsxls_entry_pending == 0 && State(kGnsXlsRightLine5) == kGnsXlsFirstArmed) {
            gnsxls_fpl_column = gnsxls_fpl_column_choice;
            ResetGnsXlsLineStates();
            return;
        }
        if (State(kGnsXlsRightLine5) == kGnsXlsSecondArmed) {
            if (GnsXlsRouteEditRefused()) return;
            // The active route erased is gone from both units, with its state: the GNLU keeps
            // no copy of it to show or execute, and no route state stands over nothing.
            if (fms_fpln_active >= kRouteActive) {
                ClearAllRoutes();
            } else {
                ClearFlightPlan();
            }
            ResetGnsXlsLineStates();
            return;
        }
        if (SavePromptAsked()) {
            OpenSavePage();
            return;
        }
        if (gnsxls_entry_pending == 1 && !EntryRefused()) {
            if (gnsxls_fpl_delete_armed == 1) {
                DeleteActiveLeg(gnsxls_pick);
            } else {
                HandOnEntry();
            }
        }
        return;
    }
    if (gnsxls_fpl_view == kGnsXlsStoredPlansView && edit_mod_plan == 1 &&
        gnsxls_entry_pending == 1 && !EntryRefused()) {
        if (gnsxls_fpl_delete_armed == 1) {
            DeleteModLeg(gnsxls_pick);
        } else {
            HandOnEntry();
        }
    }
}

// --- Views -------------------------------------------------------------------------------------

void DrawListView(GnsXlsPageFrame& frame, PageFrameState& page) {
    frame.Text(45, 0, kGnsXlsWhite, "FLIGHT PLAN LIST %d/%d", gnsxls_fpl_list_subpage,
               gnsxls_fpl_list_subpage_count);
    gnsxls_fpl_list_first = kListEntriesPerSubpage * gnsxls_fpl_list_subpage - 7;
    if (page.line_key_pressed) {
        const int32_t r = filtered_fpln_count - gnsxls_fpl_list_first;
        const int32_t limits[4] = {1, 3, 5, 7};
        for (int32_t n = 0; n < 4; ++n) {
            if (State(kGnsXlsRightLine2 + n) == kGnsXlsSecondArmed && r < limits[n])
                State(kGnsXlsRightLine2 + n) = kGnsXlsNotArmed;
        }
    }
    for (int32_t k = 0; k < kListEntriesPerSubpage; ++k) {
        const int32_t e = gnsxls_fpl_list_first + k;
        if (e > filtered_fpln_count || e < 1) break;
        const StoredFlightPlan& entry = FilteredFlightPlans(e);
        const int32_t y = 80 + 40 * k;
        const int32_t line = kGnsXlsRightLine2 + k / 2;
        const bool selected = State(line) == (k % 2 == 0 ? kGnsXlsFirstArmed : kGnsXlsSecondArmed);
        if (k % 2 == 0) page.markers[1 + k / 2] = '>';
        const bool new_fpl = entry.origin == kNextFplName;
        char number[16];
        std::snprintf(number, sizeof number, "%d", entry.source);
        if (!new_fpl) {
            frame.Text(30, y, kGnsXlsGreen, "%s", entry.origin.c_str());
        } else if (selected) {
            frame.Text(30, y, kGnsXlsYellow, "%s", entry.origin.c_str());
        }
        if (!(new_fpl && selected)) frame.Text(220, y, kGnsXlsGreen, "%s", entry.dest.c_str());
        if (selected) {
            DrawGnsXlsFieldHighlight(400, y, frame.graphics(),
                                     static_cast<int32_t>(std::strlen(number)));
            frame.Text(395, y, kGnsXlsBlack, "%s", number);
        } else if (!new_fpl) {
            frame.Text(395, y, kGnsXlsGreen, "%s", number);
        }
        if (selected && page.enter) {
            const char* name =
                new_fpl ? kNextFplName : StoredFlightPlans(entry.source).name.c_str();
            // The modifiable plan holds the GNLU's change: showing a stored plan would replace it.
            const bool over_active = fms_fpln_active >= kRouteActive;
            if (GnsXlsRouteEditRefused() || !LoadRouteFile(name)) {
                // A file that no longer loads would show (and SELECT would activate) whatever
                // the modifiable plan held before: the list stays, with the refusal.
                gnsxls_fpl_list_refused = 1;
                continue;
            }
            gnsxls_fpl_list_refused = 0;
            if (over_active) {
                // The plan shown is the pending change over the active route, on both units
                // (NEXT FPL too), until EXEC or SELECT takes it or the GNS-XLS lets it go.
                PendRouteInPlaceOfActive();
                gnsxls_plan_pending = 1;
                BuildRouteViaToList();  // the GNLU's ROUTE rows show it too
            }
            gnsxls_stored_fpl_number = entry.source;
            edit_mod_plan = 1;
            gnsxls_stored_fpl_subpage = 1;
            ResetGnsXlsLineStates();
        }
    }
    if (gnsxls_fpl_list_refused == 1) frame.Text(30, 40, kGnsXlsYellow, "%s", kGnsXlsInvalidText);
}

// A refused SELECT stays armed: its prompt shows the refusal in place of its question.
void SelectStoredPlan() {
    if (GnsXlsRouteEditRefused()) return;
    // A plan with fewer than two placed legs is no route to fly: nothing becomes active.
    if (!ActivateRoute()) {
        ShowGnsXlsRefusal();
        return;
    }
    ResetGnsXlsLineStates();
    descent_ias = DescentIas;
    cruise_ias = CruiseIas;
    resv_fuel = 0.0;
    if (fpln_last <= 0) return;
    gnsxls_fpl_view = kGnsXlsActivePlanView;
    gnsxls_fpl_subpage_count = CeilDiv(fpln_last, kRowsPerSubpage);
    gnsxls_fpl_subpage = 1;
    for (SelectionText* text :
         {&SidId, &SidTransId, &StarId, &StarTransId, &ApprTypeId, &ApprTransId, &arr_rwy_ident,
          &DepAptRwyId, &TmpSidId, &TmpSidTransId, &TmpStarId, &TmpStarTransId, &TmpApprTypeId,
          &TmpApprTransId, &TmpArrRwyId, &TmpDepAptRwyId, &dest_ident, &origin_ident}) {
        *text = kUnsetText;
    }
    const FlightPlanLeg& last = FlightPlan[fpln_last];
    if (last.type == "APT") {
        if (IsUnset(DestAptId)) DestAptId = last.ident.c_str();
        LoadAirportProcedures(DestAptId.view(), 2);
        ListRunwayStars(kUnsetText, kUnsetText);
        bod_pos = fpln_last;
        cross_at_lat = last.lat;
        cross_at_lon = last.lon;
        if (!last.rwy.empty()) {
            arr_rwy_ident = last.rwy.c_str();
            gnsxls_arr_rwy = last.rwy.c_str();
        }
    }
    const FlightPlanLeg& origin = FlightPlan[0];
    if (origin.type == "APT") {
        if (IsUnset(DepAptId)) DepAptId = origin.ident.c_str();
        LoadAirportProcedures(DepAptId.view(), 1);
        ListRunwaySids(kUnsetText, kUnsetText);
        if (!origin.rwy.empty()) {
            DepAptRwyId = origin.rwy.c_str();
            gnsxls_dep_rwy = origin.rwy.c_str();
        }
    }
}

// The selected row of a leg listing: the row's ident into the scratchpad in the frame a left
// key chose it; the highlight while the entry is pending.
bool DrawSelectedRow(GnsXlsPageFrame& frame, const PageFrameState& page, PlanId plan, int32_t i,
                     int32_t x, int32_t y, bool wide) {
    if (page.left_key_pressed) {
        gnsxls_scratchpad = PlanRowIdent(plan, i);
        EditGnsXlsScratchpad("", 1);
        PickGnsXlsRow(plan, i);
    }
    if (gnsxls_entry_pending != 1) return false;
    int32_t cells = 6;
    if (wide && static_cast<int32_t>(gnsxls_scratchpad.size()) > cells) {
        cells = static_cast<int32_t>(gnsxls_scratchpad.size());
    }
    DrawGnsXlsFieldHighlight(x, y, frame.graphics(), cells);
    frame.Text(x, y, kGnsXlsBlack, "%s", gnsxls_scratchpad.c_str());
    if (gnsxls_fpl_delete_armed == 1) frame.Text(230, y, kGnsXlsYellow, "DELETE?");
    return true;
}

void DrawStoredPlanView(GnsXlsPageFrame& frame, PageFrameState& page) {
    gnsxls_stored_fpl_subpage_count = CeilDiv(mod_fpln_last + 2, kRowsPerSubpage);
    if (gnsxls_stored_fpl_subpage_count < 1) gnsxls_stored_fpl_subpage_count = 1;
    frame.Text(30, 0, kGnsXlsWhite, "FLIGHT PLAN %d  %d/%d", gnsxls_stored_fpl_number,
               gnsxls_stored_fpl_subpage, gnsxls_stored_fpl_subpage_count);
    MarkPlanEnd(PlanId::Mod);
    int32_t i = page.first_row;
    for (int32_t y = 40; y <= 240 && i <= mod_fpln_last + 1; y += 40, ++i) {
        const FlightPlanLeg& leg = ModFlightPlan[i];
        const int32_t x = 96 + (i <= mod_fpln_last && IsIndentedTag(leg.proc) ? 20 : 0);
        if (i <= mod_fpln_last && leg.proc == "APPR") {
            frame.Text(30, y, kGnsXlsWhite, "%s", leg.fix_role.c_str());
        }
        const bool selected = RowSelected(y);
        if (!(selected && DrawSelectedRow(frame, page, PlanId::Mod, i, x, y, false))) {
            frame.Text(x, y, kGnsXlsGreen, "%s", PlanRowIdent(PlanId::Mod, i));
        }
        if (i == 0 && mod_fpln_last >= 1) {
            frame.Text(240, 40, kGnsXlsGreen, "-");
            frame.Text(280, 40, kGnsXlsGreen, "%s", ModFlightPlan[mod_fpln_last].ident.c_str());
        }
    }
    page.markers[3] = page.markers[4] = '>';
    Prompt(frame, 32, 280, "DEPART", State(kGnsXlsLeftLine4) == kGnsXlsSecondArmed);
    Prompt(frame, 32, 320, "ARRIVE", State(kGnsXlsLeftLine5) == kGnsXlsFirstArmed);
    Prompt(frame, 320, 320, "SELECT", State(kGnsXlsRightLine5) == kGnsXlsFirstArmed);
    Prompt(frame, 32, 360, "APPROACH", State(kGnsXlsLeftLine5) == kGnsXlsSecondArmed);
    Prompt(frame, 340, 360, "ERASE", State(kGnsXlsRightLine5) == kGnsXlsSecondArmed);
    if (State(kGnsXlsRightLine5) == kGnsXlsFirstArmed && page.enter) SelectStoredPlan();
}

void DrawCompanyRoutes(GnsXlsPageFrame& frame) {
    frame.Text(100, 0, kGnsXlsWhite, "COMPANY ROUTES");
    frame.Text(30, 80, kGnsXlsYellow, "ORIGIN:");
    frame.Text(30, 120, kGnsXlsMagenta, "DESTINATION:");
    frame.Text(30, 160, kGnsXlsGreen, "VIA:");
    frame.Text(350, 160, kGnsXlsGreen, "------");
    frame.Text(30, 240, kGnsXlsGreen, "R#");
    frame.Text(100, 240, kGnsXlsGreen, "------");
    if (State(kGnsXlsRightLine2) == kGnsXlsFirstArmed ||
        State(kGnsXlsRightLine2) == kGnsXlsSecondArmed) {
        DrawGnsXlsFieldHighlight(96, 80, frame.graphics(), 6);
        frame.Text(96, 80, kGnsXlsBlack, "%s", gnsxls_scratchpad.c_str());
    }
}

// --- The active view ---------------------------------------------------------------------------

void FormatAltitude(double alt, char (&text)[16]) {
    if (alt == kNoValue) {
        std::snprintf(text, sizeof text, "-----");
    } else if (alt >= TransAlt) {
        std::snprintf(text, sizeof text, "FL%03.0f", alt / 100.0);
    } else {
        std::snprintf(text, sizeof text, "%5.0f", alt);
    }
}

// The running distance along the route from the aircraft, for the ETE and ETA column.
struct RouteWalk {
    double lat = 0.0, lon = 0.0;
    double distance = 0.0;
    void To(double to_lat, double to_lon) {
        distance += CalcDistance(lat, lon, to_lat, to_lon);
        lat = to_lat;
        lon = to_lon;
    }
    // A gap is no place: the walk goes on from the fix before it.
    void To(const FlightPlanLeg& leg) {
        if (const auto at = PositionOf(leg)) To(at->lat, at->lon);
    }
};

void DrawTime(GnsXlsPageFrame& frame, int32_t y, double distance) {
    if (gsp <= 50.0) {
        frame.Text(300, y, kGnsXlsCyan, "------");
        return;
    }
    char text[8];
    const double minutes = distance / gsp * 60.0;
    if (gnsxls_fpl_column_choice == kGnsXlsColumnEta) {
        const RouteClock clock{static_cast<int32_t>(fsv.zulu_hour()),
                               static_cast<int32_t>(fsv.zulu_minute())};
        FormatRouteTime(minutes, &clock, text, sizeof text);
    } else {
        FormatRouteTime(minutes, nullptr, text, sizeof text);
    }
    frame.Text(300, y, kGnsXlsCyan, "%s", text);
}

bool TimeColumn() {
    return gnsxls_fpl_column_choice == kGnsXlsColumnEte ||
           gnsxls_fpl_column_choice == kGnsXlsColumnEta;
}

void DrawActiveView(GnsXlsPageFrame& frame, PageFrameState& page) {
    frame.Text(90, 0, kGnsXlsWhite, "ACTIVE FPL   %d/%d", gnsxls_fpl_subpage,
               gnsxls_fpl_subpage_count);
    edit_mod_plan = 0;
    MarkPlanEnd(PlanId::Active);
    const bool active = ActiveLegShown();
    RouteWalk walk{lat, lon, 0.0};
    int32_t first = page.first_row;
    int32_t y = 40;
    int32_t rows = kRowsPerSubpage;
    if (gnsxls_fpl_subpage == 1 && active) {
        frame.Text(30, 40, kGnsXlsYellow, "FR");
        if (State(kGnsXlsLeftLine1) == kGnsXlsFirstArmed) {
            DrawGnsXlsFieldHighlight(96, 40, frame.graphics(), 6);
            frame.Text(96, 40, kGnsXlsBlack, "%s", gnsxls_scratchpad.c_str());
            // The leg flown from is deleted as any other: ENTER deletes no leg unasked.
            if (gnsxls_fpl_delete_armed == 1) frame.Text(230, 40, kGnsXlsYellow, "DELETE?");
        } else {
            frame.Text(96, 40, kGnsXlsYellow, "%s",
                       ActWpt[0].FrId == "PSDVOR" ? "PSEUDO VORTAC" : ActWpt[0].FrId.c_str());
        }
        frame.Text(30, 80, kGnsXlsMagenta, "TO ");
        RoutePoint to;
        const bool has_to = ActiveToPoint(to);
        if (State(kGnsXlsLeftLine2) == kGnsXlsFirstArmed) {
            DrawGnsXlsFieldHighlight(96, 80, frame.graphics(), 6);
            frame.Text(96, 80, kGnsXlsBlack, "%s", gnsxls_scratchpad.c_str());
        } else if (has_to) {
            frame.Text(96, 80, kGnsXlsMagenta, "%s", to.ident.c_str());
        }
        int32_t header = 2;
        if (stpos > fpln_last) {
            frame.Text(96, 120, kGnsXlsGreen, "------");
            first = 0;
            header = 3;
        } else {
            first = stpos + 1;
        }
        if (has_to) {
            const double distance = CalcDistance(lat, lon, to.lat, to.lon);
            switch (gnsxls_fpl_column_choice) {
                case kGnsXlsColumnDis:
                    frame.Text(300, 80, kGnsXlsGreen, "%4.0f", distance);
                    break;
                case kGnsXlsColumnAlt: {
                    char text[16];
                    FormatAltitude(stpos == kDirectToFixLeg ? kNoValue : FlightPlan[stpos].alt,
                                   text);
                    frame.Text(300, 80, kGnsXlsCyan, "%s", text);
                    break;
                }
                default:
                    DrawTime(frame, 80, distance);
                    if (gsp > 50.0) walk = RouteWalk{to.lat, to.lon, distance};
                    break;
            }
        }
        y = 40 * (header + 1);
        rows = kRowsPerSubpage - header;
    } else {
        if (stpos == kDirectToFixLeg) {
            walk.To(DirectToFix.lat, DirectToFix.lon);
            for (int32_t i = 0; i < first && i <= fpln_last; ++i) {
                walk.To(FlightPlan[i]);
            }
        } else if (stpos != kNoActiveLeg) {
            for (int32_t i = stpos < 0 ? 0 : stpos; i < first && i <= fpln_last; ++i) {
                walk.To(FlightPlan[i]);
            }
        }
    }
    // A route of no leg or of its origin alone still shows its rows: the origin row is where the
    // pilot types it and sees it confirmed.
    const int32_t end_row = GnsXlsPlanEndRow(PlanId::Active);
    for (int32_t r = 0, i = first; r < rows && i <= end_row; ++r, ++i, y += 40) {
        if (!FlightPlanBuffer::IsIndex(i)) break;
        const FlightPlanLeg& leg = FlightPlan[i];
        const bool real = i <= fpln_last;
        const int32_t x = 96 + (real && IsIndentedTag(leg.proc) ? 20 : 0);
        const bool selected = RowSelected(y);
        const bool valued = i >= 1 && real && active && !IsPlaceholderLeg(leg);
        // The running distance goes on through a row that shows no value, so the rows after it
        // still count from the aircraft.
        const bool time_walk = valued && TimeColumn() && stpos != kDirectToFixLeg && gsp > 50.0;
        if (time_walk) walk.To(leg);
        const bool highlighted =
            selected && DrawSelectedRow(frame, page, PlanId::Active, i, x, y, true);
        if (!highlighted) {
            if (i > 0 && real && leg.proc == "APPR") {
                frame.Text(30, y, kGnsXlsWhite, "%s", leg.fix_role.c_str());
            }
            frame.Text(x, y, kGnsXlsGreen, "%s", PlanRowIdent(PlanId::Active, i));
            if (valued) {
                if (TimeColumn() && stpos != kDirectToFixLeg) {
                    DrawTime(frame, y, walk.distance);
                } else if (gnsxls_fpl_column_choice == kGnsXlsColumnDis) {
                    // Across a gap, from the fix before it.
                    const int32_t before = LegFlownFrom(FlightPlan, i);
                    const FlightPlanLeg& from = FlightPlan[before < 0 ? i : before];
                    const double from_lat = i == stpos ? lat : from.lat;
                    const double from_lon = i == stpos ? lon : from.lon;
                    frame.Text(300, y, kGnsXlsGreen, "%4.0f",
                               CalcDistance(from_lat, from_lon, leg.lat, leg.lon));
                } else {
                    char text[16];
                    FormatAltitude(leg.alt, text);
                    frame.Text(300, y, i == fpln_last ? kGnsXlsYellow : kGnsXlsCyan, "%s", text);
                }
            }
        }
        if (i == 0 && (stpos == kNoPlanLeg || stpos > fpln_last) && fpln_last >= 1 &&
            !(selected && gnsxls_fpl_delete_armed == 1)) {
            frame.Text(240, y, kGnsXlsGreen, "-");
            frame.Text(280, y, kGnsXlsGreen, "%s", FlightPlan[fpln_last].ident.c_str());
        }
    }
    page.markers[3] = page.markers[4] = '>';
    Prompt(frame, 32, 280, "DEPART", State(kGnsXlsLeftLine4) == kGnsXlsSecondArmed);
    Prompt(frame, 32, 320, "ARRIVE", State(kGnsXlsLeftLine5) == kGnsXlsFirstArmed);
    Prompt(frame, 280, 280, "SAVE FPL", SavePromptAsked());
    Prompt(frame, 32, 360, "APPROACH", State(kGnsXlsLeftLine5) == kGnsXlsSecondArmed);
    static constexpr const char* kColumnLabels[5] = {"", "ETE", "ETA", "DIS", "ALT"};
    const int32_t choice =
        gnsxls_fpl_column_choice >= kGnsXlsColumnEte && gnsxls_fpl_column_choice <= kGnsXlsColumnAlt
            ? gnsxls_fpl_column_choice
            : 0;
    Prompt(frame, 380, 320, kColumnLabels[choice], State(kGnsXlsRightLine5) == kGnsXlsFirstArmed,
           gnsxls_fpl_column_choice != gnsxls_fpl_column);
    Prompt(frame, 340, 360, "ERASE", State(kGnsXlsRightLine5) == kGnsXlsSecondArmed);
}

}  // namespace

bool GnsXlsFplRowOfLeg(int32_t leg, int32_t& subpage, int32_t& row) {
    // The inverse of FirstRow: the leg index of row 1 of sub-page s.
    int32_t offset = leg;
    if (gnsxls_fpl_view == kGnsXlsActivePlanView && fpln_last >= 1) {
        if (stpos == kDirectToFixLeg) {
            offset = leg + 3;
        } else if (ActiveLegShown() && stpos <= fpln_last) {
            offset = leg - (stpos - 1);
        }
    }
    if (offset < 0 || leg < 0) return false;
    subpage = offset / kRowsPerSubpage + 1;
    row = offset % kRowsPerSubpage + 1;
    return true;
}

void OpenGnsXlsProcedurePage(int32_t page) {
    if (page != kGnsXlsDeparturePage && page != kGnsXlsArrivalPage && page != kGnsXlsApproachPage)
        return;
    gnsxls_fpl_view = kGnsXlsActivePlanView;
    if (page == kGnsXlsDeparturePage) OpenDeparture();
    if (page == kGnsXlsArrivalPage) OpenArrival();
    if (page == kGnsXlsApproachPage) OpenApproach();
}

void ArmGnsXlsFplRow(int32_t row) {
    static constexpr int32_t kLine[7] = {kGnsXlsNoLine,    kGnsXlsLeftLine1, kGnsXlsLeftLine2,
                                         kGnsXlsLeftLine2, kGnsXlsLeftLine3, kGnsXlsLeftLine3,
                                         kGnsXlsLeftLine4};
    static constexpr int32_t kState[7] = {kGnsXlsNotArmed,    kGnsXlsFirstArmed, kGnsXlsFirstArmed,
                                          kGnsXlsSecondArmed, kGnsXlsFirstArmed, kGnsXlsSecondArmed,
                                          kGnsXlsFirstArmed};
    if (row >= 1 && row <= kRowsPerSubpage) State(kLine[row]) = kState[row];
}

void DrawGnsXlsFlightPlanPage(GaugeDisplay& display, gfx::Graphics* graphics) {
    GnsXlsPageFrame frame(display, graphics);
    // A list plan shown over the active route is let go once the page shows another view (the FPL
    // key lets it go on its way back to the list).
    if (gnsxls_plan_pending == 1 && gnsxls_fpl_view != kGnsXlsStoredPlansView) {
        EndGnsXlsPlanReview();
    }
    // Over the active route a stored plan is shown only while it is the change pending: once
    // something else settled it (the GNLU's EXEC or ERASE, a panel state loaded) or made the
    // change the GNLU's own (a company route, an entry on its pages), the modifiable plan is no
    // longer that file, and the list comes back in its place.
    if (gnsxls_fpl_view == kGnsXlsStoredPlansView && edit_mod_plan == 1 &&
        (fms_fpln_active == kRouteActive || GnluChangePending())) {
        edit_mod_plan = 0;
        ResetGnsXlsLineStates();
    }
    PageFrameState page;
    if (gnsxls_fpl_view == kGnsXlsActivePlanView) {
        gnsxls_fpl_subpage_count = ActiveSubpageCount();
        // The plan shrinks under the page as legs are sequenced: the page shown is one that
        // exists, not an empty "2/1".
        if (gnsxls_fpl_subpage > gnsxls_fpl_subpage_count) {
            gnsxls_fpl_subpage = gnsxls_fpl_subpage_count;
        }
    }
    page.first_row = FirstRow();

    if (gnsxls_prev_key == 1) {
        if (gnsxls_fpl_view == kGnsXlsActivePlanView) {
            ResetGnsXlsLineStates();
            gnsxls_fpl_subpage =
                gnsxls_fpl_subpage <= 1 ? gnsxls_fpl_subpage_count : gnsxls_fpl_subpage - 1;
        } else if (gnsxls_fpl_view == kGnsXlsStoredPlansView && edit_mod_plan == 0) {
            gnsxls_fpl_list_subpage = gnsxls_fpl_list_subpage <= 1 ? gnsxls_fpl_list_subpage_count
                                                                   : gnsxls_fpl_list_subpage - 1;
        } else if (gnsxls_fpl_view == kGnsXlsStoredPlansView && edit_mod_plan == 1) {
            gnsxls_stored_fpl_subpage = gnsxls_stored_fpl_subpage <= 1
                                            ? gnsxls_stored_fpl_subpage_count
                                            : gnsxls_stored_fpl_subpage - 1;
        }
    }
    if (gnsxls_next_key == 1) {
        if (gnsxls_fpl_view == kGnsXlsActivePlanView) {
            ResetGnsXlsLineStates();
            StepGnsXlsSubpage(gnsxls_fpl_subpage, gnsxls_fpl_subpage_count);
        } else if (gnsxls_fpl_view == kGnsXlsStoredPlansView) {
            ResetGnsXlsLineStates();
            if (edit_mod_plan == 0) {
                StepGnsXlsSubpage(gnsxls_fpl_list_subpage, gnsxls_fpl_list_subpage_count);
            } else if (edit_mod_plan == 1) {
                StepGnsXlsSubpage(gnsxls_stored_fpl_subpage, gnsxls_stored_fpl_subpage_count);
            }
        }
    }
    if (gnsxls_prev_key == 1 || gnsxls_next_key == 1) gnsxls_fpl_list_refused = 0;

    page.enter = gnsxls_enter_key == 1;
    KeepPickOfArmedRow();
    if (page.enter) HandleEnter();

    if (gnsxls_lsk != kGnsXlsNoLineKey) {
        page.line_key_pressed = true;
        page.left_key_pressed = gnsxls_lsk >= kGnsXlsL1 && gnsxls_lsk <= kGnsXlsL4;
        gnsxls_fpl_list_refused = 0;
        // A refusal is answered once: the next line asked shows its own question.
        if (gnsxls_scratchpad == kGnsXlsInvalidText) gnsxls_scratchpad.clear();
        HandleLineKey(page);
    }

    if (gnsxls_fpl_view == kGnsXlsCompanyRoutesView) {
        DrawCompanyRoutes(frame);
    } else if (gnsxls_fpl_view == kGnsXlsStoredPlansView) {
        if (edit_mod_plan == 0) {
            DrawListView(frame, page);
        } else if (edit_mod_plan == 1) {
            DrawStoredPlanView(frame, page);
        }
        if (State(kGnsXlsRightLine5) == kGnsXlsSecondArmed && page.enter) {
            if (fms_fpln_active >= kRouteActive) {
                // Over an active route the plan erased was its pending change (or is already
                // active): the active route stays whole and the list comes back.
                EndGnsXlsPlanReview();
                edit_mod_plan = 0;
            } else {
                ClearModFlightPlan();
            }
            ResetGnsXlsLineStates();
        }
    } else if (gnsxls_fpl_view == kGnsXlsActivePlanView) {
        DrawActiveView(frame, page);
    }

    for (int32_t n = 0; n < 5; ++n) {
        if (page.markers[n] == '>') frame.Text(460, kMarkerY[n], kGnsXlsWhite, ">");
    }
}
