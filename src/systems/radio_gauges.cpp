// The radio panel and the radio windows: the simulator's own radios, read through fsv and tuned
// only with the simulator's key events, so the steps and limits of tuning are the simulator's.
// The windows are blank while their bus is unpowered; tuning clicks still send their events.
#include <cmath>
#include <iterator>

#include "fms/avionics_update.h"
#include "frame/cockpit_settings.h"
#include "frame/control_state.h"
#include "frame/display_support.h"
#include "frame/fsv.h"
#include "frame/gauge_declarations.h"
#include "frame/key_events.h"
#include "platform/control_names.h"
#include "systems/audio_radio_knobs.h"
#include "systems/control_actions.h"
#include "systems/panel_chain.h"

// The text functions below read it afresh on each call; no frequency or code is stored in this
// code, so a tuning event shows as soon as the simulator's own value changes and the string is
// evaluated again.
extern FsVars fsv;

using panel::Background;
using panel::Child;
using panel::ElementSpec;
using panel::kListEnd;
using panel::kParentEnd;
using panel::Lamp;
using panel::Parent;
using panel::StringAt;
using panel::SwitchImage;

namespace {

// A frequency or code, formatted while its bus is powered; blank otherwise, and blank for a
// reading that is not a number.
double RadioText(ElementHeader* element, int32_t gate, const char* format, double value) {
    // Both tests come before formatting, because a printf-style format would put "nan" or "inf" in
    // the window.
    if (gate == 0 || !std::isfinite(value)) return panel::ClearText(element);
    panel::WriteText(element, format, value);
    return value;
}
// ADF frequencies below 1000 kHz carry a leading zero, so every frequency shows four digits.
double AdfText(ElementHeader* element, double khz) {
    // 350.5 is written "0350.5" and 1200.0 is written "1200.0". Both receivers hang on the same
    // bus, so their windows go blank together.
    if (EMER_AC == 0 || !std::isfinite(khz)) return panel::ClearText(element);
    panel::WriteText(element, "%s%.1f", khz < 1000.0 ? "0" : "", khz);
    return khz;
}
double LabelText(ElementHeader* element, int32_t gate, const char* label) {
    // The label takes the same gate as the frequency beside it, so a window without power loses
    // both at once rather than showing a name with no number.
    if (gate == 0) return panel::ClearText(element);
    return panel::WriteText(element, "%s", label);
}

// The two navigation receivers are fed differently: receiver 1 needs `ESS_AC` and receiver 2 needs
// `ESS_DC`, so losing one bus blanks one window and leaves the other readable. Active and standby
// texts of one receiver must keep the same gate.
double Nav1ActiveText(ElementHeader* e) {
    return RadioText(e, ESS_AC, "%.2f", fsv.nav1_active_freq());
}
double Nav1StandbyText(ElementHeader* e) {
    return RadioText(e, ESS_AC, "%.2f", fsv.nav1_stby_freq());
}
double Nav2ActiveText(ElementHeader* e) {
    return RadioText(e, ESS_DC, "%.2f", fsv.nav2_active_freq());
}
double Nav2StandbyText(ElementHeader* e) {
    return RadioText(e, ESS_DC, "%.2f", fsv.nav2_stby_freq());
}
// VHF 1 hangs on `EMER_DC` and VHF 2 on `ESS_AC`. The label and both frequencies of a set name the
// same bus; moving a set to another bus means changing all three functions.
double Com1LabelText(ElementHeader* e) { return LabelText(e, EMER_DC, "VHF 1"); }
double Com1ActiveText(ElementHeader* e) {
    // The width of 3 never pads, since two decimals already make at least four characters: 118.3
    // prints as "118.30".
    return RadioText(e, EMER_DC, "%03.2f", fsv.com1_active_freq());
}
double Com1StandbyText(ElementHeader* e) {
    return RadioText(e, EMER_DC, "%03.2f", fsv.com1_stby_freq());
}
double Com2LabelText(ElementHeader* e) { return LabelText(e, ESS_AC, "VHF 2"); }
double Com2ActiveText(ElementHeader* e) {
    return RadioText(e, ESS_AC, "%03.2f", fsv.com2_active_freq());
}
double Com2StandbyText(ElementHeader* e) {
    return RadioText(e, ESS_AC, "%03.2f", fsv.com2_stby_freq());
}
double Adf1Text(ElementHeader* e) { return AdfText(e, fsv.adf1_freq()); }
double Adf2Text(ElementHeader* e) { return AdfText(e, fsv.adf2_freq()); }
double TransponderText(ElementHeader* e) {
    // Zero padding keeps four digits and the precision of 0 drops the decimals, so a code of 21 is
    // shown as "0021" and 1200 as "1200".
    return RadioText(e, ESS_AC, "%04.0f", fsv.transponder_code());
}

// Each string of the windows and of the radio panel points to this one style, so a change of
// colour or font here reaches all of them.
constexpr panel::StringStyle kLcd = {"Quartz", panel::Rgb(205, 148, 129), panel::Rgb(47, 23, 20),
                                     panel::Rgb(47, 23, 20)};
// The ADF strings are drawn without the flag the other windows carry.
constexpr uint32_t kAdf1StringFlags = 0x4u;

// ---------------------------------------------------------------------------------------------
// The window gauges.

constexpr ElementSpec kNavSpecs[] = {Background(4480), StringAt(50, 23), StringAt(50, 46)};
// The first number is the string's place in the spec array, counted from the background as 0. Here
// 1 is the active frequency at y 23 and 2 the standby one at y 46. Reordering `kNavSpecs` without
// these numbers would tie a text to the wrong element.
constexpr panel::StringSpec kNav1Strings[] = {{1, 72, 22, 6, &kLcd, Nav1ActiveText},
                                              {2, 73, 22, 6, &kLcd, Nav1StandbyText}};
constexpr panel::StringSpec kNav2Strings[] = {{1, 72, 22, 6, &kLcd, Nav2ActiveText},
                                              {2, 73, 22, 6, &kLcd, Nav2StandbyText}};
panel::PanelChain nav1_chain(&NAVRAD1_WINDOW_gauge, kNavSpecs, {}, kNav1Strings);
panel::PanelChain nav2_chain(&NAVRAD2_WINDOW_gauge, kNavSpecs, {}, kNav2Strings);

// All four communication windows share this layout: element 1 is the frequency at y 28 and element
// 2 the label at y 0. They differ only in their string tables, so moving an element here moves it
// in each window.
constexpr ElementSpec kComSpecs[] = {Background(22816), StringAt(0, 28), StringAt(0, 0)};
constexpr panel::StringSpec kCom1Strings[] = {{1, 110, 27, 6, &kLcd, Com1ActiveText},
                                              {2, 110, 27, 6, &kLcd, Com1LabelText}};
// Same layout as the active window; only the function behind element 1 changes, which is why the
// label function is reused.
constexpr panel::StringSpec kCom1StbyStrings[] = {{1, 110, 27, 6, &kLcd, Com1StandbyText},
                                                  {2, 110, 27, 6, &kLcd, Com1LabelText}};
constexpr panel::StringSpec kCom2Strings[] = {{1, 110, 27, 6, &kLcd, Com2ActiveText},
                                              {2, 110, 27, 6, &kLcd, Com2LabelText}};
constexpr panel::StringSpec kCom2StbyStrings[] = {{1, 110, 27, 6, &kLcd, Com2StandbyText},
                                                  {2, 110, 27, 6, &kLcd, Com2LabelText}};
panel::PanelChain com1_chain(&COMM1_WINDOW_gauge, kComSpecs, {}, kCom1Strings);
panel::PanelChain com1_stby_chain(&COMM1_STBY_WINDOW_gauge, kComSpecs, {}, kCom1StbyStrings);
panel::PanelChain com2_chain(&COMM2_WINDOW_gauge, kComSpecs, {}, kCom2Strings);
panel::PanelChain com2_stby_chain(&COMM2_STBY_WINDOW_gauge, kComSpecs, {}, kCom2StbyStrings);

// Only ADF 1 passes its own string flags; ADF 2 takes the default of `StringAt`. The radio panel
// makes the same distinction, so the two places should be changed together.
constexpr ElementSpec kAdf1Specs[] = {Background(22832), StringAt(0, 0, kAdf1StringFlags)};
constexpr ElementSpec kAdf2Specs[] = {Background(22832), StringAt(0, 0)};
constexpr panel::StringSpec kAdf1Strings[] = {{1, 104, 36, 6, &kLcd, Adf1Text}};
constexpr panel::StringSpec kAdf2Strings[] = {{1, 104, 36, 6, &kLcd, Adf2Text}};
panel::PanelChain adf1_chain(&ADF1_WINDOW_gauge, kAdf1Specs, {}, kAdf1Strings);
panel::PanelChain adf2_chain(&ADF2_WINDOW_gauge, kAdf2Specs, {}, kAdf2Strings);

constexpr ElementSpec kXpndrSpecs[] = {Background(22848), StringAt(0, 0)};
constexpr panel::StringSpec kXpndrStrings[] = {{1, 150, 32, 4, &kLcd, TransponderText}};
panel::PanelChain xpndr_chain(&XPNDR_WINDOW_gauge, kXpndrSpecs, {}, kXpndrStrings);

// Built from a background alone, without a string table, so nothing in this chain depends on a bus
// or a radio reading.
constexpr ElementSpec kComm1PictureSpecs[] = {Background(22784)};
panel::PanelChain comm1_picture_chain(&COMM1_gauge, kComm1PictureSpecs);

// ---------------------------------------------------------------------------------------------
// RADIO.

constexpr ElementSpec kRadioSpecs[] = {
    Background(22416),
    SwitchImage(612, 717, 755),
    SwitchImage(614, 810, 755),
    SwitchImage(642, 184, 355),
    SwitchImage(644, 184, 355),
    StringAt(125, 111),
    StringAt(125, 83),
    StringAt(357, 111),
    StringAt(357, 83),
    StringAt(598, 111),
    StringAt(598, 83),
    StringAt(829, 111),
    StringAt(829, 83),
    StringAt(604, 294, kAdf1StringFlags),
    StringAt(834, 294),
    StringAt(131, 290),
    Lamp(1330, 0, 0),
    SwitchImage(24832, 725, 383),
    SwitchImage(22928, 725, 383),
    SwitchImage(24832, 791, 383),
    SwitchImage(22928, 791, 383),
};
// Elements of this panel are addressed by bare index: switch images 1 to 4, strings 5 to 15, the
// lamp 16 and the ADF knob images 17 to 20. The check stops the build when an element is added or
// removed, a reminder to renumber the string table, `kRadioLitText` and `RadioGaugeCallback`.
// Swapping two elements keeps the count at 21 and passes unnoticed.
static_assert(std::size(kRadioSpecs) == 21);
// The text functions are the ones the separate windows use, so panel and windows agree and go
// blank together. Each communication set takes two elements, the frequency at y 111 and the label
// at y 83, the same 28 apart as in the windows.
constexpr panel::StringSpec kRadioStrings[] = {
    {5, 110, 27, 6, &kLcd, Com1ActiveText},   {6, 110, 27, 6, &kLcd, Com1LabelText},
    {7, 110, 27, 6, &kLcd, Com1StandbyText},  {8, 110, 27, 6, &kLcd, Com1LabelText},
    {9, 110, 27, 6, &kLcd, Com2ActiveText},   {10, 110, 27, 6, &kLcd, Com2LabelText},
    {11, 110, 27, 6, &kLcd, Com2StandbyText}, {12, 110, 27, 6, &kLcd, Com2LabelText},
    {13, 104, 36, 6, &kLcd, Adf1Text},        {14, 104, 36, 6, &kLcd, Adf2Text},
    {15, 150, 32, 4, &kLcd, TransponderText},
};
panel::PanelChain radio_chain(&RADIO_gauge, kRadioSpecs, {}, kRadioStrings);
// Index of the `Lamp` entry in `kRadioSpecs`: one background, four switch images and eleven
// strings come before it.
constexpr int kRadioLitText = 16;

// Looked up again on every update, so it carries nothing from one update to the next.
int32_t zv_aftconsole_lit_text_id = -1;

// ---------------------------------------------------------------------------------------------
// Mouse functions.

template <uint32_t kEvent>
int32_t Tune(PixPoint*, uint32_t) {
    // The event is a template argument, so each key event gets a plain function of its own. The
    // mouse rectangles and the name tables both need that: a rectangle calls the function, and a
    // name entry refers to the same one.
    return panel::SendKey(kEvent);
}
template <void (*Action)(int32_t)>
int32_t NoArgument(PixPoint*, uint32_t) {
    // Fits an action that takes a number to the mouse function signature. Click position and
    // button flags are dropped, so the rectangle's own flags decide which clicks count.
    Action(0);
    return 0;
}
template <void (*Action)(int32_t), int32_t kArgument>
int32_t FixedArgument(PixPoint*, uint32_t) {
    // The argument is fixed at compile time, which makes each pair of action and argument a
    // separate function. The name table must repeat the same pair: `FixedArgument<click_adf1_knob,
    // 0>` and the same action with 1 would be different functions.
    Action(kArgument);
    return 0;
}
template <void (*Action)(int32_t)>
int32_t TwoButtonKnob(PixPoint*, uint32_t flags) {
    // The flags are passed on here, unlike in the adapters above, because the button pressed has
    // to choose what the action does. Its rectangle therefore accepts both buttons.
    return panel::TwoButton(flags, Action);
}

// Repeats while the left button is held, so a long press keeps sending the tuning event instead of
// needing one click for each step.
constexpr uint32_t kHeld = panel::kLeftRepeating;
constexpr uint32_t kUp = kCursorUpArrow;
constexpr uint32_t kDown = kCursorDownArrow;

// The tuning halves of each window, relative to the window (or to its box on the radio panel).
#define ZV_COM_STBY_HALVES(whole_inc, whole_dec, fract_inc, fract_dec) \
    Child(0, 0, 55, 27, kHeld, Tune<whole_inc>, kUp),                  \
        Child(0, 29, 55, 27, kHeld, Tune<whole_dec>, kDown),           \
        Child(56, 0, 55, 27, kHeld, Tune<fract_inc>, kUp),             \
        Child(56, 29, 55, 27, kHeld, Tune<fract_dec>, kDown)
// `n` is pasted into the event names, so 1 gives `kKeyAdf1HundredsInc`. Each digit group has an
// upper half that increases and a lower half, starting at y 19, that decreases. The hundreds group
// is 40 wide, twice the others, and the four groups together reach x 101 of the 104-wide box.
#define ZV_ADF_HALVES(n)                                                   \
    Child(0, 0, 40, 18, kHeld, Tune<kKeyAdf##n##HundredsInc>, kUp),        \
        Child(0, 19, 40, 18, kHeld, Tune<kKeyAdf##n##HundredsDec>, kDown), \
        Child(41, 0, 20, 18, kHeld, Tune<kKeyAdf##n##TensInc>, kUp),       \
        Child(41, 19, 20, 18, kHeld, Tune<kKeyAdf##n##TensDec>, kDown),    \
        Child(61, 0, 20, 18, kHeld, Tune<kKeyAdf##n##UnitsInc>, kUp),      \
        Child(61, 19, 20, 18, kHeld, Tune<kKeyAdf##n##UnitsDec>, kDown),   \
        Child(81, 0, 20, 18, kHeld, Tune<kKeyAdf##n##TenthsInc>, kUp),     \
        Child(81, 19, 20, 18, kHeld, Tune<kKeyAdf##n##TenthsDec>, kDown)
// Four digit columns, 37 or 38 wide, end at x 112 + 38 = 150, the width of the window. As with the
// ADF, the upper half increases and the lower half decreases.
#define ZV_XPNDR_HALVES                                                  \
    Child(0, 0, 37, 16, kHeld, Tune<kKeyXpndrThousandsInc>, kUp),        \
        Child(0, 17, 37, 16, kHeld, Tune<kKeyXpndrThousandsDec>, kDown), \
        Child(38, 0, 37, 16, kHeld, Tune<kKeyXpndrHundredsInc>, kUp),    \
        Child(38, 17, 37, 16, kHeld, Tune<kKeyXpndrHundredsDec>, kDown), \
        Child(74, 0, 38, 16, kHeld, Tune<kKeyXpndrTensInc>, kUp),        \
        Child(74, 17, 38, 16, kHeld, Tune<kKeyXpndrTensDec>, kDown),     \
        Child(112, 0, 38, 16, kHeld, Tune<kKeyXpndrUnitsInc>, kUp),      \
        Child(112, 17, 38, 16, kHeld, Tune<kKeyXpndrUnitsDec>, kDown)
// Unlike the other groups, these lie in the coordinates of the whole navigation window. They cover
// the standby text at 50, 46, which is 73 wide: the left halves start at x 50 and the right ones
// end at 87 + 36 = 123. The swap area takes single clicks, since a repeating one would keep
// exchanging the two frequencies while the button is held.
#define ZV_NAV_HALVES(n)                                                 \
    Child(50, 46, 36, 10, kHeld, Tune<kKeyNav##n##WholeInc>, kUp),       \
        Child(50, 57, 36, 10, kHeld, Tune<kKeyNav##n##WholeDec>, kDown), \
        Child(87, 46, 36, 10, kHeld, Tune<kKeyNav##n##FractInc>, kUp),   \
        Child(87, 57, 36, 10, kHeld, Tune<kKeyNav##n##FractDec>, kDown), \
        Child(33, 35, 14, 14, kMouseLeftSingle, Tune<kKeyNav##n##Swap>)

// The names of those halves: a digit group's two halves share its name (up and down arrows).
#define ZV_HALF_NAMES(inc, dec, control, label) \
    {Tune<inc>, control, label}, { Tune<dec>, control, label }
// `#n` turns the number into text and neighbouring literals join, so 1 gives the control
// "com1_stby_whole" with the label "COM1 MHZ". Each entry must name the same `Tune` function as
// its rectangle.
#define ZV_COM_STBY_NAMES(n)                                                              \
    ZV_HALF_NAMES(kKeyCom##n##WholeInc, kKeyCom##n##WholeDec, "com" #n "_stby_whole",     \
                  "COM" #n " MHZ"),                                                       \
        ZV_HALF_NAMES(kKeyCom##n##FractInc, kKeyCom##n##FractDec, "com" #n "_stby_fract", \
                      "COM" #n " KHZ")
// Follows `ZV_ADF_HALVES` group by group: four names for eight rectangles. A digit group added
// there needs its pair here.
#define ZV_ADF_NAMES(n)                                                                   \
    ZV_HALF_NAMES(kKeyAdf##n##HundredsInc, kKeyAdf##n##HundredsDec, "adf" #n "_hundreds", \
                  "ADF" #n " HUNDREDS"),                                                  \
        ZV_HALF_NAMES(kKeyAdf##n##TensInc, kKeyAdf##n##TensDec, "adf" #n "_tens",         \
                      "ADF" #n " TENS"),                                                  \
        ZV_HALF_NAMES(kKeyAdf##n##UnitsInc, kKeyAdf##n##UnitsDec, "adf" #n "_units",      \
                      "ADF" #n " UNITS"),                                                 \
        ZV_HALF_NAMES(kKeyAdf##n##TenthsInc, kKeyAdf##n##TenthsDec, "adf" #n "_tenths",   \
                      "ADF" #n " TENTHS")
#define ZV_XPNDR_NAMES                                                                \
    ZV_HALF_NAMES(kKeyXpndrThousandsInc, kKeyXpndrThousandsDec, "xpndr_thousands",    \
                  "XPDR THOUSANDS"),                                                  \
        ZV_HALF_NAMES(kKeyXpndrHundredsInc, kKeyXpndrHundredsDec, "xpndr_hundreds",   \
                      "XPDR HUNDREDS"),                                               \
        ZV_HALF_NAMES(kKeyXpndrTensInc, kKeyXpndrTensDec, "xpndr_tens", "XPDR TENS"), \
        ZV_HALF_NAMES(kKeyXpndrUnitsInc, kKeyXpndrUnitsDec, "xpndr_units", "XPDR UNITS")
// The swap has a single rectangle and no opposite half, so its entry is written out instead of
// going through `ZV_HALF_NAMES`.
#define ZV_NAV_NAMES(n)                                                                            \
    ZV_HALF_NAMES(kKeyNav##n##WholeInc, kKeyNav##n##WholeDec, "nav" #n "_whole", "NAV" #n " MHZ"), \
        ZV_HALF_NAMES(kKeyNav##n##FractInc, kKeyNav##n##FractDec, "nav" #n "_fract",               \
                      "NAV" #n " KHZ"),                                                            \
    {                                                                                              \
        Tune<kKeyNav##n##Swap>, "nav" #n "_swap", "NAV" #n " SWAP"                                 \
    }

}  // namespace

// Each list holds only the head of its chain and a closing null. `head()` is called in these
// initialisers, and globals of one source file are initialised from top to bottom, so the chains
// have to stay defined above the lists.
ElementHeader* NAVRAD1_WINDOW_element_list[] = {nav1_chain.head(), nullptr};
ElementHeader* NAVRAD2_WINDOW_element_list[] = {nav2_chain.head(), nullptr};
ElementHeader* COMM1_WINDOW_element_list[] = {com1_chain.head(), nullptr};
ElementHeader* COMM1_STBY_WINDOW_element_list[] = {com1_stby_chain.head(), nullptr};
ElementHeader* COMM2_WINDOW_element_list[] = {com2_chain.head(), nullptr};
ElementHeader* COMM2_STBY_WINDOW_element_list[] = {com2_stby_chain.head(), nullptr};
ElementHeader* ADF1_WINDOW_element_list[] = {adf1_chain.head(), nullptr};
ElementHeader* ADF2_WINDOW_element_list[] = {adf2_chain.head(), nullptr};
ElementHeader* XPNDR_WINDOW_element_list[] = {xpndr_chain.head(), nullptr};
ElementHeader* COMM1_element_list[] = {comm1_picture_chain.head(), nullptr};
ElementHeader* RADIO_element_list[] = {radio_chain.head(), nullptr};

// Child positions count from their parent's corner. `kParentEnd` closes the children of one parent
// and `kListEnd` the whole array; both are needed after the last child.
MouseRect NAVRAD1_WINDOW_mouse_rects[] = {
    Parent(0, 0, 175, 128),
    ZV_NAV_HALVES(1),
    kParentEnd,
    kListEnd,
};
ZV_CONTROL_NAMES(NAVRAD1_WINDOW, ZV_NAV_NAMES(1))
MouseRect NAVRAD2_WINDOW_mouse_rects[] = {
    Parent(0, 0, 175, 128),
    ZV_NAV_HALVES(2),
    kParentEnd,
    kListEnd,
};
ZV_CONTROL_NAMES(NAVRAD2_WINDOW, ZV_NAV_NAMES(2))
// The active windows only show: tuning happens on the standby side.
MouseRect COMM1_WINDOW_mouse_rects[] = {Parent(0, 0, 110, 55), kParentEnd, kListEnd};
MouseRect COMM2_WINDOW_mouse_rects[] = {Parent(0, 0, 110, 55), kParentEnd, kListEnd};
// The halves span the full window, label included: a click on the label side at the top increases,
// one on the frequency below decreases. The left side tunes the whole part and the right side,
// from x 56, the fraction.
MouseRect COMM1_STBY_WINDOW_mouse_rects[] = {
    Parent(0, 0, 110, 55),
    ZV_COM_STBY_HALVES(kKeyCom1WholeInc, kKeyCom1WholeDec, kKeyCom1FractInc, kKeyCom1FractDec),
    kParentEnd,
    kListEnd,
};
ZV_CONTROL_NAMES(COMM1_STBY_WINDOW, ZV_COM_STBY_NAMES(1))
MouseRect COMM2_STBY_WINDOW_mouse_rects[] = {
    Parent(0, 0, 110, 55),
    ZV_COM_STBY_HALVES(kKeyCom2WholeInc, kKeyCom2WholeDec, kKeyCom2FractInc, kKeyCom2FractDec),
    kParentEnd,
    kListEnd,
};
ZV_CONTROL_NAMES(COMM2_STBY_WINDOW, ZV_COM_STBY_NAMES(2))
MouseRect ADF1_WINDOW_mouse_rects[] = {
    Parent(0, 0, 104, 36),
    ZV_ADF_HALVES(1),
    kParentEnd,
    kListEnd,
};
ZV_CONTROL_NAMES(ADF1_WINDOW, ZV_ADF_NAMES(1))
MouseRect ADF2_WINDOW_mouse_rects[] = {
    Parent(0, 0, 104, 36),
    ZV_ADF_HALVES(2),
    kParentEnd,
    kListEnd,
};
ZV_CONTROL_NAMES(ADF2_WINDOW, ZV_ADF_NAMES(2))
MouseRect XPNDR_WINDOW_mouse_rects[] = {
    Parent(0, 0, 150, 32),
    ZV_XPNDR_HALVES,
    kParentEnd,
    kListEnd,
};
ZV_CONTROL_NAMES(XPNDR_WINDOW, ZV_XPNDR_NAMES)
// A plain picture: no clicks.
MouseRect COMM1_mouse_rects[] = {Parent(0, 0, 0, 0), kParentEnd, kListEnd};

// Each radio box is a parent placed at its text on the panel, so the halves written for the
// windows work here unchanged. The lower left half of COM 1, at 0, 29 in its box, lands at 357,
// 112 on the panel. The last parent starts at 0, 0 and covers the panel, so its children use panel
// coordinates directly.
MouseRect RADIO_mouse_rects[] = {
    Parent(357, 83, 110, 55),
    ZV_COM_STBY_HALVES(kKeyCom1WholeInc, kKeyCom1WholeDec, kKeyCom1FractInc, kKeyCom1FractDec),
    kParentEnd,
    Parent(830, 83, 110, 55),
    ZV_COM_STBY_HALVES(kKeyCom2WholeInc, kKeyCom2WholeDec, kKeyCom2FractInc, kKeyCom2FractDec),
    kParentEnd,
    Parent(131, 290, 150, 32),
    ZV_XPNDR_HALVES,
    kParentEnd,
    Parent(604, 294, 104, 36),
    ZV_ADF_HALVES(1),
    kParentEnd,
    Parent(834, 294, 104, 36),
    ZV_ADF_HALVES(2),
    kParentEnd,
    Parent(0, 0, 1071, 987),
    Child(282, 572, 33, 33, kMouseLeftSingle, NoArgument<click_brake_test_button>),
    Child(278, 78, 42, 38, kMouseLeftSingle, NoArgument<click_radio_upper_left_button>),
    Child(751, 78, 42, 38, kMouseLeftSingle, NoArgument<click_radio_upper_right_button>),
    Child(724, 381, 27, 55, kMouseLeftSingle, FixedArgument<click_adf1_knob, 0>),
    Child(790, 381, 27, 55, kMouseLeftSingle, FixedArgument<click_adf2_knob, 0>),
    Child(717, 755, 60, 60, kMouseLeftSingle, FixedArgument<click_zv_fwdconsole_lit_text, 1>),
    Child(810, 755, 60, 60, kMouseLeftSingle, FixedArgument<click_zv_aftconsole_lit_text, 1>),
    Child(183, 354, 60, 60, panel::kBothClicks, TwoButtonKnob<click_tcas_knob>),
    Child(84, 354, 35, 35, kMouseLeftSingle, FixedArgument<click_transponder_ident, 1>),
    Child(273, 361, 44, 25, kMouseLeftSingle, NoArgument<click_tcas_rng_incr>, kUp),
    Child(273, 395, 44, 25, kMouseLeftSingle, NoArgument<click_tcas_rng_decr>, kDown),
    kParentEnd,
    kListEnd,
};
// The groups reuse the control names of the separate windows, so "com1_stby_whole" means the same
// control in both places. The two range buttons share "tcas_rng" just as two tuning halves share a
// name. Entries with a null label have a control name only.
ZV_CONTROL_NAMES(RADIO, ZV_COM_STBY_NAMES(1), ZV_COM_STBY_NAMES(2), ZV_XPNDR_NAMES, ZV_ADF_NAMES(1),
                 ZV_ADF_NAMES(2),
                 {NoArgument<click_brake_test_button>, "brake_test_button", "BRAKE TEST"},
                 {NoArgument<click_radio_upper_left_button>, "radio_upper_left_button", nullptr},
                 {NoArgument<click_radio_upper_right_button>, "radio_upper_right_button", nullptr},
                 {FixedArgument<click_adf1_knob, 0>, "adf1_knob", nullptr},
                 {FixedArgument<click_adf2_knob, 0>, "adf2_knob", nullptr},
                 {FixedArgument<click_zv_fwdconsole_lit_text, 1>, "zv_fwdconsole_lit_text",
                  "FWD CONSOLE LIGHTS"},
                 {FixedArgument<click_zv_aftconsole_lit_text, 1>, "zv_aftconsole_lit_text",
                  "AFT CONSOLE LIGHTS"},
                 {TwoButtonKnob<click_tcas_knob>, "tcas_knob", "TCAS"},
                 {FixedArgument<click_transponder_ident, 1>, "transponder_ident", "IDENT"},
                 {NoArgument<click_tcas_rng_incr>, "tcas_rng", "TCAS RANGE"},
                 {NoArgument<click_tcas_rng_decr>, "tcas_rng", "TCAS RANGE"})

void RadioGaugeCallback(GaugeHeader* gauge, int32_t service_id, uint32_t) {
    // The images are set just before drawing, so they follow the knob variables even when
    // something other than a click on this panel changed them.
    if (service_id != kServiceBeforeDraw) return;
    ElementHeader* head = panel::Head(gauge);
    // Each pair is an element index and the knob position it stands for: element 1 belongs to the
    // forward console knob at 1, element 2 to the aft one at 1.
    panel::ShowPositions(head, fwd_console_knob, {{1, 1}});
    panel::ShowPositions(head, aft_console_knob, {{2, 1}});
    // Images 3 and 4 lie at the same place, 184, 355, one for each of these two positions.
    panel::ShowPositions(head, tcas_knob, {{3, kTcasOn}, {4, kTcasTraffic}});
    panel::SetShown(head, kRadioLitText,
                    panel::LitTextShown("zv_aftconsole_lit_text", zv_aftconsole_lit_text_id));
    // The two images of an ADF knob lie on top of each other, and the opposite conditions show
    // exactly one. A value other than 1 counts as the first position.
    panel::SetShown(head, 17, adf1_knob != 1);
    panel::SetShown(head, 18, adf1_knob == 1);
    panel::SetShown(head, 19, adf2_knob != 1);
    panel::SetShown(head, 20, adf2_knob == 1);
}

// The element the display gauges drew last is marked for drawing again; with none recorded
// (none drew yet, or the one that did has let it go on disconnecting) there is nothing to mark.
void Adf1WindowGaugeCallback(GaugeHeader*, int32_t service_id, uint32_t) {
    if (service_id != kServiceBeforeDraw || !draw_element) return;
    // Clears the one bit and leaves the element's other flags as they were.
    draw_element->image_flags &= ~kImageDirty;
}
