// The hidden driver gauge SERVER: it shows nothing, takes no clicks and drives the module.
#include "frame/gauge_table.h"

ZV_EMPTY_GAUGE_ELEMENTS(SERVER)

void ServerGaugeCallback(GaugeHeader*, int32_t, uint32_t) {}
