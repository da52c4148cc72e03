/*
 * Reads one airway's fixes from a text file into the shared candidate list, noting where the
 * route's current fix and the wanted exit stand in it. The plan overloads work out the current fix
 * and hand it to LoadAirwayCandidatesAt, which scans the file, sets the title and last of all
 * fingerprints the list. AirwayCandidatesHoldLastLoad takes the fingerprint again later, because
 * the entry and exit numbers mean nothing once another loader has refilled the list.
 */
#include "navdb/airways.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "frame/gnlu_state.h"
#include "frame/gnsxls_candidates.h"
#include "frame/gnsxls_state.h"
#include "frame/module_entry.h"
#include "frame/text_numbers.h"
#include "navdb/flight_plan.h"
#include "navdb/nav_line_readers.h"
#include "navdb/nav_records.h"
#include "navdb/waypoint_lookup.h"
#include "platform/fs.h"

int32_t airway_entry_index = 0;
int32_t airway_exit_index = 0;
FixedText<31> airway_title;

namespace {

// What the last airway load left in the candidate list, so that an insertion can tell whether the
// list (shared with the ident lookup and the airport loader) still holds it.
struct AirwayListMark {
    bool valid = false;
    int32_t count = 0;
    uint64_t fingerprint = 0;
};
AirwayListMark airway_list_mark;

// Takes the running hash and returns it updated, so calls can be chained over several fields; the
// result depends on the order of the bytes.
uint64_t Mix(uint64_t h, const void* data, size_t size) {
    const unsigned char* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 0x100000001B3ull;
    }
    return h;
}

uint64_t CandidateListFingerprint(int32_t count) {
    uint64_t h = 0xCBF29CE484222325ull;
    for (int32_t k = 1; k <= count; ++k) {
        const NavDbRecord& c = WptCandidates(k);
        for (std::string_view text : {c.ident.view(), c.kind.view(), c.airway.view()}) {
            h = Mix(h, text.data(), text.size());
            // One extra byte closes each text, so that ident "AB" with kind "C" does not hash like
            // "A" with "BC".
            h = Mix(h, "", 1);
        }
        h = Mix(h, &c.lat, sizeof(c.lat));
        h = Mix(h, &c.lon, sizeof(c.lon));
    }
    return h;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Whether the line's first word (after any blanks) is `word`.
bool StartsWithWord(const char* line, std::string_view word) {
    while (IsBlank(*line)) ++line;
    for (const char c : word) {
        if (*line == '\0' || *line != c) return false;
        ++line;
    }
    // The word must end here as well, or "UL9" would also match the lines of "UL97".
    return *line == '\0' || IsBlank(*line);
}

}  // namespace

bool ReadAirwayLineInPlace(char* line, AirwayLine& out) {
    NavWords w;
    const size_t words = SplitNavWords(line, w, 5);
    out = AirwayLine();
    // Set before the word count is tested, so that the caller can tell whose line it is even when
    // the line names no fix.
    if (words >= 1) out.airway = w.view(0);
    if (words < 5 || !NavIdent::Fits(w.view(2))) return false;
    out.fix = w.view(2);
    return ReadNavPosition(w.word[3], w.word[4], out.lat, out.lon);
}

void LoadAirwayCandidatesAt(std::string_view entry, std::string_view current_fix) {
    wpt_candidate_count = 0;
    airway_entry_index = 0;
    airway_exit_index = 0;
    airway_list_mark = AirwayListMark();
    bool found = false;

    // "#" airway "+" exit; without the "#" a "+" is part of the airway ident.
    std::string_view airway = entry;
    std::string_view exit_name;
    bool has_exit = false;
    if (!airway.empty() && airway.front() == '#') {
        airway.remove_prefix(1);
        const size_t plus = airway.find('+');
        // "#UL9+ABC" gives airway "UL9" and exit "ABC"; in "#+ABC" nothing precedes the plus, so
        // "+ABC" stays whole as the ident.
        if (plus != std::string_view::npos && plus > 0) {
            exit_name = airway.substr(plus + 1);
            airway = airway.substr(0, plus);
            has_exit = true;
        }
    }

    FILE* file =
        platform::OpenFile(std::string(sim_root_folder) + "\\Zarvelle\\navdata\\awys.txt", "rb");
    if (!file) return;

    char line[kAirwayLineLimit + 2];
    // An empty airway ident would take every blank line for one of its fixes.
    while (!airway.empty() && std::fgets(line, static_cast<int>(kAirwayLineLimit + 1), file)) {
        // Most lines belong to other airways: tell them by their first word before reading on.
        if (!StartsWithWord(line, airway)) {
            // Once found, the first line of another airway ends the scan, with the rest of the
            // block already listed. Until then the scan goes on, and a later block of the same
            // ident is added to the same list.
            if (found) break;
            continue;
        }
        AirwayLine fix;
        const bool names_fix = ReadAirwayLineInPlace(line, fix);
        if (fix.airway != airway) {
            if (found) break;
            continue;
        }
        if (!names_fix) continue;
        if (wpt_candidate_count >= kWptCandidateCapacity) break;
        const int32_t k = ++wpt_candidate_count;
        NavDbRecord& candidate = WptCandidates(k);
        candidate = NavDbRecord();
        candidate.ident = fix.fix;
        candidate.lat = fix.lat;
        candidate.lon = fix.lon;
        candidate.airway = airway;
        // Without a named exit the current fix serves as both ends. With one, both must be seen,
        // in either order, so the exit may lie before the entry.
        if (!current_fix.empty() && fix.fix == current_fix) {
            airway_entry_index = k;
            if (!has_exit) {
                airway_exit_index = k;
                found = true;
            } else if (airway_exit_index > 0) {
                found = true;
            }
            // Rounds up to subpages of 16: candidate 16 is on subpage 1, candidate 17 on subpage
            // 2.
            gnsxls_airway_subpage = (k + 15) / 16;
            gnsxls_airway_pick = airway_exit_index;
        }
        if (has_exit && fix.fix == exit_name) {
            airway_exit_index = k;
            if (airway_entry_index > 0) found = true;
        }
    }
    std::fclose(file);

    airway_title = airway;
    if (!found) {
        // A long ident is shortened, never the mark after it.
        char title[decltype(airway_title)::kCapacity + 1];
        // Both sizes count a terminator: with a capacity of 31 the room is 32 - 7 = 25, and 25 + 6
        // characters fill the title exactly.
        const int room = static_cast<int>(sizeof(title) - sizeof(" (N/A)"));
        const int n =
            airway.size() < static_cast<size_t>(room) ? static_cast<int>(airway.size()) : room;
        std::snprintf(title, sizeof(title), "%.*s (N/A)", n, airway.data());
        airway_title = title;
    }
    airway_list_mark.valid = true;
    airway_list_mark.count = wpt_candidate_count;
    airway_list_mark.fingerprint = CandidateListFingerprint(wpt_candidate_count);
}

void LoadAirwayCandidatesOf(PlanId plan, std::string_view entry) {
    LoadAirwayCandidatesOf(plan, entry, mod_stpos);
}

void LoadAirwayCandidatesOf(PlanId plan, std::string_view entry, int32_t& cursor) {
    LegIdent current;
    // A negative cursor leaves the ident empty, and then no entry is ever marked.
    if (cursor >= 0) {
        current = PlanRowIdent(plan, cursor);
        if (current == kEndOfRouteIdent && cursor > 1) {
            --cursor;
            current = PlanRowIdent(plan, cursor);
        }
    }
    LoadAirwayCandidatesAt(entry, current.view());
}

bool AirwayCandidatesHoldLastLoad() {
    const int32_t count = wpt_candidate_count;
    // The entry and exit numbers are not part of the check, so a page may change the exit without
    // making the list stale.
    return airway_list_mark.valid && airway_list_mark.count == count &&
           airway_list_mark.fingerprint == CandidateListFingerprint(count);
}

void ResetAirways() {
    airway_entry_index = airway_exit_index = 0;
    airway_title.clear();
    airway_list_mark = AirwayListMark{};
}
