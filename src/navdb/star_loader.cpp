// "stars.txt": the destination's STARs into slot 2 with the names their transitions are joined by;
// a leg that intercepts a course through the next fix waits for that fix's line.
#include <string_view>

#include "navdb/geomag.h"
#include "navdb/geometry.h"
#include "navdb/procedure_fields.h"
#include "navdb/terminal_procedures.h"

namespace {

struct StarReading {
    int32_t current = 0;
    bool pending = false;
    int32_t pending_star = 0;
    FixedText<kProcLineLimit> pending_keyword;
    ProcName pending_branch;
    ProcName pending_name;
    double pending_ref_lat = 0.0, pending_ref_lon = 0.0;
    double last_course = 0.0;  // magnetic, into the leg positioned last
};

AirportProcBlock& Destination() { return AirportProcData[2]; }

bool InTransList(std::string_view name) {
    AirportProcBlock& slot = Destination();
    for (int32_t i = 1; i <= slot.trans_count; ++i) {
        if (slot.trans_list[i].name == AsStored<ProcName>(name)) return true;
    }
    return false;
}

void AddTrans(std::string_view name) {
    AirportProcBlock& slot = Destination();
    if (slot.trans_count >= kTransListCapacity) return;
    slot.trans_list[++slot.trans_count].name = name;
}

void SetLastCourse(StarReading& st, const ProcLeg& before, const ProcLeg& leg) {
    double course = 0.0;
    CalcDistCourse(before.lat, before.lon, leg.lat, leg.lon, tmp_dist, course);
    course -= arr_mag_var;
    if (course < 0.5) course += 360.0;
    if (course >= 360.0) course -= 360.0;
    st.last_course = course;
}

// A branch name joins the transition list; a common leg after a transition's legs (or the first
// common leg before any name) is offered as a branch of its own, named after field 2.
void RecordBranch(Procedure& star, int32_t n, std::string_view branch, std::string_view field2) {
    ProcLeg& leg = star.legs[n];
    if (!branch.empty()) {
        if (!InTransList(branch)) AddTrans(branch);
        return;
    }
    const ProcLeg& before = star.legs[n - 1];
    if (Destination().trans_count == 0 || (!before.ident.empty() && !(before.mark == "*"))) {
        AddTrans(field2);
        leg.ident = field2;
        leg.mark = "*";
    }
}

void DropLastLeg(int32_t star) {
    Procedure& s = Destination().stars[star];
    if (s.leg_count > 0) --s.leg_count;
}

// The pending intercept leg ends on the course through the fix of the line read now (`f` its
// fields as a leg line, `name` its own second field).
void CompletePending(StarReading& st, const ProcLineFields& f, std::string_view name) {
    st.pending = false;
    Procedure& star = Destination().stars[st.pending_star];
    const int32_t n = star.leg_count;
    double lat = FieldNumber(f[5]), lon = FieldNumber(f[6]);
    // No fix, no course to intercept.
    if (n < 2 || !FieldsGivePosition(f[5], lat, lon) ||
        BuildStarLegs(st.pending_keyword.view(), st.pending_ref_lat, st.pending_ref_lon, lat, lon,
                      st.last_course) == -99) {
        DropLastLeg(st.pending_star);
        return;
    }
    ProcLeg& leg = star.legs[n];
    ProcName wpt = st.pending_name;
    KeywordWaypointName(st.pending_keyword.view(), wpt);
    leg.wpt = wpt;
    leg.alt_text = f[3];
    leg.rwy_text = f[4];
    leg.flyover = EqualNoCase(f[7], "FO") ? 1 : 0;
    leg.mark.clear();
    leg.lat = lat;
    leg.lon = lon;
    SetLastCourse(st, star.legs[n - 1], leg);
    RecordBranch(star, n, st.pending_branch.view(), name);
}

void ReadStarLine(StarReading& st, const ProcLineFields& raw) {
    AirportProcBlock& slot = Destination();
    if (EqualNoCase(raw[1], "T")) {
        if (slot.star_count >= kProcedureCapacity) return;
        Procedure& star = slot.stars[++slot.star_count];
        star.name = raw[2];
        star.header_text = raw[3];
        star.runways = raw[4];
        star.leg_count = 0;
        return;
    }
    if (raw[1].empty()) return;

    // A keyword line carries a name before its keyword; read it like a fix line.
    ProcLineFields f = raw;
    if (raw[3].starts_with("/")) {
        for (int i = 2; i < 7; ++i) f[i] = raw[i + 1];
        f[7] = {};
    }
    // A runway list the leg cannot keep whole refuses the line, and with it the intercept leg
    // that would have ended at its fix.
    if (!ProcRunwayList::Fits(f[4])) {
        if (st.pending) {
            st.pending = false;
            DropLastLeg(st.pending_star);
        }
        return;
    }
    if (st.pending) CompletePending(st, f, raw[2]);

    std::string_view name = raw[1];
    std::string_view branch;
    const size_t dot = raw[1].find('.');
    if (dot != std::string_view::npos && dot != 0) {
        branch = raw[1].substr(0, dot);
        name = raw[1].substr(dot + 1);
    }
    int32_t found = 0;
    for (int32_t s = 1; s <= slot.star_count; ++s) {
        if (slot.stars[s].name == AsStored<ProcName>(name)) {
            found = s;
            break;
        }
    }
    ProcName wpt = raw[2];
    if (raw[3].find("/VT", 1) != std::string_view::npos) return;

    int32_t n = 0;
    if (found == 0) {
        if (slot.star_count >= kProcedureCapacity) return;
        found = ++slot.star_count;
        Procedure& star = slot.stars[found];
        star.name = name;
        star.leg_count = n = 1;
        star.legs[1].mark.clear();
        if (branch.empty()) {
            branch = raw[2];
            star.legs[1].mark = "*";
        }
    } else {
        Procedure& star = slot.stars[found];
        if (star.leg_count >= kProcLegCapacity) return;
        n = ++star.leg_count;
        star.legs[n].mark.clear();
    }
    st.current = found;
    Procedure& star = slot.stars[found];
    ProcLeg& leg = star.legs[n];
    leg.ident = branch;
    leg.alt_text = f[3];
    leg.rwy_text = f[4];
    leg.flyover = EqualNoCase(f[7], "FO") ? 1 : 0;
    double lat = FieldNumber(f[5]), lon = FieldNumber(f[6]);
    const bool has_position = FieldsGivePosition(f[5], lat, lon);

    if (f[2].starts_with("/")) {
        if (n > 1) {
            const double ref_lat = star.legs[n - 1].lat, ref_lon = star.legs[n - 1].lon;
            if (!has_position) {
                lat = ref_lat;
                lon = ref_lon;
            }
            proc_ref_lat = lat;
            proc_ref_lon = lon;
            if (!has_position && f[2].find("/IC", 1) != std::string_view::npos) {
                st.pending = true;
                st.pending_star = found;
                st.pending_keyword = f[2];
                st.pending_branch = branch;
                st.pending_name = raw[2];
                st.pending_ref_lat = ref_lat;
                st.pending_ref_lon = ref_lon;
                return;
            }
            if (BuildStarLegs(f[2], ref_lat, ref_lon, lat, lon, st.last_course) == -99) {
                DropLastLeg(found);
                return;
            }
            KeywordWaypointName(f[2], wpt);
        } else if (!has_position) {
            // The first leg of a STAR starts nowhere: with no position of its own it is no leg.
            DropLastLeg(found);
            return;
        }
    }
    leg.wpt = wpt;
    leg.lat = lat;
    leg.lon = lon;
    if (n > 1) SetLastCourse(st, star.legs[n - 1], leg);
    RecordBranch(star, n, branch, raw[2]);
}

}  // namespace

void LoadStars(std::string_view ident) {
    AirportProcBlock& slot = Destination();
    slot.star_count = 0;
    slot.trans_count = 0;
    ResetRecord(slot.stars);
    slot.trans_list.Reset();

    StarReading st;
    ProcedureFileReader reader;
    if (reader.Open("stars.txt")) {
        arr_mag_var = CalcMagVar(WholeDegrees(slot.apt_lat, 90), WholeDegrees(slot.apt_lon, 180));
        ProcLineFields fields;
        ProcLineKind kind;
        while (reader.Next(ident, 7, fields, kind)) {
            if (kind == ProcLineKind::Data) ReadStarLine(st, fields);
        }
    }
    // A leg still waiting for its fix at the end never got a position.
    if (st.pending) DropLastLeg(st.pending_star);
}
