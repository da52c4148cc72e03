// The route state and its cycle: edits step it, EXEC makes the modifiable plan active, ERASE
// throws a pending modification away and puts back what it replaced.
#pragma once

#include <cstdint>
#include <string_view>

#include "navdb/flight_plan.h"
#include "navdb/terminal_procedures.h"

// The speeds and Mach targets that the pilot's entries replaced during the pending modification,
// each as it stood before the first entry that changed it; put back by ERASE however many entries
// changed them since; 0 = nothing kept (a change of the route alone keeps none).
extern double mod_climb_ias, mod_climb_mach, mod_cruise_ias, mod_cruise_mach, mod_descent_ias,
    mod_descent_mach;
// The cruise altitude is kept with a mark of its own, since 0 (none entered) is a value ERASE must
// give back too: `mod_cruise_alt` holds it while `mod_cruise_alt_kept` is 1.
extern int32_t mod_cruise_alt, mod_cruise_alt_kept;

// Selections saved at activation, restored by ERASE.
extern SelectionText ActSidId, ActSidTransId, ActDepAptRwyId, ActStarId, ActStarTransId,
    act_arr_rwy_ident;
extern int32_t act_appr_sel_lst_pos, act_appr_trans_sel_lst_pos;

// Airports entered on the GNLU for a change pending over the active route (empty when nothing is
// pending). Only the pending change's own entries write them (the GNS-XLS pages keep airports of
// their own); activation takes them over in state 4 alone and empties them every time.
extern SelectionText TmpDepAptId, TmpDestAptId;

// 1 while the modification pending over the active route (state 4) is the plan the GNS-XLS shows
// from its flight plan list (a stored plan, or NEXT FPL): the GNS-XLS gives the active route back
// when it leaves or erases that plan. EXEC, ERASE and every activation end it.
extern int32_t gnsxls_plan_pending;

// A direct-to from the present position waiting for activation.
extern double direct_from_lat, direct_from_lon;
extern LegIdent direct_from_id;  // "DIRECT" while such a leg waits, else empty
extern int32_t direct_ppos_flag;
// What the direct-to entry waits for, held in `direct_to_state`.
enum DirectToState : int32_t {
    kDirectToNone = 0,    // nothing
    kDirectToArmed = 1,   // a direct-to: the DIRECT leg waits for activation, or the fix chosen
                          // on DATABASE WPT waits for the DIRECT page's ENTER
    kDirectToHoldAt = 2,  // RTE LEGS waits for the leg or fix to hold at
};
extern int32_t direct_to_state;  // a DirectToState

// The time the aircraft flies before the start of a direct leg from the present position.
inline constexpr double kDirectLeadSecs = 20.0;
// The FROM of a leg joined on a track set on the GNS-XLS's heading vector page (a pseudo-VOR
// radial into the TO); activation keeps it as it keeps a DIRECT FROM.
inline constexpr const char* kPseudoVorIdent = "PSDVOR";

// A route that can be flown: two legs with a place of their own at least. A gap, the end row of
// a plan still waiting for its origin and a cleared leg are no such leg. Nor is a plan whose first
// leg is still that end row a route, whatever follows: its legs would be flown from no place.
// `without`: the plan as it would be with that leg deleted (-1 none).
bool HasRouteToFly(const FlightPlanBuffer& plan, int32_t last, int32_t without = -1);
// The same, the plan as it would be with every leg tagged `proc` alone (a procedure) taken out.
bool HasRouteToFlyWithoutTag(const FlightPlanBuffer& plan, int32_t last, std::string_view proc);

void StepRouteState();
// An entry of the pending modification (state 4) replaces a speed or Mach target: its slot keeps
// `value`, the one replaced, unless an earlier entry of the same change kept one already. Call it
// after the step from 3 to 4 and before the value changes. Outside a modification nothing is kept.
void KeepForErase(double& kept, double value);
// The same for the cruise altitude (`mod_cruise_alt`, marked by `mod_cruise_alt_kept`).
void KeepCruiseAltitudeForErase();
// With an active route and no change pending over it, the GNLU's working copy (ModFlightPlan) is
// that route, leg for leg: made again from it whenever the two differ (a GNS-XLS edit, a
// diversion, a leg passed), so that every change the GNLU begins, and the step from 3 to 4 with
// it, starts from the route as it is flown, and its EXEC gives back nothing the route lost. The
// GNLU calls it before each of its pages draws and takes its keys. `mod_stpos` stays: it is the
// insertion point of an entry under way. True when the copy was made again.
bool KeepWorkingCopyCurrent();
// While no change waits, the choices ERASE gives back follow the active route's as they stand,
// also after an edit that changed them at once (the GNS-XLS's edits of the active plan): a change
// begun later gives back the route as it was flown when the change began. Each unit calls it
// before its page takes keys (the GNLU through `KeepWorkingCopyCurrent`).
void KeepActiveChoicesCurrent();
// Edits of the modifiable plan start a route (0 to 1) or a modification of the active one (3 to 4).
void StepRouteStateForEdit();
// The leg of the working copy the MOD pages show first, the one EXEC flies unless the aircraft
// moves on first: where the change began (or the leg passed since leads), or the active leg
// while no change waits; leg 1 where no leg of the route is flown (a direct-to a lone fix).
int32_t ChangeFirstLeg();
// A leg passed while a change waits: the MOD pages then show first the leg EXEC would fly.
void FollowChangeOverPassage();
// The next activation starts the active leg from the present position.
void ArmDirectFromPresentPosition();
// Makes the working copy the active route. A copy with fewer than two legs that have a place
// (an origin alone, a destination alone, gaps) is no route to fly: nothing changes, and the
// result is false so that the key that asked can say it was refused.
bool ActivateRoute();
// The procedure selections become those ERASE gives back: at activation, and after the GNS-XLS
// has put a procedure into the active route itself.
void SaveActiveSelections();
// The approach the GNS-XLS put into the active route (its page's type, runway and transition)
// becomes the route's approach as the GNLU keeps it too: its place in the list of the route's
// STAR (none when that list has no such approach) and its transition's place; then the active
// selections are saved.
void TakeGnsXlsApproachIntoActiveRoute();
// A route read from a file or uplinked replaces the arrival: the route's approach is the one its
// legs fly (their VIA names it, "NDB04"), found in the list built for the destination loaded into
// its slot, or none. The place left from the route replaced would name another approach of it.
void TakeRouteApproachFromLegs(const FlightPlanBuffer& legs, int32_t last);
// A STAR chosen over the route's approach keeps the approach's legs, but the approach list is the
// STAR's: the place must follow the approach (by its type and name) into the new STAR's list, or
// name none when that list lacks it; a later rebuild of the list would mark another approach.
// The approach is taken from the route's list before StarId changes, then placed after.
ApproachListEntry RouteApproachBeforeStarChange();
void PlaceRouteApproachAfterStarChange(const ApproachListEntry& approach);
// Activation of the active route as it stands, for a unit that edits FlightPlan in place: the
// modifiable plan (possibly a stored plan reviewed earlier, with that file's cruise altitude)
// first becomes an exact copy of it, so the activation keeps the pilot's legs and passage times
// and only renews the route state and the profile. While a modification is pending (state 4) only
// the profile is planned again: the modification stays as it was, save its cruise altitude, which
// is the one just entered (neither EXEC nor ERASE puts an older one back). With no route to fly
// in FlightPlan only the profile is planned again: neither plan nor the route state changes.
void ReactivateActiveRoute();
// A cruise altitude entered on the GNS-XLS is immediate whatever its value (0 clears it): while a
// modification is pending, it is the one the modification shows too, so that ERASE does not put
// an older one back. Values of 1000 ft or more get this through `ReactivateActiveRoute`.
void KeepEnteredCruiseAltitude();
// ERASE, or the GNS-XLS letting its list plan go: the active route's choices come back, and no
// entry of the change (airport, runway) is left for a later change's EXEC to take over.
void CloseRouteModification();
// Both plans emptied with everything that described them (the GNS-XLS switched off, a total power
// loss): no route state, no change pending over the gone route for a later EXEC to bring back,
// and the speeds and Mach targets a pending change replaced put back as its ERASE would.
// The procedure slots go with them, and so does what the units' pages held for the route: its
// company route name, the runways and approach picked, a procedure page's airport and choices
// (route_clear_peer_steps). A unit comes back from it with nothing of the old route to insert.
void ClearAllRoutes();
// Whether anything ClearAllRoutes empties is left: a leg of either plan, a route state, an active
// leg, an airport, runway or procedure named for the route (alone, they still show as its own),
// an airport in a procedure slot, or one a procedure page works on.
bool AnythingOfARouteKept();
// The part of ClearAllRoutes that belongs to the pages above fms. Defined where every layer is
// known (cockpit/layer_hooks.cpp).
struct RouteClearPeerSteps {
    // Whether a GNS-XLS procedure page names an airport, whose SELECT would make it the route's.
    bool (*gnsxls_procedure_airport_named)();
    // Its airports and choices dropped; a procedure page shown opens again as for no route.
    void (*gnsxls_forget_procedure_pages)();
    // The stored plan the GNS-XLS had pending given up (ERASE, a route file loaded in its place):
    // a procedure page open on that plan opens again on the route.
    void (*gnsxls_let_go_plan_pages)();
};
extern const RouteClearPeerSteps route_clear_peer_steps;
// A modification the pilot made on the GNLU waits (state 4, not the GNS-XLS's list plan): the
// GNS-XLS edits neither the active route nor the modifiable one, nor shows another stored plan
// over it, until EXEC or ERASE settles it.
bool GnluChangePending();
// A digest of what a change pending over the active route holds and the GNLU shows of it: the
// working copy's legs, the airports and procedure picks waiting, the speeds, Mach and cruise
// altitude.
uint64_t PendingChangeDigest();
// After a GNLU entry made while the GNS-XLS shows its list plan as the pending change: when the
// entry changed it (the digest is no longer `before`), the change is the GNLU pilot's, which the
// end of the GNS-XLS's review no longer erases; EXEC or ERASE settles it.
void KeepGnluEntryOverGnsXlsPlan(uint64_t before);
// The GNS-XLS no longer shows the list plan it put over the active route: the active route comes
// back as ERASE gives it (nothing when that plan is no longer pending).
void EndGnsXlsPlanReview();
// Whether an end leg of the route stands for `airport`: the airport's own leg, or one of its
// runways that an approach or a departure chosen on the GNS-XLS made the route's end ("RW" and
// the runway, at the runway's place near the airport). The texts that name the route's ends stay
// the airport's while such a leg ends the route.
bool IsLegOfAirport(const FlightPlanLeg& leg, std::string_view airport);
// When `leg` is such a runway of `airport` (not the airport's own leg): true, with the airport's
// own position from the airport file.
bool RunwayLegAirportPosition(const FlightPlanLeg& leg, std::string_view airport, double& lat,
                              double& lon);
// The airport the route names at one end (1 the origin, 2 the destination): the one a change
// pending holds, else the active route's; empty or "------" when it names none.
const SelectionText& RouteAirport(int32_t which);
// The route names another airport at one end (1 the origin, 2 the destination), its procedures
// loaded into that end's slot: nothing chosen at the old one names anything of the new one, the
// list places of the approach and its transition least of all, which would name whatever the new
// airport's lists hold there (and an ERASE would give that back as the route's choice).
void ForgetRouteAirportNames(int32_t which);
// The modifiable route now ends at `ident` (1 the origin, 2 the destination), put there on the
// GNS-XLS's pages of a stored plan (a procedure or a runway of another airport, or the airport
// itself). Every reader of that end learns it: the GNS-XLS's pages, EXEC of a change pending
// over the active route, and the activation of a route not yet active. An airport named only on
// the GNS-XLS's side would be taken back at EXEC, the old one put over the new end leg.
void NameModRouteAirport(int32_t which, std::string_view ident);
// A departure runway the GNLU pilot chose (ROUTE page, DEPARTURES page): the route's runway, and
// the runway entry waiting for EXEC when there is one. EXEC takes that entry over and the ROUTE
// page shows it, so a later choice replaces it rather than leaving an older runway to come back.
void ChooseDepartureRunway(std::string_view rwy);
// The departure (SID, transition, runway) the GNS-XLS chose for the modifiable route, or none
// for a new origin. EXEC takes the runway; while a change waits (or the route is not yet
// active) the GNLU's pages name that change's departure, so they show what EXEC will fly.
void NameModRouteDeparture(std::string_view sid, std::string_view trans, std::string_view rwy);
// Loads the route's airports back into slots 1 and 2 where a page left another airport (the
// procedure slots belong to the route; a page may only borrow one while it shows that airport).
// Answers 1 for the origin slot, 2 for the destination slot, 3 for both loaded afresh, 0 none.
int32_t HoldRouteAirportsInSlots();
int32_t AreRouteEndsSet();
void ClearFixInfo(int32_t entry);

// The magnetic course from a true one, brought into 0..360.
double MagneticCourse(double true_course);
// The start of a direct leg from the present position when the aircraft must first turn towards
// `course` (magnetic): the point reached in `lead_secs` on the heading turned half-way to the
// course. Returns false, leaving the outputs alone, when the turn is 10 degrees or less (measured
// in whole degrees when `whole_degrees`).
bool DirectLeadPoint(double course, double lead_secs, bool whole_degrees, double& lead_lat,
                     double& lead_lon);

void ResetRouteState();
