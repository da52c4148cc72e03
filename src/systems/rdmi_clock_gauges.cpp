/*
 * Builds what the RDMI and CLOCK gauges draw and answers their mouse clicks. Each gauge is a chain
 * of elements whose callbacks read the simulator or shared switches, returning a needle value or
 * writing a text into a static buffer. The gauge callbacks then show or hide elements by their
 * index in the chain, so the element arrays and the index constants have to change together.
 * Elapsed time is held in shared `et_` variables, which this code displays, switches between
 * states and zeroes, but does not count up.
 */
#include "systems/rdmi_clock_gauges.h"

#include <cmath>
#include <cstdio>

#include "fms/avionics_update.h"
#include "frame/avionics_state.h"
#include "frame/control_state.h"
#include "frame/fsv.h"
#include "frame/gauge_declarations.h"
#include "platform/control_names.h"
#include "systems/audio_radio_knobs.h"
#include "systems/instrument_elements.h"

// 1 shows elapsed time; other values show the simulator's clock. Both clock texts read it, so the
// two windows switch together.
int32_t clock_show_et = 0;

void ResetClock() { clock_show_et = 0; }

namespace {

using panel::MakeHeader;
using panel::MakeNeedle;
using panel::MakeString;
using panel::Rgb;
using panel::TextStyle;

// --- RDMI -------------------------------------------------------------------------------------

bool RdmiPowered() { return EMER_AC == 1; }

// The 360 lifts a negative ADF radial into the positive range: -30 becomes 330. A radial of 45
// becomes 405 and is passed on unreduced. Without power both needles get 0.
double Bearing(int32_t source_switch, double adf_radial, double vor_bearing) {
    if (!RdmiPowered()) return 0.0;
    return FiniteOrZero(source_switch != 0 ? adf_radial + 360.0 : vor_bearing);
}
double NeedleOne(ElementHeader*) {
    return Bearing(adfvor1_switch, fsv.adf1_radial(), fsv.vor1_bearing());
}
double NeedleTwo(ElementHeader*) {
    return Bearing(adfvor2_switch, fsv.adf2_radial(), fsv.vor2_bearing());
}
// Not tied to the bus, unlike the needles and distances: the card keeps following the heading
// without power.
double CompassCard(ElementHeader*) { return FiniteOrZero(fsv.heading_magnetic()); }
// The switch position itself is the needle value; the flag's dial turns 0 and 1 into two places on
// the face.
double SourceFlagOne(ElementHeader*) { return adfvor1_switch; }
double SourceFlagTwo(ElementHeader*) { return adfvor2_switch; }

// Bounded: a distance no station gives is cut, never written past the buffer.
char dme1_text[16] = "";
char dme2_text[16] = "";
double DmeText(char* text, size_t size, double distance) {
    if (!RdmiPowered()) {
        // An empty buffer blanks the window; leaving it alone would keep the last distance on show
        // after power is lost.
        text[0] = '\0';
        return 0.0;
    }
    // Zero, negative and non-finite distances all end as "----", while 12.34 gives "12.3".
    const double d = FiniteOrZero(distance);
    if (d > 0.0)
        std::snprintf(text, size, "%.1f", d);
    else
        std::snprintf(text, size, "%s", "----");
    return d;
}
double Dme1(ElementHeader*) {
    return DmeText(dme1_text, sizeof dme1_text, fsv.nav1_dme_distance());
}
double Dme2(ElementHeader*) {
    return DmeText(dme2_text, sizeof dme2_text, fsv.nav2_dme_distance());
}

GaugeHeader* const kRdmi = &RDMI_gauge;
// Index of `rdmi_power_off` in `kRdmiElements`, with the face as 0.
constexpr int kRdmiPowerOff = 9;
// Each entry pairs a point with a switch value: flag one stands at 7, 220 for 0 and at 36, 248 for
// 1.
constexpr NeedlePoint kFlagOneDial[] = {{{7, 220}, 0}, {{36, 248}, 1}};
constexpr NeedlePoint kFlagTwoDial[] = {{{226, 220}, 0}, {{202, 248}, 1}};
constexpr uint32_t kCardFlags = 0x4080u;
constexpr double kBearingTurnRate = 2.0;
constexpr uint32_t kDmeText = Rgb(205, 148, 129);
constexpr uint32_t kDmeBack = Rgb(78, 40, 38);
constexpr uint32_t kCentred = panel::kTextCentre | panel::kTextVCentre | panel::kTextSingleLine;
constexpr TextStyle kDme1Style = {78, 26, kDmeText, kDmeBack, Rgb(92, 92, 92), 37, kCentred};
constexpr TextStyle kDme2Style = {78, 26, kDmeText, kDmeBack, kDmeBack, 37, kCentred};

ElementHeader rdmi_face = MakeHeader(kElementStaticImage, 1616, 0, 0, panel::kFaceFlags, kRdmi);
SpriteElement rdmi_card = panel::MakeSprite(
    MakeHeader(kElementSprite, 1632, 23, 60, kCardFlags, kRdmi), 1.0, 1.0, nullptr, CompassCard);
ElementHeader rdmi_bezel = MakeHeader(kElementStaticImage, 1682, 0, 0, panel::kFaceFlags, kRdmi);
NeedleElement rdmi_needle_two = panel::MakeTurningNeedle(
    MakeHeader(kElementNeedle, 1664, 115, 155, panel::kSpriteFlags, kRdmi, NeedleTwo), {14, 79},
    kBearingTurnRate);
NeedleElement rdmi_needle_one = panel::MakeTurningNeedle(
    MakeHeader(kElementNeedle, 1680, 115, 155, panel::kSpriteFlags, kRdmi, NeedleOne), {9, 79},
    kBearingTurnRate);
// `Dme1` writes the same buffer the element is given here, so the two must be changed together.
StringElement rdmi_dme1 = MakeString(kRdmi, 26, 14, Dme1, kDme1Style, dme1_text);
StringElement rdmi_dme2 = MakeString(kRdmi, 137, 14, Dme2, kDme2Style, dme2_text);
NeedleElement rdmi_flag_one =
    MakeNeedle(MakeHeader(kElementNeedle, 1560, 8, 248, panel::kNeedleFlags, kRdmi, SourceFlagOne),
               {7, 7}, kFlagOneDial);
NeedleElement rdmi_flag_two = MakeNeedle(
    MakeHeader(kElementNeedle, 1560, 226, 248, panel::kNeedleFlags, kRdmi, SourceFlagTwo), {7, 7},
    kFlagTwoDial);
// Starts hidden; `RdmiGaugeCallback` shows it while `EMER_AC` is 0.
IconElement rdmi_power_off = {MakeHeader(kElementIcon, 660, 0, 0, panel::kHiddenIconFlags, kRdmi),
                              1, 1.0, 0.0};
// The order matters twice: it puts the card between face and bezel, and it fixes the index used by
// `kRdmiPowerOff`.
ElementHeader* const kRdmiElements[] = {
    &rdmi_face,
    &rdmi_card.header,
    &rdmi_bezel,
    &rdmi_needle_two.header,
    &rdmi_needle_one.header,
    &rdmi_dme1.header,
    &rdmi_dme2.header,
    &rdmi_flag_one.header,
    &rdmi_flag_two.header,
    &rdmi_power_off.header,
};
panel::MixedChain rdmi_chain(kRdmiElements);

// --- CLOCK ------------------------------------------------------------------------------------

// "%02d:%02d" of two 32-bit fields at their longest; elapsed hours have no limit ("100:00").
char clock_time_text[24] = "";
// Room for the longest 32-bit number, the 11 characters of -2147483648, and the closing null.
char clock_seconds_text[12] = "";

double ClockTime(ElementHeader*) {
    if (clock_show_et == 1) {
        std::snprintf(clock_time_text, sizeof clock_time_text, "%02d:%02d", et_hours, et_min);
    } else {
        // Fractions are cut, not rounded, so minute 59.9 reads 59 and never 60.
        std::snprintf(clock_time_text, sizeof clock_time_text, "%02d:%02d",
                      TruncateToInt(fsv.zulu_hour()), TruncateToInt(fsv.zulu_minute()));
    }
    return 0.0;
}
double ClockSeconds(ElementHeader*) {
    // Tests the same switch as `ClockTime`, so the seconds belong to the time shown above them.
    const int32_t seconds = clock_show_et == 1 ? et_sec : TruncateToInt(fsv.clock_second());
    std::snprintf(clock_seconds_text, sizeof clock_seconds_text, "%02d", seconds);
    return 0.0;
}

GaugeHeader* const kClock = &CLOCK_gauge;
constexpr uint32_t kClockText = Rgb(233, 89, 44);
constexpr TextStyle kTimeStyle = {135, 40, kClockText, 0, Rgb(92, 92, 92), 37, kCentred};
constexpr TextStyle kSecondsStyle = {
    54,
    38,
    kClockText,
    0,
    Rgb(92, 92, 92),
    37,
    panel::kTextRight | panel::kTextVCentre | panel::kTextSingleLine};

IconElement ClockIcon(uint32_t image, int32_t x, int32_t y) {
    return {MakeHeader(kElementIcon, image, x, y, panel::kHiddenIconFlags, kClock), 1, 1.0, 0.0};
}
ElementHeader clock_face = MakeHeader(kElementStaticImage, 1840, 0, 0, panel::kFaceFlags, kClock);
StringElement clock_time = MakeString(kClock, 36, 56, ClockTime, kTimeStyle, clock_time_text);
StringElement clock_seconds =
    MakeString(kClock, 68, 123, ClockSeconds, kSecondsStyle, clock_seconds_text);
// Three images are reused at three places. Entry 0 is element 3 of the chain, so an icon's chain
// index is its number here plus 3.
IconElement clock_icons[8] = {
    ClockIcon(1856, 111, 26),  ClockIcon(1872, 111, 26),  ClockIcon(1872, 41, 126),
    ClockIcon(1856, 41, 126),  ClockIcon(1888, 41, 126),  ClockIcon(1872, 140, 126),
    ClockIcon(1856, 140, 126), ClockIcon(1888, 140, 126),
};
ElementHeader* const kClockElements[] = {
    &clock_face,
    &clock_time.header,
    &clock_seconds.header,
    &clock_icons[0].header,
    &clock_icons[1].header,
    &clock_icons[2].header,
    &clock_icons[3].header,
    &clock_icons[4].header,
    &clock_icons[5].header,
    &clock_icons[6].header,
    &clock_icons[7].header,
};
panel::MixedChain clock_chain(kClockElements);
// Elements 3 and 5 are icons 0 and 2. The switch indexes 8, 9 and 10 are icons 5, 6 and 7, stacked
// at 140, 126, so only one of them may show. Icons 1, 3 and 4 stay hidden.
constexpr int kAlwaysShown[] = {3, 5};
constexpr int kSwitchRun = 8, kSwitchStop = 9, kSwitchReset = 10;

}  // namespace

void RdmiGaugeCallback(GaugeHeader* gauge, int32_t service_id, uint32_t) {
    // The avionics update hangs on this gauge's update step, so it runs ahead of the drawing that
    // uses its results.
    if (service_id == kServiceBeforeUpdate) {
        UpdateAvionics();
    } else if (service_id == kServiceBeforeDraw && panel::OverheadPhase()) {
        panel::SetShown(panel::Head(gauge), kRdmiPowerOff, EMER_AC == 0);
    }
}

void ClockGaugeCallback(GaugeHeader* gauge, int32_t service_id, uint32_t) {
    if (service_id != kServiceBeforeUpdate) return;
    // Refreshes the shared `alt`, although the clock shows no altitude; dropping this line would
    // affect code outside the clock.
    alt = fsv.altitude();
    ElementHeader* head = panel::Head(gauge);
    for (int n : kAlwaysShown) panel::Show(head, n);
    // One of the three switch images shows for a known state; with an unknown value the images
    // stay as they were.
    if (et_state == kEtReset || et_state == kEtRunning || et_state == kEtStopped) {
        panel::SetShown(head, kSwitchReset, et_state == kEtReset);
        panel::SetShown(head, kSwitchStop, et_state == kEtStopped);
        panel::SetShown(head, kSwitchRun, et_state == kEtRunning);
    }
}

int32_t mouse_clock_mode(PixPoint*, uint32_t) {
    // Either mouse button toggles, and elapsed time keeps its state and value while hidden.
    if (clock_show_et == 0)
        clock_show_et = 1;
    else if (clock_show_et == 1)
        clock_show_et = 0;
    return 0;
}

int32_t mouse_clock_et(PixPoint*, uint32_t mouse_flags) {
    // Left clicks step forward from reset to stopped to running, so starting from reset takes two.
    // Right clicks step back the same way. A left click while running and a right click at reset
    // do nothing.
    if (mouse_flags == kMouseLeftSingle) {
        if (et_state == kEtReset)
            et_state = kEtStopped;
        else if (et_state == kEtStopped)
            et_state = kEtRunning;
    } else if (mouse_flags == kMouseRightSingle) {
        if (et_state == kEtRunning) {
            // Stopping keeps the elapsed time, so a left click afterwards resumes from it.
            et_state = kEtStopped;
        } else if (et_state == kEtStopped) {
            et_state = kEtReset;
            // The count is zeroed only on the step from stopped to reset, so a running count needs
            // two right clicks to clear.
            et_hours = et_min = et_sec = 0;
        }
    }
    return 0;
}

int32_t mouse_rdmi_needle_one(PixPoint*, uint32_t) {
    click_rdmi_needle_one(0);
    return 0;
}
int32_t mouse_rdmi_needle_two(PixPoint*, uint32_t) {
    click_rdmi_needle_two(0);
    return 0;
}

ElementHeader* RDMI_element_list[] = {&rdmi_face, nullptr};
MouseRect RDMI_mouse_rects[] = {
    panel::Parent(0, 218, 40, 40),
    panel::Child(0, 0, 40, 40, kMouseLeftSingle, mouse_rdmi_needle_one),
    panel::kParentEnd,
    panel::Parent(218, 218, 40, 40),
    panel::Child(0, 0, 40, 40, kMouseLeftSingle, mouse_rdmi_needle_two),
    panel::kParentEnd,
    panel::kListEnd,
};
ZV_CONTROL_NAMES(RDMI, {mouse_rdmi_needle_one, "rdmi_needle_one", "NEEDLE 1"},
                 {mouse_rdmi_needle_two, "rdmi_needle_two", "NEEDLE 2"})

ElementHeader* CLOCK_element_list[] = {&clock_face, nullptr};
// Both areas accept both buttons because the elapsed time control needs left and right; the mode
// area treats them alike.
MouseRect CLOCK_mouse_rects[] = {
    panel::Parent(24, 117, 26, 26),
    panel::Child(0, 0, 26, 26, panel::kBothClicks, mouse_clock_mode),
    panel::kParentEnd,
    panel::Parent(135, 117, 26, 26),
    panel::Child(0, 0, 26, 26, panel::kBothClicks, mouse_clock_et),
    panel::kParentEnd,
    panel::kListEnd,
};
ZV_CONTROL_NAMES(CLOCK, {mouse_clock_mode, "clock_mode", "MODE"},
                 {mouse_clock_et, "clock_et", "ET"})
