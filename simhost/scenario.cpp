#include "scenario.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

#include "controls.h"
#include "exchange_standin.h"
#include "float_trap.h"
#include "gauge_picture.h"
#include "golden.h"
#include "keypads.h"
#include "platform/traffic_block.h"
#include "png.h"
#include "sound_record.h"
#include "text_fit.h"

#if defined(_WIN32)
#include <direct.h>
#define chdir _chdir
#define getcwd _getcwd
#else
#include <unistd.h>
#endif

namespace simhost {

std::vector<std::string> SplitScenarioLine(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false;
    bool have_word = false;
    for (char c : line) {
        if (quoted) {
            if (c == '"') {
                quoted = false;
            } else {
                word += c;
            }
        } else if (c == '"') {
            quoted = true;
            have_word = true;
        } else if (c == '#' && !have_word) {
            // A comment starts with a word; inside a word "#" is part of it (EICAS#2).
            break;
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            if (have_word) words.push_back(word);
            word.clear();
            have_word = false;
        } else {
            word += c;
            have_word = true;
        }
    }
    if (have_word) words.push_back(word);
    return words;
}

namespace {
bool ParseNumber(const std::string& text, double* value) {
    char* end = nullptr;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        *value = static_cast<double>(std::strtoul(text.c_str(), &end, 16));
    } else {
        *value = std::strtod(text.c_str(), &end);
    }
    return end && *end == '\0' && !text.empty();
}

bool ParseMouseFlags(const std::string& text, uint32_t* flags) {
    if (text == "left") {
        *flags = kMouseLeftSingle;
    } else if (text == "right") {
        *flags = kMouseRightSingle;
    } else if (text == "left-repeat") {
        *flags = kMouseLeftSingle | kMouseDownRepeat;
    } else {
        double v;
        if (!ParseNumber(text, &v)) return false;
        *flags = static_cast<uint32_t>(v);
    }
    return true;
}

std::string Hex(uint32_t v) {
    std::ostringstream s;
    s << "0x" << std::hex << std::uppercase << v;
    return s.str();
}

std::string DescribeString(const gfx::DrawnString& s) {
    std::ostringstream out;
    out << "\"" << s.text << "\" at " << s.device_x << "," << s.device_y << " " << Hex(s.colour)
        << " " << s.family << " " << s.size;
    if (s.has_ink) {
        out << ", ink " << s.ink_left << "," << s.ink_top << " to " << s.ink_right << ","
            << s.ink_bottom << " of " << s.surface_width << " x " << s.surface_height;
    }
    if (s.clip_left > 0 || s.clip_top > 0 || s.clip_right < s.surface_width ||
        s.clip_bottom < s.surface_height) {
        out << ", clip " << s.clip_left << "," << s.clip_top << " to " << s.clip_right << ","
            << s.clip_bottom;
    }
    return out.str();
}

// Red, green and blue of two 0xAARRGGBB colours each within a tolerance. Alpha is not compared:
// the host's bitmap (a DIB section on Windows) has none that means anything.
bool ColoursMatch(uint32_t a, uint32_t b, int tolerance) {
    for (int shift = 0; shift < 24; shift += 8) {
        const int ca = static_cast<int>((a >> shift) & 0xFF),
                  cb = static_cast<int>((b >> shift) & 0xFF);
        if (ca - cb > tolerance || cb - ca > tolerance) return false;
    }
    return true;
}
}  // namespace

ScenarioRunner::ScenarioRunner(SimHost& host, Panel& panel, std::ostream& out)
    : host_(host), panel_(panel), out_(out), aircraft_(std::make_unique<Aircraft>(host, panel)) {
    // The simulator has loaded its aircraft before any panel runs: a date, fuel, weights and
    // the speed limits are there from the start.
    aircraft_->WriteLoad();
}

// Traps are the process's: a runner leaves none behind.
ScenarioRunner::~ScenarioRunner() { FloatTrap::Reset(); }

void ScenarioRunner::NotCheckable(const std::string& what) {
    ++not_checkable_;
    if (trace || not_checkable_ == 1) {
        out_ << "  " << location_ << ": not checkable here: " << what
             << (trace ? "" : " (later ones counted in the summary)") << "\n";
    }
}

void ScenarioRunner::CheckTextFit(size_t instance, const std::string& where) {
    const std::vector<std::string> overflows = TextOverflows(panel_, instance);
    const char* name = panel_.instances()[instance].header.name;
    std::string what = std::string("texts of ") + (name ? name : "") + " fit (" + where + ")";
    for (const std::string& line : overflows) what += "\n       " + line;
    Check(overflows.empty(), what);
}

void ScenarioRunner::Check(bool ok, const std::string& what) {
    if (probing_) {
        probe_ok_ = ok;
        probe_what_ = what;
        return;
    }
    if (ok) {
        ++passed_;
        if (trace) out_ << "  ok   " << what << "\n";
    } else {
        ++failed_;
        out_ << "  FAIL " << location_ << ": " << what << "\n";
    }
}

bool ScenarioRunner::ReloadIfUnloaded() {
    if (module_lost_) return false;
    if (!finished_) return true;
    // A second run in the same simulator: the module comes back as a fresh process has it, and
    // only the simulator's side (clock, aircraft, tokens, the root folder's files) remains.
    panel_.ReleaseModule();
    ModuleImage image;
    std::string error;
    if (!reload_module || !reload_module(&image, &error)) {
        module_lost_ = true;
        Check(false, "the module is loaded again" + (error.empty() ? "" : ": " + error));
        return false;
    }
    panel_.ReplaceModule(image);
    loaded_ = started_ = finished_ = false;
    return true;
}

void ScenarioRunner::EnsureLoaded() {
    if (!ReloadIfUnloaded() || loaded_) return;
    if (!root_folder_.empty() && chdir(root_folder_.c_str()) != 0) {
        out_ << "  cannot enter root folder " << root_folder_ << "\n";
        ++failed_;
    }
    panel_.Load();
    loaded_ = true;
}

void ScenarioRunner::EnsureStarted() {
    EnsureLoaded();
    if (module_lost_ || started_) return;
    if (panel_.instances().empty()) panel_.PlaceAll();
    panel_.Install();
    panel_.Initialize();
    panel_.Connect();
    started_ = true;
}

void ScenarioRunner::TraceKeyEvents() {
    const auto& events = host_.key_events();
    if (traced_key_events_ > events.size()) traced_key_events_ = 0;
    for (; traced_key_events_ < events.size(); ++traced_key_events_) {
        const auto& e = events[traced_key_events_];
        if (trace && e.from_module) {
            out_ << "  t=" << panel_.sim_time() << " key " << Hex(e.id) << " " << e.value << "\n";
        }
    }
}

std::string ScenarioRunner::RootPath(const std::string& relative) const {
    return root_folder_.empty() ? relative : root_folder_ + "/" + relative;
}

namespace {

// Great-circle distance in NM on the sphere the module's geometry uses.
double DistanceNm(double lat1, double lon1, double lat2, double lon2) {
    constexpr double kRad = 3.14159265358979323846 / 180.0;
    constexpr double kEarthNm = 3437.7467707849396;
    const double dlat = (lat2 - lat1) * kRad, dlon = (lon2 - lon1) * kRad;
    const double h =
        std::sin(dlat / 2) * std::sin(dlat / 2) +
        std::cos(lat1 * kRad) * std::cos(lat2 * kRad) * std::sin(dlon / 2) * std::sin(dlon / 2);
    return 2.0 * kEarthNm * std::asin(std::min(1.0, std::sqrt(h)));
}

// A path below `root`, each "/"-separated part matched without regard to case, as the module's
// files are found on the simulator's file system; the path as given when a part is not there.
std::filesystem::path FindNoCase(const std::filesystem::path& root, const std::string& relative) {
    const auto lower = [](std::string text) {
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    std::filesystem::path at = root;
    std::stringstream parts(relative);
    std::string part;
    while (std::getline(parts, part, '/')) {
        if (part.empty()) continue;
        std::filesystem::path next = at / part;
        std::error_code error;
        if (!std::filesystem::exists(next, error)) {
            for (const auto& entry : std::filesystem::directory_iterator(at, error)) {
                if (lower(entry.path().filename().string()) == lower(part)) {
                    next = entry.path();
                    break;
                }
            }
        }
        at = next;
    }
    return at;
}

}  // namespace

std::string ScenarioRunner::StartPath(const std::string& path) const {
    return path[0] == '/' || start_folder_.empty() ? path : start_folder_ + "/" + path;
}

std::string ScenarioRunner::LogText() const {
    std::ifstream log(root_folder_.empty() ? "zv146.log" : root_folder_ + "/zv146.log");
    std::stringstream text;
    text << log.rdbuf();
    return text.str();
}

bool ScenarioRunner::RunLine(const std::string& line) {
    const std::vector<std::string> w = SplitScenarioLine(line);
    if (w.empty()) return true;
    const std::string& cmd = w[0];
    if (module_lost_) {
        out_ << "  " << location_ << ": not run, the module could not be loaded again\n";
        ++failed_;
        return false;
    }
    auto need = [&](size_t n) {
        if (w.size() >= n) return true;
        out_ << "  " << location_ << ": '" << cmd << "' needs " << (n - 1) << " arguments\n";
        ++failed_;
        return false;
    };
    auto number = [&](size_t i, double* v) {
        if (i < w.size() && ParseNumber(w[i], v)) return true;
        out_ << "  " << location_
             << ": not a number: " << (i < w.size() ? w[i] : std::string("(missing)")) << "\n";
        ++failed_;
        return false;
    };
    double a = 0, b = 0;

    if (cmd == "root") {
        if (!need(2)) return false;
        root_folder_ = w[1][0] == '/' ? w[1] : base_folder_ + "/" + w[1];
    } else if (cmd == "root-temp") {
        // A fresh, empty root folder of this run, removed when the script ends.
        std::error_code error;
        const auto base = std::filesystem::temp_directory_path(error);
        for (int attempt = 0; attempt < 1000 && temp_root_.empty(); ++attempt) {
            const auto folder = base / ("zv146_scenario_" + std::to_string(std::random_device{}()));
            if (std::filesystem::create_directory(folder, error)) temp_root_ = folder.string();
        }
        if (temp_root_.empty()) {
            Check(false, "a temporary root folder can be made");
            return false;
        }
        root_folder_ = temp_root_;
    } else if (cmd == "copy") {
        // copy SRC DEST: a file or folder of the script's folder into the root folder
        if (!need(3)) return false;
        std::error_code error;
        const std::filesystem::path to = RootPath(w[2]);
        std::filesystem::create_directories(to.parent_path(), error);
        std::filesystem::copy(base_folder_ + "/" + w[1], to,
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing,
                              error);
        Check(!root_folder_.empty() && !error, "copy " + w[1] + " to the root's " + w[2]);
    } else if (cmd == "write-file") {
        // write-file PATH TEXT: a one-line file below the root folder
        if (!need(3)) return false;
        std::error_code error;
        const std::filesystem::path path = RootPath(w[1]);
        std::filesystem::create_directories(path.parent_path(), error);
        std::ofstream file(path, std::ios::binary);
        file << w[2] << "\n";
        Check(!root_folder_.empty() && file.good(), "file " + w[1] + " written");
    } else if (cmd == "expect-file-count") {
        // expect-file-count FOLDER N: files anywhere below a folder of the root ("." the root)
        if (!need(3) || !number(2, &a)) return false;
        std::error_code error;
        long count = 0;
        for (std::filesystem::recursive_directory_iterator it(RootPath(w[1]), error), end;
             !error && it != end; it.increment(error)) {
            if (it->is_regular_file()) ++count;
        }
        Check(count == static_cast<long>(a),
              w[1] + " holds " + w[2] + " files (" + std::to_string(count) + ")");
    } else if (cmd == "gauge") {
        if (!need(2) || !ReloadIfUnloaded()) return false;
        if (!panel_.Place(w[1], w.size() > 2 ? w[2] : "")) {
            Check(false, "no gauge named " + w[1]);
            return false;
        }
    } else if (cmd == "load") {
        EnsureLoaded();
    } else if (cmd == "start") {
        EnsureStarted();
    } else if (cmd == "install") {
        EnsureLoaded();
        if (panel_.instances().empty()) panel_.PlaceAll();
        panel_.Install();
    } else if (cmd == "initialize") {
        panel_.Initialize();
    } else if (cmd == "connect") {
        EnsureLoaded();
        panel_.Connect();
        started_ = true;
    } else if (cmd == "disconnect") {
        panel_.Disconnect();
    } else if (cmd == "token") {
        if (!need(3) || !number(1, &a) || !number(2, &b)) return false;
        host_.SetToken(static_cast<uint32_t>(a), b);
    } else if (cmd == "token-int") {
        if (!need(3) || !number(1, &a) || !number(2, &b)) return false;
        host_.SetTokenInt(static_cast<uint32_t>(a), static_cast<uint32_t>(static_cast<int64_t>(b)));
    } else if (cmd == "token-text") {
        // token-text ID TEXT: a token whose value is the address of a text (a station's ident)
        if (!need(3) || !number(1, &a)) return false;
        host_.SetTokenText(static_cast<uint32_t>(a), w[2]);
    } else if (cmd == "expr") {
        // expr CODE number|int|text VALUE
        if (!need(4)) return false;
        ExpressionValue v;
        if (w[2] == "text") {
            v.text = w[3];
        } else if (number(3, &a)) {
            v.number = a;
            v.integer = static_cast<int32_t>(a);
        } else {
            return false;
        }
        host_.SetExpression(w[1], v);
    } else if (cmd == "named") {
        if (!need(3) || !number(2, &a)) return false;
        host_.SetNamed(w[1], a);
    } else if (cmd == "key") {
        if (!need(3) || !number(1, &a) || !number(2, &b)) return false;
        EnsureStarted();
        host_.SendKeyEvent(static_cast<uint32_t>(a),
                           static_cast<uint32_t>(static_cast<int64_t>(b)));
    } else if (cmd == "click" && w.size() > 2 &&
               (w.size() < 4 || !ParseNumber(w[2], &a) || !ParseNumber(w[3], &b))) {
        // click GAUGE NAME [up|down] [left|right|left-repeat]: a control by the module's name
        EnsureStarted();
        GaugeInstance* instance = panel_.Find(w[1]);
        if (!instance) {
            Check(false, "click: no gauge " + w[1] + " placed");
            return false;
        }
        const std::vector<GaugeControl> controls =
            GaugeControls(instance->header, panel_.module().control_names);
        const ControlClick click = FindControlClick(
            controls, w[1], w[2], std::vector<std::string>(w.begin() + 3, w.end()));
        if (!click.target) {
            Check(false, click.error);
            return false;
        }
        const bool reached =
            panel_.Click(w[1], click.target->click_x, click.target->click_y, click.flags);
        Check(reached, "click on " + w[1] + " \"" + w[2] + "\" reaches its mouse function");
    } else if (cmd == "click" || cmd == "click-miss") {
        // click-miss: the same click, which must reach no mouse function
        uint32_t flags = kMouseLeftSingle;
        if (!need(4) || !number(2, &a) || !number(3, &b)) return false;
        if (w.size() > 4 && !ParseMouseFlags(w[4], &flags)) {
            Check(false, "unknown mouse flags " + w[4]);
            return false;
        }
        EnsureStarted();
        const bool reached = panel_.Click(w[1], static_cast<int>(a), static_cast<int>(b), flags);
        Check(reached == (cmd == "click"), "click on " + w[1] + " at " + w[2] + "," + w[3] +
                                               (reached ? " reaches" : " reaches no") +
                                               " mouse function");
    } else if (cmd == "tcas-block") {
        // tcas-block TICK "ALT TREND THREAT INUSE RANGE BEARING; ..."
        if (!need(2) || !number(1, &a)) return false;
        std::vector<SimHost::TrafficEntry> entries;
        std::stringstream records(w.size() > 2 ? w[2] : std::string());
        std::string record;
        while (std::getline(records, record, ';')) {
            std::stringstream fields(record);
            std::vector<std::string> words;
            for (std::string word; fields >> word;) words.push_back(word);
            if (words.empty()) continue;  // an empty record
            // Numbers as the number commands read them, so that "inf" and "nan" can be handed over.
            double v[6] = {};
            bool parsed = words.size() == 6;
            for (size_t i = 0; parsed && i < 6; ++i) parsed = ParseNumber(words[i], &v[i]);
            if (!parsed) {
                Check(false, "traffic record needs six numbers: " + record);
                return false;
            }
            entries.push_back({v[0], static_cast<int>(v[1]), static_cast<int>(v[2]),
                               static_cast<int>(v[3]), v[4], v[5]});
        }
        host_.SetTrafficBlock(platform::kTrafficBlockName, static_cast<uint32_t>(a), entries);
    } else if (cmd == "window") {
        if (!need(3) || !number(1, &a)) return false;
        host_.SetWindowVisible(static_cast<uint32_t>(a), w[2] == "show");
    } else if (cmd == "frame-ms" && w.size() > 1 && w[1] == "random") {
        // frame-ms random MIN MAX [SEED]: each frame's length drawn in MIN..MAX ms; the seed is
        // printed so that a failing run can be flown again
        double seed = 0;
        if (!need(4) || !number(2, &a) || !number(3, &b)) return false;
        if (w.size() > 4 && !number(4, &seed)) return false;
        if (a <= 0 || b < a || seed < 0 || seed > 4294967295.0 || seed != std::floor(seed)) {
            Check(false, "frame-ms random MIN MAX [SEED]: 0 < MIN <= MAX, SEED 0..4294967295");
            return false;
        }
        const uint32_t drawn_seed =
            w.size() > 4 ? static_cast<uint32_t>(seed) : std::random_device{}();
        panel_.RandomFrameLengths(a / 1000.0, b / 1000.0, drawn_seed);
        out_ << "  " << location_ << ": frame lengths at random in " << w[2] << ".." << w[3]
             << " ms, seed " << drawn_seed << "\n";
    } else if (cmd == "frame-ms") {
        if (!need(2) || !number(1, &a)) return false;
        if (a <= 0) {
            Check(false, "frame-ms " + w[1] + ": a frame lasts more than 0 ms");
            return false;
        }
        panel_.frame_seconds = a / 1000.0;
        panel_.FixedFrameLengths();
    } else if (cmd == "fp-trap") {
        // fp-trap on|off: floating-point exceptions trapped while the module's code runs
        if (!need(2)) return false;
        if (w[1] != "on" && w[1] != "off") {
            Check(false, "fp-trap on|off, not " + w[1]);
            return false;
        }
        if (!FloatTrap::SetEnabled(float_traps && w[1] == "on")) {
            NotCheckable("floating-point traps (this build of simhost cannot switch them on)");
        }
    } else if (cmd == "include") {
        if (!need(2)) return false;
        Include(w[1]);
    } else if (cmd == "frames") {
        if (!need(2) || !number(1, &a)) return false;
        EnsureStarted();
        // A trap ends the module's frames: the rest would run nothing.
        for (long i = 0; i < static_cast<long>(a) && !FloatTrap::trapped(); ++i) {
            panel_.Frame();
            TraceKeyEvents();
        }
    } else if (cmd == "seconds") {
        if (!need(2) || !number(1, &a)) return false;
        EnsureStarted();
        const double end = panel_.sim_time() + a - 1e-9;
        while (panel_.sim_time() < end && !FloatTrap::trapped()) {
            panel_.Frame();
            TraceKeyEvents();
        }
    } else if (cmd == "expect-named") {
        if (!need(3) || !number(2, &a)) return false;
        double tolerance = 1e-9;
        if (w.size() > 3 && !number(3, &tolerance)) return false;
        const double got = host_.Named(w[1]);
        std::ostringstream what;
        what << w[1] << " = " << w[2] << " (got " << got << ")";
        Check(host_.FindNamed(w[1]) >= 0 && std::fabs(got - a) <= tolerance, what.str());
    } else if (cmd == "expect-named-writes") {
        if (!need(3) || !number(2, &a)) return false;
        const int got = host_.NamedWrites(w[1]);
        Check(got == static_cast<int>(a),
              w[1] + " written " + w[2] + " times (got " + std::to_string(got) + ")");
    } else if (cmd == "clear-named-writes") {
        host_.ClearNamedWrites();
    } else if (cmd == "expect-registered") {
        if (!need(2) || !number(1, &a)) return false;
        const size_t got = host_.RegisteredNames().size();
        Check(got == static_cast<size_t>(a),
              "registered named variables: " + w[1] + " (got " + std::to_string(got) + ")");
    } else if (cmd == "expect-key" || cmd == "expect-no-key") {
        if (!need(2) || !number(1, &a)) return false;
        const bool with_value = w.size() > 2;
        if (with_value && !number(2, &b)) return false;
        bool seen = false;
        for (const auto& e : host_.key_events()) {
            if (e.from_module && e.id == static_cast<uint32_t>(a) &&
                (!with_value || e.value == static_cast<uint32_t>(static_cast<int64_t>(b)))) {
                seen = true;
            }
        }
        const bool want = cmd == "expect-key";
        Check(seen == want, std::string(want ? "key event " : "no key event ") +
                                Hex(static_cast<uint32_t>(a)) + (with_value ? " " + w[2] : ""));
    } else if (cmd == "expect-key-count") {
        if (!need(2) || !number(1, &a)) return false;
        size_t n = 0;
        for (const auto& e : host_.key_events()) n += e.from_module ? 1 : 0;
        Check(n == static_cast<size_t>(a),
              "key events sent: " + w[1] + " (got " + std::to_string(n) + ")");
    } else if (cmd == "clear-keys") {
        host_.ClearKeyEvents();
        traced_key_events_ = 0;
    } else if (cmd == "sound-device") {
        // sound-device record|none: before the module loads
        if (!need(2)) return false;
        if (w[1] == "record" && !panel_.sound_recorded()) {
            NotCheckable("sound-device record (this module has no recording sound device)");
            return true;
        }
        Check(!loaded_ && (w[1] == "record" || w[1] == "none") &&
                  panel_.EnableSoundRecording(w[1] == "record"),
              "sound device " + w[1] + " before load");
    } else if ((cmd == "expect-sound" || cmd == "save-sound-log" || cmd == "save-sound-mix") &&
               !panel_.sound_recorded()) {
        // Without the recording device there is nothing to check or to write.
        NotCheckable(cmd + " (this module has no recording sound device)");
    } else if (cmd == "expect-sound") {
        // expect-sound TEXT [N]: recorded sound calls containing TEXT, N of them (or some)
        if (!need(2)) return false;
        const bool counted = w.size() > 2;
        if (counted && !number(2, &a)) return false;
        long n = 0;
        for (const auto& c : panel_.sound_calls()) n += c.call.find(w[1]) != std::string::npos;
        Check(counted ? n == static_cast<long>(a) : n > 0, "sound \"" + w[1] + "\"" +
                                                               (counted ? " " + w[2] : "") +
                                                               " (got " + std::to_string(n) + ")");
    } else if (cmd == "clear-sounds") {
        panel_.ClearSoundCalls();
    } else if (cmd == "print-sounds") {
        for (const auto& c : panel_.sound_calls())
            out_ << "  frame " << c.frame << " " << c.call << "\n";
    } else if (cmd == "save-sound-log") {
        // save-sound-log FILE: every sound started, with its frame, volume and play mode; FILE
        // relative to the folder simhost started in
        if (!need(2)) return false;
        std::ofstream file(StartPath(w[1]));
        Check(WriteSoundLog(panel_.sound_calls(), file), "sound log " + w[1] + " written");
    } else if (cmd == "save-sound-mix") {
        // save-sound-mix FILE: what played, mixed into one WAVE file
        if (!need(2)) return false;
        Check(WriteSoundMix(panel_.SoundMix(), Panel::kSoundMixRate, StartPath(w[1])),
              "sound mix " + w[1] + " written");
    } else if (cmd == "expect-log") {
        if (!need(2)) return false;
        Check(LogText().find(w[1]) != std::string::npos, "log contains \"" + w[1] + "\"");
    } else if (cmd == "mkdir") {
        // mkdir DIR: a folder below the root folder, with its parents ("/" separated).
        if (!need(2)) return false;
        std::error_code error;
        std::filesystem::create_directories(RootPath(w[1]), error);
        Check(!error, "folder " + w[1] + " made");
    } else if (cmd == "expect-file") {
        // expect-file FILE TEXT: a file below the root folder, its name found without regard to
        // case, contains TEXT.
        if (!need(3)) return false;
        std::ifstream file(root_folder_.empty() ? std::filesystem::path(RootPath(w[1]))
                                                : FindNoCase(root_folder_, w[1]));
        std::stringstream text;
        text << file.rdbuf();
        Check(file.is_open() && text.str().find(w[2]) != std::string::npos,
              w[1] + " contains \"" + w[2] + "\"");
    } else if (cmd == "expect-frames") {
        if (!need(2) || !number(1, &a)) return false;
        Check(panel_.frame_count() == static_cast<uint64_t>(a),
              "frames run: " + w[1] + " (got " + std::to_string(panel_.frame_count()) + ")");
    } else if (cmd == "print") {
        if (!need(2)) return false;
        out_ << "  " << w[1] << " = " << host_.Named(w[1]) << "\n";
    } else if (cmd == "print-keys") {
        for (const auto& e : host_.key_events()) {
            if (e.from_module) out_ << "  key " << Hex(e.id) << " " << e.value << "\n";
        }
    } else if (cmd == "exchange") {
        if (!need(2)) return false;
        const bool present = w[1] == "present";
        if (!present && w[1] != "absent") {
            Check(false, "exchange present|absent, not " + w[1]);
            return false;
        }
        Check(ScenarioExchange().SetPresent(present), "data-exchange stand-in " + w[1]);
    } else if (cmd == "exchange-set" || cmd == "expect-exchange") {
        // OFFSET SIZE VALUE, SIZE 1..4 bytes, little-endian
        double v = 0;
        if (!need(4) || !number(1, &a) || !number(2, &b) || !number(3, &v)) return false;
        const auto offset = static_cast<uint32_t>(a);
        const auto size = static_cast<uint32_t>(b);
        const auto value = static_cast<uint32_t>(static_cast<int64_t>(v));
        if (cmd == "exchange-set") {
            ScenarioExchange().Set(offset, size, value);
        } else {
            const uint32_t got = ScenarioExchange().Get(offset, size);
            Check(got == value,
                  "exchange " + Hex(offset) + " = " + w[3] + " (got " + std::to_string(got) + ")");
        }
    } else if (cmd == "exchange-client-write" || cmd == "expect-exchange-client") {
        // OFFSET SIZE VALUE through the module's own transport; VALUE "absent": it cannot connect
        double v = 0;
        const bool absent = w.size() > 3 && w[3] == "absent";
        if (!need(4) || !number(1, &a) || !number(2, &b) || (!absent && !number(3, &v))) {
            return false;
        }
        const auto offset = static_cast<uint32_t>(a);
        const auto size = static_cast<uint32_t>(b);
        uint32_t value = static_cast<uint32_t>(static_cast<int64_t>(v));
        const bool ok = cmd == "exchange-client-write" ? ExchangeClientWrite(offset, size, value)
                                                       : ExchangeClientRead(offset, size, &value);
        if (absent) {
            Check(!ok, "the module's transport finds no data-exchange module");
        } else if (cmd == "exchange-client-write") {
            Check(ok, "the module's transport writes " + Hex(offset));
        } else {
            Check(ok && value == static_cast<uint32_t>(static_cast<int64_t>(v)),
                  "the module's transport reads " + Hex(offset) + " = " + w[3] + " (got " +
                      (ok ? std::to_string(value) : std::string("no answer")) + ")");
        }
    } else if (cmd == "until") {
        return RunUntil(w);
    } else if (cmd == "expect-near") {
        // expect-near LAT LON NM: the aircraft within NM of a place (a fix the route passes).
        double nm = 0;
        if (!need(4) || !number(1, &a) || !number(2, &b) || !number(3, &nm)) return false;
        if (!aircraft_->enabled()) {
            Check(false, "expect-near: no aircraft");
            return false;
        }
        const double d = DistanceNm(aircraft_->lat, aircraft_->lon, a, b);
        Check(d <= nm, "aircraft within " + w[3] + " NM of " + w[1] + " " + w[2] + " (got " +
                           std::to_string(d) + ")");
    } else if (cmd == "flight-save" || cmd == "flight-load") {
        // flight-save NAME: the simulator saves its flight (the aircraft as it flies) and tells
        // the module by its flight-save key event; flight-load NAME puts the aircraft back as
        // saved, as the simulator does when the pilot loads that flight again
        if (!need(2)) return false;
        if (!aircraft_->enabled()) {
            Check(false, cmd + " needs the aircraft");
            return false;
        }
        if (cmd == "flight-save") {
            saved_flights_[w[1]] = aircraft_->SaveFlight();
            EnsureStarted();
            host_.SendKeyEvent(kKeyFlightSave, 0);
        } else {
            const auto saved = saved_flights_.find(w[1]);
            Check(saved != saved_flights_.end(), "a flight saved as " + w[1]);
            // The approach the aircraft was flying ends with the flight it belonged to.
            approach_.reset();
            if (saved != saved_flights_.end()) aircraft_->LoadFlight(saved->second);
        }
    } else if (cmd == "remember-named") {
        // remember-named SET: every named variable the module has registered, with its value,
        // kept under SET (a second run compares the cockpit it restored with the one saved)
        if (!need(2)) return false;
        std::map<std::string, double>& set = remembered_named_[w[1]];
        set.clear();
        for (const std::string& name : host_.RegisteredNames()) set[name] = host_.Named(name);
        Check(!set.empty(), "named variables remembered as " + w[1]);
    } else if (cmd == "expect-named-remembered") {
        // expect-named-remembered SET NAME [TOL]: a named variable holds the value SET kept
        if (!need(3)) return false;
        double tolerance = 1e-9;
        if (w.size() > 3 && !number(3, &tolerance)) return false;
        const auto set = remembered_named_.find(w[1]);
        const bool kept = set != remembered_named_.end() && set->second.count(w[2]) != 0;
        const double want = kept ? set->second.at(w[2]) : 0.0;
        const double got = host_.Named(w[2]);
        std::ostringstream what;
        what << w[2] << " = " << want << " as remembered in " << w[1] << " (got " << got << ")";
        Check(kept && host_.FindNamed(w[2]) >= 0 && std::fabs(got - want) <= tolerance, what.str());
    } else if (Aircraft::IsCommand(cmd)) {
        bool ok = false;
        std::string what;
        aircraft_->Command(w, &ok, &what);
        if (cmd == "expect-aircraft") {
            Check(ok, what);
        } else if (cmd == "print-aircraft" && ok) {
            out_ << "  " << what << "\n";
        } else if (!ok) {
            out_ << "  " << location_ << ": " << what << "\n";
            ++failed_;
        }
        return ok;
    } else if (cmd == "ils-runway") {
        // ils-runway LAT LON ELEV HDG LENGTH GS IDENT FREQ: a runway's instrument landing
        // system that the aircraft flies once the module's approach hold captures it
        std::vector<double> n(9, 0.0);
        if (!need(9)) return false;
        for (size_t i : {1, 2, 3, 4, 5, 6, 8}) {
            if (!number(i, &n[i])) return false;
        }
        if (!aircraft_ || !aircraft_->enabled()) {
            Check(false, "ils-runway needs the aircraft flying (an aircraft line first)");
            return false;
        }
        if (approach_) {
            Check(false, "one ils-runway a run");
            return false;
        }
        IlsRunway runway;
        runway.threshold_lat = n[1];
        runway.threshold_lon = n[2];
        runway.elevation = n[3];
        runway.heading_true = n[4];
        runway.length = n[5];
        runway.glideslope = n[6];
        runway.ils_ident = w[7];
        runway.ils_frequency = n[8];
        approach_ = std::make_unique<IlsApproach>(host_, panel_, *aircraft_, runway);
        approach_->Listen();
    } else if (cmd == "expect-approach") {
        // expect-approach NAME VALUE [TOL]
        double value = 0, tolerance = 1e-9, got = 0;
        if (!need(3) || !number(2, &value) || (w.size() > 3 && !number(3, &tolerance))) {
            return false;
        }
        if (!approach_ || !approach_->Get(w[1], &got)) {
            Check(false, "expect-approach: no ils-runway, or no quantity named " + w[1]);
            return false;
        }
        std::ostringstream s;
        s << "approach " << w[1] << " = " << w[2] << " (got " << got << ")";
        Check(std::fabs(got - value) <= tolerance, s.str());
    } else if (cmd == "save-png") {
        // save-png GAUGE FILE: the picture of the gauge's drawn element; FILE relative to the
        // folder simhost started in.
        if (!need(3)) return false;
        const long index = panel_.FindIndex(w[1]);
        Surface* surface = index >= 0 ? panel_.surfaces.Find(static_cast<size_t>(index)) : nullptr;
        const std::string path =
            w[2][0] == '/' || start_folder_.empty() ? w[2] : start_folder_ + "/" + w[2];
        if (check_text_fit && index >= 0) CheckTextFit(static_cast<size_t>(index), w[2]);
        Check(surface && SaveSurfacePng(*surface, path),
              "picture of " + w[1] + " saved as " + w[2]);
    } else if (cmd == "expect-png") {
        // expect-png GAUGE FILE [TOLERANCE]: the gauge's drawn element against a golden picture,
        // FILE relative to the script's folder (simhost/golden.h); a picture that differs is
        // written, with its differences, below the folder simhost started in.
        double tolerance = kGoldenTolerance;
        if (!need(3) || (w.size() > 3 && !number(3, &tolerance))) return false;
        if (!GoldenCheckable()) {
            NotCheckable(cmd + " (golden pictures are drawn by Cairo)");
            return true;
        }
        const long index = panel_.FindIndex(w[1]);
        Surface* surface = index >= 0 ? panel_.surfaces.Find(static_cast<size_t>(index)) : nullptr;
        if (!surface) {
            Check(false, "expect-png: " + w[1] + " has drawn no element");
            return false;
        }
        SyncPixels(*surface);
        const std::string golden = w[2][0] == '/' ? w[2] : base_folder_ + "/" + w[2];
        std::string message;
        const bool same =
            CompareGolden(surface->pixels, surface->width, surface->height, surface->stride, golden,
                          start_folder_, static_cast<int>(tolerance), &message);
        Check(same, w[1] + ": " + message);
    } else if (cmd == "save-gauge-png") {
        // save-gauge-png GAUGE FILE: the whole gauge, its visible images with its drawn surfaces
        // over them (simhost/gauge_picture.h); FILE relative to the folder simhost started in.
        if (!need(3)) return false;
        const long index = panel_.FindIndex(w[1]);
        GaugePicture picture;
        const std::string path =
            w[2][0] == '/' || start_folder_.empty() ? w[2] : start_folder_ + "/" + w[2];
        Check(
            index >= 0 && ComposeGaugePicture(panel_, static_cast<size_t>(index), &picture) &&
                WritePng(path, picture.pixels.data(), picture.width, picture.height, picture.width),
            "picture of the whole " + w[1] + " saved as " + w[2]);
        if (check_text_fit && index >= 0) CheckTextFit(static_cast<size_t>(index), w[2]);
    } else if (cmd == "check-text-fit") {
        // check-text-fit [GAUGE]: the gauge's texts (every placed gauge that has drawn) stay in
        // their elements and boxes (simhost/text_fit.h)
        EnsureStarted();
        if (w.size() > 1) {
            const long index = panel_.FindIndex(w[1]);
            if (index < 0) {
                Check(false, "check-text-fit: " + w[1] + " is placed");
                return false;
            }
            CheckTextFit(static_cast<size_t>(index), location_);
        } else {
            for (size_t i = 0; i < panel_.instances().size(); ++i) {
                if (!panel_.text_recorded() || panel_.DrawCount(i) > 0) CheckTextFit(i, location_);
            }
        }
    } else if (cmd == "expect-element") {
        // expect-element GAUGE N shown|hidden: the gauge's n-th element as the module's element
        // helpers count them (0 the first, each step its first child)
        if (!need(4) || !number(2, &a) || (w[3] != "shown" && w[3] != "hidden")) return false;
        EnsureStarted();
        GaugeInstance* instance = panel_.Find(w[1]);
        ElementHeader* element =
            instance ? NthElement(instance->header, static_cast<int>(a)) : nullptr;
        if (!element) {
            Check(false, "element " + w[2] + " of " + w[1]);
            return false;
        }
        const bool shown = (element->image_flags & kImageHidden) == 0;
        Check(shown == (w[3] == "shown"), w[1] + " element " + w[2] + " " + w[3]);
    } else if (cmd == "print-elements") {
        // print-elements GAUGE: every element of the gauge's chain, as expect-element counts
        // them, with its kind, image and whether it shows
        if (!need(2)) return false;
        EnsureStarted();
        GaugeInstance* instance = panel_.Find(w[1]);
        if (!instance) {
            Check(false, "gauge " + w[1] + " placed");
            return false;
        }
        std::string shown;
        int count = 0;
        for (ElementHeader* element = NthElement(instance->header, 0); element && count < 4096;
             element = element->next_element ? element->next_element[0] : nullptr, ++count) {
            out_ << "  " << w[1] << " element " << count << " kind " << element->kind << " image "
                 << element->resource_id << " at " << element->position.x << ","
                 << element->position.y
                 << ((element->image_flags & kImageHidden) ? " hidden" : " shown") << "\n";
            if ((element->image_flags & kImageHidden) == 0) shown += " " + std::to_string(count);
        }
        out_ << "  " << w[1] << " shown:" << shown << "\n";
    } else if (cmd == "press") {
        // press GAUGE KEY: a left click on the centre of the key of that legend
        // (simhost/keypads.cpp)
        if (!need(3)) return false;
        const KeyLegend* key = FindKeyLegend(w[1], w[2]);
        if (!key) {
            Check(false, "a key \"" + w[2] + "\" on " + w[1]);
            return false;
        }
        EnsureStarted();
        Check(
            panel_.Click(w[1], key->x + key->width / 2, key->y + key->height / 2, kMouseLeftSingle),
            "press " + w[1] + " " + w[2] + " reaches a mouse function");
    } else if (cmd == "expect-text" || cmd == "expect-no-text" || cmd == "print-text") {
        // expect-text GAUGE TEXT X Y [COLOUR]: a string drawn in the gauge's last drawn frame at
        // device pixel (X, Y) within 1 pixel (X or Y "*": anywhere across or down, for a text
        // that moves with the picture); expect-no-text GAUGE TEXT: no such string at all
        if (!need(cmd == "expect-text" ? 5 : cmd == "print-text" ? 2 : 3)) return false;
        double colour = 0;
        const bool with_colour = cmd == "expect-text" && w.size() > 5;
        const bool any_x = cmd == "expect-text" && w[3] == "*";
        const bool any_y = cmd == "expect-text" && w[4] == "*";
        if (cmd == "expect-text" && ((!any_x && !number(3, &a)) || (!any_y && !number(4, &b)))) {
            return false;
        }
        if (with_colour && !number(5, &colour)) return false;
        if (!panel_.text_recorded()) {
            NotCheckable(cmd + " (this module records no drawn strings)");
            return true;
        }
        static const std::vector<gfx::DrawnString> kNothing;
        const std::vector<gfx::DrawnString>* drawn = panel_.DrawnText(w[1]);
        if (!drawn) drawn = &kNothing;
        if (cmd == "print-text") {
            out_ << "  " << w[1] << " drew " << drawn->size() << " strings\n";
            for (const auto& s : *drawn) out_ << "    " << DescribeString(s) << "\n";
            return true;
        }
        bool found = false;
        std::string near;
        for (const auto& s : *drawn) {
            if (w[2] != s.text) continue;
            if (cmd == "expect-no-text") {
                found = true;
                near += "\n       drawn " + DescribeString(s);
                continue;
            }
            if ((any_x || std::fabs(s.device_x - a) <= 1.0) &&
                (any_y || std::fabs(s.device_y - b) <= 1.0) &&
                (!with_colour || s.colour == static_cast<uint32_t>(colour))) {
                found = true;
            } else {
                near += "\n       drawn " + DescribeString(s);
            }
        }
        if (cmd == "expect-no-text") {
            Check(!found, w[1] + " shows no \"" + w[2] + "\"" + near);
        } else {
            Check(found, w[1] + " shows \"" + w[2] + "\" at " + w[3] + "," + w[4] +
                             (with_colour ? " in " + w[5] : "") +
                             (near.empty() ? " (not drawn)" : near));
        }
    } else if (cmd == "expect-pixel") {
        // expect-pixel GAUGE X Y COLOUR [TOLERANCE]: a pixel of the gauge's drawn element
        double x = 0, y = 0, colour = 0, tolerance = 0;
        if (!need(5) || !number(2, &x) || !number(3, &y) || !number(4, &colour)) return false;
        if (w.size() > 5 && !number(5, &tolerance)) return false;
        const long index = panel_.FindIndex(w[1]);
        Surface* surface = index >= 0 ? panel_.surfaces.Find(static_cast<size_t>(index)) : nullptr;
        const int px = static_cast<int>(x), py = static_cast<int>(y);
        if (!surface || px < 0 || py < 0 || px >= surface->width || py >= surface->height) {
            Check(false, "pixel " + w[2] + "," + w[3] + " of " + w[1] + "'s drawn element");
            return false;
        }
        SyncPixels(*surface);
        const uint32_t got = surface->pixels[py * surface->stride + px];
        Check(ColoursMatch(got, static_cast<uint32_t>(colour), static_cast<int>(tolerance)),
              "pixel " + w[2] + "," + w[3] + " of " + w[1] + " is " + w[4] + " (got " + Hex(got) +
                  ")");
    } else if (cmd == "expect-gauge-pixel") {
        // expect-gauge-pixel GAUGE X Y COLOUR [TOLERANCE]: a pixel of the whole gauge, composed
        // as save-gauge-png composes it (images, needles, sliders and drawn surfaces)
        double x = 0, y = 0, colour = 0, tolerance = 0;
        if (!need(5) || !number(2, &x) || !number(3, &y) || !number(4, &colour)) return false;
        if (w.size() > 5 && !number(5, &tolerance)) return false;
        EnsureStarted();
        const long index = panel_.FindIndex(w[1]);
        GaugePicture picture;
        const int px = static_cast<int>(x), py = static_cast<int>(y);
        if (index < 0 || !ComposeGaugePicture(panel_, static_cast<size_t>(index), &picture) ||
            px < 0 || py < 0 || px >= picture.width || py >= picture.height) {
            Check(false, "pixel " + w[2] + "," + w[3] + " of the whole " + w[1]);
            return false;
        }
        const uint32_t got = picture.pixels[static_cast<size_t>(py) * picture.width + px];
        Check(ColoursMatch(got, static_cast<uint32_t>(colour), static_cast<int>(tolerance)),
              "pixel " + w[2] + "," + w[3] + " of the whole " + w[1] + " is " + w[4] + " (got " +
                  Hex(got) + ")");
    } else if (cmd == "resource-size") {
        // resource-size ID W H: the size of a drawn element's bitmap, in place of the image's
        double h = 0;
        if (!need(4) || !number(1, &a) || !number(2, &b) || !number(3, &h)) return false;
        panel_.surfaces.SetResourceSize(static_cast<uint32_t>(a), static_cast<int>(b),
                                        static_cast<int>(h));
    } else if (cmd == "expect-window") {
        // expect-window ID shown|hidden: a pop-up panel window's state
        if (!need(3) || !number(1, &a)) return false;
        const bool shown = host_.WindowVisible(static_cast<uint32_t>(a));
        Check(shown == (w[2] == "shown"), "window " + w[1] + " " + w[2]);
    } else if (cmd == "snapshot" || cmd == "save-track-plot" || cmd == "save-demo-page") {
        // The demo (scenario_demo.cpp): snapshot NAME "WHAT HAPPENED", save-track-plot FILE
        // "TITLE", save-demo-page FILE "TITLE"; files only in a demo run's output folder.
        if (!need(3)) return false;
        if (cmd == "snapshot") {
            Snapshot(w[1], w[2]);
        } else if (cmd == "save-track-plot") {
            SaveTrackPlot(w[1], w[2]);
        } else {
            SaveDemoPage(w[1], w[2]);
        }
    } else if (cmd == "unload") {
        Finish();
    } else {
        out_ << "  " << location_ << ": unknown command '" << cmd << "'\n";
        ++failed_;
        return false;
    }
    return true;
}

void ScenarioRunner::RunScript(std::istream& script, const std::string& name) {
    current_script_ = name;
    std::string line;
    int number = 0;
    while (!stopped_ && std::getline(script, line)) {
        ++number;
        location_ = name + ":" + std::to_string(number) + included_from_;
        if (trace) {
            const auto words = SplitScenarioLine(line);
            if (!words.empty()) out_ << "> " << line << "\n";
        }
        RunLine(line);
        if (FloatTrap::trapped() && !stopped_) {
            std::ostringstream when;
            when << " at t=" << panel_.sim_time() << " s, frame " << panel_.frame_count();
            Check(false, "floating-point exception trapped: " + FloatTrap::report() + when.str());
            out_ << "  the module is not called again after a trap: the scenario stops here\n";
            stopped_ = true;
        }
    }
}

void ScenarioRunner::Include(const std::string& file) {
    namespace fs = std::filesystem;
    // A script that includes itself, directly or not, stops here rather than at the stack's end.
    constexpr int kMaxIncludeDepth = 16;
    if (include_depth_ >= kMaxIncludeDepth) {
        Check(false, "include " + file + ": more than " + std::to_string(kMaxIncludeDepth) +
                         " includes deep (does a script include itself?)");
        return;
    }
    const bool absolute = fs::path(file).is_absolute();
    const fs::path path = absolute ? fs::path(file) : fs::path(base_folder_) / file;
    std::ifstream script(path);
    if (!script) {
        Check(false, "include " + file + ": cannot read " + path.string());
        return;
    }
    // Failures name an included script by its path from the first script's folder.
    const std::string name =
        absolute
            ? file
            : (fs::path(current_script_).parent_path() / file).lexically_normal().generic_string();
    const std::string outer_base = base_folder_, outer_name = current_script_,
                      outer_from = included_from_, outer_location = location_;
    base_folder_ = path.parent_path().string();
    included_from_ = ", included from " + location_;
    ++include_depth_;
    RunScript(script, name);
    --include_depth_;
    base_folder_ = outer_base;
    current_script_ = outer_name;
    included_from_ = outer_from;
    location_ = outer_location;
}

bool ScenarioRunner::RunUntil(const std::vector<std::string>& w) {
    double limit = 0;
    if (w.size() < 3 || !ParseNumber(w[1], &limit) || limit < 0 || w[2].rfind("expect-", 0) != 0) {
        out_ << "  " << location_ << ": 'until' needs SECONDS and an expect- command\n";
        ++failed_;
        return false;
    }
    std::string inner;
    for (size_t i = 2; i < w.size(); ++i) {
        // Quoted words go back in quotes so that the line splits as it was written.
        const bool quote = w[i].empty() || w[i].find_first_of(" \t#") != std::string::npos;
        inner += (i > 2 ? " " : "") + (quote ? "\"" + w[i] + "\"" : w[i]);
    }
    EnsureStarted();
    const double start = panel_.sim_time();
    const double end = start + limit - 1e-9;
    const int failed_before = failed_;
    const int not_checkable_before = not_checkable_;
    probing_ = true;
    probe_ok_ = false;
    RunLine(inner);
    if (not_checkable_ != not_checkable_before) {
        // Nothing would ever end the wait: the flight goes on at once, as where it holds at once.
        probing_ = false;
        return true;
    }
    while (!probe_ok_ && failed_ == failed_before && panel_.sim_time() < end &&
           !FloatTrap::trapped()) {
        panel_.Frame();
        TraceKeyEvents();
        RunLine(inner);
    }
    probing_ = false;
    if (failed_ != failed_before) return false;
    std::ostringstream what;
    what << "within " << w[1] << " s: " << probe_what_ << " (after "
         << static_cast<long>(panel_.sim_time() - start + 0.5) << " s)";
    Check(probe_ok_, what.str());
    return probe_ok_;
}

bool ScenarioRunner::Run(std::istream& script, const std::string& name,
                         const std::string& base_folder) {
    RunLines(script, name, base_folder);
    return End();
}

void ScenarioRunner::RunLines(std::istream& script, const std::string& name,
                              const std::string& base_folder) {
    base_folder_ = base_folder.empty() ? "." : base_folder;
    script_name_ = name;
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd)) start_folder_ = cwd;
    out_ << "scenario " << name << "\n";
    RunScript(script, name);
}

bool ScenarioRunner::End() {
    location_ = script_name_ + ":end";
    Finish();
    if (FloatTrap::trapped() && !stopped_) {
        Check(false, "floating-point exception trapped: " + FloatTrap::report());
        stopped_ = true;
    }
    FloatTrap::SetEnabled(false);
    if (!temp_root_.empty()) {
        std::error_code error;
        std::filesystem::current_path(std::filesystem::temp_directory_path(error), error);
        std::filesystem::remove_all(temp_root_, error);
    }
    out_ << "scenario " << script_name_ << ": " << passed_ << " passed, " << failed_ << " failed";
    if (not_checkable_ > 0) out_ << ", " << not_checkable_ << " not checkable here";
    out_ << "\n";
    return failed_ == 0;
}

void ScenarioRunner::Finish() {
    if (finished_ || !loaded_) return;
    finished_ = true;
    if (started_) {
        panel_.Disconnect();
        panel_.Kill();
    }
    panel_.Unload();
}

}  // namespace simhost
