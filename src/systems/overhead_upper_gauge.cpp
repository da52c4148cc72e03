// OVHD_UPPER, the upper overhead panel: yaw damper and guidance masters, brakes and spoilers,
// hydraulics, exterior and cabin lights, temperature controls, their legends and gauges.
#include <iterator>

#include "frame/control_state.h"
#include "frame/data_exchange.h"
#include "frame/fsv.h"
#include "frame/gauge_declarations.h"
#include "platform/control_names.h"
#include "systems/annunciators.h"
#include "systems/control_actions.h"
#include "systems/electrical_power.h"
#include "systems/mechanical_systems.h"
#include "systems/panel_chain.h"

using panel::Background;
using panel::Child;
using panel::ElementSpec;
using panel::kBothClicks;
using panel::kListEnd;
using panel::kParentEnd;
using panel::kSwitchDown;
using panel::kSwitchMid;
using panel::kSwitchOn;
using panel::Lamp;
using panel::NeedleAt;
using panel::Parent;
using panel::SwitchImage;

namespace {

// A row's place in this table is its element index, and that index is the only link to the tables
// below that show, light or move the picture. Inserting, removing or moving a row shifts the
// indices, so those tables and the range constants must change with it. Rows can share a place
// because each is another position of one control: 9 and 10 both sit at (56, 397), and with
// neither shown the background is left.
constexpr ElementSpec kSpecs[] = {
    Background(12608),
    // 1-24 guidance masters, ignition, brakes, spoilers and hydraulics (4 never shown).
    SwitchImage(kSwitchOn, 40, 293),
    SwitchImage(kSwitchOn, 84, 293),
    SwitchImage(580, 135, 299),
    SwitchImage(14208, 134, 293),
    SwitchImage(kSwitchOn, 200, 293),
    SwitchImage(kSwitchOn, 244, 293),
    SwitchImage(kSwitchOn, 288, 293),
    SwitchImage(kSwitchOn, 332, 293),
    SwitchImage(kSwitchDown, 56, 397),
    SwitchImage(kSwitchMid, 56, 397),
    SwitchImage(kSwitchDown, 56, 498),
    SwitchImage(kSwitchMid, 56, 498),
    SwitchImage(kSwitchDown, 162, 499),
    SwitchImage(kSwitchMid, 162, 499),
    SwitchImage(kSwitchOn, 238, 500),
    SwitchImage(kSwitchOn, 290, 500),
    SwitchImage(kSwitchOn, 334, 500),
    SwitchImage(kSwitchOn, 40, 745),
    SwitchImage(kSwitchDown, 136, 747),
    SwitchImage(kSwitchMid, 136, 747),
    SwitchImage(13648, 184, 747),
    SwitchImage(13632, 184, 747),
    SwitchImage(kSwitchOn, 235, 747),
    SwitchImage(kSwitchOn, 334, 747),
    // 25-42 lights, signs and temperature switches (28, 30, 35 never shown; 42 always).
    SwitchImage(kSwitchOn, 1189, 295),
    SwitchImage(kSwitchOn, 1244, 295),
    SwitchImage(kSwitchOn, 1300, 295),
    SwitchImage(kSwitchDown, 1210, 408),
    SwitchImage(kSwitchMid, 1210, 408),
    SwitchImage(kSwitchDown, 1278, 408),
    SwitchImage(kSwitchOn, 1278, 408),
    SwitchImage(kSwitchOn, 1188, 523),
    SwitchImage(kSwitchOn, 1243, 522),
    SwitchImage(kSwitchOn, 1300, 522),
    SwitchImage(kSwitchOn, 990, 670),
    SwitchImage(14592, 1046, 667),
    SwitchImage(kSwitchMid, 1046, 667),
    SwitchImage(kSwitchOn, 1109, 667),
    SwitchImage(kSwitchOn, 1178, 667),
    SwitchImage(14592, 1244, 667),
    SwitchImage(kSwitchMid, 1244, 667),
    SwitchImage(kSwitchOn, 1299, 670),
    // 43-65 legends.
    Lamp(14688, 451, 492),
    Lamp(14720, 156, 430),
    Lamp(14704, 215, 433),
    Lamp(14736, 265, 430),
    Lamp(16640, 320, 430),
    Lamp(16704, 156, 452),
    Lamp(16688, 212, 452),
    Lamp(16672, 265, 452),
    Lamp(17168, 320, 452),
    Lamp(16960, 27, 676),
    Lamp(16944, 81, 676),
    Lamp(16928, 135, 676),
    Lamp(16912, 186, 676),
    Lamp(16928, 239, 676),
    Lamp(16944, 293, 676),
    Lamp(16960, 347, 676),
    Lamp(16752, 26, 699),
    Lamp(16768, 81, 699),
    Lamp(16784, 135, 699),
    Lamp(16896, 186, 699),
    Lamp(16736, 239, 699),
    Lamp(16768, 293, 699),
    Lamp(16720, 347, 699),
    // 66-73 flight deck and 74-81 cabin temperature selectors, positions 2..9.
    SwitchImage(13664, 978, 756),
    SwitchImage(13680, 978, 756),
    SwitchImage(13696, 978, 756),
    SwitchImage(13712, 978, 756),
    SwitchImage(13824, 978, 756),
    SwitchImage(13840, 978, 756),
    SwitchImage(13856, 978, 756),
    SwitchImage(13872, 978, 756),
    SwitchImage(13888, 1285, 756),
    SwitchImage(13904, 1285, 756),
    SwitchImage(13920, 1285, 756),
    SwitchImage(13936, 1285, 756),
    SwitchImage(13952, 1285, 756),
    SwitchImage(13968, 1285, 756),
    SwitchImage(14080, 1285, 756),
    SwitchImage(14096, 1285, 756),
    // 82-88 needles, 89 the lit lettering.
    NeedleAt(1334, 73, 622),
    NeedleAt(1334, 163, 623),
    NeedleAt(1334, 252, 623),
    NeedleAt(1334, 340, 624),
    NeedleAt(1334, 1088, 786),
    NeedleAt(1334, 1164, 789),
    NeedleAt(1334, 1241, 785),
    Lamp(1302, 0, 0),
};
constexpr int kElementCount = 90;
// Catches a row added or dropped without a new count, which also sizes the visibility array in the
// callback. Two swapped rows pass unnoticed, since the total stays the same.
static_assert(std::size(kSpecs) == kElementCount);

constexpr int kAlwaysShown = 42;
// Both ends are included, so 43 to 65 covers 23 legends; the lamp test and the hide pass run over
// this same span.
constexpr int kFirstLamp = 43;
constexpr int kLastLamp = 65;
constexpr int kLitText = 89;

// Hydraulic contents: nothing in the systems changes them.
constexpr double kHydraulicContents = 77.0;

// On kDial82 a pressure of 2000 belongs to (73, 653), straight below the needle's place at (73,
// 622).
double YellowPressureNeedle(ElementHeader*) { return FiniteOrZero(yellow_hyd_pr); }
double GreenPressureNeedle(ElementHeader*) { return FiniteOrZero(green_hyd_pr); }
double ContentsNeedle(ElementHeader*) { return kHydraulicContents; }
// Without AC1 the needle gets 0.0, which on kDial86 is the second point, (1068, 790), and not the
// start of the scale at -20. The cabin duct needle on kDial88 behaves alike.
double FlightDeckDuctNeedle(ElementHeader*) { return AC1 != 0 ? fltdk_duct_temp : 0.0; }
// The unpowered 0.0 lies below kDial87's first point, which stands for 10.
double CabinTempNeedle(ElementHeader*) { return AC1 != 0 ? cabin_temp : 0.0; }
double CabinDuctNeedle(ElementHeader*) { return AC1 != 0 ? cabin_duct_temp : 0.0; }

// Each entry pairs a point in panel pixels with its value, in rising order of value. The points
// are absolute, so moving a needle's row in kSpecs means moving its dial by the same amount.
constexpr NeedlePoint kDial82[] = {{{48, 601}, 0}, {{73, 653}, 2000}, {{100, 601}, 4000}};
// The fixed contents of 77 fall between the second point, 50 at (164, 653), and the third, 100 at
// (190, 604).
constexpr NeedlePoint kDial83[] = {{{137, 605}, 0}, {{164, 653}, 50}, {{190, 604}, 100}};
constexpr NeedlePoint kDial84[] = {{{225, 605}, 0}, {{251, 653}, 50}, {{277, 604}, 100}};
constexpr NeedlePoint kDial85[] = {{{314, 601}, 0}, {{340, 653}, 2000}, {{367, 601}, 4000}};
constexpr NeedlePoint kDial86[] = {
    {{1070, 779}, -20}, {{1068, 790}, 0}, {{1090, 806}, 50}, {{1107, 785}, 100}};
constexpr NeedlePoint kDial87[] = {{{1137, 770}, 10}, {{1164, 818}, 20}, {{1191, 770}, 30}};
constexpr NeedlePoint kDial88[] = {
    {{1224, 779}, -20}, {{1222, 790}, 0}, {{1244, 806}, 50}, {{1261, 785}, 100}};

// One pivot serves all seven needles because they share image 1334.
constexpr PixPoint kPivot = {3, 0};
// Each element number must name a needle row of kSpecs. PanelChain silently skips an entry whose
// index is out of range or whose row is of another kind, and the intended needle is then left
// without a callback or dial.
constexpr panel::NeedleSpec kNeedles[] = {
    {82, kPivot, kDial82, YellowPressureNeedle}, {83, kPivot, kDial83, ContentsNeedle},
    {84, kPivot, kDial84, ContentsNeedle},       {85, kPivot, kDial85, GreenPressureNeedle},
    {86, kPivot, kDial86, FlightDeckDuctNeedle}, {87, kPivot, kDial87, CabinTempNeedle},
    {88, kPivot, kDial88, CabinDuctNeedle},
};

// Construction also registers the chain for ResetPanelElements. The chain keeps a pointer to
// kSpecs, from which a reset restores the load flags, and its needles point into the dial arrays,
// so these tables must live as long as the chain.
panel::PanelChain chain(&OVHD_UPPER_gauge, kSpecs, kNeedles);

// Ties one state variable to the images it selects. `count` must equal the number of entries
// filled in: the unused ones are {0, 0}, so counting one would make a state of 0 show the
// background and any other state hide it.
struct ControlImages {
    const int32_t* state;
    panel::PositionImage images[8];
    int count;
};
// A state value without an entry leaves the control with no image. The yaw damper at 1 shows both
// 1 and 2, and at 0 neither; the brake fans show 11 at 1, 12 at 3 and nothing at 2. Keep an
// element under one control, since a later entry overwrites the choice of an earlier one.
const ControlImages kPositions[] = {
    {&yaw_damper_switch, {{1, 1}, {2, 1}}, 2},
    {&fgc_select_switch, {{3, 2}}, 1},
    {&ovhd_autopilot_master_switch, {{5, 1}, {6, 1}}, 2},
    {&avionics_master_switch, {{7, 1}, {8, 1}}, 2},
    {&gnd_ign_switch, {{10, 1}, {9, 2}}, 2},
    {&brake_fans_switch, {{11, 1}, {12, 3}}, 2},
    {&antiskid_switch, {{14, 1}, {13, 2}}, 2},
    {&auto_splr_switch, {{15, 1}}, 1},
    {&yellow_lift_splr_switch, {{16, 1}}, 1},
    {&green_lift_splr_switch, {{17, 1}}, 1},
    {&eng2_pump_switch, {{18, 1}}, 1},
    {&dc_pump_switch, {{20, 1}, {19, 2}}, 2},
    {&ac_pump_switch, {{22, 1}, {21, 2}}, 2},
    {&ptu_switch, {{23, 1}}, 1},
    {&eng3_pump_switch, {{24, 1}}, 1},
    {&entry_light_switch, {{25, 1}}, 1},
    {&wing_lights_switch, {{26, 1}}, 1},
    {&logo_lights_switch, {{27, 1}}, 1},
    {&no_smoking_switch, {{29, 1}}, 1},
    {&cabin_emerg_switch, {{31, 1}}, 1},
    {&beacon_lights_switch, {{32, 1}}, 1},
    {&strobe_lights_switch, {{33, 1}}, 1},
    {&nav_lights_switch, {{34, 1}}, 1},
    {&flt_deck_warmcool_switch, {{36, 0}, {37, 1}}, 2},
    {&flt_deck_fan_switch, {{38, 1}}, 1},
    {&cabin_fan_switch, {{39, 1}}, 1},
    {&cabin_warmcool_switch, {{40, 0}, {41, 1}}, 2},
    {&fltdk_tmp_knob_pos,
     {{66, 2}, {67, 3}, {68, 4}, {69, 5}, {70, 6}, {71, 7}, {72, 8}, {73, 9}},
     8},
    {&cabin_tmp_knob_pos,
     {{74, 2}, {75, 3}, {76, 4}, {77, 5}, {78, 6}, {79, 7}, {80, 8}, {81, 9}},
     8},
};
// No state selects these rows, but they hold their indices: dropping them from kSpecs would
// renumber the rows that follow.
constexpr int kNeverShown[] = {4, 28, 30, 35};

// Legends with a lit condition; the others of 43..65 light only under the test.
struct Legend {
    int element;
    const int32_t* state;
};
// A state must be exactly 1 to light its legend. Elements must stay within 43 to 65, the range
// that the lamp test lights and the hide pass clears.
const Legend kLegends[] = {
    {44, &annun_antiskid_inop},       {48, &antiskid_inop_upper},
    {54, &annun_yellow_hyd_lo_press}, {56, &annun_green_hyd_lo_press},
    {59, &annun_hyd_eng2_vlv},        {60, &annun_yellow_hyd_air_lo},
    {63, &annun_hyd_ptu_vlv},         {64, &annun_green_hyd_air_lo},
    {65, &annun_hyd_eng3_vlv},
};

// Looked up again on every update, so it carries nothing from one update to the next.
int32_t zv_oh_lit_text_id = -1;

// A mouse function receives a point and flags but nothing that names the control, so the action is
// a template argument and each switch gets a function of its own.
template <void (*Action)(int32_t)>
int32_t TwoButtonSwitch(PixPoint*, uint32_t flags) {
    return panel::TwoButton(flags, Action);
}

}  // namespace

// The head is enough, as the other elements are reached through its links. `chain` is defined
// earlier in this file and is therefore constructed before this list is initialised.
ElementHeader* OVHD_UPPER_element_list[] = {chain.head(), nullptr};

#define ZV_SWITCH_RECT(handler, x, y, w, h, events) \
    Child(x, y, w, h, events, TwoButtonSwitch<handler>)
// The parent starts at (0, 0), so child boxes use the same pixels as kSpecs and should move with
// their images. One box can span a pair: the yaw damper's runs from x 40 to 130, over elements 1
// and 2 at x 40 and 84.
MouseRect OVHD_UPPER_mouse_rects[] = {
    Parent(0, 0, 1375, 843),
    ZV_SWITCH_RECT(click_yaw_damper_switch, 40, 290, 90, 62, kBothClicks),
    ZV_SWITCH_RECT(click_antiskid_switch, 161, 498, 42, 62, kBothClicks),
    ZV_SWITCH_RECT(click_brake_fans_switch, 55, 498, 42, 62, kBothClicks),
    ZV_SWITCH_RECT(click_yellow_lift_splr_switch, 291, 498, 42, 62, kBothClicks),
    ZV_SWITCH_RECT(click_green_lift_splr_switch, 334, 498, 42, 62, kBothClicks),
    ZV_SWITCH_RECT(click_auto_splr_switch, 238, 498, 42, 62, kBothClicks),
    ZV_SWITCH_RECT(click_gnd_ign_switch, 54, 396, 44, 66, kBothClicks),
    ZV_SWITCH_RECT(click_dc_pump_switch, 135, 744, 42, 62, kBothClicks),
    ZV_SWITCH_RECT(click_ac_pump_switch, 185, 744, 42, 62, kBothClicks),
    ZV_SWITCH_RECT(click_ptu_switch, 234, 744, 42, 62, kBothClicks),
    ZV_SWITCH_RECT(click_eng2_pump_switch, 38, 744, 42, 62, kBothClicks),
    ZV_SWITCH_RECT(click_eng3_pump_switch, 334, 744, 42, 62, kBothClicks),
    ZV_SWITCH_RECT(click_flt_deck_warmcool_switch, 1044, 666, 42, 62, panel::kBothRepeating),
    ZV_SWITCH_RECT(click_flt_deck_fan_switch, 1107, 666, 42, 62, panel::kBothRepeating),
    ZV_SWITCH_RECT(click_cabin_fan_switch, 1178, 666, 42, 62, panel::kBothRepeating),
    ZV_SWITCH_RECT(click_cabin_warmcool_switch, 1242, 666, 42, 62, panel::kBothRepeating),
    ZV_SWITCH_RECT(click_entry_light_switch, 1189, 295, 42, 62, kBothClicks),
    ZV_SWITCH_RECT(click_wing_lights_switch, 1245, 295, 42, 62, kBothClicks),
    ZV_SWITCH_RECT(click_logo_lights_switch, 1300, 295, 42, 62, kBothClicks),
    ZV_SWITCH_RECT(click_no_smoking_switch, 1210, 408, 42, 62, kBothClicks),
    ZV_SWITCH_RECT(click_cabin_emerg_switch, 1278, 408, 42, 62, kBothClicks),
    ZV_SWITCH_RECT(click_beacon_lights_switch, 1188, 523, 42, 62, kBothClicks),
    ZV_SWITCH_RECT(click_strobe_lights_switch, 1244, 523, 42, 62, kBothClicks),
    ZV_SWITCH_RECT(click_nav_lights_switch, 1300, 523, 42, 62, kBothClicks),
    ZV_SWITCH_RECT(click_cabin_tmp_knob, 1284, 754, 70, 70, kBothClicks),
    ZV_SWITCH_RECT(click_fltdk_tmp_knob, 977, 754, 70, 70, kBothClicks),
    ZV_SWITCH_RECT(click_fgc_select_switch, 135, 298, 59, 59, kBothClicks),
    ZV_SWITCH_RECT(click_autopilot_master_switch, 198, 289, 88, 66, kBothClicks),
    ZV_SWITCH_RECT(click_avionics_master_switch, 288, 289, 88, 66, kBothClicks),
    kParentEnd,
    // An empty box that takes no clicks.
    Parent(0, 0, 72, 28),
    kParentEnd,
    kListEnd,
};
// Follows the order of the child boxes above. Both tables name the same template instantiations,
// so a control has the same function pointer in each.
ZV_CONTROL_NAMES(
    OVHD_UPPER, {TwoButtonSwitch<click_yaw_damper_switch>, "yaw_damper_switch", "YAW DAMPER"},
    {TwoButtonSwitch<click_antiskid_switch>, "antiskid_switch", "ANTISKID"},
    {TwoButtonSwitch<click_brake_fans_switch>, "brake_fans_switch", "BRAKE FANS"},
    {TwoButtonSwitch<click_yellow_lift_splr_switch>, "yellow_lift_splr_switch", "YELLOW LIFT SPLR"},
    {TwoButtonSwitch<click_green_lift_splr_switch>, "green_lift_splr_switch", "GREEN LIFT SPLR"},
    {TwoButtonSwitch<click_auto_splr_switch>, "auto_splr_switch", "AUTO SPLR"},
    {TwoButtonSwitch<click_gnd_ign_switch>, "gnd_ign_switch", "GND IGN"},
    {TwoButtonSwitch<click_dc_pump_switch>, "dc_pump_switch", "DC PUMP"},
    {TwoButtonSwitch<click_ac_pump_switch>, "ac_pump_switch", "AC PUMP"},
    {TwoButtonSwitch<click_ptu_switch>, "ptu_switch", "PTU"},
    {TwoButtonSwitch<click_eng2_pump_switch>, "eng2_pump_switch", "ENG2 PUMP"},
    {TwoButtonSwitch<click_eng3_pump_switch>, "eng3_pump_switch", "ENG3 PUMP"},
    {TwoButtonSwitch<click_flt_deck_warmcool_switch>, "flt_deck_warmcool_switch",
     "FLT DECK WARMCOOL"},
    {TwoButtonSwitch<click_flt_deck_fan_switch>, "flt_deck_fan_switch", "FLT DECK FAN"},
    {TwoButtonSwitch<click_cabin_fan_switch>, "cabin_fan_switch", "CABIN FAN"},
    {TwoButtonSwitch<click_cabin_warmcool_switch>, "cabin_warmcool_switch", "CABIN WARMCOOL"},
    {TwoButtonSwitch<click_entry_light_switch>, "entry_light_switch", "ENTRY LIGHT"},
    {TwoButtonSwitch<click_wing_lights_switch>, "wing_lights_switch", "WING LIGHTS"},
    {TwoButtonSwitch<click_logo_lights_switch>, "logo_lights_switch", "LOGO LIGHTS"},
    {TwoButtonSwitch<click_no_smoking_switch>, "no_smoking_switch", "NO SMOKING"},
    {TwoButtonSwitch<click_cabin_emerg_switch>, "cabin_emerg_switch", "CABIN EMERG"},
    {TwoButtonSwitch<click_beacon_lights_switch>, "beacon_lights_switch", "BEACON LIGHTS"},
    {TwoButtonSwitch<click_strobe_lights_switch>, "strobe_lights_switch", "STROBE LIGHTS"},
    {TwoButtonSwitch<click_nav_lights_switch>, "nav_lights_switch", "NAV LIGHTS"},
    {TwoButtonSwitch<click_cabin_tmp_knob>, "cabin_tmp_knob", "CABIN TMP"},
    {TwoButtonSwitch<click_fltdk_tmp_knob>, "fltdk_tmp_knob", "FLTDK TMP"},
    {TwoButtonSwitch<click_fgc_select_switch>, "fgc_select_switch", "FGC SELECT"},
    {TwoButtonSwitch<click_autopilot_master_switch>, "autopilot_master_switch", "AUTOPILOT MASTER"},
    {TwoButtonSwitch<click_avionics_master_switch>, "avionics_master_switch", "AVIONICS MASTER"})
#undef ZV_SWITCH_RECT

void OvhdUpperGaugeCallback(GaugeHeader* gauge, int32_t service_id, uint32_t) {
    // Connect takes the same path as an update and is subject to the same phase test below.
    if (service_id != kServiceBeforeUpdate && service_id != kServiceConnect) return;
    ElementHeader* head = panel::Head(gauge);
    // Zero is kKeep, so an element that nothing below writes to retains its visibility.
    panel::Visibility wanted[kElementCount] = {};
    // Set outside the phase test, so this image is shown on every connect and update; no state
    // variable drives it.
    wanted[kAlwaysShown] = panel::kShow;
    // Between these phases the images stay as they were, so a moved switch changes its picture
    // only at the next one. The needles do not wait for this, as their values come from their own
    // callbacks.
    if (panel::OverheadPhase()) {
        for (const ControlImages& control : kPositions) {
            for (int i = 0; i < control.count; ++i) {
                const panel::PositionImage& image = control.images[i];
                wanted[image.element] = panel::ShowIf(*control.state == image.position);
            }
        }
        for (int n : kNeverShown) wanted[n] = panel::kHide;
        if (lamp_test_ovhd == 1) {
            // Unpowered, a test leaves the legends as they were.
            if (EMER_DC != 0) {
                for (int n = kFirstLamp; n <= kLastLamp; ++n) wanted[n] = panel::kShow;
            }
        } else {
            // Hiding must come first so that the legends with a state can override it; it also
            // clears what a finished lamp test left lit. With annun_antiskid_inop at 1 and EMER_DC
            // powered, 44 ends up shown while 43, which has no state, stays hidden.
            for (int n = kFirstLamp; n <= kLastLamp; ++n) wanted[n] = panel::kHide;
            for (const Legend& legend : kLegends) {
                wanted[legend.element] = panel::ShowIf(EMER_DC != 0 && *legend.state == 1);
            }
        }
        // The lamp test has no part in this: the lettering follows its named variable and EMER_DC.
        wanted[kLitText] = panel::ShowIf(panel::LitTextShown("zv_oh_lit_text", zv_oh_lit_text_id));
    }
    panel::ApplyVisibility(head, wanted, kElementCount);
}
