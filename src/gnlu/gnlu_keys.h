// The GNLU's keys. A key's mouse function does little: a character key edits the scratchpad, a
// page key changes the page at once, a line key or PREV/NEXT PAGE sets a one-shot latch that the
// page drawn next acts on, and EXEC acts on the route at once. Every key but MENU sets the frame
// phase to 14, so that the keypad's effect is drawn soon.
//
// A latch lives until the end of the next powered drawn frame: a key pressed while the screen
// is dark or between refresh phases waits for that frame.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/gauge_api.h"

// The line keys, the values of the latch `gnlu_lsk`: the left keys from the top, then the right
// ones, so that a key's row is `key - kGnluL1` or `key - kGnluR1`.
enum GnluLineKey : int32_t {
    kGnluNoLineKey = 0,  // no line key pressed
    kGnluL1 = 1,         // left line key 1, the top
    kGnluL2 = 2,         // left line key 2
    kGnluL3 = 3,         // left line key 3
    kGnluL4 = 4,         // left line key 4
    kGnluL5 = 5,         // left line key 5
    kGnluL6 = 6,         // left line key 6, the bottom
    kGnluR1 = 7,         // right line key 1, the top
    kGnluR2 = 8,         // right line key 2
    kGnluR3 = 9,         // right line key 3
    kGnluR4 = 10,        // right line key 4
    kGnluR5 = 11,        // right line key 5
    kGnluR6 = 12,        // right line key 6, the bottom
};
// The latches.
extern int32_t gnlu_lsk;  // a GnluLineKey
extern int32_t gnlu_prev_page_key;
extern int32_t gnlu_next_page_key;
extern int32_t gnlu_rte_key;
extern int32_t gnlu_legs_key;
extern int32_t gnlu_hold_key;

// After every powered drawn page.
void ClearGnluKeyLatches();

// The scratchpad holds at most this many characters.
inline constexpr size_t kGnluScratchpadMax = 24;
// Messages of the message line: the one that arms a deletion, and the refusal of an entry.
inline constexpr const char* kGnluDeleteMsg = "DELETE";
inline constexpr const char* kGnluInvalidEntryMsg = "INVALID ENTRY";

// Mouse functions: the host's point and flags are ignored; each returns 0.
int32_t PressGnluInitRefKey(PixPoint*, uint32_t);
int32_t PressGnluRteKey(PixPoint*, uint32_t);
int32_t PressGnluLegsKey(PixPoint*, uint32_t);
int32_t PressGnluDepArrKey(PixPoint*, uint32_t);
int32_t PressGnluVnavKey(PixPoint*, uint32_t);
int32_t PressGnluHoldKey(PixPoint*, uint32_t);
int32_t PressGnluPrevPageKey(PixPoint*, uint32_t);
int32_t PressGnluNextPageKey(PixPoint*, uint32_t);
int32_t PressGnluClrKey(PixPoint*, uint32_t);
int32_t PressGnluDelKey(PixPoint*, uint32_t);
int32_t PressGnluSpaceKey(PixPoint*, uint32_t);
int32_t PressGnluFixKey(PixPoint*, uint32_t);
int32_t PressGnluNavRadKey(PixPoint*, uint32_t);
int32_t PressGnluProgKey(PixPoint*, uint32_t);
int32_t PressGnluExecKey(PixPoint*, uint32_t);
int32_t PressGnluPlusMinusKey(PixPoint*, uint32_t);
int32_t PressGnluSlashKey(PixPoint*, uint32_t);

// Line key n (kGnluL1..kGnluR6) and character key c ("A".."Z", "0".."9", "."): one function each.
void SetGnluLineKey(int32_t n);
void AppendGnluChar(char c);
template <int32_t N>
int32_t PressGnluLineKey(PixPoint*, uint32_t) {
    static_assert(N >= kGnluL1 && N <= kGnluR6);
    SetGnluLineKey(N);
    return 0;
}
template <char C>
int32_t PressGnluCharKey(PixPoint*, uint32_t) {
    static_assert((C >= 'A' && C <= 'Z') || (C >= '0' && C <= '9') || C == '.');
    AppendGnluChar(C);
    return 0;
}
