/*
 * Draws the main and standby altimeters and runs the altitude alerter. Element callbacks turn the
 * simulator's altitude, pressure setting and airspeed into drum, window, needle and tape
 * positions, and return 0 while their electrical bus is dead. Drum values are kept in shared
 * variables because each drum takes its carry from the one below, so the lower drum has to be
 * computed first. The callback of the main gauge refreshes the altitude before a draw, steps the
 * alerter and then switches the flag and lamp elements by their index in the element list.
 */
#include "systems/altimeter_gauges.h"

#include <cmath>

#include "frame/avionics_state.h"
#include "frame/control_state.h"
#include "frame/flash_counter.h"
#include "frame/fsv.h"
#include "frame/gauge_declarations.h"
#include "platform/control_names.h"
#include "systems/audio_radio_knobs.h"
#include "systems/instrument_elements.h"
#include "systems/sound_scheduler.h"

// Moved on by StepAlerter. The lit lamp shows only in the alerting state.
int32_t alt_alert_state = kAltAlertArmed;
// Places the index on the main dial through AlertIndex. StepAlerter does not use it; it measures
// against alt_window_val.
int32_t alert_altitude = 0;
// Last value of each main drum, from 0 to just under 10. The next higher drum reads it for its
// carry.
double alt_drum_tens = 0.0, alt_drum_hundreds = 0.0, alt_drum_thousands = 0.0,
       alt_drum_tenthousands = 0.0;
// The same for the standby altimeter. Tens and hundreds have no element of their own there and
// serve only the carry into the thousands.
double stby_drum_tens = 0.0, stby_drum_hundreds = 0.0, stby_drum_thousands = 0.0,
       stby_drum_tenthousands = 0.0;

// Returning to armed matters: a state left at captured would hold back the next alert until the
// distance had passed 1000 ft.
void ResetAltimeters() {
    alt_alert_state = kAltAlertArmed;
    alert_altitude = 0;
    alt_drum_tens = alt_drum_hundreds = alt_drum_thousands = alt_drum_tenthousands = 0.0;
    stby_drum_tens = stby_drum_hundreds = stby_drum_thousands = stby_drum_tenthousands = 0.0;
}

// --- Drum and window arithmetic ---------------------------------------------------------------
//
// Whole digits come from whole hundreds, thousands ... of the value rather than from the
// fraction of a quotient: (1.2 - 1) x 10 is 1.999..., which would show 1100 ft at 1200 ft.

namespace {

// Highest altitude five digits can show. Beyond it the drums are pinned at 9 instead of rolling
// over to 0.
constexpr double kTopOfScale = 99999.0;

// The digit `place` (0 the units) of a whole non-negative number.
double WholeDigit(double whole, double place_value) {
    // For 12345 and a place value of 100, floor gives 123 and the remainder by 10 gives 3.
    return std::fmod(std::floor(whole / place_value), 10.0);
}

// A drum shows its whole digit, and rolls on with the drum below during that drum's last tenth.
double WithCarry(double digit, double lower_drum) {
    // At 1995 ft the tens drum is 9.5, so the hundreds become 9 + 0.5 = 9.5. That is above 9 as
    // well and carries on, so the thousands stand at 1.5, halfway between 1 and 2.
    return lower_drum > 9.0 ? digit + (lower_drum - std::trunc(lower_drum)) : digit;
}

}  // namespace

// The lowest drum moves continuously and needs no carry: 1995 ft leaves 95 within the hundred and
// gives 9.5. The sign is dropped, since the negative flag shows it.
double TensDrum(double feet) {
    // A NaN would fail every comparison below and reach the drum, so it is replaced before the
    // range checks.
    feet = FiniteOrZero(feet);
    if (feet > kTopOfScale) return 9.0;
    return std::fmod(std::fabs(feet), 100.0) / 10.0;
}

// `tens_drum` must come from the same altitude, or the carry would not fit the digit. Like the
// tens, this drum uses the magnitude below zero, so -350 ft shows 3 here and 5 on the tens.
double HundredsDrum(double feet, double tens_drum) {
    feet = FiniteOrZero(feet);
    if (feet >= kTopOfScale) return 9.0;
    return WithCarry(WholeDigit(std::fabs(feet), 100.0), tens_drum);
}

double ThousandsDrum(double feet, double hundreds_drum) {
    feet = FiniteOrZero(feet);
    if (feet > kTopOfScale) return 9.0;
    // Below zero the thousands and ten-thousands drums rest at 0, while the two lower drums go on
    // showing the magnitude.
    if (feet < 0.0) return 0.0;
    return WithCarry(WholeDigit(feet, 1000.0), hundreds_drum);
}

double TenThousandsDrum(double feet, double thousands_drum) {
    feet = FiniteOrZero(feet);
    if (feet >= kTopOfScale) return 9.0;
    if (feet < 0.0) return 0.0;
    return WithCarry(WholeDigit(feet, 10000.0), thousands_drum);
}

// Digit `place` of the whole hectopascals, counted from 0 at the units. The fraction is cut off,
// not rounded: 1013.25 gives 3 at place 0 and 1 at place 3. A value that is not finite or does not
// fit four digits gives 0.
int32_t HectopascalDigit(double hpa, int place) {
    if (!std::isfinite(hpa) || hpa < 0.0 || hpa > 9999.0) return 0;
    int32_t whole = TruncateToInt(hpa);
    for (int i = 0; i < place; ++i) whole /= 10;
    return whole % 10;
}

int32_t InchesDigit(double inhg, int place) {
    if (!std::isfinite(inhg) || inhg < 0.0 || inhg > 99.99) return 0;
    // Hundredths rounded up from .499, so that 29.92 stored as 29.91999... reads 29.92 and a
    // carry runs through every place (29.996 reads 30.00).
    int32_t hundredths = TruncateToInt(inhg * 100.0 + 0.501);
    // The digits are those of the hundredths, so place 0 is the last decimal. For 29.92 the places
    // 0 to 3 give 2, 9, 9 and 2.
    for (int i = 0; i < place; ++i) hundredths /= 10;
    return hundredths % 10;
}

// Maps airspeed to a tape position in straight pieces that meet at their joins: 60 gives 7.2, 100
// gives 44.8, 200 gives 137.5 and 250 gives 192.5 from either side. When changing one slope,
// adjust the offsets after it. Below 30 the tape rests at 0 and jumps to 3.6 at 30. The cap at 365
// makes 247.125 the highest result.
double StandbyTapePosition(double v) {
    v = FiniteOrZero(v);
    if (v > 365.0) v = 365.0;
    if (v < 30.0) return 0.0;
    if (v <= 60.0) return 0.12 * v;
    if (v <= 100.0) return (v - 60.0) * 0.94 + 7.2;
    if (v <= 200.0) return (v - 100.0) * 0.927 + 44.8;
    if (v <= 250.0) return (v - 200.0) * 1.1 + 137.5;
    return (v - 250.0) * 0.475 + 192.5;
}

// --- Element callbacks ------------------------------------------------------------------------

namespace {

// The main altimeter lives on ESS_AC and the standby on EMER_DC, so either can go dead while the
// other still reads.
bool MainPowered() { return ESS_AC != 0; }
bool StandbyPowered() { return EMER_DC != 0; }

double AltTens(ElementHeader*) {
    alt_drum_tens = MainPowered() ? TensDrum(fsv.altitude()) : 0.0;
    return alt_drum_tens;
}
// Reads the value AltTens has just stored. If this ran first, the carry would come from the
// previous altitude.
double AltHundreds(ElementHeader*) {
    alt_drum_hundreds = MainPowered() ? HundredsDrum(fsv.altitude(), alt_drum_tens) : 0.0;
    return alt_drum_hundreds;
}
double AltThousands(ElementHeader*) {
    alt_drum_thousands = MainPowered() ? ThousandsDrum(fsv.altitude(), alt_drum_hundreds) : 0.0;
    return alt_drum_thousands;
}
double AltTenThousands(ElementHeader*) {
    alt_drum_tenthousands =
        MainPowered() ? TenThousandsDrum(fsv.altitude(), alt_drum_thousands) : 0.0;
    return alt_drum_tenthousands;
}

// The bus and the digit place are template parameters because an element callback receives only
// its header. Each window digit thus gets a plain function of its own.
template <bool (*Powered)(), int Place>
double HpaWindow(ElementHeader*) {
    return Powered() ? HectopascalDigit(fsv.altimeter_setting_mb(), Place) : 0.0;
}
template <bool (*Powered)(), int Place>
double InhgWindow(ElementHeader*) {
    return Powered() ? InchesDigit(fsv.altimeter_setting_inhg(), Place) : 0.0;
}

// Feet within the thousand, on the pointer's 0..1000 dial.
double WithinThousand(double feet) { return std::fmod(FiniteOrZero(feet), 1000.0); }
double AltPointer(ElementHeader*) { return MainPowered() ? WithinThousand(fsv.altitude()) : 0.0; }
double AlertIndex(ElementHeader*) { return MainPowered() ? WithinThousand(alert_altitude) : 0.0; }

// Works out all three lower drums in one go, since no tens or hundreds element exists here to do
// it. At 9995 ft they are 9.5 each, and StbyTenThousands then picks up the carry and shows 0.5.
double StbyThousands(ElementHeader*) {
    if (!StandbyPowered()) {
        stby_drum_tens = stby_drum_hundreds = stby_drum_thousands = 0.0;
        return 0.0;
    }
    const double a = fsv.altitude();
    stby_drum_tens = TensDrum(a);
    stby_drum_hundreds = HundredsDrum(a, stby_drum_tens);
    stby_drum_thousands = ThousandsDrum(a, stby_drum_hundreds);
    return stby_drum_thousands;
}
double StbyTenThousands(ElementHeader*) {
    stby_drum_tenthousands =
        StandbyPowered() ? TenThousandsDrum(fsv.altitude(), stby_drum_thousands) : 0.0;
    return stby_drum_tenthousands;
}
double StbyPointer(ElementHeader*) {
    return StandbyPowered() ? WithinThousand(fsv.altitude()) : 0.0;
}
double StbyTape(ElementHeader*) {
    return StandbyPowered() ? StandbyTapePosition(fsv.ias_smoothed()) : 0.0;
}

// --- ALTIMETER --------------------------------------------------------------------------------

using panel::kFaceFlags;
using panel::kGlassFlags;
using panel::kHiddenIconFlags;
using panel::kMovingFlags;
using panel::kNeedleFlags;
using panel::MakeHeader;
using panel::MakeMoving;
using panel::MakeNeedle;

// Needle tip positions in pixels with the feet they stand for. The first and last points coincide,
// so the pointer passes from 1000 to 0 without a jump.
constexpr NeedlePoint kAltDial[] = {
    {{105, 10}, 0},    {{162, 27}, 100},  {{196, 77}, 200},  {{195, 135}, 300},
    {{161, 180}, 400}, {{106, 197}, 500}, {{51, 180}, 600},  {{16, 135}, 700},
    {{14, 77}, 800},   {{48, 28}, 900},   {{105, 10}, 1000},
};

GaugeHeader* const kAlt = &ALTIMETER_gauge;
// Positions in kAltElements, used by AltimeterGaugeCallback. Inserting or moving an entry there
// means changing these numbers too.
constexpr int kNegativeFlag = 5, kAlertLampDark = 17, kAlertLampLit = 18, kAltPowerOff = 19;

ElementHeader alt_face = MakeHeader(kElementStaticImage, 336, 0, 0, kFaceFlags, kAlt);
MovingImageElement alt_tens = MakeMoving(
    MakeHeader(kElementMovingImage, 560, 128, 65, kMovingFlags, kAlt, AltTens), 0, 10, true);
MovingImageElement alt_hundreds = MakeMoving(
    MakeHeader(kElementMovingImage, 528, 103, 65, kMovingFlags, kAlt, AltHundreds), 0, 10, true);
MovingImageElement alt_thousands = MakeMoving(
    MakeHeader(kElementMovingImage, 368, 78, 65, kMovingFlags, kAlt, AltThousands), 0, 10, true);
MovingImageElement alt_tenthousands = MakeMoving(
    MakeHeader(kElementMovingImage, 400, 53, 65, kMovingFlags, kAlt, AltTenThousands), 0, 10, true);
ElementHeader alt_negative = MakeHeader(kElementStaticImage, 1936, 53, 59, kMovingFlags, kAlt);

// Each pair of X and Place makes a separate element, so the four digits do not share state. In the
// list X falls by 10 as Place rises by one, which puts the units at the right.
template <int X, int Place>
MovingImageElement alt_hpa = MakeMoving(MakeHeader(kElementMovingImage, 592, X, 140, kMovingFlags,
                                                   kAlt, HpaWindow<MainPowered, Place>),
                                        0, 10, true);
template <int X, int Place>
MovingImageElement alt_inhg = MakeMoving(MakeHeader(kElementMovingImage, 592, X, 140, kMovingFlags,
                                                    kAlt, InhgWindow<MainPowered, Place>),
                                         0, 10, true);

ElementHeader alt_glass = MakeHeader(kElementStaticImage, 352, 0, 0, kGlassFlags, kAlt);
NeedleElement alt_pointer = MakeNeedle(
    MakeHeader(kElementNeedle, 1920, 105, 109, kNeedleFlags, kAlt, AltPointer), {6, 6}, kAltDial);
NeedleElement alt_alert_index = MakeNeedle(
    MakeHeader(kElementNeedle, 536, 105, 109, kNeedleFlags, kAlt, AlertIndex), {0, 8}, kAltDial);
IconElement alt_lamp_dark = {MakeHeader(kElementIcon, 546, 180, 0, kHiddenIconFlags, kAlt), 1, 1.0,
                             0.0};
IconElement alt_lamp_lit = {MakeHeader(kElementIcon, 544, 180, 0, kHiddenIconFlags, kAlt), 1, 1.0,
                            0.0};
IconElement alt_power_off = {MakeHeader(kElementIcon, 648, 49, 59, kHiddenIconFlags, kAlt), 1, 1.0,
                             0.0};

// The drums stand from tens to ten-thousands, the order their carry needs. The lit lamp follows
// the dark one at the same position.
ElementHeader* const kAltElements[] = {
    &alt_face,
    &alt_tens.header,
    &alt_hundreds.header,
    &alt_thousands.header,
    &alt_tenthousands.header,
    &alt_negative,
    &alt_hpa<149, 0>.header,
    &alt_hpa<139, 1>.header,
    &alt_hpa<129, 2>.header,
    &alt_hpa<119, 3>.header,
    &alt_inhg<84, 0>.header,
    &alt_inhg<74, 1>.header,
    &alt_inhg<64, 2>.header,
    &alt_inhg<54, 3>.header,
    &alt_glass,
    &alt_pointer.header,
    &alt_alert_index.header,
    &alt_lamp_dark.header,
    &alt_lamp_lit.header,
    &alt_power_off.header,
};
panel::MixedChain alt_chain(kAltElements);

// The alerter runs on six of the eighteen frame phases.
bool AlerterPhase() { return global_flash_ctr % 3 == 0 && global_flash_ctr <= 15; }

void StepAlerter() {
    // At or below 200 the state is frozen, not reset. The negated test also stops here when RA is
    // NaN.
    if (!(RA > 200.0)) return;
    // The altitude the crew selected in the window, not the simulator's autopilot altitude (the
    // field elevation until the autopilot takes one): the alert is about the crew's clearance.
    const double d = std::fabs(alt - alt_window_val);
    // With 10000 ft in the window, a climb sounds the alert at 9100 (900 away), puts the lamp out
    // above 9700 and rearms only once more than 1000 away. The gap between 900 and 1000 keeps
    // small deviations around the band's edge from repeating the sound.
    switch (alt_alert_state) {
        case kAltAlertArmed:
            if (d >= 300.0 && d <= 900.0) {
                alt_alert_state = kAltAlertAlerting;
                sound_effect_request = SND_ALT_ALERT;
            }
            break;
        case kAltAlertAlerting:
            // Only coming within 300 ft ends the alert. Moving away past 900 leaves the lamp lit.
            if (d < 300.0) alt_alert_state = kAltAlertCaptured;
            break;
        case kAltAlertCaptured:
            if (d > 1000.0) alt_alert_state = kAltAlertArmed;
            break;
        default:
            break;
    }
}

// --- STBY_ALTIMETER ---------------------------------------------------------------------------

constexpr NeedlePoint kStbyDial[] = {
    {{108, 17}, 0},    {{141, 27}, 100},  {{161, 55}, 200},  {{160, 89}, 300},
    {{140, 116}, 400}, {{109, 126}, 500}, {{78, 115}, 600},  {{58, 89}, 700},
    {{56, 56}, 800},   {{76, 28}, 900},   {{108, 17}, 1000},
};
GaugeHeader* const kStby = &STBY_ALTIMETER_gauge;

ElementHeader stby_face = MakeHeader(kElementStaticImage, 624, 0, 0, kFaceFlags, kStby);
MovingImageElement stby_thousands = MakeMoving(
    MakeHeader(kElementMovingImage, 1296, 88, 40, kMovingFlags, kStby, StbyThousands), 0, 10, true);
MovingImageElement stby_tenthousands =
    MakeMoving(MakeHeader(kElementMovingImage, 656, 68, 46, kMovingFlags, kStby, StbyTenThousands),
               0, 10, true);
template <int X, int Place>
MovingImageElement stby_hpa = MakeMoving(MakeHeader(kElementMovingImage, 592, X, 106, kMovingFlags,
                                                    kStby, HpaWindow<StandbyPowered, Place>),
                                         0, 10, true);
template <int X, int Place>
MovingImageElement stby_inhg = MakeMoving(MakeHeader(kElementMovingImage, 592, X, 106, kMovingFlags,
                                                     kStby, InhgWindow<StandbyPowered, Place>),
                                          0, 10, true);
// The 0 to 250 given here takes in the whole output of StandbyTapePosition, which ends at 247.125.
MovingImageElement stby_tape = MakeMoving(
    MakeHeader(kElementMovingImage, 1344, 51, 143, kMovingFlags, kStby, StbyTape), 0, 250, false);
ElementHeader stby_glass = MakeHeader(kElementStaticImage, 640, 0, 0, kGlassFlags, kStby);
NeedleElement stby_pointer =
    MakeNeedle(MakeHeader(kElementNeedle, 1328, 108, 69, kNeedleFlags, kStby, StbyPointer), {19, 5},
               kStbyDial);

// Thousands must stay ahead of ten-thousands, because StbyThousands stores the drum value that
// StbyTenThousands reads.
ElementHeader* const kStbyElements[] = {
    &stby_face,
    &stby_thousands.header,
    &stby_tenthousands.header,
    &stby_hpa<48, 0>.header,
    &stby_hpa<38, 1>.header,
    &stby_hpa<28, 2>.header,
    &stby_hpa<18, 3>.header,
    &stby_inhg<190, 0>.header,
    &stby_inhg<180, 1>.header,
    &stby_inhg<170, 2>.header,
    &stby_inhg<160, 3>.header,
    &stby_tape.header,
    &stby_glass,
    &stby_pointer.header,
};
panel::MixedChain stby_chain(kStbyElements);

}  // namespace

void AltimeterGaugeCallback(GaugeHeader* gauge, int32_t service_id, uint32_t) {
    if (service_id != kServiceBeforeDraw || !AlerterPhase()) return;
    // StepAlerter and the negative flag both read `alt`, so it is refreshed first.
    alt = fsv.altitude();
    StepAlerter();
    ElementHeader* head = panel::Head(gauge);
    panel::SetShown(head, kNegativeFlag, alt < 0.0);
    panel::Show(head, kAlertLampDark);
    // Set after StepAlerter, so the lamp changes in the same pass as the state. The dark lamp
    // stays shown throughout.
    panel::SetShown(head, kAlertLampLit, alt_alert_state == kAltAlertAlerting);
    panel::SetShown(head, kAltPowerOff, ESS_AC == 0);
}

// The barometric knob: a left click one hundredth down, a right click up; other flags nothing.
int32_t mouse_zv_baro(PixPoint*, uint32_t mouse_flags) {
    if (mouse_flags == kMouseLeftSingle) click_zv_baro_decr(0);
    if (mouse_flags == kMouseRightSingle) click_zv_baro_incr(0);
    return 0;
}
int32_t mouse_altimeter_bug(PixPoint*, uint32_t mouse_flags) {
    return panel::TwoButton(mouse_flags, click_altimeter_bug);
}

ElementHeader* ALTIMETER_element_list[] = {&alt_face, nullptr};
// Two knob areas of 36 by 36 at the lower left and right. Each child starts at 0, 0 within its
// parent and fills it.
MouseRect ALTIMETER_mouse_rects[] = {
    panel::Parent(0, 166, 36, 36),
    panel::Child(0, 0, 36, 36, panel::kBothRepeating, mouse_zv_baro),
    panel::kParentEnd,
    panel::Parent(182, 166, 36, 36),
    panel::Child(0, 0, 36, 36, panel::kBothRepeating, mouse_altimeter_bug),
    panel::kParentEnd,
    panel::kListEnd,
};
ZV_CONTROL_NAMES(ALTIMETER, {mouse_zv_baro, "zv_baro", "BARO"},
                 {mouse_altimeter_bug, "altimeter_bug", "BUG"})

ElementHeader* STBY_ALTIMETER_element_list[] = {&stby_face, nullptr};
// No mouse areas here. The standby windows read the same pressure settings as the main altimeter.
MouseRect STBY_ALTIMETER_mouse_rects[] = {panel::kListEnd};
