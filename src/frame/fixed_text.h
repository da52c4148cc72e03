// Short texts of bounded length held in place: idents, kinds, frequencies. Every copy into one is
// bounded; a text longer than the capacity keeps its first `Capacity` characters.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

template <size_t Capacity>
struct FixedText {
    static_assert(Capacity > 0);
    static constexpr size_t kCapacity = Capacity;

    char text[Capacity + 1] = {};

    FixedText() = default;
    FixedText(const char* source) { assign(source); }  // NOLINT: implicit on purpose
    FixedText(std::string_view source) { assign(source); }

    // The source may be a part of this text itself (dropping a prefix typed into it).
    void assign(std::string_view source) {
        const size_t n = source.size() < Capacity ? source.size() : Capacity;
        if (n) std::memmove(text, source.data(), n);
        text[n] = '\0';
    }
    void assign(const char* source) { assign(std::string_view(source ? source : "")); }
    FixedText& operator=(const char* source) {
        assign(source);
        return *this;
    }
    FixedText& operator=(std::string_view source) {
        assign(source);
        return *this;
    }
    void clear() { text[0] = '\0'; }

    const char* c_str() const { return text; }
    std::string_view view() const { return std::string_view(text); }
    size_t size() const { return std::strlen(text); }
    bool empty() const { return text[0] == '\0'; }
    // Whether `source` fits without being shortened.
    static bool Fits(std::string_view source) { return source.size() <= Capacity; }

    friend bool operator==(const FixedText& a, const FixedText& b) {
        return std::strcmp(a.text, b.text) == 0;
    }
    friend bool operator==(const FixedText& a, std::string_view b) { return a.view() == b; }
    friend bool operator==(const FixedText& a, const char* b) {
        return a.view() == std::string_view(b ? b : "");
    }
};
