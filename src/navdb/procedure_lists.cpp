// The selection lists and leg rows of the departure, arrival and approach pages, rebuilt from
// the procedures of the origin (SIDs) and destination (STARs, approaches) slots at every call.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "navdb/procedure_fields.h"
#include "navdb/terminal_procedures.h"

int32_t sid_leg_row_count = 0;
int32_t star_leg_row_count = 0;
// Entries are numbered from 1, hence one place more than the capacity.
CheckedArray<ApproachListEntry, kApproachListCapacity + 1> ApproachList;
int32_t approach_list_count = 0;
int32_t app_leg_row_count = 0;

namespace {

// The entry that stands for no restriction. Filters that test for it let everything through.
constexpr std::string_view kAny = "------";

// Slot 1 is the departure side, slot 2 the arrival side. The runway, transition and name lists
// below are written into the slot itself, so the STAR and approach runway lists replace each other
// in the destination's proc_rwy_list.
AirportProcBlock& Origin() { return AirportProcData[1]; }
AirportProcBlock& Destination() { return AirportProcData[2]; }

// "09,27L" serves 27L but not 27: the runway is looked for as a whole item of the list.
bool ListHoldsItem(std::string_view list, std::string_view item) {
    // Looking for "27" in "09,27L" finds it at index 3, but the character after it is "L" and not
    // a comma, so the search goes on from index 4 and finds nothing.
    for (size_t at = list.find(item); at != std::string_view::npos; at = list.find(item, at + 1)) {
        const size_t end = at + item.size();
        if ((at == 0 || list[at - 1] == ',') && (end == list.size() || list[end] == ',')) {
            return true;
        }
    }
    return false;
}

// A procedure without a runway list admits every runway, and kAny as the runway admits every
// procedure.
bool AdmitsRunway(const Procedure& p, std::string_view rwy) {
    return rwy == kAny || p.runways.empty() || ListHoldsItem(p.runways.view(), rwy);
}

// Like AdmitsRunway but without the wildcard, since the ident here comes from the airport's runway
// records and not from a choice.
bool ServesRunway(const Procedure& p, std::string_view ident) {
    return p.runways.empty() || ListHoldsItem(p.runways.view(), ident);
}

// Procedures are numbered from 1, so 0 can mean that none has the name. When several share a name,
// the first one stands for all of them.
int32_t FirstNamed(const ProcedureArray& procedures, int32_t count, std::string_view name) {
    for (int32_t i = 1; i <= count; ++i) {
        if (procedures[i].name == name) return i;
    }
    return 0;
}

// Copies the airport's runways that the named procedure serves into proc_rwy_list, in the order of
// the runway records. A name that matches no procedure restricts nothing, so every runway is
// listed. Once the list is full the remaining runways are left out.
void ListServedRunways(AirportProcBlock& slot, const ProcedureArray& procedures, int32_t count,
                       std::string_view name) {
    slot.proc_rwy_count = 0;
    const int32_t found = FirstNamed(procedures, count, name);
    for (int32_t r = 1; r <= slot.runway_count && r <= max_runways; ++r) {
        const RunwayRecord& runway = slot.runways[r];
        if (found != 0 && !ServesRunway(procedures[found], runway.ident.view())) continue;
        if (slot.proc_rwy_count >= kProcRwyListCapacity) return;
        slot.proc_rwy_list[++slot.proc_rwy_count] = runway.ident;
    }
}

// Only the first trans_count entries count: restarting the list sets the count to 0 but leaves
// older names in the array.
bool InTransList(const AirportProcBlock& slot, std::string_view name) {
    for (int32_t i = 1; i <= slot.trans_count; ++i) {
        if (slot.trans_list[i].name == name) return true;
    }
    return false;
}

// Returns false when the list was full before every name found a place.
bool ListBranches(AirportProcBlock& slot, const ProcedureArray& procedures, int32_t count,
                  std::string_view name, std::string_view rwy, int32_t mode) {
    // The list is made of the distinct leg idents of all procedures that fit the name and the
    // runway, in file order until it is sorted.
    slot.trans_count = 0;
    for (int32_t i = 1; i <= count; ++i) {
        const Procedure& p = procedures[i];
        if ((name != kAny && !(p.name == name)) || !AdmitsRunway(p, rwy)) continue;
        // The second bound keeps the walk inside the legs array even if leg_count were larger.
        for (int32_t n = 1; n <= p.leg_count && n <= kProcLegCapacity; ++n) {
            const ProcLeg& leg = p.legs[n];
            if (leg.ident.empty() || InTransList(slot, leg.ident.view())) continue;
            // Mode 0 takes every branch, mode 1 leaves out legs marked "*", and any other mode
            // lists nothing.
            if (!(mode == 0 || (mode == 1 && !(leg.mark == "*")))) continue;
            // Tested after the duplicate check, so a list that is exactly full still counts as
            // complete unless one more new name turns up.
            if (slot.trans_count >= kTransListCapacity) return false;
            slot.trans_list[++slot.trans_count].name = leg.ident;
        }
    }
    return true;
}

void SortTransList(AirportProcBlock& slot) {
    const int32_t count = slot.trans_count;
    // Byte order: a name that begins another comes first, upper case before lower case.
    for (int32_t i = 2; i <= count; ++i) {
        // Insertion sort; the name is copied out because the shifting overwrites its place. With
        // B, C, A the last round moves C to 3 and B to 2, then puts A at 1.
        const ProcName name = slot.trans_list[i].name;
        int32_t j = i - 1;
        while (j >= 1 && std::strcmp(slot.trans_list[j].name.c_str(), name.c_str()) > 0) {
            slot.trans_list[j + 1].name = slot.trans_list[j].name;
            --j;
        }
        slot.trans_list[j + 1].name = name;
    }
}

// Both an empty text and kAny mean that nothing is chosen. Without this test "------" would be
// searched for as a transition, or end up in a row's tag.
bool ChoiceMade(std::string_view choice) { return !choice.empty() && choice != kAny; }

// The procedures that serve the runway and have the transition: a branch of their legs, as the
// transition list names it (a branch's first fix may be named otherwise: T05 starts at B05).
void ListRunwayProcedures(const ProcedureArray& procedures, int32_t count, std::string_view rwy,
                          std::string_view trans,
                          CheckedArray<ProcName, kRwyProcListCapacity + 1>& list, int32_t& listed) {
    listed = 0;
    for (int32_t i = 1; i <= count; ++i) {
        const Procedure& p = procedures[i];
        if (!AdmitsRunway(p, rwy)) continue;
        // With no transition chosen this is true from the start, and the loop condition then skips
        // the search through the legs.
        bool admits_trans = !ChoiceMade(trans);
        for (int32_t n = 1; !admits_trans && n <= p.leg_count && n <= kProcLegCapacity; ++n) {
            admits_trans = p.legs[n].ident == trans;
        }
        if (!admits_trans) continue;
        if (listed >= kRwyProcListCapacity) return;
        // Names are not compared with those already listed, so procedures that share a name appear
        // once each.
        list[++listed] = p.name;
    }
}

// The rows of the selected SID or STAR: its common part, the chosen branch and the ends of
// common parts, for the chosen runway.
void BuildLegRows(const Procedure& p, std::string_view trans, std::string_view rwy,
                  std::string_view tag, CheckedArray<ProcLegRow, kProcLegRowCapacity + 1>& rows,
                  int32_t& row_count) {
    for (int32_t n = 1; n <= p.leg_count && n <= kProcLegCapacity; ++n) {
        const ProcLeg& leg = p.legs[n];
        // Legs of branches other than the chosen one drop out here, unless the mark "*" keeps them
        // for every transition.
        if (!(leg.ident.empty() || leg.ident == trans || leg.mark == "*")) continue;
        // An empty text or "---" serves every runway. An empty rwy is found in any text, so an
        // arrival runway that is still unset, as after a reset, filters nothing out.
        if (!(leg.rwy_text.empty() || leg.rwy_text == "---" ||
              leg.rwy_text.view().find(rwy) != std::string_view::npos)) {
            continue;
        }
        // Rows are added after those already counted, so the caller has to zero row_count first.
        // Legs beyond the capacity are dropped and the rows made so far stay.
        if (row_count >= kProcLegRowCapacity) return;
        ProcLegRow& row = rows[++row_count];
        // Wipes what an earlier build left in this place, so that fields not set below, such as
        // role, do not carry over.
        row = ProcLegRow();
        row.wpt = leg.wpt;
        row.alt_text = leg.alt_text;
        // The count has already been raised, so 1 means the first row, which goes without a tag.
        row.proc_tag = row_count == 1 ? std::string_view() : tag;
        row.lat = leg.lat;
        row.lon = leg.lon;
        row.flyover = leg.flyover;
    }
}

}  // namespace

// --- SIDs ---

void ListSidRunways(std::string_view sid) {
    AirportProcBlock& slot = Origin();
    ListServedRunways(slot, slot.sids, slot.sid_count, sid);
}

void ListRunwaySids(std::string_view rwy, std::string_view trans) {
    AirportProcBlock& slot = Origin();
    ListRunwayProcedures(slot.sids, slot.sid_count, rwy, trans, slot.rwy_sid_list,
                         slot.rwy_sid_count);
}

void ListSidTransitions(std::string_view sid, std::string_view rwy, int32_t mode) {
    AirportProcBlock& slot = Origin();
    ListBranches(slot, slot.sids, slot.sid_count, sid, rwy, mode);
    SortTransList(slot);
}

void ListSidLegRows() {
    AirportProcBlock& slot = Origin();
    // Zeroed before the check, so that an invalid selection shows no rows instead of the previous
    // ones.
    sid_leg_row_count = 0;
    // A selection outside the SIDs of this airport selects none.
    if (sel_sid < 1 || sel_sid > slot.sid_count) return;
    const std::string_view trans = gnsxls_sid_trans.view();
    // The SID comes first in the tag: SID "ABC1D" with transition "XYZ" gives "ABC1D.XYZ", and
    // without a chosen transition just "ABC1D".
    std::string tag(SidId.view());
    if (ChoiceMade(trans)) {
        tag.append(".");
        tag.append(trans);
    }
    BuildLegRows(slot.sids[sel_sid], trans, gnsxls_dep_rwy.view(), tag, SidLegRows,
                 sid_leg_row_count);
}

void SelectSidByName(std::string_view name) {
    const AirportProcBlock& slot = Origin();
    const int32_t found = FirstNamed(slot.sids, slot.sid_count, name);
    // An unknown name leaves the earlier selection as it was.
    if (found != 0) sel_sid = found;
}

// --- STARs ---

void ListRunwayStars(std::string_view rwy, std::string_view trans) {
    AirportProcBlock& slot = Destination();
    ListRunwayProcedures(slot.stars, slot.star_count, rwy, trans, slot.rwy_star_list,
                         slot.rwy_star_count);
}

void ListStarTransitions(std::string_view star, std::string_view rwy, int32_t mode) {
    AirportProcBlock& slot = Destination();
    // A list cut off at its capacity stays in file order, whereas ListSidTransitions sorts in
    // either case.
    if (ListBranches(slot, slot.stars, slot.star_count, star, rwy, mode)) SortTransList(slot);
}

void ListStarRunways(std::string_view star) {
    AirportProcBlock& slot = Destination();
    ListServedRunways(slot, slot.stars, slot.star_count, star);
}

void ListStarLegRows() {
    AirportProcBlock& slot = Destination();
    star_leg_row_count = 0;
    // A reset leaves sel_star at 0, which ends here with no rows.
    if (sel_star < 1 || sel_star > slot.star_count) return;
    const std::string_view trans = gnsxls_star_trans.view();
    // The other way round from a SID's tag: the transition leads, as in "XYZ.ABC1A".
    std::string tag;
    if (ChoiceMade(trans)) {
        tag.append(trans);
        tag.append(".");
    }
    tag.append(StarId.view());
    BuildLegRows(slot.stars[sel_star], trans, gnsxls_arr_rwy.view(), tag, StarLegRows,
                 star_leg_row_count);
}

void SelectStarByName(std::string_view name) {
    const AirportProcBlock& slot = Destination();
    const int32_t found = FirstNamed(slot.stars, slot.star_count, name);
    // As with the SIDs, a name that is not found changes nothing.
    if (found != 0) sel_star = found;
}

// --- Approaches ---

namespace {

// Every leg of every approach of the destination, in file order.
template <typename F>
void ForEachApproachLeg(F&& f) {
    const AirportProcBlock& slot = Destination();
    for (int32_t a = 1; a <= slot.app_count; ++a) {
        const Procedure& app = slot.approaches[a];
        for (int32_t n = 1; n <= app.leg_count && n <= kProcLegCapacity; ++n) {
            // A false from the callback ends the walk over all approaches, not just the current
            // one. Callbacks therefore return true for legs they merely skip.
            if (!f(app.legs[n])) return;
        }
    }
}

// An empty part is contained in every text, so an empty runway choice lets every leg through.
bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

}  // namespace

// Adds one entry for each run of neighbouring legs with the same type and runway text, behind what
// ApproachList already holds. The comparison carries over from one approach to the next but starts
// afresh with each call. For one runway, legs of types ILS, ILS, VOR, ILS give three entries,
// because only neighbours are merged.
void AppendApproachRuns(std::string_view name) {
    const AirportProcBlock& slot = Destination();
    const ProcLeg* previous = nullptr;
    for (int32_t a = 1; a <= slot.app_count; ++a) {
        const Procedure& app = slot.approaches[a];
        // An approach's runway text is compared as a whole here, not searched as a list.
        if (!(name == kAny || app.runways == name)) continue;
        for (int32_t n = 1; n <= app.leg_count && n <= kProcLegCapacity; ++n) {
            const ProcLeg& leg = app.legs[n];
            if (previous && previous->app_type == leg.app_type &&
                previous->rwy_text.view() == leg.rwy_text.view()) {
                continue;
            }
            if (approach_list_count >= kApproachListCapacity) return;
            ApproachListEntry& entry = ApproachList[++approach_list_count];
            entry.app_type = leg.app_type.view();
            entry.app_name = leg.rwy_text.view();
            previous = &leg;
        }
    }
}

void ListApproaches() {
    // AppendApproachRuns only adds, so the count has to be zeroed before the first call.
    approach_list_count = 0;
    AppendApproachRuns(kAny);
}

void ListApproachesOfStar(int32_t star) {
    approach_list_count = 0;
    const AirportProcBlock& destination = Destination();
    // A STAR without a runway list (or none chosen) serves every runway: every approach fits.
    const bool chosen = star >= 1 && star <= destination.star_count;
    const std::string_view runways = chosen ? destination.stars[star].runways.view() : "";
    if (runways.empty()) {
        AppendApproachRuns(kAny);
        return;
    }
    size_t from = 0;
    // For "09,27L" the first piece is "09" and the search resumes at 3; the second is "27L", after
    // which `from` is 7, past the size of 6, and the loop ends.
    while (from < runways.size()) {
        const size_t comma = runways.find(',', from);
        const size_t end = comma == std::string_view::npos ? runways.size() : comma;
        if (end == from) return;  // an empty piece ends the list
        AppendApproachRuns(runways.substr(from, end - from));
        from = end + 1;
    }
}

void ListRouteApproaches() {
    // The route's STAR is one of its destination's: another airport the slot holds meanwhile has
    // none of that name (and its list is no route's).
    const AirportProcBlock& slot = Destination();
    // FirstNamed gives 0 for a name the slot lacks, and STAR 0 lists every approach.
    ListApproachesOfStar(FirstNamed(slot.stars, slot.star_count, StarId.view()));
}

// Joins the runway texts of the fitting legs into one string, then lists the airport's runways
// whose ident occurs in it. The order is that of the runway records, not that of the legs.
void ListApproachRunways(std::string_view type, std::string_view trans) {
    AirportProcBlock& slot = Destination();
    std::string joined;
    ForEachApproachLeg([&](const ProcLeg& leg) {
        if ((type == kAny || leg.app_type == type) && (trans == kAny || leg.wpt == trans)) {
            joined.append(",");
            joined.append(leg.rwy_text.view());
        }
        return true;
    });
    // The comma in front of each text lets ",A" to ",D" match only where a text begins with that
    // letter. Legs for "27L" and "B" join to ",27L,B", which contains ",B" and so opens the list
    // to every runway. The same happens when no leg fits.
    const bool every_runway = joined.empty() || Contains(joined, ",A") || Contains(joined, ",B") ||
                              Contains(joined, ",C") || Contains(joined, ",D");
    slot.proc_rwy_count = 0;
    for (int32_t r = 1; r <= slot.runway_count && r <= max_runways; ++r) {
        const RunwayRecord& runway = slot.runways[r];
        if (!every_runway && !Contains(joined, runway.ident.view())) continue;
        if (slot.proc_rwy_count >= kProcRwyListCapacity) return;
        slot.proc_rwy_list[++slot.proc_rwy_count] = runway.ident;
    }
}

// Fills app_types with the distinct approach types of the legs that fit the runway and the
// transition, in file order. A leg without a runway text fits every runway.
void ListApproachTransitions(std::string_view rwy, std::string_view trans) {
    AirportProcBlock& slot = Destination();
    slot.app_type_count = 0;
    ForEachApproachLeg([&](const ProcLeg& leg) {
        const bool runway_ok = rwy == kAny || leg.rwy_text.empty() || leg.rwy_text == rwy;
        if (!runway_ok || !(trans == kAny || leg.ident == trans)) return true;
        for (int32_t i = 1; i <= slot.app_type_count; ++i) {
            if (slot.app_types[i].header_text.view() == leg.app_type.view()) return true;
        }
        // Reached only by a type not yet listed, so a full list ends the walk when a new type
        // turns up.
        if (slot.app_type_count >= kAppTypeCapacity) return false;
        slot.app_types[++slot.app_type_count].header_text = leg.app_type.view();
        return true;
    });
}

// Fills app_trans_list with the distinct leg idents that go with the approach type and arrival
// runway currently chosen. Both are read from globals, so they must be set before the call.
void ListRunwayApproaches() {
    AirportProcBlock& slot = Destination();
    slot.app_trans_count = 0;
    const std::string_view type = gnsxls_appr_type.view();
    const std::string_view rwy = gnsxls_arr_rwy.view();
    ForEachApproachLeg([&](const ProcLeg& leg) {
        if (!(type == kAny || leg.app_type == type)) return true;
        if (!(rwy == kAny || leg.rwy_text.empty() || Contains(leg.rwy_text.view(), rwy))) {
            return true;
        }
        for (int32_t i = 1; i <= slot.app_trans_count; ++i) {
            if (slot.app_trans_list[i].name == leg.ident) return true;
        }
        if (slot.app_trans_count >= kAppTransCapacity) return false;
        // A leg without an ident names no transition and is not offered as a choice.
        if (!leg.ident.empty()) slot.app_trans_list[++slot.app_trans_count].name = leg.ident;
        return true;
    });
}

void ListApproachLegRows() {
    app_leg_row_count = 0;
    const std::string_view type = gnsxls_appr_type.view();
    const std::string_view rwy = gnsxls_arr_rwy.view();
    const std::string_view trans = gnsxls_appr_trans.view();
    bool complete = true;
    ForEachApproachLeg([&](const ProcLeg& leg) {
        // Unlike in the lists above, kAny is no wildcard here: the leg must carry exactly the
        // chosen type.
        if (!(leg.app_type == type)) return true;
        if (!(leg.rwy_text.empty() || Contains(leg.rwy_text.view(), rwy))) return true;
        const std::string_view t = leg.ident.view();
        // Apart from the chosen transition's own legs, those with one of these fixed idents or
        // none at all are kept whatever the transition.
        if (!(t == trans || t == "IAF*" || t == "---" || t == "MAP" || t == "FAF" || t.empty())) {
            return true;
        }
        if (app_leg_row_count >= kProcLegRowCapacity) {
            // Set only when a further fitting leg finds no room, so rows that fill the capacity
            // exactly still count as complete.
            complete = false;
            return false;
        }
        ProcLegRow& row = AppLegRows[++app_leg_row_count];
        row = ProcLegRow();
        row.wpt = leg.wpt;
        const std::string_view role = leg.role.view();
        // Any other role is left out, and the row keeps the empty state it was just given.
        if (role == "IAF" || role == "MAP" || role == "FAF" || role == "ARC" || role == "HP") {
            row.role = role;
        }
        row.alt_text = leg.alt_text;
        row.proc_tag = leg.app_type.view();
        row.lat = leg.lat;
        row.lon = leg.lon;
        row.flyover = leg.flyover;
        return true;
    });
    // If the rows were cut short, the two values below keep their earlier settings, while the rows
    // written so far and their count remain. A result without any rows counts as complete.
    if (!complete) return;
    gnsxls_appr_wpts_shown = 1;
    gnsxls_proc_line_code = 1;
}
