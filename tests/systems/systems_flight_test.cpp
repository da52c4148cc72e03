// The systems step flown in the simulated host with the driver gauge running, under trapped
// floating-point exceptions: the cockpit powered up from load (battery, APU, its generator and
// packs, an engine start, the transfer unit, ground power, a total power loss), and an
// instrument approach and landing (spoilers, the approach captures, the landing checklist).
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "../fms/trapped_float.h"
#include "aircraft.h"
#include "cockpit/server_gauge.h"
#include "fms/autoland.h"
#include "fms/route_state.h"
#include "fms/vnav_tracking.h"
#include "frame/fsv.h"
#include "frame/gauge_declarations.h"
#include "frame/module_entry.h"
#include "frame/speed_entries.h"
#include "landing.h"
#include "navdb/geometry.h"
#include "panel.h"
#include "systems/electrical_power.h"
#include "systems/flight_phase.h"
#include "systems/mechanical_systems.h"
#include "systems_fixture.h"

namespace zvtest {
namespace {

namespace fs = std::filesystem;

class SystemsFlight : public SystemsTest {
protected:
    simhost::Panel panel{host, simhost::ModuleImage{&Linkage, &ImportTable, nullptr}};
    simhost::Aircraft aircraft{host, panel};
    fs::path root;
    fs::path work_folder = fs::current_path();

    void SetUp() override {
        SystemsTest::SetUp();
        root = fs::temp_directory_path() /
               ("zv_systems_flight_" + std::to_string(::getpid()) + "_" +
                std::to_string(::testing::UnitTest::GetInstance()->current_test_info()->line()));
        fs::remove_all(root);
        fs::create_directories(root);
        fs::current_path(root);
        CopyString(root.string().c_str(), sim_root_folder);
        fsv = FsVars();
        panel.Load();
        ASSERT_TRUE(panel.Place("SERVER"));
        panel.Install();
        panel.Initialize();
        panel.Connect();
    }
    void TearDown() override {
        panel.Disconnect();
        panel.Kill();
        panel.Unload();
        fs::current_path(work_folder);
        fs::remove_all(root);
        sim_root_folder[0] = '\0';
        SystemsTest::TearDown();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) panel.Frame();
    }
    int CountSince(size_t from, uint32_t id) const {
        int n = 0;
        const auto& events = host.key_events();
        for (size_t i = from; i < events.size(); ++i)
            n += events[i].from_module && events[i].id == id;
        return n;
    }
};

TEST_F(SystemsFlight, PowerUpFromLoad) {
    TrappedFloat trapped;
    aircraft.lat = 51.4775;
    aircraft.lon = -0.4614;
    // Cold and dark; the test turns engine 4 through its start itself.
    aircraft.SetEnginesRunning(0);
    host.MarkSetByScenario(tokens::kN2[3]);
    host.MarkSetByScenario(tokens::kCorrectedN2[3]);
    aircraft.Enable();
    host.SetToken(tokens::kParkingBrake, 32767);

    // The battery: one toggle, then the simulator agrees; the second master once a second.
    Frames(10);
    EXPECT_EQ(CountKeys(0x102C1), 1);
    EXPECT_TRUE(aircraft.battery);
    Frames(20);
    EXPECT_EQ(CountKeys(0x102C1), 1);
    EXPECT_EQ(CountKeys(0x102C2), 1);
    EXPECT_TRUE(aircraft.elec_master);
    EXPECT_EQ(AC_PWR, 1);
    EXPECT_EQ(EMER_DC, 1);

    // The APU starts on the battery (its switch is on by default) and is at speed after 483
    // frames of run-up; the annunciator logic's availability flag is set here by hand.
    int frames = 0;
    while (apu_rpm <= 99.5 && frames < 1000) {
        panel.Frame();
        ++frames;
    }
    EXPECT_GE(frames, 440);  // the run-up began during the first frames
    EXPECT_LE(frames, 483);
    apu_pwr_available = 1;
    elec_apu_gen_switch = 1;
    Frames(10);
    EXPECT_EQ(APU_GEN, 1);
    EXPECT_EQ(AC_PWR, 2);
    EXPECT_EQ(ESS_AC, 1);
    EXPECT_EQ(PACK1, 1);  // APU bleed
    EXPECT_EQ(PACK2, 1);
    EXPECT_EQ(apu_gen_load, 80.0);

    // The transfer unit holds green between 2600 and 2700 from the AC pump's yellow.
    Frames(120);
    EXPECT_GE(green_hyd_pr, 2600.0);
    EXPECT_LE(green_hyd_pr, 2700.0);
    EXPECT_EQ(STBY_GEN, 0);

    // Engine 4 started on each simulator generation: the starter again at 25 percent on 10,
    // every frame below it on 9.
    for (int32_t generation : {10, 9}) {
        SCOPED_TRACE(generation);
        simver = generation;
        eng4_start_state = 1;
        const size_t from = host.key_events().size();
        int below = 0;
        for (double n2 = 10.0; n2 <= 52.0; n2 += 1.0) {
            host.SetToken(tokens::kCorrectedN2[3], n2);
            host.SetToken(tokens::kN2[3], n2);
            panel.Frame();
            below += n2 < 25.0;
        }
        EXPECT_EQ(CountSince(from, 0x102FF), generation == 10 ? 1 : below);
        EXPECT_EQ(eng4_start_state, 0);
    }
    Frames(10);
    EXPECT_EQ(GEN4, 1);
    EXPECT_EQ(gen4_load, 40.0);  // sharing with the APU generator

    // Ground power: plugged in, then the parking brake is released.
    ext_power_avail = 1;
    elec_ext_ac_switch = 1;
    Frames(5);
    EXPECT_EQ(EXT_AC, 1);
    host.SetToken(tokens::kParkingBrake, 0);
    Frames(10);
    EXPECT_EQ(ext_power_avail, 0);
    EXPECT_EQ(EXT_AC, 0);

    // Total power loss with a route active and a change pending over it (a destination typed, a
    // climb Mach entered): cleared within a second, the change with it, so that no EXEC brings
    // it back; the Mach it replaced comes back.
    fpln_last = 2;
    stpos = 1;
    mod_fpln_last = 3;
    fms_fpln_active = kRouteModPending;
    TmpDestAptId = "EGHI";
    climb_mach = 0.74;
    mod_climb_mach = 0.62;
    elec_batt_switch = 0;
    elec_apu_gen_switch = 0;
    apu_pwr_available = 0;
    host.SetToken(tokens::kN2[3], 0);
    int after = 0;
    while (AC_PWR != 0 && after < 36) {
        panel.Frame();
        ++after;
    }
    ASSERT_EQ(AC_PWR, 0);
    EXPECT_FALSE(aircraft.battery);
    Frames(18);
    EXPECT_EQ(stpos, kNoActiveLeg);
    EXPECT_EQ(fms_fpln_active, kRouteNone);
    EXPECT_EQ(mod_fpln_last, -1);
    EXPECT_TRUE(TmpDestAptId.empty());
    EXPECT_DOUBLE_EQ(climb_mach, 0.62);
    EXPECT_EQ(mod_climb_mach, 0.0);
}

simhost::IlsRunway FixtureRunway() {
    simhost::IlsRunway r;
    r.threshold_lat = 51.0;
    r.threshold_lon = -1.0;
    r.elevation = 200.0;
    r.heading_true = 90.0;
    r.length = 8000.0;
    r.ils_ident = "IZV";
    r.ils_frequency = 110.30;
    return r;
}

TEST_F(SystemsFlight, InstrumentApproachAndLanding) {
    TrappedFloat trapped;
    const simhost::IlsRunway runway = FixtureRunway();
    simhost::IlsApproach approach{host, panel, aircraft, runway};
    host.SetExpression("(A:TOTAL WEIGHT,pounds)", simhost::ExpressionValue{90000.0, 0, ""});
    host.SetToken(907, 33.0);  // flaps 33
    panel.RunSeconds(5.0);     // start-up

    // The destination runway as the navigation computer chose it, and the checklist on.
    AirportProcBlock& slot = AirportProcData[2];
    slot.runway_count = 1;
    slot.runways[1].lat = runway.threshold_lat;
    slot.runways[1].lon = runway.threshold_lon;
    slot.runways[1].heading = 90.0;
    fms_dest_rwy_pos = 1;
    LdgCheckList = 1;
    host.SetNamed("ldg_checklist", 1.0);
    dist_to_dest = 8.0;
    auto_splr_switch = 1;

    // Approach mode armed on heading hold; the systems step captures and drops the holds.
    approach.Start(2500.0, 135.0);
    ap1 = 1;  // the channel that keeps the simulator's autopilot (and its approach hold) on
    app_mode = 1;
    hdg_hold_mode = 1;
    vs_hold_mode = 1;
    host.ClearKeyEvents();

    double loc_cdi = 999, gs_vdi = 999, checklist_distance = -1, checklist_ra = -1;
    double armed_ra = -1, deploy_gsp = -1;
    std::vector<uint32_t> capture_keys;
    bool both_captured = false;  // the first time; the glideslope is lost again in the flare
    size_t seen = 0;
    bool levers_idle = false, levers_forward = false;
    while (panel.sim_time() < 400.0) {
        const int32_t loc_before = LocCap, gs_before = gs_capture, step_before = ldg_chklst_step;
        const int32_t spoilers_before = arm_spoiler_flag;
        // The pilot closes the throttles at touchdown, with the speed hold off.
        if (approach.touched_down && !levers_idle) {
            aircraft.spd_hold = false;
            aircraft.SetLevers(0.0);
            levers_idle = true;
        }
        panel.Frame();
        const auto& events = host.key_events();
        for (; seen < events.size(); ++seen) {
            const uint32_t id = events[seen].id;
            const bool electrics = id == 0x102C1 || id == 0x102C2 || id == 0x10218;
            if (events[seen].from_module && !electrics && !both_captured) {
                capture_keys.push_back(id);
            }
        }
        if (!both_captured && loc_before == 0 && LocCap == 1) loc_cdi = cdi;
        if (!both_captured && gs_before == 0 && gs_capture == 1) gs_vdi = vdi;
        if (LocCap == 1 && gs_capture == 1) both_captured = true;
        if (step_before == 0 && ldg_chklst_step == 1) {
            checklist_distance = CalcDistance(lat, lon, runway.threshold_lat, runway.threshold_lon);
            checklist_ra = RA;
        }
        if (spoilers_before == 0 && arm_spoiler_flag == 1) armed_ra = RA;
        if (spoilers_before == 1 && arm_spoiler_flag == 2) deploy_gsp = gsp;
        // Once the spoilers are out, the levers go forward: they retract.
        if (arm_spoiler_flag == 2 && !levers_forward && aircraft.gsp < 40.0) {
            aircraft.SetLevers(16383.0);
            levers_forward = true;
        }
        if (levers_forward && arm_spoiler_flag == 0) break;
    }

    EXPECT_LE(std::fabs(loc_cdi), 55.0);
    EXPECT_LE(std::fabs(gs_vdi), 30.0);
    EXPECT_EQ(hdg_hold_mode, 0);
    EXPECT_EQ(vs_hold_mode, 0);
    // The mode commands until both captures: heading hold drops without an event while the
    // autopilot is engaged, the vertical-speed hold drops with its rate set to 0.
    EXPECT_EQ(capture_keys, (std::vector<uint32_t>{0x101F4}));

    EXPECT_GT(armed_ra, 1000.0);
    ASSERT_TRUE(approach.touched_down);
    EXPECT_GT(deploy_gsp, 50.0);
    EXPECT_EQ(CountKeys(0x10210), 1);
    EXPECT_TRUE(levers_forward);
    EXPECT_EQ(CountKeys(0x10211), 1);
    EXPECT_EQ(arm_spoiler_flag, 0);

    ASSERT_GT(checklist_distance, 0.0);
    EXPECT_LT(checklist_distance, 5.0);
    EXPECT_LT(checklist_ra, 1500.0);
    EXPECT_EQ(ldg_chklst_step, 12);  // on the ground
}

}  // namespace
}  // namespace zvtest
