/*
 * Advances the aircraft's systems by one call, using the flash counter as a phase to spread the
 * work. Some steps run at every call, a large group at phase 0 only, two at phases 0, 7 and 14,
 * and those after the early return at phases 0, 5, 10 and 15. The steps hand over no results here,
 * so the call order alone decides which of them sees another's fresh state.
 */
#include "systems/systems_step.h"

#include "frame/data_exchange.h"
#include "frame/driver_state.h"
#include "frame/flash_counter.h"
#include "systems/cockpit_sync.h"
#include "systems/cockpit_timers.h"
#include "systems/electrical_power.h"
#include "systems/flight_phase.h"
#include "systems/fuel_feed.h"
#include "systems/mechanical_systems.h"

namespace {

// The bus evaluation and its followers run four times a second.
bool IsBusPhase(int32_t phase) { return phase == 0 || phase == 5 || phase == 10 || phase == 15; }

}  // namespace

void UpdateAircraftSystems() {
    // Read once, so every test below sees the same phase.
    const int32_t phase = global_flash_ctr;
    if (phase == 0) UpdateFuelFeed();
    UpdateFview();
    StepStartRelightReturn();
    UpdateElectricalMeters();
    UpdateApu();
    UpdateHydraulics();
    StepCockpitTimers(phase);
    UpdateTemperatureZones();
    if (phase == 0) {
        CheckElectricalMaster();
        SteerAutopilotKnobs();
        ClearRouteOnPowerLoss();
        UpdateSoundVolumes();
        UpdateTakeoffHelpers();
        UpdateDoorStates();
        UpdateApproachCapture();
        UpdateBrakeCooling();
        UpdateGearLamps();
        SyncAltitudeWindow();
    }
    UpdateEngineStarts();
    if (startup_done == 1) UpdateEfisPower();
    if (phase == 0 || phase == 7 || phase == 14) {
        UpdateTakeoffCalloutMode();
        UpdateLandingChecklistStep();
    }
    // Phases 7 and 14 end here; phase 0 alone passes every gate.
    if (!IsBusPhase(phase)) return;

    EvaluateAcPowerSummary();
    SyncBatteryAndPitotHeat();
    UpdateAutoSpoilers();
    UpdateAbove1000Flag();
    EvaluateSourcesAndBuses();
    // From buses evaluated from the switches as they are now (a panel restored at start-up).
    if (phase == 0 && startup_done == 1) DropGuidanceWithoutPower();
    UpdateBleedAirAndPacks();
    UpdateGeneratorLoads();
    UpdateAutoStartFuel();
    DisconnectGroundPower();
    if (startup_done == 1) SyncCockpitNamedVariables();
    UpdateRunwayExitLights();
    SecondApproachCapture();
    UpdateAmbienceLoops();
}
