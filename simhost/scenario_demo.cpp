// The demo's scenario commands: snapshot, save-track-plot and save-demo-page. Only a demo run
// (simhost --out) writes files; every run flies the same frames, so a flight checked by the tests
// is the flight the demo shows.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>

#include "keypads.h"
#include "scenario.h"
#include "sound_record.h"

namespace simhost {

namespace {

// The EHSI mode selector's positions, anticlockwise end first: rose, arc, map, plan.
constexpr int kEhsiSelector[] = {1, 4, 2, 3};
constexpr int kEhsiSelectorSize = 4;
// Frames a snapshot waits for the EHSI to draw in a new mode before it gives up.
constexpr int kEhsiDrawFrames = 18;
constexpr uint32_t kDemoMixRate = 8000;

int SelectorPosition(int mode) {
    for (int i = 0; i < kEhsiSelectorSize; ++i) {
        if (kEhsiSelector[i] == mode) return i;
    }
    return -1;
}

// What a pilot calls the displays whose gauge names do not say it.
std::string DisplayName(const std::string& gauge) {
    static const struct {
        const char* gauge;
        const char* name;
    } kNames[] = {
        {"QUAD", "cabin pressure"},
        {"UTIL", "diagnostic page"},
        {"PAST", "PAST tablet"},
        {"TRP", "thrust rating"},
        {"BRAKE_TEMP", "brake temperatures"},
        {"VSI_TCAS", "VSI and traffic"},
    };
    for (const auto& n : kNames) {
        if (gauge == n.gauge) return gauge + " (" + n.name + ")";
    }
    return gauge;
}

// What an instance placed with `parameters` shows, in the words of the gauge's own parameter table:
// the matching string's words, else those its table gives after "(without it, " (the gauge's
// choice when placed without a string it knows); empty when the table says nothing.
std::string PlacementWords(const ControlNameAccess* names, const std::string& gauge,
                           const std::string& parameters) {
    static const std::string kWithout = " (without it, ";
    std::string fallback;
    const int32_t count = names && names->parameter_count ? names->parameter_count() : 0;
    for (int32_t i = 0; i < count; ++i) {
        GaugeParameterName n{};
        if (!names->parameter_at(i, &n) || !n.gauge || gauge != n.gauge) continue;
        const std::string meaning = n.parameter.meaning ? n.parameter.meaning : "";
        const size_t without = meaning.find(kWithout);
        if (n.parameter.parameter && parameters == n.parameter.parameter) {
            return meaning.substr(0, without);
        }
        if (without != std::string::npos && fallback.empty()) {
            fallback = meaning.substr(without + kWithout.size());
            if (!fallback.empty() && fallback.back() == ')') fallback.pop_back();
        }
    }
    return fallback;
}

// A snapshot picture's caption: the phase (the snapshot's name), the display, what its placement
// shows and the EHSI's mode, so that no two pictures of the page share one.
std::string SnapshotCaption(const std::string& phase, const std::string& display,
                            const std::string& placement, const std::string& mode) {
    std::string caption = phase + ": " + display;
    if (!placement.empty()) caption += ", " + placement;
    if (!mode.empty()) caption += ", " + mode + " mode";
    return caption;
}

// The page a navigation computer shows, in the words of its screen: the top line as drawn (the
// page's title), its strings left to right; empty when the screen's texts are not recorded.
std::string PageTitle(const std::vector<gfx::DrawnString>* strings) {
    if (!strings) return {};
    float top = 1e9f;
    for (const gfx::DrawnString& s : *strings) {
        if (s.has_ink && s.device_y < top) top = s.device_y;
    }
    std::vector<const gfx::DrawnString*> line;
    for (const gfx::DrawnString& s : *strings) {
        if (s.has_ink && s.device_y < top + 4.0f) line.push_back(&s);
    }
    std::stable_sort(line.begin(), line.end(),
                     [](const gfx::DrawnString* a, const gfx::DrawnString* b) {
                         return a->device_x < b->device_x;
                     });
    std::string title;
    for (const gfx::DrawnString* s : line) {
        for (const char* c = s->text; *c != '\0'; ++c) {
            const bool blank = *c == ' ';
            if (blank && (title.empty() || title.back() == ' ')) continue;
            title += *c;
        }
        if (!title.empty() && title.back() != ' ') title += ' ';
    }
    while (!title.empty() && title.back() == ' ') title.pop_back();
    return title;
}

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A leg that marks no place: a gap, the end of the route or an unset position.
bool IsPlace(const ActiveRouteLeg& leg) {
    if (leg.ident[0] == '\0' || std::strcmp(leg.ident, "DISCO") == 0 ||
        std::strcmp(leg.ident, "******") == 0 || std::strcmp(leg.ident, "THEN") == 0) {
        return false;
    }
    return leg.lat != 0.0 || leg.lon != 0.0;
}

}  // namespace

void ScenarioRunner::RunFrame() {
    panel_.Frame();
    TraceKeyEvents();
}

std::string ScenarioRunner::OutPath(const std::string& file) const {
    return out_folder + "/" + file;
}

void ScenarioRunner::RememberActiveRoute() {
    const ActiveRouteAccess* access = panel_.module().active_route;
    if (!access) return;
    std::vector<PlotPoint> route;
    const int32_t count = access->count();
    for (int32_t i = 0; i < count; ++i) {
        ActiveRouteLeg leg{};
        if (access->leg(i, &leg) && IsPlace(leg)) route.push_back({leg.lat, leg.lon, leg.ident});
    }
    if (!route.empty()) demo_route_ = std::move(route);
}

void ScenarioRunner::Snapshot(const std::string& name, const std::string& text) {
    if (!IsDemoFileName(name)) {
        Check(false, "snapshot name \"" + name + "\" is letters, digits, '_', '-' and '.'");
        return;
    }
    EnsureStarted();
    DemoStep step;
    step.name = name;
    step.text = text;
    step.sim_time = panel_.sim_time();
    if (aircraft_->enabled()) {
        step.have_aircraft = true;
        step.lat = aircraft_->lat;
        step.lon = aircraft_->lon;
        step.alt = aircraft_->alt;
        step.ias = aircraft_->ias;
        step.hdg = aircraft_->hdg_magnetic();
    }
    RememberActiveRoute();

    // Every placed gauge that draws, as it drew in the last frame.
    const long ehsi = panel_.FindIndex("EHSI");
    size_t ehsi_at = step.pictures.max_size();  // the EHSI's picture among them
    auto& instances = panel_.instances();
    for (size_t i = 0; i < instances.size(); ++i) {
        Surface* surface = panel_.surfaces.Find(i);
        if (!surface || (panel_.text_recorded() && panel_.DrawCount(i) == 0)) continue;
        const std::string gauge = instances[i].header.name ? instances[i].header.name : "";
        int k = 1;
        for (size_t j = 0; j < i; ++j) {
            if (instances[j].header.name && gauge == instances[j].header.name) ++k;
        }
        std::string file = name + "_" + Lower(gauge);
        std::string display = DisplayName(gauge);
        if (k > 1) {
            const std::string number = std::to_string(k);
            file += "_";
            file += number;
            display += " #";
            display += number;
        }
        std::string mode;
        if (static_cast<long>(i) == ehsi) {
            mode = EhsiModeName(static_cast<int>(host_.Named("ehsi_mode")));
            file += "_";
            file += mode;
        }
        file += ".png";
        std::string placement =
            PlacementWords(panel_.module().control_names, gauge, instances[i].parameters);
        // A navigation computer's picture is of one of its pages: the caption names it.
        if (gauge == "GNLU" || gauge == "GNSXLS") {
            const std::string page = PageTitle(panel_.DrawnTextAt(i));
            placement += (placement.empty() ? "" : ", ") +
                         (page.empty() ? std::string("screen dark") : "page " + page);
        }
        const std::string caption = SnapshotCaption(name, display, placement, mode);
        if (check_text_fit) CheckTextFit(i, "snapshot " + file);
        if (!out_folder.empty()) Check(SaveShownPng(i, *surface, OutPath(file)), "picture " + file);
        if (static_cast<long>(i) == ehsi) ehsi_at = step.pictures.size();
        step.pictures.push_back({file, caption});
    }
    if (ehsi >= 0) {
        // The four modes side by side in the selector's order, where the EHSI's picture stood.
        std::vector<DemoPicture> modes;
        if (ehsi_at < step.pictures.size()) modes.push_back(step.pictures[ehsi_at]);
        SnapshotEhsiModes(ehsi, name, &modes);
        if (ehsi_at < step.pictures.size() && modes.size() > 1) {
            step.pictures.erase(step.pictures.begin() + static_cast<long>(ehsi_at));
            step.pictures.insert(step.pictures.begin() + static_cast<long>(ehsi_at), modes.begin(),
                                 modes.end());
        }
    }
    demo_steps_.push_back(std::move(step));
}

// The EHSI in its other three modes, by the EFIS control panel's selector as a pilot turns it,
// then back to the mode it was in. Each turn is drawn by whole frames: a draw outside a frame
// would step the module's smoothing of the airspeed and change the flight. `modes` holds the
// picture of the mode shown now, and then the four in the selector's order.
void ScenarioRunner::SnapshotEhsiModes(long ehsi, const std::string& name,
                                       std::vector<DemoPicture>* modes) {
    const KeyLegend* selector = FindKeyLegend("EFIS_CTRL", "MODE");
    if (!panel_.Find("EFIS_CTRL") || !selector) {
        Check(false, "snapshot turns the EHSI's mode selector: EFIS_CTRL is placed");
        return;
    }
    const int mode = static_cast<int>(host_.Named("ehsi_mode"));
    const int start = SelectorPosition(mode);
    if (start < 0) {
        Check(false, "snapshot: the EHSI's mode is on its selector (" + EhsiModeName(mode) + ")");
        return;
    }
    const size_t index = static_cast<size_t>(ehsi);
    std::vector<DemoPicture> ordered(kEhsiSelectorSize);
    if (!modes->empty()) ordered[static_cast<size_t>(start)] = modes->front();
    int position = start;
    auto turn_to = [&](int target) {
        while (position != target) {
            const bool clockwise = target > position;
            panel_.Click("EFIS_CTRL", selector->x + selector->width / 2,
                         selector->y + selector->height / 2,
                         clockwise ? kMouseLeftSingle : kMouseRightSingle);
            position += clockwise ? 1 : -1;
        }
        // Until the EHSI has drawn once in the new mode (one frame where draws cannot be told).
        const uint64_t draws = panel_.DrawCount(index);
        for (int f = 0; f < kEhsiDrawFrames; ++f) {
            RunFrame();
            if (!panel_.text_recorded() || panel_.DrawCount(index) != draws) return true;
        }
        return false;
    };
    for (int target = 0; target < kEhsiSelectorSize; ++target) {
        if (target == start) continue;
        const bool drew = turn_to(target);
        const std::string mode_name = EhsiModeName(kEhsiSelector[target]);
        Check(drew && static_cast<int>(host_.Named("ehsi_mode")) == kEhsiSelector[target],
              "snapshot " + name + ": the EHSI drawn in " + mode_name + " mode");
        const std::string file = name + "_ehsi_" + mode_name + ".png";
        if (check_text_fit) CheckTextFit(index, "snapshot " + file);
        Surface* surface = panel_.surfaces.Find(index);
        if (!out_folder.empty()) {
            Check(surface && SaveSurfacePng(*surface, OutPath(file)), "picture " + file);
        }
        ordered[static_cast<size_t>(target)] = {
            file, SnapshotCaption(name, "EHSI",
                                  PlacementWords(panel_.module().control_names, "EHSI",
                                                 panel_.instances()[index].parameters),
                                  mode_name)};
    }
    turn_to(start);
    if (!modes->empty()) *modes = std::move(ordered);
    Check(static_cast<int>(host_.Named("ehsi_mode")) == mode,
          "snapshot " + name + ": the EHSI back in " + EhsiModeName(mode) + " mode");
}

void ScenarioRunner::SaveTrackPlot(const std::string& file, const std::string& title) {
    if (!IsDemoFileName(file)) {
        Check(false, "track plot file \"" + file + "\" is a plain file name");
        return;
    }
    if (!aircraft_->enabled()) {
        Check(false, "save-track-plot: an aircraft has flown");
        return;
    }
    RememberActiveRoute();
    if (out_folder.empty()) return;
    std::vector<PlotPoint> marks;
    for (const DemoStep& step : demo_steps_) {
        if (step.have_aircraft) marks.push_back({step.lat, step.lon, step.name});
    }
    Check(WriteTrackPlot(OutPath(file), demo_route_, aircraft_->track, marks, title),
          "ground track " + file);
    demo_plots_.push_back({file, title});
}

void ScenarioRunner::SaveDemoPage(const std::string& file, const std::string& title,
                                  const std::string& other_page) {
    if (!IsDemoFileName(file) || (!other_page.empty() && !IsDemoFileName(other_page))) {
        Check(false,
              "demo page files \"" + file + "\" \"" + other_page + "\" are plain file names");
        return;
    }
    if (out_folder.empty()) return;
    DemoPage page;
    page.title = title;
    page.scenario = script_name_;
    page.other_page = other_page;
    page.plots = demo_plots_;
    page.steps = demo_steps_;
    const std::string stem = file.substr(0, file.rfind('.'));
    // The whole run's sounds, whatever the script cleared to check its own: the take-off's
    // call-outs are on the page as well as the landing's.
    const std::vector<Panel::SoundCall>& calls = panel_.run_sound_calls();
    if (!calls.empty()) {
        page.sound_log = stem + "_sounds.log";
        page.sounds = DemoSounds(calls);
        std::ofstream log(OutPath(page.sound_log));
        Check(WriteSoundLog(calls, log), "sound log " + page.sound_log);
        // At the test sound set's rate: a whole flight's mix is then a third of its size.
        const std::vector<int16_t> mix =
            DownsampleMix(panel_.SoundMix(), Panel::kSoundMixRate, kDemoMixRate);
        if (!mix.empty()) {
            page.sound_mix = stem + "_sounds.wav";
            Check(WriteSoundMix(mix, kDemoMixRate, OutPath(page.sound_mix)),
                  "sound mix " + page.sound_mix);
        }
    }
    Check(WriteDemoPage(OutPath(file), page), "demo page " + file);
}

const std::vector<ScenarioRunner::Command>& ScenarioRunner::DemoCommands() {
    static const std::vector<Command> kCommands = {
        {"snapshot", "snapshot NAME \"WHAT HAPPENED\"", 2, 2, &ScenarioRunner::RunDemoCommand},
        {"save-track-plot", "save-track-plot FILE \"TITLE\"", 2, 2,
         &ScenarioRunner::RunDemoCommand},
        {"save-demo-page", "save-demo-page FILE \"TITLE\" [OTHER_PAGE]", 2, 3,
         &ScenarioRunner::RunDemoCommand},
    };
    return kCommands;
}

bool ScenarioRunner::RunDemoCommand(const Words& w) {
    const std::string& cmd = w[0];
    // The demo (scenario_demo.cpp): snapshot NAME "WHAT HAPPENED", save-track-plot FILE
    // "TITLE", save-demo-page FILE "TITLE" [OTHER_PAGE]; files only in a demo run's output
    // folder.
    if (cmd == "snapshot") {
        Snapshot(w[1], w[2]);
    } else if (cmd == "save-track-plot") {
        SaveTrackPlot(w[1], w[2]);
    } else {
        SaveDemoPage(w[1], w[2], w.size() > 3 ? w[3] : "");
    }
    return true;
}

}  // namespace simhost
