/*
 * Holds the sub-page counters and entries that the pages keep between frames; the reset repeats
 * each initial value by hand, so a changed start value must be changed in both places.
 */
#include "gnlu/gnlu_pages.h"

#include "gnlu/gnlu_dep_arr.h"
#include "gnlu/gnlu_keys.h"

int32_t gnlu_legs_subpage = 1;
int32_t gnlu_select_wpt_subpage = 1;
int32_t gnlu_progress_subpage = kGnluProgressRouteSubpage;
int32_t gnlu_perf_init_subpage = kGnluPerfInitSubpage;
int32_t gnlu_fix_info_subpage = 1;
int32_t gnlu_stored_fpl_subpage = 1, gnlu_stored_fpl_subpage_count = 0;
int32_t gnlu_stored_pnl_subpage = 1, gnlu_stored_pnl_subpage_count = 0;
int32_t gnlu_direct_to_leg = 0;
int32_t crz_wind_dir = 0, crz_wind_spd = 0;
// The two need not agree at first: once there is a cruise altitude, PERF INIT works out tc_oat
// from isa_dev, at 35000 ft 30 + 15 - 69.3 = -24.3.
double isa_dev = 30.0, tc_oat = -30.0;

void ResetGnluPages() {
    gnlu_legs_subpage = gnlu_select_wpt_subpage = 1;
    gnlu_progress_subpage = kGnluProgressRouteSubpage;
    gnlu_perf_init_subpage = kGnluPerfInitSubpage;
    gnlu_fix_info_subpage = 1;
    gnlu_stored_fpl_subpage = gnlu_stored_pnl_subpage = 1;
    gnlu_stored_fpl_subpage_count = gnlu_stored_pnl_subpage_count = 0;
    gnlu_departures_subpage_count = gnlu_arrivals_subpage_count = 0;
    gnlu_departures_lists_version = gnlu_arrivals_lists_version = 0;
    gnlu_direct_to_leg = 0;
    crz_wind_dir = crz_wind_spd = 0;
    isa_dev = 30.0;
    tc_oat = -30.0;
    // A latch left set would act on the next page drawn after the reset.
    gnlu_lsk = kGnluNoLineKey;
    gnlu_prev_page_key = gnlu_next_page_key = 0;
    gnlu_rte_key = gnlu_legs_key = gnlu_hold_key = 0;
}
