// Where a SID or STAR leg flown on a direction ends: on a climb to an altitude, at a distance
// from a station, or where it intercepts a course through a fix.
#include <cmath>

#include "navdb/geometry.h"
#include "navdb/procedure_fields.h"
#include "navdb/terminal_procedures.h"

namespace {

double Course360(double c) { return ModFloor(c, 360.0); }

enum class Turn { kNone, kRight, kLeft };

struct Keyword {
    Turn turn = Turn::kNone;
    char letter = '\0';  // T, H or C
    double dir = 0.0;    // magnetic
    std::string_view end;
};

Keyword ParseKeyword(std::string_view k) {
    Keyword out;
    if (k.starts_with("/RT")) {
        out.turn = Turn::kRight;
        k.remove_prefix(3);
    } else if (k.starts_with("/LT")) {
        out.turn = Turn::kLeft;
        k.remove_prefix(3);
    }
    if (!k.empty()) k.remove_prefix(1);
    const size_t slash = k.find('/');
    const std::string_view dir_part = k.substr(0, slash);
    out.end = slash == std::string_view::npos ? k : k.substr(slash + 1);
    if (!dir_part.empty()) {
        out.letter = dir_part[0];
        out.dir = FieldNumber(dir_part.substr(1));
    }
    return out;
}

// Two great circles cross twice, at opposite ends of the Earth; a crossing a quarter of the way
// round or more is the far one, met only by flying round the globe, never an intercept.
constexpr double kFarSideNm = 5400.0;

bool IsDirectionLetter(char c) { return c == 'T' || c == 'H' || c == 'C'; }

// The turn angle onto the direction, 0 <= A < 360, from the heading or course flown before.
double TurnAngle(const Keyword& k, double from) {
    const double a = k.turn == Turn::kRight ? k.dir - from : from - k.dir;
    return Course360(a);
}

// The two passes of an intercept: the direction from the reference point crossed with the
// course x (magnetic) through the fix; the crossing must lie ahead on the direction.
bool InterceptPasses(double dir, double x, double mag_var, double ref_lat, double ref_lon,
                     double fix_lat, double fix_lon, double& out_lat, double& out_lon) {
    const double dir_true = Course360(dir + mag_var);
    const double x_true = Course360(x + mag_var);
    for (int pass = 0; pass < 2; ++pass) {
        double plat = 0.0, plon = 0.0;
        const int r = pass == 0 ? IntersectRadials(ref_lat, ref_lon, dir_true, fix_lat, fix_lon,
                                                   x_true, plat, plon)
                                : IntersectRadials(fix_lat, fix_lon, x_true, ref_lat, ref_lon,
                                                   dir_true, plat, plon);
        if (r == -99) continue;
        double course = 0.0;
        CalcDistCourse(ref_lat, ref_lon, plat, plon, tmp_dist, course);
        if (tmp_dist < kFarSideNm && HeadingDiff(dir, Course360(course - mag_var)) <= 1) {
            out_lat = plat;
            out_lon = plon;
            return true;
        }
    }
    return false;
}

// What the SID and STAR builders share; `climb` is false for STARs, which know no "UA" legs.
int BuildDirectionLeg(std::string_view keyword, double ref_lat, double ref_lon, double& lat,
                      double& lon, double mag_var, double from_heading, bool climb,
                      int32_t climb_alt, double apt_elev) {
    const Keyword k = ParseKeyword(keyword);
    // A direction the grammar does not know gives no leg to fly.
    if (!IsDirectionLetter(k.letter)) return -99;
    const double dir_true = Course360(k.dir + mag_var);

    if (k.end.starts_with("UD")) {
        const double wanted = FieldNumber(k.end.substr(2));
        for (int step = 1; step < 500; ++step) {
            double plat = 0.0, plon = 0.0;
            CalcPointAtCourseDist(ref_lat, ref_lon, dir_true, step * 0.1, plat, plon);
            CalcDistCourse(proc_ref_lat, proc_ref_lon, plat, plon, distance_scratch,
                           course_scratch);
            if (std::fabs(distance_scratch - wanted) < 0.1) {
                lat = plat;
                lon = plon;
                return 0;
            }
        }
        return 0;
    }

    if (climb && k.end.starts_with("UA")) {
        double d = (climb_alt - apt_elev) / 1500.0 * 19.0 / 6.0;
        if (k.turn != Turn::kNone) {
            const double a = TurnAngle(k, from_heading);
            double x = 0.0, y = 0.0;
            if (a <= 90) {
                x = a / 72;
                y = a / 72;
            } else if (a <= 180) {
                x = a / 72;
                y = (180 - a) / 72;
            } else if (a <= 270) {
                x = (360 - a) / 72;
                y = (a - 180) / 72;
            } else {
                x = (360 - a) / 72;
                y = (360 - a) / 72;
            }
            const double chord = std::sqrt(x * x + y * y);
            double chord_course = k.dir - a / 2;
            if (chord_course < 0) chord_course += 360;
            CalcPointAtCourseDist(ref_lat, ref_lon, Course360(chord_course + mag_var), chord,
                                  ref_lat, ref_lon);
            d -= chord;
        }
        if (d <= 0.2) return -99;
        CalcPointAtCourseDist(ref_lat, ref_lon, dir_true, d, lat, lon);
        return 0;
    }

    // An end the grammar does not know has no course to intercept.
    if (!k.end.starts_with("IC")) return -99;
    const double v = FieldNumber(k.end.substr(2));
    double plat = 0.0, plon = 0.0;
    if (InterceptPasses(k.dir, Course360(v + 180.0), mag_var, ref_lat, ref_lon, lat, lon, plat,
                        plon)) {
        if (k.turn != Turn::kNone) {
            const double offset = TurnAngle(k, from_heading) * 7.0 / 360.0;
            CalcPointAtCourseDist(plat, plon, Course360(v + mag_var), offset, plat, plon);
        }
        lat = plat;
        lon = plon;
        return 0;
    }
    if (InterceptPasses(k.dir, v, mag_var, ref_lat, ref_lon, lat, lon, plat, plon)) {
        lat = plat;
        lon = plon;
        return 0;
    }
    return -99;
}

}  // namespace

int BuildSidLegs(std::string_view keyword, double ref_lat, double ref_lon, double& lat, double& lon,
                 int32_t climb_alt, double ref_heading) {
    return BuildDirectionLeg(keyword, ref_lat, ref_lon, lat, lon, proc_mag_var, ref_heading, true,
                             climb_alt, AirportProcData[1].apt_elev);
}

int BuildStarLegs(std::string_view keyword, double ref_lat, double ref_lon, double& lat,
                  double& lon, double prev_course) {
    return BuildDirectionLeg(keyword, ref_lat, ref_lon, lat, lon, arr_mag_var, prev_course, false,
                             -1, 0.0);
}

bool KeywordWaypointName(std::string_view keyword, ProcName& wpt) {
    if (!keyword.empty()) keyword.remove_prefix(1);
    if (keyword.starts_with("RT/") || keyword.starts_with("LT/")) keyword.remove_prefix(3);
    if (keyword.empty()) return false;
    const char* letters = nullptr;
    switch (keyword[0]) {
        case 'T':
            letters = "TR";
            break;
        case 'H':
            letters = "HD";
            break;
        case 'C':
            letters = "CR";
            break;
        default:
            return false;
    }
    char name[8];
    const std::string_view dir = keyword.substr(1, 3);
    name[0] = letters[0];
    name[1] = letters[1];
    for (size_t i = 0; i < dir.size(); ++i) name[2 + i] = dir[i];
    name[2 + dir.size()] = '\0';
    wpt = name;
    return true;
}
