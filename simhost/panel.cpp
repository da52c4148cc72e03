/*
 * Hosts a module's gauges: it copies their headers into instances, takes them through their life
 * cycle and runs them frame by frame. Load hands the module the host's services and starts it;
 * gauges are then placed, installed, initialised and connected before frames run. Each frame
 * advances the clock, updates the instances, then draws them, collecting sound calls, element
 * values and drawn strings on the way. Clicks are matched against a gauge's mouse rectangles.
 * Calls into the module go through ModuleCall, and a false return from it ends the loop over the
 * gauges.
 */
#include "panel.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "float_trap.h"

namespace simhost {

Panel::Panel(SimHost& host, const ModuleImage& module) : host_(host), module_(module) {
    instances_.reserve(256);  // instances are handed out by pointer; keep them in place
    bitmaps.Open(module_.path, module_.library);
    surfaces.SetBitmaps(&bitmaps);
    UpdateClockTokens();
}

void Panel::Load() {
    // The services pointer must be in the import table before the module's initialiser runs, since
    // that routine may already call them.
    module_.import_table->panel_services_entry.pointer = host_.services();
    if (module_.linkage->module_init) {
        ModuleCall(nullptr, "ModuleInit", [&] { module_.linkage->module_init(); });
    }
    TakeSoundCalls();
}

bool Panel::EnableSoundRecording(bool on) {
    const platform::SoundRecordAccess* record = module_.sound_record;
    // Without a recorder, switching off succeeds because there is nothing to stop, and switching
    // on fails.
    if (!record) return !on;
    record->enable(on);
    record->set_mix_rate(on ? kSoundMixRate : 0);
    sound_recording_ = on;
    return true;
}

// Moves the recorder's calls into the panel's two lists, stamped with the current frame and time,
// and empties the recorder so that no call is taken twice. It therefore has to run before the
// frame count moves on, or calls would get a later frame's number.
void Panel::TakeSoundCalls() {
    const platform::SoundRecordAccess* record = module_.sound_record;
    if (!record) return;
    for (int32_t i = 0; i < record->count(); ++i) {
        if (const char* call = record->at(i)) {
            sound_calls_.push_back({frame_count_, call, sim_time_});
            run_sound_calls_.push_back(sound_calls_.back());
        }
    }
    record->clear();
}

std::vector<int16_t> Panel::SoundMix() const {
    std::vector<int16_t> mix = earlier_mix_;
    const platform::SoundRecordAccess* record = module_.sound_record;
    if (record && record->mix_size() > 0) {
        mix.insert(mix.end(), record->mix_data(), record->mix_data() + record->mix_size());
    }
    return mix;
}

void Panel::Unload() {
    if (module_.linkage->module_deinit) {
        ModuleCall(nullptr, "ModuleDeinit", [&] { module_.linkage->module_deinit(); });
    }
    TakeSoundCalls();
}

void Panel::ReleaseModule() {
    // No frame runs between the two images, so their mixes join end to end.
    earlier_mix_ = SoundMix();
    // Whatever points into the module is dropped while its image is still loaded; the mix above
    // also had to be read first, as it comes from the module's recorder. The recording switch is
    // kept, so that ReplaceModule can turn recording on in the new image. Gauges have to be placed
    // again afterwards.
    instances_.clear();
    drawn_text_.clear();
    taken_values_.clear();
    surfaces.Clear();
    module_ = ModuleImage{};
}

void Panel::ReplaceModule(const ModuleImage& module) {
    module_ = module;
    bitmaps.Open(module_.path, module_.library);
    if (sound_recording_) EnableSoundRecording(true);
}

bool Panel::Place(const std::string& name, const std::string& parameters) {
    // Growing the vector would move the instances and break the pointers handed out by Find, so a
    // full panel refuses the gauge.
    if (instances_.size() == instances_.capacity()) return false;
    for (int i = 0; i < kGaugeCount && module_.linkage->gauges[i]; ++i) {
        GaugeHeader* header = module_.linkage->gauges[i];
        if (header->name && name == header->name) {
            // The header is copied, so each instance has its own parameters, but pointers in it,
            // such as the element list, still lead to data shared with other instances of the same
            // gauge.
            instances_.push_back({*header, parameters});
            GaugeInstance& instance = instances_.back();
            // Set only once the instance is in its final place: a short string may keep its
            // characters inside the object, so a pointer taken before the move would dangle.
            instance.header.parameters = instance.parameters.c_str();
            return true;
        }
    }
    return false;
}

void Panel::PlaceAll() {
    for (int i = 0; i < kGaugeCount && module_.linkage->gauges[i]; ++i) {
        const std::string name = module_.linkage->gauges[i]->name;
        if (!Find(name)) Place(name);
    }
}

GaugeInstance* Panel::Find(const std::string& name) {
    const long index = FindIndex(name);
    return index < 0 ? nullptr : &instances_[static_cast<size_t>(index)];
}

long Panel::FindIndex(const std::string& name) const {
    // "NAME#k": the k-th placed instance of NAME, counted from 1.
    std::string base = name;
    long wanted = 1;
    const size_t hash = name.rfind('#');
    if (hash != std::string::npos) {
        base = name.substr(0, hash);
        char* end = nullptr;
        wanted = std::strtol(name.c_str() + hash + 1, &end, 10);
        // "NAME#", "NAME#2x" and "NAME#0" are refused rather than taken as the first instance.
        if (hash + 1 == name.size() || *end != '\0' || wanted < 1) return -1;
    }
    for (size_t i = 0; i < instances_.size(); ++i) {
        // The count drops only on a matching name: for "NAME#2" the first match takes it from 2 to
        // 1 and the second to 0, which is the one returned.
        if (base == instances_[i].header.name && --wanted == 0) return static_cast<long>(i);
    }
    return -1;
}

namespace {
// One gauge's callback for one service, named for a floating-point trap's report.
bool Service(GaugeHeader& h, int32_t service_id, const char* routine) {
    // A gauge without a callback counts as served, so the loops carry on past it.
    return !h.callback || ModuleCall(h.name, routine, [&] { h.callback(&h, service_id, 0); });
}
}  // namespace

void Panel::CallAll(int32_t service_id, const char* routine) {
    for (auto& instance : instances_) {
        if (!Service(instance.header, service_id, routine)) return;
    }
}

double Panel::TimingNow() const {
    if (timing_clock) return timing_clock();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

template <typename Step>
void Panel::TimeStep(const std::string& name, Step&& step) {
    // Without a listener the step runs directly and the clock isn't read.
    if (!timed_step) {
        step();
        return;
    }
    const double start = TimingNow();
    step();
    timed_step(name, TimingNow() - start);
}

void Panel::Install() {
    TimeStep("install", [this] {
        for (auto& instance : instances_) {
            GaugeHeader& h = instance.header;
            // Each gauge goes through its callback, query and install in this order before the
            // next gauge starts. The || chain stops at the first call that returns false, and the
            // return then leaves the remaining gauges uninstalled.
            if (!Service(h, kServiceBeforeInstall, "before-install callback") ||
                (h.query_routine &&
                 !ModuleCall(h.name, "query routine", [&] { h.query_routine(); })) ||
                (h.install_routine &&
                 !ModuleCall(h.name, "install routine", [&] { h.install_routine(0); }))) {
                return;
            }
        }
    });
}

void Panel::Initialize() {
    TimeStep("initialize", [this] {
        for (auto& instance : instances_) {
            GaugeHeader& h = instance.header;
            if (!Service(h, kServiceBeforeInitialize, "before-initialise callback") ||
                (h.initialize_routine &&
                 !ModuleCall(h.name, "initialise routine", [&] { h.initialize_routine(); }))) {
                return;
            }
        }
    });
}

void Panel::Connect() {
    TimeStep("connect", [this] { CallAll(kServiceConnect, "connect callback"); });
}
void Panel::Disconnect() {
    TimeStep("disconnect", [this] { CallAll(kServiceDisconnect, "disconnect callback"); });
}

void Panel::Kill() {
    TimeStep("kill", [this] {
        for (auto& instance : instances_) {
            GaugeHeader& h = instance.header;
            if (h.kill_routine && !ModuleCall(h.name, "kill routine", [&] { h.kill_routine(); })) {
                return;
            }
        }
    });
}

void Panel::UpdateClockTokens() {
    host_.SetToken(kTokenSimTime, sim_time_);
    // The small addition makes up for rounding in the summed time: a time a hair under 0.5 s gives
    // 8.9999999999 ticks, which would otherwise floor to 8 instead of 9.
    host_.SetToken(kTokenTick18, std::floor(sim_time_ * 18.0 + 1e-9));
}

void Panel::RandomFrameLengths(double min_seconds, double max_seconds, uint32_t seed) {
    random_frames_ = true;
    random_min_ = min_seconds;
    random_max_ = max_seconds;
    frame_random_.seed(seed);
}

// All updates come before the first draw, so every gauge draws from a state in which the whole
// panel has been updated. A module call that returns false leaves the frame at once: the remaining
// gauges are skipped and timed_frame isn't called, though the clock has already moved.
void Panel::Frame() {
    const bool timing = static_cast<bool>(timed_frame);
    double mark = 0.0;
    // The time since the last lap; the clock is not read at all unless someone is timing.
    auto lap = [this, &mark, timing] {
        if (!timing) return 0.0;
        const double now = TimingNow();
        const double seconds = now - mark;
        mark = now;
        return seconds;
    };
    if (timing) {
        frame_times_.update_seconds.assign(instances_.size(), 0.0);
        frame_times_.draw_seconds.assign(instances_.size(), 0.0);
        frame_times_.host_seconds = 0.0;
        mark = TimingNow();
    }

    if (random_frames_) {
        // Drawn from the generator's bits rather than a library distribution, whose results
        // differ between standard libraries: a seed gives the same flight on every build.
        const double u = static_cast<double>(frame_random_()) / 4294967296.0;
        // Dividing by 2^32 maps a 32-bit draw to 0 up to just under 1. A draw of 2147483648 gives
        // 0.5, so limits of 0.02 and 0.10 make a frame of 0.06 s.
        frame_seconds = random_min_ + (random_max_ - random_min_) * u;
    }
    sim_time_ += frame_seconds;
    ++frame_count_;
    // Runs ahead of the updates, so the gauges see in this same frame what the hook sets. The
    // clock tokens are written after it and replace any value it gave them.
    if (before_frame) before_frame(frame_seconds);
    UpdateClockTokens();
    frame_times_.host_seconds += lap();
    for (size_t i = 0; i < instances_.size(); ++i) {
        GaugeHeader& h = instances_[i].header;
        if (!Service(h, kServiceBeforeUpdate, "before-update callback") ||
            (h.update_routine &&
             !ModuleCall(h.name, "update routine", [&] { h.update_routine(); }))) {
            return;
        }
        if (timing) frame_times_.update_seconds[i] = lap();
        // Has to follow this instance's own update directly: the next instance of the same gauge
        // shares the elements and would overwrite their state.
        TakeElementValues(i);
        frame_times_.host_seconds += lap();
    }
    // Sound calls made while drawing come after this point and stay in the recorder until the next
    // collection.
    TakeSoundCalls();
    // The sounds play on while the frame lasts.
    if (module_.sound_record) module_.sound_record->advance(frame_seconds);
    const gfx::DrawnStringAccess* record = module_.drawn_strings;
    if (drawn_text_.size() < instances_.size()) drawn_text_.resize(instances_.size());
    for (size_t i = 0; i < instances_.size(); ++i) {
        GaugeHeader& h = instances_[i].header;
        surfaces.Prepare(i, h);
        uint32_t graphics_made = 0;
        if (record) {
            // Emptied before each draw, so that what it holds afterwards belongs to this gauge
            // alone. The graphics count taken here is compared after the draw to tell whether the
            // gauge drew at all.
            record->clear();
            graphics_made = record->graphics_made();
        }
        frame_times_.host_seconds += lap();
        if (!Service(h, kServiceBeforeDraw, "before-draw callback") ||
            (h.draw_routine && !ModuleCall(h.name, "draw routine", [&] { h.draw_routine(); }))) {
            return;
        }
        if (timing) frame_times_.draw_seconds[i] = lap();
        // A gauge that drew nothing this frame (its refresh gate skipped it) keeps the strings of
        // the frame it last drew, as its picture does.
        if (record && record->graphics_made() != graphics_made) {
            DrawnTextRecord& text = drawn_text_[i];
            text.drawn = true;
            ++text.draws;
            text.strings.clear();
            for (int32_t n = 0; n < record->count(); ++n) {
                if (const gfx::DrawnString* s = record->at(n)) text.strings.push_back(*s);
            }
        }
    }
    frame_times_.host_seconds += lap();
    if (timing) timed_frame(frame_times_);
}

const std::vector<gfx::DrawnString>* Panel::DrawnText(const std::string& name) const {
    const long index = FindIndex(name);
    return index < 0 ? nullptr : DrawnTextAt(static_cast<size_t>(index));
}

const std::vector<gfx::DrawnString>* Panel::DrawnTextAt(size_t index) const {
    if (index >= drawn_text_.size()) return nullptr;
    const DrawnTextRecord& text = drawn_text_[index];
    // Null means the gauge has not drawn yet, while an empty list means it drew without any
    // strings.
    return text.drawn ? &text.strings : nullptr;
}

namespace {
constexpr int kMaxElementDepth = 512;  // panels chain their elements one after another
constexpr int kMaxElementList = 64;

double Call(ElementValueCallback callback, ElementHeader* element) {
    return callback ? callback(element) : 0.0;
}

// Calls the element's callbacks and keeps their results: slot 0 the main one, slot 1 the y
// callback, slot 2 the angle. An element without callbacks gets no entry, even a string with text,
// but its children are still visited. The depth limit ends the recursion on a chain that loops
// back on itself.
void TakeValues(ElementHeader* element, int depth,
                std::map<const ElementHeader*, Panel::ElementValues>& taken) {
    if (!element || depth > kMaxElementDepth) return;
    Panel::ElementValues values;
    bool any = element->callback != nullptr;
    values.values[0] = Call(element->callback, element);
    if (element->kind == kElementSlider) {
        auto* slider = reinterpret_cast<SliderElement*>(element);
        any = any || slider->callback_y;
        values.values[1] = Call(slider->callback_y, element);
    } else if (element->kind == kElementSprite) {
        auto* sprite = reinterpret_cast<SpriteElement*>(element);
        any = any || sprite->callback_y || sprite->callback_angle;
        values.values[1] = Call(sprite->callback_y, element);
        values.values[2] = Call(sprite->callback_angle, element);
    } else if (element->kind == kElementString) {
        auto* string = reinterpret_cast<StringElement*>(element);
        // Read after the callback above, so text that the callback has just rewritten is the text
        // recorded.
        if (string->text) values.text = string->text;
    }
    if (any) taken[element] = std::move(values);
    if (!element->next_element) return;
    for (int i = 0; i < kMaxElementList && element->next_element[i]; ++i) {
        TakeValues(element->next_element[i], depth + 1, taken);
    }
}
}  // namespace

void Panel::TakeElementValues(size_t index) {
    if (taken_values_.size() < instances_.size()) taken_values_.resize(instances_.size());
    std::map<const ElementHeader*, ElementValues>& taken = taken_values_[index];
    taken.clear();
    GaugeHeader& h = instances_[index].header;
    bool shared = false;
    for (size_t j = 0; j < instances_.size() && !shared; ++j) {
        // Sharing shows in two instances having the same element list pointer. For a gauge placed
        // once the elements still hold its own state, so its map stays empty, TakenValues returns
        // null and the callbacks aren't run an extra time.
        shared = j != index && instances_[j].header.elements == h.elements;
    }
    if (!shared || !h.elements) return;
    for (int i = 0; i < kMaxElementList && h.elements[i]; ++i) {
        TakeValues(h.elements[i], 0, taken);
    }
}

const Panel::ElementValues* Panel::TakenValues(size_t index, const ElementHeader* element) const {
    if (index >= taken_values_.size()) return nullptr;
    const auto found = taken_values_[index].find(element);
    return found == taken_values_[index].end() ? nullptr : &found->second;
}

void Panel::RunSeconds(double seconds) {
    // The margin keeps rounding from adding a frame: ten frames of 0.1 s from zero sum to just
    // under 1.0 and would otherwise run an eleventh. Frames are not cut short, so 0.3 s at 0.25 s
    // a frame ends at 0.5.
    const double end = sim_time_ + seconds - 1e-9;
    while (sim_time_ < end) Frame();
}

bool Panel::Click(const std::string& gauge, int x, int y, uint32_t mouse_flags) {
    bool taken = false;
    TimeStep("click " + gauge, [&] { taken = ClickUntimed(gauge, x, y, mouse_flags); });
    return taken;
}

bool Panel::ClickUntimed(const std::string& gauge, int x, int y, uint32_t mouse_flags) {
    GaugeInstance* instance = Find(gauge);
    if (!instance || !instance->header.mouse_rects) return false;
    auto inside = [](int px, int py, int rx, int ry, int rw, int rh) {
        // The right and bottom edges lie outside, so rectangles that touch never both claim a
        // point.
        return px >= rx && py >= ry && px < rx + rw && py < ry + rh;
    };
    auto accepts = [mouse_flags](const MouseRect& r) {
        // Every bit of the click's flags must be accepted, and a rectangle without a function
        // can't take a click.
        return r.mouse_function && (r.accepted_flags & mouse_flags) == mouse_flags;
    };
    const MouseRect* parent = nullptr;
    bool in_parent = false;
    const MouseRect* parent_hit = nullptr;
    // The rectangles form a flat list: a parent, its children, then an end mark. The first child
    // that holds the point and accepts the flags wins, then the parent itself; if neither takes
    // the click, the search goes on to the next parent.
    for (const MouseRect* r = instance->header.mouse_rects; r->kind != kMouseRectEnd; ++r) {
        if (r->kind == kMouseRectParent) {
            // A parent whose children did not take the click takes it itself.
            if (parent_hit) break;
            parent = r;
            in_parent = inside(x, y, r->x, r->y, r->width, r->height);
            if (in_parent && accepts(*r)) parent_hit = r;
        } else if (r->kind == kMouseRectChild && parent && in_parent) {
            // A child's position counts from its parent's corner. With the parent at 100,50 and
            // the child at 10,5, a click at 115,60 lies in the child and reaches its function as
            // 5,5.
            if (inside(x - parent->x, y - parent->y, r->x, r->y, r->width, r->height) &&
                accepts(*r)) {
                PixPoint point{x - parent->x - r->x, y - parent->y - r->y};
                ModuleCall(instance->header.name, "mouse function",
                           [&] { r->mouse_function(&point, mouse_flags); });
                return true;
            }
        } else if (r->kind == kMouseRectParentEnd) {
            // The children have all been tried by now, so a parent that accepts the click can take
            // it. Otherwise the parent is cleared, so that a child entry outside a parent is
            // ignored.
            if (parent_hit) break;
            parent = nullptr;
            in_parent = false;
        }
    }
    if (!parent_hit) return false;
    PixPoint point{x - parent_hit->x, y - parent_hit->y};
    ModuleCall(instance->header.name, "mouse function",
               [&] { parent_hit->mouse_function(&point, mouse_flags); });
    // The click counts as taken once a rectangle was found, whatever ModuleCall returned.
    return true;
}

}  // namespace simhost
