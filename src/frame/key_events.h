// The simulator key events by name: kKey<name> for every X(name, id) of frame/key_event_list.inc.
// Every sender, every handler and simhost's answers use these names, never the bare id.
#pragma once

#include <cstddef>
#include <cstdint>

#define X(name, id) inline constexpr uint32_t kKey##name = id;
#include "frame/key_event_list.inc"
#undef X

namespace key_events_detail {

inline constexpr uint32_t kAllIds[] = {
#define X(name, id) id,
#include "frame/key_event_list.inc"
#undef X
};

constexpr bool EveryIdOnce() {
    constexpr size_t n = sizeof(kAllIds) / sizeof(kAllIds[0]);
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = i + 1; j < n; ++j) {
            if (kAllIds[i] == kAllIds[j]) return false;
        }
    }
    return true;
}
static_assert(EveryIdOnce(), "an id stands twice in frame/key_event_list.inc: one name per id");

}  // namespace key_events_detail
