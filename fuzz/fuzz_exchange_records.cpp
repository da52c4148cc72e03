// The data-exchange module's side of the protocol on arbitrary request buffers.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/window.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::vector<unsigned char> memory(platform::kExchangeMemorySize);
    std::vector<unsigned char> buffer(data, data + size);
    platform::ServeExchangeRecords(buffer.data(), buffer.size(), memory.data());
    return 0;
}
