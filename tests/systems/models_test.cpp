// The systems step's models: fuel feed, cabin altitude, hydraulics, APU, engine starts, bleed air,
// the counters and the gear lamps.
#include <cmath>

#include "cockpit/server_gauge.h"
#include "fms/route_state.h"
#include "frame/data_exchange.h"
#include "frame/gnlu_state.h"
#include "gnsxls/gnsxls_route_pages.h"
#include "navdb/flight_plan.h"
#include "systems/cabin_altitude.h"
#include "systems/cockpit_sync.h"
#include "systems/cockpit_timers.h"
#include "systems/electrical_power.h"
#include "systems/fuel_feed.h"
#include "systems/mechanical_systems.h"
#include "systems/sound_scheduler.h"
#include "systems_fixture.h"

namespace zvtest {
namespace {

// Puts switches, simulator tokens and global system state into a known condition, runs one model
// step or many, and checks the globals and key events that result. Table tests reset the state for
// each case, because the models keep their results in globals that the next case would inherit.
// Timeline tests count calls, since rates and delays are expressed per step. Most models are
// called directly, while Frame and BusPass run them through the larger systems step, where the
// phase decides what is due. The last tests follow a route through a power loss, which needs one
// pass with power before the pass without it.
TEST_F(SystemsTest, FuelFeedChoosesTheSelectors) {
    struct {
        const char* name;
        int32_t xfeed, transfer;
        int32_t pumps[4];  // left outer, left inner, right inner, right outer
        double centre, left, right;
        bool airborne;
        uint32_t engines12, engines34;
        // Tells apart cases that send the same selectors: with 2 and 3 sent, the state is 2 when
        // the centre tank holds fuel on the ground, 202 at exactly 5 lb in the air and 2002 at 4
        // lb in the air.
        int32_t state;
    } cases[] = {
        {"normal, transfer 1, on the ground", 1, 1, {1, 1, 1, 1}, 500, 500, 500, false, 2, 3, 2},
        {"normal, transfer 1, in the air: centre",
         1,
         1,
         {1, 1, 1, 1},
         500,
         500,
         500,
         true,
         6,
         6,
         6},
        {"normal, centre dry in the air", 1, 1, {1, 1, 1, 1}, 4, 500, 500, true, 2, 3, 2002},
        {"normal, centre at exactly 5 lb", 1, 1, {1, 1, 1, 1}, 5, 500, 500, true, 2, 3, 202},
        {"normal, transfer 0, centre dry on the ground",
         1,
         0,
         {1, 1, 1, 1},
         4,
         500,
         500,
         false,
         2,
         3,
         202},
        {"normal, transfer 2", 1, 2, {1, 1, 1, 1}, 500, 500, 500, true, 2, 3, 2},
        {"normal, transfer out of range: all tanks",
         1,
         7,
         {1, 1, 1, 1},
         500,
         500,
         500,
         true,
         1,
         1,
         1},
        {"cross-feed, transfer 0: centre whatever it holds",
         0,
         0,
         {1, 1, 1, 1},
         0,
         500,
         500,
         false,
         6,
         6,
         6},
        {"cross-feed, right pumps off", 0, 1, {1, 0, 0, 0}, 0, 500, 500, false, 2, 14, 2},
        {"cross-feed, left pumps off", 0, 1, {0, 0, 1, 1}, 0, 500, 500, false, 15, 3, 15},
        {"cross-feed, right main dry", 0, 1, {1, 1, 1, 1}, 0, 500, 1, false, 2, 14, 222},
        {"cross-feed, left main dry", 0, 1, {1, 1, 1, 1}, 0, 1, 500, false, 15, 3, 115},
        {"cross-feed, both full", 0, 1, {1, 1, 1, 1}, 0, 500, 500, false, 2, 3, 2},
        {"cross-feed, centre in the air", 0, 1, {1, 1, 1, 1}, 500, 500, 500, true, 6, 6, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetAll();
        // The complete event list is compared below, so events left from the previous case would
        // fail this one.
        host.ClearKeyEvents();
        fuel_xfeed_switch = c.xfeed;
        fuel_ctr_tank_xfer_switch = c.transfer;
        fuel_l_outer_pump_feed_switch = c.pumps[0];
        fuel_l_inner_pump_feed_switch = c.pumps[1];
        fuel_r_inner_pump_feed_switch = c.pumps[2];
        fuel_r_outer_pump_feed_switch = c.pumps[3];
        Tanks(host, c.centre, c.left, c.right);
        // The token says on the ground, the table says airborne, so the flag is inverted here.
        host.SetToken(tokens::kOnGround, c.airborne ? 0 : 1);
        UpdateFuelFeed();
        // Order matters as well as content: one event for each engine, 1 to 4, with engines 1 and
        // 2 sharing a selector and 3 and 4 sharing the other. With the right pumps off in
        // cross-feed that gives 2, 2, 14, 14.
        const std::vector<std::pair<uint32_t, uint32_t>> expected = {{0x101AA, c.engines12},
                                                                     {0x103DB, c.engines12},
                                                                     {0x10408, c.engines34},
                                                                     {0x10410, c.engines34}};
        std::vector<std::pair<uint32_t, uint32_t>> sent;
        for (const auto& e : host.key_events()) sent.emplace_back(e.id, e.value);
        EXPECT_EQ(sent, expected);
        EXPECT_EQ(fuel_feed_state, c.state);
    }
}

TEST_F(SystemsTest, FuelFeedRunsOnPhaseZeroOnly) {
    // Seventeen phases must pass without an event before phase 0 sends one, so the feed runs once
    // in a cycle of 18 frames.
    for (int32_t phase = 1; phase < 18; ++phase) Frame(phase);
    EXPECT_EQ(CountKeys(0x101AA), 0);
    Frame(0);
    EXPECT_EQ(CountKeys(0x101AA), 1);
}

TEST_F(SystemsTest, CabinAltitudeModel) {
    // The schedule's top: reference 0, aircraft at 35000 ft.
    cabin_base_alt = 0.0;
    alt = 35000.0;
    // Starts the cabin on its target, so the step must change nothing and report a rate of exactly
    // 0.
    cabin_alt = 8000.0;
    UpdateCabinAltitude();
    EXPECT_DOUBLE_EQ(cabin_alt, 8000.0);
    EXPECT_NEAR(cabin_diff_press, 7.47, 0.005);
    EXPECT_EQ(cabin_rate, 0.0);

    // Rate limits: 525 ft/min up (8.75 ft a call), 325 down (5.42).
    cabin_alt = 0.0;
    // The limits are per minute and a call moves a sixtieth of them: 525 / 60 = 8.75 ft, and for
    // the descent below 325 / 60 = 5.4167 ft.
    UpdateCabinAltitude();
    EXPECT_DOUBLE_EQ(cabin_alt, 8.75);
    alt = 0.0;
    cabin_alt = 5000.0;
    UpdateCabinAltitude();
    EXPECT_NEAR(cabin_alt, 5000.0 - 5.4167, 0.001);

    // At the reference altitude everything settles on it.
    cabin_base_alt = 2000.0;
    alt = 2000.0;
    cabin_alt = 2100.0;
    // At 5.4167 ft a call the 100 ft would take at least 19 calls, so 600 leave ample room to
    // settle and would also expose a drift away from the reference.
    for (int i = 0; i < 600; ++i) UpdateCabinAltitude();
    EXPECT_NEAR(cabin_alt, 2000.0, 0.01);
    EXPECT_EQ(cabin_diff_press, 0.0);

    // References the selector cannot reach stay finite: they are held to its range.
    for (double reference : {35000.0, 40000.0, -500.0, std::nan("")}) {
        SCOPED_TRACE(reference);
        cabin_base_alt = reference;
        cabin_alt = 1000.0;
        alt = 35000.0;
        UpdateCabinAltitude();
        EXPECT_TRUE(std::isfinite(cabin_alt));
        EXPECT_TRUE(std::isfinite(cabin_diff_press));
        // Both range checks also reject a NaN left in the reference, because comparisons with NaN
        // are false.
        EXPECT_GE(cabin_base_alt, 0.0);
        EXPECT_LE(cabin_base_alt, 8000.0);
    }
    // A cabin altitude that is not a number starts again on the target.
    cabin_base_alt = 0.0;
    cabin_alt = std::nan("");
    // The aircraft is still at 35000 ft, so the target is 8000. The cabin takes it in one call,
    // without the 8.75 ft limit that applies to a valid start value.
    UpdateCabinAltitude();
    EXPECT_DOUBLE_EQ(cabin_alt, 8000.0);
}

TEST_F(SystemsTest, StartUpAtCruiseLevelGivesAFiniteCabin) {
    alt = 35000.0;
    ServerStartup();
    // Start-up takes the reference from the aircraft's altitude but holds it to the top of the
    // selector's range, so 35000 becomes 8000.
    EXPECT_EQ(cabin_base_alt, 8000.0);
    for (int i = 0; i < 30; ++i) UpdateCabinAltitude();
    EXPECT_TRUE(std::isfinite(cabin_alt));
    EXPECT_LT(cabin_alt, 35000.0);
}

// Green hydraulic pressure over frames, engine 3 below idle unless stated.
TEST_F(SystemsTest, GreenHydraulics) {
    // With the transfer unit working, green moves 36 a frame until it lies between 2600 and 2700
    // and then holds. From 2500 it goes 2536, 2572, 2608 and stays; from 2800 it goes 2764, 2728,
    // 2692 and stays. The two ends differ because the steps stop at the first value inside the
    // band.
    struct {
        const char* name;
        int32_t ptu, eng3_pump;
        double n2_2, start_green, start_yellow;
        int frames;
        std::vector<double> green;  // after each frame
    } cases[] = {
        {"transfer unit off, pump on: 88 a frame", 0, 1, 0, 200, 0, 3, {112, 24, 0}},
        {"transfer unit off, pump off: 124 a frame, never below 0",
         0,
         0,
         0,
         300,
         0,
         3,
         {176, 52, 0}},
        // Nothing drives green: the transfer unit has no yellow pressure to drive it from.
        {"transfer unit on, yellow low: 124 a frame", 1, 0, 45, 300, 0, 4, {176, 52, 0, 0}},
        {"transfer unit on, yellow up: regulation from below",
         1,
         0,
         45,
         2500,
         3000,
         4,
         {2536, 2572, 2608, 2608}},
        {"transfer unit on, yellow up: regulation from above",
         1,
         0,
         45,
         2800,
         3000,
         4,
         {2764, 2728, 2692, 2692}},
        {"transfer unit at another position, pump off: 88 a frame",
         2,
         0,
         45,
         2000,
         3000,
         2,
         {1912, 1824}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetAll();
        ptu_switch = c.ptu;
        eng3_pump_switch = c.eng3_pump;
        // Engine 2's pump and the AC pump are both taken out, so yellow has no source other than
        // the value the loop writes.
        eng2_pump_switch = 0;
        ac_pump_switch = 2;
        host.SetToken(tokens::kN2[1], c.n2_2);
        host.SetToken(tokens::kN2[2], 0);
        green_hyd_pr = c.start_green;
        for (int i = 0; i < c.frames; ++i) {
            // Rewritten before every step because UpdateHydraulics changes yellow too, and a
            // falling yellow would alter the condition the case is about.
            yellow_hyd_pr = c.start_yellow;
            UpdateHydraulics();
            EXPECT_EQ(green_hyd_pr, c.green[i]) << "frame " << i + 1;
        }
    }
}

TEST_F(SystemsTest, TransferUnitHoldsGreenBelowTheStandbyGenerator) {
    host.SetToken(tokens::kN2[1], 60);  // engine 2 runs, engine 3 does not
    eng3_pump_switch = 0;
    // Starts from the fixture's pressures and allows 200 steps to settle. The second loop then
    // checks every step, so an oscillation out of the band is caught even if it ends inside it.
    for (int i = 0; i < 200; ++i) UpdateHydraulics();
    EXPECT_GE(green_hyd_pr, 2600.0);
    EXPECT_LE(green_hyd_pr, 2700.0);
    EXPECT_GE(yellow_hyd_pr, 3100.0);
    for (int i = 0; i < 50; ++i) {
        UpdateHydraulics();
        EXPECT_GE(green_hyd_pr, 2600.0);
        EXPECT_LE(green_hyd_pr, 2700.0);
    }
}

TEST_F(SystemsTest, GreenChangesAreLogged) {
    LogFlightData = 1;
    log_file = std::tmpfile();
    ASSERT_NE(log_file, nullptr);
    host.SetToken(tokens::kN2[2], 60);
    // Engine 3's pump lifts green from 0 to 88, which gives the first log line. With the transfer
    // unit off and the engine stopped, the next step takes the same 88 away and gives the second.
    UpdateHydraulics();
    ptu_switch = 0;
    host.SetToken(tokens::kN2[2], 0);
    UpdateHydraulics();
    // A stream that was written must be repositioned before it is read, and this also returns to
    // the first line.
    std::rewind(log_file);
    char text[256] = {};
    const size_t n = std::fread(text, 1, sizeof text - 1, log_file);
    EXPECT_EQ(std::string(text, n), "#1 green_hyd_press_val = 88\n#2 green_hyd_press_val = 0\n");
}

TEST_F(SystemsTest, YellowFromTheEnginePumpOrTheAcPump) {
    AC1 = 1;
    for (int i = 0; i < 60; ++i) UpdateHydraulics();
    // The figure fits gains of 88: 35 of them make 3080, still under 3100, so one more is added
    // and the pressure ends at 3168. The engine pump then adds 88 once, because 3168 is under 3200
    // and 3256 is not.
    EXPECT_EQ(yellow_hyd_pr, 3168.0);  // the AC pump stops adding at 3100
    host.SetToken(tokens::kN2[1], 45);
    for (int i = 0; i < 5; ++i) UpdateHydraulics();
    EXPECT_EQ(yellow_hyd_pr, 3256.0);  // the engine pump to 3200
    host.SetToken(tokens::kN2[1], 0);
    ac_pump_switch = 2;
    for (int i = 0; i < 60; ++i) UpdateHydraulics();
    EXPECT_EQ(yellow_hyd_pr, 0.0);
}

TEST_F(SystemsTest, ApuRunUpTimeline) {
    AC_PWR = 1;
    apu_start_switch = 1;
    // Each mark pins a threshold to one step: after frame - 1 updates the speed is still below it,
    // and after one more it is reached. The 1e-9 absorbs rounding from adding many small
    // increments. For the first mark, 19 updates stay under 1 percent and the 20th reaches it.
    const struct {
        int frame;
        double above;
    } marks[] = {{20, 1.0 - 1e-9}, {41, 22.0 - 1e-9}, {153, 50.0 - 1e-9}, {483, 99.5 - 1e-9}};
    int frame = 0;
    for (const auto& mark : marks) {
        while (frame < mark.frame - 1) {
            UpdateApu();
            ++frame;
        }
        EXPECT_LT(apu_rpm, mark.above) << "frame " << frame;
        UpdateApu();
        ++frame;
        EXPECT_GT(apu_rpm, mark.above) << "frame " << frame;
    }
    while (frame < 487) {
        UpdateApu();
        ++frame;
    }
    EXPECT_NEAR(apu_rpm, 100.1, 1e-6);
    // The speed must hold its final value exactly, while the exhaust temperature is only required
    // to stay within 0.66 of 399.35.
    for (int i = 0; i < 600; ++i) UpdateApu();
    EXPECT_NEAR(apu_rpm, 100.1, 1e-6);
    EXPECT_EQ(apu_egt_peaked, 1);
    EXPECT_NEAR(apu_egt, 399.35, 0.66);

    // Without power nothing moves; switched off both run down to exactly 0.
    AC_PWR = 0;
    // The start switch is still on here, so the missing power alone freezes both values.
    const double rpm = apu_rpm, egt = apu_egt;
    UpdateApu();
    EXPECT_EQ(apu_rpm, rpm);
    EXPECT_EQ(apu_egt, egt);
    // The run-down works with AC_PWR at 0, unlike the run-up.
    apu_start_switch = 0;
    UpdateApu();  // the run-down's pace: 10 % and 100 degrees a step
    EXPECT_NEAR(apu_rpm, rpm - 10.0, 1e-9);
    EXPECT_NEAR(apu_egt, egt - 100.0, 1e-9);
    // After the first step 90.1 percent remain, so nine more leave 0.1 and the tenth must stop at
    // 0 instead of going negative. Twenty steps also prove that both values stay there.
    for (int i = 0; i < 20; ++i) UpdateApu();
    EXPECT_EQ(apu_rpm, 0.0);
    EXPECT_EQ(apu_egt, 0.0);
    EXPECT_EQ(apu_egt_peaked, 0);
}

TEST_F(SystemsTest, EngineStartBySimulatorGeneration) {
    for (int32_t generation : {9, 10}) {
        SCOPED_TRACE(generation);
        ResetAll();
        host.ClearKeyEvents();
        simver = generation;
        eng4_start_state = 1;
        // Holds the fuel event back for this part; the second part reads the token as 0 and
        // expects that event.
        host.SetToken(898, 1);
        for (double n2 : {10.0, 15.0, 20.0, 24.9, 25.0, 40.0, 50.0}) {
            host.SetToken(tokens::kCorrectedN2[3], n2);
            UpdateEngineStarts();
        }
        // Both generations see the same seven N2 values, so the count alone shows the difference:
        // 9 has the event repeated while 10 gets it once. By 50 percent the start has ended for
        // both.
        EXPECT_EQ(CountKeys(0x102FF), generation == 9 ? 4 : 1);
        EXPECT_EQ(eng4_start_state, 0);
    }
    // Engine 4's fuel opens from 20 percent while token 898 reads 0.
    ResetAll();
    host.ClearKeyEvents();
    simver = 10;
    eng4_start_state = 1;
    host.SetToken(898, 0);
    // Just under the limit, then exactly on it, which shows that 20.0 itself already opens the
    // fuel.
    host.SetToken(tokens::kCorrectedN2[3], 19.9);
    UpdateEngineStarts();
    EXPECT_EQ(CountKeys(0x101CE), 0);
    host.SetToken(tokens::kCorrectedN2[3], 20.0);
    UpdateEngineStarts();
    EXPECT_EQ(CountKeys(0x101CE), 1);
}

TEST_F(SystemsTest, BleedAirAndPacks) {
    struct {
        const char* name;
        // Engines 3 and 4 at 30 supply only pack 2 and engine 1 supplies only pack 1, while 28 on
        // all four supplies neither.
        double n1[4];
        int32_t air[4];
        int32_t apu;
        int32_t pack1, pack2;
    } cases[] = {
        {"engines 3 and 4 feed pack 2 only", {0, 0, 30, 30}, {1, 1, 1, 1}, 0, 0, 1},
        {"engine 1 feeds pack 1", {30, 0, 0, 0}, {1, 0, 0, 0}, 0, 1, 0},
        {"bleed switches closed", {30, 30, 30, 30}, {0, 0, 0, 0}, 0, 0, 0},
        {"engines at 28 give no air", {28, 28, 28, 28}, {1, 1, 1, 1}, 0, 0, 0},
        {"APU bleed alone feeds both", {0, 0, 0, 0}, {0, 0, 0, 0}, 1, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetAll();
        for (int e = 0; e < 4; ++e) host.SetToken(tokens::kCorrectedN1[e], c.n1[e]);
        eng_air_1_switch = c.air[0];
        eng_air_2_switch = c.air[1];
        eng_air_3_switch = c.air[2];
        eng_air_4_switch = c.air[3];
        apu_pwr_available = c.apu;
        // On in every case, so apu_pwr_available alone decides whether the APU supplies air.
        apu_air_switch = 1;
        UpdateBleedAirAndPacks();
        EXPECT_EQ(PACK1, c.pack1);
        EXPECT_EQ(PACK2, c.pack2);
    }
}

TEST_F(SystemsTest, AutoStartOpensEachShutLeverOnce) {
    eng_autostart_active = 1;
    eng1_thrott = eng2_thrott = eng3_thrott = eng4_thrott = 2;
    // After 21 percent opens the fuel, four further values must not send the event again; checking
    // the count inside the loop places any repeat at its N2.
    for (double n2 : {10.0, 21.0, 22.0, 24.9, 25.0, 31.0}) {
        for (int e = 0; e < 4; ++e) host.SetToken(tokens::kCorrectedN2[e], n2);
        UpdateAutoStartFuel();
        // The fuel goes on as the N2 reaches 21 percent, not before.
        EXPECT_EQ(CountKeys(0x101BFu), n2 < 21.0 ? 0 : 1) << n2;
    }
    // One event for each engine, which the loop above checked only for the first.
    for (uint32_t id : {0x101BFu, 0x101C4u, 0x101C9u, 0x101CEu}) EXPECT_EQ(CountKeys(id), 1);
    EXPECT_EQ(eng1_thrott, 1);
    EXPECT_EQ(eng_autostart_active, 0);
}

// Several counters run down together, one a step, and their actions are checked on the step before
// zero and on zero itself. A timer of 20 reads 1 after frame 19 and 0 after frame 20, and the
// switch with a timer of 18 moves to 2 at frame 18.
TEST_F(SystemsTest, CountersAndTheirActions) {
    RegisterNamedVariables();
    host.SetNamed("859id", 1.0);
    pack1_vlv_timer = 20;
    xpdr_ident_timer = 108;
    ldg_chklst_done_timer = 54;
    gpws_pull_up_lamp_timer = 36;
    mws_fuel2_lo_delay = 180;
    attngettr_yellow_ack = 1;
    fuel_used_timer = 180.0;
    elec_ext_ac_timer = 18;
    elec_ext_ac_switch = 0;
    for (int frame = 1; frame <= 180; ++frame) {
        StepCockpitTimers(1);
        if (frame == 19) EXPECT_EQ(pack1_vlv_timer, 1);
        if (frame == 20) EXPECT_EQ(pack1_vlv_timer, 0);
        if (frame == 17) EXPECT_EQ(elec_ext_ac_switch, 0);
        if (frame == 18) EXPECT_EQ(elec_ext_ac_switch, 2);
        if (frame == 53) EXPECT_EQ(ldg_chklst_step, 0);
        if (frame == 54) EXPECT_EQ(ldg_chklst_step, 12);
        if (frame == 107) EXPECT_EQ(host.Named("859id"), 1.0);
        if (frame == 108) EXPECT_EQ(host.Named("859id"), 0.0);
        if (frame == 179) EXPECT_EQ(mws_fuel2_lo, 0);
    }
    EXPECT_EQ(mws_fuel2_lo, 1);
    EXPECT_EQ(host.Named("mws_annun_fuel2_lo"), 1.0);
    EXPECT_EQ(attngettr_yellow_ack, 0);
    EXPECT_EQ(fuel_used_timer, 0.0);
    EXPECT_EQ(gpws_pull_up_lamp_timer, 0);
}

TEST_F(SystemsTest, StartRelightSwitchReturnsFirst) {
    RegisterNamedVariables();
    eng_srm_timer = 18;
    eng_srm_switch = 1;
    // Seventeen frames cover phases 1 to 17 and leave the timer one short. The phase 0 frame
    // completes the 18 and returns the switch, with its named variable and sound request following
    // in the same frame.
    for (int frame = 1; frame < 18; ++frame) Frame(frame % 18);
    EXPECT_EQ(eng_srm_switch, 1);
    Frame(0);
    EXPECT_EQ(eng_srm_switch, 2);
    EXPECT_EQ(host.Named("eng_srm_switch"), 2.0);
    EXPECT_EQ(sound_effect_request, SND_SWITCH);
}

TEST_F(SystemsTest, GearLamps) {
    RegisterNamedVariables();
    struct {
        // Any movement off 0 short of 16000 gives lamp state 1, and 16000 itself already gives 2.
        // Without EMER_DC the lamps read 0 at each position tried.
        double position;
        int32_t emer_dc;
        int32_t lamp;
    } cases[] = {{0, 1, 0}, {15999, 1, 1}, {16000, 1, 2}, {16384, 1, 2},
                 {0, 0, 0}, {15999, 0, 0}, {16384, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position << " EMER_DC " << c.emer_dc);
        EMER_DC = c.emer_dc;
        for (uint32_t token : {332u, 333u, 334u}) host.SetToken(token, c.position);
        UpdateGearLamps();
        EXPECT_EQ(left_gear_lamp, c.lamp);
        EXPECT_EQ(nose_gear_lamp, c.lamp);
        EXPECT_EQ(right_gear_lamp, c.lamp);
        EXPECT_EQ(host.Named("annun_nose_gear"), c.lamp);
    }
}

TEST_F(SystemsTest, DoorsReadTheFirstOpenExpression) {
    // The floating value is 0.0 and the integer is 1, so a door shown open proves that the integer
    // result is the one read. The cargo state of 3 is passed on as it is, not reduced to 1.
    host.SetExpression("(A:EXIT OPEN:1,bool)", {0.0, 1, ""});
    host.SetExpression("(L:ServiceDoorR4,bool)", {0.0, 1, ""});
    host.SetExpression("(L:MainCargo,enum)", {0.0, 3, ""});
    UpdateDoorStates();
    EXPECT_EQ(l_entry_doors_anun, 1);
    EXPECT_EQ(r_entry_doors_anun, 1);
    EXPECT_EQ(cargo_doors_anun, 3);
    host.ClearExpression("(A:EXIT OPEN:1,bool)");
    UpdateDoorStates();
    EXPECT_EQ(l_entry_doors_anun, 0);
}

TEST_F(SystemsTest, TemperatureZonesMoveTowardTheirTargets) {
    fltdk_temp_target = 22.72;
    // Three passes take the zone from 22.7 to 22.715 in steps of 0.005 and the duct from 22.7 to
    // 23.0 in steps of 0.1.
    for (int i = 0; i < 3; ++i) BusPass();  // a step each systems pass
    EXPECT_NEAR(fltdk_temp, 22.715, 1e-9);
    EXPECT_NEAR(fltdk_duct_temp, 23.0, 1e-9);  // warming: the duct toward 45
    UpdateTemperatureZones();
    EXPECT_EQ(fltdk_temp, 22.72);
    // Then the duct steps a tenth at a time toward the zone and settles on it once that step
    // leaves it within 0.05.
    for (int i = 0; i < 10; ++i) {
        const double before = fltdk_duct_temp;
        UpdateTemperatureZones();
        if (fltdk_duct_temp == fltdk_temp) {
            // With the duct at 22.8 and the zone at 22.72, a step of 0.1 would reach 22.7, only
            // 0.02 away, so the duct takes the zone's value instead.
            EXPECT_LE(std::fabs(std::fabs(before - fltdk_temp) - 0.1), 0.05 + 1e-9) << i;
            break;
        }
        EXPECT_NEAR(std::fabs(fltdk_duct_temp - before), 0.1, 1e-9) << i;
    }
    // Catches a duct that used all ten steps without settling.
    EXPECT_EQ(fltdk_duct_temp, fltdk_temp);
    EXPECT_EQ(cabin_temp, 22.7);
}

}  // namespace
// A total power loss leaves no route, whether or not a leg of it was being flown: a route still
// being entered has no active leg and must not come back with the power either, nor an airport or
// procedure named with no leg (an old origin showing again on both units once power returns).
TEST_F(SystemsTest, TotalPowerLossTakesEveryRoute) {
    struct Case {
        // The two last-leg indices belong to the active and the modified plan, and -1 means that
        // plan has no leg. Index 0 is therefore a plan with one entry.
        int32_t route_state, last, mod_last, active_leg;
        SelectionText* text;  // a route text set to "ZTRE" (or "11"), or none
    };
    for (const Case c :
         {Case{kRouteNone, 0, 0, kNoActiveLeg, nullptr},
          Case{kRouteNone, 0, -1, kNoActiveLeg, nullptr},  // an origin alone, in the active plan
          Case{kRouteNone, -1, 0, kNoActiveLeg, nullptr},
          Case{kRouteEntering, 1, 1, kNoActiveLeg, nullptr}, Case{kRouteActive, 2, 2, 1, nullptr},
          Case{kRouteNone, -1, -1, kNoActiveLeg, &DepAptId},
          Case{kRouteNone, -1, -1, kNoActiveLeg, &DestAptId},
          Case{kRouteNone, -1, -1, kNoActiveLeg, &DepAptRwyId},
          Case{kRouteNone, -1, -1, kNoActiveLeg, &origin_ident},
          Case{kRouteNone, -1, -1, kNoActiveLeg, &TmpDepAptId}}) {
        SCOPED_TRACE(c.route_state * 1000 + c.last * 100 + c.active_leg);
        SCOPED_TRACE(c.text == nullptr ? "legs" : "a text alone");
        ResetFlightPlans();
        fms_fpln_active = c.route_state;
        fpln_last = c.last;
        mod_fpln_last = c.mod_last;
        stpos = c.active_leg;
        if (c.text != nullptr) *c.text = c.text == &DepAptRwyId ? "11" : "ZTRE";
        // The clearing happens on the change from a source to none, so a pass with power has to
        // come first.
        AC_PWR = kAcPwrBattery;
        ClearRouteOnPowerLoss();
        AC_PWR = 0;
        ClearRouteOnPowerLoss();
        EXPECT_EQ(fms_fpln_active, kRouteNone);
        EXPECT_EQ(fpln_last, -1);
        EXPECT_EQ(mod_fpln_last, -1);
        EXPECT_EQ(stpos, kNoActiveLeg);
        EXPECT_EQ(DepAptId, kUnsetText);
        EXPECT_EQ(DestAptId, kUnsetText);
        EXPECT_EQ(DepAptRwyId, kUnsetText);
        EXPECT_EQ(origin_ident, kUnsetText);
        // This text is cleared to empty, while the ones above return to kUnsetText.
        EXPECT_TRUE(TmpDepAptId.empty());
        EXPECT_FALSE(AnythingOfARouteKept());
    }
}

// The memory goes as the last source goes, once: what a unit kept on without a source (the
// FmsAlwaysOn setting) is given afterwards stays, pass after pass, until the next loss.
TEST_F(SystemsTest, PowerLossClearsTheRoutesOnceAsTheLastSourceGoes) {
    ResetFlightPlans();
    AC_PWR = kAcPwrEngine;
    // This pass records that a source is present; without it the loss below would not count as a
    // change.
    ClearRouteOnPowerLoss();
    DepAptId = "ZTRE";
    AC_PWR = kAcPwrNone;
    ClearRouteOnPowerLoss();
    EXPECT_EQ(DepAptId, kUnsetText);
    DepAptId = "ZTRE";
    // Power is still out, but the loss has already been dealt with, so a route entered since then
    // must survive repeated passes.
    for (int pass = 0; pass < 3; ++pass) ClearRouteOnPowerLoss();
    EXPECT_EQ(DepAptId, "ZTRE");
    // A source back and gone again: cleared again.
    AC_PWR = kAcPwrBattery;
    // The return of power must not clear anything either; it only prepares the next loss.
    ClearRouteOnPowerLoss();
    EXPECT_EQ(DepAptId, "ZTRE");
    AC_PWR = kAcPwrNone;
    ClearRouteOnPowerLoss();
    EXPECT_EQ(DepAptId, kUnsetText);
}

// Nor what the units kept for a route with no leg or route text left: its company route name,
// an airport in a procedure slot (whose lists DEPARTURES and ARRIVALS would offer), or one a
// GNS-XLS procedure page works on (whose SELECT made it the origin again once power was back).
// The runways and the approach picked go with them.
TEST_F(SystemsTest, TotalPowerLossTakesWhatTheUnitsKeptForTheRoute) {
    struct Case {
        const char* what;
        // Puts one remnant in place. The lambdas capture nothing, so they convert to this plain
        // function pointer.
        void (*leave)();
    };
    for (const Case& c : {Case{"company route", [] { gnlu_coroute = "CORT"; }},
                          Case{"active company route", [] { act_coroute = "CORT"; }},
                          Case{"origin slot", [] { AirportProcData[1].ident = "ZTRE"; }},
                          Case{"destination slot", [] { AirportProcData[2].ident = "ZTRE"; }},
                          Case{"DEPARTURE's airport", [] { gnsxls_dep_apt = "ZTRE"; }},
                          Case{"ARRIVAL's airport", [] { gnsxls_arr_apt = "ZTRE"; }}}) {
        SCOPED_TRACE(c.what);
        ResetFlightPlans();
        c.leave();
        // Non-zero picks, so that the zeros checked at the end show a real reset.
        fms_dep_rwy_pos = 3;
        fms_dest_rwy_pos = 2;
        appr_sel_lst_pos = appr_trans_sel_lst_pos = 1;
        // Shows that the check can report something kept, which gives the EXPECT_FALSE at the end
        // its meaning.
        ASSERT_TRUE(AnythingOfARouteKept());
        AC_PWR = kAcPwrBattery;
        ClearRouteOnPowerLoss();
        AC_PWR = 0;
        ClearRouteOnPowerLoss();
        EXPECT_TRUE(gnlu_coroute.empty());
        EXPECT_TRUE(act_coroute.empty());
        EXPECT_TRUE(AirportProcData[1].ident.empty());
        EXPECT_TRUE(AirportProcData[2].ident.empty());
        EXPECT_EQ(gnsxls_dep_apt, kUnsetText);
        EXPECT_EQ(gnsxls_arr_apt, kUnsetText);
        EXPECT_EQ(fms_dep_rwy_pos, 0);
        EXPECT_EQ(fms_dest_rwy_pos, 0);
        EXPECT_EQ(appr_sel_lst_pos, 0);
        EXPECT_EQ(appr_trans_sel_lst_pos, 0);
        EXPECT_FALSE(AnythingOfARouteKept());
    }
}

}  // namespace zvtest
