// Loading of the navigation database from "navs.txt", "apts.txt", "ints.txt" and "awys.txt".
#pragma once

#include <cstddef>

// Loads of a higher layer that every database load runs first, in this order. Defined where every
// layer is known (cockpit/layer_hooks.cpp).
struct NavDbLoadSteps {
    void (*load_speed_tables)();  // after the magnetic model, before the tables (fms)
};
extern const NavDbLoadSteps navdb_load_steps;

// Loads, or loads again, the four tables (and their indexes) from the simulator folder's
// "\Zarvelle\navdata\" files. A file that cannot be opened leaves its table empty.
void LoadNavDatabase();
// Empties the four tables and their indexes (their storage stays for the next load).
void ClearNavTables();

// The gauges load the database once: while `airport_count` is 0.
void LoadNavDatabaseIfEmpty();

// Bytes of memory the loaded tables and their indexes hold.
size_t NavDatabaseBytesHeld();
// The same with the nearby lists and the candidate list: all the navigation points in memory.
size_t NavPointsBytesHeld();
