#include <windows.h>

#include "platform/window.h"

namespace platform {

WindowHandle FindWindowByClass(const char* window_class) {
    return reinterpret_cast<WindowHandle>(FindWindowA(window_class, nullptr));
}

}  // namespace platform
