// The memory of the navigation points at their largest, in the process that runs it: loads the
// full world (gen_world_navdata --full) from a simulator folder, checks that every table and
// nearby list is at its capacity, and prints the module's own count of bytes held and the
// process's private bytes. Built for every build: the figure that matters is the 32-bit Windows
// process's (scripts/wine-runs), since the module lives in a 32-bit simulator.
//   navdb_memory <simulator folder>
// Exits 1 when a table or list is short of its capacity or the module holds more than the goal.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "../simhost/tool_usage.h"
#include "dense_centre_lists.h"
#include "frame/module_entry.h"
#include "navdb/nav_records.h"
#include "navdb/navdb_loader.h"
#include "navdb/nearby_lists.h"
#include "world_navdata.h"

#if defined(_WIN32)
#include <windows.h>
// <psapi.h> needs <windows.h> first.
#include <psapi.h>
#endif

namespace {

constexpr double kGoalBytes = 40e6;

// The process's private bytes and what the figure is.
struct PrivateBytes {
    double bytes = 0.0;
    const char* what = "";
};

PrivateBytes ProcessPrivateBytes() {
    PrivateBytes result;
#if defined(_WIN32)
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof(counters);
    if (GetProcessMemoryInfo(GetCurrentProcess(),
                             reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                             sizeof(counters))) {
        // Wine reports PrivateUsage as 0; its PagefileUsage counts the committed private memory.
        if (counters.PrivateUsage != 0) {
            result = {static_cast<double>(counters.PrivateUsage), "PrivateUsage"};
        } else {
            result = {static_cast<double>(counters.PagefileUsage), "PagefileUsage"};
        }
    }
#else
    // Private pages touched: what the process alone holds in memory.
    if (FILE* f = std::fopen("/proc/self/smaps_rollup", "r")) {
        char line[256];
        double kb = 0.0;
        while (std::fgets(line, sizeof(line), f)) {
            long value = 0;
            if (std::sscanf(line, "Private_Clean: %ld kB", &value) == 1 ||
                std::sscanf(line, "Private_Dirty: %ld kB", &value) == 1) {
                kb += static_cast<double>(value);
            }
        }
        std::fclose(f);
        result = {kb * 1024.0, "Private_Clean + Private_Dirty"};
    }
#endif
    return result;
}

bool Check(const char* what, int32_t count, int32_t capacity) {
    const bool full = count == capacity;
    std::printf("navdb memory: %-22s %6d of %6d%s\n", what, count, capacity,
                full ? "" : "  NOT FULL");
    return full;
}

double Mb(double bytes) { return bytes / 1e6; }

}  // namespace

int main(int argc, char** argv) {
    constexpr const char* kUsage =
        "usage: navdb_memory <simulator folder holding gen_world_navdata --full>\n";
    if (const auto stop = tool_usage::Check(argc, argv, kUsage)) return *stop;
    if (argc != 2 || std::strlen(argv[1]) > kRootFolderSize) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const PrivateBytes before = ProcessPrivateBytes();
    CopyString(argv[1], sim_root_folder);
    LoadNavDatabase();
    BuildNearbyListsAtDenseCentre();

    bool ok = true;
    ok &= Check("navaids", navaid_count, kNavaidCapacity);
    ok &= Check("airports", airport_count, kAirportCapacity);
    ok &= Check("intersections", intersection_count, kIntersectionCapacity);
    ok &= Check("airway fixes", airway_fix_count, kAirwayFixCapacity);
    ok &= Check("near airports", near_airport_count, kNearAirportCapacity);
    ok &= Check("close airports", close_airport_count, kCloseAirportCapacity);
    ok &= Check("near navaids", near_navaid_count, kNearNavaidCapacity);
    ok &= Check("close navaids", close_navaid_count, kCloseNavaidCapacity);
    ok &= Check("near airway fixes", near_airway_fix_count, kNearAirwayFixCapacity);
    // The close airway fixes come from the near list, which holds fewer than the close list's
    // capacity: full means every near fix is also close.
    ok &= Check("close airway fixes", close_airway_fix_count, near_airway_fix_count);

    const double tables = static_cast<double>(NavDatabaseBytesHeld());
    const double points = static_cast<double>(NavPointsBytesHeld());
    const PrivateBytes after = ProcessPrivateBytes();
    std::printf("navdb memory: %d-bit process\n", static_cast<int>(sizeof(void*) * 8));
    std::printf(
        "navdb memory: tables and indexes %.2f MB; with the nearby and candidate lists "
        "%.2f MB (%.2f MiB); goal at most %.0f MB\n",
        Mb(tables), Mb(points), points / (1024.0 * 1024.0), Mb(kGoalBytes));
    std::printf("navdb memory: process private bytes (%s) %.1f MB after loading, %.1f MB before\n",
                after.what, Mb(after.bytes), Mb(before.bytes));
    if (points > kGoalBytes) {
        std::printf("navdb memory: the navigation points hold more than the goal\n");
        ok = false;
    }
    std::printf("navdb memory: %s\n", ok ? "ok" : "FAILED");
    return ok ? 0 : 1;
}
