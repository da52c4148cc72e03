// The stored-panel list that the STORED PANELS page shows: panel-state file names, upper case,
// extension included, numbered from 1; entry 0 stays empty.
#pragma once

#include <cstdint>

#include "frame/fixed_text.h"

constexpr int32_t kPanelStateListCapacity = 202;
// A listed name: a base name of at most 64 characters and ".PNL".
using PanelStateFileName = FixedText<68>;
extern PanelStateFileName panel_state_files[kPanelStateListCapacity + 1];
extern int32_t panel_state_file_count;

// Entry n (1..panel_state_file_count); any other number gives an empty name.
const char* PanelStateFileEntry(int32_t n);
