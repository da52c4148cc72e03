// A fresh module with the recording sound device and a simulator root folder of test tones.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../frame/frame_test_support.h"
#include "../sound_files.h"
#include "frame/module_entry.h"
#include "platform/sound.h"
#include "systems/sound_scheduler.h"

namespace zvtest {

// Host tokens the sound players read.
namespace sound_tokens {
constexpr uint32_t kOnGround = 60;
constexpr uint32_t kDecisionHeight = 615;
constexpr uint32_t kGsNeedle = 41;
constexpr uint32_t kNavFlags = 46;  // 0x80 localizer, 0x40 glideslope
constexpr uint32_t kFlapAngle = 907;
constexpr uint32_t kGearNose = 332, kGearLeft = 333, kGearRight = 334;
constexpr uint32_t kParkingBrake = 323;
constexpr double kGearDown = 16384.0;
}  // namespace sound_tokens

class SoundTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        RegisterNamedVariables();
        platform::EnableRecordingSoundDevice(true);
        direct_sound = platform::CreateSoundDevice();
        platform::ClearRecordedSoundCalls();
        CopyString(root.path().string().c_str(), sim_root_folder);
    }
    void TearDown() override {
        HostTest::TearDown();
        platform::ReleaseSoundDevice(direct_sound);
        direct_sound = nullptr;
        platform::EnableRecordingSoundDevice(false);
        platform::SetRecordingLockRefused(false);
        platform::SetRecordingLockSplit(0);
        platform::ClearRecordedSoundCalls();
    }

    // One frame of the driver gauge as far as the sounds go: the scheduler, then 1/18 s passes.
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            UpdateSounds();
            platform::AdvanceRecordingSoundClock(1.0 / 18.0);
        }
    }
    std::vector<std::string> Calls() const { return platform::RecordedSoundCalls(); }
    // The recorded calls that start with `prefix` ("play ", "loop ", "volume NAME").
    std::vector<std::string> Calls(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& call : platform::RecordedSoundCalls()) {
            if (call.rfind(prefix, 0) == 0) found.push_back(call);
        }
        return found;
    }
    int Count(const std::string& call) const {
        const auto& calls = platform::RecordedSoundCalls();
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
    void Clear() { platform::ClearRecordedSoundCalls(); }

    SoundRoot root;
};

}  // namespace zvtest
