// The hidden driver gauge SERVER: it acquires and releases the module's registrations with the
// host, reads the settings, keeps the log, runs the one-time start-up and, every frame, the
// module's per-frame work in its fixed order.
#pragma once

#include <cstdint>
#include <cstdio>

#include "frame/driver_state.h"
#include "platform/gauge_api.h"

extern double server_start_time;  // seconds of simulation time the start-up delay counts from
extern int32_t startup_done;
extern int32_t server_initialised;
extern int32_t key_handler_registered;
extern int32_t frame_counter_18;  // update calls, 0..17, for the once-a-second work
// The placement of SERVER that is connected first; null while none is. A second placement runs
// the cockpit twice a frame, which the log names.
extern GaugeHeader* server_connected;

// The routines the driver gauge runs every frame, in a table so that a test can watch the order.
struct ServerRoutines {
    void (*startup)();
    void (*update_avionics)();
    void (*update_cabin_altitude)();
    void (*dispatch_click_requests)();
    void (*update_aircraft_systems)();
    void (*update_sounds)();
    void (*update_gpws_without_sound)();  // in place of the sounds while there is no device
    void (*update_annunciators)();
};
extern ServerRoutines server_routines;
extern const ServerRoutines kDefaultServerRoutines;

void ServerGaugeCallback(GaugeHeader* gauge, int32_t service_id, uint32_t extra_data);
void ServerStartup();
