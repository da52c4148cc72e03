#include "gnlu/gnlu_route_edits.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "fms/holds.h"
#include "fms/plan_edits.h"
#include "fms/route_state.h"
#include "fms/vertical_profile.h"
#include "frame/avionics_state.h"
#include "frame/gnlu_state.h"
#include "frame/typed_entries.h"
#include "gnlu/gnlu_keys.h"
#include "navdb/flight_plan.h"
#include "navdb/geometry.h"
#include "navdb/ref_nav_fix.h"
#include "navdb/waypoint_lookup.h"

double along_track_dist = 0.0;

namespace {

bool IsDisco(int32_t i) { return ModFlightPlan[i].ident == kDiscoIdent; }

// Two decimal digits as a number, -1 when they are not both digits.
int32_t TwoDigits(char tens, char units) {
    if (tens < '0' || tens > '9' || units < '0' || units > '9') return -1;
    return (tens - '0') * 10 + (units - '0');
}

// The legs between the origin and the destination.
template <typename Visit>
void ForEachInnerLeg(Visit visit) {
    const int32_t last = mod_fpln_last < kPlanMaxIndex ? mod_fpln_last : kPlanMaxIndex;
    for (int32_t i = 1; i < last; ++i) visit(ModFlightPlan[i].ident.view());
}

// A place/bearing waypoint's name from its reference fix: numbered one past the names of that
// fix already in the route, in the fix's two- or three-letter form.
void NameUserWaypoint(NavDbRecord& candidate) {
    const std::string_view ident = candidate.ident.view();
    const std::string_view two = ident.substr(0, 2);
    const std::string_view three = ident.substr(0, 3);
    int32_t n = 1;
    bool two_letters = false;
    ForEachInnerLeg([&](std::string_view leg) {
        if (leg.size() == 2 && leg == two) {
            n = 1;
            two_letters = true;
        }
        if (leg.size() == 3 && leg == three) n = 1;
        if (leg.size() == 5 && leg.substr(0, 3) == three) {
            const int32_t m = TwoDigits(leg[3], leg[4]);
            if (m >= n) n = m + 1;
        }
        if (leg.size() == 4 && leg.substr(0, 2) == two) {
            two_letters = true;
            const int32_t m = TwoDigits(leg[2], leg[3]);
            if (m >= n) n = m + 1;
        }
    });
    char name[16];
    const std::string prefix(two_letters ? two : three);
    std::snprintf(name, sizeof name, two_letters ? "%2s%02d" : "%3s%02d", prefix.c_str(),
                  static_cast<int>(n % 100));
    candidate.ident = name;
    candidate.kind = "WPT";
    pbd_dist = 0;
    pbd_brg = -1.0;
    pbd_brg2 = -1.0;
}

bool NameInRoute(std::string_view name) {
    const int32_t last = mod_fpln_last < kPlanMaxIndex ? mod_fpln_last : kPlanMaxIndex;
    for (int32_t i = 0; i <= last; ++i) {
        if (ModFlightPlan[i].ident == name) return true;
    }
    return false;
}

// "BBB" + two digits, the first number no leg of the route bears.
void AlongTrackName(std::string_view fix, char (&name)[16]) {
    const std::string prefix(fix.substr(0, 3));
    for (int n = 1; n <= 99; ++n) {
        std::snprintf(name, sizeof name, "%s%02d", prefix.c_str(), n);
        if (!NameInRoute(name)) return;
    }
}

// One past the highest "WPTnn" between the origin and the destination.
int32_t NextPresentPositionNumber() {
    int32_t n = 1;
    ForEachInnerLeg([&](std::string_view leg) {
        if (leg.size() != 5 || leg.substr(0, 3) != "WPT") return;
        const int32_t m = TwoDigits(leg[3], leg[4]);
        if (m >= n) n = m + 1;
    });
    return n;
}

}  // namespace

int32_t HoldAtModLeg(int32_t leg) {
    for (int32_t n = 1; n <= hold_count; ++n) {
        if (HoldModIndex(n) == leg) return n;
    }
    return 0;
}

void DeleteGnluRouteEntry(int32_t i, int32_t plain) {
    if (mod_fpln_last > 1 && i >= 1 && i < mod_fpln_last) {
        // As for every other removal of a leg, the active route keeps the leg's hold until EXEC,
        // so that ERASE gives it back; a route not yet active loses it at once.
        const int32_t n = HoldAtModLeg(i);
        if (n > 0 && fms_fpln_active < kRouteActive) UpdateHoldPage(Hold(n).act_leg, 0);
        ModFlightPlan[i].hold = 0;
        if (plain == 0 && i > 1 && i < mod_fpln_last - 1 && !IsDisco(i - 1) && !IsDisco(i + 1)) {
            MakePlaceholderLeg(ModFlightPlan[i], kDiscoIdent);
        } else {
            RemovePlanLeg(PlanId::Mod, i);
        }
    }
    gnlu_scratchpad_msg.clear();
    if (fms_fpln_active == kRouteActive) StepRouteState();
}

bool InsertGnluLeg(int32_t k, int32_t c) {
    if (k < 1 || k > mod_fpln_last) return false;
    const bool along_track = along_track_dist != 0.0;
    if (!along_track && (c < 1 || c > wpt_candidate_count)) return false;

    double p_lat = 0.0;
    double p_lon = 0.0;
    char along_name[16] = {};
    // Beyond the destination there is no leg to take a course to.
    if (along_track && along_track_dist > 0.0 && k >= mod_fpln_last) return false;
    if (along_track) {
        const FlightPlanLeg& fix = ModFlightPlan[k];
        // Along the route from a fix: a gap is none, and the course runs to the fix across a gap.
        if (IsPlaceholderLeg(fix)) return false;
        const int32_t toward = along_track_dist > 0.0
                                   ? NextPositionedLeg(ModFlightPlan, k + 1, mod_fpln_last)
                                   : LegFlownFrom(ModFlightPlan, k);
        if (toward < 0) return false;
        double dist = 0.0;
        double course = 0.0;
        CalcDistCourse(fix.lat, fix.lon, ModFlightPlan[toward].lat, ModFlightPlan[toward].lon, dist,
                       course);
        CalcPointAtCourseDist(fix.lat, fix.lon, course,
                              along_track_dist > 0.0 ? along_track_dist : -along_track_dist, p_lat,
                              p_lon);
        AlongTrackName(fix.ident.view(), along_name);
        if (along_track_dist > 0.0) ++k;
        c = 1;
    }
    NavDbRecord& candidate = WptCandidates(c);
    const bool present_position = !along_track && candidate.ident == "HOLD PPOS";

    // Room for the leg and its discontinuity is made only when both fit: a full route stays as
    // it was.
    const int32_t last_after = mod_fpln_last + 1;
    const bool disco = k < last_after - 1 && !IsDisco(k) && !present_position && !along_track;
    if (last_after + (disco ? 1 : 0) >= mod_fpln_capacity) return false;

    if (mod_stpos == kNoActiveLeg) mod_stpos = 1;
    OpenPlanSlot(PlanId::Mod, k, mod_fpln_capacity);

    if (along_track) {
        candidate.ident = along_name;
        candidate.lat = p_lat;
        candidate.lon = p_lon;
        // A point of the route, not the navaid the list last held.
        candidate.kind = "WPT";
        candidate.info.clear();
    } else if (pbd_dist > 0) {
        CalcPointAtCourseDist(candidate.lat, candidate.lon, pbd_brg + mag_var, pbd_dist,
                              candidate.lat, candidate.lon);
        NameUserWaypoint(candidate);
    } else if (pbd_dist == 0 && pbd_brg2 >= 0.0) {
        NameUserWaypoint(candidate);
    }
    if (present_position) {
        char name[16];
        std::snprintf(name, sizeof name, "%3s%02d", "WPT",
                      static_cast<int>(NextPresentPositionNumber() % 100));
        candidate.ident = name;
    }

    FlightPlanLeg& leg = ModFlightPlan[k];
    MakePlaceholderLeg(leg, candidate.ident.c_str());
    leg.lat = candidate.lat;
    leg.lon = candidate.lon;
    leg.type = candidate.kind.view();
    leg.freq = candidate.info.view();

    if (k == ChangeFirstLeg() && fms_fpln_active >= kRouteActive) {
        ArmDirectFromPresentPosition();
        direct_ppos_flag = 1;
    }
    if (disco) {
        OpenPlanSlot(PlanId::Mod, k + 1, mod_fpln_capacity);
        MakePlaceholderLeg(ModFlightPlan[k + 1], kDiscoIdent);
    }
    StepRouteStateForEdit();
    if (direct_to_state == kDirectToHoldAt) direct_to_state = kDirectToArmed;
    along_track_dist = 0.0;
    return true;
}

namespace {

// The speed word: whole knots, none when the word is empty (the range is checked with the
// altitude). A word that is no whole number above 0 is a mistype.
bool ReadConstraintSpeed(std::string_view word, double& knots) {
    knots = 0.0;
    if (word.empty()) return true;
    int32_t value = 0;
    if (!ReadTypedWhole(std::string(word).c_str(), value) || value <= 0) return false;
    knots = value;
    return true;
}

// The altitude word: whole feet or a flight level, 0 when the word is empty, with the
// qualifier "A" or "B" as the fifth or sixth character (5000A, 10000B). Anything else in the
// word, a qualifier after a flight level's three digits among it, is a mistype: dropped, it
// would change the constraint the pilot typed.
bool ReadConstraintAltitude(std::string_view word, double& feet, char& qualifier) {
    feet = 0.0;
    qualifier = '\0';
    if (word.empty()) return true;
    const char last = word.back();
    if ((word.size() == 5 || word.size() == 6) && (last == 'A' || last == 'B')) {
        qualifier = last;
        word.remove_suffix(1);
    }
    int32_t value = 0;
    if (!ReadTypedWhole(std::string(word).c_str(), value)) return false;
    feet = value;
    return true;
}

// The next blank-separated word of `text` from `at`.
std::string_view NextWord(std::string_view text, size_t& at) {
    while (at < text.size() && text[at] == ' ') ++at;
    const size_t start = at;
    while (at < text.size() && text[at] != ' ') ++at;
    return text.substr(start, at - start);
}

constexpr double kMaxConstraintAlt = 99000.0;
constexpr double kMaxFlightLevelFeet = 50000.0;
constexpr double kMinConstraintSpeed = 100.0;
constexpr double kMaxConstraintSpeed = 400.0;

}  // namespace

void ParseGnluSpdAltEntry(int32_t k) {
    if (k < 1 || k > mod_fpln_last || gnlu_scratchpad.empty()) return;
    char copy[kGnluScratchpadMax + 1];
    std::snprintf(copy, sizeof copy, "%s", gnlu_scratchpad.c_str());
    for (char& ch : copy) {
        if (ch == '/' || ch == 'F' || ch == 'L') ch = ' ';
    }
    const std::string_view text(copy);
    size_t at = 0;
    std::string_view w1 = NextWord(text, at);
    std::string_view w2 = NextWord(text, at);
    if (w2.empty() && gnlu_scratchpad.view().back() != '/') {
        w2 = w1;
        w1 = {};
    }
    double s = 0.0;
    double a = 0.0;
    char qualifier = '\0';
    const bool feet = !w2.empty() && w2[0] == '0';

    bool valid = ReadConstraintSpeed(w1, s) && ReadConstraintAltitude(w2, a, qualifier) &&
                 NextWord(text, at).empty();
    if (a <= 0.0 || a > kMaxConstraintAlt) {
        if (!(a == 0.0 && s >= kMinConstraintSpeed)) valid = false;
    } else if (a < 1000.0 && !feet && a * 100.0 > kMaxFlightLevelFeet) {
        valid = false;
    }
    if (s > 0.0 && (s < kMinConstraintSpeed || s > kMaxConstraintSpeed)) valid = false;
    if (!valid) {
        gnlu_scratchpad_msg = kGnluInvalidEntryMsg;
        return;
    }

    if (fms_fpln_active == kRouteActive) CopyFlightPlanToMod();
    FlightPlanLeg& leg = ModFlightPlan[k];
    if (a > 0.0) {
        if (a < 1000.0 && !feet) a *= 100.0;
        leg.alt = a;
        leg.restr = 1;
        leg.alt_qual = 0;
        if (qualifier == 'A') {
            leg.alt_qual = 1;
            leg.restr = 0;
            // At or above is a constraint only in the descent: below the cruise altitude with a
            // higher leg before it.
            if (a < cruise_alt) {
                for (int32_t i = 1; i <= k; ++i) {
                    if (ModFlightPlan[i].alt > a) {
                        leg.restr = 1;
                        break;
                    }
                }
            }
        } else if (qualifier == 'B') {
            leg.alt_qual = 2;
        }
    }
    if (s >= kMinConstraintSpeed) {
        leg.ias = s;
        leg.restr = leg.restr == 1 ? 3 : 2;
    }
    StepRouteStateForEdit();
    gnlu_scratchpad.clear();
}

void TakeGnluSelectedWpt(int32_t n) {
    if (n < 1 || n > wpt_candidate_count) return;
    const NavDbRecord& picked = WptCandidates(n);
    ref_nav_ident = picked.ident;
    ref_nav_lat = picked.lat;
    ref_nav_lon = picked.lon;
    ref_nav_kind = picked.kind;
    ref_nav_freq = picked.info;
    ref_nav_elev = picked.apt_info;
}

void ResetGnluRouteEdits() { along_track_dist = 0.0; }
