// The GNS-XLS's shared state that the route logic reads and writes.
// Written by fms.
#pragma once

#include <cstdint>

#include "frame/fixed_text.h"

extern FixedText<7> gnsxls_dep_rwy;  // departure runway chosen on the DEPARTURE page, "------"
// The GNS-XLS FPL page's view, held in `gnsxls_fpl_view`.
enum GnsXlsFplView : int32_t {
    kGnsXlsActivePlanView = 1,     // the active plan
    kGnsXlsStoredPlansView = 2,    // the stored-plan list, or one stored plan (edit_mod_plan 1)
    kGnsXlsCompanyRoutesView = 3,  // COMPANY ROUTES
};
extern int32_t gnsxls_fpl_view;  // a GnsXlsFplView
