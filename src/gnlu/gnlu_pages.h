// The sub-page counters of the GNLU's pages and the state its pages keep between frames. The page
// shown is `gnlu_page`, one of the ids in frame/gnlu_state.h.
#pragma once

#include <cstdint>

#include "frame/gnlu_state.h"

// Sub-page counters, 1-based (the route, departures, arrivals and hold counters are in
// gnlu_state.h, the VNAV one with the vertical profile).
extern int32_t gnlu_legs_subpage;
extern int32_t gnlu_select_wpt_subpage;
extern int32_t gnlu_fix_info_subpage;
extern int32_t gnlu_stored_fpl_subpage, gnlu_stored_fpl_subpage_count;
extern int32_t gnlu_stored_pnl_subpage, gnlu_stored_pnl_subpage_count;

// The sub-pages of PROGRESS and PERF INIT each show something of their own.
enum GnluProgressSubpage : int32_t {
    kGnluProgressRouteSubpage = 1,  // the waypoints passed and ahead: times, distances, fuel
    kGnluProgressWindSubpage = 2,   // wind, temperature, cross-track and path deviations
};
extern int32_t gnlu_progress_subpage;  // a GnluProgressSubpage
enum GnluPerfInitSubpage : int32_t {
    kGnluPerfInitSubpage = 1,    // PERF INIT: the entries
    kGnluPerfLimitsSubpage = 2,  // PERF LIMITS: the fixed speed and time limits
};
extern int32_t gnlu_perf_init_subpage;  // a GnluPerfInitSubpage

// PERF INIT's own entries, not kept in panel states: the cruise wind (degrees, knots; 0 until
// entered), the ISA deviation at cruise and the temperature at the top of climb (degrees C),
// which the page keeps tied to each other through the cruise altitude.
extern int32_t crz_wind_dir, crz_wind_spd;
extern double isa_dev, tc_oat;

// The leg picked for a direct-to on RTE LEGS, 0 none.
extern int32_t gnlu_direct_to_leg;

// Opens POS INIT; on the ground (below 30 kt) the REF AIRPORT is looked up again first.
void OpenGnluPosInitPage();

// Back to the values at module load.
void ResetGnluPages();
