// The panel system of the simulated host: places gauges, calls them in the simulator's order,
// keeps the simulation clock and passes mouse clicks to mouse rectangles.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "frame/tokens.h"
#include "module_image.h"
#include "sim_host.h"
#include "surfaces.h"

namespace simhost {

// Token ids the host keeps up to date itself.
constexpr uint32_t kTokenTick18 = TokenId(Token::tick18);
constexpr uint32_t kTokenSimTime = TokenId(Token::sim_time);

struct GaugeInstance {
    GaugeHeader header;  // the host's copy, with this placement's parameter string
    std::string parameters;
};

class Panel {
public:
    Panel(SimHost& host, const ModuleImage& module);

    // The host writes its service table into ImportTable and calls ModuleInit.
    void Load();
    // ModuleDeinit.
    void Unload();
    // The module file is freed and mapped again, as a simulator does between two flights:
    // ReleaseModule before the old image is freed, ReplaceModule with the new one. The placed
    // gauges, their surfaces and drawn strings go with the old image; the clock, the simulator's
    // state, the recorded sound calls and the mix so far stay, and a recording sound device
    // stays recording.
    void ReleaseModule();
    void ReplaceModule(const ModuleImage& module);

    // Places one gauge (by its name in the gauge table) with a parameter string; false when the
    // module has no such gauge.
    bool Place(const std::string& name, const std::string& parameters = "");
    // Places every distinct gauge of the table once.
    void PlaceAll();

    void Install();     // before-install (2) and the install routine, for every placed gauge
    void Initialize();  // before-initialise (4) and the initialise routine
    void Connect();     // the panel window connects (14)
    void Disconnect();  // the panel window disconnects (15)
    void Kill();        // the kill routine

    // One frame: the clock advances, then every gauge gets before-update (6) and its update
    // routine, then before-draw (10) and its draw routine.
    void Frame();
    void RunSeconds(double seconds);

    // Gauge names in these calls may carry "#k" for the k-th placed instance of that name (from
    // 1); without it they mean the first.
    // A mouse click at gauge pixels (x, y) of the first placed gauge of that name; returns false
    // when no rectangle there accepts the flags.
    bool Click(const std::string& gauge, int x, int y, uint32_t mouse_flags);

    double sim_time() const { return sim_time_; }
    // The length of every frame, or of the last one while lengths are drawn at random.
    double frame_seconds = 1.0 / 18.0;
    // Each later frame's length drawn uniformly in [min, max) seconds, the same lengths for the
    // same seed on every build; FixedFrameLengths returns to frame_seconds.
    void RandomFrameLengths(double min_seconds, double max_seconds, uint32_t seed);
    void FixedFrameLengths() { random_frames_ = false; }
    uint64_t frame_count() const { return frame_count_; }
    std::vector<GaugeInstance>& instances() { return instances_; }
    GaugeInstance* Find(const std::string& name);
    const ModuleImage& module() const { return module_; }

    // Runs before each frame's gauge calls with the frame's length (the simulated aircraft).
    std::function<void(double seconds)> before_frame;

    // Where the module's time goes, for benchmarks. Set `timed_frame` and every frame reports how
    // long each placed gauge took in its update (before-update and the update routine) and in its
    // draw (before-draw and the draw routine), by instance index, and the host's own work around
    // them; set `timed_step` and the lifecycle steps and clicks report theirs ("connect",
    // "click GNLU" ...). Unset, nothing is timed.
    struct FrameTimes {
        std::vector<double> update_seconds;
        std::vector<double> draw_seconds;
        double host_seconds = 0.0;  // the aircraft, clock tokens, sounds, surfaces, drawn strings
    };
    std::function<void(const FrameTimes&)> timed_frame;
    // The clock the times are read from, in seconds (a benchmark on a busy machine takes the
    // thread's CPU time); the steady clock when null.
    double (*timing_clock)() = nullptr;
    std::function<void(const std::string& step, double seconds)> timed_step;

    // The module's images and the surfaces of drawn elements, prepared before every pre-draw.
    ModuleBitmaps bitmaps;
    ElementSurfaces surfaces;
    // The strings a placed gauge drew in its last frame in which it drew at all; null when the
    // module records no strings (the Windows module) or the gauge has not drawn yet.
    const std::vector<gfx::DrawnString>* DrawnText(const std::string& name) const;
    // The same by the instance's index.
    const std::vector<gfx::DrawnString>* DrawnTextAt(size_t index) const;
    bool text_recorded() const { return module_.drawn_strings != nullptr; }
    bool sound_recorded() const { return module_.sound_record != nullptr; }
    // Frames in which the placed gauge at `index` drew at all; 0 when the module records no
    // strings (it cannot be told).
    uint64_t DrawCount(size_t index) const {
        return index < drawn_text_.size() ? drawn_text_[index].draws : 0;
    }

    // The recording sound device: switched on before the module loads, it hears every call the
    // module makes; each frame lets its time pass and takes its calls with the frame number,
    // and mixes what played at `kSoundMixRate` samples a second.
    static constexpr uint32_t kSoundMixRate = 22050;
    bool EnableSoundRecording(bool on);
    struct SoundCall {
        uint64_t frame;
        std::string call;
        double seconds = 0.0;  // the simulated time it was heard, as the mix counts it
    };
    const std::vector<SoundCall>& sound_calls() const { return sound_calls_; }
    void ClearSoundCalls() { sound_calls_.clear(); }
    // Every call heard since the recording began, which ClearSoundCalls leaves: what the mix
    // holds, for a demo that covers the whole run.
    const std::vector<SoundCall>& run_sound_calls() const { return run_sound_calls_; }
    // The mix so far (mono, 16-bit); empty without recording.
    std::vector<int16_t> SoundMix() const;

    // The index of a placed gauge of that name among instances(), or -1.
    long FindIndex(const std::string& name) const;

    // What an element's callbacks gave right after its instance's update in the last frame, as
    // the simulator takes them: a gauge placed more than once shares its element list, and the
    // module picks the instance's state (its engine, its screen) from the parameter string in
    // the update. Kept only for gauges placed more than once; a single instance's callbacks are
    // called when its picture is made. `values` are the callback, callback_y and
    // callback_angle; `text` a string element's text.
    struct ElementValues {
        std::array<double, 3> values{};
        std::string text;
    };
    const ElementValues* TakenValues(size_t index, const ElementHeader* element) const;

private:
    SimHost& host_;
    ModuleImage module_;
    std::vector<GaugeInstance> instances_;
    struct DrawnTextRecord {
        bool drawn = false;
        uint64_t draws = 0;
        std::vector<gfx::DrawnString> strings;
    };
    std::vector<DrawnTextRecord> drawn_text_;                                  // by instance index
    std::vector<std::map<const ElementHeader*, ElementValues>> taken_values_;  // by instance
    void TakeElementValues(size_t index);
    double sim_time_ = 0.0;
    uint64_t frame_count_ = 0;
    bool random_frames_ = false;
    double random_min_ = 0.0, random_max_ = 0.0;
    std::mt19937 frame_random_;
    std::vector<SoundCall> sound_calls_;
    std::vector<SoundCall> run_sound_calls_;
    bool sound_recording_ = false;
    std::vector<int16_t> earlier_mix_;  // what the images unloaded before this one mixed

    void TakeSoundCalls();

    FrameTimes frame_times_;

    void CallAll(int32_t service_id, const char* routine);
    void UpdateClockTokens();
    double TimingNow() const;
    bool ClickUntimed(const std::string& gauge, int x, int y, uint32_t mouse_flags);
    // Runs `step`, reporting its time to `timed_step` when set.
    template <typename Step>
    void TimeStep(const std::string& name, Step&& step);
};

}  // namespace simhost
