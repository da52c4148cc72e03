/*
 * Defines the four navigation tables and binds read-only references to their live counts.
 */
#include "navdb/nav_records.h"

NavaidTable nav_db_navaids;
AirportTable nav_db_airports;
IntersectionTable nav_db_intersections;
AirwayFixTable nav_db_airway_fixes;

// Constant initialization binds these before any dynamic initializer runs.
constinit const int32_t& navaid_count = nav_db_navaids.count_ref();
constinit const int32_t& airport_count = nav_db_airports.count_ref();
constinit const int32_t& intersection_count = nav_db_intersections.count_ref();
constinit const int32_t& airway_fix_count = nav_db_airway_fixes.count_ref();
