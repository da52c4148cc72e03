// The fms layer's share of ResetModuleState() (cockpit/module_state.h): the route edits, guidance,
// VNAV, autoflight and the avionics update back to their state at module load. A new global of
// fms/ is reset here or in a reset beside its definition that this calls.
#pragma once

void ResetFmsState();
