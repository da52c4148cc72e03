// The displays' share of ResetModuleState() (cockpit/module_state.h). A new global of displays/
// is reset here or in a reset beside its definition that this calls.
#pragma once

void ResetDisplaysState();
