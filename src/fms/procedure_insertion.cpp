#include "fms/procedure_insertion.h"

#include <string_view>

#include "fms/holds.h"
#include "fms/plan_edits.h"
#include "fms/route_state.h"
#include "fms/vertical_profile.h"
#include "frame/avionics_state.h"
#include "frame/text_numbers.h"
#include "navdb/gnsxls_procedure_choices.h"
#include "navdb/nav_records.h"
#include "navdb/terminal_procedures.h"
#include "navdb/waypoint_lookup.h"

namespace {

constexpr const char* kAirportType = "APT";
constexpr const char* kSidStarTag = "SIDSTAR";

int32_t& PlanBod(PlanId plan) { return plan == PlanId::Active ? bod_pos : mod_bod_pos; }

int32_t PlanCapacity(PlanId plan) {
    return plan == PlanId::Active ? fpln_capacity : mod_fpln_capacity;
}

// The rows a builder left, within the rows that exist.
int32_t RowsOf(int32_t count) {
    if (count < 0) return 0;
    return count < kProcLegRowCapacity ? count : kProcLegRowCapacity;
}

// A sign after the fourth character qualifies an altitude (1 at or above, 2 at or below, 0 at);
// one before it is part of no rule.
int32_t AltitudeQualifier(std::string_view text) {
    const auto from_fourth = [text](char sign) {
        const size_t at = text.find(sign);
        return at != std::string_view::npos && at >= 4;
    };
    if (from_fourth('+')) return 1;
    if (from_fourth('-')) return 2;
    return 0;
}

FlightPlanLeg LegFromRow(const ProcLegRow& row, const char* tag, bool checked_altitude) {
    FlightPlanLeg leg;
    MakePlaceholderLeg(leg, row.wpt.c_str());
    leg.lat = row.lat;
    leg.lon = row.lon;
    leg.flyover = row.flyover;
    // The procedure's name as the VIA of the ROUTE page, so its legs form one row there.
    leg.airway = row.proc_tag.view();
    leg.proc = tag;
    ReadProcedureAltitude(row.alt_text.c_str(), checked_altitude, leg);
    return leg;
}

FlightPlanLeg AirportLeg(const AirportProcBlock& airport, double alt) {
    FlightPlanLeg leg;
    MakePlaceholderLeg(leg, airport.ident.c_str());
    leg.lat = airport.apt_lat;
    leg.lon = airport.apt_lon;
    leg.type = kAirportType;
    leg.alt = alt;
    return leg;
}

FlightPlanLeg PresentPositionLeg() {
    FlightPlanLeg leg;
    MakePlaceholderLeg(leg, kPposIdent);
    leg.lat = lat;
    leg.lon = lon;
    return leg;
}

bool IsClearedLeg(const FlightPlanLeg& leg) {
    return leg.ident.empty() || leg.ident == kEndOfRouteIdent;
}

// Slot n of the plan takes `leg`; a leg of the plan that stood there leaves it with its hold.
void WriteLeg(PlanId plan, int32_t n, const FlightPlanLeg& leg) {
    if (!FlightPlanBuffer::IsIndex(n)) return;
    FlightPlanLeg& at = PlanLegs(plan)[n];
    if (n <= PlanLast(plan) && at.hold > 0) DropHoldOfRemovedLeg(plan, n);
    CopyLegFields(at, leg);
}

// The plan ends at leg `new_last` (never beyond its present end); the legs after it leave the
// plan with their holds.
void CutPlanAfter(PlanId plan, int32_t new_last) {
    int32_t& last = PlanLast(plan);
    if (new_last >= last) return;
    FlightPlanBuffer& legs = PlanLegs(plan);
    const int32_t old_last = last < kPlanMaxIndex ? last : kPlanMaxIndex;
    for (int32_t i = new_last + 1 > 0 ? new_last + 1 : 0; i <= old_last; ++i) {
        if (legs[i].hold > 0) DropHoldOfRemovedLeg(plan, i);
        legs[i].hold = 0;
    }
    last = new_last;
    KeepBodInPlan(plan);
}

// Appends `leg` after the last leg; false, with nothing written, when its index would reach the
// plan's capacity. With `bod_follows` a bottom of descent on the old last leg moves onto it.
bool AppendLeg(PlanId plan, const FlightPlanLeg& leg, bool bod_follows) {
    int32_t& last = PlanLast(plan);
    const int32_t n = last + 1;
    if (n >= PlanCapacity(plan) || n > kPlanMaxIndex) return false;
    CopyLegFields(PlanLegs(plan)[n], leg);
    int32_t& bod = PlanBod(plan);
    if (bod_follows && bod == last) bod = n;
    last = n;
    return true;
}

// Opens slot n (the later legs move on with their holds and indices) and writes `leg` there;
// false, with nothing changed, when the plan is full.
bool InsertLegAt(PlanId plan, int32_t n, const FlightPlanLeg& leg, bool move_stpos) {
    if (!OpenPlanSlot(plan, n, PlanCapacity(plan), move_stpos)) return false;
    CopyLegFields(PlanLegs(plan)[n], leg);
    return true;
}

// The fix where a SID ends and a STAR begins belongs to both; any other survivor keeps its own
// tag, so that an en-route fix never takes a procedure's tag (and leaves with it).
LegProc MergedTag(const LegProc& first, const LegProc& second) {
    if ((first == kSidTag && second == kStarTag) || (first == kStarTag && second == kSidTag)) {
        return kSidStarTag;
    }
    return second;
}

// Two neighbouring legs of one ident become one, the second; the walk goes on after the pair.
void MergeRepeatedFixes(PlanId plan, int32_t from, bool move_stpos) {
    FlightPlanBuffer& legs = PlanLegs(plan);
    const int32_t& last = PlanLast(plan);
    for (int32_t i = from < 1 ? 1 : from; i < last && i < kPlanMaxIndex; ++i) {
        if (!(legs[i].ident == legs[i + 1].ident)) continue;
        const LegProc tag = MergedTag(legs[i].proc, legs[i + 1].proc);
        RemovePlanLeg(plan, i, move_stpos);
        legs[i].proc = tag;
    }
}

// The first discontinuity between two copies of one fix at one position is bridged: the first
// copy and the "DISCO" leave, the second copy stays.
void CloseBridgedDiscontinuity(PlanId plan, bool move_stpos) {
    FlightPlanBuffer& legs = PlanLegs(plan);
    const int32_t& last = PlanLast(plan);
    for (int32_t k = 2; k < last && k < kPlanMaxIndex; ++k) {
        const FlightPlanLeg& before = legs[k - 1];
        const FlightPlanLeg& after = legs[k + 1];
        if (legs[k].ident == kDiscoIdent && before.ident == after.ident &&
            before.lat == after.lat && before.lon == after.lon) {
            RemovePlanLeg(plan, k - 1, move_stpos);
            RemovePlanLeg(plan, k - 1, move_stpos);
            return;
        }
    }
}

// The legs after the origin that still belong to an old SID leave the plan.
void RemoveLeadingSid(PlanId plan) {
    FlightPlanBuffer& legs = PlanLegs(plan);
    const int32_t last = PlanLast(plan);
    int32_t first_other = 1;
    while (first_other <= last && first_other <= kPlanMaxIndex && legs[first_other].proc == kSidTag)
        ++first_other;
    for (int32_t k = 1; k < first_other; ++k) RemovePlanLeg(plan, 1);
}

void InsertSid(PlanId plan) {
    const bool active = plan == PlanId::Active;
    const ActiveWaypoint flown = ActWpt[0];
    FlightPlanBuffer& legs = PlanLegs(plan);
    int32_t& last = PlanLast(plan);
    const AirportProcBlock& origin = AirportProcData[1];

    // A plan without an origin airport (an empty one, or one started from the present position)
    // starts from the departure airport.
    if (last < 0 || (active && !(legs[0].type == kAirportType))) {
        WriteLeg(plan, 0, AirportLeg(origin, origin.apt_elev));
        if (last < 0) last = 0;
    }
    if (!active && mod_stpos == kNoActiveLeg) CutPlanAfter(plan, 0);
    RemoveLeadingSid(plan);
    if (last >= PlanCapacity(plan)) return;

    FlightPlanLeg& first = legs[0];
    first.ident = origin.ident.view();
    first.lat = origin.apt_lat;
    first.lon = origin.apt_lon;
    first.type = kAirportType;
    first.freq.clear();
    if (active) first.flyover = 0;

    const int32_t rows = RowsOf(sid_leg_row_count);
    for (int32_t r = 1; r <= rows; ++r) {
        const FlightPlanLeg leg = LegFromRow(SidLegRows[r], kSidTag, !active);
        if (r <= last && legs[r].proc == kSidTag) {
            WriteLeg(plan, r, leg);
        } else if (!InsertLegAt(plan, r, leg, false)) {
            break;
        }
    }
    MergeRepeatedFixes(plan, 1, false);
    gnsxls_sid_wpts_shown = 0;
    if (active) FlyActiveLegAfterProcedureEdit(flown);
}

// An airport is passed over only as the plan's last leg, the destination (or the runway in its
// place) that the arrival replaces: an airport earlier in the route is a waypoint of it.
bool IsStarAnchor(const FlightPlanLeg& leg, bool last) {
    return !(leg.proc == kStarTag) && !(leg.proc == kApprTag) &&
           !(last && leg.type == kAirportType);
}

bool IsApproachAnchor(const FlightPlanLeg& leg, bool last) {
    return !(leg.proc == kApprTag) && !(last && leg.type == kAirportType);
}

// The last leg after `bound` that `is_anchor` accepts, else `bound`.
template <typename Test>
int32_t FindAnchor(PlanId plan, int32_t bound, Test is_anchor) {
    const FlightPlanBuffer& legs = PlanLegs(plan);
    const int32_t last = PlanLast(plan) < kPlanMaxIndex ? PlanLast(plan) : kPlanMaxIndex;
    for (int32_t k = last; k > bound; --k) {
        if (is_anchor(legs[k], k == last)) return k;
    }
    return bound;
}

// An active leg inside the part that an arrival replaces goes back to the last en-route leg. A
// discontinuity the GNLU set before its approach can be that leg; it has no position to fly to, so
// the active leg goes to the fix before it.
void PullActiveLegBack(int32_t anchor) {
    if (anchor <= 0 || stpos <= anchor || stpos > fpln_last) return;
    int32_t to = anchor;
    while (to > 1 && IsPlaceholderLeg(FlightPlan[to])) --to;
    stpos = to;
}

void InsertStar(PlanId plan) {
    const bool active = plan == PlanId::Active;
    FlightPlanBuffer& legs = PlanLegs(plan);
    int32_t& last = PlanLast(plan);
    int32_t& bod = PlanBod(plan);
    const AirportProcBlock& destination = AirportProcData[2];

    if (last < 0) {
        // A modifiable plan has no present position to start from: without legs there is no
        // route to arrive with.
        if (!active) return;
        WriteLeg(plan, 0, PresentPositionLeg());
        last = 0;
    }
    // The modifiable plan keeps the legs up to the active leg's FROM leg of the active plan. A
    // modified route that ends before that leg (or a direct-to a lone fix, which flies no leg of
    // it) has no flown part: its arrival goes after its last en-route leg, in front of an
    // approach it has, as in a route not flown yet.
    int32_t bound = 0;
    if (!active && stpos >= 1 && stpos <= kPlanMaxIndex) bound = stpos - 1;
    if (bound > last - 1) bound = 0;
    const int32_t anchor = FindAnchor(plan, bound, IsStarAnchor);
    if (active) PullActiveLegBack(anchor);

    const int32_t rows = RowsOf(star_leg_row_count);
    if (anchor + 1 < last && legs[anchor + 1].proc == kApprTag) {
        // An approach follows the route: the STAR goes in front of it.
        for (int32_t r = 1; r <= rows; ++r) {
            if (!InsertLegAt(plan, anchor + r, LegFromRow(StarLegRows[r], kStarTag, false), active))
                break;
        }
        const FlightPlanLeg end = AirportLeg(destination, kNoValue);
        if (legs[last].type == kAirportType) {
            WriteLeg(plan, last, end);
        } else {
            AppendLeg(plan, end, false);
        }
    } else {
        const bool end_was_bod =
            active ? legs[last].type == kAirportType && bod == last : bod == last;
        const double end_alt = legs[last].alt;
        CutPlanAfter(plan, anchor);
        for (int32_t r = 1; r <= rows; ++r) {
            const FlightPlanLeg leg = LegFromRow(StarLegRows[r], kStarTag, false);
            if (active && r == 1 && last == 0 && IsClearedLeg(legs[0])) {
                WriteLeg(plan, 0, leg);
            } else if (!AppendLeg(plan, leg, active)) {
                return;
            }
        }
        if (!AppendLeg(plan, AirportLeg(destination, kNoValue), active)) return;
        if (end_was_bod) {
            bod = last;
            legs[last].alt = active ? cross_at_elev : end_alt;
        }
    }
    // Legs before the active leg are flown; the modifiable plan merges nothing there.
    const int32_t merge_from = !active && stpos >= 1 && stpos <= kPlanMaxIndex ? stpos : 1;
    MergeRepeatedFixes(plan, merge_from, active);
    CloseBridgedDiscontinuity(plan, active);
    gnsxls_star_wpts_shown = 0;
}

// The approach legs carry the approach type and the runway as their VIA.
FlightPlanLeg ApproachLeg(const ProcLegRow& row) {
    FlightPlanLeg leg = LegFromRow(row, kApprTag, false);
    leg.fix_role = row.role.view();
    leg.airway.clear();
    if (!(gnsxls_arr_rwy == kUnsetText)) {
        const std::string_view via = row.proc_tag.view();
        const std::string_view rwy = gnsxls_arr_rwy.view();
        char text[decltype(row.proc_tag)::kCapacity + decltype(gnsxls_arr_rwy)::kCapacity + 1];
        via.copy(text, via.size());
        rwy.copy(text + via.size(), rwy.size());
        leg.airway = std::string_view(text, via.size() + rwy.size());
    }
    return leg;
}

// The fix the route already ends at is the approach's first fix: it joins the approach.
void JoinApproachAtFix(FlightPlanLeg& leg, const ProcLegRow& row) {
    if (leg.proc == kSidTag) {
        leg.proc = "SIDAPPR";
    } else if (leg.proc == kStarTag) {
        leg.proc = "STARAPPR";
    } else if (leg.proc == kSidStarTag) {
        leg.proc = "SIDSTARAPPR";
    } else {
        leg.proc = kApprTag;
    }
    leg.restr = 2;
    leg.alt_qual = 0;
    const std::string_view text = row.alt_text.view();
    const double value = ReadLeadingNumber(row.alt_text.c_str());
    if (!text.empty() && value >= 100.0) {
        leg.alt = value;
        leg.restr = 3;
        leg.alt_qual = AltitudeQualifier(text);
    }
}

// The GNLU's approach fixes: a speed for each by its role, an altitude from 100 ft up, and the
// navaid's kind and frequency when the fix is a VOR of the database.
void ConstrainApproachLeg(FlightPlanLeg& leg, const ProcLegRow& row) {
    leg.ias = row.role == "IAF" ? 190.0 : (row.role == "FAF" ? 170.0 : 180.0);
    leg.restr = 2;
    leg.alt = kNoValue;
    leg.alt_qual = 0;
    const int32_t alt = ReadLeadingInteger(row.alt_text.c_str());
    if (alt >= 100) {
        const std::string_view text = row.alt_text.view();
        leg.alt = alt;
        leg.restr = 3;
        leg.alt_qual = AltitudeQualifier(text);
    } else {
        leg.restr = 0;
    }
    const int32_t n = FindNavaidByIdent(leg.ident.c_str(), leg.type.c_str(), leg.lat, leg.lon);
    if (n > 0) {
        const NavDbRecord& navaid = NavDbNavaids(n);
        leg.freq = navaid.info.view();
        if (navaid.kind == "V") {
            leg.type = "VOR";
        } else if (navaid.kind == "N") {
            leg.type = "NDB";
        } else {
            leg.type = navaid.kind.view();
        }
    }
}

}  // namespace

void ReadProcedureAltitude(const char* text, bool checked, FlightPlanLeg& leg) {
    leg.alt = kNoValue;
    leg.restr = 0;
    leg.alt_qual = 0;
    const std::string_view t(text ? text : "");
    if (t.empty()) return;
    const double value = ReadLeadingNumber(text);
    if (value == 0.0) return;
    if (checked && (ReadLeadingInteger(text) % 100 != 0 || value < 1000.0)) return;
    leg.alt = value;
    leg.alt_qual = AltitudeQualifier(t);
    // At or above is no altitude target of the vertical profile.
    leg.restr = leg.alt_qual == 1 ? 0 : 1;
}

void InsertSidActive() { InsertSid(PlanId::Active); }
void InsertSidMod() { InsertSid(PlanId::Mod); }
void InsertStarActive() { InsertStar(PlanId::Active); }
void InsertStarMod() { InsertStar(PlanId::Mod); }

void InsertApproachActive() {
    constexpr PlanId plan = PlanId::Active;
    int32_t& last = fpln_last;
    const AirportProcBlock& destination = AirportProcData[2];
    if (last < 0) {
        WriteLeg(plan, 0, PresentPositionLeg());
        last = 0;
    }
    const int32_t anchor = FindAnchor(plan, 0, IsApproachAnchor);
    PullActiveLegBack(anchor);
    const bool leg0_alone = last == 0;
    CutPlanAfter(plan, anchor);

    const int32_t rows = RowsOf(app_leg_row_count);
    for (int32_t r = 1; r <= rows; ++r) {
        const ProcLegRow& row = AppLegRows[r];
        if (r == 1 && leg0_alone && IsClearedLeg(FlightPlan[0])) {
            WriteLeg(plan, 0, ApproachLeg(row));
        } else if (r == 1 && FlightPlan[last].ident == row.wpt.view()) {
            JoinApproachAtFix(FlightPlan[last], row);
        } else if (!AppendLeg(plan, ApproachLeg(row), true)) {
            break;
        }
    }
    if (!AppendLeg(plan, AirportLeg(destination, destination.apt_elev), true)) return;
    gnsxls_appr_wpts_shown = 0;
}

void InsertApproachMod(int32_t with_disco) {
    constexpr PlanId plan = PlanId::Mod;
    int32_t& last = mod_fpln_last;
    const AirportProcBlock& destination = AirportProcData[2];
    // Without an origin there is no route for the approach to end.
    if (last < 0) return;

    int32_t keep = FindAnchor(plan, 0, IsApproachAnchor);
    if (keep > 0 && ModFlightPlan[keep].ident == kDiscoIdent) --keep;
    CutPlanAfter(plan, keep);

    const int32_t rows = RowsOf(app_leg_row_count);
    int32_t disco = -1;
    if (rows > 0) {
        const std::string_view first_fix = AppLegRows[1].wpt.view();
        if (with_disco == 1 && last > 1 && !(ModFlightPlan[last].ident == first_fix)) {
            FlightPlanLeg gap;
            MakePlaceholderLeg(gap, kDiscoIdent);
            if (AppendLeg(plan, gap, false)) {
                disco = last;
                StepRouteStateForEdit();
            }
        } else if (ModFlightPlan[last].ident == first_fix) {
            // The approach's first leg takes the place of the fix.
            CutPlanAfter(plan, last - 1);
        }
    }
    for (int32_t r = 1; r <= rows; ++r) {
        const ProcLegRow& row = AppLegRows[r];
        // The missed approach is flown by hand: the route ends at the runway's approach.
        if (row.role == "MAP") break;
        FlightPlanLeg leg = ApproachLeg(row);
        ConstrainApproachLeg(leg, row);
        if (!AppendLeg(plan, leg, false)) break;
        if (r == 1 && disco >= 0) {
            FlightPlanLeg& gap = ModFlightPlan[disco];
            gap.lat = leg.lat;
            gap.lon = leg.lon;
            gap.ias = leg.ias;
            gap.alt = leg.alt;
            gap.restr = leg.restr;
            gap.alt_qual = leg.alt_qual;
        }
    }
    AppendLeg(plan, AirportLeg(destination, ReadLeadingInteger(dest_elev_text.c_str())), false);

    // Flying the last leg: the changed route starts from where the aircraft is.
    if (stpos == fpln_last && fms_fpln_active >= kRouteActive) ArmDirectFromPresentPosition();
    gnsxls_appr_wpts_shown = 0;
    StepRouteStateForEdit();
}
