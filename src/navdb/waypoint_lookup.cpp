#include "navdb/waypoint_lookup.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "frame/avionics_state.h"
#include "frame/text_numbers.h"
#include "frame/typed_entries.h"
#include "navdb/flight_plan.h"
#include "navdb/geometry.h"
#include "navdb/nav_indexes.h"
#include "navdb/ref_nav_fix.h"

namespace {
NavDbRecord candidates[kWptCandidateCapacity + 1];
NavDbRecord candidate_scratch;
}  // namespace

int32_t wpt_candidate_count = 0;
FixedText<31> wpt_entry;
double pbd_brg = -1.0;
double pbd_dist = 0.0;
double pbd_brg2 = -1.0;
double entry_lat = 0.0;
double entry_lon = 0.0;

NavDbRecord& WptCandidates(int32_t n) {
    if (n < 1 || n > kWptCandidateCapacity) {
        candidate_scratch = NavDbRecord();
        return candidate_scratch;
    }
    return candidates[n];
}

namespace {

// Characters `from` to `to` of a text, counted from 1; only the part the text has.
std::string_view Chars(std::string_view text, size_t from, size_t to) {
    if (from < 1 || from > text.size() || to < from) return {};
    return text.substr(from - 1, to - from + 1);
}

// A part of a text read as a number, by the module's rule for numbers in text.
double NumberOf(std::string_view text) {
    char buffer[64];
    const size_t n = text.size() < sizeof(buffer) - 1 ? text.size() : sizeof(buffer) - 1;
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return ReadLeadingNumber(buffer);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

double DistanceFromAircraft(const NavDbRecord& r) {
    double distance = 0.0;
    CalcDistCourse(::lat, ::lon, r.lat, r.lon, distance, course_scratch);
    // A position that is not a number sorts after every real one.
    return std::isnan(distance) ? HUGE_VAL : distance;
}

// A user waypoint's name: "WPT" and one more than the largest number of a "WPT" leg of the
// modified plan (at least two digits). Every leg counts, whatever the length of its number.
void NextUserWaypointName(NavIdent& name) {
    int64_t largest = 0;
    const int32_t last = mod_fpln_last < kFlightPlanCapacity ? mod_fpln_last : kFlightPlanCapacity;
    for (int32_t i = 0; i <= last; ++i) {
        const std::string_view ident = ModFlightPlan[i].ident.view();
        if (ident.size() < 4 || ident.substr(0, 3) != "WPT") continue;
        int64_t number = 0;
        bool digits = true;
        for (char c : ident.substr(3)) {
            if (!IsDigit(c)) {
                digits = false;
                break;
            }
            number = number * 10 + (c - '0');
        }
        // Numbers that leave no room for a next one in an ident are not counted.
        if (digits && number < 9999999 && number > largest) largest = number;
    }
    char text[32];
    std::snprintf(text, sizeof(text), "%3s%02d", "WPT", static_cast<int>(largest + 1));
    name = text;
}

// "N4530.5W07315.2": hemisphere, degrees, minutes and tenths of latitude, then of longitude.
bool ResolveCoordinateEntry(std::string_view entry) {
    if (entry.size() < 14 || entry.size() > 29) return false;
    if (entry[0] != 'N' && entry[0] != 'S') return false;
    if (entry[7] != 'E' && entry[7] != 'W') return false;
    if (entry[5] != '.' || entry[13] != '.') return false;
    double latitude = NumberOf(Chars(entry, 2, 3)) + NumberOf(Chars(entry, 4, 7)) / 60.0;
    double longitude = NumberOf(Chars(entry, 9, 11)) + NumberOf(Chars(entry, 12, 15)) / 60.0;
    if (entry[0] == 'S') latitude = -latitude;
    if (entry[7] == 'W') longitude = -longitude;
    entry_lat = latitude;
    entry_lon = longitude;
    NavDbRecord& c = candidates[1];
    c = NavDbRecord();
    NextUserWaypointName(c.ident);
    c.lat = latitude;
    c.lon = longitude;
    c.kind = "I";
    wpt_candidate_count = 1;
    return true;
}

void AddCandidate(const NavDbRecord& r, bool navaid, bool airport) {
    if (wpt_candidate_count >= kWptCandidateCapacity) return;
    NavDbRecord& c = candidates[++wpt_candidate_count];
    c = NavDbRecord();
    c.ident = r.ident;
    c.lat = r.lat;
    c.lon = r.lon;
    c.kind = r.kind;
    if (navaid) c.info = r.info;
    if (airport) c.apt_info = r.apt_info;
}

// Every record of the searched tables whose ident is `wpt_entry`: navaids, intersections,
// airports, each in file order.
void SearchIdent(int32_t filter) {
    const std::string_view ident = wpt_entry.view();
    if (filter <= 0 || filter == 1) {
        for (int32_t n = navaid_ident_index.First(ident); n; n = navaid_ident_index.Next(n)) {
            AddCandidate(NavDbNavaids(n), true, false);
        }
    }
    if (filter <= 0 || filter == 2) {
        for (int32_t n = intersection_ident_index.First(ident); n;
             n = intersection_ident_index.Next(n)) {
            AddCandidate(NavDbIntersections(n), false, false);
        }
    }
    if (filter <= 0 || filter == 3) {
        for (int32_t n = airport_ident_index.First(ident); n; n = airport_ident_index.Next(n)) {
            AddCandidate(NavDbAirports(n), false, true);
        }
    }
}

// Nearest to the aircraft first; equal distances keep their order.
void SortCandidates() {
    double distance[kWptCandidateCapacity + 1];
    for (int32_t i = 1; i <= wpt_candidate_count; ++i) {
        distance[i] = DistanceFromAircraft(candidates[i]);
    }
    for (int32_t i = 2; i <= wpt_candidate_count; ++i) {
        const NavDbRecord moving = candidates[i];
        const double d = distance[i];
        int32_t j = i;
        for (; j > 1 && distance[j - 1] > d; --j) {
            candidates[j] = candidates[j - 1];
            distance[j] = distance[j - 1];
        }
        candidates[j] = moving;
        distance[j] = d;
    }
}

// The candidate nearest to the aircraft; of equal distances the first.
int32_t NearestCandidate() {
    int32_t best = 1;
    double best_distance = DistanceFromAircraft(candidates[1]);
    for (int32_t i = 2; i <= wpt_candidate_count; ++i) {
        const double d = DistanceFromAircraft(candidates[i]);
        if (d < best_distance) {
            best = i;
            best_distance = d;
        }
    }
    return best;
}

// "5040N": whole degrees of latitude and longitude, the letter's place and kind telling the
// hemispheres and whether the longitude is above 100.
void ResolveShortCoordinateFix(std::string_view entry) {
    if (entry.size() != 5 || !IsDigit(entry[0]) || !IsDigit(entry[1]) || !IsDigit(entry[3])) {
        return;
    }
    auto is_letter = [](char c) { return c == 'N' || c == 'E' || c == 'S' || c == 'W'; };
    double latitude = NumberOf(Chars(entry, 1, 2));
    double longitude;
    char letter;
    if (is_letter(entry[4])) {
        letter = entry[4];
        longitude = NumberOf(Chars(entry, 3, 4));
    } else if (is_letter(entry[2])) {
        letter = entry[2];
        longitude = 100.0 + NumberOf(Chars(entry, 4, 5));
    } else {
        return;
    }
    if (letter == 'S' || letter == 'W') latitude = -latitude;
    if (letter == 'N' || letter == 'W') longitude = -longitude;
    NavDbRecord& c = candidates[1];
    c = NavDbRecord();
    c.ident = entry;
    c.lat = latitude;
    c.lon = longitude;
    c.kind = "O";
    wpt_candidate_count = 1;
}

// A plain ident, or the place of a place/bearing/distance entry.
void ResolveIdent(int32_t filter) {
    SearchIdent(filter);
    if (wpt_candidate_count > 1) {
        SortCandidates();
    } else if (wpt_candidate_count == 0) {
        ResolveShortCoordinateFix(wpt_entry.view());
    }
}

// "AAA090BBB180" after the slash: the point where the bearing from place 1 crosses the bearing
// from place 2. The second place becomes the REF NAV DATA fix.
void ResolveTwoBearings(std::string_view place1, int32_t filter) {
    SearchIdent(filter);
    if (wpt_candidate_count == 0) return;
    const NavDbRecord second = candidates[NearestCandidate()];
    ref_nav_ident = second.ident;
    ref_nav_lat = second.lat;
    ref_nav_lon = second.lon;
    ref_nav_kind = second.kind;
    ref_nav_freq = second.info;
    ref_nav_elev = second.apt_info;

    wpt_entry = place1;
    wpt_candidate_count = 0;
    SearchIdent(filter);
    if (wpt_candidate_count == 0) return;
    const NavDbRecord first = candidates[NearestCandidate()];
    candidates[1] = first;
    wpt_candidate_count = 1;

    double crossing_lat = 0.0, crossing_lon = 0.0;
    if (IntersectRadials(first.lat, first.lon, pbd_brg, second.lat, second.lon, pbd_brg2,
                         crossing_lat, crossing_lon) == 0 ||
        IntersectRadials(second.lat, second.lon, pbd_brg2, first.lat, first.lon, pbd_brg,
                         crossing_lat, crossing_lon) == 0) {
        candidates[1].lat = crossing_lat;
        candidates[1].lon = crossing_lon;
        return;
    }
    // The bearings do not meet: no crossing point. Place 1 (now in wpt_entry) may still name a
    // short coordinate fix; otherwise nothing, and the page refuses the entry.
    wpt_candidate_count = 0;
    ResolveShortCoordinateFix(wpt_entry.view());
}

}  // namespace

void ResolveWaypointEntry(int32_t filter) {
    wpt_candidate_count = 0;
    const FixedText<31> typed = wpt_entry;
    const std::string_view entry = typed.view();
    if (ResolveCoordinateEntry(entry)) return;

    const size_t slash = entry.find('/');
    if (slash == std::string_view::npos || slash == 0) {
        ResolveIdent(filter);
        return;
    }
    // A place needs its three bearing digits before the slash.
    if (slash < 3) return;
    const std::string_view before = entry.substr(0, slash);
    const std::string_view after_text = entry.substr(slash + 1);
    const std::string_view place1 = before.substr(0, before.size() - 3);
    // The bearings are courses, the distance a distance with its decimal: a mistyped figure
    // names no point.
    int32_t bearing1 = 0;
    if (!ReadTypedCourse(std::string(before.substr(before.size() - 3)).c_str(), bearing1)) return;
    double distance = 0.0;
    if (ReadTypedDistance(std::string(after_text).c_str(), distance)) {
        pbd_dist = distance;
        pbd_brg = bearing1;
        wpt_entry = place1;
        ResolveIdent(filter);
        return;
    }
    int32_t bearing2 = 0;
    if (entry.size() <= 12 || after_text.size() < 3 ||
        !ReadTypedCourse(std::string(entry.substr(entry.size() - 3)).c_str(), bearing2)) {
        return;
    }
    pbd_brg = bearing1;
    pbd_brg2 = bearing2;
    wpt_entry = after_text.substr(0, after_text.size() - 3);
    ResolveTwoBearings(place1, filter);
}

int32_t FindCandidateIndex(const char* ident) {
    const std::string_view wanted(ident ? ident : "");
    const int32_t count =
        wpt_candidate_count < kWptCandidateCapacity ? wpt_candidate_count : kWptCandidateCapacity;
    for (int32_t i = 1; i <= count; ++i) {
        if (candidates[i].ident.view() == wanted) return i;
    }
    return 0;
}

int32_t FindNavaidByIdent(const char* ident, const char* type, double lat) {
    const std::string_view wanted(ident ? ident : "");
    const std::string_view kind(type ? type : "");
    for (int32_t n = navaid_ident_index.First(wanted); n; n = navaid_ident_index.Next(n)) {
        const NavDbRecord& r = NavDbNavaids(n);
        const bool kind_fits = ((kind == "INT" || kind.empty()) && r.kind == "V") ||
                               (!kind.empty() && !r.kind.empty() && r.kind.text[0] == kind[0]);
        if (kind_fits && std::trunc(r.lat) == std::trunc(lat)) return n;
    }
    return 0;
}

void ResetWaypointLookup() {
    for (NavDbRecord& record : candidates) record = NavDbRecord{};
    wpt_candidate_count = 0;
    wpt_entry.clear();
    pbd_brg = -1.0;
    pbd_dist = 0.0;
    pbd_brg2 = -1.0;
    entry_lat = entry_lon = 0.0;
}
