// A GNLU on a clean module: its pages, keys and latches fresh, the screen powered, a simulator
// root folder of its own, and a screen surface to draw into whose recorded strings the tests
// read back.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../frame/frame_test_support.h"
#include "../gfx/canvas.h"
#include "cockpit/panel_state.h"
#include "fms/holds.h"
#include "fms/route_state.h"
#include "fms/stored_routes.h"
#include "fms/vertical_profile.h"
#include "fms/vnav_tracking.h"
#include "fms/waypoint_sequencing.h"
#include "frame/avionics_state.h"
#include "frame/display_support.h"
#include "frame/ehsi_state.h"
#include "frame/gnlu_state.h"
#include "frame/module_entry.h"
#include "gnlu/gnlu_keys.h"
#include "gnlu/gnlu_pages.h"
#include "gnlu/gnlu_screen.h"
#include "gnlu/stored_panel_list.h"
#include "navdb/flight_plan.h"
#include "platform/gfx_record.h"

namespace gnlutest {

// A string as the screen shows it: text (UTF-8), design position at the test's scale, family,
// size and colour.
struct Shown {
    std::string text;
    float x;
    float y;
    std::string family;
    float size;
    gfx::Argb colour;
    bool right_to_left;
};

// The token of the simulator's on-ground flag.
constexpr uint32_t kOnGroundToken = 60;

class GnluTest : public zvtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        gfxtest::UseSimhostFonts();
        ResetFlightPlans();
        ResetHolds();
        ResetRouteState();
        ResetGnluPages();
        gnlu_scratchpad.clear();
        gnlu_scratchpad_msg.clear();
        gnlu_page = kGnluIdentPage;
        gnlu_display = GaugeDisplay{};
        ESS_AC = 1;
        EMER_DC = 1;
        global_flash_ctr = 0;
        gsp = 0.0;
        lat = 51.0;
        lon = -1.0;
        stored_fpln_count = 0;
        panel_state_file_count = 0;
        ref_airport = kUnsetText;
        init_toc = init_tod = 0;
        gnlu_vnav_subpage = 1;
        ehsi_plan_wpt = 0;
        GdiplusConnect(this);
        gfx::ClearDrawnStrings();

        static int serial = 0;
        root_ = std::filesystem::temp_directory_path() /
                ("zv146_gnlu_" + std::to_string(::getpid()) + "_" + std::to_string(++serial));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(RouteFolder());
        std::filesystem::create_directories(PanelFolder());
        std::snprintf(sim_root_folder, sizeof sim_root_folder, "%s", root_.string().c_str());
    }
    void TearDown() override {
        GdiplusDisconnect(this);
        EXPECT_EQ(plan_index_faults, 0);
        panel_state_clock = [] { return std::time(nullptr); };
        sim_root_folder[0] = '\0';
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
        ESS_AC = EMER_DC = 0;
        HostTest::TearDown();
    }

    // One drawn frame at the current phase into a screen of width x height pixels; returns the
    // strings drawn, positions in design units.
    std::vector<Shown> Draw(int width = 398, int height = 302, int32_t draw_mode = 1) {
        gfxtest::Canvas canvas(width, height);
        gfx::ClearDrawnStrings();
        DrawGnlu(canvas.dc(), width, height, draw_mode);
        std::vector<Shown> shown;
        const float sx = static_cast<float>(width) / kGnluDesignWidth;
        const float sy = static_cast<float>(height) / kGnluDesignHeight;
        for (int32_t i = 0; i < gfx::DrawnStringCount(); ++i) {
            const gfx::DrawnString* s = gfx::DrawnStringAt(i);
            shown.push_back({s->text, s->device_x / sx, s->device_y / sy, s->family, s->size,
                             s->colour, s->right_to_left});
        }
        return shown;
    }
    // One frame drawn at the design size (one pixel a unit): the middle of each run of ink along
    // the row y, from x = 0 to x_end.
    static std::vector<int> InkRunsAlongRow(int y, int x_end) {
        gfxtest::Canvas canvas(398, 302);
        DrawGnlu(canvas.dc(), 398, 302, 1);
        std::vector<int> lines;
        for (int x = 0, start = -1; x <= x_end; ++x) {
            const bool ink = x < x_end && canvas.Green(x, y) > 64;
            if (ink && start < 0) start = x;
            if (!ink && start >= 0) {
                lines.push_back((start + x) / 2);
                start = -1;
            }
        }
        return lines;
    }
    // The texts drawn, in drawing order.
    static std::vector<std::string> Texts(const std::vector<Shown>& shown) {
        std::vector<std::string> texts;
        for (const Shown& s : shown) texts.push_back(s.text);
        return texts;
    }
    static const Shown* Find(const std::vector<Shown>& shown, const std::string& text) {
        for (const Shown& s : shown) {
            if (s.text == text) return &s;
        }
        return nullptr;
    }
    // The text drawn at a design position, or "" when none.
    static std::string At(const std::vector<Shown>& shown, float x, float y) {
        for (const Shown& s : shown) {
            if (s.x > x - 0.01f && s.x < x + 0.01f && s.y > y - 0.01f && s.y < y + 0.01f) {
                return s.text;
            }
        }
        return "";
    }

    void SetOnGround(bool on_ground) { host.SetToken(kOnGroundToken, on_ground ? 1.0 : 0.0); }

    std::filesystem::path RouteFolder() const { return root_ / "Zarvelle" / "flightplans"; }
    std::filesystem::path PanelFolder() const {
        return root_ / "Zarvelle" / "PanelStates" / "ZV146";
    }
    static void WriteFile(const std::filesystem::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    // Every file below the root folder, relative to it.
    std::vector<std::string> FilesBelowRoot() const {
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root_)) {
            if (entry.is_regular_file()) {
                files.push_back(std::filesystem::relative(entry.path(), root_).string());
            }
        }
        return files;
    }

    std::filesystem::path root_;
};

}  // namespace gnlutest
