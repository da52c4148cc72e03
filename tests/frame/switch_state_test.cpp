// Publishing the switch positions: the table's values, the beacon step and the light read-back.
#include "cockpit/switch_state.h"

#include <gtest/gtest.h>

#include <vector>

#include "frame/key_events.h"
#include "frame_test_support.h"

namespace {

// Ids under which the tests set the host's light states. They have to match the ids
// PublishSwitchState reads, or the values set here would never reach it.
constexpr uint32_t kTokenBeacon = 368;
constexpr uint32_t kTokenNav = 619;
constexpr uint32_t kTokenStrobe = 11;
constexpr uint32_t kTokenWing = 621;
constexpr uint32_t kTokenLogo = 620;

class SwitchState : public zvtest::HostTest {
protected:
    void SetUp() override {
        zvtest::HostTest::SetUp();
        RegisterNamedVariables();
        // The startup test expects 1.0 here, so a leftover -1.0 would show that the pass skipped a
        // variable it had not registered.
        host.SetNamed("tcas_knob", -1.0);  // made by another party; the module does not register it
    }
    // Counts only events that the module itself sent, so a beacon toggle from elsewhere in the
    // host does not add to the total.
    size_t BeaconToggles() const {
        size_t n = 0;
        for (const auto& e : host.key_events())
            n += e.from_module && e.id == kKeyBeaconLightsToggle ? 1 : 0;
        return n;
    }
};

// Sets no switch first, so the expected numbers are the globals' start values and change whenever
// those do.
TEST_F(SwitchState, TheStartupPassWritesEachVariableFromItsGlobal) {
    PublishSwitchState();
    const struct {
        const char* name;
        double value;
    } expected[] = {
        {"ehsi_rng", 40.0},
        {"ehsi_mode", 2.0},
        {"brake_fans_switch", 3.0},
        {"cabin_tmp_knob_pos", 5.0},
        {"taxi_landing_lights_switch", 2.0},
        {"tcas_knob", 1.0},
        {"dc_pump_switch", 2.0},
        {"elec_volt_amp_knob", 1.0},
        {"irs1_knob", 1.0},
        {"zv_cabin_announcements", 1.0},
    };
    for (const auto& e : expected) EXPECT_EQ(host.Named(e.name), e.value) << e.name;
}

TEST_F(SwitchState, RowsWhoseSourceHasAnotherName) {
    ovhd_autopilot_master_switch = 1;
    // The two ADF2 globals get opposite values, so the published adf2_knob shows which one it came
    // from: 1 means adf2_switch, 0 would mean adf2_knob.
    adf2_knob = 0;
    adf2_switch = 1;
    eng3_anti_ice_switch = 1;
    eng_start_switch_pos = 4;
    adfvor2_switch = 1;
    dim_panel_knob = 3;
    FlightDirectorType = 1;
    ehsi_rng = 160.0;
    PublishSwitchState();
    EXPECT_EQ(host.Named("autopilot_master_switch"), 1.0);
    EXPECT_EQ(host.Named("adf2_knob"), 1.0);  // the audio panel's switch, not the radio knob
    EXPECT_EQ(host.Named("eng_eng3_anti_ice_switch"), 1.0);
    EXPECT_EQ(host.Named("eng_start_switch"), 4.0);
    EXPECT_EQ(host.Named("rdmi_needle_two"), 1.0);
    EXPECT_EQ(host.Named("zv_oh_lit_text"), 3.0);
    EXPECT_EQ(host.Named("fd_style"), 1.0);
    EXPECT_EQ(host.Named("ehsi_rng"), 160.0);  // the range itself, not an index
    // Puts the globals back so that the values set above do not carry over. The checks are EXPECT,
    // not ASSERT, so this still runs after a failed one.
    ovhd_autopilot_master_switch = 0;
    adf2_switch = 0;
    eng3_anti_ice_switch = 0;
    eng_start_switch_pos = 0;
    adfvor2_switch = 0;
    dim_panel_knob = 0;
    FlightDirectorType = 0;
    ehsi_rng = 40.0;
}

// A toggle only flips the light, so one may be sent only when switch and light disagree. Only
// position 1 counts as on: switch 2 with the beacon at 1.0 gives one toggle, and with the beacon
// at 0.0 none.
TEST_F(SwitchState, TheBeaconIsBroughtIntoLineWithItsSwitch) {
    const struct {
        int32_t beacon_switch;
        double beacon;
        size_t toggles;
    } cases[] = {
        {1, 0.0, 1}, {0, 1.0, 1}, {1, 1.0, 0}, {0, 0.0, 0}, {2, 1.0, 1}, {2, 0.0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "switch " << c.beacon_switch << " beacon " << c.beacon);
        // Without this the counts would add up over the cases, and the second would see 2 toggles
        // instead of 1.
        host.ClearKeyEvents();
        // Set again for each case because the pass overwrites the switch with the light it reads
        // back.
        beacon_lights_switch = c.beacon_switch;
        host.SetToken(kTokenBeacon, c.beacon);
        PublishSwitchState();
        EXPECT_EQ(BeaconToggles(), c.toggles);
    }
    host.SetToken(kTokenBeacon, 0.0);
    beacon_lights_switch = 0;
}

// Each switch starts opposite to its light, so a switch that was not read back keeps its old value
// and fails.
TEST_F(SwitchState, ExteriorLightSwitchesEndAsTheSimulatorsLights) {
    nav_lights_switch = beacon_lights_switch = strobe_lights_switch = 1;
    wing_lights_switch = logo_lights_switch = 0;
    host.SetToken(kTokenNav, 0.0);
    host.SetToken(kTokenBeacon, 0.0);
    host.SetToken(kTokenStrobe, 0.0);
    host.SetToken(kTokenWing, 1.0);
    // A fraction shows that any nonzero reading counts as lit: 0.5 must become 1, where cutting it
    // to an integer would give 0.
    host.SetToken(kTokenLogo, 0.5);
    PublishSwitchState();
    EXPECT_EQ(nav_lights_switch, 0);
    // The toggle sent for switch 1 and light 0.0 does not alter the host's token, so the read-back
    // still finds 0.0 and clears the switch.
    EXPECT_EQ(beacon_lights_switch, 0);
    EXPECT_EQ(strobe_lights_switch, 0);
    EXPECT_EQ(wing_lights_switch, 1);
    EXPECT_EQ(logo_lights_switch, 1);
    // The named variables must carry the read-back values, not the positions held before the pass.
    EXPECT_EQ(host.Named("nav_lights_switch"), 0.0);
    EXPECT_EQ(host.Named("beacon_lights_switch"), 0.0);
    EXPECT_EQ(host.Named("strobe_lights_switch"), 0.0);
    EXPECT_EQ(host.Named("wing_lights_switch"), 1.0);
    EXPECT_EQ(host.Named("logo_lights_switch"), 1.0);
    wing_lights_switch = logo_lights_switch = 0;
}

TEST_F(SwitchState, ThePassLeavesTheVariablesItDoesNotOwnAlone) {
    for (const char* name : {"cont_ign_b_switch", "vhf2_active", "zv_light_rwyturnoff",
                             "rwy_exit_lts_switch", "859mode", "ap_pitch_switch", "zv_pfd_brt"}) {
        // 7.0 is a marker: if the pass wrote any other value to one of these names, the check
        // below would fail.
        host.SetNamed(name, 7.0);
    }
    PublishSwitchState();
    for (const char* name : {"cont_ign_b_switch", "vhf2_active", "zv_light_rwyturnoff",
                             "rwy_exit_lts_switch", "859mode", "ap_pitch_switch", "zv_pfd_brt"}) {
        EXPECT_EQ(host.Named(name), 7.0) << name;
    }
}

}  // namespace
