// Page 13, AIRWAY: the fixes of an airway typed on the FPL page, 16 to a sub-page, the fix where
// the route joins it ("FR") and the ending fix picked with the line keys ("TO"); ENTER inserts the
// segment and returns to the FPL page with the leg after it armed.
#include <cstdint>

#include "fms/airway_insertion.h"
#include "fms/route_state.h"
#include "frame/gnlu_state.h"
#include "frame/gnsxls_candidates.h"
#include "frame/gnsxls_state.h"
#include "gnsxls/gnsxls_frame.h"
#include "gnsxls/gnsxls_route_pages.h"
#include "gnsxls/gnsxls_screen.h"
#include "navdb/airways.h"
#include "navdb/flight_plan.h"
#include "navdb/waypoint_lookup.h"

int32_t gnsxls_airway_subpage_count = 1;
int32_t gnsxls_airway_refused = 0;

namespace {

constexpr int32_t kFixesPerSubpage = 16;
constexpr int32_t kMarkerY[5] = {30, 98, 178, 265, 340};

struct AirwayKey {
    int32_t line;   // line-state entry
    int32_t first;  // row it faces first
    int32_t rows;   // 1 or 2
};
// Left lines 1..5 are latches 1..5, right lines 1..5 latches 7..11.
bool KeyOf(int32_t latch, AirwayKey& key) {
    static constexpr AirwayKey kKeys[kGnsXlsLineCount] = {
        {kGnsXlsLeftLine1, 1, 1},   {kGnsXlsLeftLine2, 2, 2},   {kGnsXlsLeftLine3, 4, 2},
        {kGnsXlsLeftLine4, 6, 2},   {kGnsXlsLeftLine5, 8, 1},   {kGnsXlsRightLine1, 9, 1},
        {kGnsXlsRightLine2, 10, 2}, {kGnsXlsRightLine3, 12, 2}, {kGnsXlsRightLine4, 14, 2},
        {kGnsXlsRightLine5, 16, 1}};
    const int32_t n = latch >= kGnsXlsL1 && latch <= kGnsXlsL5 ? latch - kGnsXlsL1
                      : latch >= kGnsXlsR1 && latch <= kGnsXlsR5
                          ? latch - kGnsXlsR1 + kGnsXlsRightLine1
                          : -1;
    if (n < 0) return false;
    key = kKeys[n];
    return true;
}

int32_t SubpageStart() { return kFixesPerSubpage * (gnsxls_airway_subpage - 1) + 1; }

void PickRow(int32_t latch) {
    AirwayKey key;
    if (!KeyOf(latch, key)) return;
    int32_t& state = GnsXlsLineState(key.line);
    if (key.line == kGnsXlsLeftLine1) {
        // Left 1 picks its row once, fix or not, until the line states are reset.
        if (state != kGnsXlsNotArmed) return;
        state = kGnsXlsFirstArmed;
        gnsxls_airway_pick = 1;
        return;
    }
    const bool second = key.rows == 2 && state == kGnsXlsFirstArmed;
    const int32_t row = key.first + (second ? 1 : 0);
    if (SubpageStart() + row - 1 > wpt_candidate_count) return;
    state = second ? kGnsXlsSecondArmed : kGnsXlsFirstArmed;
    gnsxls_airway_pick = row;
}

void Enter() {
    // While the GNLU holds a change neither plan takes the airway (see the FPL page's ENTER).
    // The fixes go after the leg picked on the FPL page, while its row still holds it.
    if (GnsXlsRouteEditRefused() || !GnsXlsPickHolds() || !InsertAirwayLegs(gnsxls_pick)) {
        // Nothing went in: the pilot sees it here and leaves with BACK or picks again.
        gnsxls_airway_refused = 1;
        return;
    }
    gnsxls_airway_refused = 0;
    gnsxls_page = kGnsXlsFplPage;
    gnsxls_fpl_column_choice = gnsxls_fpl_column;
    ResetGnsXlsLineStates();
    // After an airway into either plan, a stored one too, the profile is planned afresh.
    RecomputeGnsXlsProfile();
    const PlanId plan = edit_mod_plan == 0 ? PlanId::Active : PlanId::Mod;
    PickGnsXlsRow(plan, gnsxls_pick);
    int32_t subpage = 1, row = 0;
    if (GnsXlsFplRowOfLeg(gnsxls_pick, subpage, row)) {
        (edit_mod_plan == 0 ? gnsxls_fpl_subpage : gnsxls_stored_fpl_subpage) = subpage;
        ArmGnsXlsFplRow(row);
    }
    gnsxls_scratchpad = PlanRowIdent(plan, gnsxls_pick);
    gnsxls_entry_pending = 1;
    gnsxls_clear_on_key = 1;
    airway_entry_index = 0;
    airway_exit_index = 0;
}

bool Between(int32_t k, int32_t a, int32_t b) { return (k > a && k < b) || (k < a && k > b); }

}  // namespace

void DrawGnsXlsAirwayPage(GaugeDisplay& display, gfx::Graphics* graphics) {
    GnsXlsPageFrame frame(display, graphics);
    const int32_t previous_count = gnsxls_airway_subpage_count;
    if (gnsxls_prev_key == 1) {
        ResetGnsXlsLineStates();
        gnsxls_airway_subpage =
            gnsxls_airway_subpage <= 1 ? previous_count : gnsxls_airway_subpage - 1;
        gnsxls_airway_refused = 0;
    }
    if (gnsxls_next_key == 1) {
        ResetGnsXlsLineStates();
        gnsxls_airway_subpage =
            gnsxls_airway_subpage >= previous_count ? 1 : gnsxls_airway_subpage + 1;
        gnsxls_airway_refused = 0;
    }
    if (gnsxls_enter_key == 1) Enter();

    const int32_t count = wpt_candidate_count;
    gnsxls_airway_subpage_count =
        count <= 0 ? 1 : (count + kFixesPerSubpage - 1) / kFixesPerSubpage;
    if (gnsxls_airway_subpage < 1) gnsxls_airway_subpage = 1;
    if (gnsxls_airway_subpage > gnsxls_airway_subpage_count) {
        gnsxls_airway_subpage = gnsxls_airway_subpage_count;
    }
    if (gnsxls_page == kGnsXlsAirwayPage && gnsxls_lsk != kGnsXlsNoLineKey) {
        PickRow(gnsxls_lsk);
        gnsxls_airway_refused = 0;
        const int32_t exit = SubpageStart() + gnsxls_airway_pick - 1;
        if (gnsxls_airway_pick != 0 && exit <= count) airway_exit_index = exit;
        gnsxls_lsk = kGnsXlsNoLineKey;
    }

    frame.Text(32, 0, kGnsXlsWhite, "AIRWAY");
    frame.Text(200, 0, kGnsXlsGreen, "%s", airway_title.c_str());
    frame.Text(340, 0, kGnsXlsWhite, "%d/%d", gnsxls_airway_subpage, gnsxls_airway_subpage_count);
    if (gnsxls_airway_refused == 1) {
        frame.Text(40, 360, kGnsXlsYellow, "%s", kGnsXlsInvalidText);
    } else {
        frame.Text(40, 360, kGnsXlsWhite, "SELECT ENDING WPT");
    }
    const int32_t start = SubpageStart();
    const bool picked = gnsxls_airway_pick != 0;
    bool rows_shown[17] = {};
    for (int32_t row = 1; row <= kFixesPerSubpage; ++row) {
        const int32_t k = start + row - 1;
        if (k > count) break;
        rows_shown[row] = true;
        const int32_t y = 40 * ((row - 1) % 8 + 1);
        const int32_t label_x = row <= 8 ? 20 : 240;
        const int32_t ident_x = row <= 8 ? 75 : 300;
        const char* ident = WptCandidates(k).ident.c_str();
        const bool entry = k == airway_entry_index;
        const bool exit = k == airway_exit_index;
        if (entry && !(exit && picked)) {
            frame.Text(label_x, y, kGnsXlsYellow, "FR");
            frame.Text(ident_x, y, kGnsXlsYellow, "%s", ident);
        } else if (exit) {
            frame.Text(label_x, y, kGnsXlsYellow, "TO");
            if (picked) {
                DrawGnsXlsFieldHighlight(ident_x, y, graphics, 7);
                frame.Text(ident_x, y, kGnsXlsBlack, "%s?", ident);
            } else {
                frame.Text(ident_x, y, kGnsXlsYellow, "%s", ident);
            }
        } else if (Between(k, airway_entry_index, airway_exit_index)) {
            frame.Text(ident_x, y, kGnsXlsYellow, "%s", ident);
        } else {
            frame.Text(ident_x, y, kGnsXlsGreen, "%s", ident);
        }
    }
    static constexpr int32_t kLeftRows[5] = {1, 2, 4, 6, 8};
    static constexpr int32_t kRightRows[5] = {9, 10, 12, 14, 16};
    for (int32_t n = 0; n < 5; ++n) {
        if (rows_shown[kLeftRows[n]]) frame.Text(0, kMarkerY[n], kGnsXlsWhite, ">");
        if (rows_shown[kRightRows[n]]) frame.Text(460, kMarkerY[n], kGnsXlsWhite, "<");
    }
}
