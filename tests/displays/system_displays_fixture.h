// The engine and system displays drawn into Cairo canvases with the simulated host behind the
// simulator variables; every bus powered, so that a test changes only what it is about.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../gfx/canvas.h"
#include "cockpit/module_state.h"
#include "displays/map_scale.h"
#include "displays/system_displays.h"
#include "fms/avionics_update.h"
#include "frame/control_state.h"
#include "frame/display_support.h"
#include "frame/flash_counter.h"
#include "frame/gauge_declarations.h"
#include "frame/settings.h"
#include "platform/gfx_record.h"
#include "sim_host.h"

namespace zv_test {

namespace tok {
constexpr uint32_t kOnGround = 60;
constexpr uint32_t kLeftBrake = 320;
constexpr uint32_t kRightBrake = 321;
constexpr uint32_t kOutsideAir = 341;
constexpr uint32_t kEgt1 = 567;
constexpr uint32_t kEgt2 = 577;
constexpr uint32_t kFuelFlow1 = 421;
constexpr uint32_t kFuelFlow2 = 460;
constexpr uint32_t kN1[4] = {624, 643, 662, 681};
constexpr uint32_t kN2_1 = 625;
}  // namespace tok

struct Shown {
    std::string text;
    float x, y;
    gfx::Argb colour;
};

class SystemDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        gfxtest::UseSimhostFonts();
        ImportTable.panel_services_entry.pointer = host.services();
        RestoreSettingDefaults();
        GdiplusConnect(this);
        BATT = AC1 = AC2 = DC1 = DC2 = ESS_AC = ESS_DC = EMER_DC = 1;
        EMER_AC = 1;
        global_flash_ctr = 0;
    }
    void TearDown() override {
        GdiplusDisconnect(this);
        ImportTable.panel_services_entry.pointer = nullptr;
    }

    // Draws with `draw` into a canvas of the given size and returns the strings drawn.
    template <typename Draw>
    std::vector<Shown> Screen(int w, int h, Draw draw) {
        gfxtest::Canvas canvas(w, h);
        return Screen(canvas, draw);
    }
    template <typename Draw>
    std::vector<Shown> Screen(gfxtest::Canvas& canvas, Draw draw) {
        gfx::ClearDrawnStrings();
        const int32_t size[2] = {canvas.width, canvas.height};
        draw(canvas.dc(), size);
        std::vector<Shown> shown;
        for (int32_t i = 0; i < gfx::DrawnStringCount(); ++i) {
            const gfx::DrawnString* s = gfx::DrawnStringAt(i);
            shown.push_back({s->text, s->device_x, s->device_y, s->colour});
        }
        return shown;
    }
    static const Shown* Find(const std::vector<Shown>& screen, const std::string& text) {
        for (const Shown& s : screen) {
            if (s.text == text) return &s;
        }
        return nullptr;
    }
    // The string drawn with its layout point at (x, y) (±0.5), or null.
    static const Shown* At(const std::vector<Shown>& screen, float x, float y) {
        for (const Shown& s : screen) {
            if (s.x > x - 0.5f && s.x < x + 0.5f && s.y > y - 0.5f && s.y < y + 0.5f) return &s;
        }
        return nullptr;
    }
    static std::string TextAt(const std::vector<Shown>& screen, float x, float y) {
        const Shown* s = At(screen, x, y);
        return s ? s->text : std::string("<none>");
    }

    simhost::SimHost host;
};

}  // namespace zv_test
