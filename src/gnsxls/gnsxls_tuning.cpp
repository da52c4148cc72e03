/*
 * Turns typed text into a radio-set key event. The selector picks both the reader that checks the
 * text and the event that carries the number, and a refused text returns false before the send
 * step is reached.
 */
#include "gnsxls/gnsxls_tuning.h"

#include <cmath>

#include "frame/fsv.h"
#include "frame/host_services.h"
#include "frame/typed_entries.h"

namespace {

// The ADF set event takes four digits of whole kilohertz.
constexpr double kAdfBeyondKhz = 10000.0;

// 11825 goes out as 0x11825. The result is always true, so that callers can chain the send after
// their checks with &&.
bool SendBcd(uint32_t event, int32_t number) {
    trigger_key_event(event, ConvertDigitBase(static_cast<uint32_t>(number), 10, 16));
    return true;
}

bool SendFrequency(uint32_t event, const char* text) {
    int32_t digits = 0;
    return ReadTypedFrequency(text, digits) && SendBcd(event, digits);
}

}  // namespace

bool TuneRadioFromEntry(const char* text, int32_t selector) {
    switch (selector) {
        case kTuneCom1:
            return SendFrequency(kKeyCom1RadioSet, text);
        case kTuneNav1:
            return SendFrequency(kKeyNav1RadioSet, text);
        case kTuneNav2:
            return SendFrequency(kKeyNav2RadioSet, text);
        case kTuneTransponder: {
            int32_t code = 0;
            // 0000 is no code to send.
            return ReadTypedSquawk(text, code) && code != 0 && SendBcd(kKeyTransponderSet, code);
        }
        case kTuneAdf1: {
            double khz = 0.0;
            // The bounds are tested before the tenth is cut off: 9999.9 passes and is sent as
            // 9999, while 0.9 is refused and not sent as 0.
            if (!ReadTypedDistance(text, khz) || khz < 1.0 || khz >= kAdfBeyondKhz) return false;
            return SendBcd(kKeyAdfSet, static_cast<int32_t>(std::trunc(khz)));
        }
        default:
            return false;
    }
}
