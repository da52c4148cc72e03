// The driver gauge SERVER driven by the simulated panel: the services it acts on, the start-up
// delay, the per-frame order, the once-a-second cabin model and connect/disconnect cycles.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "fms/waypoint_sequencing.h"
#include "frame/avionics_state.h"
#include "frame/cabin_announcements.h"
#include "frame/control_state.h"
#include "frame/key_events.h"
#include "frame/module_entry.h"
#include "frame_test_support.h"
#include "panel.h"
#include "platform/sound.h"
#include "systems/cabin_altitude.h"
#include "systems/systems_step.h"

namespace {

// Shared by the recorders below, which can't be members because the routine table holds plain
// function pointers. SetUp empties it, and tests empty it again before a frame they want to see
// alone.
std::vector<std::string> calls;  // the per-frame routines in the order they ran

// Sets startup_done as the real start-up does; RunUntilStartup watches that flag and would
// otherwise run to its frame limit.
void RecordStartup() {
    calls.push_back("startup");
    startup_done = 1;
}
void RecordAvionics() { calls.push_back("avionics"); }
void RecordCabin() { calls.push_back("cabin"); }
void RecordDispatch() { calls.push_back("dispatch"); }
void RecordSystems() { calls.push_back("systems"); }
void RecordSounds() { calls.push_back("sounds"); }
void RecordSilentGpws() { calls.push_back("gpws"); }
void RecordAnnunciators() { calls.push_back("annunciators"); }

// The entries are matched to the fields of ServerRoutines by position, so a change of the field
// order there must be followed here.
constexpr ServerRoutines kRecording = {RecordStartup,    RecordAvionics,    RecordCabin,
                                       RecordDispatch,   RecordSystems,     RecordSounds,
                                       RecordSilentGpws, RecordAnnunciators};

// Gives an empty string when the file cannot be opened, so a missing log fails a comparison
// instead of stopping the test.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the gauge in a simulated panel, in a temporary working directory of its own. SetUp leaves
// the module loaded and the gauge placed but not connected, so that a test can choose its routines
// and settings before Start, or make the panel calls in another order.
class ServerGauge : public zvtest::HostTest {
protected:
    void SetUp() override {
        zvtest::HostTest::SetUp();
        calls.clear();
        // The log goes to the current directory: give each test a folder of its own.
        char pattern[] = "/tmp/zv146_server_XXXXXX";
        // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array
        // and is copied to folder_ only afterwards.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        ASSERT_NE(getcwd(previous_folder_, sizeof previous_folder_), nullptr);
        ASSERT_EQ(chdir(folder_.c_str()), 0);
        panel_ = std::make_unique<simhost::Panel>(
            host, simhost::ModuleImage{&Linkage, &ImportTable, nullptr});
        // A quarter of a second is exact in binary, so the tests can compare simulation times such
        // as 4.5 with plain equality.
        panel().frame_seconds = 0.25;
        panel().Load();
        ASSERT_TRUE(panel().Place("SERVER"));
    }
    void TearDown() override {
        // The module is unloaded while the host is still set up, and the old directory is restored
        // before the temporary one is deleted.
        panel().Unload();
        panel_.reset();
        zvtest::HostTest::TearDown();
        platform::EnableRecordingSoundDevice(false);
        ASSERT_EQ(chdir(previous_folder_), 0);
        std::system(("rm -rf " + folder_).c_str());
    }
    void Start() {
        panel().Install();
        panel().Initialize();
        panel().Connect();
    }
    // Frames until the start-up has run; the simulation time of that frame. The calls recorded
    // are those of that frame.
    double RunUntilStartup(int limit = 100) {
        // The limit of 100 frames is 25 s of simulation. If the start-up never comes, the loop
        // still ends and the returned time fails the caller's check.
        for (int i = 0; i < limit && startup_done == 0; ++i) {
            calls.clear();
            panel().Frame();
        }
        return panel().sim_time();
    }
    size_t Count(const std::string& name) const {
        return std::count(calls.begin(), calls.end(), name);
    }
    // Only events the module sent count; key events from elsewhere in the simulated host are
    // passed over.
    std::vector<uint32_t> SentKeys() const {
        std::vector<uint32_t> ids;
        for (const auto& e : host.key_events()) {
            if (e.from_module) ids.push_back(e.id);
        }
        return ids;
    }

    simhost::Panel& panel() { return *panel_; }

    std::unique_ptr<simhost::Panel> panel_;
    std::string folder_;
    char previous_folder_[4096] = "";
};

TEST_F(ServerGauge, StartupRunsOnTheFirstUpdateMoreThanFourSecondsAfterConnect) {
    server_routines = kRecording;
    panel().RunSeconds(1.0);  // updates before any connect
    Start();                  // at 1.0 s
    // The list of calls is not emptied in this test, so each count covers the whole run: the last
    // one shows that the start-up does not come a second time.
    panel().RunSeconds(4.0);  // up to 5.0 s: exactly 4.0 s after connect
    EXPECT_EQ(Count("startup"), 0u);
    panel().Frame();  // 5.25 s
    EXPECT_EQ(Count("startup"), 1u);
    panel().RunSeconds(10.0);
    EXPECT_EQ(Count("startup"), 1u);
}

TEST_F(ServerGauge, AnUpdateBeforeAnyInstallOrConnectTakesTheStartReferenceItself) {
    server_routines = kRecording;
    panel().Frame();  // 0.25 s: the reference
    EXPECT_EQ(server_start_time, 0.25);
    // The delay must be exceeded, not just reached: 4.25 s is exactly 4.0 s after the reference,
    // so the start-up waits for the next frame at 4.5 s.
    EXPECT_EQ(RunUntilStartup(), 4.5);
}

TEST_F(ServerGauge, PerFrameOrderBeforeAndAfterStartup) {
    server_routines = kRecording;
    // The recording device has to be enabled before ModuleInit, which sets direct_sound; the
    // module loaded in SetUp came up without one, hence the second initialisation.
    platform::EnableRecordingSoundDevice(true);
    ModuleDeinit();
    ModuleInit();  // with a sound device
    ASSERT_NE(direct_sound, nullptr);
    Start();
    panel().Frame();
    // Until the start-up has run, neither sounds nor annunciators are called. The list was last
    // emptied in SetUp, so this also shows that installing and connecting call none of the
    // routines.
    EXPECT_EQ(calls, (std::vector<std::string>{"avionics", "dispatch", "systems"}));
    // Connected at 0.0 s, the first update at 0.25 s takes the reference (a start reference of
    // exactly 0 counts as none), so the start-up comes at 4.5 s: the 18th frame, which also runs
    // the cabin model.
    EXPECT_EQ(RunUntilStartup(), 4.5);
    const std::vector<std::string> startup_frame = {
        "startup", "avionics", "cabin", "dispatch", "systems", "sounds", "annunciators"};
    EXPECT_EQ(calls, startup_frame);
    calls.clear();
    // The 19th frame: the cabin model is not due again until the 36th, so it is missing from this
    // list.
    panel().Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"avionics", "dispatch", "systems", "sounds",
                                               "annunciators"}));
}

// The GPWS still decides in the scheduler's place, before the annunciators light its lamps.
TEST_F(ServerGauge, WithoutASoundDeviceTheSchedulerIsSkippedAndTheAnnunciatorsStillRun) {
    server_routines = kRecording;
    ASSERT_EQ(direct_sound, nullptr);
    Start();
    RunUntilStartup();
    // Drops the start-up frame, which is also the 18th and would add the cabin model to the list.
    calls.clear();
    panel().Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"avionics", "dispatch", "systems", "gpws",
                                               "annunciators"}));
}

TEST_F(ServerGauge, CabinModelRunsOnEvery18thUpdateCountedFromLoad) {
    server_routines = kRecording;
    Start();
    std::vector<int> cabin_frames;
    // Sixty frames hold three full rounds of 18; the fourth would end at frame 72. At a quarter of
    // a second each, 18 updates last 4.5 s here, so the interval depends on the number of updates
    // and not on elapsed time.
    for (int frame = 1; frame <= 60; ++frame) {
        calls.clear();
        panel().Frame();
        if (Count("cabin") == 1) {
            cabin_frames.push_back(frame);
            const auto avionics = std::find(calls.begin(), calls.end(), "avionics");
            const auto cabin = std::find(calls.begin(), calls.end(), "cabin");
            const auto dispatch = std::find(calls.begin(), calls.end(), "dispatch");
            // The cabin model must run after the avionics update of the same frame and before the
            // dispatch.
            EXPECT_TRUE(avionics < cabin && cabin < dispatch);
        }
    }
    EXPECT_EQ(cabin_frames, (std::vector<int>{18, 36, 54}));
}

TEST_F(ServerGauge, ConnectDisconnectConnect) {
    // Set before Start because the title is read on connecting; it is stored in lower case, as the
    // check on aircraft shows.
    host.SetExpression("(A:TITLE,string)", {0.0, 0, "Avro RJ85 ZV"});
    Start();
    EXPECT_EQ(host.registration_calls().size(), 390u);  // pre-initialise registered, connect not
    EXPECT_EQ(host.key_handler_count(), 1u);
    EXPECT_TRUE(GdiplusRunning());
    EXPECT_STREQ(aircraft, "avro rj85 zv");
    RunUntilStartup();
    ASSERT_EQ(startup_done, 1);

    panel().Disconnect();
    EXPECT_EQ(host.unregistration_calls().size(), 390u);
    EXPECT_TRUE(host.RegisteredNames().empty());
    EXPECT_EQ(host.key_handler_count(), 0u);
    EXPECT_FALSE(GdiplusRunning());
    panel().Disconnect();  // a second disconnect finds nothing to release
    EXPECT_EQ(host.unregistration_calls().size(), 390u);

    // The recorders go in only now, after the real start-up has run, so that a second start-up
    // would be noticed below.
    server_routines = kRecording;
    host.SetExpression("(A:TITLE,string)", {0.0, 0, "Avro RJ100"});
    // Moves the simulation time on, so that a start reference kept from the first connection would
    // differ from the one expected.
    panel().RunSeconds(2.0);
    panel().Connect();
    EXPECT_EQ(server_start_time, panel().sim_time());
    // The host's list of registrations is cumulative: 390 from the first connection and 390 from
    // the second.
    EXPECT_EQ(host.registration_calls().size(), 780u);
    const auto registered = host.RegisteredNames();
    // Compares names regardless of order with the first 390 registrations. A set hides duplicates,
    // which is why the size of the list is checked as well.
    EXPECT_EQ(std::set<std::string>(registered.begin(), registered.end()),
              std::set<std::string>(host.registration_calls().begin(),
                                    host.registration_calls().begin() + 390));
    EXPECT_EQ(registered.size(), 390u);
    EXPECT_EQ(host.key_handler_count(), 1u);
    EXPECT_TRUE(GdiplusRunning());
    EXPECT_STREQ(aircraft, "avro rj100");
    panel().RunSeconds(10.0);
    // Ten seconds exceed the four-second delay, yet nothing runs: startup_done survives a
    // disconnect, so the start-up comes once per load and not once per connection.
    EXPECT_EQ(Count("startup"), 0u);
}

TEST_F(ServerGauge, ConnectBeforeInitialiseRegistersOnce) {
    panel().Install();
    // Whichever of connect and initialise comes first does the registering, and the other must
    // find it done: the total stays at 390 instead of reaching 780.
    panel().Connect();
    panel().Initialize();
    EXPECT_EQ(host.registration_calls().size(), 390u);
    EXPECT_EQ(server_initialised, 1);
    panel().Initialize();  // the before-initialisation work runs once
    EXPECT_EQ(host.registration_calls().size(), 390u);
}

TEST_F(ServerGauge, TheLogIsOpenedAtConnectAndNotReopenedWhileOpen) {
    Start();
    EXPECT_EQ(ReadFile("zv146.log"), "----------- Begin Log 2 --------------\n");
    std::fprintf(log_file, "a trace line\n");
    // ReadFile opens the file separately and sees only what has been flushed out of log_file's
    // buffer.
    std::fflush(log_file);
    // Disconnecting leaves the log open. A reopening at the next connect would show as a lost
    // trace line or a second "Begin Log 2" line.
    panel().Disconnect();
    panel().Connect();
    EXPECT_EQ(ReadFile("zv146.log"), "----------- Begin Log 2 --------------\na trace line\n");
}

// The flight data trace starts in the log the connection opened: what the session wrote before
// start-up (a refused setting, a route file refused) stays in it.
TEST_F(ServerGauge, StartupKeepsTheLogWhenFlightDataIsLogged) {
    // No recorders are installed in this test, so the real start-up runs and writes its own header
    // to the log.
    LogFlightData = 1;
    Start();
    std::fprintf(log_file, "Route file X.RTE refused: no leg\n");
    std::fflush(log_file);
    RunUntilStartup();
    const std::string text = ReadFile("zv146.log");
    const std::string before =
        "----------- Begin Log 2 --------------\nRoute file X.RTE refused: no leg\n";
    const std::string header = "----------- Begin Log --------------\n";
    // Only the beginning and the end of the log are fixed: the earlier lines must come first and
    // the flight data header last.
    EXPECT_EQ(text.substr(0, before.size()), before) << text;
    // Guards the subtraction in the next check, which would wrap around for a text shorter than
    // the header.
    ASSERT_GE(text.size(), header.size());
    EXPECT_EQ(text.substr(text.size() - header.size()), header) << text;
}

TEST_F(ServerGauge, ALogThatCannotBeOpenedIsTriedAgainAtTheNextConnect) {
    // A directory of that name makes opening the log fail. The connection must go through all the
    // same, with log_file left null.
    ASSERT_EQ(mkdir("zv146.log", 0700), 0);  // a folder in the log's place
    Start();
    EXPECT_EQ(log_file, nullptr);
    panel().Disconnect();
    ASSERT_EQ(rmdir("zv146.log"), 0);
    panel().Connect();
    EXPECT_NE(log_file, nullptr);
    EXPECT_EQ(ReadFile("zv146.log"), "----------- Begin Log 2 --------------\n");
}

TEST_F(ServerGauge, ServiceTenAndOtherIdsDoNothing) {
    // The ids from 0 to 16 without 2, 4, 6, 14 and 15. The null first argument means that none of
    // these calls may use the gauge pointer.
    for (int32_t id : {0, 1, 3, 5, 7, 8, 9, 10, 11, 12, 13, 16}) {
        ServerGaugeCallback(nullptr, id, 0);
    }
    EXPECT_TRUE(host.registration_calls().empty());
    EXPECT_EQ(host.key_handler_count(), 0u);
    EXPECT_EQ(log_file, nullptr);
    // A counter still at zero shows that none of the ids was taken for a frame update.
    EXPECT_EQ(frame_counter_18, 0);
}

TEST_F(ServerGauge, TakeoffTrimIsSetOnTheStartupFrameOnlyWhenStandingOnTheGround) {
    // The first row meets all three conditions: setting on, on the ground and not moving. Each
    // other row breaks exactly one of them, so a failure points to the condition that was dropped.
    struct {
        const char* name;
        int32_t setting;
        uint32_t on_ground;
        double gsp;
        bool trim;
    } cases[] = {
        {"parked", 1, 1, 0.0, true},
        {"taxiing at 5 kt", 1, 1, 5.0, false},
        {"airborne", 1, 0, 0.0, false},
        {"setting off", 0, 1, 0.0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The start-up runs once per load, so each case needs a fresh module. SetUp has already
        // run for the first case, which is why the teardown comes first.
        TearDown();
        SetUp();
        host.ClearKeyEvents();
        server_routines.startup = RecordStartup;
        // An empty avionics update cannot overwrite the ground speed the case sets in gsp.
        server_routines.update_avionics = [] {};
        SetTakeoffTrimOnACLoad = c.setting;
        host.SetToken(60, c.on_ground);
        gsp = c.gsp;
        Start();
        RunUntilStartup();
        const auto keys = SentKeys();
        EXPECT_EQ(std::count(keys.begin(), keys.end(), 0x100AAu), c.trim ? 1 : 0);
        for (const auto& e : host.key_events()) {
            // The event carries its value unsigned; the cast brings back the negative trim.
            if (e.id == kKeyElevatorTrimSet) EXPECT_EQ(static_cast<int32_t>(e.value), -8000);
        }
        // Eight more frames with the conditions unchanged: the count must not grow, so the trim
        // belongs to the start-up frame alone.
        panel().RunSeconds(2.0);
        const auto later = SentKeys();
        EXPECT_EQ(std::count(later.begin(), later.end(), 0x100AAu), c.trim ? 1 : 0);
        SetTakeoffTrimOnACLoad = 0;
        host.SetToken(60, 0);
    }
}

TEST_F(ServerGauge, StartupFlagClearsWhenTheLongFlashCounterReaches35) {
    // Stands in for the avionics update and steps the counter from 0 to 35 and round again. After
    // 34 frames it is at 34 and the flag is still set; the 35th frame brings it to 35 and clears
    // the flag.
    server_routines.update_avionics = [] { global_flash_2_ctr = (global_flash_2_ctr + 1) % 36; };
    Start();
    for (int i = 0; i < 34; ++i) panel().Frame();
    EXPECT_EQ(startup_flag, 1);
    panel().Frame();
    EXPECT_EQ(startup_flag, 0);
}

TEST_F(ServerGauge, StartupBringsTheCockpitInLineWithTheSimulatorAndTheSettings) {
    // ServerStartup is called directly here, without a connect, so the variables it publishes have
    // to be registered first.
    RegisterNamedVariables();
    host.SetNamed("pushbacktruck", 0.0);
    host.SetToken(773, 0);  // avionics master off
    host.SetToken(341, -12.5);
    host.SetToken(328, 8192.0);
    host.SetToken(848, 1);
    // Whole hundreds of this altitude would be 12300, above the selector's limit, so the cabin
    // base is expected at 8000.
    alt = 12345.6;
    spd_hold_mode = 1;
    speed_mode_select = 1;
    pfd_brt_knob = 0.4;
    LdgCheckList = 1;
    ShowPushBackTruck = 1;
    FlightDirectorType = 1;
    ServerStartup();
    // The comparison is exact: these two events in this order and no others from the module.
    EXPECT_EQ(SentKeys(), (std::vector<uint32_t>{kKeyAvionicsMasterSet, kKeyApMachHoldOn}));
    EXPECT_EQ(cabin_base_alt, 8000.0);  // the selector's top: the reference is no altitude
    EXPECT_EQ(cabin_alt, 8000.0);       // in the air: pressurised, on the schedule
    EXPECT_EQ(trp_temp, -12.5);
    // The publish pass has just written the setting into its variable, so the read-back finds
    // them equal.
    EXPECT_EQ(play_announcements, 1);
    EXPECT_EQ(host.Named("zv_cabin_announcements"), 1.0);
    EXPECT_EQ(flap_handle_last_pos, 8192.0);
    EXPECT_EQ(zvgp_mode, 1);
    EXPECT_EQ(host.Named("zv_wt_unit"), 1.0);
    EXPECT_EQ(host.Named("ldg_checklist"), 1.0);
    EXPECT_EQ(host.Named("pushbacktruck"), 1.0);
    EXPECT_EQ(host.Named("fd_style"), 1.0);
    EXPECT_EQ(host.Named("zv_pfd_brt"), 0.4);
    EXPECT_EQ(host.Named("zv_nd_brt"), 1.0);
    EXPECT_EQ(host.Named("ehsi_rng"), 40.0);  // the switch positions are published
    EXPECT_EQ(startup_done, 1);
}

TEST_F(ServerGauge, StartupDetails) {
    // The two functions are lambdas without captures, since only those convert to plain function
    // pointers. That is why the host is handed to them as an argument.
    const struct {
        const char* name;
        void (*before)(simhost::SimHost& host);
        void (*check)(simhost::SimHost& host);
    } cases[] = {
        {"weight unit in lower case is not KGS",
         [](simhost::SimHost&) { CopyString("kgs", WeightUnit); },
         [](simhost::SimHost& host) { EXPECT_EQ(host.Named("zv_wt_unit"), 0.0); }},
        {"weight unit LBS", [](simhost::SimHost&) { CopyString("LBS", WeightUnit); },
         [](simhost::SimHost& host) { EXPECT_EQ(host.Named("zv_wt_unit"), 0.0); }},
        {"the push-back truck is never cleared",
         [](simhost::SimHost& host) { host.SetNamed("pushbacktruck", 1.0); },
         [](simhost::SimHost& host) { EXPECT_EQ(host.Named("pushbacktruck"), 1.0); }},
        {"cabin announcements off stay off",
         [](simhost::SimHost& host) {
             // The setting and the variable disagree on purpose. The setting is published before
             // the variable is read back, so the setting wins and the variable ends at 0.
             play_announcements = 0;
             host.SetNamed("zv_cabin_announcements", 1.0);
         },
         [](simhost::SimHost& host) {
             EXPECT_EQ(play_announcements, 0);
             EXPECT_EQ(host.Named("zv_cabin_announcements"), 0.0);
         }},
        {"speed hold in knots", [](simhost::SimHost&) { spd_hold_mode = 1; },
         [](simhost::SimHost& host) { EXPECT_EQ(host.key_events().back().id, 0x1022Du); }},
        {"no speed-hold event during a level change",
         [](simhost::SimHost&) { spd_hold_mode = flch = 1; },
         [](simhost::SimHost& host) {
             // The loop looks at all events instead of the last one, because the avionics master
             // event is sent in this case too.
             for (const auto& e : host.key_events()) EXPECT_NE(e.id, 0x1022Du);
         }},
        {"avionics master on: no event", [](simhost::SimHost& host) { host.SetToken(773, 1); },
         [](simhost::SimHost& host) {
             for (const auto& e : host.key_events()) EXPECT_NE(e.id, 0x102F5u);
         }},
        {"cabin base below sea level stops at the selector's bottom",
         [](simhost::SimHost&) { alt = -150.0; },
         [](simhost::SimHost&) { EXPECT_EQ(cabin_base_alt, 0.0); }},
        {"cabin base within the selector's range, whole hundreds",
         [](simhost::SimHost&) { alt = 4567.0; },
         [](simhost::SimHost&) { EXPECT_EQ(cabin_base_alt, 4500.0); }},
        // A flight loaded in the air has its cabin pressurised: on the schedule, not open to the
        // outside at the aircraft's altitude, and the model holds it there.
        {"loaded at FL250 the cabin is at 8000 ft",
         [](simhost::SimHost& host) {
             // Token 60 is the on-ground reading: 0 puts the aircraft in the air, 1 on the ground.
             host.SetToken(60, 0);
             alt = 25000.0;
         },
         [](simhost::SimHost&) {
             EXPECT_EQ(cabin_alt, 8000.0);
             // One step of the cabin model straight after the start-up: a rate of 0 shows that the
             // cabin already stands where the schedule wants it.
             UpdateCabinAltitude();
             EXPECT_EQ(cabin_rate, 0.0);
             EXPECT_NEAR(cabin_diff_press, 4.7, 0.05);
         }},
        {"loaded in the air at 4567 ft the cabin follows the schedule's reference",
         [](simhost::SimHost& host) {
             host.SetToken(60, 0);
             // The base is 4500, the altitude in whole hundreds. Above it the cabin climbs 3500 ft
             // for 30500 ft of aircraft climb, so the remaining 67 ft add about 7.7 ft and the
             // cabin stands near 4507.7 ft.
             alt = 4567.0;
         },
         [](simhost::SimHost&) { EXPECT_NEAR(cabin_alt, 4500.0 + 67.0 * 3500.0 / 30500.0, 1e-6); }},
        // A flight loaded in the air: no APU, and no after-take-off announcement once past its
        // height; on the ground, or below that height, both stay as they were.
        {"loaded at FL250: APU off, the after-take-off announcement passed",
         [](simhost::SimHost& host) {
             host.SetToken(60, 0);
             RA = 25000.0;
             annuncement_mode = kAnnounceIdle;
         },
         [](simhost::SimHost& host) {
             EXPECT_EQ(apu_start_switch, 0);
             EXPECT_EQ(host.Named("apu_start_switch"), 0.0);
             // The announcement sequence is moved on from idle, so the after-take-off announcement
             // is not played for a departure that took place before the load.
             EXPECT_EQ(annuncement_mode, kAnnounceSeatbeltsOff);
             // Airborne since before the load: no take-off roll to time at 80 kt.
             EXPECT_EQ(takeoff_state, kAirborne);
         }},
        {"loaded in the air at 5000 ft: the after-take-off announcement still due",
         [](simhost::SimHost& host) {
             host.SetToken(60, 0);
             RA = 5000.0;
             annuncement_mode = kAnnounceIdle;
         },
         [](simhost::SimHost&) {
             // The APU goes off whenever the flight is loaded in the air, while the announcement
             // also depends on the height in RA: 5000 ft leaves it due, 25000 ft does not.
             EXPECT_EQ(apu_start_switch, 0);
             EXPECT_EQ(annuncement_mode, kAnnounceIdle);
         }},
        {"loaded on the ground: the APU as it stands",
         [](simhost::SimHost& host) {
             host.SetToken(60, 1);
             RA = 0.0;
             // Switched on beforehand, so that a start-up which turned the APU off on the ground
             // as well would be noticed.
             apu_start_switch = 1;
             annuncement_mode = kAnnounceIdle;
             takeoff_state = kBeforeTakeoff;
         },
         [](simhost::SimHost& host) {
             EXPECT_EQ(apu_start_switch, 1);
             EXPECT_EQ(host.Named("apu_start_switch"), 1.0);
             EXPECT_EQ(annuncement_mode, kAnnounceIdle);
             EXPECT_EQ(takeoff_state, kBeforeTakeoff);
         }},
        {"on the ground at 1234 ft the cabin is open to the outside",
         [](simhost::SimHost& host) {
             host.SetToken(60, 1);
             // On the ground the cabin takes the altitude as it is, without the rounding to
             // hundreds used for the cabin base.
             alt = 1234.0;
         },
         [](simhost::SimHost&) { EXPECT_EQ(cabin_alt, 1234.0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one host and the same globals, so the frame state, the key events and
        // the avionics master are set afresh for each. The case's own preparation comes after that
        // and can override them, as the row with the master on does.
        zvtest::ResetFrameState();
        host.ClearKeyEvents();
        host.SetToken(773, 0);
        RegisterNamedVariables();
        c.before(host);
        ServerStartup();
        c.check(host);
    }
}

}  // namespace
