// The panel and lifecycle commands of scenario scripts: the root folder, the gauges' lifecycle,
// what the simulator sets and sends, clicks, frames and the data-exchange stand-in.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "controls.h"
#include "exchange_standin.h"
#include "float_trap.h"
#include "frame/tokens.h"
#include "keypads.h"
#include "platform/traffic_block.h"
#include "scenario.h"
#include "scenario_words.h"

namespace simhost {

using scenario::Hex;
using scenario::ParseNumber;

namespace {

// Turns a click command's last word into mouse flags: one of three fixed words, or else a number
// taken as the flag bits themselves. False means neither form matched, and *flags is then left as
// the caller set it.
bool ParseMouseFlags(const std::string& text, uint32_t* flags) {
    if (text == "left") {
        *flags = kMouseLeftSingle;
    } else if (text == "right") {
        *flags = kMouseRightSingle;
    } else if (text == "left-repeat") {
        *flags = kMouseLeftSingle | kMouseDownRepeat;
    } else {
        // No starting value is needed, because v is read only after ParseNumber has reported
        // success.
        double v;
        if (!ParseNumber(text, &v)) return false;
        *flags = static_cast<uint32_t>(v);
    }
    return true;
}

}  // namespace

// Each row holds the command word, its usage text, the fewest and most arguments, and the handler.
// The counts leave out the command word, which is w[0], so "gauge NAME PARAMS" has two arguments
// and w.size() 3. Handlers index the required words without testing the size: RunCopy reads w[2]
// outright and relies on the minimum of 2. Lowering a minimum therefore needs a size test in the
// handler.
const std::vector<ScenarioRunner::Command>& ScenarioRunner::PanelCommands() {
    // Built once, on the first call, and kept for the life of the program, so the returned
    // reference stays valid. Three pairs of rows share a handler, which tells its two commands
    // apart by w[0]; renaming one of those words means changing the comparison in the handler too.
    static const std::vector<Command> kCommands = {
        {"root", "root DIR", 1, 1, &ScenarioRunner::RunRoot},
        {"root-temp", "root-temp", 0, 0, &ScenarioRunner::RunRootTemp},
        {"copy", "copy SRC DEST", 2, 2, &ScenarioRunner::RunCopy},
        {"write-file", "write-file PATH TEXT", 2, 2, &ScenarioRunner::RunWriteFile},
        {"mkdir", "mkdir DIR", 1, 1, &ScenarioRunner::RunMkdir},
        {"gauge", "gauge NAME [PARAMS]", 1, 2, &ScenarioRunner::RunGauge},
        {"load", "load", 0, 0, &ScenarioRunner::RunLoad},
        {"start", "start", 0, 0, &ScenarioRunner::RunStart},
        {"install", "install", 0, 0, &ScenarioRunner::RunInstall},
        {"initialize", "initialize", 0, 0, &ScenarioRunner::RunInitialize},
        {"connect", "connect", 0, 0, &ScenarioRunner::RunConnect},
        {"disconnect", "disconnect", 0, 0, &ScenarioRunner::RunDisconnect},
        {"unload", "unload", 0, 0, &ScenarioRunner::RunUnload},
        {"include", "include FILE", 1, 1, &ScenarioRunner::RunInclude},
        {"token", "token ID|NAME VALUE", 2, 2, &ScenarioRunner::RunToken},
        {"token-int", "token-int ID|NAME VALUE", 2, 2, &ScenarioRunner::RunTokenInt},
        {"token-text", "token-text ID|NAME TEXT", 2, 2, &ScenarioRunner::RunTokenText},
        {"expr", "expr CODE number|int|text VALUE", 3, 3, &ScenarioRunner::RunExpr},
        {"named", "named NAME VALUE", 2, 2, &ScenarioRunner::RunNamed},
        {"key", "key ID VALUE", 2, 2, &ScenarioRunner::RunKey},
        {"click",
         "click GAUGE X Y [left|right|left-repeat|FLAGS] or click GAUGE NAME [up|down] "
         "[left|right|left-repeat]",
         2, 4, &ScenarioRunner::RunClick},
        {"click-miss", "click-miss GAUGE X Y [left|right|left-repeat|FLAGS]", 3, 4,
         &ScenarioRunner::RunClick},
        {"press", "press GAUGE KEY", 2, 2, &ScenarioRunner::RunPress},
        {"tcas-block", "tcas-block TICK \"ALT TREND THREAT INUSE RANGE BEARING; ...\"", 1, 2,
         &ScenarioRunner::RunTcasBlock},
        {"gps-route", "gps-route \"IDENT LAT LON ALT_M; ...\"", 1, 1, &ScenarioRunner::RunGpsRoute},
        {"window", "window ID show|hide", 2, 2, &ScenarioRunner::RunWindow},
        {"frame-ms", "frame-ms MS or frame-ms random MIN MAX [SEED]", 1, 4,
         &ScenarioRunner::RunFrameMs},
        {"fp-trap", "fp-trap on|off", 1, 1, &ScenarioRunner::RunFpTrap},
        {"frames", "frames N", 1, 1, &ScenarioRunner::RunFrames},
        {"seconds", "seconds T", 1, 1, &ScenarioRunner::RunSeconds},
        {"clear-named-writes", "clear-named-writes", 0, 0, &ScenarioRunner::RunClearNamedWrites},
        {"clear-keys", "clear-keys", 0, 0, &ScenarioRunner::RunClearKeys},
        {"print", "print NAME", 1, 1, &ScenarioRunner::RunPrint},
        {"print-keys", "print-keys", 0, 0, &ScenarioRunner::RunPrintKeys},
        {"exchange", "exchange present|absent", 1, 1, &ScenarioRunner::RunExchange},
        {"exchange-set", "exchange-set OFFSET SIZE VALUE", 3, 3, &ScenarioRunner::RunExchangeSet},
        {"expect-exchange", "expect-exchange OFFSET SIZE VALUE", 3, 3,
         &ScenarioRunner::RunExchangeSet},
        {"exchange-client-write", "exchange-client-write OFFSET SIZE VALUE|absent", 3, 3,
         &ScenarioRunner::RunExchangeClientWrite},
        {"expect-exchange-client", "expect-exchange-client OFFSET SIZE VALUE|absent", 3, 3,
         &ScenarioRunner::RunExchangeClientWrite},
    };
    return kCommands;
}

// A path that starts with "/" is taken as it stands and any other is joined to the script's
// folder: with a base folder of /s, "root data" gives /s/data. The folder is neither made nor
// looked for here.
bool ScenarioRunner::RunRoot(const Words& w) {
    root_folder_ = w[1][0] == '/' ? w[1] : base_folder_ + "/" + w[1];
    return true;
}

// If temp_root_ is already set the loop is passed over, so a second root-temp goes back to the
// same folder instead of making another. That also leaves a single folder to remove at the end.
bool ScenarioRunner::RunRootTemp(const Words&) {
    // A fresh, empty root folder of this run, removed when the script ends.
    std::error_code error;
    const auto base = std::filesystem::temp_directory_path(error);
    for (int attempt = 0; attempt < 1000 && temp_root_.empty(); ++attempt) {
        const auto folder = base / ("zv146_scenario_" + std::to_string(std::random_device{}()));
        // create_directory returns false without an error when the folder already exists, so a
        // folder that belongs to another run is not taken over; the loop draws a new number
        // instead. Only a folder made by this very call ends up in temp_root_.
        if (std::filesystem::create_directory(folder, error)) temp_root_ = folder.string();
    }
    // Reached with an empty name only after all 1000 attempts failed. root_folder_ keeps its
    // former value then.
    if (temp_root_.empty()) {
        Check(false, "a temporary root folder can be made");
        return false;
    }
    root_folder_ = temp_root_;
    return true;
}

bool ScenarioRunner::RunCopy(const Words& w) {
    // copy SRC DEST: a file or folder of the script's folder into the root folder
    std::error_code error;
    const std::filesystem::path from = base_folder_ + "/" + w[1];
    // Looked for first so that a misspelt source is reported with the full path that was tried.
    // The path is normalised for the message: /s/a/../b is shown as /s/b.
    if (!std::filesystem::exists(from, error)) {
        Check(false, "copy " + w[1] + " to the root's " + w[2] + ": no " + w[1] +
                         " in the script's folder (" + from.lexically_normal().string() + ")");
        // True although the check failed: the failure is already counted by Check, and the command
        // line itself was well formed.
        return true;
    }
    const std::filesystem::path to = RootPath(w[2]);
    // Copying does not make missing parent folders of the destination, so they are made first. The
    // error of this step is overwritten by the copy below, which fails in its turn if the parent
    // is still missing.
    std::filesystem::create_directories(to.parent_path(), error);
    // Folders are copied with everything below them. Files already at the destination are
    // replaced, while others that the source does not have stay where they are.
    std::filesystem::copy(from, to,
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing,
                          error);
    // Fails without a root folder even if the copy itself went through, so a script has to run
    // root or root-temp first.
    Check(!root_folder_.empty() && !error, "copy " + w[1] + " to the root's " + w[2] +
                                               (error ? ": " + error.message() : std::string()));
    return true;
}

bool ScenarioRunner::RunWriteFile(const Words& w) {
    // write-file PATH TEXT: a one-line file below the root folder
    std::error_code error;
    const std::filesystem::path path = RootPath(w[1]);
    std::filesystem::create_directories(path.parent_path(), error);
    // Binary mode keeps the line end a single "\n" byte on Windows too, so the file has the same
    // bytes on every platform.
    std::ofstream file(path, std::ios::binary);
    file << w[2] << "\n";
    Check(!root_folder_.empty() && file.good(), "file " + w[1] + " written");
    return true;
}

bool ScenarioRunner::RunMkdir(const Words& w) {
    // mkdir DIR: a folder below the root folder, with its parents ("/" separated).
    std::error_code error;
    // The error code is what counts, not the return value: create_directories returns false when
    // the folder is already there, and repeating a mkdir is meant to pass.
    std::filesystem::create_directories(RootPath(w[1]), error);
    Check(!error, "folder " + w[1] + " made");
    return true;
}

bool ScenarioRunner::RunGauge(const Words& w) {
    if (!ReloadIfUnloaded()) return false;
    // Parameters left out are handed over as an empty string. A failed Place is reported as an
    // unknown gauge name.
    if (!panel_.Place(w[1], w.size() > 2 ? w[2] : "")) {
        Check(false, "no gauge named " + w[1]);
        return false;
    }
    return true;
}

bool ScenarioRunner::RunLoad(const Words&) {
    EnsureLoaded();
    return true;
}

bool ScenarioRunner::RunStart(const Words&) {
    EnsureStarted();
    return true;
}

bool ScenarioRunner::RunInstall(const Words&) {
    EnsureLoaded();
    // A script that placed gauges itself gets just those installed; one that placed none gets all
    // of them. PlaceAll has to come before Install, which works on the gauges placed by then.
    if (panel_.instances().empty()) panel_.PlaceAll();
    panel_.Install();
    return true;
}

// Unlike install and connect, this step does not load the module first, so it belongs after one of
// the commands that do.
bool ScenarioRunner::RunInitialize(const Words&) {
    panel_.Initialize();
    return true;
}

bool ScenarioRunner::RunConnect(const Words&) {
    EnsureLoaded();
    panel_.Connect();
    // Set by hand because this path connects the panel step by step, without going through
    // EnsureStarted.
    started_ = true;
    return true;
}

bool ScenarioRunner::RunDisconnect(const Words&) {
    panel_.Disconnect();
    return true;
}

bool ScenarioRunner::RunUnload(const Words&) {
    Finish();
    return true;
}

bool ScenarioRunner::RunInclude(const Words& w) {
    Include(w[1]);
    return true;
}

// Reads word i as a token's number or, failing that, as its name. On failure it prints the script
// location and the unknown word, leaves *id alone and returns what BadArguments gives; the callers
// then stop before touching the host.
bool ScenarioRunner::TokenWord(const Words& w, size_t i, uint32_t* id) {
    double number = 0;
    // The number is tried first, so a word that parses as a number is never looked up as a name.
    if (ParseNumber(w[i], &number)) {
        *id = static_cast<uint32_t>(number);
        return true;
    }
    if (const TokenInfo* token = FindToken(w[i])) {
        *id = token->id;
        return true;
    }
    out_ << "  " << location_ << ": unknown token name '" << w[i]
         << "' (the names: src/frame/token_list.inc)\n";
    return BadArguments(w[0]);
}

bool ScenarioRunner::RunToken(const Words& w) {
    uint32_t id = 0;
    double b = 0;
    // Both words are read before the host is changed, so a bad value leaves the token as it was.
    if (!TokenWord(w, 1, &id) || !Number(w, 2, &b)) return false;
    host_.SetToken(id, b);
    host_.MarkSetByScenario(id);
    return true;
}

bool ScenarioRunner::RunTokenInt(const Words& w) {
    uint32_t id = 0;
    double b = 0;
    if (!TokenWord(w, 1, &id) || !Number(w, 2, &b)) return false;
    // The value goes through int64_t because converting a negative double straight to uint32_t is
    // undefined. This way it wraps: -1 becomes 4294967295, the bit pattern of a signed -1. A
    // fraction is cut off, so -1.7 gives the same result.
    host_.SetTokenInt(id, static_cast<uint32_t>(static_cast<int64_t>(b)));
    host_.MarkSetByScenario(id);
    return true;
}

bool ScenarioRunner::RunTokenText(const Words& w) {
    uint32_t id = 0;
    // token-text ID TEXT: a token whose value is the address of a text (a station's ident)
    if (!TokenWord(w, 1, &id)) return false;
    host_.SetTokenText(id, w[2]);
    return true;
}

bool ScenarioRunner::RunExpr(const Words& w) {
    double a = 0;
    // expr CODE number|int|text VALUE
    ExpressionValue v;
    // Only "text" is told apart here. For "number" and "int" alike both numeric fields are filled,
    // and for a text both keep their defaults.
    if (w[2] == "text") {
        v.text = w[3];
    } else if (Number(w, 3, &a)) {
        v.number = a;
        // Cut toward zero, while v.number keeps the fraction: 2.9 is stored as number 2.9 and
        // integer 2.
        v.integer = static_cast<int32_t>(a);
    } else {
        return false;
    }
    host_.SetExpression(w[1], v);
    return true;
}

bool ScenarioRunner::RunNamed(const Words& w) {
    double a = 0;
    if (!Number(w, 2, &a)) return false;
    host_.SetNamed(w[1], a);
    return true;
}

bool ScenarioRunner::RunKey(const Words& w) {
    double a = 0;
    double b = 0;
    if (!Number(w, 1, &a) || !Number(w, 2, &b)) return false;
    // Starting comes after the numbers are read, so a malformed line does not start the module as
    // a side effect.
    EnsureStarted();
    // The value is converted by way of int64_t, as in RunTokenInt, so that a negative event value
    // keeps its 32-bit pattern.
    host_.SendKeyEvent(static_cast<uint32_t>(a), static_cast<uint32_t>(static_cast<int64_t>(b)));
    return true;
}

bool ScenarioRunner::RunClickByName(const Words& w) {
    // click GAUGE NAME [up|down] [left|right|left-repeat]: a control by the module's name
    EnsureStarted();
    // The gauge must already be placed. It is looked up after EnsureStarted, since starting may
    // itself change what is on the panel.
    GaugeInstance* instance = panel_.Find(w[1]);
    if (!instance) {
        Check(false, "click: no gauge " + w[1] + " placed");
        return false;
    }
    // The gauge's first element supplies the background picture whose width and height
    // GaugeControls is given. Each link may be missing (no element list, an empty list, no
    // resource, no bitmap), and the size is then passed as 0 by 0.
    const ElementHeader* head = instance->header.elements ? instance->header.elements[0] : nullptr;
    const Bitmap* picture =
        head && head->resource_id ? panel_.bitmaps.Find(head->resource_id) : nullptr;
    const std::vector<GaugeControl> controls =
        GaugeControls(instance->header, panel_.module().control_names, picture ? picture->width : 0,
                      picture ? picture->height : 0);
    // Whatever follows the control's name goes along as a list, empty when the line ends there.
    // Taking w.begin() + 3 needs at least three words, which the two required arguments of click
    // guarantee.
    const ControlClick click =
        FindControlClick(controls, w[1], w[2], std::vector<std::string>(w.begin() + 3, w.end()));
    if (!click.target) {
        // A key of a keypad is no control of the module's table: `press` works it.
        const bool key = FindKeyLegend(w[1], w[2]) != nullptr;
        // The script is told why no control matched and, if the word is the legend of a key, which
        // press command to write instead.
        Check(false, click.error +
                         (key ? "; \"" + w[2] + "\" is a key: press " + w[1] + " \"" + w[2] + "\""
                              : std::string()));
        return false;
    }
    // From here a click by name is an ordinary click at a place: the control found supplies the
    // point and the flags, and the panel decides whether a mouse function lies there.
    const bool reached =
        panel_.Click(w[1], click.target->click_x, click.target->click_y, click.flags);
    Check(reached, "click on " + w[1] + " \"" + w[2] + "\" reaches its mouse function");
    return true;
}

bool ScenarioRunner::RunClick(const Words& w) {
    // Decides between two forms. "click GAUGE 10 20" has two numbers and is a click at a place;
    // "click GAUGE NAME" is too short for one, and "click GAUGE NAME up" has four words but no
    // number in w[2], so both go by name. The size is tested first, which keeps w[3] from being
    // read when it is not there.
    const std::string& cmd = w[0];
    double a = 0;
    double b = 0;
    // A click whose second and third words are not a place clicks a control by its name.
    if (cmd == "click" && (w.size() < 4 || !ParseNumber(w[2], &a) || !ParseNumber(w[3], &b))) {
        return RunClickByName(w);
    }
    // click-miss: the same click, which must reach no mouse function
    uint32_t flags = kMouseLeftSingle;
    // For click this reads the same numbers again. For click-miss, which has no form by name, it
    // is the first reading, and a word that is no number is refused here.
    if (!Number(w, 2, &a) || !Number(w, 3, &b)) return false;
    if (w.size() > 4 && !ParseMouseFlags(w[4], &flags)) {
        Check(false, "unknown mouse flags " + w[4]);
        return false;
    }
    EnsureStarted();
    const bool reached = panel_.Click(w[1], static_cast<int>(a), static_cast<int>(b), flags);
    // Passes when the outcome fits the command: click needs reached to be true, click-miss needs
    // it to be false. The message states what happened, not what was wanted.
    Check(reached == (cmd == "click"), "click on " + w[1] + " at " + w[2] + "," + w[3] +
                                           (reached ? " reaches" : " reaches no") +
                                           " mouse function");
    return true;
}

bool ScenarioRunner::RunPress(const Words& w) {
    // press GAUGE KEY: a left click on the centre of the key of that legend
    // (simhost/keypads.cpp)
    const KeyLegend* key = FindKeyLegend(w[1], w[2]);
    if (!key) {
        Check(false, NoKeyLegendReason(w[1], w[2]));
        return false;
    }
    EnsureStarted();
    // Half the size is added to the key's corner: a key at x 100 that is 20 wide is clicked at x
    // 110.
    Check(panel_.Click(w[1], key->x + key->width / 2, key->y + key->height / 2, kMouseLeftSingle),
          "press " + w[1] + " " + w[2] + " reaches a mouse function");
    return true;
}

// The block is replaced as a whole and only once each record has been read; one bad record returns
// before the host is touched, so no half-read list is handed over.
bool ScenarioRunner::RunTcasBlock(const Words& w) {
    double a = 0;
    // tcas-block TICK "ALT TREND THREAT INUSE RANGE BEARING; ..."
    if (!Number(w, 1, &a)) return false;
    std::vector<SimHost::TrafficEntry> entries;
    // The list may be left out. The host is then given the tick with no entries, which is how a
    // script sets an empty block.
    std::stringstream records(w.size() > 2 ? w[2] : std::string());
    std::string record;
    while (std::getline(records, record, ';')) {
        std::stringstream fields(record);
        std::vector<std::string> words;
        for (std::string word; fields >> word;) words.push_back(word);
        // A ";" at the end followed by a space, or two in a row, yields a record without words; it
        // is skipped rather than refused.
        if (words.empty()) continue;  // an empty record
        // Numbers as the number commands read them, so that "inf" and "nan" can be handed over.
        double v[6] = {};
        // The count comes first, and parsed is tested on each turn of the loop, so words[i] is
        // never read beyond what the record holds and reading stops at the first word that is no
        // number.
        bool parsed = words.size() == 6;
        for (size_t i = 0; parsed && i < 6; ++i) parsed = ParseNumber(words[i], &v[i]);
        if (!parsed) {
            Check(false, "traffic record needs six numbers: " + record);
            return false;
        }
        // Trend, threat and in-use are whole numbers and lose any fraction; altitude, range and
        // bearing stay doubles.
        entries.push_back({v[0], static_cast<int>(v[1]), static_cast<int>(v[2]),
                           static_cast<int>(v[3]), v[4], v[5]});
    }
    host_.SetTrafficBlock(platform::kTrafficBlockName, static_cast<uint32_t>(a), entries);
    return true;
}

bool ScenarioRunner::RunGpsRoute(const Words& w) {
    // gps-route "IDENT LAT LON ALT_M; ...": the simulator GPS's flight plan
    std::vector<SimHost::GpsWaypoint> waypoints;
    std::stringstream records(w[1]);
    std::string record;
    while (std::getline(records, record, ';')) {
        std::stringstream fields(record);
        std::vector<std::string> words;
        for (std::string word; fields >> word;) words.push_back(word);
        if (words.empty()) continue;
        double v[3] = {};
        // Four words, of which the first is the ident and is kept as text. The three numbers
        // therefore start at words[1], hence the i + 1 in the loop.
        bool parsed = words.size() == 4;
        for (size_t i = 0; parsed && i < 3; ++i) parsed = ParseNumber(words[i + 1], &v[i]);
        if (!parsed) {
            Check(false, "GPS waypoint needs an ident and three numbers: " + record);
            return false;
        }
        waypoints.push_back({words[0], v[0], v[1], v[2]});
    }
    // Set in one go after all records were read. A text with no records in it gives a route
    // without waypoints.
    host_.SetGpsRoute(waypoints);
    return true;
}

bool ScenarioRunner::RunWindow(const Words& w) {
    double a = 0;
    if (!Number(w, 1, &a)) return false;
    host_.SetWindowVisible(static_cast<uint32_t>(a), w[2] == "show");
    return true;
}

bool ScenarioRunner::RunFrameMsRandom(const Words& w) {
    double a = 0;
    double b = 0;
    // frame-ms random MIN MAX [SEED]: each frame's length drawn in MIN..MAX ms; the seed is
    // printed so that a failing run can be flown again
    double seed = 0;
    // The table allows one to four arguments because "frame-ms MS" shares the row, so this form
    // checks its own minimum: the command, "random", MIN and MAX make four words.
    if (w.size() < 4) return BadArguments(w[0]);
    if (!Number(w, 2, &a) || !Number(w, 3, &b)) return false;
    if (w.size() > 4 && !Number(w, 4, &seed)) return false;
    // MIN may equal MAX, but neither may be zero or less. The seed must be whole and fit 32 bits,
    // or the cast below would change it and the printed seed would not be the one asked for: 1.5
    // is refused because its floor is 1.
    if (a <= 0 || b < a || seed < 0 || seed > 4294967295.0 || seed != std::floor(seed)) {
        Check(false, "frame-ms random MIN MAX [SEED]: 0 < MIN <= MAX, SEED 0..4294967295");
        return false;
    }
    // Without a SEED one is drawn from random_device. Either way the number printed below is the
    // one in use, and giving it as SEED repeats the run's frame lengths.
    const uint32_t drawn_seed = w.size() > 4 ? static_cast<uint32_t>(seed) : std::random_device{}();
    panel_.RandomFrameLengths(a / 1000.0, b / 1000.0, drawn_seed);
    out_ << "  " << location_ << ": frame lengths at random in " << w[2] << ".." << w[3]
         << " ms, seed " << drawn_seed << "\n";
    return true;
}

bool ScenarioRunner::RunFrameMs(const Words& w) {
    if (w[1] == "random") return RunFrameMsRandom(w);
    double a = 0;
    if (!Number(w, 1, &a)) return false;
    if (a <= 0) {
        Check(false, "frame-ms " + w[1] + ": a frame lasts more than 0 ms");
        return false;
    }
    // The script writes milliseconds and the panel counts seconds: 25 becomes 0.025. The call that
    // follows is needed as well, since an earlier "frame-ms random" may still be in force.
    panel_.frame_seconds = a / 1000.0;
    panel_.FixedFrameLengths();
    return true;
}

bool ScenarioRunner::RunFpTrap(const Words& w) {
    // fp-trap on|off: floating-point exceptions trapped while the module's code runs
    if (w[1] != "on" && w[1] != "off") {
        Check(false, "fp-trap on|off, not " + w[1]);
        return false;
    }
    // The float_traps setting has the last word: when it is false, even "on" asks for the traps to
    // be off. A build that cannot do as asked is noted as not checkable, and the script goes on.
    if (!FloatTrap::SetEnabled(float_traps && w[1] == "on")) {
        NotCheckable("floating-point traps (this build of simhost cannot switch them on)");
    }
    return true;
}

// A fraction is dropped, so "frames 2.7" runs two frames. With 0 or less none runs, though the
// module is started all the same. Key events are traced after each frame, not once at the end.
bool ScenarioRunner::RunFrames(const Words& w) {
    double a = 0;
    if (!Number(w, 1, &a)) return false;
    EnsureStarted();
    // A trap ends the module's frames: the rest would run nothing.
    for (long i = 0; i < static_cast<long>(a) && !FloatTrap::trapped(); ++i) {
        panel_.Frame();
        TraceKeyEvents();
    }
    return true;
}

bool ScenarioRunner::RunSeconds(const Words& w) {
    double a = 0;
    if (!Number(w, 1, &a)) return false;
    EnsureStarted();
    // The small margin absorbs rounding in the summed time. Ten frames of 0.1 s add up to
    // 0.9999999999999999, and without the margin "seconds 1" from time 0 would run an eleventh.
    const double end = panel_.sim_time() + a - 1e-9;
    // Whole frames run until the time is reached, so the last may overshoot: "seconds 1.01" with
    // frames of 0.025 s runs 41 and ends at about 1.025. A trap ends the loop early.
    while (panel_.sim_time() < end && !FloatTrap::trapped()) {
        panel_.Frame();
        TraceKeyEvents();
    }
    return true;
}

bool ScenarioRunner::RunClearNamedWrites(const Words&) {
    host_.ClearNamedWrites();
    return true;
}

bool ScenarioRunner::RunClearKeys(const Words&) {
    // Has to come before the clearing: it copies the module's events that the golden record has
    // not taken yet, and they would otherwise be missing from its next step.
    KeepGoldenEvents();
    host_.ClearKeyEvents();
    // This and golden_keys_from_ are positions in the list just emptied, so both go back to 0.
    // Left at 5, say, golden_keys_from_ would make the record pass over the next five events.
    traced_key_events_ = 0;
    golden_keys_from_ = 0;
    return true;
}

bool ScenarioRunner::RunPrint(const Words& w) {
    // Asked first so that a misspelt name gets a message of its own instead of being printed with
    // a value.
    if (host_.FindNamed(w[1]) < 0) {
        out_ << "  " << w[1] << ": no named variable of that name (neither registered nor set)\n";
    } else {
        out_ << "  " << w[1] << " = " << host_.Named(w[1]) << "\n";
    }
    return true;
}

bool ScenarioRunner::RunPrintKeys(const Words&) {
    for (const auto& e : host_.key_events()) {
        // Events not marked as the module's own are left out, by the same test the golden record
        // uses.
        if (e.from_module) out_ << "  key " << Hex(e.id) << " " << e.value << "\n";
    }
    return true;
}

bool ScenarioRunner::RunExchange(const Words& w) {
    const bool present = w[1] == "present";
    if (!present && w[1] != "absent") {
        Check(false, "exchange present|absent, not " + w[1]);
        return false;
    }
    Check(ScenarioExchange().SetPresent(present), "data-exchange stand-in " + w[1]);
    return true;
}

bool ScenarioRunner::RunExchangeSet(const Words& w) {
    const std::string& cmd = w[0];
    double a = 0;
    double b = 0;
    // OFFSET SIZE VALUE, SIZE 1..4 bytes, little-endian
    double v = 0;
    if (!Number(w, 1, &a) || !Number(w, 2, &b) || !Number(w, 3, &v)) return false;
    const auto offset = static_cast<uint32_t>(a);
    const auto size = static_cast<uint32_t>(b);
    // A negative VALUE wraps to its 32-bit pattern: -1 becomes 4294967295. Both commands use this
    // converted value, one to store and the other to compare.
    const auto value = static_cast<uint32_t>(static_cast<int64_t>(v));
    if (cmd == "exchange-set") {
        ScenarioExchange().Set(offset, size, value);
    } else {
        const uint32_t got = ScenarioExchange().Get(offset, size);
        // The comparison covers all 32 bits whatever SIZE is. The message quotes VALUE as the
        // script wrote it and the stored number in decimal.
        Check(got == value,
              "exchange " + Hex(offset) + " = " + w[3] + " (got " + std::to_string(got) + ")");
    }
    return true;
}

bool ScenarioRunner::RunExchangeClientWrite(const Words& w) {
    const std::string& cmd = w[0];
    double a = 0;
    double b = 0;
    // OFFSET SIZE VALUE through the module's own transport; VALUE "absent": it cannot connect
    double v = 0;
    // Found out before the numbers are read, because "absent" would not parse as one; the third
    // Number call below is skipped for it.
    const bool absent = w.size() > 3 && w[3] == "absent";
    if (!Number(w, 1, &a) || !Number(w, 2, &b) || (!absent && !Number(w, 3, &v))) {
        return false;
    }
    const auto offset = static_cast<uint32_t>(a);
    const auto size = static_cast<uint32_t>(b);
    // Not const, because a read overwrites it through the pointer. The expected number therefore
    // has to be worked out from v again in the last check.
    uint32_t value = static_cast<uint32_t>(static_cast<int64_t>(v));
    const bool ok = cmd == "exchange-client-write" ? ExchangeClientWrite(offset, size, value)
                                                   : ExchangeClientRead(offset, size, &value);
    // With "absent" the sense is turned round, for writing and reading alike: the check passes
    // only if the transport call failed.
    if (absent) {
        Check(!ok, "the module's transport finds no data-exchange module");
    } else if (cmd == "exchange-client-write") {
        Check(ok, "the module's transport writes " + Hex(offset));
    } else {
        // ok is tested first: after a failed read, value still holds the expected number it
        // started with and would compare as equal.
        Check(ok && value == static_cast<uint32_t>(static_cast<int64_t>(v)),
              "the module's transport reads " + Hex(offset) + " = " + w[3] + " (got " +
                  (ok ? std::to_string(value) : std::string("no answer")) + ")");
    }
    return true;
}

}  // namespace simhost
