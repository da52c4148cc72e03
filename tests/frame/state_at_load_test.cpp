// Every test starts from ResetModuleState, never from the values the module loads with: a start
// value the reset does not share would reach pilots untested. The two compared as the panel
// state writes them, which holds the cockpit's switches, knobs, modes and route.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cockpit/module_state.h"
#include "panel_state_test_support.h"

namespace zvtest {
namespace {

std::string StateText() {
    simhost::SimHost host;
    ImportTable.panel_services_entry.pointer = host.services();
    panel_state_clock = FixedClock;
    const std::string text = WrittenPanelState();
    ImportTable.panel_services_entry.pointer = nullptr;
    return text;
}

// Taken before any test runs (and before the first reset).
std::string state_at_load;

class AtLoad : public ::testing::Environment {
    void SetUp() override { state_at_load = StateText(); }
};
const auto* const at_load = ::testing::AddGlobalTestEnvironment(new AtLoad);

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(StateAtLoad, AResetModuleIsTheModuleAsLoaded) {
    ResetModuleState();
    const std::vector<std::string> loaded = Lines(state_at_load), reset = Lines(StateText());
    ASSERT_FALSE(loaded.empty());
    ASSERT_EQ(loaded.size(), reset.size());
    for (size_t i = 0; i < loaded.size(); ++i) EXPECT_EQ(reset[i], loaded[i]) << "line " << i + 1;
}

}  // namespace
}  // namespace zvtest
