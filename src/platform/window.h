// Windows of the simulator's process, found by window class.
#pragma once

namespace platform {

using WindowHandle = void*;

// The top-level window of the given class, or null when there is none.
WindowHandle FindWindowByClass(const char* window_class);

}  // namespace platform
