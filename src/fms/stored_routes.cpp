/*
 * Lists the route folder as numbered entries and keeps a second list narrowed to one origin. Each
 * file passes the name checks and is then loaded into the shared preview plan, from whose first
 * and last legs the entry takes its origin and destination. Filtered entries point back by number
 * into the full list, so they hold only until that list is rebuilt; the rebuild therefore ends by
 * filtering again. Both lists count from 1.
 */
#include "fms/stored_routes.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "frame/file_names.h"
#include "frame/module_entry.h"
#include "platform/fs.h"

int32_t stored_fpln_count = 0;
int32_t filtered_fpln_count = 0;
int32_t gnsxls_fpl_list_subpage_count = 0;
int32_t gnsxls_fpl_list_first = 0;

namespace {

StoredFlightPlan stored_fplns[kStoredFplnEntries];
StoredFlightPlan filtered_fplns[kStoredFplnEntries];

// Numbers out of range share one static entry that is blanked on each such call, so whatever a
// caller writes there is lost at the next one.
StoredFlightPlan& Entry(StoredFlightPlan* list, int32_t n) {
    static StoredFlightPlan scratch;
    if (n >= 1 && n < kStoredFplnEntries) return list[n];
    scratch = StoredFlightPlan();
    return scratch;
}

// Only `name` is lowered before the comparison, so the match relies on kScratchRouteName being in
// lower case.
bool IsScratchRoute(std::string_view name) {
    const std::string_view scratch(kScratchRouteName);
    if (name.size() != scratch.size()) return false;
    for (size_t i = 0; i < name.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(name[i])) != scratch[i]) return false;
    }
    return true;
}

// Rounds up: 8 entries fill one sub-page, 9 need two, and 0 give none.
int32_t SubpagesOfEight(int32_t count) { return (count + 7) / 8; }

}  // namespace

StoredFlightPlan& StoredFlightPlans(int32_t n) { return Entry(stored_fplns, n); }
StoredFlightPlan& FilteredFlightPlans(int32_t n) { return Entry(filtered_fplns, n); }

void ListStoredFlightPlans() {
    stored_fpln_count = 0;
    std::string folder(sim_root_folder);
    folder += kRouteFolder;
    for (const std::string& name : platform::ListDirectory(folder)) {
        // A save killed midway leaves its scratch file "NAME.RTE.~PID-N.tmp" (the import's
        // "temp.rte.~PID-N.tmp" too; "NAME.RTE.tmp" from earlier versions): no save of this
        // simulator runs while the folder is listed, so such a file is a leftover.
        if (const std::string_view base = ScratchFileTarget(name, ".tmp");
            HasExtension(base, ".RTE") && IsRouteFileName(base)) {
            platform::RemoveFile(folder + name);
            continue;
        }
        // The import's scratch route and other files are not routes; a route file the list leaves
        // out is named in the log with the reason (the readers name theirs).
        if (IsScratchRoute(name)) continue;
        const bool route_extension = HasExtension(name, ".RTE") || HasExtension(name, ".PLN");
        if (!IsRouteFileName(name)) {
            if (route_extension && name.size() > kFileNameMax) {
                // The pilot renames the file: the reason says by how much.
                const std::string why = "a name of " + std::to_string(name.size()) +
                                        " characters, over the " + std::to_string(kFileNameMax) +
                                        " a route file's name may have";
                LogRefusedRouteFile(name, why.c_str());
            } else if (route_extension) {
                LogRefusedRouteFile(name, "a name no route file may carry");
            }
            continue;
        }
        // Stops at 499 files, so the "NEW FPL" entry added after the loop is number 500 at most,
        // within the array.
        if (stored_fpln_count >= stored_fpln_max - 1) {
            LogRefusedRouteFile(name, "the list holds no more routes");
            continue;
        }
        ++stored_fpln_count;
        StoredFlightPlan& entry = StoredFlightPlans(stored_fpln_count);
        entry = StoredFlightPlan();
        entry.name = name;
        // Cleared before each load, so that a load that sets nothing is not taken for a success
        // with the previous file's legs.
        preview_fpln_last = -1;
        LoadRoutePreview(name.c_str());
        // This is the index of the last leg, so 0 means a single leg: a listed route has at least
        // two. Stepping the count back lets the next entry reuse and blank this slot.
        if (preview_fpln_last <= 0) {
            --stored_fpln_count;
            continue;
        }
        entry.origin = PreviewFlightPlan[0].ident;
        entry.dest = PreviewFlightPlan[preview_fpln_last].ident;
        entry.leg_last = preview_fpln_last;
    }

    // Added after the files, so it is the last entry, and an empty folder still gives a list of
    // one.
    ++stored_fpln_count;
    StoredFlightPlan& fresh = StoredFlightPlans(stored_fpln_count);
    fresh = StoredFlightPlan();
    fresh.name = kNewFplName;
    fresh.origin = kNextFplName;

    FilterStoredFlightPlans(kUnsetText);
    gnsxls_fpl_list_subpage_count = SubpagesOfEight(stored_fpln_count);
    if (gnsxls_fpl_list_first == 0) gnsxls_fpl_list_first = 1;
}

const char* RefusedRouteFileFault(std::string_view entry) {
    // An empty entry would be a prefix of every name and match them all.
    if (entry.empty()) return nullptr;
    std::vector<std::string> names =
        platform::ListDirectory(std::string(sim_root_folder) + kRouteFolder);
    // Sorted so that the first match goes by name, whatever order the folder listing has.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        if (name.compare(0, entry.size(), entry) != 0 || !IsRouteFileName(name) ||
            IsScratchRoute(name)) {
            continue;
        }
        if (const char* fault = RouteFileFault(name.c_str())) return fault;
    }
    return nullptr;
}

void FilterStoredFlightPlans(const char* origin) {
    const std::string_view wanted(origin ? origin : "");
    const bool every = wanted == kUnsetText;
    filtered_fpln_count = 0;
    for (int32_t i = 1; i <= stored_fpln_count && i < kStoredFplnEntries; ++i) {
        const StoredFlightPlan& entry = StoredFlightPlans(i);
        // The "NEW FPL" entry has "NEXT FPL" as its origin, so filtering by an airport drops it.
        if (!every && !(entry.origin == wanted)) continue;
        ++filtered_fpln_count;
        StoredFlightPlan& kept = FilteredFlightPlans(filtered_fpln_count);
        kept = StoredFlightPlan();
        kept.origin = entry.origin;
        kept.dest = entry.dest;
        // If entries 3 and 7 match, they become filtered entries 1 and 2 with sources 3 and 7;
        // name and last leg stay blank here and are found through that number.
        kept.source = i;
    }
    if (filtered_fpln_count > 0) {
        gnsxls_fpl_list_subpage_count = SubpagesOfEight(filtered_fpln_count);
    }
    if (gnsxls_fpl_list_first == 0) gnsxls_fpl_list_first = 1;
}

void ResetStoredRoutes() {
    for (StoredFlightPlan& entry : stored_fplns) entry = StoredFlightPlan{};
    for (StoredFlightPlan& entry : filtered_fplns) entry = StoredFlightPlan{};
    stored_fpln_count = filtered_fpln_count = 0;
    // With the first entry back at 0, the next listing or filtering sets it to 1; any other value
    // is left as it stands.
    gnsxls_fpl_list_subpage_count = gnsxls_fpl_list_first = 0;
}
