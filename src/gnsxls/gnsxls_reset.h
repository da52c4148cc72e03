// The GNS-XLS's share of ResetModuleState() (cockpit/module_state.h). A new global of gnsxls/ is
// reset here or in a reset beside its definition that this calls.
#pragma once

void ResetGnsxlsState();
