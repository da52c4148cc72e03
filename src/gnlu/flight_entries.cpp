/*
 * Works directly on the shared scratchpad and message line: a refusal only sets the message, so
 * the typed text stays to be corrected, while an accepted transition altitude is stored before the
 * scratchpad is cleared.
 */
#include "gnlu/flight_entries.h"

#include <climits>
#include <string_view>

#include "frame/gnlu_state.h"
#include "frame/settings.h"
#include "frame/typed_entries.h"
#include "gnlu/gnlu_keys.h"

void RefuseGnluEntry() { gnlu_scratchpad_msg = kGnluInvalidEntryMsg; }

bool IsSaturatedReading(int32_t value) { return value == INT32_MAX || value == INT32_MIN; }

void DropFlightLevelPrefix() {
    const std::string_view typed = gnlu_scratchpad.view();
    if (typed.substr(0, 2) == "FL") gnlu_scratchpad = typed.substr(2);
}

void EnterTransitionAltitude() {
    int32_t v = 0;
    if (!ReadTypedWhole(gnlu_scratchpad.c_str(), v) || v <= 0) return RefuseGnluEntry();
    TransAlt = v;
    gnlu_scratchpad.clear();
}
