#include "systems/sound_scheduler.h"

#include <algorithm>

#include "fms/avionics_update.h"
#include "frame/avionics_state.h"
#include "frame/data_exchange.h"
#include "frame/fsv.h"
#include "frame/host_services.h"
#include "frame/module_entry.h"
#include "frame/named_variables.h"
#include "frame/settings.h"
#include "systems/annunciators.h"
#include "systems/crew_callouts.h"
#include "systems/gpws_callouts.h"
#include "systems/wav_loader.h"

int32_t sound_effect_request = SND_NONE;
int32_t flap_handle_sound_request = SND_NONE;
int32_t chime_request = 0;
int32_t single_chime_owed = 0;
int32_t looped_chime_paused = 0;

platform::SoundBuffer* g_pDSBufferEffect1 = nullptr;
platform::SoundBuffer* g_pDSBufferEffect2 = nullptr;
platform::SoundBuffer* g_pDSBufferSign = nullptr;
platform::SoundBuffer* g_pDSBufferChime = nullptr;
platform::SoundBuffer* g_pDSBufferConfig = nullptr;
platform::SoundBuffer* g_pDSBufferGpws = nullptr;
platform::SoundBuffer* g_pDSBufferAltCallout = nullptr;
platform::SoundBuffer* g_pDSBufferAnnounce = nullptr;
platform::SoundBuffer* g_pDSBufferGpuStartup = nullptr;
platform::SoundBuffer* g_pDSBufferGpuIdle = nullptr;
platform::SoundBuffer* g_pDSBufferGpuShut = nullptr;
platform::SoundBuffer* g_pDSBufferApuStartup = nullptr;
platform::SoundBuffer* g_pDSBufferApuRunning = nullptr;
platform::SoundBuffer* g_pDSBufferApuShutdown = nullptr;
platform::SoundBuffer* g_pDSBufferFlightdeck = nullptr;
platform::SoundBuffer* g_pDSBufferPacks = nullptr;
platform::SoundBuffer* g_pDSBufferGearDrag = nullptr;

int32_t announce_volume = 100;
int32_t chime_volume = 100;
int32_t gear_drag_volume = 100;
int32_t effect_volume_1 = 100;
int32_t effect_volume_2 = 300;
int32_t gpws_volume = 100;
int32_t loop_sound_volume = 100;
int32_t flightdeck_volume = 100;

int32_t gpws_block_timer = 0;
int32_t callout_block_timer = 0;
int32_t announce_delay = 0;

namespace {

constexpr const char* kSoundFolder = "\\Zarvelle\\Sounds\\ZV146\\";
constexpr int32_t kFullLevel = 100;

struct EffectRow {
    int32_t id;
    const char* file;
    int32_t channel;
    bool held;  // waits while sounds are suppressed
};
constexpr EffectRow kEffects[] = {
    {SND_TEMP_KNOB, "Avro Panel Click.wav", 1, false},
    {SND_KNOB, "Avro Panel Click.wav", 1, false},
    {SND_SWITCH, "Avro Panel Click.wav", 1, false},
    {SND_FGC_BUTTON, "Avro Push Button.wav", 1, false},
    {SND_RADIO_BUTTON, "Avro Switch Click.wav", 1, false},
    {SND_AC_POWER_ON, "Avro AC Power On.wav", 1, false},
    {SND_COCKPIT_WINDOW, "Avro Cockpit Window.wav", 1, false},
    {SND_THRUST_LEVER_IDLE, "Avro Thrust-Lever-Idle.wav", 1, false},
    {SND_THRUST_LEVER_CUTOFF, "Avro Thrust-Lever-Cutoff.wav", 1, false},
    {SND_ALT_ALERT, "Avro Alt Alert.wav", 1, true},
    {SND_PARKING_BRAKE, "Avro Parking Brake.wav", 1, true},
    {SND_FLAP_HOWL_DOWN, "Avro Flap Howl Down.wav", 2, false},
    {SND_FLAP_HOWL_UP, "Avro Flap Howl Up.wav", 2, false},
};
constexpr const char* kFlapHandleFile = "Avro Flaphandle.wav";

const EffectRow* FindEffect(int32_t id) {
    for (const EffectRow& row : kEffects) {
        if (row.id == id) return &row;
    }
    return nullptr;
}

// "zv_play_sound" values 1..6.
constexpr int32_t kOutsideRequests[] = {SND_KNOB,          SND_FGC_BUTTON,  SND_RADIO_BUTTON,
                                        SND_PARKING_BRAKE, SND_FLAP_HANDLE, SND_COCKPIT_WINDOW};

void TakeOutsideRequest() {
    // A name the host does not know has no value to read or write.
    int32_t& id = NamedVarId(NamedVar::zv_play_sound);
    id = check_named_variable(NamedVarName(NamedVar::zv_play_sound));
    if (id < 0) return;
    const double value = get_named_variable_value(id);
    if (!(value > 0.0)) return;
    const int32_t whole = TruncateToInt(value);
    if (whole >= 1 && whole <= 6) {
        const int32_t request = kOutsideRequests[whole - 1];
        if (request == SND_FLAP_HANDLE) {
            flap_handle_sound_request = SND_FLAP_HANDLE;
        } else {
            sound_effect_request = request;
        }
    }
    set_named_variable_value(id, 0.0);
}

void CountDown(int32_t& counter, int32_t frames) {
    if (counter > 0) counter = std::max(0, counter - frames);
}

// The delays between callouts are counted in frames of 18 a second. A host drawing fewer frames
// moves the tick on by several between two calls; each of those ticks counts as a frame, so that
// the rotate call does not come seconds after VR. Faster frames, and gaps longer than a second,
// count one as always.
double sound_last_tick = -999.0;
int32_t FramesPassed() {
    const double tick = fsv.tick18();
    const double elapsed = tick - sound_last_tick;
    sound_last_tick = tick;
    return elapsed >= 2.0 && elapsed <= 18.0 ? static_cast<int32_t>(elapsed) : 1;
}

bool On(int32_t option) { return option == 1; }

struct ChannelName {
    platform::SoundBuffer** slot;
    const char* name;
};
constexpr ChannelName kChannels[] = {
    {&g_pDSBufferEffect1, "Effect1"},
    {&g_pDSBufferEffect2, "Effect2"},
    {&g_pDSBufferSign, "Sign"},
    {&g_pDSBufferChime, "Chime"},
    {&g_pDSBufferConfig, "Config"},
    {&g_pDSBufferGpws, "Gpws"},
    {&g_pDSBufferAltCallout, "AltCallout"},
    {&g_pDSBufferAnnounce, "Announce"},
    {&g_pDSBufferGpuStartup, "GpuStartup"},
    {&g_pDSBufferGpuIdle, "GpuIdle"},
    {&g_pDSBufferGpuShut, "GpuShut"},
    {&g_pDSBufferApuStartup, "ApuStartup"},
    {&g_pDSBufferApuRunning, "ApuRunning"},
    {&g_pDSBufferApuShutdown, "ApuShutdown"},
    {&g_pDSBufferFlightdeck, "Flightdeck"},
    {&g_pDSBufferPacks, "Packs"},
    {&g_pDSBufferGearDrag, "GearDrag"},
};

// The slot's name, for the sound log.
const char* NameOf(platform::SoundBuffer* const& slot) {
    for (const ChannelName& channel : kChannels) {
        if (channel.slot == &slot) return channel.name;
    }
    return "";
}

void PlayEffect(platform::SoundBuffer*& slot, const char* file, int32_t volume) {
    PlayReloaded(slot, SoundFilePath(file), SoundAttenuation(volume, kFullLevel), false);
}

}  // namespace

int32_t SoundAttenuation(int32_t volume, int32_t level_percent) {
    const int64_t scaled = static_cast<int64_t>(volume) * level_percent;
    return static_cast<int32_t>(-(30 * (10000 - scaled)) / 100);
}

void StopAndReleaseSlot(platform::SoundBuffer*& slot) {
    if (!slot) return;
    platform::StopSoundBuffer(slot);
    platform::ReleaseSoundBuffer(slot);
    slot = nullptr;
}

std::string SoundFilePath(const std::string& file) {
    return std::string(sim_root_folder) + kSoundFolder + file;
}

void StartSlot(platform::SoundBuffer* slot, int32_t attenuation, bool looped) {
    if (!slot) return;
    platform::RewindSoundBuffer(slot);
    // A volume the device refuses leaves the buffer at full volume; it still plays.
    platform::SetSoundBufferVolume(slot, attenuation);
    platform::PlaySoundBuffer(slot, looped);
}

bool PlayReloaded(platform::SoundBuffer*& slot, const std::string& path, int32_t attenuation,
                  bool looped) {
    platform::ReleaseSoundBuffer(slot);
    slot = LoadWavBuffer(path, NameOf(slot));
    StartSlot(slot, attenuation, looped);
    return slot != nullptr;
}

bool LoadKept(platform::SoundBuffer*& slot, const std::string& path) {
    if (!slot) slot = LoadWavBuffer(path, NameOf(slot));
    return slot != nullptr;
}

// One sound per path and per frame: an effect goes before a flap-handle request, which then
// plays on a later frame (as it does beside a flap howl), and a request is cleared only when its
// own sound played or failed to load.
void PlaySoundEffects() {
    effect_volume_1 = std::max(effect_volume_1, 1);
    effect_volume_2 = std::max(effect_volume_2, 1);
    const EffectRow* effect = FindEffect(sound_effect_request);
    if (effect && effect->channel == 2) {
        PlayEffect(g_pDSBufferEffect2, effect->file, effect_volume_2);
        sound_effect_request = SND_NONE;
        return;
    }
    const bool suppressed = sound_suppressed != 0;
    if (effect && (!effect->held || !suppressed)) {
        PlayEffect(g_pDSBufferEffect1, effect->file, effect_volume_1);
        sound_effect_request = SND_NONE;
        return;
    }
    if (!suppressed && flap_handle_sound_request == SND_FLAP_HANDLE) {
        PlayEffect(g_pDSBufferEffect1, kFlapHandleFile, effect_volume_1);
        flap_handle_sound_request = SND_NONE;
    }
}

void PostChime(int32_t chime) {
    // A single chime never replaces another pending chime either: it is owed beside it.
    if (chime == kChimeSingle && chime_request > 0 && chime_request != kChimeSingle) {
        single_chime_owed = 1;
        return;
    }
    if (chime_request == kChimeSingle && chime != kChimeSingle) single_chime_owed = 1;
    chime_request = chime;
}

void play_chime_sound() {
    chime_volume = std::clamp(chime_volume, 1, 100);
    const int32_t attenuation = SoundAttenuation(chime_volume, kFullLevel);
    const int32_t chime = chime_request;
    chime_request = 0;
    bool sign_channel_used = false;
    if (chime == kChimeConfig || chime == kChimeTriple) {
        platform::SoundBuffer*& slot = chime == kChimeConfig ? g_pDSBufferConfig : g_pDSBufferChime;
        const char* file = chime == kChimeConfig ? "Avro Config.wav" : "Avro Triple Chime.wav";
        if (LoadKept(slot, SoundFilePath(file))) StartSlot(slot, attenuation, true);
    } else if (chime == kChimeSingle || chime == kChimeSign) {
        const char* file = chime == kChimeSingle ? "Avro Single Chime.wav" : "Avro Sign.wav";
        PlayReloaded(g_pDSBufferSign, SoundFilePath(file), attenuation, false);
        sign_channel_used = true;
    }
    // The owed single chime shares the sign channel, whose one buffer a second play would cut
    // off: it waits for a run of its own then.
    if (single_chime_owed != 0 && !sign_channel_used) {
        single_chime_owed = 0;
        PlayReloaded(g_pDSBufferSign, SoundFilePath("Avro Single Chime.wav"), attenuation, false);
    }
}

namespace {
// A looped warning chime stops with the simulator's sound (a pause, the sound off) and starts
// again with it while its warning is still unacknowledged.
void PauseLoopedChimes() {
    if (sound_suppressed != 0) {
        for (int32_t chime : {kChimeConfig, kChimeTriple}) {
            platform::SoundBuffer*& slot =
                chime == kChimeConfig ? g_pDSBufferConfig : g_pDSBufferChime;
            if (!slot) continue;
            StopAndReleaseSlot(slot);
            // The triple chime goes before the configuration chime, as when both are due.
            if (looped_chime_paused != kChimeTriple) looped_chime_paused = chime;
        }
        return;
    }
    if (looped_chime_paused == 0) return;
    if (attngettr_red == 1) PostChime(looped_chime_paused);
    looped_chime_paused = 0;
}

// The steep approach softens only the alerts it makes wrong (the low pull-up and the sink rate,
// inside the GPWS); the others still guard it. The GPWS lights its lamps whatever the sound
// options and with no sound device at all: only its voice follows them.
void StepGpws(int32_t frames, bool voice) {
    CountDown(gpws_block_timer, frames);
    if (gpws_block_timer == 0) UpdateGpwsAlerts(voice);
}
}  // namespace

void UpdateSounds() {
    PauseLoopedChimes();
    if (sound_effect_request == SND_NONE) TakeOutsideRequest();
    const int32_t frames = FramesPassed();
    CountDown(callout_block_timer, frames);
    CountDown(announce_delay, frames);
    RearmAltitudeCallouts();

    const bool cockpit = On(PlayCockpitSounds);
    const bool gpws = cockpit && On(PlayGpwsSounds);
    StepGpws(frames, gpws && sound_suppressed == 0);
    if (sound_suppressed == 0) {
        if (callout_block_timer == 0 && gpws) UpdateAltitudeCallouts();
        if (announce_delay == 0 && cockpit) UpdateAnnouncementsAndCallouts();
        if ((chime_request > 0 || single_chime_owed != 0) && cockpit && On(PlayWarningSounds))
            play_chime_sound();
    }
    if ((sound_effect_request > 0 || flap_handle_sound_request > 0) && cockpit &&
        On(PlayEventSounds)) {
        PlaySoundEffects();
    }
    UpdateGpuSounds();
    UpdateApuSounds();
    UpdateGearDragSound();
}

void UpdateGpwsWithoutSound() { StepGpws(FramesPassed(), false); }

void ReleaseSoundChannels() {
    for (const ChannelName& channel : kChannels) StopAndReleaseSlot(*channel.slot);
}

void ResetSounds() {
    sound_effect_request = SND_NONE;
    flap_handle_sound_request = SND_NONE;
    chime_request = 0;
    single_chime_owed = 0;
    looped_chime_paused = 0;
    ReleaseSoundChannels();
    announce_volume = chime_volume = gear_drag_volume = effect_volume_1 = 100;
    effect_volume_2 = 300;
    gpws_volume = loop_sound_volume = flightdeck_volume = 100;
    gpws_block_timer = callout_block_timer = announce_delay = 0;
    sound_last_tick = -999.0;
    ResetLoopSounds();
    ResetGpwsCallouts();
    ResetCrewCallouts();
}
