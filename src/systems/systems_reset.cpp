#include "systems/systems_reset.h"

#include "systems/annunciators.h"
#include "systems/cabin_altitude.h"
#include "systems/cockpit_sync.h"
#include "systems/cockpit_timers.h"
#include "systems/electrical_power.h"
#include "systems/flight_phase.h"
#include "systems/fuel_feed.h"
#include "systems/mechanical_systems.h"
#include "systems/panel_pattern.h"
#include "systems/past_messages.h"
#include "systems/sound_scheduler.h"

void ResetSystemsState() {
    sound_effect_request = SND_NONE;
    flap_handle_sound_request = SND_NONE;
    chime_request = 0;
    sound_playing_apu_running = 0;
    flightdeck_snd_playing = packs_snd_playing = gpu_sound_idle_playing = 0;
    StopAndReleaseSlot(g_pDSBufferChime);
    StopAndReleaseSlot(g_pDSBufferConfig);
    ResetElectricalPower();
    ResetMechanicalSystems();
    ResetFlightPhase();
    ResetCockpitTimers();
    ResetCockpitSync();
    ResetCabinAltitude();
    fuel_feed_state = 0;
    ResetAnnunciators();
    ResetPastMessages();
    panel::ResetPanelElements();
}
