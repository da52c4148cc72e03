// The sounds that last: the ground power unit, the APU, the flight-deck and packs ambience and
// the landing-gear drag.
#include <algorithm>
#include <cstdio>

#include "frame/avionics_state.h"
#include "frame/data_exchange.h"
#include "frame/driver_state.h"
#include "frame/fsv.h"
#include "frame/named_variables.h"
#include "frame/settings.h"
#include "systems/mechanical_systems.h"
#include "systems/sound_scheduler.h"

// A request stays at 1 until the matching play function has started its sound or the request is
// withdrawn, so a file that fails to load is tried again on the next update.
int32_t gpu_start_request = 0;
int32_t gpu_stop_request = 0;
int32_t apu_start_request = 0;
int32_t apu_stop_request = 0;
int32_t gpu_sound_startup_playing = 0;
int32_t gpu_sound_idle_playing = 0;
int32_t apu_sound_startup_playing = 0;
// Unlike the 0/1 flags around it this has three states: off, playing, and waiting, in which the
// loop is stopped but still due to come back.
int32_t sound_playing_apu_running = kApuLoopOff;
int32_t flightdeck_snd_playing = 0;
int32_t packs_snd_playing = 0;
int32_t gear_drag_snd_playing = 0;
// The level last chosen for the gear drag. UpdateGearDragSound compares against it so that the
// buffer's volume is set only when the level changes.
int32_t gear_drag_snd_level = 0;

namespace {

constexpr int32_t kClosedLevel = 40;
constexpr int32_t kOpenLevel = 80;
constexpr int32_t kFullLevel = 100;
constexpr double kGearDownAndLocked = 12800.0;

void Log(const char* line) {
    if (LogFlightData == 1 && log_file) std::fputs(line, log_file);
}

// A missing buffer and a failed status read both give false, and the callers must then not rely on
// the status word.
bool Status(platform::SoundBuffer* buffer, uint32_t* status) {
    return buffer && platform::GetSoundBufferStatus(buffer, status);
}

// Playing as the stop steps see it: a status that cannot be read is not playing.
bool ReportsPlaying(platform::SoundBuffer* buffer) {
    uint32_t status = 0;
    return Status(buffer, &status) && (status & platform::kSoundStatusPlaying) != 0;
}

// Exactly 1: playing once, not looping.
bool ReportsPlayingOnce(platform::SoundBuffer* buffer, bool* readable) {
    // The separate readable result lets StartSteps tell a buffer that has stopped from one whose
    // state is unknown, and act only on the first.
    uint32_t status = 0;
    *readable = Status(buffer, &status);
    return *readable && status == platform::kSoundStatusPlaying;
}

// Raises the shared loop_sound_volume itself to at least 1, not a copy. A level other than 40
// counts as the open level, so the result has just two possible levels behind it.
int32_t LevelAttenuation(int32_t level) {
    loop_sound_volume = std::max(loop_sound_volume, 1);
    return SoundAttenuation(loop_sound_volume, level == kClosedLevel ? kClosedLevel : kOpenLevel);
}

void SetVolume(platform::SoundBuffer* buffer, int32_t attenuation) {
    if (buffer) platform::SetSoundBufferVolume(buffer, attenuation);
}

// The unit's and the APU's sounds are quieter with both cockpit windows closed in a cockpit view.
void FollowWindows(int32_t& level, platform::SoundBuffer* a, platform::SoundBuffer* b,
                   platform::SoundBuffer* c) {
    // The level is the caller's global, changed through the reference, and the test against it
    // limits the volume calls to the pass on which the windows or the view change. With one window
    // open the second test applies, whatever the view.
    const double fo = ReadNamedVar(NamedVar::zv_fo_window);
    const double cpt = ReadNamedVar(NamedVar::zv_cpt_window);
    if (fo == 0.0 && cpt == 0.0 && view_type <= 2 && level != kClosedLevel) {
        level = kClosedLevel;
        for (platform::SoundBuffer* buffer : {a, b, c}) SetVolume(buffer, LevelAttenuation(level));
    }
    if ((fo > 0.0 || cpt > 0.0 || view_type > 2) && level != kOpenLevel) {
        level = kOpenLevel;
        for (platform::SoundBuffer* buffer : {a, b, c}) SetVolume(buffer, LevelAttenuation(level));
    }
}

// The members are references to the globals, so StartSteps changes the real requests and flags
// even through a const UnitSounds, and sees a buffer slot as it is after a play call has filled
// it.
struct UnitSounds {
    int32_t& start_request;
    int32_t& stop_request;
    int32_t& startup_playing;
    int32_t& level;
    platform::SoundBuffer*& startup;
    platform::SoundBuffer*& loop;
    platform::SoundBuffer*& shutdown;
    void (*play)(int32_t phase);
};

// The order must match the members of UnitSounds: several neighbours share a type, so two swapped
// entries would still compile and drive the wrong sound.
UnitSounds Gpu() {
    return {gpu_start_request,     gpu_stop_request,   gpu_sound_startup_playing, gpu_sound_volume,
            g_pDSBufferGpuStartup, g_pDSBufferGpuIdle, g_pDSBufferGpuShut,        play_gpu_sound};
}
UnitSounds Apu() {
    return {apu_start_request,      apu_stop_request,      apu_sound_startup_playing,
            apu_sound_volume,       g_pDSBufferApuStartup, g_pDSBufferApuRunning,
            g_pDSBufferApuShutdown, play_apu_sound};
}

// The start and the end of the start-up, common to the unit and the APU.
void StartSteps(const UnitSounds& unit, bool apu) {
    if (unit.start_request == 1) {
        // A start that comes while the shutdown still sounds cuts it short. The stop request goes
        // too, or the stop steps later in the same update would begin the shutdown again.
        if (ReportsPlaying(unit.shutdown)) {
            unit.stop_request = 0;
            platform::StopSoundBuffer(unit.shutdown);
        }
        if (unit.loop) {
            // An unreadable status leaves the request pending, and the next update asks again. An
            // empty loop slot has no status to ask for, so the start-up is played straight away.
            bool readable = false;
            const bool once = ReportsPlayingOnce(unit.loop, &readable);
            if (readable && once) {
                unit.start_request = 0;
            } else if (readable) {
                if (apu) Log("play_apu_sound(1)\n");
                unit.play(1);
            }
        } else {
            unit.play(1);
        }
    }
    // The end of the start-up is found by polling: once its buffer no longer reports playing, the
    // flag is cleared and phase 2 begins the loop. While the status cannot be read the flag stays
    // set.
    if (unit.startup_playing == 1 && unit.startup) {
        bool readable = false;
        const bool once = ReportsPlayingOnce(unit.startup, &readable);
        if (readable && !once) {
            unit.startup_playing = 0;
            unit.play(2);
        }
    }
}

// Withdraws a pending start and asks for the stop when anything of the unit plays.
void RequestStop(int32_t& start_request, int32_t& stop_request, bool playing) {
    // The start is withdrawn even when nothing plays, so a unit switched off before its start-up
    // was heard gets no shutdown sound either.
    start_request = 0;
    if (stop_request == 0 && playing) stop_request = 1;
}

}  // namespace

void RequestApuStartSound() {
    // Ignored while a start is pending, the start-up plays, or the loop plays or waits, so
    // repeated calls cannot start the sound twice.
    if (apu_start_request == 0 && apu_sound_startup_playing == 0 &&
        sound_playing_apu_running == kApuLoopOff) {
        apu_start_request = 1;
    }
}

void RequestApuStopSound() {
    // A waiting loop counts as playing here, so that the stop steps get to clear the wait.
    // UpdateApu calls this on every pass with the switch off; once both states are off, no further
    // request is made.
    RequestStop(apu_start_request, apu_stop_request,
                apu_sound_startup_playing == 1 || sound_playing_apu_running != kApuLoopOff);
}

void RequestGpuStopSound() {
    RequestStop(gpu_start_request, gpu_stop_request,
                gpu_sound_startup_playing == 1 || gpu_sound_idle_playing == 1);
}

// Phase 1 is the start-up, 2 the idle loop and 3 the shutdown. Flags and requests change only
// after the sound has been loaded, and another phase number starts nothing.
void play_gpu_sound(int32_t phase) {
    const int32_t attenuation = LevelAttenuation(gpu_sound_volume);
    if (phase == 1) {
        if (!PlayReloaded(g_pDSBufferGpuStartup, SoundFilePath("Avro GPU Startup.wav"), attenuation,
                          false)) {
            return;
        }
        gpu_sound_startup_playing = 1;
        gpu_start_request = 0;
    } else if (phase == 2) {
        if (!LoadKept(g_pDSBufferGpuIdle, SoundFilePath("Avro GPU Idle.wav"))) return;
        StartSlot(g_pDSBufferGpuIdle, attenuation, true);
        gpu_sound_idle_playing = 1;
    } else if (phase == 3) {
        if (!LoadKept(g_pDSBufferGpuShut, SoundFilePath("Avro GPU Shut.wav"))) return;
        StartSlot(g_pDSBufferGpuShut, attenuation, false);
        gpu_stop_request = 0;
    }
}

// Same phases as play_gpu_sound. Phase 2 also serves to end a wait: it moves the loop's state from
// waiting to playing, and a failed load leaves it waiting.
void play_apu_sound(int32_t phase) {
    const int32_t attenuation = LevelAttenuation(apu_sound_volume);
    if (phase == 1) {
        if (!LoadKept(g_pDSBufferApuStartup, SoundFilePath("Avro APU Startup.wav"))) return;
        StartSlot(g_pDSBufferApuStartup, attenuation, false);
        apu_sound_startup_playing = 1;
        apu_start_request = 0;
    } else if (phase == 2) {
        if (!LoadKept(g_pDSBufferApuRunning, SoundFilePath("Avro APU Running.wav"))) return;
        StartSlot(g_pDSBufferApuRunning, attenuation, true);
        sound_playing_apu_running = kApuLoopPlaying;
        Log("Play==2  /   sound_playing_apu_running=1\n");
    } else if (phase == 3) {
        if (!LoadKept(g_pDSBufferApuShutdown, SoundFilePath("Avro APU Shutdown.wav"))) return;
        StartSlot(g_pDSBufferApuShutdown, attenuation, false);
        apu_stop_request = 0;
    }
}

void UpdateGpuSounds() {
    // The start steps come first: if the start-up has just ended, they begin the idle loop, and a
    // pending stop then silences that loop within the same pass.
    StartSteps(Gpu(), false);
    if (gpu_stop_request == 1) {
        if (ReportsPlaying(g_pDSBufferGpuStartup)) {
            platform::StopSoundBuffer(g_pDSBufferGpuStartup);
            gpu_sound_startup_playing = 0;
        }
        if (ReportsPlaying(g_pDSBufferGpuIdle)) {
            platform::StopSoundBuffer(g_pDSBufferGpuIdle);
            gpu_sound_idle_playing = 0;
        }
        play_gpu_sound(3);
    }
    // With both flags clear the windows are no longer followed, so a shutdown sound keeps the
    // level it was started with.
    if (gpu_sound_idle_playing == 1 || gpu_sound_startup_playing == 1) {
        FollowWindows(gpu_sound_volume, g_pDSBufferGpuIdle, g_pDSBufferGpuStartup,
                      g_pDSBufferGpuShut);
    }
}

void UpdateApuSounds() {
    StartSteps(Apu(), true);
    if (apu_stop_request == 1) {
        if (ReportsPlaying(g_pDSBufferApuStartup)) {
            platform::StopSoundBuffer(g_pDSBufferApuStartup);
            apu_sound_startup_playing = 0;
        }
        if (ReportsPlaying(g_pDSBufferApuRunning)) {
            Log("g_pDSBufferApuRunning->Stop();\n");
            platform::StopSoundBuffer(g_pDSBufferApuRunning);
            sound_playing_apu_running = kApuLoopOff;
        }
        // A loop waiting for the simulator's sound stays off once the APU is switched off.
        if (sound_playing_apu_running == kApuLoopWaiting) sound_playing_apu_running = kApuLoopOff;
        play_apu_sound(3);
    }
    if (sound_playing_apu_running == kApuLoopPlaying || apu_sound_startup_playing == 1) {
        FollowWindows(apu_sound_volume, g_pDSBufferApuRunning, g_pDSBufferApuShutdown,
                      g_pDSBufferApuStartup);
    }
    // The simulator's sound went away: the loop waits, and starts over when it is back.
    if (sound_playing_apu_running == kApuLoopPlaying && sound_enable_value == 0 &&
        ReportsPlaying(g_pDSBufferApuRunning)) {
        // The buffer is stopped but kept, and the state becomes waiting rather than off, so that
        // RequestApuStartSound does not take the APU for silent.
        platform::StopSoundBuffer(g_pDSBufferApuRunning);
        sound_playing_apu_running = kApuLoopWaiting;
    }
    if (sound_playing_apu_running == kApuLoopWaiting && sound_suppressed == 0) play_apu_sound(2);
}

void RestoreApuRunningSound(bool running) {
    if (running) {
        // An APU already running in the loaded state goes straight to its loop, without the
        // start-up. A loop that plays or waits is left as it is.
        if (sound_playing_apu_running == kApuLoopOff) play_apu_sound(2);
        return;
    }
    // Silently: the state loaded never heard its APU run down.
    apu_start_request = apu_stop_request = 0;
    if (ReportsPlaying(g_pDSBufferApuStartup)) platform::StopSoundBuffer(g_pDSBufferApuStartup);
    // With this flag and the loop's state both off, the stop that UpdateApu requests while the
    // switch is off finds nothing playing, and the restore stays silent.
    apu_sound_startup_playing = 0;
    StopAndReleaseSlot(g_pDSBufferApuRunning);
    sound_playing_apu_running = kApuLoopOff;
}

void play_gear_drag_sound() {
    gear_drag_volume = std::clamp(gear_drag_volume, 1, 100);
    if (LoadKept(g_pDSBufferGearDrag, SoundFilePath("Gear Drag.wav"))) {
        StartSlot(g_pDSBufferGearDrag, SoundAttenuation(gear_drag_volume, 10), true);
    }
    // Set even when the load failed, so that UpdateGearDragSound does not try the file again on
    // every pass. StopGearDrag clears it for the next attempt.
    gear_drag_snd_playing = 1;
}

namespace {

// The steps are tested from the top, so the first match wins: 110 gives 60. At 70 or less the
// level passed in is kept, so slowing from 75 to 65 stays at 20.
int32_t GroundLevel(double speed, int32_t level) {
    if (speed >= 140.0) return 100;
    if (speed > 120.0) return 80;
    if (speed > 100.0) return 60;
    if (speed > 80.0) return 40;
    if (speed > 70.0) return 20;
    return level;
}

// Works like GroundLevel, but on the nose gear's position: 7000 gives 60, and at 2000 or less the
// current level stays until the sound is stopped.
int32_t AirLevel(double nose, int32_t level) {
    if (nose >= 12800.0) return 100;
    if (nose >= 9600.0) return 80;
    if (nose >= 6400.0) return 60;
    if (nose >= 3200.0) return 40;
    if (nose > 2000.0) return 20;
    return level;
}

void StopGearDrag() {
    StopAndReleaseSlot(g_pDSBufferGearDrag);
    gear_drag_snd_playing = 0;
    gear_drag_snd_level = 0;
}

}  // namespace

void UpdateGearDragSound() {
    const double nose = fsv.gear_nose_pos();
    if (gear_drag_snd_playing == 0) {
        // The loop begins at level 10, the same level play_gear_drag_sound uses for its
        // attenuation. The sound settings are looked at only here, at the start, and the first
        // level step comes on a later pass.
        if (ias > 60.0 && nose > 1000.0 && sound_suppressed == 0) {
            gear_drag_snd_level = 10;
            if (PlayCockpitSounds == 1 && PlayGearDragSounds == 1) play_gear_drag_sound();
        }
        return;
    }
    const bool on_ground = fsv.on_ground() != 0;
    // In the air with the gear up and locked there is nothing left to drag.
    if ((on_ground && ias < 60.0) || sound_suppressed == 1 || (!on_ground && nose == 0.0)) {
        StopGearDrag();
        return;
    }
    int32_t level = gear_drag_snd_level;
    if (on_ground) {
        // On the ground, speed sets the level only with the nose gear at 12800 or beyond; short of
        // that the level is left alone.
        if (nose >= kGearDownAndLocked) level = GroundLevel(ias, level);
    } else {
        level = AirLevel(nose, level);
    }
    if (level == gear_drag_snd_level) return;
    gear_drag_volume = std::clamp(gear_drag_volume, 1, 100);
    SetVolume(g_pDSBufferGearDrag, SoundAttenuation(gear_drag_volume, level));
    gear_drag_snd_level = level;
}

void play_flightdeck_sound() {
    flightdeck_volume = std::max(flightdeck_volume, 1);
    // The restart request is used up here. UpdateAmbienceLoops reads it beforehand to start the
    // loop without the AC-power-on effect.
    if (ambience_restart_request == 1) ambience_restart_request = 0;
    if (LoadKept(g_pDSBufferFlightdeck, SoundFilePath("Avro Flightdeck.wav"))) {
        StartSlot(g_pDSBufferFlightdeck, SoundAttenuation(flightdeck_volume, kFullLevel), true);
    }
    // Set whether or not the file loaded, so a missing file is not tried on every pass;
    // play_packs_sound instead leaves its flag at 0 and is tried again.
    flightdeck_snd_playing = 1;
}

void play_packs_sound() {
    loop_sound_volume = std::max(loop_sound_volume, 1);
    if (!LoadKept(g_pDSBufferPacks, SoundFilePath("PacksOn.wav"))) return;
    StartSlot(g_pDSBufferPacks, SoundAttenuation(loop_sound_volume, kFullLevel), true);
    packs_snd_playing = 1;
}

void StopFlightdeckSound() {
    StopAndReleaseSlot(g_pDSBufferFlightdeck);
    flightdeck_snd_playing = 0;
}

void StopPacksSound() {
    StopAndReleaseSlot(g_pDSBufferPacks);
    packs_snd_playing = 0;
}

// Ends the unit's start-up and idle loop at once, without calling for the shutdown sound as the
// stop steps do.
void SilenceGpu() {
    gpu_start_request = 0;
    if (ReportsPlaying(g_pDSBufferGpuStartup)) platform::StopSoundBuffer(g_pDSBufferGpuStartup);
    gpu_sound_startup_playing = 0;
    StopAndReleaseSlot(g_pDSBufferGpuIdle);
    gpu_sound_idle_playing = 0;
}

// Resets the state alone and touches no buffer: a loop still sounding would play on while its flag
// reads off.
void ResetLoopSounds() {
    gpu_start_request = gpu_stop_request = apu_start_request = apu_stop_request = 0;
    gpu_sound_startup_playing = gpu_sound_idle_playing = apu_sound_startup_playing = 0;
    sound_playing_apu_running = kApuLoopOff;
    flightdeck_snd_playing = packs_snd_playing = 0;
    gear_drag_snd_playing = gear_drag_snd_level = 0;
}
