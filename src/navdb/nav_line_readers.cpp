#include "navdb/nav_line_readers.h"

#include <cstring>

#include "frame/text_numbers.h"

bool NavLineSource::Fill() {
    if (!file_) return false;
    if (pos_ > 0) {
        std::memmove(buffer_, buffer_ + pos_, size_ - pos_);
        size_ -= pos_;
        pos_ = 0;
    }
    if (size_ >= kBufferSize) return false;
    const size_t got = std::fread(buffer_ + size_, 1, kBufferSize - size_, file_);
    size_ += got;
    return got > 0;
}

bool NavLineSource::Next(std::string_view& piece) {
    const char* text = file_ ? buffer_ : data_;
    // A piece needs at most kNavLineLimit characters plus a "\r" before its "\n".
    if (file_ && size_ - pos_ <= kNavLineLimit + 1) {
        Fill();
        text = buffer_;
    }
    if (pos_ >= size_) return false;
    const size_t start = pos_;
    size_t counted = 0;
    size_t i = start;
    while (i < size_ && counted < kNavLineLimit) {
        const char c = text[i];
        if (c == '\n') {
            piece = std::string_view(text + start, i - start);
            pos_ = i + 1;
            return true;
        }
        if (c == '\r' && i + 1 < size_ && text[i + 1] == '\n') {
            piece = std::string_view(text + start, i - start);
            pos_ = i + 2;
            return true;
        }
        ++counted;
        ++i;
    }
    // A piece of the full length, or the last line without a line end.
    piece = std::string_view(text + start, i - start);
    pos_ = i;
    return true;
}

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

double ReadNumber(std::string_view word) { return ReadLeadingNumber(word.data(), word.size()); }

bool EqualsIgnoringCase(std::string_view a, const char* b) {
    const size_t n = std::strlen(b);
    if (a.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        char c = a[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != b[i]) return false;
    }
    return true;
}
}  // namespace

size_t SplitNavWords(std::string_view line, std::string_view* words, size_t max_words) {
    const size_t nul = line.find('\0');
    if (nul != std::string_view::npos) line = line.substr(0, nul);
    size_t count = 0;
    size_t i = 0;
    const size_t n = line.size();
    while (count < max_words) {
        while (i < n && IsBlank(line[i])) ++i;
        if (i >= n) break;
        const size_t start = i;
        while (i < n && !IsBlank(line[i])) ++i;
        words[count++] = line.substr(start, i - start);
    }
    return count;
}

// ident, second column, latitude, longitude
bool ReadIntersectionLine(std::string_view line, NavDbRecord& record) {
    if (!line.empty() && line[0] == ';') return false;
    std::string_view w[4];
    if (SplitNavWords(line, w, 4) < 4 || !NavIdent::Fits(w[0])) return false;
    record = NavDbRecord();
    record.ident = w[0];
    record.name = w[1];
    record.lat = ReadNumber(w[2]);
    record.lon = ReadNumber(w[3]);
    record.kind = "I";
    return true;
}

// airway ident, (unused), fix ident, latitude, longitude
bool ReadAirwayFixLine(std::string_view line, NavDbRecord& record) {
    if (!line.empty() && line[0] == ';') return false;
    std::string_view w[5];
    const size_t words = SplitNavWords(line, w, 5);
    // Navaids that airways pass (idents of two or three characters) are not airway fixes.
    if (words < 3 || w[2].size() < 4) return false;
    if (words < 5 || !NavIdent::Fits(w[2])) return false;
    record = NavDbRecord();
    record.ident = w[2];
    record.name = w[2];
    record.lat = ReadNumber(w[3]);
    record.lon = ReadNumber(w[4]);
    record.kind = "I";
    return true;
}

// ident, name, elevation (text), latitude, longitude, runway columns (read elsewhere)
bool ReadAirportLine(std::string_view line, NavDbRecord& record) {
    if (!line.empty() && line[0] == ';') return false;
    std::string_view w[5];
    if (SplitNavWords(line, w, 5) < 5 || !NavIdent::Fits(w[0])) return false;
    record = NavDbRecord();
    record.ident = w[0];
    record.name = w[1];
    record.apt_info = w[2];
    record.lat = ReadNumber(w[3]);
    record.lon = ReadNumber(w[4]);
    record.kind = "APT";
    return true;
}

// ident, name, latitude, longitude, navaid type, information (frequency text, may be missing)
bool ReadNavaidLine(std::string_view line, NavDbRecord& record) {
    if (!line.empty() && line[0] == ';') return false;
    std::string_view w[6];
    const size_t words = SplitNavWords(line, w, 6);
    if (words < 5 || !NavIdent::Fits(w[0])) return false;
    record = NavDbRecord();
    record.ident = w[0];
    record.name = w[1];
    record.lat = ReadNumber(w[2]);
    record.lon = ReadNumber(w[3]);
    record.kind = EqualsIgnoringCase(w[4], "VOR") ? "V" : "N";
    if (words >= 6) record.info = w[5];
    return true;
}
