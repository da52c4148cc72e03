#include "navdb/airport_procedures.h"

// The airport slots arrive with the procedure data; until then an airport brings no runways or
// procedures and the plans' airport legs stay as they were entered.
void LoadAirportProcedures(const char*, int32_t) {}
void InitPlanOriginRunways(const char*, int32_t) {}
void ListRunwaySids(const char*, const char*) {}
void ListSidRunways(const char*) {}
void ListRunwayStars(const char*, const char*) {}
void ListStarRunways(const char*) {}
