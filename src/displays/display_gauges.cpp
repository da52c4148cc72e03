// Gauges of the glass displays. Their drawing comes with each display; until then a gauge shows
// nothing and ignores its service calls.
#include "frame/gauge_table.h"

ZV_EMPTY_GAUGE_ELEMENTS(EADI)
ZV_EMPTY_GAUGE_ELEMENTS(EHSI)
ZV_EMPTY_GAUGE_ELEMENTS(BRAKE_PRESS)
ZV_EMPTY_GAUGE_ELEMENTS(QUAD)
ZV_EMPTY_GAUGE_ELEMENTS(BRAKE_TEMP)
ZV_EMPTY_GAUGE_ELEMENTS(TRP)
ZV_EMPTY_GAUGE_ELEMENTS(UTIL)
ZV_EMPTY_GAUGE_ELEMENTS(PAST)
ZV_EMPTY_GAUGE_ELEMENTS(VSI_TCAS)
ZV_EMPTY_GAUGE_ELEMENTS(EICAS)

void EadiGaugeCallback(GaugeHeader*, int32_t, uint32_t) {}
void EhsiGaugeCallback(GaugeHeader*, int32_t, uint32_t) {}
void BrakePressGaugeCallback(GaugeHeader*, int32_t, uint32_t) {}
void QuadGaugeCallback(GaugeHeader*, int32_t, uint32_t) {}
void BrakeTempGaugeCallback(GaugeHeader*, int32_t, uint32_t) {}
void TrpGaugeCallback(GaugeHeader*, int32_t, uint32_t) {}
void UtilGaugeCallback(GaugeHeader*, int32_t, uint32_t) {}
void PastGaugeCallback(GaugeHeader*, int32_t, uint32_t) {}
void VsiTcasGaugeCallback(GaugeHeader*, int32_t, uint32_t) {}
void EicasGaugeCallback(GaugeHeader*, int32_t, uint32_t) {}
