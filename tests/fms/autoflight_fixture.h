// A module with the simulated host's services and the autoflight state at its load values: the
// key events the module sends are read back in order.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "cockpit/server_gauge.h"
#include "exchange_standin.h"
#include "fms/autoflight_state.h"
#include "fms/autothrottle.h"
#include "fms/turn_knob_pitch_wheel.h"
#include "fms/vnav_commands.h"
#include "frame/avionics_state.h"
#include "frame/data_exchange.h"
#include "frame/fsv.h"
#include "frame/gauge_declarations.h"
#include "frame/settings.h"
#include "platform/gauge_api.h"
#include "sim_host.h"

namespace zv_test {

using KeyList = std::vector<std::pair<uint32_t, int32_t>>;

// Raw token ids read by the simulator-variable object.
namespace tok {
constexpr uint32_t kIas = 61;
constexpr uint32_t kApMaster = 103;
constexpr uint32_t kApAltitudeHold = 108;
constexpr uint32_t kApSelectedAltitude = 109;
constexpr uint32_t kApAirspeedHold = 115;
constexpr uint32_t kApSelectedAirspeed = 116;
constexpr uint32_t kApMachHold = 117;
constexpr uint32_t kApSelectedVs = 120;
constexpr uint32_t kEng1Lever = 128;
constexpr uint32_t kEng2Lever = 163;
constexpr uint32_t kSpoilerLeft = 326;
constexpr uint32_t kSpoilerRight = 327;
constexpr uint32_t kSimTime = 604;
constexpr uint32_t kN1 = 624;
constexpr uint32_t kFlightDirector = 792;
constexpr uint32_t kToken848 = 848;
constexpr uint32_t kFlapAngle = 907;
}  // namespace tok

class AutoflightTest : public ::testing::Test {
protected:
    void SetUp() override {
        ImportTable.panel_services_entry.pointer = host.services();
        RestoreSettingDefaults();
        ResetAutoflightState();
        ResetAutothrottle();
        ResetVnavCommands();
        ResetTurnKnobPitchWheel();
        ResetDataExchangeState();
        startup_flag = 0;  // past the start-up
        exchange().SetPresent(true);
        exchange().Set(kOffsetControlDisconnect, 1, 0);
    }
    void TearDown() override {
        exchange().SetPresent(false);
        ResetDataExchangeState();
        ImportTable.panel_services_entry.pointer = nullptr;
    }
    static simhost::ExchangeStandIn& exchange() { return simhost::ScenarioExchange(); }

    // The events the module sent since the last call, as (id, signed value).
    KeyList Keys() {
        KeyList keys;
        for (const auto& e : host.key_events()) {
            if (e.from_module) keys.emplace_back(e.id, static_cast<int32_t>(e.value));
        }
        host.ClearKeyEvents();
        return keys;
    }
    // Settles the simulator-variable object's airspeed filter on a reading.
    void SettleIas(double knots) {
        host.SetToken(tok::kIas, knots);
        for (int i = 0; i < 200; ++i) fsv.ias_smoothed();
    }

    simhost::SimHost host;
};

}  // namespace zv_test
