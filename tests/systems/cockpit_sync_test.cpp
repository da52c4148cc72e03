// The settings kept in step with the virtual cockpit's named variables, the ready-for-flight
// preset, the runway exit lights, the ambience loops and the sound volumes.
#include "systems/cockpit_sync.h"

#include <algorithm>
#include <string>
#include <vector>

#include "../sound_files.h"
#include "cockpit/server_gauge.h"
#include "frame/data_exchange.h"
#include "frame/module_entry.h"
#include "frame/settings.h"
#include "systems/cockpit_timers.h"
#include "systems/electrical_power.h"
#include "systems/mechanical_systems.h"
#include "systems/sound_scheduler.h"
#include "systems_fixture.h"

namespace zvtest {
namespace {

constexpr uint32_t kAvionicsMasterToken = 773;

class CockpitSyncTest : public SystemsTest {
protected:
    void SetUp() override {
        SystemsTest::SetUp();
        RegisterNamedVariables();
        // The packs loop counts as playing only once its file is loaded.
        platform::EnableRecordingSoundDevice(true);
        direct_sound = platform::CreateSoundDevice();
        sounds.Add("PacksOn.wav");
        sounds.Add("Avro Flightdeck.wav");
        CopyString(sounds.path().string().c_str(), sim_root_folder);
    }
    void TearDown() override {
        SystemsTest::TearDown();
        platform::ReleaseSoundDevice(direct_sound);
        direct_sound = nullptr;
        platform::EnableRecordingSoundDevice(false);
        platform::ClearRecordedSoundCalls();
    }
    SoundRoot sounds;
};

TEST_F(CockpitSyncTest, PanelModeOneRunsThePresetOnceAndZeroOnlyClearsLiteMode) {
    host.SetToken(kAvionicsMasterToken, 1);  // the simulator's avionics master is on
    elec_gen1_switch = 0;
    irs1 = irs2 = 0;
    vnav = 0;
    flch = hdg_sel_mode = 1;
    host.SetNamed("panel_mode", 1.0);
    SyncCockpitNamedVariables();
    EXPECT_EQ(lite_mode, 1);
    EXPECT_EQ(irs1, 1);
    EXPECT_EQ(irs2, 1);
    EXPECT_EQ(flch, 0);
    EXPECT_EQ(hdg_sel_mode, 0);
    EXPECT_EQ(elec_gen1_switch, 1);
    EXPECT_EQ(host.Named("elec_gen1_switch"), 1.0);
    EXPECT_EQ(host.Named("autopilot_master_switch"), 1.0);
    EXPECT_EQ(host.Named("eng_eng3_anti_ice_switch"), 0.0);
    EXPECT_EQ(host.Named("irs2_knob"), 1.0);
    EXPECT_EQ(host.Named("auto_splr_switch"), 1.0);
    EXPECT_EQ(host.Named("panel_mode"), 1.0);  // not written back
    EXPECT_EQ(CountKeys(0x102F5), 0);
    EXPECT_EQ(CountKeys(0x10218), 1);
    EXPECT_EQ(CountKeys(0x103BA), 1);
    EXPECT_EQ(CountKeys(0x10208), 1);

    // In step: the preset does not run again.
    host.ClearKeyEvents();
    SyncCockpitNamedVariables();
    EXPECT_TRUE(SentKeys().empty());

    // Back to 0: Lite mode off, the switches stay where the preset put them.
    host.SetNamed("panel_mode", 0.0);
    SyncCockpitNamedVariables();
    EXPECT_EQ(lite_mode, 0);
    EXPECT_EQ(elec_gen1_switch, 1);
    EXPECT_TRUE(SentKeys().empty());
}

TEST_F(CockpitSyncTest, PresetSwitchesTheSimulatorsAvionicsMasterOnWhenOff) {
    host.SetToken(kAvionicsMasterToken, 0);
    EnterLiteMode();
    EXPECT_EQ(CountKeys(0x102F5), 1);
    // The anti-ice events go before their writes, engine by engine.
    const auto keys = SentKeys();
    const auto first = std::find(keys.begin(), keys.end(), 0x103B8u);
    ASSERT_NE(first, keys.end());
    EXPECT_EQ(std::vector<uint32_t>(first, first + 4),
              (std::vector<uint32_t>{0x103B8, 0x103B9, 0x103BA, 0x103BB}));
}

// The preset puts every switch it touches in place and tells the virtual cockpit so, whatever
// the switch stood at before.
TEST_F(CockpitSyncTest, ThePresetSetsEachOfItsSwitchesAndPublishesIt) {
    const struct {
        const char* name;
        int32_t* control;
        int32_t value;
    } switches[] = {
        {"irs1_knob", &irs1_switch, 1},
        {"irs2_knob", &irs2_switch, 1},
        {"elec_gen1_switch", &elec_gen1_switch, 1},
        {"elec_gen4_switch", &elec_gen4_switch, 1},
        {"yaw_damper_switch", &yaw_damper_switch, 1},
        {"autopilot_master_switch", &ovhd_autopilot_master_switch, 1},
        {"avionics_master_switch", &avionics_master_switch, 1},
        {"aux_heat_switch", &aux_heat_switch, 1},
        {"l_pitot_heat_switch", &l_pitot_heat_switch, 1},
        {"r_pitot_heat_switch", &r_pitot_heat_switch, 1},
        {"antiskid_switch", &antiskid_switch, 1},
        {"elec_batt_switch", &elec_batt_switch, 1},
        {"fuel_l_outer_pump_feed_switch", &fuel_l_outer_pump_feed_switch, 1},
        {"fuel_l_inner_pump_feed_switch", &fuel_l_inner_pump_feed_switch, 1},
        {"fuel_r_inner_pump_feed_switch", &fuel_r_inner_pump_feed_switch, 1},
        {"fuel_r_outer_pump_feed_switch", &fuel_r_outer_pump_feed_switch, 1},
        {"eng2_pump_switch", &eng2_pump_switch, 1},
        {"eng3_pump_switch", &eng3_pump_switch, 1},
        {"yellow_lift_splr_switch", &yellow_lift_splr_switch, 1},
        {"green_lift_splr_switch", &green_lift_splr_switch, 1},
        {"flt_deck_emerg_lts_switch", &flt_deck_emerg_lts_switch, 1},
        {"l_screen_heat_switch", &l_screen_heat_switch, 1},
        {"r_screen_heat_switch", &r_screen_heat_switch, 1},
        {"fuel_l_common_feed_switch", &fuel_l_common_feed_switch, 1},
        {"fuel_r_common_feed_switch", &fuel_r_common_feed_switch, 1},
        {"fuel_xfeed_switch", &fuel_xfeed_switch, 1},
        {"fuel_ctr_tank_xfer_switch", &fuel_ctr_tank_xfer_switch, 1},
        {"auto_splr_switch", &auto_splr_switch, 1},
        {"eng_eng1_anti_ice_switch", &eng1_anti_ice_switch, 0},
        {"eng_eng2_anti_ice_switch", &eng2_anti_ice_switch, 0},
        {"eng_eng3_anti_ice_switch", &eng3_anti_ice_switch, 0},
        {"eng_eng4_anti_ice_switch", &eng4_anti_ice_switch, 0},
    };
    for (const auto& s : switches) {
        *s.control = 1 - s.value;
        host.SetNamed(s.name, 1.0 - s.value);
    }
    EnterLiteMode();
    for (const auto& s : switches) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(*s.control, s.value);
        EXPECT_EQ(host.Named(s.name), s.value);
    }
}

TEST_F(CockpitSyncTest, FlightDirectorStyleAndLandingChecklist) {
    host.SetNamed("fd_style", 1.0);
    host.SetNamed("ldg_checklist", 1.0);
    SyncCockpitNamedVariables();
    EXPECT_EQ(FlightDirectorType, 1);
    EXPECT_EQ(LdgCheckList, 1);
    ldg_chklst_step = 5;
    host.SetNamed("fd_style", 0.0);
    host.SetNamed("ldg_checklist", 0.0);
    SyncCockpitNamedVariables();
    EXPECT_EQ(FlightDirectorType, 0);
    EXPECT_EQ(LdgCheckList, 0);
    EXPECT_EQ(ldg_chklst_step, 0);
    // Another style stays as it is.
    FlightDirectorType = 4;
    host.SetNamed("fd_style", 1.0);
    SyncCockpitNamedVariables();
    EXPECT_EQ(FlightDirectorType, 4);
}

TEST_F(CockpitSyncTest, TheSyncWaitsForStartUpButTheExitLightsDoNot) {
    simver = 9;
    host.SetToken(369, 1);  // taxi lights on
    host.SetNamed("panel_mode", 1.0);
    BusPass();
    EXPECT_EQ(lite_mode, 0);
    EXPECT_EQ(rwy_exit_lts_switch, 1);
    EXPECT_EQ(host.Named("rwy_exit_lts_switch"), 1.0);
    startup_done = 1;
    BusPass();
    EXPECT_EQ(lite_mode, 1);
}

// The brake fans on AUTO run on the ground only, so the brakes cool at the fan rate there and at
// the slower rate in the air; ON and OFF keep the rate their click set, wherever the aircraft is.
TEST_F(CockpitSyncTest, BrakeFansOnAutoCoolFasterOnTheGroundOnly) {
    constexpr double kSetByClick = 0.5;
    const struct {
        int32_t fans;
        double on_ground;
        double rate;
    } cases[] = {
        {kBrakeFansAuto, 1.0, kBrakeCoolRateGround},
        {kBrakeFansAuto, 0.0, kBrakeCoolRateAir},
        {kBrakeFansOn, 0.0, kSetByClick},
        {kBrakeFansOn, 1.0, kSetByClick},
        {kBrakeFansOff, 1.0, kSetByClick},
        {kBrakeFansOff, 0.0, kSetByClick},
    };
    for (const auto& c : cases) {
        brake_fans_switch = c.fans;
        brake_cool_rate = kSetByClick;
        host.SetToken(60, c.on_ground);  // on the ground
        UpdateBrakeCooling();
        EXPECT_EQ(brake_cool_rate, c.rate) << "fans " << c.fans << " on ground " << c.on_ground;
    }
}

TEST_F(CockpitSyncTest, AmbienceLoopsFollowAcBusOne) {
    AC1 = 1;
    UpdateAmbienceLoops();
    EXPECT_EQ(sound_effect_request, SND_AC_POWER_ON);
    EXPECT_EQ(flightdeck_snd_delay, 10);
    EXPECT_EQ(flightdeck_snd_playing, 0);
    for (int frame = 1; frame <= 10; ++frame) StepCockpitTimers(1);  // the delay runs out
    EXPECT_EQ(flightdeck_snd_playing, 1);

    // The packs start with an engine at 40 and their switches, and stop when AC bus 1 goes.
    host.SetToken(tokens::kN2[3], 40);
    UpdateAmbienceLoops();
    EXPECT_EQ(packs_snd_playing, 1);
    AC1 = 0;
    UpdateAmbienceLoops();
    EXPECT_EQ(flightdeck_snd_playing, 0);
    EXPECT_EQ(packs_snd_playing, 0);

    // Suppressed sound stops them too, and none starts.
    AC1 = 1;
    sound_suppressed = 1;
    flightdeck_snd_delay = 0;
    sound_effect_request = SND_NONE;
    UpdateAmbienceLoops();
    EXPECT_EQ(sound_effect_request, SND_NONE);
    EXPECT_EQ(packs_snd_playing, 0);

    // Sound coming back asks the ambience to restart: it plays again at once, without the
    // power-on sound and its delay.
    sound_suppressed = 0;
    ambience_restart_request = 1;
    platform::ClearRecordedSoundCalls();
    UpdateAmbienceLoops();
    EXPECT_EQ(flightdeck_snd_playing, 1);
    EXPECT_EQ(ambience_restart_request, 0);
    EXPECT_EQ(flightdeck_snd_delay, 0);
    EXPECT_EQ(sound_effect_request, SND_NONE);
    const std::vector<std::string> calls = platform::RecordedSoundCalls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "loop Avro Flightdeck.wav"), 1);
}

TEST_F(CockpitSyncTest, PacksLoopHysteresis) {
    AC1 = 1;
    sound_suppressed = 0;
    flightdeck_snd_delay = 5;  // keep the flight-deck loop out of the way
    host.SetToken(tokens::kN2[0], 39);
    UpdateAmbienceLoops();
    EXPECT_EQ(packs_snd_playing, 0);
    host.SetToken(tokens::kN2[0], 40);
    UpdateAmbienceLoops();
    EXPECT_EQ(packs_snd_playing, 1);
    host.SetToken(tokens::kN2[0], 25);
    UpdateAmbienceLoops();
    EXPECT_EQ(packs_snd_playing, 1);
    host.SetToken(tokens::kN2[0], 24.9);
    UpdateAmbienceLoops();
    EXPECT_EQ(packs_snd_playing, 0);
}

TEST_F(CockpitSyncTest, SoundVolumesFollowTheWindowsAndTheView) {
    view_type = 1;
    UpdateSoundVolumes();
    EXPECT_EQ(gpu_sound_volume, 40);
    EXPECT_EQ(apu_sound_volume, 40);
    host.SetNamed("zv_fo_window", 1.0);
    UpdateSoundVolumes();
    EXPECT_EQ(gpu_sound_volume, 80);
    host.SetNamed("zv_fo_window", 0.0);
    view_type = 3;
    UpdateSoundVolumes();
    EXPECT_EQ(apu_sound_volume, 80);
}

}  // namespace
}  // namespace zvtest
