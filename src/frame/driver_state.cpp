/*
 * Defines the shared log handle and start-up flag, initially null and 1.
 */
#include "frame/driver_state.h"

FILE* log_file = nullptr;
int32_t startup_flag = 1;
