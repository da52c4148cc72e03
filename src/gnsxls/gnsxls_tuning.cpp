#include "gnsxls/gnsxls_tuning.h"

#include <cstring>

#include "frame/fsv.h"
#include "frame/host_services.h"
#include "frame/radio_entry.h"

namespace {

constexpr size_t kMaxTextLength = 11;
// The radio's five digits: three whole, two decimals.
constexpr size_t kFrequencyDigits = 5;

int64_t FrequencyDigits(const char* entry) { return ReadFrequencyEntry(entry, kFrequencyDigits); }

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
            SendBcd(kKeyTransponderSet, ReadBcdNumber(entry));
            break;
        case kTuneAdf1:
            SendBcd(kKeyAdfSet, ReadBcdNumber(entry));
            break;
        default:
            break;
    }
}
