// One reset of the whole module's state: every folder's globals back to their state at module
// load, lowest layer first (a higher layer's reset may read what a lower one set). Each folder's
// share is <folder>/<folder>_reset.h; a new global is reset there or beside its definition.
// Every test starts from it (tests/fresh_module_state.cpp).
#pragma once

void ResetModuleState();
