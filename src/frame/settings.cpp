#include "frame/settings.h"

int32_t simver = 9;
