// The traffic hand-over on arbitrary blocks: a count byte that claims more pointers than the block
// holds, null record pointers, records of any bytes (NaN and huge floats, any flags).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "displays/system_displays.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Input: count byte, null-pointer mask byte, pointer slots byte, then record bytes.
    if (size < 3) return 0;
    const uint8_t count = data[0];
    const uint8_t null_mask = data[1];
    const size_t slots = data[2] % 12;
    data += 3;
    size -= 3;
    const size_t record_count = size / platform::kTrafficRecordSize;
    std::vector<unsigned char> records(data, data + record_count * platform::kTrafficRecordSize);
    std::vector<unsigned char> block(platform::kTrafficPointersOffset + slots * sizeof(void*), 0);
    const uint32_t stamp = 1;
    std::memcpy(block.data(), &stamp, 4);
    block[platform::kTrafficCountOffset] = count;
    for (size_t i = 0; i < slots; ++i) {
        const unsigned char* record = nullptr;
        if (record_count > 0 && !(null_mask & (1u << (i % 8)))) {
            record = records.data() + (i % record_count) * platform::kTrafficRecordSize;
        }
        std::memcpy(&block[platform::kTrafficPointersOffset + i * sizeof(void*)], &record,
                    sizeof(void*));
    }
    ResetSystemDisplays();
    tcas_traffic_block = block.data();
    tcas_traffic_block_size = block.size();
    tcas_handover_tick = stamp;
    TakeTcasHandover();
    if (tcas_target_count < 0 || tcas_target_count > kTcasTargetCapacity) std::abort();
    uint32_t after = 0;
    std::memcpy(&after, block.data(), 4);
    if (after != 0) std::abort();
    return 0;
}
