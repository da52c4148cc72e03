// Pages 15 and 16, VNAV and VNAV DATA: the vertical profile of the active route as the avionics
// update keeps it, the altitudes of its legs (edited straight into FlightPlan), and the cruise
// altitude, transition level and flight-path angle that shape the profile.
#include "gnsxls/gnsxls_vnav_pages.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "fms/quiet_math.h"
#include "fms/route_state.h"
#include "fms/route_time_format.h"
#include "fms/vertical_profile.h"
#include "fms/vnav_tracking.h"
#include "frame/avionics_state.h"
#include "frame/fsv.h"
#include "frame/host_services.h"
#include "frame/settings.h"
#include "frame/text_numbers.h"
#include "frame/typed_entries.h"
#include "gnsxls/gnsxls_frame.h"
#include "gnsxls/gnsxls_route_pages.h"
#include "gnsxls/gnsxls_screen.h"
#include "navdb/flight_plan.h"
#include "navdb/geometry.h"

double gnsxls_tod_fpm = 2000.0;
int32_t gnsxls_vnav_sel_leg = 0;
double gnsxls_default_fpa = 3.0;

void ResetGnsXlsVnavPages() {
    gnsxls_tod_fpm = 2000.0;
    gnsxls_vnav_sel_leg = 0;
    gnsxls_default_fpa = 3.0;
}

namespace {

constexpr int32_t kDataLine = kGnsXlsLeftLine5;     // "DATA"
constexpr int32_t kFirstRight = kGnsXlsRightLine2;  // the TO row, the first list key, CRUISE ALT
constexpr int32_t kFpaLine = kGnsXlsRightLine3;     // on VNAV DATA
constexpr int32_t kRowsPerSubpage = 7;
constexpr int32_t kTocMark = -1;
constexpr int32_t kTodMark = -2;
constexpr const char* kErase = "ERASE?";
// The DEFAULT FPA field: two digits, degrees and tenths, within what the profile flies.
constexpr size_t kFpaDigits = 2;
constexpr double kFpaMin = 0.1, kFpaMax = 6.0;
constexpr int32_t kFpaRefusalX = 360;
constexpr int32_t kRefusalCells = 7;
constexpr const char* kTocLabel = "TO #TOC";
constexpr const char* kTodLabel = "TO #TOD";
constexpr const char* kAltSelAltCode = "(L:AltSelAlt, enum)";

int32_t& State(int32_t line) { return GnsXlsLineState(line); }

// The plan's last leg as an index the buffer holds.
int32_t LastLeg() { return std::min(fpln_last, kPlanMaxIndex); }
// Leg indices kept across frames are checked here: the GNLU may have shortened the plan since.
bool IsPlanLeg(int32_t i) { return i >= 0 && i <= LastLeg(); }
bool HasActiveLeg() { return stpos != kNoActiveLeg && stpos >= 1; }
// The legs of the list start here and the marks need it: an ordinary leg is being flown.
bool FliesRouteLeg() { return stpos >= 1 && stpos != kDirectToFixLeg && stpos != kNoActiveLeg; }
bool HasAltitude(const FlightPlanLeg& leg) { return leg.alt != kNoValue; }

double DistanceFromHere(double to_lat, double to_lon) {
    double distance = 0.0, course = 0.0;
    CalcDistCourse(lat, lon, to_lat, to_lon, distance, course);
    return distance;
}

// The number in that format when it is finite, else the field's dashes: a page never prints an
// infinity or a missing number.
template <size_t N>
void FormatFinite(char (&out)[N], const char* format, double value, const char* dashes) {
    if (std::isfinite(value)) {
        std::snprintf(out, N, format, value);
    } else {
        std::snprintf(out, N, "%s", dashes);
    }
}

// "hh:mm" of `distance` flown at the ground speed (an arrival clock time with `clock`), or the
// six dashes while the ground speed is too low to say.
template <size_t N>
void FormatTimeTo(char (&out)[N], double distance, const RouteClock* clock) {
    const double minutes = gsp > 50.0 ? QuietDivide(distance, gsp) * 60.0 : -1.0;
    if (!std::isfinite(minutes) || minutes < 0.0) {
        std::snprintf(out, N, "------");
        return;
    }
    FormatRouteTime(minutes, clock, out, N);
}

// The altitude a row shows for editing: whole feet, or dashes for a leg without one.
void AltitudeEntry(const FlightPlanLeg& leg) {
    int32_t feet = 0;
    if (HasAltitude(leg) && TruncateToInt32(leg.alt, feet)) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", feet);
        gnsxls_scratchpad = text;
    } else {
        gnsxls_scratchpad = kUnsetText;
    }
}

bool ScratchpadIs(const char* text) { return gnsxls_scratchpad == text; }

// An altitude entry left blank, on the field's dashes or at 0 is dropped.
bool EntryIsEmpty() {
    const std::string_view typed = gnsxls_scratchpad.view();
    int32_t feet = 0;
    return typed.find_first_not_of(' ') == std::string_view::npos || ScratchpadIs(kUnsetText) ||
           (ReadTypedWhole(gnsxls_scratchpad.c_str(), feet) && feet == 0);
}

// Any other entry is the erase prompt or an altitude in whole feet above 0: a mistype is refused
// in place, the leg left as it was.
bool AltitudeEntryRefused() {
    int32_t feet = 0;
    if (ScratchpadIs(kErase) || (ReadTypedWhole(gnsxls_scratchpad.c_str(), feet) && feet > 0))
        return false;
    ShowGnsXlsRefusal();
    return true;
}

// Writes the entry into a leg: the erase prompt lifts its restriction (the altitude stays for
// the pilot to see), a number becomes its restricted altitude.
void StoreAltitudeEntry(int32_t leg) {
    if (!IsPlanLeg(leg)) return;
    if (ScratchpadIs(kErase)) {
        FlightPlan[leg].restr = 0;
    } else {
        FlightPlan[leg].alt = ReadLeadingNumber(gnsxls_scratchpad.c_str());
        FlightPlan[leg].restr = 1;
    }
}

// The next leg with a restricted altitude becomes the bottom of descent; with none, the last leg
// (given an altitude of 0 when it has none, so the profile has a floor).
void FindNextConstrainedLeg() {
    const int32_t first = FliesRouteLeg() ? stpos : 1;
    const int32_t last = LastLeg();
    if (first > last) return;
    for (int32_t i = first; i <= last; ++i) {
        if (FlightPlan[i].restr == 1) {
            bod_pos = i;
            return;
        }
    }
    bod_pos = last;
    if (!HasAltitude(FlightPlan[last])) FlightPlan[last].alt = 0.0;
}

void RebuildProfile() {
    CalcVnavProfile(cruise_alt, 1);
    if (toc == 0) CalcTocPosition(0);
    if (tod == 0) CalcTodPosition(0);
    FindTocTodLegs();
}

// "DATA?" and ENTER: VNAV DATA opens with CRUISE ALT armed.
void HandOverToData() {
    ResetGnsXlsLineStates();
    gnsxls_page = kGnsXlsVnavDataPage;
    gnsxls_clear_on_key = 1;
    gnsxls_entry_pending = 1;
    State(kFirstRight) = kGnsXlsFirstArmed;
    if (cruise_alt > 0) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", cruise_alt);
        gnsxls_scratchpad = text;
    } else {
        gnsxls_scratchpad = kUnsetText;
    }
}

// --- The list ---------------------------------------------------------------------------------

struct VnavList {
    int32_t entries[kPlanLegCount + 2];
    int32_t count = 0;
    // The entry of row r (1..7) of list sub-page p, or false for a blank row.
    bool At(int32_t subpage, int32_t row, int32_t& entry) const {
        const int32_t n = kRowsPerSubpage * (subpage - 2) + row - 1;
        if (subpage < 2 || row < 1 || row > kRowsPerSubpage || n >= count) return false;
        entry = entries[n];
        return true;
    }
};

void BuildList(VnavList& list) {
    list.count = 0;
    const bool marks = FliesRouteLeg();
    const int32_t first =
        stpos >= 0 && stpos != kDirectToFixLeg && stpos != kNoActiveLeg ? stpos : 0;
    for (int32_t i = first; i <= LastLeg(); ++i) {
        if (marks && toc == 0 && i == toc_leg) list.entries[list.count++] = kTocMark;
        if (marks && tod == 0 && i == tod_leg) list.entries[list.count++] = kTodMark;
        list.entries[list.count++] = i;
    }
}

int32_t SubpageCount(const VnavList& list) {
    const int32_t list_pages = (list.count + kRowsPerSubpage - 1) / kRowsPerSubpage;
    return std::max(1, list_pages) + 1;
}

// A right key faces rows 2k - 1 and 2k (k = 1..3 for keys 2..4) and key 5 row 7 alone.
int32_t UpperRowOfKey(int32_t key) { return 2 * (key - 2) + 1; }

void ArmListRow(const VnavList& list, int32_t key, int32_t state) {
    int32_t entry = 0;
    const int32_t row = UpperRowOfKey(key) + state - kGnsXlsFirstArmed;
    ResetGnsXlsLineStates();
    if (!list.At(gnsxls_vnav_subpage, row, entry) || entry < 0) return;
    State(kFirstRight + key - 2) = state;
    gnsxls_vnav_sel_leg = entry;
    AltitudeEntry(FlightPlan[entry]);
    gnsxls_clear_on_key = 1;
    gnsxls_entry_pending = 1;
}

void ListLineKey(const VnavList& list) {
    const int32_t lsk = gnsxls_lsk;
    if (lsk == kGnsXlsL5) {
        const bool armed = State(kDataLine) != kGnsXlsNotArmed;
        ResetGnsXlsLineStates();
        State(kDataLine) = armed ? kGnsXlsNotArmed : kGnsXlsFirstArmed;
        return;
    }
    if (lsk < kGnsXlsR2 || lsk > kGnsXlsR5) return;
    const int32_t key = lsk - kGnsXlsR1 + 1;  // right keys 2..5
    const int32_t state = State(kFirstRight + key - 2);
    const bool lone_row = key == 5;
    if (state == kGnsXlsNotArmed) {
        int32_t upper = 0;
        // A blank row (or a mark on the lone row) leaves the key latched, as on other pages.
        if (!list.At(gnsxls_vnav_subpage, UpperRowOfKey(key), upper)) return;
        if (upper >= 0) {
            ArmListRow(list, key, kGnsXlsFirstArmed);
        } else if (!lone_row) {
            ArmListRow(list, key, kGnsXlsSecondArmed);
        }
    } else if (state == kGnsXlsFirstArmed && !lone_row) {
        ArmListRow(list, key, kGnsXlsSecondArmed);
    } else {
        ResetGnsXlsLineStates();
    }
}

void ListEnter() {
    if (EntryIsEmpty()) {
        ResetGnsXlsLineStates();
        return;
    }
    bool armed = false;
    for (int32_t line = kFirstRight; line < kGnsXlsLineCount; ++line) armed = armed || State(line);
    // Refused, the line stays armed and shows the refusal in place of the altitude.
    if (armed && (AltitudeEntryRefused() || GnsXlsRouteEditRefused())) return;
    if (armed) StoreAltitudeEntry(gnsxls_vnav_sel_leg);
    FindNextConstrainedLeg();
    if (cruise_alt >= 1000) {
        cross_at_elev = 0.0;
        cross_at_lat = 0.0;
        cross_at_lon = 0.0;
        RebuildProfile();
    }
    ResetGnsXlsLineStates();
}

void DrawListRows(GnsXlsPageFrame& frame, const VnavList& list, bool show_armed) {
    for (int32_t row = 1; row <= kRowsPerSubpage; ++row) {
        int32_t entry = 0;
        if (!list.At(gnsxls_vnav_subpage, row, entry)) continue;
        const int32_t y = 80 + 40 * (row - 1);
        if (entry < 0) {
            const bool toc_row = entry == kTocMark;
            frame.Text(30, y, toc_row || toc == 1 ? kGnsXlsMagenta : kGnsXlsCyan, "%s",
                       toc_row ? "#TOC" : "#TOD");
            frame.Text(320, y, kGnsXlsCyan, "%5d", cruise_alt);
            continue;
        }
        const FlightPlanLeg& leg = FlightPlan[entry];
        frame.Text(30, y, leg.restr == 1 ? kGnsXlsMagenta : kGnsXlsGreen, "%s", leg.ident.c_str());
        const int32_t key = row == kRowsPerSubpage ? 5 : (row - 1) / 2 + 2;
        const int32_t state =
            row == kRowsPerSubpage || (row - 1) % 2 == 0 ? kGnsXlsFirstArmed : kGnsXlsSecondArmed;
        if (show_armed && State(kFirstRight + key - 2) == state) {
            DrawGnsXlsFieldHighlight(320, y, frame.graphics(), 6);
            frame.Text(320, y, kGnsXlsBlack, "%s", gnsxls_scratchpad.c_str());
        } else if (entry == 0 || !HasAltitude(leg)) {
            frame.Text(320, y, kGnsXlsCyan, "------");
        } else {
            char value[24];
            FormatFinite(value, "%5.0f", leg.alt, "------");
            frame.Text(320, y, kGnsXlsCyan, "%s", value);
        }
    }
}

// --- Sub-page 1 -------------------------------------------------------------------------------

const char* PhaseText() {
    if (!HasActiveLeg()) return "INVALID";
    if (stpos == kDirectToFixLeg) return "";
    if (cruise_alt <= 0) {
        if (VS > 100.0) return "CLIMB";
        if (VS < -100.0) return "DESCENT";
        return "INVALID";
    }
    if (toc == 0 && VS > 100.0) return "CLIMB";
    if (toc == 1 && tod == 0) return "CRUISE";
    if (VS < -100.0) return "DESCENT";
    return "LEVEL";
}

// The TO row: the next vertical event, its altitude, the range to it and the distance its time
// is counted over (none: the time stays dashes).
struct ToRow {
    char label[24] = "TO ------";
    char value[24] = "-----";
    double range = 0.0;
    bool timed = false;
    double time_distance = 0.0;
    bool toc_row = false, tod_row = false;
};

void NameConstraintLeg(ToRow& row, bool profile_altitude) {
    const bool known = IsPlanLeg(bod_pos);
    const FlightPlanLeg& leg = FlightPlan[known ? bod_pos : 0];
    std::snprintf(row.label, sizeof row.label, "TO %s", known ? leg.ident.c_str() : kUnsetText);
    if (!known || !HasAltitude(leg)) {
        std::snprintf(row.value, sizeof row.value, "-----");
    } else {
        FormatFinite(row.value, "%5.0f", profile_altitude ? cross_at_elev : leg.alt, "-----");
    }
}

ToRow ComputeToRow() {
    ToRow row;
    if (!HasActiveLeg()) return row;
    const bool known = IsPlanLeg(bod_pos);
    const double to_bod =
        known ? DistanceFromHere(FlightPlan[bod_pos].lat, FlightPlan[bod_pos].lon) : INFINITY;
    row.range = cross_at_nm;
    if (toc == 0 && cruise_alt > 0) {
        const double to_toc = DistanceFromHere(toc_lat, toc_lon);
        if (to_toc < to_bod) {
            row.toc_row = true;
            std::snprintf(row.label, sizeof row.label, "%s", kTocLabel);
            std::snprintf(row.value, sizeof row.value, "%5d", cruise_alt);
            const double climb = VS > 0.0 ? (cruise_alt - alt) / VS * gsp / 60.0 : to_toc;
            row.range = std::min(cross_at_nm, climb);
            row.timed = true;
            row.time_distance = row.range;
            return row;
        }
        NameConstraintLeg(row, true);
        row.timed = known;
        row.time_distance = to_bod;
        return row;
    }
    if (toc == 1 && tod == 0 && cruise_alt > 0) {
        row.tod_row = true;
        std::snprintf(row.label, sizeof row.label, "%s", kTodLabel);
        std::snprintf(row.value, sizeof row.value, "%5d", cruise_alt);
        row.timed = true;
        row.time_distance = cross_at_nm;
        return row;
    }
    NameConstraintLeg(row, false);
    return row;
}

void SubpageOneEnter() {
    if (State(kFirstRight) != kGnsXlsFirstArmed) return;
    if (!EntryIsEmpty() && (AltitudeEntryRefused() || GnsXlsRouteEditRefused())) return;
    ResetGnsXlsLineStates();
    if (EntryIsEmpty()) return;
    StoreAltitudeEntry(bod_pos);
    FindNextConstrainedLeg();
}

void SubpageOneLineKey() {
    if (gnsxls_lsk == kGnsXlsL5) {
        const bool armed = State(kDataLine) != kGnsXlsNotArmed;
        ResetGnsXlsLineStates();
        State(kDataLine) = armed ? kGnsXlsNotArmed : kGnsXlsFirstArmed;
    } else if (gnsxls_lsk == kGnsXlsR2) {
        const bool armed = State(kFirstRight) != kGnsXlsNotArmed;
        ResetGnsXlsLineStates();
        if (armed) return;
        State(kFirstRight) = kGnsXlsFirstArmed;
        if (IsPlanLeg(bod_pos)) {
            AltitudeEntry(FlightPlan[bod_pos]);
        } else {
            gnsxls_scratchpad = kUnsetText;
        }
        gnsxls_clear_on_key = 1;
        gnsxls_entry_pending = 1;
    }
}

void DrawSubpageOne(GnsXlsPageFrame& frame, bool handed_over) {
    if (!handed_over) {
        if (gnsxls_enter_key == 1) SubpageOneEnter();
        SubpageOneLineKey();
    }
    const ToRow to = ComputeToRow();
    // Only a leg named on the TO row is edited here; the marks are the profile's.
    const bool marked = to.toc_row || to.tod_row;
    if (!handed_over && marked && State(kFirstRight) == kGnsXlsFirstArmed) {
        State(kFirstRight) = kGnsXlsNotArmed;
        gnsxls_clear_on_key = 0;
        gnsxls_entry_pending = 0;
    }
    const bool active = HasActiveLeg();

    frame.Text(30, 80, kGnsXlsMagenta, "%s", to.label);
    if (!handed_over && State(kFirstRight) == kGnsXlsFirstArmed) {
        DrawGnsXlsFieldHighlight(380, 80, frame.graphics(), 6);
        frame.Text(380, 80, kGnsXlsBlack, "%s", gnsxls_scratchpad.c_str());
    } else {
        frame.Text(380, 80, kGnsXlsCyan, "%s", to.value);
    }

    char value[24];
    if (!marked) {
        frame.Text(30, 120, kGnsXlsCyan, "EST CROSSING");
        const bool estimate = stpos != kNoActiveLeg && stpos >= 0 && cruise_alt != 0 &&
                              cross_at_nm != 0.0 && VS != 0.0;
        // No ground speed gives no estimate (the quotient has no value to compare).
        double crossing = NAN;
        if (estimate && gsp > 0.0) crossing = alt + QuietDivide(VS * cross_at_nm, gsp / 60.0);
        if (std::isfinite(crossing)) crossing = std::max(crossing, 0.0);
        FormatFinite(value, "%5.0f", crossing, "------");
        frame.Text(380, 120, kGnsXlsCyan, "%s", value);
    } else {
        frame.Text(30, 120, kGnsXlsGreen, "RANGE (NM)");
        FormatFinite(value, "%5.1f", to.range, "-----");
        frame.Text(370, 120, kGnsXlsGreen, "%s", value);
    }

    frame.Text(30, 160, kGnsXlsCyan, "ETE");
    if (active) {
        if (to.timed) {
            FormatTimeTo(value, to.time_distance, nullptr);
        } else {
            std::snprintf(value, sizeof value, "------");
        }
        frame.Text(380, 160, kGnsXlsCyan, "%s", value);
    }

    if (active && cruise_alt > 1000) {
        if (to.tod_row) {
            frame.Text(30, 200, kGnsXlsGreen, "@ #TOD   FM DN");
            const bool known = IsPlanLeg(bod_pos);
            const FlightPlanLeg& bod = FlightPlan[known ? bod_pos : 0];
            // No ground speed gives no rate: the field shows dashes and keeps the last one.
            double rate = NAN;
            if (known && cruise_alt > bod.alt) {
                if (gsp > 0.0) {
                    double tod_to_bod = 0.0, course = 0.0;
                    CalcDistCourse(tod_lat, tod_lon, bod.lat, bod.lon, tod_to_bod, course);
                    const double minutes = QuietDivide(tod_to_bod, gsp / 60.0);
                    rate = std::min(QuietDivide(cruise_alt - bod.alt, minutes), 4000.0);
                }
            } else if (known) {
                rate = 1800.0;
            }
            if (std::isfinite(rate)) gnsxls_tod_fpm = rate;
            FormatFinite(value, "%4.0f", std::isfinite(rate) ? gnsxls_tod_fpm : NAN, "----");
            frame.Text(400, 200, kGnsXlsGreen, "%s", value);
        } else if (!to.toc_row) {
            const double required =
                gsp > 50.0 ? QuietDivide(cross_at_elev - alt, QuietDivide(cross_at_nm, gsp / 60.0))
                           : NAN;
            int32_t fpm = 0;
            if (TruncateToInt32(std::fabs(required), fpm)) {
                const char* sense = required < 0.0 ? "DN" : (required > 0.0 ? "UP" : "");
                frame.Text(30, 200, kGnsXlsGreen, "REQUIRED FPM %s ", sense);
                frame.Text(400, 200, kGnsXlsGreen, "%d", fpm);
            } else {
                frame.Text(30, 200, kGnsXlsGreen, "REQUIRED FPM    ");
                frame.Text(400, 200, kGnsXlsGreen, "----");
            }
        }
    }

    frame.Text(30, 240, kGnsXlsGreen, "ACTUAL   FPM %s",
               VS <= -50.0 ? "DN" : (VS >= 50.0 ? "UP" : ""));
    FormatFinite(value, "%4.0f", std::fabs(VS) > 50.0 ? std::fabs(VS) : NAN, "----");
    frame.Text(400, 240, kGnsXlsGreen, "%s", value);

    int32_t vs_whole = 0;
    if (active && TruncateToInt32(std::fabs(VS), vs_whole) && vs_whole > 100) {
        if (toc == 0) {
            const double gradient = QuietDivide(std::fabs(VS), gsp / 60.0);
            frame.Text(30, 320, kGnsXlsGreen, "CLIMB GRAD");
            if (std::isfinite(gradient)) {
                frame.Text(340, 320, kGnsXlsGreen, "%4.0f/NM", gradient);
            } else {
                frame.Text(340, 320, kGnsXlsGreen, "----/NM");
            }
        } else if (tod == 1) {
            const double path = vnav_path_alt;
            if (path < alt && dist_from_tod_to_bod > 0.0) {
                frame.Text(30, 320, kGnsXlsGreen, "VERT DEV HIGH");
                frame.Text(340, 320, kGnsXlsGreen, "%5.0f", alt - path);
            } else if (path > alt && dist_from_tod_to_bod > 0.0) {
                frame.Text(30, 320, kGnsXlsGreen, "VERT DEV LOW");
                frame.Text(340, 320, kGnsXlsGreen, "%5.0f", path - alt);
            } else {
                frame.Text(30, 320, kGnsXlsGreen, "VERT DEV");
                frame.Text(340, 320, kGnsXlsGreen, "-----");
            }
        }
    }
}

// --- VNAV DATA --------------------------------------------------------------------------------

// The angle as the keypad types it: its units digit and its tenths digit, without the point.
void FpaDigitsToScratchpad() {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", gnsxls_default_fpa);
    char digits[16];
    size_t n = 0;
    for (const char* c = text; *c && n + 1 < sizeof digits; ++c) {
        if (*c != '.') digits[n++] = *c;
    }
    digits[n] = '\0';
    gnsxls_scratchpad = digits;
}

// The keypad types the angle without its point: a units digit and a tenths digit (a lone digit
// is whole degrees). Anything else, or an angle the profile cannot fly, is refused in place.
void StoreFpaAndLeave() {
    std::string_view typed = gnsxls_scratchpad.view();
    while (!typed.empty() && typed.back() == ' ') typed.remove_suffix(1);
    std::string text(typed.substr(0, 1));
    text += '.';
    if (!typed.empty()) text += typed.substr(1);
    double angle = 0.0;
    if (typed.empty() || typed.size() > kFpaDigits || !ReadTypedDecimal(text.c_str(), angle) ||
        text[0] == '-' || text[0] == '+' || angle < kFpaMin || angle > kFpaMax) {
        ShowGnsXlsRefusal();
        return;
    }
    gnsxls_default_fpa = angle;
    RebuildProfile();
    gnsxls_page = kGnsXlsVnavPage;
    gnsxls_vnav_subpage = 1;
}

// A CRUISE ALT or TRANS LEVEL entry in whole feet. The field's own dashes (no cruise altitude)
// passed over with ENTER read as 0; any other text that is no whole number is a mistype, refused
// in place with the altitude left as it was.
bool ReadDataAltitude(int32_t& feet) {
    if (ScratchpadIs(kUnsetText)) {
        feet = 0;
        return true;
    }
    if (!ReadTypedWhole(gnsxls_scratchpad.c_str(), feet)) {
        ShowGnsXlsRefusal();
        return false;
    }
    return true;
}

void DataEnter() {
    char text[16];
    int32_t feet = 0;
    if (State(kFirstRight) == kGnsXlsFirstArmed) {
        if (!ReadDataAltitude(feet)) return;
        cruise_alt = feet;
        if (cruise_alt >= 1000) {
            toc = 0;
            tod = 0;
            ReactivateActiveRoute();
        } else {
            KeepEnteredCruiseAltitude();
        }
        ResetGnsXlsLineStates();
        State(kFirstRight) = kGnsXlsSecondArmed;
        std::snprintf(text, sizeof text, "%d", TransAlt);
        gnsxls_scratchpad = text;
        gnsxls_clear_on_key = 1;
        gnsxls_entry_pending = 1;
    } else if (State(kFirstRight) == kGnsXlsSecondArmed) {
        if (!ReadDataAltitude(feet)) return;
        TransAlt = feet;
        ResetGnsXlsLineStates();
        State(kFpaLine) = kGnsXlsFirstArmed;
        FpaDigitsToScratchpad();
        gnsxls_clear_on_key = 1;
        gnsxls_entry_pending = 1;
    } else if (State(kFpaLine) == kGnsXlsFirstArmed) {
        StoreFpaAndLeave();
    }
}

void DataLineKey() {
    char text[16];
    if (gnsxls_lsk == kGnsXlsR2) {
        const int32_t state = State(kFirstRight);
        if (state == kGnsXlsSecondArmed) {
            State(kFirstRight) = kGnsXlsNotArmed;
        } else {
            ResetGnsXlsLineStates();
            std::snprintf(text, sizeof text, "%6d",
                          state == kGnsXlsNotArmed ? cruise_alt : TransAlt);
            gnsxls_scratchpad = text;
            State(kFirstRight) = state == kGnsXlsNotArmed ? kGnsXlsFirstArmed : kGnsXlsSecondArmed;
            gnsxls_clear_on_key = 1;
            gnsxls_entry_pending = 1;
        }
        gnsxls_lsk = kGnsXlsNoLineKey;
    } else if (gnsxls_lsk == kGnsXlsR3) {
        if (State(kFpaLine) == kGnsXlsNotArmed) {
            ResetGnsXlsLineStates();
            State(kFpaLine) = kGnsXlsFirstArmed;
            FpaDigitsToScratchpad();
            gnsxls_clear_on_key = 1;
            gnsxls_entry_pending = 1;
        } else {
            State(kFpaLine) = kGnsXlsNotArmed;
        }
        gnsxls_lsk = kGnsXlsNoLineKey;
    }
}

void ArmedField(GnsXlsPageFrame& frame, int32_t x, int32_t y, int32_t cells, const char* text) {
    // A refusal may be longer than the field: the highlight takes it whole.
    const auto length = static_cast<int32_t>(std::strlen(text));
    DrawGnsXlsFieldHighlight(x, y, frame.graphics(), std::max(cells, length));
    frame.Text(x, y, kGnsXlsBlack, "%s", text);
}

// Rebuilt from the route on every draw that needs it; nothing in it outlives the draw.
VnavList vnav_list;

}  // namespace

void DrawGnsXlsVnavPage(GaugeDisplay& display, gfx::Graphics* graphics) {
    GnsXlsPageFrame frame(display, graphics);
    if (PageGnsXlsSubpage(gnsxls_vnav_subpage, gnsxls_vnav_subpage_count)) {
        ResetGnsXlsLineStates();
    }
    VnavList& list = vnav_list;
    BuildList(list);
    gnsxls_vnav_subpage_count = SubpageCount(list);
    // The list shrinks as legs are passed and the marks go: a sub-page it no longer has shows
    // its last one rather than an empty page numbered past the count.
    gnsxls_vnav_subpage = std::clamp(gnsxls_vnav_subpage, 1, gnsxls_vnav_subpage_count);
    frame.Text(90, 0, kGnsXlsWhite, "VNAV   %d/%d", gnsxls_vnav_subpage, gnsxls_vnav_subpage_count);

    // After the hand-over the line states are VNAV DATA's: none of them is read here as a field
    // of this page (its CRUISE ALT would otherwise be disarmed by a TO row showing a mark).
    bool handed_over = false;
    if (gnsxls_enter_key == 1 && State(kDataLine) == kGnsXlsFirstArmed) {
        HandOverToData();
        handed_over = true;
    }
    const char* phase = PhaseText();
    if (phase[0] != '\0') {
        frame.Text(30, 40, std::strcmp(phase, "INVALID") == 0 ? kGnsXlsYellow : kGnsXlsGreen, "%s",
                   phase);
    }
    frame.Text(gnsxls_vnav_subpage == 1 ? 380 : 340, 40, kGnsXlsCyan, "%5.0f", alt);

    if (gnsxls_vnav_subpage == 1) {
        DrawSubpageOne(frame, handed_over);
    } else if (fpln_last >= 1) {
        if (!handed_over) {
            if (gnsxls_enter_key == 1) {
                ListEnter();
                BuildList(list);
            }
            ListLineKey(list);
        }
        DrawListRows(frame, list, !handed_over);
    }

    if (!handed_over && State(kDataLine) == kGnsXlsFirstArmed) {
        DrawGnsXlsFieldHighlight(30, 360, graphics, 5);
        frame.Text(30, 360, kGnsXlsBlack, "DATA?");
    } else {
        frame.Text(30, 360, kGnsXlsWhite, "DATA");
    }
    frame.Text(0, 330, kGnsXlsWhite, "<");
}

void DrawGnsXlsVnavDataPage(GaugeDisplay& display, gfx::Graphics* graphics) {
    GnsXlsPageFrame frame(display, graphics);
    if (gnsxls_enter_key == 1) DataEnter();
    BuildList(vnav_list);
    gnsxls_vnav_subpage_count = SubpageCount(vnav_list);
    DataLineKey();

    frame.Text(90, 0, kGnsXlsWhite, "VNAV  DATA 1/1");
    frame.Text(30, 80, kGnsXlsCyan, "CRUISE ALT");
    if (State(kFirstRight) == kGnsXlsFirstArmed) {
        ArmedField(frame, 340, 80, 6, gnsxls_scratchpad.c_str());
    } else if (cruise_alt == 0) {
        frame.Text(340, 80, kGnsXlsCyan, "------");
    } else {
        frame.Text(340, 80, kGnsXlsCyan, "%6d", cruise_alt);
    }

    frame.Text(30, 120, kGnsXlsCyan, "TRANS LEVEL");
    if (State(kFirstRight) == kGnsXlsSecondArmed) {
        ArmedField(frame, 340, 120, 5, gnsxls_scratchpad.c_str());
    } else {
        frame.Text(340, 120, kGnsXlsCyan, "%6d", TransAlt);
    }

    frame.Text(30, 160, kGnsXlsGreen, "DEFAULT FPA");
    if (State(kFpaLine) == kGnsXlsFirstArmed && gnsxls_scratchpad == kGnsXlsInvalidText) {
        // A refusal is no angle: shown whole, moved left so that it stays on the screen.
        ArmedField(frame, kFpaRefusalX, 160, kRefusalCells, kGnsXlsInvalidText);
    } else if (State(kFpaLine) == kGnsXlsFirstArmed) {
        // The keypad has no point: two digits are the whole entry.
        if (gnsxls_scratchpad.size() > 2) gnsxls_scratchpad = gnsxls_scratchpad.view().substr(0, 2);
        const char* entry = gnsxls_scratchpad.c_str();
        char shown[4] = " . ";
        if (entry[0] != '\0') {
            shown[0] = entry[0];
            shown[2] = entry[1] != '\0' ? entry[1] : '\0';
        }
        ArmedField(frame, 400, 160, 3, shown);
    } else if (gnsxls_default_fpa > 0.0) {
        frame.Text(400, 160, kGnsXlsGreen, "%2.1f", gnsxls_default_fpa);
    } else {
        frame.Text(400, 160, kGnsXlsGreen, "---");
    }

    int32_t preselected = 0;
    execute_calculator_code(kAltSelAltCode, nullptr, &preselected, nullptr);
    frame.Text(30, 240, kGnsXlsCyan, "PRESEL ALT");
    frame.Text(360, 240, kGnsXlsCyan, "%-5d", preselected);

    char value[24];
    frame.Text(30, 280, kGnsXlsGreen, "RANGE (NM)");
    // The range to the top of climb while it lies ahead; once the climb is done there is no
    // point to measure to (the distance back to it would grow every mile).
    const bool range =
        stpos != kNoActiveLeg && stpos >= 1 && cruise_alt != 0 && TocPlaced() && toc == 0;
    FormatFinite(value, "%4.1f", range ? DistanceFromHere(toc_lat, toc_lon) : NAN, "-----");
    frame.Text(360, 280, kGnsXlsGreen, "%s", value);

    frame.Text(30, 320, kGnsXlsCyan, "ETE");
    const RouteClock clock{TruncateToInt(fsv.zulu_hour()), TruncateToInt(fsv.zulu_minute())};
    if (cross_at_nm > 0.0) {
        FormatTimeTo(value, cross_at_nm,
                     gnsxls_fpl_column_choice == kGnsXlsColumnEta ? &clock : nullptr);
    } else {
        std::snprintf(value, sizeof value, "------");
    }
    frame.Text(360, 320, kGnsXlsCyan, "%s", value);
}
