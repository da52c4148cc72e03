// The sound log simhost writes from the recording device's calls: one line a sound started,
// with its channel, the volume it started at and its play mode.
#include "sound_record.h"

#include <gtest/gtest.h>

#include <sstream>

namespace simhost {
namespace {

TEST(SoundRecordTest, OneLineASoundStartedWithItsChannelAndVolume) {
    const std::vector<Panel::SoundCall> calls = {
        {0, "create"},
        {74, "buffer Gear Drag.wav 1ch 8000Hz 8bit 8000B on GearDrag"},
        {74, "rewind Gear Drag.wav"},
        {74, "volume Gear Drag.wav -2700"},
        {74, "loop Gear Drag.wav"},
        {75, "volume Gear Drag.wav 0"},
        {90, "buffer Too Low, Gear.wav 1ch 8000Hz 8bit 7000B on Gpws"},
        {90, "volume Too Low, Gear.wav 6000 refused"},
        {90, "play Too Low, Gear.wav"},
        {91, "stop Gear Drag.wav"},
        {92, "buffer t.wav 2ch 22050Hz 16bit 3200B"},
        {92, "play t.wav"},
    };
    std::ostringstream log;
    ASSERT_TRUE(WriteSoundLog(calls, log));
    EXPECT_EQ(log.str(),
              "frame 74  GearDrag  Gear Drag.wav  volume -2700  looped\n"
              "frame 90  Gpws  Too Low, Gear.wav  volume 0  once\n"
              "frame 92  -  t.wav  volume 0  once\n");
}

// The demo's mix of a whole flight is kept at the sound set's rate: each sample the mean of the
// ones it stands for, the length in proportion, nothing made up above the mix's own rate.
TEST(SoundRecordTest, DownsampledMixKeepsLevelsAndLength) {
    std::vector<int16_t> mix(22050, 1000);
    mix[0] = -32768;
    mix[1] = -32768;
    mix[2] = -32768;
    std::vector<int16_t> low = DownsampleMix(mix, 22050, 8000);
    ASSERT_EQ(low.size(), 8000u);
    EXPECT_EQ(low[0], -32768);  // the first sample stands for mix[0] and mix[1]
    EXPECT_EQ(low[1], (-32768 + 2 * 1000) / 3);
    for (size_t i = 2; i < low.size(); ++i) ASSERT_EQ(low[i], 1000) << i;
    EXPECT_EQ(DownsampleMix(mix, 22050, 44100), mix);
    EXPECT_TRUE(DownsampleMix({}, 22050, 8000).empty());
}

}  // namespace
}  // namespace simhost
