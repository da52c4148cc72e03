// Sound requests and the per-frame sound scheduler that plays and clears them. Nothing else plays
// a sound: a part of the system posts a request (or steps a sequence state) and the scheduler
// plays it on its next run.
#pragma once

#include <cstdint>
#include <string>

#include "platform/sound.h"

enum SoundEffectId : int32_t {
    SND_NONE = 0,
    SND_TEMP_KNOB = 2,
    SND_KNOB = 3,
    SND_FGC_BUTTON = 6,
    SND_FLAP_HANDLE = 11,
    SND_SWITCH = 13,
    SND_RADIO_BUTTON = 14,
    SND_ALT_ALERT = 16,
    SND_FLAP_HOWL_DOWN = 18,
    SND_FLAP_HOWL_UP = 19,
    SND_PARKING_BRAKE = 20,
    SND_AC_POWER_ON = 22,
    SND_COCKPIT_WINDOW = 23,
    SND_THRUST_LEVER_IDLE = 24,
    SND_THRUST_LEVER_CUTOFF = 25,
};

// The chimes of `chime_request`.
inline constexpr int32_t kChimeSingle = 12;
inline constexpr int32_t kChimeTriple = 15;
inline constexpr int32_t kChimeSign = 17;
inline constexpr int32_t kChimeConfig = 21;

// One pending request each; a new request replaces the pending one. An effect or chime whose
// option is off stays pending, and so do the altitude alert, the parking brake and the flap
// handle while sounds are suppressed.
extern int32_t sound_effect_request;
extern int32_t flap_handle_sound_request;
extern int32_t chime_request;
// A single chime that a later chime request replaced before it played: it is still owed, and
// plays with the next run of the chime player that leaves its channel free.
extern int32_t single_chime_owed;
// The looped chime (15 or 21) stopped while the simulator's sound is away, or 0.
extern int32_t looped_chime_paused;
// Posts a chime. A single chime and another chime pending together are both heard: a caution and
// a warning lit on one pass, or a caution lit while a warning's chime still waits.
void PostChime(int32_t chime);

// The channels: one slot each, null while empty. A reloaded channel is emptied and loaded afresh
// at every play; a kept one is loaded only while empty, and whoever stops its sound for good
// stops, releases and empties it (StopAndReleaseSlot).
extern platform::SoundBuffer* g_pDSBufferEffect1;
extern platform::SoundBuffer* g_pDSBufferEffect2;
extern platform::SoundBuffer* g_pDSBufferSign;
extern platform::SoundBuffer* g_pDSBufferChime;   // the triple chime, looped, kept
extern platform::SoundBuffer* g_pDSBufferConfig;  // the configuration warning, looped, kept
extern platform::SoundBuffer* g_pDSBufferGpws;
extern platform::SoundBuffer* g_pDSBufferAltCallout;
extern platform::SoundBuffer* g_pDSBufferAnnounce;
extern platform::SoundBuffer* g_pDSBufferGpuStartup;
extern platform::SoundBuffer* g_pDSBufferGpuIdle;
extern platform::SoundBuffer* g_pDSBufferGpuShut;
extern platform::SoundBuffer* g_pDSBufferApuStartup;
extern platform::SoundBuffer* g_pDSBufferApuRunning;
extern platform::SoundBuffer* g_pDSBufferApuShutdown;
extern platform::SoundBuffer* g_pDSBufferFlightdeck;
extern platform::SoundBuffer* g_pDSBufferPacks;
extern platform::SoundBuffer* g_pDSBufferGearDrag;
// Stops and releases the buffer a slot holds and empties it; an empty slot is left alone.
void StopAndReleaseSlot(platform::SoundBuffer*& slot);

// Channel volumes on a scale where 100 is full; constants of the module, clamped before use.
extern int32_t announce_volume, chime_volume, gear_drag_volume, effect_volume_1, effect_volume_2,
    gpws_volume, loop_sound_volume, flightdeck_volume;
// The attenuation in hundredths of a decibel for a volume at a level (percent of full):
// -30 x (100 - volume x level / 100), towards zero. Above 0 the device refuses it.
int32_t SoundAttenuation(int32_t volume, int32_t level_percent);

// Frame counters that space the voices; each drops by one a frame while above 0.
extern int32_t gpws_block_timer;
extern int32_t callout_block_timer;
extern int32_t announce_delay;

// The simulator-root path of a file of the sound folder.
std::string SoundFilePath(const std::string& file);
// Reloaded rule: empties the slot, loads the file into it, then rewinds, sets the attenuation
// and plays. False (slot empty) when the file did not load.
bool PlayReloaded(platform::SoundBuffer*& slot, const std::string& path, int32_t attenuation,
                  bool looped);
// Kept rule: loads the file only while the slot is empty. False when the slot stays empty.
bool LoadKept(platform::SoundBuffer*& slot, const std::string& path);
// Rewinds, sets the attenuation and plays what the slot holds (nothing when empty).
void StartSlot(platform::SoundBuffer* slot, int32_t attenuation, bool looped);

void PlaySoundEffects();
void play_chime_sound();

// The ground power unit, the APU and the ambience loops.
extern int32_t gpu_start_request, gpu_stop_request, apu_start_request, apu_stop_request;
extern int32_t gpu_sound_startup_playing, gpu_sound_idle_playing, apu_sound_startup_playing;
// The APU running sound's loop, held in `sound_playing_apu_running`: the module's record of what
// the buffer does, which a panel state's load does not overwrite (RestoreApuRunningSound).
enum ApuRunningSound : int32_t {
    kApuLoopOff = 0,      // not playing
    kApuLoopPlaying = 1,  // playing
    kApuLoopWaiting = 2,  // stopped until the simulator's sound comes back
};
extern int32_t sound_playing_apu_running;  // an ApuRunningSound
// A loop counts as playing from its start, even when its file did not load.
extern int32_t flightdeck_snd_playing;
extern int32_t packs_snd_playing;
extern int32_t gear_drag_snd_playing;
extern int32_t gear_drag_snd_level;  // 0, 10, 20, 40, 60, 80 or 100
// Phase 1 start-up, 2 idle or running loop, 3 shut-down; other phases do nothing.
void play_gpu_sound(int32_t phase);
void play_apu_sound(int32_t phase);
void play_flightdeck_sound();
void play_packs_sound();
void play_gear_drag_sound();
// The sound side of the APU and of the ground power unit. A start asks for the start-up sound
// unless that or the loop is already on. A switch-off withdraws a start-up not yet begun and
// stops whatever already plays, the start-up sound included: the loop that would follow it must
// not come on for a unit that is off.
void RequestApuStartSound();
void RequestApuStopSound();
// A loaded state's APU loop: started when it is to play and does not, stopped (with any start-up
// sound) when it is not to play. The loaded APU then starts or stops from its switch as usual.
void RestoreApuRunningSound(bool running);
void RequestGpuStopSound();
// Each stops its loop for good (stop, release, empty) and clears its playing mark.
void StopFlightdeckSound();
void StopPacksSound();
// The unit driven away: its start-up sound stops and its idle loop stops for good, without the
// shut-down sound, and a start not yet begun is withdrawn, so that no idle loop follows.
void SilenceGpu();
// The scheduler's steps for the unit, the APU and the gear drag.
void UpdateGpuSounds();
void UpdateApuSounds();
void UpdateGearDragSound();
void ResetLoopSounds();

// Plays through the sound device without checking it: call it only while one exists.
void UpdateSounds();
// Without a sound device: the GPWS still decides and lights its lamps, unheard.
void UpdateGpwsWithoutSound();

// Stops and empties every channel (the module unloads).
void ReleaseSoundChannels();
// Every request, channel, counter and state of the sounds back to load (buffers released).
void ResetSounds();
