// Starting and stopping the graphics library the displays draw with (GDI+ on Windows).
#pragma once

#include <cstdint>

namespace platform {

// Starts the library (GDI+ version 1, no debug callback, background thread and external codecs
// not suppressed); returns its nonzero token, or 0 when it did not start.
uintptr_t StartGraphics();
// Stops the library for a token StartGraphics returned; 0 does nothing.
void StopGraphics(uintptr_t token);

// What the layer has been asked to do since the module loaded, for tests and traces.
struct GraphicsStartupCounts {
    int32_t starts;   // successful starts
    int32_t stops;    // stops of a live token
    int32_t running;  // tokens started and not stopped
};
GraphicsStartupCounts GraphicsStartupCalls();

// Linux only: makes the following starts fail (as GDI+ can on Windows), until switched off.
void FailGraphicsStartup(bool fail);

}  // namespace platform
