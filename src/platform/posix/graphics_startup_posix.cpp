// Linux: Cairo needs no start-up, so the stand-in only hands out tokens and counts them.
#include "platform/graphics_startup.h"

namespace platform {

namespace {
GraphicsStartupCounts counts = {0, 0, 0};
uintptr_t next_token = 1;
bool fail_starts = false;
}  // namespace

uintptr_t StartGraphics() {
    if (fail_starts) return 0;
    ++counts.starts;
    ++counts.running;
    const uintptr_t token = next_token++;
    if (next_token == 0) next_token = 1;
    return token;
}

void StopGraphics(uintptr_t token) {
    if (token == 0 || counts.running == 0) return;
    ++counts.stops;
    --counts.running;
}

GraphicsStartupCounts GraphicsStartupCalls() { return counts; }

void FailGraphicsStartup(bool fail) { fail_starts = fail; }

}  // namespace platform
