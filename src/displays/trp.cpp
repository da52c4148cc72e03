// The thrust rating panel: its lit buttons and knob icons, and the glass window, whose draw is
// also where the rated N1 of the selected rating is computed for the autothrottle and the EICAS.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "displays/draw_kit.h"
#include "displays/system_displays.h"
#include "fms/avionics_update.h"
#include "frame/avionics_state.h"
#include "frame/control_state.h"
#include "frame/display_support.h"
#include "frame/flash_counter.h"
#include "frame/gauge_declarations.h"
#include "frame/module_entry.h"
#include "platform/control_names.h"
#include "systems/control_actions.h"

namespace {

// Marks a temperature that has not been set. It is compared for exact equality, both before the
// rating is computed and before the window shows the temperature.
constexpr double kTempNotSet = -999.0;
// Applied last, after the deductions and the climb addition.
constexpr double kRatedN1Cap = 97.0;

}  // namespace

// Each rating has two limits: `a` rises with temperature and `b` falls with it, and the lower one
// counts. For kRatingToMax at altitude 0 and 15 degrees, a = 94.22 and b = 96.93, giving 94.2; at
// 30 degrees, a = 96.75 and b = 94.45, so `b` takes over. When the result is false `*rated` is
// left untouched, so the caller must test it before using the value.
bool ComputeRatedN1(double* rated) {
    const double h = alt;
    const double t = trp_temp;
    // Without a temperature (from load until start-up sets the outside air's) the formulas give
    // strongly negative limits that would reach the autothrottle.
    if (t == kTempNotSet || !std::isfinite(t) || !std::isfinite(h)) return false;
    double a = 0.0;
    double b = 0.0;
    switch (trp_n1_mode) {
        case kRatingToMax:
            a = 91.7 + 0.0050041 * h + 0.16833 * t;
            b = 99.4 - 0.165 * t;
            break;
        case kRatingToRedu:
            a = 88.9 + 0.0045119 * h + 0.165 * t;
            // The temperature slope itself depends on altitude here: at 1000 it is -0.02817 -
            // 0.04333 = -0.0715 per degree.
            b = 93.1 + 0.0007383 * h + (-0.00002817 * h - 0.04333) * t;
            break;
        case kRatingMct:
            a = 88.1 + 0.0019685 * h + 0.15857 * t;
            b = 98.71 + 0.0003157 * h - 0.17667 * t;
            break;
        // Both climb ratings share these limits; kRatingClbMax gets its extra 1.9 further down.
        case kRatingClbMax:
        case kRatingClbNrm:
            a = 84.6 + 0.0019685 * h + 0.15429 * t;
            b = 95.3 - 0.19 * t;
            break;
        default:
            return false;
    }
    // One switch is enough for the full deduction; it doesn't grow with the number of engines.
    const bool engine_ice = eng1_anti_ice_switch == 1 || eng2_anti_ice_switch == 1 ||
                            eng3_anti_ice_switch == 1 || eng4_anti_ice_switch == 1;
    const bool wing_ice = outer_wing_anti_ice_switch == 1 || inner_wing_anti_ice_switch == 1 ||
                          tail_anti_ice_switch == 1;
    // The deductions add up: with engine and wing or tail anti-ice on, 4.5 comes off the lower
    // limit.
    double n1 = (a > b ? b : a) - (engine_ice ? 2.5 : 0.0) - (wing_ice ? 2.0 : 0.0);
    // Added before the cap, so it can't lift the result past 97.0. At altitude 10000 and 0
    // degrees, b = 95.3 is the lower limit, 1.9 makes it 97.2, and the result is 97.0.
    if (trp_n1_mode == kRatingClbMax) n1 += 1.9;
    *rated = n1 > kRatedN1Cap ? kRatedN1Cap : n1;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Gauge.

namespace {

// Adapts the click handlers, which take one integer and return nothing, to the signature of the
// mouse table.
int32_t KnobAction(void (*handler)(int32_t)) {
    handler(0);
    return 0;
}

}  // namespace

int32_t mouse_trp_otr_knob_decr(PixPoint*, uint32_t) { return KnobAction(click_trp_otr_knob_decr); }
int32_t mouse_trp_otr_knob_incr(PixPoint*, uint32_t) { return KnobAction(click_trp_otr_knob_incr); }
int32_t mouse_trp_inr_knob_decr(PixPoint*, uint32_t) { return KnobAction(click_trp_inr_knob_decr); }
int32_t mouse_trp_inr_knob_incr(PixPoint*, uint32_t) { return KnobAction(click_trp_inr_knob_incr); }
int32_t mouse_trp_upper_button(PixPoint*, uint32_t) { return KnobAction(click_trp_upper_button); }
int32_t mouse_trp_to_button(PixPoint*, uint32_t) { return KnobAction(click_trp_to_button); }
int32_t mouse_trp_mct_button(PixPoint*, uint32_t) { return KnobAction(click_trp_mct_button); }
int32_t mouse_trp_clb_button(PixPoint*, uint32_t) { return KnobAction(click_trp_clb_button); }

namespace {

struct TrpIcon {
    uint32_t image;
    PixPoint at;
};
// The order is fixed by TrpGaugeCallback, which addresses icons by position. The window is element
// 1, so entry i here is element i + 2: the first four belong to the knob, the next two to
// `trp_state` and the last five to the rating modes.
constexpr TrpIcon kTrpIcons[11] = {
    {1636, {88, 203}},  {1638, {88, 203}},  {1640, {88, 203}},  {1648, {88, 203}},
    {1650, {47, 28}},   {1652, {47, 28}},   {1666, {34, 117}},  {1656, {34, 117}},
    {1668, {100, 116}}, {1666, {164, 120}}, {1654, {164, 120}},
};

// Each row is a list of one element: slot 0 links to the next element and slot 1 stays null to end
// it. The elements thus form one chain, from the face through the window to the eleven icons.
ElementHeader* trp_next[13][2] = {};
IconElement trp_icons[11];
ElementHeader trp_window = {kElementStaticImage,
                            1414,
                            {125, 45},
                            kImageDrawnSurface,
                            &TRP_gauge,
                            trp_next[1],
                            nullptr,
                            0,
                            0,
                            nullptr};
ElementHeader trp_face = {kElementStaticImage, 1624,    {0, 0}, 0, &TRP_gauge,
                          trp_next[0],         nullptr, 0,      0, nullptr};

// Builds the chain and puts every icon back to hidden; the callback shows those that apply. It can
// be run again at any time, as ResetTrpState does, because it overwrites each icon whole.
void LayOutTrpIcons() {
    trp_next[0][0] = &trp_window;
    for (int i = 0; i < 11; ++i) {
        trp_icons[i] =
            IconElement{{kElementIcon, kTrpIcons[i].image, kTrpIcons[i].at, kImageHidden,
                         &TRP_gauge, i < 10 ? trp_next[i + 2] : nullptr, nullptr, 0, 0, nullptr},
                        1,
                        1.0,
                        0.0};
        // Row i + 1 belongs to the element before icon i: row 1 is the window's, row 2 that of
        // icon 0. The last icon gets no row and ends the chain.
        trp_next[i + 1][0] = &trp_icons[i].header;
    }
}

// A static object whose constructor links the chain at module load, before a callback can use it.
// It must stay below the arrays it fills, since objects in one source file are initialised in
// order of definition.
struct LayOut {
    LayOut() { LayOutTrpIcons(); }
} lay_out_trp;

}  // namespace

ElementHeader* TRP_element_list[] = {&trp_face, nullptr};

// Child rectangles are placed relative to their parent: the left half of each knob turns it down
// and the right half up. The knobs repeat while the button is held; the push buttons take single
// clicks.
MouseRect TRP_mouse_rects[] = {
    // The inner knob sits inside the outer ring's square and the host gives a click to the first
    // rectangle that holds it: the inner one must come first or it could never be turned.
    {kMouseRectParent, 103, 219, 40, 40, kCursorNone, 0, nullptr},
    {kMouseRectChild, 0, 0, 20, 40, kCursorDownArrow, kMouseLeftSingle | kMouseDownRepeat,
     mouse_trp_inr_knob_decr},
    {kMouseRectChild, 21, 0, 20, 40, kCursorUpArrow, kMouseLeftSingle | kMouseDownRepeat,
     mouse_trp_inr_knob_incr},
    {kMouseRectParentEnd, 0, 0, 0, 0, kCursorNone, 0, nullptr},
    {kMouseRectParent, 69, 182, 100, 100, kCursorNone, 0, nullptr},
    {kMouseRectChild, 0, 0, 50, 100, kCursorDownArrow, kMouseLeftSingle | kMouseDownRepeat,
     mouse_trp_otr_knob_decr},
    {kMouseRectChild, 51, 0, 50, 100, kCursorUpArrow, kMouseLeftSingle | kMouseDownRepeat,
     mouse_trp_otr_knob_incr},
    {kMouseRectParentEnd, 0, 0, 0, 0, kCursorNone, 0, nullptr},
    {kMouseRectParent, 47, 31, 50, 52, kCursorHand, kMouseLeftSingle, mouse_trp_upper_button},
    {kMouseRectParentEnd, 0, 0, 0, 0, kCursorNone, 0, nullptr},
    {kMouseRectParent, 35, 115, 50, 52, kCursorHand, kMouseLeftSingle, mouse_trp_to_button},
    {kMouseRectParentEnd, 0, 0, 0, 0, kCursorNone, 0, nullptr},
    {kMouseRectParent, 99, 119, 50, 52, kCursorHand, kMouseLeftSingle, mouse_trp_mct_button},
    {kMouseRectParentEnd, 0, 0, 0, 0, kCursorNone, 0, nullptr},
    {kMouseRectParent, 163, 116, 50, 52, kCursorHand, kMouseLeftSingle, mouse_trp_clb_button},
    {kMouseRectParentEnd, 0, 0, 0, 0, kCursorNone, 0, nullptr},
    {kMouseRectEnd, 0, 0, 0, 0, kCursorNone, 0, nullptr},
};
ZV_CONTROL_NAMES(TRP, {mouse_trp_inr_knob_decr, "trp_inr_knob", "INNER"},
                 {mouse_trp_inr_knob_incr, "trp_inr_knob", "INNER"},
                 {mouse_trp_otr_knob_decr, "trp_otr_knob", "OUTER"},
                 {mouse_trp_otr_knob_incr, "trp_otr_knob", "OUTER"},
                 {mouse_trp_upper_button, "trp_upper_button", "UPPER"},
                 {mouse_trp_to_button, "trp_to_button", "TO"},
                 {mouse_trp_mct_button, "trp_mct_button", "MCT"},
                 {mouse_trp_clb_button, "trp_clb_button", "CLB"})

void TrpGaugeCallback(GaugeHeader* gauge, int32_t service_id, uint32_t) {
    ElementHeader* const* list = gauge && gauge->elements ? gauge->elements : TRP_element_list;
    if (DisplayGaugeLifecycle(service_id, &TRP_gauge, list, true, false)) return;
    if (service_id != kServiceBeforeDraw) return;
    ElementHeader* head = list[0];
    // Icons are refreshed only at these two counts of the flash counter, so a turned knob or
    // pressed button may show a little later than the window, which is drawn on every call.
    if (global_flash_ctr == 0 || global_flash_ctr == 8) {
        for (int32_t pos = kTrpKnobTemp; pos <= kTrpKnobV2; ++pos) {
            // Exactly the icon whose position equals the knob's is shown. These icons don't depend
            // on DC2, unlike the button lights below.
            ShowElement(head, pos, trp_knob_pos == pos);
        }
        const bool dc2 = DC2 != 0;
        ShowElement(head, 6, dc2 && trp_state == 1);
        ShowElement(head, 7, dc2 && trp_state == 2);
        for (int32_t mode = kRatingToMax; mode <= kRatingClbNrm; ++mode) {
            // Modes 1 to 5 map to elements 8 to 12, the last five icons; without DC2 all of them
            // are dark.
            ShowElement(head, 7 + mode, dc2 && trp_n1_mode == mode);
        }
    }
    UpdateAvionics();
    DrawIntoElement(GetNthElement(head, 1),
                    [](void* hdc, const int32_t* size) { DrawTrp(trp_display, hdc, size, 1); });
}

// ---------------------------------------------------------------------------------------------
// Window.

void DrawTrp(GaugeDisplay& display, void* hdc, const int32_t* size, int32_t) {
    gfx::Graphics* g = OpenSmallDisplay(display, hdc, size, 0, gfx::kSmoothingModeHighQuality);
    if (!g) return;
    gfx::GraphicsClear(g, 0x00000000u);
    // Without DC2 the window stays blank and RenderTrp is not run, so `trp_n1_ref` is not updated
    // and keeps its last value.
    if (DC2 != 0) {
        gfx::SetTextRenderingHint(g, gfx::kTextRenderingHintAntiAlias);
        RenderTrp(display, g);
    } else {
        gfx::GraphicsClear(g, 0x00000000u);
    }
    gfx::DeleteGraphics(g);
}

// Computes the rating on each draw whichever value the knob selects, because `trp_n1_ref` is used
// outside this display. The knob decides only what is written in the window.
void RenderTrp(const GaugeDisplay& display, GdipGraphicsHolder* g) {
    DrawKit kit(g);
    kit.DesignScale(display.width, display.height, 53.0, 27.0);
    double rated = 0.0;
    const bool computed = ComputeRatedN1(&rated);
    // Stored only on success: an unset temperature or an unknown mode leaves the previous
    // reference in force.
    if (computed) trp_n1_ref = rated;

    char text[32] = "";
    const bool temp_set = trp_temp != kTempNotSet && std::isfinite(trp_temp);
    auto three_digits = [&](double v, bool set) {
        if (set) {
            // Rounds to a whole number and pads to three characters: 7 becomes "007" and -5
            // becomes "-05".
            std::snprintf(text, sizeof text, "%03.0f", v);
        } else {
            std::snprintf(text, sizeof text, "---");
        }
    };
    switch (trp_knob_pos) {
        case kTrpKnobN1:
            if (computed) {
                std::snprintf(text, sizeof text, "%2.1f", rated);
            } else {
                std::snprintf(text, sizeof text, "---");
            }
            break;
        case kTrpKnobTemp:
            three_digits(trp_temp, temp_set);
            break;
        case kTrpKnobV1:
            // For the three speeds zero means not set and shows dashes, whereas a temperature of 0
            // is a real value and shows "000".
            three_digits(trp_v1, trp_v1 != 0);
            break;
        case kTrpKnobVr:
            three_digits(trp_vr, trp_vr != 0);
            break;
        case kTrpKnobV2:
            three_digits(trp_v2, trp_v2 != 0);
            break;
        default:
            // An unknown knob position leaves the glass empty; the reference has already been
            // stored by then.
            return;
    }
    kit.Text(kit.Font(u"Quartz", 24.0f), kit.Brush(0xFFDEE6E9u), 0, 0, text);
}

// Hides all icons again and restores the window's drawn-surface flag. The icons that apply come
// back at the next refresh in TrpGaugeCallback.
void ResetTrpState() {
    LayOutTrpIcons();
    trp_window.image_flags = kImageDrawnSurface;
}
