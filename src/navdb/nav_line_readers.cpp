/*
 * Cuts navigation text, from an open file or from memory, into NUL-terminated pieces and turns
 * single pieces into records. The source keeps one buffer, refills it when little is left and
 * hands out pointers into it. A line reader splits its piece into words in place, checks word
 * count, ident and position, and fills the record on the way, so after a false answer the record
 * may be partly filled. The readers that take text run the same code on a local copy.
 */
#include "navdb/nav_line_readers.h"

#include <cmath>
#include <cstring>

#include "frame/text_numbers.h"

// Moves the unread bytes to the front, then tops the buffer up behind them. At the end of the
// input nothing is added and Next works with what is left.
void NavLineSource::Fill() {
    if (pos_ > 0) {
        // The two ranges can overlap, which memmove allows and memcpy does not.
        std::memmove(buffer_, buffer_ + pos_, size_ - pos_);
        size_ -= pos_;
        pos_ = 0;
    }
    if (file_) {
        size_ += std::fread(buffer_ + size_, 1, kBufferSize - size_, file_);
    } else {
        const size_t room = kBufferSize - size_;
        const size_t n = data_size_ - data_pos_ < room ? data_size_ - data_pos_ : room;
        // An empty text may come with a null pointer, which memcpy must not be given even for zero
        // bytes.
        if (n) std::memcpy(buffer_ + size_, data_ + data_pos_, n);
        data_pos_ += n;
        size_ += n;
    }
}

bool NavLineSource::Next(char*& piece, size_t& length) {
    if (has_saved_) {
        // This has to come before Fill, because saved_at_ is an offset that no longer fits once
        // the bytes have moved.
        buffer_[saved_at_] = saved_;
        has_saved_ = false;
    }
    // A piece needs at most kNavLineLimit characters and a "\r\n".
    if (size_ - pos_ <= kNavLineLimit + 1) Fill();
    if (pos_ >= size_) return false;
    char* const start = buffer_ + pos_;
    const size_t available = size_ - pos_;
    // Looks one character past the limit, so that 1697 characters and "\r\n", 1699 bytes, still
    // end as one line.
    const size_t window = available < kNavLineLimit + 1 ? available : kNavLineLimit + 1;
    const char* newline = static_cast<const char*>(std::memchr(start, '\n', window));
    size_t content;  // characters of the piece
    size_t consumed;
    if (newline) {
        content = static_cast<size_t>(newline - start);
        consumed = content + 1;
        if (content > 0 && start[content - 1] == '\r') --content;
    }
    if (!newline || content >= kNavLineLimit) {
        // A piece of the full length, or the last line without a line end.
        content = available < kNavLineLimit ? available : kNavLineLimit;
        // A line end just past the piece stays unread: 1698 characters and "\n" give a full piece,
        // then an empty one.
        consumed = content;
    }
    pos_ += consumed;
    // Terminate the piece; the byte it replaces may belong to the next piece.
    saved_at_ = static_cast<size_t>(start - buffer_) + content;
    saved_ = buffer_[saved_at_];
    has_saved_ = true;
    start[content] = '\0';
    piece = start;
    length = content;
    return true;
}

bool NavLineSource::Next(std::string_view& piece) {
    char* text = nullptr;
    size_t length = 0;
    if (!Next(text, length)) return false;
    piece = std::string_view(text, length);
    return true;
}

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Only `a` is folded, so `b` has to be given in upper case.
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

// Entries past the returned count stay unset, so callers test the count before they look at a
// word. Text after the last word taken is not examined.
size_t SplitNavWords(char* line, NavWords& words, size_t max_words) {
    if (max_words > NavWords::kMaxWords) max_words = NavWords::kMaxWords;
    words.count = 0;
    char* p = line;
    while (words.count < max_words) {
        while (IsBlank(*p)) ++p;
        if (*p == '\0') break;
        char* const start = p;
        while (*p != '\0' && !IsBlank(*p)) ++p;
        words.word[words.count] = start;
        words.length[words.count] = static_cast<size_t>(p - start);
        ++words.count;
        // Stepping over the terminator would read past the line.
        if (*p == '\0') break;
        *p++ = '\0';
    }
    return words.count;
}

bool ReadNavPosition(const char* lat_text, const char* lon_text, double& lat, double& lon) {
    if (!StartsWithNumber(lat_text) || !StartsWithNumber(lon_text)) return false;
    lat = ReadLeadingNumber(lat_text);
    lon = ReadLeadingNumber(lon_text);
    // Both outputs are already written when this answers false. A NaN fails the comparisons too.
    return std::fabs(lat) <= 90.0 && std::fabs(lon) <= 180.0;
}

// ident, second column, latitude, longitude
bool ReadIntersectionLineInPlace(char* line, NavDbRecord& record) {
    if (line[0] == ';') return false;
    NavWords w;
    if (SplitNavWords(line, w, 4) < 4 || !NavIdent::Fits(w.view(0))) return false;
    record = NavDbRecord();
    record.ident = w.view(0);
    record.name = w.view(1);
    if (!ReadNavPosition(w.word[2], w.word[3], record.lat, record.lon)) return false;
    record.kind = "I";
    return true;
}

// airway ident, (unused), fix ident, latitude, longitude
bool ReadAirwayFixLineInPlace(char* line, NavDbRecord& record) {
    if (line[0] == ';') return false;
    NavWords w;
    const size_t words = SplitNavWords(line, w, 5);
    // Navaids that airways pass (idents of two or three characters) are not airway fixes.
    if (words < 3 || w.length[2] < 4) return false;
    // A fix ident long enough but followed by fewer than two words has no full position.
    if (words < 5 || !NavIdent::Fits(w.view(2))) return false;
    record = NavDbRecord();
    record.ident = w.view(2);
    // The name repeats the fix ident; the airway ident in the first column is not kept.
    record.name = w.view(2);
    if (!ReadNavPosition(w.word[3], w.word[4], record.lat, record.lon)) return false;
    record.kind = "I";
    return true;
}

// ident, name, elevation (text), latitude, longitude, runway columns (read elsewhere)
bool ReadAirportLineInPlace(char* line, NavDbRecord& record) {
    if (line[0] == ';') return false;
    NavWords w;
    if (SplitNavWords(line, w, 5) < 5 || !NavIdent::Fits(w.view(0))) return false;
    record = NavDbRecord();
    record.ident = w.view(0);
    record.name = w.view(1);
    // Kept as text without a check that it is a number.
    record.apt_info = w.view(2);
    if (!ReadNavPosition(w.word[3], w.word[4], record.lat, record.lon)) return false;
    record.kind = "APT";
    return true;
}

// ident, name, latitude, longitude, navaid type, information (frequency text, may be missing)
bool ReadNavaidLineInPlace(char* line, NavDbRecord& record) {
    if (line[0] == ';') return false;
    NavWords w;
    const size_t words = SplitNavWords(line, w, 6);
    if (words < 5 || !NavIdent::Fits(w.view(0))) return false;
    // The loader reuses one record for a whole file: without this reset, a line of five words
    // would keep the information text of an earlier navaid.
    record = NavDbRecord();
    record.ident = w.view(0);
    record.name = w.view(1);
    if (!ReadNavPosition(w.word[2], w.word[3], record.lat, record.lon)) return false;
    // "vor" gives "V"; "VORDME" differs in length and gives "N".
    record.kind = EqualsIgnoringCase(w.view(4), "VOR") ? "V" : "N";
    if (words >= 6) record.info = w.view(5);
    return true;
}

namespace {
// A line given as text, copied (at most one piece long) so that it can be split in place.
template <bool (*Read)(char*, NavDbRecord&)>
bool ReadCopy(std::string_view line, NavDbRecord& record) {
    // The words point into this array, which ends with the call; the record holds no pointer, so
    // its fields outlive it.
    char copy[kNavLineLimit + 1];
    const size_t n = line.size() < kNavLineLimit ? line.size() : kNavLineLimit;
    std::memcpy(copy, line.data(), n);
    copy[n] = '\0';
    return Read(copy, record);
}
}  // namespace

// The text forms leave the caller's characters unchanged and need no terminator; characters past
// the limit are ignored.
bool ReadIntersectionLine(std::string_view line, NavDbRecord& record) {
    return ReadCopy<ReadIntersectionLineInPlace>(line, record);
}
bool ReadAirwayFixLine(std::string_view line, NavDbRecord& record) {
    return ReadCopy<ReadAirwayFixLineInPlace>(line, record);
}
bool ReadAirportLine(std::string_view line, NavDbRecord& record) {
    return ReadCopy<ReadAirportLineInPlace>(line, record);
}
bool ReadNavaidLine(std::string_view line, NavDbRecord& record) {
    return ReadCopy<ReadNavaidLineInPlace>(line, record);
}
