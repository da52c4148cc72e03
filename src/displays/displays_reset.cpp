/*
 * Puts the displays back to their starting state by calling each display's own reset, in two
 * groups.
 */
#include "displays/displays_reset.h"

#include "displays/eadi.h"
#include "displays/ehsi.h"
#include "displays/system_displays.h"

void ResetDisplaysState() {
    ResetEadiState();
    ResetEhsiState();
    ResetSystemDisplays();
}

void ResetSystemDisplays() {
    ResetEicasState();
    ResetTrpState();
    ResetPastTablet();
    ResetBrakeDisplays();
    ResetVsiTcas();
}
