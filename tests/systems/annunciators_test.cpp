// The annunciator pass: its schedule, the lamp tables with their writing rules, the master
// warning with the take-off configuration messages and the attention getters, and the flight-deck
// lamps. The host's write counts show the writing rules.
#include "systems/annunciators.h"

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "fms/autoflight_state.h"
#include "frame/cockpit_settings.h"
#include "frame/gauge_declarations.h"
#include "frame/module_entry.h"
#include "frame/named_variables.h"
#include "frame/settings.h"
#include "platform/sound.h"
#include "systems/cockpit_timers.h"
#include "systems/electrical_power.h"
#include "systems/flight_phase.h"
#include "systems/fuel_feed.h"
#include "systems/mechanical_systems.h"
#include "systems/panel_pattern.h"
#include "systems/past_messages.h"
#include "systems_fixture.h"

namespace zvtest {
namespace {

constexpr uint32_t kFlapAngle = 907, kElevatorTrim = 783, kAileronTrim = 785;
constexpr uint32_t kSpoilerLeft = 326, kSpoilerRight = 327, kGearLeft = 333;
constexpr uint32_t kThrottle[4] = {128, 163, 198, 233};
constexpr uint32_t kOilPressure[4] = {562, 572, 582, 592};  // pounds per square foot

class AnnunciatorTest : public SystemsTest {
protected:
    void SetUp() override {
        SystemsTest::SetUp();
        RegisterNamedVariables();
        InitPastTexts();
        Normal();
    }
    // Engines running with oil pressure, hydraulics up, the aircraft fully powered.
    void Normal() {
        // Engines running with oil pressure, hydraulics up, the aircraft fully powered.
        for (int k = 0; k < 4; ++k) {
            host.SetToken(tokens::kN2[k], 90.0);
            host.SetToken(tokens::kCorrectedN2[k], 90.0);
            host.SetToken(kOilPressure[k], 60.0 * 144.0);
        }
        yellow_hyd_pr = green_hyd_pr = 3000.0;
        AllBuses(1);
        GEN1 = GEN4 = 1;
        AC_PWR = 5;
        host.SetToken(kFlapAngle, 18.0);
        host.SetToken(kElevatorTrim, -0.2);
        host.SetToken(tokens::kOnGround, 1);
        yellow_lift_splr_switch = green_lift_splr_switch = 1;
    }
    void TearDown() override {
        platform::ClearRecordedSoundCalls();
        SystemsTest::TearDown();
    }
    static void AllBuses(int32_t on) {
        BATT = AC1 = AC2 = DC1 = DC2 = ESS_AC = ESS_DC = EMER_DC = EMER_AC = on;
    }
    // One call of the annunciator logic on a phase of the tick counter.
    void Call(int32_t phase) {
        global_flash_ctr = phase;
        UpdateAnnunciators();
    }
    void Pass() { Call(0); }
    int Writes(const char* name) const { return host.NamedWrites(name); }
    double Named(const char* name) const { return host.Named(name); }
    static std::string Messages() {
        std::string ids;
        for (int32_t k = 1; k <= PastMessageList[0].count; ++k)
            ids += std::to_string(PastMessageList[k].id) + " ";
        return ids;
    }
    void Throttles(double position) {
        for (uint32_t token : kThrottle) host.SetToken(token, position);
    }
};

// --- Schedule ----------------------------------------------------------------------------------

TEST_F(AnnunciatorTest, LampsChangeOnlyOnPhasesZeroSixAndTwelve) {
    hyd_eng2_vlv_timer = 20;
    for (int32_t phase = 0; phase < 18; ++phase) {
        annun_hyd_eng2_vlv = 0;
        Call(phase);
        const bool pass = phase == 0 || phase == 6 || phase == 12;
        EXPECT_EQ(annun_hyd_eng2_vlv, pass ? 1 : 0) << "phase " << phase;
    }
}

TEST_F(AnnunciatorTest, ALampTestEndsOnTheThirtySixthCallWhateverThePhase) {
    click_annun_main_test(1);
    click_annun_ovhd_test(1);
    EXPECT_EQ(Named("annun_main_test"), 1.0);
    EXPECT_EQ(sound_effect_request, SND_NONE);
    for (int call = 1; call < kLampTestFrames; ++call) {
        Call(call % 18 == 0 ? 1 : call % 18);
        ASSERT_EQ(lamp_test_main, 1) << call;
    }
    host.ClearNamedWrites();
    Call(7);
    EXPECT_EQ(lamp_test_main, 0);
    EXPECT_EQ(lamp_test_ovhd, 0);
    EXPECT_EQ(Named("annun_main_test"), 0.0);
    EXPECT_EQ(Writes("annun_main_test"), 1);
    EXPECT_EQ(Writes("annun_ovhd_test"), 1);
    Call(8);
    EXPECT_EQ(Writes("annun_main_test"), 1);
}

// --- System lamp tables ------------------------------------------------------------------------

TEST_F(AnnunciatorTest, IgnitionFollowsTheGroundSwitchWhileAnEngineStarts) {
    gnd_ign_switch = 1;
    eng2_start_state = 1;
    host.SetToken(tokens::kCorrectedN2[1], 30.0);
    Pass();
    EXPECT_EQ(annun_eng_ign_a, 1);
    EXPECT_EQ(annun_eng_ign_b, 0);
    gnd_ign_switch = 2;
    Pass();
    EXPECT_EQ(annun_eng_ign_b, 1);
    host.SetToken(tokens::kCorrectedN2[1], 35.0);
    host.ClearNamedWrites();
    Pass();
    EXPECT_EQ(annun_eng_ign_a + annun_eng_ign_b, 0);
    EXPECT_EQ(Writes("annun_eng_ign_a"), 1);
    Pass();
    EXPECT_EQ(Writes("annun_eng_ign_a"), 1);  // once on going dark, then nothing
}

TEST_F(AnnunciatorTest, BusLampsGoDarkWithoutPowerWhileEmergencyAcHolds) {
    AC1 = DC2 = 0;
    EMER_AC = 0;
    Pass();
    EXPECT_EQ(annun_ac_bus1_off, 1);
    EXPECT_EQ(annun_dc_bus2_off, 1);
    EXPECT_EQ(annun_emerg_ac_off, 1);
    AC_PWR = 0;
    BATT = 0;
    AC2 = DC1 = ESS_AC = ESS_DC = 0;
    Pass();
    for (int32_t lamp : {annun_ac_bus1_off, annun_ac_bus2_off, annun_dc_bus1_off, annun_dc_bus2_off,
                         annun_ess_ac_off, annun_ess_dc_off})
        EXPECT_EQ(lamp, 0);
    EXPECT_EQ(annun_emerg_ac_off, 1);  // kept until the battery is back
    BATT = 1;
    EMER_AC = 1;
    Pass();
    EXPECT_EQ(annun_emerg_ac_off, 0);
}

// The switch off takes the generator off line; back on with its engine stopped it stays off line
// until the engine turns it again.
TEST_F(AnnunciatorTest, GeneratorOfflineStaysLitUntilTheGeneratorIsOnLine) {
    elec_gen1_switch = 0;
    GEN1 = 0;
    Pass();
    EXPECT_EQ(annun_gen1_offline, 1);
    elec_gen1_switch = 1;
    Pass();
    EXPECT_EQ(annun_gen1_offline, 1);
    GEN1 = 1;
    Pass();
    EXPECT_EQ(annun_gen1_offline, 0);
    EXPECT_EQ(mws_annun_elect, 0);
}

// A cold cockpit on its battery: both engines stopped, both generators off line, switches on,
// the battery not charged.
TEST_F(AnnunciatorTest, StoppedEnginesGeneratorsAreOffLineOnTheBattery) {
    AllBuses(0);
    BATT = EMER_DC = 1;
    AC_PWR = 1;
    GEN1 = GEN4 = 0;
    Pass();
    EXPECT_EQ(annun_gen1_offline, 1);
    EXPECT_EQ(annun_gen4_offline, 1);
    EXPECT_EQ(Named("annun_gen4_offline"), 1.0);
    // Nothing charges the battery: its no-charge lamp lights, until the standby generator runs.
    EXPECT_EQ(annun_elect_batt_nocharge, 1);
    EXPECT_EQ(Named("annun_elect_batt_nocharge"), 1.0);
    STBY_GEN = 1;
    Pass();
    EXPECT_EQ(annun_elect_batt_nocharge, 0);
}

// With the start master on and no ground power, START PWR ON lights with the APU's power.
TEST_F(AnnunciatorTest, ApuPowerAvailableAboveNinetyNineAndAHalf) {
    eng_start_master_switch = 1;
    EXT_AC = 0;
    apu_rpm = 99.5;
    Pass();
    EXPECT_EQ(apu_pwr_available, 0);
    EXPECT_EQ(Named("annun_apu_pwr_available"), 0.0);
    EXPECT_EQ(annun_start_pwr_on, 0);
    apu_rpm = 99.6;
    Pass();
    EXPECT_EQ(apu_pwr_available, 1);
    EXPECT_EQ(Named("annun_apu_pwr_available"), 1.0);
    EXPECT_EQ(annun_start_pwr_on, 1);
}

TEST_F(AnnunciatorTest, APumpSwitchedOffWithFuelLightsItsLowPressureLamp) {
    Tanks(host, 0.0, 5000.0, 5000.0);
    fuel_l_inner_pump_feed_switch = 0;
    for (int i = 0; i < 3; ++i) {
        Pass();
        EXPECT_EQ(annun_fuel_l_in_lo, 1);
        EXPECT_EQ(annun_fuel_l_out_lo, 0);
    }
    fuel_l_inner_pump_feed_switch = 1;
    Pass();
    EXPECT_EQ(annun_fuel_l_in_lo, 0);
}

TEST_F(AnnunciatorTest, GreenLowPressureAlternatesWithTheStandbyGeneratorUnpowered) {
    AC_PWR = 0;
    STBY_GEN = 1;
    int32_t seen[4];
    for (int32_t& s : seen) {
        Pass();
        s = annun_green_hyd_lo_press;
    }
    EXPECT_EQ(seen[0], 1);
    EXPECT_EQ(seen[1], 0);
    EXPECT_EQ(seen[2], 1);
    EXPECT_EQ(seen[3], 0);
}

// The writing rules, counted over four passes with the condition changing after the second.
TEST_F(AnnunciatorTest, EachGroupWritesByItsRule) {
    Tanks(host, 0.0, 5000.0, 5000.0);
    host.ClearNamedWrites();
    Pass();
    Pass();
    EXPECT_EQ(Writes("annun_ac_bus1_off"), 2);     // every pass
    EXPECT_EQ(Writes("annun_gen1_offline"), 0);    // on change: nothing changed
    EXPECT_EQ(Writes("annun_fuel_l_feed_lo"), 0);  // on change
    EXPECT_EQ(Writes("annun_ice_intake1_lo"), 0);  // while lit: dark all along
    EXPECT_EQ(Writes("mws_annun_lift_splr"), 2);   // on lighting: every pass while dark
    elec_gen1_switch = 0;
    eng1_anti_ice_switch = 1;
    host.SetToken(tokens::kCorrectedN2[0], 50.0);
    green_lift_splr_switch = 0;
    antiskid_switch = 2;
    Tanks(host, 0.0, 1000.0, 5000.0);
    host.ClearNamedWrites();
    Pass();
    Pass();
    Pass();
    EXPECT_EQ(Writes("annun_gen1_offline"), 1);
    EXPECT_EQ(Writes("annun_fuel_l_feed_lo"), 1);
    EXPECT_EQ(Writes("annun_ice_intake1_lo"), 3);
    EXPECT_EQ(Writes("mws_annun_lift_splr"), 1);
    EXPECT_EQ(Writes("mws_annun_antiskid"), 1);
    EXPECT_EQ(Writes("mws_annun_fuel"), 1);
    eng1_anti_ice_switch = 0;
    host.ClearNamedWrites();
    Pass();
    Pass();
    EXPECT_EQ(Writes("annun_ice_intake1_lo"), 1);  // once on going dark
    EXPECT_EQ(annun_ice_intake1_lo, 0);
}

// Each row disturbs one engine, one side or one system: exactly its own lamps light, and an
// "either system" lamp lights from each system alone.
TEST_F(AnnunciatorTest, EachLampReadsItsOwnEngineSideAndSystem) {
    const struct {
        const int32_t* lamp;
        const char* name;
    } observed[] = {
        {&annun_ice_intake1_lo, "intake1"},
        {&annun_ice_intake2_lo, "intake2"},
        {&annun_ice_intake3_lo, "intake3"},
        {&annun_ice_intake4_lo, "intake4"},
        {&annun_ice_eng1_vlv, "ice_vlv1"},
        {&annun_ice_eng2_vlv, "ice_vlv2"},
        {&annun_ice_eng3_vlv, "ice_vlv3"},
        {&annun_ice_eng4_vlv, "ice_vlv4"},
        {&mws_annun_ice_prot, "mws_ice"},
        {&csp_annun_eng_ign_a_ice_on, "csp_eng_ice"},
        {&annun_eng_starter, "starter"},
        {&annun_eng_ign_b, "ign_b"},
        {&annun_yellow_hyd_lo_press, "yellow_lo"},
        {&annun_green_hyd_lo_press, "green_lo"},
        {&annun_yellow_hyd_air_lo, "yellow_air"},
        {&annun_green_hyd_air_lo, "green_air"},
        {&mws_annun_hyd, "mws_hyd"},
        {&mws_annun_rddr_vlv, "rudder"},
        {&annun_flt_splr_y, "splr_y"},
        {&annun_flt_splr_g, "splr_g"},
        {&annun_flt_airbrk, "airbrk"},
        {&mws_annun_oil1_lo, "oil1"},
        {&mws_annun_oil2_lo, "oil2"},
        {&mws_annun_oil3_lo, "oil3"},
        {&mws_annun_oil4_lo, "oil4"},
        {&annun_gen1_offline, "gen1"},
        {&annun_gen4_offline, "gen4"},
        {&annun_elec_stby_gen, "stby_gen"},
        {&mws_annun_elect, "mws_elect"},
        {&annun_fuel_l_feed_lo, "l_feed"},
        {&annun_fuel_r_feed_lo, "r_feed"},
        {&annun_fuel_l_stdby, "l_stdby"},
        {&annun_fuel_r_stdby, "r_stdby"},
        {&mws_annun_fuel, "mws_fuel"},
        {&annun_air_eng1_vlv, "air1"},
        {&annun_air_eng2_vlv, "air2"},
        {&annun_air_eng3_vlv, "air3"},
        {&annun_air_eng4_vlv, "air4"},
        {&annun_hyd_eng2_vlv, "hyd_vlv2"},
        {&annun_hyd_eng3_vlv, "hyd_vlv3"},
        {&annun_hyd_ptu_vlv, "ptu_vlv"},
        {&csp_annun_air_sel_on_gnd, "air_sel"},
        {&csp_annun_fuel_feed_open, "feed_open"},
        {&annun_recirc_vlv, "recirc"},
        {&annun_ice_l_vane, "l_vane"},
        {&annun_ice_r_vane, "r_vane"},
        {&annun_ice_l_pitot, "l_pitot"},
        {&annun_ice_r_pitot, "r_pitot"},
        {&annun_antiskid_inop, "antiskid"},
        {&mws_annun_antiskid, "mws_antiskid"},
    };
    auto n2 = [this](int k, double v) { host.SetToken(tokens::kCorrectedN2[k], v); };
    auto oil = [this](int k, double psi) { host.SetToken(kOilPressure[k], psi * 144.0); };
    const struct {
        const char* what;
        std::function<void()> disturb;
        const char* lit;
    } rows[] = {
        {"all normal", [] {}, ""},
        {"engine 1 anti-ice, N2 50", [&] { eng1_anti_ice_switch = 1, n2(0, 50); },
         "intake1 ice_vlv1 mws_ice csp_eng_ice "},
        {"engine 2 anti-ice, N2 50", [&] { eng2_anti_ice_switch = 1, n2(1, 50); },
         "intake2 ice_vlv2 mws_ice csp_eng_ice "},
        {"engine 3 anti-ice, N2 50", [&] { eng3_anti_ice_switch = 1, n2(2, 50); },
         "intake3 ice_vlv3 mws_ice csp_eng_ice "},
        {"engine 4 anti-ice, N2 50", [&] { eng4_anti_ice_switch = 1, n2(3, 50); },
         "intake4 ice_vlv4 mws_ice csp_eng_ice "},
        {"engine 2 anti-ice, engine 3 slow", [&] { eng2_anti_ice_switch = 1, n2(2, 50); },
         "ice_vlv2 csp_eng_ice "},
        {"engine 2 starting at N2 30", [&] { eng2_start_state = 1, n2(1, 30); },
         "intake2 ice_vlv2 mws_ice starter ign_b "},
        {"engine 3 starting at N2 38", [&] { eng3_start_state = 1, n2(2, 38); },
         "intake3 ice_vlv3 mws_ice starter "},
        {"engine 4 starting at N2 42", [&] { eng4_start_state = 1, n2(3, 42); }, "starter "},
        {"engine 1 start selected, engine 2 slow", [&] { eng1_start_state = 1, n2(1, 30); }, ""},
        {"yellow pressure 1000", [] { yellow_hyd_pr = 1000; }, "yellow_lo mws_hyd "},
        {"green pressure 1000", [] { green_hyd_pr = 1000; }, "green_lo mws_hyd "},
        {"yellow pressure 400", [] { yellow_hyd_pr = 400; }, "yellow_lo mws_hyd rudder "},
        {"green pressure 400", [] { green_hyd_pr = 400; }, "green_lo mws_hyd rudder "},
        {"engine 2 N2 30 uncorrected", [&] { host.SetToken(tokens::kN2[1], 30); },
         "yellow_air mws_hyd "},
        {"engine 3 N2 30 uncorrected", [&] { host.SetToken(tokens::kN2[2], 30); },
         "green_air mws_hyd "},
        {"spoilers out, green pressure 150",
         [&] {
             host.SetToken(kSpoilerLeft, 16000), host.SetToken(kSpoilerRight, 16000);
             green_hyd_pr = 150;
         },
         "green_lo mws_hyd rudder splr_y airbrk "},
        {"spoilers out, yellow pressure 150",
         [&] {
             host.SetToken(kSpoilerLeft, 16000), host.SetToken(kSpoilerRight, 16000);
             yellow_hyd_pr = 150;
         },
         "yellow_lo mws_hyd rudder splr_g airbrk "},
        {"engine 1 oil 17.9 psi", [&] { oil(0, 17.9); }, "oil1 "},
        {"engine 2 oil 17.9 psi", [&] { oil(1, 17.9); }, "oil2 "},
        {"engine 3 oil 18.9 psi", [&] { oil(2, 18.9); }, "oil3 "},
        {"engine 4 oil 19.9 psi", [&] { oil(3, 19.9); }, "oil4 "},
        {"generator 1 off", [] { elec_gen1_switch = 0; }, "gen1 mws_elect "},
        {"generator 4 off", [] { elec_gen4_switch = 0; }, "gen4 mws_elect "},
        {"engine 1 run down, switch on", [] { GEN1 = 0; }, "gen1 mws_elect "},
        {"engine 4 run down, switch on", [] { GEN4 = 0; }, "gen4 mws_elect "},
        // Driven by the green system: green low pressure stays lit while it runs.
        {"standby generator on line", [] { STBY_GEN = 1; }, "green_lo mws_hyd stby_gen "},
        {"left tank low", [&] { Tanks(host, 5000, 1000, 5000); }, "l_feed mws_fuel "},
        {"right tank low", [&] { Tanks(host, 5000, 5000, 1000); }, "r_feed mws_fuel "},
        {"engine 1 air valve moving", [] { air_eng1_vlv_timer = 20; }, "air1 "},
        {"engine 2 air valve moving", [] { air_eng2_vlv_timer = 20; }, "air2 "},
        {"engine 3 air valve moving", [] { air_eng3_vlv_timer = 20; }, "air3 "},
        {"engine 4 air valve moving", [] { air_eng4_vlv_timer = 20; }, "air4 "},
        {"engine 2 hydraulic valve moving", [] { hyd_eng2_vlv_timer = 20; }, "hyd_vlv2 "},
        {"engine 3 hydraulic valve moving", [] { hyd_eng3_vlv_timer = 20; }, "hyd_vlv3 "},
        {"power transfer unit valve moving", [] { hyd_ptu_vlv_timer = 20; }, "ptu_vlv "},
        {"engine 3 air on the ground", [] { eng_air_3_switch = 1; }, "air_sel "},
        {"left common feed switch 0", [] { fuel_l_common_feed_switch = 0; }, "feed_open "},
        {"right common feed switch 0", [] { fuel_r_common_feed_switch = 0; }, "feed_open "},
        {"cross-feed switch 0", [] { fuel_xfeed_switch = 0; }, "feed_open "},
        // Recirculation runs while the cabin air is on and a pack lacks engine air.
        {"cabin air on, both packs on", [] { cabin_air_switch = 1, PACK1 = PACK2 = 1; }, ""},
        {"cabin air on, pack 1 off", [] { cabin_air_switch = 1, PACK2 = 1; }, "recirc "},
        {"cabin air on, pack 2 off", [] { cabin_air_switch = 1, PACK1 = 1; }, "recirc "},
        {"cabin air on, pack 2 off on APU air",
         [] { cabin_air_switch = 1, PACK1 = 1, APU_AIR = 1; }, ""},
        {"cabin air off, both packs off", [] { cabin_air_switch = 0; }, ""},
        // Each standby lamp lights while the other side's pump is off and its own on or moving.
        {"left standby pump off", [] { fuel_l_stdby_pump_switch = 0; }, "r_stdby mws_fuel "},
        {"right standby pump off", [] { fuel_r_stdby_pump_switch = 0; }, "l_stdby mws_fuel "},
        {"both standby pumps off", [] { fuel_l_stdby_pump_switch = fuel_r_stdby_pump_switch = 0; },
         ""},
        {"both off, the left one moving",
         [] {
             fuel_l_stdby_pump_switch = fuel_r_stdby_pump_switch = 0;
             fuel_l_stdby_timer = 20;
         },
         "l_stdby mws_fuel "},
        {"both off, the right one moving",
         [] {
             fuel_l_stdby_pump_switch = fuel_r_stdby_pump_switch = 0;
             fuel_r_stdby_timer = 20;
         },
         "r_stdby mws_fuel "},
        // The probe heaters: the right pitot heat switch also heats the right vane; each lamp
        // lights with its heater switched off or its bus lost.
        {"auxiliary heat off", [] { aux_heat_switch = 0; }, "mws_ice l_vane "},
        {"left pitot heat off", [] { l_pitot_heat_switch = 0; }, "mws_ice l_pitot "},
        {"right pitot heat off", [] { r_pitot_heat_switch = 0; }, "mws_ice r_vane r_pitot "},
        // ELEC and ICE PROT go with the warning panel's own supply, not with ESS AC.
        {"essential AC lost", [] { ESS_AC = 0; }, "mws_ice mws_elect l_vane r_vane l_pitot "},
        {"AC bus 2 lost", [] { AC2 = 0; }, "mws_ice mws_elect r_pitot "},
        // Anti-skid: inoperative switched off, or switched on without DC bus 2; the ice
        // protection's master lamp takes it in too.
        {"anti-skid off", [] { antiskid_switch = 2; }, "mws_ice antiskid mws_antiskid "},
        {"anti-skid on, DC bus 2 lost", [] { antiskid_switch = 1, DC2 = 0; },
         "mws_ice mws_elect antiskid mws_antiskid "},
    };
    for (const auto& row : rows) {
        ResetAll();
        Normal();
        aux_heat_switch = l_pitot_heat_switch = r_pitot_heat_switch = 1;
        Tanks(host, 5000, 5000, 5000);
        host.SetToken(kSpoilerLeft, 0);
        host.SetToken(kSpoilerRight, 0);
        row.disturb();
        Pass();
        Pass();  // a latched lamp holds: the pass after lighting it does not let it go
        std::string lit;
        for (const auto& o : observed)
            if (*o.lamp == 1) lit += std::string(o.name) + " ";
        EXPECT_EQ(lit, row.lit) << row.what;
    }
}

TEST_F(AnnunciatorTest, UnpublishedStatesAreKeptButNotWritten) {
    antiskid_switch = 2;
    fuel_feed_state = 6;
    Pass();
    EXPECT_EQ(antiskid_inop_upper, 1);
    EXPECT_EQ(fuel_xfer_r_tank_lamp, 1);
    EXPECT_EQ(annun_fuel_xfer_l_tank, 1);
    EXPECT_EQ(host.FindNamed("antiskid_inop_upper"), -1);
    EXPECT_EQ(host.FindNamed("fuel_xfer_r_tank_lamp"), -1);
}

// --- Messages and tables -----------------------------------------------------------------------

TEST_F(AnnunciatorTest, InitPastTextsGivesTheSameTablesTwice) {
    past_refresh_list.rows[2].value = 6;
    InitPastTexts();
    EXPECT_EQ(past_menu.count, 4);
    EXPECT_EQ(past_config_list.rows[1].value, 1);
    EXPECT_EQ(past_refresh_list.count, 6);
    EXPECT_EQ(past_refresh_list.rows[2].value, 18);
    EXPECT_EQ(past_checklist.count, 13);
    EXPECT_EQ(past_checklist.rows[13].name, "LEAVING AIRCRAFT");
    EXPECT_EQ(past_fds_list.count, 16);
    EXPECT_EQ(past_fds_list.rows[6].name, "APU    (if Req)");
    EXPECT_EQ(PastMessageCatalogue[0].count, 5);
    EXPECT_EQ(PastMessageCatalogue[4].text, "Flaps Not in Takeoff Config (18)");
    EXPECT_EQ(PastMessageCatalogue[4].category, "CONFIG");
}

TEST_F(AnnunciatorTest, PostingAndClearingKeepTheListInOrder) {
    PostPastMessage(5);
    PostPastMessage(1);
    EXPECT_EQ(Messages(), "5 1 ");
    ClearPastMessage(5);
    EXPECT_EQ(Messages(), "1 ");
    EXPECT_EQ(PastMessageList[1].text, "Spoilers Deployed");
    ClearPastMessage(1);
    PostPastMessage(4);
    PostPastMessage(1);
    PostPastMessage(5);
    ClearPastMessage(1);
    EXPECT_EQ(Messages(), "4 5 ");
    ClearPastMessage(5);
    EXPECT_EQ(Messages(), "4 ");
    EXPECT_EQ(PastMessageList[2].id, 0);
    EXPECT_TRUE(PastMessageList[2].text.empty());
    ClearPastMessage(3);
    PostPastMessage(7);
    PostPastMessage(0);
    EXPECT_EQ(Messages(), "4 ");
}

TEST_F(AnnunciatorTest, PostingTheSameIdAgainClearsTheAcknowledgementOnce) {
    PostPastMessage(2);
    config_warn_ack = 1;
    PostPastMessage(2);
    EXPECT_EQ(config_warn_ack, 1);
    EXPECT_EQ(Messages(), "2 ");
}

// The refresh rows show the rates in force; a row writes only its own display's rate, the
// GNS-XLS and GNLU rows the one rate the two computers share.
TEST_F(AnnunciatorTest, RefreshRowsShowAndSetTheirOwnDisplaysRates) {
    EadiRefreshRate = 6;
    EhsiRefreshRate = 7;
    PedRefreshRate = 3;
    FmsRefreshRate = 12;
    ShowRefreshRates();
    const int32_t shown[] = {6, 7, 3, 18, 12, 12};  // EADI EHSI EICAS TCAS GNSXLS GNLU
    for (int32_t row = 1; row <= 6; ++row) {
        EXPECT_EQ(past_refresh_list.rows[row].value, shown[row - 1]) << row;
    }
    const struct {
        int32_t row, rate;
        int32_t eadi, ehsi, ped, tcas, fms;
    } cases[] = {
        {1, 2, 2, 7, 3, 18, 12},    // EADI
        {2, 9, 2, 9, 3, 18, 12},    // EHSI
        {3, 15, 2, 9, 15, 18, 12},  // EICAS
        {4, 5, 2, 9, 15, 5, 12},    // TCAS
        {5, 6, 2, 9, 15, 5, 6},     // GNSXLS
        {6, 10, 2, 9, 15, 5, 10},   // GNLU
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        past_refresh_list.rows[c.row].value = c.rate;
        ApplyRefreshRate(c.row);
        EXPECT_EQ(EadiRefreshRate, c.eadi);
        EXPECT_EQ(EhsiRefreshRate, c.ehsi);
        EXPECT_EQ(PedRefreshRate, c.ped);
        EXPECT_EQ(tcas_refresh_rate, c.tcas);
        EXPECT_EQ(FmsRefreshRate, c.fms);
    }
    ShowRefreshRates();
    EXPECT_EQ(past_refresh_list.rows[4].value, 5);
    EXPECT_EQ(past_refresh_list.rows[5].value, 10);
}

// A setting outside 1 to 17 redraws its display on every frame: its row shows 18, as the page's
// keys reach it, and showing it writes nothing back.
TEST_F(AnnunciatorTest, RefreshRowsShowARateOutsideTheKeysRangeAsEveryFrame) {
    for (int32_t setting : {0, 18, 40, 99, -3}) {
        SCOPED_TRACE(setting);
        EadiRefreshRate = setting;
        ShowRefreshRates();
        EXPECT_EQ(past_refresh_list.rows[1].value, 18);
        EXPECT_EQ(EadiRefreshRate, setting);
    }
    EadiRefreshRate = 17;
    ShowRefreshRates();
    EXPECT_EQ(past_refresh_list.rows[1].value, 17);
}

// --- Master warning ----------------------------------------------------------------------------

TEST_F(AnnunciatorTest, TakeoffConfigurationNamesTheHighestFault) {
    struct Case {
        const char* what;
        double elevator, aileron, flaps;
        int brake;
        const char* messages;
        int lamp;
        double spoilers = 0.0;  // the left, and the right unless given
        int32_t lite = 0;
        double right_spoiler = std::nan("");
    } cases[] = {
        {"all correct", -0.2, 0.0, 18.0, 0, "", 0},
        {"parking brake", -0.2, 0.0, 18.0, 1, "5 ", 1},
        {"trim in the gap alone", -0.35, 0.0, 18.0, 0, "", 0},
        {"trim in the gap with the brake", -0.35, 0.0, 18.0, 1, "5 ", 1},
        {"trim in the gap with flaps 0", -0.35, 0.0, 0.0, 0, "4 ", 1},
        {"aileron trim", -0.2, 0.02, 18.0, 0, "3 ", 1},
        {"elevator trim out of band", -0.4, 0.0, 18.0, 0, "2 ", 1},
        {"trim not a number", std::nan(""), 0.0, 18.0, 0, "", 0},
        {"elevator trim nose down", -0.04, 0.0, 18.0, 0, "2 ", 1},
        {"spoilers out", -0.2, 0.0, 18.0, 0, "1 ", 1, 1001.0},
        {"spoilers just in", -0.2, 0.0, 18.0, 0, "", 0, 1000.0},
        // The spoilers raise the warning; the trim's own narrower band decides whether it is
        // named in their place.
        {"spoilers out, trim in the gap", -0.33, 0.0, 18.0, 0, "2 ", 1, 1001.0},
        {"spoilers out, trim just in its band", -0.31, 0.0, 18.0, 0, "1 ", 1, 1001.0},
        {"left spoiler alone out", -0.2, 0.0, 18.0, 0, "", 0, 1001.0, 0, 0.0},
        {"right spoiler alone out", -0.2, 0.0, 18.0, 0, "", 0, 0.0, 0, 1001.0},
        // Each message alone, on either side of each edge of its band.
        {"elevator trim just nose-down of the band", -0.049, 0.0, 18.0, 0, "2 ", 1},
        {"elevator trim at the nose-down edge", -0.05, 0.0, 18.0, 0, "", 0},
        {"elevator trim just nose-up of the band", -0.381, 0.0, 18.0, 0, "2 ", 1},
        {"elevator trim at the nose-up edge", -0.38, 0.0, 18.0, 0, "", 0},
        {"aileron trim just right of the band", -0.2, 0.0105, 18.0, 0, "3 ", 1},
        {"aileron trim just inside on the right", -0.2, 0.0104, 18.0, 0, "", 0},
        {"aileron trim just left of the band", -0.2, -0.0105, 18.0, 0, "3 ", 1},
        {"aileron trim just inside on the left", -0.2, -0.0104, 18.0, 0, "", 0},
        {"flaps just under 15", -0.2, 0.0, 14.9, 0, "4 ", 1},
        {"flaps at 15", -0.2, 0.0, 15.0, 0, "", 0},
        {"flaps at 31", -0.2, 0.0, 31.0, 0, "", 0},
        {"flaps just over 31", -0.2, 0.0, 31.1, 0, "4 ", 1},
        // The lite cockpit names only the parking brake.
        {"lite: flaps 0", -0.2, 0.0, 0.0, 0, "", 0, 0.0, 1},
        {"lite: spoilers and the brake", -0.2, 0.0, 18.0, 1, "5 ", 1, 1001.0, 1},
    };
    for (const Case& c : cases) {
        Throttles(10000.0);
        host.SetToken(kElevatorTrim, c.elevator);
        host.SetToken(kAileronTrim, c.aileron);
        host.SetToken(kFlapAngle, c.flaps);
        host.SetToken(tokens::kParkingBrake, c.brake);
        host.SetToken(kSpoilerLeft, c.spoilers);
        host.SetToken(kSpoilerRight, std::isnan(c.right_spoiler) ? c.spoilers : c.right_spoiler);
        lite_mode = c.lite;
        Pass();
        EXPECT_EQ(Messages(), c.messages) << c.what;
        EXPECT_EQ(mws_annun_config, c.lamp) << c.what;
        Throttles(9800.0);
        Pass();
        EXPECT_EQ(Messages(), "") << c.what;
        EXPECT_EQ(mws_annun_config, 0) << c.what;
    }
}

TEST_F(AnnunciatorTest, AnyOneThrottleForwardArmsTheConfigurationWarning) {
    host.SetToken(tokens::kParkingBrake, 1);
    for (int k = 0; k < 4; ++k) {
        Throttles(0.0);
        host.SetToken(kThrottle[k], 9801.0);
        Pass();
        EXPECT_EQ(Messages(), "5 ") << "throttle " << k + 1;
        host.SetToken(kThrottle[k], 9800.0);
        Pass();
        EXPECT_EQ(Messages(), "") << "throttle " << k + 1;
    }
}

TEST_F(AnnunciatorTest, ConfigurationWarningChimesAndTheRedButtonSilencesIt) {
    platform::EnableRecordingSoundDevice(true);
    Throttles(10000.0);
    host.SetToken(tokens::kParkingBrake, 1);
    Pass();
    EXPECT_EQ(Messages(), "5 ");
    EXPECT_EQ(Named("mws_annun_config"), 1.0);
    EXPECT_EQ(attngettr_red, 1);
    EXPECT_EQ(chime_request, kChimeConfig);
    chime_request = 0;
    g_pDSBufferConfig = platform::CreateRecordingSoundBuffer("config");
    platform::ClearRecordedSoundCalls();
    click_attngettr_red_button(1);
    EXPECT_EQ(g_pDSBufferConfig, nullptr);
    ASSERT_EQ(platform::RecordedSoundCalls().size(), 2u);
    EXPECT_EQ(platform::RecordedSoundCalls()[0], "stop config");
    EXPECT_EQ(platform::RecordedSoundCalls()[1], "release config");
    EXPECT_EQ(attngettr_red, 0);
    Pass();
    EXPECT_EQ(mws_annun_config, 1);
    EXPECT_EQ(attngettr_red, 0);
    EXPECT_EQ(chime_request, 0);
    // A new message re-arms it.
    host.SetToken(tokens::kParkingBrake, 0);
    host.SetToken(kFlapAngle, 0.0);
    Pass();
    EXPECT_EQ(Messages(), "4 ");
    EXPECT_EQ(attngettr_red, 1);
    EXPECT_EQ(chime_request, kChimeConfig);
    // Throttles back: all gone, the chimes stop.
    g_pDSBufferChime = platform::CreateRecordingSoundBuffer("chime");
    Throttles(9800.0);
    Pass();
    EXPECT_EQ(Messages(), "");
    EXPECT_EQ(attngettr_red, 0);
    EXPECT_EQ(g_pDSBufferChime, nullptr);
    platform::EnableRecordingSoundDevice(false);
}

TEST_F(AnnunciatorTest, EmptySlotsAreNotStoppedOnEveryPass) {
    platform::ClearRecordedSoundCalls();
    Pass();
    Pass();
    click_attngettr_red_button(1);
    EXPECT_TRUE(platform::RecordedSoundCalls().empty());
    EXPECT_EQ(g_pDSBufferChime, nullptr);
    EXPECT_EQ(g_pDSBufferConfig, nullptr);
}

TEST_F(AnnunciatorTest, OilPressureLimitsDifferPerEngine) {
    host.SetToken(kOilPressure[3], 19.5 * 144.0);
    host.SetToken(kOilPressure[2], 19.5 * 144.0);
    Pass();
    EXPECT_EQ(mws_annun_oil4_lo, 1);
    EXPECT_EQ(mws_annun_oil3_lo, 0);
    EXPECT_EQ(attngettr_red, 1);
    EXPECT_EQ(chime_request, kChimeTriple);
}

TEST_F(AnnunciatorTest, RedAttentionGetterFlashesOverOneCycle) {
    host.SetToken(kOilPressure[0], 0.0);
    double seen[3];
    int n = 0;
    for (int32_t phase : {0, 6, 12}) {
        Call(phase);
        seen[n++] = Named("attngettr_red");
    }
    EXPECT_EQ(seen[0], 1.0);
    EXPECT_EQ(seen[1], 1.0);
    EXPECT_EQ(seen[2], 0.0);
}

TEST_F(AnnunciatorTest, AnAcknowledgedCautionStaysSilentUntilANewOneLights) {
    yellow_hyd_pr = 1000.0;  // low yellow pressure
    Pass();
    EXPECT_EQ(mws_annun_hyd, 1);
    EXPECT_EQ(attngettr_yellow, 1);
    EXPECT_EQ(Named("attngettr_yellow"), 1.0);
    EXPECT_EQ(chime_request, kChimeSingle);
    click_attngettr_yellow_button(1);
    chime_request = 0;
    green_hyd_pr = 1000.0;
    Pass();
    Pass();
    EXPECT_EQ(attngettr_yellow, 0);
    EXPECT_EQ(Named("attngettr_yellow"), 0.0);  // dark on the panel in the lit half too
    EXPECT_EQ(chime_request, 0);
    green_lift_splr_switch = 0;  // a caution written on lighting
    Pass();
    EXPECT_EQ(attngettr_yellow, 1);
    EXPECT_EQ(chime_request, kChimeSingle);
}

// A caution that was dark when the crew acknowledged is a new one: each of the cautions written
// on every pass announces itself when it lights again.
TEST_F(AnnunciatorTest, EveryCautionLightingAfterTheAcknowledgementAnnouncesItself) {
    struct Case {
        const char* what;
        std::function<void(bool)> fault;
        int32_t* lamp;
    };
    const Case cases[] = {
        {"ELEC", [](bool on) { elec_gen1_switch = on ? 0 : 1; }, &mws_annun_elect},
        {"ICE PROT", [](bool on) { aux_heat_switch = on ? 0 : 1; }, &mws_annun_ice_prot},
        {"AIR COND",
         [](bool on) {
             cabin_air_switch = on ? 1 : 0;  // recirculation with a pack off and no APU air
             APU_AIR = PACK1 = 0;
         },
         &mws_annun_air_cond},
        {"HYD", [](bool on) { green_hyd_pr = on ? 1000.0 : 3000.0; }, &mws_annun_hyd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.fault(true);
        Pass();
        EXPECT_EQ(*c.lamp, 1);
        EXPECT_EQ(attngettr_yellow, 1);
        click_attngettr_yellow_button(1);
        chime_request = 0;
        c.fault(false);
        Pass();
        EXPECT_EQ(*c.lamp, 0);
        EXPECT_EQ(attngettr_yellow, 0);
        c.fault(true);
        Pass();
        EXPECT_EQ(*c.lamp, 1);
        EXPECT_EQ(attngettr_yellow, 1);
        EXPECT_EQ(chime_request, kChimeSingle);
        click_attngettr_yellow_button(1);
        chime_request = 0;
        c.fault(false);
        Pass();
    }
}

// A valve or pump the crew commands, moving through its transit, and an engine's intake during its
// start light their lamps and the caution on the panel, but are no new fault: no chime and no
// attention getter. A real fault of the same caution, lighting while the transit still holds the
// lamp lit, announces itself.
TEST_F(AnnunciatorTest, ACommandedValveInTransitIsNoNewFault) {
    struct Case {
        const char* what;
        std::function<void(bool)> command;
        int32_t* lamp;
        int32_t* caution;
        std::function<void(bool)> fault;
    };
    const auto feed_low = [this](bool on) { Tanks(host, 0.0, on ? 1000.0 : 5000.0, 5000.0); };
    const Case cases[] = {
        {"PACK 1", [](bool on) { pack1_vlv_timer = on ? 20 : 0; }, &annun_pack1_vlv,
         &mws_annun_air_cond, [](bool on) { cabin_air_switch = on ? 1 : 0; }},
        {"PACK 2", [](bool on) { pack2_vlv_timer = on ? 20 : 0; }, &annun_pack2_vlv,
         &mws_annun_air_cond, [](bool on) { cabin_air_switch = on ? 1 : 0; }},
        {"recirculation", [](bool on) { recirc_vlv_timer = on ? 20 : 0; }, &annun_recirc_vlv,
         &mws_annun_air_cond, [](bool on) { cabin_air_switch = on ? 1 : 0; }},
        {"cross-feed", [](bool on) { fuel_xfeed_timer = on ? 20 : 0; }, &annun_fuel_xfeed,
         &mws_annun_fuel, feed_low},
        {"right inner pump", [](bool on) { fuel_r_in_pump_timer = on ? 20 : 0; },
         &annun_fuel_r_in_lo, &mws_annun_fuel, feed_low},
        {"left standby pump switched off", [](bool on) { fuel_l_stdby_timer = on ? 20 : 0; },
         &annun_fuel_l_stdby, &mws_annun_fuel,
         [feed_low](bool on) {  // the right pump on alone is a caution of its own
             fuel_r_stdby_pump_switch = on ? 1 : 0;
             feed_low(false);
         }},
        {"engine 3 start",
         [this](bool on) {
             eng3_start_state = on ? 1 : 0;
             host.SetToken(tokens::kCorrectedN2[2], on ? 20.0 : 90.0);
         },
         &annun_ice_intake3_lo, &mws_annun_ice_prot, [](bool on) { aux_heat_switch = on ? 0 : 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tanks(host, 0.0, 5000.0, 5000.0);
        fuel_l_stdby_pump_switch = fuel_r_stdby_pump_switch = 0;
        APU_AIR = PACK1 = PACK2 = 0;
        aux_heat_switch = 1;
        c.fault(false);
        Pass();
        ASSERT_EQ(*c.caution, 0);
        ASSERT_EQ(attngettr_yellow, 0);
        chime_request = 0;
        c.command(true);
        Pass();
        EXPECT_EQ(*c.lamp, 1);
        EXPECT_EQ(*c.caution, 1);
        EXPECT_EQ(attngettr_yellow, 0);
        EXPECT_EQ(chime_request, 0);
        c.fault(true);
        Pass();
        EXPECT_EQ(attngettr_yellow, 1);
        EXPECT_EQ(chime_request, kChimeSingle);
        click_attngettr_yellow_button(1);
        chime_request = 0;
        c.command(false);
        c.fault(false);
        Pass();
        EXPECT_EQ(*c.caution, 0);
    }
}

// A switch moved into a position that is itself a caution: its lamp, lit by the transit too, stays
// lit after it, and the caution announces itself at once.
TEST_F(AnnunciatorTest, ASwitchMovedIntoACautionAnnouncesItDuringTheTransit) {
    struct Case {
        const char* what;
        std::function<void()> move;
        int32_t* caution;
    };
    const Case cases[] = {
        {"left outer pump off with fuel in the tank",
         [] { fuel_l_outer_pump_feed_switch = 0, fuel_l_out_pump_timer = 20; }, &mws_annun_fuel},
        {"right standby pump on alone",
         [] { fuel_r_stdby_pump_switch = 1, fuel_r_stdby_timer = 20; }, &mws_annun_fuel},
        {"cabin air to recirculation with a pack off",
         [] { cabin_air_switch = 1, recirc_vlv_timer = 20; }, &mws_annun_air_cond},
        {"engine 1 started with its anti-ice on",
         [this] {
             eng1_anti_ice_switch = 1, eng1_start_state = 1;
             host.SetToken(tokens::kCorrectedN2[0], 20.0);
         },
         &mws_annun_ice_prot},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetAnnunciators();
        Tanks(host, 0.0, 5000.0, 5000.0);
        fuel_l_outer_pump_feed_switch = 1;
        fuel_r_stdby_pump_switch = fuel_l_stdby_pump_switch = 0;
        APU_AIR = PACK1 = 0;
        cabin_air_switch = eng1_anti_ice_switch = eng1_start_state = 0;
        aux_heat_switch = 1;
        host.SetToken(tokens::kCorrectedN2[0], 90.0);
        Pass();
        ASSERT_EQ(attngettr_yellow, 0);
        chime_request = 0;
        c.move();
        Pass();
        EXPECT_EQ(*c.caution, 1);
        EXPECT_EQ(attngettr_yellow, 1);
        EXPECT_EQ(chime_request, kChimeSingle);
    }
}

// ESS AC lost with the warning panel still on the battery: ELEC shows it, ICE PROT its Q FEEL and
// ANTI-SKID the anti-skid's loss.
TEST_F(AnnunciatorTest, ElecAndIceProtStayLitWithoutEssentialAc) {
    AllBuses(0);
    BATT = EMER_DC = 1;
    AC_PWR = 1;  // the battery alone
    Pass();
    EXPECT_EQ(annun_ess_ac_off, 1);
    EXPECT_EQ(annun_ice_qfeel, 1);
    EXPECT_EQ(mws_annun_elect, 1);
    EXPECT_EQ(mws_annun_ice_prot, 1);
    // DC 2 lost with the anti-skid on: its INOP lamp and the ANTI-SKID caution beside it.
    EXPECT_EQ(annun_antiskid_inop, 1);
    EXPECT_EQ(mws_annun_antiskid, 1);
    EXPECT_EQ(Named("mws_annun_antiskid"), 1.0);
    EXPECT_EQ(attngettr_yellow, 1);
    EMER_DC = 0;  // the warning panel itself unpowered
    Pass();
    EXPECT_EQ(mws_annun_elect, 0);
    EXPECT_EQ(mws_annun_ice_prot, 0);
    EXPECT_EQ(mws_annun_antiskid, 0);
}

// Engines 1 and 2 out, the crew acknowledge; engine 1 relights, then fails again while engine 2
// is still out: a warning back after it cleared announces itself.
TEST_F(AnnunciatorTest, AnEngineWarningThatComesBackSoundsAgain) {
    host.SetToken(kOilPressure[0], 0.0);
    host.SetToken(kOilPressure[1], 0.0);
    Pass();
    EXPECT_EQ(attngettr_red, 1);
    EXPECT_EQ(chime_request, kChimeTriple);
    click_attngettr_red_button(1);
    chime_request = 0;
    host.SetToken(kOilPressure[0], 60.0 * 144.0);
    Pass();
    EXPECT_EQ(mws_annun_oil1_lo, 0);
    EXPECT_EQ(attngettr_red, 0);
    EXPECT_EQ(chime_request, 0);
    host.SetToken(kOilPressure[0], 0.0);
    Pass();
    EXPECT_EQ(attngettr_red, 1);
    EXPECT_EQ(chime_request, kChimeTriple);
}

// A caution and a warning lit on one pass: the warning's chime is posted and the caution's single
// chime is still owed, not lost.
TEST_F(AnnunciatorTest, ACautionAndAWarningOnOnePassKeepBothChimes) {
    elec_gen1_switch = 0;
    host.SetToken(kOilPressure[0], 0.0);
    Pass();
    EXPECT_EQ(attngettr_yellow, 1);
    EXPECT_EQ(attngettr_red, 1);
    EXPECT_EQ(chime_request, kChimeTriple);
    EXPECT_EQ(single_chime_owed, 1);
}

TEST_F(AnnunciatorTest, FuelLowLightsAfterItsDelay) {
    Tanks(host, 0.0, 5000.0, 5000.0);
    fuel_l_outer_pump_feed_switch = 0;
    Pass();
    EXPECT_EQ(mws_fuel1_lo_delay, 180);
    EXPECT_EQ(mws_fuel1_lo, 0);
    for (int i = 0; i < 180; ++i) StepCockpitTimers(1);
    EXPECT_EQ(mws_fuel1_lo, 1);
    EXPECT_EQ(Named("mws_annun_fuel1_lo"), 1.0);
    fuel_l_outer_pump_feed_switch = 1;
    Pass();
    EXPECT_EQ(mws_fuel1_lo, 0);
    EXPECT_EQ(Named("mws_annun_fuel1_lo"), 0.0);  // the panel's lamp goes out with it
}

// A pump switched off and on again within the delay: no fuel-low lamp 10 s later, and an old
// caution the crew acknowledged meanwhile does not chime again.
TEST_F(AnnunciatorTest, APumpBackOnWithinTheDelayLightsNothingLater) {
    Tanks(host, 0.0, 5000.0, 5000.0);
    green_hyd_pr = 1000.0;  // an old caution, acknowledged below
    Pass();
    fuel_l_outer_pump_feed_switch = 0;
    Pass();
    EXPECT_EQ(mws_fuel1_lo_delay, 180);
    fuel_l_outer_pump_feed_switch = 1;
    Pass();
    click_attngettr_yellow_button(1);
    chime_request = 0;
    single_chime_owed = 0;
    for (int i = 0; i < 200; ++i) {
        StepCockpitTimers(1);
        if (i % 6 == 0) Pass();
    }
    EXPECT_EQ(mws_fuel1_lo, 0);
    EXPECT_EQ(Named("mws_annun_fuel1_lo"), 0.0);
    EXPECT_EQ(attngettr_yellow, 0);
    EXPECT_EQ(chime_request, 0);
}

// Each feed pump alone lights its own fuel-low lamp after the delay, and no other: the state, the
// named variable the virtual cockpit reads and the 2D warning panel's lamp (elements 21 to 24).
TEST_F(AnnunciatorTest, EachFuelPumpLightsItsOwnFuelLowLampAlone) {
    int32_t* const pumps[4] = {&fuel_l_outer_pump_feed_switch, &fuel_l_inner_pump_feed_switch,
                               &fuel_r_inner_pump_feed_switch, &fuel_r_outer_pump_feed_switch};
    int32_t* const lamps[4] = {&mws_fuel1_lo, &mws_fuel2_lo, &mws_fuel3_lo, &mws_fuel4_lo};
    const char* const vars[4] = {"mws_annun_fuel1_lo", "mws_annun_fuel2_lo", "mws_annun_fuel3_lo",
                                 "mws_annun_fuel4_lo"};
    auto panel_lamp = [](int k) {
        AnnunciatorGaugeCallback(&ANNUNCIATOR_gauge, kServiceBeforeDraw, 0);
        ElementHeader* e = GetNthElement(panel::Head(&ANNUNCIATOR_gauge), 21 + k);
        return e && (e->image_flags & kImageHidden) == 0;
    };
    Tanks(host, 0.0, 5000.0, 5000.0);
    for (int off = 0; off < 4; ++off) {
        SCOPED_TRACE(testing::Message() << "pump " << off + 1 << " off");
        for (int k = 0; k < 4; ++k) *pumps[k] = 1;
        Pass();
        *pumps[off] = 0;
        Pass();
        for (int i = 0; i < 179; ++i) StepCockpitTimers(1);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(*lamps[k], 0) << "lamp " << k + 1 << " early";
        StepCockpitTimers(1);
        Pass();  // the lit lamp holds while its pump stays off
        for (int k = 0; k < 4; ++k) {
            const int lit = k == off ? 1 : 0;
            EXPECT_EQ(*lamps[k], lit) << "lamp " << k + 1;
            EXPECT_EQ(Named(vars[k]), lit) << vars[k];
            EXPECT_EQ(panel_lamp(k), lit == 1) << "panel lamp " << k + 1;
        }
    }
}

// --- Flight-deck lamps -------------------------------------------------------------------------

TEST_F(AnnunciatorTest, LiftSpoilerWarningAfterTouchdownAtLandingSpeeds) {
    struct {
        double speed;
        int lit;
    } cases[] = {{60.0, 1}, {33.0, 0}, {90.0, 0}};
    for (const auto& c : cases) {
        above_1000_flag = 1;
        gsp = c.speed;
        host.SetToken(kSpoilerLeft, 0.0);
        host.SetToken(kSpoilerRight, 0.0);
        Pass();
        EXPECT_EQ(annun_glareshield_lifsplr, c.lit) << c.speed;
    }
    gsp = 60.0;
    host.SetToken(kSpoilerLeft, 16000.0);
    host.SetToken(kSpoilerRight, 16000.0);
    Pass();
    EXPECT_EQ(annun_flt_splr_y, 1);
    EXPECT_EQ(annun_glareshield_lifsplr, 1);  // read the previous pass's spoiler lamps
    Pass();
    EXPECT_EQ(annun_glareshield_lifsplr, 0);
}

TEST_F(AnnunciatorTest, AutolandLampsAndTheUnregisteredMirror) {
    autoland_mode = 2;
    Pass();
    EXPECT_EQ(annun_flt_cat3, 1);
    EXPECT_EQ(annun_glareshield_flare, 0);
    EXPECT_EQ(host.FindNamed("annun_flt_autoland"), -1);  // written, but the host does not know it
    autoland_mode = 3;
    Pass();
    EXPECT_EQ(annun_glareshield_flare, 1);
}

TEST_F(AnnunciatorTest, ApproachAndLandingFlapLamps) {
    s_app_selected = 1;
    Pass();
    EXPECT_EQ(annun_s_app, 1);
    host.SetToken(tokens::kOnGround, 0);
    host.SetToken(kFlapAngle, 30.0);
    host.SetToken(kGearLeft, 16384.0);
    Pass();
    EXPECT_EQ(annun_s_app, 2);
    EXPECT_EQ(Named("annun_s_app"), 2.0);
    EXPECT_EQ(annun_landflapp, 33);
    land_flap_sel = 24;
    Pass();
    EXPECT_EQ(annun_landflapp, 24);
    EMER_DC = 0;
    Pass();
    EXPECT_EQ(annun_landflapp, 0);
    EXPECT_EQ(annun_s_app, 0);
}

TEST_F(AnnunciatorTest, BrakeFansLampFollowsTheSwitchAndTheGround) {
    brake_fans_switch = 3;
    Pass();
    EXPECT_EQ(csp_annun_brk_fans_sel_on_gnd, 1);
    brake_fans_switch = 2;
    host.ClearNamedWrites();
    Pass();
    EXPECT_EQ(csp_annun_brk_fans_sel_on_gnd, 1);
    EXPECT_EQ(Writes("csp_annun_brk_fans_sel_on_gnd"), 0);
    brake_fans_switch = 3;
    host.SetToken(tokens::kOnGround, 0);
    Pass();
    EXPECT_EQ(csp_annun_brk_fans_sel_on_gnd, 0);
}

}  // namespace
}  // namespace zvtest
