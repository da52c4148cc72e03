// The stored-route list: the route files of the route folder with their origin and destination,
// and the "NEW FPL" entry; the filtered list that the GNS-XLS shows.
#pragma once

#include <cstdint>
#include <string_view>

#include "fms/route_files.h"
#include "navdb/flight_plan.h"

struct StoredFlightPlan {
    FixedText<kRouteFileNameMax> name;  // as the folder listing gives it, or "NEW FPL"
    LegIdent origin;                    // "NEXT FPL" for the "NEW FPL" entry
    LegIdent dest;
    int32_t leg_last = -1;
    int32_t source = 0;  // filtered list: the number of the entry in StoredFlightPlans
};

inline constexpr int32_t kStoredFplnEntries = 503;  // entries 1..502; 0 stays empty
inline constexpr int32_t stored_fpln_max = 500;     // files listed while the count is below 499
inline constexpr const char* kNewFplName = "NEW FPL";

// Entry n of each list (checked: numbers outside 1..502 give a scratch entry).
StoredFlightPlan& StoredFlightPlans(int32_t n);
StoredFlightPlan& FilteredFlightPlans(int32_t n);
extern int32_t stored_fpln_count;
extern int32_t filtered_fpln_count;

// The GNS-XLS list: sub-pages of eight entries, and the entry shown first.
extern int32_t gnsxls_fpl_list_subpage_count;
extern int32_t gnsxls_fpl_list_first;

// Rebuilds StoredFlightPlans from the route folder, then FilteredFlightPlans with every entry.
void ListStoredFlightPlans();
// The first route file of the route folder whose name starts with `entry` and that the list
// leaves out as refused, with the reason (null when there is none): an entry naming it finds no
// route, and the pilot learns why.
const char* RefusedRouteFileFault(std::string_view entry);
// Keeps the entries whose origin is `origin`, or every entry for "------".
void FilterStoredFlightPlans(const char* origin);

// Both lists empty, as at module load.
void ResetStoredRoutes();
