// The frame layer's share of ResetModuleState() (cockpit/module_state.h): every value this folder
// defines back to its state at module load. A new global of frame/ is reset here or in a reset
// beside its definition that this calls.
#pragma once

void ResetFrameState();
