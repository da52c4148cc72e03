// The autopilot mode commands: each is a toggle that engages its mode (clearing the modes it
// excludes) or disengages it, and steers the simulator's autopilot with key events. The flag
// engaged or cleared before a nested call is what the nested toggle reads, so the order of the
// steps is part of each command.
#pragma once

#include <cstdint>

#include "fms/autoflight_state.h"

void ToggleZvgpMode();
void ToggleSpdHold();
void ToggleThrustHold();
void EngageLnav();
// LNAV off when nobody pressed its button (the route gone): the aircraft keeps the heading it
// flies, in lite mode too.
void DropLnavOnPresentHeading();
void ToggleVnav();
void ActivateVnav();
void ToggleVsHold();
// capture_alt: the altitude to hold in feet; 0 holds the present altitude.
void ToggleAltHold(int32_t capture_alt);
void ToggleHdgHold();
void ToggleHdgSel();
// Speed window unit from the simulator's Mach hold, while no level change runs.
void UpdateSpeedModeSelect();
// Sends the takeoff rate of climb once after takeoff.
void SetToVS();
// The simulator's autopilot dropped out or its flight director went off.
void ResetApModes();
// The approach mode ended by the crew (APP again, TOGA): the simulator's approach hold off, the
// localiser and glideslope captures gone, the autoland and its flare disarmed.
void EndApproachMode();
// True while a thrust hold is to be handed to the speed hold once a pitch mode holds the path:
// any but the crew's TOGA.
bool ThrustHoldHandedBack();
// The SPD button's mode change, without its click sound: the speed-mode hand-over. The avionics
// update presses it when a thrust hold climbs through 400 ft in a pitch mode.
void PressSpdButton();

// The message LNAV gives when it can be neither engaged nor armed.
inline constexpr const char* kNotOnInterceptHeading = "NOT ON INTERCEPT HEADING";
