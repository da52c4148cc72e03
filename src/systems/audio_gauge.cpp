// AUDIO, the audio selector panel: IRS mode knobs, the VHF 2 transmit selector, the marker, DME,
// VOR and ADF audio selectors and the flood and panel lighting knobs. The handlers send the
// audio key events; the gauge only shows positions.
#include <iterator>

#include "frame/cockpit_settings.h"
#include "frame/control_state.h"
#include "frame/gauge_declarations.h"
#include "platform/control_names.h"
#include "systems/audio_radio_knobs.h"
#include "systems/control_actions.h"
#include "systems/panel_chain.h"

using panel::Background;
using panel::Child;
using panel::ElementSpec;
using panel::kListEnd;
using panel::kParentEnd;
using panel::Lamp;
using panel::Parent;
using panel::SwitchImage;

namespace {

constexpr ElementSpec kSpecs[] = {
    Background(22864),
    Lamp(1396, 0, 0),
    SwitchImage(22880, 146, 32),
    SwitchImage(22880, 318, 31),
    SwitchImage(22896, 120, 92),
    SwitchImage(22896, 295, 92),
    SwitchImage(22912, 45, 235),
    SwitchImage(24880, 140, 446),
    SwitchImage(24848, 215, 446),
    SwitchImage(24864, 215, 446),
    SwitchImage(24896, 287, 446),
    SwitchImage(24912, 287, 446),
    SwitchImage(24906, 359, 446),
    SwitchImage(24922, 432, 446),
    SwitchImage(584, 318, 680),
    SwitchImage(596, 318, 680),
    SwitchImage(598, 318, 680),
    SwitchImage(600, 318, 680),
    SwitchImage(608, 318, 680),
    SwitchImage(608, 437, 680),
};
static_assert(std::size(kSpecs) == 20);
panel::PanelChain chain(&AUDIO_gauge, kSpecs);

constexpr int kLitText = 1;
constexpr int kFirstFlood = 14;
constexpr int kFloodPositions = 5;

// Looked up again on every update, so it carries nothing from one update to the next.
int32_t zv_lit_text_id = -1;

template <void (*Action)(int32_t)>
int32_t TwoButtonKnob(PixPoint*, uint32_t flags) {
    return panel::TwoButton(flags, Action);
}
template <void (*Action)(int32_t)>
int32_t NoArgument(PixPoint*, uint32_t) {
    Action(0);
    return 0;
}
template <void (*Action)(int32_t), int32_t kArgument>
int32_t FixedArgument(PixPoint*, uint32_t) {
    Action(kArgument);
    return 0;
}

}  // namespace

ElementHeader* AUDIO_element_list[] = {chain.head(), nullptr};
MouseRect AUDIO_mouse_rects[] = {
    // The DME and VOR selectors: the left half turns one way, the right half the other.
    Parent(212, 441, 52, 52),
    Child(0, 0, 26, 52, kMouseLeftSingle, NoArgument<click_dme_knob_left>, kCursorDownArrow),
    Child(26, 0, 26, 52, kMouseLeftSingle, NoArgument<click_dme_knob_right>, kCursorUpArrow),
    kParentEnd,
    Parent(284, 440, 52, 52),
    Child(0, 0, 26, 52, kMouseLeftSingle, NoArgument<click_vor_knob_left>, kCursorDownArrow),
    Child(26, 0, 26, 52, kMouseLeftSingle, NoArgument<click_vor_knob_right>, kCursorUpArrow),
    kParentEnd,
    Parent(0, 0, 550, 842),
    Child(132, 99, 86, 100, kMouseLeftSingle, FixedArgument<click_irs1_knob, 0>),
    Child(308, 99, 86, 100, kMouseLeftSingle, FixedArgument<click_irs2_knob, 0>),
    // One selector answering on two boxes.
    Child(51, 238, 40, 140, kMouseLeftSingle, NoArgument<click_vhf2_active>),
    Child(119, 238, 40, 140, kMouseLeftSingle, NoArgument<click_vhf2_active>),
    Child(139, 441, 53, 53, kMouseLeftSingle, NoArgument<click_mkr_knob>),
    Child(354, 441, 53, 53, kMouseLeftSingle, NoArgument<click_adf1_switch>),
    Child(428, 441, 53, 53, kMouseLeftSingle, NoArgument<click_adf2_switch>),
    Child(318, 680, 60, 60, panel::kBothClicks, TwoButtonKnob<click_zv_flood>),
    Child(437, 680, 60, 60, panel::kBothClicks, TwoButtonKnob<click_zv_lit_text>),
    kParentEnd,
    kListEnd,
};
ZV_CONTROL_NAMES(AUDIO, {NoArgument<click_dme_knob_left>, "dme_knob", "DME"},
                 {NoArgument<click_dme_knob_right>, "dme_knob", "DME"},
                 {NoArgument<click_vor_knob_left>, "vor_knob", "VOR"},
                 {NoArgument<click_vor_knob_right>, "vor_knob", "VOR"},
                 {FixedArgument<click_irs1_knob, 0>, "irs1_knob", "IRS 1"},
                 {FixedArgument<click_irs2_knob, 0>, "irs2_knob", "IRS 2"},
                 {NoArgument<click_vhf2_active>, "vhf2_active", "VHF 2"},
                 {NoArgument<click_mkr_knob>, "mkr_knob", "MKR"},
                 {NoArgument<click_adf1_switch>, "adf1_switch", "ADF 1"},
                 {NoArgument<click_adf2_switch>, "adf2_switch", "ADF 2"},
                 {TwoButtonKnob<click_zv_flood>, "zv_flood", "FLOOD"},
                 {TwoButtonKnob<click_zv_lit_text>, "zv_lit_text", "PANEL LIGHTS"})

void AudioGaugeCallback(GaugeHeader* gauge, int32_t service_id, uint32_t) {
    if (service_id != kServiceBeforeDraw) return;
    ElementHeader* head = panel::Head(gauge);
    // The IRS flags show the not-aligned caps while alignment is incomplete.
    panel::SetShown(head, 2, irs1 == 0);
    panel::SetShown(head, 3, irs2 == 0);
    panel::ShowPositions(head, irs1_switch, {{4, 1}});
    panel::ShowPositions(head, irs2_switch, {{5, 1}});
    panel::ShowPositions(head, vhf2_active, {{6, 1}});
    panel::ShowPositions(head, mkr_knob, {{7, 1}});
    panel::ShowPositions(head, dme_knob, {{8, 1}, {9, 2}});
    panel::ShowPositions(head, vor_knob, {{10, 1}, {11, 2}});
    panel::ShowPositions(head, adf1_switch, {{12, 1}});
    panel::ShowPositions(head, adf2_switch, {{13, 1}});
    // A flood knob state outside its positions leaves the knob as it was last shown.
    if (flood_knob_switch >= 0 && flood_knob_switch <= kFloodPositions) {
        for (int i = 0; i < kFloodPositions; ++i)
            panel::SetShown(head, kFirstFlood + i, flood_knob_switch == i + 1);
    }
    panel::ShowPositions(head, panel_insts_switch, {{19, 1}});
    panel::SetShown(head, kLitText, panel::LitTextShown("zv_lit_text", zv_lit_text_id));
}
