// The points around a centre that the maps and the direct-to page show: a near list from a whole
// table within 600 nm, and a close list from the near list within a smaller radius. A full list
// holds the points nearest to its centre, in the order of its source.
#pragma once

#include <cstddef>
#include <cstdint>

#include "navdb/nav_records.h"

constexpr double kNearListRadiusNm = 600.0;
constexpr double kCloseAirportRadiusNm = 180.0;
constexpr double kCloseAirwayFixRadiusNm = 200.0;
constexpr double kCloseNavaidRadiusNm = 320.0;

constexpr int32_t kNearAirportCapacity = 3000;
constexpr int32_t kCloseAirportCapacity = 1000;
constexpr int32_t kNearAirwayFixCapacity = 3000;
constexpr int32_t kCloseAirwayFixCapacity = 5000;
constexpr int32_t kNearNavaidCapacity = 3000;
constexpr int32_t kCloseNavaidCapacity = 1000;
extern const int32_t max_close_airway_fixes;

// Record n of a list, 1..its count (an empty record otherwise).
const NavDbRecord& NearAirports(int32_t n);
const NavDbRecord& CloseAirports(int32_t n);
const NavDbRecord& NearAirwayFixes(int32_t n);
const NavDbRecord& CloseAirwayFixes(int32_t n);
const NavDbRecord& NearNavaids(int32_t n);
const NavDbRecord& CloseNavaids(int32_t n);

extern const int32_t& near_airport_count;
extern const int32_t& close_airport_count;
extern const int32_t& near_airway_fix_count;
extern const int32_t& close_airway_fix_count;
extern const int32_t& near_navaid_count;
extern const int32_t& close_navaid_count;

// The centre each list was last built around; -999.0 before the first build.
extern double near_airports_ref_lat, near_airports_ref_lon;
extern double close_airports_ref_lat, close_airports_ref_lon;
extern double near_airway_fixes_ref_lat, near_airway_fixes_ref_lon;
extern double close_airway_fixes_ref_lat, close_airway_fixes_ref_lon;
extern double near_navaids_ref_lat, near_navaids_ref_lon;
extern double close_navaids_ref_lat, close_navaids_ref_lon;

// Each builds its list anew around the centre (degrees). A close list takes what its near list
// holds at that moment.
void BuildNearAirports(double lat, double lon);
void BuildCloseAirports(double lat, double lon);
void BuildNearAirwayFixes(double lat, double lon);
void BuildCloseAirwayFixes(double lat, double lon);
void BuildNearNavaids(double lat, double lon);
void BuildCloseNavaids(double lat, double lon);

// Bytes of memory the lists hold.
size_t NearbyListsBytesHeld();

// Every list empty and every reference position unset (-999), as at module load.
void ResetNearbyLists();
