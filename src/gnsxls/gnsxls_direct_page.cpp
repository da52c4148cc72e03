// Page 7, DIRECT: a direct-to a leg of the active route, to a lone fix found by its ident, or to
// one of the nine nearest airports ("DIR CLOSEST ARP", the last sub-page).
#include <cstdio>
#include <string>
#include <utility>

#include "fms/route_editing.h"
#include "fms/route_state.h"
#include "fms/vertical_profile.h"
#include "frame/avionics_state.h"
#include "frame/gnsxls_candidates.h"
#include "frame/gnsxls_state.h"
#include "gnsxls/gnsxls_frame.h"
#include "gnsxls/gnsxls_route_pages.h"
#include "gnsxls/gnsxls_screen.h"
#include "navdb/airport_procedures.h"
#include "navdb/flight_plan.h"
#include "navdb/geometry.h"
#include "navdb/nearby_lists.h"
#include "navdb/waypoint_lookup.h"

namespace {

constexpr int32_t kLegsPerSubpage = 18;
constexpr int32_t kRowsPerColumn = 9;
// The lone fix and its separator take the first two rows of sub-page 1.
constexpr int32_t kFixRows = 2;
constexpr int32_t kMarkerY[5] = {30, 98, 178, 265, 340};
constexpr double kNearListMoveNm = 200.0;
constexpr double kCloseListMoveNm = 50.0;

bool FixActive() { return stpos == kDirectToFixLeg; }

int32_t LegSubpages() {
    if (fpln_last <= 0) return 1;
    const int32_t rows = fpln_last + 1 + (FixActive() ? kFixRows : 0);
    return (rows + kLegsPerSubpage - 1) / kLegsPerSubpage;
}

bool FixRowsShown() { return FixActive() && gnsxls_direct_subpage == 1; }

// The first leg of the sub-page: with the fix shown on sub-page 1 the later sub-pages go on from
// the leg after the sixteen listed there.
int32_t FirstLeg() {
    if (gnsxls_direct_subpage <= 1) return 0;
    const int32_t first = kLegsPerSubpage * (gnsxls_direct_subpage - 1);
    return FixActive() ? first - kFixRows : first;
}

// What a row slot (column 0 left, 1 right; row 0..8 from y 40) holds: a leg index, the fix
// (211), or -1 for the separator.
int32_t SlotLeg(int32_t column, int32_t row) {
    const int32_t f = FirstLeg();
    if (!FixRowsShown()) return f + kRowsPerColumn * column + row;
    if (column == 0) {
        if (row == 0) return kDirectToFixLeg;
        if (row == 1) return -1;
        return f + row - kFixRows;
    }
    return f + kRowsPerColumn - kFixRows + row;
}

const char* LegIdentAt(int32_t leg) {
    if (leg == kDirectToFixLeg) return DirectToFix.ident.c_str();
    return PlanRowIdent(PlanId::Active, leg);
}

bool Selectable(int32_t leg) {
    return leg == kDirectToFixLeg ? FixRowsShown() : leg >= 0 && leg <= fpln_last;
}

void ClearSelection() {
    ResetGnsXlsLineStates();
    gnsxls_pick = kGnsXlsNoPick;
}

void LegListKey() {
    const int32_t key = gnsxls_lsk;
    const int32_t column = key >= kGnsXlsR1 ? 1 : 0;
    const int32_t k = column == 1 ? key - kGnsXlsR1 + 1 : key - kGnsXlsL1 + 1;  // 1..5
    if (k < 1 || k > 5) return;
    const int32_t line = column * 5 + k - 1;
    const int32_t old = GnsXlsLineState(line);
    int32_t next = kGnsXlsNotArmed;
    if (k == 1) {
        next = old == kGnsXlsNotArmed ? kGnsXlsFirstArmed : kGnsXlsNotArmed;
    } else if (column == 0 && k == 2 && FixRowsShown()) {
        next = old == kGnsXlsNotArmed ? kGnsXlsSecondArmed
                                      : kGnsXlsNotArmed;  // its upper row is the separator
    } else {
        next = GnsXlsNextLineArm(old);
    }
    if (next == kGnsXlsNotArmed) {
        ClearSelection();
        return;
    }
    const int32_t row = k == 1 ? 0 : 2 * (k - 1) - 1 + (next == kGnsXlsSecondArmed ? 1 : 0);
    const int32_t leg = SlotLeg(column, row);
    if (!Selectable(leg)) {
        ClearSelection();
        return;
    }
    ResetGnsXlsLineStates();
    GnsXlsLineState(line) = next;
    PickGnsXlsRow(PlanId::Active, leg);
    gnsxls_entry_pending = 1;
    gnsxls_clear_on_key = 1;
    gnsxls_scratchpad = LegIdentAt(leg);
}

void DirectToLeg() {
    // Only a leg of the route, or the lone fix already flown to, can be the new TO leg, and only
    // the one the pick's row showed: a pick whose leg has left that row is refused, saying so.
    const int32_t pick = gnsxls_pick;
    const bool leg = pick >= 0 && pick <= fpln_last;
    // A row past the route's legs (a leg the other unit's load took away) is no place to fly to.
    if (!leg && !(pick == kDirectToFixLeg && FixActive())) {
        ShowGnsXlsRefusal();
        return;
    }
    // A gap with no placed leg after it is no place to fly to, nor is the end row that a plan
    // made by a diversion from no route keeps in front of the airport.
    const bool gap_at_end = leg && IsPlaceholderLeg(FlightPlan[pick]) &&
                            NextPositionedLeg(FlightPlan, pick + 1, fpln_last) < 0;
    const bool end_row = leg && FlightPlan[pick].ident == kEndOfRouteIdent;
    if (!GnsXlsPickHolds() || gap_at_end || end_row) {
        ShowGnsXlsRefusal();
        return;
    }
    stpos = pick;
    if (leg) {
        bod_pos = fpln_last;
        for (int32_t i = stpos; i <= fpln_last; ++i) {
            if (FlightPlan[i].restr == 1) {
                bod_pos = i;
                break;
            }
        }
        if (bod_pos == fpln_last && FlightPlan[fpln_last].restr != 1 &&
            FlightPlan[fpln_last].alt == kNoValue) {
            FlightPlan[fpln_last].alt = 0.0;
        }
    }
    // The direct leg first: a top of descent that falls on it is placed back along it.
    DirectToActive(1);
    if (cruise_alt >= 1000) {
        cross_at_elev = cross_at_lat = cross_at_lon = 0.0;
        CalcVnavProfile(cruise_alt, 1);
        if (toc == 0) CalcTocPosition(0);
        if (tod == 0) CalcTodPosition(0);
        FindTocTodLegs();
    }
    gnsxls_page = kGnsXlsNavigationPage;
    ResetGnsXlsLineStates();
}

void DirectToClosestAirport() {
    const std::string entry(gnsxls_scratchpad.view());
    for (int32_t n = 1; n <= kDirectClosestAirportCount; ++n) {
        const DirectClosestAirport& airport = DirectClosestAirports(n);
        // A record no airport filled names no airport to fly to.
        if (airport.ident.empty() || !(airport.ident == entry)) continue;
        DivertToAirport(airport.ident.c_str(), airport.lat, airport.lon);
        gnsxls_page = kGnsXlsFplPage;
        gnsxls_fpl_view = kGnsXlsActivePlanView;
        return;
    }
}

void HandleEnter() {
    if (gnsxls_direct_mode == kGnsXlsDirectAirports) {
        DirectToClosestAirport();
        return;
    }
    if (direct_to_state == kDirectToArmed) {
        const NavDbRecord& fix = WptCandidates(gnsxls_candidate);
        stpos = kDirectToFixLeg;
        DirectToFix = {fix.ident.c_str(), fix.lat, fix.lon};
        DirectToActive(1);
        gnsxls_page = kGnsXlsNavigationPage;
        ResetGnsXlsLineStates();
        return;
    }
    if (direct_to_state != kDirectToNone) return;
    if (gnsxls_clear_on_key == 1) {
        DirectToLeg();
        return;
    }
    std::string entry(gnsxls_scratchpad.view());
    while (!entry.empty() && entry.back() == ' ') entry.pop_back();
    gnsxls_scratchpad = entry.c_str();
    gnsxls_candidate = 0;
    OpenGnsXlsDatabaseWpt(entry.c_str(), kGnsXlsDirectPage);
}

bool MovedFrom(double ref_lat, double ref_lon, double limit) {
    if (ref_lat == -999.0) return true;
    return CalcDistance(lat, lon, ref_lat, ref_lon) > limit;
}

void FindClosestAirports() {
    if (MovedFrom(near_airports_ref_lat, near_airports_ref_lon, kNearListMoveNm)) {
        BuildNearAirports(lat, lon);
    }
    if (MovedFrom(close_airports_ref_lat, close_airports_ref_lon, kCloseListMoveNm)) {
        BuildCloseAirports(lat, lon);
    }
    for (int32_t n = 1; n <= kDirectClosestAirportCount; ++n) {
        DirectClosestAirports(n) = DirectClosestAirport{};
    }
    int32_t farthest = 1;
    for (int32_t a = 1; a <= close_airport_count; ++a) {
        const NavDbRecord& airport = CloseAirports(a);
        double distance = 0.0, course = 0.0;
        CalcDistCourse(lat, lon, airport.lat, airport.lon, distance, course);
        if (!(distance < DirectClosestAirports(farthest).distance)) continue;
        double bearing = course - mag_var;
        if (bearing < 0.0) bearing += 360.0;
        if (bearing >= 360.0) bearing -= 360.0;
        DirectClosestAirports(farthest) = {airport.ident.c_str(), airport.lat, airport.lon,
                                           distance, bearing};
        for (int32_t n = 1; n <= kDirectClosestAirportCount; ++n) {
            if (DirectClosestAirports(n).distance > DirectClosestAirports(farthest).distance) {
                farthest = n;
            }
        }
    }
    // Farthest first, nearest last.
    for (int32_t n = 1; n < kDirectClosestAirportCount;) {
        if (DirectClosestAirports(n + 1).distance > DirectClosestAirports(n).distance) {
            std::swap(DirectClosestAirports(n), DirectClosestAirports(n + 1));
            n = 1;
        } else {
            ++n;
        }
    }
}

// The closest-airport record of a left line state: left 1 records 9 and 8, ... left 5 record 1.
// A second press whose record no airport filled stays on the first press's airport: with one
// airport in range, both presses of left 1 give it, never an empty scratchpad.
int32_t ClosestRecordOf(int32_t line, int32_t state) {
    const int32_t first = 9 - 2 * line;
    const int32_t record = first - (state - kGnsXlsFirstArmed);
    return DirectClosestAirports(record).ident.empty() ? first : record;
}

void ClosestAirportKey() {
    const int32_t key = gnsxls_lsk;
    if (key < kGnsXlsL1 || key > kGnsXlsL5) {
        if (key >= kGnsXlsR1) gnsxls_lsk = kGnsXlsNoLineKey;
        return;
    }
    const int32_t line = key - kGnsXlsL1 + kGnsXlsLeftLine1;
    const int32_t old = GnsXlsLineState(line);
    const int32_t next = key == kGnsXlsL5
                             ? (old == kGnsXlsNotArmed ? kGnsXlsFirstArmed : kGnsXlsNotArmed)
                             : GnsXlsNextLineArm(old);
    ResetGnsXlsLineStates();
    if (next == kGnsXlsNotArmed) return;
    GnsXlsLineState(line) = next;
    gnsxls_scratchpad = DirectClosestAirports(ClosestRecordOf(line, next)).ident.c_str();
}

void DrawClosestAirports(GnsXlsPageFrame& frame) {
    frame.Text(70, 0, kGnsXlsWhite, "DIR CLOSEST ARP %d/%d", gnsxls_direct_subpage,
               gnsxls_direct_subpage_count);
    FindClosestAirports();
    if (gnsxls_lsk != kGnsXlsNoLineKey) ClosestAirportKey();
    int32_t selected = 0;
    for (int32_t line = kGnsXlsLeftLine1; line <= kGnsXlsLeftLine5; ++line) {
        const int32_t state = GnsXlsLineState(line);
        if (state == kGnsXlsFirstArmed || state == kGnsXlsSecondArmed)
            selected = ClosestRecordOf(line, state);
    }
    for (int32_t n = kDirectClosestAirportCount; n >= 1; --n) {
        const DirectClosestAirport& airport = DirectClosestAirports(n);
        const int32_t y = 40 * (kDirectClosestAirportCount + 1 - n);
        if (n == selected) {
            DrawGnsXlsFieldHighlight(120, y, frame.graphics(), 6);
            frame.Text(120, y, kGnsXlsBlack, "%s", gnsxls_scratchpad.c_str());
            frame.Text(304, y, kGnsXlsGreen, "%03.0f/%4.0f", airport.bearing, airport.distance);
        } else {
            frame.Text(120, y, kGnsXlsGreen, "%-8s %03.0f/%4.0f", airport.ident.c_str(),
                       airport.bearing, airport.distance);
        }
    }
    for (int32_t y : kMarkerY) frame.Text(0, y, kGnsXlsWhite, "<");
}

void DrawLegList(GnsXlsPageFrame& frame) {
    if (gnsxls_lsk != kGnsXlsNoLineKey) LegListKey();
    frame.Text(90, 0, kGnsXlsWhite, "DIRECT %d/%d", gnsxls_direct_subpage,
               gnsxls_direct_subpage_count);
    bool left_marks[5] = {}, right_marks[5] = {};
    auto mark = [&](int32_t column, int32_t y) {
        const int32_t k = y == 40    ? 0
                          : y == 80  ? 1
                          : y == 160 ? 2
                          : y == 240 ? 3
                          : y == 320 ? 4
                                     : -1;
        if (k >= 0) (column == 0 ? left_marks : right_marks)[k] = true;
    };
    if (FixRowsShown()) {
        frame.Text(30, 40, kGnsXlsMagenta, "TO ");
        if (gnsxls_pick == kDirectToFixLeg) {
            DrawGnsXlsFieldHighlight(96, 40, frame.graphics(), 6);
            frame.Text(96, 40, kGnsXlsBlack, "%s", gnsxls_scratchpad.c_str());
        } else {
            frame.Text(96, 40, kGnsXlsMagenta, "%s", DirectToFix.ident.c_str());
        }
        frame.Text(96, 80, kGnsXlsGreen, "------");
        mark(0, 40);
        mark(0, 80);
    }
    bool ended = false;
    for (int32_t column = 0; column < 2 && !ended; ++column) {
        const int32_t to_x = column == 0 ? 30 : 240;
        const int32_t ident_x = column == 0 ? 90 : 310;
        for (int32_t row = 0; row < kRowsPerColumn && !ended; ++row) {
            const int32_t leg = SlotLeg(column, row);
            if (leg < 0 || leg == kDirectToFixLeg) continue;
            if (leg > fpln_last + 1 || !FlightPlanBuffer::IsIndex(leg)) {
                ended = true;
                break;
            }
            const int32_t y = 40 * (row + 1);
            if (leg == gnsxls_pick) {
                DrawGnsXlsFieldHighlight(ident_x, y, frame.graphics(),
                                         static_cast<int32_t>(gnsxls_scratchpad.size()));
                frame.Text(ident_x, y, kGnsXlsBlack, "%s", gnsxls_scratchpad.c_str());
                frame.Text(to_x, y, kGnsXlsMagenta, "TO ");
            } else {
                frame.Text(ident_x, y, kGnsXlsGreen, "%s", LegIdentAt(leg));
            }
            mark(column, y);
            if (leg == fpln_last + 1) ended = true;
        }
    }
    for (int32_t k = 0; k < 5; ++k) {
        if (left_marks[k]) frame.Text(0, kMarkerY[k], kGnsXlsWhite, "<");
        if (right_marks[k]) frame.Text(460, kMarkerY[k], kGnsXlsWhite, ">");
    }
}

}  // namespace

void DrawGnsXlsDirectPage(GaugeDisplay& display, gfx::Graphics* graphics) {
    GnsXlsPageFrame frame(display, graphics);
    // A row picked on one sub-page is no row of another: the closest airports' lines, armed as
    // the leg list's were, would show the leg's ident on an airport's row.
    if (PageGnsXlsSubpage(gnsxls_direct_subpage, gnsxls_direct_subpage_count)) ClearSelection();
    if (gnsxls_direct_mode == kGnsXlsDirectLegList) KeepGnsXlsPick();
    if (gnsxls_enter_key == 1) HandleEnter();

    gnsxls_direct_subpage_count = LegSubpages() + 1;
    if (gnsxls_direct_subpage < 1 || gnsxls_direct_subpage > gnsxls_direct_subpage_count) {
        gnsxls_direct_subpage = 1;
    }
    gnsxls_direct_mode = gnsxls_direct_subpage == gnsxls_direct_subpage_count
                             ? kGnsXlsDirectAirports
                             : kGnsXlsDirectLegList;
    if (gnsxls_direct_mode == kGnsXlsDirectAirports) {
        DrawClosestAirports(frame);
    } else {
        DrawLegList(frame);
    }
}
