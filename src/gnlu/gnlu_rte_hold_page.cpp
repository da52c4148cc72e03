// RTE HOLD: one hold of the route a sub-page, its turn, inbound course and leg, its target speed
// and the time the aircraft reaches its fix; NEXT HOLD, EXIT HOLD and ERASE.
#include <cmath>
#include <cstdio>

#include "fms/holds.h"
#include "fms/route_state.h"
#include "frame/avionics_state.h"
#include "frame/gnlu_state.h"
#include "frame/typed_entries.h"
#include "gnlu/gnlu_keys.h"
#include "gnlu/gnlu_pages.h"
#include "gnlu/gnlu_route_pages.h"
#include "gnlu/gnlu_screen.h"
#include "navdb/flight_plan.h"
#include "navdb/geometry.h"

int32_t hold_best_speed = kHoldBestSpeed;

namespace {

// NEXT HOLD and EXIT HOLD offer themselves below this many holds.
constexpr int32_t kHoldsOffered = 5;
constexpr double kMinEtaGsp = 60.0;
// The longest leg a pilot enters: what the LEG TIME and LEG DIST rows show.
constexpr double kLongestLegTime = 9.9;   // minutes
constexpr double kLongestLegDist = 99.9;  // nautical miles

// Whether the sub-page shows a hold of the list.
bool ShowsHold() { return gnlu_hold_subpage >= 1 && gnlu_hold_subpage <= hold_count; }

void Page() {
    const int32_t count = gnlu_hold_subpage_count;
    if (gnlu_prev_page_key == 1) {
        --gnlu_hold_subpage;
        if (gnlu_hold_subpage < 1) gnlu_hold_subpage = count;
    } else if (gnlu_next_page_key == 1) {
        ++gnlu_hold_subpage;
        if (gnlu_hold_subpage > count) gnlu_hold_subpage = 1;
    }
    // A hold removed since, or none at all: the sub-page stays on a hold of the list.
    if (gnlu_hold_subpage > hold_count) gnlu_hold_subpage = hold_count;
    if (gnlu_hold_subpage < 1) gnlu_hold_subpage = 1;
}

void Reject() { gnlu_scratchpad_msg = kGnluInvalidEntryMsg; }

void EditHold(HoldPattern& h) {
    const bool empty = gnlu_scratchpad.empty();
    const char* typed = gnlu_scratchpad.c_str();
    int32_t course = 0;
    double v = 0.0;
    switch (gnlu_lsk) {
        case kGnluL2:
            if (gnlu_scratchpad == "R" || gnlu_scratchpad == "L") {
                h.turn_dir = gnlu_scratchpad == "R" ? 1 : 2;
                gnlu_scratchpad.clear();
            } else {
                Reject();
            }
            break;
        case kGnluL3:
            if (empty) break;
            if (ReadTypedCourse(typed, course)) {
                h.inbd_crs = course;
            } else {
                Reject();
            }
            break;
        case kGnluL4:
            if (empty) break;
            // The row shows one digit of minutes.
            if (ReadTypedDistance(typed, v) && v <= kLongestLegTime) {
                h.leg_time = v;
                h.leg_kind = 1;
                gnlu_scratchpad.clear();
            } else {
                Reject();
            }
            break;
        case kGnluL5:
            if (empty) break;
            // The row shows two digits of miles.
            if (ReadTypedDistance(typed, v) && v <= kLongestLegDist) {
                h.leg_dist = v;
                h.leg_kind = 2;
                gnlu_scratchpad.clear();
            } else {
                Reject();
            }
            break;
        case kGnluR6:
            if (hold_count >= 1 && hold_count < kHoldsOffered) {
                EraseHold(gnlu_hold_subpage);
                gnlu_page = kGnluRteLegsPage;
                direct_to_state = kDirectToNone;
            }
            break;
        default:
            break;
    }
}

void ActOnKeys() {
    if (gnlu_lsk == kGnluL6) {
        if (fms_fpln_active == kRouteModPending) {
            CloseRouteModification();
        } else if (hold_count < kHoldsOffered) {
            direct_to_state = kDirectToHoldAt;
            gnlu_page = kGnluRteLegsPage;
        }
        return;
    }
    // Without a hold there is nothing to edit or to leave.
    if (ShowsHold()) EditHold(Hold(gnlu_hold_subpage));
}

// "HHMM.6Z" for the time the aircraft reaches the fix at its ground speed.
void DrawEta(GnluScreen& screen, const HoldPattern& h) {
    if (stpos == kNoActiveLeg || gsp <= kMinEtaGsp || !ShowsHold()) {
        screen.Text(290, 88, GnluFont::kLarge, "-----");
        return;
    }
    double dist = 0.0;
    double course = 0.0;
    CalcDistCourse(lat, lon, h.points[0].lat, h.points[0].lon, dist, course);
    const double t = dist / gsp * 60.0;
    double hours = 0.0;
    double minutes = t;
    if (t / 60.0 >= 1.0) {
        hours = std::trunc(t / 60.0);
        minutes = t - 60.0 * hours;
    }
    double hh = utc_hour + hours;
    double mm = utc_min + minutes;
    if (mm >= 60.0) {
        hh += 1.0;
        mm -= 60.0;
    }
    if (hh >= 24.0) hh -= 24.0;
    screen.Textf(290, 88, GnluFont::kLarge, "%02.0f%02.0f.%1.0fZ", std::trunc(hh), std::trunc(mm),
                 5.5);
}

}  // namespace

void DrawGnluRteHoldPage(gfx::Graphics* g) {
    GnluScreen screen(g);
    Page();
    if (fms_fpln_active == kRouteActive) screen.Text(40, 0, GnluFont::kLarge, "ACT");
    if (fms_fpln_active > kRouteActive) screen.Text(40, 0, GnluFont::kLarge, "MOD");
    screen.Text(92, 0, GnluFont::kLarge, "RTE    HOLD");
    screen.Textf(290, 5, GnluFont::kSmall, "%d / %d", gnlu_hold_subpage, gnlu_hold_subpage_count);
    ActOnKeys();

    // The keys may have left no hold to show: the placeholders then.
    const bool shown = ShowsHold();
    const HoldPattern none{};
    const HoldPattern& h = shown ? Hold(gnlu_hold_subpage) : none;
    screen.Text(5, 26, GnluFont::kSmall, "F I X");
    screen.Text(0, 43, GnluFont::kLarge, shown ? h.fix.c_str() : "---");
    screen.Text(280, 26, GnluFont::kSmall, "T G T  S P D");
    // A leg without a planned speed holds the no-value mark, which is no speed to show. A hold
    // waiting for EXEC stands at a leg of the changed route only.
    const bool active = h.act_leg > 0;
    const FlightPlanBuffer& plan = active ? FlightPlan : ModFlightPlan;
    const int32_t at = active ? h.act_leg : HoldModIndex(gnlu_hold_subpage);
    const bool speed = shown && stpos != kNoActiveLeg && at >= 0 &&
                       at <= (active ? fpln_last : mod_fpln_last) && plan[at].ias != kNoValue;
    if (speed) {
        screen.Textf(280, 43, GnluFont::kLarge, "%.0f KT", plan[at].ias);
    } else {
        screen.Text(280, 43, GnluFont::kLarge, "--- KT");
    }
    screen.Text(5, 73, GnluFont::kSmall, "T U R N  D I R");
    screen.Text(0, 88, GnluFont::kLarge, h.turn_dir == 1 ? "R" : "L");
    screen.Text(280, 73, GnluFont::kSmall, "F I X   E T A");
    DrawEta(screen, h);
    screen.Text(5, 114, GnluFont::kSmall, "I N B D   C R S");
    screen.Textf(0, 128, GnluFont::kLarge, "%03.0f", h.inbd_crs);
    screen.Text(5, 155, GnluFont::kSmall, "L E G  T I M E");
    if (h.leg_kind == 1) {
        screen.Textf(0, 170, GnluFont::kLarge, "%1.1f   M I N", h.leg_time);
    } else {
        screen.Text(0, 170, GnluFont::kLarge, "-.-  M I N");
    }
    screen.Text(5, 195, GnluFont::kSmall, "L E G    D I S T");
    if (h.leg_kind == 2) {
        screen.Textf(0, 210, GnluFont::kLarge, "%2.1f - N M", h.leg_dist);
    } else {
        screen.Text(0, 210, GnluFont::kLarge, "--.-  - N M");
    }
    screen.Text(240, 195, GnluFont::kSmall, "B E S T    S P E E D");
    screen.Textf(310, 210, GnluFont::kLarge, "%3d", hold_best_speed);
    screen.Text(370, 210, GnluFont::kSmall, "K T");
    screen.Text(0, 240, GnluFont::kSmall, "- - - - - - - - - - - - - - - - - - - - - - - - -");
    if (fms_fpln_active == kRouteModPending) {
        screen.Text(0, 253, GnluFont::kLarge, "< ERASE");
    } else {
        if (hold_count < kHoldsOffered) screen.Text(0, 253, GnluFont::kLarge, "< NEXT HOLD");
        screen.Text(220, 253, GnluFont::kLarge, "EXIT HOLD >");
    }
    screen.BottomLine();
}
