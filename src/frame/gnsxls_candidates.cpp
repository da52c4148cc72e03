/*
 * Storage for the GNS-XLS candidate and airway selections, zero at load.
 */
#include "frame/gnsxls_candidates.h"

int32_t gnsxls_candidate = 0;
int32_t gnsxls_airway_subpage = 0;
int32_t gnsxls_airway_pick = 0;
