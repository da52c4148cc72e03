// The panel-state file actions that the GNLU's pages start: the panel-state files belong to the
// layer that saves the whole cockpit, above this unit, which provides them here.
#pragma once

#include <cstdint>

struct GnluPanelStateActions {
    // Saves the cockpit under a name (empty: a date-stamped one); the message line tells the
    // outcome, "INVALID ENTRY" for a name that cannot be a file's.
    void (*save)(const char* name);
    // Restores the state of a listed file; nonzero when the file was applied.
    int32_t (*load)(const char* name);
    // Lists the panel-state folder into the stored-panel list.
    void (*list)();
};

extern const GnluPanelStateActions gnlu_panel_state_actions;
