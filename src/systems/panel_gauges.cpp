// Instrument, panel and annunciator gauges. Until a gauge is laid out it shows nothing and
// ignores its service calls.
#include "frame/gauge_declarations.h"

ZV_EMPTY_GAUGE_ELEMENTS(PRESS_DIFF)
ZV_EMPTY_GAUGE_ELEMENTS(FUEL_TEMP)
ZV_EMPTY_GAUGE_ELEMENTS(BATT_AMPS)
