// An EHSI drawn into a Cairo canvas on the EADI's fixture (power, both IRS, the host's services),
// at full EHSI brightness, with its strings read back from the drawing layer's record.
#pragma once

#include <cmath>
#include <functional>

#include "displays/ehsi.h"
#include "eadi_fixture.h"
#include "navdb/flight_plan.h"

namespace zv_test {

namespace tok {
constexpr uint32_t kZuluHour = 6;
constexpr uint32_t kZuluMinute = 7;
}  // namespace tok

// Palette colours of the EHSI at full brightness.
constexpr gfx::Argb kEhsiCyan = gfx::MakeArgb(255, 2, 167, 235);

class EhsiTest : public EadiTest {
protected:
    void SetUp() override {
        EadiTest::SetUp();
        nd_brt = 1.0;
    }
    void ResetForCase() {
        ResetModuleStateForCase();
        nd_brt = 1.0;
    }
    // The strings one call drew on a native-size canvas.
    std::vector<Shown> Record(const std::function<void(gfxtest::Canvas&)>& draw) {
        gfxtest::Canvas canvas(330, 310);
        gfx::ClearDrawnStrings();
        draw(canvas);
        return RecordedStrings();
    }
    void DrawEhsiFrame(gfxtest::Canvas& canvas, int32_t variant = 1, int32_t bezel = 1) {
        const int32_t size[2] = {canvas.width, canvas.height};
        DrawEhsi(canvas.dc(), size, variant, bezel);
    }
    std::vector<Shown> EhsiScreen() {
        return Record([this](gfxtest::Canvas& c) { DrawEhsiFrame(c); });
    }
    // Origin at 0 N 0 E, WPT1 10 NM north of it and WPT2 20 NM north, flying to WPT1; where the
    // aircraft is, each case says.
    static void NorthboundPlan() {
        const char* idents[] = {"ORIG", "WPT1", "WPT2"};
        for (int i = 0; i <= 2; ++i) {
            FlightPlan[i] = FlightPlanLeg();
            FlightPlan[i].ident = idents[i];
            FlightPlan[i].lat = (10.0 * i) / 60.0;
            FlightPlan[i].crs = -1.0;
        }
        fpln_last = 2;
        stpos = 1;
    }
    // A string with this text at (x, y) within half a unit, in `colour` unless it is 0.
    static bool Has(const std::vector<Shown>& screen, const std::string& text, double x, double y,
                    gfx::Argb colour = 0) {
        for (const Shown& s : screen) {
            if (s.text == text && std::fabs(s.x - x) < 0.6 && std::fabs(s.y - y) < 0.6 &&
                (colour == 0 || s.colour == colour)) {
                return true;
            }
        }
        return false;
    }
};

}  // namespace zv_test
