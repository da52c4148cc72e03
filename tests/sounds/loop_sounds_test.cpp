// The sounds that last: the ground power unit and the APU through their phases and levels, the
// APU loop's pause while the simulator's sound is gone, the gear drag and the ambience loops.
#include "cockpit/panel_state.h"
#include "frame/avionics_state.h"
#include "frame/data_exchange.h"
#include "frame/driver_state.h"
#include "frame/settings.h"
#include "sound_fixture.h"
#include "systems/electrical_power.h"
#include "systems/mechanical_systems.h"

namespace zvtest {
namespace {

using namespace sound_tokens;

// Drives the module's lasting sounds through the globals it shares with the tests: a test sets a
// request, a token or a setting, runs the scheduler with Frame(), then compares the recorded
// device calls and the state written back. The tones last 0.1 s and a frame 1/18 s, so a sound
// started in one run is still playing in the next and has ended by the one after; waits of three
// or four frames rest on this. Clear() empties the call log, so counts made after it cover only
// the step under test.
class LoopSoundTest : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        for (const char* file :
             {"Avro GPU Startup.wav", "Avro GPU Idle.wav", "Avro GPU Shut.wav",
              "Avro APU Startup.wav", "Avro APU Running.wav", "Avro APU Shutdown.wav",
              "Gear Drag.wav", "Avro Flightdeck.wav", "PacksOn.wav"}) {
            root.Add(file);
        }
        sound_enable_value = 1;
        // The APU level depends on the view: with this one and the windows shut it is 40, while
        // view type 3 raises it to 80.
        view_type = 1;
    }
    uint32_t Status(platform::SoundBuffer* buffer) {
        uint32_t status = 0;
        EXPECT_TRUE(platform::GetSoundBufferStatus(buffer, &status));
        return status;
    }
};

// Both bits must be set. A sound played once reports only the playing bit, so comparing for
// equality also proves that the buffer loops.
constexpr uint32_t kLooping = platform::kSoundStatusPlaying | platform::kSoundStatusLooping;

// Ground power lost where it cannot stay connected (in the air, or the parking brake off): its
// idle loop stops with it.
TEST_F(LoopSoundTest, GroundPowerDisconnectedStopsTheIdleLoop) {
    gpu_start_request = 1;
    Frame();
    // The start-up plays for 0.1 s and two frames take 0.111 s, so the idle loop has begun within
    // these three.
    Frame(3);
    ASSERT_EQ(Status(g_pDSBufferGpuIdle), kLooping);
    // Set by hand so that the 0 expected below can only come from the disconnect.
    ext_power_avail = 1;
    Clear();
    // No frame runs after this call: the stop has to come from the call itself, not from the
    // scheduler's next run.
    DisconnectGroundPower();
    EXPECT_EQ(ext_power_avail, 0);
    EXPECT_EQ(Count("stop Avro GPU Idle.wav"), 1);
    EXPECT_EQ(gpu_sound_idle_playing, 0);
}

TEST_F(LoopSoundTest, GroundPowerConnectIdleAndDisconnect) {
    gpu_start_request = 1;
    Frame();
    EXPECT_EQ(Calls("play "), std::vector<std::string>{"play Avro GPU Startup.wav"});
    EXPECT_EQ(gpu_start_request, 0);
    EXPECT_EQ(gpu_sound_startup_playing, 1);
    Frame(3);  // the start-up has ended: the idle loop follows
    EXPECT_EQ(Calls("loop "), std::vector<std::string>{"loop Avro GPU Idle.wav"});
    EXPECT_EQ(gpu_sound_idle_playing, 1);
    EXPECT_EQ(Status(g_pDSBufferGpuIdle), kLooping);

    Clear();
    gpu_stop_request = 1;
    Frame();
    // The whole log is compared, so the order counts: the idle loop stops before the shut-down
    // sound loads, and the volume is set before the play. Level 40 gives -1800, which is 30 times
    // (40 - 100).
    EXPECT_EQ(Calls(), (std::vector<std::string>{
                           "stop Avro GPU Idle.wav",
                           "buffer Avro GPU Shut.wav 1ch 8000Hz 16bit 1600B on GpuShut",
                           "rewind Avro GPU Shut.wav", "volume Avro GPU Shut.wav -1800",
                           "play Avro GPU Shut.wav"}));
    EXPECT_EQ(gpu_sound_idle_playing, 0);
    EXPECT_EQ(gpu_stop_request, 0);
}

// A new request is taken even though the idle loop is already on, and the cycle runs again from
// the start-up to the loop.
TEST_F(LoopSoundTest, StartRequestWhileIdlingReplaysTheStartUp) {
    gpu_start_request = 1;
    Frame(4);
    Clear();
    gpu_start_request = 1;
    Frame();
    EXPECT_EQ(Calls("play "), std::vector<std::string>{"play Avro GPU Startup.wav"});
    Frame(3);
    EXPECT_EQ(Count("rewind Avro GPU Idle.wav"), 1);  // the loop starts over
    EXPECT_EQ(Count("loop Avro GPU Idle.wav"), 1);
}

// The request is cleared only once the start-up plays. While the file is missing it stays at 1 and
// is tried again on later frames, so the file added afterwards is heard without a second request.
TEST_F(LoopSoundTest, MissingStartUpFileKeepsTheRequest) {
    std::filesystem::remove(root.Sounds() / "Avro GPU Startup.wav");
    gpu_start_request = 1;
    Frame(3);
    EXPECT_EQ(gpu_start_request, 1);
    EXPECT_EQ(gpu_sound_startup_playing, 0);
    root.Add("Avro GPU Startup.wav");
    Frame();
    EXPECT_EQ(gpu_start_request, 0);
}

TEST_F(LoopSoundTest, ApuLevelFollowsTheWindowsAndTheView) {
    apu_start_request = 1;
    // The start-up begins in the first frame and has ended by the third, so the running loop is on
    // after four.
    Frame(4);
    ASSERT_EQ(sound_playing_apu_running, 1);
    EXPECT_EQ(apu_sound_volume, 40);
    Clear();
    // An open window lets in more of the APU: the level goes from 40 to 80, and the attenuation
    // from -1800 to 30 times (80 - 100), or -600.
    host.SetNamed("zv_fo_window", 0.3);
    Frame();
    EXPECT_EQ(apu_sound_volume, 80);
    // Both APU buffers get the new level, the running loop first, though the start-up has already
    // ended.
    EXPECT_EQ(Calls("volume "), (std::vector<std::string>{"volume Avro APU Running.wav -600",
                                                          "volume Avro APU Startup.wav -600"}));
    Clear();
    host.SetNamed("zv_fo_window", 0.0);
    Frame();
    EXPECT_EQ(Calls("volume "), (std::vector<std::string>{"volume Avro APU Running.wav -1800",
                                                          "volume Avro APU Startup.wav -1800"}));
    Clear();
    // The window is shut again here, so the rise to 80 comes from the view alone.
    view_type = 3;  // outside
    Frame();
    EXPECT_EQ(apu_sound_volume, 80);
    Frame(3);
    // Two calls are one for each APU buffer, both from the first frame after the view changed. The
    // three later frames find the level unchanged and add none.
    EXPECT_EQ(Calls("volume ").size(), 2u);  // changed once, not every frame
}

// The log has the lines while flight data logging is on, and none while it is off, open or not.
TEST_F(LoopSoundTest, ApuStartRunShutDownWithItsLogLines) {
    for (const int32_t logging : {1, 0}) {
        SCOPED_TRACE(logging);
        const std::filesystem::path log_path = root.path() / "zv146.log";
        // The file is open in both passes, so an empty text in the second shows that the flag
        // decides, not a missing stream. Mode "w" drops the lines of the first pass.
        log_file = std::fopen(log_path.c_str(), "w");
        LogFlightData = logging;
        apu_start_request = 1;
        Frame(4);
        EXPECT_EQ(Count("loop Avro APU Running.wav"), 1);
        apu_start_request = 1;  // again while running: the start-up plays again
        Frame();
        apu_stop_request = 1;
        Frame();
        EXPECT_EQ(sound_playing_apu_running, 0);
        EXPECT_EQ(Count("play Avro APU Shutdown.wav"), 1);
        // Closing flushes the lines before they are read back, and the null pointer keeps the
        // module from writing to a closed stream.
        std::fclose(log_file);
        log_file = nullptr;
        std::ifstream in(log_path);
        const std::string text((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        EXPECT_EQ(text, logging == 0 ? ""
                                     : "Play==2  /   sound_playing_apu_running=1\n"
                                       "play_apu_sound(1)\n"
                                       "g_pDSBufferApuRunning->Stop();\n");
        // Without this the second pass would count the calls of the first as well, and the counts
        // of 1 would fail.
        Clear();
    }
}

TEST_F(LoopSoundTest, ApuLoopWaitsWhileTheSimulatorSoundIsGone) {
    apu_start_request = 1;
    Frame(4);
    Clear();
    sound_enable_value = 0;
    sound_suppressed = 1;
    Frame();
    // The value 2 marks a loop that is waiting: silent now, but due back. It differs from 0, the
    // value after a shut-down, which brings nothing back.
    EXPECT_EQ(sound_playing_apu_running, 2);
    // The stop is the only call. The buffer is not released, as the gear drag's is when it stops.
    EXPECT_EQ(Calls(), std::vector<std::string>{"stop Avro APU Running.wav"});
    Frame(5);
    EXPECT_EQ(sound_playing_apu_running, 2);
    sound_enable_value = 1;
    sound_suppressed = 0;
    Frame();
    EXPECT_EQ(sound_playing_apu_running, 1);
    // The loop returns without a new start-up sound, and from its beginning, as the rewind below
    // shows.
    EXPECT_EQ(Calls("loop "), std::vector<std::string>{"loop Avro APU Running.wav"});
    EXPECT_EQ(Count("rewind Avro APU Running.wav"), 1);
}

// No frame runs here. The commit starts the loop itself, without the start-up sound, because the
// saved state says that the APU was already running.
TEST_F(LoopSoundTest, PanelStateWithTheApuLoopOnStartsItAtOnce) {
    BeginPanelStateRead(4);
    // A state is whole only with its closing section and its last line ended.
    ReadPanelStateLine("sound_playing_apu_running=1\n");
    ReadPanelStateLine("[DEBUG]\n");
    ASSERT_TRUE(PanelStateReadAccepted());
    CommitPanelStateRead();
    EXPECT_EQ(Calls("loop "), std::vector<std::string>{"loop Avro APU Running.wav"});
    EXPECT_EQ(sound_playing_apu_running, 1);
}

TEST_F(LoopSoundTest, GearDragLevelsOnTheGround) {
    host.SetToken(kOnGround, 1);
    // The gear stays fully down, so the speed alone sets the level in this test.
    host.SetToken(kGearNose, kGearDown);
    struct Step {
        double ias;
        int32_t level;
        const char* volume;  // the call that set it, "" none
    };
    // The steps build on each other: a volume call is expected only where the level differs from
    // the step before. At 75 kt the level goes from 10 to 20 and the call carries 30 times (20 -
    // 100), or -2400; at 80 kt it is still 20, so there is none.
    const Step steps[] = {
        {65, 10, "volume Gear Drag.wav -2700"},  // starts at 10
        {65, 10, ""},
        {70, 10, ""},
        {75, 20, "volume Gear Drag.wav -2400"},
        {80, 20, ""},  // each band up to and with its top speed
        {90, 40, "volume Gear Drag.wav -1800"},
        {100, 40, ""},
        {110, 60, "volume Gear Drag.wav -1200"},
        {120, 60, ""},
        {130, 80, "volume Gear Drag.wav -600"},
        {140, 100, "volume Gear Drag.wav 0"},
        {150, 100, ""},
        {59, 0, ""},  // stopped
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.ias);
        Clear();
        ias = s.ias;
        Frame();
        EXPECT_EQ(gear_drag_snd_level, s.level);
        const auto volumes = Calls("volume ");
        EXPECT_EQ(volumes.empty() ? "" : volumes.back(), s.volume);
    }
    EXPECT_EQ(gear_drag_snd_playing, 0);
    EXPECT_EQ(g_pDSBufferGearDrag, nullptr);
    // The log was cleared before the last step, so this release belongs to the frame at 59 kt.
    EXPECT_EQ(Count("release Gear Drag.wav"), 1);
}

TEST_F(LoopSoundTest, GearDragAfterTakeOffFollowsTheGearAndStopsWhenItIsUp) {
    host.SetToken(kOnGround, 1);
    host.SetToken(kGearNose, kGearDown);
    ias = 150;
    // Two frames are needed: the first starts the loop at 10, the second moves it to 100, the
    // level for 150 kt.
    Frame(2);
    EXPECT_EQ(gear_drag_snd_level, 100);
    // Off the ground the nose gear position sets the level in place of the speed, which stays at
    // 150 throughout.
    host.SetToken(kOnGround, 0);
    struct Step {
        double nose;
        int32_t level;
        int32_t playing;
    };
    // The gear is fully down at 16384, and the level falls as the position does. The second zero
    // at the end checks that a drag already stopped is not stopped again, which the count below
    // confirms.
    for (const Step& s : {Step{12800, 100, 1}, Step{12000, 80, 1}, Step{8000, 60, 1},
                          Step{5000, 40, 1}, Step{3200, 40, 1},  // a band's lower edge is its own
                          Step{2500, 20, 1}, Step{1500, 20, 1}, Step{0, 0, 0}, Step{0, 0, 0}}) {
        SCOPED_TRACE(s.nose);
        host.SetToken(kGearNose, s.nose);
        Frame();
        EXPECT_EQ(gear_drag_snd_level, s.level);
        EXPECT_EQ(gear_drag_snd_playing, s.playing);
    }
    EXPECT_EQ(Count("stop Gear Drag.wav"), 1);
    // Lowered again above 60 kt: it starts at 10.
    Clear();
    host.SetToken(kGearNose, 4000);
    Frame();
    EXPECT_EQ(gear_drag_snd_level, 10);
    EXPECT_EQ(Calls("loop "), std::vector<std::string>{"loop Gear Drag.wav"});
    // The next frame leaves the starting level for the band of the position: 4000 lies between
    // 3200 and 5000, which both gave 40.
    Frame();
    EXPECT_EQ(gear_drag_snd_level, 40);
}

TEST_F(LoopSoundTest, GearDragStopsWhileSuppressedAndStaysOffWithItsOptionOff) {
    host.SetToken(kGearNose, kGearDown);
    ias = 150;
    Frame();
    sound_suppressed = 1;
    // Suppression stops the loop but leaves the level alone. Only one frame ran before it, so the
    // level is still the starting 10.
    Frame();
    EXPECT_EQ(gear_drag_snd_playing, 0);
    sound_suppressed = 0;
    PlayGearDragSounds = 0;
    Clear();
    Frame(3);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(gear_drag_snd_level, 10);  // the level is kept, nothing plays
}

TEST_F(LoopSoundTest, AmbienceLoopsStartAndStopForGood) {
    ambience_restart_request = 1;
    // The ambience players are called directly, with no frame run, so starting and clearing the
    // restart request are their own work.
    play_flightdeck_sound();
    play_packs_sound();
    EXPECT_EQ(ambience_restart_request, 0);
    EXPECT_EQ(Calls("loop "),
              (std::vector<std::string>{"loop Avro Flightdeck.wav", "loop PacksOn.wav"}));
    StopFlightdeckSound();
    StopPacksSound();
    EXPECT_EQ(flightdeck_snd_playing + packs_snd_playing, 0);
    EXPECT_EQ(g_pDSBufferFlightdeck, nullptr);
    EXPECT_EQ(Count("release PacksOn.wav"), 1);
    // A missing ambience file still counts as playing; missing packs do not.
    std::filesystem::remove(root.Sounds() / "Avro Flightdeck.wav");
    std::filesystem::remove(root.Sounds() / "PacksOn.wav");
    play_flightdeck_sound();
    play_packs_sound();
    EXPECT_EQ(flightdeck_snd_playing, 1);
    EXPECT_EQ(packs_snd_playing, 0);
}

}  // namespace
}  // namespace zvtest
