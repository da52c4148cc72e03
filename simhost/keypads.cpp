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

constexpr Keypad kKeypads[] = {
    {"GNSXLS", kGnsXlsKeys, std::size(kGnsXlsKeys)},
};

}  // namespace

const KeyLegend* FindKeyLegend(const std::string& gauge, const std::string& legend) {
    for (const Keypad& pad : kKeypads) {
        if (gauge != pad.gauge) continue;
        for (size_t i = 0; i < pad.key_count; ++i) {
            if (legend == pad.keys[i].legend) return &pad.keys[i];
        }
    }
    return nullptr;
}

const Keypad* Keypads(size_t* count) {
    *count = std::size(kKeypads);
    return kKeypads;
}

}  // namespace simhost
