// The GNS-XLS's switch-off and self-test counters. The avionics update runs them once a tick at
// their fixed points of its order (through avionics_peer_steps, fms/avionics_update.h).
#pragma once

// Counts a switch-off through; at its end the unit is off and both routes are cleared.
void RunGnsXlsPowerOff();
// Counts the self test through; at its end the unit shows the initialization page with the
// nearest airport in the scratchpad.
void RunGnsXlsSelfTest();
