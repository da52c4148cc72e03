// Sound requests and the per-frame sound scheduler that plays and clears them.
#pragma once

#include <cstdint>

#include "platform/sound.h"

enum SoundEffectId : int32_t {
    SND_NONE = 0,
    SND_TEMP_KNOB = 2,
    SND_KNOB = 3,
    SND_FGC_BUTTON = 6,
    SND_FLAP_HANDLE = 11,
    SND_SWITCH = 13,
    SND_RADIO_BUTTON = 14,
    SND_FLAP_HOWL_DOWN = 18,
    SND_FLAP_HOWL_UP = 19,
    SND_PARKING_BRAKE = 20,
    SND_THRUST_LEVER_IDLE = 24,
    SND_AC_POWER_ON = 22,
    SND_THRUST_LEVER_CUTOFF = 25,
};

// One pending request each; a new request replaces the pending one.
extern int32_t sound_effect_request;
extern int32_t flap_handle_sound_request;
extern int32_t chime_request;
// The looped chimes play in these slots (the triple chime and the configuration warning); null
// while nothing plays. Whoever stops one releases it and empties the slot.
extern platform::SoundBuffer* g_pDSBufferChime;
extern platform::SoundBuffer* g_pDSBufferConfig;
// Stops and releases the buffer a slot holds and empties it; an empty slot is left alone.
void StopAndReleaseSlot(platform::SoundBuffer*& slot);

// 1 while the APU running sound loops.
extern int32_t sound_playing_apu_running;
// The APU sound by phase; phase 2 is the running loop.
void play_apu_sound(int32_t phase);

// The loops that follow the aircraft's state: the flight-deck and packs ambience and the ground
// power unit's idle. A loop counts as playing from its start, even when its file did not load.
extern int32_t flightdeck_snd_playing;
extern int32_t packs_snd_playing;
extern int32_t gpu_sound_idle_playing;
void play_flightdeck_sound();
void play_packs_sound();
// Each stops its loop and empties its channel; a channel that holds nothing has nothing to stop,
// and only the playing mark clears.
void StopFlightdeckSound();
void StopPacksSound();
void StopGpuIdleSound();

// Plays through the sound device without checking it: call it only while one exists.
void UpdateSounds();
