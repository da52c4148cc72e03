// The module's key-event handler: it sees every key event of the simulator and keeps the
// cockpit's switches, sounds and autopilot panel in step with what the pilot's keys changed.
#pragma once

#include <cstdint>

#include "systems/mechanical_systems.h"  // eng_autostart_active, which the handler sets

// Set when the handler has sent a key event in answer to one and that answer may come back as a
// new event (never for an answer that sends no key event); `key_echo_event` is the id of that
// answer, the one event the guard swallows.
extern int32_t key_echo_guard;
extern uint32_t key_echo_event;
// The simulator's flap handle (0..16383) as last seen.
extern double flap_handle_last_pos;

// The routines the handler hands events to. They sit in a table so that a test can watch them.
struct KeyEventActions {
    void (*hdg_button)(int32_t button);
    void (*alt_button)(int32_t button);
    void (*app_button)(int32_t button);
    void (*spd_button)(int32_t button);
    void (*save_panel_state)(const char* name);
    bool (*relock_throttles)();  // false when the data-exchange module cannot be opened
};
extern KeyEventActions key_event_actions;
extern const KeyEventActions kDefaultKeyEventActions;

void KeyEventInterceptor(uint32_t event_id, uint32_t value, void* user_value);
