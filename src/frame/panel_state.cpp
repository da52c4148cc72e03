#include "frame/panel_state.h"

// The file format, the save and the load arrive with the panel-state files; until then nothing
// is written and nothing is applied.
void SavePanelState(const char*) {}
int32_t LoadPanelState(const char*) { return 0; }
