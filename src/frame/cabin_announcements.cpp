#include "frame/cabin_announcements.h"

int32_t annuncement_mode = 0;
