// FIX INFO: two reference fixes, each with up to three radial/distance points, and where the
// aircraft stands from them. The EHSI map draws the same entries.
#include <cmath>
#include <string>
#include <string_view>

#include "fms/route_state.h"
#include "frame/avionics_state.h"
#include "frame/gnlu_state.h"
#include "frame/typed_entries.h"
#include "gnlu/gnlu_keys.h"
#include "gnlu/gnlu_pages.h"
#include "gnlu/gnlu_screen.h"
#include "navdb/geometry.h"
#include "navdb/waypoint_lookup.h"

namespace {

// FixInfo takes the subpage number as its entry number, counted from 1, so this count limits both.
constexpr int32_t kFixInfoSubpageCount = 2;
constexpr size_t kMaxReferenceEntry = 12;
constexpr size_t kRadialChars = 3;
// The limit itself is refused: 998.9 passes the test in ReadReferenceEntry, 999 does not.
constexpr double kMaxDistanceNm = 999.0;
// Below this the time to a point means little.
constexpr double kMinEtaGroundSpeedKt = 75.0;
constexpr float kReferenceRowY[3] = {88.0f, 128.0f, 170.0f};

void StepSubpage() {
    if (gnlu_prev_page_key) {
        gnlu_fix_info_subpage = gnlu_fix_info_subpage % kFixInfoSubpageCount + 1;
    } else if (gnlu_next_page_key) {
        gnlu_fix_info_subpage =
            gnlu_fix_info_subpage <= 1 ? kFixInfoSubpageCount : gnlu_fix_info_subpage - 1;
    }
    // The subpage is a shared variable, so a value outside 1 to 2 can also arrive without a key
    // press. It is put back to 1 before the page uses it to pick an entry.
    if (gnlu_fix_info_subpage < 1 || gnlu_fix_info_subpage > kFixInfoSubpageCount) {
        gnlu_fix_info_subpage = 1;
    }
}

// DELETE is tested before the scratchpad, so an armed deletion wins over typed text, and that text
// stays. The lookup passes its input and result through the shared wpt_entry and
// wpt_candidate_count. An ident that is not found leaves both the entry and the scratchpad as they
// were, so the pilot can correct it.
void EnterFix(int32_t n) {
    if (gnlu_scratchpad_msg == kGnluDeleteMsg) {
        ClearFixInfo(n);
        gnlu_scratchpad_msg.clear();
        return;
    }
    if (gnlu_scratchpad.empty()) return;
    wpt_entry = gnlu_scratchpad.view();
    ResolveWaypointEntry(0);
    if (wpt_candidate_count < 1) {
        gnlu_scratchpad_msg = "NOT IN DATABASE";
        return;
    }
    // The nearest of several matches: the page has no room to choose.
    const NavDbRecord& point = WptCandidates(1);
    FixInfoEntry& entry = FixInfo(n);
    entry.ident = point.ident.view();
    entry.lat = point.lat;
    entry.lon = point.lon;
    entry.kind = point.kind.view();
    // The old radials and distances were measured from the previous fix. Zero means "not entered"
    // and is drawn as dashes.
    for (int i = 0; i < 3; ++i) entry.radial[i] = entry.dist[i] = 0.0;
    gnlu_scratchpad.clear();
}

// The flags tell a part that was not typed from one that was, so EnterReference can leave the
// other half of a reference alone.
struct ReferenceEntry {
    bool has_radial = false, has_distance = false;
    double radial = 0.0, distance = 0.0;
};

// "RRR", "/D" or "RRR/D"; false for anything else.
bool ReadReferenceEntry(std::string_view typed, ReferenceEntry& out) {
    if (typed.size() > kMaxReferenceEntry) return false;
    std::string text(typed);
    const bool has_slash = text.find('/') != std::string::npos;
    const bool leading_slash = !text.empty() && text[0] == '/';
    for (char& c : text) {
        if (c == '/') c = ' ';
    }
    // With slashes turned into spaces, "090/12.5" splits into "090" and "12.5", while "/12.5" has
    // its distance in the first word. That is why the leading slash is noted before the
    // replacement.
    std::string words[2];
    size_t p = 0;
    for (std::string& word : words) {
        while (p < text.size() && text[p] == ' ') ++p;
        const size_t start = p;
        while (p < text.size() && text[p] != ' ') ++p;
        word = text.substr(start, p - start);
    }
    const std::string* radial_word = leading_slash ? nullptr : &words[0];
    const std::string* distance_word =
        !has_slash ? nullptr : (leading_slash ? &words[0] : &words[1]);
    if (radial_word) {
        int32_t radial = 0;
        if (radial_word->size() != kRadialChars || !ReadTypedCourse(radial_word->c_str(), radial)) {
            return false;
        }
        out.has_radial = true;
        // North is kept as 360 because a stored 0 means that no radial is set.
        out.radial = radial == 0 ? 360.0 : radial;
    }
    if (distance_word) {
        double distance = 0.0;
        // The radial may already be in out when the distance is refused, so the caller must not
        // use out after a false return.
        if (!ReadTypedDistance(distance_word->c_str(), distance) || distance >= kMaxDistanceNm)
            return false;
        out.has_distance = true;
        out.distance = distance;
    }
    return true;
}

// A reference has no meaning without a fix, so nothing is accepted until line key 1 has set one.
// The reference index runs from 0 to 2.
void EnterReference(FixInfoEntry& entry, int32_t reference) {
    if (entry.ident.empty()) return;
    if (gnlu_scratchpad_msg == kGnluDeleteMsg) {
        entry.radial[reference] = entry.dist[reference] = 0.0;
        gnlu_scratchpad_msg.clear();
        return;
    }
    if (gnlu_scratchpad.empty()) return;
    ReferenceEntry read;
    if (!ReadReferenceEntry(gnlu_scratchpad.view(), read)) {
        gnlu_scratchpad_msg = kGnluInvalidEntryMsg;
        return;
    }
    // Each half is replaced on its own: "090" followed by "/25" gives 090/25, and a later "/30"
    // changes just the distance.
    if (read.has_radial) entry.radial[reference] = read.radial;
    if (read.has_distance) entry.dist[reference] = read.distance;
    gnlu_scratchpad.clear();
}

// The magnetic radial of the fix on which the aircraft stands, 1..360.
double RadialFromFix(double true_course_to_fix) {
    // East variation is positive here, so subtracting it turns true into magnetic. The reciprocal
    // then gives the radial: a true course of 90 to the fix with a variation of 10 gives 80, then
    // 260.
    double radial = true_course_to_fix - mag_var;
    if (radial < 0.5) radial += 360.0;
    radial += 180.0;
    if (radial >= 360.0) radial -= 360.0;
    // A magnetic course of 180 to the fix adds up to 360, wraps to 0 and is shown as 360.
    if (radial == 0.0) radial = 360.0;
    return radial;
}

void DrawReference(GnluScreen& screen, const FixInfoEntry& entry, int32_t reference) {
    const float y = kReferenceRowY[reference];
    const double radial = entry.radial[reference];
    const double distance = entry.dist[reference];
    if (radial != 0.0) {
        screen.Textf(5, y, GnluFont::kLarge, "%03.0f", radial);
    } else {
        screen.Text(5, y, GnluFont::kLarge, "---");
    }
    if (distance != 0.0) {
        screen.Textf(70, y, GnluFont::kLarge, "%.1f", distance);
    } else {
        screen.Text(70, y, GnluFont::kLarge, "---");
    }
    // The predictions need both a radial and a distance, and enough speed for the division below.
    if (!(gsp > kMinEtaGroundSpeedKt && radial > 0.0 && distance > 0.0)) return;
    double point_lat = 0.0, point_lon = 0.0;
    // The stored radial is magnetic and the point is computed along a true course, so the
    // variation is added back.
    CalcPointAtCourseDist(entry.lat, entry.lon, radial + mag_var, distance, point_lat, point_lon);
    double to_go = 0.0, course = 0.0;
    CalcDistCourse(point_lat, point_lon, lat, lon, to_go, course);
    const double minutes = to_go / gsp * 60.0;
    // Whole hours are split off so that the minutes added to the clock stay below 60, and one
    // carry is enough. At 23:40, 150 NM at 100 kt takes 90 minutes: hour 24 and minute 70, then 25
    // and 10, shown as 0110Z.
    const double hours = minutes / 60.0 >= 1.0 ? std::trunc(minutes / 60.0) : 0.0;
    double hour = hours + utc_hour;
    double minute = utc_min + (minutes - 60.0 * hours);
    if (minute >= 60.0) {
        hour += 1.0;
        minute -= 60.0;
    }
    if (hour >= 24.0) hour -= 24.0;
    // The format rounds, so without truncation a minute of 59.7 would print as 60.
    screen.Textf(145, y, GnluFont::kLarge, "%02.0f%02.0fZ", std::trunc(hour), std::trunc(minute));
    screen.Textf(230, y, GnluFont::kLarge, "%3.1f", to_go);
}

}  // namespace

void DrawGnluFixInfoPage(gfx::Graphics* g) {
    GnluScreen screen(g);
    StepSubpage();
    const int32_t n = gnlu_fix_info_subpage;
    FixInfoEntry& entry = FixInfo(n);
    screen.Text(63, 0, GnluFont::kLarge, "   FIX INFO");
    screen.Textf(290, 0, GnluFont::kSmall, "%d / %d", n, kFixInfoSubpageCount);
    screen.Text(0, 26, GnluFont::kSmall, "  F I X    R A D / D I S   F R");
    // Line keys are handled before the entry is drawn, so this same draw shows the change.
    if (gnlu_lsk == kGnluL1) EnterFix(n);
    // L2 to L4 become references 0 to 2, which relies on the key numbers being consecutive.
    if (gnlu_lsk >= kGnluL2 && gnlu_lsk <= kGnluL4) EnterReference(entry, gnlu_lsk - kGnluL2);

    screen.Text(5, 73, GnluFont::kSmall, "R A D   /  D I S     E T A      D T G");
    if (entry.ident.empty()) {
        screen.Box(0, 48, 100, 15);
        for (int32_t x = 20; x <= 80; x += 20) screen.Line(x, 48, x, 63);
    } else {
        screen.Text(5, 43, GnluFont::kLarge, entry.ident.c_str());
        double distance = 0.0, course = 0.0;
        CalcDistCourse(lat, lon, entry.lat, entry.lon, distance, course);
        screen.Textf(70, 43, GnluFont::kLarge, "%03.0f /%-.1f", RadialFromFix(course), distance);
        for (int32_t reference = 0; reference < 3; ++reference) {
            DrawReference(screen, entry, reference);
        }
    }
    screen.BottomLine();
}
