// The navigation data files as text: the pieces a file is read in and the line readers that turn
// one line of "navs.txt", "apts.txt", "ints.txt" or "awys.txt" into a navigation point.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string_view>

#include "navdb/nav_records.h"

// The longest piece read at once, its line end included; a longer line is read as several.
constexpr size_t kNavLineLimit = 1698;

// The pieces of a navigation data file, from an open file or from text in memory. A piece is a
// line without its line end, or a part of a longer line. A line end is "\n" or "\r\n" (counted
// as one character, as the simulator's platform reads text files).
class NavLineSource {
public:
    explicit NavLineSource(FILE* file) : file_(file) {}
    NavLineSource(const char* data, size_t size) : data_(data), size_(size) {}
    NavLineSource(const NavLineSource&) = delete;
    NavLineSource& operator=(const NavLineSource&) = delete;

    // The next piece, valid until the next call; false at the end of the text.
    bool Next(std::string_view& piece);

private:
    bool Fill();

    FILE* file_ = nullptr;
    const char* data_ = nullptr;
    size_t size_ = 0;
    size_t pos_ = 0;
    static constexpr size_t kBufferSize = 1 << 16;
    char buffer_[kBufferSize];
};

// Line readers. Each fills `record` from one piece and answers whether the piece makes a record:
// comment lines (";" first), lines with fewer words than the file's grammar needs, an ident that
// does not fit and, for the airway file, fix idents of fewer than four characters make none.
bool ReadIntersectionLine(std::string_view line, NavDbRecord& record);
bool ReadAirwayFixLine(std::string_view line, NavDbRecord& record);
bool ReadAirportLine(std::string_view line, NavDbRecord& record);
bool ReadNavaidLine(std::string_view line, NavDbRecord& record);

// The first words of a line (runs of characters other than blanks), each copied and
// NUL-terminated. Text after a NUL character is not read.
struct NavWords {
    static constexpr size_t kMaxWords = 6;
    char text[kNavLineLimit + kMaxWords + 1];
    const char* word[kMaxWords];
    size_t length[kMaxWords];
    size_t count = 0;

    std::string_view view(size_t i) const { return std::string_view(word[i], length[i]); }
};
// Splits at most `max_words` (up to NavWords::kMaxWords) words of `line`; returns their count.
size_t SplitNavWords(std::string_view line, NavWords& words, size_t max_words);
