// RTE LEGS: the route leg by leg, five lines a sub-page, with holds and discontinuities on lines
// of their own, and the line keys that edit the modified route from it.
#include <cstdio>
#include <cstring>
#include <string>

#include "fms/holds.h"
#include "fms/plan_edits.h"
#include "fms/route_editing.h"
#include "fms/route_state.h"
#include "frame/avionics_state.h"
#include "frame/control_state.h"
#include "frame/ehsi_state.h"
#include "frame/gnlu_state.h"
#include "frame/settings.h"
#include "frame/typed_entries.h"
#include "gnlu/gnlu_keys.h"
#include "gnlu/gnlu_pages.h"
#include "gnlu/gnlu_route_edits.h"
#include "gnlu/gnlu_route_pages.h"
#include "gnlu/gnlu_screen.h"
#include "navdb/flight_plan.h"
#include "navdb/geometry.h"
#include "navdb/waypoint_lookup.h"

namespace {

constexpr int32_t kLines = 5;
constexpr char kDegreeSign = static_cast<char>(0xB0);
constexpr const char* kInvalidDelete = "INVALID DELETE";
constexpr const char* kNotInDatabase = "NOT IN DATABASE";
// The intercept leg starts this far (nm) beyond the aircraft's distance to the fix.
constexpr double kInterceptLeadNm = 25.0;

// The active leg of the route shown, 999 when stpos names none of its legs (999, the lone
// direct-to fix, or an index past the route).
int32_t ActiveLeg(int32_t last) {
    return stpos >= 1 && stpos <= last && stpos <= kPlanMaxIndex ? stpos : kNoActiveLeg;
}

// What one draw works out before the keys act.
struct LegsView {
    PlanId plan = PlanId::Mod;
    int32_t last = -1;           // the plan's last leg, at most kPlanMaxIndex
    int32_t active = 0;          // the active leg, 999 none
    int32_t first = 1;           // the first leg of the sub-page shown
    int32_t s[kLines + 1] = {};  // the leg of each line 1..5 (a hold line repeats its leg)
    bool hold_line[kLines + 1] = {};
};

FlightPlanBuffer& Shown(const LegsView& v) { return PlanLegs(v.plan); }

// A leg with a line of its own: every leg after the origin but the destination slot at the end,
// whose place the end line takes. A route that ends at a fix (its destination deleted) lists that
// fix: the leg its pilot may fly, hold at or restrict.
bool ListedLeg(const FlightPlanBuffer& p, int32_t leg, int32_t last) {
    return leg >= 1 && (leg < last || (leg == last && PlanEndsAtFix(p, last)));
}

// The leg the first sub-page starts at. A change begun while no leg of the route was flown (none
// active, or a direct-to a lone fix) saved no leg of it: the page starts at the route's first.
int32_t StartLeg(const LegsView& v) {
    if (fms_fpln_active == kRouteModPending && mod_saved_stpos > 0 &&
        mod_saved_stpos != kDirectToFixLeg && mod_saved_stpos != kNoActiveLeg) {
        return mod_saved_stpos;
    }
    return v.active == kNoActiveLeg ? 1 : v.active;
}

// The sub-pages cover every line from the start leg to the end, so that paging reaches the last
// leg also of a route with no leg flown.
void CountAndPage(LegsView& v) {
    const int32_t lines =
        v.last - StartLeg(v) + 1 + hold_count + (PlanEndsAtFix(Shown(v), v.last) ? 1 : 0);
    const int32_t count = (lines + kLines - 1) / kLines;
    gnlu_legs_subpage_count = count < 1 ? 1 : count;

    if (gnlu_next_page_key == 1) {
        ++gnlu_legs_subpage;
        if (gnlu_legs_subpage > gnlu_legs_subpage_count) gnlu_legs_subpage = 1;
    } else if (gnlu_prev_page_key == 1) {
        --gnlu_legs_subpage;
        if (gnlu_legs_subpage < 1) gnlu_legs_subpage = gnlu_legs_subpage_count;
    }
    if (gnlu_legs_subpage < 1) gnlu_legs_subpage = 1;
}

void FindFirstLeg(LegsView& v) {
    const int32_t start = StartLeg(v);
    int32_t first = start;
    if (gnlu_legs_subpage > 1) {
        // A sub-page far past a route that has since shrunk stays empty rather than counting.
        const int64_t far = start + int64_t{kLines} * (gnlu_legs_subpage - 1);
        first = far > v.last + 1 ? v.last + 1 : static_cast<int32_t>(far);
        // A hold line before the sub-page pushes the legs one line on.
        for (int32_t i = start; i < first && i <= v.last; ++i) {
            if (Shown(v)[i].hold > 0) --first;
        }
    }
    if (first > v.last + 1) first = v.last + 1;
    if (first < 1) first = 1;
    v.first = first;
}

void BuildLineTable(LegsView& v) {
    const int32_t f = v.first;
    v.s[1] = f - 1 >= 0 && ModFlightPlan[f - 1].hold > 0 ? f - 1 : f;
    v.hold_line[1] = v.s[1] == f - 1;
    for (int32_t k = 1; k < kLines; ++k) {
        const bool own_line = (k == 1 && v.s[1] == f) || (k > 1 && v.s[k] != v.s[k - 1]);
        const bool holds = FlightPlanBuffer::IsIndex(v.s[k]) && ModFlightPlan[v.s[k]].hold > 0;
        v.s[k + 1] = holds && own_line ? v.s[k] : v.s[k] + 1;
        v.hold_line[k + 1] = v.s[k + 1] == v.s[k];
    }
}

bool ScratchpadIsIdentOf(int32_t leg) { return ModFlightPlan[leg].ident == gnlu_scratchpad.view(); }

// The waypoint search of the scratchpad; the number of candidates, "NOT IN DATABASE" for none.
int32_t ResolveScratchpad() {
    wpt_entry = gnlu_scratchpad.view();
    ResolveWaypointEntry(0);
    if (wpt_candidate_count < 1) gnlu_scratchpad_msg = kNotInDatabase;
    return wpt_candidate_count;
}

void OpenSelectWaypoint(int32_t leg) {
    gnlu_select_wpt_leg = leg;
    gnlu_return_page = kGnluRteLegsPage;
    gnlu_page = kGnluSelectWptPage;
}

void Insert(int32_t leg, int32_t candidate) {
    if (InsertGnluLeg(leg, candidate)) {
        gnlu_scratchpad.clear();
    } else {
        along_track_dist = 0.0;
        gnlu_scratchpad_msg = kGnluInvalidEntryMsg;
    }
}

// Farther than any route goes: a distance typed that long is a mistype.
constexpr double kLongestAlongTrackNm = 100000.0;

// "FIX/10" on the line of FIX: a waypoint 10 nm after it (before it when negative), "FIX/2.5"
// two and a half.
void AlongTrackEntry(int32_t leg, size_t slash) {
    const std::string_view text = gnlu_scratchpad.view();
    const std::string_view fix = text.substr(0, slash);
    std::string_view after = text.substr(slash + 1);
    const bool before = !after.empty() && after.front() == '-';
    if (before) after.remove_prefix(1);
    const std::string distance_text(after);
    double dist = 0.0;
    if (!(ModFlightPlan[leg].ident == fix) || !ReadTypedDistance(distance_text.c_str(), dist) ||
        dist >= kLongestAlongTrackNm) {
        gnlu_scratchpad_msg = kGnluInvalidEntryMsg;
        return;
    }
    along_track_dist = before ? -dist : dist;
    Insert(leg, 0);
}

void LeftKey(const LegsView& v, int32_t line) {
    const int32_t leg = v.s[line];
    if (leg < 0 || leg > mod_fpln_last) return;
    if (gnlu_scratchpad_msg == kGnluDeleteMsg) {
        if (v.hold_line[line]) {
            if (const int32_t n = HoldAtModLeg(leg); n > 0) EraseHold(n);
        } else if (leg < mod_fpln_last) {
            DeleteGnluRouteEntry(leg, 0);
        } else {
            gnlu_scratchpad_msg = kInvalidDelete;
        }
        return;
    }
    if (leg < 1) return;
    if (!gnlu_scratchpad.empty()) {
        const std::string_view text = gnlu_scratchpad.view();
        if (direct_to_state == kDirectToHoldAt && text.substr(0, 8) == kGnluHoldAtPrefix) {
            const int32_t candidate = gnlu_hold_at_candidate;
            gnlu_hold_at_candidate = 0;
            if (candidate < 1 || candidate > wpt_candidate_count ||
                !InsertGnluLeg(leg, candidate)) {
                gnlu_scratchpad_msg = kGnluInvalidEntryMsg;
                return;
            }
            CreateHoldAtLeg(leg, 1);
            gnlu_scratchpad.clear();
            return;
        }
        for (int32_t a = leg; a <= mod_fpln_last && a <= kPlanMaxIndex; ++a) {
            if (ScratchpadIsIdentOf(a)) {
                DirectToMod(leg, a);
                return;
            }
        }
        const size_t slash = text.find('/');
        if (slash != std::string_view::npos && slash >= 2 && slash <= 5) {
            AlongTrackEntry(leg, slash);
            return;
        }
        const int32_t found = ResolveScratchpad();
        if (found > 1) {
            OpenSelectWaypoint(leg);
            gnlu_scratchpad.clear();
        } else if (found == 1) {
            Insert(leg, 1);
        }
        return;
    }
    if (ListedLeg(ModFlightPlan, leg, mod_fpln_last)) {
        gnlu_scratchpad = ModFlightPlan[leg].ident.view();
        if (direct_to_state == kDirectToArmed) gnlu_direct_to_leg = leg;
        if (direct_to_state == kDirectToHoldAt) gnlu_hold_at_leg = leg;
    }
}

bool IsModLeg(int32_t leg) { return leg >= 1 && leg <= mod_fpln_last && leg <= kPlanMaxIndex; }

void LeftKey6() {
    if (fms_fpln_active == kRouteModPending) {
        CloseRouteModification();
        return;
    }
    if (gnlu_scratchpad.empty()) return;
    if (direct_to_state == kDirectToArmed) {
        if (gnlu_direct_to_leg > 0) {
            const int32_t leg = gnlu_direct_to_leg;
            gnlu_direct_to_leg = 0;
            if (!IsModLeg(leg)) {
                gnlu_scratchpad_msg = kGnluInvalidEntryMsg;
                return;
            }
            if (fms_fpln_active == kRouteActive) StepRouteState();
            mod_saved_stpos = leg;
            FlightPlanLeg& to = ModFlightPlan[leg];
            if (to.crs <= -1.0) {
                const FlightPlanLeg& before = ModFlightPlan[leg - 1];
                double dist = 0.0;
                double course = 0.0;
                CalcDistCourse(before.lat, before.lon, to.lat, to.lon, dist, course);
                to.crs = MagneticCourse(course);
            }
            gnlu_scratchpad.clear();
            return;
        }
        const int32_t found = ResolveScratchpad();
        if (found < 1) return;
        // Only a leg of the route can take the fix.
        if (!IsModLeg(stpos)) {
            gnlu_scratchpad_msg = kGnluInvalidEntryMsg;
            return;
        }
        if (found > 1) {
            OpenSelectWaypoint(stpos);
            gnlu_scratchpad.clear();
        } else {
            Insert(stpos, 1);
        }
        return;
    }
    if (direct_to_state == kDirectToHoldAt) {
        if (gnlu_hold_at_leg > 0) {
            const int32_t leg = gnlu_hold_at_leg;
            if (!IsModLeg(leg)) {
                gnlu_hold_at_leg = 0;
                gnlu_scratchpad_msg = kGnluInvalidEntryMsg;
                return;
            }
            CreateHoldAtLeg(leg, 1);
            gnlu_scratchpad.clear();
            gnlu_page = kGnluRteHoldPage;
            return;
        }
        const int32_t found = ResolveScratchpad();
        if (found > 1) {
            OpenSelectWaypoint(0);
        } else if (found == 1) {
            gnlu_hold_at_candidate = 1;
            char entry[kGnluScratchpadMax + 1];
            std::snprintf(entry, sizeof entry, "%s%s", kGnluHoldAtPrefix, gnlu_scratchpad.c_str());
            gnlu_scratchpad = entry;
        }
    }
}

void RightKey(const LegsView& v, int32_t line, int32_t key) {
    const int32_t leg = v.s[line];
    if (leg < 1 || leg > mod_fpln_last) return;
    FlightPlanLeg& at = ModFlightPlan[leg];
    if (gnlu_scratchpad_msg == kGnluDeleteMsg) {
        at.alt = at.ias = at.mach = kNoValue;
        at.restr = at.alt_qual = 0;
        gnlu_scratchpad_msg.clear();
        if (fms_fpln_active == kRouteActive) StepRouteState();
        return;
    }
    if (!gnlu_scratchpad.empty()) {
        ParseGnluSpdAltEntry(leg);
        return;
    }
    if (at.alt <= 0.0 || (at.ias <= 0.0 && at.mach <= 0.0)) return;
    char text[64];
    if (at.mach > 0.0) {
        std::snprintf(text, sizeof text, "%1.2f/%-3.0f", at.mach, at.alt);
    } else if (key == kGnluR2 || key == kGnluR3) {
        std::snprintf(text, sizeof text, "%.0f/%-3.0f", at.ias, at.alt);
    } else {
        std::snprintf(text, sizeof text, "%5.0f/%-3.0f", at.ias, at.alt);
    }
    gnlu_scratchpad = text;
}

void InterceptCourse() {
    if (gnlu_scratchpad.empty()) return;
    if (mod_fpln_last < 1) {
        gnlu_scratchpad_msg = kGnluInvalidEntryMsg;
        return;
    }
    // A mistyped course must not become one EXEC flies.
    int32_t course = 0;
    if (!ReadTypedCourse(gnlu_scratchpad.c_str(), course)) {
        gnlu_scratchpad_msg = kGnluInvalidEntryMsg;
        return;
    }
    // The course is the one of the leg the direct-to made active, the MOD pages' first line,
    // whichever leg of the route that is.
    const int32_t leg = ChangeFirstLeg();
    if (leg > mod_fpln_last) {
        gnlu_scratchpad_msg = kGnluInvalidEntryMsg;
        return;
    }
    FlightPlanLeg& fix = ModFlightPlan[leg];
    fix.crs = course;
    double dist = 0.0;
    double ignored = 0.0;
    CalcDistCourse(lat, lon, fix.lat, fix.lon, dist, ignored);
    double reciprocal = course - 180.0;
    if (reciprocal < 0.0) reciprocal += 360.0;
    CalcPointAtCourseDist(fix.lat, fix.lon, reciprocal + mag_var, dist + kInterceptLeadNm,
                          direct_from_lat, direct_from_lon);
    direct_from_id = kDirectIdent;
    gnlu_scratchpad.clear();
}

void HoldPresentPosition() {
    // The hold goes on the leg flown: none (a direct-to a lone fix, no active leg) refuses the key
    // before it begins a change, so that no MOD stands over an unchanged route.
    const int32_t flown_last = fms_fpln_active == kRouteActive ? fpln_last : mod_fpln_last;
    if (stpos < 1 || stpos > flown_last || stpos > kPlanMaxIndex) {
        gnlu_scratchpad_msg = kGnluInvalidEntryMsg;
        return;
    }
    if (fms_fpln_active == kRouteActive) {
        CopyFlightPlanToMod();
        StepRouteState();
    }
    wpt_candidate_count = 1;
    NavDbRecord& here = WptCandidates(1);
    here = NavDbRecord();
    here.ident = "HOLD PPOS";
    here.lat = lat;
    here.lon = lon;
    here.kind = "I";
    const int32_t leg = stpos;
    if (!IsModLeg(leg) || !InsertGnluLeg(leg, 1)) {
        gnlu_scratchpad_msg = kGnluInvalidEntryMsg;
        return;
    }
    CreateHoldAtLeg(leg, 1);
    gnlu_page = kGnluRteHoldPage;
}

void Step(const LegsView& v) {
    const int32_t home = v.active == kNoActiveLeg ? 1 : v.active;
    ++ehsi_plan_wpt;
    if (ehsi_plan_wpt > v.first + kLines - 1) {
        ++gnlu_legs_subpage;
        ehsi_plan_wpt = 0;
        if (gnlu_legs_subpage > gnlu_legs_subpage_count) {
            gnlu_legs_subpage = 1;
            ehsi_plan_wpt = home;
        }
    }
    if (ehsi_plan_wpt >= v.last) {
        gnlu_legs_subpage = 1;
        ehsi_plan_wpt = home;
    }
}

void RightKey6(const LegsView& v) {
    if (direct_to_state == kDirectToArmed) {
        InterceptCourse();
        return;
    }
    if (direct_to_state == kDirectToHoldAt && stpos != kNoActiveLeg) {
        HoldPresentPosition();
        return;
    }
    if (ehsi_mode == kEhsiPlan) {
        Step(v);
    } else if (fms_fpln_active == kRouteEntering) {
        StepRouteState();
    } else {
        gnlu_page = kGnluRoutePage;
    }
}

void ActOnKey(const LegsView& v) {
    const int32_t key = gnlu_lsk;
    if (key >= kGnluL1 && key <= kGnluL5) LeftKey(v, key - kGnluL1 + 1);
    if (key == kGnluL6) LeftKey6();
    if (key >= kGnluR1 && key <= kGnluR5) RightKey(v, key - kGnluR1 + 1, key);
    if (key == kGnluR6) RightKey6(v);
}

// --- drawing ---

void DrawConstraint(GnluScreen& screen, const LegsView& v, const FlightPlanLeg& leg, float y) {
    const bool active_plan = v.plan == PlanId::Active;
    double a = leg.alt;
    if (active_plan && a != kNoValue)
        a = static_cast<double>(static_cast<int64_t>(a / 100.0)) * 100.0;
    const double s = leg.ias;
    const double m = active_plan && leg.alt >= 30000.0 ? leg.mach : 0.0;
    int32_t kind = 0;
    const char* suffix = "";
    if (leg.restr == 1 || leg.alt_qual > 0) {
        kind = 1;
        if (leg.alt_qual == 1) suffix = "A";
        if (leg.alt_qual == 2) suffix = "B";
    }
    if (leg.restr == 2) kind = 2;
    if (leg.restr == 3 || (!active_plan && leg.alt_qual > 0)) kind = 3;

    char alt_text[32];
    if (TransAlt < a) {
        std::snprintf(alt_text, sizeof alt_text, "FL%03.0f%s", a / 100.0, suffix);
    } else {
        std::snprintf(alt_text, sizeof alt_text, "%5.0f%s", a, suffix);
    }
    const bool no_speed = s == kNoValue;
    const bool no_alt = a == kNoValue;
    if (no_speed && no_alt) {
        screen.Text(215, y, GnluFont::kLarge, "----");
        screen.Text(273, y, GnluFont::kLarge, "/");
        screen.Text(295, y, GnluFont::kLarge, "------");
        return;
    }
    const float low = y + 10;
    if (no_speed) {
        screen.Text(215, low, GnluFont::kLarge, "----");
    } else {
        char speed[32];
        if (!no_alt && m > 0.1) {
            std::snprintf(speed, sizeof speed, "%.2f", m);
        } else {
            std::snprintf(speed, sizeof speed, "%5.0f", s);
        }
        if (kind == 2 || kind == 3) {
            screen.Text(210, low, GnluFont::kLarge, speed);
        } else {
            screen.Text(215, low, GnluFont::kMedium, speed);
        }
    }
    screen.Text(273, low, GnluFont::kLarge, "/");
    if (no_alt) {
        screen.Text(295, low, GnluFont::kLarge, "------");
    } else if (no_speed || kind == 1 || kind == 3) {
        screen.Text(295, low, GnluFont::kLarge, alt_text);
    } else {
        screen.Text(295, low, GnluFont::kMedium, alt_text);
    }
}

// The magnetic course and distance to leg i as the line's label shows them. The active leg is
// measured from the aircraft; so is, in MOD, the direct-to fix's line, whose leg EXEC starts at
// the aircraft: the fix before is no longer flown from.
void CourseAndDistance(const LegsView& v, int32_t i, double& course, double& dist) {
    const FlightPlanBuffer& p = Shown(v);
    const FlightPlanLeg& to = p[i];
    const bool from_aircraft = v.plan == PlanId::Active
                                   ? i == v.active
                                   : direct_from_id == kDirectIdent && i == StartLeg(v);
    double true_course = 0.0;
    if (from_aircraft) {
        CalcDistCourse(lat, lon, to.lat, to.lon, dist, true_course);
    } else {
        CalcDistCourse(p[i - 1].lat, p[i - 1].lon, to.lat, to.lon, dist, true_course);
    }
    course = true_course - mag_var;
    const bool own_course = from_aircraft || (v.plan == PlanId::Mod && i == StartLeg(v));
    if (own_course && to.crs > -1.0) course = to.crs;
    // Brought back into 0.5..360.5 whichever way it came: a zero-length leg gives a true course
    // of 360, which the variation takes past 360.
    if (course >= 360.0) course -= 360.0;
    if (course < 0.5) course += 360.0;
}

void DrawLegLines(GnluScreen& screen, const LegsView& v) {
    const FlightPlanBuffer& p = Shown(v);
    int32_t n = 0;
    float y = 43;
    const bool last_listed = PlanEndsAtFix(p, v.last);
    // One step past the last leg draws the hold of a listed last leg on the line after it.
    for (int32_t i = v.first; i <= v.last + 1; ++i) {
        if (i > v.last && !(last_listed && p[v.last].hold > 0)) break;
        if (++n > kLines) return;
        if (i >= 1 && p[i - 1].hold > 0 && (i <= v.last || last_listed)) {
            screen.Text(20, y - 15, GnluFont::kSmall, "H O L D   A T");
            screen.Textf(0, y, GnluFont::kLarge, "%-5s", p[i - 1].ident.c_str());
            screen.Text(130, y, GnluFont::kSmall, "- - - - / - - - - - -");
            y += 44;
            if (i > v.last) break;
            if (++n > kLines) return;
        }
        const FlightPlanLeg& leg = p[i];
        if (leg.ident == kDiscoIdent) {
            if (i < v.last) {
                screen.Text(5, y - 14, GnluFont::kSmall, "T H E N");
                DrawGnluEntryBoxes(screen, 1, static_cast<int32_t>(y) + 5, 5);
            }
            y += 44;
            continue;
        }
        if (i == v.last && !last_listed) break;
        double course = 0.0;
        double dist = 0.0;
        CourseAndDistance(v, i, course, dist);
        // Without an active leg every leg lies after it.
        const int32_t after = v.active == kNoActiveLeg ? 0 : v.active;
        if (p[i - 1].ident == kDiscoIdent && i > after) {
            screen.Text(7, y - 15, GnluFont::kSmall,
                        ". .  R O U T E  D I S C O N T I N U I T Y  .");
        } else {
            char label[16];
            std::snprintf(label, sizeof label, "%03.0f%c", course, kDegreeSign);
            screen.Text(20, y - 15, GnluFont::kSmall, label);
            screen.Textf(100, y - 15, GnluFont::kSmall, "%5.0f NM", dist);
        }
        char ident[24];
        std::snprintf(ident, sizeof ident, "%-5s", leg.ident.c_str());
        const bool active = fms_fpln_active == kRouteActive && i == v.active;
        screen.Text(0, y, GnluFont::kLarge, ident, active ? kGnluMagenta : kGnluTextColour);
        if (ehsi_mode == kEhsiPlan && i == ehsi_plan_wpt)
            screen.Text(80, y, GnluFont::kLarge, "<CTR>");
        DrawConstraint(screen, v, leg, y);
        y += 44;
    }
    screen.Text(0, y + 7, GnluFont::kSmall, "- - - - - -");
}

void DrawBottomLines(GnluScreen& screen) {
    const bool plan_mode = ehsi_mode == kEhsiPlan;
    if (direct_to_state == kDirectToNone) {
        if (fms_fpln_active == kRouteModPending) {
            if (plan_mode) {
                screen.Text(0, 238, GnluFont::kLarge, "------------------");
                screen.Text(290, 248, GnluFont::kSmall, "M A P  C T R");
            } else {
                screen.Text(0, 238, GnluFont::kLarge, "........................");
            }
        } else {
            screen.Text(0, 248, GnluFont::kSmall, "  R N P / A C T U A L");
            if (plan_mode) {
                screen.Text(180, 238, GnluFont::kLarge, "------");
                screen.Text(290, 248, GnluFont::kSmall, "M A P  C T R");
            } else {
                screen.Text(170, 238, GnluFont::kLarge, "-------------");
            }
            screen.Text(0, 263, GnluFont::kSmall, "  1 . 0 0 / 0 . 0 0 N M");
        }
    } else if (direct_to_state == kDirectToArmed) {
        if (fms_fpln_active > kRouteEntering) {
            screen.Text(
                0, 248, GnluFont::kSmall,
                ". . . . . . . . . . . . . . . . . . . . . . . . . . . . . I N T C    C R S");
            // The field shows the course of the leg the entry writes it on.
            const int32_t leg = ChangeFirstLeg();
            if (leg <= mod_fpln_last && ModFlightPlan[leg].crs > -1.0) {
                char text[16];
                std::snprintf(text, sizeof text, "%03.0f%c", ModFlightPlan[leg].crs, kDegreeSign);
                screen.Text(320, 268, GnluFont::kLarge, text);
            } else {
                DrawGnluEntryBoxes(screen, 320, 268, 3);
            }
        }
    } else if (direct_to_state == kDirectToHoldAt) {
        screen.Text(0, 248, GnluFont::kSmall,
                    "- - - - - - - - - H O L D  A T  - - - - - - - - - -");
        if (hold_pt_idx == 0) DrawGnluEntryBoxes(screen, 5, 268, 5);
        screen.Text(260, kGnluLowestLargeRowY, GnluFont::kLarge, "   PPOS>");
    }
}

void DrawPrompts(GnluScreen& screen) {
    if (direct_to_state == kDirectToNone) {
        if (ehsi_mode == kEhsiPlan) {
            screen.Text(250, kGnluLowestLargeRowY, GnluFont::kLarge, "    STEP>");
        } else if (fms_fpln_active == kRouteEntering) {
            screen.Text(240, kGnluLowestLargeRowY, GnluFont::kLarge, "ACTIVATE>");
        } else if (fms_fpln_active >= kRouteComplete) {
            screen.Text(245, kGnluLowestLargeRowY, GnluFont::kLarge, "RTE DATA>");
        }
    }
    if (fms_fpln_active == kRouteModPending)
        screen.Text(0, kGnluLowestLargeRowY, GnluFont::kLarge, "<ERASE");
}

}  // namespace

void DrawGnluRteLegsPage(gfx::Graphics* g) {
    GnluScreen screen(g);
    if ((gnlu_legs_key == 1 || gnlu_hold_key == 1) &&
        (fms_fpln_active == kRouteNone || fms_fpln_active == kRouteActive)) {
        CopyFlightPlanToMod();
    }
    LegsView v;
    v.plan = fms_fpln_active == kRouteActive ? PlanId::Active : PlanId::Mod;
    v.last = PlanLast(v.plan) < kPlanMaxIndex ? PlanLast(v.plan) : kPlanMaxIndex;
    v.active = ActiveLeg(v.last);
    CountAndPage(v);
    FindFirstLeg(v);

    if (fms_fpln_active == kRouteActive) screen.Text(26, 0, GnluFont::kLarge, "ACT");
    if (fms_fpln_active == kRouteModPending) screen.Text(26, 0, GnluFont::kLarge, "MOD");
    screen.Text(92, 0, GnluFont::kLarge, "RTE    LEGS");
    screen.Textf(310, 0, GnluFont::kSmall, "%2d / %-2d", gnlu_legs_subpage,
                 gnlu_legs_subpage_count);

    if (ehsi_mode == kEhsiPlan &&
        ((gnlu_next_page_key == 1 && v.first < v.last) || gnlu_prev_page_key == 1)) {
        ehsi_plan_wpt = v.first;
    }
    if (ehsi_plan_wpt == 0) ehsi_plan_wpt = v.first;

    BuildLineTable(v);
    ActOnKey(v);
    // The keys may have changed the route: the lines show it as it now is.
    v.plan = fms_fpln_active == kRouteActive ? PlanId::Active : PlanId::Mod;
    v.last = PlanLast(v.plan) < kPlanMaxIndex ? PlanLast(v.plan) : kPlanMaxIndex;
    v.active = ActiveLeg(v.last);
    if (v.first > v.last + 1) v.first = v.last + 1 < 1 ? 1 : v.last + 1;
    DrawLegLines(screen, v);
    DrawBottomLines(screen);
    DrawPrompts(screen);
    screen.BottomLine();
}
