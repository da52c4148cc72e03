#include "displays/displays_reset.h"

#include "displays/eadi.h"
#include "displays/ehsi.h"

void ResetDisplaysState() {
    ResetEadiState();
    ResetEhsiState();
}
