/*
 * Storage for the GNS-XLS runway and plan-view selections, with load-time defaults.
 */
#include "frame/gnsxls_state.h"

FixedText<7> gnsxls_dep_rwy = "------";
int32_t gnsxls_fpl_view = kGnsXlsStoredPlansView;
