// A panel-state world: a simulator root folder of its own with the panel-state folder, the route
// and cockpit state fresh, the clock fixed, and the simulator's aircraft placed where a test wants.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cockpit/panel_state.h"
#include "fms/holds.h"
#include "fms/route_state.h"
#include "fms/vertical_profile.h"
#include "frame/gnlu_state.h"
#include "frame/module_entry.h"
#include "frame_test_support.h"
#include "gnlu/gnlu_entries.h"
#include "gnlu/stored_panel_list.h"
#include "navdb/flight_plan.h"

namespace zvtest {

// 1 February 2025, 12:00 UTC.
constexpr std::time_t kFixedTime = 1738411200;
inline std::time_t FixedClock() { return kFixedTime; }

// The panel state as the writer puts it now, or "" when it writes nothing.
inline std::string WrittenPanelState() {
    FILE* file = std::tmpfile();
    if (!file) return "";
    std::string text;
    if (WritePanelState(file)) {
        std::rewind(file);
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, file)) text += buffer;
    }
    std::fclose(file);
    return text;
}

// The token units of the simulator's position, altitude and heading reads.
constexpr uint32_t kLatToken = 71, kLonToken = 72, kAltToken = 74, kHdgToken = 81;
constexpr uint32_t kApActiveToken = 103;

class PanelStateTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        root_ = std::filesystem::temp_directory_path() /
                ("zv_panel_state_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(Folder());
        std::snprintf(sim_root_folder, sizeof sim_root_folder, "%s", root_.string().c_str());
        panel_state_clock = FixedClock;
        ResetFlightPlans();
        ResetHolds();
        ResetRouteState();
        gnlu_scratchpad.clear();
        gnlu_scratchpad_msg.clear();
        panel_state_file_count = 0;
        startup_flag = 1;
    }
    void TearDown() override {
        EXPECT_EQ(plan_index_faults, 0);
        panel_state_clock = [] { return std::time(nullptr); };
        sim_root_folder[0] = '\0';
        std::filesystem::remove_all(root_);
        HostTest::TearDown();
    }

    std::filesystem::path Folder() const { return root_ / "Zarvelle" / "PanelStates" / "ZV146"; }
    // The scratch files ("*.TMP") a save left in the folder, whatever their names.
    std::vector<std::string> ScratchFiles() const {
        std::vector<std::string> names;
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(Folder(), ignored)) {
            const std::string name = entry.path().filename().string();
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".TMP") == 0) {
                names.push_back(name);
            }
        }
        return names;
    }

    std::string ReadFile(const std::string& name) const {
        std::ifstream in(Folder() / name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void WriteFile(const std::string& name, const std::string& text) const {
        std::ofstream(Folder() / name, std::ios::binary) << text;
    }
    // Lines of a panel state as a whole file: the writer's last section closes it.
    static std::string Whole(const std::string& lines) { return lines + "\n[DEBUG]\n"; }
    void WriteWhole(const std::string& name, const std::string& lines) const {
        WriteFile(name, Whole(lines));
    }

    // The simulator's aircraft as fsv reads it.
    void PlaceAircraft(double latitude, double longitude, double altitude, double heading) {
        host.SetToken(kLatToken, latitude / 8.998425275459816e-06);
        host.SetToken(kLonToken, longitude / 1.278976924368144e-12);
        host.SetToken(kAltToken, altitude);
        host.SetToken(kHdgToken, heading);
    }

    std::filesystem::path root_;
};

}  // namespace zvtest
