/*
 * Resets the module's globals folder by folder; the order must hold, since a later reset may read
 * what an earlier one set, and the cockpit's, which closes any open log, comes last.
 */
#include "cockpit/module_state.h"

#include "cockpit/cockpit_reset.h"
#include "displays/displays_reset.h"
#include "fms/fms_reset.h"
#include "frame/frame_reset.h"
#include "gnlu/gnlu_reset.h"
#include "gnsxls/gnsxls_reset.h"
#include "navdb/navdb_reset.h"
#include "systems/systems_reset.h"

void ResetModuleState() {
    ResetFrameState();
    ResetNavdbState();
    ResetFmsState();
    ResetSystemsState();
    ResetGnsxlsState();
    ResetGnluState();
    ResetDisplaysState();
    ResetCockpitState();
}
