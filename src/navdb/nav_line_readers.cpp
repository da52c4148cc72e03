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

size_t SplitNavWords(std::string_view line, NavWords& words, size_t max_words) {
    const size_t nul = line.find('\0');
    if (nul != std::string_view::npos) line = line.substr(0, nul);
    if (line.size() > kNavLineLimit) line = line.substr(0, kNavLineLimit);
    if (max_words > NavWords::kMaxWords) max_words = NavWords::kMaxWords;
    words.count = 0;
    char* out = words.text;
    size_t i = 0;
    const size_t n = line.size();
    while (words.count < max_words) {
        while (i < n && IsBlank(line[i])) ++i;
        if (i >= n) break;
        const size_t start = i;
        while (i < n && !IsBlank(line[i])) ++i;
        // The words and their terminators never outgrow the line plus one byte per word.
        const size_t length = i - start;
        std::memcpy(out, line.data() + start, length);
        out[length] = '\0';
        words.word[words.count] = out;
        words.length[words.count] = length;
        ++words.count;
        out += length + 1;
    }
    return words.count;
}

// ident, second column, latitude, longitude
bool ReadIntersectionLine(std::string_view line, NavDbRecord& record) {
    if (!line.empty() && line[0] == ';') return false;
    NavWords w;
    if (SplitNavWords(line, w, 4) < 4 || !NavIdent::Fits(w.view(0))) return false;
    record = NavDbRecord();
    record.ident = w.view(0);
    record.name = w.view(1);
    record.lat = ReadLeadingNumber(w.word[2]);
    record.lon = ReadLeadingNumber(w.word[3]);
    record.kind = "I";
    return true;
}

// airway ident, (unused), fix ident, latitude, longitude
bool ReadAirwayFixLine(std::string_view line, NavDbRecord& record) {
    if (!line.empty() && line[0] == ';') return false;
    NavWords w;
    const size_t words = SplitNavWords(line, w, 5);
    // Navaids that airways pass (idents of two or three characters) are not airway fixes.
    if (words < 3 || w.length[2] < 4) return false;
    if (words < 5 || !NavIdent::Fits(w.view(2))) return false;
    record = NavDbRecord();
    record.ident = w.view(2);
    record.name = w.view(2);
    record.lat = ReadLeadingNumber(w.word[3]);
    record.lon = ReadLeadingNumber(w.word[4]);
    record.kind = "I";
    return true;
}

// ident, name, elevation (text), latitude, longitude, runway columns (read elsewhere)
bool ReadAirportLine(std::string_view line, NavDbRecord& record) {
    if (!line.empty() && line[0] == ';') return false;
    NavWords w;
    if (SplitNavWords(line, w, 5) < 5 || !NavIdent::Fits(w.view(0))) return false;
    record = NavDbRecord();
    record.ident = w.view(0);
    record.name = w.view(1);
    record.apt_info = w.view(2);
    record.lat = ReadLeadingNumber(w.word[3]);
    record.lon = ReadLeadingNumber(w.word[4]);
    record.kind = "APT";
    return true;
}

// ident, name, latitude, longitude, navaid type, information (frequency text, may be missing)
bool ReadNavaidLine(std::string_view line, NavDbRecord& record) {
    if (!line.empty() && line[0] == ';') return false;
    NavWords w;
    const size_t words = SplitNavWords(line, w, 6);
    if (words < 5 || !NavIdent::Fits(w.view(0))) return false;
    record = NavDbRecord();
    record.ident = w.view(0);
    record.name = w.view(1);
    record.lat = ReadLeadingNumber(w.word[2]);
    record.lon = ReadLeadingNumber(w.word[3]);
    record.kind = EqualsIgnoringCase(w.view(4), "VOR") ? "V" : "N";
    if (words >= 6) record.info = w.view(5);
    return true;
}
