// Pages 10, 11 and 12: DEPARTURE, ARRIVAL and APPROACH. Each picks an airport, then a runway and
// two procedure items from lists of the airport's slot, lists the procedure's waypoints and
// inserts it into the plan the FPL page shows (SELECT) or takes it out (ERASE). The three share
// the list drawing and the insertion's runway leg; their key cycles differ page by page.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "fms/procedure_insertion.h"
#include "fms/route_editing.h"
#include "fms/route_state.h"
#include "frame/gnlu_state.h"
#include "frame/gnsxls_candidates.h"
#include "frame/gnsxls_state.h"
#include "gnsxls/gnsxls_frame.h"
#include "gnsxls/gnsxls_route_pages.h"
#include "gnsxls/gnsxls_screen.h"
#include "navdb/airport_file.h"
#include "navdb/airport_procedures.h"
#include "navdb/flight_plan.h"
#include "navdb/gnsxls_procedure_choices.h"
#include "navdb/terminal_procedures.h"
#include "navdb/waypoint_lookup.h"

// These counts feed the "n/m" in the title row and the paging. DEPARTURE and ARRIVAL turn
// sub-pages against the count of the frame before and recount after the keys. They start at 1 so
// that the first frame has a valid range.
int32_t gnsxls_dep_subpage_count = 1, gnsxls_arr_subpage_count = 1, gnsxls_appr_subpage_count = 1;
SelectionText gnsxls_dep_apt = kUnsetText, gnsxls_arr_apt = kUnsetText;

namespace {

// Line-state entries.
constexpr int32_t kListKeys[6] = {kGnsXlsLeftLine3,  kGnsXlsLeftLine4,  kGnsXlsLeftLine5,
                                  kGnsXlsRightLine3, kGnsXlsRightLine4, kGnsXlsRightLine5};
// Heights of the row markers: the first two stand beside right keys 1 and 2, the last three beside
// keys 3 to 5, which is why DrawListMarkers starts at index 2.
constexpr int32_t kMarkerY[5] = {30, 98, 178, 265, 340};
// Six list keys with two entries each. ListKeyOf, StepListKey and the two columns of
// DrawChoiceList all count on this twelve, so they have to change together.
constexpr int32_t kEntriesPerSubpage = 12;
constexpr int32_t kRowsPerSubpage = 8;

int32_t& State(int32_t line) { return GnsXlsLineState(line); }

// "------" is the choice not made; the route's airports start out empty, which is none too.
template <size_t N>
bool IsUnset(const FixedText<N>& text) {
    return text.empty() || text == kUnsetText;
}

// Rounds up, and answers at least 1 so that an empty list still has a sub-page to show: 12 entries
// give 1, 13 give (13 + 11) / 12 = 2, and 0 gives 1.
int32_t SubpagesOf(int32_t count, int32_t per_subpage) {
    const int32_t n = count <= 0 ? 0 : (count + per_subpage - 1) / per_subpage;
    return n < 1 ? 1 : n;
}

// A sub-page left outside its list (SELECT leaves 0; a list rebuilt shorter) shows the nearest.
void ClampSubpage(int32_t& subpage, int32_t count) {
    // The order matters only for a count below 1, and the callers pass at least 1. The result is
    // therefore always a sub-page from which the first entry can be computed.
    if (subpage < 1) subpage = 1;
    if (subpage > count) subpage = count;
}

// Takes spaces off both ends and leaves those inside. Text of spaces alone comes back empty, which
// LoadTypedAirport refuses.
std::string Trimmed(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    return std::string(text);
}

std::string ScratchpadText() { return Trimmed(gnsxls_scratchpad.view()); }

// --- Choice lists -------------------------------------------------------------------------------

enum class ListKind { Runway, Procedure, Transition };

// A handle on a list in a slot, not a copy. The count is fixed when the handle is made, while the
// entries are read from the slot at each call, so make a new one after a list has been rebuilt.
// `entry` is a plain function pointer, so its lambdas cannot capture the slot and have to name it
// as a constant.
struct ChoiceList {
    ListKind kind;
    int32_t count;
    std::string_view (*entry)(int32_t n);  // 1..count
};

// The unary plus turns each lambda into a function pointer. Without it the two branches have
// different closure types. A slot other than 1 reads the entries of slot 2.
ChoiceList RunwayList(int32_t slot) {
    return {ListKind::Runway, AirportProcData[slot].proc_rwy_count,
            slot == 1 ? +[](int32_t n) { return AirportProcData[1].proc_rwy_list[n].view(); }
                      : +[](int32_t n) { return AirportProcData[2].proc_rwy_list[n].view(); }};
}
ChoiceList TransitionList(int32_t slot) {
    return {ListKind::Transition, AirportProcData[slot].trans_count,
            slot == 1 ? +[](int32_t n) { return AirportProcData[1].trans_list[n].name.view(); }
                      : +[](int32_t n) { return AirportProcData[2].trans_list[n].name.view(); }};
}
ChoiceList SidList() {
    return {ListKind::Procedure, AirportProcData[1].rwy_sid_count,
            [](int32_t n) { return AirportProcData[1].rwy_sid_list[n].view(); }};
}
ChoiceList StarList() {
    return {ListKind::Procedure, AirportProcData[2].rwy_star_count,
            [](int32_t n) { return AirportProcData[2].rwy_star_list[n].view(); }};
}
// The pilot's APPROACH "type" is the header text of an entry in app_types. That text is kept in
// gnsxls_appr_type and compared here, so it serves as the key as well as the label.
ChoiceList ApproachTypeList() {
    return {ListKind::Procedure, AirportProcData[2].app_type_count,
            [](int32_t n) { return AirportProcData[2].app_types[n].header_text.view(); }};
}
ChoiceList ApproachTransitionList() {
    return {ListKind::Transition, AirportProcData[2].app_trans_count,
            [](int32_t n) { return AirportProcData[2].app_trans_list[n].name.view(); }};
}

// ENTER on a list takes an entry of that list only: the scratchpad may hold typed text or the
// pick of a list since rebuilt, and a name that is no procedure would insert another's legs.
bool ListHolds(const ChoiceList& list, std::string_view text) {
    // The match is exact, with no padding or case folding, which is why the "?" and the "RW" are
    // added only to the drawn text and never to the scratchpad. An empty list holds nothing.
    for (int32_t n = 1; n <= list.count; ++n) {
        if (list.entry(n) == text) return true;
    }
    return false;
}

// The list's sub-page: entries 1..6 down the left column, 7..12 down the right. The entry at
// `gnsxls_proc_line_code` is highlighted and goes into the scratchpad, for ENTER to take.
// Answers how many entries the sub-page shows.
int32_t DrawChoiceList(GnsXlsPageFrame& frame, const ChoiceList& list, int32_t subpage,
                       int32_t left_x) {
    // On sub-page 2 the start is 13. Position 8 there is entry 20, in the right column at x 292
    // and y 160 + 40 * (7 % 6) = 200.
    const int32_t start = kEntriesPerSubpage * (subpage - 1) + 1;
    int32_t shown = 0;
    for (int32_t p = 1; p <= kEntriesPerSubpage; ++p) {
        const int32_t n = start + p - 1;
        if (n > list.count) break;
        shown = p;
        const int32_t x = p <= 6 ? left_x : 292;
        const int32_t y = 160 + 40 * ((p - 1) % 6);
        // The entry is a view, which need not end in a null character, so it is copied into a
        // string before snprintf and the scratchpad take it as a C string.
        const std::string entry(list.entry(n));
        char text[40];
        // The code counts positions on the sub-page, not entries of the list: after paging, the
        // same code highlights another entry. Code 0, or one past the last entry shown, highlights
        // nothing and leaves the scratchpad as it was.
        const bool pending = p == gnsxls_proc_line_code;
        switch (list.kind) {
            case ListKind::Runway:
                // Padding keeps the question mark in one column whatever the length: "9" gives
                // "RW9  ?" and "27L" gives "RW27L?", both six characters, which is also the width
                // of the highlight.
                std::snprintf(text, sizeof text, pending ? "RW%-3s?" : "RW%-3s", entry.c_str());
                break;
            case ListKind::Procedure:
                std::snprintf(text, sizeof text, pending ? "%-6s?" : "%s", entry.c_str());
                break;
            case ListKind::Transition:
                std::snprintf(text, sizeof text, pending ? "%-5s?" : "%-5s", entry.c_str());
                break;
        }
        if (pending) {
            DrawGnsXlsFieldHighlight(x, y, frame.graphics(),
                                     static_cast<int32_t>(std::string_view(text).size()));
            frame.Text(x, y, kGnsXlsBlack, "%s", text);
            // Drawing is what fills the scratchpad. The pages handle ENTER before they draw, so
            // ENTER takes the entry that was highlighted in the frame before.
            gnsxls_scratchpad = entry.c_str();
        } else {
            frame.Text(x, y, kGnsXlsGreen, "%s", text);
        }
    }
    return shown;
}

// The row markers of a list: beside a list key when the first entry it faces is shown.
void DrawListMarkers(GnsXlsPageFrame& frame, int32_t shown, const char* left, const char* right) {
    // Left key k faces entries 2k+1 and 2k+2, right key k entries 2k+7 and 2k+8. With 9 entries
    // shown all three left keys get a marker, and on the right those facing 7 and 9 do, but not
    // the one facing 11.
    for (int32_t k = 0; k < 3; ++k) {
        if (shown >= 2 * k + 1) frame.Text(0, kMarkerY[2 + k], kGnsXlsWhite, "%s", left);
        if (shown >= 2 * k + 7) frame.Text(460, kMarkerY[2 + k], kGnsXlsWhite, "%s", right);
    }
}

// --- Waypoint rows --------------------------------------------------------------------------

// Rows 1..4 of the sub-page down the left half, 5..8 down the right. With `roles` each row shows
// its fix role before the fix.
void DrawWaypointRows(GnsXlsPageFrame& frame,
                      const CheckedArray<ProcLegRow, kProcLegRowCapacity + 1>& rows, int32_t count,
                      int32_t subpage, bool roles) {
    // Sub-page 2 starts at row 9. Its sixth place is row 14, at x 292 and y 200 + 40 * (5 % 4) =
    // 240. The rows array is indexed from 1.
    const int32_t start = kRowsPerSubpage * (subpage - 1) + 1;
    for (int32_t r = 1; r <= kRowsPerSubpage; ++r) {
        const int32_t n = start + r - 1;
        if (n > count) break;
        const int32_t x = r <= 4 ? 30 : 292;
        const int32_t y = 200 + 40 * ((r - 1) % 4);
        if (roles) {
            frame.Text(x, y, kGnsXlsWhite, "%-3s", rows[n].role.c_str());
            frame.Text(x + 80, y, kGnsXlsGreen, "%s", rows[n].wpt.c_str());
        } else {
            frame.Text(x, y, kGnsXlsGreen, "%s", rows[n].wpt.c_str());
        }
    }
}

// A refused SELECT or ERASE stays armed and shows the refusal in place of its question, until a
// line key moves on.
void DrawSelectErase(GnsXlsPageFrame& frame) {
    // The refusal is recognised by the scratchpad's text alone. TakeLineKey clears that text at
    // the next line key, which brings the question back if the key leaves SELECT or ERASE armed.
    const bool refused = gnsxls_scratchpad == kGnsXlsInvalidText;
    if (State(kGnsXlsLeftLine5) != kGnsXlsNotArmed) {
        const char* text = refused ? kGnsXlsInvalidText : "SELECT?";
        DrawGnsXlsFieldHighlight(30, 360, frame.graphics(), 7);
        frame.Text(30, 360, kGnsXlsBlack, "%s", text);
    } else {
        frame.Text(30, 360, kGnsXlsWhite, "SELECT");
    }
    if (State(kGnsXlsRightLine5) != kGnsXlsNotArmed) {
        const char* text = refused ? kGnsXlsInvalidText : "ERASE?";
        DrawGnsXlsFieldHighlight(320, 360, frame.graphics(),
                                 static_cast<int32_t>(std::string_view(text).size()));
        frame.Text(320, 360, kGnsXlsBlack, "%s", text);
    } else {
        frame.Text(320, 360, kGnsXlsWhite, "ERASE");
    }
}

// The airport in the title row, or the ident being typed over it.
void DrawAirport(GnsXlsPageFrame& frame, const SelectionText& airport, gfx::Argb colour) {
    // While the airport is being entered the scratchpad itself is drawn in the title row, and the
    // highlight is as wide as what has been typed so far.
    if (State(kGnsXlsRightLine1) == kGnsXlsFirstArmed) {
        DrawGnsXlsFieldHighlight(232, 0, frame.graphics(),
                                 static_cast<int32_t>(gnsxls_scratchpad.view().size()));
        frame.Text(230, 0, kGnsXlsBlack, "%s", gnsxls_scratchpad.c_str());
    } else {
        frame.Text(230, 0, colour, "%s", airport.c_str());
    }
}

void DrawAirportPrompt(GnsXlsPageFrame& frame, const SelectionText& airport) {
    // Both lines are for a page without an airport. A failed lookup on the APPROACH page unsets
    // the airport, so the notice shows there, whereas DEPARTURE and ARRIVAL keep the airport they
    // had.
    if (!IsUnset(airport)) return;
    if (gnsxls_apt_not_found == 1) frame.Text(53, 340, kGnsXlsYellow, "AIRPORT NOT FOUND");
    frame.Text(53, 360, kGnsXlsWhite, "ENTER AIRPORT ID");
}

// `open` tells whether the list for this row is the one being shown. Yellow then marks which of
// the three choices the next ENTER will fill.
void DrawChoiceRow(GnsXlsPageFrame& frame, int32_t y, const char* label, const char* value,
                   bool open) {
    const gfx::Argb colour = open ? kGnsXlsYellow : kGnsXlsGreen;
    frame.Text(53, y, colour, "%s", label);
    frame.Text(292, y, colour, "%s", value);
}

// An unset runway shows as plain dashes, without the "RW". Runways are kept without that prefix
// everywhere on these pages, so "27L" is stored and "RW27L" shown. The callers use the temporary
// string only within the call that draws it.
std::string RunwayText(const FixedText<7>& rwy) {
    return IsUnset(rwy) ? std::string(kUnsetText) : "RW" + std::string(rwy.view());
}

// --- Airport entry and insertion --------------------------------------------------------------

// A typed airport is looked up before its slot is loaded: the loader empties the slot's runways
// first, and that slot also serves the route and the GNLU.
// The lookup is the loader's own (its reader, its line pieces, its ident rule), so that what it
// finds the loader finds.
bool LoadTypedAirport(const std::string& ident, int32_t slot) {
    // An empty ident, or one that does not fit the slot's ident field, is refused before the file
    // is opened.
    if (ident.empty() || !decltype(AirportProcBlock::ident)::Fits(ident)) return false;
    // The steps run in order and stop at the first failure: open the file, find the ident, and
    // only then load. `rest` is needed by the call but not used here.
    AirportFileReader reader(kAirportProcLineLimit);
    std::string_view rest;
    if (!reader.Open() || !reader.FindAirport(ident, rest)) return false;
    return LoadAirportProcedures(ident, slot);
}

// Leaves for DATABASE WPT with a single candidate and notes the page to come back to.
// ConfirmingProcedureAirport recognises this state by that pair of page and return page, so both
// have to be set together.
void ConfirmAirportOnDatabasePage(int32_t return_page) {
    gnsxls_return_page = return_page;
    wpt_candidate_count = 1;
    gnsxls_dbwpt_index = 1;
    gnsxls_page = kGnsXlsDatabaseWptPage;
    gnsxls_apt_not_found = 0;
}

// The runway the pilot chose as the leg's fix, when the airport has it.
void MakeRunwayLeg(int32_t slot, std::string_view rwy, FlightPlanLeg& leg) {
    // Only the ident, runway and position of the leg are replaced; its other fields stay as the
    // insertion left them. If no runway matches, the leg is not touched at all. The loop is held
    // to the table's size as well as to the count.
    const AirportProcBlock& airport = AirportProcData[slot];
    for (int32_t r = 1; r <= airport.runway_count && r <= max_runways; ++r) {
        const RunwayRecord& runway = airport.runways[r];
        if (!(runway.ident == rwy)) continue;
        leg.ident = "RW" + std::string(rwy);
        leg.rwy = rwy;
        leg.lat = runway.lat;
        leg.lon = runway.lon;
        return;
    }
}

// The rows of the procedure chosen by name: the number of a procedure picked on another visit
// may now be another procedure's. The rows carry the procedure's name from the route's selection;
// they are built under the name chosen on the page, whichever plan will receive them.
void ListNamedRows(int32_t& number, void (*select)(std::string_view), SelectionText& route_name,
                   const SelectionText& chosen, void (*build)()) {
    // The number is cleared first so that a name the slot does not have leaves 0 and not the
    // number of an earlier pick. The route's own name is only lent to `build` and put back
    // afterwards, so listing waypoints does not change the route.
    number = 0;
    select(chosen.view());
    const SelectionText kept = route_name;
    route_name = chosen;
    build();
    route_name = kept;
}
void ListSidRows() { ListNamedRows(sel_sid, SelectSidByName, SidId, gnsxls_sid, ListSidLegRows); }
void ListStarRows() {
    ListNamedRows(sel_star, SelectStarByName, StarId, gnsxls_star, ListStarLegRows);
}

// The line states are one set shared by the pages. Without the reset, a key armed on the procedure
// page would still be armed on the FPL page.
void ReturnToFplPage() {
    gnsxls_page = kGnsXlsFplPage;
    gnsxls_fpl_column_choice = gnsxls_fpl_column;
    ResetGnsXlsLineStates();
}

// A list key's own cycle: first entry of its pair, second, none. With the waypoints shown the
// fifth-line keys only arm and disarm SELECT or ERASE.
void StepListKey(int32_t line, int32_t first_code, bool wpts_shown) {
    // Left 4 has first code 3: one press highlights entry 3, the next entry 4, the third nothing,
    // with the code back at 0.
    int32_t& state = State(line);
    const bool toggles = wpts_shown && (line == kGnsXlsLeftLine5 || line == kGnsXlsRightLine5);
    if (state == kGnsXlsNotArmed) {
        state = kGnsXlsFirstArmed;
        gnsxls_proc_line_code = first_code;
    } else if (state == kGnsXlsFirstArmed && toggles) {
        // This test has to come before the plain first-armed one. Otherwise a second press on
        // SELECT or ERASE would go on to the second-armed state, which ENTER does not act on.
        state = kGnsXlsNotArmed;
    } else if (state == kGnsXlsFirstArmed) {
        state = kGnsXlsSecondArmed;
        gnsxls_proc_line_code = first_code + 1;
    } else {
        state = kGnsXlsNotArmed;
        gnsxls_proc_line_code = 0;
    }
}

// Line keys 3..5 left (latches 3..5) and right (9..11): their line-state entry and first code.
bool ListKeyOf(int32_t latch, int32_t& line, int32_t& first_code) {
    // The arithmetic relies on the latches and the line-state entries both running in key order.
    // Left 4 gives code 2 * 1 + 1 = 3, right 3 gives 7 and right 5 gives 11. For any other key the
    // outputs are left alone.
    if (latch >= kGnsXlsL3 && latch <= kGnsXlsL5) {
        line = latch - kGnsXlsL1 + kGnsXlsLeftLine1;
        first_code = 2 * (latch - kGnsXlsL3) + 1;
        return true;
    }
    if (latch >= kGnsXlsR3 && latch <= kGnsXlsR5) {
        line = latch - kGnsXlsR1 + kGnsXlsRightLine1;
        first_code = 2 * (latch - kGnsXlsR3) + 7;
        return true;
    }
    return false;
}

// A line that is not one of the six, such as kGnsXlsNoLine, clears them all. The highlighted code
// is not touched, so a list that opens with code 1 still shows its first entry highlighted.
void ClearListKeysBut(int32_t keep) {
    for (int32_t line : kListKeys) {
        if (line != keep) State(line) = kGnsXlsNotArmed;
    }
}

// ================================================================================================
// Page 10: DEPARTURE
// ================================================================================================

bool DepAirportSet() { return !IsUnset(gnsxls_dep_apt); }
// The states of right keys 1 and 2 double as the record of which list is open. On right 1 the
// first state is the airport entry and the second the runway list.
bool DepRunwayListOpen() { return State(kGnsXlsRightLine1) == kGnsXlsSecondArmed; }
// On this page right 2 means SIDs first and transitions second. ARRIVAL has them the other way
// round, transitions first, so the two pages' predicates cannot be exchanged.
bool SidListOpen() { return State(kGnsXlsRightLine2) == kGnsXlsFirstArmed; }
bool SidTransitionListOpen() { return State(kGnsXlsRightLine2) == kGnsXlsSecondArmed; }

// SELECT is armed at once, so a further ENTER inserts the SID without another key. It is armed
// even over no rows, and SelectSid then leaves the plan alone.
void ListSidWaypoints() {
    ListSidRows();
    gnsxls_dep_subpage = 1;
    gnsxls_sid_wpts_shown = 1;
    State(kGnsXlsLeftLine5) = kGnsXlsFirstArmed;
}

// Opens the list but does not build it: the caller must have listed the SIDs first. The armed key
// and the code have to agree, since code 1 is the first entry facing left 3.
void OpenSidList(int32_t code_line) {
    State(kGnsXlsRightLine2) = kGnsXlsFirstArmed;
    State(code_line) = kGnsXlsFirstArmed;
    gnsxls_proc_line_code = 1;
    gnsxls_dep_subpage = 1;
}

// Puts the chosen SID into the plan that the FPL page shows, then writes the choices into that
// plan's selections. The rows are built again just before the insertion, from the name on the
// page, so a sel_sid left by another visit does not decide which legs go in.
void SelectSid() {
    if (GnsXlsRouteEditRefused()) return;
    const bool active = gnsxls_fpl_view == kGnsXlsActivePlanView;
    // Nothing to insert: the plan stays as it is.
    ListSidRows();
    if (sid_leg_row_count < 1) return;
    if (active) {
        InsertSidActive();
        gnsxls_fpl_subpage = 1;
        SidId = gnsxls_sid;
        SidTransId = gnsxls_sid_trans;
        DepAptRwyId = gnsxls_dep_rwy.c_str();
        DepAptId = gnsxls_dep_apt;
    } else {
        InsertSidMod();
        // The airport first: naming another one forgets the departure chosen at the old one.
        NameModRouteAirport(1, gnsxls_dep_apt.view());
        NameModRouteDeparture(gnsxls_sid.view(), gnsxls_sid_trans.view(), gnsxls_dep_rwy.view());
    }
    const PlanId plan = active ? PlanId::Active : PlanId::Mod;
    // Leg 0 is the departure, and the chosen runway takes its place. This has to follow the
    // insertion and come before the profile is recomputed, as it moves the leg's position. An
    // empty plan has no leg 0 to write.
    if (PlanLast(plan) >= 0) MakeRunwayLeg(1, gnsxls_dep_rwy.view(), PlanLegs(plan)[0]);
    // The profile and the saved selections belong to the active plan. A change to the modified
    // plan reaches neither from here.
    if (active) {
        RecomputeGnsXlsProfile();
        SaveActiveSelections();
    }
    ReturnToFplPage();
    gnsxls_dep_subpage = 0;
}

// ERASE? confirmed on a procedure page: the procedure leaves the plan and FPL comes back. False
// when refused (a change waits on the GNLU, or the route flown would be left with no place to fly
// to), the refusal shown where ERASE? stood.
bool EraseProcedure(bool (*remove)()) {
    // `remove` answers false when it will not take the procedure out. The page and its armed ERASE
    // are then kept, so the refusal has somewhere to show.
    if (GnsXlsRouteEditRefused()) return false;
    if (!remove()) {
        ShowGnsXlsRefusal();
        return false;
    }
    ResetGnsXlsLineStates();
    gnsxls_page = kGnsXlsFplPage;
    return true;
}

// Runway, SID and transition can be picked in any order. Each branch stores one choice and opens
// the list of one that is still missing, and a list with a single entry may be taken without
// asking. The text is read first because the branches overwrite the scratchpad. SELECT and ERASE
// are tested before the lists because they apply while waypoints are shown.
void DepartureEnter() {
    const std::string text = ScratchpadText();
    if (gnsxls_sid_wpts_shown == 1 && State(kGnsXlsLeftLine5) == kGnsXlsFirstArmed) {
        SelectSid();
        return;  // no waypoint listing in the frame of a SELECT
    }
    if (gnsxls_sid_wpts_shown == 1 && State(kGnsXlsRightLine5) == kGnsXlsFirstArmed) {
        if (!EraseProcedure(RemoveSidTag)) return;
    } else if (DepRunwayListOpen()) {
        // Text that is not in the list changes nothing: the list stays open and the pilot can pick
        // again.
        if (ListHolds(RunwayList(1), text)) {
            gnsxls_dep_rwy = text;
            gnsxls_scratchpad = kUnsetText;
            ResetGnsXlsLineStates();
            // The SIDs are listed before anything else is decided, as OpenSidList only opens what
            // is already built. A transition picked earlier narrows them.
            ListRunwaySids(gnsxls_dep_rwy.view(), gnsxls_sid_trans.view());
            if (IsUnset(gnsxls_sid)) {
                OpenSidList(kGnsXlsLeftLine3);
            } else if (!IsUnset(gnsxls_sid_trans)) {
                // All three choices are made, which happens when only the runway was reopened. No
                // list opens, and the check at the end of the function lists the waypoints.
                gnsxls_dep_subpage = 1;
            } else {
                ListSidTransitions(gnsxls_sid.view(), gnsxls_dep_rwy.view(), 0);
                // A single transition leaves nothing to ask, so it is taken and the waypoints
                // follow in the same press. With none or several the transition list opens, empty
                // in the first case.
                if (AirportProcData[1].trans_count == 1) {
                    gnsxls_sid_trans = AirportProcData[1].trans_list[1].name.view();
                    ListSidWaypoints();
                } else {
                    State(kGnsXlsRightLine2) = kGnsXlsSecondArmed;
                    State(kGnsXlsLeftLine3) = kGnsXlsFirstArmed;
                    gnsxls_proc_line_code = 1;
                    gnsxls_dep_subpage = 1;
                }
            }
        }
    } else if (State(kGnsXlsRightLine1) == kGnsXlsFirstArmed) {
        // The page's airport changes only once the slot has been loaded. On failure the old
        // airport and the armed entry both stay, so another ident can be typed straight away.
        if (LoadTypedAirport(text, 1)) {
            gnsxls_dep_apt = text;
            ConfirmAirportOnDatabasePage(kGnsXlsDeparturePage);
        } else {
            gnsxls_apt_not_found = 1;
        }
    } else if (SidListOpen()) {
        if (ListHolds(SidList(), text)) {
            gnsxls_sid = text;
            SelectSidByName(gnsxls_sid.view());
            ResetGnsXlsLineStates();
            gnsxls_dep_subpage = 1;
            // The runway is asked for before the transition because the transitions listed depend
            // on the SID and the runway together. If both are already known, no branch runs and
            // the final check lists the waypoints.
            if (IsUnset(gnsxls_dep_rwy)) {
                ListSidRunways(gnsxls_sid.view());
                State(kGnsXlsRightLine1) = kGnsXlsSecondArmed;
                State(kGnsXlsLeftLine3) = kGnsXlsFirstArmed;
                gnsxls_proc_line_code = 1;
            } else if (IsUnset(gnsxls_sid_trans)) {
                State(kGnsXlsRightLine2) = kGnsXlsSecondArmed;
                ListSidTransitions(gnsxls_sid.view(), gnsxls_dep_rwy.view(), 0);
                if (AirportProcData[1].trans_count == 1) {
                    gnsxls_sid_trans = AirportProcData[1].trans_list[1].name.view();
                    ResetGnsXlsLineStates();
                    ListSidRows();
                    gnsxls_sid_wpts_shown = 1;
                    State(kGnsXlsLeftLine5) = kGnsXlsFirstArmed;
                } else {
                    State(kGnsXlsLeftLine3) = kGnsXlsFirstArmed;
                    gnsxls_proc_line_code = 1;
                }
            }
        }
    } else if (SidTransitionListOpen()) {
        if (ListHolds(TransitionList(1), text)) {
            gnsxls_sid_trans = text;
            ResetGnsXlsLineStates();
            // A transition picked before any SID narrows the runway's SIDs to those listed with
            // it. If only one is left it is taken here, and the test that follows then sees a SID.
            if (IsUnset(gnsxls_sid)) {
                ListRunwaySids(gnsxls_dep_rwy.view(), gnsxls_sid_trans.view());
                if (AirportProcData[1].rwy_sid_count == 1) {
                    gnsxls_sid = AirportProcData[1].rwy_sid_list[1].view();
                    SelectSidByName(gnsxls_sid.view());
                }
            }
            if (IsUnset(gnsxls_sid)) {
                State(kGnsXlsRightLine2) = kGnsXlsFirstArmed;
            } else if (IsUnset(gnsxls_dep_rwy)) {
                ListSidRunways(gnsxls_sid.view());
                State(kGnsXlsRightLine1) = kGnsXlsSecondArmed;
            }
            State(kGnsXlsLeftLine3) = kGnsXlsFirstArmed;
            gnsxls_proc_line_code = 1;
            gnsxls_dep_subpage = 1;
        }
    }
    // Reached by each ENTER that has not returned earlier. The flag keeps a listing already on
    // show from being rebuilt, which would put the pilot back on the first sub-page.
    if (DepAirportSet() && !IsUnset(gnsxls_dep_rwy) && !IsUnset(gnsxls_sid) &&
        !IsUnset(gnsxls_sid_trans) && gnsxls_sid_wpts_shown == 0) {
        ListSidWaypoints();
    }
}

// Reopening a choice discards it and withdraws the waypoints, since they described the old
// combination. The other choices mostly stay and narrow the list that opens, so the pilot can
// change a runway and keep the SID.
void DepartureLineKey(int32_t latch) {
    int32_t line = 0, first_code = 0;
    if (ListKeyOf(latch, line, first_code)) {
        StepListKey(line, first_code, gnsxls_sid_wpts_shown == 1);
        // A left key clears the other left keys only; a right key every left key.
        for (int32_t other : {kGnsXlsLeftLine3, kGnsXlsLeftLine4, kGnsXlsLeftLine5}) {
            if (other != line) State(other) = kGnsXlsNotArmed;
        }
        return;
    }
    if (latch == kGnsXlsR1) {  // right 1: airport entry, runway list, airport entry ...
        // The old state is kept aside because the steps below both test it and overwrite the entry
        // it came from.
        const int32_t old = State(kGnsXlsRightLine1);
        for (int32_t other : {kGnsXlsLeftLine3, kGnsXlsLeftLine4, kGnsXlsLeftLine5}) {
            if (old != kGnsXlsSecondArmed || other != kGnsXlsLeftLine3)
                State(other) = kGnsXlsNotArmed;
        }
        State(kGnsXlsRightLine2) = kGnsXlsNotArmed;
        // The entry starts with the present airport in the scratchpad, where DrawAirport shows it
        // highlighted. ENTER without typing loads that same airport again.
        if (old == kGnsXlsNotArmed) {
            State(kGnsXlsRightLine1) = kGnsXlsFirstArmed;
            gnsxls_entry_pending = 1;
            gnsxls_clear_on_key = 1;
            gnsxls_scratchpad = gnsxls_dep_apt.c_str();
            return;
        }
        gnsxls_entry_pending = 0;
        // Without an airport there are no runways to list, so a second press closes the entry and
        // does not go on to the list.
        if (!DepAirportSet()) {
            State(kGnsXlsRightLine1) = kGnsXlsNotArmed;
        } else if (old == kGnsXlsFirstArmed) {
            State(kGnsXlsRightLine1) = kGnsXlsSecondArmed;
            // The SID and transition survive, and the runways listed are those of the SID. Picking
            // one of them fills the last gap, and DepartureEnter lists the waypoints again.
            gnsxls_dep_rwy = kUnsetText;
            gnsxls_sid_wpts_shown = 0;
            ListSidRunways(gnsxls_sid.view());
            gnsxls_dep_subpage = 1;
            if (AirportProcData[1].proc_rwy_count >= 1) {
                State(kGnsXlsLeftLine3) = kGnsXlsFirstArmed;
                gnsxls_proc_line_code = 1;
            }
        } else {
            State(kGnsXlsRightLine1) = kGnsXlsFirstArmed;
            gnsxls_scratchpad = gnsxls_dep_apt.c_str();
        }
    } else if (latch == kGnsXlsR2) {  // right 2: SID list, transition list, SID list ...
        const int32_t old = State(kGnsXlsRightLine2);
        if (DepAirportSet()) {
            // From the SID list the key moves on to the transitions of the chosen SID and runway.
            // The old transition is dropped, since the list now open is there to replace it.
            if (old == kGnsXlsFirstArmed) {
                State(kGnsXlsRightLine2) = kGnsXlsSecondArmed;
                ListSidTransitions(gnsxls_sid.view(), gnsxls_dep_rwy.view(), 0);
                gnsxls_sid_trans = kUnsetText;
            } else {
                State(kGnsXlsRightLine2) = kGnsXlsFirstArmed;
                gnsxls_proc_line_code = 1;
                // A SID being changed takes its transition with it: the list offers every SID of
                // the runway, not just those with the old one's branch. A transition chosen
                // before any SID still picks the SIDs listed.
                if (!IsUnset(gnsxls_sid)) gnsxls_sid_trans = kUnsetText;
                gnsxls_sid = kUnsetText;
                ListRunwaySids(gnsxls_dep_rwy.view(), gnsxls_sid_trans.view());
            }
            gnsxls_sid_wpts_shown = 0;
        }
        gnsxls_dep_subpage = 1;
        for (int32_t other :
             {kGnsXlsLeftLine3, kGnsXlsLeftLine4, kGnsXlsLeftLine5, kGnsXlsRightLine1})
            State(other) = kGnsXlsNotArmed;
    } else {
        return;  // left 1 and 2 stay latched
    }
}

// The order of the tests decides what is counted: waypoints win over any open list. 17 waypoint
// rows give 3 sub-pages of eight, while 17 list entries give 2 of twelve.
int32_t DepartureSubpageCount() {
    if (gnsxls_sid_wpts_shown == 1) return SubpagesOf(sid_leg_row_count, kRowsPerSubpage);
    if (DepRunwayListOpen()) return SubpagesOf(RunwayList(1).count, kEntriesPerSubpage);
    if (SidListOpen()) return SubpagesOf(SidList().count, kEntriesPerSubpage);
    if (SidTransitionListOpen()) {
        return SubpagesOf(TransitionList(1).count, kEntriesPerSubpage);
    }
    // With nothing to page through, the sub-page goes back to the first, so the next list does not
    // open part way down.
    gnsxls_dep_subpage = 1;
    return 1;
}

// ================================================================================================
// Page 11: ARRIVAL
// ================================================================================================

bool DestinationSet() { return !IsUnset(gnsxls_arr_apt); }
bool ArrRunwayListOpen() { return State(kGnsXlsRightLine1) == kGnsXlsSecondArmed; }
// Here the first state of right 2 opens the transitions and the second the STARs, the reverse of
// the DEPARTURE page.
bool StarTransitionListOpen() { return State(kGnsXlsRightLine2) == kGnsXlsFirstArmed; }
bool StarListOpen() { return State(kGnsXlsRightLine2) == kGnsXlsSecondArmed; }

// The STAR's one transition, when its legs name just one.
bool OnlyTransitionOf(int32_t star, ProcName& name) {
    // Legs without an ident are common to the whole STAR and are passed over, as are repeats.
    // Idents "", "ABC", "ABC" answer true with "ABC"; "ABC", "XYZ" answer false. On false `name`
    // may still hold the first one found, so the caller must use it only on true.
    const AirportProcBlock& slot = AirportProcData[2];
    if (star < 1 || star > slot.star_count) return false;
    const Procedure& p = slot.stars[star];
    name = ProcName();
    for (int32_t n = 1; n <= p.leg_count && n <= kProcLegCapacity; ++n) {
        const ProcName& ident = p.legs[n].ident;
        if (ident.empty() || ident == name) continue;
        if (!name.empty()) return false;
        name = ident;
    }
    return !name.empty();
}

// Works like SelectSid but writes no runway leg: the arrival runway is kept only as a selection
// here. The page's waypoints are withdrawn once there is something to insert, so a refusal or an
// empty STAR leaves the page as it was.
void SelectStar() {
    if (GnsXlsRouteEditRefused()) return;
    const bool active = gnsxls_fpl_view == kGnsXlsActivePlanView;
    ListStarRows();
    if (star_leg_row_count < 1) return;
    gnsxls_star_wpts_shown = 0;
    // A STAR of another airport takes the route there: the old destination's approach leaves
    // with its legs, and no approach of that airport stays named for the new one.
    if (active) {
        // This has to be settled before DestAptId is overwritten below. The route's approach is
        // taken note of ahead of the insertion and placed again after it; for another airport an
        // empty entry goes through the same path.
        const bool same_airport = DestAptId == gnsxls_arr_apt.view();
        const ApproachListEntry approach =
            same_airport ? RouteApproachBeforeStarChange() : ApproachListEntry{};
        InsertStarActive();
        RecomputeGnsXlsProfile();
        gnsxls_fpl_subpage = 1;
        StarId = gnsxls_star;
        StarTransId = gnsxls_star_trans;
        arr_rwy_ident = gnsxls_arr_rwy.c_str();
        DestAptId = gnsxls_arr_apt;
        if (!same_airport) {
            // The names go together with the GNLU's two selection flags. If the flags stayed, they
            // would still report an approach for the new airport.
            ApprTypeId = ApprTransId = kUnsetText;
            gnlu_appr_sel_flag = gnlu_appr_trans_sel_flag = 0;
        }
        PlaceRouteApproachAfterStarChange(approach);
    } else {
        // In the modified plan too, the approach's names are dropped only when the destination
        // differs. The comparison is made before NameModRouteAirport names the new one.
        if (!(dest_ident == gnsxls_arr_apt.view())) TmpApprTypeId = TmpApprTransId = kUnsetText;
        InsertStarMod();
        TmpStarId = gnsxls_star;
        TmpStarTransId = gnsxls_star_trans;
        TmpArrRwyId = gnsxls_arr_rwy.c_str();
        NameModRouteAirport(2, gnsxls_arr_apt.view());
    }
    // Saved last, when the STAR, runway, destination and approach have all been settled.
    if (active) SaveActiveSelections();
    ReturnToFplPage();
}

// Works like DepartureEnter, with one difference: a runway is taken in a step of its own ahead of
// the other branches, and the same press then continues into the branch of the list which that
// step opened.
void ArrivalEnter() {
    std::string text = ScratchpadText();
    // A runway taken here hands "------" on to the list it opens, in the same press.
    bool handed_on = false;
    if (ArrRunwayListOpen() && ListHolds(RunwayList(2), text)) {
        ResetGnsXlsLineStates();
        gnsxls_arr_rwy = text;
        ListRunwayStars(gnsxls_arr_rwy.view(), gnsxls_star_trans.view());
        // Take a runway with neither transition nor STAR chosen. The transition list opens,
        // "------" is handed to it and leaves the transition unset, and the STARs of the runway
        // are listed. Unless there is exactly one, the press ends with the STAR list open.
        if (IsUnset(gnsxls_star_trans)) {
            State(kGnsXlsRightLine2) = kGnsXlsFirstArmed;
            gnsxls_scratchpad = kUnsetText;
            handed_on = true;
        } else if (IsUnset(gnsxls_star)) {
            State(kGnsXlsRightLine2) = kGnsXlsSecondArmed;
            gnsxls_scratchpad = kUnsetText;
            handed_on = true;
        }
        // Read again because the scratchpad may have been replaced by the dashes since the start
        // of the function.
        text = ScratchpadText();
    }
    if (gnsxls_star_wpts_shown == 1 && State(kGnsXlsLeftLine5) == kGnsXlsFirstArmed) {
        SelectStar();
        return;
    }
    if (gnsxls_star_wpts_shown == 1 && State(kGnsXlsRightLine5) == kGnsXlsFirstArmed) {
        if (!EraseProcedure(RemoveStarTag)) return;
    } else if (State(kGnsXlsRightLine1) == kGnsXlsFirstArmed) {
        if (LoadTypedAirport(text, 2)) {
            gnsxls_arr_apt = text;
            ConfirmAirportOnDatabasePage(kGnsXlsArrivalPage);
        } else {
            gnsxls_apt_not_found = 1;
        }
    } else if (StarTransitionListOpen()) {
        // The dashes are no entry of the list, so a press handed on has to get round the check
        // that typed or picked text must pass.
        if (handed_on || ListHolds(TransitionList(2), text)) {
            gnsxls_star_trans = text;
            ResetGnsXlsLineStates();
            if (IsUnset(gnsxls_star)) {
                ListRunwayStars(gnsxls_arr_rwy.view(), gnsxls_star_trans.view());
                // A lone STAR is taken without asking, and selected by name so that sel_star
                // agrees with the page.
                if (AirportProcData[2].rwy_star_count == 1) {
                    gnsxls_star = AirportProcData[2].rwy_star_list[1].view();
                    SelectStarByName(gnsxls_star.view());
                }
            }
            gnsxls_arr_subpage = 1;
            if (IsUnset(gnsxls_star)) {
                State(kGnsXlsRightLine2) = kGnsXlsSecondArmed;
                if (AirportProcData[2].rwy_star_count > 1)
                    State(kGnsXlsLeftLine3) = kGnsXlsFirstArmed;
                gnsxls_proc_line_code = 1;
            } else if (IsUnset(gnsxls_arr_rwy)) {
                // The STAR and transition are known and the runway is not, so the list is limited
                // to the runways of that STAR.
                ListStarRunways(gnsxls_star.view());
                State(kGnsXlsRightLine1) = kGnsXlsSecondArmed;
                if (AirportProcData[2].proc_rwy_count > 0)
                    State(kGnsXlsLeftLine3) = kGnsXlsFirstArmed;
                gnsxls_proc_line_code = 1;
            }
        }
    } else if (StarListOpen()) {
        if (handed_on || ListHolds(StarList(), text)) {
            gnsxls_star = text;
            // Both lists are built for the new STAR before it is known which will be asked for.
            // Whichever opens below is then already right.
            ListStarTransitions(gnsxls_star.view(), gnsxls_arr_rwy.view(), 0);
            ListStarRunways(gnsxls_star.view());
            ResetGnsXlsLineStates();
            gnsxls_arr_subpage = 1;
            gnsxls_proc_line_code = 1;
            // Clearing the number first makes a failed search visible: if it is still 0 the STAR
            // is not in the slot, no transition is looked up, and the old number is put back.
            const int32_t before = sel_star;
            sel_star = 0;
            SelectStarByName(gnsxls_star.view());
            ProcName only;
            if (sel_star != 0 && OnlyTransitionOf(sel_star, only)) gnsxls_star_trans = only.view();
            if (sel_star == 0) sel_star = before;
            if (IsUnset(gnsxls_star_trans)) {
                State(kGnsXlsRightLine2) = kGnsXlsFirstArmed;
                State(kGnsXlsLeftLine3) = kGnsXlsFirstArmed;
            } else if (IsUnset(gnsxls_arr_rwy)) {
                State(kGnsXlsRightLine1) = kGnsXlsSecondArmed;
            }
        }
    }
    // The last choice may come from any branch, so this is tested for them all. The line states
    // are cleared before SELECT is armed; in the other order the reset would disarm it.
    if (!IsUnset(gnsxls_star) && !IsUnset(gnsxls_star_trans) && !IsUnset(gnsxls_arr_rwy) &&
        gnsxls_star_wpts_shown == 0) {
        gnsxls_arr_subpage = 1;
        gnsxls_star_wpts_shown = 1;
        ListStarRows();
        ResetGnsXlsLineStates();
        State(kGnsXlsLeftLine5) = kGnsXlsFirstArmed;
    }
}

// A list key clears the other five, so one key at most is armed, and pressing ERASE takes SELECT
// off. Right 1 and right 2 close each other's lists in the same way.
void ArrivalLineKey(int32_t latch) {
    int32_t line = 0, first_code = 0;
    if (ListKeyOf(latch, line, first_code)) {
        StepListKey(line, first_code, gnsxls_star_wpts_shown == 1);
        ClearListKeysBut(line);
        return;
    }
    if (latch == kGnsXlsR1) {
        const int32_t old = State(kGnsXlsRightLine1);
        // Right 1 goes from nothing to airport entry, then to the runway list, and then back and
        // forth between the two. With no airport named, the second press closes the entry instead.
        if (old == kGnsXlsNotArmed) {
            State(kGnsXlsRightLine1) = kGnsXlsFirstArmed;
            gnsxls_entry_pending = 1;
            gnsxls_scratchpad = gnsxls_arr_apt.c_str();
            gnsxls_clear_on_key = 1;
        } else if (!DestinationSet()) {
            State(kGnsXlsRightLine1) = kGnsXlsNotArmed;
            gnsxls_entry_pending = 0;
        } else if (old == kGnsXlsFirstArmed) {
            State(kGnsXlsRightLine1) = kGnsXlsSecondArmed;
            // Only the runway is forgotten. The transition and STAR stay, so a new runway picked
            // from the list can complete the choice in one step.
            gnsxls_arr_rwy = kUnsetText;
            gnsxls_star_wpts_shown = 0;
            ListStarRunways(gnsxls_star.view());
        } else {
            State(kGnsXlsRightLine1) = kGnsXlsFirstArmed;
            gnsxls_entry_pending = 0;
            gnsxls_scratchpad = gnsxls_arr_apt.c_str();
        }
        State(kGnsXlsRightLine2) = kGnsXlsNotArmed;
        ClearListKeysBut(kGnsXlsNoLine);
    } else if (latch == kGnsXlsR2) {
        if (!DestinationSet()) return;
        // From the transitions the key goes on to the STARs, narrowed by the runway and any
        // transition chosen. From any other state it returns to the transitions. Each list drops
        // the choice it is about to replace.
        if (State(kGnsXlsRightLine2) == kGnsXlsFirstArmed) {
            State(kGnsXlsRightLine2) = kGnsXlsSecondArmed;
            gnsxls_star = kUnsetText;
            ListRunwayStars(gnsxls_arr_rwy.view(), gnsxls_star_trans.view());
        } else {
            State(kGnsXlsRightLine2) = kGnsXlsFirstArmed;
            gnsxls_proc_line_code = 1;
            gnsxls_star_trans = kUnsetText;
            ListStarTransitions(gnsxls_star.view(), gnsxls_arr_rwy.view(), 0);
        }
        gnsxls_star_wpts_shown = 0;
        gnsxls_arr_subpage = 1;
        State(kGnsXlsRightLine1) = kGnsXlsNotArmed;
        ClearListKeysBut(kGnsXlsNoLine);
    }
}

// With nothing open the count is 1, and ClampSubpage then brings the sub-page back to 1, so
// nothing has to be written here.
int32_t ArrivalSubpageCount() {
    if (gnsxls_star_wpts_shown == 1) return SubpagesOf(star_leg_row_count, kRowsPerSubpage);
    if (ArrRunwayListOpen()) return SubpagesOf(RunwayList(2).count, kEntriesPerSubpage);
    if (StarListOpen()) return SubpagesOf(StarList().count, kEntriesPerSubpage);
    if (StarTransitionListOpen()) return SubpagesOf(TransitionList(2).count, kEntriesPerSubpage);
    return 1;
}

// ================================================================================================
// Page 12: APPROACH
// ================================================================================================

bool ApprRunwayListOpen() { return State(kGnsXlsRightLine1) == kGnsXlsSecondArmed; }
// On this page the first state of right 2 lists the approach types and the second their
// transitions.
bool ApprTypeListOpen() { return State(kGnsXlsRightLine2) == kGnsXlsFirstArmed; }
bool ApprTransitionListOpen() { return State(kGnsXlsRightLine2) == kGnsXlsSecondArmed; }

// The rows of the chosen approach; SELECT is offered only over rows, since an insertion without
// any would cut the plan back and put the runway over a route fix.
void ListApproachWaypoints() {
    ListApproachLegRows();
    if (app_leg_row_count >= 1) State(kGnsXlsLeftLine5) = kGnsXlsFirstArmed;
}

// Unlike the SID and STAR insertions this does not build the rows again; it inserts those that
// already stand. They are kept right by HoldApproachAirport, which runs earlier in the frame and
// relists them if the slot changed. Without rows it stops before asking whether the edit is
// refused.
void SelectApproach() {
    if (app_leg_row_count < 1 || GnsXlsRouteEditRefused()) return;
    gnsxls_appr_wpts_shown = 0;
    if (gnsxls_fpl_view == kGnsXlsActivePlanView) {
        // The runway put over the destination leg is part of the edit: guidance flies to it when
        // that leg was the one flown.
        const KeepFlownFix keep;
        InsertApproachActive();
        gnsxls_page = kGnsXlsFplPage;
        gnsxls_fpl_column_choice = gnsxls_fpl_column;
        ApprTransId = gnsxls_appr_trans;
        ApprTypeId = gnsxls_appr_type;
        DestAptId = gnsxls_arr_apt;
        arr_rwy_ident = gnsxls_arr_rwy.c_str();
        // The last leg is the destination, and the chosen runway takes its place. The runway's
        // name has to be written to arr_rwy_ident before this, as it is read from there, and the
        // leg's index is taken after the insertion. An empty plan is left alone.
        if (fpln_last >= 0) MakeRunwayLeg(2, arr_rwy_ident.view(), FlightPlan[fpln_last]);
        RecomputeGnsXlsProfile();
        TakeGnsXlsApproachIntoActiveRoute();
    } else {
        InsertApproachMod(0);
        gnsxls_page = kGnsXlsFplPage;
        TmpApprTransId = gnsxls_appr_trans;
        TmpApprTypeId = gnsxls_appr_type;
        NameModRouteAirport(2, gnsxls_arr_apt.view());
        TmpArrRwyId = gnsxls_arr_rwy.c_str();
        // The same replacement in the modified plan, with the runway read from the name written
        // just above. The slot still holds this airport's runways.
        if (mod_fpln_last >= 0) {
            MakeRunwayLeg(2, TmpArrRwyId.view(), ModFlightPlan[mod_fpln_last]);
        }
    }
    ResetGnsXlsLineStates();
}

// The armed key changes what the next press does. With `highlight`, left 3 is armed on entry 1 and
// a press moves to entry 2. Without it the first press arms left 3 on entry 1. Without it the code
// is also left as it was, so callers set it if they want an entry highlighted.
void OpenApproachRunways(std::string_view type, std::string_view trans, bool highlight) {
    ListApproachRunways(type, trans);
    State(kGnsXlsRightLine1) = kGnsXlsSecondArmed;
    if (highlight) {
        State(kGnsXlsLeftLine3) = kGnsXlsFirstArmed;
        gnsxls_proc_line_code = 1;
    }
}

// Follows the same idea as the other two pages, but has no common check at the end: each branch
// must list the waypoints itself when it fills the last gap. The lists are tested before SELECT
// and ERASE, so an open list gets the ENTER even if waypoints are shown.
void ApproachEnter() {
    const std::string text = ScratchpadText();
    if (State(kGnsXlsRightLine1) == kGnsXlsFirstArmed) {
        gnsxls_return_page = kGnsXlsApproachPage;
        if (LoadTypedAirport(text, 2)) {
            gnsxls_arr_apt = text;
            ConfirmAirportOnDatabasePage(kGnsXlsApproachPage);
        } else {
            // A failed lookup leaves the page without an airport and closes the entry. The ARRIVAL
            // page shares gnsxls_arr_apt and so loses its airport as well.
            gnsxls_apt_not_found = 1;
            gnsxls_arr_apt = kUnsetText;
            gnsxls_entry_pending = 0;
            State(kGnsXlsRightLine1) = kGnsXlsNotArmed;
        }
    } else if (ApprRunwayListOpen()) {
        if (!ListHolds(RunwayList(2), text)) return;
        gnsxls_arr_rwy = text;
        ResetGnsXlsLineStates();
        gnsxls_scratchpad = kUnsetText;
        if (IsUnset(gnsxls_appr_type)) {
            // Mind the names: this call prepares the types in app_types, while
            // ListRunwayApproaches prepares the transitions in app_trans_list. Each has to run
            // before the matching list is opened or its count read.
            ListApproachTransitions(gnsxls_arr_rwy.view(), gnsxls_appr_trans.view());
            if (AirportProcData[2].app_type_count == 1) {
                gnsxls_appr_type = AirportProcData[2].app_types[1].header_text.view();
                if (IsUnset(gnsxls_appr_trans)) {
                    ListRunwayApproaches();
                    State(kGnsXlsRightLine2) = kGnsXlsSecondArmed;
                    gnsxls_proc_line_code = 1;
                } else {
                    ListApproachWaypoints();
                }
            } else {
                // With several types, or none, the choice is left to the pilot and the list opens,
                // empty in the second case.
                State(kGnsXlsRightLine2) = kGnsXlsFirstArmed;
                gnsxls_proc_line_code = 1;
            }
        } else if (IsUnset(gnsxls_appr_trans)) {
            ListRunwayApproaches();
            State(kGnsXlsRightLine2) = kGnsXlsSecondArmed;
            gnsxls_proc_line_code = 1;
        } else {
            ListApproachWaypoints();
        }
    } else if (ApprTypeListOpen()) {
        if (!ListHolds(ApproachTypeList(), text)) return;
        ResetGnsXlsLineStates();
        gnsxls_appr_type = text;
        gnsxls_appr_subpage = 1;
        if (IsUnset(gnsxls_appr_trans)) {
            ListRunwayApproaches();
            // Three cases follow. Several transitions open their list. A single one is taken, and
            // the runway is asked for if it is missing. With none the page goes to the runway list
            // and the transition stays unset.
            const int32_t count = AirportProcData[2].app_trans_count;
            if (count > 1) {
                State(kGnsXlsRightLine2) = kGnsXlsSecondArmed;
                gnsxls_proc_line_code = 1;
            } else if (count == 1) {
                gnsxls_appr_trans = AirportProcData[2].app_trans_list[1].name.view();
                if (IsUnset(gnsxls_arr_rwy)) {
                    OpenApproachRunways(gnsxls_appr_type.view(), gnsxls_appr_trans.view(), true);
                } else {
                    ListApproachWaypoints();
                }
            } else {
                OpenApproachRunways(gnsxls_appr_type.view(), kUnsetText, true);
            }
        } else if (IsUnset(gnsxls_arr_rwy)) {
            // Type and transition are known here, so both narrow the runways offered.
            OpenApproachRunways(gnsxls_appr_type.view(), gnsxls_appr_trans.view(), false);
        } else {
            ListApproachWaypoints();
        }
    } else if (ApprTransitionListOpen()) {
        if (!ListHolds(ApproachTransitionList(), text)) return;
        ResetGnsXlsLineStates();
        gnsxls_appr_trans = text;
        // A transition picked first narrows the types. If one type remains it is taken, and the
        // page goes on to whatever is still missing.
        if (IsUnset(gnsxls_appr_type)) {
            ListApproachTransitions(gnsxls_arr_rwy.view(), gnsxls_appr_trans.view());
            if (AirportProcData[2].app_type_count == 1) {
                gnsxls_appr_type = AirportProcData[2].app_types[1].header_text.view();
                if (IsUnset(gnsxls_arr_rwy)) {
                    OpenApproachRunways(gnsxls_appr_type.view(), gnsxls_appr_trans.view(), false);
                    gnsxls_proc_line_code = 1;
                } else {
                    ListApproachLegRows();
                }
            } else {
                State(kGnsXlsRightLine2) = kGnsXlsFirstArmed;
            }
        } else if (IsUnset(gnsxls_arr_rwy)) {
            OpenApproachRunways(gnsxls_appr_type.view(), gnsxls_appr_trans.view(), false);
            gnsxls_proc_line_code = 1;
        } else {
            ListApproachWaypoints();
        }
    } else if (gnsxls_appr_wpts_shown == 1) {
        // Acts only on the first armed state, the one StepListKey gives these keys while waypoints
        // are shown. With neither armed, ENTER does nothing.
        if (State(kGnsXlsLeftLine5) == kGnsXlsFirstArmed) {
            SelectApproach();
        } else if (State(kGnsXlsRightLine5) == kGnsXlsFirstArmed) {
            if (!EraseProcedure(RemoveApprTag)) return;
        }
    }
}

// With an airport named, right 1 opens the runway list at once, whatever its state. The airport
// entry opens only while none is named, and a further press closes it.
void ApproachLineKey(int32_t latch) {
    int32_t line = 0, first_code = 0;
    if (ListKeyOf(latch, line, first_code)) {
        StepListKey(line, first_code, gnsxls_appr_wpts_shown == 1);
        ClearListKeysBut(line);
        return;
    }
    if (latch == kGnsXlsR1) {
        State(kGnsXlsRightLine2) = kGnsXlsNotArmed;
        if (State(kGnsXlsRightLine1) == kGnsXlsFirstArmed && !DestinationSet()) {
            // No airport, no runways: the slot holds the route's destination (or none), not
            // this page's airport. The entry closes, as on the DEPARTURE and ARRIVAL pages.
            State(kGnsXlsRightLine1) = kGnsXlsNotArmed;
            gnsxls_entry_pending = 0;
        } else if (State(kGnsXlsRightLine1) != kGnsXlsFirstArmed && !DestinationSet()) {
            ResetGnsXlsLineStates();
            State(kGnsXlsRightLine1) = kGnsXlsFirstArmed;
            gnsxls_entry_pending = 1;
            gnsxls_scratchpad = gnsxls_arr_apt.c_str();
            gnsxls_apt_not_found = 0;
            // The runway list is built already on opening the entry, because the press that later
            // opens the list does not build it.
            ListApproachRunways(gnsxls_appr_type.view(), gnsxls_appr_trans.view());
        } else {
            // Opens the list without building it. This relies on the runways having been listed
            // before, by an earlier step or by HoldApproachAirport.
            State(kGnsXlsRightLine1) = kGnsXlsSecondArmed;
            gnsxls_arr_rwy = kUnsetText;
            gnsxls_appr_wpts_shown = 0;
            gnsxls_proc_line_code = 1;
            gnsxls_entry_pending = 0;
        }
        for (int32_t other : {kGnsXlsLeftLine3, kGnsXlsLeftLine4, kGnsXlsLeftLine5})
            State(other) = kGnsXlsNotArmed;
    } else if (latch == kGnsXlsR2) {
        if (!DestinationSet()) {
            gnsxls_apt_not_found = 0;
            return;
        }
        // Read before the reset, which clears the state that tells which list comes next.
        const int32_t old = State(kGnsXlsRightLine2);
        ResetGnsXlsLineStates();
        if (old == kGnsXlsFirstArmed) {
            State(kGnsXlsRightLine2) = kGnsXlsSecondArmed;
            // The type stays and its transitions are listed. In the other direction the type is
            // dropped and the transition stays to narrow the types.
            gnsxls_appr_trans = kUnsetText;
            ListRunwayApproaches();
        } else {
            State(kGnsXlsRightLine2) = kGnsXlsFirstArmed;
            gnsxls_appr_type = kUnsetText;
            ListApproachTransitions(gnsxls_arr_rwy.view(), gnsxls_appr_trans.view());
        }
        gnsxls_proc_line_code = 1;
        gnsxls_appr_wpts_shown = 0;
        gnsxls_appr_subpage = 1;
        gnsxls_apt_not_found = 0;
    }
}

// With no list shown the count stays as it was.
int32_t ApproachSubpageCount(int32_t count) {
    // The runway list pages over every runway of the airport, listed or not.
    if (ApprRunwayListOpen())
        return SubpagesOf(AirportProcData[2].runway_count, kEntriesPerSubpage);
    // Open lists are tested before the waypoints here, the opposite order from the other two
    // pages.
    if (ApprTypeListOpen()) return SubpagesOf(ApproachTypeList().count, kEntriesPerSubpage);
    if (ApprTransitionListOpen()) {
        return SubpagesOf(ApproachTransitionList().count, kEntriesPerSubpage);
    }
    if (gnsxls_appr_wpts_shown == 1) return SubpagesOf(app_leg_row_count, kRowsPerSubpage);
    // `count` is the answer of the frame before, handed back with a floor of 1.
    return count < 1 ? 1 : count;
}

// --- The slot of the airport a page names ---------------------------------------------------

// The slot version (SlotListsVersion) each page built the list it shows at.
uint32_t departure_lists_version = 0, arrival_lists_version = 0, approach_lists_version = 0;

// Whether a page must build its list again: its airport goes back into the slot if another is
// there, and the slot took an airport (whoever loaded it) since the page built its list.
bool SlotTookAirport(std::string_view airport, int32_t slot, uint32_t& version,
                     SlotListsOwner owner) {
    // This has to come first: it may load the airport and so change the version that is read next.
    HoldAirportInSlot(airport, slot);
    // Both tests are needed. The version tells of an airport loaded into the slot; the owner tells
    // of another page having built its own lists for the same airport, as ARRIVAL and APPROACH do
    // in slot 2. If the page built at version 5 and the slot is now at 7, the answer is true and 7
    // is remembered.
    if (SlotListsVersion(slot) == version && SlotListsAre(slot, owner)) return false;
    version = SlotListsVersion(slot);
    // The claim is made before the lists exist, so a caller that gets true has to rebuild what it
    // shows.
    ClaimSlotLists(slot, owner);
    return true;
}

// The slots are shared with the GNLU and the route, which load the route's airports back into
// them: a page whose airport was replaced there loads it again and rebuilds the list it shows, so
// that it lists and inserts its own airport's procedures.
void HoldDepartureAirport() {
    // The airport is tested first, so a page without one neither loads nor claims the slot.
    if (!DepAirportSet() || !SlotTookAirport(gnsxls_dep_apt.view(), 1, departure_lists_version,
                                             SlotListsOwner::kGnsXlsDeparture)) {
        return;
    }
    // Rebuilds only what is on screen, with the choices as they stand. The line keys build the
    // other lists when they open them.
    if (gnsxls_sid_wpts_shown == 1) {
        ListSidRows();
    } else if (DepRunwayListOpen()) {
        ListSidRunways(gnsxls_sid.view());
    } else if (SidListOpen()) {
        ListRunwaySids(gnsxls_dep_rwy.view(), gnsxls_sid_trans.view());
    } else if (SidTransitionListOpen()) {
        ListSidTransitions(gnsxls_sid.view(), gnsxls_dep_rwy.view(), 0);
    }
}

void HoldArrivalAirport() {
    if (!DestinationSet() || !SlotTookAirport(gnsxls_arr_apt.view(), 2, arrival_lists_version,
                                              SlotListsOwner::kGnsXlsArrival)) {
        return;
    }
    // Waypoints come before the lists, in the same order of precedence as ArrivalSubpageCount
    // uses.
    if (gnsxls_star_wpts_shown == 1) {
        ListStarRows();
    } else if (ArrRunwayListOpen()) {
        ListStarRunways(gnsxls_star.view());
    } else if (StarListOpen()) {
        ListRunwayStars(gnsxls_arr_rwy.view(), gnsxls_star_trans.view());
    } else if (StarTransitionListOpen()) {
        ListStarTransitions(gnsxls_star.view(), gnsxls_arr_rwy.view(), 0);
    }
}

void HoldApproachAirport() {
    if (!DestinationSet() || !SlotTookAirport(gnsxls_arr_apt.view(), 2, approach_lists_version,
                                              SlotListsOwner::kGnsXlsApproach)) {
        return;
    }
    // RIGHT 1 opens the runway list as this page last built it, whether open now or not: the list
    // in the slot now is the one built for the airport that was there.
    ListApproachRunways(gnsxls_appr_type.view(), gnsxls_appr_trans.view());
    // The runways have been listed above in any case; this adds whichever other list or rows the
    // page is showing.
    if (ApprTypeListOpen()) {
        ListApproachTransitions(gnsxls_arr_rwy.view(), gnsxls_appr_trans.view());
    } else if (ApprTransitionListOpen()) {
        ListRunwayApproaches();
    } else if (gnsxls_appr_wpts_shown == 1) {
        ListApproachLegRows();
    }
}

bool IsProcedurePage(int32_t page) {
    return page == kGnsXlsDeparturePage || page == kGnsXlsArrivalPage ||
           page == kGnsXlsApproachPage;
}

// DATABASE WPT shown to confirm an airport typed on a procedure page.
bool ConfirmingProcedureAirport() {
    // While this page asks for confirmation the typed airport is already in its slot, so for the
    // slots it counts as still being on the procedure page.
    return gnsxls_page == kGnsXlsDatabaseWptPage && IsProcedurePage(gnsxls_return_page);
}

// The line key a page takes this frame: left 1 and 2 stay latched for nothing.
bool TakeLineKey(int32_t& latch) {
    // Taking a key clears the latch, so one press acts once. A refusal left in the scratchpad is
    // wiped at the same moment, before the key's action may put an airport there.
    latch = gnsxls_lsk;
    if (latch == kGnsXlsNoLineKey || latch == kGnsXlsL1 || latch == kGnsXlsL2) return false;
    gnsxls_lsk = kGnsXlsNoLineKey;
    if (gnsxls_scratchpad == kGnsXlsInvalidText) gnsxls_scratchpad.clear();
    return true;
}

}  // namespace

// Input is handled inside the drawing, in a fixed order: the airport goes back into its slot, the
// sub-page turns, then ENTER, then the line key, then the count, and last the picture. The slot
// has to come first, or ENTER could look up its text in another airport's list.
void DrawGnsXlsDeparturePage(GaugeDisplay& display, gfx::Graphics* graphics) {
    GnsXlsPageFrame frame(display, graphics);
    HoldDepartureAirport();
    PageGnsXlsSubpage(gnsxls_dep_subpage, gnsxls_dep_subpage_count);
    if (gnsxls_enter_key == 1) DepartureEnter();
    int32_t latch = kGnsXlsNoLineKey;
    // ENTER may have moved to another page. The key is then left latched and not spent on a page
    // that has just been left.
    if (gnsxls_page == kGnsXlsDeparturePage && TakeLineKey(latch)) DepartureLineKey(latch);

    gnsxls_dep_subpage_count = DepartureSubpageCount();
    // The keys may have opened a shorter list, so the sub-page is brought into range after the
    // recount and before anything is drawn from it.
    ClampSubpage(gnsxls_dep_subpage, gnsxls_dep_subpage_count);
    frame.Text(32, 0, kGnsXlsWhite, "DEPARTURE");
    DrawAirport(frame, gnsxls_dep_apt, kGnsXlsYellow);
    frame.Text(360, 0, kGnsXlsWhite, "%d/%d", gnsxls_dep_subpage, gnsxls_dep_subpage_count);
    DrawChoiceRow(frame, 40, "RUNWAY", RunwayText(gnsxls_dep_rwy).c_str(), DepRunwayListOpen());
    DrawChoiceRow(frame, 80, "SID", gnsxls_sid.c_str(), SidListOpen());
    DrawChoiceRow(frame, 120, "TRANSITION", gnsxls_sid_trans.c_str(), SidTransitionListOpen());
    if (gnsxls_sid_wpts_shown == 1) {
        frame.Text(53, 160, kGnsXlsWhite, "WAYPOINTS OF SID:");
        DrawWaypointRows(frame, SidLegRows, sid_leg_row_count, gnsxls_dep_subpage, false);
        DrawSelectErase(frame);
    }
    if (DepRunwayListOpen()) DrawChoiceList(frame, RunwayList(1), gnsxls_dep_subpage, 30);
    if (SidListOpen()) DrawChoiceList(frame, SidList(), gnsxls_dep_subpage, 40);
    // -1 says that no transition list was drawn, which differs from an empty one with 0 entries.
    int32_t transitions_shown = -1;
    if (SidTransitionListOpen()) {
        transitions_shown = DrawChoiceList(frame, TransitionList(1), gnsxls_dep_subpage, 40);
    }
    DrawAirportPrompt(frame, gnsxls_dep_apt);
    frame.Text(460, kMarkerY[0], kGnsXlsWhite, ">");
    if (DepAirportSet()) frame.Text(460, kMarkerY[1], kGnsXlsWhite, ">");
    if (transitions_shown >= 0) DrawListMarkers(frame, transitions_shown, ">", "<");
}

// Runs in the same order as the DEPARTURE page, on slot 2. Closing one list and opening another
// takes effect in this same frame, because the lists are drawn after the keys.
void DrawGnsXlsArrivalPage(GaugeDisplay& display, gfx::Graphics* graphics) {
    GnsXlsPageFrame frame(display, graphics);
    HoldArrivalAirport();
    PageGnsXlsSubpage(gnsxls_arr_subpage, gnsxls_arr_subpage_count);
    if (gnsxls_enter_key == 1) ArrivalEnter();
    int32_t latch = kGnsXlsNoLineKey;
    if (gnsxls_page == kGnsXlsArrivalPage && TakeLineKey(latch)) ArrivalLineKey(latch);

    gnsxls_arr_subpage_count = ArrivalSubpageCount();
    ClampSubpage(gnsxls_arr_subpage, gnsxls_arr_subpage_count);
    frame.Text(32, 0, kGnsXlsWhite, "ARRIVAL");
    DrawAirport(frame, gnsxls_arr_apt, kGnsXlsMagenta);
    frame.Text(360, 0, kGnsXlsWhite, "%d/%d", gnsxls_arr_subpage, gnsxls_arr_subpage_count);
    DrawChoiceRow(frame, 40, "RUNWAY", RunwayText(gnsxls_arr_rwy).c_str(),
                  ArrRunwayListOpen() && DestinationSet());
    DrawChoiceRow(frame, 80, "TRANSITION", gnsxls_star_trans.c_str(), StarTransitionListOpen());
    DrawChoiceRow(frame, 120, "STAR", gnsxls_star.c_str(), StarListOpen());
    if (gnsxls_star_wpts_shown == 1) {
        frame.Text(53, 160, kGnsXlsWhite, "WAYPOINTS OF STAR:");
        DrawWaypointRows(frame, StarLegRows, star_leg_row_count, gnsxls_arr_subpage, false);
        DrawSelectErase(frame);
    }
    int32_t shown = -1;
    // At most one list is drawn, and the number it showed decides its markers. The drawing also
    // leaves the highlighted entry in the scratchpad.
    if (ArrRunwayListOpen()) {
        shown = DrawChoiceList(frame, RunwayList(2), gnsxls_arr_subpage, 30);
    } else if (StarListOpen()) {
        shown = DrawChoiceList(frame, StarList(), gnsxls_arr_subpage, 30);
    } else if (StarTransitionListOpen()) {
        shown = DrawChoiceList(frame, TransitionList(2), gnsxls_arr_subpage, 30);
    }
    DrawAirportPrompt(frame, gnsxls_arr_apt);
    frame.Text(460, kMarkerY[0], kGnsXlsWhite, "<");
    if (DestinationSet()) frame.Text(460, kMarkerY[1], kGnsXlsWhite, "<");
    if (shown >= 0) DrawListMarkers(frame, shown, ">", "<");
}

void DrawGnsXlsApproachPage(GaugeDisplay& display, gfx::Graphics* graphics) {
    GnsXlsPageFrame frame(display, graphics);
    HoldApproachAirport();
    if (gnsxls_enter_key == 1) ApproachEnter();
    int32_t latch = kGnsXlsNoLineKey;
    if (gnsxls_page == kGnsXlsApproachPage && TakeLineKey(latch)) ApproachLineKey(latch);

    // Counted before the paging, unlike on the other two pages, so a sub-page key is measured
    // against what this frame's ENTER and line key have opened.
    gnsxls_appr_subpage_count = ApproachSubpageCount(gnsxls_appr_subpage_count);
    PageGnsXlsSubpage(gnsxls_appr_subpage, gnsxls_appr_subpage_count);
    ClampSubpage(gnsxls_appr_subpage, gnsxls_appr_subpage_count);
    frame.Text(32, 0, kGnsXlsWhite, "APCH");
    DrawAirport(frame, gnsxls_arr_apt, kGnsXlsMagenta);
    frame.Text(360, 0, kGnsXlsWhite, "%d/%d", gnsxls_appr_subpage, gnsxls_appr_subpage_count);
    DrawChoiceRow(frame, 40, "RUNWAY", RunwayText(gnsxls_arr_rwy).c_str(), ApprRunwayListOpen());
    DrawChoiceRow(frame, 80, "TYPE", gnsxls_appr_type.c_str(), ApprTypeListOpen());
    DrawChoiceRow(frame, 120, "TRANSITION", gnsxls_appr_trans.c_str(), ApprTransitionListOpen());
    if (gnsxls_appr_wpts_shown == 1) {
        frame.Text(53, 160, kGnsXlsWhite, "WPTS OF APPROACH:");
        DrawWaypointRows(frame, AppLegRows, app_leg_row_count, gnsxls_appr_subpage, true);
        DrawSelectErase(frame);
    }
    if (ApprRunwayListOpen()) {
        DrawChoiceList(frame, RunwayList(2), gnsxls_appr_subpage, 30);
    } else if (ApprTypeListOpen()) {
        DrawChoiceList(frame, ApproachTypeList(), gnsxls_appr_subpage, 30);
    } else if (ApprTransitionListOpen()) {
        const int32_t shown =
            DrawChoiceList(frame, ApproachTransitionList(), gnsxls_appr_subpage, 30);
        DrawListMarkers(frame, shown, "<", ">");
    }
    if (DestinationSet()) {
        frame.Text(460, kMarkerY[0], kGnsXlsWhite, ">");
        frame.Text(460, kMarkerY[1], kGnsXlsWhite, ">");
    } else {
        DrawAirportPrompt(frame, gnsxls_arr_apt);
    }
}

// Decides who has the slots: a procedure page on show, or its airport confirmation, keeps them for
// its own airport; otherwise the route's airports are put back. An instrument that is not switched
// on counts as not browsing, whatever page it was left on.
void HoldGnsXlsAirportSlots() {
    const bool browsing = gnsxls_power_state == kGnsXlsOn &&
                          (IsProcedurePage(gnsxls_page) || ConfirmingProcedureAirport());
    if (!browsing) HoldRouteAirportsInSlots();
}

bool GnsXlsProcedureAirportNamed() { return DepAirportSet() || DestinationSet(); }

// Clears the airports and procedures picked for the old route together with the waypoint flags, so
// that no listing stays up for a choice that is gone.
void ForgetGnsXlsProcedurePages() {
    gnsxls_dep_apt = gnsxls_arr_apt = kUnsetText;
    gnsxls_sid = gnsxls_sid_trans = gnsxls_star = gnsxls_star_trans = kUnsetText;
    gnsxls_appr_type = gnsxls_appr_trans = kUnsetText;
    gnsxls_sid_wpts_shown = gnsxls_star_wpts_shown = gnsxls_appr_wpts_shown = 0;
    // A row chosen on a page of route rows, its ident in the scratchpad, or a delete armed, names
    // a row of the route that went: the next ENTER would act on whatever row now has that place.
    // The page starts again on the new route's first rows.
    if (gnsxls_page == kGnsXlsFplPage || gnsxls_page == kGnsXlsDirectPage ||
        gnsxls_page == kGnsXlsAirwayPage) {
        ResetGnsXlsLineStates();
        gnsxls_scratchpad = "";
        gnsxls_fpl_delete_armed = 0;
        gnsxls_fpl_subpage = 1;
    }
    gnsxls_pick = kGnsXlsNoPick;
    // With the instrument not on there is no page to reopen, but the choices above are forgotten
    // all the same.
    if (gnsxls_power_state != kGnsXlsOn) return;
    ReopenGnsXlsProcedurePageShown();
}

void ReopenGnsXlsProcedurePageShown() {
    // A confirmation in progress goes back to the page that asked for it, since the airport being
    // confirmed may just have been forgotten.
    OpenGnsXlsProcedurePage(ConfirmingProcedureAirport() ? gnsxls_return_page : gnsxls_page);
}

void LetGoOfGnsXlsPlanPages() {
    // The pages are emptied only when the view is not the active plan, and only while one of them
    // or its confirmation is on show.
    if (gnsxls_fpl_view == kGnsXlsActivePlanView) return;
    if (IsProcedurePage(gnsxls_page) || ConfirmingProcedureAirport()) ForgetGnsXlsProcedurePages();
}

void ResetGnsXlsProcedurePages() {
    // Puts the counts, versions and airports back to the values they are defined with.
    gnsxls_dep_subpage_count = gnsxls_arr_subpage_count = gnsxls_appr_subpage_count = 1;
    departure_lists_version = arrival_lists_version = approach_lists_version = 0;
    gnsxls_dep_apt = gnsxls_arr_apt = kUnsetText;
}
