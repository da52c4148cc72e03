// GNS-XLS page state that the navigation database presets: the candidate the DATABASE WPT page
// shows and the AIRWAY page's sub-page and picked fix.
// Written by navdb (the look-ups and the airway and airport loads).
#pragma once

#include <cstdint>

extern int32_t gnsxls_candidate;       // entry of WptCandidates shown
extern int32_t gnsxls_airway_subpage;  // 16 fixes a sub-page, counted from 1
extern int32_t gnsxls_airway_pick;     // the picked exit fix
