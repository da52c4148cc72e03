// The traffic block that an outside TCAS module hands over, read through a bounded view. The
// block and its records belong to that module; a reader takes only what the block's own layout
// (and, when the host tells it, the block's size) allows, and skips null record pointers.
//
// Block, little-endian: u32 at 0 (the handover stamp: not 0 while the block has not been taken;
// the taker writes 0), u8 n at 48, then n record pointers at 52, oldest first, each as wide as
// a pointer of this build. Record: f32 relative altitude (ft) at 0, u32 flags at 4 (bits 16-19
// a signed vertical trend, bits 20-23 a signed threat level), u8 in-use at 8, f32 range (NM) at
// 12, f32 relative bearing (radians) at 16.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace platform {

// The name of the host data block through which the outside TCAS module hands its traffic over.
inline constexpr const char* kTrafficBlockName = "ZV146 TCAS TRAFFIC";

constexpr size_t kTrafficCountOffset = 48;
constexpr size_t kTrafficPointersOffset = 52;
constexpr size_t kTrafficRecordSize = 20;
// The largest block the layout describes: 255 pointers.
constexpr size_t kTrafficBlockMaxSize = kTrafficPointersOffset + 255 * sizeof(void*);

struct TrafficRecord {
    float rel_alt;
    uint32_t flags;
    uint8_t in_use;
    float range;
    float bearing;
};

// A signed 4-bit field of the flags.
inline int32_t TrafficNibble(uint32_t flags, int shift) {
    const int32_t v = static_cast<int32_t>((flags >> shift) & 0xF);
    return v >= 8 ? v - 16 : v;
}

class TrafficBlockView {
public:
    // `size` 0: the host did not say; the layout's own bound holds.
    TrafficBlockView(unsigned char* block, size_t size)
        : block_(block),
          size_(size == 0 || size > kTrafficBlockMaxSize ? kTrafficBlockMaxSize : size) {}

    bool valid() const { return block_ && size_ >= kTrafficPointersOffset; }

    uint32_t Stamp() const {
        if (!block_ || size_ < 4) return 0;
        uint32_t v;
        std::memcpy(&v, block_, 4);
        return v;
    }
    void ClearStamp() {
        if (!block_ || size_ < 4) return;
        const uint32_t zero = 0;
        std::memcpy(block_, &zero, 4);
    }

    // n, limited to the pointers the block holds.
    int32_t Count() const {
        if (!valid()) return 0;
        const size_t n = block_[kTrafficCountOffset];
        const size_t room = (size_ - kTrafficPointersOffset) / sizeof(void*);
        return static_cast<int32_t>(n < room ? n : room);
    }

    // Record i (0 the oldest); false for an index outside the count or a null pointer.
    bool Record(int32_t i, TrafficRecord* out) const {
        if (i < 0 || i >= Count()) return false;
        const unsigned char* record = nullptr;
        std::memcpy(&record,
                    block_ + kTrafficPointersOffset + static_cast<size_t>(i) * sizeof(void*),
                    sizeof(void*));
        if (!record) return false;
        std::memcpy(&out->rel_alt, record + 0, 4);
        std::memcpy(&out->flags, record + 4, 4);
        out->in_use = record[8];
        std::memcpy(&out->range, record + 12, 4);
        std::memcpy(&out->bearing, record + 16, 4);
        return true;
    }

private:
    unsigned char* block_;
    size_t size_;
};

}  // namespace platform
