#include "platform/window.h"

namespace platform {

// There is no simulator window outside Windows.
WindowHandle FindWindowByClass(const char*) { return nullptr; }

}  // namespace platform
