#include "systems/systems_reset.h"

#include "systems/sound_scheduler.h"

void ResetSystemsState() {
    sound_effect_request = SND_NONE;
    flap_handle_sound_request = SND_NONE;
    chime_request = 0;
    sound_playing_apu_running = 0;
}
