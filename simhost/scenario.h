// Scenario scripts: a small line-based language that sets the simulator's state, drives the
// panel and checks what the module did. The README documents the commands.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "aircraft.h"
#include "landing.h"
#include "panel.h"
#include "sim_host.h"

namespace simhost {

class ScenarioRunner {
public:
    ScenarioRunner(SimHost& host, Panel& panel, std::ostream& out);

    // Runs a script; `base_folder` resolves relative paths of the script. Returns true when
    // every line ran and every expectation held.
    bool Run(std::istream& script, const std::string& name, const std::string& base_folder);
    // Runs one line (used by Run and by tests).
    bool RunLine(const std::string& line);
    // Disconnects, releases the gauges and unloads the module if the script did not.
    void Finish();

    int passed() const { return passed_; }
    int failed() const { return failed_; }
    bool trace = false;

private:
    SimHost& host_;
    Panel& panel_;
    std::ostream& out_;
    std::string base_folder_;
    std::string root_folder_;
    std::string temp_root_;  // made by root-temp, removed at the end
    std::string start_folder_;
    std::string location_;
    bool loaded_ = false;
    bool started_ = false;
    bool finished_ = false;
    size_t traced_key_events_ = 0;
    int passed_ = 0;
    int failed_ = 0;
    std::unique_ptr<Aircraft> aircraft_;  // made by the first aircraft command
    // While `until` tries its expectation after each frame, checks only note their outcome.
    bool probing_ = false;
    bool probe_ok_ = false;
    std::string probe_what_;
    // Made by ils-runway; after the aircraft, so that it unhooks from it first.
    std::unique_ptr<IlsApproach> approach_;

    void EnsureLoaded();
    void EnsureStarted();
    void Check(bool ok, const std::string& what);
    // until SECONDS EXPECT-LINE: frames until the expectation holds, at most SECONDS.
    bool RunUntil(const std::vector<std::string>& w);
    void TraceKeyEvents();
    std::string LogText() const;
    std::string RootPath(const std::string& relative) const;
    // A path relative to the folder simhost started in.
    std::string StartPath(const std::string& path) const;
};

// Splits a line into words; double quotes group words, '#' outside quotes starts a comment.
std::vector<std::string> SplitScenarioLine(const std::string& line);

}  // namespace simhost
