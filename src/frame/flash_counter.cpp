/*
 * Defines the shared phase counter, which starts a cycle at 0.
 */
#include "frame/flash_counter.h"

int32_t global_flash_ctr = 0;
