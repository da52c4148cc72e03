// The terminal procedure readers that fill an airport slot after its runways: SIDs into the
// origin slot, STARs and approaches into the destination slot.
#pragma once

#include <string_view>

void LoadSids(std::string_view ident);
void LoadStars(std::string_view ident);
void LoadApproaches(std::string_view ident);

// Departure and arrival choice lists for a runway or a procedure ("------": every one).
void ListRunwaySids(const char* runway, const char* sid_transition);
void ListSidRunways(const char* sid);
void ListRunwayStars(const char* runway, const char* star_transition);
void ListStarRunways(const char* star);
