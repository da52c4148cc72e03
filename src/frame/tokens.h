// The simulator token variables the module reads, by name: Token::<name> for every X(name, id,
// unit) of frame/token_list.inc, and the table of names, ids and units that simhost and the tests
// set them by. fsv looks every token up by these names, never by the bare id.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

enum class Token : uint32_t {
#define X(name, id, unit) name = id,
#include "frame/token_list.inc"
#undef X
};

constexpr uint32_t TokenId(Token token) { return static_cast<uint32_t>(token); }

struct TokenInfo {
    const char* name;
    uint32_t id;
    const char* unit;
};

inline constexpr TokenInfo kTokens[] = {
#define X(name, id, unit) {#name, id, unit},
#include "frame/token_list.inc"
#undef X
};

// The token of that name; nullptr for a name the module does not read.
constexpr const TokenInfo* FindToken(std::string_view name) {
    for (const TokenInfo& token : kTokens) {
        if (name == token.name) return &token;
    }
    return nullptr;
}

namespace tokens_detail {

constexpr bool EveryIdOnce() {
    constexpr size_t n = sizeof(kTokens) / sizeof(kTokens[0]);
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = i + 1; j < n; ++j) {
            if (kTokens[i].id == kTokens[j].id) return false;
        }
    }
    return true;
}
static_assert(EveryIdOnce(), "an id stands twice in frame/token_list.inc: one name per id");

}  // namespace tokens_detail
