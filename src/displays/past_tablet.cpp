#include "displays/past_tablet.h"

// The tablet's tables arrive with its display.
void InitPastTexts() {}
