#include "navdb/navdb_loader.h"

#include <cstdio>
#include <memory>
#include <string>

#include "frame/driver_state.h"
#include "frame/module_entry.h"
#include "navdb/geomag.h"
#include "navdb/nav_indexes.h"
#include "navdb/nav_line_readers.h"
#include "navdb/nav_records.h"
#include "navdb/nearby_lists.h"
#include "navdb/waypoint_lookup.h"
#include "platform/fs.h"

namespace {
using LineReader = bool (*)(char*, NavDbRecord&);

bool IsNavBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A line that holds nothing to read: blank, or a comment (";" in its first column).
bool MeansNothing(const char* line) {
    if (line[0] == ';') return true;
    while (IsNavBlank(*line)) ++line;
    return *line == '\0';
}

// An airway's line at a navaid it passes (an ident of two or three characters in its third
// column): no airway fix, and nothing wrong with the line.
bool PassesANavaid(const char* line) {
    for (int word = 0;; ++word) {
        while (IsNavBlank(*line)) ++line;
        if (*line == '\0') return false;
        const char* start = line;
        while (*line != '\0' && !IsNavBlank(*line)) ++line;
        if (word == 2) return line - start < 4;
    }
}

std::string NavDataFolder() { return std::string(sim_root_folder) + "\\Zarvelle\\navdata\\"; }

// A file that does not open, or lines its reader could not take: without the log, every ident
// they should have given is NOT IN DATABASE with no word why. One line for the file.
void LogNavFile(const char* file_name, const char* what, int32_t skipped, int32_t beyond) {
    if (!log_file) return;
    if (what) {
        std::fprintf(log_file, "Navigation data file %s %s\n", file_name, what);
    } else if (beyond > 0) {
        std::fprintf(log_file,
                     "Navigation data file %s: %d lines skipped (not read), %d past the "
                     "table's capacity (not kept)\n",
                     file_name, skipped, beyond);
    } else {
        std::fprintf(log_file, "Navigation data file %s: %d lines skipped (not read)\n", file_name,
                     skipped);
    }
    std::fflush(log_file);
}

template <typename Table>
void ReadNavFile(const char* file_name, Table& table, LineReader read_line,
                 bool (*passed_on_purpose)(const char*) = nullptr) {
    FILE* file = platform::OpenFile(NavDataFolder() + file_name, "rb");
    if (file) {
        // The source's buffer is large: keep it off the simulator thread's stack.
        const auto source = std::make_unique<NavLineSource>(file);
        char* line = nullptr;
        size_t length = 0;
        NavDbRecord record;
        int32_t skipped = 0, beyond = 0;
        while (source->Next(line, length)) {
            if (MeansNothing(line)) continue;
            const bool on_purpose = passed_on_purpose && passed_on_purpose(line);
            // A full table reads the rest of its file and keeps nothing of it.
            if (read_line(line, record)) {
                if (!table.Append(record)) ++beyond;
            } else if (!on_purpose) {
                ++skipped;
            }
        }
        std::fclose(file);
        if (skipped > 0 || beyond > 0) LogNavFile(file_name, nullptr, skipped, beyond);
    } else if (platform::IsDirectory(NavDataFolder())) {
        LogNavFile(file_name, "does not open: nothing read from it", 0, 0);
    }
    table.Trim();
}
}  // namespace

void ClearNavTables() {
    nav_db_navaids.Clear();
    nav_db_intersections.Clear();
    nav_db_airports.Clear();
    // The airway fixes are read last; their table is emptied again just before.
    nav_db_airway_fixes.Clear();
    for (NavIdentIndex* index :
         {&navaid_ident_index, &intersection_ident_index, &airport_ident_index}) {
        index->Clear();
    }
    for (NavPositionIndex* index :
         {&navaid_position_index, &airport_position_index, &airway_fix_position_index}) {
        index->Clear();
    }
}

void LoadNavDatabase() {
    LoadWmmCoefficients();
    navdb_load_steps.load_speed_tables();
    ClearNavTables();
    if (log_file && !platform::IsDirectory(NavDataFolder())) {
        std::fprintf(log_file,
                     "Navigation data folder %s missing: every ident is NOT IN DATABASE\n",
                     NavDataFolder().c_str());
        std::fflush(log_file);
    }

    ReadNavFile("ints.txt", nav_db_intersections, ReadIntersectionLineInPlace);
    intersection_ident_index.Build(NavDbIntersections, intersection_count);

    nav_db_airway_fixes.Clear();
    ReadNavFile("awys.txt", nav_db_airway_fixes, ReadAirwayFixLineInPlace, PassesANavaid);
    airway_fix_position_index.Build(NavDbAirwayFixes, airway_fix_count);

    ReadNavFile("apts.txt", nav_db_airports, ReadAirportLineInPlace);
    airport_ident_index.Build(NavDbAirports, airport_count);
    airport_position_index.Build(NavDbAirports, airport_count);

    ReadNavFile("navs.txt", nav_db_navaids, ReadNavaidLineInPlace);
    navaid_ident_index.Build(NavDbNavaids, navaid_count);
    navaid_position_index.Build(NavDbNavaids, navaid_count);
}

void LoadNavDatabaseIfEmpty() {
    if (airport_count == 0) LoadNavDatabase();
}

size_t NavDatabaseBytesHeld() {
    return nav_db_navaids.BytesHeld() + nav_db_airports.BytesHeld() +
           nav_db_intersections.BytesHeld() + nav_db_airway_fixes.BytesHeld() +
           navaid_ident_index.BytesHeld() + intersection_ident_index.BytesHeld() +
           airport_ident_index.BytesHeld() + navaid_position_index.BytesHeld() +
           airport_position_index.BytesHeld() + airway_fix_position_index.BytesHeld();
}

size_t NavPointsBytesHeld() {
    return NavDatabaseBytesHeld() + NearbyListsBytesHeld() +
           (kWptCandidateCapacity + 1) * sizeof(NavDbRecord);
}
