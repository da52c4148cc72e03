// The flight-guidance panel's button lamps, lit from the autoflight flags. Some change their
// image only twice a second to keep image changes few; the LVL CH lamp also keeps the level
// change's speed target following the simulator's speed bugs while the level change runs.
#include "fms/autoflight_state.h"
#include "fms/autopilot_modes.h"
#include "fms/autothrottle.h"
#include "fms/avionics_update.h"
#include "frame/avionics_state.h"
#include "frame/cockpit_settings.h"
#include "frame/control_state.h"
#include "frame/flash_counter.h"
#include "frame/fsv.h"
#include "frame/gauge_declarations.h"
#include "frame/module_entry.h"
#include "platform/control_names.h"
#include "systems/flight_guidance_buttons.h"
#include "systems/panel_pattern.h"

extern FsVars fsv;

namespace {

enum class When { kEveryCall, kTwiceASecond };

// Lights element 1 on the before-update call, after the avionics update where the lamp asks.
void LightButton(GaugeHeader* gauge, int32_t service_id, bool update, When when, bool (*lit)()) {
    if (service_id != kServiceBeforeUpdate) return;
    if (update) UpdateAvionics();
    if (when == When::kTwiceASecond && global_flash_ctr != 0 && global_flash_ctr != 8) return;
    panel::SetShown(panel::Head(gauge), 1, lit());
}

bool SimSpeedHoldOn() { return ap_spd_hold_on == 1.0 || ap_mach_hold == 1.0; }

// While a level change runs its speed target follows the bug the pilot turns, and the speed
// logic runs on its own phases.
void KeepLevelChange() {
    if (global_flash_ctr == 0) UpdateSpeedModeSelect();
    if (speed_mode_select == kSpeedMach) {
        if (target_mach != ap_mach_bug) target_mach = ap_mach_bug;
    } else if (target_ias != ap_spdbug) {
        target_ias = ap_spdbug;
    }
    if (global_flash_ctr == 0 || global_flash_ctr == 8 || global_flash_ctr == 12) ProcessSpdHold();
}

// The two levers show the simulator's own state at every draw.
void ShowLever(GaugeHeader* gauge, int32_t service_id, bool (*is_up)(), bool hide_down_when_up) {
    if (service_id == kServiceBeforeUpdate) UpdateAvionics();
    if (service_id != kServiceBeforeDraw) return;
    ElementHeader* head = panel::Head(gauge);
    const bool up = is_up();
    panel::SetShown(head, 1, up);
    if (hide_down_when_up) panel::SetShown(head, 0, !up);
}

}  // namespace

void HdgButtonGaugeCallback(GaugeHeader* gauge, int32_t service_id, uint32_t) {
    LightButton(gauge, service_id, true, When::kEveryCall, [] {
        return hdg_sel_mode == 1 ||
               (lite_mode == 1 && fsv.ap_heading_hold_on() == 1.0 && lnav == 0);
    });
}
void Nav1ButtonGaugeCallback(GaugeHeader* gauge, int32_t service_id, uint32_t) {
    LightButton(gauge, service_id, false, When::kTwiceASecond, [] { return ap1 == 1; });
}
void Nav2ButtonGaugeCallback(GaugeHeader* gauge, int32_t service_id, uint32_t) {
    LightButton(gauge, service_id, false, When::kEveryCall, [] { return ap2 == 1; });
}
void Nav3ButtonGaugeCallback(GaugeHeader* gauge, int32_t service_id, uint32_t) {
    LightButton(gauge, service_id, true, When::kTwiceASecond, [] { return ap2 == 1; });
}
void VsButtonGaugeCallback(GaugeHeader* gauge, int32_t service_id, uint32_t) {
    LightButton(gauge, service_id, true, When::kTwiceASecond,
                [] { return vs_hold_mode == 1 && lvlch_lit == 0 && lite_mode == 0; });
}
void SpdButtonGaugeCallback(GaugeHeader* gauge, int32_t service_id, uint32_t) {
    LightButton(gauge, service_id, false, When::kTwiceASecond, [] {
        return (vnav == 0 && flch == 0 && (thrust_hold == 1 || SimSpeedHoldOn())) ||
               (lite_mode == 1 && SimSpeedHoldOn());
    });
}
void LvlchButtonGaugeCallback(GaugeHeader* gauge, int32_t service_id, uint32_t) {
    // This button may be the first gauge of the panel to learn where the simulator lives.
    if (service_id == kServiceConnect) FillRootFolder();
    LightButton(gauge, service_id, true, When::kEveryCall,
                [] { return flch == 1 || lvlch_lit == 1; });
    if (service_id == kServiceBeforeUpdate && flch == 1) KeepLevelChange();
}
void AppButtonGaugeCallback(GaugeHeader* gauge, int32_t service_id, uint32_t) {
    LightButton(gauge, service_id, false, When::kTwiceASecond, [] {
        return app_mode == 1 || (lite_mode == 1 && fsv.ap_approach_hold_on() == 1.0);
    });
}
void AltButtonGaugeCallback(GaugeHeader* gauge, int32_t service_id, uint32_t) {
    LightButton(gauge, service_id, true, When::kEveryCall,
                [] { return alt_hold_mode == 1 || (lite_mode == 1 && ap_alt_lock == 1.0); });
}
void LnavButtonGaugeCallback(GaugeHeader* gauge, int32_t service_id, uint32_t) {
    LightButton(gauge, service_id, true, When::kEveryCall, [] { return lnav == 1; });
}
void VnavButtonGaugeCallback(GaugeHeader* gauge, int32_t service_id, uint32_t) {
    LightButton(gauge, service_id, true, When::kEveryCall, [] { return vnav == 1; });
}
void ZvgpButtonGaugeCallback(GaugeHeader* gauge, int32_t service_id, uint32_t) {
    LightButton(gauge, service_id, true, When::kEveryCall, [] { return zvgp_mode == 1; });
}
void VorlocButtonGaugeCallback(GaugeHeader* gauge, int32_t service_id, uint32_t) {
    LightButton(gauge, service_id, true, When::kEveryCall, [] { return vorloc_mode == 1; });
}
void ApBarGaugeCallback(GaugeHeader* gauge, int32_t service_id, uint32_t) {
    LightButton(gauge, service_id, false, When::kTwiceASecond, [] { return apdisc_bar == 1; });
}
void FdSwitchGaugeCallback(GaugeHeader* gauge, int32_t service_id, uint32_t) {
    ShowLever(
        gauge, service_id, [] { return fsv.flight_director_active() != 0; }, false);
}
void AtArmGaugeCallback(GaugeHeader* gauge, int32_t service_id, uint32_t) {
    ShowLever(
        gauge, service_id, [] { return fsv.ap_autothrottle_arm() != 0.0; }, true);
}

// The buttons' pictures: element 0 the face, element 1 the lit face or the lever's other
// position; one rectangle over the whole button, whose click calls the handler with 0.
namespace {

using panel::Child;
using panel::kListEnd;
using panel::kParentEnd;
using panel::Parent;

template <void (*Action)(int32_t)>
int32_t Press(PixPoint*, uint32_t) {
    Action(0);
    return 0;
}

constexpr int32_t kButtonWidth = 69, kButtonHeight = 46;
constexpr uint32_t kButtonFace = 4416, kButtonLit = 4432;
constexpr panel::ElementSpec kModeButton[] = {panel::Background(kButtonFace),
                                              panel::Lamp(kButtonLit, 0, 0)};
constexpr panel::ElementSpec kAtArm[] = {panel::Background(4448), panel::SwitchImage(4464, 0, -5)};
constexpr panel::ElementSpec kFdSwitch[] = {panel::Background(4704),
                                            panel::SwitchImage(4720, 0, 0)};
constexpr panel::ElementSpec kApBar[] = {panel::Background(4672), panel::SwitchImage(4688, 0, 10)};
// Never lit: its face only.
constexpr panel::ElementSpec kToga[] = {panel::Background(1410)};

}  // namespace

#define ZV_FGC_BUTTON(name, specs, w, h, action, label)                                 \
    namespace {                                                                         \
    panel::ElementChain name##_chain(&name##_gauge, specs);                             \
    }                                                                                   \
    ElementHeader* name##_element_list[] = {&name##_chain.elements[0].header, nullptr}; \
    MouseRect name##_mouse_rects[] = {                                                  \
        Parent(0, 0, w, h),                                                             \
        Child(0, 0, w, h, kMouseLeftSingle, Press<action>),                             \
        kParentEnd,                                                                     \
        kListEnd,                                                                       \
    };                                                                                  \
    ZV_CONTROL_NAMES(name, {Press<action>, &#action[sizeof "click_" - 1], label})
// A label where the button's lettering is not its handler's name.
#define ZV_FGC_MODE_BUTTON(name, action, label) \
    ZV_FGC_BUTTON(name, kModeButton, kButtonWidth, kButtonHeight, action, label)
ZV_FGC_MODE_BUTTON(HDG_BUTTON, click_hdg_button, nullptr)
// The three autopilot engage buttons: the first engages autopilot 1, the other two autopilot 2.
ZV_FGC_MODE_BUTTON(NAV1_BUTTON, click_nav1_button, "AP1 ENGAGE")
ZV_FGC_MODE_BUTTON(NAV2_BUTTON, click_nav2_button, "AP2 ENGAGE")
ZV_FGC_MODE_BUTTON(NAV3_BUTTON, click_nav2_button, "AP2 ENGAGE")
ZV_FGC_MODE_BUTTON(VS_BUTTON, click_vs_button, nullptr)
ZV_FGC_MODE_BUTTON(SPD_BUTTON, click_spd_button, nullptr)
ZV_FGC_MODE_BUTTON(LVLCH_BUTTON, click_lvlch_button, nullptr)
ZV_FGC_MODE_BUTTON(APP_BUTTON, click_app_button, nullptr)
ZV_FGC_MODE_BUTTON(ALT_BUTTON, click_alt_button, nullptr)
ZV_FGC_MODE_BUTTON(LNAV_BUTTON, click_lnav_button, nullptr)
ZV_FGC_MODE_BUTTON(VNAV_BUTTON, click_vnav_button, nullptr)
ZV_FGC_MODE_BUTTON(ZVGP_BUTTON, click_zvgp_button, nullptr)
ZV_FGC_MODE_BUTTON(VORLOC_BUTTON, click_vorloc_button, nullptr)
// The TOGA face is smaller than the button it sits on; the whole button takes the click.
ZV_FGC_BUTTON(TOGA_BUTTON, kToga, kButtonWidth, kButtonHeight, click_toga_button, nullptr)
ZV_FGC_BUTTON(AT_ARM, kAtArm, 27, 31, click_at_arm_button, nullptr)
ZV_FGC_BUTTON(FD_SWITCH, kFdSwitch, 30, 42, click_fd_switch, nullptr)
ZV_FGC_BUTTON(AP_BAR, kApBar, 214, 76, click_apdisc_bar, nullptr)
#undef ZV_FGC_MODE_BUTTON
#undef ZV_FGC_BUTTON
