// The traffic hand-over on arbitrary blocks: a count byte that claims more pointers than the block
// holds, null record pointers, records of any bytes (NaN and huge floats, any flags); then the VSI
// draws the targets it took, as the panel would.
#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "displays/system_displays.h"
#include "frame/cockpit_settings.h"
#include "frame/control_state.h"
#include "frame/display_support.h"

// The drawing layer's fonts from simhost's own configuration: the system's leaves fontconfig
// allocations that the leak checker reports at exit.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("FONTCONFIG_FILE", ZV_SOURCE_DIR "/simhost/fonts/fonts.conf", 1);
    return 0;
}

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

    // The VSI at its usual size and range, powered, with the knob at traffic; the drawing layer
    // started as a placed gauge starts it.
    static const char user = 0;
    GdiplusConnect(&user);
    static cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 74, 74);
    const int32_t picture[2] = {74, 74};
    ESS_AC = 1;
    tcas_knob = 2;
    vsi_tcas_rng = 10.0;
    DrawVsiTcas(vsi_tcas_display, surface, picture, 1);
    return 0;
}
