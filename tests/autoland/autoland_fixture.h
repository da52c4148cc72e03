// The autoland and the flight data log against a simulated host: the tick's cached values set by
// hand, the key events the module sends, and the log as a temporary file.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cockpit/server_gauge.h"
#include "fms/autoland.h"
#include "fms/autopilot_modes.h"
#include "fms/autothrottle.h"
#include "fms/avionics_update.h"
#include "fms/flight_data_log.h"
#include "fms/vnav_commands.h"
#include "frame/control_state.h"
#include "frame/gauge_declarations.h"
#include "frame/settings.h"
#include "frame/speed_entries.h"
#include "navdb/flight_plan.h"
#include "sim_host.h"

namespace autoland_test {

constexpr uint32_t kOnGroundToken = 60;
constexpr uint32_t kAutothrottleArmToken = 123;
constexpr uint32_t kFlapAngleToken = 907;

// The module keeps its state in globals that outlive a test, while gtest builds a new fixture, and
// so a new host, for each one. SetUp therefore resets modes, settings and log. A test then sets
// the inputs by hand, calls Autoland() once per tick, and reads the events and the log.
class AutolandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The import table outlives this fixture but the host does not, so TearDown sets the
        // pointer back to null.
        ImportTable.panel_services_entry.pointer = host.services();
        RestoreSettingDefaults();
        ResetAvionicsUpdate();
        ResetModes();
        ResetAutoland();
        ResetFlightDataLog();
        ResetAutothrottle();
        ResetVnavCommands();
        spd_hold_cmd = spd_hold_cycle = 0;
        ap_vs_cmd = 0.0;
        climb_ias = 240;
        zero_fuel_weight = 0.0;
        ResetFlightPlans();
        log_file = nullptr;
        ap_master = 1.0;
    }
    void TearDown() override {
        if (log_file) std::fclose(log_file);
        log_file = nullptr;
        RestoreSettingDefaults();
        ResetModes();
        ResetAvionicsUpdate();
        ImportTable.panel_services_entry.pointer = nullptr;
    }

    static void ResetModes() {
        autoland_mode = app_mode = vorloc_mode = gs_capture = LocCap = 0;
        flch = vnav = spd_hold_mode = thrust_hold = 0;
    }
    // The weight reaches the module as a host expression, not a global, so set it before the tick
    // that works out the flare height.
    void Weight(double pounds) {
        host.SetExpression("(A:TOTAL WEIGHT,pounds)", simhost::ExpressionValue{pounds, 0, ""});
    }
    // The module's key events since the last call, as (id, value) pairs.
    std::vector<std::pair<uint32_t, uint32_t>> TakeEvents() {
        std::vector<std::pair<uint32_t, uint32_t>> events;
        for (const simhost::KeyEventRecord& e : host.key_events()) {
            if (e.from_module) events.emplace_back(e.id, e.value);
        }
        // Drops the skipped events from outside the module too, so the next call starts from an
        // empty list.
        host.ClearKeyEvents();
        return events;
    }
    void OpenLog() {
        log_file = std::tmpfile();
        // On failure ASSERT_NE returns from this helper only: logging stays as it was and the test
        // goes on.
        ASSERT_NE(log_file, nullptr);
        LogFlightData = 1;
    }
    std::string LogText() {
        if (!log_file) return "";
        std::fflush(log_file);
        std::rewind(log_file);
        std::string text;
        char buffer[1024];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, log_file)) > 0) text.append(buffer, n);
        // Back to the end, so later log writes append; C also requires a reposition between
        // reading and writing one stream.
        std::fseek(log_file, 0, SEEK_END);
        return text;
    }
    // Clears what the log holds so far.
    void ClearLog() {
        // Closing a tmpfile deletes it, so the new one starts empty.
        if (log_file) std::fclose(log_file);
        log_file = std::tmpfile();
    }

    simhost::SimHost host;
};

}  // namespace autoland_test
