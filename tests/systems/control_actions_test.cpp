// The overhead control actions and the virtual-cockpit dispatcher that calls them.
#include "systems/control_actions.h"

#include <cmath>
#include <limits>
#include <vector>

#include "fms/avionics_update.h"
#include "frame/cabin_announcements.h"
#include "frame/cockpit_settings.h"
#include "frame/data_exchange.h"
#include "frame/key_events.h"
#include "frame/settings.h"
#include "frame/speed_entries.h"
#include "systems/annunciators.h"
#include "systems/brake_temperatures.h"
#include "systems/cockpit_sync.h"
#include "systems/cockpit_timers.h"
#include "systems/crew_callouts.h"
#include "systems/electrical_power.h"
#include "systems/mechanical_systems.h"
#include "systems/sound_scheduler.h"
#include "systems_fixture.h"

namespace zvtest {
namespace {

using controls::EightPosition;
using controls::ThreePosition;
using controls::Toggle;

// The table tests below use this order as their column order, so a new button value needs a new
// column in both tables. 0, -1 and 7 stand for values that are neither button 1 nor button 2.
constexpr int32_t kButtons[] = {1, 2, 0, -1, 7};

// Position 0 goes to 1 and both other positions tried go to 0. Position 2 must therefore end at 0,
// which a plain "1 minus position" would turn into -1.
TEST(SteppingRules, ToggleIgnoresTheButtonAndClearsAStrayPosition) {
    for (int32_t button : kButtons) {
        EXPECT_EQ(Toggle(0, button), 1);
        EXPECT_EQ(Toggle(1, button), 0);
        EXPECT_EQ(Toggle(2, button), 0);
    }
}

// Button 1 goes round upwards, 0 to 1 to 2 to 0, and button 2 downwards, 0 to 2 to 1 to 0. The
// other values act as a toggle: 0 goes to 1, and 1 and 2 go to 0. A position outside 0 to 2 comes
// back unchanged, as 5 and -1 show.
TEST(SteppingRules, ThreePositionTable) {
    // Rows: the position; columns: buttons 1, 2, 0, -1, 7.
    const int32_t expected[4][5] = {
        {1, 2, 1, 1, 1}, {2, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {5, 5, 5, 5, 5}};
    const int32_t positions[4] = {0, 1, 2, 5};
    for (int p = 0; p < 4; ++p)
        for (int b = 0; b < 5; ++b)
            EXPECT_EQ(ThreePosition(positions[p], kButtons[b]), expected[p][b])
                << positions[p] << " " << kButtons[b];
    EXPECT_EQ(ThreePosition(-1, 1), -1);
}

// The positions run from 1 to 8. Button 1 steps up and wraps from 8 to 1; the other values step
// down and wrap from 1 to 8, so from 4 they give 5 and 3. Positions 0 and 9 lie off the scale and
// stay as they are.
TEST(SteppingRules, EightPositionWrapsAtBothEnds) {
    const int32_t expected[4][5] = {
        {2, 8, 8, 8, 8}, {1, 7, 7, 7, 7}, {5, 3, 3, 3, 3}, {0, 0, 0, 0, 0}};
    const int32_t positions[4] = {1, 8, 4, 0};
    for (int p = 0; p < 4; ++p)
        for (int b = 0; b < 5; ++b)
            EXPECT_EQ(EightPosition(positions[p], kButtons[b]), expected[p][b])
                << positions[p] << " " << kButtons[b];
    EXPECT_EQ(EightPosition(9, 1), 9);
}

// Adds nothing to its base; it is the common parent of the dispatcher, thrust rating, display
// panel and lighting fixtures further down.
class ControlActionTest : public NamedVariablesTest {};

// Follows one click through its three effects: the setting moves, the named variable gets the same
// value, and a sound is requested. Button 2 tells the stepping rules apart: ThreePosition takes 0
// to 2, and EightPosition takes 1 to 8.
TEST_F(ControlActionTest, HandlerStepsPublishesAndClicks) {
    click_gnd_ign_switch(2);
    EXPECT_EQ(gnd_ign_switch, 2);
    EXPECT_EQ(host.Named("gnd_ign_switch"), 2.0);
    EXPECT_EQ(sound_effect_request, SND_SWITCH);
    click_elec_volt_amp_knob(2);
    EXPECT_EQ(volt_amp_knob_pos, 8);
    EXPECT_EQ(host.Named("elec_volt_amp_knob"), 8.0);
    EXPECT_EQ(sound_effect_request, SND_KNOB);
}

// Without AC power the standby pump switch still moves, from 1 to 0, but its timer stays at 0. The
// other three clicks start their 20-frame timers regardless, and the tail click starts two of
// them, one for each valve.
TEST_F(ControlActionTest, TransitTimersNeedAcPowerExceptCrossFeedApuAirAndTail) {
    AC_PWR = 0;
    click_fuel_l_stdby_pump_switch(1);
    click_fuel_xfeed_switch(1);
    click_apu_air_switch(1);
    click_tail_anti_ice_switch(1);
    EXPECT_EQ(fuel_l_stdby_pump_switch, 0);
    EXPECT_EQ(fuel_l_stdby_timer, 0);
    EXPECT_EQ(fuel_xfeed_timer, 20);
    EXPECT_EQ(apu_air_vlv_timer, 20);
    EXPECT_EQ(ice_tail_vlv1_timer, 20);
    EXPECT_EQ(ice_tail_vlv2_timer, 20);
    AC_PWR = 1;
    // With power back, one click on the inner wing switch starts both the left and the right valve
    // timer.
    click_inner_wing_anti_ice_switch(1);
    EXPECT_EQ(ice_l_in_vlv_timer, 20);
    EXPECT_EQ(ice_r_in_vlv_timer, 20);
    // A click while the timer runs starts it again.
    pack1_vlv_timer = 7;
    // From 7 the timer must go back to the full 20, not run on and not add up to 27.
    click_pack1_switch(1);
    EXPECT_EQ(pack1_vlv_timer, 20);
}

// There is a single sound request, so a later handler overwrites an earlier one. Running the pair
// in both orders shows that the last click decides and that neither sound has priority over the
// other.
TEST_F(ControlActionTest, TwoHandlersInOneFrameLeaveTheSecondSound) {
    click_pack1_switch(1);
    click_ptu_switch(1);
    EXPECT_EQ(sound_effect_request, SND_KNOB);
    click_ptu_switch(1);
    click_pack1_switch(1);
    EXPECT_EQ(sound_effect_request, SND_SWITCH);
}

TEST_F(ControlActionTest, SpringSwitches) {
    // Warm/cool: 2 (right) holds 1, every other value 0, each for 20 frames.
    for (auto [button, position] : {std::pair{1, 0}, {2, 1}, {0, 0}, {7, 0}}) {
        // The start position 2 is not an expected result, so both 0 and 1 prove that the handler
        // wrote the switch. The timer is cleared for the same reason: its 20 has to come from this
        // click.
        flt_deck_warmcool_switch = 2;
        flt_deck_warmcool_timer = 0;
        click_flt_deck_warmcool_switch(button);
        EXPECT_EQ(flt_deck_warmcool_switch, position) << button;
        EXPECT_EQ(flt_deck_warmcool_timer, 20);
    }
    // External AC: 2 to 1 to 0 (timer 18); at 0 it stays and the timer is left alone.
    click_elec_ext_ac_switch(1);
    // The first step, from 2 to 1, leaves the timer at 0; it is the step to 0 that starts it at
    // 18. The second click uses button 2 and still goes down, so the button does not choose the
    // direction here.
    EXPECT_EQ(elec_ext_ac_switch, 1);
    EXPECT_EQ(elec_ext_ac_timer, 0);
    click_elec_ext_ac_switch(2);
    EXPECT_EQ(elec_ext_ac_switch, 0);
    EXPECT_EQ(elec_ext_ac_timer, 18);
    // 5 differs from both 0 and 18, so a handler that restarted or cleared the timer at position 0
    // would be noticed.
    elec_ext_ac_timer = 5;
    click_elec_ext_ac_switch(1);
    EXPECT_EQ(elec_ext_ac_switch, 0);
    EXPECT_EQ(elec_ext_ac_timer, 5);
}

// The position numbers do not follow the knob, which runs 1, 2, 0, 3, 4 with 0 in the middle. From
// 0, button 1 therefore gives 2 and the other values give 3. At the ends, 1 and 4, a further turn
// the same way changes nothing. The arrays are indexed by the position before the click.
TEST_F(ControlActionTest, EngineStartSelectorFollowsTheKnobOrder) {
    const int32_t toward_one[5] = {2, 1, 1, 0, 3};
    const int32_t toward_four[5] = {3, 2, 0, 4, 4};
    for (int32_t p = 0; p <= 4; ++p) {
        eng_start_switch_pos = p;
        click_eng_start_switch(1);
        EXPECT_EQ(eng_start_switch_pos, toward_one[p]) << p;
        for (int32_t button : {2, 0, -1}) {
            eng_start_switch_pos = p;
            click_eng_start_switch(button);
            EXPECT_EQ(eng_start_switch_pos, toward_four[p]) << p << " " << button;
        }
    }
}

TEST_F(ControlActionTest, StartRelightEngagesOnlyWithEverythingReady) {
    // Builds one complete starting state and clicks once. The full reset matters because a click
    // while the switch still holds 1 leaves the hold timer alone, so without it the 18 checked at
    // the end would fail from the second call on. The switch and its timer are expected to move in
    // each case, whether or not the start engages.
    auto ready = [&](int32_t selector, int32_t ac, double n2, int32_t version) {
        ResetAll();
        RegisterNamedVariables();
        host.ClearKeyEvents();
        eng_start_switch_pos = selector;
        eng_start_master_switch = 1;
        AC_PWR = ac;
        simver = version;
        // The indexes count from 0, so [2] is engine 3, matching selector position 3. Both speeds
        // get the same value, so the result does not depend on which of the two is read.
        host.SetToken(tokens::kN2[2], n2);
        host.SetToken(tokens::kCorrectedN2[2], n2);
        click_eng_srm_switch(1);
        EXPECT_EQ(eng_srm_switch, 1);
        EXPECT_EQ(eng_srm_timer, 18);
    };
    // Each refused case spoils one condition of the working one (selector 3, AC power 2, speed 5):
    // here the selector is at 0, next AC power is 1, and further down the speed is 12.
    ready(0, 2, 5.0, 10);
    EXPECT_EQ(eng3_start_state, 0);
    ready(3, 1, 5.0, 10);
    EXPECT_EQ(eng3_start_state, 0);
    EXPECT_EQ(CountKeys(kKeyEngine3StarterToggle), 0);
    ready(3, 2, 5.0, 10);
    EXPECT_EQ(eng3_start_state, 1);
    EXPECT_EQ(CountKeys(kKeyEngine3StarterToggle), 1);
    // With version 9 the start state still engages, but no starter key event is sent. The event
    // belongs to version 10 in these cases, the state to both.
    ready(3, 2, 5.0, 9);
    EXPECT_EQ(eng3_start_state, 1);
    EXPECT_EQ(CountKeys(kKeyEngine3StarterToggle), 0);
    ready(3, 2, 12.0, 10);
    EXPECT_EQ(eng3_start_state, 0);
    // A second click while it holds 1 does not lengthen the hold, and sends no second starter
    // event to a start already engaged: the newer host's toggle would let the starter go.
    ready(3, 2, 5.0, 10);
    // 4 stands for a hold that has partly run out; a restarted hold would show 18 again.
    eng_srm_timer = 4;
    click_eng_srm_switch(1);
    EXPECT_EQ(eng_srm_timer, 4);
    EXPECT_EQ(eng3_start_state, 1);
    EXPECT_EQ(CountKeys(kKeyEngine3StarterToggle), 1);
    // The start over (its state back to 0), a click engages it again.
    eng3_start_state = 0;
    click_eng_srm_switch(1);
    EXPECT_EQ(eng3_start_state, 1);
    EXPECT_EQ(CountKeys(kKeyEngine3StarterToggle), 2);
}

// The switch itself moves on each click, whatever the power. The start request needs power and a
// running loop that is not yet playing; the stop request needs that loop to be playing.
TEST_F(ControlActionTest, ApuMasterAsksForItsSoundsOnlyWhenTheyFit) {
    apu_start_switch = 0;
    AC_PWR = kAcPwrNone;  // nothing powered: the APU cannot turn, and is not heard starting
    click_apu_start_switch(1);
    EXPECT_EQ(apu_start_switch, 1);
    EXPECT_EQ(apu_start_request, 0);
    // Puts the switch back to 0, so that the next click, now on battery power, is again a
    // switch-on.
    click_apu_start_switch(1);
    AC_PWR = kAcPwrBattery;
    click_apu_start_switch(1);
    EXPECT_EQ(apu_start_request, 1);
    click_apu_start_switch(1);
    EXPECT_EQ(apu_start_switch, 0);
    EXPECT_EQ(apu_stop_request, 0);  // the running loop is not playing
    // Cleared by hand, because the request from the earlier switch-on is still set and would hide
    // whether the next click makes a new one.
    apu_start_request = 0;
    sound_playing_apu_running = 1;
    click_apu_start_switch(1);
    EXPECT_EQ(apu_start_request, 0);  // already running
    click_apu_start_switch(1);
    EXPECT_EQ(apu_stop_request, 1);
}

// The three switches share one pair of simulator events. Both pitot switches start on here, so the
// auxiliary one going on sends no on event. Going off, the auxiliary and left switches send
// nothing while the right one is on; the right one, as the last, sends the off event. From all
// off, the left one going on then sends the on event.
TEST_F(ControlActionTest, PitotHeatOffOnlyWhenTheLastOfThreeGoesOff) {
    ESS_DC = 0;
    aux_heat_switch = 0;
    click_aux_heat_switch(1);
    EXPECT_EQ(aux_heat_switch, 1);
    EXPECT_EQ(CountKeys(kKeyPitotHeatOn), 0);
    click_aux_heat_switch(1);
    click_l_pitot_heat_switch(1);  // the right one is still on
    EXPECT_EQ(CountKeys(kKeyPitotHeatOff), 0);
    click_r_pitot_heat_switch(1);
    EXPECT_EQ(CountKeys(kKeyPitotHeatOff), 1);
    click_l_pitot_heat_switch(1);
    EXPECT_EQ(CountKeys(kKeyPitotHeatOn), 1);
}

TEST_F(ControlActionTest, AntiIceEvents) {
    click_eng2_anti_ice_switch(1);
    click_eng2_anti_ice_switch(1);
    ASSERT_EQ(host.key_events().size(), 2u);
    EXPECT_EQ(host.key_events()[0].id, kKeyEngine2AntiIceToggle);
    // The event carries the new switch position as its value, 1 for on and 0 for off, although its
    // name speaks of a toggle. Both clicks therefore send the same event id.
    EXPECT_EQ(host.key_events()[0].value, 1u);
    EXPECT_EQ(host.key_events()[1].value, 0u);
    EXPECT_EQ(host.Named("eng_eng2_anti_ice_switch"), 0.0);
    // The tail's de-ice only toggles: nothing when the simulator's is already on.
    host.SetToken(tokens::kStructuralDeice, 1.0);
    // The switch goes on and the simulator is on already, so a toggle would turn it off. The next
    // click takes the switch to off, which differs from the simulator, and one toggle goes out.
    click_tail_anti_ice_switch(1);
    EXPECT_EQ(CountKeys(kKeyStructuralDeiceToggle), 0);
    click_tail_anti_ice_switch(1);
    EXPECT_EQ(CountKeys(kKeyStructuralDeiceToggle), 1);
    // The wing has separate on and off events, so two clicks must leave one on event, with the off
    // event sent last.
    click_outer_wing_anti_ice_switch(1);
    click_outer_wing_anti_ice_switch(1);
    EXPECT_EQ(SentKeys().back(), kKeyWingAntiIceOff);
    EXPECT_EQ(CountKeys(kKeyWingAntiIceOn), 1);
}

// The positions run 0, 1, 3 and stop at both ends; button 1 goes down, and the other values tried,
// 2 and 0, go up. Arriving at 0 sets the cooling rate to 0.031 and at 1 to 0.046. Arriving at 3
// leaves the rate alone, and 2 is no position of this switch, so it stays.
TEST_F(ControlActionTest, BrakeFansTable) {
    struct Case {
        int32_t from, button, to;
        double rate;
    } cases[] = {{0, 1, 0, 0.5},   {0, 2, 1, 0.046}, {1, 1, 0, 0.031}, {1, 2, 3, 0.5},
                 {3, 1, 1, 0.046}, {3, 0, 3, 0.5},   {2, 1, 2, 0.5}};
    for (const Case& c : cases) {
        brake_fans_switch = c.from;
        // 0.5 is a rate that the handler does not set itself, so finding it afterwards means that
        // the click did not write the rate.
        brake_cool_rate = 0.5;
        click_brake_fans_switch(c.button);
        EXPECT_EQ(brake_fans_switch, c.to) << c.from << " " << c.button;
        EXPECT_EQ(brake_cool_rate, c.rate) << c.from << " " << c.button;
    }
}

// --- The dispatcher ------------------------------------------------------------------------

class DispatcherTest : public ControlActionTest {
protected:
    // The dispatcher takes its phase from the global flash counter, so this sets the counter
    // before the call. The tests here see requests served at phases 0, 5, 10 and 15, and left
    // waiting at 6 to 9.
    void Poll(int32_t phase) {
        global_flash_ctr = phase;
        DispatchClickRequests();
    }
};

TEST_F(DispatcherTest, ServesOnlyOnItsPhases) {
    host.SetNamed("gnd_ign_switch_clicked", 2.0);
    // A request that arrives between the serving phases must stay pending, not be cleared
    // unserved, or the click would be lost.
    for (int32_t phase : {6, 7, 8, 9}) Poll(phase);
    EXPECT_EQ(gnd_ign_switch, 0);
    EXPECT_EQ(host.Named("gnd_ign_switch_clicked"), 2.0);
    Poll(10);
    EXPECT_EQ(gnd_ign_switch, 2);
    EXPECT_EQ(host.Named("gnd_ign_switch_clicked"), 0.0);
    // 15 is a serving phase too, but the variable was cleared at 10. If the request were served
    // again, button 2 would take the switch from 2 to 1.
    Poll(15);
    EXPECT_EQ(gnd_ign_switch, 2);  // served once
}

// The switch starts at 0, where button 2 leads to 2 and the other values to 1. So 1.9 must become
// button 1, since rounding would give 2. 0.4 becomes button 0 but still counts as a request,
// because the test for one looks at the value before it is truncated. A plain cast of 1e20 to a
// 32-bit integer is undefined in C++, so the range has to be dealt with before the conversion.
TEST_F(DispatcherTest, RequestValuesTruncateTowardZero) {
    struct Case {
        double value;
        int32_t position;  // the ground ignition switch from 0
    } cases[] = {{2.0, 2}, {0.4, 1}, {1.9, 1}, {-1.0, 1}, {1e20, 1}, {-1e20, 1}};
    for (const Case& c : cases) {
        gnd_ign_switch = 0;
        host.SetNamed("gnd_ign_switch_clicked", c.value);
        Poll(0);
        EXPECT_EQ(gnd_ign_switch, c.position) << c.value;
        EXPECT_EQ(host.Named("gnd_ign_switch_clicked"), 0.0);
    }
}

// NaN compares unequal to 0, so a bare "not zero" test would take it for a click. It must also be
// cleared, or it would stay in the variable and come up again at each serving phase.
TEST_F(DispatcherTest, NotANumberIsClearedAndServesNothing) {
    host.SetNamed("gnd_ign_switch_clicked", std::numeric_limits<double>::quiet_NaN());
    host.SetNamed("main_test_button_clicked", std::numeric_limits<double>::quiet_NaN());
    Poll(5);
    EXPECT_EQ(gnd_ign_switch, 0);
    EXPECT_EQ(lamp_test_main, 0);
    EXPECT_EQ(host.Named("gnd_ign_switch_clicked"), 0.0);
}

TEST_F(DispatcherTest, TwoRequestsRunInTableOrder) {
    // The brake fans come after the packs in the table: theirs is the sound left.
    host.SetNamed("brake_fans_switch_clicked", 1.0);
    host.SetNamed("ptu_switch_clicked", 1.0);
    // The variables were set in the opposite order, so the sound shows that the table decides and
    // not the order of setting. The PTU handler asks for SND_KNOB, and the fans handler then
    // replaces it with SND_SWITCH. The fans get to 1 from 3, as button 1 does in the table above.
    Poll(0);
    EXPECT_EQ(ptu_switch, 0);
    EXPECT_EQ(brake_fans_switch, 1);
    EXPECT_EQ(sound_effect_request, SND_SWITCH);
}

TEST_F(DispatcherTest, FixedArgumentsAndLampTests) {
    // 3 is neither button, yet the lamp test starts: for this control the request value does not
    // matter, as long as it is there.
    host.SetNamed("ovhd_test_button_clicked", 3.0);
    host.SetNamed("elec_gen_knob_clicked", 1.0);
    Poll(0);
    EXPECT_EQ(lamp_test_ovhd, 1);
    EXPECT_EQ(lamp_test_ovhd_timer, kLampTestFrames);
    EXPECT_EQ(elec_gen_knob_pos, 2);
}

// Connecting needs all three conditions, and the last three cases break one each. A parking brake
// value of 32000 is not enough while 32767 is. A refused request is cleared as well, so it does
// not connect later when the conditions come true.
TEST_F(DispatcherTest, GroundPowerNeedsBrakeGroundAndRest) {
    struct Case {
        double brake;
        int32_t on_ground;
        double speed;
        int32_t connected;
    } cases[] = {{32767, 1, 0.0, 1}, {32000, 1, 0.0, 0}, {32767, 0, 0.0, 0}, {32767, 1, 2.0, 0}};
    for (const Case& c : cases) {
        // Back to disconnected for each case, because the same click on a connected unit
        // disconnects it.
        ext_power_avail = 0;
        host.SetToken(tokens::kParkingBrake, c.brake);
        host.SetToken(tokens::kOnGround, c.on_ground);
        gsp = c.speed;
        host.SetNamed("ext_power_avail_clicked", 1.0);
        Poll(0);
        EXPECT_EQ(ext_power_avail, c.connected) << c.brake << " " << c.on_ground << " " << c.speed;
        EXPECT_EQ(host.Named("ext_power_avail_clicked"), 0.0);
    }
    // Still set from the first case, the one that connected.
    EXPECT_EQ(gpu_start_request, 1);
    ext_power_avail = 1;
    gpu_sound_idle_playing = 1;
    host.SetNamed("ext_power_avail_clicked", 1.0);
    // The brake is off and the speed is still 2.0 from the last case, so connecting would be
    // refused. Disconnecting works all the same, and asks for the stop sound because the idle loop
    // is playing.
    host.SetToken(tokens::kParkingBrake, 0);
    Poll(0);
    EXPECT_EQ(ext_power_avail, 0);
    EXPECT_EQ(gpu_stop_request, 1);
}

// This variable holds a state and not a click: it is copied into the setting at the serving phases
// and is not cleared after use.
TEST_F(DispatcherTest, CabinAnnouncementsFollowTheirVariableWithoutARequest) {
    play_announcements = 1;
    host.SetNamed("zv_cabin_announcements", 0.0);
    // Before start-up the variable has not been given the setting yet: its 0 is no choice.
    Poll(10);
    EXPECT_EQ(play_announcements, 1);
    startup_done = 1;
    Poll(10);
    EXPECT_EQ(play_announcements, 0);
    // NaN is no choice either: the setting keeps its 0, and the variable is overwritten with that
    // setting so that the two agree again.
    host.SetNamed("zv_cabin_announcements", std::numeric_limits<double>::quiet_NaN());
    Poll(15);
    EXPECT_EQ(play_announcements, 0);
    EXPECT_EQ(host.Named("zv_cabin_announcements"), 0.0);
    host.SetNamed("zv_cabin_announcements", 1.7);
    // Phase 6 does not serve, so the new value waits until phase 0, where 1.7 becomes 1.
    Poll(6);
    EXPECT_EQ(play_announcements, 0);
    Poll(0);
    EXPECT_EQ(play_announcements, 1);
}

}  // namespace
}  // namespace zvtest

namespace zvtest {
namespace {

class ThrustRatingTest : public ControlActionTest {};

// The knob has positions 1 to 5. Six turns up from 1 would reach 7, so ending at 5 shows the stop.
// The direction lies in the choice of handler, which is why the argument can be 0.
TEST_F(ThrustRatingTest, OuterKnobStopsAtItsEnds) {
    trp_knob_pos = 1;
    click_trp_otr_knob_decr(0);
    EXPECT_EQ(trp_knob_pos, 1);
    for (int i = 0; i < 6; ++i) click_trp_otr_knob_incr(0);
    EXPECT_EQ(trp_knob_pos, 5);
    EXPECT_EQ(host.Named("trp_knob_pos"), 5.0);
}

// The outer knob chooses what the inner one changes: 2 the temperature, 3 to 5 the three speeds. A
// value not set yet takes its starting value on the first click, without a step.
TEST_F(ThrustRatingTest, InnerKnobFirstClickOnlySetsTheStart) {
    host.SetToken(tokens::kOutsideAirTemp, -12.0);
    trp_knob_pos = 2;
    click_trp_inr_knob_decr(0);
    // The first click takes the outside air temperature as it is; with a step down as well it
    // would not be exactly -12.
    EXPECT_EQ(trp_temp, -12.0);
    // -50 is the low end, so a further turn down leaves it.
    trp_temp = -50.0;
    click_trp_inr_knob_decr(0);
    EXPECT_EQ(trp_temp, -50.0);
    struct Case {
        int32_t knob;
        int32_t* value;
        int32_t first;
    } cases[] = {{3, &trp_v1, 100}, {4, &trp_vr, 120}, {5, &trp_v2, 140}};
    for (const Case& c : cases) {
        // 0 means not set, and both directions must give the same start value. The value is
        // cleared before each turn, since otherwise the second one would step from the first one's
        // result.
        for (auto turn : {click_trp_inr_knob_decr, click_trp_inr_knob_incr}) {
            *c.value = 0;
            trp_knob_pos = c.knob;
            turn(0);
            EXPECT_EQ(*c.value, c.first) << c.knob;
        }
    }
    // The loop left trp_v1 at 100, so this click is the first real step, to 101, and v1 must
    // follow it. At 220, the top, a further click changes nothing.
    trp_knob_pos = 3;
    click_trp_inr_knob_incr(0);
    EXPECT_EQ(trp_v1, 101);
    EXPECT_EQ(v1, 101);
    trp_v1 = 220;
    click_trp_inr_knob_incr(0);
    EXPECT_EQ(trp_v1, 220);
}

// The take-off button alternates between modes 1 and 2. The other two buttons do nothing on the
// ground. In the air the climb button gives 4 and, pressed again, 5, and the continuous button
// gives 3.
TEST_F(ThrustRatingTest, RatingButtons) {
    trp_n1_mode = 1;
    click_trp_to_button(0);
    EXPECT_EQ(trp_n1_mode, 2);
    click_trp_to_button(0);
    EXPECT_EQ(trp_n1_mode, 1);
    host.SetToken(tokens::kOnGround, 1);
    click_trp_mct_button(0);
    click_trp_clb_button(0);
    EXPECT_EQ(trp_n1_mode, 1);
    host.SetToken(tokens::kOnGround, 0);
    click_trp_clb_button(0);
    EXPECT_EQ(trp_n1_mode, 4);
    click_trp_clb_button(0);
    EXPECT_EQ(trp_n1_mode, 5);
    click_trp_mct_button(0);
    EXPECT_EQ(trp_n1_mode, 3);
    // The upper button turns the engaged legend from one state to the other and back.
    trp_state = 1;
    click_trp_upper_button(0);
    EXPECT_EQ(trp_state, 2);
    click_trp_upper_button(0);
    EXPECT_EQ(trp_state, 1);
}

// Button 1 steps the reference, but the first click finds it not engaged and leaves 97. Button 2
// engages it, and from then on steps count.
TEST_F(ThrustRatingTest, N1ReferenceStepsOnlyWhileEngaged) {
    EXPECT_EQ(trp_n1_ref2, 97.0);  // the load default
    click_n1_set_button2_incr(1);
    EXPECT_EQ(trp_n1_ref2, 97.0);
    click_n1_set_button2_incr(2);
    EXPECT_EQ(n1_set_button2_pos, 1);
    EXPECT_EQ(host.Named("n1_set_button2"), 1.0);
    // A step is 1.0 and is refused whole, not cut to the limit, when it would go below 0 or reach
    // 100. So 1.0 goes down to 0.0 but 0.5 stays, and 98.5 goes up to 99.5 but 99.0 stays.
    struct Case {
        double from;
        bool up;
        double to;
    } cases[] = {{1.0, false, 0.0}, {0.5, false, 0.5}, {98.5, true, 99.5}, {99.0, true, 99.0}};
    for (const Case& c : cases) {
        trp_n1_ref2 = c.from;
        (c.up ? click_n1_set_button2_incr : click_n1_set_button2_decr)(1);
        EXPECT_EQ(trp_n1_ref2, c.to) << c.from;
    }
    // 7 is neither the step button nor the engage button, so the reference stays engaged.
    click_n1_set_button2_decr(7);
    EXPECT_EQ(n1_set_button2_pos, 1);
}

// The flap selection changes in the air but not on the ground, where it stays at 33. Selecting the
// steep approach forces it from 24 back to 33 and holds it there: the flap click that follows has
// no effect.
TEST_F(ThrustRatingTest, LandingFlapAndSteepApproach) {
    host.SetToken(tokens::kOnGround, 1);
    click_annun_landflapp(0);
    EXPECT_EQ(land_flap_sel, 33);
    host.SetToken(tokens::kOnGround, 0);
    click_annun_landflapp(0);
    EXPECT_EQ(land_flap_sel, 24);
    click_annun_s_app(0);
    EXPECT_EQ(s_app_selected, 1);
    EXPECT_EQ(land_flap_sel, 33);
    click_annun_landflapp(0);
    EXPECT_EQ(land_flap_sel, 33);
    click_annun_s_app(0);
    EXPECT_EQ(s_app_selected, 0);
}

// The scale is 10, 20, 40 and stops at both ends. 5 is off the scale and goes to 10 whichever way
// the knob turns.
TEST_F(ThrustRatingTest, TcasRangeSteps) {
    struct Case {
        double from, up, down;
    } cases[] = {{5, 10, 10}, {10, 20, 10}, {20, 40, 10}, {40, 40, 20}};
    for (const Case& c : cases) {
        vsi_tcas_rng = c.from;
        click_tcas_rng_incr(0);
        EXPECT_EQ(vsi_tcas_rng, c.up);
        vsi_tcas_rng = c.from;
        click_tcas_rng_decr(0);
        EXPECT_EQ(vsi_tcas_rng, c.down);
    }
}

}  // namespace
}  // namespace zvtest

namespace zvtest {
namespace {

class EfisPanelTest : public ControlActionTest {};

// The selector values are not in numerical order: turning up, the mode goes from 1 to 4 and from 2
// to 3, where it stops, and the course mode from 1 to 3. Values a selector does not have, such as
// mode 7 or course mode 2, stay unchanged in both directions tried.
TEST_F(EfisPanelTest, SelectorsStopAtTheirEnds) {
    struct Case {
        void (*turn)(int32_t);
        int32_t* value;
        int32_t from, to;
    } cases[] = {
        {click_ehsi_mode_incr, &ehsi_mode, 1, 4},
        {click_ehsi_mode_incr, &ehsi_mode, 2, 3},
        {click_ehsi_mode_incr, &ehsi_mode, 3, 3},
        {click_ehsi_mode_decr, &ehsi_mode, 4, 1},
        {click_ehsi_mode_decr, &ehsi_mode, 1, 1},
        {click_ehsi_mode_decr, &ehsi_mode, 7, 7},
        {click_ehsi_brg_ptr_incr, &ehsi_brg_ptr, 2, 4},
        {click_ehsi_brg_ptr_incr, &ehsi_brg_ptr, 4, 4},
        {click_ehsi_brg_ptr_decr, &ehsi_brg_ptr, 1, 0},
        {click_ehsi_crs_mode_incr, &ehsi_crs_mode, 1, 3},
        {click_ehsi_crs_mode_decr, &ehsi_crs_mode, 3, 1},
        {click_ehsi_crs_mode_incr, &ehsi_crs_mode, 2, 2},
    };
    for (const Case& c : cases) {
        *c.value = c.from;
        c.turn(0);
        EXPECT_EQ(*c.value, c.to) << c.from;
    }
    // The last case turned the selector without moving it, and the variable still holds the 2: the
    // position is published even when the click changed nothing.
    EXPECT_EQ(host.Named("ehsi_crs_mode"), 2.0);
}

// On the scale a turn moves to the neighbouring range, so 40 gives 80 or 20. Off the scale it does
// not look for the nearest one: 15 turned up goes to 320, not to 20.
TEST_F(EfisPanelTest, RangeOffTheScaleGoesToTheEndItTurnsTowards) {
    struct Case {
        double from;
        bool up;
        double to;
    } cases[] = {{320, true, 320}, {10, false, 10}, {15, true, 320},
                 {15, false, 10},  {40, true, 80},  {40, false, 20}};
    for (const Case& c : cases) {
        ehsi_rng = c.from;
        (c.up ? click_ehsi_rng_incr : click_ehsi_rng_decr)(0);
        EXPECT_EQ(ehsi_rng, c.to) << c.from;
        EXPECT_EQ(host.Named("ehsi_rng"), c.to);
    }
}

TEST_F(EfisPanelTest, SecondPointerSkipsTheCourseSource) {
    // Starts from source 0 and records where each of four clicks leads; the fourth shows how the
    // cycle closes.
    auto cycle = [](int32_t crs) {
        ehsi_crs_mode = crs;
        ehsi_ptr2_src = 0;
        std::vector<int32_t> seen;
        for (int i = 0; i < 4; ++i) {
            click_ehsi_ptr2_button(0);
            seen.push_back(ehsi_ptr2_src);
        }
        return seen;
    };
    // With course mode 1 the order is 3, 2, 0, which is not the plain order 1, 2, 3, 0 with the 1
    // left out. With course mode 3 it is 1, 2, 0. Where the course uses none of the sources, the
    // cycle runs through all three.
    EXPECT_EQ(cycle(1), (std::vector<int32_t>{3, 2, 0, 3}));
    EXPECT_EQ(cycle(3), (std::vector<int32_t>{1, 2, 0, 1}));
    EXPECT_EQ(cycle(0), (std::vector<int32_t>{1, 2, 3, 0}));
    // The data field wraps from 4 to 0, while 9 is outside its range and is left alone.
    ehsi_data_field = 4;
    click_ehsi_data_button(0);
    EXPECT_EQ(ehsi_data_field, 0);
    ehsi_data_field = 9;
    click_ehsi_data_button(0);
    EXPECT_EQ(ehsi_data_field, 9);
}

TEST_F(EfisPanelTest, BrightnessEndsExactly) {
    pfd_brt_knob = 0.0;
    // More clicks than the scale needs, so the knob runs into its end. The comparison is exact:
    // adding up decimal steps in binary can miss 1.0 by a rounding error, so the end value has to
    // be set and not just approached.
    for (int i = 0; i < 14; ++i) click_zv_pfd_brt(2);
    EXPECT_EQ(pfd_brt_knob, 1.0);
    EXPECT_EQ(pfd_brt, 1.0);
    for (int i = 0; i < 14; ++i) click_zv_pfd_brt(1);
    EXPECT_EQ(pfd_brt_knob, 0.0);
    EXPECT_EQ(host.Named("zv_pfd_brt"), 0.0);
    nd_brt_knob = 1.7;  // from a stored panel state
    // A knob value above the range is brought back to 1.0 by the click, and the brightness itself
    // follows.
    click_zv_nd_brt(0);
    EXPECT_EQ(nd_brt_knob, 1.0);
    EXPECT_EQ(nd_brt, 1.0);
}

// At 0 a turn down and at 990 a turn up are ignored completely: no key event, and the display
// timer keeps its 3. A turn that counts sends one event and sets the timer to 54, so the height is
// shown.
TEST_F(EfisPanelTest, DecisionHeightIgnoredAtItsEnds) {
    struct Case {
        double dh;
        bool up;
        bool sent;
    } cases[] = {{0, false, false},
                 {0, true, true},
                 {990, true, false},
                 {990, false, true},
                 {200, true, true}};
    simver = 9;
    for (const Case& c : cases) {
        host.ClearKeyEvents();
        dh_display_timer = 3;
        host.SetToken(tokens::kDecisionHeight, c.dh);
        (c.up ? click_zv_dh_incr : click_zv_dh_decr)(0);
        EXPECT_EQ(host.key_events().size(), c.sent ? 1u : 0u) << c.dh << " " << c.up;
        EXPECT_EQ(dh_display_timer, c.sent ? 54 : 3);
        if (c.sent)
            EXPECT_EQ(host.key_events()[0].id,
                      c.up ? kKeyDecisionHeightUp : kKeyDecisionHeightDown);
    }
}

}  // namespace
}  // namespace zvtest

namespace zvtest {
namespace {

class LightingTest : public ControlActionTest {};

// The simulator has just a toggle for this light. Switching on while its light is already on must
// send nothing, or the toggle would put it out; switching off then differs and sends one.
TEST_F(LightingTest, LightsKeptInStepSendOnlyWhenTheSimulatorDiffers) {
    host.SetToken(tokens::kBeaconLights, 1.0);
    click_beacon_lights_switch(1);  // on, and the simulator's is on already
    EXPECT_EQ(beacon_lights_switch, 1);
    EXPECT_EQ(CountKeys(kKeyBeaconLightsToggle), 0);
    click_beacon_lights_switch(1);
    EXPECT_EQ(CountKeys(kKeyBeaconLightsToggle), 1);
    EXPECT_EQ(host.Named("beacon_lights_switch"), 0.0);
}

// The entry and strobe lights have an on and an off event of their own: each click sends the one
// of the position the switch goes to, whatever the simulator's light is.
TEST_F(LightingTest, OnOffLightsSendTheEventOfTheNewPosition) {
    struct Case {
        const char* name;
        void (*click)(int32_t);
        int32_t* position;
        uint32_t on, off;
    } const cases[] = {
        {"entry_light_switch", click_entry_light_switch, &entry_light_switch, kKeyPanelLightsOn,
         kKeyPanelLightsOff},
        {"strobe_lights_switch", click_strobe_lights_switch, &strobe_lights_switch, kKeyStrobesOn,
         kKeyStrobesOff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        *c.position = 0;
        host.ClearKeyEvents();
        c.click(1);
        EXPECT_EQ(*c.position, 1);
        EXPECT_EQ(host.Named(c.name), 1.0);
        // Compares the whole list of events, so an extra event would fail here as well as a wrong
        // one.
        EXPECT_EQ(SentKeys(), std::vector<uint32_t>{c.on});
        host.ClearKeyEvents();
        c.click(1);
        EXPECT_EQ(*c.position, 0);
        EXPECT_EQ(host.Named(c.name), 0.0);
        EXPECT_EQ(SentKeys(), std::vector<uint32_t>{c.off});
    }
}

// By the three-position rule the first four cases end at 2, reached from 0 with button 2 or from 1
// with button 1. There the panel lights are sent on just when essential DC is off. The last case
// ends at 1, where they are sent on although essential DC is there.
TEST_F(LightingTest, EmergencyLightsArmedSendOnlyWithoutEssentialDc) {
    struct Case {
        int32_t from, button;
        int32_t ess_dc;
        int on_events;
    } cases[] = {{0, 2, 1, 0}, {1, 1, 1, 0}, {0, 2, 0, 1}, {1, 1, 0, 1}, {0, 1, 1, 1}};
    for (const Case& c : cases) {
        host.ClearKeyEvents();
        flt_deck_emerg_lts_switch = c.from;
        ESS_DC = c.ess_dc;
        click_flt_deck_emerg_lts_switch(c.button);
        EXPECT_EQ(CountKeys(kKeyPanelLightsOn), c.on_events) << c.from << " " << c.ess_dc;
    }
}

// The landing/taxi switch (0 taxi, 1 landing, 2 off) puts the landing lights on only at
// landing, and the taxi light on only at taxi: the simulator's taxi light is toggled where it
// differs.
TEST_F(LightingTest, LandingTaxiSwitchSetsTheLandingAndTaxiLights) {
    // Button 1 goes round 2, 0, 1 and back to 2, so the start position decides the target. The
    // landing lights get an event on each click, on at 1 and off at 0 and 2; the taxi light gets
    // its toggle just where it differs.
    struct Case {
        int32_t from, button;
        double taxi_light;
        int landing_on, landing_off, taxi_toggles;
    } const cases[] = {
        {2, 1, 0.0, 0, 1, 1},                        // to taxi, the taxi light off: on
        {2, 1, 1.0, 0, 1, 0},                        // to taxi, already on
        {0, 1, 1.0, 1, 0, 1},                        // to landing: the taxi light goes off
        {0, 1, 0.0, 1, 0, 0}, {1, 1, 1.0, 0, 1, 1},  // to off
        {1, 1, 0.0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        host.ClearKeyEvents();
        taxi_landing_lights_switch = c.from;
        host.SetToken(369, c.taxi_light);
        click_taxi_landing_lights_switch(c.button);
        SCOPED_TRACE(testing::Message() << "from " << c.from << ", taxi light " << c.taxi_light);
        EXPECT_EQ(CountKeys(kKeyLandingLightsOn), c.landing_on);
        EXPECT_EQ(CountKeys(kKeyLandingLightsOff), c.landing_off);
        EXPECT_EQ(CountKeys(kKeyTaxiLightsToggle), c.taxi_toggles);
    }
}

// With the display timer at 0 the first click just wakes the display for 40 frames. While it runs,
// clicks count: button 1 takes 50 to 0, and button 2 takes 7950 to 8000.
TEST_F(LightingTest, LandingAltitudeFirstClickOnlyShows) {
    cabin_base_alt = 50.0;
    cabin_base_alt_display_timer = 0;
    click_ldg_alt_knob(1);
    EXPECT_EQ(cabin_base_alt, 50.0);
    EXPECT_EQ(cabin_base_alt_display_timer, 40);
    click_ldg_alt_knob(1);
    EXPECT_EQ(cabin_base_alt, 0.0);
    cabin_base_alt = 7950.0;
    click_ldg_alt_knob(2);
    EXPECT_EQ(cabin_base_alt, 8000.0);
}

TEST_F(LightingTest, SeatBeltSignPostsItsEventHighInTheRightMode) {
    // The radio altitude is held in metres, so the value in feet is divided by 3.2808399 feet per
    // metre. 1500 ft is high enough for the event in mode 7; the 500 ft used further down is not.
    host.SetToken(tokens::kRadioAltitude, 1500.0 / 3.2808399);
    annuncement_mode = 7;
    click_fasten_seat_belts_switch(1);
    EXPECT_EQ(seatbelt_sign_event, 2);
    EXPECT_EQ(announce_delay, 50);
    EXPECT_EQ(sign_chime_countdown, 9);
    seatbelt_sign_event = 0;
    sign_chime_countdown = 0;
    host.SetToken(tokens::kRadioAltitude, 500.0 / 3.2808399);
    // Two clicks cover both directions of the switch. At low height neither posts the event, but
    // the chime still sounds: its countdown is 9 again after having been cleared.
    click_fasten_seat_belts_switch(1);
    click_fasten_seat_belts_switch(1);
    EXPECT_EQ(seatbelt_sign_event, 0);
    EXPECT_EQ(sign_chime_countdown, 9);
}

// The chime countdown starts at the same 9 as for the seat belt sign.
TEST_F(LightingTest, NoSmokingSignShowsItsPositionClicksAndChimes) {
    click_no_smoking_switch(1);
    EXPECT_EQ(no_smoking_switch, 1);
    EXPECT_EQ(host.Named("no_smoking_switch"), 1.0);
    EXPECT_EQ(sound_effect_request, SND_SWITCH);
    EXPECT_EQ(sign_chime_countdown, 9);
    click_no_smoking_switch(1);
    EXPECT_EQ(host.Named("no_smoking_switch"), 0.0);
}

TEST_F(LightingTest, TemperatureAndFloodKnobsStopAtTheirEnds) {
    fltdk_tmp_knob_pos = 9;
    click_fltdk_tmp_knob(2);
    EXPECT_EQ(fltdk_tmp_knob_pos, 9);
    EXPECT_EQ(fltdk_temp_target, 27.0);
    cabin_tmp_knob_pos = 1;
    click_cabin_tmp_knob(1);
    EXPECT_EQ(cabin_tmp_knob_pos, 1);
    EXPECT_EQ(cabin_temp_target, 18.0);
    EXPECT_EQ(sound_effect_request, SND_TEMP_KNOB);
    // Between the ends each click is one step of the scale, up and down.
    click_cabin_tmp_knob(2);
    EXPECT_EQ(cabin_tmp_knob_pos, 2);
    EXPECT_EQ(cabin_temp_target, 19.2);
    click_fltdk_tmp_knob(1);
    EXPECT_EQ(fltdk_tmp_knob_pos, 8);
    EXPECT_EQ(fltdk_temp_target, 26.5);
    // The flood light's five steps and off.
    flood_knob_switch = 4;
    // The second click would go to 6; the knob stays at 5. In the same way, the second click down
    // from 1 stays at 0 and does not wrap.
    click_zv_flood(2);
    click_zv_flood(2);
    EXPECT_EQ(flood_knob_switch, 5);
    flood_knob_switch = 1;
    click_zv_flood(1);
    click_zv_flood(1);
    EXPECT_EQ(flood_knob_switch, 0);
}

// With version 9 the click must leave the switch at 0; the same click with version 10 turns it on.
TEST_F(LightingTest, RunwayTurnOffLightsOnlyOnTheNewerHost) {
    simver = 9;
    click_zv_light_rwyturnoff(0);
    EXPECT_EQ(rwy_exit_lts_switch, 0);
    simver = 10;
    click_zv_light_rwyturnoff(0);
    EXPECT_EQ(rwy_exit_lts_switch, 1);
}

// The test saves the real temperatures and puts 50 in their place. A second click while it runs
// must not save again, or the saved 120 would be overwritten with the test's 50 and lost. The
// click still makes its sound.
TEST_F(LightingTest, BrakeTestOnlyStartsOnce) {
    brake_temp_l = 120.0;
    brake_temp_r = 130.0;
    click_brake_test_button(0);
    EXPECT_EQ(brake_test_state, 1);
    EXPECT_EQ(brake_temp_saved_l, 120.0);
    EXPECT_EQ(brake_temp_l, 50.0);
    sound_effect_request = SND_NONE;
    click_brake_test_button(0);
    EXPECT_EQ(brake_temp_saved_l, 120.0);
    EXPECT_EQ(sound_effect_request, SND_KNOB);
}

}  // namespace
}  // namespace zvtest
