/*
 * Switches floating-point traps on around the module's calls and turns a trap into a readable
 * report. ModuleCall, in the header, sets the jump point and calls Enter and Leave; on SIGFPE the
 * handler jumps back there, and Trapped records what happened. All of it shares one global state
 * and one jump buffer, so it suits calls from a single thread.
 */
#include "float_trap.h"

#include <cfenv>
#include <csignal>
#include <cstdio>

namespace simhost {

namespace float_trap_detail {

namespace {
State state;
std::string report;

#if defined(ZV_SIMHOST_FLOAT_TRAP)
// Written in the signal handler and read after the jump, hence the type that a handler may write.
volatile std::sig_atomic_t trap_code = 0;
// Underflow and inexact results are left out because ordinary arithmetic raises them.
constexpr int kTrapped = FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW;
struct sigaction previous_action;
bool handler_installed = false;

void OnTrap(int, siginfo_t* info, void*) {
    if (state.depth == 0) {
        // Not in the module's code (simhost's own integer division by zero): what would have
        // happened without us.
        sigaction(SIGFPE, &previous_action, nullptr);
        // Returning runs the faulting instruction again, this time under the restored action.
        return;
    }
    trap_code = info ? info->si_code : 0;
    // Signal handlers block nothing here (SA_NODEFER), so the mask need not be restored.
    siglongjmp(state.jump, 1);
}

const char* Describe(int code) {
    switch (code) {
        case FPE_FLTDIV:
            return "division by zero";
        case FPE_FLTINV:
            return "invalid operation";
        case FPE_FLTOVF:
            return "overflow";
        case FPE_INTDIV:
            return "integer division by zero";
        case FPE_INTOVF:
            return "integer overflow";
        default:
            return "floating-point exception";
    }
}
#endif
}  // namespace

State& Current() { return state; }

void Enter() {
    state.depth = 1;
#if defined(ZV_SIMHOST_FLOAT_TRAP)
    // A flag left raised by simhost's own code must not be blamed on the module.
    std::feclearexcept(FE_ALL_EXCEPT);
    feenableexcept(kTrapped);
#endif
}

void Leave() {
#if defined(ZV_SIMHOST_FLOAT_TRAP)
    fedisableexcept(FE_ALL_EXCEPT);
    std::feclearexcept(FE_ALL_EXCEPT);
#endif
    state.depth = 0;
}

void Trapped() {
    // The jump skipped ModuleCall's own Leave, so the traps are switched off here before the
    // report is built.
    Leave();
    state.trapped = true;
#if defined(ZV_SIMHOST_FLOAT_TRAP)
    report = Describe(trap_code);
#endif
    report += " in ";
    if (state.call.gauge) report += std::string(state.call.gauge) + " ";
    report += state.call.routine ? state.call.routine : "the module";
    if (state.call.event) {
        char event[16];
        // Event 16 is written as "0X10", giving for instance "overflow in GAUGE routine (event
        // 0X10)".
        std::snprintf(event, sizeof event, "%#X", static_cast<unsigned>(state.call.event));
        report += std::string(" (event ") + event + ")";
    }
    // The jump also skipped restoring the outer call's names.
    state.call = {};
}

}  // namespace float_trap_detail

using float_trap_detail::state;

bool FloatTrap::Available() {
#if defined(ZV_SIMHOST_FLOAT_TRAP)
    return true;
#else
    return false;
#endif
}

bool FloatTrap::SetEnabled(bool on) {
#if defined(ZV_SIMHOST_FLOAT_TRAP)
    using float_trap_detail::handler_installed;
    using float_trap_detail::previous_action;
    // Installing only once keeps previous_action from being overwritten with our own handler.
    if (on && !handler_installed) {
        struct sigaction action {};
        action.sa_sigaction = float_trap_detail::OnTrap;
        action.sa_flags = SA_SIGINFO | SA_NODEFER;
        sigemptyset(&action.sa_mask);
        if (sigaction(SIGFPE, &action, &previous_action) != 0) return false;
        handler_installed = true;
    } else if (!on && handler_installed) {
        sigaction(SIGFPE, &previous_action, nullptr);
        handler_installed = false;
    }
    state.enabled = on;
    return true;
#else
    state.enabled = false;
    // Where traps do not exist, switching them off still succeeds.
    return !on;
#endif
}

bool FloatTrap::enabled() { return state.enabled; }
bool FloatTrap::trapped() { return state.trapped; }
const std::string& FloatTrap::report() { return float_trap_detail::report; }

void FloatTrap::Reset() {
    // Goes first, since it also gives SIGFPE back to its earlier action.
    SetEnabled(false);
    state.trapped = false;
    state.depth = 0;
    state.call = {};
    float_trap_detail::report.clear();
}

}  // namespace simhost
