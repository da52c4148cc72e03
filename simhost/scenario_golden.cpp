// Golden records of scenario scripts: what the module did at each line of a run that runs frames
// (its named variables, the key events and sounds it sent, the strings the gauges drew and the
// elements they show), written as text and compared with a committed file when the script ends.
// A record catches a change nobody wrote an expectation for; the expectations say what matters,
// the record says nothing else moved.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "scenario.h"
#include "scenario_words.h"

namespace simhost {

using scenario::Hex;

namespace {

// Six significant digits: enough to see a value move, short of the last bits that two compilers'
// floating point may round apart.
std::string GoldenNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return std::string(text) == "-0" ? "0" : text;
}

// Each element of a gauge, depth first from its element list, as 1 (shown) or 0 (hidden): the
// lamps and switch pictures the module shows by hiding the others.
void ShownFlags(ElementHeader* element, int depth, std::string* flags) {
    constexpr int kMaxDepth = 512;  // panels chain their elements one after another
    constexpr int kMaxList = 64;
    if (!element || depth > kMaxDepth) return;
    *flags += (element->image_flags & kImageHidden) ? '0' : '1';
    if (!element->next_element) return;
    for (int i = 0; i < kMaxList && element->next_element[i]; ++i) {
        ShownFlags(element->next_element[i], depth + 1, flags);
    }
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

}  // namespace

const std::vector<ScenarioRunner::Command>& ScenarioRunner::GoldenCommands() {
    static const std::vector<Command> kCommands = {
        {"golden-record", "golden-record FILE", 1, 1, &ScenarioRunner::RunGoldenRecord},
    };
    return kCommands;
}

bool ScenarioRunner::RunGoldenRecord(const Words& w) {
    // golden-record FILE: from here on, every line that runs frames adds a step to a record that
    // is compared with FILE (relative to the script's folder) when the script ends.
    if (!golden_file_.empty()) {
        Check(false, "golden-record: one record a run (" + golden_file_ + " already)");
        return false;
    }
    golden_file_ = w[1][0] == '/' ? w[1] : base_folder_ + "/" + w[1];
    golden_record_.clear();
    golden_named_.clear();
    golden_text_.clear();
    golden_shown_.clear();
    golden_steps_ = 0;
    golden_keys_from_ = host_.key_events().size();
    golden_sounds_from_ = panel_.sound_calls().size();
    golden_pending_.clear();
    golden_pending_keys_.clear();
    return true;
}

bool ScenarioRunner::RunsFrames(const std::string& command) {
    return command == "frames" || command == "seconds" || command == "until" ||
           command == "snapshot";
}

void ScenarioRunner::KeepGoldenEvents() {
    // Before the script clears the key events or the sounds: what the record has not taken yet.
    if (golden_file_.empty()) return;
    const auto& keys = host_.key_events();
    for (size_t i = golden_keys_from_; i < keys.size(); ++i) {
        if (!keys[i].from_module) continue;
        const std::string key = Hex(keys[i].id) + " " + std::to_string(keys[i].value);
        bool seen = false;
        for (auto& [kept, count] : golden_pending_keys_) {
            if (kept == key) {
                ++count;
                seen = true;
            }
        }
        if (!seen) golden_pending_keys_.emplace_back(key, 1);
    }
    const auto& sounds = panel_.sound_calls();
    for (size_t i = golden_sounds_from_; i < sounds.size(); ++i) {
        golden_pending_ += "sound " + std::to_string(sounds[i].frame) + " " + sounds[i].call + "\n";
    }
    golden_keys_from_ = keys.size();
    golden_sounds_from_ = sounds.size();
}

void ScenarioRunner::RecordGoldenStep(const Words& w) {
    // One step: the line that ran the frames, the named variables that changed since the last
    // step (all of them the first time), the key events and sounds the module sent since, each
    // placed gauge's strings of its last drawn frame and which of its elements show.
    if (golden_file_.empty() || !loaded_) return;
    std::ostringstream out;
    out << "== " << ++golden_steps_;
    for (const std::string& word : w) out << " " << word;
    out << "\n";
    for (const std::string& name : host_.RegisteredNames()) {
        const std::string value = GoldenNumber(host_.Named(name));
        const auto kept = golden_named_.find(name);
        if (kept != golden_named_.end() && kept->second == value) continue;
        golden_named_[name] = value;
        out << "named " << name << " " << value << "\n";
    }
    KeepGoldenEvents();
    for (const auto& [key, count] : golden_pending_keys_) {
        out << "key " << key << " x" << count << "\n";
    }
    out << golden_pending_;
    golden_pending_keys_.clear();
    golden_pending_.clear();
    // Each placed gauge by the name the scenario commands give it: NAME, then NAME#2 and on.
    std::vector<std::string> names;
    std::map<std::string, int> seen;
    for (const GaugeInstance& instance : panel_.instances()) {
        std::string name = instance.header.name ? instance.header.name : "?";
        const int count = ++seen[name];
        if (count > 1) {
            // Appended in two steps: gcc 12 at -O3 (the Windows build) takes the temporary of
            // "#" + to_string() for an overlapping copy and fails the build under -Werror.
            name += '#';
            name += std::to_string(count);
        }
        names.push_back(name);
    }
    for (size_t i = 0; i < names.size(); ++i) {
        const std::vector<gfx::DrawnString>* drawn = panel_.DrawnTextAt(i);
        const std::string& name = names[i];
        std::vector<std::string> strings;
        if (drawn) {
            for (const auto& s : *drawn) {
                strings.push_back(GoldenNumber(s.device_x) + " " + GoldenNumber(s.device_y) + " " +
                                  Hex(s.colour) + " \"" + s.text + "\"");
            }
        }
        // A screen that has not changed since the last step is left out, one that went blank
        // says so, one that drew as many strings as before names those that differ by their
        // place in the drawing order, and any other is written whole.
        std::vector<std::string>& last = golden_text_[name];
        if (strings == last) continue;
        if (strings.empty()) {
            out << "text " << name << " blank\n";
        } else if (strings.size() == last.size()) {
            out << "text " << name << " changed\n";
            for (size_t k = 0; k < strings.size(); ++k) {
                if (strings[k] != last[k]) out << k << ": " << strings[k] << "\n";
            }
        } else {
            out << "text " << name << "\n";
            for (const std::string& line : strings) out << line << "\n";
        }
        last = std::move(strings);
    }
    for (size_t i = 0; i < names.size(); ++i) {
        const GaugeInstance& instance = panel_.instances()[i];
        const std::string& name = names[i];
        std::string flags;
        for (int e = 0; instance.header.elements && e < 64 && instance.header.elements[e]; ++e) {
            ShownFlags(instance.header.elements[e], 0, &flags);
        }
        std::string& last = golden_shown_[name];
        if (flags == last) continue;
        out << "shown " << name << " " << flags << "\n";
        last = flags;
    }
    golden_record_ += out.str();
}

void ScenarioRunner::CompareGoldenRecord() {
    if (golden_file_.empty()) return;
    const std::string file = golden_file_;
    golden_file_.clear();
    if (!panel_.text_recorded()) {
        NotCheckable("golden-record (this module records no drawn strings)");
        return;
    }
    const char* update = std::getenv("ZV_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        std::error_code error;
        std::filesystem::create_directories(std::filesystem::path(file).parent_path(), error);
        std::ofstream written(file, std::ios::binary);
        written << golden_record_;
        Check(static_cast<bool>(written), "golden record written afresh: " + file);
        return;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Check(false, "golden record " + file + " (no such file: ZV_UPDATE_GOLDEN=1 writes it)");
        return;
    }
    std::ostringstream want_text;
    want_text << in.rdbuf();
    if (want_text.str() == golden_record_) {
        Check(true, "golden record " + file);
        return;
    }
    // The first lines that differ, each with the section it lies in, and the whole record beside
    // the build to compare.
    const std::vector<std::string> want = SplitLines(want_text.str());
    const std::vector<std::string> got = SplitLines(golden_record_);
    std::ostringstream differ;
    std::string section;
    int shown = 0;
    for (size_t i = 0; i < std::max(want.size(), got.size()) && shown < 8; ++i) {
        const std::string a = i < want.size() ? want[i] : "(end)";
        const std::string b = i < got.size() ? got[i] : "(end)";
        if (i < got.size() && got[i].rfind("== ", 0) == 0) section = got[i];
        if (a == b) continue;
        differ << "\n       line " << (i + 1) << " after \"" << section << "\": want \"" << a
               << "\", got \"" << b << "\"";
        ++shown;
    }
    const std::filesystem::path actual =
        std::filesystem::path(StartPath("golden")) /
        (std::filesystem::path(file).stem().string() + ".actual.txt");
    std::error_code error;
    std::filesystem::create_directories(actual.parent_path(), error);
    std::ofstream(actual, std::ios::binary) << golden_record_;
    Check(false, "golden record " + file + " differs (whole record: " + actual.string() + ")" +
                     differ.str());
}

}  // namespace simhost
