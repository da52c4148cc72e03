/*
 * Holds the panel-state file names and gives out entry n, or "" outside the list.
 */
#include "gnlu/stored_panel_list.h"

PanelStateFileName panel_state_files[kPanelStateListCapacity + 1];
int32_t panel_state_file_count = 0;

const char* PanelStateFileEntry(int32_t n) {
    if (n < 1 || n > panel_state_file_count || n > kPanelStateListCapacity) return "";
    return panel_state_files[n].c_str();
}
