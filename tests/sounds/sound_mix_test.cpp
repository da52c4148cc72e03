// The recording device's mix of what played: as long as the time that passed, silent until a
// sound starts, and the sound's own samples from the frame it started, at its volume.
#include "frame/avionics_state.h"
#include "frame/settings.h"
#include "sound_fixture.h"

namespace zvtest {
namespace {

class SoundMixTest : public SoundTest {
protected:
    void TearDown() override {
        platform::SetRecordingMixRate(0);
        SoundTest::TearDown();
    }
};

TEST_F(SoundMixTest, CalloutSamplesSitAtTheirFrame) {
    constexpr uint32_t kRate = 8000;
    constexpr size_t kPerFrame = 444;  // 8000 / 18, rounded
    // A square tone at full amplitude, 0.1 s: easy to find and to compare.
    ToneSpec tone{1, kRate, 16, 800, 1000.0};
    root.Add("Minimums.wav", tone);
    const std::vector<uint8_t> file = MakeToneWav(tone);
    platform::SetRecordingMixRate(kRate);
    host.SetToken(sound_tokens::kDecisionHeight, 200);
    AltCallApprMins = 0;  // only the one callout
    RA = 600;
    VS = -700;
    Frame(10);  // nothing to call at 600 ft
    RA = 220;
    Frame(8);
    const std::vector<int16_t>& mix = platform::RecordingMix();
    ASSERT_EQ(mix.size(), 18 * kPerFrame);
    for (size_t i = 0; i < 10 * kPerFrame; ++i) ASSERT_EQ(mix[i], 0) << i;
    // The callout started in frame 10 and its samples follow at full volume, one for one.
    for (size_t i = 0; i < 800; ++i) {
        const size_t at = 10 * kPerFrame + i;
        const int16_t sample = static_cast<int16_t>(file[44 + 2 * i] | file[45 + 2 * i] << 8);
        ASSERT_EQ(mix[at], sample) << i;
    }
    for (size_t i = 10 * kPerFrame + 800; i < mix.size(); ++i) ASSERT_EQ(mix[i], 0) << i;
}

}  // namespace
}  // namespace zvtest
