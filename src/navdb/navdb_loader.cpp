#include "navdb/navdb_loader.h"

#include <cstdio>
#include <memory>
#include <string>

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

template <typename Table>
void ReadNavFile(const char* file_name, Table& table, LineReader read_line) {
    const std::string path = std::string(sim_root_folder) + "\\Zarvelle\\navdata\\" + file_name;
    FILE* file = platform::OpenFile(path, "rb");
    if (file) {
        // The source's buffer is large: keep it off the simulator thread's stack.
        const auto source = std::make_unique<NavLineSource>(file);
        char* line = nullptr;
        size_t length = 0;
        NavDbRecord record;
        while (source->Next(line, length)) {
            // A full table reads the rest of its file and keeps nothing of it.
            if (read_line(line, record)) table.Append(record);
        }
        std::fclose(file);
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

    ReadNavFile("ints.txt", nav_db_intersections, ReadIntersectionLineInPlace);
    intersection_ident_index.Build(NavDbIntersections, intersection_count);

    nav_db_airway_fixes.Clear();
    ReadNavFile("awys.txt", nav_db_airway_fixes, ReadAirwayFixLineInPlace);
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
