// Leg-level edits of the modifiable plan (and the direct-to of the active leg) that the
// navigation computers' pages apply.
#pragma once

#include <cstdint>

#include "navdb/flight_plan.h"

// Inserts `leg` at n (0 is taken as 1; never past the last leg + 1) followed by a "DISCO" when at
// least two legs follow and the next is not one already. A full plan (last index 199) refuses.
// Steps the route state from 0 or 3, unless the plan was full or refused the "DISCO" (the leg
// stays inserted then, and the next edit lights EXEC).
void InsertModLegWithDisco(int32_t n, const FlightPlanLeg& leg);
// The same with entry 1 of the waypoint candidates.
void InsertModDisco(int32_t n);
void InsertModThen(int32_t n);
void RemoveModThen();
void DirectToMod(int32_t to, int32_t from);
// The active leg `stpos` (or the origin, leg 0) flown direct from the present position; without
// `force` only when stpos is 0. A gap chosen as the active leg gives way to the leg after it.
void DirectToActive(int32_t force);
// Held across an edit that puts legs into the route being flown, or takes them out, at once (a
// procedure put in or taken out on the GNS-XLS): the active leg goes on being the fix guidance
// flies to, wherever the edit moved it; where the edit took that fix out of the route, chose
// another active leg itself, or put legs in front of the route's first leg, the leg now active is
// flown, from the fix before it as sequencing flies a leg. Guidance never flies on to a fix the
// route no longer holds.
class KeepFlownFix {
public:
    KeepFlownFix();
    ~KeepFlownFix();
    KeepFlownFix(const KeepFlownFix&) = delete;
    KeepFlownFix& operator=(const KeepFlownFix&) = delete;

private:
    bool known_ = false;
    int32_t leg_ = 0;  // the active leg's index before the edit
    LegIdent ident_;
    double lat_ = 0.0;
    double lon_ = 0.0;
};
// The active route becomes one from its origin (leg 0) to the airport, flown direct from the
// present position at once; a change pending on the GNLU goes.
void DivertToAirport(const char* ident, double airport_lat, double airport_lon);
void PickWptCandidate(int32_t n);
int32_t FindRouteRowLeg(int32_t r);
// Replaces the legs of ROUTE row r by the airway in the waypoint candidates, from the entry fix
// to the first other fix named as the row's TO fix. 1 when done; 0 when no fix of the airway is
// the row's TO fix; kAirwayInsertionRefused, with the row and everything else left as they
// were, when the airway insertion would refuse (the candidate list no longer holds the airway,
// or editing stands outside the plan), so the page can show the refusal.
int32_t InsertAirwayFromCandidate(int32_t r);
inline constexpr int32_t kAirwayInsertionRefused = -1;
int32_t RemoveAirwayRunAfter(int32_t n, const char* airway);
// Rebuilds ApproachList (at most 50 entries) for the STAR `sel_star` of the destination: for each
// runway of its list in order, the runs of approach type and name of the approaches named as that
// runway. A STAR with no runway list serves every runway, and so does no STAR: every approach.
void ListStarApproaches();
// Legs first..end of the modifiable plan that make ROUTE row `row` (counted from 1 over the legs
// after the origin, an airway run or a STAR or approach being one row); false when the row has
// no legs to delete.
bool RouteRowLegs(int32_t row, int32_t& first, int32_t& end);
int32_t DeleteRouteRow(int32_t row);

// The time the aircraft flies before a GNS-XLS direct leg starts, when it must turn first.
inline constexpr double kDirectToActiveLeadSecs = 50.0;
