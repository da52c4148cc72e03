// The panel-state reader: any bytes, split into lines as the file reader splits them, read as an
// automatic load (first byte even) or a load by name, committed when accepted. Whatever the input,
// nothing crashes and every restored value, index and hold link lies in its range afterwards.
#include <cstddef>
#include <cstdint>
#include <string>

#include "frame/key_value_line.h"
#include "fuzz_restored_state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    BeginPanelStateRead((data[0] & 1) == 0 ? 0 : 4);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        if (end - start > kKeyValueLineSize - 1) end = start + kKeyValueLineSize - 1;
        ReadPanelStateLine(text.substr(start, end - start).c_str());
        start = end;
    }
    if (PanelStateReadAccepted()) CommitPanelStateRead();

    if (!RestoredStateInRange()) __builtin_trap();

    ResetFlightPlans();
    ResetHolds();
    ResetRouteState();
    return 0;
}
