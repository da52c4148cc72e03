// A fresh module state over a simulated host, for the systems step's tests: the frame's state
// as the driver gauge's tests reset it, the systems folder's own, the autoflight state and the
// routes.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "../frame/frame_test_support.h"
#include "cockpit/module_state.h"
#include "fms/autoflight_state.h"
#include "fms/avionics_update.h"
#include "frame/control_state.h"
#include "frame/flash_counter.h"
#include "frame/named_variables.h"
#include "navdb/airport_procedures.h"
#include "navdb/flight_plan.h"
#include "systems/systems_reset.h"
#include "systems/systems_step.h"

namespace zvtest {

// Host token ids the systems step reads.
namespace tokens {
constexpr uint32_t kOnGround = 60;
constexpr uint32_t kPitotHeat = 13;
constexpr uint32_t kParkingBrake = 323;
constexpr uint32_t kMaster363 = 363;
constexpr uint32_t kBattery = 364;
constexpr uint32_t kN2[4] = {625, 644, 663, 682};
constexpr uint32_t kCorrectedN1[4] = {626, 645, 664, 683};
constexpr uint32_t kCorrectedN2[4] = {627, 646, 665, 684};
constexpr uint32_t kGeneratorOn1 = 566;
constexpr uint32_t kGeneratorOn3 = 586;
constexpr uint32_t kGeneratorOn4 = 596;
constexpr uint32_t kRadioAltitude = 614;  // metres
constexpr uint32_t kStructuralDeice = 905;
constexpr uint32_t kOutsideAirTemp = 341;
constexpr uint32_t kBeaconLights = 368;
constexpr uint32_t kDecisionHeight = 615;  // read while `simver` is not 10
constexpr uint32_t kFuelWeightPerGallon = 306;
constexpr uint32_t kCentreLevel = 289, kCentreCapacity = 290;
constexpr uint32_t kLeftLevel = 291, kLeftCapacity = 292;
constexpr uint32_t kRightLevel = 297, kRightCapacity = 298;
}  // namespace tokens

// Pounds in a tank of 1000 gallons at 1 lb per gallon.
inline void Tanks(simhost::SimHost& host, double centre, double left, double right) {
    using namespace tokens;
    host.SetToken(kFuelWeightPerGallon, 1.0);
    for (uint32_t capacity : {kCentreCapacity, kLeftCapacity, kRightCapacity})
        host.SetToken(capacity, 1000.0);
    host.SetToken(kCentreLevel, centre / 1000.0 * 8388608.0);
    host.SetToken(kLeftLevel, left / 1000.0 * 8388608.0);
    host.SetToken(kRightLevel, right / 1000.0 * 8388608.0);
}

class SystemsTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        ResetAll();
    }
    void TearDown() override {
        ResetAll();
        HostTest::TearDown();
    }
    // The module as at load, still served by this test's host.
    void ResetAll() {
        ResetModuleState();
        ImportTable.panel_services_entry.pointer = host.services();
        ResetFrameState();
        ResetAvionicsUpdate();
        ResetAutoflightState();
        ResetFlightPlans();
        ResetAirportProcData();
        fms_dep_rwy_pos = fms_dest_rwy_pos = 0;
        global_flash_ctr = 0;
    }

    // One frame of the systems step on a phase of the tick counter.
    void Frame(int32_t phase) {
        global_flash_ctr = phase;
        UpdateAircraftSystems();
    }
    // A frame on a phase where the buses are evaluated, and not the once-a-second work.
    void BusPass() { Frame(5); }

    // The key events the module sent with an id, in order.
    int CountKeys(uint32_t id) const {
        int n = 0;
        for (const auto& e : host.key_events()) n += (e.from_module && e.id == id) ? 1 : 0;
        return n;
    }
    std::vector<uint32_t> SentKeys() const {
        std::vector<uint32_t> ids;
        for (const auto& e : host.key_events())
            if (e.from_module) ids.push_back(e.id);
        return ids;
    }
};

// The same, with the module's named variables registered, for the panels' handlers.
class NamedVariablesTest : public SystemsTest {
protected:
    void SetUp() override {
        SystemsTest::SetUp();
        RegisterNamedVariables();
    }
    void TearDown() override {
        UnregisterNamedVariables();
        SystemsTest::TearDown();
    }
};

}  // namespace zvtest
