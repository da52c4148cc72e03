// The EFIS control panel and the decision-height panel: what the EHSI shows, the displays'
// brightness and the simulator's decision height. None of them clicks.
#include <iterator>

#include "fms/avionics_update.h"
#include "frame/control_state.h"
#include "frame/fsv.h"
#include "frame/gauge_declarations.h"
#include "frame/host_services.h"
#include "frame/key_events.h"
#include "platform/control_names.h"
#include "systems/cockpit_timers.h"
#include "systems/control_actions.h"
#include "systems/panel_pattern.h"

// Turns clicks on two panels into changes of shared display state, and draws the panels back from
// that state. A mouse rectangle calls a small template adapter, which calls a click handler. The
// handler steps a selector, flips a flag, moves a brightness knob or sends the simulator a key
// event. The selectors and brightness knobs also write their new value to a named variable, while
// the push buttons change just the shared variable. No handler touches a picture: the EFIS panel's
// images are chosen on its before-update call, and the brightness pointers read their knobs
// through value functions.
extern FsVars fsv;

namespace {

constexpr int32_t kDhDisplayFrames = 54;

// A selector's positions from its anticlockwise end; a step past an end stays there. `Unknown`
// says where a value off the scale goes (itself: it stays).
template <typename T, size_t N>
T StepAlong(const T (&scale)[N], T value, bool clockwise) {
    // Matching is exact, also for doubles. That works for the ranges because they are whole
    // numbers copied from the table, not results of arithmetic. From 40, a clockwise step gives
    // 80; from 320 it gives 320 again.
    for (size_t i = 0; i < N; ++i) {
        if (scale[i] != value) continue;
        if (clockwise) return i + 1 < N ? scale[i + 1] : value;
        return i > 0 ? scale[i - 1] : value;
    }
    return value;
}

// The order within each table is the order of travel, whatever the constants' values. An entry
// must not appear twice, since StepAlong stops at the first match and could not step past the
// repeat.
constexpr int32_t kModes[] = {kEhsiRose, kEhsiArc, kEhsiMap, kEhsiPlan};
constexpr double kRanges[] = {10.0, 20.0, 40.0, 80.0, 160.0, 320.0};
constexpr int32_t kBearingSources[] = {kEhsiBrgOff, kEhsiBrgVor, kEhsiBrgAdf, kEhsiBrgWpt};
constexpr int32_t kCourseSources[] = {kEhsiCrsOff, kEhsiCrsNav1, kEhsiCrsLnav};

void StepMode(bool clockwise) {
    ehsi_mode = StepAlong(kModes, ehsi_mode, clockwise);
    controls::Publish("ehsi_mode", ehsi_mode);
}
void StepRange(bool clockwise) {
    // StepAlong would leave an unlisted range where it is, and the knob would be stuck, so that
    // case is caught first. A stored 15 becomes 320 on a clockwise step and 10 on an anticlockwise
    // one.
    bool on_scale = false;
    for (double r : kRanges) on_scale = on_scale || r == ehsi_rng;
    // A range off the scale (from a stored panel state) goes to the end it turns towards.
    if (!on_scale)
        ehsi_rng = clockwise ? kRanges[std::size(kRanges) - 1] : kRanges[0];
    else
        ehsi_rng = StepAlong(kRanges, ehsi_rng, clockwise);
    set_named_variable_value(check_named_variable("ehsi_rng"), ehsi_rng);
}
void StepBearing(bool clockwise) {
    ehsi_brg_ptr = StepAlong(kBearingSources, ehsi_brg_ptr, clockwise);
    controls::Publish("ehsi_brg_ptr", ehsi_brg_ptr);
}
void StepCourse(bool clockwise) {
    ehsi_crs_mode = StepAlong(kCourseSources, ehsi_crs_mode, clockwise);
    controls::Publish("ehsi_crs_mode", ehsi_crs_mode);
}

// Any nonzero value counts as set and goes to 0, so the result is 0 or 1 whatever was stored.
int32_t FlipFlag(int32_t flag) { return flag == 0 ? 1 : 0; }

// Button 2 raises the knob and button 1 lowers it; another value moves neither but still copies
// and publishes the knob. The knob is kept apart from the brightness because UpdateEfisPower
// zeroes the brightness when power goes, and the knob's position has to survive that.
void StepBrightness(double& knob, double& brightness, int32_t button, const char* name) {
    if (button == 2 && knob < 1.0) knob += 0.1;
    if (button == 1 && knob > 0.0) knob -= 0.1;
    // Steps of 0.1 do not add up exactly in binary. Ten steps up from 0 end just under 1.0, so an
    // eleventh is still accepted, reaches about 1.1 and is cut back to 1.0 here.
    if (knob > 1.0) knob = 1.0;
    if (knob < 0.0) knob = 0.0;
    brightness = knob;
    set_named_variable_value(check_named_variable(name), knob);
}

}  // namespace

void click_ehsi_mode_incr(int32_t) { StepMode(true); }
void click_ehsi_mode_decr(int32_t) { StepMode(false); }
void click_ehsi_rng_incr(int32_t) { StepRange(true); }
void click_ehsi_rng_decr(int32_t) { StepRange(false); }
void click_ehsi_brg_ptr_incr(int32_t) { StepBearing(true); }
void click_ehsi_brg_ptr_decr(int32_t) { StepBearing(false); }
void click_ehsi_crs_mode_incr(int32_t) { StepCourse(true); }
void click_ehsi_crs_mode_decr(int32_t) { StepCourse(false); }

void click_ehsi_ptr2_button(int32_t) {
    // The second pointer never offers the source the course selector already shows.
    if (ehsi_crs_mode == kEhsiCrsNav1) {
        // A source outside this cycle, such as VOR 1 chosen before the course selector moved to
        // NAV 1, goes to off on the next press. The LNAV branch treats a leftover LNAV pointer the
        // same way.
        ehsi_ptr2_src = ehsi_ptr2_src == kEhsiPtr2Off    ? kEhsiPtr2Lnav
                        : ehsi_ptr2_src == kEhsiPtr2Lnav ? kEhsiPtr2Vor2
                                                         : kEhsiPtr2Off;
    } else if (ehsi_crs_mode == kEhsiCrsLnav) {
        ehsi_ptr2_src = ehsi_ptr2_src == kEhsiPtr2Off    ? kEhsiPtr2Vor1
                        : ehsi_ptr2_src == kEhsiPtr2Vor1 ? kEhsiPtr2Vor2
                                                         : kEhsiPtr2Off;
    } else {
        // With neither course source shown, the pointer steps through the constants by adding 1.
        // This needs them to be consecutive from off up to LNAV; LNAV itself or a value out of
        // range returns to off.
        ehsi_ptr2_src = ehsi_ptr2_src >= kEhsiPtr2Off && ehsi_ptr2_src < kEhsiPtr2Lnav
                            ? ehsi_ptr2_src + 1
                            : kEhsiPtr2Off;
    }
}
void click_ehsi_data_button(int32_t) {
    // The fields are stepped by value and wrap from ETA to none. A value outside that range is
    // left unchanged.
    if (ehsi_data_field >= kEhsiDataNone && ehsi_data_field <= kEhsiDataEta)
        ehsi_data_field = ehsi_data_field == kEhsiDataEta ? kEhsiDataNone : ehsi_data_field + 1;
}
void click_ehsi_arpt_button(int32_t) { ehsi_show_arpt = FlipFlag(ehsi_show_arpt); }
void click_ehsi_nav_button(int32_t) { ehsi_show_nav = FlipFlag(ehsi_show_nav); }
void click_ehsi_wpt_button(int32_t) { ehsi_show_wpt = FlipFlag(ehsi_show_wpt); }

void click_zv_dh_decr(int32_t) {
    // The height belongs to the simulator, so the limit is tested on its reading and the change is
    // requested by key event. An accepted step reloads the full 54 counts, so repeated steps
    // restart the timer; a step refused at the limit leaves it alone.
    if (fsv.decision_height() > 0.0) {
        trigger_key_event(kKeyDecisionHeightDown, 0);
        dh_display_timer = kDhDisplayFrames;
    }
}
void click_zv_dh_incr(int32_t) {
    // The test is on the height before the step, so a reading of 990 or more sends nothing.
    if (fsv.decision_height() < 990.0) {
        trigger_key_event(kKeyDecisionHeightUp, 0);
        dh_display_timer = kDhDisplayFrames;
    }
}
void click_zv_pfd_brt(int32_t button) {
    StepBrightness(pfd_brt_knob, pfd_brt, button, "zv_pfd_brt");
}
void click_zv_nd_brt(int32_t button) { StepBrightness(nd_brt_knob, nd_brt, button, "zv_nd_brt"); }

// --- The gauges -------------------------------------------------------------------------------

namespace {

using panel::Child;
using panel::kListEnd;
using panel::kParentEnd;
using panel::Parent;

// The position in this table is the element number that EfisCtrlGaugeCallback uses: 0 background,
// 1 to 3 bearing source, 4 to 8 range, 9 to 11 mode, 12 and 13 course source, 14 lit text.
// Inserting or reordering an entry means renumbering there and in kEfisLitText.
constexpr panel::ElementSpec kEfisSpecs[] = {
    panel::Background(2336),           panel::SwitchImage(2352, 59, 86),
    panel::SwitchImage(2368, 59, 86),  panel::SwitchImage(2384, 59, 86),
    panel::SwitchImage(2400, 168, 35), panel::SwitchImage(2416, 168, 35),
    panel::SwitchImage(2432, 168, 35), panel::SwitchImage(2448, 168, 35),
    panel::SwitchImage(4352, 168, 35), panel::SwitchImage(4368, 318, 35),
    panel::SwitchImage(4384, 318, 35), panel::SwitchImage(4400, 318, 35),
    panel::SwitchImage(4404, 431, 86), panel::SwitchImage(4402, 431, 86),
    panel::Lamp(1394, 0, 0),
};
panel::ElementChain efis_chain(&EFIS_CTRL_gauge, kEfisSpecs);
constexpr int kEfisLitText = 14;
int32_t fwdconsole_lit_text_id = -1;

template <void (*Left)(int32_t), void (*Right)(int32_t)>
int32_t Selector(PixPoint*, uint32_t flags) {
    // The flags are compared whole, so an event carrying a further flag does nothing. The handlers
    // ignore their argument, hence the 0.
    if (flags == kMouseLeftSingle) Left(0);
    if (flags == kMouseRightSingle) Right(0);
    return 0;
}
template <void (*Action)(int32_t)>
int32_t Button(PixPoint*, uint32_t) {
    // The flags go unread because the rectangles using this adapter ask for the left click alone.
    Action(0);
    return 0;
}
template <void (*Action)(int32_t)>
int32_t TwoButtonKnob(PixPoint*, uint32_t flags) {
    // Unlike Selector, this passes the handler on with the flags, because StepBrightness needs a
    // button number; a plain 0 would move nothing.
    return panel::TwoButton(flags, Action);
}

// The pointers of the brightness knobs: value to the dial point they aim at.
constexpr NeedlePoint kPfdScale[] = {{{66, 41}, 0.0}, {{56, 18}, 0.5}, {{78, 30}, 1.0}};
// The ends 0.0 and 1.0 match the limits StepBrightness keeps. The 3 in the needle element is the
// number of these points and must change with them.
constexpr NeedlePoint kNdScale[] = {{{90, 44}, 0.0}, {{85, 14}, 0.5}, {{115, 31}, 1.0}};
// Reads the knob and not pfd_brt, so the pointer keeps its place when the brightness is zeroed on
// power loss.
double PfdKnobValue(ElementHeader*) { return pfd_brt_knob; }
double NdKnobValue(ElementHeader*) { return nd_brt_knob; }

// The elements are declared from the last child to the first, as each list needs the address of
// what it holds. The chain runs from the background to the PFD pointer, then to the ND pointer.
NeedleElement dhset_nd_pointer = {
    {kElementNeedle, 1826, {100, 30}, 0x4003u, &DHSET_gauge, nullptr, NdKnobValue, 0, 0, nullptr},
    {16, 16},
    kNdScale,
    3,
    0.0};
ElementHeader* dhset_nd_list[] = {&dhset_nd_pointer.header, nullptr};
NeedleElement dhset_pfd_pointer = {{kElementNeedle,
                                    1828,
                                    {66, 29},
                                    0x4003u,
                                    &DHSET_gauge,
                                    dhset_nd_list,
                                    PfdKnobValue,
                                    0,
                                    0,
                                    nullptr},
                                   {11, 11},
                                   kPfdScale,
                                   3,
                                   0.0};
ElementHeader* dhset_pfd_list[] = {&dhset_pfd_pointer.header, nullptr};
ElementHeader dhset_background = {kElementStaticImage, 582,     {0, 0}, 0x1u, &DHSET_gauge,
                                  dhset_pfd_list,      nullptr, 0,      0,    nullptr};

}  // namespace

ElementHeader* EFIS_CTRL_element_list[] = {&efis_chain.elements[0].header, nullptr};
MouseRect EFIS_CTRL_mouse_rects[] = {
    Parent(0, 0, 550, 251),
    Child(58, 91, 60, 60, panel::kBothClicks,
          Selector<click_ehsi_brg_ptr_incr, click_ehsi_brg_ptr_decr>),
    Child(169, 35, 60, 60, panel::kBothClicks, Selector<click_ehsi_rng_incr, click_ehsi_rng_decr>),
    Child(323, 35, 60, 60, panel::kBothClicks,
          Selector<click_ehsi_mode_incr, click_ehsi_mode_decr>),
    Child(433, 93, 66, 66, panel::kBothClicks,
          Selector<click_ehsi_crs_mode_incr, click_ehsi_crs_mode_decr>),
    Child(438, 16, 55, 37, kMouseLeftSingle, Button<click_ehsi_ptr2_button>),
    Child(350, 184, 60, 40, kMouseLeftSingle, Button<click_ehsi_data_button>),
    Child(148, 184, 60, 40, kMouseLeftSingle, Button<click_ehsi_nav_button>),
    Child(215, 184, 60, 40, kMouseLeftSingle, Button<click_ehsi_arpt_button>),
    Child(283, 184, 60, 40, kMouseLeftSingle, Button<click_ehsi_wpt_button>),
    kParentEnd,
    kListEnd,
};
// Each entry repeats the exact adapter of a rectangle above. Swapping the two handlers inside
// Selector would make a different function, so both places must change together.
ZV_CONTROL_NAMES(
    EFIS_CTRL, {Selector<click_ehsi_brg_ptr_incr, click_ehsi_brg_ptr_decr>, "ehsi_brg_ptr", "BRG"},
    {Selector<click_ehsi_rng_incr, click_ehsi_rng_decr>, "ehsi_rng", "RANGE"},
    {Selector<click_ehsi_mode_incr, click_ehsi_mode_decr>, "ehsi_mode", "MODE"},
    {Selector<click_ehsi_crs_mode_incr, click_ehsi_crs_mode_decr>, "ehsi_crs_mode", "CRS"},
    {Button<click_ehsi_ptr2_button>, "ehsi_ptr2_button", "PTR2"},
    {Button<click_ehsi_data_button>, "ehsi_data_button", "DATA"},
    {Button<click_ehsi_nav_button>, "ehsi_nav_button", "NAV"},
    {Button<click_ehsi_arpt_button>, "ehsi_arpt_button", "ARPT"},
    {Button<click_ehsi_wpt_button>, "ehsi_wpt_button", "WPT"})

void EfisCtrlGaugeCallback(GaugeHeader* gauge, int32_t service_id, uint32_t) {
    if (service_id != kServiceBeforeUpdate) return;
    ElementHeader* head = panel::Head(gauge);
    // A bearing source of off matches no pair; the background alone stands for that position.
    panel::ShowPositions(head, ehsi_brg_ptr,
                         {{1, kEhsiBrgWpt}, {2, kEhsiBrgAdf}, {3, kEhsiBrgVor}});
    // The 10 range has no image of its own, so at 10 all five are hidden. A range of 80 matches
    // index 2 and shows element 6.
    const double ranges[5] = {20.0, 40.0, 80.0, 160.0, 320.0};
    for (int i = 0; i < 5; ++i) panel::SetShown(head, 4 + i, ehsi_rng == ranges[i]);
    // The second numbers are values of ehsi_mode, and below of ehsi_crs_mode, written out. They
    // must stay in step with the constants in kModes and kCourseSources.
    panel::ShowPositions(head, ehsi_mode, {{9, 4}, {10, 2}, {11, 3}});
    panel::ShowPositions(head, ehsi_crs_mode, {{12, 1}, {13, 3}});
    panel::SetShown(head, kEfisLitText,
                    panel::LitTextShown("zv_fwdconsole_lit_text", fwdconsole_lit_text_id));
}

ElementHeader* DHSET_element_list[] = {&dhset_background, nullptr};
// The decision-height knob names its lowering handler first, so a left click lowers and a right
// click raises, whereas on the EFIS selectors left steps clockwise.
MouseRect DHSET_mouse_rects[] = {
    Parent(0, 0, 123, 57),
    Child(14, 6, 30, 30, panel::kBothRepeating, Selector<click_zv_dh_decr, click_zv_dh_incr>),
    Child(54, 17, 24, 24, panel::kBothRepeating, TwoButtonKnob<click_zv_pfd_brt>),
    Child(91, 19, 24, 24, panel::kBothRepeating, TwoButtonKnob<click_zv_nd_brt>),
    kParentEnd,
    kListEnd,
};
ZV_CONTROL_NAMES(DHSET, {Selector<click_zv_dh_decr, click_zv_dh_incr>, "zv_dh", "DH"},
                 {TwoButtonKnob<click_zv_pfd_brt>, "zv_pfd_brt", "PFD BRT"},
                 {TwoButtonKnob<click_zv_nd_brt>, "zv_nd_brt", "ND BRT"})
