// Windows of the simulator's process, found by window class, and the transport to the outside
// data-exchange module.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace platform {

using WindowHandle = void*;

// The top-level window of the given class, or null when there is none.
WindowHandle FindWindowByClass(const char* window_class);

// ---------------------------------------------------------------------------------------------
// The data-exchange transport. The module queues requests into a buffer of records, the transport
// hands the buffer to the data-exchange module, which answers read records in place.
//
// A record is a header of little-endian 32-bit words followed by its data area:
//   read:  kExchangeReadId,  offset, size, slot, then `size` bytes that the peer fills
//   write: kExchangeWriteId, offset, size,       then `size` bytes of data
// The list ends with one 32-bit 0. `slot` is the requester's own number for the read; the peer
// leaves it alone. Offsets address the peer's 64 KiB of state.

constexpr uint32_t kExchangeReadId = 1;
constexpr uint32_t kExchangeWriteId = 2;
constexpr size_t kExchangeReadHeader = 16;
constexpr size_t kExchangeWriteHeader = 12;
constexpr uint32_t kExchangeMemorySize = 0x10000;

// Result codes of the transport (0 = success).
enum ExchangeResult : int32_t {
    kExchangeOk = 0,
    kExchangeErrOpen = 1,      // already open
    kExchangeErrNoModule = 2,  // the data-exchange module is not running
    kExchangeErrRegMsg = 3,    // its message could not be registered
    kExchangeErrAtom = 4,      // the buffer's name could not be published
    kExchangeErrMap = 5,       // the shared buffer could not be created
    kExchangeErrView = 6,      // the shared buffer could not be mapped
    kExchangeErrNotOpen = 9,   // process or close without an open connection
    kExchangeErrNoData = 10,   // nothing queued
    kExchangeErrTimeout = 11,  // the module did not answer in time
    kExchangeErrSendMsg = 12,  // the module could not be reached
    kExchangeErrData = 13,     // the module refused the requests
    kExchangeErrSize = 15,     // the requests do not fit the buffer, or a record is malformed
};

struct ExchangeConnection;

// Opens a connection with a request buffer of `buffer_size` bytes; null when the data-exchange
// module cannot be reached, with the reason in `*result`.
ExchangeConnection* OpenExchange(size_t buffer_size, int32_t* result);
// Carries the `used` bytes of records in `buffer` (ended by the 0 word) to the module and copies
// the answered read areas back into `buffer`. Returns kExchangeOk or an error code.
int32_t ProcessExchange(ExchangeConnection* connection, unsigned char* buffer, size_t used);
void CloseExchange(ExchangeConnection* connection);

inline uint32_t LoadExchangeWord(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

inline void StoreExchangeWord(unsigned char* p, uint32_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
    p[2] = static_cast<unsigned char>(v >> 16);
    p[3] = static_cast<unsigned char>(v >> 24);
}

// The peer's side: carries out the records of `buffer` against `memory` (kExchangeMemorySize
// bytes), filling read areas and applying writes in order. The whole list is checked against the
// buffer and the memory first; a malformed list changes nothing and returns false.
inline bool ServeExchangeRecords(unsigned char* buffer, size_t used, unsigned char* memory) {
    for (int pass = 0; pass < 2; ++pass) {
        const bool apply = pass == 1;
        size_t pos = 0;
        for (;;) {
            if (pos + 4 > used) return false;  // no end word
            const uint32_t id = LoadExchangeWord(buffer + pos);
            if (id == 0) break;
            const size_t header = id == kExchangeReadId    ? kExchangeReadHeader
                                  : id == kExchangeWriteId ? kExchangeWriteHeader
                                                           : 0;
            if (header == 0 || header > used - pos) return false;
            const uint32_t offset = LoadExchangeWord(buffer + pos + 4);
            const uint32_t size = LoadExchangeWord(buffer + pos + 8);
            if (size > used - pos - header || offset > kExchangeMemorySize ||
                size > kExchangeMemorySize - offset) {
                return false;
            }
            unsigned char* data = buffer + pos + header;
            if (apply && id == kExchangeReadId) std::memcpy(data, memory + offset, size);
            if (apply && id == kExchangeWriteId) std::memcpy(memory + offset, data, size);
            pos += header + size;
        }
    }
    return true;
}

}  // namespace platform
