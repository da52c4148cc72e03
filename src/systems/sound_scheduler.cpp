#include "systems/sound_scheduler.h"

int32_t sound_effect_request = SND_NONE;
int32_t flap_handle_sound_request = SND_NONE;
int32_t chime_request = 0;

// The sounds come with the sound playback; until then requests stay pending.
void UpdateSounds() {}
