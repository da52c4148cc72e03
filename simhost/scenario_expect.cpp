// The expectations of scenario scripts: named variables, key events, the log and files.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "scenario.h"
#include "scenario_words.h"

namespace simhost {

using scenario::Hex;
using scenario::ParseNumber;

namespace {

// A path below `root`, each "/"-separated part matched without regard to case, as the module's
// files are found on the simulator's file system; the path as given when a part is not there.
std::filesystem::path FindNoCase(const std::filesystem::path& root, const std::string& relative) {
    const auto lower = [](std::string text) {
        // The cast to unsigned char comes first because tolower is undefined for the negative
        // values a plain char can hold, as with accented letters in a file name.
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    // The path resolved so far, one part deeper each round. With a folder DATA below the root,
    // "data/x.txt" moves it to root/DATA and then looks for x.txt in there.
    std::filesystem::path at = root;
    std::stringstream parts(relative);
    std::string part;
    while (std::getline(parts, part, '/')) {
        // Doubled or leading slashes give empty parts; skipping them keeps the path below the
        // root.
        if (part.empty()) continue;
        std::filesystem::path next = at / part;
        std::error_code error;
        // A part spelled exactly as on disk wins, and the folder is listed only when that fails.
        // With the error code, listing a folder that is not there gives no entries rather than an
        // exception.
        if (!std::filesystem::exists(next, error)) {
            for (const auto& entry : std::filesystem::directory_iterator(at, error)) {
                if (lower(entry.path().filename().string()) == lower(part)) {
                    next = entry.path();
                    break;
                }
            }
        }
        // A part without a match is appended as given, so the caller gets a path that does not
        // open instead of a special value.
        at = next;
    }
    return at;
}

}  // namespace

// The two numbers are the fewest and most words after the command, with -1 where the list is
// open-ended. The handlers index their required words without testing the size, so these limits
// must stay in step with them. Where two commands share a handler, it tells them apart by w[0].
const std::vector<ScenarioRunner::Command>& ScenarioRunner::ExpectCommands() {
    static const std::vector<Command> kCommands = {
        {"expect-file-count", "expect-file-count FOLDER N", 2, 2,
         &ScenarioRunner::RunExpectFileCount},
        {"expect-named", "expect-named NAME VALUE [TOL]", 2, 3, &ScenarioRunner::RunExpectNamed},
        {"expect-named-writes", "expect-named-writes NAME N", 2, 2,
         &ScenarioRunner::RunExpectNamedWrites},
        {"expect-registered", "expect-registered N", 1, 1, &ScenarioRunner::RunExpectRegistered},
        {"expect-key", "expect-key ID [VALUE]", 1, 2, &ScenarioRunner::RunExpectKey},
        {"expect-no-key", "expect-no-key ID [VALUE]", 1, 2, &ScenarioRunner::RunExpectKey},
        {"expect-key-count", "expect-key-count N", 1, 1, &ScenarioRunner::RunExpectKeyCount},
        {"expect-log", "expect-log TEXT", 1, 1, &ScenarioRunner::RunExpectLog},
        {"expect-no-log", "expect-no-log TEXT", 1, 1, &ScenarioRunner::RunExpectLog},
        {"expect-file", "expect-file FILE TEXT", 2, 2, &ScenarioRunner::RunExpectFile},
        {"expect-frames", "expect-frames N", 1, 1, &ScenarioRunner::RunExpectFrames},
        {"until", "until SECONDS EXPECT-LINE", 2, -1, &ScenarioRunner::RunUntil},
        {"remember-named", "remember-named SET", 1, 1, &ScenarioRunner::RunRememberNamed},
        {"expect-named-remembered", "expect-named-remembered SET NAME [TOL]", 2, 3,
         &ScenarioRunner::RunExpectNamedRemembered},
        {"expect-all-named-remembered", "expect-all-named-remembered SET [EXCEPT...]", 1, -1,
         &ScenarioRunner::RunExpectAllNamedRemembered},
        {"expect-window", "expect-window ID shown|hidden", 2, 2, &ScenarioRunner::RunExpectWindow},
    };
    return kCommands;
}

bool ScenarioRunner::RunExpectFileCount(const Words& w) {
    double a = 0;
    // expect-file-count FOLDER N: files anywhere below a folder of the root ("." the root)
    if (!Number(w, 2, &a)) return false;
    std::error_code error;
    long count = 0;
    // Stepping with increment(error) ends the loop on a file system error, where ++ would throw.
    // The files counted up to then are compared, so a folder that cannot be opened counts as 0.
    for (std::filesystem::recursive_directory_iterator it(RootPath(w[1]), error), end;
         !error && it != end; it.increment(error)) {
        if (it->is_regular_file()) ++count;
    }
    Check(count == static_cast<long>(a),
          w[1] + " holds " + w[2] + " files (" + std::to_string(count) + ")");
    return true;
}

bool ScenarioRunner::RunExpectNamed(const Words& w) {
    double a = 0;
    // False is returned only for a word that does not read as a number. A value that differs goes
    // to Check, and the handler still returns true.
    if (!Number(w, 2, &a)) return false;
    double tolerance = 1e-9;
    if (w.size() > 3 && !Number(w, 3, &tolerance)) return false;
    const double got = host_.Named(w[1]);
    // Looked up separately from the value, so that expecting 0 of a misspelled name fails whatever
    // Named returns for it.
    const bool known = host_.FindNamed(w[1]) >= 0;
    std::ostringstream what;
    what << w[1] << " = " << w[2];
    if (known) {
        what << " (got " << got << ")";
    } else {
        what << " (no named variable " << w[1] << ": neither registered nor set)";
    }
    // The tolerance is inclusive: 10.5 against 10 with TOL 0.5 passes. A NaN fails, since its
    // comparison is false.
    Check(known && std::fabs(got - a) <= tolerance, what.str());
    return true;
}

bool ScenarioRunner::RunExpectNamedWrites(const Words& w) {
    double a = 0;
    if (!Number(w, 2, &a)) return false;
    const int got = host_.NamedWrites(w[1]);
    Check(got == static_cast<int>(a),
          w[1] + " written " + w[2] + " times (got " + std::to_string(got) + ")");
    return true;
}

bool ScenarioRunner::RunExpectRegistered(const Words& w) {
    double a = 0;
    if (!Number(w, 1, &a)) return false;
    const size_t got = host_.RegisteredNames().size();
    Check(got == static_cast<size_t>(a),
          "registered named variables: " + w[1] + " (got " + std::to_string(got) + ")");
    return true;
}

// Serves expect-key and expect-no-key: one search, with the wanted outcome reversed. Given a
// value, only an event with both that id and that value counts, so "expect-no-key 5 3" still
// passes after event 5 was sent with value 4.
bool ScenarioRunner::RunExpectKey(const Words& w) {
    const std::string& cmd = w[0];
    double a = 0;
    double b = 0;
    if (!Number(w, 1, &a)) return false;
    const bool with_value = w.size() > 2;
    if (with_value && !Number(w, 2, &b)) return false;
    bool seen = false;
    for (const auto& e : host_.key_events()) {
        // The value goes through a signed 64-bit integer because converting a negative double
        // straight to unsigned is undefined. A script's -1 thus matches an event value of
        // 4294967295.
        if (e.from_module && e.id == static_cast<uint32_t>(a) &&
            (!with_value || e.value == static_cast<uint32_t>(static_cast<int64_t>(b)))) {
            seen = true;
        }
    }
    const bool want = cmd == "expect-key";
    Check(seen == want, std::string(want ? "key event " : "no key event ") +
                            Hex(static_cast<uint32_t>(a)) + (with_value ? " " + w[2] : ""));
    return true;
}

bool ScenarioRunner::RunExpectKeyCount(const Words& w) {
    double a = 0;
    if (!Number(w, 1, &a)) return false;
    size_t n = 0;
    // Only events marked as the module's own count, whatever their id, and repeats count each
    // time.
    for (const auto& e : host_.key_events()) n += e.from_module ? 1 : 0;
    Check(n == static_cast<size_t>(a),
          "key events sent: " + w[1] + " (got " + std::to_string(n) + ")");
    return true;
}

bool ScenarioRunner::RunExpectLog(const Words& w) {
    const bool wanted = w[0] == "expect-log";
    Check((LogText().find(w[1]) != std::string::npos) == wanted,
          std::string(wanted ? "log contains \"" : "log does not contain \"") + w[1] + "\"");
    return true;
}

bool ScenarioRunner::RunExpectFile(const Words& w) {
    // expect-file FILE TEXT: a file below the root folder, its name found without regard to
    // case, contains TEXT.
    std::ifstream file(root_folder_.empty() ? std::filesystem::path(RootPath(w[1]))
                                            : FindNoCase(root_folder_, w[1]));
    std::stringstream text;
    text << file.rdbuf();
    // An unopened file leaves the text empty; testing is_open as well makes a missing file fail
    // whatever TEXT is.
    Check(file.is_open() && text.str().find(w[2]) != std::string::npos,
          w[1] + " contains \"" + w[2] + "\"");
    return true;
}

bool ScenarioRunner::RunExpectFrames(const Words& w) {
    double a = 0;
    if (!Number(w, 1, &a)) return false;
    Check(panel_.frame_count() == static_cast<uint64_t>(a),
          "frames run: " + w[1] + " (got " + std::to_string(panel_.frame_count()) + ")");
    return true;
}

bool ScenarioRunner::RunRememberNamed(const Words& w) {
    // remember-named SET: every named variable the module has registered, with its value,
    // kept under SET (a second run compares the cockpit it restored with the one saved)
    std::map<std::string, double>& set = remembered_named_[w[1]];
    // Remembering under the same name again replaces the set, so no variable from the earlier one
    // lingers.
    set.clear();
    for (const std::string& name : host_.RegisteredNames()) set[name] = host_.Named(name);
    // An empty set would satisfy expect-all-named-remembered without comparing anything, so it
    // fails here.
    Check(!set.empty(), "named variables remembered as " + w[1]);
    return true;
}

bool ScenarioRunner::RunExpectNamedRemembered(const Words& w) {
    // expect-named-remembered SET NAME [TOL]: a named variable holds the value SET kept
    double tolerance = 1e-9;
    if (w.size() > 3 && !Number(w, 3, &tolerance)) return false;
    const auto set = remembered_named_.find(w[1]);
    // Settled before the value is read, because at() throws for a name the set does not hold. The
    // 0 used instead appears only in the message, as the check then fails.
    const bool kept = set != remembered_named_.end() && set->second.count(w[2]) != 0;
    const double want = kept ? set->second.at(w[2]) : 0.0;
    const double got = host_.Named(w[2]);
    std::ostringstream what;
    what << w[2] << " = " << want << " as remembered in " << w[1] << " (got " << got << ")";
    Check(kept && host_.FindNamed(w[2]) >= 0 && std::fabs(got - want) <= tolerance, what.str());
    return true;
}

bool ScenarioRunner::RunExpectAllNamedRemembered(const Words& w) {
    // expect-all-named-remembered SET [EXCEPT...]: every named variable SET kept holds its kept
    // value now, except those whose names begin with one of the EXCEPT words (the lamps that are
    // worked out afresh from the state); one status naming every one that differs
    const auto set = remembered_named_.find(w[1]);
    std::ostringstream differ;
    int count = 0;
    if (set != remembered_named_.end()) {
        for (const auto& [name, want] : set->second) {
            bool excepted = false;
            // A match at position 0 is a prefix: LAMP excepts LAMP_FIRE but not MASTER_LAMP.
            for (size_t i = 2; i < w.size(); ++i) excepted = excepted || name.rfind(w[i], 0) == 0;
            if (excepted) continue;
            const bool registered = host_.FindNamed(name) >= 0;
            const double got = registered ? host_.Named(name) : 0.0;
            // Compared exactly, with no tolerance. Only names in the set are visited, so variables
            // registered since then are not looked at.
            if (registered && got == want) continue;
            // The separator precedes all but the first entry, giving for example "A 1 -> 2.000000,
            // B 0 -> not registered".
            differ << (count++ ? ", " : "") << name << " " << want << " -> "
                   << (registered ? std::to_string(got) : std::string("not registered"));
        }
    }
    std::string what = "every named variable as remembered in " + w[1];
    if (count > 0) what += " (" + std::to_string(count) + " differ: " + differ.str() + ")";
    // An unknown set also leaves the count at 0, so its presence is tested too.
    Check(set != remembered_named_.end() && count == 0, what);
    return true;
}

bool ScenarioRunner::RunExpectWindow(const Words& w) {
    double a = 0;
    // expect-window ID shown|hidden: a pop-up panel window's state
    if (!Number(w, 1, &a)) return false;
    const bool shown = host_.WindowVisible(static_cast<uint32_t>(a));
    // Only the word "shown" asks for a visible window; any other word is taken as hidden.
    Check(shown == (w[2] == "shown"), "window " + w[1] + " " + w[2]);
    return true;
}

}  // namespace simhost
