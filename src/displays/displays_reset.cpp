#include "displays/displays_reset.h"

#include "displays/eadi.h"
#include "displays/system_displays.h"

void ResetDisplaysState() {
    ResetEadiState();
    ResetSystemDisplays();
}

void ResetSystemDisplays() {
    ResetEicasState();
    ResetTrpState();
    ResetPastTablet();
    ResetBrakeDisplays();
    ResetVsiTcas();
}
