/*
 * Reads text files line by line and splits each line into a key and a value. ReadTextLinePiece
 * does the bounded reading, and ReadWholeKeyValueLine builds on it by draining whatever part of
 * the line did not fit. SplitKeyValueLine then works on the text alone, without the file.
 * SkipByteOrderMark has to run before the first read, because it may rewind the file.
 */
#include "frame/key_value_line.h"

#include <cstring>

namespace {
bool IsFieldSeparator(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Folds ASCII letters only, so the result does not depend on the locale.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Copies the next field of `text` (from `*pos`) into `field`, bounded; empty when there is none.
void NextField(const char* text, size_t* pos, char (&field)[kKeyValueLineSize]) {
    size_t i = *pos;
    while (text[i] != '\0' && IsFieldSeparator(text[i])) ++i;
    size_t n = 0;
    while (text[i] != '\0' && !IsFieldSeparator(text[i])) {
        // Characters beyond the buffer are dropped but still consumed, so the next field starts
        // after the whole of this one.
        if (n + 1 < kKeyValueLineSize) field[n++] = text[i];
        ++i;
    }
    field[n] = '\0';
    *pos = i;
}
}  // namespace

bool ReadTextLinePiece(FILE* file, char* buffer, size_t capacity, TextLinePiece* piece) {
    TextLinePiece read;
    if (capacity > 0) buffer[0] = '\0';
    // Below 2 there is no room for a character and its terminator, and nothing is taken from the
    // file.
    if (!file || capacity < 2) {
        if (piece) *piece = read;
        return false;
    }
    while (read.length + 1 < capacity) {
        const int c = std::getc(file);
        if (c == EOF) break;
        buffer[read.length++] = static_cast<char>(c);
        // The NUL is stored and counted, so length can exceed what strlen finds in the buffer.
        if (c == '\0') read.holds_nul = true;
        if (c == '\n') {
            read.ends_line = true;
            break;
        }
    }
    buffer[read.length] = '\0';
    if (piece) *piece = read;
    return read.length > 0;
}

bool ReadKeyValueLine(FILE* file, char (&line)[kKeyValueLineSize], TextLinePiece* piece) {
    return ReadTextLinePiece(file, line, kKeyValueLineSize, piece);
}

void SkipByteOrderMark(FILE* file) {
    if (!file) return;
    unsigned char mark[3] = {};
    const size_t n = std::fread(mark, 1, sizeof mark, file);
    // On a match the position stays behind the three bytes. Otherwise the file goes back to its
    // start, and the end-of-file state that a file shorter than three bytes leaves is cleared.
    if (n == 3 && mark[0] == 0xEF && mark[1] == 0xBB && mark[2] == 0xBF) return;
    std::clearerr(file);
    std::rewind(file);
}

bool ReadWholeKeyValueLine(FILE* file, char (&line)[kKeyValueLineSize], WholeLineRead* read) {
    WholeLineRead result;
    const bool any = ReadKeyValueLine(file, line, &result.piece);
    if (any && !result.piece.ends_line) {
        // The rest of the line, up to its break or the end of the file, is no line of its own.
        for (int c = std::getc(file); c != EOF; c = std::getc(file)) {
            // Set by any byte beyond the piece, even the line break alone; a file that ends right
            // at the piece leaves it false.
            result.too_long = true;
            if (c == '\0') result.piece.holds_nul = true;
            if (c == '\n') break;
        }
    }
    if (read) *read = result;
    return any;
}

bool SplitKeyValueLine(const char* line, KeyValueLine* out) {
    out->key[0] = '\0';
    out->value[0] = '\0';
    if (!line || line[0] == ';') return false;

    // Blanks become "*" so that only the "=" (turned into a blank), tabs and the line break
    // separate the fields.
    char work[kKeyValueLineSize];
    size_t n = 0;
    bool split = false;
    for (; line[n] != '\0' && n + 1 < kKeyValueLineSize; ++n) {
        char c = line[n];
        if (c == ' ') {
            c = '*';
        } else if (c == '=' && !split) {
            // Only the first "=" separates: "A=B=C" gives the key "A" and the value "B=C".
            c = ' ';
            split = true;
        }
        work[n] = c;
    }
    work[n] = '\0';

    // "PanelState=My Panel" is now "PanelState My*Panel", which yields two fields; the loop below
    // turns the "*" in the value back into a blank.
    size_t pos = 0;
    NextField(work, &pos, out->key);
    NextField(work, &pos, out->value);
    for (char* c = out->value; *c != '\0'; ++c) {
        if (*c == '*') *c = ' ';
    }
    return true;
}

bool KeyEquals(const char* key, const char* name) {
    if (!key || !name) return false;
    for (; *key != '\0' && *name != '\0'; ++key, ++name) {
        if (Lower(*key) != Lower(*name)) return false;
    }
    // The loop stops at the shorter text's end, so this is true only when both end together: "Key"
    // and "Keys" differ.
    return *key == *name;
}
