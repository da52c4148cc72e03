// The electrical model pass by pass: sources, buses, the AC summary and the generator loads over
// the combinations of sources, the late cases where a flag is evaluated before the one it reads,
// the meters and the sync with the simulator's battery and masters.
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "frame/data_exchange.h"
#include "systems/electrical_power.h"
#include "systems_fixture.h"

namespace zvtest {
namespace {

// The powered flags by name, in a fixed order. A flag is 1 when powered, and readers compare
// with 1: any other value is shown with it.
std::string PoweredFlags() {
    // The order of this table is the order of the names in the result, so expected strings must
    // follow it: sources first, then buses. No flag set gives an empty string, and a flag with a
    // value other than 1 is written as, for instance, AC1=2, which no expected string matches.
    const struct {
        const char* name;
        int32_t value;
    } flags[] = {{"BATT", BATT},         {"GEN1", GEN1},       {"GEN4", GEN4},
                 {"APU_GEN", APU_GEN},   {"EXT_AC", EXT_AC},   {"STBY_GEN", STBY_GEN},
                 {"STBY_INV", STBY_INV}, {"AC1", AC1},         {"AC2", AC2},
                 {"DC1", DC1},           {"DC2", DC2},         {"ESS_AC", ESS_AC},
                 {"ESS_DC", ESS_DC},     {"EMER_AC", EMER_AC}, {"EMER_DC", EMER_DC}};
    std::string out;
    for (const auto& f : flags) {
        if (f.value == 0) continue;
        if (!out.empty()) out += ' ';
        out += f.name;
        if (f.value != 1) out += "=" + std::to_string(f.value);
    }
    return out;
}

// Must keep the order of the table in PoweredFlags, since the texts are compared as a whole.
constexpr const char* kAllBuses = "AC1 AC2 DC1 DC2 ESS_AC ESS_DC EMER_AC EMER_DC";

// What to change before one bus pass, and what the flags, the AC summary and the three loads must
// be after it.
struct Pass {
    std::function<void(simhost::SimHost&)> before;  // may be empty
    std::string flags;
    int32_t ac_pwr;
    double gen1_load, gen4_load, apu_gen_load;
};

// Setup runs once after the reset. The passes then follow each other on the same state, so a later
// pass depends on the earlier ones.
struct Case {
    const char* name;
    std::function<void(simhost::SimHost&)> setup;
    std::vector<Pass> passes;
};

// Sets engines 1 and 4 only, the two whose generators are modelled here; a case that needs engine
// 3 sets kN2[2] itself.
void N2(simhost::SimHost& host, double n2_1, double n2_4) {
    host.SetToken(tokens::kN2[0], n2_1);
    host.SetToken(tokens::kN2[3], n2_4);
}

// Gives the expected text for a pass in which all buses are live, such as "BATT GEN1" followed by
// the eight bus names.
std::string With(const std::string& sources) { return sources + " " + kAllBuses; }

TEST_F(SystemsTest, PowerBusFlagsPassByPass) {
    const Case cases[] = {
        {"battery only",
         [](simhost::SimHost& host) {
             host.SetToken(tokens::kBattery, 1);
             // With the inverter switched off EMER_AC has no source, so the battery feeds EMER_DC
             // alone. The AC summary still goes from 0 to 1 on the second pass, because it is
             // worked out from the flags of the pass before.
             elec_stby_inv_switch = 0;
         },
         {{{}, "BATT EMER_DC", 0, 0, 0, 0}, {{}, "BATT EMER_DC", 1, 0, 0, 0}}},
        {"battery with the standby inverter: EMER_AC a pass after STBY_INV",
         [](simhost::SimHost& host) { host.SetToken(tokens::kBattery, 1); },
         {{{}, "BATT EMER_DC", 0, 0, 0, 0},
          {{}, "BATT STBY_INV EMER_DC", 1, 0, 0, 0},
          {{}, "BATT STBY_INV EMER_AC EMER_DC", 1, 0, 0, 0}}},
        {"APU generator: every bus at once, AC_PWR 2 a pass later",
         [](simhost::SimHost& host) {
             host.SetToken(tokens::kBattery, 1);
             apu_pwr_available = 1;
             elec_apu_gen_switch = 1;
         },
         {{{}, With("BATT APU_GEN"), 0, 0, 0, 80}, {{}, With("BATT APU_GEN"), 2, 0, 0, 80}}},
        {"external power",
         [](simhost::SimHost& host) {
             host.SetToken(tokens::kBattery, 1);
             host.SetToken(tokens::kOnGround, 1);
             // External power needs the aircraft on the ground and the brake set;
             // GroundPowerDisconnectsWhenTheBrakeIsReleased shows a reading of 9999 dropping it.
             host.SetToken(tokens::kParkingBrake, 32767);
             ext_power_avail = 1;
             elec_ext_ac_switch = 1;
         },
         {{{}, With("BATT EXT_AC"), 0, 0, 0, 0}, {{}, With("BATT EXT_AC"), 4, 0, 0, 0}}},
        {"generator 1 on at N2 40, off below 25",
         [](simhost::SimHost& host) {
             host.SetToken(tokens::kBattery, 1);
             host.SetToken(tokens::kGeneratorOn1, 1);
             elec_stby_inv_switch = 0;
             // The generator switches on and off at different speeds: 39.9 is too low to start, 40
             // starts it, 25 still holds it and 24.9 drops it. The summary lags by a pass, so it
             // reads 1 while GEN1 comes on and still 5 in the pass where GEN1 goes.
             N2(host, 39.9, 0);
         },
         {{{}, "BATT EMER_DC", 0, 0, 0, 0},
          {[](simhost::SimHost& host) { N2(host, 40, 0); }, With("BATT GEN1"), 1, 80, 0, 0},
          {[](simhost::SimHost& host) { N2(host, 25, 0); }, With("BATT GEN1"), 5, 80, 0, 0},
          {[](simhost::SimHost& host) { N2(host, 24.9, 0); }, "BATT EMER_DC", 5, 0, 0, 0},
          {{}, "BATT EMER_DC", 1, 0, 0, 0}}},
        {"generator 1 with the simulator's generator off: the load keeps its start value",
         [](simhost::SimHost& host) {
             host.SetToken(tokens::kBattery, 1);
             elec_stby_inv_switch = 0;
             N2(host, 45, 0);
         },
         {{{}, With("BATT GEN1"), 0, 125, 0, 0}}},
        {"generator 4: AC bus 1 through the tie a pass later",
         [](simhost::SimHost& host) {
             host.SetToken(tokens::kBattery, 1);
             elec_stby_inv_switch = 0;
             // AC1 and EMER_AC are missing from the first pass, since each is evaluated before the
             // flag that would feed it is set. The second pass, with the same inputs, brings both.
             N2(host, 0, 45);
         },
         {{{}, "BATT GEN4 AC2 DC1 DC2 ESS_AC ESS_DC EMER_DC", 0, 0, 80, 0},
          {{}, With("BATT GEN4"), 5, 0, 80, 0}}},
        {"generators 1 and 4 share the load",
         [](simhost::SimHost& host) {
             host.SetToken(tokens::kBattery, 1);
             // One generator alone carries 80; two on line carry 40 each.
             N2(host, 45, 45);
         },
         {{{}, With("BATT GEN1 GEN4"), 0, 40, 40, 0}, {{}, With("BATT GEN1 GEN4"), 5, 40, 40, 0}}},
        {"generator 1 and the APU share the load",
         [](simhost::SimHost& host) {
             host.SetToken(tokens::kBattery, 1);
             apu_pwr_available = 1;
             elec_apu_gen_switch = 1;
             N2(host, 45, 0);
         },
         {{{}, With("BATT GEN1 APU_GEN"), 0, 40, 0, 40},
          {{}, With("BATT GEN1 APU_GEN"), 5, 40, 0, 40}}},
        {"generator 4 and the APU share the load; generator 1's meter falls to nothing",
         [](simhost::SimHost& host) {
             host.SetToken(tokens::kBattery, 1);
             apu_pwr_available = 1;
             elec_apu_gen_switch = 1;
             N2(host, 0, 45);
         },
         {{{}, With("BATT GEN4 APU_GEN"), 0, 0, 40, 40},
          {{}, With("BATT GEN4 APU_GEN"), 5, 0, 40, 40}}},
        {"all generators lost in flight, green at 3100: the standby generator holds",
         [](simhost::SimHost& host) {
             host.SetToken(tokens::kBattery, 1);
             // Both generators run for the first pass, so the second can show the loss. AC1, DC1
             // and DC2 outlive their source by one pass there and are gone in the third, where the
             // standby generator keeps the essential and emergency buses.
             N2(host, 50, 50);
             host.SetToken(tokens::kN2[2], 50);  // engine 3's pump holds green's pressure
             green_hyd_pr = 3100.0;
         },
         {{{}, With("BATT GEN1 GEN4"), 0, 40, 40, 0},
          {[](simhost::SimHost& host) { N2(host, 0, 0); },
           "BATT STBY_GEN AC1 DC1 DC2 ESS_AC ESS_DC EMER_AC EMER_DC", 5, 0, 0, 0},
          {{}, "BATT STBY_GEN ESS_AC ESS_DC EMER_AC EMER_DC", 1, 0, 0, 0}}},
        {"all generators lost in flight, green at 3050: the inverter takes over",
         [](simhost::SimHost& host) {
             host.SetToken(tokens::kBattery, 1);
             N2(host, 50, 50);
             // With engine 3 at rest and the pressure at 3050 the standby generator does not come
             // on. The inverter feeds EMER_AC but not ESS_AC, so both essential buses are lost in
             // the third pass.
             green_hyd_pr = 3050.0;
         },
         {{{}, With("BATT GEN1 GEN4"), 0, 40, 40, 0},
          {[](simhost::SimHost& host) { N2(host, 0, 0); },
           "BATT STBY_INV AC1 DC1 DC2 ESS_AC ESS_DC EMER_AC EMER_DC", 5, 0, 0, 0},
          {{}, "BATT STBY_INV EMER_AC EMER_DC", 1, 0, 0, 0}}},
        {"nothing",
         [](simhost::SimHost&) { elec_batt_switch = 0; },
         {{{}, "", 0, 0, 0, 0}, {{}, "", 0, 0, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetAll();
        // Everything is switched off after the reset and before setup, so a case lists only what
        // it turns on.
        host.SetToken(tokens::kOnGround, 0);
        host.SetToken(tokens::kBattery, 0);
        host.SetToken(tokens::kParkingBrake, 0);
        host.SetToken(tokens::kGeneratorOn1, 0);
        N2(host, 0, 0);
        host.SetToken(tokens::kN2[2], 0);
        c.setup(host);
        const double green = green_hyd_pr;
        int pass_number = 0;
        for (const Pass& pass : c.passes) {
            SCOPED_TRACE("pass " + std::to_string(++pass_number));
            if (pass.before) pass.before(host);
            // The frames move the green pressure, so it is put back before each pass. Otherwise a
            // fall over earlier passes would decide which standby source is used.
            green_hyd_pr = green;
            // The phases between two passes change no flag.
            const std::string before = PoweredFlags();
            // The new inputs of this pass are already set, so unchanged flags here show that they
            // wait for the next bus phase.
            for (int32_t phase : {1, 2, 3, 4}) Frame(phase);
            EXPECT_EQ(PoweredFlags(), before);
            BusPass();
            EXPECT_EQ(PoweredFlags(), pass.flags);
            EXPECT_EQ(AC_PWR, pass.ac_pwr);
            EXPECT_EQ(gen1_load, pass.gen1_load);
            EXPECT_EQ(gen4_load, pass.gen4_load);
            EXPECT_EQ(apu_gen_load, pass.apu_gen_load);
        }
    }
}

TEST_F(SystemsTest, FlagsChangeOnlyOnTheFourBusPhases) {
    host.SetToken(tokens::kBattery, 1);
    for (int32_t phase = 0; phase < 18; ++phase) {
        SCOPED_TRACE(phase);
        // Cleared on each phase, so a BATT of 1 was set by this very frame and not left from an
        // earlier one.
        ResetSystemsState();
        Frame(phase);
        const bool bus_phase = phase == 0 || phase == 5 || phase == 10 || phase == 15;
        EXPECT_EQ(BATT, bus_phase ? 1 : 0);
    }
}

TEST_F(SystemsTest, StandbyGeneratorChangesAreLogged) {
    LogFlightData = 1;
    // The log goes to a temporary file, so the test can read back exactly what one pass wrote.
    log_file = std::tmpfile();
    ASSERT_NE(log_file, nullptr);
    host.SetToken(tokens::kBattery, 1);
    // No pump drives green: it falls to 3050 in the frame's hydraulics step, before the buses.
    green_hyd_pr = 3138.0;  // on, then off again in the same pass
    BusPass();
    // Needed between writing and reading on the same stream; it also takes the reading back to the
    // start.
    std::rewind(log_file);
    char text[256] = {};
    const size_t n = std::fread(text, 1, sizeof text - 1, log_file);
    // The log shows what the flags at the end of a pass cannot: the generator came on and went off
    // again within it. The pressure line comes first because hydraulics run before the buses.
    EXPECT_EQ(std::string(text, n),
              "#2 green_hyd_press_val = 3050\n#10 stby_gen_pwr = 1\n#11 stby_gen_pwr = 0\n");
}

TEST_F(SystemsTest, BatteryAndPitotHeatFollowTheSwitches) {
    // A key is sent only where the switch and the simulator disagree. The battery uses the same
    // key, 0x102C1, in both directions, so sending it while in step would undo the setting. Pitot
    // heat has one key for each direction, 0x10218 for on and 0x10219 for off, and is wanted only
    // with the aux heat switch on and essential DC live.
    struct {
        const char* name;
        int32_t batt_switch;
        double battery_token;
        int32_t ess_dc;
        int32_t aux_heat;
        int32_t pitot_token;
        std::vector<uint32_t> keys;
    } cases[] = {
        {"in step", 1, 1, 1, 1, 1, {}},
        {"switch on, simulator off", 1, 0, 1, 1, 1, {0x102C1}},
        {"switch off, simulator on", 0, 1, 1, 1, 1, {0x102C1}},
        {"pitot heat without essential DC", 1, 1, 0, 1, 1, {0x10219}},
        {"pitot heat off with essential DC", 1, 1, 1, 1, 0, {0x10218}},
        {"aux heat off leaves it off", 1, 1, 1, 0, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetAll();
        host.ClearKeyEvents();
        elec_batt_switch = c.batt_switch;
        aux_heat_switch = c.aux_heat;
        ESS_DC = c.ess_dc;
        host.SetToken(tokens::kBattery, c.battery_token);
        host.SetToken(tokens::kPitotHeat, c.pitot_token);
        // Called directly and not through a frame, so the ESS_DC value of the case is not
        // recalculated from the sources.
        SyncBatteryAndPitotHeat();
        EXPECT_EQ(SentKeys(), c.keys);
    }
}

TEST_F(SystemsTest, SecondMasterIsSwitchedOnOnceASecond) {
    host.SetToken(tokens::kBattery, 1);
    host.SetToken(tokens::kMaster363, 0);
    // Covers all phases but 0; the event is due only when the cycle comes round to it.
    for (int32_t phase = 1; phase < 18; ++phase) Frame(phase);
    EXPECT_EQ(CountKeys(0x102C2), 0);
    Frame(0);
    EXPECT_EQ(CountKeys(0x102C2), 1);
    // Once the simulator reports the master on, the next phase 0 sends nothing, so the count stays
    // at 1.
    host.SetToken(tokens::kMaster363, 1);
    Frame(0);
    EXPECT_EQ(CountKeys(0x102C2), 1);
}

TEST_F(SystemsTest, MetersStepToTheirEnds) {
    // DC: a dead position falls from 30 to 0 in five frames.
    volt_amp_knob_pos = 2;
    dc_volts = 30.0;
    // The needle falls by 6 a call, and the second 0.0 shows that it stops there and does not go
    // negative.
    for (double expected : {24.0, 18.0, 12.0, 6.0, 0.0, 0.0}) {
        UpdateElectricalMeters();
        EXPECT_EQ(dc_volts, expected);
    }
    // Position 1 with the battery: up to 30.
    volt_amp_knob_pos = 1;
    AC_PWR = 1;
    for (int i = 0; i < 5; ++i) UpdateElectricalMeters();
    EXPECT_EQ(dc_volts, 30.0);

    // AC: 90 to 115 V in five frames, 300 to 400 Hz in seven, from external power.
    ext_power_avail = 1;
    elec_gen_knob_pos = 5;
    // Voltage climbs 5.75 a call from 90 and frequency 16 a call from 300. The last step of each
    // is cut at the end: 113 + 5.75 would be 118.75 and stops at 115, 396 + 16 would be 412 and
    // stops at 400.
    const double volts[] = {95.75, 101.5, 107.25, 113.0, 115.0, 115.0, 115.0};
    const double hertz[] = {316, 332, 348, 364, 380, 396, 400};
    for (int i = 0; i < 7; ++i) {
        UpdateElectricalMeters();
        EXPECT_DOUBLE_EQ(ac_volts, volts[i]) << i;
        EXPECT_EQ(ac_freq, hertz[i]) << i;
    }
    // Unplugged, both fall back and stop at the scale's bottom.
    ext_power_avail = 0;
    for (int i = 0; i < 10; ++i) UpdateElectricalMeters();
    EXPECT_EQ(ac_volts, 90.0);
    EXPECT_EQ(ac_freq, 300.0);
}

TEST_F(SystemsTest, EachDcMeterPositionReadsItsOwnSource) {
    const struct {
        const char* name;
        void (*make_live)();
    } sources[] = {
        {"battery", [] { AC_PWR = kAcPwrBattery; }},
        {"generators", [] { AC_PWR = kAcPwrBattery + 1; }},
        {"external", [] { ext_power_avail = 1; }},
        {"standby generator", [] { STBY_GEN = 1; }},
    };
    // One string per knob position: the sources that move its needle, in the order above.
    const char* lit_by[] = {"----", "bg--", "----", "-g--", "-g--", "--e-", "---s", "----"};
    // Every source is tried alone at every knob position, so a position that reads a wrong source
    // shows up as a letter too many.
    for (int32_t knob = 0; knob < 8; ++knob) {
        std::string seen;
        for (const auto& source : sources) {
            ResetAll();
            source.make_live();
            volt_amp_knob_pos = knob;
            // At the bottom of the scale a single step up is enough to tell that the position
            // reads this source.
            dc_volts = 0.0;
            UpdateElectricalMeters();
            // A letter marks a source that moved the needle and a dash one that did not. Position
            // 1 gives "bg--", as it follows both the battery and the generators, while 3 and 4
            // follow the generators alone.
            seen += dc_volts > 0.0 ? source.name[0] : '-';
        }
        EXPECT_EQ(seen, lit_by[knob]) << "knob position " << knob;
    }
}

TEST_F(SystemsTest, EachAcMeterPositionReadsItsOwnSource) {
    const struct {
        char name;
        std::function<void()> make_live;
    } sources[] = {
        {'a', [] { apu_pwr_available = 1, elec_apu_gen_switch = 1; }},
        {'1', [this] { host.SetToken(tokens::kGeneratorOn1, 1), elec_gen1_switch = 1; }},
        {'i', [this] { host.SetToken(tokens::kBattery, 1), STBY_INV = 1; }},
        {'e', [] { ext_power_avail = 1; }},
        {'s', [] { STBY_GEN = 1; }},
        {'4', [this] { host.SetToken(tokens::kGeneratorOn4, 1), elec_gen4_switch = 1; }},
        // Running, but switched off: no position reads them.
        {'x', [] { apu_pwr_available = 1, elec_apu_gen_switch = 0; }},
        {'x', [this] { host.SetToken(tokens::kGeneratorOn4, 1), elec_gen4_switch = 0; }},
        {'x', [this] { host.SetToken(tokens::kBattery, 1), STBY_INV = 0; }},
    };
    // One string per knob position: the sources that move its needles, in the order above.
    const char* lit_by[] = {"---------", "a--------", "-1-------", "---------", "--i------",
                            "---e-----", "----s----", "---------", "-----4---"};
    for (int32_t knob = 0; knob < 9; ++knob) {
        std::string seen;
        for (const auto& source : sources) {
            ResetAll();
            // Set to 0 after the reset, so the source under test is the only one that make_live
            // turns on.
            host.SetToken(tokens::kGeneratorOn1, 0);
            host.SetToken(tokens::kGeneratorOn4, 0);
            host.SetToken(tokens::kBattery, 0);
            source.make_live();
            elec_gen_knob_pos = knob;
            UpdateElectricalMeters();
            // Voltage and frequency must both leave the bottom of their scales, 90 and 300, for
            // the source to count.
            seen += ac_volts > 90.0 && ac_freq > 300.0 ? source.name : '-';
        }
        EXPECT_EQ(seen, lit_by[knob]) << "knob position " << knob;
    }
}

TEST_F(SystemsTest, BatteryAndTransformerMeters) {
    elec_batt_switch = 1;
    // More calls than the needle needs, so the check is on where it stops and not on how fast it
    // moves.
    for (int i = 0; i < 60; ++i) UpdateElectricalMeters();
    EXPECT_EQ(batt_amps, -12.0);  // discharging, nothing charges it
    // A live generator and AC bus 1 turn the discharge into a charge; the needle has to cross the
    // scale from -12 to 12.
    GEN1 = AC1 = 1;
    for (int i = 0; i < 200; ++i) UpdateElectricalMeters();
    EXPECT_EQ(batt_amps, 12.0);
    // With AC power the transformer needle alternates between 29.75 and 30.
    const double a = tr1_amps;
    UpdateElectricalMeters();
    // One reading is 29.75 and the next 30, or the other way round. Their sum is 59.75 in both
    // cases, so the test does not depend on which comes first.
    EXPECT_EQ(a + tr1_amps, 59.75);
    EXPECT_EQ(tr2_amps, tr1_amps);
    elec_batt_switch = 0;
    // From 12 to 0 in at most 48 calls, which takes an average step of at least 0.25.
    for (int i = 0; i < 48; ++i) UpdateElectricalMeters();
    EXPECT_EQ(batt_amps, 0.0);
}

TEST_F(SystemsTest, EfisPowerFollowsEssentialAcAndTheAvionicsMaster) {
    startup_done = 1;
    ESS_AC = 1;
    avionics_master_switch = 1;
    // Phases 1, 2 and 3 are not bus phases, so the ESS_AC set by hand lasts through the test and
    // is not recalculated from the sources.
    Frame(1);
    EXPECT_EQ(efis_pwr, 1);
    EXPECT_EQ(brt_ramp, 1);
    // Raised first, so that the zeros below come from the loss of power and not from the start
    // values.
    pfd_brt = nd_brt = 0.7;
    avionics_master_switch = 0;
    Frame(2);
    EXPECT_EQ(efis_pwr, 0);
    EXPECT_EQ(brt_ramp, 0);
    EXPECT_EQ(pfd_brt, 0.0);
    EXPECT_EQ(nd_brt, 0.0);
    // Before start-up nothing powers the displays.
    startup_done = 0;
    avionics_master_switch = 1;
    Frame(3);
    EXPECT_EQ(efis_pwr, 0);
}

TEST_F(SystemsTest, GroundPowerDisconnectsWhenTheBrakeIsReleased) {
    host.SetToken(tokens::kBattery, 1);
    host.SetToken(tokens::kOnGround, 1);
    host.SetToken(tokens::kParkingBrake, 32767);
    ext_power_avail = 1;
    elec_ext_ac_switch = 1;
    gpu_sound_idle_playing = 1;
    BusPass();
    EXPECT_EQ(EXT_AC, 1);
    // From here the loss takes two passes to show: the first disconnects the unit, the second
    // finds no external power and drops EXT_AC.
    host.SetToken(tokens::kParkingBrake, 9999);
    BusPass();
    EXPECT_EQ(ext_power_avail, 0);
    EXPECT_EQ(gpu_sound_idle_playing, 0);  // an empty channel: only the mark clears
    EXPECT_EQ(EXT_AC, 1);                  // the unit went after the sources were evaluated
    BusPass();
    EXPECT_EQ(EXT_AC, 0);
}

TEST_F(SystemsTest, TotalPowerLossClearsTheActiveRouteWithinASecond) {
    fpln_last = 2;
    stpos = 1;
    AC_PWR = 1;
    Frame(0);  // the battery token reads 0: the summary drops on the next bus pass
    // The bus passes on phases 5, 10 and 15 have seen the loss by now, yet the route stays,
    // because it is cleared only on phase 0.
    for (int32_t phase = 1; phase < 18; ++phase) Frame(phase);
    EXPECT_EQ(stpos, 1);
    Frame(0);
    EXPECT_EQ(stpos, kNoActiveLeg);
    EXPECT_EQ(fpln_last, -1);
}

TEST_F(SystemsTest, NonNumericHostReadingsCountAsZero) {
    host.SetToken(tokens::kBattery, std::nan(""));
    // Infinity is tested as well as not-a-number, since it would pass a plain comparison with the
    // start speed of 40 and bring generator 4 on.
    N2(host, std::nan(""), std::numeric_limits<double>::infinity());
    // With the switch off, a battery reading that counts as 0 agrees with it, so no key is
    // expected.
    elec_batt_switch = 0;
    BusPass();
    EXPECT_EQ(BATT, 0);
    EXPECT_EQ(GEN1, 0);
    EXPECT_EQ(GEN4, 0);
    EXPECT_TRUE(SentKeys().empty());
}

}  // namespace
}  // namespace zvtest
