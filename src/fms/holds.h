// Holds: racetrack patterns attached to legs of the route, their list, their leg numbers through
// route edits and activation, and the steering around the pattern.
//
// A hold's number is stored in the `hold` field of the leg that carries it. The list and the legs
// of ModFlightPlan always agree; the holds as they were at the last activation are kept as well,
// in step with FlightPlan's legs, so that an ERASE puts them back with the active plan.
#pragma once

#include <cstdint>

#include "navdb/flight_plan.h"

struct HoldPoint {
    double lat = 0.0;
    double lon = 0.0;
    FixedText<7> name;
    double crs = 0.0;  // true course of the side that leaves the corner
};

struct HoldPattern {
    LegIdent fix;
    int32_t act_leg = 0;   // leg of FlightPlan that carries the hold; 0 none (one awaiting EXEC)
    int32_t mod_leg = 0;   // its leg of ModFlightPlan while a modification waits; 0 none
    int32_t turn_dir = 0;  // 1 right turns, other values left turns
    double leg_dist = 0.0;
    double leg_time = 0.0;
    double inbd_crs = 0.0;  // degrees magnetic
    int32_t leg_kind = 0;   // 1 timed, 2 distance
    HoldPoint points[5];    // [0] the fix, [1..4] the corners
};

inline constexpr int32_t kHoldCapacity = 10;
// Holds 1..hold_count; record 0 is never used.
extern HoldPattern HoldList[kHoldCapacity + 1];
extern int32_t hold_count;
HoldPattern& Hold(int32_t n);  // checked: 1..kHoldCapacity

// The message shown when an eleventh hold is asked for.
inline constexpr const char* kHoldListFullMsg = "HOLD LIST FULL";

extern int32_t hold_mode;
extern int32_t hold_pt_idx;
// What the sequencing may do with the hold at hand, held in `hold_state`.
enum HoldState : int32_t {
    kHoldStateNone = 0,     // nothing pending: no hold, or its pattern entered
    kHoldStateMade = 1,     // the GNS-XLS HOLD key made a hold at the selected leg
    kHoldStateDeleted = 4,  // the hold being flown was deleted: the fix may be passed
};
extern int32_t hold_state;  // a HoldState
extern int32_t hold_delete_leg;

void CreateHoldAtLeg(int32_t leg, int32_t from_page);
void SetHoldModLeg(int32_t new_leg, int32_t old_leg);
void CommitHoldLegs();
void UpdateHoldPage(int32_t leg, int32_t mode);
// The pilot's erase of hold n on a GNLU page: a hold of the active route waits for EXEC to go; one
// made by the change pending is no hold of the active route and goes at once.
void EraseHold(int32_t n);
// The hold guidance flies next: the first hold of the active route; 0 none. A hold made by a
// change still waiting for EXEC, or by a route not yet active, is neither flown nor drawn.
int32_t FlownHoldNumber();
// A hold the aircraft has passed leaves both plans as a deletion would, but on its own: the
// GNLU's message (a load's outcome, an entry refused) is the pilot's and stays.
void DropPassedHold(int32_t leg);
void BuildHoldPattern();

// The leg of ModFlightPlan that hold n stands at: its pending leg number, else its active leg.
int32_t HoldModIndex(int32_t n);

// Leg moves and removals (flight_plan.cpp calls these).
void FollowHoldLeg(PlanId plan, int32_t number, int32_t to, int32_t from);
void DropHoldOfRemovedLeg(PlanId plan, int32_t leg);
void ClearHoldModLegs();

// Activation and ERASE: the holds of the active plan.
void SaveActiveHolds();
// The holds of the active plan, 1..ActiveHoldCount() (checked like Hold()).
int32_t ActiveHoldCount();
const HoldPattern& ActiveHold(int32_t n);
void RestoreActiveHolds();
// The hold flown at leg `leg` of FlightPlan as the pilot last shaped it: the list's record that
// stands there, else the one kept at activation; null when the leg carries none.
const HoldPattern* HoldAtActiveLeg(int32_t leg);
// Deletes every hold that no leg of ModFlightPlan names (erased holds awaiting activation).
void DeleteUnnamedHolds();
// Deletes every hold that no leg 1..fpln_last of FlightPlan carries.
void DeleteHoldsNotInActivePlan();
void DeleteAllHolds();
// Forgets every hold, in the list and in both plans' legs, when the active route is cleared.
void ClearHoldList();

void ResetHolds();
