// The demo of a flight: the steps a scenario marks with `snapshot` (what happened, where the
// aircraft was, the pictures of the displays then), and the plain HTML page that shows them in
// order with the ground track and the cockpit's sounds.
#pragma once

#include <string>
#include <vector>

#include "panel.h"

namespace simhost {

struct DemoPicture {
    std::string file;  // relative to the page's folder
    std::string caption;
};

struct DemoStep {
    std::string name;
    std::string text;  // what happened, as the scenario says it
    double sim_time = 0.0;
    bool have_aircraft = false;
    double lat = 0.0, lon = 0.0, alt = 0.0, ias = 0.0, hdg = 0.0;
    std::vector<DemoPicture> pictures;
};

// One sound file the module played, and when each play started (seconds into the mix).
struct DemoSound {
    std::string file;
    std::vector<double> seconds;
};

struct DemoPage {
    std::string title;
    std::string scenario;    // the script that flew it
    std::string other_page;  // a page beside it with the demo's other pictures; empty when none
    std::vector<DemoPicture> plots;
    std::string sound_mix;  // file names beside the page; empty when none
    std::string sound_log;
    std::vector<DemoSound> sounds;  // in the order each was first heard
    std::vector<DemoStep> steps;
};

// A name the output folder may take as a file or a part of one: 1 to 64 letters, digits, '_',
// '-' and '.', not starting with '.', so that no script can write outside the folder.
bool IsDemoFileName(const std::string& name);

// Text for an HTML page: &, <, > and quotes as entities.
std::string HtmlEscape(const std::string& text);

// The sounds started ("play" and "loop" calls) among the recorded calls, by file.
std::vector<DemoSound> DemoSounds(const std::vector<Panel::SoundCall>& calls);

// The page as HTML (no script): steps in order, each with its time, what happened, the
// aircraft's place and its pictures.
std::string DemoPageHtml(const DemoPage& page);
bool WriteDemoPage(const std::string& path, const DemoPage& page);

// The EHSI's mode as its selector shows it (1 rose, 2 map, 3 plan, 4 arc); "mode N" otherwise.
std::string EhsiModeName(int mode);

}  // namespace simhost
