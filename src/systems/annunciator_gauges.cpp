// The warning-panel, glareshield, flight-annunciator and gear gauges: which of their lamp images
// show, and their few mouse boxes. The lamp states come from the annunciator pass; these gauges
// read them on every call and add only what the pass does not know (the main lamp test, and the
// few lamps read straight from the simulator at every draw).
#include <cmath>
#include <initializer_list>
#include <iterator>

#include "fms/autoflight_state.h"
#include "frame/control_state.h"
#include "frame/flash_counter.h"
#include "frame/fsv.h"
#include "frame/gauge_declarations.h"
#include "frame/host_services.h"
#include "frame/key_events.h"
#include "platform/control_names.h"
#include "systems/annunciators.h"
#include "systems/cockpit_sync.h"
#include "systems/cockpit_timers.h"
#include "systems/electrical_power.h"
#include "systems/panel_pattern.h"

extern FsVars fsv;

using panel::Background;
using panel::Child;
using panel::ElementChain;
using panel::ElementSpec;
using panel::kListEnd;
using panel::kParentEnd;
using panel::Lamp;
using panel::Parent;
using panel::SwitchImage;

namespace {

// Panel window number handed to panel_window_toggle by the popup click below.
constexpr int32_t kAnnunciatorPopup = 5009;
// One image shared by the unlabelled positions: elements 29-32, 36, 40, 67 and 73-76 of the
// warning panel, and 9 and 10 of the centre status panel. No state rule names those elements, so
// they show only under the main lamp test.
constexpr uint32_t kBlankStrip = 9472;

// The main lamp test shows a whole gauge only while its gate is powered.
bool MainTestShowing() { return EMER_DC != 0 && lamp_test_main == 1; }

// Host values compared as the lamps compare them: not a number lights nothing.
bool FiniteNotZero(double value) { return std::isfinite(value) && value != 0.0; }

// Element n shown exactly when the lamp state is 1.
struct StateLamp {
    // Position in the gauge's spec table. Element 0 is the background, so lamps count from 1.
    int element;
    // A pointer, so the table can be built once while the value is read afresh at each call.
    const int32_t* state;
};
// Sets only the elements in the list and leaves the others as they were. A caller whose gauge has
// further lamps must therefore hide or set those itself, or they would stay lit after a lamp test.
// Values other than 1 hide the lamp.
void ShowStateLamps(ElementHeader* head, std::initializer_list<StateLamp> lamps) {
    for (const StateLamp& lamp : lamps) panel::SetShown(head, lamp.element, *lamp.state == 1);
}

// ---------------------------------------------------------------------------------------------
// ANNUNCIATOR: the central warning panel, four columns of lamps.

constexpr int32_t kColumnX[4] = {11, 66, 123, 180};
// The blank strips sit 6 or 7 pixels to the right of the lamp columns.
constexpr int32_t kStripX[4] = {17, 72, 129, 187};

// The order of entries is the element number that the callback and kAnnunciatorStateLamps use, so
// an entry put in the middle would shift every lamp after it. Rows run left to right, four to a
// row: element 55 is row 13, column 2 counting both from 0, since 54 = 13 * 4 + 2, which puts it
// at x 123, y 319.
constexpr ElementSpec kAnnunciatorSpecs[] = {
    Background(5424),
    // 1-4 ENG FIRE HANDLE, 5-8 ENG FIRE, 9-12 LOOP FAULT, 13-16 PYLON OVHT.
    Lamp(8592, kColumnX[0], 40),
    Lamp(8560, kColumnX[1], 40),
    Lamp(8528, kColumnX[2], 40),
    Lamp(8496, kColumnX[3], 40),
    Lamp(8704, kColumnX[0], 63),
    Lamp(8576, kColumnX[1], 63),
    Lamp(8544, kColumnX[2], 63),
    Lamp(8512, kColumnX[3], 63),
    Lamp(5968, kColumnX[0], 83),
    Lamp(5952, kColumnX[1], 83),
    Lamp(5936, kColumnX[2], 83),
    Lamp(5920, kColumnX[3], 83),
    Lamp(5680, kColumnX[0], 104),
    Lamp(5664, kColumnX[1], 104),
    Lamp(5648, kColumnX[2], 104),
    Lamp(5632, kColumnX[3], 104),
    // 17-20 OIL LO PRESS, 21-24 FUEL LO PRESS, 25-28 FILTER CLOGGED, 29-32 blank strips.
    Lamp(5888, kColumnX[0], 125),
    Lamp(5776, kColumnX[1], 125),
    Lamp(5760, kColumnX[2], 125),
    Lamp(5744, kColumnX[3], 125),
    Lamp(6464, kColumnX[0], 147),
    Lamp(6448, kColumnX[1], 147),
    Lamp(6432, kColumnX[2], 147),
    Lamp(6416, kColumnX[3], 147),
    Lamp(6528, kColumnX[0], 168),
    Lamp(6528, kColumnX[1], 168),
    Lamp(6528, kColumnX[2], 168),
    Lamp(6528, kColumnX[3], 168),
    Lamp(kBlankStrip, kStripX[0], 194),
    Lamp(kBlankStrip, kStripX[1], 194),
    Lamp(kBlankStrip, kStripX[2], 194),
    Lamp(kBlankStrip, kStripX[3], 194),
    // 33-72, one lamp at a time.
    Lamp(9504, 11, 213),
    Lamp(8752, 66, 213),
    Lamp(9536, 123, 213),
    Lamp(kBlankStrip, 187, 217),
    Lamp(8816, 11, 234),
    Lamp(6496, 66, 234),
    Lamp(8832, 123, 234),
    Lamp(kBlankStrip, 187, 238),
    Lamp(8464, 11, 256),
    Lamp(8480, 66, 256),
    Lamp(9520, 123, 256),
    Lamp(5456, 180, 256),
    Lamp(9488, 11, 276),
    Lamp(5472, 66, 276),
    Lamp(6016, 123, 276),
    Lamp(9568, 180, 276),
    Lamp(6400, 11, 297),
    Lamp(6480, 66, 297),
    Lamp(8768, 123, 297),
    Lamp(9552, 180, 297),
    Lamp(5520, 11, 319),
    Lamp(8784, 66, 319),
    Lamp(5440, 123, 319),
    Lamp(6032, 180, 319),
    Lamp(5504, 11, 340),
    Lamp(5984, 66, 340),
    Lamp(5488, 123, 340),
    Lamp(9584, 180, 340),
    Lamp(6512, 11, 362),
    Lamp(5904, 66, 362),
    Lamp(8720, 123, 362),
    Lamp(5712, 180, 362),
    Lamp(8448, 11, 386),
    Lamp(8848, 66, 386),
    Lamp(kBlankStrip, 129, 386),
    Lamp(8800, 180, 386),
    Lamp(6000, 11, 407),
    Lamp(5696, 66, 407),
    Lamp(8736, 123, 407),
    Lamp(6544, 180, 407),
    // 73-76 blank strips.
    Lamp(kBlankStrip, kStripX[0], 433),
    Lamp(kBlankStrip, kStripX[1], 433),
    Lamp(kBlankStrip, kStripX[2], 433),
    Lamp(kBlankStrip, kStripX[3], 433),
};
// Counts the lamps without the background. It bounds the test range and sizes the array in the
// callback.
constexpr int kAnnunciatorLamps = 76;
// The extra one is the background at index 0. The build stops if an entry is added or dropped
// without changing the count.
static_assert(std::size(kAnnunciatorSpecs) == kAnnunciatorLamps + 1);
ElementChain annunciator_chain(&ANNUNCIATOR_gauge, kAnnunciatorSpecs);

// Lamps that follow their state variable alone, with no bus check here. Elements 21-24, 55 and 70
// are left out because the callback lights them only while EMER_DC is not 0.
constexpr StateLamp kAnnunciatorStateLamps[] = {
    {17, &mws_annun_oil1_lo},
    {18, &mws_annun_oil2_lo},
    {19, &mws_annun_oil3_lo},
    {20, &mws_annun_oil4_lo},
    {37, &mws_annun_config},
    {43, &mws_annun_apu},
    {45, &mws_annun_antiskid},
    {47, &mws_annun_ice_prot},
    {48, &mws_annun_air_cond},
    {49, &mws_annun_hyd},
    {50, &mws_annun_fuel},
    {51, &mws_annun_elect},
    {54, &mws_annun_cab_door_not_shut},
    {57, &mws_annun_rddr_vlv},
    {58, &mws_annun_lift_splr},
    {62, &mws_annun_lwr_door_not_shut},
    {63, &mws_annun_emrg_lts_not_armed},
};

// Ignores the point and the flags: a click accepted by the mouse box toggles the popup, and the
// toggle's own result is returned.
int32_t mouse_annunciator_popup(PixPoint*, uint32_t) {
    return panel_window_toggle(kAnnunciatorPopup);
}

// ---------------------------------------------------------------------------------------------
// CSP: the centre status panel.

constexpr ElementSpec kCspSpecs[] = {
    Background(10000),   Lamp(10010, 17, 10),       Lamp(9984, 73, 10),        Lamp(9872, 130, 10),
    Lamp(9856, 187, 10), Lamp(9792, 17, 31),        Lamp(9808, 73, 31),        Lamp(9824, 130, 31),
    Lamp(9840, 187, 31), Lamp(kBlankStrip, 28, 57), Lamp(kBlankStrip, 83, 57), Lamp(9776, 130, 52),
    Lamp(9760, 185, 52), Lamp(9600, 17, 74),        Lamp(9616, 73, 74),        Lamp(9728, 130, 74),
    Lamp(9744, 187, 74),
};
// Kept out of the state lamp list because it must still be set when EMER_DC is 0 and the other
// lamps are dark.
constexpr int kCspExtPower = 12;
ElementChain csp_chain(&CSP_gauge, kCspSpecs);

// ---------------------------------------------------------------------------------------------
// ATTN: the two attention getters, which are also their acknowledgement buttons.

constexpr ElementSpec kAttnSpecs[] = {Background(5376), Lamp(5392, 4, 50), Lamp(5408, 4, 4)};
// Element 1 lies at y 50, under the yellow button's mouse box, and element 2 at y 4, under the red
// one. The callback and the mouse boxes depend on this order and these offsets.
ElementChain attn_chain(&ATTN_gauge, kAttnSpecs);

// Forwards to the shared click function, so the acknowledgement logic stays out of the gauge.
int32_t mouse_attngettr_red_button(PixPoint*, uint32_t) {
    click_attngettr_red_button(1);
    return 0;
}
int32_t mouse_attngettr_yellow_button(PixPoint*, uint32_t) {
    click_attngettr_yellow_button(1);
    return 0;
}

// ---------------------------------------------------------------------------------------------
// The glareshield, flight annunciator and gear gauges.

constexpr ElementSpec kFltannunsSpecs[] = {
    Background(258),   Lamp(260, 0, 0),    Lamp(262, 26, 0),  Lamp(264, 26, 14),
    Lamp(274, 54, 0),  Lamp(276, 80, 0),   Lamp(278, 80, 14), Lamp(280, 108, 0),
    Lamp(290, 135, 0), Lamp(292, 135, 14), Lamp(296, 160, 0), Lamp(294, 160, 14),
};
// Eleven lamps: six follow a state variable, 7 to 9 depend on the autoland mode, and 1 and 4 light
// only under the main test.
ElementChain fltannuns_chain(&FLTANNUNS_gauge, kFltannunsSpecs);

// A background alone, with no lamp to switch, which is why this gauge's callback is empty.
constexpr ElementSpec kFltannunsTestSpecs[] = {Background(306)};
ElementChain fltannuns_test_chain(&FLTANNUNS_TEST_gauge, kFltannunsTestSpecs);

// Each call reloads the test's countdown, so repeated calls while the button is held keep the test
// running, and it ends a fixed number of frames after the last one.
int32_t mouse_annun_main_test(PixPoint*, uint32_t) {
    click_annun_main_test(1);
    return 0;
}

constexpr ElementSpec kStallidentSpecs[] = {Background(308), Lamp(310, 0, 0)};
ElementChain stallident_chain(&STALLIDENT_gauge, kStallidentSpecs);

// Two images for each gear, the odd element at y 13 and the even one at y 0. The callback computes
// element numbers from this pairing, so the pairs must stay together in the order left, nose,
// right.
constexpr ElementSpec kGearlightsSpecs[] = {
    Background(312),  Lamp(324, 0, 13),  Lamp(322, 0, 0),  Lamp(328, 26, 13),
    Lamp(326, 26, 0), Lamp(340, 53, 13), Lamp(338, 53, 0),
};
ElementChain gearlights_chain(&GEARLIGHTS_gauge, kGearlightsSpecs);

// The three lever images share one position and would cover each other, so outside the lamp test
// the callback shows one of them at most.
constexpr ElementSpec kGearleverSpecs[] = {Background(342), SwitchImage(344, 0, 0),
                                           SwitchImage(354, 0, 0), SwitchImage(356, 0, 0)};
ElementChain gearlever_chain(&GEARLEVER_gauge, kGearleverSpecs);

// Left click sends gear down and right click gear up. The flags are compared for equality, so a
// flag value with other bits set sends nothing and returns 0.
int32_t mouse_gear_lever(PixPoint*, uint32_t mouse_flags) {
    if (mouse_flags == kMouseLeftSingle) return panel::SendKey(kKeyGearDown);
    if (mouse_flags == kMouseRightSingle) return panel::SendKey(kKeyGearUp);
    return 0;
}

constexpr ElementSpec kGlareshieldSpecs[] = {Background(376), Lamp(358, 254, 0), Lamp(360, 0, 0),
                                             Lamp(372, 195, 0), Lamp(374, 65, 0)};
ElementChain glareshield_chain(&GLARESHIELD_ANNUNS_gauge, kGlareshieldSpecs);

// Outside the main test only element 3 can light; the callback hides the other three.
constexpr ElementSpec kFgcAdviseSpecs[] = {Background(392), Lamp(390, 0, 0), Lamp(386, 28, 0),
                                           Lamp(388, 28, 13), Lamp(384, 82, 0)};
ElementChain fgc_advise_chain(&FGC_ADVISE_gauge, kFgcAdviseSpecs);

constexpr ElementSpec kStatusAnnunsSpecs[] = {Background(512), Lamp(514, 7, 13), Lamp(518, 53, 3),
                                              Lamp(516, 53, 29), Lamp(520, 84, 15)};
ElementChain status_annuns_chain(&STATUS_ANNUNS_gauge, kStatusAnnunsSpecs);

constexpr ElementSpec kMaLightSpecs[] = {Background(1378), SwitchImage(1380, 0, 0)};
ElementChain ma_light_chain(&MA_LIGHT_gauge, kMaLightSpecs);

constexpr ElementSpec kAtLightSpecs[] = {Background(1382), SwitchImage(1384, 0, 0)};
ElementChain at_light_chain(&AT_LIGHT_gauge, kAtLightSpecs);

// The gauges of this file whose whole test is "show every element" on service 6.
bool ShowAllUnderMainTest(ElementHeader* head, int last) {
    // False tells the caller to go on with its own rules. True means the lamps are already set and
    // the caller must return at once, or those rules would darken them again.
    if (!MainTestShowing()) return false;
    // Starts at 1 to leave the background alone, so `last` is the gauge's lamp count.
    panel::SetRange(head, 1, last, true);
    return true;
}

}  // namespace

// The list holds the chain's background element, and the null pointer ends it.
ElementHeader* ANNUNCIATOR_element_list[] = {&annunciator_chain.elements[0].header, nullptr};
// One square of 120 by 120 pixels inside the panel opens the popup. kParentEnd closes the group of
// child boxes and kListEnd the whole table, so both must stay at the end.
MouseRect ANNUNCIATOR_mouse_rects[] = {
    Parent(66, 185, 120, 120),
    Child(0, 0, 120, 120, panel::kBothClicks, mouse_annunciator_popup),
    kParentEnd,
    kListEnd,
};
ZV_CONTROL_NAMES(ANNUNCIATOR, {mouse_annunciator_popup, "annunciator_popup", "POPUP"})

ElementHeader* CSP_element_list[] = {&csp_chain.elements[0].header, nullptr};
// A parent without a child: the box has no mouse function.
MouseRect CSP_mouse_rects[] = {Parent(0, 0, 72, 28), kParentEnd, kListEnd};

ElementHeader* ATTN_element_list[] = {&attn_chain.elements[0].header, nullptr};
// The two boxes have the same offsets as the lamp images, so moving a lamp in kAttnSpecs means
// moving its box as well.
MouseRect ATTN_mouse_rects[] = {
    Parent(0, 0, 37, 83),
    Child(4, 4, 27, 27, kMouseLeftSingle, mouse_attngettr_red_button),
    Child(4, 50, 27, 27, kMouseLeftSingle, mouse_attngettr_yellow_button),
    kParentEnd,
    kListEnd,
};
ZV_CONTROL_NAMES(ATTN, {mouse_attngettr_red_button, "attngettr_red_button", "RED"},
                 {mouse_attngettr_yellow_button, "attngettr_yellow_button", "YELLOW"})

ElementHeader* FLTANNUNS_element_list[] = {&fltannuns_chain.elements[0].header, nullptr};
// Holds only the end marker, so this gauge takes no clicks.
MouseRect FLTANNUNS_mouse_rects[] = {kListEnd};

ElementHeader* FLTANNUNS_TEST_element_list[] = {&fltannuns_test_chain.elements[0].header, nullptr};
MouseRect FLTANNUNS_TEST_mouse_rects[] = {
    Parent(0, 0, 20, 20),
    Child(0, 0, 20, 20, panel::kLeftRepeating, mouse_annun_main_test),
    kParentEnd,
    kListEnd,
};
ZV_CONTROL_NAMES(FLTANNUNS_TEST, {mouse_annun_main_test, "annun_main_test", "TEST"})

ElementHeader* STALLIDENT_element_list[] = {&stallident_chain.elements[0].header, nullptr};
MouseRect STALLIDENT_mouse_rects[] = {kListEnd};

ElementHeader* GEARLIGHTS_element_list[] = {&gearlights_chain.elements[0].header, nullptr};
MouseRect GEARLIGHTS_mouse_rects[] = {kListEnd};

ElementHeader* GEARLEVER_element_list[] = {&gearlever_chain.elements[0].header, nullptr};
// The clickable area begins 45 pixels down and is 110 high. Both buttons reach one function, which
// tells them apart by the flags.
MouseRect GEARLEVER_mouse_rects[] = {
    Parent(0, 45, 45, 110),
    Child(0, 0, 45, 110, panel::kBothClicks, mouse_gear_lever),
    kParentEnd,
    kListEnd,
};
ZV_CONTROL_NAMES(GEARLEVER, {mouse_gear_lever, "gear_lever", "GEAR"})

ElementHeader* GLARESHIELD_ANNUNS_element_list[] = {&glareshield_chain.elements[0].header, nullptr};
MouseRect GLARESHIELD_ANNUNS_mouse_rects[] = {kListEnd};

ElementHeader* FGC_ADVISE_element_list[] = {&fgc_advise_chain.elements[0].header, nullptr};
MouseRect FGC_ADVISE_mouse_rects[] = {kListEnd};

ElementHeader* STATUS_ANNUNS_element_list[] = {&status_annuns_chain.elements[0].header, nullptr};
MouseRect STATUS_ANNUNS_mouse_rects[] = {kListEnd};

ElementHeader* MA_LIGHT_element_list[] = {&ma_light_chain.elements[0].header, nullptr};
MouseRect MA_LIGHT_mouse_rects[] = {Parent(0, 0, 69, 46), kParentEnd, kListEnd};

ElementHeader* AT_LIGHT_element_list[] = {&at_light_chain.elements[0].header, nullptr};
MouseRect AT_LIGHT_mouse_rects[] = {kListEnd};

// Works out every lamp into an array first and applies it in one go, so no element is hidden and
// shown again within a call. The powered main test comes before all other rules.
void AnnunciatorGaugeCallback(GaugeHeader* gauge, int32_t service_id, uint32_t) {
    if (service_id != kServiceBeforeDraw) return;
    ElementHeader* head = panel::Head(gauge);
    if (MainTestShowing()) {
        panel::SetRange(head, 1, kAnnunciatorLamps, true);
        return;
    }
    // Every lamp not named here lights only under the test. One walk along the chain sets all.
    bool shown[kAnnunciatorLamps + 1] = {};
    // The array starts all false, so an element without a rule ends up dark. Index 0 stands for
    // the background and is never used.
    for (const StateLamp& lamp : kAnnunciatorStateLamps) shown[lamp.element] = *lamp.state == 1;
    // With EMER_DC at 0 the lamps set in this block keep their false value and go dark, while the
    // state lamps above still follow the lamp pass.
    if (EMER_DC != 0) {
        const int32_t* const fuel_low[4] = {&mws_fuel1_lo, &mws_fuel2_lo, &mws_fuel3_lo,
                                            &mws_fuel4_lo};
        // Four consecutive elements in engine order: i = 2 reads mws_fuel3_lo and sets element 23.
        for (int i = 0; i < 4; ++i) shown[21 + i] = *fuel_low[i] == 1;
        // Only at exactly the take-off setting: the lamp is about that one flap position.
        shown[55] = fsv.flap_angle() == 18.0 && outer_wing_anti_ice_switch == 0 &&
                    inner_wing_anti_ice_switch == 0;
        // Read at every draw, not through the lamp pass, so it follows the brake at once.
        shown[70] = FiniteNotZero(fsv.parking_brake_pos());
    }
    // The offset of one pairs shown[1] with element 1 and keeps the background out of the update.
    panel::SetEach(head, 1, shown + 1, kAnnunciatorLamps);
}

// Three cases in order of precedence: no emergency DC, the main lamp test, then normal operation.
// Testing the bus first means lamp_test_main can be checked alone afterwards.
void CspGaugeCallback(GaugeHeader* gauge, int32_t service_id, uint32_t) {
    if (service_id != kServiceBeforeUpdate) return;
    ElementHeader* head = panel::Head(gauge);
    // Ground power's lamp answers to the connection, whatever the bus.
    const bool ext_power = ext_power_avail == 1;
    if (EMER_DC == 0) {
        // All sixteen go dark first and the ground power lamp is then set on its own, so it can
        // light on an otherwise dead panel.
        panel::SetRange(head, 1, 16, false);
        panel::SetShown(head, kCspExtPower, ext_power);
        return;
    }
    if (lamp_test_main == 1) {
        // Includes element 12, which lights under the test even with no ground power connected.
        panel::SetRange(head, 1, 16, true);
        return;
    }
    // Clears elements 2, 3, 4, 8, 9 and 10 too. They have no state rule and would otherwise stay
    // lit once a lamp test had shown them.
    panel::SetRange(head, 1, 16, false);
    ShowStateLamps(head, {{1, &csp_annun_autosplr},
                          {5, &csp_annun_fuel_feed_open},
                          {6, &csp_annun_fuel_xfer},
                          {7, &csp_annun_scrnheat_off},
                          {11, &csp_annun_air_sel_on_gnd},
                          {13, &csp_annun_brk_fans_sel_on_gnd},
                          {14, &csp_annun_eng_ign_on},
                          {15, &csp_annun_eng_ign_a_ice_on},
                          {16, &csp_annun_wingtail_a_ice_on}});
    panel::SetShown(head, kCspExtPower, ext_power);
}

// Answers to the overhead lamp test, unlike most gauges here, which follow the main one.
void AttnGaugeCallback(GaugeHeader* gauge, int32_t service_id, uint32_t) {
    if (service_id != kServiceBeforeUpdate) return;
    ElementHeader* head = panel::Head(gauge);
    // The overhead test lights both getters even unpowered: it checks the bulbs, not the bus.
    if (lamp_test_ovhd == 1) {
        panel::SetRange(head, 1, 2, true);
        return;
    }
    // Flashing at one cycle a second on the panel, whatever the published variables' rhythm.
    const bool lit_phase = EMER_DC != 0 && global_flash_ctr <= 8;
    panel::SetShown(head, 1, lit_phase && attngettr_yellow == 1);
    panel::SetShown(head, 2, lit_phase && attngettr_red == 1);
}

// After the test check, each of the eleven lamps has a rule below: six from state variables, 7 and
// 8 from the autoland mode, 9 held or hidden, 1 and 4 hidden.
void FltannunsGaugeCallback(GaugeHeader* gauge, int32_t service_id, uint32_t) {
    if (service_id != kServiceBeforeUpdate) return;
    ElementHeader* head = panel::Head(gauge);
    if (ShowAllUnderMainTest(head, 11)) return;
    ShowStateLamps(head, {{2, &annun_flt_ap},
                          {3, &annun_flt_at},
                          {5, &annun_flt_airbrk},
                          {6, &annun_flt_yd},
                          {10, &annun_flt_splr_y},
                          {11, &annun_flt_splr_g}});
    // The comparison covers the approach mode and every mode numbered above it, so the lamps do
    // not drop out when a later mode takes over.
    const bool autoland = autoland_mode >= kAutolandApproach;
    panel::SetShown(head, 7, autoland);
    panel::SetShown(head, 8, autoland);
    // CAT 2 lights only under the test and stays lit after it while the autoland holds.
    if (!autoland) panel::Hide(head, 9);
    panel::Hide(head, 1);
    panel::Hide(head, 4);
}

// Nothing changes with the service: the background is fixed, and the mouse function does the work.
void FltannunsTestGaugeCallback(GaugeHeader*, int32_t, uint32_t) {}

void StallidentGaugeCallback(GaugeHeader* gauge, int32_t service_id, uint32_t) {
    if (service_id != kServiceBeforeUpdate) return;
    ElementHeader* head = panel::Head(gauge);
    if (ShowAllUnderMainTest(head, 1)) return;
    // The lamp has no state of its own and must be hidden again when the test ends.
    panel::Hide(head, 1);
}

void GearlightsGaugeCallback(GaugeHeader* gauge, int32_t service_id, uint32_t) {
    if (service_id != kServiceBeforeUpdate) return;
    ElementHeader* head = panel::Head(gauge);
    if (ShowAllUnderMainTest(head, 6)) return;
    // Left, nose, right, matching the pairs in kGearlightsSpecs.
    const int32_t lamps[3] = {left_gear_lamp, nose_gear_lamp, right_gear_lamp};
    for (int gear = 0; gear < 3; ++gear) {
        // State 2 lights the odd element and state 1 the even one; other states leave both dark.
        // With the nose gear, index 1, in state 2, element 3 shows and element 4 is hidden.
        panel::SetShown(head, 1 + 2 * gear, lamps[gear] == 2);
        panel::SetShown(head, 2 + 2 * gear, lamps[gear] == 1);
    }
}

// Chooses one lever image from the handle and the left main gear, which stands for all three legs.
void GearleverGaugeCallback(GaugeHeader* gauge, int32_t service_id, uint32_t) {
    if (service_id != kServiceBeforeUpdate) return;
    ElementHeader* head = panel::Head(gauge);
    if (MainTestShowing()) {
        panel::Show(head, 1);
        return;
    }
    const double handle = fsv.gear_handle_pos();
    const double gear = fsv.gear_left_pos();
    // Also the result when no case below fits. With the handle down, a gear position of 8000 gives
    // image 1, while 16000 or more gives no image and leaves the background's picture.
    int shown = 0;  // none: the background's lever down, light off
    if (handle > 0.0 && gear < 16000.0)
        shown = 1;  // lever down, gear travelling
    else if (handle == 0.0 && gear > 0.0)
        shown = 3;  // lever up, gear travelling
    else if (handle == 0.0 && gear == 0.0)
        shown = 2;  // lever up, gear locked
    // Setting all three each time removes the previous image, so two never overlap here.
    for (int n = 1; n <= 3; ++n) panel::SetShown(head, n, n == shown);
}

void GlareshieldAnnunsGaugeCallback(GaugeHeader* gauge, int32_t service_id, uint32_t) {
    if (service_id != kServiceBeforeUpdate) return;
    ElementHeader* head = panel::Head(gauge);
    if (ShowAllUnderMainTest(head, 4)) return;
    ShowStateLamps(head, {{1, &annun_glareshield_pull_up},
                          {2, &annun_glareshield_lifsplr},
                          {3, &annun_glareshield_grndprox},
                          {4, &annun_glareshield_flare}});
}

// Element 3 follows annun_flt_yd, the same state that lights element 6 of the flight annunciators,
// so the two agree.
void FgcAdviseGaugeCallback(GaugeHeader* gauge, int32_t service_id, uint32_t) {
    if (service_id != kServiceBeforeUpdate) return;
    ElementHeader* head = panel::Head(gauge);
    if (ShowAllUnderMainTest(head, 4)) return;
    panel::SetRange(head, 1, 4, false);
    panel::SetShown(head, 3, annun_flt_yd == 1);
}

void StatusAnnunsGaugeCallback(GaugeHeader* gauge, int32_t service_id, uint32_t) {
    if (service_id != kServiceBeforeUpdate) return;
    ElementHeader* head = panel::Head(gauge);
    if (ShowAllUnderMainTest(head, 4)) return;
    panel::SetRange(head, 1, 4, false);
    // Read from the simulator at each update rather than through the lamp pass; zero or a value
    // that is not finite leaves it dark.
    panel::SetShown(head, 1, FiniteNotZero(fsv.read_token_67()));
}

// No bus check is needed here, since the lamp pass already clears ma_light when there is no power.
void MaLightGaugeCallback(GaugeHeader* gauge, int32_t service_id, uint32_t) {
    if (service_id != kServiceBeforeDraw) return;
    panel::SetShown(panel::Head(gauge), 1, ma_light == 1);
}

// As with ma_light, power is already taken into account in at_light, and no lamp test applies.
void AtLightGaugeCallback(GaugeHeader* gauge, int32_t service_id, uint32_t) {
    if (service_id != kServiceBeforeDraw) return;
    panel::SetShown(panel::Head(gauge), 1, at_light == 1);
}
