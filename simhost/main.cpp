// simhost: loads ZVBae146.gau through its exports and flies scenario scripts with it.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "module_image.h"
#include "panel.h"
#include "panels_doc.h"
#include "scenario.h"
#include "sim_host.h"
#include "tool_usage.h"

namespace {
constexpr const char* kUsage =
    "usage: simhost [--module PATH] [--trace] [--check-text-fit] [--out DIR] SCENARIO\n"
    "       simhost [--module PATH] --panels FILE\n"
    "       simhost [--module PATH] --panel-cfg FILE\n"
    "  --module PATH  the module file to load (default: ZVBae146.gau beside simhost)\n"
    "  --trace        print every script line, check and key event\n"
    "  --out DIR      a demo run: snapshot, save-track-plot and save-demo-page\n"
    "                 write their pictures and page into DIR (made if missing)\n"
    "  --check-text-fit  every picture written and every snapshot first checks\n"
    "                 that the gauge's texts stay in their boxes (check-text-fit)\n"
    "  --panels FILE  write the gauges and their controls (docs/panels.md) to FILE\n"
    "  --panel-cfg FILE  write an example panel configuration, every gauge in a window\n"
    "                 (docs/panel.cfg), to FILE\n";

void Usage() { std::cerr << kUsage; }

// The cut is at the last separator of either kind, so "runs/a.txt" gives "runs"; a bare "a.txt"
// gives ".", which keeps later joins relative to the working folder.
std::string Folder(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

// Declared ahead because the two writers below use it, while its body needs platform headers that
// are included after them. Reopening the unnamed namespace further down continues the same
// namespace, so the definition there matches this declaration.
std::string Absolute(const std::string& path);

// simhost --panels FILE: the page of gauges and controls; fails when the tables leave a control
// unnamed or a keypad legend matches no rectangle.
int WritePanels(const std::string& module_path, const std::string& file) {
    simhost::ModuleImage image;
    std::string error;
    if (!simhost::LoadModule(Absolute(module_path), &image, &error)) {
        std::cerr << "simhost: " << error << "\n";
        return 2;
    }
    std::ofstream out(file, std::ios::binary);
    const std::vector<std::string> problems = simhost::WritePanelsDoc(image, out);
    // Closing flushes the buffered text, so the test of the stream below also catches a write that
    // fails only at the end, such as on a full disk.
    out.close();
    // The problems are held as strings in the vector, so they can still be printed after the
    // module is gone.
    simhost::UnloadModule(&image);
    if (!out) {
        std::cerr << "simhost: cannot write " << file << "\n";
        return 2;
    }
    // A load or write failure has already returned 2; from here 1 means the page was written but
    // has problems, and 0 means it has none.
    for (const std::string& p : problems) std::cerr << "simhost --panels: " << p << "\n";
    return problems.empty() ? 0 : 1;
}

// simhost --panel-cfg FILE: the example panel configuration.
int WritePanelConfiguration(const std::string& module_path, const std::string& file) {
    simhost::ModuleImage image;
    std::string error;
    if (!simhost::LoadModule(Absolute(module_path), &image, &error)) {
        std::cerr << "simhost: " << error << "\n";
        return 2;
    }
    std::ofstream out(file, std::ios::binary);
    simhost::WritePanelCfg(image, out);
    out.close();
    simhost::UnloadModule(&image);
    if (!out) {
        std::cerr << "simhost: cannot write " << file << "\n";
        return 2;
    }
    return 0;
}
}  // namespace

#if defined(_WIN32)
#include <windows.h>
namespace {
std::string Absolute(const std::string& path) {
    char buffer[MAX_PATH + 1];
    const DWORD n = GetFullPathNameA(path.c_str(), sizeof buffer, buffer, nullptr);
    // The call returns the length without the terminator when the result fits, the size it needs
    // when it doesn't, and 0 on failure. Only the first case may read the buffer; the others keep
    // the path as given.
    return n > 0 && n < sizeof buffer ? std::string(buffer) : path;
}
}  // namespace
#else
#include <climits>
#include <cstdlib>
namespace {
std::string Absolute(const std::string& path) {
    char buffer[PATH_MAX];
    // realpath follows links and needs the path to exist. A missing file comes back unchanged, so
    // the error printed later names it as the user typed it.
    return realpath(path.c_str(), buffer) ? std::string(buffer) : path;
}
}  // namespace
#endif

int main(int argc, char** argv) {
    std::string module_path;
    std::string script_path;
    bool trace = false;
    bool check_text_fit = false;
    std::string out_folder;
    std::string panels_file;
    std::string panel_cfg_file;
    if (const auto stop = tool_usage::Check(
            argc, argv, kUsage,
            {"--module", "--out", "--panels", "--panel-cfg", "--trace", "--check-text-fit"}))
        return *stop;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that takes a value matches only when another argument follows. As the last
        // argument it falls through to the branch for unknown options and ends with the usage
        // text.
        if (arg == "--module" && i + 1 < argc) {
            module_path = argv[++i];
        } else if (arg == "--out" && i + 1 < argc) {
            out_folder = argv[++i];
        } else if (arg == "--panels" && i + 1 < argc) {
            panels_file = argv[++i];
        } else if (arg == "--panel-cfg" && i + 1 < argc) {
            panel_cfg_file = argv[++i];
        } else if (arg == "--trace") {
            trace = true;
        } else if (arg == "--check-text-fit") {
            check_text_fit = true;
        } else if (!arg.empty() && arg[0] == '-') {
            Usage();
            return 2;
        } else {
            script_path = arg;
        }
    }
    // Exactly one job must be named: a scenario together with --panels adds up to 2 and no job at
    // all to 0, and both end with the usage text.
    if ((script_path.empty() ? 0 : 1) + (panels_file.empty() ? 0 : 1) +
            (panel_cfg_file.empty() ? 0 : 1) !=
        1) {
        Usage();
        return 2;
    }
    if (module_path.empty()) module_path = Folder(argv[0]) + "/ZVBae146.gau";
    if (!panels_file.empty()) return WritePanels(module_path, panels_file);
    if (!panel_cfg_file.empty()) return WritePanelConfiguration(module_path, panel_cfg_file);
    // The scenario may change the working folder (the simulator's root): fix the paths first.
    module_path = Absolute(module_path);
    script_path = Absolute(script_path);
    // The folder is made before its path is made absolute, because realpath can't resolve a folder
    // that doesn't exist yet. A folder that is already there is no error.
    if (!out_folder.empty()) {
        std::error_code error;
        std::filesystem::create_directories(out_folder, error);
        if (error) {
            std::cerr << "simhost: cannot make " << out_folder << ": " << error.message() << "\n";
            return 2;
        }
        out_folder = Absolute(out_folder);
    }

    // The script is opened before the module is loaded, so a wrong script name ends the run
    // without running any module code.
    std::ifstream script(script_path);
    if (!script) {
        std::cerr << "simhost: cannot read " << script_path << "\n";
        return 2;
    }
    simhost::ModuleImage image;
    std::string error;
    if (!simhost::LoadModule(module_path, &image, &error)) {
        std::cerr << "simhost: " << error << "\n";
        return 2;
    }
    // The result outlives the block below, whose end destroys the runner, the panel and the host
    // in that order. The panel keeps pointers into the module's image, so it must be gone before
    // the module is unloaded.
    int result;
    {
        simhost::SimHost host;
        simhost::Panel panel(host, image);
        simhost::ScenarioRunner runner(host, panel, std::cout);
        runner.trace = trace;
        runner.check_text_fit = check_text_fit;
        runner.out_folder = out_folder;
        // The old image is unloaded before the file is loaded again, as loading a library that is
        // still open would only hand back the same image with its data as it stands. When loading
        // fails, the image is left empty and the final unload does nothing.
        runner.reload_module = [&](simhost::ModuleImage* loaded, std::string* why) {
            simhost::UnloadModule(&image);
            if (!simhost::LoadModule(module_path, &image, why)) return false;
            *loaded = image;
            return true;
        };
        // With no separator the search gives npos, and adding 1 wraps it to 0, so the whole name
        // is kept.
        result = runner.Run(script, script_path.substr(script_path.find_last_of("/\\") + 1),
                            Folder(script_path))
                     ? 0
                     : 1;
    }
    simhost::UnloadModule(&image);
    return result;
}
