// The scheduler on the recording device: requests from the module and from outside gauges, the
// effect and chime channels, the options, suppression and the channel rules.
#include "systems/sound_scheduler.h"

#include "frame/data_exchange.h"
#include "frame/settings.h"
#include "sound_fixture.h"
#include "systems/annunciators.h"

namespace zvtest {
namespace {

// Checks how the scheduler turns pending requests into device calls. Requests wait in shared
// variables: one for effects, one for the flap handle, one for chimes, and a named variable
// through which outside gauges ask. UpdateSounds() clears a request when it is served and leaves
// it when an option or the suppression holds it back. The tests post requests, run frames and
// compare both the recorded calls and what is still pending. SetUp supplies the files, since a
// missing one ends a request without a sound.
class SchedulerTest : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        for (const char* file :
             {"Avro Panel Click.wav", "Avro Push Button.wav", "Avro Switch Click.wav",
              "Avro Parking Brake.wav", "Avro Flaphandle.wav", "Avro Flap Howl Down.wav",
              "Avro Flap Howl Up.wav", "Avro Alt Alert.wav", "Avro Cockpit Window.wav",
              "Avro Single Chime.wav", "Avro Triple Chime.wav", "Avro Sign.wav",
              "Avro Config.wav"}) {
            root.Add(file);
        }
    }
};

// The callout delays keep to time at any frame length: a frame of 4 ticks counts 4, a frame with
// no new tick (faster than 18 a second) counts one as before, and so does a gap over a second.
TEST_F(SchedulerTest, CalloutDelaysCountTheTicksOfALongFrame) {
    constexpr uint32_t kTick = 1;
    struct Case {
        double ticks_a_frame;
        int frames;
        int32_t left;
    } cases[] = {{1.0, 10, 13}, {0.0, 10, 13}, {4.0, 5, 3}, {3.0, 5, 8}, {60.0, 3, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticks_a_frame);
        double tick = 100.0;
        host.SetToken(kTick, tick);
        // This run lets the scheduler take in the starting tick. Without it the first measured
        // frame would span the jump from the last tick of the case before.
        UpdateSounds();
        // Set after that run, so that it takes nothing off the 23.
        announce_delay = callout_block_timer = gpws_block_timer = 23;
        for (int k = 0; k < c.frames; ++k) {
            tick += c.ticks_a_frame;
            host.SetToken(kTick, tick);
            UpdateSounds();
        }
        EXPECT_EQ(announce_delay, c.left);
        EXPECT_EQ(callout_block_timer, c.left);
        EXPECT_EQ(gpws_block_timer, c.left);
        // The next case begins with no delay left running.
        announce_delay = callout_block_timer = gpws_block_timer = 0;
    }
}

TEST_F(SchedulerTest, OutsideRequestsByValue) {
    struct Case {
        double value;
        int32_t effect;
        int32_t flap_handle;
        double left;
    };
    // The value is cut to a whole number, so 2.7 asks for the same sound as 2. The numbers 7, 0.5
    // and 1e300 name no sound and are reset to 0 without a request, while a negative value stays
    // as it was. Value 5 goes to the flap handle's own request, not to the effects.
    const Case cases[] = {
        {2.7, SND_FGC_BUTTON, 0, 0.0},
        {1.0, SND_KNOB, 0, 0.0},
        {3.0, SND_RADIO_BUTTON, 0, 0.0},
        {4.0, SND_PARKING_BRAKE, 0, 0.0},
        {5.0, 0, SND_FLAP_HANDLE, 0.0},
        {6.0, SND_COCKPIT_WINDOW, 0, 0.0},
        {7.0, 0, 0, 0.0},
        {0.5, 0, 0, 0.0},
        {-1.0, 0, 0, -1.0},
        {0.0, 0, 0, 0.0},
        {1e300, 0, 0, 0.0},
    };
    PlayEventSounds = 0;  // keep what was asked pending, to see it
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // The outside variable is not read while an effect is pending, so the request of the case
        // before has to go first.
        sound_effect_request = flap_handle_sound_request = 0;
        host.SetNamed("zv_play_sound", c.value);
        UpdateSounds();
        EXPECT_EQ(sound_effect_request, c.effect);
        EXPECT_EQ(flap_handle_sound_request, c.flap_handle);
        EXPECT_EQ(host.Named("zv_play_sound"), c.left);
    }
}

TEST_F(SchedulerTest, OutsideRequestPlaysItsFileOnce) {
    host.SetNamed("zv_play_sound", 2.7);
    // The variable went back to 0 when it was read, so the two further frames play nothing more.
    Frame(3);
    EXPECT_EQ(Calls("play "), std::vector<std::string>{"play Avro Push Button.wav"});
    EXPECT_EQ(Count("volume Avro Push Button.wav 0"), 1);
}

// There is one place for an effect request and no queue: a second click in the same frame
// overwrites the first, which is never heard.
TEST_F(SchedulerTest, TwoClicksInOneFramePlayTheLaterOnce) {
    sound_effect_request = SND_SWITCH;
    sound_effect_request = SND_RADIO_BUTTON;
    Frame(3);
    EXPECT_EQ(Calls("play "), std::vector<std::string>{"play Avro Switch Click.wav"});
    EXPECT_EQ(sound_effect_request, SND_NONE);
}

// It is the pending effect that keeps the outside value unread. With the option off but nothing
// pending the value is still taken over, as in OutsideRequestsByValue.
TEST_F(SchedulerTest, EventSoundsOffKeepsTheRequestAndLeavesTheOutsideValueUnread) {
    PlayEventSounds = 0;
    sound_effect_request = SND_SWITCH;
    host.SetNamed("zv_play_sound", 3.0);
    Frame(5);
    EXPECT_EQ(sound_effect_request, SND_SWITCH);
    EXPECT_EQ(host.Named("zv_play_sound"), 3.0);
    EXPECT_TRUE(Calls("play ").empty());
    PlayEventSounds = 1;
    // The held click plays in this frame and frees the request; the outside value 3 is heard by
    // the end of the next.
    Frame();
    Frame();
    EXPECT_EQ(Calls("play "), (std::vector<std::string>{"play Avro Panel Click.wav",
                                                        "play Avro Switch Click.wav"}));
}

TEST_F(SchedulerTest, WhileSuppressedClicksPlayAndTheOthersWait) {
    sound_suppressed = 1;
    sound_effect_request = SND_SWITCH;
    Frame();
    EXPECT_EQ(Calls("play "), std::vector<std::string>{"play Avro Panel Click.wav"});
    // The second pass overwrites the pending altitude alert with the parking brake, so the parking
    // brake is the effect heard once the suppression ends.
    for (int32_t held : {SND_ALT_ALERT, SND_PARKING_BRAKE}) {
        Clear();
        sound_effect_request = held;
        flap_handle_sound_request = SND_FLAP_HANDLE;
        chime_request = kChimeSingle;
        Frame(3);
        EXPECT_TRUE(Calls("play ").empty());
        EXPECT_EQ(sound_effect_request, held);
        EXPECT_EQ(flap_handle_sound_request, SND_FLAP_HANDLE);
        EXPECT_EQ(chime_request, kChimeSingle);
    }
    // Back: the chime and the held effect on the first frame, the flap handle on the next.
    sound_suppressed = 0;
    Clear();
    // A chime and an effect can start in the same frame. The flap handle takes turns with the
    // effects, so it has to wait.
    Frame();
    EXPECT_EQ(Calls("play "), (std::vector<std::string>{"play Avro Single Chime.wav",
                                                        "play Avro Parking Brake.wav"}));
    Frame();
    EXPECT_EQ(Calls("play ").back(), "play Avro Flaphandle.wav");
    EXPECT_EQ(flap_handle_sound_request, SND_NONE);
}

// Serving a click during suppression must not let the flap handle through as well. Its request
// stays for when the sound is back.
TEST_F(SchedulerTest, ClickWhileSuppressedLeavesTheFlapHandlePending) {
    sound_suppressed = 1;
    sound_effect_request = SND_KNOB;
    flap_handle_sound_request = SND_FLAP_HANDLE;
    Frame();
    EXPECT_EQ(flap_handle_sound_request, SND_FLAP_HANDLE);
    EXPECT_EQ(Calls("play "), std::vector<std::string>{"play Avro Panel Click.wav"});
}

TEST_F(SchedulerTest, EffectAndFlapHandleTogetherPlayOneAfterTheOther) {
    struct Case {
        int32_t effect;
        const char* first;
    };
    for (const Case& c : {Case{SND_FLAP_HOWL_DOWN, "play Avro Flap Howl Down.wav"},
                          Case{SND_SWITCH, "play Avro Panel Click.wav"},
                          Case{SND_PARKING_BRAKE, "play Avro Parking Brake.wav"}}) {
        SCOPED_TRACE(c.first);
        Clear();
        sound_effect_request = c.effect;
        flap_handle_sound_request = SND_FLAP_HANDLE;
        Frame();
        EXPECT_EQ(Calls("play "), std::vector<std::string>{c.first});
        // The flap handle waits one frame, not for the first sound to end: that one lasts 0.1 s
        // and only 1/18 s has passed.
        Frame();
        EXPECT_EQ(Calls("play "), (std::vector<std::string>{c.first, "play Avro Flaphandle.wav"}));
        EXPECT_EQ(sound_effect_request, SND_NONE);
        EXPECT_EQ(flap_handle_sound_request, SND_NONE);
    }
}

TEST_F(SchedulerTest, ChannelTwoIsRefusedItsVolumeAndPlaysAtFull) {
    sound_effect_request = SND_FLAP_HOWL_UP;
    Frame();
    // 6000 is what SoundAttenuation gives for volume 300 at level 100. DirectSound volumes end at
    // 0, full volume, so the device turns it down, and the sound plays all the same.
    EXPECT_EQ(Count("volume Avro Flap Howl Up.wav 6000 refused"), 1);
    EXPECT_EQ(Count("play Avro Flap Howl Up.wav"), 1);
}

TEST_F(SchedulerTest, ReloadedChannelReleasesItsLastBufferOnTheNextPlay) {
    sound_effect_request = SND_SWITCH;
    Frame();
    sound_effect_request = SND_FGC_BUTTON;
    Frame();
    // The click's buffer stays in the slot after it has played and is released only when the next
    // sound needs the channel, before the new file is loaded.
    EXPECT_EQ(Calls(), (std::vector<std::string>{
                           "buffer Avro Panel Click.wav 1ch 8000Hz 16bit 1600B on Effect1",
                           "rewind Avro Panel Click.wav", "volume Avro Panel Click.wav 0",
                           "play Avro Panel Click.wav", "release Avro Panel Click.wav",
                           "buffer Avro Push Button.wav 1ch 8000Hz 16bit 1600B on Effect1",
                           "rewind Avro Push Button.wav", "volume Avro Push Button.wav 0",
                           "play Avro Push Button.wav"}));
}

TEST_F(SchedulerTest, MissingFileSilencesOnlyItsOwnSound) {
    std::filesystem::remove(root.Sounds() / "Avro Switch Click.wav");
    sound_effect_request = SND_RADIO_BUTTON;
    Frame();
    EXPECT_EQ(sound_effect_request, SND_NONE);  // cleared as if it had played
    // The slot is left empty, so the next effect loads into it as usual.
    EXPECT_EQ(g_pDSBufferEffect1, nullptr);
    sound_effect_request = SND_FGC_BUTTON;
    Frame();
    EXPECT_EQ(Calls("play "), std::vector<std::string>{"play Avro Push Button.wav"});
}

// A number the scheduler does not know is neither played nor cleared, and while it is pending the
// outside request behind it stays unread too.
TEST_F(SchedulerTest, UnknownEffectStaysPending) {
    sound_effect_request = 7;
    host.SetNamed("zv_play_sound", 1.0);
    Frame(2);
    EXPECT_EQ(sound_effect_request, 7);
    EXPECT_EQ(host.Named("zv_play_sound"), 1.0);
    EXPECT_TRUE(Calls().empty());
}

TEST_F(SchedulerTest, LoopedChimesLoopUntilStoppedAndSingleChimesPlayOnce) {
    chime_request = kChimeConfig;
    // Forty frames are about 2.2 s, many times the length of the tone. One loop call in all that
    // time shows that the chime is not started again each frame.
    Frame(40);
    EXPECT_EQ(Count("loop Avro Config.wav"), 1);
    uint32_t status = 0;
    ASSERT_TRUE(platform::GetSoundBufferStatus(g_pDSBufferConfig, &status));
    EXPECT_EQ(status, platform::kSoundStatusPlaying | platform::kSoundStatusLooping);
    // Asked again while looping: the kept buffer starts over.
    chime_request = kChimeConfig;
    Frame();
    // Both counts cover the two requests together: one load, because the buffer is kept, and two
    // rewinds, one for each start.
    EXPECT_EQ(Count("buffer Avro Config.wav 1ch 8000Hz 16bit 1600B on Config"), 1);
    EXPECT_EQ(Count("rewind Avro Config.wav"), 2);
    StopAndReleaseSlot(g_pDSBufferConfig);
    EXPECT_EQ(Count("stop Avro Config.wav"), 1);

    chime_request = kChimeSign;
    Frame();
    ASSERT_TRUE(platform::GetSoundBufferStatus(g_pDSBufferSign, &status));
    // Only the playing bit is set, so this chime ends by itself, unlike the config chime above.
    EXPECT_EQ(status, platform::kSoundStatusPlaying);
    Frame(3);  // a tenth of a second later the chime has ended
    ASSERT_TRUE(platform::GetSoundBufferStatus(g_pDSBufferSign, &status));
    EXPECT_EQ(status, 0u);
    EXPECT_EQ(chime_request, 0);
}

// A caution's single chime and a warning's or the signs' chime posted before one run of the
// scheduler, in either order: both are heard, the single chime after the sign chime on their
// shared channel.
TEST_F(SchedulerTest, ASingleChimeAndAnotherPostedTogetherAreBothHeard) {
    struct Case {
        int32_t first, second;
        const char* other;
    };
    for (const Case& c : {Case{kChimeSingle, kChimeTriple, "loop Avro Triple Chime.wav"},
                          Case{kChimeTriple, kChimeSingle, "loop Avro Triple Chime.wav"},
                          Case{kChimeSingle, kChimeConfig, "loop Avro Config.wav"},
                          Case{kChimeSingle, kChimeSign, "play Avro Sign.wav"}}) {
        SCOPED_TRACE(testing::Message() << c.first << " then " << c.second);
        // Reset before each pair, so that no looping chime or owed single chime carries over. The
        // log is emptied after it, to leave out any calls the reset makes.
        ResetSounds();
        platform::ClearRecordedSoundCalls();
        PostChime(c.first);
        PostChime(c.second);
        // The chime request holds one value, so a single chime posted with another is remembered
        // in single_chime_owed. Two frames give both their turn.
        Frame(2);
        EXPECT_EQ(Count(c.other), 1);
        EXPECT_EQ(Count("play Avro Single Chime.wav"), 1);
        EXPECT_EQ(chime_request, 0);
        // A debt left standing would sound the single chime again later.
        EXPECT_EQ(single_chime_owed, 0);
    }
}

// A looped warning chime stops with the simulator's sound (a pause, the sound off) and starts
// again when the sound is back while its warning is still unacknowledged; acknowledged meanwhile,
// it stays silent.
TEST_F(SchedulerTest, ALoopedChimeStopsWhileSoundsAreSuppressed) {
    for (const bool acknowledged : {false, true}) {
        SCOPED_TRACE(acknowledged ? "acknowledged during the pause" : "still unacknowledged");
        ResetSounds();
        platform::ClearRecordedSoundCalls();
        sound_suppressed = 0;
        // Stands for the warning not yet acknowledged; it decides whether the loop comes back
        // after the pause.
        attngettr_red = 1;
        chime_request = kChimeTriple;
        Frame(2);
        EXPECT_EQ(Count("loop Avro Triple Chime.wav"), 1);
        sound_suppressed = 1;
        Frame(5);
        // One stop in five suppressed frames: the first stops the chime and empties its slot, and
        // the others find nothing to stop.
        EXPECT_EQ(Count("stop Avro Triple Chime.wav"), 1);
        EXPECT_EQ(g_pDSBufferChime, nullptr);
        if (acknowledged) attngettr_red = 0;
        sound_suppressed = 0;
        Frame(2);
        // The count runs over the whole pass: 1 is the start before the pause, 2 adds the restart
        // after it.
        EXPECT_EQ(Count("loop Avro Triple Chime.wav"), acknowledged ? 1 : 2);
        EXPECT_EQ(g_pDSBufferChime != nullptr, !acknowledged);
    }
}

// A chime whose file is missing is given up at once, so it cannot block later chimes or be tried
// again every frame.
TEST_F(SchedulerTest, ChimeWhoseFileFailsIsCleared) {
    std::filesystem::remove(root.Sounds() / "Avro Triple Chime.wav");
    chime_request = kChimeTriple;
    Frame();
    EXPECT_EQ(chime_request, 0);
    EXPECT_EQ(g_pDSBufferChime, nullptr);
    StopAndReleaseSlot(g_pDSBufferChime);  // an empty slot: nothing to stop
    EXPECT_TRUE(Calls().empty());
}

TEST_F(SchedulerTest, WarningSoundsOffKeepsTheChimePending) {
    PlayWarningSounds = 0;
    chime_request = kChimeSingle;
    Frame(3);
    EXPECT_EQ(chime_request, kChimeSingle);
    EXPECT_TRUE(Calls().empty());
}

TEST_F(SchedulerTest, AttenuationFormula) {
    struct Case {
        int32_t volume, level, attenuation;
    };
    // The result is 30 times (volume * level / 100 - 100), in hundredths of a decibel as
    // DirectSound counts them. For 100 at 40 that is 30 times -60, or -1800. For 33 at 10 it is 30
    // times (3.3 - 100), or -2901: rounding 3.3 down to 3 first would give -2910.
    for (const Case& c :
         {Case{100, 100, 0}, Case{1, 100, -2970}, Case{300, 100, 6000}, Case{100, 40, -1800},
          Case{100, 80, -600}, Case{100, 10, -2700}, Case{100, 20, -2400}, Case{33, 10, -2901}}) {
        EXPECT_EQ(SoundAttenuation(c.volume, c.level), c.attenuation)
            << c.volume << " at " << c.level;
    }
}

TEST_F(SchedulerTest, OutsideRequestWaitsInItsVariableWhileAnEffectIsPending) {
    // This option holds back a click just as PlayEventSounds does, and the outside request waits
    // behind it.
    PlayCockpitSounds = 0;
    sound_effect_request = SND_SWITCH;
    host.SetNamed("zv_play_sound", 2.0);
    Frame();
    EXPECT_EQ(host.Named("zv_play_sound"), 2.0);
    PlayCockpitSounds = 1;
    // The pending click plays first. Only then is the outside variable read, and its push button
    // follows.
    Frame(2);
    EXPECT_EQ(Calls("play "),
              (std::vector<std::string>{"play Avro Panel Click.wav", "play Avro Push Button.wav"}));
}

}  // namespace
}  // namespace zvtest
