#include "displays/displays_reset.h"

#include "displays/eadi.h"

void ResetDisplaysState() { ResetEadiState(); }
