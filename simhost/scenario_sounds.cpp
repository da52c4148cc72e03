// The sound commands of scenario scripts: the recording sound device and what it recorded.
#include <fstream>

#include "scenario.h"
#include "scenario_words.h"
#include "sound_record.h"

namespace simhost {

using scenario::Hex;
using scenario::ParseNumber;

const std::vector<ScenarioRunner::Command>& ScenarioRunner::SoundCommands() {
    static const std::vector<Command> kCommands = {
        {"sound-device", "sound-device record|none", 1, 1, &ScenarioRunner::RunSoundDevice},
        {"expect-sound", "expect-sound TEXT [N]", 1, 2, &ScenarioRunner::RunExpectSound},
        {"clear-sounds", "clear-sounds", 0, 0, &ScenarioRunner::RunClearSounds},
        {"print-sounds", "print-sounds", 0, 0, &ScenarioRunner::RunPrintSounds},
        {"save-sound-log", "save-sound-log FILE", 1, 1, &ScenarioRunner::RunSaveSoundLog},
        {"save-sound-mix", "save-sound-mix FILE", 1, 1, &ScenarioRunner::RunSaveSoundMix},
    };
    return kCommands;
}

bool ScenarioRunner::RunSoundDevice(const Words& w) {
    // sound-device record|none: before the module loads
    if (w[1] == "record" && !panel_.sound_recorded()) {
        NotCheckable("sound-device record (this module has no recording sound device)");
        return true;
    }
    Check(!loaded_ && (w[1] == "record" || w[1] == "none") &&
              panel_.EnableSoundRecording(w[1] == "record"),
          "sound device " + w[1] + " before load");
    return true;
}

bool ScenarioRunner::SoundNotRecorded(const std::string& command) {
    // Without the recording device there is nothing to check or to write.
    NotCheckable(command + " (this module has no recording sound device)");
    return true;
}

bool ScenarioRunner::RunExpectSound(const Words& w) {
    if (!panel_.sound_recorded()) return SoundNotRecorded(w[0]);
    double a = 0;
    // expect-sound TEXT [N]: recorded sound calls containing TEXT, N of them (or some)
    const bool counted = w.size() > 2;
    if (counted && !Number(w, 2, &a)) return false;
    long n = 0;
    for (const auto& c : panel_.sound_calls()) n += c.call.find(w[1]) != std::string::npos;
    Check(counted ? n == static_cast<long>(a) : n > 0, "sound \"" + w[1] + "\"" +
                                                           (counted ? " " + w[2] : "") + " (got " +
                                                           std::to_string(n) + ")");
    return true;
}

bool ScenarioRunner::RunClearSounds(const Words&) {
    KeepGoldenEvents();
    panel_.ClearSoundCalls();
    golden_sounds_from_ = 0;
    return true;
}

bool ScenarioRunner::RunPrintSounds(const Words&) {
    for (const auto& c : panel_.sound_calls())
        out_ << "  frame " << c.frame << " " << c.call << "\n";
    return true;
}

bool ScenarioRunner::RunSaveSoundLog(const Words& w) {
    if (!panel_.sound_recorded()) return SoundNotRecorded(w[0]);
    // save-sound-log FILE: every sound started, with its frame, volume and play mode; FILE
    // relative to the folder simhost started in
    std::ofstream file(StartPath(w[1]));
    Check(WriteSoundLog(panel_.sound_calls(), file), "sound log " + w[1] + " written");
    return true;
}

bool ScenarioRunner::RunSaveSoundMix(const Words& w) {
    if (!panel_.sound_recorded()) return SoundNotRecorded(w[0]);
    // save-sound-mix FILE: what played, mixed into one WAVE file
    Check(WriteSoundMix(panel_.SoundMix(), Panel::kSoundMixRate, StartPath(w[1])),
          "sound mix " + w[1] + " written");
    return true;
}

}  // namespace simhost
