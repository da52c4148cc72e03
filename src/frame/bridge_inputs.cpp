// State that the data-exchange bridge reads but does not own. The driver gauge and the settings
// file take these definitions over when they define them.
#include "frame/data_exchange.h"

int32_t startup_done = 0;
int32_t PlayCoolingSounds = 1;
