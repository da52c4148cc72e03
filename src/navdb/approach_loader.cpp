// "apps.txt": the destination's approaches into slot 2, grouped by approach name, with their code
// legs worked out and procedure turns laid out as two legs of their own.
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string_view>

#include "navdb/geomag.h"
#include "navdb/geometry.h"
#include "navdb/procedure_fields.h"
#include "navdb/terminal_procedures.h"

namespace {

// These come on top of the leg the line itself stands for.
constexpr int32_t kProcedureTurnLegs = 2;

AirportProcBlock& Destination() { return AirportProcData[2]; }

double Course360(double c) { return ModFloor(c, 360.0); }

bool StartsWithAny(std::string_view s, std::initializer_list<std::string_view> prefixes) {
    for (std::string_view p : prefixes) {
        if (s.starts_with(p)) return true;
    }
    return false;
}

// A turn direction in front of a plain track or heading is stripped first: "/RT/T090" becomes
// "/T090" and is no procedure turn, while "/RT" followed by anything else is one.
bool IsProcedureTurn(std::string_view code) {
    if (StartsWithAny(code, {"/RT/T", "/LT/T", "/RT/H", "/LT/H"})) code.remove_prefix(3);
    return StartsWithAny(code, {"/RT", "/LT"});
}

// Fields 4..11 move down one place (field 11 keeps its text): the extra field before a code.
void MoveFieldsDown(ProcLineFields& f) {
    for (int i = 3; i < kMaxProcFields; ++i) f[i] = f[i + 1];
}

void RecordAppType(std::string_view type) {
    AirportProcBlock& slot = Destination();
    for (int32_t i = 1; i <= slot.app_type_count; ++i) {
        // Compared in the form it would be stored in, so two texts that are stored alike count as
        // one type.
        if (EqualNoCase(slot.app_types[i].header_text.view(),
                        AsStored<decltype(ProcLeg::app_type)>(type))) {
            return;
        }
    }
    // When the list is full a new type is dropped, but the line's leg can still be stored.
    if (slot.app_type_count >= kAppTypeCapacity) return;
    slot.app_types[++slot.app_type_count].header_text = AsStored<decltype(ProcLeg::app_type)>(type);
}

std::string_view TransitionName(const ProcLineFields& f) {
    const std::string_view role = f[4];
    if (EqualNoCase(role, "FAF") || EqualNoCase(role, "MAF") || EqualNoCase(role, "MAP")) return {};
    std::string_view candidate;
    // An IAF starts a transition named after its own fix. A role other than the fixed words and
    // "---" is itself taken as the transition's name, and a name in field 8 that does not begin
    // with a dash overrides both.
    if (EqualNoCase(role, "IAF")) {
        candidate = f[3];
    } else if (!EqualNoCase(role, "---")) {
        candidate = role;
    }
    const std::string_view named = f[8];
    if (!named.empty() && named[0] != '-' && !EqualNoCase(named, candidate)) return named;
    return candidate;
}

// The code's label ("TR090", "HD270"); empty when the code names no track or heading.
bool CodeLabel(std::string_view code, ProcName& label) {
    if (!code.empty()) code.remove_prefix(1);
    // "/RT/T090/UD5" is cut to "T090/UD5" here and gives the label "TR090".
    if (StartsWithAny(code, {"RT/T", "LT/T", "RT/H", "LT/H"})) code.remove_prefix(3);
    if (code.empty() || (code[0] != 'T' && code[0] != 'H')) return false;
    char text[8];
    std::snprintf(text, sizeof(text), "%s%.*s", code[0] == 'T' ? "TR" : "HD",
                  static_cast<int>(code.substr(1, 3).size()), code.substr(1, 3).data());
    label = text;
    return true;
}

// Carried from line to line: the approach that took the last leg (0 before any), and the last
// label made from a code, which also names later code legs that yield none.
struct ApproachReading {
    int32_t current = 0;
    ProcName code_label;
};

void ReadApproachLine(ApproachReading& st, ProcLineFields& f) {
    AirportProcBlock& slot = Destination();
    if (f[4].starts_with("/")) MoveFieldsDown(f);
    if (f[1].empty() || f[3].empty()) return;
    if (st.current >= 1 && st.current <= slot.app_count) {
        const Procedure& current = slot.approaches[st.current];
        if (current.leg_count > 1) {
            const ProcLeg& last = current.legs[current.leg_count];
            // The fix of the last leg again, with its role: no leg of its own.
            if (last.wpt == AsStored<ProcName>(f[3]) &&
                last.role == AsStored<decltype(ProcLeg::role)>(f[8])) {
                return;
            }
            // The search starts at the second character, so a code that begins with "/VT" is kept,
            // as is any such line while the current approach has fewer than two legs.
            if (f[3].find("/VT", 1) != std::string_view::npos) return;
        }
    }
    // Done before the capacity checks, so even a line refused below leaves its type in the list.
    RecordAppType(f[2]);

    std::string_view name = f[1];
    // Lines with only dashes for a name all gather in one approach whose name is empty.
    if (name == "-" || name == "--" || name == "---") name = {};
    ProcLineFields g = f;
    if (g[4].starts_with("/")) MoveFieldsDown(g);
    const bool code_leg = g[3].starts_with("/");
    // Three legs for a procedure turn, otherwise one. Counting them now means BuildApproachLegs
    // cannot run out of room halfway through a line.
    const int32_t needed = code_leg && IsProcedureTurn(g[3]) ? 1 + kProcedureTurnLegs : 1;

    int32_t found = 0;
    // Matched by name over the whole list, so the lines of one approach need not stand together in
    // the file.
    for (int32_t a = 1; a <= slot.app_count; ++a) {
        if (slot.approaches[a].runways == AsStored<decltype(Procedure::runways)>(name)) {
            found = a;
            break;
        }
    }
    // Full: the line is refused whole, procedure-turn legs and all.
    if (found == 0) {
        if (slot.app_count >= kProcedureCapacity) return;
        found = ++slot.app_count;
        slot.approaches[found].runways = name;
        slot.approaches[found].leg_count = 0;
    } else if (slot.approaches[found].leg_count + needed > kProcLegCapacity) {
        return;
    }
    Procedure& app = slot.approaches[found];
    // Counted before the builder runs, because the builder starts writing at leg_count. If this is
    // leg 5, a procedure turn fills 5 and 6 and raises the count to 7, and the line's own leg is
    // then written at 7. That is why the count is read afresh below.
    const int32_t first = ++app.leg_count;
    st.current = found;
    // The leg before the first starts nowhere: the first leg starts from the airport.
    const double prev_lat = first > 1 ? app.legs[first - 1].lat : slot.apt_lat;
    const double prev_lon = first > 1 ? app.legs[first - 1].lon : slot.apt_lon;
    const std::string_view trans = TransitionName(g);

    // For a code leg this is the fix the code refers to; the builder replaces it with the computed
    // end of the leg.
    double lat = FieldNumber(g[6]), lon = FieldNumber(g[7]);
    ProcName wpt;
    if (code_leg) {
        // When the end cannot be worked out the leg stays at the point it started from. Turn legs
        // laid before the ending failed are kept.
        if (BuildApproachLegs(g[3], prev_lat, prev_lon, lat, lon, found, trans, name) == 0) {
            lat = prev_lat;
            lon = prev_lon;
        }
        // Procedure-turn legs of a first leg take the line's type.
        for (int32_t n = first; n < app.leg_count; ++n) {
            if (app.legs[n].app_type.empty()) app.legs[n].app_type = g[2];
        }
        if (CodeLabel(g[3], wpt)) st.code_label = wpt;
        wpt = st.code_label;
    } else {
        wpt = g[3];
    }
    ProcLeg& leg = app.legs[app.leg_count];
    leg.wpt = wpt;
    leg.lat = lat;
    leg.lon = lon;
    leg.ident = trans;
    leg.app_type = g[2];
    leg.alt_text = g[5];
    leg.rwy_text = name;
    leg.role = g[4];
    leg.flyover = EqualNoCase(g[11], "FO") ? 1 : 0;
    // The next line's "UD" distance is measured from here, so this must follow the builder, which
    // still needs the previous reference.
    proc_ref_lat = lat;
    proc_ref_lon = lon;
}

}  // namespace

// Works out where a code leg ends, appending the two legs of a procedure turn to the approach on
// the way. Returns 1 with the end in `lat` and `lon`, or 0 with both as they came in. On entry
// they hold the fix that an "IC" ending intercepts through. The shared scratch distances and
// course are overwritten.
int BuildApproachLegs(std::string_view code, double prev_lat, double prev_lon, double& lat,
                      double& lon, int32_t approach, std::string_view trans_name,
                      std::string_view approach_name) {
    const double fix_lat = lat, fix_lon = lon;
    double p_lat = prev_lat, p_lon = prev_lon;
    if (StartsWithAny(code, {"/RT/T", "/LT/T", "/RT/H", "/LT/H"})) code.remove_prefix(3);
    double course = 0.0;
    std::string_view end;
    if (StartsWithAny(code, {"/RT", "/LT"})) {
        const bool right = code.starts_with("/RT");
        // Drops the turn and the one character after it, leaving the heading part first.
        code.remove_prefix(code.size() < 4 ? code.size() : 4);
        const size_t slash = code.find('/');
        const std::string_view first = code.substr(0, slash);
        end = slash == std::string_view::npos ? code : code.substr(slash + 1);
        // A turn with no inbound heading cannot be laid out.
        if (!first.starts_with("H")) return 0;
        AirportProcBlock& slot = Destination();
        if (approach < 1 || approach > slot.app_count) return 0;
        Procedure& app = slot.approaches[approach];
        const int32_t n = app.leg_count;
        if (n < 1 || n + kProcedureTurnLegs > kProcLegCapacity) return 0;
        // The turn starts out opposite to the coded heading and comes back to it in two quarter
        // turns. For a right turn with H045: 45 - 180 + 360 = 225 for the first leg, 315 for the
        // second, and 45 for the course flown afterwards. A left turn goes 225, 135, 45.
        double h = FieldNumber(first.substr(1));
        h = right ? h - 180 : h + 180;
        if (h < 0) h += 360;
        if (h >= 360) h -= 360;
        // Leg n is the one about to be overwritten, so the type comes from the leg before it; for
        // a first leg that is the unused record 0, and the caller fills the type in.
        const FixedText<11> type = app.legs[n - 1].app_type;
        for (int leg_no = 0; leg_no < kProcedureTurnLegs; ++leg_no) {
            const double distance = leg_no == 0 ? 3.0 : 1.5;
            ProcLeg& leg = app.legs[n + leg_no];
            leg = ProcLeg();
            // The point is both start and result, so the second leg begins where the first ended,
            // and the final course begins at the end of the second. Headings in codes are
            // magnetic; the variation makes them true.
            CalcPointAtCourseDist(p_lat, p_lon, Course360(h + arr_mag_var), distance, p_lat, p_lon);
            if (leg_no == 0) {
                char text[16];
                // The first turn leg is named after the coded heading, the second after the one it
                // flies: "PT045", then "PT315" in the right turn above.
                std::snprintf(text, sizeof(text), "PT%.*s",
                              static_cast<int>(first.substr(1).size() < 9 ? first.size() - 1 : 9),
                              first.data() + 1);
                leg.wpt = text;
            } else {
                char text[16];
                std::snprintf(text, sizeof(text), "PT%03.0f", h);
                leg.wpt = text;
            }
            leg.ident = trans_name;
            leg.lat = p_lat;
            leg.lon = p_lon;
            leg.rwy_text = approach_name;
            leg.app_type = type;
            app.leg_count = n + leg_no + 1;
            h = right ? h + 90 : h - 90;
            if (h < 0) h += 360;
            if (h >= 360) h -= 360;
        }
        course = h;
    } else {
        if (!code.empty()) code.remove_prefix(1);
        const size_t slash = code.find('/');
        const std::string_view part = code.substr(0, slash);
        // Without a second slash the whole code stands in for the ending. It begins with T or H,
        // so it matches neither "UD" nor "IC" and the result is 0.
        end = slash == std::string_view::npos ? code : code.substr(slash + 1);
        // No track or heading: nothing to fly.
        if (!part.starts_with("T") && !part.starts_with("H")) return 0;
        course = FieldNumber(part.substr(1));
    }

    const double course_true = Course360(course + arr_mag_var);
    if (end.starts_with("UD")) {
        const double wanted = FieldNumber(end.substr(2));
        // Walks along the course in steps of 0.1, up to 49.9, to the first point at the wanted
        // distance from the reference point. The start itself is not tried.
        for (int step = 1; step < 500; ++step) {
            double x_lat = 0.0, x_lon = 0.0;
            CalcPointAtCourseDist(p_lat, p_lon, course_true, step * 0.1, x_lat, x_lon);
            CalcDistCourse(proc_ref_lat, proc_ref_lon, x_lat, x_lon, distance_scratch,
                           course_scratch);
            // One step changes the distance by at most about 0.1, so a window of 0.1 to either
            // side is not stepped over.
            if (std::fabs(distance_scratch - wanted) < 0.1) {
                lat = x_lat;
                lon = x_lon;
                return 1;
            }
        }
        return 0;
    }
    if (end.starts_with("IC")) {
        // No fix: no course through it to intercept.
        if (fix_lat == 0.0 && fix_lon == 0.0) return 0;
        const double r = FieldNumber(end.substr(2));
        for (int tryno = 0; tryno < 4; ++tryno) {
            // "IC180" is tried as radial 0 and then as radial 180, each with the two lines given
            // in both orders, until a crossing passes the test below.
            const double radial = tryno < 2 ? Course360(r + 180.0) : Course360(r);
            const double radial_true = Course360(radial + arr_mag_var);
            double x_lat = 0.0, x_lon = 0.0;
            const int result = tryno % 2 == 0
                                   ? IntersectRadials(p_lat, p_lon, course_true, fix_lat, fix_lon,
                                                      radial_true, x_lat, x_lon)
                                   : IntersectRadials(fix_lat, fix_lon, radial_true, p_lat, p_lon,
                                                      course_true, x_lat, x_lon);
            if (result == -99) continue;
            double true_course = 0.0;
            // The bearing from the start to the crossing must agree with the coded course within
            // one degree; a crossing behind the start is about 180 degrees off and is passed over.
            CalcDistCourse(p_lat, p_lon, x_lat, x_lon, tmp_dist, true_course);
            // The far one of the two crossings of great circles is no intercept.
            if (tmp_dist < 5400.0 &&
                HeadingDiff(Course360(true_course - arr_mag_var), course) <= 1) {
                lat = x_lat;
                lon = x_lon;
                return 1;
            }
        }
        return 0;
    }
    return 0;
}

// The slot's airport position must be set beforehand: it is the start of each approach's first
// leg, the first distance reference and the place the variation is taken for.
void LoadApproaches(std::string_view ident) {
    AirportProcBlock& slot = Destination();
    slot.app_count = 0;
    slot.app_type_count = 0;
    slot.app_trans_count = 0;
    ResetRecord(slot.approaches);
    ResetRecord(slot.app_types);
    slot.app_trans_list.Reset();

    ApproachReading st;
    ProcedureFileReader reader;
    if (reader.Open("apps.txt")) {
        // One variation serves the whole airport, and it has to be set before the first line is
        // read because the legs are computed as lines arrive.
        arr_mag_var = CalcMagVar(WholeDegrees(slot.apt_lat, 90), WholeDegrees(slot.apt_lon, 180));
        // A distance before any leg is measured from the airport.
        proc_ref_lat = slot.apt_lat;
        proc_ref_lon = slot.apt_lon;
        ProcLineFields fields;
        ProcLineKind kind;
        while (reader.Next(ident, kMaxProcFields, fields, kind)) {
            if (kind == ProcLineKind::Data) ReadApproachLine(st, fields);
        }
    }
    // Runs even when the file could not be opened, with the slot already emptied.
    ListRouteApproaches();
}
