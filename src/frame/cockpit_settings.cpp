#include "frame/cockpit_settings.h"

#include "frame/data_exchange.h"
#include "frame/host_services.h"

int32_t tcas_knob = kTcasOn;
int32_t irs1 = 1;
int32_t irs2 = 1;
int32_t GEN1 = 0;
int32_t AC_PWR = kAcPwrNone;
int32_t lite_mode = 0;
int32_t play_announcements = 1;
int32_t ehsi_crs_mode = kEhsiCrsOff;

namespace {
// Data-exchange byte: 1 while the TCAS knob is at standby.
constexpr uint32_t kOffsetTcasStandby = 0x7B91;

// Named variables are looked up right before each write, so a variable registered late is found;
// a name the host does not know is not written.
void SetNamed(const char* name, double value) {
    const int32_t id = check_named_variable(name);
    if (id >= 0) set_named_variable_value(id, value);
}
}  // namespace

void click_tcas_knob(int32_t direction) {
    if (direction == 1 && tcas_knob > kTcasStandby) --tcas_knob;
    if (direction == 2 && tcas_knob < kTcasTraffic) ++tcas_knob;
    SetNamed("859mode", tcas_knob != kTcasStandby ? 1.0 : 0.0);
    // The TCAS logic module reads its standby state from the data-exchange module.
    if (ExchangeOpen()) {
        const uint8_t standby = tcas_knob == kTcasStandby ? 1 : 0;
        ExchangeWrite(kOffsetTcasStandby, 1, &standby);
        ExchangeProcess();
    }
    ExchangeClose();
    SetNamed("tcas_knob", tcas_knob);
}
