// The PAST tablet display.
#pragma once

// Fills the tablet's text tables (menu rows, refresh-rate names, checklists, warnings).
void InitPastTexts();
