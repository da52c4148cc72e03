/*
 * Keeps a table of key rectangles for each supported gauge and finds a key by gauge name and
 * legend. The lookup walks the list of keypads, then the keys of the matching one, and hands out a
 * pointer into the table. When it finds nothing, a second function walks the same list to word the
 * error, so the message names what the lookup could have found. The tables are compile-time
 * constants with no shared state to set up, so the functions can be called in any order.
 */
#include "keypads.h"

#include <iterator>

namespace simhost {

namespace {

// GNSXLS: the 63 keys with a mouse rectangle. The line keys are L1..L5 and R1..R5 from the top,
// the direct-to key "DIRECT", the screen's pop-up area "SCREEN".
constexpr KeyLegend kGnsXlsKeys[] = {
    {"NAV", 51, 8, 40, 20},      {"VNAV", 94, 8, 40, 20},     {"AFIS", 140, 8, 40, 20},
    {"FPL", 183, 8, 40, 20},     {"ON", 227, 8, 40, 20},      {"PLAN", 358, 8, 40, 20},
    {"HDG", 402, 8, 40, 20},     {"TUNE", 446, 8, 40, 20},    {"HOLD", 427, 46, 40, 20},
    {"L1", 63, 67, 30, 30},      {"L2", 63, 110, 30, 30},     {"L3", 63, 152, 30, 30},
    {"L4", 63, 196, 30, 30},     {"L5", 63, 240, 30, 30},     {"R1", 390, 67, 30, 30},
    {"R2", 390, 110, 30, 30},    {"R3", 390, 152, 30, 30},    {"R4", 390, 196, 30, 30},
    {"R5", 390, 240, 30, 30},    {"PRV", 14, 138, 30, 38},    {"NXT", 14, 181, 30, 38},
    {"DIRECT", 14, 226, 30, 38}, {"ENTER", 234, 302, 65, 32}, {"BACK", 428, 256, 36, 30},
    {"A", 41, 302, 40, 36},      {"B", 86, 302, 40, 36},      {"C", 131, 302, 40, 36},
    {"D", 177, 302, 30, 30},     {"E", 314, 302, 40, 36},     {"F", 361, 302, 40, 36},
    {"G", 406, 302, 40, 36},     {"H", 454, 302, 40, 36},     {"I", 41, 346, 40, 36},
    {"J", 86, 346, 40, 36},      {"K", 131, 346, 40, 36},     {"L", 177, 346, 40, 36},
    {"M", 223, 346, 40, 36},     {"N", 268, 346, 40, 36},     {"O", 314, 346, 40, 36},
    {"P", 361, 346, 40, 36},     {"Q", 406, 346, 40, 36},     {"R", 454, 346, 40, 36},
    {"S", 41, 387, 40, 36},      {"T", 86, 387, 40, 36},      {"U", 131, 387, 40, 36},
    {"V", 177, 387, 40, 36},     {"W", 223, 387, 40, 36},     {"X", 268, 387, 40, 36},
    {"Y", 314, 387, 40, 36},     {"Z", 361, 387, 40, 36},     {"*", 406, 387, 40, 36},
    {"1", 428, 84, 30, 36},      {"2", 462, 84, 30, 36},      {"3", 498, 84, 30, 36},
    {"4", 428, 130, 30, 36},     {"5", 462, 130, 30, 36},     {"6", 498, 130, 30, 36},
    {"7", 428, 174, 30, 36},     {"8", 462, 174, 30, 36},     {"9", 498, 174, 30, 36},
    {"#", 428, 218, 30, 36},     {"0", 462, 218, 30, 36},     {"SCREEN", 179, 114, 90, 90},
};

// GNLU: the 69 keys with a mouse rectangle. The line keys are L1..L6 and R1..R6 from the top; the
// screen's pop-up area is "SCREEN" and the close button "CLOSE".
constexpr KeyLegend kGnluKeys[] = {
    {"INIT REF", 45, 14, 56, 46}, {"RTE", 112, 14, 56, 46},       {"LEGS", 179, 14, 56, 46},
    {"DEP ARR", 249, 14, 56, 46}, {"VNAV", 316, 14, 56, 46},      {"HOLD", 383, 14, 56, 46},
    {"MENU", 449, 14, 56, 46},    {"L1", 10, 125, 36, 26},        {"L2", 10, 168, 36, 26},
    {"L3", 10, 208, 36, 26},      {"L4", 10, 254, 36, 26},        {"L5", 10, 298, 36, 26},
    {"L6", 10, 340, 36, 26},      {"R1", 504, 125, 36, 26},       {"R2", 504, 168, 36, 26},
    {"R3", 504, 208, 36, 26},     {"R4", 504, 254, 36, 26},       {"R5", 504, 298, 36, 26},
    {"R6", 504, 340, 36, 26},     {"PREV PAGE", 50, 416, 28, 46}, {"NEXT PAGE", 79, 416, 28, 46},
    {"CLR", 120, 416, 45, 45},    {"DEL", 182, 416, 56, 46},      {"SP", 242, 416, 56, 46},
    {"FIX", 303, 416, 56, 46},    {"NAV RAD", 364, 416, 56, 46},  {"PROG", 426, 416, 56, 46},
    {"EXEC", 491, 416, 56, 46},   {"1", 40, 464, 45, 45},         {"2", 92, 464, 45, 45},
    {"3", 142, 464, 45, 45},      {"4", 40, 520, 45, 45},         {"5", 92, 520, 45, 45},
    {"6", 142, 520, 45, 45},      {"7", 40, 570, 45, 45},         {"8", 92, 570, 45, 45},
    {"9", 142, 570, 45, 45},      {".", 40, 622, 45, 45},         {"0", 92, 622, 45, 45},
    {"+/-", 142, 622, 45, 45},    {"A", 198, 464, 42, 42},        {"B", 248, 464, 45, 45},
    {"C", 298, 464, 45, 45},      {"D", 348, 464, 45, 45},        {"E", 398, 464, 45, 45},
    {"F", 448, 464, 45, 45},      {"G", 498, 464, 45, 45},        {"H", 198, 516, 45, 45},
    {"I", 248, 516, 45, 45},      {"J", 298, 516, 45, 45},        {"K", 348, 516, 45, 45},
    {"L", 398, 516, 45, 45},      {"M", 448, 516, 45, 45},        {"N", 498, 516, 45, 45},
    {"O", 198, 570, 45, 45},      {"P", 248, 570, 45, 45},        {"Q", 298, 570, 45, 45},
    {"R", 348, 570, 45, 45},      {"S", 398, 570, 45, 45},        {"T", 448, 570, 45, 45},
    {"U", 498, 570, 45, 45},      {"V", 198, 620, 45, 45},        {"W", 248, 620, 45, 45},
    {"X", 298, 620, 45, 45},      {"Y", 348, 620, 45, 45},        {"Z", 398, 620, 45, 45},
    {"/", 448, 620, 45, 45},      {"SCREEN", 202, 167, 128, 128}, {"CLOSE", 513, 41, 30, 30},
};

// The EFIS control panel's selectors (a left click turns one clockwise, a right click back) and
// buttons.
constexpr KeyLegend kEfisCtrlKeys[] = {
    {"BRG", 58, 91, 60, 60},   {"RANGE", 169, 35, 60, 60}, {"MODE", 323, 35, 60, 60},
    {"CRS", 433, 93, 66, 66},  {"PTR2", 438, 16, 55, 37},  {"DATA", 350, 184, 60, 40},
    {"NAV", 148, 184, 60, 40}, {"ARPT", 215, 184, 60, 40}, {"WPT", 283, 184, 60, 40},
};

// The counts come from the arrays, so a row added to a table needs no other change, but a new
// table is not found until it has a line here. The first string is the gauge name a caller must
// give, and the order here is the order in which error messages list the gauges.
constexpr Keypad kKeypads[] = {
    {"GNSXLS", kGnsXlsKeys, std::size(kGnsXlsKeys)},
    {"GNLU", kGnluKeys, std::size(kGnluKeys)},
    {"EFIS_CTRL", kEfisCtrlKeys, std::size(kEfisCtrlKeys)},
};

}  // namespace

// Both names must match exactly, case included: "enter" does not find "ENTER". The same legend may
// lie elsewhere on another gauge: "A" is at 41,302 on GNSXLS and at 198,464 on GNLU. The pointer
// leads into a constant table, so it stays valid for the whole run and the caller must not free
// it.
const KeyLegend* FindKeyLegend(const std::string& gauge, const std::string& legend) {
    for (const Keypad& pad : kKeypads) {
        // One side is a std::string, so this compares the text and not the addresses.
        if (gauge != pad.gauge) continue;
        for (size_t i = 0; i < pad.key_count; ++i) {
            if (legend == pad.keys[i].legend) return &pad.keys[i];
        }
    }
    // Null covers both an unknown gauge and an unknown key on a known gauge; NoKeyLegendReason
    // tells the two apart.
    return nullptr;
}

// This does not check whether the legend exists, so it is meant for use after FindKeyLegend has
// returned null; for a key that exists it would still say there is none.
std::string NoKeyLegendReason(const std::string& gauge, const std::string& legend) {
    std::string keys, gauges;
    for (const Keypad& pad : kKeypads) {
        // The name is collected before the other gauges are skipped, so that the list is complete
        // when no gauge matches.
        gauges += (gauges.empty() ? "" : ", ") + std::string(pad.gauge);
        if (gauge != pad.gauge) continue;
        for (size_t i = 0; i < pad.key_count; ++i) {
            // The legends are quoted because some contain a space or are a bare sign, such as
            // "INIT REF" and "."; with spaces alone between them the list could not be read back
            // into keys.
            keys += (keys.empty() ? "\"" : " \"") + std::string(pad.keys[i].legend) + "\"";
        }
    }
    // No table is empty, so an empty list means that no gauge matched. An unknown gauge is
    // answered with "GNSXLS, GNLU, EFIS_CTRL", while "ENTER" on GNLU, which has no such key, gets
    // GNLU's own legends below.
    if (keys.empty())
        return "press: " + gauge + " has no keys to press (gauges with keys: " + gauges + ")";
    return "press " + gauge + ": no key \"" + legend + "\"; its keys: " + keys;
}

// The count is written without a check, so the pointer must not be null. The table remains the
// property of this code.
const Keypad* Keypads(size_t* count) {
    *count = std::size(kKeypads);
    return kKeypads;
}

}  // namespace simhost
