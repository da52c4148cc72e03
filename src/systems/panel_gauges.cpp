// Instrument, panel and annunciator gauges. Until a gauge is laid out it shows nothing and
// ignores its service calls.
#include "frame/gauge_table.h"

ZV_EMPTY_GAUGE_ELEMENTS(ALTIMETER)
ZV_EMPTY_GAUGE_ELEMENTS(STBY_ALTIMETER)
ZV_EMPTY_GAUGE_ELEMENTS(L_AILERON)
ZV_EMPTY_GAUGE_ELEMENTS(R_AILERON)
ZV_EMPTY_GAUGE_ELEMENTS(CLOCK)
ZV_EMPTY_GAUGE_ELEMENTS(ENG_OIL)
ZV_EMPTY_GAUGE_ELEMENTS(FLAPS)
ZV_EMPTY_GAUGE_ELEMENTS(STBY_ATTITUDE)
ZV_EMPTY_GAUGE_ELEMENTS(ALT_WINDOW)
ZV_EMPTY_GAUGE_ELEMENTS(VS_WINDOW)
ZV_EMPTY_GAUGE_ELEMENTS(SPD_WINDOW)
ZV_EMPTY_GAUGE_ELEMENTS(HDG_WINDOW)
ZV_EMPTY_GAUGE_ELEMENTS(NAV1_BUTTON)
ZV_EMPTY_GAUGE_ELEMENTS(NAV2_BUTTON)
ZV_EMPTY_GAUGE_ELEMENTS(NAV3_BUTTON)
ZV_EMPTY_GAUGE_ELEMENTS(VS_BUTTON)
ZV_EMPTY_GAUGE_ELEMENTS(SPD_BUTTON)
ZV_EMPTY_GAUGE_ELEMENTS(HDG_BUTTON)
ZV_EMPTY_GAUGE_ELEMENTS(APP_BUTTON)
ZV_EMPTY_GAUGE_ELEMENTS(ALT_BUTTON)
ZV_EMPTY_GAUGE_ELEMENTS(AT_ARM)
ZV_EMPTY_GAUGE_ELEMENTS(PRESS_DIFF)
ZV_EMPTY_GAUGE_ELEMENTS(APU_EGT)
ZV_EMPTY_GAUGE_ELEMENTS(APU_RPM)
ZV_EMPTY_GAUGE_ELEMENTS(THROTTLE)
ZV_EMPTY_GAUGE_ELEMENTS(RADIO)
ZV_EMPTY_GAUGE_ELEMENTS(EFIS_CTRL)
ZV_EMPTY_GAUGE_ELEMENTS(COMM1)
ZV_EMPTY_GAUGE_ELEMENTS(HYD_PRESS)
ZV_EMPTY_GAUGE_ELEMENTS(HYD_QTY)
ZV_EMPTY_GAUGE_ELEMENTS(DUCT_TEMP)
ZV_EMPTY_GAUGE_ELEMENTS(CABIN_TEMP)
ZV_EMPTY_GAUGE_ELEMENTS(FUEL)
ZV_EMPTY_GAUGE_ELEMENTS(FUEL_TEMP)
ZV_EMPTY_GAUGE_ELEMENTS(TR_AMPS)
ZV_EMPTY_GAUGE_ELEMENTS(BATT_AMPS)
ZV_EMPTY_GAUGE_ELEMENTS(HZ)
ZV_EMPTY_GAUGE_ELEMENTS(VAC)
ZV_EMPTY_GAUGE_ELEMENTS(VDC)
ZV_EMPTY_GAUGE_ELEMENTS(AC_AMPS)
ZV_EMPTY_GAUGE_ELEMENTS(PRESZTN)
ZV_EMPTY_GAUGE_ELEMENTS(CRS1_KNOB)
ZV_EMPTY_GAUGE_ELEMENTS(CRS2_KNOB)
ZV_EMPTY_GAUGE_ELEMENTS(HDG_KNOB)
ZV_EMPTY_GAUGE_ELEMENTS(ALT_KNOB)
ZV_EMPTY_GAUGE_ELEMENTS(SPD_KNOB)
ZV_EMPTY_GAUGE_ELEMENTS(IAS_MACH_TOGGLE)
ZV_EMPTY_GAUGE_ELEMENTS(AP_BAR)
ZV_EMPTY_GAUGE_ELEMENTS(FD_SWITCH)
ZV_EMPTY_GAUGE_ELEMENTS(LNAV_BUTTON)
ZV_EMPTY_GAUGE_ELEMENTS(VNAV_BUTTON)
ZV_EMPTY_GAUGE_ELEMENTS(LVLCH_BUTTON)
ZV_EMPTY_GAUGE_ELEMENTS(VS_KNOB)
ZV_EMPTY_GAUGE_ELEMENTS(COMM1_WINDOW)
ZV_EMPTY_GAUGE_ELEMENTS(COMM1_STBY_WINDOW)
ZV_EMPTY_GAUGE_ELEMENTS(COMM2_WINDOW)
ZV_EMPTY_GAUGE_ELEMENTS(COMM2_STBY_WINDOW)
ZV_EMPTY_GAUGE_ELEMENTS(ADF1_WINDOW)
ZV_EMPTY_GAUGE_ELEMENTS(ADF2_WINDOW)
ZV_EMPTY_GAUGE_ELEMENTS(XPNDR_WINDOW)
ZV_EMPTY_GAUGE_ELEMENTS(AUDIO)
ZV_EMPTY_GAUGE_ELEMENTS(CRS1_WINDOW)
ZV_EMPTY_GAUGE_ELEMENTS(CRS2_WINDOW)
ZV_EMPTY_GAUGE_ELEMENTS(NAVRAD1_WINDOW)
ZV_EMPTY_GAUGE_ELEMENTS(NAVRAD2_WINDOW)
ZV_EMPTY_GAUGE_ELEMENTS(ATTITUDE)
ZV_EMPTY_GAUGE_ELEMENTS(OVHD_LOWER)
ZV_EMPTY_GAUGE_ELEMENTS(OVHD_UPPER)
ZV_EMPTY_GAUGE_ELEMENTS(RDMI)
ZV_EMPTY_GAUGE_ELEMENTS(AVRO_STBY_ATTITUDE)
ZV_EMPTY_GAUGE_ELEMENTS(LIGHTING_PANEL)
ZV_EMPTY_GAUGE_ELEMENTS(OAT)
ZV_EMPTY_GAUGE_ELEMENTS(DHSET)
ZV_EMPTY_GAUGE_ELEMENTS(ZVGP_BUTTON)
ZV_EMPTY_GAUGE_ELEMENTS(VORLOC_BUTTON)
ZV_EMPTY_GAUGE_ELEMENTS(TOGA_BUTTON)

void AltimeterGaugeCallback(GaugeHeader*, int32_t, uint32_t) {}
void ClockGaugeCallback(GaugeHeader*, int32_t, uint32_t) {}
void EngOilGaugeCallback(GaugeHeader*, int32_t, uint32_t) {}
void Nav1ButtonGaugeCallback(GaugeHeader*, int32_t, uint32_t) {}
void Nav2ButtonGaugeCallback(GaugeHeader*, int32_t, uint32_t) {}
void Nav3ButtonGaugeCallback(GaugeHeader*, int32_t, uint32_t) {}
void VsButtonGaugeCallback(GaugeHeader*, int32_t, uint32_t) {}
void SpdButtonGaugeCallback(GaugeHeader*, int32_t, uint32_t) {}
void HdgButtonGaugeCallback(GaugeHeader*, int32_t, uint32_t) {}
void AppButtonGaugeCallback(GaugeHeader*, int32_t, uint32_t) {}
void AltButtonGaugeCallback(GaugeHeader*, int32_t, uint32_t) {}
void AtArmGaugeCallback(GaugeHeader*, int32_t, uint32_t) {}
void ThrottleGaugeCallback(GaugeHeader*, int32_t, uint32_t) {}
void RadioGaugeCallback(GaugeHeader*, int32_t, uint32_t) {}
void EfisCtrlGaugeCallback(GaugeHeader*, int32_t, uint32_t) {}
void HydPressGaugeCallback(GaugeHeader*, int32_t, uint32_t) {}
void HydQtyGaugeCallback(GaugeHeader*, int32_t, uint32_t) {}
void DuctTempGaugeCallback(GaugeHeader*, int32_t, uint32_t) {}
void FuelGaugeCallback(GaugeHeader*, int32_t, uint32_t) {}
void TrAmpsGaugeCallback(GaugeHeader*, int32_t, uint32_t) {}
void AcAmpsGaugeCallback(GaugeHeader*, int32_t, uint32_t) {}
void KnobGaugeCallback(GaugeHeader*, int32_t, uint32_t) {}
void ApBarGaugeCallback(GaugeHeader*, int32_t, uint32_t) {}
void FdSwitchGaugeCallback(GaugeHeader*, int32_t, uint32_t) {}
void LnavButtonGaugeCallback(GaugeHeader*, int32_t, uint32_t) {}
void VnavButtonGaugeCallback(GaugeHeader*, int32_t, uint32_t) {}
void LvlchButtonGaugeCallback(GaugeHeader*, int32_t, uint32_t) {}
void Adf1WindowGaugeCallback(GaugeHeader*, int32_t, uint32_t) {}
void AudioGaugeCallback(GaugeHeader*, int32_t, uint32_t) {}
void OvhdLowerGaugeCallback(GaugeHeader*, int32_t, uint32_t) {}
void OvhdUpperGaugeCallback(GaugeHeader*, int32_t, uint32_t) {}
void RdmiGaugeCallback(GaugeHeader*, int32_t, uint32_t) {}
void AvroStbyAttitudeGaugeCallback(GaugeHeader*, int32_t, uint32_t) {}
void LightingPanelGaugeCallback(GaugeHeader*, int32_t, uint32_t) {}
void ZvgpButtonGaugeCallback(GaugeHeader*, int32_t, uint32_t) {}
void VorlocButtonGaugeCallback(GaugeHeader*, int32_t, uint32_t) {}
