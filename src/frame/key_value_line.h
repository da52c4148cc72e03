// The line rule that the settings file and the panel-state file share: a line is "key=value";
// blanks are protected (the value may hold them, the key may not), the first "=" separates key and
// value, keys are compared without regard to case, and a line whose first character is ";" is a
// comment.
#pragma once

#include <cstddef>
#include <cstdio>

// 298 characters and the terminating zero.
constexpr size_t kKeyValueLineSize = 299;

// What one read of a text file's line took: fgets' rule (at most capacity - 1 bytes, the line
// break included when it fits, the rest of a longer line left for the next read), with the bytes
// counted, so that a NUL byte inside shows instead of silently cutting the line short.
struct TextLinePiece {
    size_t length = 0;       // bytes read, NULs included
    bool holds_nul = false;  // the text stops at the first NUL; the line is malformed
    bool ends_line = false;  // the piece ends with its line break
};
// Reads the next piece into `buffer` (terminated); false at the end of the file.
bool ReadTextLinePiece(FILE* file, char* buffer, size_t capacity, TextLinePiece* piece);

// Reads the next line into `line`: at most 298 characters, the line break included when it fits;
// the rest of a longer line is read as the next line. False at the end of the file.
bool ReadKeyValueLine(FILE* file, char (&line)[kKeyValueLineSize], TextLinePiece* piece = nullptr);

// Skips a UTF-8 byte-order mark at the start of a file that an editor put there: the first line
// starts after it. A file without one is left at its start.
void SkipByteOrderMark(FILE* file);

// What ReadWholeKeyValueLine took: the piece it keeps, and whether the line went on past it.
struct WholeLineRead {
    TextLinePiece piece;    // the first 298 characters of the line at most
    bool too_long = false;  // the line went on; its rest was read and dropped
};
// Reads the next line of a settings-like file into `line`, as ReadKeyValueLine does, but a line
// is one line: the rest of a line longer than 298 characters is read and dropped, never taken as
// a line of its own (a long comment's tail would otherwise be applied as a setting). False at the
// end of the file.
bool ReadWholeKeyValueLine(FILE* file, char (&line)[kKeyValueLineSize], WholeLineRead* read);

struct KeyValueLine {
    char key[kKeyValueLineSize];
    char value[kKeyValueLineSize];
};

// Splits one line. False for a comment line. Otherwise the key is the text before the first "="
// and the value the text after it, each up to the next tab or line break. A blank in the key
// stays in it as "*", so "TransAlt = 5000" has the key "TransAlt*" and matches nothing, and so
// does a line whose key and value are separated by blanks alone; a key alone on a line has an
// empty value; blanks in the value are kept ("PanelState=My Panel" gives "My Panel").
bool SplitKeyValueLine(const char* line, KeyValueLine* out);

// Key comparison, without regard to letter case.
bool KeyEquals(const char* key, const char* name);
