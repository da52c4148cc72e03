// NAV RADIO: both VOR receivers as the simulator has them, tuned from the scratchpad by the
// simulator's own radio events. The page keeps nothing: what it shows is read at drawing, and an
// entry shows only once the simulator has acted on its event.
#include <cstdint>

#include "frame/fsv.h"
#include "frame/gnlu_state.h"
#include "frame/host_services.h"
#include "frame/key_events.h"
#include "frame/typed_entries.h"
#include "gnlu/flight_entries.h"
#include "gnlu/gnlu_keys.h"
#include "gnlu/gnlu_screen.h"

namespace {

// A frequency is sent as its five digits in BCD; anything that is no frequency is refused.
bool SendFrequency(uint32_t event) {
    int32_t digits = 0;
    if (!ReadTypedFrequency(gnlu_scratchpad.c_str(), digits)) return false;
    trigger_key_event(event, ConvertDigitBase(static_cast<uint32_t>(digits), 10, 16));
    return true;
}

bool SendCourse(uint32_t event) {
    int32_t course = 0;
    if (!ReadTypedCourse(gnlu_scratchpad.c_str(), course)) return false;
    trigger_key_event(event, static_cast<uint32_t>(course));
    return true;
}

void EnterLineKey(int32_t lsk) {
    if (gnlu_scratchpad.empty()) return;
    bool sent = false;
    switch (lsk) {
        case kGnluL1:
            sent = SendFrequency(kKeyNav1RadioSet);
            break;
        case kGnluL2:
            sent = SendCourse(kKeyVor1ObiSet);
            break;
        case kGnluL6:
            sent = SendFrequency(kKeyNav1StandbySet);
            break;
        case kGnluR1:
            sent = SendFrequency(kKeyNav2RadioSet);
            break;
        case kGnluR2:
            sent = SendCourse(kKeyVor2ObiSet);
            break;
        case kGnluR6:
            sent = SendFrequency(kKeyNav2StandbySet);
            break;
        default:
            return;
    }
    // A mistype is refused where it stands, for the pilot to see and mend.
    if (sent) {
        gnlu_scratchpad.clear();
    } else {
        RefuseGnluEntry();
    }
}

// Without a received station the ident is blank, so the frequencies keep their places.
FixedText<7> ShownIdent(double signal, FixedText<7> ident) {
    return signal > 0.0 ? ident : FixedText<7>{};
}

}  // namespace

void DrawGnluNavRadioPage(gfx::Graphics* g) {
    GnluScreen screen(g);
    screen.Text(120, 0, GnluFont::kLarge, "NAV RADIO");
    if (gnlu_lsk > kGnluNoLineKey) EnterLineKey(gnlu_lsk);

    screen.Text(0, 26, GnluFont::kSmall, "  V O R  L");
    screen.Text(300, 26, GnluFont::kSmall, "V O R  R");
    const FixedText<7> ident1 = ShownIdent(fsv.nav1_signal_flag(), fsv.nav1_ident());
    const FixedText<7> ident2 = ShownIdent(fsv.nav2_signal_flag(), fsv.nav2_ident());
    screen.Textf(5, 43, GnluFont::kLarge, "%3.2f %5s", fsv.nav1_active_freq(), ident1.c_str());
    screen.Textf(200, 43, GnluFont::kLarge, "%5s  %3.2f", ident2.c_str(), fsv.nav2_active_freq());
    screen.Text(135, 73, GnluFont::kSmall, "R A D I A L");
    screen.Textf(120, 88, GnluFont::kLarge, "%03.0f", fsv.nav1_obs());
    screen.Textf(190, 88, GnluFont::kLarge, "%03.0f", fsv.nav2_obs());
    screen.Text(120, 220, GnluFont::kSmall, "P R E S E L E C T");
    screen.Text(0, 245, GnluFont::kSmall, "- - - - - - - - - - - - - - - - - - - - - - - - -");
    screen.Textf(5, 255, GnluFont::kLarge, "%3.2f", fsv.nav1_stby_freq());
    screen.Textf(280, 255, GnluFont::kLarge, "%3.2f", fsv.nav2_stby_freq());
    screen.BottomLine();
}
