// Scenario scripts: a small line-based language that sets the simulator's state, drives the
// panel and checks what the module did. The README documents the commands.
#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "aircraft.h"
#include "demo_page.h"
#include "landing.h"
#include "panel.h"
#include "sim_host.h"
#include "track_plot.h"

namespace simhost {

class ScenarioRunner {
public:
    ScenarioRunner(SimHost& host, Panel& panel, std::ostream& out);
    ~ScenarioRunner();

    // Runs a script; `base_folder` resolves relative paths of the script. Returns true when
    // every line ran and every expectation held.
    bool Run(std::istream& script, const std::string& name, const std::string& base_folder);
    // Run in two halves, for a program that goes on driving the panel after the script: the
    // script's lines (the panel stays as they leave it), then the end (disconnect, unload, the
    // temporary root removed, the summary printed).
    void RunLines(std::istream& script, const std::string& name, const std::string& base_folder);
    bool End();
    // Runs one line (used by Run and by tests).
    bool RunLine(const std::string& line);
    // Every command's name, from the tables (docs/simhost.md describes each).
    static std::vector<std::string> CommandNames();
    // Disconnects, releases the gauges and unloads the module if the script did not.
    void Finish();

    // Frees the module file and maps it afresh into `image` (main owns the file); false, with
    // the reason, when it cannot be mapped again.
    std::function<bool(ModuleImage* image, std::string* error)> reload_module;

    int passed() const { return passed_; }
    // "script:line" of the line running now (a benchmark names the frames it finds slow by it).
    const std::string& location() const { return location_; }
    // The simulated aircraft; it flies from the script's aircraft command on (enabled()).
    Aircraft* aircraft() { return aircraft_.get(); }
    int failed() const { return failed_; }
    // Expectations this module cannot answer (the Windows module records no drawn strings and no
    // sounds): counted and named in the summary, neither passed nor failed.
    int not_checkable() const { return not_checkable_; }
    bool trace = false;
    // A benchmark times the module as a simulator runs it: with this off, `fp-trap on` is
    // taken as said and traps nothing (switching the traps around every call costs the gauges).
    bool float_traps = true;
    // The folder of a demo run (simhost --out): where snapshot, save-track-plot and
    // save-demo-page write; empty for a run that writes none of them (the tests).
    std::string out_folder;
    // simhost --check-text-fit: every picture a run writes (save-png, save-gauge-png, snapshot)
    // and every snapshot, demo run or not, first checks that the gauge's texts fit, as
    // check-text-fit does.
    bool check_text_fit = false;

private:
    SimHost& host_;
    Panel& panel_;
    std::ostream& out_;
    std::string base_folder_;
    std::string root_folder_;
    std::string temp_root_;  // made by root-temp, removed at the end
    std::string start_folder_;
    std::string location_;
    std::string current_script_;  // the script being run (an included one), as failures name it
    std::string included_from_;   // ", included from NAME:LINE" chain of an included script
    int include_depth_ = 0;
    bool stopped_ = false;  // after a trap: the module is called no more
    bool loaded_ = false;
    bool started_ = false;
    bool finished_ = false;
    bool module_lost_ = false;  // unloaded and could not be mapped again: nothing more runs
    size_t traced_key_events_ = 0;
    int passed_ = 0;
    int failed_ = 0;
    int not_checkable_ = 0;
    std::unique_ptr<Aircraft> aircraft_;  // the simulator's aircraft, flying once enabled
    // remember-named: the module's named variables and their values, by set.
    std::map<std::string, std::map<std::string, double>> remembered_named_;
    // golden-record: the file the record is compared with at the end (empty: no record), the
    // record so far, each named variable's value as last recorded, and the key events and sounds
    // not yet recorded (kept here when the script clears them first).
    std::string golden_file_;
    std::string golden_record_;
    std::map<std::string, std::string> golden_named_;
    std::map<std::string, std::vector<std::string>> golden_text_;  // as last recorded
    std::map<std::string, std::string> golden_shown_;  // each gauge's shown elements, 1 or 0
    int golden_steps_ = 0;
    size_t golden_keys_from_ = 0;
    size_t golden_sounds_from_ = 0;
    std::string golden_pending_;  // sounds
    // Key events by "0xID VALUE", in the order each was first sent, with how many times: a
    // switch the module sends every second is one line a state.
    std::vector<std::pair<std::string, int>> golden_pending_keys_;
    // Made by ils-runway; after the aircraft, so that it unhooks from it first.
    std::unique_ptr<IlsApproach> approach_;
    // While `until` tries its expectation after each frame, checks only note their outcome.
    bool probing_ = false;
    bool probe_ok_ = false;
    std::string probe_what_;
    std::string script_name_;

    // The demo: its steps, the plots written, and the last active route seen (the route may be
    // gone by the end of the flight).
    std::vector<DemoStep> demo_steps_;
    std::vector<DemoPicture> demo_plots_;
    std::vector<PlotPoint> demo_route_;

    // The lines of one script, each named NAME:LINE in failures.
    void RunScript(std::istream& script, const std::string& name);
    void Include(const std::string& file);
    void NotCheckable(const std::string& what);
    std::map<std::string, Aircraft::SavedFlight> saved_flights_;  // by flight-save's name

    // After `unload`, the module file mapped afresh before anything uses it again.
    bool ReloadIfUnloaded();
    void EnsureLoaded();
    // One frame, its key events traced.
    void RunFrame();
    // The demo's commands (scenario_demo.cpp).
    void Snapshot(const std::string& name, const std::string& text);
    void SnapshotEhsiModes(long ehsi, const std::string& name, std::vector<DemoPicture>* modes);
    // The picture of an instance as a pilot sees it: its drawn element, or the whole gauge when
    // that element lets the images below it through.
    bool SaveShownPng(size_t instance, Surface& surface, const std::string& path);
    void SaveTrackPlot(const std::string& file, const std::string& title);
    void SaveDemoPage(const std::string& file, const std::string& title,
                      const std::string& other_page);
    void RememberActiveRoute();
    std::string OutPath(const std::string& file) const;
    void EnsureStarted();
    void Check(bool ok, const std::string& what);
    // check-text-fit for one placed gauge; `where` names the picture or step.
    void CheckTextFit(size_t instance, const std::string& where);

    using Words = std::vector<std::string>;
    // A command's table row: the line's words after the name number min_args..max_args (-1: any
    // number), else the line fails with the usage; the handler gets every word, the name first.
    struct Command {
        const char* name;
        const char* usage;
        int min_args;
        int max_args;
        bool (ScenarioRunner::*run)(const Words& w);
    };
    // The tables by area, each beside its handlers; FindCommand looks in all of them.
    static const std::vector<Command>& PanelCommands();
    static const std::vector<Command>& ExpectCommands();
    static const std::vector<Command>& AircraftCommands();
    static const std::vector<Command>& SoundCommands();
    static const std::vector<Command>& PictureCommands();
    static const std::vector<Command>& DemoCommands();
    static const std::vector<Command>& GoldenCommands();
    static const std::map<std::string, const Command*>& CommandsByName();
    static const Command* FindCommand(const std::string& name);
    // Word i of the line as a number; a failing line naming the word and the usage if not.
    bool Number(const Words& w, size_t i, double* value);
    // Word i of the line as a token's id, or its name in frame/token_list.inc; a failing line
    // if neither.
    bool TokenWord(const Words& w, size_t i, uint32_t* id);
    // The line's arguments are wrong: the command's usage, and the line fails.
    bool BadArguments(const std::string& command);

    // The handlers, by area: panel and lifecycle (scenario_panel.cpp)
    bool RunRoot(const Words& w);
    bool RunRootTemp(const Words& w);
    bool RunCopy(const Words& w);
    bool RunWriteFile(const Words& w);
    bool RunMkdir(const Words& w);
    bool RunGauge(const Words& w);
    bool RunLoad(const Words& w);
    bool RunStart(const Words& w);
    bool RunInstall(const Words& w);
    bool RunInitialize(const Words& w);
    bool RunConnect(const Words& w);
    bool RunDisconnect(const Words& w);
    bool RunUnload(const Words& w);
    bool RunInclude(const Words& w);
    bool RunToken(const Words& w);
    bool RunTokenInt(const Words& w);
    bool RunTokenText(const Words& w);
    bool RunExpr(const Words& w);
    bool RunNamed(const Words& w);
    bool RunKey(const Words& w);
    bool RunClickByName(const Words& w);  // click GAUGE NAME ...: a control by its name
    bool RunClick(const Words& w);
    bool RunPress(const Words& w);
    bool RunTcasBlock(const Words& w);
    bool RunGpsRoute(const Words& w);
    bool RunWindow(const Words& w);
    bool RunFrameMsRandom(const Words& w);  // frame-ms random ...
    bool RunFrameMs(const Words& w);
    bool RunFpTrap(const Words& w);
    bool RunFrames(const Words& w);
    bool RunSeconds(const Words& w);
    bool RunClearNamedWrites(const Words& w);
    bool RunClearKeys(const Words& w);
    bool RunPrint(const Words& w);
    bool RunPrintKeys(const Words& w);
    bool RunExchange(const Words& w);
    bool RunExchangeSet(const Words& w);
    bool RunExchangeClientWrite(const Words& w);

    // Expectations (scenario_expect.cpp)
    bool RunExpectFileCount(const Words& w);
    bool RunExpectNamed(const Words& w);
    bool RunExpectNamedWrites(const Words& w);
    bool RunExpectRegistered(const Words& w);
    bool RunExpectKey(const Words& w);
    bool RunExpectKeyCount(const Words& w);
    bool RunExpectLog(const Words& w);
    bool RunExpectFile(const Words& w);
    bool RunExpectFrames(const Words& w);
    bool RunRememberNamed(const Words& w);
    bool RunExpectNamedRemembered(const Words& w);
    bool RunExpectAllNamedRemembered(const Words& w);
    bool RunExpectWindow(const Words& w);
    // until SECONDS EXPECT-LINE: frames until the expectation holds, at most SECONDS.
    bool RunUntil(const Words& w);

    // The aircraft (scenario_aircraft.cpp)
    bool RunExpectNear(const Words& w);
    bool RunFlightSave(const Words& w);
    bool RunAircraftCommand(const Words& w);
    bool RunIlsRunway(const Words& w);
    bool RunExpectApproach(const Words& w);

    // Sounds (scenario_sounds.cpp)
    bool RunSoundDevice(const Words& w);
    // Counts a sound command as not checkable when the module has no recording device.
    bool SoundNotRecorded(const std::string& command);
    bool RunExpectSound(const Words& w);
    bool RunClearSounds(const Words& w);
    bool RunPrintSounds(const Words& w);
    bool RunSaveSoundLog(const Words& w);
    bool RunSaveSoundMix(const Words& w);

    // Pictures (scenario_pictures.cpp)
    bool RunSavePng(const Words& w);
    bool RunExpectPng(const Words& w);
    bool RunSaveGaugePng(const Words& w);
    bool RunExpectGaugePng(const Words& w);
    bool RunCheckTextFit(const Words& w);
    bool RunExpectElement(const Words& w);
    bool RunPrintElements(const Words& w);
    bool RunExpectText(const Words& w);
    bool RunExpectPixel(const Words& w);
    bool RunExpectGaugePixel(const Words& w);
    bool RunResourceSize(const Words& w);

    // Golden records (scenario_golden.cpp)
    bool RunGoldenRecord(const Words& w);
    // The commands whose line runs frames: each adds a step to the record.
    static bool RunsFrames(const std::string& command);
    void RecordGoldenStep(const Words& w);
    // The key events and sounds the record has not taken, kept before the script clears them.
    void KeepGoldenEvents();
    // At the end of the script: the record against its file (or written afresh).
    void CompareGoldenRecord();

    // The demo (scenario_demo.cpp)
    bool RunDemoCommand(const Words& w);
    void TraceKeyEvents();
    std::string LogText() const;
    std::string RootPath(const std::string& relative) const;
    // A path relative to the folder simhost started in.
    std::string StartPath(const std::string& path) const;
};

// Splits a line into words; double quotes group words, '#' outside quotes starts a comment.
std::vector<std::string> SplitScenarioLine(const std::string& line);

}  // namespace simhost
