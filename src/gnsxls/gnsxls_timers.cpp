/*
 * Advances two tick counters that rest at 0 and run once something sets them above 0. The call
 * that takes a counter past its limit does the closing work once and puts the counter back to 0.
 */
#include "gnsxls/gnsxls_timers.h"

#include "fms/plan_edits.h"
#include "fms/route_state.h"
#include "fms/waypoint_sequencing.h"
#include "gnsxls/gnsxls_screen.h"
#include "navdb/flight_plan.h"

namespace {

// A counter started at 1 passes 35 on the 35th call.
constexpr int32_t kGnsXlsPowerOffTicks = 35;
constexpr int32_t kGnsXlsSelfTestTicks = 140;

}  // namespace

void RunGnsXlsPowerOff() {
    if (gnsxls_power_off_ticks > 0) {
        gnsxls_power_off_ticks += 1;
        if (gnsxls_power_off_ticks > kGnsXlsPowerOffTicks) {
            gnsxls_power_state = kGnsXlsOff;
            gnsxls_power_off_ticks = 0;
            gnsxls_keys_enabled = 0;
            ClearAllRoutes();
        }
    }
}

void RunGnsXlsSelfTest() {
    if (gnsxls_self_test_ticks <= 0) return;
    gnsxls_self_test_ticks += 1;
    if (gnsxls_self_test_ticks <= kGnsXlsSelfTestTicks) return;
    gnsxls_clear_on_key = 1;
    gnsxls_entry_pending = 1;
    gnsxls_self_test_ticks = 0;
    GnsXlsLineState(kGnsXlsRightLine3) = kGnsXlsFirstArmed;
    gnsxls_power_state = kGnsXlsOn;
    FindNearestAirport();
    // With dashes in ref_airport the scratchpad keeps its earlier text.
    if (!(ref_airport == "------")) gnsxls_scratchpad = ref_airport.c_str();
    gnsxls_page = kGnsXlsInitializationPage;
    gnsxls_ref_lat = gnsxls_ref_lon = 0.0;
}
