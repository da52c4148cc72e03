// Floating-point exceptions (invalid operation, division by zero, overflow) trapped while the
// module's code runs, so that a scenario finds the frame that makes a NaN or an infinity where it
// is made, rather than the needle that shows it later. simhost's own code (the aircraft, the
// checks) runs untrapped between the module's calls.
//
// A trap leaves the module's call at once: the module's state after it cannot be trusted, so the
// caller reports it and calls the module no more. Traps are there where the C library can switch
// them on (glibc); elsewhere `FloatTrap::SetEnabled(true)` returns false.
#pragma once

#include <cstdint>
#include <string>

#if defined(__GLIBC__)
#include <setjmp.h>
#define ZV_SIMHOST_FLOAT_TRAP 1
#endif

namespace simhost {

class FloatTrap {
public:
    static bool Available();
    // Switches trapping on or off for the module's later calls; false when it cannot be had.
    static bool SetEnabled(bool on);
    static bool enabled();
    // A trap since the last Clear, and what it said: the exception, the gauge and the routine.
    static bool trapped();
    static const std::string& report();
    // Trapping off and the last trap forgotten.
    static void Reset();
};

namespace float_trap_detail {
struct Call {
    const char* gauge;
    const char* routine;
    uint32_t event;  // the key event a handler was given, else 0
};
struct State {
    bool enabled = false;
    bool trapped = false;  // the module is called no more until Reset
    int depth = 0;
    Call call{};
#if defined(ZV_SIMHOST_FLOAT_TRAP)
    sigjmp_buf jump;
#endif
};
State& Current();
void Enter();
void Leave();
void Trapped();
}  // namespace float_trap_detail

// Runs `call`, which calls into the module; `gauge` (null when the call is not a gauge's) and
// `routine` name it in a trap's report. Returns false when a trap ended it.
template <class F>
bool ModuleCall(const char* gauge, const char* routine, F&& call, uint32_t event = 0) {
    float_trap_detail::State& state = float_trap_detail::Current();
    if (state.trapped) return false;
    if (!state.enabled) {
        call();
        return true;
    }
    const float_trap_detail::Call outer = state.call;
    state.call = {gauge, routine, event};
    if (state.depth > 0) {
        // A call made from inside the module's own call (a handler that sends a key event): a
        // trap in it goes back to the outermost call, with this call's names.
        ++state.depth;
        call();
        --state.depth;
        state.call = outer;
        return true;
    }
#if defined(ZV_SIMHOST_FLOAT_TRAP)
    if (sigsetjmp(state.jump, 0) != 0) {
        float_trap_detail::Trapped();
        return false;
    }
#endif
    float_trap_detail::Enter();
    call();
    float_trap_detail::Leave();
    state.call = outer;
    return true;
}

}  // namespace simhost
