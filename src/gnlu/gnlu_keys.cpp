/*
 * Turns key presses into shared state that the pages read when they are next drawn. Function keys
 * select a page and its subpage, character keys edit the scratchpad, and line and page keys set
 * latches that the page drawing acts on. The latches hold until ClearGnluKeyLatches resets them,
 * so it has to run after the pages have seen them, or a press would be lost or acted on twice.
 * Each key handler ends by moving the flash counter to a phase that is drawn soon, so the pilot
 * sees the result quickly.
 */
#include "gnlu/gnlu_keys.h"

#include <cstddef>
#include <initializer_list>

#include "fms/holds.h"
#include "fms/route_state.h"
#include "fms/takeoff_speeds.h"
#include "fms/vertical_profile.h"
#include "fms/vnav_tracking.h"
#include "frame/ehsi_state.h"
#include "frame/flash_counter.h"
#include "frame/fsv.h"
#include "frame/gnlu_state.h"
#include "frame/settings.h"
#include "frame/speed_entries.h"
#include "gnlu/flight_entries.h"
#include "gnlu/gnlu_entries.h"
#include "gnlu/gnlu_pages.h"
#include "navdb/flight_plan.h"

// Holds one line key at a time: a second press before the latch is cleared replaces the first.
int32_t gnlu_lsk = kGnluNoLineKey;
int32_t gnlu_prev_page_key = 0;
int32_t gnlu_next_page_key = 0;
int32_t gnlu_rte_key = 0;
int32_t gnlu_legs_key = 0;
int32_t gnlu_hold_key = 0;

// Resets just the pressed values: a line key above kGnluNoLineKey and latches equal to 1. Other
// values are left as they are.
void ClearGnluKeyLatches() {
    if (gnlu_lsk > kGnluNoLineKey) gnlu_lsk = kGnluNoLineKey;
    for (int32_t* latch : {&gnlu_prev_page_key, &gnlu_next_page_key, &gnlu_rte_key, &gnlu_legs_key,
                           &gnlu_hold_key}) {
        if (*latch == 1) *latch = 0;
    }
}

namespace {

// The phase the refresh gate draws soon after (12 of the 18 phases draw at the default rate).
constexpr int32_t kKeyFlashPhase = 14;

// Shared ending of the key handlers; the 0 is what they return to the mouse code.
int32_t KeyDone() {
    global_flash_ctr = kKeyFlashPhase;
    return 0;
}

// Append checks against kGnluScratchpadMax but writes into the buffer directly, so the two sizes
// must agree. The last character accepted puts its terminator at index kGnluScratchpadMax.
static_assert(decltype(gnlu_scratchpad)::kCapacity == kGnluScratchpadMax);

// A full scratchpad takes nothing more.
void Append(char c) {
    const size_t size = gnlu_scratchpad.size();
    if (size >= kGnluScratchpadMax) return;
    gnlu_scratchpad.text[size] = c;
    gnlu_scratchpad.text[size + 1] = '\0';
}

}  // namespace

// A number outside L1 to R6 leaves the latch unchanged.
void SetGnluLineKey(int32_t n) {
    if (n >= kGnluL1 && n <= kGnluR6) gnlu_lsk = n;
    KeyDone();
}

void AppendGnluChar(char c) {
    Append(c);
    KeyDone();
}

// On the ground the key opens the performance page, in the air the approach page. LookupVref runs
// first so that the page has its speeds when drawn.
int32_t PressGnluInitRefKey(PixPoint*, uint32_t) {
    if (fsv.on_ground() != 0) {
        gnlu_page = kGnluPerfInitPage;
        gnlu_perf_init_subpage = kGnluPerfInitSubpage;
    } else {
        gnlu_page = kGnluApproachRefPage;
        LookupVref();
    }
    return KeyDone();
}

int32_t PressGnluRteKey(PixPoint*, uint32_t) {
    gnlu_page = kGnluRoutePage;
    gnlu_route_subpage = 1;
    gnlu_rte_key = 1;
    return KeyDone();
}

int32_t PressGnluLegsKey(PixPoint*, uint32_t) {
    gnlu_page = kGnluRteLegsPage;
    gnlu_legs_subpage = 1;
    gnlu_legs_key = 1;
    // Any leg selection the legs page was waiting for ends here.
    direct_to_state = kDirectToNone;
    // Clearing both legs along with the state keeps a half-finished direct-to or hold from taking
    // the next line key.
    gnlu_direct_to_leg = 0;
    gnlu_hold_at_leg = 0;
    return KeyDone();
}

int32_t PressGnluDepArrKey(PixPoint*, uint32_t) {
    gnlu_page = kGnluDepArrIndexPage;
    return KeyDone();
}

int32_t PressGnluVnavKey(PixPoint*, uint32_t) {
    if (gnlu_page == kGnluVnavPage) {
        // Repeated presses step through the subpages and return from descent to climb. Coming from
        // another page, the subpage follows the flight phase.
        ++gnlu_vnav_subpage;
        if (gnlu_vnav_subpage > kGnluVnavDescentSubpage) gnlu_vnav_subpage = kGnluVnavClimbSubpage;
    } else {
        gnlu_page = kGnluVnavPage;
        ShowVnavSubpageOfPhase();
    }
    return KeyDone();
}

int32_t PressGnluHoldKey(PixPoint*, uint32_t) {
    gnlu_hold_key = 1;
    gnlu_hold_subpage = 1;
    // With a hold in the route its page opens at once; without one, the legs page is put into the
    // state of waiting for a leg.
    if (hold_count != 0) {
        gnlu_page = kGnluRteHoldPage;
    } else {
        // The next line key on RTE LEGS picks the leg to hold at.
        gnlu_page = kGnluRteLegsPage;
        ehsi_plan_wpt = 0;
        direct_to_state = kDirectToHoldAt;
    }
    return KeyDone();
}

int32_t PressGnluPrevPageKey(PixPoint*, uint32_t) {
    gnlu_prev_page_key = 1;
    return KeyDone();
}

int32_t PressGnluNextPageKey(PixPoint*, uint32_t) {
    gnlu_next_page_key = 1;
    return KeyDone();
}

int32_t PressGnluClrKey(PixPoint*, uint32_t) {
    // Held down, the message goes first, then the scratchpad from its end.
    if (!gnlu_scratchpad_msg.empty()) {
        gnlu_scratchpad_msg.clear();
    } else if (!gnlu_scratchpad.empty()) {
        // One character goes per call: "KSEA" becomes "KSE", and the message, if there is one,
        // takes the first press.
        const std::string_view current = gnlu_scratchpad.view();
        gnlu_scratchpad = current.substr(0, current.size() - 1);
    }
    return KeyDone();
}

// Deletes nothing by itself. The message arms the deletion, and the page whose line key is pressed
// next carries it out and clears the message.
int32_t PressGnluDelKey(PixPoint*, uint32_t) {
    gnlu_scratchpad_msg = kGnluDeleteMsg;
    return KeyDone();
}

int32_t PressGnluSpaceKey(PixPoint*, uint32_t) {
    if (gnlu_scratchpad_msg == kGnluDeleteMsg) {
        // The armed deletion is cancelled and the typed text discarded.
        gnlu_scratchpad.clear();
        gnlu_scratchpad_msg.clear();
    } else {
        Append(' ');
    }
    return KeyDone();
}

int32_t PressGnluFixKey(PixPoint*, uint32_t) {
    gnlu_page = kGnluFixInfoPage;
    gnlu_fix_info_subpage = 1;
    return KeyDone();
}

int32_t PressGnluNavRadKey(PixPoint*, uint32_t) {
    gnlu_page = kGnluNavRadioPage;
    return KeyDone();
}

int32_t PressGnluProgKey(PixPoint*, uint32_t) {
    if (gnlu_page == kGnluProgressPage) {
        gnlu_progress_subpage = gnlu_progress_subpage == kGnluProgressRouteSubpage
                                    ? kGnluProgressWindSubpage
                                    : kGnluProgressRouteSubpage;
    } else {
        gnlu_page = kGnluProgressPage;
        gnlu_progress_subpage = kGnluProgressRouteSubpage;
    }
    return KeyDone();
}

// Acts in two route states and does nothing in the others. The speeds and flaps are copied before
// activation, and for a new route only, so executing a change keeps the values in use.
int32_t PressGnluExecKey(PixPoint*, uint32_t) {
    if (fms_fpln_active == kRouteComplete) {
        // A new route flies with the configured take-off and landing data.
        v1 = V1;
        vr = VR;
        v2 = V2;
        vref = VREF;
        to_flaps = ToFlaps;
        ldg_flaps = LdgFlaps;
        if (!ActivateRoute()) RefuseGnluEntry();
    } else if (fms_fpln_active == kRouteModPending) {
        // A change that leaves no route to fly is refused, and the pilot sees why EXEC did nothing.
        if (!ActivateRoute()) RefuseGnluEntry();
    }
    return KeyDone();
}

int32_t PressGnluPlusMinusKey(PixPoint*, uint32_t) {
    const size_t size = gnlu_scratchpad.size();
    if (size < kGnluScratchpadMax) {
        // The null character stands in for an empty scratchpad, which avoids reading before its
        // start.
        const char last = size > 0 ? gnlu_scratchpad.c_str()[size - 1] : '\0';
        if (last == '-' || last == '+') {
            // A sign at the end is flipped in place: "12" becomes "12-", then "12+", then "12-"
            // again.
            gnlu_scratchpad.text[size - 1] = last == '-' ? '+' : '-';
        } else {
            Append('-');
        }
    }
    return KeyDone();
}

int32_t PressGnluSlashKey(PixPoint*, uint32_t) {
    Append('/');
    return KeyDone();
}
