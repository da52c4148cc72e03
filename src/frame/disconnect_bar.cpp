#include "systems/autopilot_panel.h"

#include "frame/named_variables.h"
#include "systems/control_state.h"

void set_apdisc_bar(int32_t state) {
    apdisc_bar = state;
    WriteNamedVar(NamedVar::apdisc_bar, state);
}
