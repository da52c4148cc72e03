// SELECT WAYPOINT: the points of one typed ident, six a sub-page; the pick goes back to the page
// that asked (ROUTE, RTE LEGS or REF NAV DATA).
#include <cstdio>

#include "fms/route_editing.h"
#include "fms/route_state.h"
#include "frame/gnlu_state.h"
#include "gnlu/gnlu_keys.h"
#include "gnlu/gnlu_pages.h"
#include "gnlu/gnlu_position_text.h"
#include "gnlu/gnlu_route_edits.h"
#include "gnlu/gnlu_route_pages.h"
#include "gnlu/gnlu_screen.h"
#include "navdb/flight_plan.h"
#include "navdb/waypoint_lookup.h"

namespace {

// Six rows match the six line keys on each side; the key-to-row arithmetic below relies on that.
constexpr int32_t kPerSubpage = 6;

// Any kind other than "V" or "N" shows as INT, an empty one included.
const char* KindText(const NavDbRecord& c) {
    if (c.kind == "V") return "VOR";
    if (c.kind == "N") return "NDB";
    return "INT";
}

// Both outcomes end on the ROUTE page. A row that no longer holds leaves the typed text in the
// scratchpad; once an insertion has been tried, the scratchpad is cleared whether it worked or
// not.
void PickForRoute(int32_t candidate) {
    const int32_t row = gnlu_select_wpt_leg;
    // The row was chosen frames ago: it must still be a row of the route (or the new-entry line).
    if (mod_fpln_last < 1 || !IsRouteToRow(row)) {
        gnlu_scratchpad_msg = kGnluInvalidEntryMsg;
        gnlu_page = kGnluRoutePage;
        return;
    }
    PickWptCandidate(candidate);
    // The insertion's success is read from the leg count: if mod_fpln_last has not changed,
    // nothing went in and the entry is refused.
    const int32_t before = mod_fpln_last;
    InsertModDisco(FindRouteRowLeg(row));
    if (mod_fpln_last == before) gnlu_scratchpad_msg = kGnluInvalidEntryMsg;
    BuildRouteViaToList();
    gnlu_scratchpad.clear();
    gnlu_page = kGnluRoutePage;
}

// A leg number of 1 or more means the pick is inserted at that leg; otherwise only a pending HOLD
// AT can use it. Candidate 0 stands for a key beside an empty line and never leaves the page.
void PickForLegs(int32_t candidate, bool left_key) {
    if (gnlu_select_wpt_leg >= 1) {
        if (candidate > 0) {
            // The range test comes first, so InsertGnluLeg is not called for a leg past the end of
            // the plan. Refused or not, a real pick returns to the asking page.
            if (gnlu_select_wpt_leg > mod_fpln_last ||
                !InsertGnluLeg(gnlu_select_wpt_leg, candidate)) {
                gnlu_scratchpad_msg = kGnluInvalidEntryMsg;
            }
            gnlu_page = gnlu_return_page;
        }
        if (left_key) BuildRouteViaToList();
        return;
    }
    // A HOLD AT fix: RTE LEGS inserts it with the key of the leg it goes before.
    if (direct_to_state == kDirectToHoldAt && candidate > 0) {
        gnlu_hold_at_candidate = candidate;
        gnlu_page = gnlu_return_page;
        // The text is built in a separate buffer because the scratchpad is also its source.
        // snprintf cuts the result at kGnluScratchpadMax characters.
        char entry[kGnluScratchpadMax + 1];
        std::snprintf(entry, sizeof entry, "%s%s", kGnluHoldAtPrefix, gnlu_scratchpad.c_str());
        gnlu_scratchpad = entry;
    }
}

}  // namespace

void DrawGnluSelectWptPage(gfx::Graphics* g) {
    GnluScreen screen(g);
    const int32_t count =
        wpt_candidate_count < kWptCandidateCapacity ? wpt_candidate_count : kWptCandidateCapacity;
    // Rounds up: 7 candidates give (7 + 5) / 6 = 2 sub-pages. An empty list still counts as one,
    // so the counter reads 1/1.
    gnlu_select_wpt_subpage_count = count > 0 ? (count + kPerSubpage - 1) / kPerSubpage : 1;
    if (gnlu_prev_page_key != 0) {
        ++gnlu_select_wpt_subpage;
        if (gnlu_select_wpt_subpage > gnlu_select_wpt_subpage_count) gnlu_select_wpt_subpage = 1;
    } else if (gnlu_next_page_key != 0) {
        --gnlu_select_wpt_subpage;
        if (gnlu_select_wpt_subpage < 1) gnlu_select_wpt_subpage = gnlu_select_wpt_subpage_count;
    }
    // Kept from a longer list: back to the first sub-page.
    if (gnlu_select_wpt_subpage < 1 || gnlu_select_wpt_subpage > gnlu_select_wpt_subpage_count) {
        gnlu_select_wpt_subpage = 1;
    }

    screen.Text(40, 0, GnluFont::kLarge, "SELECT WAYPOINT");
    screen.Textf(300, 0, GnluFont::kLarge, "%2d/%2d", gnlu_select_wpt_subpage,
                 gnlu_select_wpt_subpage_count);
    // Candidates are numbered from 1, so sub-page 2 starts at 6 * 1 + 1 = 7.
    const int32_t first = kPerSubpage * (gnlu_select_wpt_subpage - 1) + 1;
    int32_t shown = 0;
    for (int32_t c = first; c <= count && shown < kPerSubpage; ++c, ++shown) {
        const NavDbRecord& candidate = WptCandidates(c);
        const float y = 43.0f + 44.0f * shown;
        char line[64];
        std::snprintf(line, sizeof line, "%-6s  %3s  %6s", candidate.ident.c_str(),
                      KindText(candidate), candidate.info.c_str());
        screen.Text(40, y, GnluFont::kLarge, line);
        char lat_text[9];
        char lon_text[10];
        GnluPositionTexts(candidate.lat, candidate.lon, lat_text, lon_text);
        std::snprintf(line, sizeof line, "%-12s %-12s", lat_text, lon_text);
        screen.Text(55, y + 20, GnluFont::kLarge, line);
    }

    // Keys are handled after the rows are drawn, so first and shown describe exactly the lines on
    // the screen.
    const int32_t key = gnlu_lsk;
    if (key < kGnluL1 || key > kGnluR6) return;
    // Both keys of a candidate's line pick it.
    const bool left_key = key <= kGnluL6;
    const int32_t line = left_key ? key - kGnluL1 + 1 : key - kGnluR1 + 1;
    // On sub-page 2 the third key gives 7 + 3 - 1 = 9. A key below the last drawn row gives 0,
    // which no candidate has as its number.
    const int32_t candidate = line <= shown ? first + line - 1 : 0;
    switch (gnlu_return_page) {
        case kGnluRefNavDataPage:
            if (candidate > 0) {
                TakeGnluSelectedWpt(candidate);
                gnlu_page = kGnluRefNavDataPage;
            }
            break;
        case kGnluRoutePage:
            if (candidate > 0) PickForRoute(candidate);
            break;
        default:
            PickForLegs(candidate, left_key);
            break;
    }
}
