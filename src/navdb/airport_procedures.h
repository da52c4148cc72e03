// Airport slots (1 origin, 2 destination) with their runways and terminal procedures, and the
// route's airport legs built from the airport file.
#pragma once

#include <cstdint>

// Reads an airport's runways and procedures into a slot.
void LoadAirportProcedures(const char* ident, int32_t slot);
// Makes leg 0 (end 0) or the last leg (end 1) of both plans the airport's leg, with its runways.
void InitPlanOriginRunways(const char* ident, int32_t end);
// Departure and arrival choice lists for a runway or a procedure ("------": every one).
void ListRunwaySids(const char* runway, const char* sid_transition);
void ListSidRunways(const char* sid);
void ListRunwayStars(const char* runway, const char* star_transition);
void ListStarRunways(const char* star);
