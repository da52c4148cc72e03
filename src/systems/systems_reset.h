// The systems folder's state back to the module's load values (a fresh panel, each test).
#pragma once

// The systems step's own state: buses, meters, APU, hydraulics, timers, flight-phase flags.
void ResetSystemsState();
