// The steps a lower layer runs at a fixed point of its own work but that belong to a higher one.
// They are bound here, where every layer is known, so that the lower layer includes nothing above
// it and its callers (the driver gauge, the tests) still get the whole step.
#include "cockpit/panel_state.h"
#include "fms/avionics_update.h"
#include "fms/route_state.h"
#include "fms/takeoff_speeds.h"
#include "gnlu/gnlu_panel_states.h"
#include "gnsxls/gnsxls_route_pages.h"
#include "gnsxls/gnsxls_timers.h"
#include "navdb/navdb_loader.h"

const AvionicsPeerSteps avionics_peer_steps = {
    RunGnsXlsPowerOff,
    RunGnsXlsSelfTest,
    HoldGnsXlsAirportSlots,
};

const RouteClearPeerSteps route_clear_peer_steps = {
    GnsXlsProcedureAirportNamed,
    ForgetGnsXlsProcedurePages,
    LetGoOfGnsXlsPlanPages,
};

const NavDbLoadSteps navdb_load_steps = {
    LoadSpeedTables,
};

const GnluPanelStateActions gnlu_panel_state_actions = {
    SavePanelState,
    LoadPanelState,
    ListPanelStateFiles,
};
