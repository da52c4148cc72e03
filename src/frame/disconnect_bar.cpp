/*
 * Keeps the shared bar state and its named variable in step.
 */
#include "frame/disconnect_bar.h"

#include "frame/control_state.h"
#include "frame/named_variables.h"

void set_apdisc_bar(int32_t state) {
    apdisc_bar = state;
    WriteNamedVar(NamedVar::apdisc_bar, state);
}
