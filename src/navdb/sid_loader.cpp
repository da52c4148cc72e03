// "sids.txt": the origin's SIDs into slot 1, legs flown on a direction worked out from the runway
// or the leg before.
#include <string_view>

#include "navdb/geomag.h"
#include "navdb/procedure_fields.h"
#include "navdb/terminal_procedures.h"

namespace {

using RunwayText = FixedText<kProcLineLimit>;

// Carried from line to line through one load. The reference point is where the next worked-out leg
// starts: the airport at first, then a runway or the end of the leg read last. Its heading changes
// only when a runway is taken as the start.
struct SidReading {
    int32_t current = 0;  // the SID of the last leg line
    double ref_lat = 0.0, ref_lon = 0.0, ref_heading = 0.0;
    RunwayText runway_text;
    // Runway text as it stood before the current leg line; a climb leg compares the two to tell
    // whether it goes on from the leg before.
    RunwayText prev_runway_text;
};

AirportProcBlock& Origin() { return AirportProcData[1]; }

// Needs the whole ident to match; null when no runway does, which StartFromRunway accepts.
const RunwayRecord* RunwayNamed(std::string_view text) {
    AirportProcBlock& slot = Origin();
    for (int32_t r = 1; r <= slot.runway_count && r <= max_runways; ++r) {
        if (slot.runways[r].ident == text) return &slot.runways[r];
    }
    return nullptr;
}

// The runway a climb leg starts from: the runway text names it whole, or by its first two
// characters when the text's third is "B" (both runways) or the text is a list (5 or more).
const RunwayRecord* ClimbRunway(std::string_view text) {
    AirportProcBlock& slot = Origin();
    for (int32_t r = 1; r <= slot.runway_count && r <= max_runways; ++r) {
        const std::string_view ident = slot.runways[r].ident.view();
        if (ident == text) return &slot.runways[r];
        const bool same_two =
            ident.size() >= 2 && text.size() >= 2 && ident.substr(0, 2) == text.substr(0, 2);
        // The first runway in slot order that fits wins, so with "27L" stored before "27R", the
        // text "27B" gives "27L".
        if (same_two && ((text.size() >= 3 && text[2] == 'B') || text.size() >= 5)) {
            return &slot.runways[r];
        }
    }
    return nullptr;
}

void StartFromRunway(SidReading& st, const RunwayRecord* runway) {
    // With no runway found the reference stays where it was, so the leg still has a start.
    if (!runway) return;
    st.ref_lat = runway->lat;
    st.ref_lon = runway->lon;
    st.ref_heading = runway->heading;
}

void MarkBranchEnd(ProcLeg& leg) {
    // Copies the waypoint name, so the leg's wpt must be set first. The filled ident also keeps
    // later passes from marking the leg again.
    leg.ident = leg.wpt.view();
    leg.mark = "*";
}

// The last leg of a SID whose legs are all of the common part ends that part.
void BranchEndRuleA(const SidReading& st) {
    AirportProcBlock& slot = Origin();
    if (st.current < 1 || st.current > slot.sid_count) return;
    Procedure& sid = slot.sids[st.current];
    if (sid.leg_count < 1) return;
    for (int32_t n = 1; n <= sid.leg_count; ++n) {
        // One named leg is enough to leave the SID alone here; its common part is closed when the
        // first branch leg is read.
        if (!sid.legs[n].ident.empty()) return;
    }
    MarkBranchEnd(sid.legs[sid.leg_count]);
}

void ReadSidLine(SidReading& st, ProcLineFields& f) {
    AirportProcBlock& slot = Origin();
    if (EqualNoCase(f[1], "T")) {
        if (slot.sid_count >= kProcedureCapacity) return;
        // SIDs and legs count from 1. The header leaves st.current alone, so a comment line before
        // the first leg still refers to the SID read earlier.
        Procedure& sid = slot.sids[++slot.sid_count];
        sid.name = f[2];
        sid.header_text = f[3];
        sid.runways = f[4];
        sid.leg_count = 0;
        st.runway_text = f[4];
        StartFromRunway(st, RunwayNamed(f[4]));
        return;
    }
    if (f[1].empty() || f[2].empty() || f[2] == "---") return;

    std::string_view name = f[1];
    std::string_view branch;
    const size_t dot = f[1].find('.');
    // "ABC1.XYZ" gives the SID "ABC1" and the branch "XYZ", the reverse of the order in the STAR
    // loader. A dot in first place splits nothing.
    if (dot != std::string_view::npos && dot != 0) {
        name = f[1].substr(0, dot);
        branch = f[1].substr(dot + 1);
    }
    int32_t found = 0;
    for (int32_t s = 1; s <= slot.sid_count; ++s) {
        if (slot.sids[s].name == AsStored<ProcName>(name)) {
            found = s;
            break;
        }
    }
    // Full, or a runway list the leg cannot keep whole: the line is refused before it changes
    // anything.
    if (!ProcRunwayList::Fits(f[3].starts_with("/") ? f[5] : f[4])) return;
    if (found == 0 && slot.sid_count >= kProcedureCapacity) return;
    if (found != 0 && slot.sids[found].leg_count >= kProcLegCapacity) return;

    // Must come before this line's own runway text is stored below, or the two would always be
    // equal.
    st.prev_runway_text = st.runway_text;
    if (f[3].starts_with("/")) {
        // A name such as "RW09" or "RW27L" with a position moves the start there. This is read
        // before the shift, while the position is still in fields 6 and 7.
        if (f[2].starts_with("RW") && (f[2].size() == 4 || f[2].size() == 5)) {
            const double lat = FieldNumber(f[6]), lon = FieldNumber(f[7]);
            if (FieldsGivePosition(f[6], lat, lon)) {
                st.ref_lat = lat;
                st.ref_lon = lon;
            }
        }
        // Drops the name before the keyword: the keyword lands in field 2 and the position in 5
        // and 6, as on the other leg lines.
        for (int i = 2; i < 8; ++i) f[i] = f[i + 1];
    }

    // A SID that had no header line is opened by its first leg.
    if (found == 0) {
        found = ++slot.sid_count;
        slot.sids[found].name = name;
        slot.sids[found].leg_count = 1;
    } else {
        Procedure& sid = slot.sids[found];
        ++sid.leg_count;
        st.runway_text = f[4];
        if (sid.leg_count == 1) {
            // A list is cut to its first runway: "09L,27R" becomes "09L".
            if (st.runway_text.size() > 4) st.runway_text = st.runway_text.view().substr(0, 3);
            StartFromRunway(st, RunwayNamed(st.runway_text.view()));
        }
    }
    st.current = found;
    Procedure& sid = slot.sids[found];
    const int32_t n = sid.leg_count;
    ProcLeg& leg = sid.legs[n];

    if (f[2].starts_with("/")) {
        int32_t climb_alt = -1;
        const double given_lat = FieldNumber(f[5]), given_lon = FieldNumber(f[6]);
        const bool has_position = FieldsGivePosition(f[5], given_lat, given_lon);
        // Searching from index 1 skips the slash that opens the field, so the match has to be a
        // later part of it.
        if (f[2].find("/UA", 1) != std::string_view::npos) {
            climb_alt = FieldInteger(f[3]);
            st.runway_text = f[4];
            // Same runway text as on the previous leg line: the climb goes on from the end of the
            // leg before. Otherwise it starts from a runway again.
            if (n > 1 && st.runway_text == st.prev_runway_text) {
                st.ref_lat = sid.legs[n - 1].lat;
                st.ref_lon = sid.legs[n - 1].lon;
            } else {
                if (st.runway_text.empty() || st.runway_text == "---") {
                    std::string_view served = sid.runways.view();
                    const size_t comma = served.find(',');
                    // With no runway on the line, the first one of the SID's header list serves:
                    // "09L,09R" gives "09L".
                    if (comma != std::string_view::npos && comma >= 2) {
                        served = served.substr(0, comma);
                    }
                    st.runway_text = served;
                }
                StartFromRunway(st, ClimbRunway(st.runway_text.view()));
            }
        } else if (f[2].find("/VT", 1) != std::string_view::npos) {
            // No leg is kept for this keyword. The slot is given back, so the next line of this
            // SID takes the same number.
            --sid.leg_count;
            return;
        } else if (!has_position && n > 1) {
            // The reference may come from a leg of another SID read in between, so it is set back
            // to this SID's own previous leg.
            st.ref_lat = sid.legs[n - 1].lat;
            st.ref_lon = sid.legs[n - 1].lon;
        }
        // Without a given position the leg's own point begins at its start; whatever lat and lon
        // hold after BuildSidLegs is stored as the leg's end.
        double lat = has_position ? given_lat : st.ref_lat;
        double lon = has_position ? given_lon : st.ref_lon;
        proc_ref_lat = lat;
        proc_ref_lon = lon;
        if (BuildSidLegs(f[2], st.ref_lat, st.ref_lon, lat, lon, climb_alt, st.ref_heading) ==
            -99) {
            // A refused leg gives its slot back before any of its fields are written.
            if (sid.leg_count > 0) --sid.leg_count;
            return;
        }
        ProcName wpt;
        KeywordWaypointName(f[2], wpt);
        leg.wpt = wpt;
        leg.lat = lat;
        leg.lon = lon;
    } else {
        leg.wpt = f[2];
        leg.lat = FieldNumber(f[5]);
        leg.lon = FieldNumber(f[6]);
    }
    // The next leg starts where this one ends.
    st.ref_lat = leg.lat;
    st.ref_lon = leg.lon;
    leg.ident = branch;
    leg.alt_text = f[3];
    leg.rwy_text = f[4];
    leg.mark.clear();
    leg.flyover = EqualNoCase(f[7], "FO") ? 1 : 0;
    // The first leg of a branch closes the common part before it: after an "ABC1" leg, an
    // "ABC1.XYZ" leg gets the earlier one marked.
    if (!branch.empty() && n > 1 && sid.legs[n - 1].ident.empty()) MarkBranchEnd(sid.legs[n - 1]);
}

}  // namespace

// Slot 1 must already hold the airport's position and runways, since the legs are worked out from
// them. If the file can't be opened the slot is left with no SIDs.
void LoadSids(std::string_view ident) {
    AirportProcBlock& slot = Origin();
    slot.sid_count = 0;
    slot.trans_count = 0;
    // Everything a load fills starts empty, so nothing of an earlier airport shows through.
    ResetRecord(slot.sids);
    slot.trans_list.Reset();

    SidReading st;
    // Until a runway or a leg gives one, legs start from the airport.
    st.ref_lat = slot.apt_lat;
    st.ref_lon = slot.apt_lon;
    ProcedureFileReader reader;
    if (reader.Open("sids.txt")) {
        proc_mag_var = CalcMagVar(WholeDegrees(slot.apt_lat, 90), WholeDegrees(slot.apt_lon, 180));
        ProcLineFields fields;
        ProcLineKind kind;
        while (reader.Next(ident, 8, fields, kind)) {
            if (kind == ProcLineKind::Comment) {
                // A comment line closes the SID being read, provided none of its legs has a name
                // yet.
                BranchEndRuleA(st);
                continue;
            }
            ReadSidLine(st, fields);
        }
    }
    // Catches SIDs that no comment line closed, and those whose last leg is unnamed although
    // earlier ones have names. A last leg that belongs to a branch keeps its ident and gets no
    // mark.
    for (int32_t s = 1; s <= slot.sid_count; ++s) {
        Procedure& sid = slot.sids[s];
        if (sid.leg_count >= 1 && sid.legs[sid.leg_count].ident.empty()) {
            MarkBranchEnd(sid.legs[sid.leg_count]);
        }
    }
}
