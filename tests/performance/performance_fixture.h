// A simulated host for the weight, flap and tank readings, the log as a temporary file, and the
// speed and fuel state put back to its load values around each test.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "cockpit/server_gauge.h"
#include "fms/avionics_update.h"
#include "fms/fuel_figures.h"
#include "fms/takeoff_speeds.h"
#include "frame/control_state.h"
#include "frame/gauge_declarations.h"
#include "frame/gnlu_state.h"
#include "frame/settings.h"
#include "frame/speed_entries.h"
#include "sim_host.h"

namespace perf_test {

constexpr uint32_t kFlapAngleToken = 907;

class PerformanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ImportTable.panel_services_entry.pointer = host.services();
        RestoreSettingDefaults();
        v1 = vr = v2 = vref = trp_vr = trp_v2 = 0;
        land_flap_sel = 33;
        trp_n1_ref1 = 97.0;
        trp_n1_ref = 0.0;
        zero_fuel_weight = 0.0;
        resv_fuel = 0.0;
        gnlu_scratchpad_msg.clear();
        log_file = nullptr;
    }
    void TearDown() override {
        if (log_file) std::fclose(log_file);
        log_file = nullptr;
        RestoreSettingDefaults();
        ImportTable.panel_services_entry.pointer = nullptr;
    }

    void Weight(double pounds) {
        host.SetExpression("(A:TOTAL WEIGHT,pounds)", simhost::ExpressionValue{pounds, 0, ""});
    }
    void Flaps(double degrees) { host.SetToken(kFlapAngleToken, degrees); }

    // Opens the log as a temporary file and turns flight-data logging on.
    void OpenLog() {
        log_file = std::tmpfile();
        ASSERT_NE(log_file, nullptr);
        LogFlightData = 1;
    }
    std::string LogText() {
        if (!log_file) return "";
        std::fflush(log_file);
        std::rewind(log_file);
        std::string text;
        char buffer[512];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, log_file)) > 0) text.append(buffer, n);
        return text;
    }

    simhost::SimHost host;
};

}  // namespace perf_test
