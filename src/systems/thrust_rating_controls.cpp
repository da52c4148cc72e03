// The thrust rating panel's knobs and buttons, the N1 SET knobs, the landing-flap and steep
// approach buttons, and the transponder's IDENT and TCAS range buttons. None of them clicks.
#include <cmath>
#include <iterator>

#include "fms/avionics_update.h"
#include "fms/takeoff_speeds.h"
#include "frame/control_state.h"
#include "frame/data_exchange.h"
#include "frame/fsv.h"
#include "frame/gauge_declarations.h"
#include "frame/host_services.h"
#include "frame/speed_entries.h"
#include "platform/control_names.h"
#include "systems/annunciators.h"
#include "systems/cockpit_timers.h"
#include "systems/control_actions.h"
#include "systems/panel_pattern.h"

extern FsVars fsv;

namespace {

constexpr uint32_t kOffsetTransponderIdent = 0x7B93;
constexpr int32_t kIdentFrames = 108;

// One value the inner knob sets: where it starts from "not set", its step bounds.
template <typename T>
void StepSetting(T& value, T not_set, T first, T low, T high, int direction) {
    // The first click only puts in the starting value, whichever way the knob turns: an unset V1
    // goes from 0 to 100, and the next click up makes it 101.
    if (value == not_set) {
        value = first;
        return;
    }
    // The last step is shortened to end on the bound, which matters for a temperature with a
    // fraction: 49.6 goes up to 50.0, not 50.6. A value already beyond a bound does not jump back
    // but can be stepped towards the range.
    if (direction < 0 && value > low) value = value - 1 < low ? low : value - 1;
    if (direction > 0 && value < high) value = value + 1 > high ? high : value + 1;
}

// The outer knob's position picks the setting that is stepped. In a position without a case, such
// as kTrpKnobN1, nothing is stepped, but the speeds are still looked up.
void TurnInnerKnob(int direction) {
    switch (trp_knob_pos) {
        case kTrpKnobTemp: {
            const double oat = fsv.outside_air_temp();
            // Without a reading there is nothing to start from: it stays not set.
            if (trp_temp == -999.0 && !std::isfinite(oat)) break;
            StepSetting(trp_temp, -999.0, oat, -50.0, 50.0, direction);
            break;
        }
        case kTrpKnobV1:
            StepSetting(trp_v1, 0, 100, 80, 220, direction);
            v1 = trp_v1;
            break;
        case kTrpKnobVr:
            StepSetting(trp_vr, 0, 120, 80, 200, direction);
            vr = trp_vr;
            break;
        case kTrpKnobV2:
            StepSetting(trp_v2, 0, 140, 100, 320, direction);
            break;
        default:
            break;
    }
    // Keeps the speeds set on the panel and refreshes V2 from its table.
    LookupTakeoffSpeeds(to_flaps, 1);
}

// Called after every outer-knob click, also when the knob was already at its stop.
void PublishKnob() { controls::Publish("trp_knob_pos", trp_knob_pos); }

// Ties one N1 SET knob to its variables by pointer, so one function can work all four.
struct N1Knob {
    int32_t* position;
    double* reference;
    const char* name;
};
// Indexed by engine number less one, by the click handlers and by ShowEngaged.
const N1Knob kN1Knobs[4] = {
    {&n1_set_button1_pos, &trp_n1_ref1, "n1_set_button1"},
    {&n1_set_button2_pos, &trp_n1_ref2, "n1_set_button2"},
    {&n1_set_button3_pos, &trp_n1_ref3, "n1_set_button3"},
    {&n1_set_button4_pos, &trp_n1_ref4, "n1_set_button4"},
};

// Button 2 switches the knob between 0 and 1, and button 1 turns it, but only while it is at 1.
// The limits are tested before the step: 98.5 goes up to 99.5 and stops there, and 0.5 does not go
// down, so a step never makes the reference negative.
void TurnN1Knob(const N1Knob& knob, int32_t button, bool up) {
    if (button == 2) {
        *knob.position = *knob.position == 0 ? 1 : 0;
    } else if (button == 1 && *knob.position == 1) {
        double& ref = *knob.reference;
        if (up && ref < 99.0) ref += 1.0;
        if (!up && ref >= 1.0) ref -= 1.0;
    }
    controls::Publish(knob.name, *knob.position);
}

}  // namespace

// The outer knob stops at kTrpKnobN1 and kTrpKnobV2 and does not wrap round.
void click_trp_otr_knob_decr(int32_t) {
    if (trp_knob_pos > kTrpKnobN1) --trp_knob_pos;
    PublishKnob();
}
void click_trp_otr_knob_incr(int32_t) {
    if (trp_knob_pos < kTrpKnobV2) ++trp_knob_pos;
    PublishKnob();
}
void click_trp_inr_knob_decr(int32_t) { TurnInnerKnob(-1); }
void click_trp_inr_knob_incr(int32_t) { TurnInnerKnob(+1); }

// Swaps states 1 and 2. In state 0 the button does nothing.
void click_trp_upper_button(int32_t) {
    if (trp_state > 0) trp_state = trp_state == 1 ? 2 : 1;
}
// From any other rating the first press gives kRatingToMax; a second press gives kRatingToRedu.
void click_trp_to_button(int32_t) {
    trp_n1_mode = trp_n1_mode == kRatingToMax ? kRatingToRedu : kRatingToMax;
}
// The continuous and climb ratings are taken only off the ground. A press on the ground leaves the
// mode as it was.
void click_trp_mct_button(int32_t) {
    if (fsv.on_ground() == 0) trp_n1_mode = kRatingMct;
}
void click_trp_clb_button(int32_t) {
    if (fsv.on_ground() == 0)
        trp_n1_mode = trp_n1_mode == kRatingClbMax ? kRatingClbNrm : kRatingClbMax;
}

// With button 2 the incr and decr handlers do the same, since the direction counts only for a
// turn.
void click_n1_set_button1_incr(int32_t button) { TurnN1Knob(kN1Knobs[0], button, true); }
void click_n1_set_button1_decr(int32_t button) { TurnN1Knob(kN1Knobs[0], button, false); }
void click_n1_set_button2_incr(int32_t button) { TurnN1Knob(kN1Knobs[1], button, true); }
void click_n1_set_button2_decr(int32_t button) { TurnN1Knob(kN1Knobs[1], button, false); }
void click_n1_set_button3_incr(int32_t button) { TurnN1Knob(kN1Knobs[2], button, true); }
void click_n1_set_button3_decr(int32_t button) { TurnN1Knob(kN1Knobs[2], button, false); }
void click_n1_set_button4_incr(int32_t button) { TurnN1Knob(kN1Knobs[3], button, true); }
void click_n1_set_button4_decr(int32_t button) { TurnN1Knob(kN1Knobs[3], button, false); }

// Swaps the landing flap between 33 and 24. Going back to 33 is always allowed. The reference
// speed is looked up last, from the new choice.
void click_annun_landflapp(int32_t) {
    if (land_flap_sel == 33) {
        // Flap 24 is a landing choice: not on the ground, not with the steep approach.
        if (fsv.on_ground() == 0 && s_app_selected == 0) land_flap_sel = 24;
    } else {
        land_flap_sel = 33;
    }
    controls::Publish("annun_landflapp", annun_landflapp);
    LookupVref();
}

// Selecting the steep approach also forces flap 33, which keeps the rule that 24 and the steep
// approach never go together. Deselecting it leaves the flap at 33.
void click_annun_s_app(int32_t) {
    if (s_app_selected == 0) {
        s_app_selected = 1;
        land_flap_sel = 33;
    } else {
        s_app_selected = 0;
    }
    controls::Publish("annun_s_app", annun_s_app);
    LookupVref();
}

// The named variable and the timer are set even when the exchange does not open, so the panel's
// side of IDENT does not depend on it. The byte written stays in scope until ExchangeProcess has
// run.
void click_transponder_ident(int32_t) {
    if (ExchangeOpen()) {
        const uint8_t ident = 1;
        ExchangeWrite(kOffsetTransponderIdent, 1, &ident);
        ExchangeProcess();
    }
    ExchangeClose();
    set_named_variable_value(check_named_variable("859id"), 1.0);
    xpdr_ident_timer = kIdentFrames;
}

// Steps 5, 10, 20, 40. Any value other than 5 or 10 gives 40, so 40 stays where it is.
void click_tcas_rng_incr(int32_t) {
    vsi_tcas_rng = vsi_tcas_rng == 5.0 ? 10.0 : vsi_tcas_rng == 10.0 ? 20.0 : 40.0;
}
// 40 goes to 20, 20 to 10, and 10 stays.
void click_tcas_rng_decr(int32_t) { vsi_tcas_rng = vsi_tcas_rng == 40.0 ? 20.0 : 10.0; }

// --- The N1 SET and landing-flap gauges ------------------------------------------------------

namespace {

using panel::Child;
using panel::kListEnd;
using panel::kParentEnd;
using panel::Parent;

// Shared by the four gauges. Element 1 is the switch image that ShowEngaged shows or hides.
constexpr panel::ElementSpec kN1SetSpecs[] = {panel::Background(534),
                                              panel::SwitchImage(532, 0, 0)};
panel::ElementChain n1set1_chain(&N1SET1_gauge, kN1SetSpecs);
panel::ElementChain n1set2_chain(&N1SET2_gauge, kN1SetSpecs);
panel::ElementChain n1set3_chain(&N1SET3_gauge, kN1SetSpecs);
panel::ElementChain n1set4_chain(&N1SET4_gauge, kN1SetSpecs);

// Makes a mouse function of a click handler. The flags go along because the handler must know
// which button was used.
template <void (*Handler)(int32_t)>
int32_t TwoButtonMouse(PixPoint*, uint32_t flags) {
    return panel::TwoButton(flags, Handler);
}

void ShowEngaged(GaugeHeader* gauge, int32_t service_id, int engine) {
    if (service_id != kServiceBeforeDraw) return;
    panel::SetShown(panel::Head(gauge), 1, *kN1Knobs[engine].position == 1);
}

// The callback uses these places: 1 for flap 24, 2 for any other flap, 3 for a steep approach
// selected but not configured, and 4 for one configured.
constexpr panel::ElementSpec kLandflappSpecs[] = {panel::Background(548), panel::Lamp(564, 0, 0),
                                                  panel::Lamp(562, 0, 14), panel::Lamp(552, 0, 28),
                                                  panel::Lamp(550, 0, 42)};
panel::ElementChain landflapp_chain(&LANDFLAPP_SAPP_gauge, kLandflappSpecs);

int32_t mouse_annun_landflapp(PixPoint*, uint32_t) {
    click_annun_landflapp(0);
    return 0;
}
int32_t mouse_annun_s_app(PixPoint*, uint32_t) {
    click_annun_s_app(0);
    return 0;
}

}  // namespace

// The number is pasted into the names, so each gauge needs a chain called n1set<number>_chain and
// a pair of click handlers in the same pattern. The callback passes n - 1 as the index into
// kN1Knobs.
#define ZV_N1SET_GAUGE(n)                                                                         \
    ElementHeader* N1SET##n##_element_list[] = {&n1set##n##_chain.elements[0].header, nullptr};   \
    MouseRect N1SET##n##_mouse_rects[] = {                                                        \
        Parent(0, 0, 18, 18),                                                                     \
        Child(0, 0, 9, 18, panel::kBothRepeating, TwoButtonMouse<click_n1_set_button##n##_decr>,  \
              kCursorDownArrow),                                                                  \
        Child(10, 0, 9, 18, panel::kBothRepeating, TwoButtonMouse<click_n1_set_button##n##_incr>, \
              kCursorUpArrow),                                                                    \
        kParentEnd,                                                                               \
        kListEnd,                                                                                 \
    };                                                                                            \
    ZV_CONTROL_NAMES(                                                                             \
        N1SET##n,                                                                                 \
        {TwoButtonMouse<click_n1_set_button##n##_decr>, "n1_set_button" #n, "N1 SET " #n},        \
        {TwoButtonMouse<click_n1_set_button##n##_incr>, "n1_set_button" #n, "N1 SET " #n})        \
    void N1set##n##GaugeCallback(GaugeHeader* gauge, int32_t service_id, uint32_t) {              \
        ShowEngaged(gauge, service_id, n - 1);                                                    \
    }
ZV_N1SET_GAUGE(1)
ZV_N1SET_GAUGE(2)
ZV_N1SET_GAUGE(3)
ZV_N1SET_GAUGE(4)
#undef ZV_N1SET_GAUGE

ElementHeader* LANDFLAPP_SAPP_element_list[] = {&landflapp_chain.elements[0].header, nullptr};
// The upper half of the gauge is the landing flap and the lower half the steep approach.
MouseRect LANDFLAPP_SAPP_mouse_rects[] = {
    Parent(0, 0, 28, 57),
    Child(0, 0, 28, 28, kMouseLeftSingle, mouse_annun_landflapp),
    Child(0, 29, 28, 28, kMouseLeftSingle, mouse_annun_s_app),
    kParentEnd,
    kListEnd,
};
ZV_CONTROL_NAMES(LANDFLAPP_SAPP, {mouse_annun_landflapp, "annun_landflapp", "LAND FLAP"},
                 {mouse_annun_s_app, "annun_s_app", "S APP"})

void LandflappSappGaugeCallback(GaugeHeader* gauge, int32_t service_id, uint32_t) {
    if (service_id != kServiceBeforeUpdate) return;
    ElementHeader* head = panel::Head(gauge);
    // Takes back flap 24 once on the ground. It comes before the power test, so it also happens
    // with the lamps dark.
    if (fsv.on_ground() != 0 && land_flap_sel == 24) land_flap_sel = 33;
    // Without power all four lamps are out, and the lamp test cannot light them.
    if (EMER_DC == 0) {
        panel::SetRange(head, 1, 4, false);
        return;
    }
    if (lamp_test_main == 1) {
        panel::SetRange(head, 1, 4, true);
        return;
    }
    // Without a steep approach lamps 3 and 4 are both out. Of lamps 1 and 2 exactly one is lit.
    const bool steep = s_app_selected == 1;
    panel::SetShown(head, 4, steep && annun_s_app == kSAppConfigured);
    panel::SetShown(head, 3, steep && annun_s_app != kSAppConfigured);
    panel::SetShown(head, 1, land_flap_sel == 24);
    panel::SetShown(head, 2, land_flap_sel != 24);
}
