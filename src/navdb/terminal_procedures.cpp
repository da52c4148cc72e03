#include "navdb/terminal_procedures.h"

// The procedure files are read by their own readers; until those exist an airport loads with
// its runways and position and no procedures, and the choice lists stay empty.
void LoadSids(std::string_view) {}
void LoadStars(std::string_view) {}
void LoadApproaches(std::string_view) {}
void ListRunwaySids(const char*, const char*) {}
void ListSidRunways(const char*) {}
void ListRunwayStars(const char*, const char*) {}
void ListStarRunways(const char*) {}
