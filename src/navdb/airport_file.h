// "apts.txt" as the airport slot loader and the route airport reader read it: line by line,
// upper-cased, each line looked at through its first word.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string_view>

// The longest piece each reader takes from a line of "apts.txt"; the rest of a longer line is
// read as a line of its own.
constexpr size_t kAirportProcLineLimit = 1698;
constexpr size_t kRouteAirportLineLimit = 1498;

// Copies a part of a text into a buffer, NUL-terminated and never past its end.
template <size_t N>
void CopyText(std::string_view text, char (&buffer)[N]) {
    const size_t n = text.size() < N - 1 ? text.size() : N - 1;
    if (n) std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

class AirportFileReader {
public:
    explicit AirportFileReader(size_t line_limit)
        : limit_(line_limit < kAirportProcLineLimit ? line_limit : kAirportProcLineLimit) {}
    AirportFileReader(const AirportFileReader&) = delete;
    AirportFileReader& operator=(const AirportFileReader&) = delete;
    ~AirportFileReader() {
        if (file_) std::fclose(file_);
    }

    // Opens "\Zarvelle\Navdata\apts.txt" below the simulator folder.
    bool Open();

    // Reads on to the first line whose first word is `ident` (never an empty ident) and gives the
    // text after that word's space. A line's first word is its text before its first space; a line
    // that begins with a space or holds none has no first word of its own. (Where such a line is
    // taken to keep the first word of the line before, that word has already been compared on its
    // own line, so the first match is the same.)
    bool FindAirport(std::string_view ident, std::string_view& rest);

private:
    // The next piece, upper-cased, its line-feed and carriage-return characters made spaces.
    bool NextLine(std::string_view& line);

    FILE* file_ = nullptr;
    size_t limit_;
    char line_[kAirportProcLineLimit + 2];
};
