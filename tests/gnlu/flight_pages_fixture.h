// The GNLU's flight pages (PROGRESS, VNAV, PERF INIT) on a clean module with a route in the air:
// six legs due east along the equator (one degree, 60 NM, apart), the TO leg 3, fuel, fuel flow
// and weight from the simulator, a clock at 12:00 UTC.
#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "cockpit/module_state.h"
#include "fms/avionics_update.h"
#include "fms/fuel_figures.h"
#include "fms/route_files.h"
#include "frame/settings.h"
#include "frame/speed_entries.h"
#include "gnlu_fixture.h"

namespace gnlutest {

// Simulator tokens: fuel (level scaled by 2^23, capacity in gallons, pounds per gallon), the
// first engine's fuel flow (pounds per hour), the outside air temperature.
constexpr uint32_t kCenterLevelToken = 289, kCenterCapacityToken = 290;
constexpr uint32_t kFuelPerGallonToken = 306, kEngine1FlowToken = 421;
constexpr uint32_t kOutsideAirTempToken = 341;

inline const char* const kRouteIdents[] = {"ORIG", "ALPHA", "BRAVO", "CHARL", "DELTA", "DEST"};
constexpr int32_t kRouteLast = 5;

// A text expected at a design position, in a colour (text colour unless said).
struct Expected {
    float x;
    float y;
    std::string text;
    gfx::Argb colour = kGnluTextColour;
};

inline std::string Describe(const std::vector<Shown>& shown) {
    std::string all;
    for (const Shown& s : shown) {
        all += "  \"" + s.text + "\" (" + std::to_string(s.x) + ", " + std::to_string(s.y) + ")\n";
    }
    return all;
}

inline void ExpectShown(const std::vector<Shown>& shown, const Expected& e,
                        const std::string& why) {
    for (const Shown& s : shown) {
        if (s.text == e.text && std::fabs(s.x - e.x) < 0.01f && std::fabs(s.y - e.y) < 0.01f) {
            EXPECT_EQ(s.colour, e.colour) << why << ": \"" << e.text << "\"";
            return;
        }
    }
    ADD_FAILURE() << why << ": no \"" << e.text << "\" at (" << e.x << ", " << e.y << "); drawn:\n"
                  << Describe(shown);
}

inline void ExpectNothingAt(const std::vector<Shown>& shown, float x, float y,
                            const std::string& why) {
    for (const Shown& s : shown) {
        if (std::fabs(s.x - x) < 0.01f && std::fabs(s.y - y) < 0.01f) {
            ADD_FAILURE() << why << ": \"" << s.text << "\" drawn at (" << x << ", " << y << ")";
        }
    }
}

// One case of a table of screens: how it changes the flight, what it shows where, and where it
// shows nothing.
struct ScreenCase {
    const char* name;
    std::function<void()> change;
    std::vector<Expected> shown;
    std::vector<std::pair<float, float>> empty;
};

class GnluFlightPages : public GnluTest {
protected:
    void SetUp() override {
        GnluTest::SetUp();
        for (int32_t i = 0; i <= kRouteLast; ++i) {
            MakePlaceholderLeg(FlightPlan[i], kRouteIdents[i]);
            FlightPlan[i].lat = 0.0;
            FlightPlan[i].lon = i;
        }
        fpln_last = kRouteLast;
        stpos = 3;
        bod_pos = kRouteLast;
        fms_fpln_active = 3;
        std::snprintf(WeightUnit, sizeof WeightUnit, "LBS");
        utc_hour = 12.0;
        utc_min = 0.0;
        gsp = 300.0;
        alt = 20000.0;
        lat = 0.0;
        lon = 2.5;
        SetFuel(10000.0, 3000.0);
        SetGrossWeight(80000.0);
    }

    // A case of a table starts again from a clean module, as a test does.
    void Fresh() {
        TearDown();
        ResetModuleState();
        SetUp();
    }

    void SetFuel(double on_board, double flow) {
        host.SetToken(kFuelPerGallonToken, 1.0);
        host.SetToken(kCenterLevelToken, kTankFull);
        host.SetToken(kCenterCapacityToken, on_board);
        host.SetToken(kEngine1FlowToken, flow);
    }
    void SetGrossWeight(double pounds) {
        host.SetExpression("(A:TOTAL WEIGHT,pounds)", {pounds, 0, ""});
    }

    // A line key with the text typed into the scratchpad, acted on by the next drawn frame.
    std::vector<Shown> Enter(const std::string& typed, int32_t key) {
        gnlu_scratchpad = typed.c_str();
        gnlu_scratchpad_msg.clear();
        gnlu_lsk = key;
        return Draw();
    }
    static bool Refused() { return gnlu_scratchpad_msg == kGnluInvalidEntryMsg; }

    // Each case from a clean module: the flight of SetUp, `start`, then the case's change.
    void RunScreenCases(const std::vector<ScreenCase>& cases, const std::function<void()>& start) {
        for (const ScreenCase& c : cases) {
            Fresh();
            start();
            c.change();
            const auto shown = Draw();
            for (const Expected& e : c.shown) ExpectShown(shown, e, c.name);
            for (const auto& [x, y] : c.empty) ExpectNothingAt(shown, x, y, c.name);
        }
    }
};

}  // namespace gnlutest
