// The GNS-XLS navigation computer gauge. Until its keypad and pages exist it shows nothing and
// ignores its service calls.
#include "frame/gauge_table.h"

ZV_EMPTY_GAUGE_ELEMENTS(GNSXLS)

void GnsXlsGaugeCallback(GaugeHeader*, int32_t, uint32_t) {}
