// Leg-level edits of the modifiable plan (and the direct-to of the active leg) that the
// navigation computers' pages apply.
#pragma once

#include <cstdint>

#include "navdb/flight_plan.h"

// Inserts `leg` at n (0 is taken as 1; never past the last leg + 1) followed by a "DISCO" when at
// least two legs follow and the next is not one already. A full plan (last index 199) refuses.
// Steps the route state from 0 or 3.
void InsertModLegWithDisco(int32_t n, const FlightPlanLeg& leg);
// The same with entry 1 of the waypoint candidates.
void InsertModDisco(int32_t n);
void InsertModThen(int32_t n);
void RemoveModThen();
void DirectToMod(int32_t to, int32_t from);
void DirectToActive(int32_t force);
void PickWptCandidate(int32_t n);
int32_t FindRouteRowLeg(int32_t r);
int32_t InsertAirwayFromCandidate(int32_t r);
int32_t RemoveAirwayRunAfter(int32_t n, const char* airway);
int32_t DeleteRouteRow(int32_t row);

// The time the aircraft flies before a GNS-XLS direct leg starts, when it must turn first.
inline constexpr double kDirectToActiveLeadSecs = 50.0;
