#include "systems/sound_scheduler.h"

int32_t sound_effect_request = SND_NONE;
int32_t flap_handle_sound_request = SND_NONE;
int32_t chime_request = 0;
int32_t sound_playing_apu_running = 0;
int32_t flightdeck_snd_playing = 0;
int32_t packs_snd_playing = 0;
int32_t gpu_sound_idle_playing = 0;
platform::SoundBuffer* g_pDSBufferChime = nullptr;
platform::SoundBuffer* g_pDSBufferConfig = nullptr;

void StopAndReleaseSlot(platform::SoundBuffer*& slot) {
    if (!slot) return;
    platform::StopSoundBuffer(slot);
    platform::ReleaseSoundBuffer(slot);
    slot = nullptr;
}

// The loops' buffers come with the sound playback; until then a loop's channel stays empty and
// only its playing mark is kept, so that the systems logic starts and stops it as it will then.
void play_flightdeck_sound() { flightdeck_snd_playing = 1; }
void play_packs_sound() { packs_snd_playing = 1; }
void StopFlightdeckSound() { flightdeck_snd_playing = 0; }
void StopPacksSound() { packs_snd_playing = 0; }
void StopGpuIdleSound() { gpu_sound_idle_playing = 0; }

// The loop itself comes with the APU sounds; the state that it plays is kept from now on.
void play_apu_sound(int32_t phase) {
    if (phase == 2) sound_playing_apu_running = 1;
}

// The sounds come with the sound playback; until then requests stay pending.
void UpdateSounds() {}
