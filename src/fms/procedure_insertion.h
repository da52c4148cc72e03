// Terminal procedures in the route: the chosen SID, STAR or approach becomes legs of the active
// plan (the GNS-XLS on its active view) or of the modifiable plan (the GNLU, and the GNS-XLS on a
// stored route), and a procedure's legs come out of the route again by their tags.
//
// Before an insertion the caller has loaded the airport into its slot (1 the origin for a SID,
// 2 the destination for a STAR or an approach) and built the procedure's leg rows. Insertions
// never let a plan's last index pass 199 through new legs: a row that would reach the capacity is
// dropped with the rows after it.
#pragma once

#include <cstdint>

#include "navdb/airport_procedures.h"
#include "navdb/flight_plan.h"

// Procedure tags of `FlightPlanLeg::proc`; every test compares the whole text.
inline constexpr const char* kSidTag = "SID";
inline constexpr const char* kStarTag = "STAR";
inline constexpr const char* kApprTag = "APPR";
inline constexpr const char* kPposIdent = "PPOS";

// An altitude text of a procedure leg read into a leg's restriction: a number with an optional
// "+" (at or above) or "-" (at or below) after its fourth character. `checked` also refuses a
// value below 1000 ft or not a whole hundred (the modifiable plan's SID rows).
void ReadProcedureAltitude(const char* text, bool checked, FlightPlanLeg& leg);

void InsertSidActive();
void InsertSidMod();
void InsertStarActive();
void InsertStarMod();
void InsertApproachActive();
// with_disco 1: an approach that does not start at the route's last fix is set apart from the
// route by a "DISCO" leg standing at its first fix.
void InsertApproachMod(int32_t with_disco);

// Strip one procedure's part from every tag of the plan the GNS-XLS shows (the active plan in
// its view 1, else the modifiable plan); a leg of that procedure alone leaves the plan. False,
// with nothing changed, when the route being flown would be left without two places to fly, or
// with no place after the leg flown when that leg is the procedure's.
[[nodiscard]] bool RemoveSidTag();
// The same for a plan named: the GNLU's pages edit the modifiable plan.
[[nodiscard]] bool RemoveSidTagFrom(PlanId plan);
[[nodiscard]] bool RemoveStarTag();
[[nodiscard]] bool RemoveApprTag();
