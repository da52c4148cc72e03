#include "gnsxls/gnsxls_tuning.h"

#include <cctype>
#include <cstring>

#include "frame/fsv.h"
#include "frame/host_services.h"

namespace {

constexpr size_t kMaxTextLength = 11;
// The largest number whose BCD fits in 32 bits.
constexpr uint64_t kMaxBcdNumber = 99999999;

// The leading integer of a text: blanks skipped, digits read; -1 when it has none or too many.
int64_t LeadingNumber(const char* text) {
    while (*text == ' ') ++text;
    if (!std::isdigit(static_cast<unsigned char>(*text))) return 0;
    uint64_t value = 0;
    for (; std::isdigit(static_cast<unsigned char>(*text)); ++text) {
        value = value * 10 + static_cast<uint64_t>(*text - '0');
        if (value > kMaxBcdNumber) return -1;
    }
    return static_cast<int64_t>(value);
}

// The five frequency digits: whole part and decimals split at the fourth character.
int64_t FrequencyDigits(const char* entry) {
    char work[kMaxTextLength + 1] = {};
    std::strncpy(work, entry, kMaxTextLength);
    if (std::strlen(work) > 3) work[3] = ' ';
    // Two words separated by blanks.
    const char* p = work;
    auto word = [&p](char* out, size_t capacity) {
        while (*p == ' ') ++p;
        size_t n = 0;
        while (*p && *p != ' ') {
            if (n < capacity) out[n++] = *p;
            ++p;
        }
        out[n] = '\0';
    };
    char whole[kMaxTextLength + 4] = {}, decimals[kMaxTextLength + 4] = {};
    word(whole, kMaxTextLength);
    word(decimals, kMaxTextLength);
    while (std::strlen(whole) < 3) std::strcat(whole, "0");
    while (std::strlen(decimals) < 2) std::strcat(decimals, "0");
    char joined[6] = {};
    std::strncpy(joined, whole, 5);
    std::strncat(joined, decimals, 5 - std::strlen(joined));
    return LeadingNumber(joined);
}

void SendBcd(uint32_t event, int64_t number) {
    if (number <= 0) return;
    trigger_key_event(event, ConvertDigitBase(static_cast<uint32_t>(number), 10, 16));
}

}  // namespace

void TuneRadioFromEntry(const char* text, int32_t selector) {
    char entry[kMaxTextLength + 1] = {};
    if (text) std::strncpy(entry, text, kMaxTextLength);
    switch (selector) {
        case kTuneCom1:
            SendBcd(kKeyCom1RadioSet, FrequencyDigits(entry));
            break;
        case kTuneNav1:
            SendBcd(kKeyNav1RadioSet, FrequencyDigits(entry));
            break;
        case kTuneNav2:
            SendBcd(kKeyNav2RadioSet, FrequencyDigits(entry));
            break;
        case kTuneTransponder:
            SendBcd(kKeyTransponderSet, LeadingNumber(entry));
            break;
        case kTuneAdf1:
            SendBcd(kKeyAdfSet, LeadingNumber(entry));
            break;
        default:
            break;
    }
}
