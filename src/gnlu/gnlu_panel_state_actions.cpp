// The panel-state actions of the GNLU pages, bound to the panel-state files.
#include "frame/panel_state.h"
#include "gnlu/gnlu_panel_states.h"

const GnluPanelStateActions gnlu_panel_state_actions = {SavePanelState, LoadPanelState,
                                                        ListPanelStateFiles};
