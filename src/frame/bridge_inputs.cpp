// State that the data-exchange bridge reads but does not own. The driver gauge takes this
// definition over when it defines it.
#include "frame/data_exchange.h"

int32_t startup_done = 0;
