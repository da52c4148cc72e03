// Floating-point exceptions trapped for the life of a scope: a division by zero, an invalid
// operation or an overflow stops the test program with SIGFPE.
#pragma once

#include <cfenv>

class TrappedFloat {
public:
    TrappedFloat() {
#if defined(__GLIBC__)
        std::feclearexcept(FE_ALL_EXCEPT);
        previous_ = feenableexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
#endif
    }
    ~TrappedFloat() {
#if defined(__GLIBC__)
        fedisableexcept(FE_ALL_EXCEPT);
        if (previous_ > 0) feenableexcept(previous_);
#endif
    }
    TrappedFloat(const TrappedFloat&) = delete;
    TrappedFloat& operator=(const TrappedFloat&) = delete;

private:
    int previous_ = 0;
};
