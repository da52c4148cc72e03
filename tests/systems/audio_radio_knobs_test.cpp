// The audio, radio-panel, IRS, RDMI and altimeter knobs, and their virtual-cockpit requests.
#include "systems/audio_radio_knobs.h"

#include <limits>
#include <vector>

#include "fms/avionics_update.h"
#include "frame/cockpit_settings.h"
#include "frame/control_state.h"
#include "frame/flash_counter.h"
#include "frame/key_events.h"
#include "frame/settings.h"
#include "systems/altimeter_gauges.h"
#include "systems/sound_scheduler.h"
#include "systems/systems_step.h"
#include "systems_fixture.h"

namespace zvtest {
namespace {

// Ids of the simulator values that the tests feed to the module through host.SetToken.
constexpr uint32_t kTick18Token = 1;
constexpr uint32_t kGroundSpeedToken = 551;
constexpr uint32_t kAltimeterMillibarToken = 75;
constexpr uint32_t kMarkerSoundToken = 881;

using Handler = void (*)(int32_t);

// Adds to the base fixture what knob tests need: the values sent with key events, a restart
// between table rows, and a running clock for code that counts avionics ticks.
class AudioRadioKnobsTest : public NamedVariablesTest {
protected:
    // Walks the host's event log in order and keeps only entries marked from_module, so events
    // from elsewhere can't satisfy or upset an expectation. The order of sending is preserved.
    std::vector<double> SentValues() const {
        std::vector<double> sent;
        for (const auto& e : host.key_events())
            if (e.from_module) sent.push_back(e.value);
        return sent;
    }
    // Table-driven tests run many rows in one fixture instance, so each row calls this first.
    // Without clearing the log, the events of earlier rows would still be there when a later row
    // compares the whole list.
    void Fresh() {
        ResetAll();
        host.ClearKeyEvents();
    }
    // One avionics tick per call, the simulator's 18 Hz clock moving on.
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) {
            host.SetToken(kTick18Token, ++tick_);
            UpdateAvionics();
        }
    }
    // Last clock value handed to the host. Fresh leaves it alone and Ticks increments it before
    // use, so within a test the clock only moves forward: Ticks(35), Ticks(5) and Ticks(1) deliver
    // 1 to 35, 36 to 40, then 41.
    double tick_ = 0.0;
};

// Both selectors have 0 in the middle, 1 as the left stop and 2 as the right stop. A click moves
// one step, so left from 2 gives 0, not 1, and a click against a stop sends nothing. The DME
// events run opposite to the VOR ones: leaving the middle disables a DME ident, returning enables
// it. Where two events go out, the enable comes before the disable, and the vector comparison
// checks that order.
TEST_F(AudioRadioKnobsTest, VorAndDmeSelectorsSendTheirEventsInOrder) {
    struct Case {
        int32_t* knob;
        const char* name;
        Handler click;
        int32_t from, to;
        std::vector<uint32_t> sent;
    } cases[] = {
        {&vor_knob, "vor_knob", click_vor_knob_left, 0, 1, {kKeyVor1IdentEnable}},
        {&vor_knob, "vor_knob", click_vor_knob_left, 1, 1, {}},
        {&vor_knob, "vor_knob", click_vor_knob_left, 2, 0, {kKeyVor2IdentDisable}},
        {&vor_knob, "vor_knob", click_vor_knob_right, 0, 2, {kKeyVor2IdentEnable}},
        {&vor_knob, "vor_knob", click_vor_knob_right, 1, 0, {kKeyVor1IdentDisable}},
        {&vor_knob, "vor_knob", click_vor_knob_right, 2, 2, {}},
        {&dme_knob, "dme_knob", click_dme_knob_left, 0, 1, {kKeyDme1IdentDisable}},
        {&dme_knob, "dme_knob", click_dme_knob_left, 1, 1, {}},
        {&dme_knob,
         "dme_knob",
         click_dme_knob_left,
         2,
         0,
         {kKeyDme1IdentEnable, kKeyDme2IdentDisable}},
        {&dme_knob,
         "dme_knob",
         click_dme_knob_right,
         0,
         2,
         {kKeyDme2IdentEnable, kKeyDme1IdentDisable}},
        {&dme_knob, "dme_knob", click_dme_knob_right, 1, 0, {kKeyDme1IdentEnable}},
        {&dme_knob, "dme_knob", click_dme_knob_right, 2, 2, {}},
    };
    for (const Case& c : cases) {
        // Must come before the start position is written, because the reset also puts the knobs
        // back to their defaults.
        Fresh();
        *c.knob = c.from;
        c.click(1);
        SCOPED_TRACE(testing::Message() << c.name << " from " << c.from);
        EXPECT_EQ(*c.knob, c.to);
        EXPECT_EQ(SentKeys(), c.sent);
        EXPECT_EQ(host.Named(c.name), c.to);
        // Expected for every row, so a click against a stop still makes the button sound.
        EXPECT_EQ(sound_effect_request, SND_RADIO_BUTTON);
    }
}

// Each control goes to 1 from 0 and to 0 from any other position. adf1_switch and adf1_knob
// publish under the same name, but only the switch sends an event and requests a sound.
TEST_F(AudioRadioKnobsTest, TogglesSendTheirOnAndOffEvents) {
    struct Case {
        int32_t* position;
        Handler click;
        const char* published;
        int32_t from;
        std::vector<uint32_t> sent;
        int32_t sound;
    } cases[] = {
        {&adf1_switch, click_adf1_switch, "adf1_knob", 0, {kKeyAdfIdentEnable}, SND_RADIO_BUTTON},
        {&adf1_switch, click_adf1_switch, "adf1_knob", 1, {kKeyAdfIdentDisable}, SND_RADIO_BUTTON},
        {&adf2_switch, click_adf2_switch, "adf2_knob", 0, {kKeyAdf2AudioToggle}, SND_RADIO_BUTTON},
        {&adf2_switch, click_adf2_switch, "adf2_knob", 1, {kKeyAdf2AudioToggle}, SND_RADIO_BUTTON},
        {&vhf2_active, click_vhf2_active, "vhf2_active", 0, {kKeyVhf2AudioOn}, SND_RADIO_BUTTON},
        {&vhf2_active, click_vhf2_active, "vhf2_active", 1, {kKeyVhf2AudioOff}, SND_RADIO_BUTTON},
        // A stray position from a panel state switches off.
        {&vhf2_active, click_vhf2_active, "vhf2_active", 2, {kKeyVhf2AudioOff}, SND_RADIO_BUTTON},
        {&adf1_knob, click_adf1_knob, "adf1_knob", 0, {}, SND_NONE},
        {&adf1_knob, click_adf1_knob, "adf1_knob", 1, {}, SND_NONE},
        {&adf2_knob, click_adf2_knob, "adf2_knob", 0, {}, SND_RADIO_BUTTON},
    };
    for (const Case& c : cases) {
        Fresh();
        *c.position = c.from;
        c.click(2);
        const int32_t to = c.from == 0 ? 1 : 0;
        SCOPED_TRACE(testing::Message() << c.published << " from " << c.from);
        EXPECT_EQ(*c.position, to);
        EXPECT_EQ(SentKeys(), c.sent);
        EXPECT_EQ(host.Named(c.published), to);
        EXPECT_EQ(sound_effect_request, c.sound);
    }
}

// The variable holds whichever control was clicked last, not a combination of the two. Here it
// ends at 0 from the knob although the switch still stands at 1.
TEST_F(AudioRadioKnobsTest, AdfSwitchAndKnobShareOneNamedVariable) {
    adf1_knob = 1;
    click_adf1_switch(1);  // the switch 0 -> 1
    EXPECT_EQ(host.Named("adf1_knob"), 1.0);
    click_adf1_knob(1);  // the knob 1 -> 0
    EXPECT_EQ(host.Named("adf1_knob"), 0.0);
    EXPECT_EQ(adf1_switch, 1);
    EXPECT_EQ(adf1_knob, 0);
}

// The only event available is a toggle, so it may go out only when the simulator's state differs
// from the new knob position. From 0 the knob goes to 1: with the simulator at 0 the toggle is
// sent, with it already at 1 a toggle would turn the sound off again, so none is sent.
TEST_F(AudioRadioKnobsTest, MarkerTogglesTheSimulatorOnlyWhenItDiffers) {
    struct Case {
        int32_t from;
        double simulator;
        bool sent;
    } cases[] = {{0, 0.0, true}, {0, 1.0, false}, {1, 1.0, true}, {1, 0.0, false}};
    for (const Case& c : cases) {
        Fresh();
        host.SetToken(kMarkerSoundToken, c.simulator);
        mkr_knob = c.from;
        click_mkr_knob(1);
        EXPECT_EQ(mkr_knob, 1 - c.from);
        EXPECT_EQ(SentKeys(),
                  c.sent ? std::vector<uint32_t>{kKeyMarkerSoundToggle} : std::vector<uint32_t>{})
            << c.from << " " << c.simulator;
        EXPECT_EQ(host.Named("mkr_knob"), 1 - c.from);
    }
}

TEST_F(AudioRadioKnobsTest, IrsAlignsAfterItsTimeAtRest) {
    IrsAlignSecs = 2;
    irs1_switch = 0;
    irs1 = irs2 = 0;
    click_irs1_knob(1);
    EXPECT_EQ(irs1_switch, 1);
    EXPECT_EQ(host.Named("irs1_knob"), 1.0);
    // Two seconds at 18 ticks each give 36.
    EXPECT_EQ(irs_l_cnt[0], 36);
    EXPECT_EQ(sound_effect_request, SND_NONE);
    // One tick short of the full count, so the unit must still be unaligned.
    Ticks(35);
    EXPECT_EQ(irs1, 0);
    // Moving, the count waits.
    host.SetToken(kGroundSpeedToken, 10.0 / 0.5924837511331251);
    Ticks(5);
    EXPECT_EQ(irs1, 0);
    host.SetToken(kGroundSpeedToken, 0.0);
    // The five moving ticks neither advanced nor restarted the count, so this is the 36th tick at
    // rest and completes it. Only the first unit was switched on, hence irs2 stays 0.
    Ticks(1);
    EXPECT_EQ(irs1, 1);
    EXPECT_EQ(irs2, 0);
}

TEST_F(AudioRadioKnobsTest, IrsSwitchedOffLosesAndNeverFinishesItsAlignment) {
    IrsAlignSecs = 1;
    irs2_switch = 1;
    irs2 = 1;
    // Switching off drops the alignment at once, without waiting for a tick.
    click_irs2_knob(0);
    EXPECT_EQ(irs2_switch, 0);
    EXPECT_EQ(irs2, 0);
    EXPECT_EQ(host.Named("irs2_knob"), 0.0);
    // On, and off again in the middle of the count: it stays unaligned.
    click_irs2_knob(0);
    Ticks(9);
    click_irs2_knob(0);
    // Longer than the 9 ticks that remained of the 18, so a count left running after the
    // switch-off would show up here as an alignment.
    Ticks(30);
    EXPECT_EQ(irs2, 0);
    // On again: the count starts over.
    click_irs2_knob(0);
    EXPECT_EQ(irs_l_cnt[1], 18);
    Ticks(18);
    EXPECT_EQ(irs2, 1);
}

// Only position 1 goes to 0; any other value, stray ones included, goes to 1. That differs from
// the toggles above, where a stray 2 goes to 0.
TEST_F(AudioRadioKnobsTest, RdmiNeedlesSwitchBetweenTheirSources) {
    const int32_t from[] = {0, 1, 2, -1};
    const int32_t to[] = {1, 0, 1, 1};
    for (int i = 0; i < 4; ++i) {
        Fresh();
        adfvor1_switch = adfvor2_switch = from[i];
        click_rdmi_needle_one(0);
        click_rdmi_needle_two(0);
        EXPECT_EQ(adfvor1_switch, to[i]) << from[i];
        EXPECT_EQ(adfvor2_switch, to[i]) << from[i];
        EXPECT_EQ(host.Named("rdmi_needle_one"), to[i]);
        EXPECT_EQ(host.Named("rdmi_needle_two"), to[i]);
    }
}

// Button 1 lowers by 10 and button 2 raises by 10, held between 0 and 99990; other button numbers
// change nothing. At 99990 a raise leaves the value as it is.
TEST_F(AudioRadioKnobsTest, AlertAltitudeStaysWithinItsRange) {
    struct Case {
        int32_t from, button, to;
    } cases[] = {{0, 1, 0},       {10, 1, 0},        {5000, 1, 4990},
                 {5000, 2, 5010}, {99980, 2, 99990}, {99990, 2, 99990},
                 {5000, 0, 5000}, {5000, 7, 5000},   {5000, -1, 5000}};
    for (const Case& c : cases) {
        alert_altitude = c.from;
        click_altimeter_bug(c.button);
        EXPECT_EQ(alert_altitude, c.to) << c.from << " button " << c.button;
    }
    // The log is not cleared between rows, so this one check covers all of them.
    EXPECT_TRUE(SentKeys().empty());
}

TEST_F(AudioRadioKnobsTest, BaroStepsAHundredthWithinItsBounds) {
    // The simulator's setting in millibars for a value in inches of mercury.
    auto millibars = [](double inhg) { return inhg / (0.0009869232667160128 * 29.92); };
    struct Case {
        double inhg;
        Handler click;
        // The event value counts sixteenths of a millibar, about 541.82 to the inch, with the
        // fraction dropped. From 29.92 down to 29.91 is about 16205.9, sent as 16205. Lowering
        // stops at 27.99, sent as 15165, so a click down from 27.50 actually lifts the setting to
        // that bound. Raising stops at 32.01, sent as 17343.
        double sent;
    } cases[] = {
        {29.92, click_zv_baro_decr, 16205},
        {29.92, click_zv_baro_incr, 16216},
        {27.99, click_zv_baro_decr, 15165},
        {27.50, click_zv_baro_decr, 15165},
        {32.01, click_zv_baro_incr, 17343},
        {33.00, click_zv_baro_incr, 17343},
        // Only the way the knob turns is bounded.
        {27.50, click_zv_baro_incr, 14905},
        {33.00, click_zv_baro_decr, 17874},
    };
    for (const Case& c : cases) {
        Fresh();
        host.SetToken(kAltimeterMillibarToken, millibars(c.inhg));
        c.click(0);
        EXPECT_EQ(SentKeys(), std::vector<uint32_t>{kKeyKohlsmanSet}) << c.inhg;
        EXPECT_EQ(SentValues(), std::vector<double>{c.sent}) << c.inhg;
    }
    // No number from the simulator: nothing is sent.
    Fresh();
    host.SetToken(kAltimeterMillibarToken, std::numeric_limits<double>::quiet_NaN());
    click_zv_baro_incr(0);
    click_zv_baro_decr(0);
    EXPECT_TRUE(SentKeys().empty());
}

TEST_F(AudioRadioKnobsTest, RadioPanelUpperButtonsOnlySendAndClick) {
    click_radio_upper_left_button(1);
    click_radio_upper_right_button(2);
    EXPECT_EQ(SentKeys(),
              (std::vector<uint32_t>{kKeyRadioPanelUpperLeft, kKeyRadioPanelUpperRight}));
    EXPECT_EQ(sound_effect_request, SND_RADIO_BUTTON);
}

// The TCAS knob turns between standby and traffic and stops there; the VSI's traffic mode and the
// knob's own variable follow it.
TEST_F(AudioRadioKnobsTest, TheTcasKnobStopsAtStandbyAndTraffic) {
    Fresh();
    tcas_knob = kTcasStandby;
    // No click expects -1, so the first one, which finds the knob already at its stop, passes only
    // if the handler writes the variable even without a movement.
    host.SetNamed("tcas_knob", -1.0);  // made by another party: the module writes it, if there
    const struct {
        int32_t direction, knob;
    } clicks[] = {{1, 0}, {2, 1}, {2, 2}, {2, 2}, {1, 1}, {1, 0}, {1, 0}};
    for (const auto& c : clicks) {
        click_tcas_knob(c.direction);
        EXPECT_EQ(tcas_knob, c.knob);
        EXPECT_EQ(host.Named("tcas_knob"), c.knob);
        // The traffic mode is on for both knob positions other than standby, not just the last
        // one.
        EXPECT_EQ(host.Named("859mode"), c.knob == kTcasStandby ? 0.0 : 1.0);
    }
}

// A request is a named variable that DispatchClickRequests reads, turns into a handler call and
// sets back to 0, so one click is not handled twice. For the two-way knobs exactly 1 picks one
// direction and other nonzero values the opposite one: for the altitude bug 1.0 gives 490 from
// 500, while 0.5 gives 510 rather than being cut to button 0.
TEST_F(AudioRadioKnobsTest, VirtualCockpitRequestsReachTheirHandlers) {
    struct Case {
        const char* request;
        double value;
        int32_t* position;
        int32_t expected;
    } cases[] = {
        {"adf1_knob_clicked", 2.0, &adf1_knob, 1},
        {"adf2_knob_clicked", 1.0, &adf2_knob, 1},
        {"irs1_knob_clicked", 1.0, &irs1_switch, 0},
        {"irs2_knob_clicked", 3.0, &irs2_switch, 0},
        {"rdmi_needle_one_clicked", 1.0, &adfvor1_switch, 1},
        {"rdmi_needle_two_clicked", 2.0, &adfvor2_switch, 1},
        {"altimeter_bug_clicked", 1.0, &alert_altitude, 490},
        {"altimeter_bug_clicked", 0.5, &alert_altitude, 510},
        {"vor_knob_clicked", 1.0, &vor_knob, 1},
        {"vor_knob_clicked", 2.0, &vor_knob, 2},
        {"dme_knob_clicked", 1.0, &dme_knob, 1},
        {"dme_knob_clicked", -1.0, &dme_knob, 2},
        {"mkr_knob_clicked", 2.0, &mkr_knob, 1},
        {"vhf2_active_clicked", 1.0, &vhf2_active, 1},
        // The EHSI's mode selector from map: 1 turns it clockwise to plan, else back to arc.
        {"ehsi_mode_clicked", 1.0, &ehsi_mode, 3},
        {"ehsi_mode_clicked", 2.0, &ehsi_mode, 4},
    };
    for (const Case& c : cases) {
        // Rows rely on the default positions. The second vor_knob row expects 2, which a right
        // click reaches only from 0; from the 1 left by the row before it would reach 0.
        Fresh();
        alert_altitude = 500;
        host.SetNamed(c.request, c.value);
        global_flash_ctr = 5;
        DispatchClickRequests();
        EXPECT_EQ(*c.position, c.expected) << c.request << " " << c.value;
        EXPECT_EQ(host.Named(c.request), 0.0) << c.request;
    }
}

TEST_F(AudioRadioKnobsTest, BaroRequestOneLowersAnyOtherRaises) {
    // The 29.92 cancels out, leaving 1013.25 millibars, so the expected values match the first two
    // rows of the handler test above.
    const double mb = 29.92 / (0.0009869232667160128 * 29.92);
    const struct { double value, sent; } cases[] = {{1.0, 16205}, {2.0, 16216}, {0.5, 16216}};
    for (const auto& c : cases) {
        Fresh();
        host.SetToken(kAltimeterMillibarToken, mb);
        host.SetNamed("zv_baro_clicked", c.value);
        global_flash_ctr = 0;
        DispatchClickRequests();
        EXPECT_EQ(SentValues(), std::vector<double>{c.sent}) << c.value;
    }
}

}  // namespace
}  // namespace zvtest
