// Windows: the real GDI+ start-up and shut-down of the flat API.
#include <windows.h>
// windows.h first: gdiplus.h needs its types.
#include <gdiplus.h>

#include "platform/graphics_startup.h"

namespace platform {

namespace {
GraphicsStartupCounts counts = {0, 0, 0};
}  // namespace

uintptr_t StartGraphics() {
    Gdiplus::GdiplusStartupInput input;  // version 1, no callback, nothing suppressed
    input.GdiplusVersion = 1;
    input.DebugEventCallback = nullptr;
    input.SuppressBackgroundThread = FALSE;
    input.SuppressExternalCodecs = FALSE;
    ULONG_PTR token = 0;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) return 0;
    if (token == 0) return 0;
    ++counts.starts;
    ++counts.running;
    return static_cast<uintptr_t>(token);
}

void StopGraphics(uintptr_t token) {
    if (token == 0) return;
    Gdiplus::GdiplusShutdown(static_cast<ULONG_PTR>(token));
    ++counts.stops;
    if (counts.running > 0) --counts.running;
}

GraphicsStartupCounts GraphicsStartupCalls() { return counts; }

void FailGraphicsStartup(bool) {}

}  // namespace platform
