// The demo's commands: the page, the names they write under, the EFIS selector they turn, and a
// demo run that flies exactly the flight a test run flies.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "demo_page.h"
#include "frame/gauge_declarations.h"
#include "keypads.h"

namespace {

namespace fs = std::filesystem;

TEST(DemoFileNames, OnlyPlainNamesInTheOutputFolder) {
    struct Case {
        const char* name;
        bool ok;
    } cases[] = {
        {"takeoff", true},
        {"index.html", true},
        {"final_2-ils", true},
        {"", false},
        {"../index.html", false},
        {"a/b", false},
        {"a\\b", false},
        {".hidden", false},
        {"/etc/x", false},
        {"take off", false},
        {"x\"y", false},
        {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false},  // 65
    };
    for (const Case& c : cases) EXPECT_EQ(simhost::IsDemoFileName(c.name), c.ok) << c.name;
}

TEST(DemoPage, StepsInOrderWithTheirPicturesAndTextEscaped) {
    simhost::DemoPage page;
    page.title = "EGLL <to> EGKK";
    page.scenario = "whole_flight.scn";
    page.plots = {{"track.png", "Ground track"}};
    page.sound_mix = "index_sounds.wav";
    page.sound_log = "index_sounds.log";
    simhost::DemoStep takeoff;
    takeoff.name = "takeoff";
    takeoff.text = "V1, rotate & \"positive climb\"";
    takeoff.sim_time = 3725.0;
    takeoff.have_aircraft = true;
    takeoff.lat = 51.47;
    takeoff.lon = -0.46;
    takeoff.alt = 1200.0;
    takeoff.pictures = {{"takeoff_eadi.png", "EADI"}, {"takeoff_ehsi_map.png", "EHSI, map"}};
    simhost::DemoStep cruise;
    cruise.name = "cruise";
    cruise.text = "Level at FL180";
    cruise.pictures = {{"cruise_eadi.png", "EADI"}};
    page.steps = {takeoff, cruise};

    const std::string html = simhost::DemoPageHtml(page);
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_NE(html.find("<title>EGLL &lt;to&gt; EGKK</title>"), std::string::npos);
    EXPECT_NE(html.find("V1, rotate &amp; &quot;positive climb&quot;"), std::string::npos);
    EXPECT_EQ(html.find("rotate & "), std::string::npos);
    EXPECT_NE(html.find("1:02:05"), std::string::npos);  // the step's simulation time
    EXPECT_NE(html.find("51.4700 N 0.4600 W, 1200 ft"), std::string::npos);
    EXPECT_NE(html.find("<img src=\"track.png\""), std::string::npos);
    EXPECT_NE(html.find("src=\"index_sounds.wav\""), std::string::npos);
    EXPECT_NE(html.find("href=\"index_sounds.log\""), std::string::npos);
    // Take-off's section and pictures before the cruise's.
    const size_t takeoff_at = html.find("<section id=\"step-1\">");
    const size_t eadi = html.find("src=\"takeoff_eadi.png\"");
    const size_t ehsi = html.find("src=\"takeoff_ehsi_map.png\"");
    const size_t cruise_at = html.find("<section id=\"step-2\">");
    const size_t cruise_eadi = html.find("src=\"cruise_eadi.png\"");
    ASSERT_NE(takeoff_at, std::string::npos);
    ASSERT_NE(cruise_at, std::string::npos);
    EXPECT_LT(takeoff_at, eadi);
    EXPECT_LT(eadi, ehsi);
    EXPECT_LT(ehsi, cruise_at);
    EXPECT_LT(cruise_at, cruise_eadi);
    // A step without the aircraft has no place line.
    EXPECT_EQ(html.find("class=\"where\"", cruise_at), std::string::npos);
}

TEST(DemoPage, SoundsByFileWithTheirTimesAndTheOtherPagesLink) {
    std::vector<simhost::Panel::SoundCall> calls = {
        {1, "buffer V1.wav 1ch 8000Hz 16bit 100B on Callout", 0.5},
        {2, "play V1.wav", 61.0},
        {3, "volume V1.wav -100", 62.0},
        {4, "loop Avro Triple Chime.wav", 70.0},
        {5, "play V1.wav", 3725.0},
    };
    for (int i = 0; i < 12; ++i) calls.push_back({6, "play Click.wav", 4000.0 + i});
    const std::vector<simhost::DemoSound> sounds = simhost::DemoSounds(calls);
    ASSERT_EQ(sounds.size(), 3u);
    EXPECT_EQ(sounds[0].file, "V1.wav");
    EXPECT_EQ(sounds[0].seconds, (std::vector<double>{61.0, 3725.0}));
    EXPECT_EQ(sounds[1].file, "Avro Triple Chime.wav");
    EXPECT_EQ(sounds[2].seconds.size(), 12u);

    simhost::DemoPage page;
    page.title = "Flight";
    page.sound_log = "index_sounds.log";
    page.sounds = sounds;
    page.sounds[2].seconds.push_back(5000.0);
    page.other_page = "pictures.html";
    const std::string html = simhost::DemoPageHtml(page);
    EXPECT_NE(html.find("<li>V1.wav: 0:01:01, 1:02:05</li>"), std::string::npos) << html;
    EXPECT_NE(html.find("<li>Avro Triple Chime.wav: 0:01:10</li>"), std::string::npos);
    EXPECT_NE(html.find("1:06:51 and 1 more</li>"), std::string::npos) << html;
    EXPECT_NE(html.find("<a href=\"pictures.html\">"), std::string::npos);
    page.other_page.clear();
    EXPECT_EQ(simhost::DemoPageHtml(page).find("pictures.html"), std::string::npos);
}

// The snapshot turns the EHSI's selector by simhost's legend table: each legend is one of the
// module's rectangles of the EFIS control panel.
TEST(EfisCtrlLegends, MatchTheModulesRectangles) {
    size_t pads = 0;
    const simhost::Keypad* keypads = simhost::Keypads(&pads);
    const simhost::Keypad* efis = nullptr;
    for (size_t i = 0; i < pads; ++i) {
        if (std::string(keypads[i].gauge) == "EFIS_CTRL") efis = &keypads[i];
    }
    ASSERT_NE(efis, nullptr);
    int rects = 0;
    for (const MouseRect* r = EFIS_CTRL_mouse_rects; r->kind != kMouseRectEnd; ++r) {
        if (r->kind == kMouseRectChild) ++rects;
    }
    EXPECT_EQ(efis->key_count, static_cast<size_t>(rects));
    // The children lie in a parent at the gauge's origin: their places are gauge pixels.
    ASSERT_EQ(EFIS_CTRL_mouse_rects[0].kind, kMouseRectParent);
    EXPECT_EQ(EFIS_CTRL_mouse_rects[0].x, 0);
    EXPECT_EQ(EFIS_CTRL_mouse_rects[0].y, 0);
    for (size_t k = 0; k < efis->key_count; ++k) {
        const simhost::KeyLegend& key = efis->keys[k];
        int matches = 0;
        for (const MouseRect* r = EFIS_CTRL_mouse_rects; r->kind != kMouseRectEnd; ++r) {
            if (r->kind == kMouseRectChild && r->x == key.x && r->y == key.y &&
                r->width == key.width && r->height == key.height) {
                ++matches;
            }
        }
        EXPECT_EQ(matches, 1) << key.legend;
    }
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The trace without the lines that only a demo run has (its files written, and the count of
// checks that includes them).
std::string FlightOf(const std::string& trace) {
    static const char* const kDemoOnly[] = {"  ok   picture ",   "  ok   ground track ",
                                            "  ok   sound log ", "  ok   sound mix ",
                                            "  ok   demo page ", "scenario demo_flight.scn: "};
    std::istringstream lines(trace);
    std::string line, flight;
    while (std::getline(lines, line)) {
        bool demo_only = false;
        for (const char* prefix : kDemoOnly) demo_only = demo_only || line.rfind(prefix, 0) == 0;
        if (!demo_only) flight += line + "\n";
    }
    return flight;
}

class DemoRun : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/zv146_demo_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        std::error_code error;
        fs::remove_all(folder_, error);
    }
    // Runs simhost on the demo test flight in `cwd` (with --out OUT unless empty); its exit
    // status, its trace in `trace` (with its error stream when it failed).
    int Fly(const fs::path& cwd, const std::string& out, std::string* trace) {
        fs::create_directories(cwd);
        const fs::path log = folder_ / "trace.txt";
        // The plot labels its points through Cairo's own choice of font, whose fontconfig pattern
        // Cairo never frees: under the leak checker only that is let pass.
        const fs::path suppressions = folder_ / "lsan.supp";
        std::ofstream(suppressions) << "leak:libfontconfig.so\n";
        const std::string command =
            "cd '" + cwd.string() + "' && LSAN_OPTIONS=suppressions='" + suppressions.string() +
            "' '" ZV_SIMHOST_FILE "' --module '" ZV_MODULE_FILE "' --trace " +
            (out.empty() ? "" : "--out '" + out + "' ") +
            "'" ZV_SOURCE_DIR "/tests/simhost/demo_flight.scn' > '" + log.string() + "' 2> '" +
            (folder_ / "stderr.txt").string() + "'";
        const int status = std::system(command.c_str());
        // The trace alone: the leak checker reports what it let pass on the error stream.
        *trace = ReadAll(log);
        if (status != 0) *trace += ReadAll(folder_ / "stderr.txt");
        return status;
    }
    fs::path folder_;
};

// Pictures cost nothing under the tests, and taking them changes nothing: the run with an output
// folder and the run without fly the same frames, send the same key events at the same times and
// draw the same strings; the EHSI comes back to the mode it was in (the script checks it).
TEST_F(DemoRun, PicturesLeaveTheFlightAsItWas) {
    std::string plain, demo;
    ASSERT_EQ(Fly(folder_ / "plain", "", &plain), 0) << plain;
    ASSERT_EQ(Fly(folder_ / "demo", (folder_ / "out").string(), &demo), 0) << demo;
    EXPECT_NE(plain.find("key 0x"), std::string::npos) << plain;
    EXPECT_NE(plain.find(" drew "), std::string::npos) << plain;
    EXPECT_EQ(FlightOf(plain), FlightOf(demo));
    // Without the option nothing is written where simhost ran.
    EXPECT_TRUE(fs::is_empty(folder_ / "plain"));
    EXPECT_TRUE(fs::is_empty(folder_ / "demo"));
}

TEST_F(DemoRun, ThePageShowsEveryPictureWritten) {
    std::string trace;
    const fs::path out = folder_ / "out";
    ASSERT_EQ(Fly(folder_ / "cwd", out.string(), &trace), 0) << trace;
    const std::string html = ReadAll(out / "index.html");
    ASSERT_FALSE(html.empty());
    // Each step: the EADI, and the EHSI in its four modes whatever mode it was in.
    for (const char* step : {"map", "rose", "plan"}) {
        for (const char* picture : {"eadi", "ehsi_rose", "ehsi_arc", "ehsi_map", "ehsi_plan"}) {
            const std::string file = std::string(step) + "_" + picture + ".png";
            EXPECT_TRUE(fs::exists(out / file)) << file;
            EXPECT_NE(html.find("src=\"" + file + "\""), std::string::npos) << file;
        }
    }
    EXPECT_LT(html.find("id=\"step-1\""), html.find("src=\"map_eadi.png\""));
    // The EHSI's four modes side by side in the selector's order, whichever was shown.
    for (const char* step : {"map", "plan"}) {
        size_t at = 0;
        for (const char* mode : {"rose", "arc", "map", "plan"}) {
            const size_t next = html.find(std::string("src=\"") + step + "_ehsi_" + mode);
            EXPECT_LT(at, next) << step << " " << mode;
            at = next;
        }
    }
    // Each caption says what its own picture shows: the step, the display, the engines of an
    // EICAS placed with "2", the EHSI's mode; no two pictures share one.
    std::map<std::string, std::string> captions;  // caption: picture
    for (size_t at = html.find("<figure>"); at != std::string::npos;
         at = html.find("<figure>", at + 1)) {
        const size_t src = html.find("src=\"", at) + 5;
        const size_t text = html.find("<figcaption>", at) + 12;
        const std::string file = html.substr(src, html.find('"', src) - src);
        const std::string caption = html.substr(text, html.find("</figcaption>", text) - text);
        const auto [seen, fresh] = captions.emplace(caption, file);
        EXPECT_TRUE(fresh) << file << " and " << seen->second << ": " << caption;
    }
    // The ground track, and each step's EADI, EICAS, GNLU, GNS-XLS and EHSI in four modes.
    EXPECT_EQ(captions.size(), 1u + 3u * 8u);
    // A navigation computer's caption names the page it shows, in its screen's words, or says
    // that its screen is dark (the GNS-XLS is never switched on in this flight).
    for (const char* step : {"map", "rose", "plan"}) {
        const std::string gnlu = std::string(step) + ": GNLU, page IDENT 1 / 1";
        const std::string gnsxls = std::string(step) + ": GNSXLS, screen dark";
        EXPECT_EQ(captions.count(gnlu), 1u) << gnlu;
        EXPECT_EQ(captions.count(gnsxls), 1u) << gnsxls;
    }
    EXPECT_EQ(captions.count("Towards MID"), 1u);
    for (const char* caption :
         {"map: EICAS, engines 3 and 4", "rose: EHSI, arc mode", "plan: EHSI, plan mode"}) {
        EXPECT_EQ(captions.count(caption), 1u) << caption;
    }
    EXPECT_NE(html.find("climbing towards MID &lt;under LNAV&gt; &amp; on course"),
              std::string::npos);
    for (const char* file : {"track.png", "index_sounds.wav", "index_sounds.log"}) {
        EXPECT_TRUE(fs::exists(out / file)) << file;
        EXPECT_NE(html.find(std::string("\"") + file + "\""), std::string::npos) << file;
    }
    // The sounds of the whole run, though the script cleared them before the page: the power-up
    // chime in the log and on the page with its time into the mix.
    EXPECT_NE(ReadAll(out / "index_sounds.log").find("  Avro AC Power On.wav  volume 0  once"),
              std::string::npos);
    EXPECT_NE(html.find("<li>Avro AC Power On.wav: 0:00:0"), std::string::npos) << html;
    // Every file the page names is there.
    for (size_t at = html.find("src=\""); at != std::string::npos; at = html.find("src=\"", at)) {
        at += 5;
        const std::string file = html.substr(at, html.find('"', at) - at);
        EXPECT_TRUE(fs::exists(out / file)) << file;
    }
}

}  // namespace
