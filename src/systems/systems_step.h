// The per-frame systems logic and the routines the driver gauge runs around it.
#pragma once

// Hydraulics, electrics, fuel feed, gear lamps and the named-variable sync, every frame.
void UpdateAircraftSystems();
// One step of the cabin pressurisation model; the driver gauge runs it once a second.
void UpdateCabinAltitude();
// Serves the virtual cockpit's click requests.
void DispatchClickRequests();
// Lamp states, every frame after start-up.
void UpdateAnnunciators();
