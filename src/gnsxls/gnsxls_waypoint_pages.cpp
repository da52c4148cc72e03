// The pages that complete an entry of the FPL or DIRECT page: DATABASE WPT (a fix of the
// navigation data), PILOT ENTERED WPT (a typed position), OFFSET WPT (a radial and distance from
// a fix), with the one insertion at the FPL cursor they share, and SAVE ACTIVE FPL.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "fms/plan_edits.h"
#include "fms/procedure_insertion.h"
#include "fms/route_editing.h"
#include "fms/route_files.h"
#include "fms/route_state.h"
#include "fms/vertical_profile.h"
#include "fms/waypoint_sequencing.h"
#include "frame/avionics_state.h"
#include "frame/gnlu_state.h"
#include "frame/gnsxls_candidates.h"
#include "frame/gnsxls_state.h"
#include "frame/typed_entries.h"
#include "gnsxls/gnsxls_frame.h"
#include "gnsxls/gnsxls_route_pages.h"
#include "gnsxls/gnsxls_scratchpad.h"
#include "gnsxls/gnsxls_screen.h"
#include "navdb/airport_procedures.h"
#include "navdb/geometry.h"
#include "navdb/gnsxls_procedure_choices.h"
#include "navdb/terminal_procedures.h"
#include "navdb/waypoint_lookup.h"

// Puts one new leg into a route from a database fix, a typed position or a radial and distance,
// and writes the active route to a file. A page first calls PickGnsXlsRow, which stores the row in
// gnsxls_pick and notes the leg it held. ENTER on a waypoint page then leads to
// InsertGnsXlsWaypoint, which goes ahead only while that note still matches the plan. Each draw
// function handles its keys before it draws, so a frame shows their result. The pages share the
// scratchpad, the armed line states and the flyover choice, so a field has to be armed before its
// text is taken.
int32_t gnsxls_stored_fpl_subpage = 1, gnsxls_stored_fpl_subpage_count = 1;
int32_t gnsxls_stored_fpl_number = 1;
int32_t gnsxls_fpl_list_refused = 0;
int32_t gnsxls_dep_subpage = 1, gnsxls_arr_subpage = 1, gnsxls_appr_subpage = 1;
int32_t gnsxls_apt_not_found = 0;
int32_t gnsxls_direct_mode = kGnsXlsDirectLegList;
// Text of the DIRECTION line. DatabaseEnter fills it from the scratchpad when that line is armed.
FixedText<7> gnsxls_direct_turn;
FixedText<kGnsXlsScratchpadCapacity> gnsxls_pilot_name;
// Ten cells each. The full row of dashes is compared as text and means that no hemisphere letter
// has been keyed, the only state in which PilotTyping accepts one.
FixedText<10> gnsxls_pilot_lat_text = "----------", gnsxls_pilot_lon_text = "----------";
int32_t pilot_wpt_step = kGnsXlsPilotNoCoordinate;
LegIdent gnsxls_offset_ref;
int32_t gnsxls_offset_index = 1;
// Radial as confirmed and as being typed, five cells laid out ddd.d. The entry becomes the
// confirmed text only through ENTER in OffsetEnter, so an abandoned entry never reaches the
// computed point.
FixedText<5> gnsxls_offset_rad = "-----", gnsxls_offset_rad_entry = "-----";
FixedText<6> gnsxls_offset_dis = "------", gnsxls_offset_dis_entry = "------";
int32_t gnsxls_offset_first_key = 0;
double gnsxls_offset_lat = 0.0, gnsxls_offset_lon = 0.0;
FixedText<10> gnsxls_offset_lat_text = "----------", gnsxls_offset_lon_text = "----------";
// 1 only after ComputeOffsetPoint has run with a confirmed distance. Another reference, or a newly
// confirmed radial or distance, puts it back to 0, which keeps an outdated point from being
// inserted.
int32_t gnsxls_offset_point_valid = 0;
FixedText<kGnsXlsScratchpadCapacity> gnsxls_save_name;
// 1 once the pilot has confirmed a name with ENTER. It decides whether saving may replace a stored
// route of that name.
int32_t gnsxls_save_name_given = 0;
int32_t gnsxls_save_refused = 0;
// Row of the plan the next insertion goes in front of. It means little without picked_leg, so set
// it through PickGnsXlsRow, which writes both.
int32_t gnsxls_pick = kGnsXlsNoPick;

namespace {

// The leg the pick's row held when it was picked; `noted` false for a pick that names no leg
// (or no longer holds), `lost` once the page has said so.
struct PickedLeg {
    PlanId plan = PlanId::Active;
    LegIdent ident;
    double lat = 0.0;
    double lon = 0.0;
    int32_t active_leg = kNoActiveLeg;  // `stpos` when picked
    bool noted = false;
    bool lost = false;
};
PickedLeg picked_leg;

// Numbered from 1, hence the extra element; slot 0 is not handed out.
DirectClosestAirport closest_airports[kDirectClosestAirportCount + 1];
DirectClosestAirport closest_airport_scratch;

int32_t& State(int32_t line) { return GnsXlsLineState(line); }

// Drops trailing blanks only, so "ABC  " gives "ABC" while leading blanks stay. An empty or
// all-blank scratchpad gives an empty string.
std::string TrimmedScratchpad() {
    std::string text(gnsxls_scratchpad.view());
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// The one key typed since the last frame, as the position and offset fields take it: the
// scratchpad's first word, which the frame then empties.
std::string TakeTypedWord() {
    std::string text(gnsxls_scratchpad.view());
    const size_t begin = text.find_first_not_of(' ');
    std::string word;
    if (begin != std::string::npos) {
        const size_t end = text.find(' ', begin);
        // With "  5 3" the word begins at 2 and the next blank is at 3, so "5" is taken and the
        // rest is lost when the scratchpad is emptied. Without a later blank the word runs to the
        // end.
        word = text.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
    }
    // Emptying is what makes a key count once: the pages call this on every draw and would
    // otherwise shift the same digit in again each frame.
    if (!gnsxls_scratchpad.empty()) gnsxls_scratchpad = "";
    return word;
}

// Turns down an empty word as well, so a caller that gets true may use t[0] as a digit.
bool IsOneDigit(const std::string& t) { return t.size() == 1 && t[0] >= '0' && t[0] <= '9'; }

// Anything other than "NO" becomes "NO", so after one flip the field holds one of the two words
// InsertGnsXlsWaypoint expects.
void FlipFlyover() { gnsxls_flyover_entry = gnsxls_flyover_entry == "NO" ? "YES" : "NO"; }

// While armed, the line shows the scratchpad, where FlyoverLineKey has put the current choice, as
// a question: "NO" becomes "NO?" on a highlight three cells wide.
void DrawFlyoverLine(GnsXlsPageFrame& frame, int32_t y) {
    frame.Text(30, y, kGnsXlsWhite, "FLYOVER:");
    if (State(kGnsXlsRightLine5) == kGnsXlsFirstArmed) {
        char text[16];
        std::snprintf(text, sizeof text, "%s?", TrimmedScratchpad().c_str());
        DrawGnsXlsFieldHighlight(320, y, frame.graphics(), static_cast<int32_t>(std::strlen(text)));
        frame.Text(320, y, kGnsXlsBlack, "%s", text);
    } else {
        frame.Text(320, y, kGnsXlsGreen, "%s", gnsxls_flyover_entry.c_str());
    }
}

// Arms the line, or lets it go on a second press. The old state must be read before the reset,
// which clears every line and so also disarms a coordinate or offset field being typed. The choice
// itself changes only with ENTER, through FlipFlyover.
void FlyoverLineKey() {
    const int32_t old = State(kGnsXlsRightLine5);
    ResetGnsXlsLineStates();
    if (old == kGnsXlsNotArmed) {
        State(kGnsXlsRightLine5) = kGnsXlsFirstArmed;
        gnsxls_scratchpad = gnsxls_flyover_entry.c_str();
    }
}

// The position lines of the waypoint pages, longitudes with three degree digits.
void PositionLinesThreeDigitLon(double lat_deg, double lon_deg, char (&lat_line)[11],
                                char (&lon_line)[11]) {
    GnsXlsPositionLines(lat_deg, lon_deg, lat_line, lon_line);
    // Cell 1 is the hundreds digit of the degrees. Filling its blank turns a longitude of W 73
    // degrees into W073.
    if (lon_line[1] == ' ') lon_line[1] = '0';
}

// Back on the FPL page after a refused insertion: the selection stays, showing the refusal.
void ReturnRefused() {
    // Overrides the return page, which the callers may have set already; they must therefore call
    // this after setting it.
    gnsxls_page = kGnsXlsFplPage;
    ShowGnsXlsRefusal();
    gnsxls_entry_pending = 1;
}

// To be asked with the plan's last index as it stands after the insertion: p equal to it means the
// new leg ends the route. A single leg at row 0 is the origin, not a destination, hence last > 0.
bool IsAirportPassedEnd(int32_t p, int32_t last) { return last > 0 && p == last; }

// Matches the whole tag, so clearing "SID" leaves "SIDSTAR" legs alone and the caller handles
// those separately. Row 0 is skipped, and the last index is held to kPlanMaxIndex so the loop
// stays within the buffer.
void ClearTagInPlan(PlanId plan, const char* tag, const char* becomes) {
    FlightPlanBuffer& legs = PlanLegs(plan);
    const int32_t last = PlanLast(plan) < kPlanMaxIndex ? PlanLast(plan) : kPlanMaxIndex;
    for (int32_t i = 1; i <= last; ++i) {
        if (legs[i].proc == tag) legs[i].proc = becomes;
    }
}

}  // namespace

// Valid numbers run from 1 to kDirectClosestAirportCount. Any other number gets a scratch record,
// cleared on each such call, so the reference can be used but what is written there does not last.
DirectClosestAirport& DirectClosestAirports(int32_t n) {
    if (n >= 1 && n <= kDirectClosestAirportCount) return closest_airports[n];
    closest_airport_scratch = DirectClosestAirport{};
    return closest_airport_scratch;
}

// --- The insertion at the FPL cursor ----------------------------------------------------------

const char* GnsXlsLegIdent(int32_t leg) {
    // The two direct-to fixes have index values of their own and are looked up before the plan.
    // The returned text belongs to the live record, so it changes with the leg, and an index that
    // names nothing gives nullptr, which a caller must test before printing.
    if (leg == kDirectStartLeg) return DirectStartFix.ident.c_str();
    if (leg == kDirectToFixLeg) return DirectToFix.ident.c_str();
    if (leg >= 0 && leg <= fpln_last) return FlightPlan[leg].ident.c_str();
    return nullptr;
}

// Gives a direct-to fix the plan index -1, so that a caller can tell it from a route leg. On
// false, point keeps whatever it held.
bool GnsXlsLegPoint(int32_t leg, RoutePoint& point) {
    const DirectToFixRecord* overlay = leg == kDirectStartLeg   ? &DirectStartFix
                                       : leg == kDirectToFixLeg ? &DirectToFix
                                                                : nullptr;
    if (overlay) {
        point = {overlay->ident, overlay->lat, overlay->lon, -1};
        return true;
    }
    if (leg < 0 || leg > fpln_last) return false;
    const FlightPlanLeg& route_leg = FlightPlan[leg];
    point = {route_leg.ident, route_leg.lat, route_leg.lon, leg};
    return true;
}

// The profile is computed first and the marks after it. A top of climb or descent is placed again
// only while its flag is 0; one already passed keeps its position. At a cruise altitude of 1000 or
// less nothing is computed.
void RecomputeGnsXlsProfile() {
    if (cruise_alt <= 1000) return;
    CalcVnavProfile(cruise_alt, 1);
    if (toc == 0) CalcTocPosition(0);
    if (tod == 0) CalcTodPosition(0);
}

// The row just past the last leg: 5 for a plan whose last index is 4. A plan holding nothing but
// the end marker at index 0 gives 0, since that marker is itself the end row. InsertGnsXlsWaypoint
// relies on this to recognise an empty route.
int32_t GnsXlsPlanEndRow(PlanId plan) {
    const int32_t last = PlanLast(plan);
    return last == 0 && PlanLegs(plan)[0].ident == kEndOfRouteIdent ? 0 : last + 1;
}

// Replaces what was typed with the refusal word and has the next key clear it. Armed lines are
// left as they are, so the pilot can retype in the same field.
void ShowGnsXlsRefusal() {
    gnsxls_scratchpad = kGnsXlsInvalidText;
    gnsxls_clear_on_key = 1;
}

// Holds back edits from this unit while the GNLU has a change pending. It writes the refusal to
// the scratchpad as a side effect, so call it only when an edit is about to be made, not as a
// plain test.
bool GnsXlsRouteEditRefused() {
    if (!GnluChangePending()) return false;
    ShowGnsXlsRefusal();
    return true;
}

// Records what the row holds now, so that a later ENTER can tell whether the plan has shifted
// underneath. gnsxls_pick is set in any case; for a row that names nothing the note stays unset,
// and GnsXlsPickHolds then answers false.
void PickGnsXlsRow(PlanId plan, int32_t row) {
    gnsxls_pick = row;
    picked_leg = PickedLeg{};
    picked_leg.plan = plan;
    picked_leg.active_leg = stpos;
    if (row == kDirectToFixLeg) {
        if (stpos != kDirectToFixLeg) return;
        picked_leg.ident = DirectToFix.ident;
        picked_leg.lat = DirectToFix.lat;
        picked_leg.lon = DirectToFix.lon;
        picked_leg.noted = true;
        return;
    }
    // One row past the last leg is allowed, because inserting at the end of the route is a normal
    // pick. That row has an ident but no leg behind it, so its noted position stays 0, 0 and is
    // not compared later.
    if (row < 0 || row > PlanLast(plan) + 1 || !FlightPlanBuffer::IsIndex(row)) return;
    picked_leg.ident = PlanRowIdent(plan, row);
    if (row <= PlanLast(plan)) {
        picked_leg.lat = PlanLegs(plan)[row].lat;
        picked_leg.lon = PlanLegs(plan)[row].lon;
    }
    picked_leg.noted = true;
}

// The ident alone would not do, since a route may hold the same fix twice, so the position must
// match too. Exact comparison of the doubles works because the note is a copy of the leg's values
// and not a recomputed position.
bool GnsXlsPickHolds() {
    if (!picked_leg.noted) return false;
    const int32_t row = gnsxls_pick;
    if (row == kDirectToFixLeg) {
        return stpos == kDirectToFixLeg && DirectToFix.ident == picked_leg.ident.view() &&
               DirectToFix.lat == picked_leg.lat && DirectToFix.lon == picked_leg.lon;
    }
    const PlanId plan = picked_leg.plan;
    const int32_t last = PlanLast(plan);
    if (row < 0 || row > last + 1 || !FlightPlanBuffer::IsIndex(row)) return false;
    if (!(picked_leg.ident == PlanRowIdent(plan, row))) return false;
    // The end row is where the plan ends, wherever that is; a leg is also where it lies.
    return row > last ||
           (PlanLegs(plan)[row].lat == picked_leg.lat && PlanLegs(plan)[row].lon == picked_leg.lon);
}

// Looks only at whether the active leg has changed since the pick. The picked leg may still be in
// its row, which is the separate question GnsXlsPickHolds answers.
bool GnsXlsPickScrolled() { return picked_leg.active_leg != stpos; }

// Tells a page whether it may go on using its pick. With no pick there is nothing to lose and the
// answer is true. Otherwise the caller must say the pick is in place and the noted leg must still
// match; failing either, the pick is marked lost and an armed delete is called off, so that it
// cannot strike another leg.
bool KeepGnsXlsPick(bool in_place) {
    if (gnsxls_pick == kGnsXlsNoPick) return true;
    // The refusal is shown once. Later calls answer false without touching the scratchpad, which
    // would otherwise be overwritten on every call until a new pick is made.
    if (picked_leg.lost) return false;
    if (in_place && GnsXlsPickHolds()) return true;
    picked_leg.noted = false;
    picked_leg.lost = true;
    gnsxls_fpl_delete_armed = 0;
    ShowGnsXlsRefusal();
    return false;
}

// Inserts in front of the picked row, which moves that row's leg one down, and returns false when
// no leg went in. Procedure tags and airport names are touched only for a database fix. On success
// the flyover choice is used up and the pick is made anew, so a caller that needs the inserted row
// must not read it from gnsxls_pick.
bool InsertGnsXlsWaypoint(GnsXlsWaypointSource source, const char* ident, double lat_deg,
                          double lon_deg, const char* type, const char* freq) {
    const bool database = source == GnsXlsWaypointSource::Database;
    if (GnsXlsRouteEditRefused()) return false;
    if (database && gnsxls_fpl_view != kGnsXlsActivePlanView &&
        gnsxls_fpl_view != kGnsXlsStoredPlansView) {
        return false;
    }
    // For typed positions and offsets, any view other than the active plan counts as the Mod plan.
    const PlanId plan = gnsxls_fpl_view == kGnsXlsActivePlanView ? PlanId::Active : PlanId::Mod;
    const bool active = plan == PlanId::Active;
    FlightPlanBuffer& legs = PlanLegs(plan);
    // A reference to the plan's own last index, not a copy: writing it changes the plan, and the
    // tests after OpenPlanSlot see the new end of the route.
    int32_t& last = PlanLast(plan);
    // A new route whose only leg is the end row holds no leg yet: the waypoint becomes its
    // origin, and the end row never becomes a leg at 0N 0E.
    // A pick whose row no longer holds the leg picked is no place to insert at.
    if (!GnsXlsPickHolds() || picked_leg.plan != plan) return false;
    // With last at -1 the plan counts as having no legs. Row 0 then equals last + 1 and passes the
    // range check below as the place to append.
    if (GnsXlsPlanEndRow(plan) == 0) last = -1;
    const int32_t p = gnsxls_pick;
    // The cursor names a leg or the end row; the plan keeps room for the new leg.
    if (p < 0 || p > last + 1 || last + 1 > kPlanMaxIndex) return false;

    if (database && p <= last) {
        // A fix put into a procedure breaks it up, so the tag is lifted from every leg that
        // carries it while the legs themselves stay. In the active plan, a leg belonging to both a
        // SID and a STAR keeps its STAR part.
        if (active) {
            if (legs[p].proc == "SID" || legs[p].proc == "SIDSTAR") {
                ClearTagInPlan(plan, "SID", "");
                ClearTagInPlan(plan, "SIDSTAR", "STAR");
            }
            if (legs[p].proc == "APPR") ClearTagInPlan(plan, "APPR", "");
        } else {
            for (const char* tag : {"SID", "STAR", "APPR"}) {
                if (legs[p].proc == tag) ClearTagInPlan(plan, tag, "");
            }
        }
    }
    // The same for a route whose destination came first (typed on the GNLU): the end row holding
    // the origin's place is given up, not pushed into the route as a leg.
    const bool origin_awaited = p == 0 && last >= 1 && legs[0].ident == kEndOfRouteIdent;
    // The active leg follows its leg, whichever page inserts: guidance flies on to the TO it was
    // flying, and an airport put in front of the origin must not make the old origin the TO.
    if (!origin_awaited) {
        // Skipped when row 0 holds only the end marker. With the marker at 0 and the destination
        // at 1, the new origin is written over row 0 and the destination stays at 1; opening a
        // slot would have pushed the marker into the route.
        if (!OpenPlanSlot(plan, p, kPlanLegCount, active)) return false;
        MarkPlanEnd(plan);
    }
    FlightPlanLeg& leg = legs[p];
    MakePlaceholderLeg(leg, ident);
    leg.lat = lat_deg;
    leg.lon = lon_deg;
    leg.type = type;
    leg.freq = freq;
    leg.flyover = gnsxls_flyover_entry == "YES" ? 1 : 0;
    // The choice serves one insertion. Without this the next waypoint would inherit YES unasked.
    gnsxls_flyover_entry = "NO";

    if (database && leg.type == "APT") {
        if (p == 0) {
            if (active) {
                // Set before the load, which reads the airport from DepAptId. The SID, transition
                // and runway were chosen for the former airport, so they go back to unset.
                DepAptId = ident;
                LoadAirportProcedures(DepAptId.view(), 1);
                SidId = SidTransId = DepAptRwyId = kUnsetText;
            } else {
                NameModRouteAirport(1, ident);
                LoadAirportProcedures(origin_ident.view(), 1);
                NameModRouteDeparture(kUnsetText, kUnsetText, kUnsetText);
                gnsxls_sid_wpts_shown = 0;
            }
        } else if (IsAirportPassedEnd(p, last)) {
            // Reached when the airport is the new last leg. With legs 0 to 4 and the pick on end
            // row 5, last becomes 5 and equals p, so the airport becomes the destination. An
            // airport put in at row 3 changes neither the origin nor the destination.
            if (active) {
                DestAptId = ident;
                LoadAirportProcedures(DestAptId.view(), 2);
                ForgetRouteAirportNames(2);
            } else {
                NameModRouteAirport(2, ident);
                LoadAirportProcedures(dest_ident.view(), 2);
                TmpStarId = TmpStarTransId = TmpApprTransId = TmpArrRwyId = TmpApprTypeId =
                    kUnsetText;
            }
        }
    }
    // Row 0 here means no bottom of descent has been chosen; the last leg takes that part so that
    // the descent has a leg to end at.
    if (active && source != GnsXlsWaypointSource::Offset && bod_pos == 0 && fpln_last > 0) {
        bod_pos = fpln_last;
    }
    // Moves the pick to the leg the waypoint went in front of, so waypoints entered one after
    // another line up in the order typed: a fix put in at row 3 leaves the pick on 4. At the end
    // of the route a database fix moves on to the end row, while a typed position or an offset
    // leaves the pick on the new leg.
    PickGnsXlsRow(plan, database || p < last ? p + 1 : p);
    return true;
}

// --- Page 8: DATABASE WPT ---------------------------------------------------------------------

bool OpenGnsXlsDatabaseWpt(const char* entry, int32_t return_page) {
    // The entry and the candidate list are replaced even when no fix is found. In that case the
    // page does not change and false tells the caller to refuse the entry.
    wpt_entry = entry;
    ResolveWaypointEntry(0);
    if (wpt_candidate_count < 1) return false;
    gnsxls_return_page = return_page;
    gnsxls_page = kGnsXlsDatabaseWptPage;
    // The number in the title and the record shown are separate variables. They start together
    // here and the PREV and NEXT keys move them together.
    gnsxls_dbwpt_index = 1;
    gnsxls_candidate = 1;
    return true;
}

namespace {

// The FPL page's selection follows the leg in front of which a waypoint went: one row down.
void MoveFplSelectionDown() {
    if (State(kGnsXlsLeftLine1) == kGnsXlsFirstArmed) {
        State(kGnsXlsLeftLine1) = kGnsXlsNotArmed;
        State(kGnsXlsLeftLine2) = kGnsXlsFirstArmed;
    } else if (State(kGnsXlsLeftLine2) == kGnsXlsFirstArmed) {
        State(kGnsXlsLeftLine2) = kGnsXlsSecondArmed;
    } else if (State(kGnsXlsLeftLine2) == kGnsXlsSecondArmed) {
        State(kGnsXlsLeftLine2) = kGnsXlsNotArmed;
        State(kGnsXlsLeftLine3) = kGnsXlsFirstArmed;
    } else if (State(kGnsXlsLeftLine3) == kGnsXlsFirstArmed) {
        State(kGnsXlsLeftLine3) = kGnsXlsSecondArmed;
    } else if (State(kGnsXlsLeftLine3) == kGnsXlsSecondArmed) {
        State(kGnsXlsLeftLine3) = kGnsXlsNotArmed;
        State(kGnsXlsLeftLine4) = kGnsXlsFirstArmed;
    } else if (State(kGnsXlsLeftLine4) == kGnsXlsFirstArmed) {
        State(kGnsXlsLeftLine4) = kGnsXlsNotArmed;
        State(kGnsXlsLeftLine1) = kGnsXlsFirstArmed;
        gnsxls_fpl_subpage += 1;
    }
}

// Finishes the entry for whichever page opened this one, as told by gnsxls_return_page. The caller
// makes sure there is at least one candidate, since the record is read before anything else.
void DatabaseEnter() {
    const NavDbRecord& candidate = WptCandidates(gnsxls_candidate);
    switch (gnsxls_return_page) {
        case kGnsXlsNavigationPage:
            if (State(kGnsXlsLeftLine1) == kGnsXlsFirstArmed &&
                State(kGnsXlsLeftLine2) == kGnsXlsNotArmed) {
                DirectStartFix = {candidate.ident.c_str(), candidate.lat, candidate.lon};
                gnsxls_nav_from_leg = kDirectStartLeg;
                State(kGnsXlsLeftLine2) = kGnsXlsFirstArmed;
            } else {
                DirectToFix = {candidate.ident.c_str(), candidate.lat, candidate.lon};
                gnsxls_direct_fix_leg = kDirectToFixLeg;
                // With no FROM fix chosen, the present position becomes the start. Both ends have
                // to be filled in before stpos switches to the direct-to leg and DirectToActive
                // runs.
                if (DirectStartFix.ident.empty()) {
                    gnsxls_nav_from_leg = kDirectStartLeg;
                    DirectStartFix = {kDirectIdent, lat, lon};
                }
                stpos = kDirectToFixLeg;
                DirectToActive(1);
            }
            gnsxls_page = kGnsXlsNavigationPage;
            return;
        case kGnsXlsInitializationPage:
            gnsxls_ref_lat = candidate.lat;
            gnsxls_ref_lon = candidate.lon;
            ResetGnsXlsLineStates();
            gnsxls_page = kGnsXlsInitializationPage;
            gnsxls_clear_on_key = 1;
            gnsxls_entry_pending = 1;
            // Leaves right key 4 set as if it had just been pressed, for the INITIALIZATION page
            // to act on.
            gnsxls_lsk = kGnsXlsR4;
            ref_airport = TrimmedScratchpad().c_str();
            return;
        case kGnsXlsDeparturePage:
            gnsxls_page = kGnsXlsDeparturePage;
            gnsxls_dep_subpage = 1;
            ResetGnsXlsLineStates();
            State(kGnsXlsRightLine2) = kGnsXlsFirstArmed;
            State(kGnsXlsLeftLine3) = kGnsXlsFirstArmed;
            gnsxls_proc_line_code = 1;
            // The choices made for the former airport are unset first, because the list calls
            // below take them as arguments and would look for the old runway or transition. The
            // new airport's procedures must be loaded before they can be listed.
            gnsxls_sid = gnsxls_sid_trans = kUnsetText;
            gnsxls_dep_rwy = kUnsetText;
            LoadAirportProcedures(gnsxls_dep_apt.view(), 1);
            ListRunwaySids(gnsxls_dep_rwy.view(), gnsxls_sid_trans.view());
            ListSidTransitions(gnsxls_sid.view(), gnsxls_dep_rwy.view(), 0);
            gnsxls_sid_wpts_shown = 0;
            return;
        case kGnsXlsArrivalPage:
            gnsxls_page = kGnsXlsArrivalPage;
            ResetGnsXlsLineStates();
            State(kGnsXlsRightLine2) = kGnsXlsFirstArmed;
            State(kGnsXlsLeftLine3) = kGnsXlsFirstArmed;
            gnsxls_proc_line_code = 1;
            // The same order as for a departure: unset the old choices, load the airport, then
            // list. The 2 selects the arrival side where departures pass 1.
            gnsxls_arr_rwy = kUnsetText;
            gnsxls_star = gnsxls_star_trans = kUnsetText;
            LoadAirportProcedures(gnsxls_arr_apt.view(), 2);
            ListRunwayStars(gnsxls_arr_rwy.view(), gnsxls_star_trans.view());
            ListStarTransitions(gnsxls_star.view(), gnsxls_arr_rwy.view(), 0);
            gnsxls_star_wpts_shown = 0;
            return;
        case kGnsXlsApproachPage:
            gnsxls_page = kGnsXlsApproachPage;
            ResetGnsXlsLineStates();
            gnsxls_arr_rwy = kUnsetText;
            gnsxls_appr_type = gnsxls_appr_trans = kUnsetText;
            State(kGnsXlsRightLine1) = kGnsXlsSecondArmed;
            if (!(gnsxls_arr_apt == kUnsetText)) {
                LoadAirportProcedures(gnsxls_arr_apt.view(), 2);
                ListApproachRunways(gnsxls_appr_type.view(), gnsxls_appr_trans.view());
                State(kGnsXlsLeftLine3) = kGnsXlsFirstArmed;
                gnsxls_proc_line_code = 1;
            }
            gnsxls_appr_subpage = 1;
            return;
        case kGnsXlsFplPage: {
            if (gnsxls_fpl_view != kGnsXlsActivePlanView &&
                gnsxls_fpl_view != kGnsXlsStoredPlansView) {
                return;
            }
            if (!InsertGnsXlsWaypoint(GnsXlsWaypointSource::Database, candidate.ident.c_str(),
                                      candidate.lat, candidate.lon, candidate.kind.c_str(),
                                      candidate.info.c_str())) {
                ReturnRefused();
                return;
            }
            const PlanId plan =
                gnsxls_fpl_view == kGnsXlsActivePlanView ? PlanId::Active : PlanId::Mod;
            // The insertion has already moved the pick, so this is the ident of the leg below the
            // new one. It matches the row MoveFplSelectionDown selects next; the armed row would
            // otherwise show the text of the fix just entered.
            gnsxls_scratchpad = PlanRowIdent(plan, gnsxls_pick);
            gnsxls_fpl_column_choice = gnsxls_fpl_column;
            gnsxls_page = kGnsXlsFplPage;
            MoveFplSelectionDown();
            gnsxls_entry_pending = 1;
            gnsxls_clear_on_key = 1;
            // The vertical profile follows the active route, so an insertion into the Mod plan
            // leaves it alone.
            if (gnsxls_fpl_view == kGnsXlsActivePlanView) RecomputeGnsXlsProfile();
            return;
        }
        default:
            // With the DIRECTION line armed, ENTER confirms only the turn and stays on this page.
            // A further ENTER, with the line disarmed, accepts the fix.
            if (gnsxls_return_page == kGnsXlsDirectPage &&
                State(kGnsXlsRightLine5) == kGnsXlsSecondArmed) {
                ResetGnsXlsLineStates();
                gnsxls_direct_turn = TrimmedScratchpad().c_str();
                return;
            }
            // A direct-to: the DIRECT page's next ENTER flies to this candidate.
            gnsxls_page = kGnsXlsDirectPage;
            gnsxls_scratchpad = candidate.ident.c_str();
            direct_to_state = kDirectToArmed;
            ResetGnsXlsLineStates();
            EditGnsXlsScratchpad("", 1);
            return;
    }
}

// Turns the record's kind code into the word on the page. A code not listed gives an empty text,
// which leaves the line blank.
const char* KindText(const FixedText<kNavKindLength>& kind) {
    if (kind == "APT") return "APT";
    if (kind == "N") return "NDB";
    if (kind == "V") return "VOR";
    if (kind == "I") return "INT";
    if (kind == "O") return "OOCTA";
    return "";
}

}  // namespace

void DrawGnsXlsDatabaseWptPage(GaugeDisplay& display, gfx::Graphics* graphics) {
    GnsXlsPageFrame frame(display, graphics);
    const int32_t count = wpt_candidate_count;
    if (gnsxls_prev_key == 1) {
        // Both keys wrap round: with three candidates, PREV on the first goes to the third and
        // NEXT on the third goes to the first.
        if (gnsxls_candidate > 1) {
            --gnsxls_candidate;
            --gnsxls_dbwpt_index;
        } else {
            gnsxls_candidate = gnsxls_dbwpt_index = count;
        }
    }
    if (gnsxls_next_key == 1) {
        if (gnsxls_candidate < count) {
            ++gnsxls_candidate;
            ++gnsxls_dbwpt_index;
        } else {
            gnsxls_candidate = gnsxls_dbwpt_index = 1;
        }
    }
    if (gnsxls_enter_key == 1 && count >= 1) DatabaseEnter();

    // Read after the keys are handled, so the drawing matches a candidate changed in this same
    // frame.
    const NavDbRecord& candidate = WptCandidates(gnsxls_candidate);
    frame.Text(75, 0, kGnsXlsWhite, "DATABASE WPT %d/%d", gnsxls_dbwpt_index, count);
    frame.Text(30, 80, kGnsXlsGreen, "WAYPOINT");
    frame.Text(300, 80, kGnsXlsGreen, "%s", candidate.ident.c_str());
    frame.Text(300, 120, kGnsXlsGreen, "%s", KindText(candidate.kind));
    frame.Text(100, 160, kGnsXlsGreen, "POS");
    char lat_line[11], lon_line[11];
    PositionLinesThreeDigitLon(candidate.lat, candidate.lon, lat_line, lon_line);
    frame.Text(200, 160, kGnsXlsGreen, "%s", lat_line);
    frame.Text(200, 200, kGnsXlsGreen, "%s", lon_line);
    // An airport ends the page here, without a frequency and also without the DIRECTION line,
    // which is drawn only for other fixes reached from the DIRECT page.
    if (candidate.kind == "APT") return;
    frame.Text(30, 240, kGnsXlsGreen, "FREQ");
    frame.Text(300, 240, kGnsXlsGreen, "%s", candidate.info.c_str());
    if (gnsxls_return_page != kGnsXlsDirectPage) return;
    frame.Text(30, 360, kGnsXlsWhite, "DIRECTION:");
    if (State(kGnsXlsRightLine5) == kGnsXlsSecondArmed) {
        char text[16];
        std::snprintf(text, sizeof text, "%s?", TrimmedScratchpad().c_str());
        DrawGnsXlsFieldHighlight(320, 360, graphics, static_cast<int32_t>(std::strlen(text)));
        frame.Text(320, 360, kGnsXlsBlack, "%s", text);
    } else {
        frame.Text(320, 360, kGnsXlsGreen, "%s", gnsxls_direct_turn.c_str());
    }
}

// --- Page 20: PILOT ENTERED WPT ---------------------------------------------------------------

namespace {

// Cells of the digits in the ten-cell text: degrees in 2 and 3, minutes in 5 and 6, hundredths in
// 8 and 9. Cell 0 holds the hemisphere and cell 7 the point. A longitude also uses cell 1, for the
// hundreds of degrees.
constexpr int32_t kLatSlots[] = {2, 3, 5, 6, 8, 9};
constexpr int32_t kLonSlots[] = {1, 2, 3, 5, 6, 8, 9};

// Reads the digits of a cell range and passes over blanks, so " 5" is 5. It sets dashed but never
// clears it, which lets the caller use one flag for degrees, minutes and hundredths.
int32_t SlotNumber(const FixedText<10>& text, int32_t from, int32_t to, bool& dashed) {
    int32_t value = 0;
    for (int32_t i = from; i <= to; ++i) {
        const char c = text.c_str()[i];
        if (c == '-') dashed = true;
        if (c >= '0' && c <= '9') value = value * 10 + (c - '0');
    }
    return value;
}

// The coordinate a text holds, degrees (the two digits after the point are hundredths of a
// minute, as every position line shows them); false when it is out of range (past 90 or 180
// degrees, minutes past 59), which ENTER treats as an incomplete entry.
bool CoordinateOf(const FixedText<10>& text, bool latitude, double& degrees) {
    if (text.size() != 10) return false;
    bool dashed = false;
    const int32_t deg = SlotNumber(text, latitude ? 2 : 1, 3, dashed);
    const int32_t min = SlotNumber(text, 5, 6, dashed);
    const int32_t hundredths = SlotNumber(text, 8, 9, dashed);
    // A coordinate still on its dashes is no error: it reads as 0.0, the value PilotEnter takes as
    // not entered yet.
    if (dashed) {
        degrees = 0.0;
        return true;
    }
    if (min >= 60) return false;
    // For example N 40 38.50 gives 40 + (38 + 0.50) / 60 = 40.6417, and the same digits after S
    // give -40.6417. The limit is tested on the sum, so 90 degrees with any minutes is turned down
    // as well.
    double value = deg + (min + hundredths / 100.0) / 60.0;
    if (value > (latitude ? 90.0 : 180.0)) return false;
    const char hemisphere = text.c_str()[0];
    if (hemisphere == 'S' || hemisphere == 'W') value = -value;
    degrees = value;
    return true;
}

// Digits enter at the right and move left across the slots, passing over the gaps and the point,
// so a latitude of 40 38.50 is keyed 4 0 3 8 5 0. The leftmost digit would be pushed out, so
// callers add one only while the first slot is blank.
template <size_t N>
void ShiftDigitsIn(FixedText<10>& text, const int32_t (&slots)[N], char digit) {
    char buffer[11];
    std::memcpy(buffer, text.c_str(), 11);
    for (size_t k = 0; k + 1 < N; ++k) buffer[slots[k]] = buffer[slots[k + 1]];
    buffer[slots[N - 1]] = digit;
    text = buffer;
}

// Undoes the last digit: 403850 becomes a blank followed by 40385. The loop has to run from the
// right, so that each digit is copied before its own cell is overwritten.
template <size_t N>
void ShiftDigitsOut(FixedText<10>& text, const int32_t (&slots)[N]) {
    char buffer[11];
    std::memcpy(buffer, text.c_str(), 11);
    for (size_t k = N - 1; k > 0; --k) buffer[slots[k]] = buffer[slots[k - 1]];
    buffer[slots[0]] = ' ';
    text = buffer;
}

void BeginCoordinate(FixedText<10>& text, char hemisphere) {
    char buffer[11] = "       .  ";
    buffer[0] = hemisphere;
    text = buffer;
}

// ENTER confirms one thing at a time: the flyover flip if that line is armed, otherwise the
// coordinate of the current step. Once both values are set, the waypoint is inserted. In entry_lat
// and entry_lon, 0.0 stands for not entered.
void PilotEnter() {
    if (State(kGnsXlsRightLine5) == kGnsXlsFirstArmed) {
        FlipFlyover();
        ResetGnsXlsLineStates();
        return;
    }
    // Cell 3, the units of the degrees, fills only with the fifth digit. Four digits are therefore
    // ignored, while 40385 is read as 4 degrees 03.85 minutes.
    if (pilot_wpt_step == kGnsXlsPilotLatitude && gnsxls_pilot_lat_text.size() == 10 &&
        gnsxls_pilot_lat_text.c_str()[3] != ' ') {
        double value = 0.0;
        if (CoordinateOf(gnsxls_pilot_lat_text, true, value)) {
            entry_lat = value;
            if (entry_lon == 0.0) pilot_wpt_step = kGnsXlsPilotLongitude;
        }
    }
    // May run in the same ENTER that has just moved the step on from latitude. A longitude still
    // on its dashes then reads 0, so nothing is inserted yet and the page waits for it.
    if (pilot_wpt_step == kGnsXlsPilotLongitude && gnsxls_pilot_lon_text.size() == 10 &&
        gnsxls_pilot_lon_text.c_str()[3] != ' ') {
        double value = 0.0;
        if (CoordinateOf(gnsxls_pilot_lon_text, false, value)) {
            entry_lon = value;
            if (entry_lat == 0.0) pilot_wpt_step = kGnsXlsPilotLatitude;
        }
    }
    if (entry_lat != 0.0 && entry_lon != 0.0) {
        const bool inserted =
            InsertGnsXlsWaypoint(GnsXlsWaypointSource::Pilot, gnsxls_pilot_name.c_str(), entry_lat,
                                 entry_lon, "WPT", "");
        gnsxls_page = gnsxls_return_page;
        ResetGnsXlsLineStates();
        if (!inserted) ReturnRefused();
    }
}

void PilotTyping() {
    std::string t = TakeTypedWord();
    const bool lat_begun =
        gnsxls_pilot_lat_text.c_str()[0] == 'N' || gnsxls_pilot_lat_text.c_str()[0] == 'S';
    const bool lon_begun =
        gnsxls_pilot_lon_text.c_str()[0] == 'E' || gnsxls_pilot_lon_text.c_str()[0] == 'W';
    // Once the current coordinate has its hemisphere, only digits go in. A letter for the other
    // coordinate is dropped until ENTER has moved the step on.
    if (((pilot_wpt_step == kGnsXlsPilotLatitude && lat_begun) ||
         (pilot_wpt_step == kGnsXlsPilotLongitude && lon_begun)) &&
        !IsOneDigit(t)) {
        t.clear();
    }
    // The toggle key rubs out the last digit. The value already read is zeroed with it, so ENTER
    // has to read the shortened text again before anything can be inserted.
    if (gnsxls_toggle_key == 1) {
        if (pilot_wpt_step == kGnsXlsPilotLatitude && lat_begun) {
            ShiftDigitsOut(gnsxls_pilot_lat_text, kLatSlots);
            entry_lat = 0.0;
        } else if (pilot_wpt_step == kGnsXlsPilotLongitude && lon_begun) {
            ShiftDigitsOut(gnsxls_pilot_lon_text, kLonSlots);
            entry_lon = 0.0;
        }
        return;
    }
    // With both coordinates on their dashes the pilot may begin with either one; the letter keyed
    // sets the step.
    if (gnsxls_pilot_lat_text == "----------" && (t == "N" || t == "S")) {
        BeginCoordinate(gnsxls_pilot_lat_text, t[0]);
        pilot_wpt_step = kGnsXlsPilotLatitude;
    } else if (gnsxls_pilot_lon_text == "----------" && (t == "E" || t == "W")) {
        BeginCoordinate(gnsxls_pilot_lon_text, t[0]);
        pilot_wpt_step = kGnsXlsPilotLongitude;
    } else if (pilot_wpt_step == kGnsXlsPilotLatitude && lat_begun && !t.empty() &&
               gnsxls_pilot_lat_text.c_str()[2] == ' ') {
        // Reached only while the first slot is blank, so a seventh latitude digit is ignored
        // instead of pushing out the first.
        ShiftDigitsIn(gnsxls_pilot_lat_text, kLatSlots, t[0]);
    } else if (pilot_wpt_step == kGnsXlsPilotLongitude && lon_begun && !t.empty() &&
               gnsxls_pilot_lon_text.c_str()[1] == ' ') {
        ShiftDigitsIn(gnsxls_pilot_lon_text, kLonSlots, t[0]);
    }
}

}  // namespace

void DrawGnsXlsPilotWptPage(GaugeDisplay& display, gfx::Graphics* graphics) {
    GnsXlsPageFrame frame(display, graphics);
    if (gnsxls_enter_key == 1) PilotEnter();
    // ENTER may have left the page by now. The keys are then skipped, so that a press in the same
    // frame does not alter fields of a page already closed.
    if (gnsxls_page == kGnsXlsPilotWptPage) {
        if (gnsxls_lsk == kGnsXlsR3) {
            const int32_t old = State(kGnsXlsRightLine3);
            ResetGnsXlsLineStates();
            if (old == kGnsXlsNotArmed) {
                State(kGnsXlsRightLine3) = kGnsXlsFirstArmed;
                gnsxls_entry_pending = 1;
                gnsxls_clear_on_key = 1;
            } else {
                // A second press of the key clears both coordinates together with their values.
                // Leaving a value behind would let ENTER insert a position that is no longer on
                // the screen.
                gnsxls_pilot_lat_text = gnsxls_pilot_lon_text = "----------";
                pilot_wpt_step = kGnsXlsPilotNoCoordinate;
                gnsxls_scratchpad = "";
                entry_lat = entry_lon = 0.0;
            }
        } else if (gnsxls_lsk == kGnsXlsR5) {
            FlyoverLineKey();
        }
        // While the flyover line is armed its text sits in the scratchpad, and TakeTypedWord would
        // empty it.
        if (State(kGnsXlsRightLine5) == kGnsXlsNotArmed) PilotTyping();
    }

    frame.Text(75, 0, kGnsXlsWhite, "PILOT ENTERED WPT");
    frame.Text(30, 80, kGnsXlsGreen, "WAYPOINT");
    frame.Text(300, 80, kGnsXlsGreen, "%s", gnsxls_pilot_name.c_str());
    frame.Text(90, 180, kGnsXlsGreen, "POS");
    const bool armed = State(kGnsXlsRightLine3) == kGnsXlsFirstArmed;
    if (armed) {
        DrawGnsXlsFieldHighlight(200, 176, graphics, 10);
        DrawGnsXlsFieldHighlight(200, 206, graphics, 10);
    }
    frame.Text(200, 176, armed ? kGnsXlsBlack : kGnsXlsGreen, "%s", gnsxls_pilot_lat_text.c_str());
    frame.Text(200, 206, armed ? kGnsXlsBlack : kGnsXlsGreen, "%s", gnsxls_pilot_lon_text.c_str());
    if (armed &&
        (pilot_wpt_step == kGnsXlsPilotLatitude || pilot_wpt_step == kGnsXlsPilotLongitude)) {
        gfx::Pen* pen = nullptr;
        if (gfx::CreatePen1(kGnsXlsMagenta, 3.0f, &pen) == gfx::kOk) {
            // The line goes under the coordinate being typed, 30 below its text: 206 for the
            // latitude at 176, 236 for the longitude at 206.
            const int32_t y = pilot_wpt_step == kGnsXlsPilotLatitude ? 206 : 236;
            gfx::DrawLineI(graphics, pen, 208, y, 228, y);
            gfx::DeletePen(pen);
        }
    }
    DrawFlyoverLine(frame, 320);
}

// --- Page 21: OFFSET WPT ----------------------------------------------------------------------

namespace {

// Works like ShiftDigitsIn for a field of N cells. A text that does not fill all N cells is left
// unchanged, since the slots would then point past its end.
template <size_t N, size_t M>
void ShiftOffsetDigitIn(FixedText<N>& text, const int32_t (&slots)[M], char digit) {
    char buffer[N + 1];
    std::snprintf(buffer, sizeof buffer, "%s", text.c_str());
    if (std::strlen(buffer) != N) return;
    for (size_t k = 0; k + 1 < M; ++k) buffer[slots[k]] = buffer[slots[k + 1]];
    buffer[slots[M - 1]] = digit;
    text = buffer;
}

template <size_t N, size_t M>
void ShiftOffsetDigitOut(FixedText<N>& text, const int32_t (&slots)[M]) {
    char buffer[N + 1];
    std::snprintf(buffer, sizeof buffer, "%s", text.c_str());
    if (std::strlen(buffer) != N) return;
    for (size_t k = M - 1; k > 0; --k) buffer[slots[k]] = buffer[slots[k - 1]];
    buffer[slots[0]] = ' ';
    text = buffer;
}

// The radial is ddd.d with its point in cell 3, the distance dddd.d with its point in cell 4; the
// slots leave the points out.
constexpr int32_t kRadialSlots[] = {0, 1, 2, 4};
constexpr int32_t kDistanceSlots[] = {0, 1, 2, 3, 5};

// The first digit after arming starts the field afresh; later ones push in from the right until
// the first cell is filled. Keying 9, 0, 0 for a radial shows "   .9", "  9.0" and " 90.0". The
// toggle key takes the last digit out instead.
template <size_t N, size_t M>
void TypeOffsetField(FixedText<N>& entry, const int32_t (&slots)[M], const char* unset,
                     const char* blank, const std::string& t) {
    if (gnsxls_toggle_key == 1) {
        ShiftOffsetDigitOut(entry, slots);
        return;
    }
    if (t.empty()) return;
    if (entry == unset || gnsxls_offset_first_key == 1) {
        char buffer[N + 1];
        std::snprintf(buffer, sizeof buffer, "%s", blank);
        buffer[slots[M - 1]] = t[0];
        entry = buffer;
        gnsxls_offset_first_key = 0;
    } else if (entry.c_str()[0] == ' ') {
        ShiftOffsetDigitIn(entry, slots, t[0]);
    }
}

// The keypad fills the radial as ddd.d and the distance as dddd.d, digits coming in from the
// right: the tenth is always keyed, the whole part may still be blank ("   .5" is 0.5).
std::string OffsetFieldNumber(const char* field) {
    std::string_view text(field);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    std::string number = !text.empty() && text.front() == '.' ? "0" : "";
    number += text;
    return number;
}

// A radial is a whole course, so its tenth is 0.
bool ReadOffsetRadial(const char* field, int32_t& degrees) {
    std::string text = OffsetFieldNumber(field);
    constexpr std::string_view kWholeTenth = ".0";
    // " 90.0" is cut to "90" and read as a course, while " 90.5" is refused. A field still on its
    // dashes fails here too.
    if (!std::string_view(text).ends_with(kWholeTenth)) return false;
    text.resize(text.size() - kWholeTenth.size());
    return ReadTypedCourse(text.c_str(), degrees);
}

bool ReadOffsetDistance(const char* field, double& distance) {
    return ReadTypedDistance(OffsetFieldNumber(field).c_str(), distance);
}

// A mistyped radial or distance: the word in the field, which stays armed with the value it had
// (the next digit starts it afresh), and no point is computed from it.
template <size_t N>
bool RefuseOffsetEntry(FixedText<N>& entry, const FixedText<N>& confirmed) {
    ShowGnsXlsRefusal();
    entry = confirmed;
    gnsxls_offset_first_key = 1;
    return false;
}

// False when the entry ENTER confirms is refused.
bool OffsetEnter() {
    // Goes one step per ENTER: confirm the radial and arm the distance, confirm the distance, then
    // insert the point. True means only that nothing was refused, not that anything was stored;
    // the draw function uses it to decide whether to compute the point.
    if (State(kGnsXlsRightLine3) == kGnsXlsFirstArmed) {
        int32_t radial = 0;
        if (!ReadOffsetRadial(gnsxls_offset_rad_entry.c_str(), radial)) {
            return RefuseOffsetEntry(gnsxls_offset_rad_entry, gnsxls_offset_rad);
        }
        gnsxls_offset_rad = gnsxls_offset_rad_entry;
        State(kGnsXlsRightLine3) = kGnsXlsSecondArmed;
        // Starts from the confirmed distance. If there is one, the draw function computes the
        // point in this same ENTER and disarms the field, so changing only the radial does not
        // require the distance again.
        gnsxls_offset_dis_entry = gnsxls_offset_dis;
        gnsxls_offset_point_valid = 0;
    } else if (State(kGnsXlsRightLine3) == kGnsXlsSecondArmed) {
        double distance = 0.0;
        if (!ReadOffsetDistance(gnsxls_offset_dis_entry.c_str(), distance)) {
            return RefuseOffsetEntry(gnsxls_offset_dis_entry, gnsxls_offset_dis);
        }
        gnsxls_offset_dis = gnsxls_offset_dis_entry;
        State(kGnsXlsRightLine3) = kGnsXlsNotArmed;
        gnsxls_offset_point_valid = 0;
    } else if (State(kGnsXlsRightLine5) == kGnsXlsFirstArmed) {
        FlipFlyover();
        ResetGnsXlsLineStates();
    } else if (!(gnsxls_offset_rad == "-----") && !(gnsxls_offset_dis_entry == "------") &&
               gnsxls_offset_point_valid == 1) {
        // Only the point computed from this reference's confirmed radial and distance goes in;
        // a distance left unconfirmed inserts nothing.
        char ident[16];
        std::snprintf(ident, sizeof ident, "%s*", gnsxls_offset_ref.c_str());
        // Set before the insertion, so that ReturnRefused can still send a refused one to the FPL
        // page.
        gnsxls_page = gnsxls_return_page;
        if (!InsertGnsXlsWaypoint(GnsXlsWaypointSource::Offset, ident, gnsxls_offset_lat,
                                  gnsxls_offset_lon, "INT", "")) {
            ReturnRefused();
        }
    }
    return true;
}

// The field being typed, or the refusal of what was typed in its place.
void DrawArmedOffsetField(GnsXlsPageFrame& frame, int32_t x, int32_t y, const char* entry) {
    const char* text = gnsxls_scratchpad == kGnsXlsInvalidText ? kGnsXlsInvalidText : entry;
    DrawGnsXlsFieldHighlight(x, y, frame.graphics(), static_cast<int32_t>(std::strlen(text)));
    frame.Text(x, y, kGnsXlsBlack, "%s", text);
}

void ComputeOffsetPoint() {
    // Only confirmed texts, which read; a distance still dashed counts 0.
    int32_t radial = 0;
    double distance = 0.0;
    ReadOffsetRadial(gnsxls_offset_rad.c_str(), radial);
    ReadOffsetDistance(gnsxls_offset_dis.c_str(), distance);
    const NavDbRecord& ref = WptCandidates(gnsxls_offset_index);
    // Adding the variation turns the magnetic radial into the true course the geometry needs:
    // radial 90 with mag_var 5 gives 95. The BRG line subtracts it for the opposite conversion.
    CalcPointAtCourseDist(ref.lat, ref.lon, radial + mag_var, distance, gnsxls_offset_lat,
                          gnsxls_offset_lon);
    char lat_line[11], lon_line[11];
    GnsXlsPositionLines(gnsxls_offset_lat, gnsxls_offset_lon, lat_line, lon_line);
    gnsxls_offset_lat_text = lat_line;
    gnsxls_offset_lon_text = lon_line;
    State(kGnsXlsRightLine3) = kGnsXlsNotArmed;
    gnsxls_offset_point_valid = !(gnsxls_offset_dis == "------") ? 1 : 0;
}

}  // namespace

void DrawGnsXlsOffsetWptPage(GaugeDisplay& display, gfx::Graphics* graphics) {
    GnsXlsPageFrame frame(display, graphics);
    const int32_t count = wpt_candidate_count;
    if ((gnsxls_prev_key == 1 || gnsxls_next_key == 1) && count >= 1) {
        if (gnsxls_prev_key == 1) {
            gnsxls_offset_index = gnsxls_offset_index <= 1 ? count : gnsxls_offset_index - 1;
        } else {
            gnsxls_offset_index = gnsxls_offset_index >= count ? 1 : gnsxls_offset_index + 1;
        }
        gnsxls_offset_ref = WptCandidates(gnsxls_offset_index).ident.c_str();
        // The point belonged to the former reference. The next ENTER therefore only computes it
        // again for the new one, and the ENTER after that inserts it.
        gnsxls_offset_point_valid = 0;
    }
    const bool enter = gnsxls_enter_key == 1 && OffsetEnter();
    if (gnsxls_page == kGnsXlsOffsetWptPage) {
        if (gnsxls_lsk == kGnsXlsR3) {
            const int32_t old = State(kGnsXlsRightLine3);
            ResetGnsXlsLineStates();
            // The key cycles from the radial to the distance to disarmed. Arming copies the
            // confirmed text into the entry and sets the first-key flag, so the field shows the
            // old value until a digit replaces it.
            if (old == kGnsXlsNotArmed) {
                State(kGnsXlsRightLine3) = kGnsXlsFirstArmed;
                gnsxls_offset_rad_entry = gnsxls_offset_rad;
                gnsxls_entry_pending = 1;
                gnsxls_offset_first_key = 1;
            } else if (old == kGnsXlsFirstArmed) {
                State(kGnsXlsRightLine3) = kGnsXlsSecondArmed;
                gnsxls_offset_dis_entry = gnsxls_offset_dis;
                gnsxls_entry_pending = 1;
                gnsxls_offset_first_key = 1;
            }
            // Drops a leftover word or refusal, which would otherwise be read as the next key or
            // cover the newly armed field.
            gnsxls_scratchpad = "";
        } else if (gnsxls_lsk == kGnsXlsR5) {
            FlyoverLineKey();
        }
        if (State(kGnsXlsRightLine5) == kGnsXlsNotArmed) {
            // A refusal stays shown until the next key replaces it.
            const bool refused = gnsxls_scratchpad == kGnsXlsInvalidText;
            const std::string word = refused ? std::string() : TakeTypedWord();
            const std::string t = IsOneDigit(word) ? word : std::string();
            if (State(kGnsXlsRightLine3) == kGnsXlsFirstArmed) {
                TypeOffsetField(gnsxls_offset_rad_entry, kRadialSlots, "-----", "   . ", t);
            } else if (State(kGnsXlsRightLine3) == kGnsXlsSecondArmed) {
                TypeOffsetField(gnsxls_offset_dis_entry, kDistanceSlots, "------", "    . ", t);
            }
        }
    }
    // Runs after the keys, on an ENTER that was not refused. On a first entry the distance is
    // still on its dashes when the radial is confirmed, so the point waits for the distance.
    if (enter && !(gnsxls_offset_rad == "-----") && !(gnsxls_offset_dis_entry == "------")) {
        ComputeOffsetPoint();
    }

    frame.Text(75, 0, kGnsXlsWhite, "OFFSET WPT    %d/%d", gnsxls_offset_index, count);
    frame.Text(30, 80, kGnsXlsGreen, "WAYPOINT");
    frame.Text(300, 80, kGnsXlsGreen, "%s*", gnsxls_offset_ref.c_str());
    const NavDbRecord& ref = WptCandidates(gnsxls_offset_index);
    double distance = 0.0, course = 0.0;
    CalcDistCourse(lat, lon, ref.lat, ref.lon, distance, course);
    double bearing = course - mag_var;
    // Brings the magnetic bearing back into 0 to 360: a course of 5 with mag_var 10 gives -5,
    // shown as 355.
    if (bearing < 0.0) bearing += 360.0;
    if (bearing >= 360.0) bearing -= 360.0;
    frame.Text(100, 120, kGnsXlsGreen, "(BRG %03.0f/DIS %-5.0f)", bearing, distance);
    frame.Text(30, 160, kGnsXlsGreen, "RAD");
    if (State(kGnsXlsRightLine3) == kGnsXlsFirstArmed) {
        DrawArmedOffsetField(frame, 360, 160, gnsxls_offset_rad_entry.c_str());
    } else {
        frame.Text(360, 160, kGnsXlsGreen, "%s", gnsxls_offset_rad.c_str());
    }
    frame.Text(30, 200, kGnsXlsGreen, "DIS");
    if (State(kGnsXlsRightLine3) == kGnsXlsSecondArmed) {
        DrawArmedOffsetField(frame, 340, 200, gnsxls_offset_dis_entry.c_str());
    } else {
        frame.Text(340, 200, kGnsXlsGreen, "%s", gnsxls_offset_dis.c_str());
    }
    frame.Text(100, 240, kGnsXlsGreen, "POS");
    frame.Text(180, 240, kGnsXlsGreen, "%s", gnsxls_offset_lat_text.c_str());
    frame.Text(180, 280, kGnsXlsGreen, "%s", gnsxls_offset_lon_text.c_str());
    if (!(gnsxls_offset_rad == "-----") && !(gnsxls_offset_dis_entry == "------") &&
        State(kGnsXlsRightLine3) == kGnsXlsNotArmed) {
        frame.Text(30, 320, kGnsXlsWhite, "OK? ENTER");
    }
    frame.Text(460, 178, kGnsXlsWhite, ">");
    DrawFlyoverLine(frame, 360);
}

// --- Page 14: SAVE ACTIVE FPL -----------------------------------------------------------------

namespace {

// The refusal of a proposed name that a stored route has: "NAME EXISTS", the name cut with "~"
// to keep the line on the screen.
std::string NameTakenText() {
    constexpr std::string_view kExists = " EXISTS";
    // Cells from the text's left edge at 30 to the right side of the screen. The seven cells of "
    // EXISTS" are taken off before the name is cut, so the ending fits however long the name is.
    constexpr size_t kCells = (kGnsXlsDesignWidth - 30) / kGnsXlsCellWidth;
    return FitWithMark(gnsxls_save_name.view(), kCells - kExists.size()) += kExists;
}

}  // namespace

void DrawGnsXlsSaveFplPage(GaugeDisplay& display, gfx::Graphics* graphics) {
    GnsXlsPageFrame frame(display, graphics);
    if (gnsxls_enter_key == 1) {
        // Saving takes two presses. While an entry is pending, ENTER only accepts the typed name
        // and takes down an earlier refusal; the next one writes the file.
        if (gnsxls_entry_pending == 1) {
            // The blanks fill the field; they are no part of the name.
            gnsxls_save_name = TrimmedScratchpad().c_str();
            gnsxls_save_name_given = 1;
            gnsxls_entry_pending = 0;
            State(kGnsXlsLeftLine2) = kGnsXlsNotArmed;
            gnsxls_save_refused = kGnsXlsSaveDone;
        } else {
            // The name shown is the one saved: a name typed and then let go with the name line
            // is not (the scratchpad may still hold it).
            const std::string name = std::string(gnsxls_save_name.view()) + ".RTE";
            // An empty name is refused before SaveRouteFile is called. A stored route is replaced
            // only under a name the pilot has confirmed; a merely proposed name that is already
            // taken comes back as kNameTaken and the old file is kept.
            const RouteSaveResult saved =
                gnsxls_save_name.empty() ? RouteSaveResult::kNameRefused
                                         : SaveRouteFile(name.c_str(), gnsxls_save_name_given == 1
                                                                           ? RouteSaveOver::kReplace
                                                                           : RouteSaveOver::kKeep);
            if (saved == RouteSaveResult::kSaved) {
                gnsxls_save_refused = kGnsXlsSaveDone;
                gnsxls_page = kGnsXlsFplPage;
                gnsxls_fpl_column_choice = gnsxls_fpl_column;
                ResetGnsXlsLineStates();
            } else {
                // Nothing was written: the pilot stays to give another name.
                gnsxls_save_refused = saved == RouteSaveResult::kNameTaken ? kGnsXlsSaveNameTaken
                                                                           : kGnsXlsSaveInvalid;
            }
        }
    }
    if (gnsxls_lsk == kGnsXlsL2) {
        const int32_t old = State(kGnsXlsLeftLine2);
        ResetGnsXlsLineStates();
        if (old == kGnsXlsNotArmed) {
            State(kGnsXlsLeftLine2) = kGnsXlsSecondArmed;
            gnsxls_clear_on_key = 1;
            gnsxls_entry_pending = 1;
            gnsxls_scratchpad = gnsxls_save_name.c_str();
        }
        // Either press of the name key takes down the last refusal, which belonged to the former
        // attempt.
        gnsxls_save_refused = kGnsXlsSaveDone;
    }

    frame.Text(90, 0, kGnsXlsWhite, "SAVE ACTIVE FPL ");
    frame.Text(96, 40, kGnsXlsGreen, "%s", PlanRowIdent(PlanId::Active, 0));
    frame.Text(240, 40, kGnsXlsGreen, "-");
    // A plan without legs has a negative last index; row 0 is then used for this end too.
    frame.Text(280, 40, kGnsXlsGreen, "%s",
               PlanRowIdent(PlanId::Active, fpln_last < 0 ? 0 : fpln_last));
    frame.Text(30, 80, kGnsXlsGreen, "Filename:");
    if (State(kGnsXlsLeftLine2) == kGnsXlsSecondArmed && gnsxls_entry_pending == 1) {
        const int32_t n = static_cast<int32_t>(gnsxls_scratchpad.size());
        DrawGnsXlsFieldHighlight(30, 120, graphics, n);
        frame.Text(30, 120, kGnsXlsBlack, "%s", gnsxls_scratchpad.c_str());
        // The extension is drawn after the highlight, n cells to the right, to show that it is
        // added on saving and is not to be typed.
        frame.Text(30 + kGnsXlsCellWidth * n, 120, kGnsXlsGreen, ".RTE");
    } else {
        frame.Text(30, 120, kGnsXlsGreen, "%s.RTE", gnsxls_save_name.c_str());
    }
    frame.Text(0, 98, kGnsXlsWhite, ">");
    if (gnsxls_save_refused == kGnsXlsSaveInvalid) {
        frame.Text(30, 320, kGnsXlsYellow, "%s", kGnsXlsInvalidText);
    } else if (gnsxls_save_refused == kGnsXlsSaveNameTaken) {
        frame.Text(30, 320, kGnsXlsYellow, "%s", NameTakenText().c_str());
    }
    if (gnsxls_entry_pending == 0) frame.Text(30, 360, kGnsXlsWhite, "OK? ENTER");
}

// --- Reset ------------------------------------------------------------------------------------

void ResetGnsXlsRoutePages() {
    // Returns the globals defined at the top to their load values, along with the airway, vector
    // and intercept state used by other route pages. Clearing picked_leg also clears its lost
    // mark, so KeepGnsXlsPick does not go on refusing. A new global here needs its line in this
    // function too.
    gnsxls_stored_fpl_subpage = gnsxls_stored_fpl_subpage_count = 1;
    gnsxls_stored_fpl_number = 1;
    gnsxls_fpl_list_refused = 0;
    gnsxls_dep_subpage = gnsxls_arr_subpage = gnsxls_appr_subpage = 1;
    gnsxls_apt_not_found = 0;
    gnsxls_direct_mode = kGnsXlsDirectLegList;
    for (DirectClosestAirport& record : closest_airports) record = DirectClosestAirport{};
    gnsxls_direct_turn = "";
    gnsxls_pilot_name = "";
    gnsxls_pilot_lat_text = gnsxls_pilot_lon_text = "----------";
    pilot_wpt_step = kGnsXlsPilotNoCoordinate;
    gnsxls_offset_ref = "";
    gnsxls_offset_index = 1;
    gnsxls_offset_rad = gnsxls_offset_rad_entry = "-----";
    gnsxls_offset_dis = gnsxls_offset_dis_entry = "------";
    gnsxls_offset_first_key = 0;
    gnsxls_offset_lat = gnsxls_offset_lon = 0.0;
    gnsxls_offset_lat_text = gnsxls_offset_lon_text = "----------";
    gnsxls_offset_point_valid = 0;
    gnsxls_save_name = "";
    gnsxls_save_name_given = 0;
    gnsxls_save_refused = kGnsXlsSaveDone;
    gnsxls_pick = kGnsXlsNoPick;
    picked_leg = PickedLeg{};
    gnsxls_airway_subpage_count = 1;
    gnsxls_airway_refused = 0;
    gnsxls_vector_mode_set = kGnsXlsVectorCancel;
    gnsxls_intercept_lat = gnsxls_intercept_lon = 0.0;
    gnsxls_intercept_ready = kGnsXlsInterceptNone;
}
