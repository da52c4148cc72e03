// State and drawing shared by the GNLU's route pages (ROUTE, RTE LEGS, SELECT WAYPOINT).
#pragma once

#include <cstdint>

#include "frame/gnlu_state.h"
#include "gnlu/gnlu_screen.h"

// SELECT WAYPOINT's caller: the page the pick returns to (kGnluRoutePage, kGnluRteLegsPage or
// kGnluRefNavDataPage; kGnluNoPage before the first) and where the pick goes: the ROUTE row, or
// the RTE LEGS leg (below 1 a HOLD AT pick).
extern int32_t gnlu_return_page;  // a GnluPage
extern int32_t gnlu_select_wpt_leg;
// The candidate a pending "HOLD AT " entry names, 0 none.
extern int32_t gnlu_hold_at_candidate;
extern int32_t gnlu_legs_subpage_count;
extern int32_t gnlu_select_wpt_subpage_count;
extern int32_t gnlu_route_subpage_count;

// The speed RTE HOLD offers as BEST SPEED (knots): the built-in descent speed, which the settings
// do not change.
inline constexpr int32_t kHoldBestSpeed = 220;
extern int32_t hold_best_speed;

// The "HOLD AT " entry that RTE LEGS inserts with the hold fix of gnlu_hold_at_candidate.
inline constexpr const char* kGnluHoldAtPrefix = "HOLD AT ";

// `count` entry boxes of 20 x 15 from (x, y): a frame with the boxes' separators.
void DrawGnluEntryBoxes(GnluScreen& screen, int32_t x, int32_t y, int32_t count);
// A box of n character cells (17 x 23) whose corner is at (x + 2, y + 2), filled in the text
// colour: a pending entry drawn over it in black.
void DrawGnluFieldHighlight(int32_t x, int32_t y, gfx::Graphics* g, int32_t n);

// The ROUTE rows a TO entry may name: the route's rows, the new-entry line after them, and row 0
// (no row holds the active leg, as on a route of its two airports), whose new fix goes before the
// destination.
bool IsRouteToRow(int32_t r);

// The ROUTE page called up (the RTE key, or a route loaded on STORED FLIGHT PLANS): the rows are
// made afresh from the route they show.
void RefreshGnluRouteRows();

void ResetGnluRoutePages();
