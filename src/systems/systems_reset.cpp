/*
 * Returns the systems' state to its starting values by running the modules' own resets in one
 * fixed sequence, sounds first.
 */
#include "systems/systems_reset.h"

#include "systems/altimeter_gauges.h"
#include "systems/annunciators.h"
#include "systems/brake_temperatures.h"
#include "systems/cabin_altitude.h"
#include "systems/cockpit_sync.h"
#include "systems/cockpit_timers.h"
#include "systems/electrical_power.h"
#include "systems/flight_phase.h"
#include "systems/fuel_feed.h"
#include "systems/mechanical_systems.h"
#include "systems/meter_gauges.h"
#include "systems/panel_pattern.h"
#include "systems/past_messages.h"
#include "systems/rdmi_clock_gauges.h"
#include "systems/sound_scheduler.h"
#include "systems/wav_loader.h"

void ResetSystemsState() {
    // Releases the buffers that the WAV loader filled before that loader is itself reset. Pending
    // requests are cleared here too, so a chime posted by a later reset would stay pending.
    ResetSounds();
    ResetWavLoader();
    ResetElectricalPower();
    ResetMechanicalSystems();
    ResetFlightPhase();
    ResetCockpitTimers();
    ResetCockpitSync();
    ResetCabinAltitude();
    // Fuel feed is reset by plain assignment, not through a call.
    fuel_feed_state = kFuelFeedNone;
    ResetAnnunciators();
    ResetPastMessages();
    panel::ResetPanelElements();
    ResetBrakeTemperatures();
    ResetAltimeters();
    ResetClock();
    ResetMeterGauges();
}
