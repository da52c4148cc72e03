#include "cockpit/cockpit_reset.h"

#include <cstdio>

#include "cockpit/key_event_interceptor.h"
#include "cockpit/panel_state.h"
#include "cockpit/server_gauge.h"
#include "frame/driver_state.h"
#include "frame/gauge_declarations.h"

// Not reset: the gauge headers, element lists and Linkage (the host copies them; nothing in the
// module writes them after load).
void ResetCockpitState() {
    ImportTable.panel_services_entry.pointer = nullptr;
    server_routines = kDefaultServerRoutines;
    server_start_time = 0.0;
    startup_done = server_initialised = key_handler_registered = frame_counter_18 = 0;
    server_connected = nullptr;
    key_event_actions = kDefaultKeyEventActions;
    key_echo_guard = 0;
    key_echo_event = 0;
    flap_handle_last_pos = 0.0;
    eng_autostart_active = 0;
    ResetPanelStateFiles();
    // The driver gauge opens the log on its first connect and keeps it: a fresh module has
    // none, so that what it logs before its connect is kept for the log, not written to an old one.
    if (log_file) std::fclose(log_file);
    log_file = nullptr;
}
