/*
 * Turns clicks on the flight-guidance panel into new autopilot selections, and draws its number
 * windows, knobs and vertical-speed wheel. Altitude and heading are held in shared variables that
 * the handlers change themselves and send on only in some modes. Course, speed and vertical speed
 * are held by the simulator, so their handlers send key events and the windows read the result
 * back. Mouse rectangles reach the handlers through small template adapters, and each window's
 * text element has a callback that refills a static buffer. The tables at the end join images,
 * callbacks and rectangles by gauge name.
 */
#include "systems/fgc_knobs.h"

#include <algorithm>
#include <cstdio>

#include "fms/autoflight_keys.h"
#include "fms/autoflight_state.h"
#include "fms/autothrottle.h"
#include "fms/avionics_update.h"
#include "frame/avionics_state.h"
#include "frame/cockpit_settings.h"
#include "frame/control_state.h"
#include "frame/fsv.h"
#include "frame/gauge_declarations.h"
#include "frame/settings.h"
#include "platform/control_names.h"
#include "systems/panel_pattern.h"

extern FsVars fsv;

namespace {

// Upper stop of the altitude window, in feet. A large step from 99500 ends here instead of at
// 100500, so a step up never needs a sixth digit.
constexpr double kAltWindowMax = 99900.0;
// The speed knob's large step wraps at this bound, and the window shows three digits.
constexpr double kSpeedWrapKnots = 990.0;
// The vertical-speed wheel's strip travels this far either way, in hundreds of ft/min.
constexpr double kVsWheelTravel = 99.0;
// How far from the target altitude the lite-mode knob starts a climb or descent by itself.
constexpr double kAltKnobVsMargin = 200.0;

// A click decoded once, so that a handler can return on kNone before it changes or sends a value.
enum class Step { kNone, kSmall, kLarge };
Step StepOf(int32_t click) {
    if (click == 1) return Step::kSmall;
    if (click == 2) return Step::kLarge;
    return Step::kNone;
}
// Whatever is not kSmall gets the large amount, kNone included, so callers must have returned on
// kNone first.
double Amount(Step step, double small, double large) {
    return step == Step::kSmall ? small : large;
}

// The window may be turned without steering the aircraft: outside lite mode the bug is sent only
// while heading select is on. The value goes out as it stands, so call this after wrapping it.
void SendHeadingIfFollowed() {
    if (hdg_sel_mode == 1 || lite_mode == 1) SendKeyValue(kKeyHeadingBugSet, hdg_window_val);
}

// The simulator counts courses 1..360, so a decrement to 0 is sent as 360; a one-degree step up
// from 359 is sent as 360 and the ten-degree step wraps through 0 as the simulator's own knob does.
void StepCourse(uint32_t event, double course, int32_t click, bool up) {
    const Step step = StepOf(click);
    if (step == Step::kNone) return;
    const double amount = Amount(step, 1.0, 10.0);
    if (up) {
        course += amount;
        // The two steps wrap at different points. A small step keeps 360 and turns 361 into 1; a
        // large step turns 350 + 10 into 0 and 355 + 10 into 5.
        if (step == Step::kSmall ? course > 360.0 : course >= 360.0) course -= 360.0;
    } else {
        course -= amount;
        // Zero wraps together with the negatives: 10 - 10 gives 360 and 5 - 10 gives 355.
        if (course <= 0.0) course += 360.0;
    }
    SendKeyValue(event, course);
}

}  // namespace

void click_alt_knob_decr(int32_t click) {
    const Step step = StepOf(click);
    if (step == Step::kNone) return;
    // Altitude stops at the end of its range and does not wrap: a large step down from 500 gives
    // 0.
    alt_window_val = std::max(0.0, alt_window_val - Amount(step, 100.0, 1000.0));
    // Outside lite mode the new altitude stays in the window here; SyncAltitudeWindow passes it on
    // during a level change or vertical-speed hold.
    if (lite_mode != 1) return;
    SendKeyValue(kKeyApAltitudeSet, alt_window_val);
    // A descent is started only if none is selected yet and the aircraft is more than 200 ft above
    // APALT. At 10000 ft with APALT at 9700, 9800 is still above 9700, so the default rate is sent
    // with its sign reversed. A DefaultVerticalSpeed of zero turns this off.
    if (DefaultVerticalSpeed > 0 && alt - kAltKnobVsMargin > APALT && ap_vs_sel >= 0.0)
        SendKeyInt(kKeyApVerticalSpeedSet, -DefaultVerticalSpeed);
}

void click_alt_knob_incr(int32_t click) {
    const Step step = StepOf(click);
    if (step == Step::kNone) return;
    alt_window_val = std::min(kAltWindowMax, alt_window_val + Amount(step, 100.0, 1000.0));
    if (lite_mode != 1) return;
    if (DefaultVerticalSpeed > 0 && alt + kAltKnobVsMargin < APALT && ap_vs_sel <= 0.0)
        SendKeyInt(kKeyApVerticalSpeedSet, DefaultVerticalSpeed);
}

void click_hdg_knob_decr(int32_t click) {
    const Step step = StepOf(click);
    if (step == Step::kNone) return;
    hdg_window_val -= Amount(step, 1.0, 10.0);
    // Only negatives wrap, so a heading of 0 stays 0 where a course would become 360; 5 - 10 gives
    // 355.
    if (hdg_window_val < 0.0) hdg_window_val += 360.0;
    SendHeadingIfFollowed();
}

void click_hdg_knob_incr(int32_t click) {
    const Step step = StepOf(click);
    if (step == Step::kNone) return;
    hdg_window_val += Amount(step, 1.0, 10.0);
    // Reaching 360 already wraps: 359 + 1 gives 0 and 355 + 10 gives 5. One subtraction is enough
    // for a value that started below 360.
    if (hdg_window_val >= 360.0) hdg_window_val -= 360.0;
    SendHeadingIfFollowed();
}

// The course handlers keep no value of their own. A click starts from the course the simulator
// reports, so a course set by other means is carried on from there.
void click_crs1_knob_decr(int32_t click) {
    StepCourse(kKeyVor1ObiSet, fsv.nav1_obs(), click, false);
}
void click_crs1_knob_incr(int32_t click) {
    StepCourse(kKeyVor1ObiSet, fsv.nav1_obs(), click, true);
}
void click_crs2_knob_decr(int32_t click) {
    StepCourse(kKeyVor2ObiSet, fsv.nav2_obs(), click, false);
}
void click_crs2_knob_incr(int32_t click) {
    StepCourse(kKeyVor2ObiSet, fsv.nav2_obs(), click, true);
}

// In Mach and for the one-knot step the simulator steps its own selection; the ten-knot step is
// computed here. Below 0 kt the selection stops at 0, the bottom of the range the wrap keeps.
void click_spd_knob_decr(int32_t click) {
    const Step step = StepOf(click);
    if (step == Step::kNone) return;
    // In Mach the step size makes no difference: a small and a large click both send the same
    // single event.
    if (speed_mode_select == kSpeedMach) {
        SendKey(kKeyApMachDecr);
    } else if (step == Step::kSmall) {
        SendKey(kKeyApAirspeedDecr);
    } else {
        // An absolute value is sent here, worked out from the simulator's present selection: 250
        // gives 240, and 5 gives 0.
        SendKeyValue(kKeyApAirspeedSet, std::max(0.0, fsv.ap_selected_airspeed() - 10.0));
    }
}

void click_spd_knob_incr(int32_t click) {
    const Step step = StepOf(click);
    if (step == Step::kNone) return;
    if (speed_mode_select == kSpeedMach) {
        SendKey(kKeyApMachIncr);
    } else if (step == Step::kSmall) {
        SendKey(kKeyApAirspeedIncr);
    } else {
        double speed = fsv.ap_selected_airspeed() + 10.0;
        // The wrap subtracts the bound, so the overshoot is kept: 980 + 10 gives 0 and 985 + 10
        // gives 5.
        if (speed >= kSpeedWrapKnots) speed -= kSpeedWrapKnots;
        SendKeyValue(kKeyApAirspeedSet, speed);
    }
}

void click_vs_knob_decr() { SendKey(kKeyApVerticalSpeedDecr); }
void click_vs_knob_incr() { SendKey(kKeyApVerticalSpeedIncr); }

void click_ias_mach_toggle() {
    // speed_mode_select is switched here at once, so the next speed click and the speed window use
    // the new unit without waiting for an answer from the simulator.
    if (speed_mode_select == kSpeedMach) {
        SendKey(kKeyApAirspeedHoldOn);
        // The hold-on event goes out in either case; with the autothrottle active, the airspeed
        // hold is taken off again straight after it, so the order of the two matters.
        if (autothrottle_active != 0.0) SendKey(kKeyApAirspeedHoldOff);
        speed_mode_select = kSpeedIas;
        // Leaving Mach drops the Mach target that a level change may have set. The switch into
        // Mach leaves it untouched.
        target_mach = 0.0;
    } else {
        SendKey(kKeyApMachHoldOn);
        if (autothrottle_active != 0.0) SendKey(kKeyApAirspeedHoldOff);
        speed_mode_select = kSpeedMach;
    }
}

// The knobs draw nothing of their own; their callback keeps the autoflight logic running.
void KnobGaugeCallback(GaugeHeader*, int32_t service_id, uint32_t) {
    if (service_id == kServiceBeforeUpdate) UpdateAvionics();
}

// The text is emptied first, so each early way out leaves a blank window: no emergency DC power, a
// speed while VNAV is on, or a vertical speed that is not in use.
void FgcWindowText(FgcWindow window, char (&text)[kFgcWindowTextSize]) {
    text[0] = '\0';
    if (EMER_DC == 0) return;
    // The %d formats need an int, hence the conversion. The width counts the sign, so with five
    // places 500 shows as 00500 and -500 as -0500.
    const auto whole = [&text](const char* format, double value) {
        std::snprintf(text, sizeof text, format, TruncateToInt(value));
    };
    switch (window) {
        case FgcWindow::kAlt:
            whole("%05d", alt_window_val);
            break;
        case FgcWindow::kVs:
            // A lit level change blanks the vertical speed even if the hold is on. Lite mode shows
            // it whatever the two flags say.
            if ((vs_hold_mode == 1 && lvlch_lit == 0) || lite_mode == 1)
                whole("%05d", fsv.ap_selected_vs());
            break;
        case FgcWindow::kSpd:
            if (vnav != 0) break;
            // The point is part of the format and the hundredths follow it, so Mach 0.78 reads
            // .78.
            if (speed_mode_select == kSpeedMach)
                std::snprintf(text, sizeof text, ".%.0f", fsv.ap_selected_mach() * 100.0);
            else
                whole("%03d", fsv.ap_selected_airspeed());
            break;
        case FgcWindow::kHdg:
            whole("%03d", hdg_window_val);
            break;
        case FgcWindow::kCrs1:
            whole("%03d", fsv.nav1_obs());
            break;
        case FgcWindow::kCrs2:
            whole("%03d", fsv.nav2_obs());
            break;
    }
}

double VsWheelPosition() {
    // With VNAV on the strip rests at its centre, whatever rate is selected.
    if (vnav == 1) return 0.0;
    // A rate of 1800 ft/min gives 18, while 12000 would give 120 and is held at 99. The finite
    // check comes first because a NaN fails the clamp's comparisons and would pass through it.
    return std::clamp(FiniteOrZero(fsv.ap_selected_vs()) * 0.01, -kVsWheelTravel, kVsWheelTravel);
}

namespace {

using panel::Child;
using panel::kListEnd;
using panel::kParentEnd;
using panel::Parent;

// Makes a plain function from a handler that takes a click size, as a mouse rectangle needs. The
// handler is a template argument, so no state has to be carried, and panel::TwoButton receives the
// mouse flags together with it.
template <void (*Action)(int32_t)>
int32_t Knob(PixPoint*, uint32_t flags) {
    return panel::TwoButton(flags, Action);
}
// The flags are ignored, so the rectangle's event mask alone decides which mouse events run the
// action.
template <void (*Action)()>
int32_t EveryCall(PixPoint*, uint32_t) {
    Action();
    return 0;
}
// The window's halves step the simulator's selection only while VNAV is not flying it.
template <void (*Action)()>
int32_t UnlessVnav(PixPoint*, uint32_t) {
    if (vnav == 0) Action();
    return 0;
}

}  // namespace

// The number windows: the dark window and, over it, the text the host asks for on each update.
constexpr uint32_t kWindowImage = 1824;
// The height is also used as the font size, so changing it resizes the digits along with their
// box. The width equals that of the windows' parent mouse rectangles.
constexpr int32_t kWindowTextWidth = 72, kWindowTextHeight = 24;
constexpr uint32_t kWindowTextColour = 0x8194CD, kWindowBackColour = 0x14172F;
constexpr uint32_t kWindowTextFlags = 0x25;  // one line, centred both ways
constexpr int32_t kQuartzWeight = 400;

// Each window's text buffer holds the longest text any value gives, whatever its element shows.
template <FgcWindow W>
char window_text[kFgcWindowTextSize] = "";

// The text is delivered as a side effect: the call refills the buffer that the string element
// points to, and the returned 0 carries no reading.
template <FgcWindow W>
double WindowText(ElementHeader*) {
    FgcWindowText(W, window_text<W>);
    return 0.0;
}

// A window as two linked elements: the image is the root and its list leads to the text. The
// object holds pointers into itself, so a copy would still point at the first one's members; keep
// each instance where it was built, for as long as its gauge is in use.
template <FgcWindow W>
struct WindowElements {
    WindowElements(GaugeHeader* gauge, uint32_t chars) {
        string.header = {kElementString, kNoBitmap,     {0, 0}, 0, gauge,
                         nullptr,        WindowText<W>, 0,      0, nullptr};
        string.box_width = kWindowTextWidth;
        string.box_height = kWindowTextHeight;
        // The shown length, 5 or 3, is separate from the 12-character buffer, so a long value can
        // be written in full without overrunning it.
        string.char_count = chars;
        string.fg_colour = kWindowTextColour;
        string.bg_colour = kWindowBackColour;
        string.highlight_colour = kWindowBackColour;
        string.font_family = "Quartz";
        string.font_size = kWindowTextHeight;
        string.font_weight = kQuartzWeight;
        string.char_set = 0;
        string.text_flags = kWindowTextFlags;
        // Only the address is handed over. The callback set above must use the same W, or it would
        // refill another window's buffer.
        string.text = window_text<W>;
        background = {kElementStaticImage,
                      kWindowImage,
                      {0, 0},
                      panel::kBackgroundFlags,
                      gauge,
                      above,
                      nullptr,
                      0,
                      0,
                      nullptr};
    }
    StringElement string{};
    ElementHeader* above[2] = {&string.header, nullptr};
    ElementHeader background{};
};

// A knob is one fixed image; its value is in the window beside it.
#define ZV_FGC_KNOB_IMAGE(name, image)                    \
    namespace {                                           \
    ElementHeader name##_face = {kElementStaticImage,     \
                                 image,                   \
                                 {0, 0},                  \
                                 panel::kBackgroundFlags, \
                                 &name##_gauge,           \
                                 nullptr,                 \
                                 nullptr,                 \
                                 0,                       \
                                 0,                       \
                                 nullptr};                \
    }                                                     \
    ElementHeader* name##_element_list[] = {&name##_face, nullptr};
// Builds the elements under a name private to this source and exposes only the list. The list
// names just the image, since the text hangs from it.
#define ZV_FGC_WINDOW_IMAGE(name, window, chars)                  \
    namespace {                                                   \
    WindowElements<window> name##_elements(&name##_gauge, chars); \
    }                                                             \
    ElementHeader* name##_element_list[] = {&name##_elements.background, nullptr};
// The left half steps down and the right half up. The same decr and incr go into the rectangles
// and the control names, so the two cannot drift apart. A window and its knob are given the same
// handlers, so either one turns the same selection.
#define ZV_FGC_HALVES(name, control, label, w, h, half, events, decr, incr) \
    MouseRect name##_mouse_rects[] = {                                      \
        Parent(0, 0, w, h),                                                 \
        Child(0, 0, half, h, events, decr, kCursorDownArrow),               \
        Child(half + 1, 0, half, h, events, incr, kCursorUpArrow),          \
        kParentEnd,                                                         \
        kListEnd,                                                           \
    };                                                                      \
    ZV_CONTROL_NAMES(name, {decr, control, label}, {incr, control, label})
// Altitude and vertical speed get five characters, the latter with room for a sign; speed, heading
// and courses get three.
ZV_FGC_WINDOW_IMAGE(ALT_WINDOW, FgcWindow::kAlt, 5)
ZV_FGC_WINDOW_IMAGE(VS_WINDOW, FgcWindow::kVs, 5)
ZV_FGC_WINDOW_IMAGE(SPD_WINDOW, FgcWindow::kSpd, 3)
ZV_FGC_WINDOW_IMAGE(HDG_WINDOW, FgcWindow::kHdg, 3)
ZV_FGC_WINDOW_IMAGE(CRS1_WINDOW, FgcWindow::kCrs1, 3)
ZV_FGC_WINDOW_IMAGE(CRS2_WINDOW, FgcWindow::kCrs2, 3)
ZV_FGC_KNOB_IMAGE(ALT_KNOB, 4640)
ZV_FGC_KNOB_IMAGE(SPD_KNOB, 4656)
ZV_FGC_KNOB_IMAGE(HDG_KNOB, 4624)
ZV_FGC_KNOB_IMAGE(CRS1_KNOB, 4608)
ZV_FGC_KNOB_IMAGE(CRS2_KNOB, 4608)
ZV_FGC_KNOB_IMAGE(IAS_MACH_TOGGLE, 632)
#undef ZV_FGC_KNOB_IMAGE
#undef ZV_FGC_WINDOW_IMAGE
ZV_FGC_HALVES(ALT_WINDOW, "alt_knob", "ALT", 72, 28, 36, panel::kBothRepeating,
              Knob<click_alt_knob_decr>, Knob<click_alt_knob_incr>)
ZV_FGC_HALVES(SPD_WINDOW, "spd_knob", "SPD", 72, 28, 36, panel::kBothRepeating,
              Knob<click_spd_knob_decr>, Knob<click_spd_knob_incr>)
ZV_FGC_HALVES(HDG_WINDOW, "hdg_knob", "HDG", 72, 28, 36, panel::kBothRepeating,
              Knob<click_hdg_knob_decr>, Knob<click_hdg_knob_incr>)
ZV_FGC_HALVES(CRS1_WINDOW, "crs1_knob", "CRS 1", 72, 28, 36, panel::kBothRepeating,
              Knob<click_crs1_knob_decr>, Knob<click_crs1_knob_incr>)
ZV_FGC_HALVES(CRS2_WINDOW, "crs2_knob", "CRS 2", 72, 28, 36, panel::kBothRepeating,
              Knob<click_crs2_knob_decr>, Knob<click_crs2_knob_incr>)
ZV_FGC_HALVES(VS_WINDOW, "vs_knob", "VS", 72, 28, 36, panel::kLeftRepeating,
              UnlessVnav<click_vs_knob_decr>, UnlessVnav<click_vs_knob_incr>)
ZV_FGC_HALVES(ALT_KNOB, "alt_knob", "ALT", 78, 78, 39, panel::kBothRepeating,
              Knob<click_alt_knob_decr>, Knob<click_alt_knob_incr>)
ZV_FGC_HALVES(SPD_KNOB, "spd_knob", "SPD", 78, 78, 39, panel::kBothRepeating,
              Knob<click_spd_knob_decr>, Knob<click_spd_knob_incr>)
ZV_FGC_HALVES(CRS1_KNOB, "crs1_knob", "CRS 1", 78, 78, 39, panel::kBothRepeating,
              Knob<click_crs1_knob_decr>, Knob<click_crs1_knob_incr>)
ZV_FGC_HALVES(CRS2_KNOB, "crs2_knob", "CRS 2", 78, 78, 39, panel::kBothRepeating,
              Knob<click_crs2_knob_decr>, Knob<click_crs2_knob_incr>)
ZV_FGC_HALVES(HDG_KNOB, "hdg_knob", "HDG", 64, 64, 32, panel::kBothRepeating,
              Knob<click_hdg_knob_decr>, Knob<click_hdg_knob_incr>)
#undef ZV_FGC_HALVES

// The wheel: its ridged strip moves up and down in the fixed frame's window with the selected
// vertical speed.
namespace {
double VsWheelValue(ElementHeader*) { return VsWheelPosition(); }
// The element's limits are the same constant that VsWheelPosition clamps to, so the value stays
// within the strip's range. Change the travel through that constant to keep both in step.
MovingImageElement vs_wheel_strip = {
    {kElementMovingImage, 4736, {0, 0}, 0x1u, &VS_KNOB_gauge, nullptr, VsWheelValue, 0, 0, nullptr},
    -kVsWheelTravel,
    kVsWheelTravel,
    1};
ElementHeader* vs_wheel_above[] = {&vs_wheel_strip.header, nullptr};
ElementHeader vs_wheel_frame = {kElementStaticImage,
                                4737,
                                {0, 0},
                                panel::kBackgroundFlags,
                                &VS_KNOB_gauge,
                                vs_wheel_above,
                                nullptr,
                                0,
                                0,
                                nullptr};
}  // namespace
// Only the frame is listed here; the strip is reached through the frame's own list and would be
// entered twice if it were added.
ElementHeader* VS_KNOB_element_list[] = {&vs_wheel_frame, nullptr};

// The wheel's halves lie one above the other.
MouseRect VS_KNOB_mouse_rects[] = {
    Parent(0, 0, 20, 138),
    Child(0, 0, 20, 69, panel::kLeftRepeating, EveryCall<click_vs_knob_decr>, kCursorDownArrow),
    Child(0, 70, 20, 69, panel::kLeftRepeating, EveryCall<click_vs_knob_incr>, kCursorUpArrow),
    kParentEnd,
    kListEnd,
};
// Both directions go through EveryCall because the wheel's handlers take no click size.
ZV_CONTROL_NAMES(VS_KNOB, {EveryCall<click_vs_knob_decr>, "vs_knob", "VS"},
                 {EveryCall<click_vs_knob_incr>, "vs_knob", "VS"})

MouseRect IAS_MACH_TOGGLE_mouse_rects[] = {
    Parent(0, 0, 25, 25),
    Child(0, 0, 25, 25, kMouseLeftSingle, EveryCall<click_ias_mach_toggle>),
    kParentEnd,
    kListEnd,
};
// One handler serves both directions, since it reads the present unit and switches to the other.
// Its rectangle takes a single click, as a repeating one would flip the unit back and forth while
// the button is held.
ZV_CONTROL_NAMES(IAS_MACH_TOGGLE, {EveryCall<click_ias_mach_toggle>, "ias_mach_toggle", "IAS/MACH"})
