// The navigation data's share of ResetModuleState() (cockpit/module_state.h): the tables and
// their indexes empty, the route's storage, procedures and look-ups back to their state at module
// load. A new global of navdb/ is reset here or in a reset beside its definition that this calls.
#pragma once

void ResetNavdbState();
