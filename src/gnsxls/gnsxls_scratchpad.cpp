#include "gnsxls/gnsxls_scratchpad.h"

#include <cstring>

#include "frame/gnlu_state.h"
#include "gnsxls/gnsxls_screen.h"

namespace {

constexpr size_t kDefaultWidth = 6;
constexpr size_t kFileNameWidth = 10;
constexpr size_t kWidestWaypointEntry = 12;

// The scratchpad's text while it is edited: never longer than the scratchpad holds.
struct Line {
    char text[kGnsXlsScratchpadCapacity + 1] = {};
    size_t size = 0;

    void Clear() { text[size = 0] = '\0'; }
    char Back() const { return size ? text[size - 1] : '\0'; }
    void PopBack() {
        if (size) text[--size] = '\0';
    }
    void PushBack(char c) {
        if (size < kGnsXlsScratchpadCapacity) {
            text[size++] = c;
            text[size] = '\0';
        }
    }
    void Insert(size_t at, char c) {
        if (size >= kGnsXlsScratchpadCapacity || at > size) return;
        // The count includes the terminator: inserting at 3 in a text of 4 moves two bytes, the
        // last character and the '\0'. The ranges overlap, so memcpy would not do.
        std::memmove(text + at + 1, text + at, size - at + 1);
        text[at] = c;
        ++size;
    }
    bool Is(const char* other) const { return std::strcmp(text, other) == 0; }
};

size_t FieldWidth(const Line& line) {
    if (gnsxls_page == kGnsXlsSaveFplPage) return kFileNameWidth;
    if (gnsxls_page == kGnsXlsFplPage && line.size >= 6 && line.text[0] == '#' &&
        std::strchr(line.text + 1, '+')) {
        // The size is that of the stored text, padding included: 6 gives a width of 7, and 11 or
        // more gives 12.
        return line.size + 1 < kWidestWaypointEntry ? line.size + 1 : kWidestWaypointEntry;
    }
    return kDefaultWidth;
}

bool OnTuneFrequencyField() {
    return gnsxls_page == kGnsXlsTunePage &&
           (gnsxls_tune_subpage == kGnsXlsTuneComm || gnsxls_tune_subpage == kGnsXlsTuneNav);
}

bool OnTuneAdfField() {
    return gnsxls_page == kGnsXlsTunePage && gnsxls_tune_subpage == kGnsXlsTuneXpdrAdf &&
           GnsXlsLineState(kGnsXlsRightLine3) == kGnsXlsSecondArmed;
}

}  // namespace

void EditGnsXlsScratchpad(const char* key, int32_t pad_only) {
    gnlu_hold_at_leg = 0;
    Line line;
    for (const char* c = gnsxls_scratchpad.c_str(); *c; ++c) line.PushBack(*c);
    const size_t width = FieldWidth(line);
    if (gnsxls_entry_pending != 1) return;
    const char* key_text = key ? key : "";

    if (pad_only == 0) {
        if (gnsxls_clear_on_key == 1) {
            line.Clear();
            gnsxls_clear_on_key = 0;
        }
        // Six asterisks or dashes stand for an empty field, so a key replaces them even when the
        // clear flag is 0. The loop below also takes a trailing dot: "118.  " becomes "118", and
        // typing 2 then puts the dot back and gives "118.2".
        if (line.Is("******") || line.Is("------")) line.Clear();
        while (line.Back() == ' ' || line.Back() == '.') line.PopBack();
        // The dot moves as digits are added, so it is taken out before the key acts: " 350.5"
        // becomes "3505".
        if (OnTuneAdfField()) {
            Line digits;
            for (size_t i = 0; i < line.size; ++i) {
                if (line.text[i] != ' ' && line.text[i] != '.') digits.PushBack(line.text[i]);
            }
            line = digits;
        }
        // At full width a typed key is ignored, but delete still works.
        if (std::strcmp(key_text, kGnsXlsDeleteKey) == 0) {
            line.PopBack();
        } else if (line.size < width) {
            if (OnTuneFrequencyField() && line.size == 3) line.PushBack('.');
            for (const char* c = key_text; *c; ++c) line.PushBack(*c);
        }
        gnsxls_entry_pending = 1;
    }

    if (OnTuneAdfField()) {
        // "3505" becomes "350.5" and is then filled from the left to " 350.5". An empty text gets
        // no dot, only spaces.
        if (line.size >= 1) line.Insert(line.size - 1, '.');
        while (line.size < width) line.Insert(0, ' ');
    } else {
        while (line.size < width)
            line.PushBack(OnTuneFrequencyField() && line.size == 3 ? '.' : ' ');
    }
    gnsxls_scratchpad = line.text;
}
