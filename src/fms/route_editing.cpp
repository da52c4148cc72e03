#include "fms/route_editing.h"

#include "fms/avionics_update.h"
#include "fms/holds.h"
#include "fms/plan_edits.h"
#include "fms/route_state.h"
#include "fms/vertical_profile.h"
#include "fms/waypoint_sequencing.h"
#include "frame/gnlu_state.h"
#include "navdb/airport_procedures.h"
#include "navdb/geometry.h"
#include "navdb/terminal_procedures.h"

namespace {

// Legs past the last index are not part of the plan; they name no hold.
void ForgetHoldsPast(int32_t last, int32_t old_last) {
    for (int32_t i = last + 1; i <= old_last && i <= kPlanMaxIndex; ++i) {
        if (i >= 0) ModFlightPlan[i].hold = 0;
    }
}

}  // namespace

void InsertModLegWithDisco(int32_t n, const FlightPlanLeg& leg) {
    if (n == 0) n = 1;
    if (n < 1 || n > mod_fpln_last + 1) return;
    if (!OpenPlanSlot(PlanId::Mod, n, mod_fpln_capacity)) return;
    FlightPlanLeg& at = ModFlightPlan[n];
    MakePlaceholderLeg(at, leg.ident.c_str());
    at.lat = leg.lat;
    at.lon = leg.lon;
    at.type = leg.type;
    at.freq = leg.freq;
    if (n < mod_fpln_last - 1 && !(ModFlightPlan[n + 1].ident == kDiscoIdent)) {
        // A discontinuity the full plan refuses ends the edit with the route state left alone.
        if (!OpenPlanSlot(PlanId::Mod, n + 1, mod_fpln_capacity)) return;
        MakePlaceholderLeg(ModFlightPlan[n + 1], kDiscoIdent);
    }
    StepRouteStateForEdit();
}

void InsertModThen(int32_t n) {
    if (n < 1 || n > mod_fpln_last + 1) return;
    if (!OpenPlanSlot(PlanId::Mod, n, mod_fpln_capacity)) return;
    // proc, crs and freq stay those of the leg that moved on; the hold went with that leg.
    FlightPlanLeg& at = ModFlightPlan[n];
    at.ident = kThenIdent;
    at.type = kThenLegType;
    at.airway = gnlu_scratchpad.view();
    at.lat = 0.0;
    at.lon = 0.0;
    at.flyover = 0;
    at.alt = kNoValue;
    at.ias = kNoValue;
    at.restr = 0;
    at.alt_qual = 0;
    at.time.clear();
    at.rwy.clear();
    at.fix_role.clear();
    at.hold = 0;
}

void RemoveModThen() {
    if (mod_fpln_last < 0) {
        mod_fpln_last = -1;
        return;
    }
    const int32_t old_last = mod_fpln_last < kPlanMaxIndex ? mod_fpln_last : kPlanMaxIndex;
    int32_t kept = 0;
    for (int32_t i = 0; i <= old_last; ++i) {
        if (ModFlightPlan[i].ident == kThenIdent) {
            if (ModFlightPlan[i].hold > 0) DropHoldOfRemovedLeg(PlanId::Mod, i);
            continue;
        }
        MovePlanLeg(PlanId::Mod, kept, i);
        ++kept;
    }
    mod_fpln_last = kept - 1;
    ForgetHoldsPast(mod_fpln_last, old_last);
    KeepBodInPlan(PlanId::Mod);
}

void DirectToMod(int32_t to, int32_t from) {
    if (to < 0 || to > from || to > kPlanMaxIndex) return;
    // A direct-to onto the line the MOD pages show first is flown from the aircraft.
    if (to == ChangeFirstLeg() && fms_fpln_active >= kRouteActive) {
        ArmDirectFromPresentPosition();
        direct_ppos_flag = 1;
    }
    const int32_t old_last = mod_fpln_last < kPlanMaxIndex ? mod_fpln_last : kPlanMaxIndex;
    if (from <= old_last) {
        for (int32_t i = to; i < from; ++i) {
            if (ModFlightPlan[i].hold > 0) DropHoldOfRemovedLeg(PlanId::Mod, i);
        }
        for (int32_t k = 0; k <= old_last - from; ++k) MovePlanLeg(PlanId::Mod, to + k, from + k);
        mod_fpln_last = to + (old_last - from);
    } else if (to < old_last) {
        for (int32_t i = to + 1; i <= old_last; ++i) {
            if (ModFlightPlan[i].hold > 0) DropHoldOfRemovedLeg(PlanId::Mod, i);
        }
        mod_fpln_last = to;
    }
    ForgetHoldsPast(mod_fpln_last, old_last);
    KeepBodInPlan(PlanId::Mod);
    StepRouteStateForEdit();
    gnlu_scratchpad.clear();
    BuildRouteViaToList();
}

void DirectToActive(int32_t force) {
    // A gap has no position to fly to, and sequencing would pass it at its next run anyway: the
    // direct leg goes to the leg after it at once, so the active leg is never the gap itself.
    if (StposIsLeg() && IsPlaceholderLeg(FlightPlan[stpos])) {
        const int32_t next = NextPositionedLeg(FlightPlan, stpos + 1, fpln_last);
        if (next > 0) {
            stpos = next;
            force = 1;
        }
    }
    if (stpos != 0 && force != 1) return;
    RoutePoint to;
    if (stpos == 0 && fpln_last >= 0) {
        to.ident = FlightPlan[0].ident;
        to.lat = FlightPlan[0].lat;
        to.lon = FlightPlan[0].lon;
        to.leg = 0;
    } else if (!ActiveToPoint(to)) {
        return;
    }
    ActWpt[0].ToId = to.ident;
    ActWpt[0].to_lat = to.lat;
    ActWpt[0].to_lon = to.lon;
    double dist = 0.0;
    double crs = 0.0;
    CalcDistCourse(lat, lon, to.lat, to.lon, dist, crs);
    ActWpt[0].crs = MagneticCourse(crs);
    // The distance and bearing to the TO point are the new leg's from now on: the guidance runs
    // measure them only a few times a second, and until then the pages showed, and the passage
    // test read, the distance to the fix flown before.
    wpt_dist = dist;
    act_wpt_brg = MagneticFromTrue(crs);
    ActWpt[0].FrId = kDirectIdent;
    ActWpt[0].fr_lat = lat;
    ActWpt[0].fr_lon = lon;
    if (gsp > 80.0) {
        double lead_lat = 0.0;
        double lead_lon = 0.0;
        if (DirectLeadPoint(ActWpt[0].crs, kDirectToActiveLeadSecs, false, lead_lat, lead_lon)) {
            ActWpt[0].fr_lat = lead_lat;
            ActWpt[0].fr_lon = lead_lon;
            CalcDistCourse(lead_lat, lead_lon, to.lat, to.lon, dist, crs);
            ActWpt[0].crs = MagneticCourse(crs);
        }
    }
    MeasureActiveLegCourse();
}

namespace {

// The route's first leg after the origin flown from the leg before it (from the present position
// when that is a gap), never a gap itself.
void FlyFirstLeg() {
    if (IsPlaceholderLeg(FlightPlan[stpos])) {
        const int32_t next = NextPositionedLeg(FlightPlan, stpos + 1, fpln_last);
        if (next > 0) stpos = next;
    }
    RoutePoint to;
    if (!ActiveToPoint(to)) return;
    ActWpt[0].ToId = to.ident;
    ActWpt[0].to_lat = to.lat;
    ActWpt[0].to_lon = to.lon;
    TakeFromOfLegBefore(FlightPlan[stpos - 1]);
    MeasureActiveLegCourse();
}

}  // namespace

KeepFlownFix::KeepFlownFix() {
    if (fms_fpln_active < kRouteActive || !StposIsLeg() || stpos > fpln_last) return;
    known_ = true;
    leg_ = stpos;
    ident_ = ActWpt[0].ToId;
    lat_ = ActWpt[0].to_lat;
    lon_ = ActWpt[0].to_lon;
}

KeepFlownFix::~KeepFlownFix() {
    if (!known_ || fpln_last < 1) return;
    const auto flown = [this](int32_t i) {
        const FlightPlanLeg& leg = FlightPlan[i];
        return leg.ident == ident_ && SamePlace(leg.lat, leg.lon, lat_, lon_);
    };
    if (StposIsLeg() && stpos <= fpln_last && flown(stpos)) return;
    // Legs put in front of the route's first leg (a SID) are flown first, from the fix before
    // them as sequencing flies a leg.
    if (leg_ == 1 && stpos == 1) {
        FlyFirstLeg();
        return;
    }
    // An edit that shifted the legs under the active leg: the fix flown, where it now stands.
    for (int32_t i = 1; stpos == leg_ && i <= fpln_last && i <= kPlanMaxIndex; ++i) {
        if (flown(i)) {
            stpos = i;
            return;
        }
    }
    // An edit that moved the active leg itself (out of a part it replaced), or took the fix
    // flown out of the route: the leg now active, direct from the present position.
    if (!StposIsLeg() || stpos > fpln_last) stpos = fpln_last;
    DirectToActive(1);
}

void DivertToAirport(const char* ident, double airport_lat, double airport_lon) {
    // The diversion replaces the route a change pending on the GNLU was made to: that change
    // goes (as ERASE takes it), so that no EXEC puts the old route back over the diversion.
    if (fms_fpln_active == kRouteModPending) CloseRouteModification();
    // The holds of the legs replaced go with them: no pattern of the old route is flown on the
    // way to the airport, nor one left with no leg to name it.
    ClearHoldList();
    // Nothing of the leg written over stays on the airport's: no speed, course, altitude kind or
    // Mach of a fix it no longer is.
    FlightPlanLeg& leg = FlightPlan[1];
    MakePlaceholderLeg(leg, ident);
    leg.mach = 0.0;
    leg.lat = airport_lat;
    leg.lon = airport_lon;
    leg.type = "APT";
    leg.alt = cross_at_elev;
    fpln_last = 1;
    stpos = 1;
    bod_pos = 1;
    MarkPlanEnd(PlanId::Active);
    DestAptId = ident;
    LoadAirportProcedures(DestAptId.view(), 2);
    // The arrival chosen went with the old destination's legs: no STAR, runway or approach of
    // it stays chosen for the airport diverted to, on either unit or for an ERASE to give back.
    for (SelectionText* text :
         {&StarId, &StarTransId, &arr_rwy_ident, &ApprTypeId, &ApprTransId, &TmpStarId,
          &TmpStarTransId, &TmpArrRwyId, &TmpApprTypeId, &TmpApprTransId}) {
        *text = kUnsetText;
    }
    appr_sel_lst_pos = appr_trans_sel_lst_pos = 0;
    SaveActiveSelections();
    cross_at_lat = airport_lat;
    cross_at_lon = airport_lon;
    // The airport is the active leg from now on: guidance flies to it from the present position,
    // not on to the TO of the route just replaced, which no leg holds any more.
    DirectToActive(1);
}

int32_t FindRouteRowLeg(int32_t r) {
    const LegIdent wanted = RouteRow(r).to;
    for (int32_t i = r < 0 ? 0 : r; i < mod_fpln_last && i <= kPlanMaxIndex; ++i) {
        if (ModFlightPlan[i].ident == wanted && i > 0) return i;
    }
    if (mod_fpln_last != 0) return mod_fpln_last;
    for (int32_t i = 0; i <= 1; ++i) {
        FlightPlanLeg& leg = ModFlightPlan[i];
        leg.ident.clear();
        leg.type = "APT";
        leg.alt = 0.0;
        leg.lat = 0.0;
        leg.lon = 0.0;
    }
    // Leg 1 was past the plan's end: whatever hold number it kept names nothing.
    ModFlightPlan[1].hold = 0;
    mod_fpln_last = 1;
    return 1;
}

void ListStarApproaches() { ListApproachesOfStar(sel_star); }

int32_t RemoveAirwayRunAfter(int32_t n, const char* airway) {
    if (n < 0) return 0;
    const std::string_view text(airway ? airway : "");
    while (n + 1 < mod_fpln_last && n + 1 <= kPlanMaxIndex && ModFlightPlan[n + 1].airway == text) {
        RemovePlanLeg(PlanId::Mod, n + 1);
    }
    return 0;
}

bool RouteRowLegs(int32_t row, int32_t& first, int32_t& end) {
    LegAirway previous = "INIT";
    LegProc row_proc = "INIT";
    int32_t count = 0;
    first = 0;
    end = 0;
    const int32_t last = mod_fpln_last < kPlanMaxIndex ? mod_fpln_last : kPlanMaxIndex;
    for (int32_t i = 1; i <= last; ++i) {
        const FlightPlanLeg& leg = ModFlightPlan[i];
        const bool continues = leg.airway == previous && !leg.airway.empty() &&
                               !(row_proc == "STAR") && !(row_proc == "APPR");
        if (!continues) {
            if (row_proc == "STAR" || row_proc == "APPR") row_proc.clear();
            ++count;
            if (first > 0) {
                end = i - 1;
                break;
            }
            if (count == row) {
                first = i;
                row_proc = leg.proc;
                if (i == last) end = i;
            }
        }
        previous = leg.airway;
    }
    return first > 0 && end >= first;
}

int32_t DeleteRouteRow(int32_t row) {
    int32_t first = 0;
    int32_t end = 0;
    if (RouteRowLegs(row, first, end)) {
        // Only the legs that go take the SID or STAR selection with them.
        for (int32_t i = first; i <= end; ++i) {
            const FlightPlanLeg& leg = ModFlightPlan[i];
            if (leg.airway == SidId.view()) SidId = kUnsetText;
            if (leg.airway == StarId.view()) StarId = kUnsetText;
        }
        for (int32_t k = first; k <= end; ++k) RemovePlanLeg(PlanId::Mod, first);
    }
    if (fms_fpln_active == kRouteActive) StepRouteState();
    BuildRouteViaToList();
    return first;
}
