// The terminal procedure readers that fill an airport slot after its runways: SIDs into the
// origin slot, STARs and approaches into the destination slot; the leg builders that work out
// where a leg flown on a direction ends; and the selection lists and leg rows the departure,
// arrival and approach pages show.
//
// "------" is the choice not made; the lists take it as "any" except where a builder says not.
#pragma once

#include <cstdint>
#include <string_view>

#include "frame/fixed_text.h"
#include "navdb/airport_procedures.h"
#include "navdb/gnsxls_procedure_choices.h"

// --- Loaders ---

// Reads the origin's section of "sids.txt" into slot 1 and sets proc_mag_var.
void LoadSids(std::string_view ident);
// Reads the destination's section of "stars.txt" into slot 2 and sets arr_mag_var.
void LoadStars(std::string_view ident);
// Reads the destination's section of "apps.txt" into slot 2, sets arr_mag_var and rebuilds
// ApproachList.
void LoadApproaches(std::string_view ident);

// The end of a SID leg flown on a direction. `lat`/`lon` enter as the leg's given position (the
// fix of an intercept, the station of a distance) and leave as its end. 0: computed (also a
// distance never met, which leaves the given position); -99: no end (the leg is dropped).
int BuildSidLegs(std::string_view keyword, double ref_lat, double ref_lon, double& lat, double& lon,
                 int32_t climb_alt, double ref_heading);
// The same for a STAR leg; turns are measured from `prev_course` (magnetic).
int BuildStarLegs(std::string_view keyword, double ref_lat, double ref_lon, double& lat,
                  double& lon, double prev_course);
// The end of an approach code leg starting at (prev_lat, prev_lon); a procedure turn first adds
// its two legs to the approach. 1: computed; 0: not (lat and lon as they entered).
int BuildApproachLegs(std::string_view code, double prev_lat, double prev_lon, double& lat,
                      double& lon, int32_t approach, std::string_view trans_name,
                      std::string_view approach_name);

// The waypoint name of a SID or STAR keyword ("/RT/H270/IC180" gives "HD270"); false when its
// direction letter is none of T, H, C.
bool KeywordWaypointName(std::string_view keyword, ProcName& wpt);

// --- SID lists (slot 1) ---

void ListSidRunways(std::string_view sid);
void ListRunwaySids(std::string_view rwy, std::string_view trans);
// mode 0 lists every branch; mode 1 leaves out the ends of common parts ("*" legs).
void ListSidTransitions(std::string_view sid, std::string_view rwy, int32_t mode);
void ListSidLegRows();
void SelectSidByName(std::string_view name);
extern int32_t sid_leg_row_count;

// --- STAR lists (slot 2) ---

void ListRunwayStars(std::string_view rwy, std::string_view trans);
void ListStarTransitions(std::string_view star, std::string_view rwy, int32_t mode);
void ListStarRunways(std::string_view star);
void ListStarLegRows();
void SelectStarByName(std::string_view name);
extern int32_t star_leg_row_count;

// --- Approach lists (slot 2) ---

struct ApproachListEntry {
    FixedText<11> app_type;
    FixedText<15> app_name;
};
constexpr int32_t kApproachListCapacity = 50;
extern CheckedArray<ApproachListEntry, kApproachListCapacity + 1> ApproachList;
extern int32_t approach_list_count;
extern int32_t app_leg_row_count;

void ListApproaches();
// The approaches of the runways STAR `star` of the destination serves, in the runway list's
// order; every approach for a STAR that names no runway, or a number that is no STAR.
void ListApproachesOfStar(int32_t star);
// The list the route's approach was chosen from: the approaches of the route's STAR (`StarId`)
// when the destination slot's airport has it (ListApproachesOfStar), else every approach. A load
// of the destination, or its return to the slot, builds this list: the chosen approach is kept as
// its place in the list, which must name the same approach after the slot took other airports.
void ListRouteApproaches();
// Appends one ApproachList entry for each run of consecutive legs of one type and approach name,
// over the approaches named `name` (every approach for "------"), while the list has room.
void AppendApproachRuns(std::string_view name);
void ListApproachRunways(std::string_view type, std::string_view trans);
void ListApproachTransitions(std::string_view rwy, std::string_view trans);
void ListRunwayApproaches();
void ListApproachLegRows();
