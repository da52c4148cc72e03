// GPWS alerts and altitude callouts as the crew hears them through the scheduler.
#include "systems/gpws_callouts.h"

#include "frame/avionics_state.h"
#include "frame/data_exchange.h"
#include "frame/settings.h"
#include "sound_fixture.h"
#include "systems/annunciators.h"
#include "systems/cockpit_timers.h"

namespace zvtest {
namespace {

using namespace sound_tokens;

// SetUp adds a tone for each of these, so silence in a test comes from the logic and not from an
// absent file. The missing-file test removes one again on purpose.
constexpr const char* kVoices[] = {"Pull Up.wav",
                                   "Sinkrate.wav",
                                   "Too Low, Gear.wav",
                                   "Too Low, Terrain.wav",
                                   "Too Low, Flaps.wav",
                                   "Glideslope.wav",
                                   "Approaching Decision Height.wav",
                                   "Minimums.wav",
                                   "2500.wav",
                                   "1000.wav",
                                   "500.wav",
                                   "400.wav",
                                   "300.wav",
                                   "100.wav",
                                   "60.wav",
                                   "50.wav",
                                   "40.wav",
                                   "30.wav",
                                   "20.wav",
                                   "10.wav"};

class GpwsTest : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        for (const char* file : kVoices) root.Add(file);
        // A moving aircraft and a decision height of 200 ft are the common start. Tests about the
        // decision height overwrite the token, with 0 standing for none set.
        gsp = 140;
        host.SetToken(kDecisionHeight, 200);
    }
    // Returns the calls since the last Clear in the order they were made, with the "play " prefix
    // kept, so expected values here carry it too.
    std::vector<std::string> Played() { return Calls("play "); }
};

TEST_F(GpwsTest, DescentAlertTable) {
    struct Case {
        double ra, vs, ias, nose, flaps;
        int32_t steep;
        const char* heard;  // "" none
    };
    // Several rows come in pairs around a limit. With the gear up at 300 ft, 189.9 kt gives the
    // gear warning and 190 kt the terrain one; at 180 kt the same change happens between 499 and
    // 500 ft. A descent of 300 fpm is too gentle where 400 fpm is enough.
    const Case cases[] = {
        {2400, -5500, 250, 0, 0, 0, "play Pull Up.wav"},
        {400, -2100, 150, kGearDown, 33, 0, "play Pull Up.wav"},
        {1500, -3600, 250, 0, 0, 0, "play Sinkrate.wav"},
        {2200, -4300, 250, 0, 0, 0, "play Sinkrate.wav"},
        {300, -400, 180, 0, 0, 0, "play Too Low, Gear.wav"},
        {300, -400, 200, 0, 0, 0, "play Too Low, Terrain.wav"},
        {300, -400, 189.9, 0, 0, 0, "play Too Low, Gear.wav"},
        {300, -400, 190, 0, 0, 0, "play Too Low, Terrain.wav"},
        {499, -400, 180, 0, 0, 0, "play Too Low, Gear.wav"},
        {500, -400, 180, 0, 0, 0, "play Too Low, Terrain.wav"},
        {800, -400, 150, 0, 0, 0, "play Too Low, Terrain.wav"},
        {300, -400, 150, kGearDown, 18, 0, "play Too Low, Flaps.wav"},
        {300, -400, 150, kGearDown, 24, 0, ""},
        {300, -300, 180, 0, 0, 0, ""},    // not descending fast enough
        {2500, -5500, 250, 0, 0, 0, ""},  // above the envelope
        // The steep approach softens the low pull-up and the sink rate only.
        {380, -2100, 150, kGearDown, 33, 1, ""},
        {1500, -3600, 250, 0, 0, 1, ""},
        {2400, -5500, 250, 0, 0, 1, "play Pull Up.wav"},
        {2200, -4300, 250, 0, 0, 1, "play Sinkrate.wav"},
        {300, -400, 180, 0, 0, 1, "play Too Low, Gear.wav"},
        {800, -400, 150, 0, 0, 1, "play Too Low, Terrain.wav"},
        {300, -400, 150, kGearDown, 18, 1, "play Too Low, Flaps.wav"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ra << " ft " << c.vs << " fpm " << c.ias << " kt");
        // An alert blocks the next one for a while, so without this reset a row would be silenced
        // by the alert of the row before.
        ResetSounds();
        Clear();
        RA = c.ra;
        VS = c.vs;
        ias = c.ias;
        s_app_selected = c.steep;
        host.SetToken(kGearNose, c.nose);
        host.SetToken(kFlapAngle, c.flaps);
        // Rows at 300 ft and near 2500 ft would otherwise also bring a height call, and a row
        // expecting silence would fail on it.
        AltCall300 = AltCall2500 = 0;  // keep the callouts out of this table
        Frame();
        const auto played = Played();
        // Takes the first sound of the single frame, or an empty string for none, which is how the
        // silent rows are written in the table.
        EXPECT_EQ(played.empty() ? "" : played.front(), std::string(c.heard));
    }
}

TEST_F(GpwsTest, PullUpRepeatsEvery54FramesWithItsLamps) {
    RA = 2400;
    VS = -5500;
    ias = 250;
    std::vector<int> frames;
    for (int frame = 0; frame < 170; ++frame) {
        // Clearing inside the loop makes the count below refer to this frame alone, so the frame
        // number noted is the one on which the voice started.
        Clear();
        Frame();
        if (Count("play Pull Up.wav") == 1) {
            frames.push_back(frame);
            EXPECT_EQ(gpws_pull_up_lamp_timer, 36);
            EXPECT_EQ(gpws_grndprox_lamp_timer, 36);
        }
    }
    // The first alert comes at once and the next ones at steps of 54. The run of 170 frames holds
    // the start at 162 and ends before 216, so four entries are expected.
    EXPECT_EQ(frames, (std::vector<int>{0, 54, 108, 162}));
}

// The GPWS decides and lights its lamps whatever the sound options: only the voice follows them.
TEST_F(GpwsTest, LampsLightWhateverTheSoundOptionsOnlyTheVoiceFollowsThem) {
    struct Case {
        int32_t cockpit, gpws, suppressed;
        bool heard;
    };
    for (const Case& c :
         {Case{1, 1, 0, true}, Case{1, 0, 0, false}, Case{0, 1, 0, false}, Case{1, 1, 1, false}}) {
        SCOPED_TRACE(testing::Message() << "cockpit sounds " << c.cockpit << " GPWS sounds "
                                        << c.gpws << " suppressed " << c.suppressed);
        ResetSounds();
        gpws_pull_up_lamp_timer = gpws_grndprox_lamp_timer = 0;
        Clear();
        PlayCockpitSounds = c.cockpit;
        PlayGpwsSounds = c.gpws;
        sound_suppressed = c.suppressed;
        RA = 2400;
        VS = -5500;
        ias = 250;
        std::vector<int> raised;
        for (int frame = 0; frame < 110; ++frame) {
            // Both timers are zeroed before each frame, so a value of 36 afterwards means the
            // alert was raised on this very frame and is not left over from an earlier one.
            gpws_pull_up_lamp_timer = gpws_grndprox_lamp_timer = 0;
            Frame();
            if (gpws_pull_up_lamp_timer == 36) raised.push_back(frame);
            EXPECT_EQ(gpws_grndprox_lamp_timer, gpws_pull_up_lamp_timer);
        }
        EXPECT_EQ(raised, (std::vector<int>{0, 54, 108}));
        // The record is not cleared inside the loop, so this counts the whole run: three voices
        // for the alerts at 0, 54 and 108, or none when an option mutes them, while the lamp
        // frames above stay the same.
        EXPECT_EQ(Count("play Pull Up.wav"), c.heard ? 3 : 0);
    }
}

TEST_F(GpwsTest, GlideslopeAlertBelowTheBeam) {
    RA = 600;
    VS = -700;
    ias = 140;
    host.SetToken(kGearNose, kGearDown);
    host.SetToken(kFlapAngle, 33);
    host.SetTokenInt(kNavFlags, 0xC0);
    struct Case {
        double ra, needle, cdi;
        int32_t flags;
        bool heard;
        int32_t on_ground = 0;
        double dh = 200;
    };
    // The needle limit depends on height: -100 is tolerated at 600 ft but alerts at 450 ft, while
    // -118 alerts at 600 ft too. A cdi of 50 or flags of 0x80 instead of 0xC0 silences it, and so
    // does being at 190 ft, under the decision height of 200. Rows that leave out the last two
    // fields are airborne with that 200 ft.
    for (const Case& c : {Case{600, -118, 0, 0xC0, true}, Case{600, -100, 0, 0xC0, false},
                          Case{450, -100, 0, 0xC0, true}, Case{450, -100, 50, 0xC0, false},
                          Case{450, -100, 0, 0x80, false}, Case{190, -120, 0, 0xC0, false},
                          // Far below the beam but still above 1000 ft: no alert yet.
                          Case{1050, -120, 0, 0xC0, false},
                          // No decision height set: low on the approach it sounds, on the
                          // runway never.
                          Case{5, -127, 0, 0xC0, true, 0, 0}, Case{0, -127, 0, 0xC0, false, 1, 0},
                          Case{3, -127, 0, 0xC0, false, 1, 0}}) {
        SCOPED_TRACE(testing::Message()
                     << c.ra << " ft needle " << c.needle << " on ground " << c.on_ground);
        ResetSounds();
        Clear();
        RA = c.ra;
        cdi = c.cdi;
        host.SetToken(kOnGround, c.on_ground);
        host.SetToken(kDecisionHeight, c.dh);
        host.SetToken(kGsNeedle, c.needle);
        host.SetTokenInt(kNavFlags, static_cast<uint32_t>(c.flags));
        // Calls the alert logic directly instead of running a whole frame, so height callouts play
        // no part in these rows.
        UpdateGpwsAlerts(true);
        EXPECT_EQ(Count("play Glideslope.wav"), c.heard ? 1 : 0);
    }
}

// A descent at a steady rate from `from` feet, one frame at a time, noting the frame of each
// callout heard.
std::vector<std::pair<int, std::string>> Descend(GpwsTest* test, double from, double to,
                                                 double fpm) {
    std::vector<std::pair<int, std::string>> heard;
    VS = fpm;
    RA = from;
    // The rate must be negative, or the height would not come down to `to` and the loop would not
    // end. The last frame runs at a height still above `to`.
    for (int frame = 0; RA > to; ++frame) {
        // Emptied before each update, so every call found afterwards belongs to the current frame
        // number.
        platform::ClearRecordedSoundCalls();
        UpdateSounds();
        // Moves the recorded sounds' clock on by one frame at 18 frames a second, in step with the
        // height change below.
        platform::AdvanceRecordingSoundClock(1.0 / 18.0);
        for (const std::string& call : platform::RecordedSoundCalls()) {
            if (call.rfind("play ", 0) == 0) heard.emplace_back(frame, call.substr(5));
        }
        // Feet per minute divided by 60 and 18 gives feet per frame. The height changes after the
        // update, so frame n was heard at from + n * fpm / 1080, which lets a caller turn a frame
        // number back into a height.
        RA += fpm / 60.0 / 18.0;
    }
    return heard;
}

TEST_F(GpwsTest, DecisionHeightCalloutsAndTheQuietAfterMinimums) {
    PlayGpwsSounds = 1;
    host.SetToken(kGearNose, kGearDown);
    host.SetToken(kFlapAngle, 33);
    ias = 130;
    // 700 fpm is 0.648 ft a frame.
    const auto heard = Descend(this, 289, 40, -700);
    ASSERT_GE(heard.size(), 4u);
    // Turns the frame back into feet: frame 14 gives 289 - 14 * 0.648 = 279.9, the first height at
    // or below 280. That is 80 ft above the decision height of 200.
    const double approaching_at = 289 - heard[0].first * 700.0 / 60 / 18;
    EXPECT_EQ(heard[0].second, "Approaching Decision Height.wav");
    EXPECT_NEAR(approaching_at, 280, 1);
    EXPECT_EQ(heard[1].second, "Minimums.wav");
    const double minimums_at = 289 - heard[1].first * 700.0 / 60 / 18;
    EXPECT_LE(minimums_at, 230);
    EXPECT_GE(minimums_at, 200);
    EXPECT_EQ(heard[2].second, "100.wav");
    // At 18 frames a second, 27 frames are one and a half seconds in which no height call may
    // follow "Minimums".
    EXPECT_GE(heard[2].first - heard[1].first, 27);
    EXPECT_EQ(heard[3].second, "60.wav");
    EXPECT_EQ(heard[4].second, "50.wav");
}

TEST_F(GpwsTest, NoDecisionHeightSetGivesNoDecisionHeightCalls) {
    PlayGpwsSounds = 1;
    host.SetToken(kGearNose, kGearDown);
    host.SetToken(kFlapAngle, 33);
    // Zero must mean that none is set. Taken as a real height, it would put the approaching call
    // 80 ft above zero, inside this descent from 120 ft.
    host.SetToken(kDecisionHeight, 0);
    ias = 130;
    std::vector<std::string> calls;
    for (const auto& [frame, call] : Descend(this, 120, 3, -700)) calls.push_back(call);
    // The whole list is compared, so an extra decision height call anywhere between the height
    // calls would fail the test as surely as a missing one.
    EXPECT_EQ(calls, (std::vector<std::string>{"100.wav", "60.wav", "50.wav", "40.wav", "30.wav",
                                               "20.wav", "10.wav"}));
}

TEST_F(GpwsTest, NoCalloutInLevelFlightOrAClimb) {
    // 500 ft is a callout height, and the next test hears it at -700 fpm. Here the vertical speed
    // alone keeps it quiet, and a sink of 20 fpm still counts as level.
    for (double vs : {-20.0, 0.0, 500.0}) {
        RA = 500;
        VS = vs;
        Frame(5);
    }
    EXPECT_TRUE(Played().empty());
}

TEST_F(GpwsTest, EachCalloutOncePerApproachAndTheGoAroundRearms) {
    host.SetToken(kGearNose, kGearDown);
    host.SetToken(kFlapAngle, 33);
    ias = 130;
    VS = -700;
    // Each height is held for two rounds of four frames. The second round must add nothing, since
    // the call has already been marked as done.
    for (double ra : {2500.0, 2500.0, 1000.0, 1000.0, 500.0, 500.0}) {
        RA = ra;
        Frame(4);
    }
    EXPECT_EQ(Played(),
              (std::vector<std::string>{"play 2500.wav", "play 1000.wav", "play 500.wav"}));
    // Go-around: just above 1000 ft the callouts below it re-arm; the 1000 call needs 1500 ft,
    // the 2500 call 3000 ft.
    RA = 1010;
    Frame();
    EXPECT_EQ(altcall_done[kCall500], 0);
    EXPECT_EQ(altcall_done[kCall1000], 1);
    // High enough for the 1000 ft call but not for the 2500 ft one, so the flags are seen to clear
    // separately: 1 means already called, 0 ready again.
    RA = 1600;
    Frame();
    EXPECT_EQ(altcall_done[kCall1000], 0);
    EXPECT_EQ(altcall_done[kCall2500], 1);
    RA = 3100;
    Frame();
    EXPECT_EQ(altcall_done[kCall2500], 0);
    // Forgets the first approach, so the comparison below covers the second one alone and proves
    // that the cleared flags bring the calls back.
    Clear();
    for (double ra : {2500.0, 1000.0, 500.0}) {
        RA = ra;
        Frame(4);
    }
    EXPECT_EQ(Played(),
              (std::vector<std::string>{"play 2500.wav", "play 1000.wav", "play 500.wav"}));
}

TEST_F(GpwsTest, AlertAndCalloutEachOnItsOwnChannelInOneFrame) {
    RA = 300;
    VS = -400;
    ias = 180;
    Frame();
    // The gear alert comes first and the height call follows in the same frame; neither waits for
    // the other or replaces it. The comparison also fixes this order.
    EXPECT_EQ(Played(), (std::vector<std::string>{"play Too Low, Gear.wav", "play 300.wav"}));
}

// The same flight state gives both an alert and a callout in the test before, so the silence over
// three frames is due to the option.
TEST_F(GpwsTest, GpwsOptionOffSilencesAlertsAndCallouts) {
    PlayGpwsSounds = 0;
    RA = 300;
    VS = -400;
    ias = 180;
    Frame(3);
    EXPECT_TRUE(Played().empty());
}

TEST_F(GpwsTest, MissingFileStillSetsTheCountersAndLamps) {
    std::filesystem::remove(root.Sounds() / "Pull Up.wav");
    RA = 2400;
    VS = -5500;
    Frame();
    // The block of 54 frames is set although no voice could start, so the alert keeps its rhythm,
    // and its lamps, without the file. The channel slot stays null, which later code must accept.
    EXPECT_EQ(gpws_block_timer, 54);
    EXPECT_EQ(gpws_pull_up_lamp_timer, 36);
    EXPECT_EQ(g_pDSBufferGpws, nullptr);
}

}  // namespace
}  // namespace zvtest
