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
    NavLineSource(const char* data, size_t size) : data_(data), data_size_(size) {}
    NavLineSource(const NavLineSource&) = delete;
    NavLineSource& operator=(const NavLineSource&) = delete;

    // The next piece, NUL-terminated and writable (the line readers split it in place), valid
    // until the next call; false at the end of the text.
    bool Next(char*& piece, size_t& length);
    bool Next(std::string_view& piece);

private:
    void Fill();

    FILE* file_ = nullptr;
    const char* data_ = nullptr;
    size_t data_size_ = 0;
    size_t data_pos_ = 0;
    size_t pos_ = 0;   // in buffer_
    size_t size_ = 0;  // bytes in buffer_
    // The byte that the terminator of the last piece replaced, put back before reading on.
    size_t saved_at_ = 0;
    char saved_ = 0;
    bool has_saved_ = false;
    static constexpr size_t kBufferSize = 1 << 16;
    char buffer_[kBufferSize + 1];
};

// A position of the data files: latitude and longitude texts that start with numbers within the
// globe (|latitude| <= 90, |longitude| <= 180); false for any other.
bool ReadNavPosition(const char* lat_text, const char* lon_text, double& lat, double& lon);

// Line readers. Each fills `record` from one piece and answers whether the piece makes a record:
// comment lines (";" first), lines with fewer words than the file's grammar needs, an ident that
// does not fit, a position that is no number or lies outside the globe and, for the airway file,
// fix idents of fewer than four characters make none. The
// first form splits the NUL-terminated `line` in place; the second reads a copy.
bool ReadIntersectionLineInPlace(char* line, NavDbRecord& record);
bool ReadAirwayFixLineInPlace(char* line, NavDbRecord& record);
bool ReadAirportLineInPlace(char* line, NavDbRecord& record);
bool ReadNavaidLineInPlace(char* line, NavDbRecord& record);
bool ReadIntersectionLine(std::string_view line, NavDbRecord& record);
bool ReadAirwayFixLine(std::string_view line, NavDbRecord& record);
bool ReadAirportLine(std::string_view line, NavDbRecord& record);
bool ReadNavaidLine(std::string_view line, NavDbRecord& record);

// The first words of a NUL-terminated line (runs of characters other than blanks), each
// NUL-terminated in place.
struct NavWords {
    static constexpr size_t kMaxWords = 6;
    const char* word[kMaxWords];
    size_t length[kMaxWords];
    size_t count = 0;

    std::string_view view(size_t i) const { return std::string_view(word[i], length[i]); }
};
// Splits at most `max_words` (up to NavWords::kMaxWords) words of `line`; returns their count.
size_t SplitNavWords(char* line, NavWords& words, size_t max_words);
