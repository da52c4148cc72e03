// Panel-state files: the cockpit's state saved under a name and read back.
#pragma once

#include <cstdint>

// Writes the cockpit's state under a name ("lastsaved" is the automatic save).
void SavePanelState(const char* name);
// Reads a saved state back; an empty name loads the automatic save. 1 when applied, else 0.
int32_t LoadPanelState(const char* name);
