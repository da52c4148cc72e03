/*
 * Runs scenario scripts against the simulated panel and counts what passed, failed or could not be
 * checked. Each line is split into words, the first word picks a row from the command tables, and
 * that row's member function gets all the words. The module is loaded and started on demand
 * through EnsureLoaded and EnsureStarted, and loaded afresh when a script goes on after unloading
 * it. Failures carry location_, which RunScript sets before each line and Include saves and
 * restores. RunLines must come before End, which compares the golden record, shuts the module down
 * and prints the summary.
 */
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
#include "frame/aircraft_identification.h"
#include "gauge_picture.h"
#include "golden.h"
#include "keypads.h"
#include "platform/traffic_block.h"
#include "png.h"
#include "scenario_words.h"
#include "sound_record.h"
#include "text_fit.h"

#if defined(_WIN32)
#include <direct.h>
// Lets the code below use one spelling of both calls on every platform.
#define chdir _chdir
#define getcwd _getcwd
#else
#include <unistd.h>
#endif

namespace simhost {

// Quotes may open inside a word and join it: x"a b"y is the one word xa by. A quote left open runs
// to the end of the line and still yields its word.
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
            // Set at the opening quote, so that "" counts as an empty word rather than vanishing.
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

namespace scenario {

// The whole text must be a number: 0x1F gives 31, while 12abc and an empty text fail. *value is
// written even on failure, so callers must look at the result first.
bool ParseNumber(const std::string& text, double* value) {
    char* end = nullptr;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        *value = static_cast<double>(std::strtoul(text.c_str(), &end, 16));
    } else {
        *value = std::strtod(text.c_str(), &end);
    }
    return end && *end == '\0' && !text.empty();
}

std::string Hex(uint32_t v) {
    std::ostringstream s;
    s << "0x" << std::hex << std::uppercase << v;
    return s.str();
}

}  // namespace scenario

using scenario::Hex;
using scenario::ParseNumber;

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

// Makes one check per gauge however many texts overflow; each overflow becomes a further line of
// the failure message.
void ScenarioRunner::CheckTextFit(size_t instance, const std::string& where) {
    const std::vector<std::string> overflows = TextOverflows(panel_, instance);
    const char* name = panel_.instances()[instance].header.name;
    std::string what = std::string("texts of ") + (name ? name : "") + " fit (" + where + ")";
    for (const std::string& line : overflows) what += "\n       " + line;
    Check(overflows.empty(), what);
}

void ScenarioRunner::Check(bool ok, const std::string& what) {
    // During `until` an expectation may fail on many frames before it holds, so only its latest
    // outcome is kept and neither counter moves.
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

// True when the module can be used: either it was never unloaded, or it has just been mapped
// again. Once a reload has failed the answer stays false, and RunLine refuses the lines that
// follow.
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
    // With all three cleared, EnsureLoaded and EnsureStarted go through their full sequence again
    // for the new image.
    loaded_ = started_ = finished_ = false;
    return true;
}

void ScenarioRunner::EnsureLoaded() {
    if (!ReloadIfUnloaded() || loaded_) return;
    // The working folder changes before the module loads, so relative paths it opens resolve in
    // the root folder. A failure here is counted, but loading goes on.
    if (!root_folder_.empty() && chdir(root_folder_.c_str()) != 0) {
        out_ << "  cannot enter root folder " << root_folder_ << "\n";
        ++failed_;
    }
    panel_.Load();
    loaded_ = true;
}

namespace {
// Whether a root folder is the newer simulator generation's, by the names only it holds.
bool NewerSimulatorRoot(const std::string& folder) {
    if (folder.empty()) return false;
    std::error_code error;
    int count = 0;
    // A folder that cannot be read gives an empty iteration, so the count stays 0.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::string name = entry.path().filename().string();
        for (const char* known : kNewerGenerationNames) {
            std::string k = known;
            // The sizes are compared first because std::equal reads as many characters of k as
            // name has.
            count += name.size() == k.size() &&
                     std::equal(name.begin(), name.end(), k.begin(), [](char a, char b) {
                         // tolower is undefined for negative values, which a plain char can hold
                         // in a non-ASCII file name.
                         return std::tolower(static_cast<unsigned char>(a)) ==
                                std::tolower(static_cast<unsigned char>(b));
                     });
        }
    }
    return count >= kNewerGenerationMinNames;
}
}  // namespace

void ScenarioRunner::EnsureStarted() {
    EnsureLoaded();
    if (module_lost_ || started_) return;
    // The simulator is the generation whose files its root folder holds.
    aircraft_->newer_simulator = NewerSimulatorRoot(root_folder_);
    // Gauges the script has placed itself are kept; only a script that placed none gets them all.
    if (panel_.instances().empty()) panel_.PlaceAll();
    panel_.Install();
    panel_.Initialize();
    panel_.Connect();
    started_ = true;
}

// Prints the module's key events added since the last call. The position moves on even with trace
// off, so turning it on later does not print old events.
void ScenarioRunner::TraceKeyEvents() {
    const auto& events = host_.key_events();
    // The list has become shorter than the position, so it was cleared: with 5 traced and 2 now
    // present, both are new and tracing restarts at 0.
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

// Needed because EnsureLoaded changes the working folder. Until RunLines has noted the starting
// folder, the path is returned unchanged.
std::string ScenarioRunner::StartPath(const std::string& path) const {
    return path[0] == '/' || start_folder_.empty() ? path : start_folder_ + "/" + path;
}

// Reads the log from disk on each call; a missing file gives an empty text.
std::string ScenarioRunner::LogText() const {
    std::ifstream log(root_folder_.empty() ? "zv146.log" : root_folder_ + "/zv146.log");
    std::stringstream text;
    text << log.rdbuf();
    return text.str();
}

// Built on first use and kept for the process. It points into the area tables, so their rows must
// not move afterwards. emplace keeps the first entry, so a name used in two areas belongs to the
// area listed earlier.
const std::map<std::string, const ScenarioRunner::Command*>& ScenarioRunner::CommandsByName() {
    static const std::map<std::string, const Command*> kByName = [] {
        std::map<std::string, const Command*> by_name;
        for (const auto* area :
             {&PanelCommands(), &ExpectCommands(), &AircraftCommands(), &SoundCommands(),
              &PictureCommands(), &DemoCommands(), &GoldenCommands()}) {
            for (const Command& command : *area) by_name.emplace(command.name, &command);
        }
        return by_name;
    }();
    return kByName;
}

const ScenarioRunner::Command* ScenarioRunner::FindCommand(const std::string& name) {
    const auto found = CommandsByName().find(name);
    return found == CommandsByName().end() ? nullptr : found->second;
}

std::vector<std::string> ScenarioRunner::CommandNames() {
    std::vector<std::string> names;
    for (const auto& [name, command] : CommandsByName()) names.push_back(name);
    return names;
}

// Returns false so that a handler can end with it. It raises failed_ directly instead of going
// through Check, so it counts even while probing, which is how RunUntil notices a malformed inner
// line.
bool ScenarioRunner::BadArguments(const std::string& command) {
    const Command* found = FindCommand(command);
    out_ << "  " << location_ << ": usage: " << (found ? found->usage : command.c_str()) << "\n";
    ++failed_;
    return false;
}

// `i` may lie past the end of the line, which is reported as a missing word.
bool ScenarioRunner::Number(const Words& w, size_t i, double* value) {
    if (i < w.size() && ParseNumber(w[i], value)) return true;
    out_ << "  " << location_
         << ": not a number: " << (i < w.size() ? w[i] : std::string("(missing)")) << "\n";
    return BadArguments(w[0]);
}

bool ScenarioRunner::RunLine(const std::string& line) {
    const Words w = SplitScenarioLine(line);
    if (w.empty()) return true;
    if (module_lost_) {
        out_ << "  " << location_ << ": not run, the module could not be loaded again\n";
        ++failed_;
        return false;
    }
    const Command* command = FindCommand(w[0]);
    if (!command) {
        out_ << "  " << location_ << ": unknown command '" << w[0] << "'\n";
        ++failed_;
        return false;
    }
    const int args = static_cast<int>(w.size()) - 1;
    if (args < command->min_args || (command->max_args >= 0 && args > command->max_args)) {
        return BadArguments(w[0]);
    }
    const bool ran = (this->*command->run)(w);
    // The step is recorded after the handler, whatever it returned, so the record sees the state
    // those frames left.
    if (RunsFrames(w[0])) RecordGoldenStep(w);
    return ran;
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
        // The result is ignored on purpose of the loop: a failing line is already counted, and the
        // script goes on.
        RunLine(line);
        // A trap inside an included script has set stopped_ by the time control is back here, so
        // it is reported once and the outer loops end too.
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
    // location_ already carries the chain of the scripts outside, so nested includes read as inner
    // line, including line, and so on outwards.
    included_from_ = ", included from " + location_;
    ++include_depth_;
    RunScript(script, name);
    --include_depth_;
    base_folder_ = outer_base;
    current_script_ = outer_name;
    included_from_ = outer_from;
    location_ = outer_location;
}

// Runs the inner expectation once before any frame and then after each one, until it holds, the
// time is up, a line fails outright or a trap fires. However many tries it took, a well-formed
// wait that can be checked adds one result.
bool ScenarioRunner::RunUntil(const Words& w) {
    double limit = 0;
    if (!ParseNumber(w[1], &limit) || limit < 0 || w[2].rfind("expect-", 0) != 0) {
        return BadArguments(w[0]);
    }
    std::string inner;
    for (size_t i = 2; i < w.size(); ++i) {
        // Quoted words go back in quotes so that the line splits as it was written.
        const bool quote = w[i].empty() || w[i].find_first_of(" \t#") != std::string::npos;
        inner += (i > 2 ? " " : "") + (quote ? "\"" + w[i] + "\"" : w[i]);
    }
    EnsureStarted();
    const double start = panel_.sim_time();
    // The small margin absorbs rounding in the summed frame times: a clock at 0.9999999999 after a
    // 1 s wait counts as done instead of costing another frame.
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
    // Cleared before the final Check, which would otherwise only be noted and never counted.
    probing_ = false;
    // The inner line has already reported and counted its own failure.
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
    // Noted before the first line runs, since a later load may move the process into the root
    // folder.
    if (getcwd(cwd, sizeof cwd)) start_folder_ = cwd;
    out_ << "scenario " << name << "\n";
    RunScript(script, name);
}

bool ScenarioRunner::End() {
    location_ = script_name_ + ":end";
    // Compared before Finish, so nothing the shutdown does can enter the record.
    CompareGoldenRecord();
    Finish();
    // Shutting down calls the module too and can trap; stopped_ keeps a trap reported during the
    // script from being counted twice.
    if (FloatTrap::trapped() && !stopped_) {
        Check(false, "floating-point exception trapped: " + FloatTrap::report());
        stopped_ = true;
    }
    FloatTrap::SetEnabled(false);
    if (!temp_root_.empty()) {
        std::error_code error;
        // The process may still be inside the temporary root, and Windows does not remove a
        // current folder. The error_code forms keep a failed cleanup from throwing.
        std::filesystem::current_path(std::filesystem::temp_directory_path(error), error);
        std::filesystem::remove_all(temp_root_, error);
    }
    out_ << "scenario " << script_name_ << ": " << passed_ << " passed, " << failed_ << " failed";
    if (not_checkable_ > 0) out_ << ", " << not_checkable_ << " not checkable here";
    out_ << "\n";
    return failed_ == 0;
}

void ScenarioRunner::Finish() {
    // Repeated calls do nothing, so End may follow a script that unloaded the module itself.
    // Without a load finished_ stays false, and a later line can still load normally.
    if (finished_ || !loaded_) return;
    finished_ = true;
    // Disconnect and Kill undo EnsureStarted, so a module that was only loaded goes straight to
    // Unload.
    if (started_) {
        panel_.Disconnect();
        panel_.Kill();
    }
    panel_.Unload();
}

}  // namespace simhost
