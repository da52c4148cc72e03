/*
 * Turns a recorded flight into one HTML string and saves it. DemoSounds groups the recorded calls
 * by sound file to fit the page's sound list; DemoPageHtml then appends the heading, step index,
 * plots, sounds and one section per step, leaving out optional parts whose fields are empty. Text
 * taken from the page passes through HtmlEscape as it is appended, so callers hand over plain
 * text. The functions keep no state between calls.
 */
#include "demo_page.h"

#include <cmath>
#include <cstdio>
#include <fstream>

namespace simhost {

bool IsDemoFileName(const std::string& name) {
    // Refusing a leading '.' rules out "." and "..", and the character test below lets no slash,
    // backslash or colon through, so an accepted name stays a single path component.
    if (name.empty() || name.size() > 64 || name[0] == '.') return false;
    for (char c : name) {
        // Plain range tests do not depend on the locale, and the bytes of a non-ASCII UTF-8
        // character fail them all.
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

// One pass over the input, so the '&' of an entity just written is not escaped again: "a<b" gives
// "a&lt;b". Escape a text once only, since a second call would give "a&amp;lt;b".
std::string HtmlEscape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string EhsiModeName(int mode) {
    switch (mode) {
        case 1:
            return "rose";
        case 2:
            return "map";
        case 3:
            return "plan";
        case 4:
            return "arc";
        default:
            return std::string("mode ") + std::to_string(mode);
    }
}

namespace {

std::string Clock(double seconds) {
    // Rounding comes before the split into fields, so 59.6 gives 0:01:00 rather than a seconds
    // field of 60. 3725.4 becomes 3725, shown as 1:02:05.
    const long s = std::lround(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
    return text;
}

std::string Position(const DemoStep& step) {
    char text[160];
    std::snprintf(text, sizeof text, "%.4f %c %.4f %c, %.0f ft, %.0f kt, heading %03.0f",
                  std::fabs(step.lat), step.lat < 0 ? 'S' : 'N', std::fabs(step.lon),
                  step.lon < 0 ? 'W' : 'E', step.alt, step.ias, step.hdg);
    return text;
}

// The picture links to itself, so the reader can open it at full size when the style sheet has
// shrunk it. The caption also serves as the alternative text.
void Figure(std::string& html, const DemoPicture& p) {
    const std::string file = HtmlEscape(p.file);
    html += "<figure><a href=\"" + file + "\"><img src=\"" + file + "\" alt=\"" +
            HtmlEscape(p.caption) + "\"></a><figcaption>" + HtmlEscape(p.caption) +
            "</figcaption></figure>\n";
}

// The times a sound started, the first few of a sound heard often.
constexpr size_t kSoundTimesShown = 12;

void SoundList(std::string& html, const std::vector<DemoSound>& sounds) {
    html += "<p>When each sound started, as time into the mix:</p>\n<ul class=\"sounds\">\n";
    for (const DemoSound& sound : sounds) {
        html += "<li>" + HtmlEscape(sound.file) + ":";
        for (size_t i = 0; i < sound.seconds.size() && i < kSoundTimesShown; ++i) {
            html += (i ? ", " : " ") + Clock(sound.seconds[i]);
        }
        // Tells the reader that the list was cut: 15 starts show 12 times and then " and 3 more".
        if (sound.seconds.size() > kSoundTimesShown) {
            html += " and " + std::to_string(sound.seconds.size() - kSoundTimesShown) + " more";
        }
        html += "</li>\n";
    }
    html += "</ul>\n";
}

}  // namespace

std::vector<DemoSound> DemoSounds(const std::vector<Panel::SoundCall>& calls) {
    std::vector<DemoSound> sounds;
    for (const Panel::SoundCall& c : calls) {
        // Calls of other kinds are skipped. Both prefixes are five characters long, which the
        // substr(5) below relies on; a prefix of another length would need its own cut.
        if (c.call.rfind("play ", 0) != 0 && c.call.rfind("loop ", 0) != 0) continue;
        const std::string file = c.call.substr(5);
        // A linear search rather than a map keeps the files in the order they were first heard.
        auto it = sounds.begin();
        while (it != sounds.end() && it->file != file) ++it;
        // The insertion may move the vector's storage, so its returned iterator replaces the old
        // one before the time is added.
        if (it == sounds.end()) it = sounds.insert(sounds.end(), {file, {}});
        it->seconds.push_back(c.seconds);
    }
    return sounds;
}

std::string DemoPageHtml(const DemoPage& page) {
    std::string html =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
        HtmlEscape(page.title) +
        "</title>\n<style>\n"
        "body { font-family: sans-serif; background: #1b1d20; color: #e4e4e4; margin: 2em; }\n"
        "a { color: #8cc8ff; }\n"
        "section { border-top: 1px solid #555; margin-top: 2em; }\n"
        "figure { display: inline-block; vertical-align: top; margin: 0.5em; }\n"
        "figure img { max-width: 420px; max-height: 420px; background: #000; }\n"
        "figcaption { font-size: 0.9em; text-align: center; }\n"
        ".where { color: #a8a8a8; }\n"
        ".sounds { font-size: 0.9em; columns: 2; }\n"
        "</style>\n</head>\n<body>\n<h1>" +
        HtmlEscape(page.title) + "</h1>\n";
    if (!page.scenario.empty()) {
        html += "<p>Flown by simhost with the module loaded through its exports: <code>" +
                HtmlEscape(page.scenario) + "</code>.</p>\n";
    }
    if (!page.other_page.empty()) {
        html +=
            "<p>The demo's other pictures (panels, GNLU and GNS-XLS pages, EADI and EHSI "
            "states, system displays), by display: <a href=\"" +
            HtmlEscape(page.other_page) + "\">" + HtmlEscape(page.other_page) + "</a>.</p>\n";
    }
    if (!page.steps.empty()) {
        html += "<ol>\n";
        for (size_t i = 0; i < page.steps.size(); ++i) {
            const DemoStep& step = page.steps[i];
            // Counted from 1. The link's "#step-N" has to match the section id built in the last
            // loop, so both must number the steps alike.
            const std::string number = std::to_string(i + 1);
            html += "<li><a href=\"#step-" + number + "\">" + HtmlEscape(step.name) + "</a> (" +
                    Clock(step.sim_time) + "): " + HtmlEscape(step.text) + "</li>\n";
        }
        html += "</ol>\n";
    }
    if (!page.plots.empty()) {
        html += "<section>\n<h2>Ground track</h2>\n";
        for (const DemoPicture& p : page.plots) Figure(html, p);
        html += "</section>\n";
    }
    // A mix or a log opens this section; a list of sounds alone does not.
    if (!page.sound_mix.empty() || !page.sound_log.empty()) {
        html += "<section>\n<h2>Cockpit sounds</h2>\n<p>";
        if (!page.sound_mix.empty()) {
            const std::string mix = HtmlEscape(page.sound_mix);
            html += "<audio controls src=\"" + mix + "\"></audio> <a href=\"" + mix +
                    "\">the mix of everything that played</a>";
        }
        if (!page.sound_log.empty()) {
            // The comma is needed only when the mix's link stands before the log's.
            if (!page.sound_mix.empty()) html += ", ";
            html += "<a href=\"" + HtmlEscape(page.sound_log) +
                    "\">every sound started (frame, channel, file, volume)</a>";
        }
        html += "</p>\n";
        if (!page.sounds.empty()) SoundList(html, page.sounds);
        html += "</section>\n";
    }
    for (size_t i = 0; i < page.steps.size(); ++i) {
        const DemoStep& step = page.steps[i];
        const std::string number = std::to_string(i + 1);
        html += "<section id=\"step-" + number + "\">\n<h2>" + number + ". " +
                HtmlEscape(step.name) + " <small>at " + Clock(step.sim_time) +
                "</small></h2>\n<p>" + HtmlEscape(step.text) + "</p>\n";
        // Without an aircraft the position fields may still hold their zero defaults, which would
        // print as a real place, 0.0000 N 0.0000 E.
        if (step.have_aircraft) html += "<p class=\"where\">" + Position(step) + "</p>\n";
        for (const DemoPicture& p : step.pictures) Figure(html, p);
        html += "</section>\n";
    }
    html += "</body>\n</html>\n";
    return html;
}

bool WriteDemoPage(const std::string& path, const DemoPage& page) {
    // Binary mode keeps the line ends as "\n" on Windows too. If the file cannot be opened, the
    // stream is already failed, the insertion writes nothing and the result is false.
    std::ofstream out(path, std::ios::binary);
    out << DemoPageHtml(page);
    return out.good();
}

}  // namespace simhost
