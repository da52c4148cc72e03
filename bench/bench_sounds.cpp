// The sounds' cost on the simulator's thread: a one-shot sound is read from its file at every
// play, so the longest (a cabin announcement of about 5 MB) must load within 5 ms from a warm
// cache; and a frame with nothing to play (on the ground, every option on, the outside request
// variable read) must stay within 5 us. The recording device stands in for the sound card: it
// copies the samples as a sound card's buffer would take them. Heap allocations of the idle
// frame are counted: there must be none.
#include <benchmark/benchmark.h>

#include "../tests/sound_files.h"
#include "allocation_counter.h"
#include "cockpit/server_gauge.h"
#include "frame/avionics_state.h"
#include "frame/gauge_declarations.h"
#include "frame/module_entry.h"
#include "frame/named_variables.h"
#include "platform/sound.h"
#include "sim_host.h"
#include "systems/sound_scheduler.h"
#include "systems/systems_reset.h"
#include "systems/wav_loader.h"

using bench_alloc::allocations;

namespace {

struct SoundCockpit {
    SoundCockpit() {
        ImportTable.panel_services_entry.pointer = host.services();
        RegisterNamedVariables();
        ResetSystemsState();
        platform::EnableRecordingSoundDevice(true);
        direct_sound = platform::CreateSoundDevice();
        CopyString(root.path().string().c_str(), sim_root_folder);
        host.SetToken(60, 1);  // on the ground
        gsp = 0.0;
    }
    ~SoundCockpit() {
        ResetSystemsState();
        platform::ReleaseSoundDevice(direct_sound);
        direct_sound = nullptr;
        platform::EnableRecordingSoundDevice(false);
        platform::ClearRecordedSoundCalls();
        UnregisterNamedVariables();
        ImportTable.panel_services_entry.pointer = nullptr;
    }
    simhost::SimHost host;
    zvtest::SoundRoot root;
};

void BM_LoadLongAnnouncement(benchmark::State& state) {
    SoundCockpit cockpit;
    // 30 s of 44.1 kHz 16-bit stereo: 5.3 MB.
    cockpit.root.Add("long.wav", {2, 44100, 16, 44100 * 30, 440.0});
    const std::string path = SoundFilePath("long.wav");
    for (auto _ : state) {
        platform::SoundBuffer* buffer = LoadWavBuffer(path);
        if (!buffer) state.SkipWithError("not loaded");
        platform::ReleaseSoundBuffer(buffer);
        platform::ClearRecordedSoundCalls();
    }
    state.SetBytesProcessed(state.iterations() * 44100 * 30 * 4);
}
BENCHMARK(BM_LoadLongAnnouncement)->Unit(benchmark::kMillisecond);

void BM_IdleFrame(benchmark::State& state) {
    SoundCockpit cockpit;
    UpdateSounds();  // the variable's id is looked up once
    const long before = allocations.load();
    for (auto _ : state) UpdateSounds();
    const long allocated = allocations.load() - before;
    state.counters["allocations"] = static_cast<double>(allocated);
    if (allocated != 0) state.SkipWithError("the idle frame allocated");
}
BENCHMARK(BM_IdleFrame);

}  // namespace

BENCHMARK_MAIN();
