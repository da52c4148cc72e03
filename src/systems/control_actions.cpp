/*
 * Carries out clicks on the overhead panel's switches: a handler works out the new position, does
 * at once what the change entails, then publishes the position and requests the click sound.
 * Positions, transit timers and engine start states are globals shared with the rest of the
 * program, so the handlers keep no state of their own between clicks. Plain switches are generated
 * from a list by a macro; the others are written out, with small helpers for heat, anti-ice and
 * warm/cool. Timers are only started here, and the systems step counts them down.
 */
#include "systems/control_actions.h"

#include "frame/control_state.h"
#include "frame/fsv.h"
#include "frame/host_services.h"
#include "frame/key_events.h"
#include "frame/settings.h"
#include "systems/cockpit_sync.h"
#include "systems/cockpit_timers.h"
#include "systems/mechanical_systems.h"
#include "systems/sound_scheduler.h"

extern FsVars fsv;

namespace controls {

// Named variables hold floating-point values, hence the conversion. The name is looked up again on
// each call, so no id is kept here.
void Publish(const char* name, int32_t position) {
    set_named_variable_value(check_named_variable(name), static_cast<double>(position));
}

}  // namespace controls

namespace {

constexpr int32_t kTransitFrames = 20;

// Stands for "no timer" in the overhead list.
int32_t no_timer = 0;

// Valve and pump transit timers run only with some AC power, except those that say otherwise.
void StartTransit(int32_t& a, int32_t& b, bool always) {
    // Without the power only the timers are left alone: the caller has already moved the switch
    // and still publishes it.
    if (!always && AC_PWR < kAcPwrBattery) return;
    a = kTransitFrames;
    b = kTransitFrames;
    // A switch that lacks a timer passes no_timer in its place, which has then just been set to
    // 20. It goes back to 0 so that the placeholder stays idle.
    no_timer = 0;
}

// The last two steps of every handler.
void PublishAndClick(const char* name, int32_t position, int32_t sound) {
    controls::Publish(name, position);
    sound_effect_request = sound;
}

// Toggles one of the switches that share the simulator's single pitot heat.
void SwitchHeat(int32_t& position, int32_t& other_a, int32_t& other_b, bool on_event_allowed,
                const char* name) {
    // The new position must be stored before the other two are looked at, since heat goes off only
    // when all three are off. With aux and left both on, switching left off sends nothing;
    // switching aux off after it sends the off event.
    position = controls::Toggle(position, 0);
    if (position == 1) {
        // Only the on event can be held back. The switch itself still moves, and the off event
        // below does not depend on this flag.
        if (on_event_allowed) trigger_key_event(kKeyPitotHeatOn, 0);
    } else if (other_a == 0 && other_b == 0) {
        trigger_key_event(kKeyPitotHeatOff, 0);
    }
    PublishAndClick(name, position, SND_SWITCH);
}

// The event goes out on each click with the new position as its parameter, 1 for on and 0 for off.
void SwitchEngineAntiIce(int32_t& position, uint32_t event, const char* name) {
    position = controls::Toggle(position, 0);
    trigger_key_event(event, position == 1 ? 1u : 0u);
    PublishAndClick(name, position, SND_SWITCH);
}

// Warm/cool switches rest at 2; a right click (2) holds 1, anything else holds 0, for 20 frames.
void SwitchWarmCool(int32_t& position, int32_t& timer, int32_t button, const char* name) {
    position = button == 2 ? 1 : 0;
    // A click during the 20 frames starts them afresh, so the switch is held for the full time
    // after the last click.
    timer = kTransitFrames;
    PublishAndClick(name, position, SND_SWITCH);
}

}  // namespace

// Here the macro expands each list entry into a handler's body; the header expands the same list
// into the declarations. The control's name is also the text of its named variable, so renaming an
// entry changes what is published. The rule is a stepping function from controls: ThreePosition at
// 2 with a left click gives (2 + 1) % 3 = 0.
#define ZV_OVERHEAD(control, position, rule, sound, timer_a, timer_b, always) \
    void click_##control(int32_t button) {                                    \
        position = controls::rule(position, button);                          \
        StartTransit(timer_a, timer_b, always);                               \
        PublishAndClick(#control, position, sound);                           \
    }
#include "systems/overhead_control_list.inc"
#undef ZV_OVERHEAD

void click_flt_deck_warmcool_switch(int32_t button) {
    SwitchWarmCool(flt_deck_warmcool_switch, flt_deck_warmcool_timer, button,
                   "flt_deck_warmcool_switch");
}
void click_cabin_warmcool_switch(int32_t button) {
    SwitchWarmCool(cabin_warmcool_switch, cabin_warmcool_timer, button, "cabin_warmcool_switch");
}

void click_elec_ext_ac_switch(int32_t) {
    // The switch steps 2, 1, 0 whatever the button. At 0 a click changes neither the position nor
    // the running timer, and is only published and heard.
    if (elec_ext_ac_switch == 2) {
        elec_ext_ac_switch = 1;
    } else if (elec_ext_ac_switch == 1) {
        elec_ext_ac_switch = 0;
        elec_ext_ac_timer = 18;
    }
    PublishAndClick("elec_ext_ac_switch", elec_ext_ac_switch, SND_SWITCH);
}

void click_eng_start_switch(int32_t button) {
    // The knob reads 1, 2, 0, 3, 4 from one end to the other; the ends stop it.
    constexpr EngineStartSelector kTowardOne[5] = {kStartSelectorEngine2, kStartSelectorEngine1,
                                                   kStartSelectorEngine1, kStartSelectorNone,
                                                   kStartSelectorEngine3};
    // Both tables are indexed by the present position, not by the place on the knob. From 2 a
    // right click gives 0 and the next gives 3; from 4 it gives 4 again.
    constexpr EngineStartSelector kTowardFour[5] = {kStartSelectorEngine3, kStartSelectorEngine2,
                                                    kStartSelectorNone, kStartSelectorEngine4,
                                                    kStartSelectorEngine4};
    const int32_t p = eng_start_switch_pos;
    // The range test keeps a stray position from indexing outside the five entries; such a
    // position stays as it is. Any button but 1 turns toward 4.
    if (p >= kStartSelectorNone && p <= kStartSelectorEngine4)
        eng_start_switch_pos = button == 1 ? kTowardOne[p] : kTowardFour[p];
    PublishAndClick("eng_start_switch", eng_start_switch_pos, SND_SWITCH);
}

void click_eng_srm_switch(int32_t) {
    // One click both presses the switch and tries the start, because the next test sees the 1 set
    // here. A click while it is still at 1 tries again without restarting the 18 frames.
    if (eng_srm_switch == 2) {
        eng_srm_switch = 1;
        eng_srm_timer = 18;
    }
    if (eng_srm_switch == 1) {
        struct Engine {
            double (FsVars::*n2)();
            double (FsVars::*corrected_n2)();
            int32_t* start_state;
            uint32_t starter;
        };
        // One row per engine, in selector order: the readings as members to call on fsv, the
        // address of the start state to set, and the starter's key event.
        static const Engine kEngines[4] = {
            {&FsVars::n2_1, &FsVars::corrected_n2_1, &eng1_start_state, kKeyEngine1StarterToggle},
            {&FsVars::n2_2, &FsVars::corrected_n2_2, &eng2_start_state, kKeyEngine2StarterToggle},
            {&FsVars::n2_3, &FsVars::corrected_n2_3, &eng3_start_state, kKeyEngine3StarterToggle},
            {&FsVars::n2_4, &FsVars::corrected_n2_4, &eng4_start_state, kKeyEngine4StarterToggle},
        };
        if (eng_start_switch_pos >= kStartSelectorEngine1 &&
            eng_start_switch_pos <= kStartSelectorEngine4) {
            // Selector 3 gives index 2, the third engine's row. The test above has already ruled
            // out 0, where no engine is selected.
            const Engine& e = kEngines[eng_start_switch_pos - kStartSelectorEngine1];
            // The newer host's starter event is a toggle: a start already engaged is not
            // engaged again, or the second press would let the starter go while it cranks.
            if ((fsv.*e.n2)() < 10.0 && AC_PWR >= kAcPwrApu && eng_start_pwr_switch == 2 &&
                eng_start_master_switch == 1 && *e.start_state != 1) {
                *e.start_state = 1;
                // The older host generation's start sequence sends the starter itself.
                if (simver != kSimOlderGeneration && (fsv.*e.corrected_n2)() < 23.0)
                    trigger_key_event(e.starter, 0);
            }
        }
    }
    PublishAndClick("eng_srm_switch", eng_srm_switch, SND_SWITCH);
}

void click_apu_start_switch(int32_t) {
    if (apu_start_switch == 0) {
        apu_start_switch = 1;
        // The start-up sound only for an APU at rest whose running loop is not playing, and
        // only with power to turn it: without, it stands still and nothing is heard.
        if (apu_rpm < 1.0 && AC_PWR >= kAcPwrBattery) RequestApuStartSound();
    } else {
        // The stop sound is requested whatever the APU's speed or the power, unlike the start
        // sound.
        apu_start_switch = 0;
        RequestApuStopSound();
    }
    PublishAndClick("apu_start_switch", apu_start_switch, SND_SWITCH);
}

void click_eng1_anti_ice_switch(int32_t) {
    // The published name carries an extra "eng_" that the switch's own variable lacks, so the two
    // must not be made to match. The same holds for the other three engines.
    SwitchEngineAntiIce(eng1_anti_ice_switch, kKeyEngine1AntiIceToggle, "eng_eng1_anti_ice_switch");
}
void click_eng2_anti_ice_switch(int32_t) {
    SwitchEngineAntiIce(eng2_anti_ice_switch, kKeyEngine2AntiIceToggle, "eng_eng2_anti_ice_switch");
}
void click_eng3_anti_ice_switch(int32_t) {
    SwitchEngineAntiIce(eng3_anti_ice_switch, kKeyEngine3AntiIceToggle, "eng_eng3_anti_ice_switch");
}
void click_eng4_anti_ice_switch(int32_t) {
    SwitchEngineAntiIce(eng4_anti_ice_switch, kKeyEngine4AntiIceToggle, "eng_eng4_anti_ice_switch");
}

void click_aux_heat_switch(int32_t) {
    // Of the three heat switches only this one needs ESS_DC for its on event.
    SwitchHeat(aux_heat_switch, l_pitot_heat_switch, r_pitot_heat_switch, ESS_DC != 0,
               "aux_heat_switch");
}
void click_l_pitot_heat_switch(int32_t) {
    SwitchHeat(l_pitot_heat_switch, aux_heat_switch, r_pitot_heat_switch, true,
               "l_pitot_heat_switch");
}
void click_r_pitot_heat_switch(int32_t) {
    SwitchHeat(r_pitot_heat_switch, aux_heat_switch, l_pitot_heat_switch, true,
               "r_pitot_heat_switch");
}

void click_outer_wing_anti_ice_switch(int32_t) {
    outer_wing_anti_ice_switch = controls::Toggle(outer_wing_anti_ice_switch, 0);
    // On and off are separate events, so the simulator is told the wanted state outright and no
    // comparison with its present state is needed.
    trigger_key_event(outer_wing_anti_ice_switch == 1 ? kKeyWingAntiIceOn : kKeyWingAntiIceOff, 0);
    StartTransit(ice_l_out_vlv_timer, ice_r_out_vlv_timer, false);
    PublishAndClick("outer_wing_anti_ice_switch", outer_wing_anti_ice_switch, SND_SWITCH);
}

void click_tail_anti_ice_switch(int32_t) {
    tail_anti_ice_switch = controls::Toggle(tail_anti_ice_switch, 0);
    // The simulator's structural de-ice only toggles: send it only when it differs.
    const bool deice_on = fsv.structural_deice() != 0.0;
    // With the switch now at 1 and the de-ice already on, a toggle would turn it off, so none is
    // sent; with the de-ice off, one is.
    if ((tail_anti_ice_switch == 1) != deice_on) trigger_key_event(kKeyStructuralDeiceToggle, 0);
    // These two timers start even without AC power, unlike the outer wing's.
    StartTransit(ice_tail_vlv1_timer, ice_tail_vlv2_timer, true);
    PublishAndClick("tail_anti_ice_switch", tail_anti_ice_switch, SND_SWITCH);
}

void click_brake_fans_switch(int32_t button) {
    const bool left = button == 1;
    // The order is off, on, auto, with stops at both ends: button 1 steps toward off, any other
    // toward auto. The cooling rate changes along with the moves to on and to off.
    switch (brake_fans_switch) {
        case kBrakeFansOff:
            if (!left) {
                brake_fans_switch = kBrakeFansOn;
                brake_cool_rate = kBrakeCoolRateGround;
            }
            break;
        case kBrakeFansOn:
            if (left) {
                brake_fans_switch = kBrakeFansOff;
                brake_cool_rate = kBrakeCoolRateAir;
            } else {
                // The cooling rate is left as it stands when the switch goes to auto.
                brake_fans_switch = kBrakeFansAuto;
            }
            break;
        case kBrakeFansAuto:
            if (left) {
                brake_fans_switch = kBrakeFansOn;
                brake_cool_rate = kBrakeCoolRateGround;
            }
            break;
        default:
            break;
    }
    PublishAndClick("brake_fans_switch", brake_fans_switch, SND_SWITCH);
}
