// Random edit sequences on seeded random routes, procedure insertions and removals among them:
// whatever the pilot does, no index leaves the plan, the bottom of descent stays on a leg, every
// hold stands at the leg that names it, and ERASE gives the active plan back exactly.
#include <algorithm>
#include <random>
#include <sstream>

#include "fms/plan_edits.h"
#include "fms/procedure_insertion.h"
#include "frame/gnsxls_state.h"
#include "navdb/gnsxls_procedure_choices.h"
#include "navdb/terminal_procedures.h"
#include "route_fixture.h"
#include "vnav_walk_oracle.h"

namespace {

using route_test::Leg;
using route_test::RouteTest;
using route_test::SameLeg;

// Holds keep the list's numbering shifted by one: hold h of the plan is holds[h - 1], while
// legs[i] is leg i itself. A last of -1 with no legs stands for an empty plan.
struct ActiveSnapshot {
    std::vector<FlightPlanLeg> legs;
    int32_t last = -1;
    int32_t stpos = 0;
    std::vector<HoldPattern> holds;
};

// Reads the active side alone, through fpln_last and ActiveHold, so a change waiting in the
// working copy does not get into the snapshot. With fpln_last at -1 the leg loop does not run.
ActiveSnapshot TakeSnapshot() {
    ActiveSnapshot s;
    for (int32_t i = 0; i <= fpln_last; ++i) s.legs.push_back(FlightPlan[i]);
    s.last = fpln_last;
    s.stpos = stpos;
    for (int32_t i = 1; i <= ActiveHoldCount(); ++i) s.holds.push_back(ActiveHold(i));
    return s;
}

// The legs of a plan that have a place: no gap, no end row, no cleared leg. EXEC activates a
// working copy of two such legs or more.
int32_t PlacedLegs(const FlightPlanBuffer& plan, int32_t last) {
    // A route of EGLL, a DISCO and LFPG counts 2, and so can be activated; EGLL and a DISCO count
    // 1. A last of -1 gives 0.
    int32_t placed = 0;
    for (int32_t i = 0; i <= last; ++i) {
        if (!plan[i].ident.empty() && !(plan[i].ident == kEndOfRouteIdent) &&
            !IsPlaceholderLeg(plan[i])) {
            ++placed;
        }
    }
    return placed;
}

// Compares exactly, without a tolerance, because a hold is expected to be copied between the lists
// and not computed again.
bool SameHold(const HoldPattern& a, const HoldPattern& b) {
    return a.fix == b.fix && a.act_leg == b.act_leg && a.turn_dir == b.turn_dir &&
           a.leg_kind == b.leg_kind && a.leg_time == b.leg_time && a.inbd_crs == b.inbd_crs;
}

// Fixture for both tests below. The edits draw from one generator in a fixed order, so a seed
// replays its whole sequence; a draw added or removed anywhere changes what the later steps of
// that seed do.
class RouteProperties : public RouteTest {
protected:
    std::mt19937 rng;
    std::ostringstream log;  // the operations of the current sequence, for a failure's message
    // Raised by edits that write the active plan directly. The first test clears it before an edit
    // and takes a new snapshot when it is set; without that, a legitimate direct edit would fail
    // the comparison with the old snapshot.
    bool active_changed = false;

    // Both bounds are included, and lo must not exceed hi. Callers whose bounds come from a plan
    // or a hold list have to rule out the empty case first.
    int32_t Uniform(int32_t lo, int32_t hi) {
        return std::uniform_int_distribution<int32_t>(lo, hi)(rng);
    }

    void RandomRoute() {
        // About one route in eleven is long, 151 to 201 legs counting leg 0; the others have 2 to
        // 15. As last is at least 1, there are two ends for the activation below to accept.
        const int32_t last = Uniform(0, 10) == 0 ? Uniform(150, 200) : Uniform(1, 14);
        route_test::FillModPlan(last);
        // The two ends keep what FillModPlan gave them; with last at 1 there is nothing between
        // them to vary. Latitudes run from 45.00 to 55.00 in steps of 0.01.
        for (int32_t i = 1; i < last; ++i) {
            ModFlightPlan[i].lat = 45.0 + Uniform(0, 1000) / 100.0;
            // One leg in four lies on an airway. UL9 is also the name that the THEN and
            // airway-removal edits use, so those edits can meet legs that carry it.
            if (Uniform(0, 3) == 0) ModFlightPlan[i].airway = Uniform(0, 1) ? "UL9" : "UN57";
            ModFlightPlan[i].alt_qual = Uniform(0, 2);
            ModFlightPlan[i].restr = Uniform(0, 3);
        }
        mod_bod_pos = Uniform(0, last);
        // State 2 is a route waiting for its first EXEC, so the activation takes it to state 3 and
        // the sequence starts with an active route.
        fms_fpln_active = 2;
        ActivateRoute();
        log << "route 0.." << last << "\n";
    }

    // The holds and the legs that name them agree, in the plan being edited and, with no
    // modification waiting, in the active plan.
    void CheckInvariants() {
        // The ASSERT macros leave this function alone, not the test that called it, so callers
        // wrap the call in ASSERT_NO_FATAL_FAILURE. The plan lengths are checked before they bound
        // the loops further down; -1 is the length of an empty plan.
        ASSERT_EQ(plan_index_faults, 0) << log.str();
        ASSERT_GE(mod_fpln_last, -1) << log.str();
        ASSERT_LE(mod_fpln_last, kPlanMaxIndex) << log.str();
        ASSERT_GE(fpln_last, -1) << log.str();
        ASSERT_LE(fpln_last, kPlanMaxIndex) << log.str();
        // The bottom of descent stands on a leg of its plan (0 while the plan is empty).
        ASSERT_TRUE(mod_bod_pos >= 0 && mod_bod_pos <= std::max(mod_fpln_last, 0))
            << "mod_bod_pos " << mod_bod_pos << "\n"
            << log.str();
        ASSERT_TRUE(bod_pos >= 0 && bod_pos <= std::max(fpln_last, 0))
            << "bod_pos " << bod_pos << "\n"
            << log.str();
        ASSERT_GE(hold_count, 0);
        ASSERT_LE(hold_count, kHoldCapacity);
        // One counter per hold number; holds are numbered from 1, so entry 0 stays unused.
        std::vector<int32_t> named(kHoldCapacity + 1, 0);
        for (int32_t i = 0; i <= mod_fpln_last; ++i) {
            const int32_t h = ModFlightPlan[i].hold;
            if (h == 0) continue;
            ASSERT_TRUE(h >= 1 && h <= hold_count) << "leg " << i << " hold " << h << "\n"
                                                   << log.str();
            // The link is checked from both ends: the leg names the hold, and the hold must name
            // the same leg. After an insertion that moves a leg from 4 to 5, the hold has to say 5
            // too.
            ASSERT_EQ(HoldModIndex(h), i) << "hold " << h << "\n" << log.str();
            ASSERT_EQ(++named[h], 1) << "hold " << h << " named twice\n" << log.str();
        }
        // In state 3 no change waits, so the working and active hold lists must be equal. In state
        // 4 they may rightly differ, and this part is left out.
        if (fms_fpln_active == 3) {
            ASSERT_EQ(ActiveHoldCount(), hold_count) << log.str();
            // From the hold to its leg: a hold left in the list after its leg has gone fails here.
            // The loop over the working copy above starts from the legs and would not see it.
            for (int32_t h = 1; h <= hold_count; ++h) {
                ASSERT_TRUE(SameHold(ActiveHold(h), HoldList[h])) << log.str();
                const int32_t leg = HoldList[h].act_leg;
                ASSERT_TRUE(leg >= 0 && leg <= fpln_last) << log.str();
                ASSERT_EQ(FlightPlan[leg].hold, h) << "hold " << h << "\n" << log.str();
            }
            // From the leg to its hold, the other direction: two active legs naming one hold fail,
            // since act_leg can equal just one of them.
            for (int32_t i = 0; i <= fpln_last; ++i) {
                const int32_t h = FlightPlan[i].hold;
                if (h == 0) continue;
                ASSERT_TRUE(h <= hold_count && HoldList[h].act_leg == i) << log.str();
            }
        }
    }

    // Procedure rows of random fixes, some of them the route's own, so that repeated fixes,
    // joins and bridged discontinuities occur; now and then as many rows as a list holds.
    void RandomRows(CheckedArray<ProcLegRow, kProcLegRowCapacity + 1>& rows, int32_t& count) {
        static const char* const kAlts[] = {"", "5000", "3000+", "900", "12000-", "FL100"};
        static const char* const kRoles[] = {"", "IAF", "FAF", "MAP"};
        // One list in six may be of any length up to the capacity, the rest have at most five
        // rows. Both draws can give 0, so insertion of an empty procedure is tried as well.
        count = Uniform(0, 5) == 0 ? Uniform(0, kProcLegRowCapacity) : Uniform(0, 5);
        // Rows are numbered from 1, which is why the array has one element more than its capacity.
        for (int32_t r = 1; r <= count; ++r) {
            ProcLegRow& row = rows[r];
            row = ProcLegRow();
            const int32_t pick = Uniform(0, 9);
            // Three picks in ten copy a fix of the route with its place. Leg 0 is left out of the
            // draw, and a plan without a leg 1 falls through to the made-up fixes.
            if (pick < 3 && mod_fpln_last >= 1) {
                const FlightPlanLeg& leg = ModFlightPlan[Uniform(1, mod_fpln_last)];
                row.wpt = leg.ident.view();
                row.lat = leg.lat;
                row.lon = leg.lon;
            } else {
                // Name and place both follow from pick, so a pick drawn twice is the same fix
                // twice: 4 gives P4 at 50.0, 1.0 each time.
                row.wpt = ("P" + std::to_string(pick)).c_str();
                row.lat = 46.0 + pick;
                row.lon = 1.0;
            }
            row.alt_text = kAlts[Uniform(0, 5)];
            row.role = kRoles[Uniform(0, 3)];
            row.proc_tag = "PROC";
        }
    }

    void RandomProcedureEdit() {
        // The GNLU pages step the route state after a SID or STAR pick.
        const auto step_as_the_gnlu = [] {
            // Steps from states 0 and 3, where no entry or change is under way. From state 1 a
            // step would move the route on to state 2, as if ACTIVATE had been pressed.
            if (fms_fpln_active == 0 || fms_fpln_active == 3) StepRouteState();
        };
        switch (Uniform(0, 5)) {
            case 0:
                RandomRows(SidLegRows, sid_leg_row_count);
                // One time in four the insertion meets a route without an active leg.
                mod_stpos = Uniform(0, 3) == 0 ? kNoActiveLeg : 1;
                log << "SID mod " << sid_leg_row_count << " rows, mod_stpos " << mod_stpos << "\n";
                InsertSidMod();
                step_as_the_gnlu();
                break;
            case 1:
                RandomRows(StarLegRows, star_leg_row_count);
                log << "STAR mod " << star_leg_row_count << " rows\n";
                InsertStarMod();
                step_as_the_gnlu();
                break;
            case 2: {
                RandomRows(AppLegRows, app_leg_row_count);
                const int32_t with_disco = Uniform(0, 1);
                log << "approach mod " << app_leg_row_count << " rows, disco " << with_disco
                    << "\n";
                InsertApproachMod(with_disco);
                break;
            }
            case 3: {
                // The GNS-XLS on its active view inserts into the active plan directly.
                const int32_t kind = Uniform(0, 2);
                log << "active insertion " << kind << "\n";
                if (kind == 0) {
                    RandomRows(SidLegRows, sid_leg_row_count);
                    InsertSidActive();
                } else if (kind == 1) {
                    RandomRows(StarLegRows, star_leg_row_count);
                    InsertStarActive();
                } else {
                    RandomRows(AppLegRows, app_leg_row_count);
                    InsertApproachActive();
                }
                // The rows went into the active plan itself, so the snapshot must be taken again.
                active_changed = true;
                break;
            }
            default: {
                gnsxls_fpl_view = Uniform(1, 2);
                const int32_t kind = Uniform(0, 2);
                log << "remove tag " << kind << " view " << gnsxls_fpl_view << "\n";
                // Draws 4 and 5 both come here, two in six. A removal may be refused; that is
                // logged and accepted, and the invariants must hold either way.
                const bool removed =
                    kind == 0 ? RemoveSidTag() : (kind == 1 ? RemoveStarTag() : RemoveApprTag());
                if (!removed) log << "refused\n";
                // View 1 is the active plan. The flag is set after a refusal too, which does no
                // harm: the new snapshot then equals the old one.
                if (gnsxls_fpl_view == 1) active_changed = true;
                break;
            }
        }
    }

    void RandomEdit() {
        // Taken before the edit, so that the draws below can go past the end on purpose: with last
        // at 5, an insertion index runs from 0 to 7. The edit functions have to cope with
        // positions outside the plan.
        const int32_t last = mod_fpln_last;
        // Cases listed twice or three times are weights: procedures get three draws in sixteen,
        // insertions and holds two. The default is reached by 12 alone.
        switch (Uniform(0, 15)) {
            case 13:
            case 14:
            case 15:
                RandomProcedureEdit();
                break;
            case 0:
            case 1: {
                const int32_t n = Uniform(0, last + 2);
                log << "insert " << n << "\n";
                InsertModLegWithDisco(n, Leg("N" + std::to_string(Uniform(0, 99)), 47.0, 2.0));
                break;
            }
            case 2: {
                const int32_t n = Uniform(-1, last + 2);
                log << "then " << n << "\n";
                // InsertModThen has no airway argument, so the scratchpad has to be filled before
                // the call.
                gnlu_scratchpad = "UL9";
                InsertModThen(n);
                break;
            }
            case 3:
                log << "remove then\n";
                RemoveModThen();
                break;
            case 4: {
                // The row is drawn from the count of the last list built, which may be out of
                // date; the list is then built again, so the deletion works on rows of the present
                // plan. Rows 0 and count + 1 test the edges.
                const int32_t row = Uniform(0, route_row_count + 1);
                log << "delete row " << row << "\n";
                BuildRouteViaToList();
                DeleteRouteRow(row);
                break;
            }
            case 5: {
                const int32_t n = Uniform(-1, last + 1);
                log << "remove airway after " << n << "\n";
                RemoveAirwayRunAfter(n, "UL9");
                break;
            }
            case 6: {
                const int32_t from = Uniform(0, last + 2);
                // One time in four the target is the active leg, provided it does not lie after
                // the leg flown to; otherwise it is drawn from 0 to from. Either way to does not
                // exceed from.
                const int32_t to = Uniform(0, 3) == 0 && stpos <= from ? stpos : Uniform(0, from);
                log << "direct " << to << " " << from << "\n";
                // Where a direct leg starts depends on the turn and the ground speed, so both
                // vary: slow flight starts it at the aircraft, a large turn at speed starts it at
                // a lead point.
                hdg = Uniform(0, 359);
                gsp = Uniform(0, 450);
                DirectToMod(to, from);
                break;
            }
            case 7:
            case 8: {
                const int32_t leg = Uniform(-1, last + 1);
                log << "hold at " << leg << "\n";
                CreateHoldAtLeg(leg, 1);
                break;
            }
            case 9: {
                // With no hold, Uniform(1, 0) would break the rule that lo must not exceed hi.
                if (hold_count == 0) break;
                const int32_t h = Uniform(1, hold_count);
                // Gives mode 0 or 2. Mode 0 deletes at once, mode 2 does not touch the active plan
                // here.
                const int32_t mode = Uniform(0, 1) * 2;
                log << "delete hold " << h << " mode " << mode << "\n";
                hold_delete_leg = HoldList[h].act_leg;
                UpdateHoldPage(HoldList[h].act_leg, mode);
                // A hold deleted at once (passed in flight) leaves the active plan too.
                if (mode == 0) active_changed = true;
                break;
            }
            case 11: {
                // The GNS-XLS deletes legs of the active plan directly.
                if (fms_fpln_active != 3 || fpln_last < 2) break;
                // Neither end of the route is drawn. The guard above keeps the range valid: with
                // fpln_last at 2, only leg 1 can go.
                const int32_t n = Uniform(1, fpln_last - 1);
                log << "delete active leg " << n << "\n";
                RemovePlanLeg(PlanId::Active, n, true);
                active_changed = true;
                break;
            }
            case 10:
                log << "direct to lone fix\n";
                DirectToFix.ident = "LONE";
                DirectToFix.lat = 48.0;
                DirectToFix.lon = 3.0;
                // The active leg must name the lone fix before the call, and the argument 1 forces
                // the direct-to even where a leg is already being flown.
                stpos = kDirectToFixLeg;
                DirectToActive(1);
                break;
            default: {
                // A pick of -2 becomes kNoActiveLeg. The range also holds -1, 0 and one past the
                // end, none of which is a leg to fly to, so later edits and EXEC start from such
                // values too.
                const int32_t pick = Uniform(-2, fpln_last + 1);
                const int32_t leg = pick == -2 ? kNoActiveLeg : pick;
                log << "active leg " << leg << "\n";
                stpos = leg;
                break;
            }
        }
    }
};

TEST_F(RouteProperties, RandomEditSequencesKeepThePlansSound) {
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        // The framework runs SetUp once per test, so it is called again for each seed; otherwise
        // one sequence would start from the plans and holds the last one left. The airports and
        // the runway are set after it, to outlast the reset.
        SetUp();
        AirportProcData[1].ident = "EGLL";
        AirportProcData[2].ident = "LFPG";
        gnsxls_arr_rwy = "27L";
        rng.seed(seed);
        log.str("");
        log << "seed " << seed << "\n";
        RandomRoute();
        ASSERT_NO_FATAL_FAILURE(CheckInvariants());
        // The random route has no gap at leg 1, so its activation must start there.
        ASSERT_EQ(stpos, 1);
        ActiveSnapshot active = TakeSnapshot();
        for (int32_t step = 0; step < 60; ++step) {
            // Half the time the older snapshot is kept although no change waits, so that the
            // comparison also spans several steps in state 3.
            if (fms_fpln_active == 3 && Uniform(0, 1) == 0) active = TakeSnapshot();
            active_changed = false;
            RandomEdit();
            if (active_changed) active = TakeSnapshot();
            ASSERT_NO_FATAL_FAILURE(CheckInvariants());
            // FlightPlan is only ever changed by activation.
            if (fms_fpln_active == 4 || fms_fpln_active == 3) {
                // The lengths are compared first because the loop indexes active.legs up to
                // fpln_last.
                ASSERT_EQ(fpln_last, active.last) << log.str();
                for (int32_t i = 0; i <= fpln_last; ++i) {
                    ASSERT_TRUE(SameLeg(FlightPlan[i], active.legs[i])) << i << "\n" << log.str();
                }
            }
            // One step in ten tries ERASE and one in ten EXEC, and both need a change waiting, so
            // several edits usually pile up before either.
            const int32_t choice = Uniform(0, 9);
            if (choice == 0 && fms_fpln_active == 4) {
                log << "ERASE\n";
                CloseRouteModification();
                ASSERT_EQ(fms_fpln_active, 3) << log.str();
                ASSERT_EQ(mod_fpln_last, active.last) << log.str();
                for (int32_t i = 0; i <= fpln_last; ++i) {
                    ASSERT_TRUE(SameLeg(ModFlightPlan[i], active.legs[i])) << i << "\n"
                                                                           << log.str();
                }
                ASSERT_EQ(hold_count, static_cast<int32_t>(active.holds.size())) << log.str();
                for (int32_t h = 1; h <= hold_count; ++h) {
                    ASSERT_TRUE(SameHold(HoldList[h], active.holds[h - 1])) << log.str();
                }
                ASSERT_NO_FATAL_FAILURE(CheckInvariants());
            } else if (choice == 1 && fms_fpln_active == 4) {
                log << "EXEC\n";
                ActivateRoute();
                ASSERT_NO_FATAL_FAILURE(CheckInvariants());
                // With fewer than two placed legs EXEC leaves the route as it was, so neither
                // state 3 nor a valid active leg can be asked for.
                if (PlacedLegs(ModFlightPlan, mod_fpln_last) >= 2) {
                    ASSERT_EQ(fms_fpln_active, 3) << log.str();
                    ASSERT_TRUE(stpos == kDirectToFixLeg || (stpos >= 1 && stpos <= fpln_last))
                        << "stpos " << stpos << "\n"
                        << log.str();
                }
                // Right after a refused EXEC as well: the active plan is unchanged then, and so is
                // the snapshot.
                active = TakeSnapshot();
            }
        }
    }
}

// The VNAV walk keeps its distances between runs; whatever changes the route (edits, EXEC,
// ERASE, legs written behind the editor's back, a new profile, a new descent start, sequencing),
// its figures stay those of a walk that measures everything afresh, to the bit.
TEST_F(RouteProperties, VnavWalkMatchesTheDirectComputationThroughEdits) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        SetUp();
        AirportProcData[1].ident = "EGLL";
        AirportProcData[2].ident = "LFPG";
        gnsxls_arr_rwy = "27L";
        rng.seed(seed);
        log.str("");
        log << "seed " << seed << "\n";
        RandomRoute();
        // A point near the route: around a leg, up to about 20 NM off it.
        const auto near_route = [&](double& la, double& lo) {
            // An empty active plan has no leg to draw, so row 0 serves as the reference. The
            // offsets reach 0.3 degrees each way, which is 18 NM in latitude.
            const int32_t i = fpln_last >= 0 ? Uniform(0, fpln_last) : 0;
            la = FlightPlan[i].lat + (unit(rng) - 0.5) * 0.6;
            lo = FlightPlan[i].lon + (unit(rng) - 0.5) * 0.6;
        };
        const auto new_profile = [&] {
            static const int32_t kLevels[] = {0, 800, 31000};
            // Below 1000 ft activation runs no profile step: 0 and 800 test that side, 31000 the
            // other.
            cruise_alt = init_cruise_alt = kLevels[Uniform(0, 2)];
            toc = Uniform(0, 1);
            // The top of descent can be passed only once the top of climb has been.
            tod = toc == 1 ? Uniform(0, 1) : 0;
            init_toc = Uniform(0, 1);
            init_tod = Uniform(0, 1);
            near_route(toc_lat, toc_lon);
            near_route(tod_lat, tod_lon);
            gnsxls_tod_alt = 31000.0;
            log << "profile " << cruise_alt << " toc " << toc << " tod " << tod << "\n";
        };
        new_profile();
        near_route(lat, lon);
        near_route(desc_start_lat, desc_start_lon);
        bod_pos = fpln_last >= 1 ? Uniform(1, fpln_last) : 1;
        for (int32_t step = 0; step < 40; ++step) {
            switch (Uniform(0, 9)) {
                case 0:
                case 1:
                    RandomEdit();
                    break;
                case 2:
                    // Without a change waiting the step does nothing, and the comparison below
                    // runs again on an unaltered route.
                    if (fms_fpln_active == 4) {
                        if (Uniform(0, 1) == 0) {
                            log << "EXEC\n";
                            ActivateRoute();
                        } else {
                            log << "ERASE\n";
                            CloseRouteModification();
                        }
                    }
                    break;
                case 3:
                case 4: {
                    // A leg of the active plan written in place: moved, or made a DISCO and back.
                    if (fpln_last < 1) break;
                    const int32_t i = Uniform(0, fpln_last);
                    FlightPlanLeg& leg = FlightPlan[i];
                    if (Uniform(0, 2) == 0) {
                        // Only the name changes. The leg keeps its place, so one turned back from
                        // a DISCO lies where it was before.
                        leg.ident = leg.ident == kDiscoIdent ? "BACK" : kDiscoIdent;
                    } else {
                        near_route(leg.lat, leg.lon);
                    }
                    log << "leg " << i << " written in place\n";
                    break;
                }
                case 5:
                    new_profile();
                    break;
                case 6:
                    near_route(desc_start_lat, desc_start_lon);
                    bod_pos = fpln_last >= 1 ? Uniform(1, fpln_last) : 1;
                    log << "descent start, bod_pos " << bod_pos << "\n";
                    break;
                case 7:
                    // The module's own walk moves on (it may declare the TOD reached).
                    CalcBodAndCrossAlt();
                    break;
                default:
                    near_route(lat, lon);
                    if (fpln_last >= 1 && Uniform(0, 2) == 0) stpos = Uniform(1, fpln_last);
                    log << "aircraft moved, stpos " << stpos << "\n";
                    break;
            }
            // An edit or EXEC may have shortened the active plan and left bod_pos past its end; it
            // is brought back to the last leg, or to 1 where there is no leg 1, before the two
            // walks are compared.
            if (bod_pos > fpln_last) bod_pos = fpln_last >= 1 ? fpln_last : 1;
            // Compared after each step, so that a kept distance gone stale shows at the change
            // that caused it and not some steps later.
            ASSERT_EQ(vnav_oracle::CompareWithModule(), "") << log.str();
            ASSERT_EQ(vnav_oracle::CompareDistToTodWithModule(), "") << log.str();
        }
    }
}

}  // namespace
